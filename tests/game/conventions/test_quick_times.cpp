// The two-entry and the paired time choices of the quick-play screens, the two-sided board
// games' colour rule, and the plain labels of the time choices.
#include "game/conventions/BVConventionPage.h"
#include "game/conventions/BVQuickRules.h"

#include <gtest/gtest.h>

namespace BV::Test {
namespace {

using Game::BVQuickRules;
using Values = std::vector<std::string>;

// The result is an entry index: 0 for the entry whose two times are passed in, 1 for the other, or
// nothing for an empty selection. The preference matters just when several values are on.
TEST(QuickTimes, OneValueNamesItsEntrySeveralTakeThePreference)
{
    struct Case {
        Values values;
        bool preferQuick;
        std::optional<int32_t> want;
    };
    // "60+20" alone gives 0 even with preferQuick off, and "180+50" alone gives 1 even with it on.
    // With both on, true gives 0 and false gives 1, whichever value comes first.
    for (const auto& c : std::vector<Case>{{{}, true, std::nullopt},
                                           {{"60+20"}, false, 0},
                                           {{"180+50"}, true, 1},
                                           {{"90+20"}, true, 1}, // not the first entry: the other
                                           {{"180+50", "60+20"}, true, 0},
                                           {{"60+20", "180+50"}, false, 1}})
        EXPECT_EQ(BVQuickRules::timeEntry(c.values, 60, 20, c.preferQuick), c.want)
            << c.values.size() << " " << c.preferQuick;
}

// Each value is a "game+turn" pair. Several values are reduced part by part to the smallest or the
// largest, so the result can be a pair nobody selected.
TEST(QuickTimes, PairedTimesTakeOneValuesPartsOrTheSmallestOrLargestOfEach)
{
    using Pair = std::optional<std::pair<int32_t, int32_t>>;
    struct Case {
        Values values;
        bool preferQuick;
        Pair want;
    };
    // Three values still resolve, while the row with four gives nothing. A value with a missing
    // part or trailing text is refused, and one bad value voids the whole list: {"600+5", "ten+5"}
    // does not fall back on 600 and 5.
    for (const auto& c : std::vector<Case>{{{"600+5"}, true, std::pair{600, 5}},
                                           {{"180+3", "1800+5"}, true, std::pair{180, 3}},
                                           {{"180+3", "1800+5"}, false, std::pair{1800, 5}},
                                           // The parts are compared apart: they may come from two values.
                                           {{"180+9", "600+5"}, true, std::pair{180, 5}},
                                           {{"180+3", "600+5", "1800+5"}, false, std::pair{1800, 5}},
                                           {{}, true, std::nullopt},
                                           {{"180+3", "600+5", "1800+5", "60+1"}, true, std::nullopt},
                                           {{"180"}, true, std::nullopt},
                                           {{"+3"}, true, std::nullopt},
                                           {{"180+"}, true, std::nullopt},
                                           {{"180+3x"}, true, std::nullopt},
                                           {{"600+5", "ten+5"}, true, std::nullopt}})
        EXPECT_EQ(BVQuickRules::pairedTime(c.values, c.preferQuick), c.want)
            << (c.values.empty() ? "" : c.values.front()) << " " << c.values.size() << " " << c.preferQuick;
}

// A single colour is turned round, 1 into 2 and 2 into 1. With both on nothing is turned: the
// result is 1, or 2 when preferColor is set.
TEST(QuickTimes, OneColourGivesTheOtherSeveralTheSmallerOrThePreferredLarger)
{
    struct Case {
        Values values;
        bool preferColor;
        std::optional<int32_t> want;
    };
    // {"1", "0"} gives nothing although 1 alone would count, so one unknown value is enough to
    // leave the colour unset.
    for (const auto& c : std::vector<Case>{{{"1"}, false, 2},
                                           {{"2"}, false, 1},
                                           {{"1", "2"}, false, 1},
                                           {{"2", "1"}, true, 2},
                                           {{}, false, std::nullopt},
                                           // Anything but 1 or 2 keeps the colour rather than making one up.
                                           {{"3"}, false, std::nullopt},
                                           {{"white"}, false, std::nullopt},
                                           {{"1", "0"}, false, std::nullopt}})
        EXPECT_EQ(BVQuickRules::color(c.values, c.preferColor), c.want) << c.values.size() << " " << c.preferColor;
}

// Tags are removed, but a "<" that opens no tag is text and has to survive: "<b>x</b> < 2" becomes
// "x < 2".
TEST(QuickTimes, LabelsLoseTheirMarkup)
{
    for (auto [in, want] : std::initializer_list<std::pair<const char*, const char*>>{
             {"1m <i>+20s</i>", "1m +20s"}, {"5m <i>+20s</i>", "5m +20s"}, {"3:00", "3:00"}, {"a < b", "a < b"}, {"<b>x</b> < 2", "x < 2"}})
        EXPECT_EQ(Game::ConventionPage::plain(in), want) << in;
    const auto& options = Game::ConventionPage::quickTimes();
    // The size is asserted first because the next lines index both entries.
    ASSERT_EQ(options.size(), 2u);
    // The order matters: this is the 60 and 20 that the timeEntry test above passes as entry 0, so
    // the long time is entry 1.
    EXPECT_EQ(options[0].value, "60+20");
    EXPECT_EQ(options[1].value, "180+50");
}

} // namespace
} // namespace BV::Test
