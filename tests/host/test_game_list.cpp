// The games the build carries: one list the host's --seat, its usage and the client's game
// storage are all taken from, each handle described by its game's install entry.

#include "host/BVHost.h"

#include "game/framework/BVAGame.h"
#include "game/framework/BVGames.h"
#include "games/BVGameList.h"
#include "ui/templates/BVVPrefabStorage.h"
#include "ui/templates/BVVGameStorage.h"
#include "tests/support/BVTestRuntime.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <set>

using namespace BV;

namespace {

struct GameList : ::testing::Test {
    BV::Test::BVTestRuntime rt;
    ~GameList() override { Views::BVVGameStorage::setInstance(nullptr); }
};

} // namespace

TEST_F(GameList, TheHostListsEveryHandleOnceInTheListsOrder)
{
    // The card games keep the order the host always listed them in; games added later follow.
    const std::vector<std::string> first{"durak2_podkidnoy", "durak2_perevodnoy", "durak2_dozavala", "durak2_teams",
                                         "durak2_teams_p",   "bura",              "bkozel2",         "preference",
                                         "thousand",         "joker",             "yahtzee",         "domino_classical",
                                         "domino_osel",      "domino_kozel",      "debertz",         "devatka"};
    const auto& handles = Host::BVHost::games();
    EXPECT_EQ(handles, Game::gameHandles(Game::gameList()));
    ASSERT_GE(handles.size(), first.size());
    EXPECT_EQ(std::vector<std::string>(handles.begin(), handles.begin() + static_cast<std::ptrdiff_t>(first.size())), first);
    EXPECT_EQ(std::set<std::string>(handles.begin(), handles.end()).size(), handles.size());
}

TEST_F(GameList, EveryHandleIsDescribedAndMakesItsController)
{
    Game::installGames(Game::gameList());
    auto storage = Views::BVVGameStorage::getInstance();
    ASSERT_TRUE(storage);
    ASSERT_EQ(storage->games.size(), Host::BVHost::games().size());
    for (const auto& handle : Host::BVHost::games()) {
        SCOPED_TRACE(handle);
        auto d = std::dynamic_pointer_cast<Views::BVGame>(Views::BVVGameStorage::getGameDescription(handle));
        ASSERT_TRUE(d);
        EXPECT_EQ(d->gameName, handle);
        EXPECT_EQ(d->serverVersion, "1.0");
        EXPECT_EQ(d->clientVersion, "1.0");
        EXPECT_TRUE(d->GameView);
        // A table whose settings are fixed (a slot machine's, a match-3 table's) has no quick-play settings.
        if (d->m_gameAdapterName != "BVASlotTemplate" && d->m_gameAdapterName != "BVAMatch3") {
            EXPECT_TRUE(d->GameQuickConventionView);
        }
        EXPECT_TRUE(d->GameConventionView);
        auto controller = Game::BVGames::createGame(handle);
        ASSERT_TRUE(controller);
        EXPECT_EQ(controller->className(), d->m_gameAdapterName);
    }
}

TEST_F(GameList, AnEditionsOwnStorageIsKeptButTheControllersComeIn)
{
    auto own = std::make_shared<Views::BVVGameStorage>();
    auto d = std::make_shared<Views::BVGame>();
    d->gameName = "durak2_podkidnoy";
    d->m_gameAdapterName = "BVADurak";
    own->games.push_back(d);
    own->create();
    Views::BVVGameStorage::setInstance(own);
    Game::installGames(Game::gameList());
    EXPECT_EQ(Views::BVVGameStorage::getInstance(), own);
    EXPECT_FALSE(Views::BVVGameStorage::getGameDescription("bura"));
    EXPECT_TRUE(Game::BVGames::createGame("durak2_podkidnoy"));
}
