// The games' install entries and their rows agree: every handle the host plays is in the
// service's table of handles, and every row an edition carries is played by an entry.

#include "core/BVGameRows.h"
#include "games/BVGameList.h"
#include "model/cache/BVGameHandles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace BV;

TEST(GameRows, EntriesAndRowsNameTheSameGames)
{
    const auto played = Game::gameHandles(Game::gameList());
    const auto table = Models::BVGameHandles::games();
    for (const auto& handle : played)
        EXPECT_NE(std::find(table.begin(), table.end(), handle), table.end())
            << handle << " is played but has no row and is not in the table of handles";
    const std::set<std::string> playedSet(played.begin(), played.end());
    for (const auto& row : Common::gameRows())
        if (row.listed && row.editions != Common::BVGameEditions::none) {
            EXPECT_TRUE(playedSet.count(row.handle)) << row.handle << " is carried by editions but no entry plays it";
        }
}
