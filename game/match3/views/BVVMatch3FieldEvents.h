#pragma once
// BVVMatch3FieldEvents: the bus names a match-3 field hears and sends. The match-3 tables and
// the slot machines' match-3 bonus run the same field under names of their own; a field keeps
// the tables' names unless its window gives it others.

namespace BV::Game::Match3 {

struct BVVMatch3FieldEvents {
    const char* modelSwap;
    const char* modelCascadeResultFirst;
    const char* modelCascadeResult;
    const char* modelTurnEnd;
    const char* modelInsteadStepsResult;
    const char* swapEnd;
    const char* animCascadeStart;
    const char* animCombStart;
    const char* animLightningEnd;
    const char* animLineEnd;
    const char* animExplosionEnd;
    const char* animCascadeFallEnd;
    const char* animTurnEnd;
    const char* animProgressMulti;
    const char* animChestTitle;
    const char* animChestScore;
    const char* animChestEnd;
    const char* animInsteadStepsBomb;
    const char* animInsteadStepsBombEnd;
    const char* moneyLessBet;
    // The tables' own game on the corner field: the engine lays every board on its own event,
    // plays the super game's double result and total clear, and starts each round. None of
    // them on the machines, whose corner field builds its board as the plain field does.
    const char* modelFillBoard;
    const char* modelDoubleResult;
    const char* modelTotalClear;
    const char* startEnd;

    // The match-3 tables' names.
    static const BVVMatch3FieldEvents& table();
    // The slot machines' match-3 bonus and gamble.
    static const BVVMatch3FieldEvents& machine();
};

} // namespace BV::Game::Match3
