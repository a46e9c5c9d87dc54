// The model's bet, lines, stored values, start coin, money units, jackpots and script state.
#include "tests/game/slots/script/BVSlotModelFixture.h"

#include "common/file/BVFileString.h"
#include "game/slots/kit/BVES.h"

namespace BV::Test::SlotModel {
namespace {

using Game::Slots::BVES;
using Game::Slots::slotUnbox;

// Coins 1, 2, 5, 10 (banks equal the price but the last one's, 10000); groups of 1, 5, 9, 10 and 20 lines.
std::string machine(int groupCount = 5)
{
    std::string x = "<m><positions>";
    // All 20 lines may share the same cells because these tests never evaluate a window; only the
    // number of lines matters.
    for (int i = 1; i <= 20; ++i)
        x += "<p id=\"" + std::to_string(i) + "\" coords=\"6,7,8,9,10\"/>";
    x += "</positions><groups>";
    // The sizes are deliberately not in rising order: group 4 has 20 lines and group 5 has 10. The
    // last group is therefore not the largest, and a group number cannot be read as a rank.
    const int sizes[] = {1, 5, 9, 20, 10};
    // groupCount must not exceed the five sizes above.
    for (int g = 0; g < groupCount; ++g) {
        std::string list;
        for (int i = 1; i <= sizes[g]; ++i)
            list += (i > 1 ? "," : "") + std::to_string(i);
        x += "<g id=\"" + std::to_string(g + 1) + "\" positions=\"" + list + "\"/>";
    }
    x += "</groups><drums>";
    for (int r = 1; r <= 5; ++r)
        x += "<d id=\"" + std::to_string(r) + "\" window=\"3\" symbols=\"1,2,3\"/>";
    x += "</drums><symbols><s id=\"1\"/></symbols><coins><c id=\"1\" price=\"1\"/><c id=\"2\" price=\"2\"/>"
         "<c id=\"3\" price=\"5\"/><c id=\"4\" price=\"10\" bank=\"10000\"/></coins></m>";
    return x;
}

struct SlotModelState : SlotModelFixture {
    // Reads what the model stored for the machine. A missing file gives nullopt, which keeps
    // "never stored" apart from "stored as empty".
    std::optional<std::string> file(const std::string& key)
    {
        std::string path = "slots_meadow/" + key;
        if (!Common::File::BVFile::isExist(path))
            return std::nullopt;
        Common::File::BVFileString f;
        f.load(path);
        return f.contentString();
    }
    void put(const std::string& key, const std::string& value)
    {
        Common::File::BVFileString f;
        f.contentStringSet(value);
        // A fatal check inside a helper ends only the helper; the calling test is marked failed
        // but carries on.
        ASSERT_TRUE(f.save("slots_meadow/" + key));
    }
};

TEST_F(SlotModelState, StartGroupComesFromTheStoredValue)
{
    // The stored number is brought into the range of the five groups: 0 becomes 1 and 99 becomes
    // 5. With nothing stored the model starts on the last group.
    struct Case {
        const char* name;
        std::optional<std::string> stored;
        int want;
    } cases[] = {{"none: the last group", std::nullopt, 5}, {"0 reads as 1", "0", 1}, {"capped", "99", 5}, {"kept", "3", 3}};
    for (const auto& c : cases) {
        Common::File::BVFile::deleteDir("slots_meadow/x");
        if (c.stored)
            put("group_current", *c.stored);
        balanceValue = 0;
        // Built after the stored value is in place, since the start group is read while the model
        // is set up.
        auto m = fromText(machine());
        EXPECT_EQ(m->groupCurrent(), c.want) << c.name;
    }
}

TEST_F(SlotModelState, TotalBetBeyondThirtyTwoBitsStopsAtTheLargest)
{
    // The resource's price times the lines, or times a group's fixed bet: a product past 32 bits
    // is the largest amount, never a wrapped (negative) one.
    struct Case {
        const char* name;
        // The group's tag goes into the machine's text as it stands, so a case can vary the lines
        // or give a fixed bet.
        const char* group;
        int32_t want;
    } cases[] = {
        {"two lines of 1,000,000,000", "<g id=\"1\" positions=\"1,2\"/>", 2000000000},
        {"three lines of 1,000,000,000", "<g id=\"1\" positions=\"1,2,3\"/>", INT32_MAX},
        {"a fixed bet of 25", "<g id=\"1\" positions=\"1\" bet=\"25\"/>", INT32_MAX},
    };
    // Two lines make 2,000,000,000, just under the limit of 2,147,483,647, so that bet stays
    // exact; three lines would make 3,000,000,000 and are capped. The last case has a single line,
    // so only its fixed bet of 25 can push the product over the limit.
    for (const auto& c : cases) {
        Common::File::BVFile::deleteDir("slots_meadow/x");
        balanceValue = 0;
        std::string x = "<m><positions>";
        for (int i = 1; i <= 3; ++i)
            x += "<p id=\"" + std::to_string(i) + "\" coords=\"6,7,8,9,10\"/>";
        x += std::string("</positions><groups>") + c.group + "</groups><drums>";
        for (int r = 1; r <= 5; ++r)
            x += "<d id=\"" + std::to_string(r) + "\" window=\"3\" symbols=\"1\"/>";
        x += "</drums><symbols><s id=\"1\"/></symbols><coins><c id=\"1\" price=\"1000000000\"/></coins></m>";
        auto m = fromText(x);
        ASSERT_TRUE(m->isInit()) << c.name;
        EXPECT_EQ(m->betCurrent(), c.want) << c.name;
    }
}

TEST_F(SlotModelState, StartCoinFollowsTheBalance)
{
    // Balances are in hundredths, and on 10 lines the four coins bet 10, 20, 50 and 100 units.
    // 500000 is 5000 units, a hundredth of that is 50, and coin 3 meets it exactly. 600000 gives
    // 60, which leads on to coin 4, but its bank of 10000 exceeds the 6000 units held, so the
    // choice steps back to coin 3.
    struct Case {
        const char* name;
        int64_t balance;
        int want;
        bool stored;
    } cases[] = {
        {"advances to the bet of a hundredth of the balance", 500000, 3, false},
        {"a small balance stays on coin 1", 300, 1, false},
        {"the bank does not fit: one back, stored", 600000, 3, true},
        {"reaches the last coin: stored", 200000000, 4, true},
    };
    for (const auto& c : cases) {
        Common::File::BVFile::deleteDir("slots_meadow/x");
        put("group_current", "5"); // 10 lines
        balanceValue = c.balance;
        auto m = fromText(machine());
        ASSERT_EQ(m->linesCurrent(), 10);
        EXPECT_EQ(m->coinCurrent(), c.want) << c.name;
        // The coin is written to storage only when the search runs into the last coin, whether it
        // stays there or steps back.
        EXPECT_EQ(file("coin_current").has_value(), c.stored) << c.name;
    }
}

TEST_F(SlotModelState, BetsLinesAndLevels)
{
    balanceValue = 0;
    auto m = fromText(machine());
    struct BetCase {
        int betline, wantPrice;
    } bets[] = {{250, 2}, {150, 1}, {1000, 10}, {300, 10}};
    // The amount is in hundredths and is cut to whole units before a coin of that price is sought:
    // 250 becomes 2 and 150 becomes 1. The order matters for the last case: 300 becomes 3, no coin
    // has that price, and the coin of 10 set just before stays.
    for (auto c : bets) {
        m->betLineSet(c.betline);
        EXPECT_EQ(m->betLineCurrent(), c.wantPrice) << c.betline;
    }
    EXPECT_EQ(file("coin_current"), std::optional<std::string>("4"));

    m->linesSet(9);
    EXPECT_EQ(m->groupCurrent(), 3);
    // No group has 7 lines, so the request changes nothing and the bet is still 9 lines at 10.
    m->linesSet(7);
    EXPECT_EQ(m->groupCurrent(), 3);
    EXPECT_EQ(m->betCurrent(), 90);
    m->groupCurrentSet(0);
    EXPECT_EQ(m->groupCurrent(), 1);
    EXPECT_EQ(file("group_current"), std::optional<std::string>("1"));
    // A marker no group number could match shows whether the next call writes: choosing the group
    // that is already current must leave the file alone.
    put("group_current", "untouched");
    m->groupCurrentSet(1);
    EXPECT_EQ(file("group_current"), std::optional<std::string>("untouched"));
    m->groupCurrentPlus();
    EXPECT_EQ(m->linesCurrent(), 5);

    // Levels are handed out in coin order, and the coins beyond the end of the list have level 1.
    m->setLevels({1, 3});
    std::vector<int32_t> levels;
    for (const auto& c : m->coinList())
        levels.push_back(c.level);
    EXPECT_EQ(levels, (std::vector<int32_t>{1, 3, 1, 1}));

    // The bets above left coin 4 current, so two more steps up must stop at the last coin and not
    // wrap round to the first.
    m->coinCurrentPlus();
    m->coinCurrentPlus();
    EXPECT_TRUE(m->isBetLineMax());
    EXPECT_EQ(m->bankCurrent(), 10000);
    balanceValue = 1005000; // coin 4 needs 50 + 10000 units on 5 lines
    EXPECT_EQ(m->CoinFindForBalance(), 4);
    // One hundredth short of 10050 units is enough to fall back to coin 3.
    balanceValue = 1004999;
    EXPECT_EQ(m->CoinFindForBalance(), 3);
    balanceValue = 0;
    EXPECT_EQ(m->CoinFindForBalance(), 1);
    // The search only answers; it does not move the current coin, even when it finds another.
    EXPECT_EQ(m->coinCurrent(), 4);
}

TEST_F(SlotModelState, AmountsInHundredthsShowAsWholeUnits)
{
    auto m = fromText(machine());
    struct Case {
        int64_t hundredths, units;
    } cases[] = {{1250, 12}, {99, 0}, {100, 1}, {0, 0}};
    // Parts of a unit are dropped, not rounded: 1250 shows as 12 and 99 as 0. The free-game win,
    // the bonus win and the balance must agree on this.
    for (auto c : cases) {
        m->freeroundSet(0, 0, c.hundredths, 1);
        m->bonusWinSet(c.hundredths);
        balanceValue = c.hundredths;
        EXPECT_EQ(m->freeroundWin(), c.units) << c.hundredths;
        EXPECT_EQ(m->bonusWin(), c.units) << c.hundredths;
        EXPECT_EQ(m->balance(), c.units) << c.hundredths;
    }
}

TEST_F(SlotModelState, GambleIsPossibleOnlyWithoutASeriesWin)
{
    auto m = fromText(machine());
    m->stateScriptSet("spin");
    // Set twice so that the state before the current one is a spin as well, and no return from
    // another state plays a part.
    m->stateScriptSet("spin");
    m->winSet(10);
    struct Case {
        int64_t series;
        // The series win is judged in whole units: 99 hundredths count as none, while 100 make one
        // unit and rule the gamble out.
        bool want;
    } cases[] = {{0, true}, {99, true}, {100, false}, {5000, false}};
    for (auto c : cases) {
        m->freeroundSet(0, 0, c.series, 1);
        EXPECT_EQ(m->isStatePossibleGamble(), c.want) << c.series;
    }
    m->freeroundSet(0, 0, 0, 1);
    m->winSet(0);
    EXPECT_FALSE(m->isStatePossibleGamble());
    // The win is put back so that the free-spin state is the only thing left that can forbid the
    // gamble.
    m->winSet(10);
    m->stateScriptSet("freespin");
    EXPECT_FALSE(m->isStatePossibleGamble());
}

TEST_F(SlotModelState, ScriptStatesAndTheReturnFromABonus)
{
    auto m = fromText(machine());
    rec->hear(BVES::eBonusToSpin);
    m->stateScriptSet("spin");
    m->stateScriptSet("bonus");
    m->bonusIdSet(30);
    // Id 0 asks for a bonus of any kind, while another id must equal the one set.
    EXPECT_TRUE(m->isStateScriptBonus(0));
    EXPECT_TRUE(m->isStateScriptBonus(30));
    EXPECT_FALSE(m->isStateScriptBonus(23));
    EXPECT_TRUE(rec->heard.empty());
    // The event belongs to the step from bonus to spin; entering the bonus sent nothing.
    m->stateScriptSet("spin");
    EXPECT_EQ(rec->names(), std::vector<std::string>{BVES::eBonusToSpin});
    m->stateScriptSet("freespin");
    EXPECT_TRUE(m->isActionFirstFreespin());
    // The step from free spin back to spin marks the first bet after a round. It must not be taken
    // for a return from a bonus, so the count of events stays at one.
    m->stateScriptSet("spin");
    EXPECT_TRUE(m->isActionBetAfterRound());
    EXPECT_EQ(rec->heard.size(), 1u);
}

TEST_F(SlotModelState, JackpotsSendTheirChangeOnly)
{
    auto m = fromText(machine());
    rec->hear(BVES::eJackpotMegaChange);
    rec->hear(BVES::eJackpotLiteChange);
    // The first call moves from 0 to 1000 and sends 1000, the repeat sends nothing, and 1250 sends
    // the difference of 250. Setting the lite jackpot to 0 is no change either, which leaves two
    // events for four calls.
    m->jackpotMegaSet(1000);
    m->jackpotMegaSet(1000);
    m->jackpotMegaSet(1250);
    m->jackpotLiteSet(0);
    ASSERT_EQ(rec->heard.size(), 2u);
    EXPECT_EQ(slotUnbox<int64_t>(rec->heard[0].data), 1000);
    EXPECT_EQ(slotUnbox<int64_t>(rec->heard[1].data), 250);
    EXPECT_EQ(m->jackpotMega(), 12);
    EXPECT_TRUE(m->isJackpot());
}

TEST_F(SlotModelState, SetUpSendsTheLevelAndTheTitleFallsBack)
{
    // The listener has to be in place before the model is built, because the event is sent during
    // set-up.
    rec->hear(BVES::eLevelSet);
    auto m = fromText(machine());
    EXPECT_EQ(rec->names(), std::vector<std::string>{BVES::eLevelSet});
    EXPECT_EQ(model("slots_unknown")->name(), "Slot Game");
    EXPECT_EQ(model("slots_meadow")->name(), "Meadow");
}

} // namespace
} // namespace BV::Test::SlotModel
