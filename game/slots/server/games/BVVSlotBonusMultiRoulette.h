#pragma once
// The multi-roulette (game 15): an outer wheel of points and an inner wheel of multipliers spin
// a fixed number of times without the player. After a "3", "2", "1" countdown the client asks
// for each spin, turns both wheels onto the server's points and multiplier, shows the spin's
// win (points x multiplier x bet) and the bonus win so far, and asks for the next spin until
// the server says the bonus is over. A spin is asked for only as "start" or "continue"; any
// other offered action is logged and not sent back. Main thread only.

#include "game/slots/server/games/BVSlotServerBonusKit.h"
#include "game/slots/server/games/BVSlotServerWheels.h"
#include "game/slots/server/games/BVVSlotGameBase.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace BV::Platform {
class BVLabel;
}
namespace BV::Game::Slots {
class BVGameButton;
}
namespace BV::Slot::Slots {
class BVMSlotModel;
}

namespace BV::Slot::Bonus {

class BVVSlotBonusMultiRoulette : public BVVSlotBonusGame {
public:
    using Label = std::shared_ptr<Platform::BVLabel>;

    BVVSlotBonusMultiRoulette();
    // The two wheels with their values, the status line, the bet and the bonus win, built with
    // the kit (hidden).
    static std::shared_ptr<BVVSlotBonusMultiRoulette> build(const Platform::BVNodePtr& parent);

    std::shared_ptr<Slots::BVMSlotModel> m_model;
    Platform::BVNodePtr m_reel, m_reelMin, m_bgBonus;
    std::shared_ptr<Game::Slots::BVGameButton> m_btnSpin;
    Label m_info, m_bet, m_win;
    int32_t m_attempts = 3;

    std::vector<int32_t> m_symbols, m_symbols_in;
    int32_t m_betCurrent = 0;
    int32_t m_currentPoints = 0, m_currentMulti = 0;
    int64_t m_winSize = 0;
    int32_t m_attemptCurrent = 0;
    std::vector<int32_t> m_historyPoints, m_historyMulti;
    bool m_isGameEnd = false, m_isActionBet = false;
    bool m_isSpin = false, m_isSpinMin = false;
    // Test seam: the frame's milliseconds; the scene's when unset.
    std::function<float()> m_frameMs;

    void callNextSpin();
    void clickSpin();
    void spin(int32_t points, int32_t multi);
    void motionStep(float dtMs);
    const BVSlotTwinWheels& wheels() const { return m_wheels; }
    float angle() const { return m_wheels.outer.angleWheel; }
    float angleIn() const { return m_wheels.inner.angleWheel; }
    // "Spin N of M".
    std::string spinText() const;

protected:
    void idle() override;
    void open() override;
    void offer(const BVDataPtr& bonus) override;
    void history(const BVDataPtr& bonus) override;
    void make(const BVDataPtr& bonus) override;
    void onRetire() override;
    void sceneUpdate() override;
    bool scenePerFrame() const override { return true; }

private:
    void onTurnOffer(const Common::BVEventPtr& e);
    void historyRead(const BVDataPtr& bonus);
    void spinShown();
    void sendEnd();
    void gameEnd();
    void gameEndAndEventSend();
    void turnWheels();
    void fit();
    std::string text(const std::string& suffix) const;
    BVSlotTwinWheels m_wheels{BVSlotTwinWheels::Kind::MultiRoulette};
    bool m_offerSigned = false;
    bool m_endSent = false;
    BonusFit m_fit;
};

} // namespace BV::Slot::Bonus
