// The local service's room tables as the room screen reads them over loopback: each player on
// the seat the service gives, the free seats empty, a changed table seated anew, each row's
// time, the players' ratings at a table, and the new table that Create hands out.
#include "core/BVData.h"
#include "lobby/rooms/BVLobbyWire.h"
#include "model/tables/BVMPlace.h"
#include "model/tables/BVMTable.h"
#include "model/users/BVMUser.h"
#include "tests/lobby/rooms/BVRoomScreenFixture.h"
#include "tests/service/BVServiceLobby.h"

namespace BV::Test {
namespace {

// Who sits on each place of the room's table `id` (0: nobody).
std::vector<int32_t> seated(const BVSRoomQuick& r, int32_t id)
{
    std::vector<int32_t> out;
    auto t = r.m_room->table(id);
    if (!t)
        return out;
    for (const auto& place : t->m_places)
        out.push_back(place && place->m_user ? place->m_user->id() : 0);
    return out;
}

TEST_F(RoomScreenTest, TheServicesTablesSeatTheirPlayers)
{
    for (int32_t id : {3, 4, 5})
        lobby.setTable(kRoom, id, ServiceLobby::startTable(id));
    auto* r = openRoom();
    ASSERT_TRUE(until([&] { return r->m_isInRoom && r->m_room->table(5); }));
    struct Case {
        int32_t table;
        std::vector<int32_t> seats;
        int32_t free;
    };
    for (const auto& c : std::initializer_list<Case>{{3, {101, 0}, 1}, {4, {0, 0, 0}, 3}, {5, {101, 0, 0, 0}, 3}}) {
        EXPECT_EQ(seated(*r, c.table), c.seats) << c.table;
        EXPECT_EQ(r->m_room->table(c.table)->m_placeFree, c.free) << c.table;
    }

    // The changer's tables: two players, then one other; nobody keeps a seat the list no longer gives.
    lobby.setTable(kRoom, 5, ServiceLobby::changedTable(1));
    ASSERT_TRUE(lobby.pushSet(kRoom, 5));
    ASSERT_TRUE(until([&] { return r->m_room->table(5)->m_placeFree == 2; }));
    EXPECT_EQ(seated(*r, 5), (std::vector<int32_t>{101, 102, 0, 0}));
    lobby.setTable(kRoom, 5, ServiceLobby::changedTable(2));
    ASSERT_TRUE(lobby.pushSet(kRoom, 5));
    ASSERT_TRUE(until([&] { return r->m_room->table(5)->m_placeFree == 3; }));
    EXPECT_EQ(seated(*r, 5), (std::vector<int32_t>{103, 0, 0, 0}));
}

TEST_F(RoomScreenTest, EachRowShowsItsTablesTime)
{
    // A row shows the game time, or the turn time where the game has none.
    lobby.setTable(kRoom, 11, ServiceLobby::startTable(3));
    lobby.setTable(kRoom, 12, ServiceLobby::changedTable(1));
    lobby.setTable(kRoom, 13, {BVPackPeerLobby::desc(2, "", 30000, false, true, 0, 45), "1", true});
    lobby.setTable(kRoom, 14, {BVPackPeerLobby::desc(2, "", 40000, false, true, 3600, 20)});
    auto* r = openRoom();
    ASSERT_TRUE(until([&] { return r->m_isInRoom && cellAt(3) && cellAt(3)->m_table; }));
    std::map<int32_t, std::string> times; // table id -> its row's time
    for (size_t row = 0; row < 4; ++row)
        if (auto cell = cellAt(row); cell && cell->m_table)
            times[cell->m_table->id()] = text(cell, "m_timeLabel");
    struct Case {
        int32_t table;
        const char* time;
    };
    for (const auto& c : std::initializer_list<Case>{{11, "05:00"}, {12, "05:00"}, {13, "00:45"}, {14, "01:00:00"}})
        EXPECT_EQ(times[c.table], c.time) << c.table;
}

// The answer of one server request the test sends itself.
struct Answer : Common::BVObject {
    Answer() : BVObject("Answer") {}
    void onAnswer(const Common::BVEventPtr& e) { m_event = e; }
    Common::BVEventPtr m_event;
};

TEST_F(RoomScreenTest, CreateHandsOutANewTableEachTime)
{
    BVPackPeerTableJoin joins(peer);
    const auto settled = ServiceLobby::tableConfig("durak2_podkidnoy", 1, 2);
    BVPackPeerTable first(peer, settled);
    auto made = settled;
    made.id = ServiceLobby::kCreatedTable;
    BVPackPeerTable created(peer, made);
    for (auto* t : {&first, &created})
        joins.addTable(t->path());
    ServiceLobby::serveCreate(joins, created);

    // Sends a request and answers the message of its answer (none on an error).
    auto request = [&](const std::string& path, const Common::BVDataPtr& child) -> Common::BVDataPtr {
        auto answer = std::make_shared<Answer>();
        {
            Common::BVRuntime::Scope scope(client.m_rt.runtime());
            answer->create();
            auto data = Common::BVData::bvData("data");
            data->nodeAdd(child);
            EXPECT_TRUE(client.m_session->sendServer(path, data, answer, Common::BVAction::of(&Answer::onAnswer)));
        }
        EXPECT_TRUE(client.pump([&] { return answer->m_event != nullptr; })) << path;
        Common::BVRuntime::Scope scope(client.m_rt.runtime());
        int64_t error = 0;
        auto msg = Lobby::BVLobbyWire::answerOf(answer->m_event, error);
        answer->destroy();
        return msg;
    };
    auto create = [&] {
        auto t = Common::BVData::bvData("table");
        t->attrAdd("room", 1);
        t->attrAdd("handle", "durak2_podkidnoy");
        t->attrAdd("version", "1.0");
        auto msg = request("/lobby/table_create", t);
        return msg ? msg->attrInt("table.id") : 0;
    };
    // Each creator finds the table without settings, so the game asks for them first; the
    // settings applied set its places, and nobody an earlier creator met stays seated.
    for (int32_t places : {3, 4}) {
        SCOPED_TRACE(places);
        ASSERT_EQ(create(), ServiceLobby::kCreatedTable);
        EXPECT_FALSE(created.config().convention);
        EXPECT_TRUE(created.config().players.empty());
        auto ready = request(created.path() + "/client_ready", Common::BVData::bvData("user"));
        ASSERT_TRUE(ready);
        EXPECT_FALSE(ready->isNode("convention"));
        auto conv = Common::BVData::bvData("convention");
        conv->attrAdd("places", places);
        ASSERT_TRUE(request(created.path() + "/apply_convention", conv));
        EXPECT_EQ(created.config().places, places);
        auto k = created.config();
        k.players[1001] = 1;
        created.setConfig(k);
    }
    // The room's other tables keep their settings.
    EXPECT_EQ(first.config().convention, settled.convention);
}

TEST_F(RoomScreenTest, TheServicesTablesKeepTheirPlayersRatings)
{
    auto k = ServiceLobby::tableConfig("durak2_podkidnoy", 1, 3);
    k.places = 3;
    k.players = {{101, 2}};
    BVPackPeerTable table(peer, k);
    const auto ratings = ServiceLobby::ratings();
    auto answer = std::make_shared<Answer>();
    auto send = [&](const std::string& suffix, const Common::BVDataPtr& child) {
        answer->m_event = nullptr;
        {
            Common::BVRuntime::Scope scope(client.m_rt.runtime());
            auto data = Common::BVData::bvData("data");
            data->nodeAdd(child);
            EXPECT_TRUE(client.m_session->sendServer(table.path() + suffix, data, answer,
                                                     Common::BVAction::of(&Answer::onAnswer)));
        }
        EXPECT_TRUE(client.pump([&] { return answer->m_event != nullptr; })) << suffix;
        Common::BVRuntime::Scope scope(client.m_rt.runtime());
        int64_t error = 0;
        return Lobby::BVLobbyWire::answerOf(answer->m_event, error);
    };
    int32_t level = 0;
    {
        Common::BVRuntime::Scope scope(client.m_rt.runtime());
        answer->create();
        // The level the profile gave.
        Models::BVMUser::bvMe()->setRating(ratings.at(BVPackPeer::kUser));
        level = Models::BVMUser::bvMe()->level();
    }
    ASSERT_GT(level, 0);
    // The seat's answer, then the table's context: each user node the client reads sets the
    // player's rating, the own one among them.
    auto place = Common::BVData::bvData("place");
    place->attrAdd("pid", 1);
    auto seat = send("/waiter_to_player", place);
    ASSERT_TRUE(seat && seat->node("user"));
    auto context = send("/context", Common::BVData::bvData("context"));
    ASSERT_TRUE(context && context->node("table"));
    Common::BVRuntime::Scope scope(client.m_rt.runtime());
    Models::BVMTable t("durak2_podkidnoy", 1, 3);
    t.updateTableModelByXmlData(context->node("table"));
    t.updateUserDataByXmlDataWithTimeUpdate(seat->node("user"), true);
    t.updateUsersDataByXmlDataWithTimeUpdate(context->node("table.users"), true);
    ASSERT_TRUE(t.playerById(BVPackPeer::kUser) && t.playerById(101));
    EXPECT_EQ(Models::BVMUser::bvMe()->level(), level);
    EXPECT_EQ(t.playerById(101)->rating(), ratings.at(101));
    answer->destroy();
}

} // namespace
} // namespace BV::Test
