// The table information screen against the scripted service: which requests it sends by the
// user's location, the table's pushes, a table that is gone, and joining from it.
#include "lobby/rooms/BVLobbyWire.h"
#include "core/BVCommon.h"
#include "model/tables/BVMPlace.h"
#include "model/users/BVMUser.h"
#include "tests/lobby/rooms/BVRoomScreenFixture.h"

namespace BV::Test {
namespace {

using Lobby::BVSTableInfo;

class TableInfoTest : public RoomScreenTest {
protected:
    BVSTableInfo* info() const { return dynamic_cast<BVSTableInfo*>(nav->LastSceneInStack()); }
    BVSTableInfo* openInfo(int32_t id, const char* location)
    {
        Models::BVMUser::bvMe()->setLocation(std::string(location));
        auto t = std::make_shared<Models::BVMTable>("durak2_podkidnoy", 1, id);
        t->m_status = "1";
        nav->gotoSceneNoAnim("BVSTableInfo", t);
        frame();
        return info();
    }
};

TEST_F(TableInfoTest, EntersTheRoomFirstUnlessOnTheInformationRoad)
{
    auto* s = openInfo(11, "lobby");
    ASSERT_TRUE(s);
    ASSERT_TRUE(until([&] { return s->m_isInTableInfo; }));
    EXPECT_EQ(sent("/lobby/room_enter"), 1u);
    auto asked = peer.commands("/lobby/table_info2");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked[0].text.find(R"(<table id="11" room="1" handle="durak2_podkidnoy"/>)"), std::string::npos);
    EXPECT_EQ(s->m_table->m_bet, 10000);
    EXPECT_TRUE(active("JoinButton"));
    EXPECT_TRUE(active("WatchButton"));
    nav->sceneBack(true);
    frame();

    // A refused enter only logs: the table is asked for anyway.
    peer.respond("/lobby/room_enter", [](const BVPackPeer::Command& c) { return BVPackPeer::error(c, 6); });
    s = openInfo(12, "lobby");
    ASSERT_TRUE(until([&] { return s->m_isInTableInfo; }));
    EXPECT_TRUE(logged("onRoomEnter 6"));
    EXPECT_TRUE(active("JoinPassButton"));
    nav->sceneBack(true);
    frame();

