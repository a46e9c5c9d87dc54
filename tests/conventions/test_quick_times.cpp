// The two-entry time choice of the quick-play screens and the plain labels of the time choices.
#include "game/conventions/BVConventionPage.h"
#include "game/conventions/BVQuickRules.h"

#include <gtest/gtest.h>

namespace BV::Test {
namespace {

using Game::BVQuickRules;
using Values = std::vector<std::string>;

// With no value there is no entry. One value is compared with the first entry, 60+20 built from
// the two numbers passed in, and anything else counts as entry 1, whatever the flag says. With two
// values the flag decides: true gives 0, false gives 1. Both of those cases list the wanted value
// second, so simply taking the first one would fail.
TEST(QuickTimes, OneValueNamesItsEntrySeveralTakeThePreference)
{
    struct Case {
        Values values;
        bool preferQuick;
        std::optional<int32_t> want;
    };
    for (const auto& c : std::vector<Case>{{{}, true, std::nullopt},
                                           {{"60+20"}, false, 0},
                                           {{"180+50"}, true, 1},
                                           {{"90+20"}, true, 1}, // not the first entry: the other
                                           {{"180+50", "60+20"}, true, 0},
                                           {{"60+20", "180+50"}, false, 1}})
        EXPECT_EQ(BVQuickRules::timeEntry(c.values, 60, 20, c.preferQuick), c.want)
            << c.values.size() << " " << c.preferQuick;
}

TEST(QuickTimes, LabelsLoseTheirMarkup)
{
    // A less-than sign with a space after it opens no tag and has to survive.
    for (auto [in, want] : std::initializer_list<std::pair<const char*, const char*>>{
             {"1m <i>+20s</i>", "1m +20s"}, {"5m <i>+20s</i>", "5m +20s"}, {"3:00", "3:00"}, {"a < b", "a < b"}, {"<b>x</b> < 2", "x < 2"}})
        EXPECT_EQ(Game::ConventionPage::plain(in), want) << in;
    const auto& options = Game::ConventionPage::quickTimes();
    // ASSERT ends the test here, since the lookups below would read past a shorter list.
    ASSERT_EQ(options.size(), 2u);
    EXPECT_EQ(options[0].value, "60+20");
    EXPECT_EQ(options[1].value, "180+50");
}

} // namespace
} // namespace BV::Test
