#pragma once
// BVVSlotPopup: the machine's message box: not enough money, free games granted, the free games'
// result, and the money messages of the bank machine with its two lower bets to choose from. A
// message shows with the background that fits it and closes after its time, at the next spin
// start or when a bet is chosen; a new message restarts the close. Main thread only; its
// delayed closes go with it.

#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "ui/view/BVVTimed.h"

#include <cstdint>
#include <memory>
#include <string>

namespace BV::Game::Slots {

class BVMSlotModel;
class BVWSlot;

class BVVSlotPopup : public Views::BVVTimed {
public:
    BVVSlotPopup() : BVVTimed("BVVSlotPopup") {}

    void hidePopup();
    void onBtnBet1Roridu();
    void onBtnBet2Roridu();

    // ---- Set in the template (all but the controller optional)
    std::weak_ptr<BVWSlot> m_slot;
    Platform::BVNodePtr m_backInfo, m_backWin, m_backLose;
    std::shared_ptr<Platform::BVLabel> m_txtBet1, m_txtBet2;
    std::shared_ptr<Platform::BVButton> m_btnBet1, m_btnBet2;

    std::shared_ptr<BVMSlotModel> m_model;
    std::shared_ptr<Platform::BVLabel> m_text;

protected:
    void onCreate() override;
    void onRetire() override;

private:
    void onBalanceLessBet(const Common::BVEventPtr&);
    void onFreespinFirst(const Common::BVEventPtr&);
    void onFeatureWin(const Common::BVEventPtr&);
    void onSpinStart(const Common::BVEventPtr&);
    void onNotMoneyRoridu(const Common::BVEventPtr&);
    void onNotEnoughForBankRoridu(const Common::BVEventPtr&);
    void message(const std::string& text);
    void backs(bool info, bool win, bool lose);
    void closeAfter(double seconds, bool cancelPending = true);
    void linesShow(bool on);
    Platform::BVNodePtr firstButton() const;
    void betButton(const std::shared_ptr<Platform::BVButton>& b, bool on);
    int32_t betOfStep(int32_t step) const;
};

} // namespace BV::Game::Slots
