/*
 * Checks how a game handle becomes a controller: the game storage maps the handle to a class name
 * and versions, and the factory turns that class name into an object. The fixture fills both for
 * the current client, including descriptions that name a wrong or unknown class. The tests then
 * follow createGame and the version queries, and compare the version in a room request with the
 * one in a table request.
 */
#include "tests/game/framework/BVControllerFixture.h"

#include "game/framework/BVGames.h"
#include "lobby/rooms/BVLobbyWire.h"
#include "ui/templates/BVVPrefabStorage.h"
#include "ui/templates/BVVGameStorage.h"

using namespace BV;
using namespace BV::Test;
using namespace BV::Game;

namespace {

struct RegistryTest : FrameworkTest {
    std::shared_ptr<Views::BVVGameStorage> storage = std::make_shared<Views::BVVGameStorage>();

    RegistryTest()
    {
        add("durak2_podkidnoy", "BVADurakTest", "2.4", "2.7");
        // This class is registered below but makes a convention, not a controller, so creation has
        // to fail on the type of the object.
        add("pool_8", "BVMNotAController", "1.1", "1.2");
        // No class of this name is registered, so the lookup in the factory fails.
        add("bura", "BVAUnknown", "3.0", "3.1");
        add("joker", "BVAJokerTest", "", ""); // a description that sets no versions
        storage->create();
        Views::BVVGameStorage::setInstance(storage);
        // The lambda captures the fixture to reach its trace, so it must not be called once the
        // fixture is gone.
        BVGames::registerController("BVADurakTest", [this] { return std::make_shared<TestController<BVGameCentralizedBase>>(trace); });
        Views::BVGameFactory::current().add(
            "BVMNotAController", [] { return std::make_shared<BVMGameConvention>("pool_8"); }, true);
    }
    // Takes the storage out of its global slot so that later code doesn't find this test's games.
    ~RegistryTest() override { Views::BVVGameStorage::setInstance(nullptr); }
    void add(const char* handle, const char* controller, const char* server, const char* client)
    {
        auto g = std::make_shared<Views::BVGame>();
        g->gameName = handle;
        g->m_gameAdapterName = controller;
        g->serverVersion = server;
        g->clientVersion = client;
        storage->games.push_back(g);
    }
};

} // namespace

TEST_F(RegistryTest, MakesTheControllerThatTheDescriptionNames)
{
    auto a = BVGames::createGame("durak2_podkidnoy");
    auto b = BVGames::createGame("durak2_podkidnoy");
    ASSERT_TRUE(a);
    // Every call makes a new controller; two tables of the same game don't share one.
    EXPECT_NE(a, b);
    EXPECT_EQ(a->className(), "TestController");
    // The full version is server, a fixed 0.0, then client, joined by commas.
    EXPECT_EQ(BVGames::versionForGameWithName("durak2_podkidnoy"), "2.4,0.0,2.7");
    EXPECT_EQ(BVGames::serverVersionForGameWithName("durak2_podkidnoy"), "2.4");
    EXPECT_EQ(BVGames::clientVersionForGameWithName("durak2_podkidnoy"), "2.7");
}

TEST_F(RegistryTest, NoControllerForUnknownGamesAndClasses)
{
    struct Case {
        const char* handle;
        const char* log;
    };
    // A class that isn't registered and a class of the wrong type end in the same message, while a
    // handle without a description, the empty one included, has its own.
    for (auto c : {Case{"chess_960", "no game description for \"chess_960\""},
                   Case{"pool_8", "\"BVMNotAController\" of \"pool_8\" is not a game controller"},
                   Case{"bura", "\"BVAUnknown\" of \"bura\" is not a game controller"},
                   Case{"", "no game description for \"\""}}) {
        EXPECT_FALSE(BVGames::createGame(c.handle)) << c.handle;
        EXPECT_TRUE(logged(c.log)) << c.handle;
    }
    // An unknown handle still gets a version, 1.0 on both sides, instead of an empty string.
    EXPECT_EQ(BVGames::versionForGameWithName("chess_960"), "1.0,0.0,1.0");
    EXPECT_FALSE(BVGames::isIncludedGame("chess_960"));
    // Handles are compared with their case. Being included depends on the description alone, so
    // pool_8 counts although no controller can be made for it.
    EXPECT_FALSE(BVGames::isIncludedGame("DURAK2_PODKIDNOY"));
    EXPECT_TRUE(BVGames::isIncludedGame("pool_8"));
}

TEST_F(RegistryTest, EachClientHasItsOwnGamesAndClasses)
{
    // While this second runtime exists it is the current one, and its storage and factory hold
    // nothing that the fixture added.
    BVTestRuntime other;
    EXPECT_FALSE(BVGames::isIncludedGame("durak2_podkidnoy"));
    EXPECT_FALSE(BVGames::createGame("durak2_podkidnoy"));
}

TEST_F(RegistryTest, TheRoomAndTheTableRequestsOfEachGameAnnounceOneServerVersion)
{
    struct Case {
        const char* handle;
        const char* version; // of a table request
    };
    for (auto c : {Case{"durak2_podkidnoy", "2.4,0.0,2.7"}, Case{"pool_8", "1.1,0.0,1.2"},
                   Case{"joker", "1.0,0.0,1.0"}, Case{"chess_960", "1.0,0.0,1.0"}}) {
        const std::string table = BVGames::versionForGameWithName(c.handle);
        EXPECT_EQ(table, c.version) << c.handle;
        auto room = Lobby::BVLobbyWire::roomPayload(1, c.handle, true, false)->node("room");
        ASSERT_TRUE(room);
        // The room carries the server part alone, the text before the first comma: "2.4,0.0,2.7"
        // gives "2.4". The joker description has empty versions and falls back to 1.0 like an
        // unknown game. A missing attribute becomes "" and fails the comparison.
        EXPECT_EQ(room->attrStr("version").value_or(""), table.substr(0, table.find(','))) << c.handle;
        EXPECT_EQ(BVGames::serverVersionForGameWithName(c.handle), table.substr(0, table.find(','))) << c.handle;
    }
}
