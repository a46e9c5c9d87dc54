// The win presentation's plan of a stopped spin, and its choice of the win sound.
#include "game/slots/kit/BVSlotWinPlan.h"

#include <gtest/gtest.h>

namespace BV::Test::SlotModel {
namespace {

using Game::Slots::BVSlotWinPlan;
using K = BVSlotWinPlan::Step::Kind;
using Steps = std::vector<BVSlotWinPlan::Step>;

// A default combination serves as a plain line, whose pause follows from its place in the list
// alone.
BVSlotWinPlan::Combination line() { return {}; }

// Each row compares the complete step list, so order, indices and every pause count. Plans that
// load a bonus end with the load step; the others end with Passive.
TEST(SlotWinPlan, PlansFromTheSpinsFacts)
{
    struct Case {
        const char* what;
        BVSlotWinPlan::Spin spin;
        Steps steps;
    };
    BVSlotWinPlan::Spin nine;
    nine.combinations.assign(9, line());
    // The opening pause is 200 when there are combinations to show and 400 when there are none.
    Steps nineSteps{{K::Pause, 200}};
    // The pause shrinks by 50 from 500 down to 300, then by 25 down to 225, where it stays. The
    // array must hold one entry for each of the nine turns of the loop below.
    const int32_t pauses[] = {500, 450, 400, 350, 300, 275, 250, 225, 225};
    for (int32_t i = 0; i < 9; ++i) {
        // The value of a Line step is the index of its combination, counted from 0; for a Pause it
        // is the length.
        nineSteps.push_back({K::Line, i});
        nineSteps.push_back({K::Pause, pauses[i]});
    }
    nineSteps.push_back({K::SoundWin, 0});
    nineSteps.push_back({K::Passive, 0});

    // The second combination, {false, 3, true}, is the bonus line. Its pause is 850 in place of
    // the 450 a plain line would get at that index.
    BVSlotWinPlan::Spin bonusLine{.handle = "slots_paradise", .combinations = {line(), {false, 3, true}}};
    // A copy, so the handle is the single difference between the two rows and must account for the
    // pause of 250 instead of 850.
    BVSlotWinPlan::Spin bonusLineRoridu = bonusLine;
    bonusLineRoridu.handle = "slots_m3roridu";
    // Combinations shown in turn take their pause from their number: 3 gives 3000. On
    // slots_m3elixir 3 gives 1500 but 1 gives 1000, so that pause is not a plain multiple. The
    // bonus id picks the ending: 23 waits 2500 and 26 waits 3500 after NextGameIsBonus, while 19
    // skips that step and loads the match-3 bonus after 500 with two bonus lines or 1900 with one.
    const std::vector<Case> cases = {
        {"a loss", {}, {{K::Pause, 400}, {K::SoundWin, 0}, {K::Passive, 0}}},
        {"three lines",
         {.combinations = {line(), line(), line()}},
         {{K::Pause, 200}, {K::Line, 0}, {K::Pause, 500}, {K::Line, 1}, {K::Pause, 450}, {K::Line, 2}, {K::Pause, 400},
          {K::SoundWin, 0}, {K::Passive, 0}}},
        {"nine lines", nine, nineSteps},
        {"a bonus line",
         bonusLine,
         {{K::Pause, 200}, {K::Line, 0}, {K::Pause, 500}, {K::Line, 1}, {K::Pause, 850}, {K::SoundWin, 0},
          {K::Passive, 0}}},
        {"a bonus line on roridu",
         bonusLineRoridu,
         {{K::Pause, 200}, {K::Line, 0}, {K::Pause, 500}, {K::Line, 1}, {K::Pause, 250}, {K::SoundWin, 0},
          {K::Passive, 0}}},
        {"shown in turn",
         {.combinations = {{true, 3, false}}},
         {{K::Pause, 200}, {K::Line, 0}, {K::Pause, 3000}, {K::SoundWin, 0}, {K::Passive, 0}}},
        {"shown in turn on elixir",
         {.handle = "slots_m3elixir", .combinations = {{true, 3, false}, {true, 1, false}}},
         {{K::Pause, 200}, {K::Line, 0}, {K::Pause, 1500}, {K::Line, 1}, {K::Pause, 1000}, {K::SoundWin, 0},
          {K::Passive, 0}}},
        {"free rounds won",
         {.addRound = 10, .freespinInSound = true},
         {{K::Pause, 400}, {K::SoundWin, 0}, {K::Pause, 1000}, {K::Passive, 0}}},
        {"the free games ended",
         {.freeGamesEnded = true},
         {{K::Pause, 400}, {K::SoundWin, 0}, {K::PopupFreespinResult, 0}, {K::Pause, 400}, {K::Passive, 0}}},
        {"an expanding win on reels 2 and 4",
         {.combinations = {line()}, .winExpanding = 50, .expandingReels = {2, 4}, .linesCurrent = 10},
         {{K::Pause, 200}, {K::Line, 0}, {K::Pause, 500}, {K::SoundWin, 0}, {K::SymbolShadow, 0}, {K::Pause, 400},
          {K::SymbolExpanding, 2}, {K::Pause, 1200}, {K::SymbolExpanding, 4}, {K::Pause, 1200},
          {K::SymbolExpandingLines, 0}, {K::Pause, 3000}, {K::Passive, 0}}},
        {"a wheel bonus",
         {.stateBonus = true, .bonusId = 23},
         {{K::Pause, 400}, {K::SoundWin, 0}, {K::NextGameIsBonus, 0}, {K::Pause, 2500}, {K::BonusLoad, 0}}},
        {"another bonus",
         {.stateBonus = true, .bonusId = 26},
         {{K::Pause, 400}, {K::SoundWin, 0}, {K::NextGameIsBonus, 0}, {K::Pause, 3500}, {K::BonusLoad, 0}}},
        {"the match-3 bonus after two bonus lines",
         {.combinations = {{false, 3, true}, {false, 3, true}}, .stateBonus = true, .bonusId = 19},
         {{K::Pause, 200}, {K::Line, 0}, {K::Pause, 850}, {K::Line, 1}, {K::Pause, 850}, {K::SoundWin, 0},
          {K::Pause, 500}, {K::BonusMatch3Load, 0}}},
        {"the match-3 bonus after one",
         {.combinations = {{false, 3, true}}, .stateBonus = true, .bonusId = 19},
         {{K::Pause, 200}, {K::Line, 0}, {K::Pause, 850}, {K::SoundWin, 0}, {K::Pause, 1900},
          {K::BonusMatch3Load, 0}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BVSlotWinPlan::plan(c.spin), c.steps) << c.what;
}

TEST(SlotWinPlan, TheWinSoundBySizeLinesAndState)
{
    using S = BVSlotWinPlan::Sound;
    struct Case {
        const char* what;
        BVSlotWinPlan::SoundFacts facts;
        S sound;
    };
    // State goes before size: an ended series with its own result sound gives None even at 9 x
    // bet, and won free rounds give FreespinIn despite a win of 300. For the sizes the line count
    // matters as well, as 4 x bet moves from Size2 to Size3 between 5 and 6 lines.
    const std::vector<Case> cases = {
        {"win = bet", {.win = 100, .bet = 100, .lines = 20}, S::Size1},
        {"4 x bet on 5 lines", {.win = 400, .bet = 100, .lines = 5}, S::Size2},
        {"4 x bet on 6 lines", {.win = 400, .bet = 100, .lines = 6}, S::Size3},
        {"5 x bet on 5 lines", {.win = 500, .bet = 100, .lines = 5}, S::Size3},
        {"8 x bet on 20 lines with a big-win view", {.win = 800, .bet = 100, .lines = 20, .bigwinView = true}, S::BigWin},
        {"8 x bet on 20 lines without one", {.win = 800, .bet = 100, .lines = 20}, S::Size3},
        {"8 x bet on 9 lines: large, not big", {.win = 800, .bet = 100, .lines = 9, .bigwinView = true}, S::Size3},
        {"no win", {.win = 0, .bet = 100, .lines = 20}, S::None},
        {"the free games' result has its own sound",
         {.freeGamesEnded = true, .freespinResultSound = true, .win = 900, .bet = 100, .lines = 20},
         S::None},
        {"bonus", {.stateBonus = true, .win = 0}, S::BonusIn},
        {"free rounds won", {.addsRounds = true, .freespinInSound = true, .win = 300, .bet = 100}, S::FreespinIn},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BVSlotWinPlan::sound(c.facts), c.sound) << c.what;
    // The arguments are win, bet and lines, and more lines need a smaller multiple. 50 x bet is
    // enough on 1 line, 49.99 x is too little on 4, and 20 x is enough on 5.
    EXPECT_TRUE(BVSlotWinPlan::isBigwin(5000, 100, 1));
    EXPECT_FALSE(BVSlotWinPlan::isBigwin(4999, 100, 4));
    EXPECT_TRUE(BVSlotWinPlan::isBigwin(2000, 100, 5));
}

TEST(SlotWinPlan, TheServerFamilyTimesItsLinesAndTopsUpTheLast)
{
    struct Case {
        const char* what;
        BVSlotWinPlan::Spin spin;
        Steps steps;
    };
    // The same planner runs with another table of timings; the earlier test leaves this argument
    // out and gets the default ones.
    const auto table = BVSlotWinPlan::Table::serverFamily();
    auto lines = [](int32_t n) {
        BVSlotWinPlan::Spin s{.handle = "slots_kingocean"};
        s.combinations.assign(static_cast<size_t>(n), line());
        return s;
    };
    // Builds the expected list for plain lines: the opening pause, a Line and its Pause for each
    // entry, the optional top-up, then the sound and Passive. A top-up of 0 adds no step, since a
    // Pause of 0 would still make the lists differ.
    auto plain = [](std::initializer_list<int32_t> pauses, int32_t topUp) {
        Steps out{{K::Pause, pauses.size() == 0 ? 400 : 200}};
        int32_t i = 0;
        for (int32_t p : pauses) {
            out.push_back({K::Line, i++});
            out.push_back({K::Pause, p});
        }
        if (topUp > 0)
            out.push_back({K::Pause, topUp});
        out.push_back({K::SoundWin, 0});
        out.push_back({K::Passive, 0});
        return out;
    };
    // With this table a bonus line stands 1050 at any index, against 850 with the default one.
    const BVSlotWinPlan::Combination bonus{false, 3, true};
    // The spin is the same for every handle, so a differing wait before BonusLoad can come from
    // the handle alone.
    auto offered = [&](const std::string& handle) {
        return BVSlotWinPlan::Spin{.handle = handle, .combinations = {bonus}, .stateBonus = true, .bonusId = 3};
    };
    // Unlike the plans for bonuses 23 and 26 with the default table, this one has no
    // NextGameIsBonus step before the wait.
    auto offeredSteps = [](int32_t wait) {
        return Steps{{K::Pause, 200}, {K::Line, 0}, {K::Pause, 1050}, {K::SoundWin, 0}, {K::Pause, wait},
                     {K::BonusLoad, 0}};
    };
    BVSlotWinPlan::Spin skipped = lines(3);
    // The middle line is skipped, but the third keeps index 2 and with it the pause of 700, not
    // the 800 of the second place. Timing goes by index, not by the number of lines shown.
    skipped.combinations[1].skip = true;
    // The top-up brings the last line to 900 in total: 700 + 200 after three lines, 300 + 600
    // after ten, and nothing after one line, which already stands 900. A bonus line at the end has
    // 1050 and needs none.
    const std::vector<Case> cases = {
        {"a loss: no floor without a line", lines(0), plain({}, 0)},
        {"one line stands its 900", lines(1), plain({900}, 0)},
        {"three lines and a top-up of 200", lines(3), plain({900, 800, 700}, 200)},
        {"ten lines and a top-up of 600", lines(10),
         plain({900, 800, 700, 600, 500, 400, 350, 300, 300, 300}, 600)},
        {"a bonus line last: 1050 and no top-up",
         {.combinations = {line(), line(), bonus}},
         {{K::Pause, 200}, {K::Line, 0}, {K::Pause, 900}, {K::Line, 1}, {K::Pause, 800}, {K::Line, 2},
          {K::Pause, 1050}, {K::SoundWin, 0}, {K::Passive, 0}}},
        {"a skipped combination keeps its index and queues nothing", skipped,
         {{K::Pause, 200}, {K::Line, 0}, {K::Pause, 900}, {K::Line, 2}, {K::Pause, 700}, {K::Pause, 200},
          {K::SoundWin, 0}, {K::Passive, 0}}},
        {"a bonus waits 4000 on slots_wd", offered("slots_wd"), offeredSteps(4000)},
        {"100 on slots_cleo", offered("slots_cleo"), offeredSteps(100)},
        {"1900 elsewhere", offered("slots_gusar"), offeredSteps(1900)},
        {"the match-3 bonus after two bonus lines",
         {.combinations = {bonus, bonus}, .stateBonus = true, .bonusId = 19},
         {{K::Pause, 200}, {K::Line, 0}, {K::Pause, 1050}, {K::Line, 1}, {K::Pause, 1050}, {K::SoundWin, 0},
          {K::Pause, 500}, {K::BonusMatch3Load, 0}}},
        {"the match-3 bonus after one",
         {.combinations = {bonus}, .stateBonus = true, .bonusId = 19},
         {{K::Pause, 200}, {K::Line, 0}, {K::Pause, 1050}, {K::SoundWin, 0}, {K::Pause, 1900},
          {K::BonusMatch3Load, 0}}},
        {"the last free spin: the result popup and 400",
         {.freeGamesEnded = true},
         {{K::Pause, 400}, {K::SoundWin, 0}, {K::PopupFreespinResult, 0}, {K::Pause, 400}, {K::Passive, 0}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BVSlotWinPlan::plan(c.spin, table), c.steps) << c.what;
}

TEST(SlotWinPlan, TheServerFamilysWinSoundHearsTheModelAndTheRepeatingCombinations)
{
    using S = BVSlotWinPlan::Sound;
    struct Case {
        const char* what;
        BVSlotWinPlan::SoundFacts facts;
        S sound;
    };
    // When bigwinRated is given, it decides in place of the win's size. The last row wins 50 x bet
    // on 5 lines, where isBigwin accepts 20 x, and still gets Size3 because the rating is false. A
    // repeating combination sound silences a win that would otherwise be Size3.
    const std::vector<Case> cases = {
        {"3 x bet on 5 lines", {.win = 300, .bet = 100, .lines = 5}, S::Size2},
        {"3 x bet on 6 lines", {.win = 300, .bet = 100, .lines = 6}, S::Size3},
        {"a repeating combination sound plays instead",
         {.win = 300, .bet = 100, .lines = 6, .combinationRepeat = true},
         S::None},
        {"the model rates it big", {.win = 500, .bet = 100, .lines = 5, .bigwinView = true, .bigwinRated = true},
         S::BigWin},
        {"the model does not", {.win = 5000, .bet = 100, .lines = 5, .bigwinView = true, .bigwinRated = false},
         S::Size3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BVSlotWinPlan::sound(c.facts), c.sound) << c.what;
}

} // namespace
} // namespace BV::Test::SlotModel
