#pragma once
// BVMMatch3Profile: what one match-3 game fixes that another may fix differently: how it numbers
// combination types, its score and multiplier tables, the lightning and chest colours, the order
// of the sorted groups, its colour supply, when a move is used up, how a round ends and the names
// of the events it publishes. The rules themselves (cell code, legality, runs, bombs, lines,
// removal, fall, refill order) are shared and read nothing else from here.

#include "game/match3/engine/BVMMatch3Combination.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace BV::Game::Match3 {

// Scores by wire type number and the multipliers by combination id (the last entry serves
// every higher id).
struct BVMMatch3Scoring {
    int32_t typeBase = 1; // the wire number of ONE_CELL; the other types follow it in order
    std::vector<int32_t> scores;
    std::vector<float> multies;

    int32_t scoreOf(BVMMatch3Combination::TYPE type) const;
    float multiOf(int32_t index) const;
    bool operator==(const BVMMatch3Scoring&) const = default;
};

struct BVMMatch3Events {
    std::string fillBoard, swap, cascadeFirst, cascade, doubleResult, totalClear, turnEnd, insteadSteps, stepPlus;
};

struct BVMMatch3Profile {
    // CachedRing: the server's ring of colours, three previews a move. ServerList: the server's
    // list read on from the position its answer gives; the swap's own stage waits for that answer
    // before it refills, and the server's score replaces the counted one at the turn's end.
    enum class Supply { CachedRing, ServerList };
    // ShownMove: a move is used up when it is played for real; AtSwap: when the swap is accepted.
    enum class MoveUse { ShownMove, AtSwap };
    // SuperGameAtLastMove: the last move ends with the blast when the round has it.
    // InsteadStepsBombs: after a chest delivery the steps left turn into bombs that blast with
    // every line of the board.
    enum class RoundEnd { SuperGameAtLastMove, InsteadStepsBombs };

    std::string name;
    BVMMatch3Scoring scoring;
    bool scoresFromServer = true; // the server's "scores" list may replace the table
    int32_t lightningColor = 9;
    int32_t chestColor = 7;
    // Group of each TYPE (index = TYPE value) for the stage's ordering; lower groups go first.
    std::array<int32_t, 10> sortGroup{};
    Supply supply = Supply::CachedRing;
    MoveUse moveUse = MoveUse::ShownMove;
    RoundEnd roundEnd = RoundEnd::SuperGameAtLastMove;
    BVMMatch3Events events;

    // The profile of the script-server match-3 tables ("slots_m3goldbag", "slots_m3dragon").
    static const BVMMatch3Profile& script();
    // The profile of the server-family machines' match-3 bonus and gamble.
    static const BVMMatch3Profile& server();
};

} // namespace BV::Game::Match3
