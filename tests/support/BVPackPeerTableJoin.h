#pragma once
// BVPackPeerTableJoin: the lobby's table requests of the game service on a BVPackPeer:
// "/lobby/table_join" (a known table; a private one only with its key), "/lobby/table_create",
// "/lobby/table_quick" and "/lobby/table_best" (each hands out the table a room names for it),
// and "/lobby/table_leave". It keeps which tables the client has joined, so the tables'
// handshakes can refuse a client that has not (BVPackPeerTable::admitOnly). Safe from any
// thread: the responders run on the peer's io thread and stop answering once this is gone.

#include "tests/support/BVPackPeer.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

namespace BV::Test {

class BVPackPeerTableJoin {
public:
    // The service's own refusals.
    static constexpr int32_t kErrorNoTable = 20005;
    static constexpr int32_t kErrorWrongKey = 20006;
    static constexpr int32_t kErrorNotJoined = 20007;

    explicit BVPackPeerTableJoin(BVPackPeer& peer);
    ~BVPackPeerTableJoin();
    BVPackPeerTableJoin(const BVPackPeerTableJoin&) = delete;
    BVPackPeerTableJoin& operator=(const BVPackPeerTableJoin&) = delete;

    // A table that can be joined ("/handle/room/id"); `key` is a private table's password as
    // the client sends it (url-encoded), empty for an open table.
    void addTable(const std::string& tablePath, const std::string& key = {});
    // The table quick play, create and a better-table search hand out in a room ("/handle/room");
    // by default the room's first table.
    void setQuick(const std::string& roomPath, int32_t id);
    // `renew` (when given) makes that table new again before each create hands it out, as a
    // server makes a new table for every creator; it runs on the peer's io thread.
    void setCreate(const std::string& roomPath, int32_t id, std::function<void()> renew = {});
    void setBest(const std::string& roomPath, int32_t id);
    // In this room a quick play whose conditions name settings gets the table Create hands out,
    // made new (no table of the room has the settings asked for): the client becomes its
    // creator and applies them. Without settings quick play keeps to the room's quick table.
    void quickCreates(const std::string& roomPath);
    // Counts a table as joined without a request (the table a logon answer seats the user at).
    void admit(const std::string& tablePath);
    bool joined(const std::string& tablePath) const;
    // A check for BVPackPeerTable::admitOnly that reads this object while it lives.
    std::function<bool(const std::string&)> admission() const;

private:
    struct State;
    std::optional<std::string> join(const BVPackPeer::Command& c);
    std::optional<std::string> handOut(const BVPackPeer::Command& c, const std::map<std::string, int32_t>& chosen);
    std::optional<std::string> leave(const BVPackPeer::Command& c);
    void renewCreated(const BVPackPeer::Command& c);
    // The quick play's conditions name settings (a convention, or a wish besides the table's id).
    static bool namesSettings(const BVPackPeer::Command& c);
    void serve(const std::string& path,
               std::optional<std::string> (BVPackPeerTableJoin::*fn)(const BVPackPeer::Command&));
    int32_t firstTable(const std::string& roomPath) const;

    BVPackPeer& m_peer;
    struct Alive {
        std::mutex lock;
        bool alive = true;
    };
    std::shared_ptr<Alive> m_alive = std::make_shared<Alive>();
    std::shared_ptr<State> m_state;
};

} // namespace BV::Test
