// The match-3 game's rows in the game registry, made from the match-3 tables' own rows.
#include "games/match3/BVMatch3Rows.h"

#include <gtest/gtest.h>

namespace BV::Test::Match3 {
namespace {

// The registry's rows of the match-3 tables are made from the tables' own rows: the same handles
// in the same order, each with its id and its edition rule.
TEST(Match3Rows, TheRegistryRowsComeFromTheTables)
{
    using Common::BVGameEditions;
    struct Case {
        const char* handle;
        int32_t id;
        BVGameEditions editions;
    };
    const auto rows = Game::Match3::gameRows();
    const std::vector<Case> want{{"slots_m3goldbag", 72, BVGameEditions::match1},
                                 {"slots_m3goldbag2", 76, BVGameEditions::match2},
                                 {"slots_m3dragon", 81, BVGameEditions::match3}};
    ASSERT_EQ(rows.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(rows[i].handle, want[i].handle);
        EXPECT_EQ(rows[i].id, want[i].id) << want[i].handle;
        EXPECT_EQ(rows[i].editions, want[i].editions) << want[i].handle;
        EXPECT_EQ(rows[i].kind, Common::BVGameKind::slot) << want[i].handle;
        const auto* t = Game::Match3::match3Table(want[i].handle);
        ASSERT_TRUE(t) << want[i].handle;
        EXPECT_EQ(t->id, want[i].id) << want[i].handle;
    }
}

} // namespace
} // namespace BV::Test::Match3