    s = openInfo(11, "showTableInfo");
    ASSERT_TRUE(until([&] { return s->m_isInTableInfo; }));
    EXPECT_EQ(sent("/lobby/room_enter"), 2u);
    EXPECT_EQ(sent("/lobby/table_info2"), 3u);
}

TEST_F(TableInfoTest, FollowsItsTableUntilItIsGone)
{
    peer.holdPath("/lobby/table_info2");
    auto* s = openInfo(11, "showTableInfo");
    ASSERT_TRUE(peer.waitCommand("/lobby/table_info2", 1, 5000));
    // Before the table's data is in, pushes change nothing.
    lobby.setTable(kRoom, 11, {BVPackPeerLobby::desc(4, "5,6,7,8", 10000)});
    ASSERT_TRUE(lobby.pushSet(kRoom, 11));
    ASSERT_TRUE(client.readThrough(peer));
    EXPECT_FALSE(s->m_isInTableInfo);
    ASSERT_TRUE(peer.send(lobby.tableInfoAnswer(peer.commands("/lobby/table_info2").at(0))));
    ASSERT_TRUE(until([&] { return s->m_isInTableInfo; }));
    EXPECT_TRUE(active("JoinLockButton")); // full now

    lobby.setTable(kRoom, 11, {BVPackPeerLobby::desc(4, "5", 10000)});
    ASSERT_TRUE(lobby.pushSet(kRoom, 12)); // another table: ignored
    ASSERT_TRUE(lobby.pushSet(kRoom, 11));
    ASSERT_TRUE(until([&] { return s->m_table->m_placeFree == 3; }));
    EXPECT_TRUE(active("JoinButton"));

    ASSERT_TRUE(lobby.pushDel(kRoom, 11));
    ASSERT_TRUE(until([&] { return s->m_isDeletedTable; }));
    EXPECT_FALSE(s->m_table);
    for (const char* b : {"WatchButton", "JoinButton", "JoinLockButton", "WatchLockButton"})
        EXPECT_FALSE(active(b)) << b;
}

TEST_F(TableInfoTest, GoneTableAndJoining)
{
    auto* s = openInfo(99, "showTableInfo");
    ASSERT_TRUE(until([&] { return s->m_isDeletedTable; }));
    EXPECT_FALSE(active("JoinButton"));
    nav->sceneBack(true);
    frame();

    s = openInfo(11, "showTableInfo");
    ASSERT_TRUE(until([&] { return s->m_isInTableInfo; }));
    s->onJoin();
    frame();
    EXPECT_EQ(top(), "BVSGame scene");
    auto game = std::dynamic_pointer_cast<Models::BVMTable>(nav->LastSceneInStack()->context());
    ASSERT_TRUE(game);
    EXPECT_EQ(game->id(), 11);
    EXPECT_FALSE(game->m_wantToWatch);
    EXPECT_EQ(Models::BVMUser::bvMe()->location(), "createTableInfo");
}

TEST_F(TableInfoTest, RoomOpensTheInformationOfItsTableAndStaysIn)
{
    auto* r = openRoom();
    ASSERT_TRUE(until([&] { return r->m_isInRoom; }));
    r->select(r->m_room->table(11));
    r->onTableInfo();
    frame();
    ASSERT_TRUE(info());
    EXPECT_EQ(Models::BVMUser::bvMe()->location(), "showTableInfo");
    ASSERT_TRUE(until([&] { return info()->m_isInTableInfo; }));
    EXPECT_EQ(sent("/lobby/room_enter"), 1u); // the information road stays in the room
    EXPECT_EQ(sent("/lobby/room_leave"), 0u);
    // The page's copy is its own: emptying it leaves the room's list alone.
    info()->clearTableInfo();
    EXPECT_EQ(r->m_room->table(11)->m_bet, 10000);
}

TEST(TableUpdate, ChildrenApplyInOrderAndMalformedOnesAreSkipped)
{
    BVTestRuntime rt;
    Models::BVMTable t("durak2_podkidnoy", 1, 11);
    t.m_places.push_back(std::make_shared<Models::BVMPlace>(1));
    auto cmd = Common::BVData::bvDataFromString(R"(<cmd>
        <player_add><user id="5"/></player_add>
        <watcher_add><user id="6"/></watcher_add>
        <waiter_add><user id="7"/></waiter_add>
        <watcher_add><user id="8"/></watcher_add>
        <watcher_del><user id="6"/></watcher_del>
        <waiter_del><user id="7"/></waiter_del>
        <chat_add><user id="9"/></chat_add>
        <player_add/>
        <player_add><user id="x"/></player_add>
    </cmd>)");
    ASSERT_TRUE(cmd);
    EXPECT_TRUE(Lobby::BVLobbyWire::applyTableUpdate(t, cmd));
    ASSERT_TRUE(t.playerById(5));
    EXPECT_FALSE(t.watcherById(6));
    EXPECT_TRUE(t.watcherById(8));
    EXPECT_FALSE(t.waiterById(7));
    EXPECT_FALSE(t.playerById(9)) << "other children are skipped";
    EXPECT_NE(Common::BVCommon::logHistory().find("player_add without a user"), std::string::npos);

    auto del = Common::BVData::bvDataFromString(R"(<cmd><player_del><user id="5"/></player_del></cmd>)");
    EXPECT_TRUE(Lobby::BVLobbyWire::applyTableUpdate(t, del));
    EXPECT_FALSE(t.playerById(5));
    EXPECT_FALSE(Lobby::BVLobbyWire::applyTableUpdate(t, Common::BVData::bvDataFromString("<cmd/>")));
    EXPECT_FALSE(Lobby::BVLobbyWire::applyTableUpdate(t, nullptr));
}

TEST_F(TableInfoTest, InGamePushesRedrawTheTable)
{
    auto* s = openInfo(11, "showTableInfo");
    ASSERT_TRUE(s);
    ASSERT_TRUE(until([&] { return s->m_isInTableInfo; }));
    const size_t players = s->m_table->m_players.size();
    auto push = [&](const char* xml) {
        s->onTableUpdate(Common::BVEvent::bvEvent(s->m_table->path() + "/table_update", 0, nullptr,
                                                  Common::BVData::bvDataFromString(xml)));
    };
    push(R"(<cmd><player_add><user id="77"/></player_add></cmd>)");
    EXPECT_EQ(s->m_table->m_players.size(), players + 1);
    push(R"(<cmd><player_del><user id="77"/></player_del></cmd>)");
    EXPECT_EQ(s->m_table->m_players.size(), players);
    push("<cmd><player_del/></cmd>"); // a broken push only logs
    EXPECT_EQ(s->m_table->m_players.size(), players);
    EXPECT_TRUE(active("JoinButton"));
}

} // namespace
} // namespace BV::Test
