/*
 * Both games are worked out on a side's road, counted down from 24 at its start to 1 at its last
 * point, so one search serves both colours and both games; roadOf and pointOf translate between
 * road and wire points. legalPlays drives Search, which plays each step on a copy of the board
 * with applyStep, records each lawful prefix and leaves the longest ones to be kept. The text
 * functions and continuing then read those plays. Nothing is remembered between calls: the caller
 * keeps the board, the plays and whose turn it is.
 */
#include "tests/service/BVServiceNardiRules.h"

#include <algorithm>

namespace BV::Test::NardiRules {

namespace {

// A side's road: 24 its start, 1 its last point, 0 off, 25 its bar.
int32_t roadOf(bool isLong, int32_t side, int32_t point)
{
    if (side == kWhite)
        return point;
    if (!isLong)
        return 25 - point;
    // Black's long road starts on point 12: points 12..1 become roads 24..13, and points 24..13
    // become roads 12..1.
    return point <= 12 ? point + 12 : point - 12;
}

// The exact inverse of roadOf; the two must change together, since steps are searched by road but
// stored by point. Long black on road 6 stands on 6 + 12 = point 18.
int32_t pointOf(bool isLong, int32_t side, int32_t road)
{
    if (side == kWhite)
        return road;
    if (!isLong)
        return 25 - road;
    return road >= 13 ? road - 12 : road + 12;
}

// The non-const forms return references into the board, so writing through them changes it. A side
// other than kWhite is taken as black.
std::array<int32_t, 25>& own(Board& b, int32_t side) { return side == kWhite ? b.white : b.black; }
const std::array<int32_t, 25>& own(const Board& b, int32_t side) { return side == kWhite ? b.white : b.black; }
const std::array<int32_t, 25>& foe(const Board& b, int32_t side) { return side == kWhite ? b.black : b.white; }
int32_t& barOf(Board& b, int32_t side) { return side == kWhite ? b.whiteBar : b.blackBar; }
int32_t barOf(const Board& b, int32_t side) { return side == kWhite ? b.whiteBar : b.blackBar; }
int32_t& offOf(Board& b, int32_t side) { return side == kWhite ? b.whiteOff : b.blackOff; }
int32_t offOf(const Board& b, int32_t side) { return side == kWhite ? b.whiteOff : b.blackOff; }

// The side's checkers on its road position (1..24).
int32_t at(const Board& b, bool isLong, int32_t side, int32_t road)
{
    return own(b, side)[static_cast<size_t>(pointOf(isLong, side, road))];
}

bool allHome(const Board& b, bool isLong, int32_t side)
{
    // A checker on the bar has no road within 1..24, so the loop below would miss it.
    if (barOf(b, side) > 0)
        return false;
    for (int32_t r = 7; r <= 24; ++r)
        if (at(b, isLong, side, r) > 0)
            return false;
    return true;
}

// The long game: six points in a row held with no foe past them.
bool blocksUnlawfully(const Board& b, int32_t side)
{
    const int32_t other = side == kWhite ? kBlack : kWhite;
    int32_t run = 0;
    // Counts held roads downwards; once run reaches 6, the block is r..r+5. A longer run is tested
    // again at each further r, as its next six points.
    for (int32_t r = 24; r >= 1; --r) {
        run = at(b, true, side, r) > 0 ? run + 1 : 0;
        if (run < 6)
            continue;
        // The block's points on the foe's road; a foe checker below all of them has passed it.
        int32_t lowest = 25;
        // White holding points 1..6 blocks black's roads 13..18, so lowest is 13 and a black
        // checker on roads 1..12 has passed the block.
        for (int32_t k = r; k < r + 6; ++k)
            lowest = std::min(lowest, roadOf(true, other, pointOf(true, side, k)));
        bool passed = false;
        for (int32_t fr = 1; fr < lowest && !passed; ++fr)
            passed = at(b, true, other, fr) > 0;
        if (!passed)
            return true;
    }
    return false;
}

struct Search {
    bool isLong;
    int32_t side;
    // How many checkers may leave road 24 in one turn; read in the long game only.
    int32_t headLimit;
    // Each play with the dice it counts as using: bearing off the last checker uses them all.
    std::vector<std::pair<size_t, Play>>* out;

