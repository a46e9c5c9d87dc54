// The Debertz hand order and the table options, without a table.
#include "tests/games/debertz/BVDebertzFixture.h"

#include "core/BVClock.h"
#include "core/BVData.h"
#include "core/BVRuntime.h"
#include "games/debertz/BVMDebertzHand.h"

namespace BV::Test::Debertz {
namespace {

using BV::Common::BVData;
using Convention::BVMDebertzConvention;

// The orders and the trump are set before the first card arrives, so the hand comes out sorted
// with no further call. In the value order the ten ranks between the king and the ace. A card id
// of 0 is a face-down card.
std::shared_ptr<BVMDebertzHand> debertzHand(int32_t trump, const std::vector<int32_t>& cards)
{
    auto orders = std::make_shared<Card::BVCardOrders>();
    orders->setSuitsOrder("1,2,3,4");
    orders->setValuesOrder("6,7,8,9,J,Q,K,10,A");
    auto hand = BVMDebertzHand::handDebertz();
    hand->setOrders(orders);
    hand->setTrump(trump);
    for (int32_t id : cards)
        Card::BVMCard::card(id)->move(nullptr, hand);
    return hand;
}

// cards is the order of arrival, sorted the expected order from left to right.
struct SortCase {
    const char* name;
    int32_t trump;
    std::vector<int32_t> cards;
    std::vector<int32_t> sorted;
};

// Members are built in the order of declaration and destroyed in reverse, so the runtime exists
// before the scope refers to it and outlives it. Keep this order.
struct DebertzRules : ::testing::Test {
    Common::BVRuntime runtime{std::make_shared<Common::BVManualClock>()};
    Common::BVRuntime::Scope scope{runtime};
};

TEST_F(DebertzRules, SortsByTheTrumpRowAndRaisesTheTrumpNineAndJack)
{
    // One card of each suit: the order of the suits alone.
    const std::vector<int32_t> four = {cd(4, 8), cd(3, 8), cd(2, 8), cd(1, 8)};
    // With a trump from 1 to 4 the trump suit goes last and black and red suits alternate: trump 1
    // gives 3, 2, 4, 1. In the trump suit the nine and the jack rise above the ace, so 10, A, 9,
    // J. A face-down card acts as a barrier: in 2-9, 0, 1-9, 1-6 the last two swap, but neither
    // passes the 0. Trump 7 leaves the order of arrival.
    const std::vector<SortCase> cases = {
        {"trump hearts", 4, {cd(4, 11), cd(4, 9), cd(4, 14), cd(4, 10), cd(1, 13), cd(1, 7)},
         {cd(1, 7), cd(1, 13), cd(4, 10), cd(4, 14), cd(4, 9), cd(4, 11)}},
        {"no trump: suit order", 0, four, {cd(1, 8), cd(2, 8), cd(3, 8), cd(4, 8)}},
        {"no trump: plain ranks", 0, {cd(1, 14), cd(1, 10), cd(1, 11), cd(1, 9), cd(1, 13), cd(1, 12), cd(1, 6)},
         {cd(1, 6), cd(1, 9), cd(1, 11), cd(1, 12), cd(1, 13), cd(1, 10), cd(1, 14)}},
        {"trump spades row", 1, four, {cd(3, 8), cd(2, 8), cd(4, 8), cd(1, 8)}},
        {"trump clubs row", 2, four, {cd(4, 8), cd(1, 8), cd(3, 8), cd(2, 8)}},
        {"trump diamonds row", 3, four, {cd(2, 8), cd(4, 8), cd(1, 8), cd(3, 8)}},
        {"trump hearts row", 4, four, {cd(1, 8), cd(3, 8), cd(2, 8), cd(4, 8)}},
        {"trump suit ranks", 3, {cd(3, 9), cd(3, 14), cd(3, 11), cd(3, 6), cd(3, 12), cd(3, 10)},
         {cd(3, 6), cd(3, 12), cd(3, 10), cd(3, 14), cd(3, 9), cd(3, 11)}},
        {"a face-down card stays", 0, {cd(2, 9), 0, cd(1, 9), cd(1, 6)}, {cd(2, 9), 0, cd(1, 6), cd(1, 9)}},
        {"no sorting above 6", 7, {cd(4, 9), cd(1, 6)}, {cd(4, 9), cd(1, 6)}},
    };
    for (const auto& c : cases) {
        auto hand = debertzHand(c.trump, c.cards);
        EXPECT_EQ(hand->toString(), ids(c.sorted)) << c.name;
    }
}

TEST_F(DebertzRules, NamingATrumpResortsTheHand)
{
    // The same four cards go through three trumps, so each setTrump() has to sort again from the
    // order the last one left. Under hearts the jack passes the ace; under spades the row 3, 2, 4,
    // 1 puts the king of spades last and the ace is above the jack again.
    auto hand = debertzHand(0, {cd(4, 11), cd(4, 14), cd(1, 13), cd(2, 7)});
    EXPECT_EQ(hand->toString(), ids({cd(1, 13), cd(2, 7), cd(4, 11), cd(4, 14)}));
    hand->setTrump(4);
    EXPECT_EQ(hand->m_debertzTrump, 4);
    EXPECT_EQ(hand->toString(), ids({cd(1, 13), cd(2, 7), cd(4, 14), cd(4, 11)}));
    hand->setTrump(1);
    // Spades last; clubs before hearts; the jack of hearts is a plain jack again.
    EXPECT_EQ(hand->toString(), ids({cd(2, 7), cd(4, 11), cd(4, 14), cd(1, 13)}));
}

// Returns the names in the order they were written, which a lookup by name cannot show.
std::vector<std::string> attrNames(const Common::BVDataPtr& d)
{
    std::vector<std::string> out;
    for (int32_t i = 0; i < d->attrCount(); ++i)
        out.push_back(d->attrName(i));
    return out;
}

TEST_F(DebertzRules, WritesItsAttributesAfterTheCommonOnesInOrder)
{
    BVMDebertzConvention c("debertz");
    c.useDefault();
    // A base convention with the same key tells how many attributes are common. The Debertz names
    // are then expected from that index on, so the test does not depend on the common count
    // itself.
    Game::BVMGameConvention plain("debertz");
    plain.useDefault();
    auto base = plain.saveConvention(false);
    auto d = c.saveConvention(false);
    ASSERT_TRUE(d && base);
    auto names = attrNames(d);
    const size_t common = static_cast<size_t>(base->attrCount());
    // Has to hold before the loop, which indexes names up to common + 13.
    ASSERT_EQ(names.size(), common + 14);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"swapsides", "1"},   {"insurance", "0"},      {"team_size", "1"},      {"teams", ""},
        {"kharkov", "0"},     {"score_party", "301"},  {"gredy", "0"},          {"multi_hang", "1"},
        {"responsibility", "1"}, {"replace", "1"},     {"score_game", "12"},    {"party", "2"},
        {"other_mine", "1"},  {"mars", "1"},
    };
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(names[common + i], expected[i].first);
        EXPECT_EQ(d->attrStr(expected[i].first).value_or("?"), expected[i].second) << expected[i].first;
    }
    EXPECT_EQ(c.m_placesList, (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(c.m_placeCount, 2);
}

TEST_F(DebertzRules, ReadsOnlyOneAsOnAndMissingAsZero)
{
    // Switches count as on for the exact text "1": both "2" and "true" read as off. The absent
    // score_game and mars come out as 0 and off, not as the 12 and 1 that useDefault() gives.
    BVMDebertzConvention c("debertz");
    auto d = BVData::bvDataFromString(R"(<convention bet="10000" places="3" kharkov="2" gredy="1" replace="true" )"
                                R"(score_party="501"/>)");
    ASSERT_TRUE(c.loadConvention(d));
    EXPECT_FALSE(c.m_kharkov);
    EXPECT_TRUE(c.m_greedy);
    EXPECT_FALSE(c.m_replace);
    EXPECT_EQ(c.m_score, 501);
    EXPECT_EQ(c.m_scoreGame, 0);
    EXPECT_FALSE(c.m_mars);
}

TEST_F(DebertzRules, QuickPresetsByKey)
{
    // A null kharkovFilter means that the filter must exist but hold no values.
    struct Case {
        const char* key;
        bool kharkov, greedy;
        const char* kharkovFilter;
    };
    for (const Case& k : {Case{"win", true, true, "1"}, Case{"winnerall", true, true, "1"},
                          Case{"mos", false, false, "0"}, Case{"moscow", false, false, "0"},
                          Case{"kha", true, false, "1"}, Case{"other", true, true, nullptr}}) {
        BVMDebertzConvention c("debertz");
        // Starts from values unlike the plain defaults. The Moscow keys then have to clear both
        // switches, "kha" has to clear greedy alone, and an unknown key leaves both as they were,
        // while the score returns to 301 for every key listed.
        c.m_kharkov = c.m_greedy = true;
        c.m_score = 501;
        c.useDefault(k.key);
        EXPECT_EQ(c.m_kharkov, k.kharkov) << k.key;
        EXPECT_EQ(c.m_greedy, k.greedy) << k.key;
        EXPECT_EQ(c.m_score, 301) << k.key;
        ASSERT_TRUE(c.filter("places") && c.filter("kharkov")) << k.key;
        EXPECT_EQ(*c.filter("places"), (std::vector<std::string>{"2"})) << k.key;
        if (k.kharkovFilter)
            EXPECT_EQ(*c.filter("kharkov"), (std::vector<std::string>{k.kharkovFilter})) << k.key;
        else
            EXPECT_TRUE(c.filter("kharkov")->empty()) << k.key;
    }
}

TEST_F(DebertzRules, ConditionsAndInformationLines)
{
    // useDefault() is not called here, so the 301 expected below is what the constructor sets.
    BVMDebertzConvention c("debertz");
    c.m_timeGame = 180;
    c.m_timeTurn = 20;
    c.m_kharkov = true;
    auto d = c.saveConditions();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->attrStr("times").value_or(""), "180+20");
    EXPECT_EQ(d->attrStr("kharkov").value_or(""), "1");
    EXPECT_EQ(d->attrStr("score_party").value_or(""), "301");

    // The conditions above carry raw seconds, "180+20", while the information lines show minutes
    // and seconds: 90 becomes 01:30 and 20 becomes 00:20.
    c.m_timeGame = 90;
    c.m_responsibility = true;
    c.m_greedy = false;
    c.m_replace = true;
    auto lines = c.displayableFields2();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_NE(lines[1].find("01:30 / 00:20"), std::string::npos) << lines[1];
    // The time text is 13 characters long, so this requires it to end the line with nothing after
    // it.
    EXPECT_EQ(lines[1].substr(lines[1].size() - 13), "01:30 / 00:20");
    EXPECT_NE(lines[2].find("301"), std::string::npos);
}

} // namespace
} // namespace BV::Test::Debertz
