#pragma once
// BVVSlotBonusJackpotReels (game 29): the jackpot the reels won, with no play of its own. One
// step asks the script for the amount; a message shows it (the full jackpot's text at the
// highest bet, the partial one's otherwise), the game is confirmed to the table 2 s later, the
// balance is asked at 3 s and shown at 5 s, and the bonus closes at 10 s. Main thread only.

#include "game/slots/bonus/BVVSlotBonusBase.h"

#include <memory>
#include <string>

namespace BV::Platform {
class BVLabel;
}

namespace BV::Game::Slots {

class BVVSlotBonusJackpotReels : public BVVSlotBonusBase, public IBVVSlotBonus {
public:
    BVVSlotBonusJackpotReels() : BVVSlotBonusBase("BVVSlotBonusJackpotReels", 29) {}
    static std::shared_ptr<BVVSlotBonusJackpotReels> build(const Platform::BVNodePtr& parent);

    std::shared_ptr<Platform::BVLabel> m_txtInfo;
    std::string m_strJackpotAll, m_strJackpotPart;

    // `text` with every "#score" replaced by `amount`.
    static std::string withScore(const std::string& text, const std::string& amount);

    void bonusStart();
    void onScriptStart(const Common::BVDataPtr& answer);
    void bonusExit() override;

protected:
    void onCreate() override;
    void open() override { bonusStart(); }
};

} // namespace BV::Game::Slots
