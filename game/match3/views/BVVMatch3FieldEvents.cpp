/*
 * Holds the two sets of event names a match-3 field can run under, one taken from BVEM and one
 * written out as paths. Both are filled by position, so their order must follow the fields of the
 * struct, and a name added there needs an entry at the same place in each.
 */
#include "game/match3/views/BVVMatch3FieldEvents.h"

#include "game/match3/exchange/BVEM.h"

namespace BV::Game::Match3 {

const BVVMatch3FieldEvents& BVVMatch3FieldEvents::table()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const BVVMatch3FieldEvents names{
        BVEM::eModelSwap,         BVEM::eModelCascadeResultFirst, BVEM::eModelCascadeResult,
        BVEM::eModelTurnEnd,      BVEM::eModelInsteadStepsResult, BVEM::eSwapEnd,
        BVEM::eAnimCascadeStart,  BVEM::eAnimCombStart,           BVEM::eAnimLightningEnd,
        BVEM::eAnimLineEnd,       BVEM::eAnimExplosionEnd,        BVEM::eAnimCascadeFallEnd,
        BVEM::eAnimTurnEnd,       BVEM::eAnimProgressMulti,       BVEM::eAnimChestTitle,
        BVEM::eAnimChestScore,    BVEM::eAnimChestEnd,            BVEM::eAnimInsteadStepsBomb,
        BVEM::eAnimInsteadStepsBombEnd, BVEM::eMoneyLessBet,
        BVEM::eModelFillBoard,    BVEM::eModelDoubleResult,       BVEM::eModelTotalClear,
        BVEM::eStartEnd,
    };
    return names;
}

// The last four entries are null, and the corner field tests the first of them in playsTable() to
// choose its behaviour. Setting one of the four alone would break that test, which stands for them
// all.
const BVVMatch3FieldEvents& BVVMatch3FieldEvents::machine()
{
    // The machines have no money check of their own inside the game: the last name is never sent.
    static const BVVMatch3FieldEvents names{
        "/event/match3/eModelSwap",         "/event/match3/eModelCascadeResultFirst",
        "/event/match3/eModelCascadeResult", "/event/match3/eModelTurnEnd",
        "/event/match3/eModelInsteadStepsResult", "/event/match3/eSwapEnd",
        "/event/match3/eAnimCascadeStart",  "/event/match3/eAnimCombStart",
        "/event/match3/eAnimLightningEnd",  "/event/match3/eAnimLineEnd",
        "/event/match3/eAnimExplosionEnd",  "/event/match3/eAnimCascadeFallEnd",
        "/event/match3/eAnimTurnEnd",       "/event/match3/eAnimProgressMulti",
        "/event/match3/eAnimChestTitle",    "/event/match3/eAnimChestScore",
        "/event/match3/eAnimChestEnd",      "/event/match3/eAnimInsteadStepsBomb",
        "/event/match3/eAnimInsteadStepsBombEnd", "/event/match3/moneyLessBet",
        nullptr, nullptr, nullptr, nullptr,
    };
    return names;
}

} // namespace BV::Game::Match3