    // The steps one die allows from this position.
    std::vector<Step> steps(const Board& b, int32_t die, int32_t headMoves) const
    {
        std::vector<Step> found;
        const auto& foes = foe(b, side);
        // Adds the step when its landing or bearing off is lawful and otherwise drops it. From the
        // bar, road 25, dice 1..6 land on roads 24..19, so entering cannot bear off.
        auto target = [&](int32_t road, Step s) {
            const int32_t t = road - die;
            if (t >= 1) {
                const int32_t p = pointOf(isLong, side, t);
                const int32_t there = foes[static_cast<size_t>(p)];
                // One foe closes a point in the long game; in the short game it takes two, and a
                // single one is hit.
                if (isLong ? there > 0 : there > 1)
                    return;
                s.to = p;
                s.hit = !isLong && there == 1;
            } else {
                if (!allHome(b, isLong, side))
                    return;
                // A die larger than the road bears off only from the highest occupied road: with
                // checkers on roads 5 and 3, a 6 takes the one on 5, not the one on 3.
                if (t < 0)
                    for (int32_t higher = road + 1; higher <= 6; ++higher)
                        if (at(b, isLong, side, higher) > 0)
                            return;
                s.to = kOff;
            }
            s.die = die;
            found.push_back(s);
        };
        // While a checker waits on the bar no other may move, so the result stays empty when the
        // entry point is closed.
        if (!isLong && barOf(b, side) > 0) {
            target(25, Step{kBar, 0, false, 0});
            return found;
        }
        for (int32_t r = 24; r >= 1; --r) {
            if (at(b, isLong, side, r) == 0)
                continue;
            if (isLong && r == 24 && headMoves >= headLimit)
                continue;
            target(r, Step{pointOf(isLong, side, r), 0, false, 0});
        }
        return found;
    }

    // Every play, each prefix too: the longest lawful ones are kept afterwards, so a block that
    // bars the full play leaves the longest play without one.
    void run(const Board& b, std::vector<int32_t> dice, Play& play, int32_t headMoves) const
    {
        // An unlawful block only keeps this prefix out of the list; the search goes on, so a later
        // step of the same turn may break the block up again.
        if (!(isLong && blocksUnlawfully(b, side)))
            out->emplace_back(finished(b, side) ? play.size() + dice.size() : play.size(), play);
        if (finished(b, side))
            return;
        std::vector<int32_t> tried;
        for (size_t i = 0; i < dice.size(); ++i) {
            const int32_t die = dice[i];
            // Equal dice lead to the same plays, so one of them is tried at each depth; a double
            // would otherwise repeat every play many times.
            if (std::find(tried.begin(), tried.end(), die) != tried.end())
                continue;
            tried.push_back(die);
            auto rest = dice;
            rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(i));
            for (const auto& s : steps(b, die, headMoves)) {
                // The board is copied for each branch, while play is shared and must be popped
                // after the recursion to match the position again.
                Board next = b;
                applyStep(next, isLong, side, s);
                play.push_back(s);
                const bool fromHead = isLong && s.from == pointOf(isLong, side, 24);
                run(next, rest, play, headMoves + (fromHead ? 1 : 0));
                play.pop_back();
            }
        }
    }
};

} // namespace

bool isLongHandle(const std::string& handle) { return handle == "nardid"; }

Board startBoard(bool isLong)
{
    Board b;
    if (isLong) {
        b.white[24] = kCheckers;
        b.black[12] = kCheckers;
        return b;
    }
    b.white[24] = 2;
    b.white[13] = 5;
    b.white[8] = 3;
    b.white[6] = 5;
    b.black[1] = 2;
    b.black[12] = 5;
    b.black[17] = 3;
    b.black[19] = 5;
    return b;
}

