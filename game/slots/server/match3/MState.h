#pragma once
// MState: the input state of the machines' match-3 game, shared by its window, field, cells and
// boosters. It lives in the client's runtime, so two clients in one process keep their own.

#include <cstdint>

namespace BV::Slot::Match3 {

class MState {
public:
    enum State : int32_t { None = 0, Wait = 1, Swap = 2, Chest = 3, InsteadSteps = 4 };

    static State state();
    static void noneSet();
    static void waitSet();
    // Also ends the possible turn: a swap is under way.
    static void swapSet();
    static void chestSet();
    static void insteadStepsSet();
    static bool isNone() { return state() == None; }
    static bool isWait() { return state() == Wait; }
    static bool isSwap() { return state() == Swap; }
    static bool isChest() { return state() == Chest; }
    static bool isInsteadSteps() { return state() == InsteadSteps; }

    // Taken only while waiting for the player's swap.
    static void possibleTurnSet();
    static bool isPossibleTurn();
};

} // namespace BV::Slot::Match3
