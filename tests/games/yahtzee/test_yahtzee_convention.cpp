// The Yahtzee table options: the "double" rule read, written and preset for quick play.
#include "games/yahtzee/BVMYahtzeeConvention.h"
#include "tests/game/framework/BVFrameworkFixture.h"

#include <gtest/gtest.h>

namespace BV::Test::Yahtzee {
namespace {

using Game::Yahtzee::Convention::BVMYahtzeeConvention;

struct YahtzeeConventionTest : FrameworkTest {
    BVMYahtzeeConvention convention{"yahtzee"};
};

TEST_F(YahtzeeConventionTest, TheRuleIsReadOnlyFromADoubleOfOne)
{
    struct Case {
        const char* element;
        bool on;
    } cases[] = {
        {R"(<convention bet="100" places="2"/>)", false},
        {R"(<convention bet="100" places="2" double="1"/>)", true},
        {R"(<convention bet="100" places="2" double="0"/>)", false},
        {R"(<convention bet="100" places="2" double="yes"/>)", false},
    };
    for (const auto& c : cases) {
        // Starting from the opposite value makes each row prove that loading writes the flag, even
        // the first, where a missing attribute has to turn it off.
        convention.m_double = !c.on;
        ASSERT_TRUE(convention.loadConvention(xml(c.element))) << c.element;
        EXPECT_EQ(convention.m_double, c.on) << c.element;
    }
    // A convention the base refuses changes nothing.
    convention.m_double = true;
    // The bet does not read as a number, so the whole element is turned down and its double of 0
    // must not land.
    EXPECT_FALSE(convention.loadConvention(xml(R"(<convention bet="x" double="0"/>)")));
    EXPECT_TRUE(convention.m_double);
}

TEST_F(YahtzeeConventionTest, SavingWritesTheDiceGamesAttributesThenTheRule)
{
    // Called without a key, the defaults allow 2 or 3 seats and turn the rule on, hence the double
    // of 1 in the saved text.
    convention.useDefault();
    EXPECT_EQ(convention.m_placesList, (std::vector<int32_t>{2, 3}));
    auto saved = convention.saveConvention(false);
    ASSERT_TRUE(saved);
    const std::string text = saved->toString();
    const auto insurance = text.find("insurance=\"0\" team_size=\"1\" teams=\"\" double=\"1\"");
    EXPECT_NE(insurance, std::string::npos) << text;
    // The text matched above is 47 characters long, so a search from 50 starts beyond it and
    // cannot find the same attribute again.
    EXPECT_EQ(text.find("double", insurance + 50), std::string::npos) << text; // written once, last
    convention.m_double = false;
    EXPECT_NE(convention.saveConvention(false)->toString().find("double=\"0\""), std::string::npos);
}

TEST_F(YahtzeeConventionTest, QuickPlayPresetsSetSeatsTimesAndTheRule)
{
    struct Case {
        const char* key;
        int32_t seats;
        const char* placesFilter;
    } cases[] = {{"p2", 2, "2"}, {"p3", 3, "3"}, {"hi", 3, "3"}, {"other", 5, ""}};
    for (const auto& c : cases) {
        // A new convention for each key keeps one preset's filters out of the next. It starts with
        // 5 seats and the rule off so that changes show: the key "other" keeps the 5 and gets no
        // seat filter, but still the times and the rule.
        BVMYahtzeeConvention conv("yahtzee");
        conv.m_placeCount = 5;
        conv.m_double = false;
        conv.useDefault(std::string(c.key));
        EXPECT_EQ(conv.m_placeCount, c.seats) << c.key;
        EXPECT_TRUE(conv.m_double) << c.key;
        EXPECT_EQ(*conv.filter("times"), (std::vector<std::string>{"60+20"})) << c.key;
        EXPECT_EQ(*conv.filter("double"), (std::vector<std::string>{"1"})) << c.key;
        const std::vector<std::string> places = *c.placesFilter ? std::vector<std::string>{c.placesFilter}
                                                                : std::vector<std::string>{};
        EXPECT_EQ(*conv.filter("places"), places) << c.key;
    }
}

TEST_F(YahtzeeConventionTest, TheHighPresetSetsTheHighBet)
{
    convention.m_chipCount = 4;
    convention.m_bet = 100;
    convention.overrideBet("p3");
    EXPECT_EQ(convention.m_bet, 100);
    // The chip price follows from the bet: 500000 over 4 chips is 125000. With a chip count of 0
    // the price becomes 0 instead of a division by zero.
    convention.overrideBet("hi");
    EXPECT_EQ(convention.m_bet, 500000);
    EXPECT_EQ(convention.m_betMax, 100000000);
    EXPECT_EQ(convention.m_chipPrice, 125000);
    convention.m_chipCount = 0;
    convention.overrideBet("hi");
    EXPECT_EQ(convention.m_chipPrice, 0);
}

TEST_F(YahtzeeConventionTest, ConditionsCarryBetTimesAndRuleUnlessAFilterIsSet)
{
    convention.m_bet = 500000;
    convention.m_timeGame = 60;
    convention.m_timeTurn = 20;
    convention.m_double = false;
    // The built conditions have to be checked before the filter is set: from then on the
    // convention's own values are passed over and the very same filter object comes back.
    EXPECT_EQ(convention.saveConditions()->toString(), R"(<conditions bets="500000" times="60+20" double="0"/>)");
    auto current = xml(R"(<conditions bets="1"/>)");
    Game::BVMGameConvention::setCurrentFilter(current);
    EXPECT_EQ(convention.saveConditions(), current);
}

} // namespace
} // namespace BV::Test::Yahtzee