Board bearOffBoard(bool isLong)
{
    Board b;
    for (int32_t p : {6, 5, 3, 2})
        b.white[p] = 1;
    // Black's home: 13..18 in the long game, 19..24 in the short one.
    // (Two named arrays: a conditional over two braced lists leaves the loop over a dead one.)
    static constexpr int32_t kLongHome[] = {18, 17, 15, 14}, kShortHome[] = {19, 20, 22, 23};
    for (int32_t p : isLong ? kLongHome : kShortHome)
        b.black[p] = 1;
    b.whiteOff = b.blackOff = kCheckers - 4;
    return b;
}

std::vector<Play> legalPlays(const Board& board, bool isLong, int32_t side, int32_t die1, int32_t die2,
                             bool firstMove)
{
    const bool doubles = die1 == die2;
    // The limit counts checkers leaving the start point, not dice: with 2, a double still has four
    // steps but at most two of them from road 24.
    const int32_t headLimit = firstMove && doubles && (die1 == 3 || die1 == 4 || die1 == 6) ? 2 : 1;
    std::vector<std::pair<size_t, Play>> all;
    Search search{isLong, side, headLimit, &all};
    Play play;
    search.run(board, doubles ? std::vector<int32_t>(4, die1) : std::vector<int32_t>{die1, die2}, play, 0);
    // Compares dice used, not steps: bearing off the last checker with the first of two dice
    // counts as 2 and ties with plays using both.
    size_t longest = 0;
    for (const auto& p : all)
        longest = std::max(longest, p.first);
    std::vector<Play> out;
    for (auto& p : all)
        if (p.first == longest && !p.second.empty())
            out.push_back(std::move(p.second));
    // Reached when just one of two different dice can be played: with 5-2, if both can start but
    // neither can be followed, the plays of the 2 are dropped. A step that ends the game counts as
    // 2 and is not filtered here.
    if (longest == 1 && !doubles && !out.empty() && out.front().size() == 1) {
        const int32_t larger = std::max(die1, die2);
        const bool largerPlays = std::any_of(out.begin(), out.end(), [&](const Play& p) { return p[0].die == larger; });
        if (largerPlays)
            out.erase(std::remove_if(out.begin(), out.end(), [&](const Play& p) { return p[0].die != larger; }),
                      out.end());
    }
    if (out.empty())
        out.emplace_back(); // nothing at all can be played (the lone play of none is not barred)
    return out;
}

void applyStep(Board& board, bool isLong, int32_t side, const Step& step)
{
    auto& mine = own(board, side);
    if (!isLong && step.from == kBar)
        --barOf(board, side);
    else
        --mine[static_cast<size_t>(step.from)];
    // Must return before the lookups below, as 0 is not a board point.
    if (step.to == kOff) {
        ++offOf(board, side);
        return;
    }
    auto& foes = side == kWhite ? board.black : board.white;
    // The hit is read from the board, not from step.hit, so a step given with just its from and to
    // plays the same.
    if (!isLong && foes[static_cast<size_t>(step.to)] == 1) {
        foes[static_cast<size_t>(step.to)] = 0;
        ++barOf(board, side == kWhite ? kBlack : kWhite);
    }
    ++mine[static_cast<size_t>(step.to)];
}

bool finished(const Board& board, int32_t side) { return offOf(board, side) >= kCheckers; }

int32_t winPoints(const Board& board, bool isLong, int32_t winner, bool mars, int32_t stake)
{
    const int32_t loser = winner == kWhite ? kBlack : kWhite;
    const bool none = offOf(board, loser) == 0;
    // The doubling stake has no effect in the long game.
    if (isLong)
        return mars && none ? 2 : 1;
    int32_t points = 1;
    if (none) {
        points = 2;
        bool deep = barOf(board, loser) > 0;
        // Roads 1..6 of the winner are its home, so the loser's checkers are looked up there by
        // the winner's road, not their own.
        for (int32_t r = 1; r <= 6 && !deep; ++r)
            deep = own(board, loser)[static_cast<size_t>(pointOf(false, winner, r))] > 0;
        if (deep)
            points = 3;
    }
    // A stake of 0 counts as 1; a loser with none off and none deep at stake 4 costs 2 * 4 = 8.
    return points * std::max(1, stake);
}

