// Forms of option rows the casino tables and billiards use: a row naming one of the framework's
// attributes gives its value in the framework's place, a quick-play key may preset the times or
// leave the filter the row's own value, a game may search without the bet or the times, strict
// rows keep a row's own reading, and what reads as a whole number.
#include "game/conventions/BVMOptionsConvention.h"

#include "core/BVClock.h"
#include "core/BVCommon.h"
#include "core/BVData.h"
#include "core/BVRuntime.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace BV::Test {
namespace {

using Common::BVData;
using namespace BV::Game;

// Tries the option-row machinery on a small made-up game, so that a single form of row can be seen
// without a real game's rules around it. Sample supplies the fields and a table of rows, filters
// and presets; the base class does the saving, loading and searching that the tests observe.
// Elements are compared as a joined list of attribute names, which checks presence and order in
// one go. The fixture keeps a runtime in scope around the tests that use a model.
std::string attrNames(const Common::BVDataPtr& d)
{
    std::string out;
    for (int32_t i = 0; i < d->attrCount(); ++i)
        out += (out.empty() ? "" : " ") + d->attrName(i);
    return out;
}

// A table with a level and a switch read as a word, its places and watching written its own way.
class Sample : public BVMOptionsConvention {
public:
    explicit Sample(const BVOptions& options) : BVMOptionsConvention("sample", "Sample", options) {}

    // The two flags reach just conditionBet and conditionTimes; the rows stay the same, so a
    // difference in the conditions comes from the flags alone.
    static BVOptions options(bool bet, bool times)
    {
        using R = BVOptionRow;
        // places and observe are also names the framework writes, which is the overlap under test.
        // Of these rows just level is marked as searched, so it alone can join the conditions.
        return {
            .rows = {R::number("places", &Sample::m_placeCount), R::constant("observe", "1"),
                     R::number("level", &Sample::m_level).defaults(3).searched(),
                     R::flag("sure", &Sample::m_sure).reading([](const std::optional<std::string>& t) {
                         // The row's own reader replaces strictRead for this row, so a word such
                         // as yes is accepted and an unknown one reads as off instead of refusing
                         // the element.
                         return Common::BVCommon::stringToBool(t) ? 1 : 0;
                     })},
            .filters = {"times", "level"},
            .presets = {{.attr = "level", .byKey = {{{"hi"}, "9"}}, .otherwiseOwn = true},
                        {.attr = "times", .byKey = {{{"fast"}, "20+10"}, {{"odd"}, "20+"}}}},
            .strictRead = &optionNumber,
            .absentReadsZero = true,
            .conditionBet = bet,
            .conditionTimes = times,
        };
    }

