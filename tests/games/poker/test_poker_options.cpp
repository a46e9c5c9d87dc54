// The poker table options: the buy-in from the blinds, the element's attributes and their
// order, the quick-play presets.
#include "core/BVData.h"
#include "games/poker/BVMPokerConvention.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace BV::Test {
namespace {

using Common::BVData;
using Game::Poker::Convention::BVMPokerConvention;

// Builds a poker convention for one game name, fills it from a parsed node or through its preset
// methods, and compares its public fields or the node it saves. The rule behind the bet numbers is
// that the buy-in is the chip price times the chip count, as in 200 x 50 = 10000. Each test makes
// its own conventions, so no values pass from one test to the next. The helper here walks the
// attributes by index and so returns the names in the order the node holds them, which the order
// test depends on.
std::vector<std::string> attrNames(const Common::BVDataPtr& d)
{
    std::vector<std::string> out;
    for (int32_t i = 0; i < d->attrCount(); ++i)
        out.push_back(d->attrName(i));
    return out;
}

TEST(PokerOptions, TheBuyInFollowsTheBlindsWhateverBetSays)
{
    BVMPokerConvention c("pokers_texas");
    ASSERT_TRUE(c.loadConvention(BVData::bvDataFromString(
        "<convention places=\"9\" chpr=\"200\" chcn=\"50\" bet=\"777\" fee=\"5\" turntime=\"15\" roundtime=\"0\" "
        "ante=\"1\" minplaces=\"3\" typebet=\"1\"/>")));
    // 200 (chpr) x 50 (chcn) = 10000; the 777 sent as bet must leave no trace.
    EXPECT_EQ(c.m_bet, 10000);
    EXPECT_EQ(c.m_chipPrice, 200);
    EXPECT_EQ(c.m_placeCount, 9);
    EXPECT_EQ(c.m_ante, 1);
    EXPECT_EQ(c.m_minPlaces, 3);
    EXPECT_EQ(c.m_typeBet, BVMPokerConvention::BVPokerBetLimit);
    EXPECT_EQ(c.m_timeTurn, 15);
}

// The table's title puts one space between the game's name and its blinds: the blinds come
// without the framework's leading space, in both of its forms.
TEST(PokerOptions, TheBlindsForTheTitleCarryNoLeadingSpace)
{
    // Both chip counts run because the framework's text takes a different form for each.
    for (int32_t count : {50, 40}) {
        BVMPokerConvention c("pokers_texas");
        c.m_chipCount = count;
        c.m_chipPrice = 100;
        c.m_bet = 5000;
        // The qualified name switches off virtual dispatch, so this is the base class's text even
        // though the object is a poker convention.
        const std::string framework = c.BVMGameConvention::betToString();
        ASSERT_FALSE(framework.empty());
        const std::string text = c.betToString();
        EXPECT_NE(text.front(), ' ') << count;
        // The poker text must be the framework's with the leading spaces cut and nothing else
        // changed.
        EXPECT_EQ(framework.substr(framework.find_first_not_of(' ')), text) << count;
    }
}

TEST(PokerOptions, BlindsTooLargeForTheBuyInFieldDoNotWrap)
{
    BVMPokerConvention c("pokers_texas");
    ASSERT_TRUE(c.loadConvention(BVData::bvDataFromString("<convention chpr=\"2000000000\" chcn=\"50\"/>")));
    EXPECT_GT(c.m_bet, 0);
}

TEST(PokerOptions, TheDefaultsAreWrittenInTheirOrderWithTheFixedValues)
{
    BVMPokerConvention c("pokers_texas");
    c.useDefault();
    auto d = c.saveConvention(false);
    ASSERT_TRUE(d);
    // The base writes places, chcn, chpr, bet, turntime, roundtime and observe first; they keep
    // their places and the others follow in the poker order.
    const std::vector<std::string> order{"places",  "chcn", "chpr",      "bet",       "turntime",
                                         "roundtime", "observe", "fee", "swapsides", "insurance",
                                         "ante",    "minplaces", "typebet"};
    // Attributes outside the expected list are dropped before the comparison, so the convention
    // may write more of them without failing here. One that is absent, repeated or out of place
    // still fails.
    auto names = attrNames(d);
    std::vector<std::string> ours;
    for (const auto& n : names)
        if (std::find(order.begin(), order.end(), n) != order.end())
            ours.push_back(n);
    EXPECT_EQ(ours, order);
    // An absent attribute reads as "-", which equals none of the expected values, so it can't pass
    // for an empty one.
    for (auto [attr, value] : std::vector<std::pair<const char*, const char*>>{{"observe", "1"},
                                                                               {"swapsides", "1"},
                                                                               {"insurance", "0"},
                                                                               {"ante", "2"},
                                                                               {"minplaces", "2"},
                                                                               {"typebet", "3"},
                                                                               {"bet", "5000"},
                                                                               {"fee", "10"},
                                                                               {"turntime", "20"},
                                                                               {"places", "6"}})
        EXPECT_EQ(d->attrStr(attr).value_or("-"), value) << attr;
}

TEST(PokerOptions, QuickPlayPresets)
{
    struct Case {
        const char* key;
        int32_t bet, betMax, chipPrice;
    };
    // The expected price is the buy-in over 50 chips: 500000 / 50 = 10000, 100000 / 50 = 2000,
    // 10000 / 50 = 200. A key that is none of the three gets the same row as "lo".
    for (const Case& k : std::vector<Case>{{"hi", 500000, 100000000, 10000},
                                           {"md", 100000, 100000, 2000},
                                           {"lo", 10000, 25000, 200},
                                           {"other", 10000, 25000, 200}}) {
        BVMPokerConvention c("pokers_texas");
        c.overrideBet(k.key);
        EXPECT_EQ(c.m_bet, k.bet) << k.key;
        EXPECT_EQ(c.m_betMax, k.betMax) << k.key;
        EXPECT_EQ(c.m_chipPrice, k.chipPrice) << k.key;
    }
    BVMPokerConvention none("pokers_texas");
    // With no chips there is nothing to divide the buy-in by, so the price must come out as 0.
    none.m_chipCount = 0;
    none.overrideBet("hi");
    EXPECT_EQ(none.m_chipPrice, 0);
}

TEST(PokerOptions, QuickPlayFilters)
{
    struct Case {
        const char* key;
        int32_t typeBet;
    };
    // A known key sets the betting type and the filter together; the unknown one leaves the 2 set
    // below, and the filter still follows the field.
    for (const Case& k : std::vector<Case>{{"lim", 1}, {"pot", 2}, {"unl", 3}, {"other", 2}}) {
        BVMPokerConvention c("pokers_texas");
        c.m_typeBet = 2; // kept by a key that names no bet type
        c.useDefault(k.key);
        EXPECT_EQ(c.m_typeBet, k.typeBet) << k.key;
        ASSERT_TRUE(c.filter("typebet")) << k.key;
        // The filter holds the type as text and as its single entry, so "unl" gives a list of just
        // "3".
        EXPECT_EQ(*c.filter("typebet"), std::vector<std::string>{std::to_string(k.typeBet)}) << k.key;
        ASSERT_TRUE(c.filter("places"));
        EXPECT_EQ(*c.filter("places"), std::vector<std::string>{"6"}) << k.key;
    }
}

TEST(PokerOptions, ConstructionAndBlindsHelpers)
{
    BVMPokerConvention c("pokers_texas");
    EXPECT_EQ(c.m_placeCount, 6);
    EXPECT_EQ(c.m_typeBet, 3);
    EXPECT_EQ(c.m_betsList.front(), 10000);
    EXPECT_EQ(c.m_betsList.back(), 100000000);
    // Both filters exist from construction on, but the places list stays empty until a preset
    // fills it; in the filter test above it holds "6".
    ASSERT_TRUE(c.filter("places"));
    ASSERT_TRUE(c.filter("typebet"));
    EXPECT_TRUE(c.filter("places")->empty());
    // setBets takes the chip price, not the buy-in: 40 x 50 chips = 2000.
    c.setBets(40);
    EXPECT_EQ(c.chpr(), 40);
    EXPECT_EQ(c.m_bet, 2000);
    auto cond = c.saveConditions();
    ASSERT_TRUE(cond);
    // The saved condition carries the buy-in of 2000 under "bets", not the 40 that was passed in.
    EXPECT_EQ(cond->attrStr("bets").value_or(""), "2000");
    EXPECT_EQ(cond->attrStr("typebet").value_or(""), "3");
}

} // namespace
} // namespace BV::Test