std::string piles(const Board& board, int32_t side)
{
    std::string out;
    auto add = [&](int32_t wire, int32_t n) {
        if (n > 0)
            out += (out.empty() ? "" : ",") + std::to_string(wire) + ":" + std::to_string(n);
    };
    // Empty places are left out, so the short game's white start reads "24:2,13:5,8:3,6:5".
    const auto& mine = own(board, side);
    for (int32_t p = 24; p >= 1; --p)
        add(p, mine[static_cast<size_t>(p)]);
    add(kBar, barOf(board, side));
    add(kOff, offOf(board, side));
    return out;
}

std::map<int32_t, std::pair<int32_t, int32_t>> cellsOf(const Board& board)
{
    // Only occupied cells get an entry, and indexing creates the pair as 0,0, so the other colour
    // reads 0.
    std::map<int32_t, std::pair<int32_t, int32_t>> out;
    for (int32_t p = 1; p <= 24; ++p) {
        if (board.white[static_cast<size_t>(p)] > 0)
            out[p].first = board.white[static_cast<size_t>(p)];
        if (board.black[static_cast<size_t>(p)] > 0)
            out[p].second = board.black[static_cast<size_t>(p)];
    }
    if (board.whiteOff > 0)
        out[0].first = board.whiteOff;
    if (board.blackOff > 0)
        out[25].second = board.blackOff;
    if (board.whiteBar > 0)
        out[26].first = board.whiteBar;
    if (board.blackBar > 0)
        out[27].second = board.blackBar;
    return out;
}

std::string stepList(const std::vector<Play>& plays, bool isLong)
{
    std::vector<std::pair<int32_t, std::vector<Step>>> groups;
    for (const auto& p : plays) {
        if (p.empty())
            continue;
        const Step& s = p.front();
        auto g = std::find_if(groups.begin(), groups.end(), [&](const auto& x) { return x.first == s.from; });
        if (g == groups.end())
            g = groups.insert(groups.end(), {s.from, {}});
        // Plays sharing a first step differ only later, so each destination is listed once per
        // origin, in the order the search found them.
        if (std::none_of(g->second.begin(), g->second.end(), [&](const Step& o) { return o.to == s.to; }))
            g->second.push_back(s);
    }
    std::string out;
    for (const auto& [from, ends] : groups) {
        out += (out.empty() ? "" : ";") + std::to_string(from);
        for (const auto& s : ends)
            out += "," + std::to_string(s.to) + (isLong ? "" : s.hit ? ":1" : ":0");
    }
    return out;
}

std::vector<Play> continuing(const std::vector<Play>& plays, const Play& played)
{
    std::vector<Play> out;
    for (const auto& p : plays) {
        if (p.size() < played.size())
            continue;
        bool same = true;
        // The die is not compared: when two dice make the same step, the plays of both stay open.
        for (size_t i = 0; i < played.size() && same; ++i)
            same = p[i].same(played[i]);
        if (same)
            out.push_back(p);
    }
    return out;
}

std::string setText(const Play& play)
{
    std::string out;
    for (const auto& s : play)
        out += (out.empty() ? "" : ";") + std::to_string(s.from) + "," + std::to_string(s.to);
    return out;
}

std::string delText(const Play& play)
{
    std::string out;
    for (const auto& s : play)
        if (s.hit)
            out += (out.empty() ? "" : ",") + std::to_string(s.to);
    return out;
}

std::string rollbackText(const Play& play, bool isLong)
{
    std::string out;
    // Steps are undone from the last, since a later step may have moved the same checker on; from
    // and to change places.
    for (auto s = play.rbegin(); s != play.rend(); ++s)
        out += (out.empty() ? "" : ";") + std::to_string(s->to) + "," + std::to_string(s->from) +
               (isLong ? "" : s->hit ? ":1" : ":0");
    return out;
}

} // namespace BV::Test::NardiRules
