#pragma once
// The local service's referee of backgammon, long ("nardid") and short ("nardik"), in the wire's
// numbers: points 1..24 for both colours, 0 borne off, in the short game 25 the mover's bar.
// White runs from 24 down to 1 in both games and bears off from 1..6. Short game: black runs the
// other way, 1 up to 24, enters from its bar and bears off from 19..24; a single checker is hit
// to its bar. Long game: both run the same way round; black starts on 12, runs 12..1 then 24..13
// and bears off from 13..18; a checker never lands where any foe stands, one checker a turn
// leaves the start point (two on a first roll of 3-3, 4-4 or 6-6), and no six points in a row
// may be held unless a foe has passed them. Both games: as many dice as possible are played,
// the larger one when only one can be. Pure functions; the table (BVServiceNardi) keeps the game.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace BV::Test::NardiRules {

constexpr int32_t kWhite = 1;
constexpr int32_t kBlack = 2;
constexpr int32_t kCheckers = 15;
constexpr int32_t kBar = 25; // the short game's bar as a step's origin
constexpr int32_t kOff = 0;  // borne off as a step's destination

// "nardid" is the long game; any other handle the short one.
bool isLongHandle(const std::string& handle);

struct Board {
    // Checkers of each colour on wire points 1..24 (index 0 unused).
    std::array<int32_t, 25> white{};
    std::array<int32_t, 25> black{};
    int32_t whiteBar = 0, blackBar = 0;
    int32_t whiteOff = 0, blackOff = 0;
    bool operator==(const Board&) const = default;
};

// One checker's step in wire numbers; `hit` when it hits (short game); `die` the die it used.
struct Step {
    int32_t from = 0;
    int32_t to = 0;
    bool hit = false;
    int32_t die = 0;
    bool same(const Step& o) const { return from == o.from && to == o.to; }
};
using Play = std::vector<Step>;

Board startBoard(bool isLong);
// A short position at the end of a game: each side four checkers in its home, the rest borne
// off (the window tests play a whole game from here in seconds).
Board bearOffBoard(bool isLong);

// Every whole legal play of the roll (one entry holding no step when nothing can be played).
// `firstMove`: the side's first roll of the round (the long game's start-point rule).
std::vector<Play> legalPlays(const Board& board, bool isLong, int32_t side, int32_t die1, int32_t die2,
                             bool firstMove);
// The step played on the board (a hit checker to its bar).
void applyStep(Board& board, bool isLong, int32_t side, const Step& step);

// All of the side's checkers are borne off.
bool finished(const Board& board, int32_t side);
// The points of a won round: long game 2 with mars when the loser bore off none, else 1; short
// game 1, 2 (the loser bore off none) or 3 (and has a checker on the bar or in the winner's
// home), times the doubling stake.
int32_t winPoints(const Board& board, bool isLong, int32_t winner, bool mars, int32_t stake);

// The board node's piles of one colour: "24:2,13:5" (the bar as 25, borne off as 0).
std::string piles(const Board& board, int32_t side);
// The board cells of the client's model and their checkers by colour (0 and 25 the trays, 26
// and 27 the bars): what a client that follows the wire must hold.
std::map<int32_t, std::pair<int32_t, int32_t>> cellsOf(const Board& board);

// The first steps of the plays as the step offer: "13,9,7;24,20", short "25,20:0,18:1".
std::string stepList(const std::vector<Play>& plays, bool isLong);
// The plays that begin with `played` (steps as from,to).
std::vector<Play> continuing(const std::vector<Play>& plays, const Play& played);
// "8,5;5,3" and the short game's hits "5".
std::string setText(const Play& play);
std::string delText(const Play& play);
// The take-back of the steps, last first: "3,5;5,8", short "3,5:1;5,8:0".
std::string rollbackText(const Play& play, bool isLong);

} // namespace BV::Test::NardiRules
