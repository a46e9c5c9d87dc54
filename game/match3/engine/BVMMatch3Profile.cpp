/*
 * Builds the two fixed rule sets a match-3 game can run on and answers score and multiplier
 * lookups against their tables. A shared builder fills in what both sets have in common; script()
 * and server() then add what sets each apart. Each profile is built once, on the first call, and
 * handed out by const reference, so callers share one object for the rest of the program. A member
 * that neither step assigns keeps the default written in the header.
 */
#include "game/match3/engine/BVMMatch3Profile.h"

#include <algorithm>
#include <cmath>

namespace BV::Game::Match3 {

// Turns a type into a table index by its distance from ONE_CELL plus typeBase. With typeBase 1
// ONE_CELL reads entry 1 and LIGHTNING, eight types on, entry 9; with typeBase 0 they read entries
// 0 and 8. The table and typeBase must therefore change together.
int32_t BVMMatch3Scoring::scoreOf(BVMMatch3Combination::TYPE type) const
{
    const int32_t index = static_cast<int32_t>(type) - BVMMatch3Combination::ONE_CELL + typeBase;
    // A type beyond the table scores nothing, so a shorter table is allowed.
    if (index < 0 || index >= static_cast<int32_t>(scores.size()))
        return 0;
    return scores[static_cast<size_t>(index)];
}

float BVMMatch3Scoring::multiOf(int32_t index) const
{
    // Must come first: with no entries `last` would be -1, and std::clamp is undefined when its
    // upper bound lies below the lower one.
    if (multies.empty())
        return 1.0f;
    const int32_t last = static_cast<int32_t>(multies.size()) - 1;
    // With the script table's 20 entries, id 25 reads entry 19 (5.0) and a negative id reads entry
    // 0 (1.0).
    return multies[static_cast<size_t>(std::clamp(index, 0, last))];
}

namespace {
// What both profiles fix alike but for their values: the tables and colours; lines sort
// after runs, bombs in `bombGroup`; the model's events under `prefix` ("/event/m3" or
// "/event/match3"), the step's own under the shared name.
BVMMatch3Profile profileOf(std::string name, BVMMatch3Scoring scoring, bool scoresFromServer, int32_t lightningColor,
                           int32_t bombGroup, const std::string& prefix)
{
    using C = BVMMatch3Combination;
    BVMMatch3Profile p;
    p.name = std::move(name);
    p.scoring = std::move(scoring);
    p.scoresFromServer = scoresFromServer;
    p.lightningColor = lightningColor;
    p.chestColor = 7;
    p.sortGroup.fill(0);
    p.sortGroup[C::HOR_LINE] = 1;
    p.sortGroup[C::VERT_LINE] = 1;
    // Group 1 lets bombs mix with the lines, as in script(); group 2 puts them after the lines, as
    // in server().
    p.sortGroup[C::BOMB] = bombGroup;
    p.events.swap = prefix + "/eModelSwap";
    p.events.cascadeFirst = prefix + "/eModelCascadeResultFirst";
    p.events.cascade = prefix + "/eModelCascadeResult";
    p.events.turnEnd = prefix + "/eModelTurnEnd";
    p.events.insteadSteps = prefix + "/eModelInsteadStepsResult";
    p.events.stepPlus = "/event/match3/step/plus";
    return p;
}
} // namespace

const BVMMatch3Profile& BVMMatch3Profile::script()
{
    static const BVMMatch3Profile profile = [] {
        // typeBase is 1 here, so entry 0 of the scores is padding that keeps ONE_CELL at entry 1.
        // Supply, moveUse and roundEnd are not assigned, so the header defaults CachedRing,
        // ShownMove and SuperGameAtLastMove hold.
        BVMMatch3Profile p = profileOf("script",
                                       {1,
                                        {0, 0, 2, 3, 4, 5, 6, 6, 8, 2},
                                        {1.0f, 1.25f, 1.5f, 1.75f, 2.0f, 2.2f, 2.4f, 2.6f, 2.8f, 3.0f, 3.2f, 3.4f,
                                         3.6f, 3.8f, 4.0f, 4.2f, 4.4f, 4.6f, 4.8f, 5.0f}},
                                       true, 9, 1, "/event/m3");
        p.events.fillBoard = "/event/m3/model/fill/board";
        p.events.doubleResult = "/event/m3/eModelDoubleResult";
        p.events.totalClear = "/event/m3/eModelTotalClear";
        return p;
    }();
    return profile;
}

const BVMMatch3Profile& BVMMatch3Profile::server()
{
    static const BVMMatch3Profile profile = [] {
        // Type numbers from 0 (ONE_CELL) to 8 (LIGHTNING).
        BVMMatch3Profile p = profileOf("server",
                                       {0,
                                        {0, 1, 2, 4, 5, 10, 10, 20, 2},
                                        {1.0f, 1.3f, 1.6f, 2.0f, 2.3f, 2.6f, 3.0f, 3.25f, 3.5f, 3.75f, 4.0f, 4.2f,
                                         4.4f, 4.6f, 4.8f, 5.0f}},
                                       false, 7, 2, "/event/match3");
        p.supply = Supply::ServerList;
        p.moveUse = MoveUse::AtSwap;
        p.roundEnd = RoundEnd::InsteadStepsBombs;
        // Written out in full because its path does not follow the prefix plus "/eModel..."
        // pattern of profileOf.
        p.events.fillBoard = "/event/match3/match3/init";
        return p;
    }();
    return profile;
}

} // namespace BV::Game::Match3
