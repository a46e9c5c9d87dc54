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

// What both machine families' message boxes share: the backgrounds, the text, the timed close
// and the messages of a low balance, the free games granted and their result. Each family
// reads its own machine through the hooks.
class BVVSlotPopupBase : public Views::BVVTimed {
public:
    void hidePopup();

    // ---- Set in the template (optional)
    Platform::BVNodePtr m_backInfo, m_backWin, m_backLose;
    std::shared_ptr<Platform::BVLabel> m_text;

protected:
    explicit BVVSlotPopupBase(const char* className) : BVVTimed(className) {}
    void onCreate() override;
    void onRetire() override;

    // ---- The machine, as each family has it
    virtual void linesShow(bool on) = 0;
    virtual bool hasModel() const = 0;
    virtual int64_t freeroundAll() const = 0;
    virtual int64_t multiplicator() const = 0;
    virtual int64_t freeroundWin() const = 0;
    virtual std::string handle() const = 0;

    void onBalanceLessBet(const Common::BVEventPtr&);
    void onFreespinFirst(const Common::BVEventPtr&);
    void onFeatureWin(const Common::BVEventPtr&);
    void onSpinStart(const Common::BVEventPtr&);
    void message(const std::string& text);
    void backs(bool info, bool win, bool lose);
    void closeAfter(double seconds, bool cancelPending = true);
    Platform::BVNodePtr firstButton() const;
};

class BVVSlotPopup : public BVVSlotPopupBase {
public:
    BVVSlotPopup() : BVVSlotPopupBase("BVVSlotPopup") {}

    void onBtnBet1Roridu();
    void onBtnBet2Roridu();

    // ---- Set in the template (all but the controller optional)
    std::weak_ptr<BVWSlot> m_slot;
    std::shared_ptr<Platform::BVLabel> m_txtBet1, m_txtBet2;
    std::shared_ptr<Platform::BVButton> m_btnBet1, m_btnBet2;

    std::shared_ptr<BVMSlotModel> m_model;

protected:
    void onCreate() override;
    void onRetire() override;
    void linesShow(bool on) override;
    bool hasModel() const override { return m_model != nullptr; }
    int64_t freeroundAll() const override;
    int64_t multiplicator() const override;
    int64_t freeroundWin() const override;
    std::string handle() const override;

private:
    void onNotMoneyRoridu(const Common::BVEventPtr&);
    void onNotEnoughForBankRoridu(const Common::BVEventPtr&);
    void betButton(const std::shared_ptr<Platform::BVButton>& b, bool on);
    int32_t betOfStep(int32_t step) const;
};

} // namespace BV::Game::Slots
