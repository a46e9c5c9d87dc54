// The table options of Thousand: the wire form in both directions, the presets, the search
// conditions and the table information grid.
#include "games/thousand/BVMTysachaConvention.h"

#include "core/BVClock.h"
#include "core/BVData.h"
#include "core/BVRuntime.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using BV::Common::BVData;
using BV::Game::Tysacha::Convention::BVMTysachaConvention;

namespace {

// Member order matters: the scope refers to the runtime, so it has to be built after it and
// destroyed before it.
struct TysachaConvention : ::testing::Test {
    BV::Common::BVRuntime runtime{std::make_shared<BV::Common::BVManualClock>()};
    BV::Common::BVRuntime::Scope scope{runtime};
};

// The nine rules in the table's order ("1" on, "0" off), then the minus points.
std::string rulesOf(const BVMTysachaConvention& c)
{
    std::string out;
    // A digit's position is the rule's index in rules(), so "000001000" means that only rule 5 is
    // on. Reordering that table changes the expected strings throughout these tests.
    for (size_t i = 0; i < BVMTysachaConvention::rules().size(); ++i)
        out += c.isOn(i) ? "1" : "0";
    return out + " " + std::to_string(c.m_minus);
}

std::string attrNames(const BV::Common::BVDataPtr& d)
{
    // Names come out in stored order, so comparing the result checks the order of the attributes
    // as well as their presence.
    std::string out;
    for (int32_t i = 0; i < d->attrCount(); ++i)
        out += (out.empty() ? "" : " ") + d->attrName(i);
    return out;
}

constexpr const char* kShared = R"(bet="10000" places="3" chcn="2000" chpr="5" turntime="20" roundtime="300")";

TEST_F(TysachaConvention, ReadsOnlyTheIntegerOneAsOn)
{
    struct Case {
        const char* attrs;
        const char* rules;
    };
    // "true", "yes" and "2" all leave a rule off. The minus rule, at index 7, has no flag of its
    // own and follows the number: -300 turns it on, while 200 is kept as a value but leaves it
    // off.
    const Case cases[] = {
        {"", "000000000 0"},
        {R"(ace_marriage="1" raspisat="1" raspisat_forfeit="1" redeal="1" sotnya_public_talon="1" golden_kon="1" )"
         R"(bochka_bidding="1" bidding_minus="-500" triple_five_nullify="1")",
         "111111111 -500"},
        {R"(ace_marriage="true" raspisat="yes" redeal="2" golden_kon="1")", "000001000 0"},
        {R"(bidding_minus="-300")", "000000010 -300"},
        {R"(bidding_minus="200")", "000000000 200"},
    };
    for (const auto& k : cases) {
        // A fresh object for each case, so no rule stays on from the case before.
        BVMTysachaConvention c("thousand");
        auto data = BVData::bvDataFromString(std::string("<convention ") + kShared + " " + k.attrs + "/>");
        ASSERT_TRUE(c.loadConvention(data)) << k.attrs;
        EXPECT_EQ(rulesOf(c), k.rules) << k.attrs;
    }
}

// Uses -300 because the default is -500: a save that wrote the preset instead of the loaded number
// would fail here.
TEST_F(TysachaConvention, AMinusOfThreeHundredRoundTrips)
{
    BVMTysachaConvention c("thousand");
    ASSERT_TRUE(c.loadConvention(BVData::bvDataFromString(std::string("<convention ") + kShared +
                                                          R"( bidding_minus="-300"/>)")));
    EXPECT_TRUE(c.isOn(7));
    EXPECT_EQ(c.saveConvention(false)->attrStr("bidding_minus"), "-300");
}

// Separates what the constructor sets from what useDefault adds. The chip price starts at 0 and
// becomes 5, which fits the stake: 2000 chips at 5 make 10000.
TEST_F(TysachaConvention, ConstructionAndDefaults)
{
    BVMTysachaConvention c("thousand");
    EXPECT_EQ(c.m_placeCount, 3);
    EXPECT_EQ(c.m_chipCount, 2000);
    EXPECT_EQ(c.m_chipPrice, 0);
    EXPECT_EQ(c.m_bet, 10000);
    EXPECT_EQ(c.m_timeGame, 300);
    EXPECT_EQ(c.m_timeTurn, 20);
    // The two lists run in parallel: entry 0 is 5 minutes, or 300 seconds, and entry 1 is 3
    // minutes, or 180.
    EXPECT_EQ(c.m_timesList, (std::vector<std::string>{"5m <i>+20s</i>", "3m <i>+20s</i>"}));
    EXPECT_EQ(c.m_timeGameList, (std::vector<int32_t>{300, 180}));
    ASSERT_EQ(c.m_filters.size(), 3u);
    EXPECT_EQ(c.m_filters[0].first, "ace_marriage");
    EXPECT_EQ(c.m_filters[1].first, "raspisat");
    EXPECT_EQ(c.m_filters[2].first, "raspisat_forfeit");
    c.m_samosval = true;
    // Moved away from the default first, so that the -500 below can only come from useDefault.
    c.m_minus = 0;
    c.useDefault();
    EXPECT_EQ(rulesOf(c), "110111110 -500");
    EXPECT_EQ(c.m_chipPrice, 5);
}

TEST_F(TysachaConvention, WritesItsAttributesAfterTheSharedOnes)
{
    BVMTysachaConvention c("thousand");
    c.useDefault();
    auto data = c.saveConvention(false);
    EXPECT_EQ(attrNames(data), "places chcn chpr bet turntime roundtime observe swapsides insurance team_size teams "
                               "redeal bochka_bidding ace_marriage bidding_minus sotnya_public_talon raspisat "
                               "raspisat_forfeit triple_five_nullify golden_kon");
    EXPECT_EQ(data->attrStr("redeal"), "1");
    EXPECT_EQ(data->attrStr("raspisat_forfeit"), "0");
    EXPECT_EQ(data->attrStr("bidding_minus"), "-500");
    EXPECT_EQ(data->attrStr("teams"), "");
    // What it writes, it reads back.
    BVMTysachaConvention back("thousand");
    // Loading goes into a second object, so equal rules can't be left over from the one that wrote
    // them.
    ASSERT_TRUE(back.loadConvention(data));
    EXPECT_EQ(rulesOf(back), rulesOf(c));
}

// An empty key differs from no key: useDefault("") switches the penalty off, while useDefault()
// keeps whatever the last preset chose.
TEST_F(TysachaConvention, PresetsKeepThePenaltyThroughTheDefaults)
{
    struct Case {
        const char* key;
        bool shtraf;
    };
    for (auto [key, shtraf] : std::initializer_list<Case>{{"shtraf", true}, {"shtr", true}, {"rospis", false}, {"", false}}) {
        BVMTysachaConvention c("thousand");
        // Starts from the opposite of the expected value, so a preset that left the field alone
        // would fail.
        c.m_shtraf = !shtraf;
        c.m_tysovy = false;
        c.useDefault(key);
        EXPECT_EQ(c.m_shtraf, shtraf) << key;
        EXPECT_FALSE(c.m_tysovy) << key; // the quick-play screen derives it from the filters
        EXPECT_EQ(*c.filter("ace_marriage"), std::vector<std::string>{"1"}) << key;
        EXPECT_EQ(*c.filter("raspisat"), std::vector<std::string>{"1"}) << key;
        EXPECT_EQ(*c.filter("raspisat_forfeit"), std::vector<std::string>{shtraf ? "1" : "0"}) << key;
        c.useDefault();
        EXPECT_EQ(c.m_shtraf, shtraf) << key;
    }
    // Follows the penalty to the saved search: it survives the plain defaults and reaches the
    // filters node, where bets comes after the three filters.
    BVMTysachaConvention c("thousand");
    c.useDefault("shtraf");
    c.useDefault();
    auto filters = c.saveConvention(true)->node("filters");
    ASSERT_TRUE(filters);
    EXPECT_EQ(attrNames(filters), "ace_marriage raspisat raspisat_forfeit bets");
    EXPECT_EQ(filters->attrStr("raspisat_forfeit"), "1");
}

// Keys match whole and in lower case; others leave the constructor's stake of 10000 and price of
// 0. The high price again fits 2000 chips: 2000 at 50 make 100000.
TEST_F(TysachaConvention, TheHighBetByItsTwoKeysOnly)
{
    for (const char* key : {"high", "hi"}) {
        BVMTysachaConvention c("thousand");
        c.overrideBet(key);
        EXPECT_EQ(c.m_bet, 100000) << key;
        EXPECT_EQ(c.m_betMax, 100000000) << key;
        EXPECT_EQ(c.m_chipPrice, 50) << key;
    }
    for (const char* key : {"HIGH", "Hi", "higher", ""}) {
        BVMTysachaConvention c("thousand");
        c.overrideBet(key);
        EXPECT_EQ(c.m_bet, 10000) << key;
        EXPECT_EQ(c.m_chipPrice, 0) << key;
    }
}

TEST_F(TysachaConvention, ConditionsOfTheSearch)
{
    BVMTysachaConvention c("thousand");
    c.useDefault();
    // With no stored filter the conditions come from the convention itself: "300+20" joins the
    // game time and the turn time.
    EXPECT_EQ(c.saveConditions()->toString(),
              R"(<conditions bets="10000" times="300+20" ace_marriage="1" raspisat="1" raspisat_forfeit="0"/>)");
    auto stored = BVData::bvDataFromString(R"(<conditions bets="500" ace_marriage="0"/>)");
    // The current filter is static and outlives this object. While set, it is returned in place of
    // the convention's own conditions.
    BV::Game::BVMGameConvention::setCurrentFilter(stored);
    EXPECT_EQ(c.saveConditions(), stored);
    // Cleared so that later tests in the same process build their own conditions; the check above
    // is an EXPECT, so its failure doesn't skip this.
    BV::Game::BVMGameConvention::setCurrentFilter(nullptr);
}

TEST_F(TysachaConvention, TheInformationGridListsTheRulesThatAreOn)
{
    BVMTysachaConvention c("thousand");
    c.useDefault();
    auto grid = c.displayableFields2();
    // Two leading entries plus the seven rules that are on by default; rules 2 and 8 are off and
    // take no row.
    ASSERT_EQ(grid.size(), 9u);
    // The expected ending is 13 characters long, so whatever label precedes the times is not
    // compared.
    EXPECT_EQ(grid[1].substr(grid[1].size() - 13), "05:00 / 00:20");
    // Without a language table a key reads as itself.
    const std::vector<std::string> rules(grid.begin() + 2, grid.end());
    EXPECT_EQ(rules, (std::vector<std::string>{"tysacha.infotable.tusovy", "tysacha.infotable.raspisat",
                                               "tysacha.infotable.peresdacha", "tysacha.infotable.prikup",
                                               "tysacha.infotable.zolotoy", "tysacha.infotable.bochka",
                                               "tysacha.infotable.minus"}));
    auto info = c.displayableFields();
    // Also nine entries, but this form shows a rule that is off too: the penalty is listed with
    // its "no" text.
    ASSERT_EQ(info.size(), 9u);
    EXPECT_EQ(info[2].first, "tysacha.info.shtraf_title");
    EXPECT_EQ(info[2].second, "tysacha.info.shtraf_no");
    EXPECT_EQ(info[7].second, "tysacha.info.minus_yes");
}

} // namespace
