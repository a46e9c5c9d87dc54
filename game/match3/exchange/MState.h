#pragma once
// MState: the round state that the window, the engine and the field views share for one client.
// It lives in the client's runtime, so two clients in one process keep their own rounds; the
// calls read and write the state of the runtime current on the calling thread.

#include <cstdint>

namespace BV::Game::Match3 {

class MState {
public:
    enum State : int32_t { Nogame = 0, Wait = 1, Swap = 2, Chest = 3, InsteadSteps = 4 };

    static State state();
    static void nogameSet();
    static void waitSet();
    // Also ends the possible turn: a move is under way.
    static void swapSet();
    static void chestSet();
    static void insteadStepsSet();
    static bool isNoGame() { return state() == Nogame; }
    static bool isWait() { return state() == Wait; }
    static bool isSwap() { return state() == Swap; }
    static bool isChest() { return state() == Chest; }
    static bool isInsteadSteps() { return state() == InsteadSteps; }

    // Taken only while waiting for the player's move.
    static void possibleTurnSet(bool b);
    static bool isPossibleTurn();
    static void doubleSet(bool b);
    static bool isDouble();
    static void superGameSet(bool b);
    static bool isSuperGame();
};

} // namespace BV::Game::Match3
