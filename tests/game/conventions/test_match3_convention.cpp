// The create-table screen of the match-3 tables: nothing to choose, the fixed settings are
// handed on in its first active frame, with the team attributes and without a filter.
#include "tests/game/conventions/BVConventionPages.h"

#include "games/match3/options/BVVMatch3Convention.h"

#include "core/BVData.h"

#include <gtest/gtest.h>

namespace BV::Test {
namespace {

struct Match3CreatePage : BVConventionFixture {};

TEST_F(Match3CreatePage, TheFixedSettingsApplyThemselvesInTheFirstFrame)
{
    for (const char* handle : {"slots_m3goldbag", "slots_m3goldbag2", "slots_m3dragon"}) {
        SCOPED_TRACE(handle);
        if (screen)
            screen->destroy();
        probe.step();
        convAdapter->applied = nullptr;
        BVConventionFixture& f = *this;
        auto s = createOf<Game::Match3::BVVMatch3Convention>()(f, handle);
        ASSERT_TRUE(s && s->m_model);
        ASSERT_TRUE(f.convAdapter->applied) << "applied without a press";
        const auto& a = *f.convAdapter->applied;
        const Common::BVData& c = a.isName("convention") ? a : *a.node("convention");
        EXPECT_EQ(c.attrInt("places"), 1);
        EXPECT_EQ(c.attrInt("bet"), 100);
        EXPECT_EQ(c.attrInt("chpr"), 100);
        EXPECT_EQ(c.attr("swapsides"), std::optional<std::string>("1"));
        EXPECT_EQ(c.attr("insurance"), std::optional<std::string>("0"));
        EXPECT_EQ(c.attr("team_size"), std::optional<std::string>("1"));
        EXPECT_EQ(c.attr("teams"), std::optional<std::string>(""));
        EXPECT_FALSE(c.node("filters"));
    }
}

} // namespace
} // namespace BV::Test
