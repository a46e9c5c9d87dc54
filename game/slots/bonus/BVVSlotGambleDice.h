#pragma once
// BVVSlotGambleDice (gamble 22): the double-up game after a winning spin. Two heroes each throw
// a die; the player backs one of them or takes the stake, and the script throws the dice and
// says what is open next. The die that starts rolling second (100 to 299 ms later) shows the
// outcome. A face the dice cannot show (outside 1..6) is logged and not rolled: the outcome
// comes at once from the script's choices. Main thread only.

#include "game/slots/bonus/BVVSlotBonusBase.h"

#include "platform/scene/BVControls.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace BV::Platform {
class BVImageGraphic;
class BVLabel;
}

namespace BV::Game::Slots {

class BVVSlotGambleDice : public BVVSlotBonusBase, public IBVVSlotGamble {
public:
    BVVSlotGambleDice() : BVVSlotBonusBase("BVVSlotGambleDice", 22) {}
    static std::shared_ptr<BVVSlotGambleDice> build(const Platform::BVNodePtr& parent);
    bool isGamble() const override { return true; }

    // One slot of the history: the two dice shown, and the multiplier text (shown or not).
    struct HistorySlot {
        int32_t d1 = 0, d2 = 0;
        std::string text;
        bool textShown = false;
    };
    // The slots a history text shows (at most six).
    static std::vector<HistorySlot> historySlots(const std::string& history);

    std::shared_ptr<Platform::BVButton> m_btnHero1, m_btnHero2, m_btnTake;
    Platform::BVNodePtr m_heroBig1, m_heroBig2;
    std::array<std::shared_ptr<Platform::BVImageGraphic>, 2> m_dice{};
    std::shared_ptr<Platform::BVLabel> m_txtBet, m_txtDouble, m_txtHero1, m_txtHero2;
    std::vector<std::shared_ptr<Platform::BVImageGraphic>> m_historyImage1, m_historyImage2;
    std::vector<std::shared_ptr<Platform::BVLabel>> m_txtHistory;

    int64_t m_bet = 0, m_lastWin = 0;
    std::string m_variants;
    int32_t m_digit1 = 0, m_digit2 = 0;
    int32_t m_digit1Prev = 1, m_digit2Prev = 1;
    bool m_first = true;
    // The states each die and hero were told to play, in order ([0] for hero 1).
    std::array<std::vector<std::string>, 2> m_diceStates, m_heroStates;
    // How long a die rolls and settles (seconds): the clips' lengths.
    double m_rollTime = 0.6, m_settleTime = 0.2;
    // Test seam: the stagger draw in 100..299.
    std::function<int32_t()> m_stagger;

    void onGambleStart(const Common::BVEventPtr& e);
    void onGambleReplace(const Common::BVEventPtr& e);
    void onTurnMakeAfter(const Common::BVEventPtr& e);
    void onScriptStart(const Common::BVDataPtr& answer);
    void variantShow(const Common::BVDataPtr& info);
    void historySet(const std::string& history);
    void onHero1() { onHero(1); }
    void onHero2() { onHero(2); }
    void onTake();
    void onAnimLoopEnd(int32_t hero);
    void diceStop(int32_t hero);
    void gambleExit();

protected:
    void onCreate() override;
    void onRetire() override;
    // The bonus init never opens a gamble: the gamble's own start does.
    void open() override { closed(); }

private:
    void onHero(int32_t hero);
    void buttonsByVariants();
    void textsSet();
    void rollStart(int32_t hero);
    void play(int32_t hero, const std::string& state);
    void finishPending();
    bool m_thrown = false;
};

} // namespace BV::Game::Slots
