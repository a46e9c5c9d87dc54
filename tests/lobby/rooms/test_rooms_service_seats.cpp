// The local service's room tables as the room screen reads them over loopback: each player on
// the seat the service gives, the free seats empty, and a changed table seated anew.
#include "model/tables/BVMPlace.h"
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

} // namespace
} // namespace BV::Test
