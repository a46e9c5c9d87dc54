/*
 * Holds the scoring lookups and two ready-made rule sets, script and server, that give the same
 * match-3 code different scores, multipliers, colours and event names. Each rule set is built
 * once, on the first call, and handed out as a const reference that stays valid until the program
 * ends. The score table and typeBase belong together: scoreOf uses the base to turn a combination
 * type into a table index.
 */
#include "games/match3/engine/BVMMatch3Profile.h"

#include <algorithm>
#include <cmath>

namespace BV::Game::Match3 {

int32_t BVMMatch3Scoring::scoreOf(BVMMatch3Combination::TYPE type) const
{
    // With typeBase 0 the type ONE_CELL reads entry 0, with typeBase 1 it reads entry 1.
    // LIGHTNING, eight types further on, thus reads entry 8 or entry 9, and scores 2 in both
    // tables. An index outside the table scores 0.
    const int32_t index = static_cast<int32_t>(type) - BVMMatch3Combination::ONE_CELL + typeBase;
    if (index < 0 || index >= static_cast<int32_t>(scores.size()))
        return 0;
    return scores[static_cast<size_t>(index)];
}

float BVMMatch3Scoring::multiOf(int32_t index) const
{
    // An empty table must leave here, because last would be -1 and std::clamp requires its lower
    // bound not to exceed the upper one.
    if (multies.empty())
        return 1.0f;
    const int32_t last = static_cast<int32_t>(multies.size()) - 1;
    // Past the end the last multiplier holds: with 20 entries, index 25 reads entry 19. A negative
    // index reads the first.
    return multies[static_cast<size_t>(std::clamp(index, 0, last))];
}

const BVMMatch3Profile& BVMMatch3Profile::script()
{
    static const BVMMatch3Profile profile = [] {
        using C = BVMMatch3Combination;
        BVMMatch3Profile p;
        p.name = "script";
        p.scoring.typeBase = 1;
        p.scoring.scores = {0, 0, 2, 3, 4, 5, 6, 6, 8, 2};
        p.scoring.multies = {1.0f, 1.25f, 1.5f, 1.75f, 2.0f, 2.2f, 2.4f, 2.6f, 2.8f, 3.0f,
                             3.2f, 3.4f, 3.6f, 3.8f, 4.0f, 4.2f, 4.4f, 4.6f, 4.8f, 5.0f};
        p.scoresFromServer = true;
        p.lightningColor = 9;
        p.chestColor = 7;
        p.sortGroup.fill(0);
        p.sortGroup[C::HOR_LINE] = 1;
        p.sortGroup[C::VERT_LINE] = 1;
        p.sortGroup[C::BOMB] = 1;
        p.events.fillBoard = "/event/m3/model/fill/board";
        p.events.swap = "/event/m3/eModelSwap";
        p.events.cascadeFirst = "/event/m3/eModelCascadeResultFirst";
        p.events.cascade = "/event/m3/eModelCascadeResult";
        p.events.doubleResult = "/event/m3/eModelDoubleResult";
        p.events.totalClear = "/event/m3/eModelTotalClear";
        p.events.turnEnd = "/event/m3/eModelTurnEnd";
        p.events.insteadSteps = "/event/m3/eModelInsteadStepsResult";
        p.events.stepPlus = "/event/match3/step/plus";
        return p;
    }();
    return profile;
}

const BVMMatch3Profile& BVMMatch3Profile::server()
{
    static const BVMMatch3Profile profile = [] {
        using C = BVMMatch3Combination;
        BVMMatch3Profile p;
        p.name = "server";
        // Type numbers from 0 (ONE_CELL) to 8 (LIGHTNING).
        p.scoring.typeBase = 0;
        p.scoring.scores = {0, 1, 2, 4, 5, 10, 10, 20, 2};
        p.scoring.multies = {1.0f, 1.3f, 1.6f, 2.0f, 2.3f, 2.6f, 3.0f, 3.25f,
                             3.5f, 3.75f, 4.0f, 4.2f, 4.4f, 4.6f, 4.8f, 5.0f};
        p.scoresFromServer = false;
        p.lightningColor = 7;
        p.chestColor = 7;
        p.sortGroup.fill(0);
        p.sortGroup[C::HOR_LINE] = 1;
        p.sortGroup[C::VERT_LINE] = 1;
        p.sortGroup[C::BOMB] = 2;
        p.supply = Supply::ServerList;
        p.moveUse = MoveUse::AtSwap;
        p.roundEnd = RoundEnd::InsteadStepsBombs;
        p.events.fillBoard = "/event/match3/match3/init";
        p.events.swap = "/event/match3/eModelSwap";
        p.events.cascadeFirst = "/event/match3/eModelCascadeResultFirst";
        p.events.cascade = "/event/match3/eModelCascadeResult";
        p.events.turnEnd = "/event/match3/eModelTurnEnd";
        p.events.insteadSteps = "/event/match3/eModelInsteadStepsResult";
        p.events.stepPlus = "/event/match3/step/plus";
        return p;
    }();
    return profile;
}

} // namespace BV::Game::Match3
