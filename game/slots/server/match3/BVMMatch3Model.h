#pragma once
// BVMMatch3Model: the match-3 bonus (19) and gamble (20) of a server-family machine. The rules are
// the shared match-3 engine's under the machines' profile; this class takes the game from the
// server's offers, sends each accepted swap as a turn, finishes the turn from the server's answer
// (colour position, score, steps, chest) and puts the engine's stages on the bus. The server's
// score and steps are the game's; the client computes the cascades. Main thread only.

#include "core/BVData.h"
#include "core/BVObject.h"
#include "game/slots/server/machine/BVWSlot.h"
#include "game/slots/server/match3/BVMMatch3Moves.h"
#include "game/match3/engine/BVMMatch3Model.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace BV::Slot::Match3 {

using Common::BVData;
using Common::BVDataPtr;

class BVMMatch3Model : public Common::BVObject, public Slots::IBVSlotMatch3Model {
public:
    using Engine = Game::Match3::BVMMatch3Model;
    using Grid = Engine::Grid;

    static constexpr int32_t ID_BONUS = 19;
    static constexpr int32_t ID_GAMBLE = 20;
    static constexpr const char* eInit = "/event/match3/match3/init";
    static constexpr const char* eBoosterAdd = "/event/match3/booster/add";

    BVMMatch3Model();

    bool onCreate() override;
    void onDestroy() override;

    // ---- IBVSlotMatch3Model
    void bonusIdSet(int32_t id) override { m_bonusId = id; }
    void initFromInfo(const BVDataPtr& info) override;
    void clear() override;

    void initParam(int32_t w, int32_t h, int32_t c, int64_t pr, int32_t step, int32_t steps, int64_t score,
                   int32_t colorCurrentIndex, const std::optional<Grid>& brd,
                   const std::optional<std::vector<int32_t>>& cachedColors);

    // ---- Bus handlers
    void onBonusTurnOffer(const Common::BVEventPtr& e);
    void onBonusTurnMake(const Common::BVEventPtr& e);
    void onBoosterAdd(const Common::BVEventPtr& e);

    // ---- The field's calls
    // A legal swap computes its own stage, takes a step and goes to the server as a turn.
    bool swapBalls(int32_t fx, int32_t fy, int32_t sx, int32_t sy);
    void cellDel(int32_t x, int32_t y);
    // Plays the preferred move of the move search; false when there is none.
    bool autoplay();
    void calcInsteadSteps() { m_engine.calcInsteadSteps(); }
    void stepPlus(int32_t count) { m_engine.stepPlus(count); }

    // ---- Results
    int64_t price() const { return m_price; }
    int64_t doublewin() const { return m_doublewin; }
    int64_t win() const { return static_cast<int64_t>(m_engine.score()) * m_price; }
    // Nothing when the gamble ends below its target.
    int64_t gambleWin() const { return win() < m_doublewin ? 0 : win(); }
    int32_t bonusId() const { return m_bonusId; }
    bool isBonus() const { return m_bonusId == ID_BONUS; }
    bool isGamble() const { return m_bonusId == ID_GAMBLE; }
    bool isInit() const { return m_isInit; }

    Engine& engine() { return m_engine; }
    const Engine& engine() const { return m_engine; }

private:
    static bool isOurs(int32_t id) { return id == ID_BONUS || id == ID_GAMBLE; }
    // A board the field can hold; the rest is refused with a log line, and no game runs.
    bool fits(int32_t w, int32_t h);
    void publish(const Game::Match3::BVMMatch3Event& e);

    Engine m_engine;
    int32_t m_bonusId = 0;
    int64_t m_price = 1;
    int64_t m_doublewin = 0;
    bool m_isInit = false;
    bool m_signed = false;
};

} // namespace BV::Slot::Match3