    int32_t m_level = 0;
    bool m_sure = false;
};

struct OptionRowForms : ::testing::Test {
    // Declared before scope, which refers to it; members are destroyed in reverse, so the scope
    // ends first.
    Common::BVRuntime runtime{std::make_shared<Common::BVManualClock>()};
    Common::BVRuntime::Scope scope{runtime};
    const BVOptions options = Sample::options(true, true);
};

TEST_F(OptionRowForms, ARowOverTheFrameworksAttributeGivesItsValueInItsPlace)
{
    Sample c(options);
    c.m_placeCount = 5;
    // Set against the constant row on purpose: observe must still come out as 1.
    c.m_watch = false;
    auto d = c.saveConvention(false);
    // places and observe keep their framework positions and are not repeated at the end, where
    // level and sure follow in row order.
    EXPECT_EQ(attrNames(d), "places chcn chpr bet turntime roundtime observe level sure");
    EXPECT_EQ(d->attrStr("places").value_or("-"), "5");
    EXPECT_EQ(d->attrStr("observe").value_or("-"), "1");
}

TEST_F(OptionRowForms, AQuickKeyPresetsTheTimesOrLeavesTheFilterTheRowsOwnValue)
{
    struct Case {
        const char* key;
        int32_t game, turn, level;
        std::vector<std::string> times, levels;
    };
    // The models start from times 60 and 30 and level 4. Key fast matches the times preset, so
    // 20+10 is split into both fields, while level has no match and otherwiseOwn puts its own 4 in
    // the filter. Key hi sets level to 9; the times preset has no such fallback, so its filter
    // stays empty. Key odd puts 20+ in the filter as it is, but the fields do not change.
    const std::vector<Case> cases{
        {"fast", 20, 10, 4, {"20+10"}, {"4"}},
        {"hi", 60, 30, 9, {}, {"9"}},
        {"odd", 60, 30, 4, {"20+"}, {"4"}}, // a preset that is no pair keeps the times
        {"other", 60, 30, 4, {}, {"4"}},
    };
    for (const auto& k : cases) {
        Sample c(options);
        c.m_timeGame = 60;
        c.m_timeTurn = 30;
        // Differs from the row's default of 3, so the expected 4 shows that a key without a match
        // does not reset the field.
        c.m_level = 4;
        c.useDefault(k.key);
        EXPECT_EQ(c.m_timeGame, k.game) << k.key;
        EXPECT_EQ(c.m_timeTurn, k.turn) << k.key;
        EXPECT_EQ(c.m_level, k.level) << k.key;
        EXPECT_EQ(*c.filter("times"), k.times) << k.key;
        EXPECT_EQ(*c.filter("level"), k.levels) << k.key;
    }
}

TEST_F(OptionRowForms, TheConditionsCarryTheBetAndTheTimesOnlyWhenTheGameSearchesThem)
{
    struct Case {
        bool bet, times;
        const char* names;
    };
    for (const Case& k : std::vector<Case>{{true, true, "bets times level"},
                                           {true, false, "bets level"},
                                           {false, false, "level"}}) {
        const BVOptions o = Sample::options(k.bet, k.times);
        Sample c(o);
        // The current filter is static and outlives a model; clearing it keeps a filter set
        // elsewhere out of these conditions.
        BVMGameConvention::setCurrentFilter(nullptr);
        EXPECT_EQ(attrNames(c.saveConditions()), k.names);
    }
}

TEST_F(OptionRowForms, StrictRowsKeepARowsOwnReading)
{
    Sample c(options);
    ASSERT_TRUE(c.loadConvention(BVData::bvDataFromString(R"(<convention level="7" sure="yes"/>)")));
    EXPECT_EQ(c.m_level, 7);
    EXPECT_TRUE(c.m_sure);
    ASSERT_TRUE(c.loadConvention(BVData::bvDataFromString(R"(<convention level="7" sure="maybe"/>)")));
    EXPECT_FALSE(c.m_sure);
    // Switched on by hand so that the refused element, which carries sure as 0, would visibly turn
    // it off if any row were applied. The level is 7 already and could not show that.
    c.m_sure = true;
    EXPECT_FALSE(c.loadConvention(BVData::bvDataFromString(R"(<convention level="7x" sure="0"/>)")));
    EXPECT_NE(Common::BVCommon::logHistory().find("\"level\" is not a number"), std::string::npos);
    EXPECT_EQ(c.m_level, 7);
    EXPECT_TRUE(c.m_sure);
}

TEST(OptionNumber, AWholeNumberAndNothingElse)
{
    struct Case {
        const char* text;
        std::optional<int32_t> value;
    };
    // The whole text has to be the number, with at most one sign: +42 is accepted, +-7 and a blank
    // on either side are not. 2147483647 is the largest int32_t, and one more gives no value
    // instead of wrapping.
    for (const Case& k : std::vector<Case>{{"0", 0},
                                           {"42", 42},
                                           {"+42", 42},
                                           {"-7", -7},
                                           {"2147483647", 2147483647},
                                           {"", std::nullopt},
                                           {"+", std::nullopt},
                                           {"+-7", std::nullopt},
                                           {"--7", std::nullopt},
                                           {" 7", std::nullopt},
                                           {"7 ", std::nullopt},
                                           {"7x", std::nullopt},
                                           {"1.5", std::nullopt},
                                           {"2147483648", std::nullopt}})
        EXPECT_EQ(optionNumber(k.text), k.value) << '"' << k.text << '"';
}

} // namespace
} // namespace BV::Test
