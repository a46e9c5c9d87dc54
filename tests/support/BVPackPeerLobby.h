#pragma once
// BVPackPeerLobby: the lobby's side of the game service on a BVPackPeer: rooms with their
// tables (compact descriptions), answered on "/lobby/room_enter", "/lobby/room_info2",
// "/lobby/room_leave", "/lobby/table_info2" and "/lobby/point_info", and the room and lobby
// pushes ("table_set", "table_del" under the room path + "/room_update", "/lobby/lobby_update").
// Safe from any thread: the responders run on the peer's io thread.

#include "tests/support/BVPackPeer.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

namespace BV::Test {

class BVPackPeerLobby {
public:
    struct Table {
        std::string desc;
        std::string status = "1";
        // The room list carries the newer form, whose players field names their seats: the
        // players sit in list order from place 1, as in the full node.
        bool seated = false;
    };

    // Installs the lobby responders on the peer (which must outlive this object's use).
    explicit BVPackPeerLobby(BVPackPeer& peer);
    // Waits for an answer in progress; the peer answers nothing of this object's afterwards.
    ~BVPackPeerLobby();
    BVPackPeerLobby(const BVPackPeerLobby&) = delete;
    BVPackPeerLobby& operator=(const BVPackPeerLobby&) = delete;

    // Adds or replaces a table of the room "/handle/room".
    void setTable(const std::string& roomPath, int32_t id, Table table);
    void dropTable(const std::string& roomPath, int32_t id);
    // User counts answered by "/lobby/point_info" (room dotted path -> users).
    void setUsers(const std::string& dottedPath, int32_t users);

    // The "tables" element of a room as the enter answer carries it.
    std::string tablesXml(const std::string& roomPath) const;
    // A compact description: seats, players (ids separated by ","), bet, private and watch
    // flags, game and turn time (whole seconds).
    static std::string desc(int32_t places, const std::string& players, int32_t bet, bool isPrivate = false,
                            bool observe = true, int32_t gameTime = 0, int32_t turnTime = 0);

    // The answer to a "/lobby/table_info2" command (for a test that held it).
    std::string tableInfoAnswer(const BVPackPeer::Command& c) const;

    // A room's pushes go only to a client the service took into the room (its enter answered
    // by this peer, no leave since), after this is turned on: a push to another room is not
    // sent and answers false. Off by default, for tests that answer the enter by hand.
    void requireEnter(bool on);

    // ---- Pushes (false without a connected client)
    bool pushSet(const std::string& roomPath, int32_t id);
    bool pushDel(const std::string& roomPath, int32_t id);
    bool pushAdd(const std::string& roomPath, int32_t id);
    bool pushLobbyUpdate();

private:
    std::string tableXml(int32_t id, const Table& t) const;
    std::string fullTableXml(int32_t id, const Table& t) const;
    std::string pointInfo() const;
    static std::string roomPathOf(const BVPackPeer::Command& c);
    bool pushRoom(const std::string& roomPath, const std::string& payload);
    // Installs a responder that runs only while this object lives (the peer's io thread may
    // still be answering when a test's fixture is taken down).
    void serve(const std::string& path, BVPackPeer::Responder responder);

    struct Alive {
        std::mutex lock;
        bool alive = true;
    };
    std::shared_ptr<Alive> m_alive = std::make_shared<Alive>();

    BVPackPeer& m_peer;
    mutable std::mutex m_lock;
    std::map<std::string, std::map<int32_t, Table>> m_rooms;
    std::map<std::string, int32_t> m_users;
    bool m_requireEnter = false;
    std::set<std::string> m_entered; // room paths
};

} // namespace BV::Test
