/*
 * Answers a client's lobby requests to join, leave, create or find a table, and remembers which
 * table paths the client has joined. Each responder takes the Alive lock first, then the State
 * lock for as long as it reads or changes the maps. Join checks a named table against the
 * registered ones, while quick, create and best share one routine that picks a table by room. The
 * joined set ties it together: successful answers add to it, leave removes from it, and joined()
 * and admission() read it.
 */
#include "tests/support/BVPackPeerTableJoin.h"

#include "core/BVData.h"

#include <cstdlib>
#include <optional>

namespace BV::Test {

// Held by shared_ptr so that the check from admission() can keep a weak reference and notice when
// the owner is gone. The lock is not recursive, so no method may call another that takes it while
// holding it.
struct BVPackPeerTableJoin::State {
    mutable std::mutex lock;
    // An empty key marks an open table, the only kind firstTable() picks.
    std::map<std::string, std::string> tables; // path -> key
    std::map<std::string, int32_t> quick, create, best;
    std::map<std::string, std::function<void()>> renew; // room path -> its created table's renewal
    std::set<std::string> joined;
    std::set<std::string> quickCreates; // rooms whose quick play with settings gets a new table
};

namespace {
// Gives the key used by the room maps, such as "/durak/5" for handle "durak" and room 5. The table
// must not be null; a missing handle yields "//5", which matches no "/handle/room" path.
std::string roomOf(const Common::BVDataPtr& table)
{
    return "/" + table->attrStr("handle").value_or("") + "/" + std::to_string(table->attrInt("room"));
}

std::string tableAnswer(const std::string& roomPath, int32_t id)
{
    // roomPath is "/handle/room".
    auto slash = roomPath.find('/', 1);
    // For "/durak/5" the second slash is at index 6, so the room is "5" and the handle is the 5
    // characters from index 1, "durak".
    return "<table id=\"" + std::to_string(id) + "\" room=\"" + roomPath.substr(slash + 1) + "\" handle=\"" +
           roomPath.substr(1, slash - 1) + "\"/>";
}
} // namespace

BVPackPeerTableJoin::BVPackPeerTableJoin(BVPackPeer& peer) : m_peer(peer), m_state(std::make_shared<State>())
{
    serve("/lobby/table_join", &BVPackPeerTableJoin::join);
    serve("/lobby/table_leave", &BVPackPeerTableJoin::leave);
    std::weak_ptr<Alive> alive = m_alive;
    // Builds a responder for one of the room maps. The map is named by member pointer and read at
    // each request, so a table set after construction still counts.
    auto handOutBy = [this, alive](std::map<std::string, int32_t> State::*which) {
        return [this, alive, which](const BVPackPeer::Command& c) -> std::optional<std::string> {
            auto a = alive.lock();
            if (!a)
                return BVPackPeer::ok(c);
            std::lock_guard guard(a->lock);
            if (!a->alive)
                return BVPackPeer::ok(c);
            std::map<std::string, int32_t> chosen;
            {
                std::lock_guard lock(m_state->lock);
                // Copied because handOut() takes the state's lock itself; calling it with the lock
                // still held would deadlock.
                chosen = (*m_state).*which;
            }
            return handOut(c, chosen);
        };
    };
    auto handOutQuick = handOutBy(&State::quick);
    auto handOutCreated = handOutBy(&State::create);
    m_peer.respond("/lobby/table_quick",
                   [this, alive, handOutQuick, handOutCreated](const BVPackPeer::Command& c) -> std::optional<std::string> {
                       bool creates = false;
                       if (auto a = alive.lock()) {
                           std::lock_guard guard(a->lock);
                           if (a->alive && namesSettings(c)) {
                               // No null check is needed here: namesSettings() returned true, so
                               // this text parses and has a table node.
                               auto cmd = Common::BVData::bvDataFromString(c.text);
                               std::lock_guard lock(m_state->lock);
                               creates = m_state->quickCreates.count(roomOf(cmd->node("table"))) > 0;
                           }
                           if (creates)
                               renewCreated(c);
                       }
                       // Runs after the Alive guard's scope has ended, since both handlers lock
                       // that same mutex again.
                       return creates ? handOutCreated(c) : handOutQuick(c);
                   });
    m_peer.respond("/lobby/table_create",
                   [this, alive, handOutCreated](const BVPackPeer::Command& c) -> std::optional<std::string> {
                       if (auto a = alive.lock()) {
                           std::lock_guard guard(a->lock);
                           // Renewal comes before the hand-out, so the client is answered only
                           // once the table is new again.
                           if (a->alive)
                               renewCreated(c);
                       }
                       return handOutCreated(c);
                   });
    m_peer.respond("/lobby/table_best", handOutBy(&State::best));
}

BVPackPeerTableJoin::~BVPackPeerTableJoin()
{
    // Waits for a responder already running to finish. Later ones find the flag cleared, or the
    // weak pointer expired, and return a plain ok without touching this object.
    std::lock_guard guard(m_alive->lock);
    m_alive->alive = false;
}

void BVPackPeerTableJoin::serve(const std::string& path,
                                std::optional<std::string> (BVPackPeerTableJoin::*fn)(const BVPackPeer::Command&))
{
    std::weak_ptr<Alive> alive = m_alive;
    m_peer.respond(path, [this, alive, fn](const BVPackPeer::Command& c) -> std::optional<std::string> {
        auto a = alive.lock();
        if (!a)
            return BVPackPeer::ok(c);
        std::lock_guard guard(a->lock);
        if (!a->alive)
            return BVPackPeer::ok(c);
        return (this->*fn)(c);
    });
}

void BVPackPeerTableJoin::addTable(const std::string& tablePath, const std::string& key)
{
    std::lock_guard lock(m_state->lock);
    m_state->tables[tablePath] = key;
}

void BVPackPeerTableJoin::setQuick(const std::string& roomPath, int32_t id)
{
    std::lock_guard lock(m_state->lock);
    m_state->quick[roomPath] = id;
}

void BVPackPeerTableJoin::quickCreates(const std::string& roomPath)
{
    std::lock_guard lock(m_state->lock);
    m_state->quickCreates.insert(roomPath);
}

// Conditions holding only id="9" give false; any child node, or any attribute besides the id,
// gives true.
bool BVPackPeerTableJoin::namesSettings(const BVPackPeer::Command& c)
{
    auto cmd = Common::BVData::bvDataFromString(c.text);
    auto table = cmd ? cmd->node("table") : nullptr;
    auto conditions = table ? table->node("conditions") : nullptr;
    if (!conditions)
        return false;
    if (conditions->nodeCount() > 0)
        return true;
    for (int32_t i = 0; i < conditions->attrCount(); ++i)
        if (conditions->attrName(i) != "id")
            return true;
    return false;
}

void BVPackPeerTableJoin::renewCreated(const BVPackPeer::Command& c)
{
    auto cmd = Common::BVData::bvDataFromString(c.text);
    auto table = cmd ? cmd->node("table") : nullptr;
    if (!table)
        return;
    // Copied out under the lock, so a setCreate() from another thread cannot replace the function
    // while it runs. The Alive lock is still held during the call, so the renewal must not destroy
    // this object.
    std::function<void()> renew;
    {
        std::lock_guard lock(m_state->lock);
        if (auto it = m_state->renew.find(roomOf(table)); it != m_state->renew.end())
            renew = it->second;
    }
    // Outside the state's lock: a table's own requests read that lock under the table's.
    if (renew)
        renew();
}

void BVPackPeerTableJoin::setCreate(const std::string& roomPath, int32_t id, std::function<void()> renew)
{
    std::lock_guard lock(m_state->lock);
    m_state->create[roomPath] = id;
    if (renew)
        m_state->renew[roomPath] = std::move(renew);
    else
        m_state->renew.erase(roomPath);
}

void BVPackPeerTableJoin::setBest(const std::string& roomPath, int32_t id)
{
    std::lock_guard lock(m_state->lock);
    m_state->best[roomPath] = id;
}

void BVPackPeerTableJoin::admit(const std::string& tablePath)
{
    std::lock_guard lock(m_state->lock);
    m_state->joined.insert(tablePath);
}

bool BVPackPeerTableJoin::joined(const std::string& tablePath) const
{
    std::lock_guard lock(m_state->lock);
    return m_state->joined.count(tablePath) > 0;
}

std::function<bool(const std::string&)> BVPackPeerTableJoin::admission() const
{
    // A weak reference lets the check outlive this object; from then on it reports every table as
    // not joined.
    std::weak_ptr<State> weak = m_state;
    return [weak](const std::string& path) {
        auto s = weak.lock();
        if (!s)
            return false;
        std::lock_guard lock(s->lock);
        return s->joined.count(path) > 0;
    };
}

// The caller must hold the state's lock. Paths are compared as strings, so "/durak/5/10" comes
// before "/durak/5/9" and id 10 is returned. Gives 0 when the room has no open table.
int32_t BVPackPeerTableJoin::firstTable(const std::string& roomPath) const
{
    // The closing slash keeps room 5 from matching "/durak/50/1".
    const std::string prefix = roomPath + "/";
    for (const auto& [path, key] : m_state->tables)
        if (path.compare(0, prefix.size(), prefix) == 0 && key.empty())
            return std::atoi(path.c_str() + prefix.size());
    return 0;
}

std::optional<std::string> BVPackPeerTableJoin::join(const BVPackPeer::Command& c)
{
    auto cmd = Common::BVData::bvDataFromString(c.text);
    auto table = cmd ? cmd->node("table") : nullptr;
    if (!table || table->attrInt("id") <= 0 || !table->isAttr("handle") || !table->isAttr("version"))
        return BVPackPeer::error(c, kErrorNoTable);
    const std::string room = roomOf(table);
    const std::string path = room + "/" + std::to_string(table->attrInt("id"));
    std::lock_guard lock(m_state->lock);
    auto it = m_state->tables.find(path);
    if (it == m_state->tables.end())
        return BVPackPeer::error(c, kErrorNoTable);
    // An open table ignores whatever key the client sends; a private one needs an exact match, and
    // a missing key counts as empty.
    if (!it->second.empty() && table->attrStr("key").value_or("") != it->second)
        return BVPackPeer::error(c, kErrorWrongKey);
    m_state->joined.insert(path);
    return BVPackPeer::ok(c, tableAnswer(room, table->attrInt("id")));
}

std::optional<std::string> BVPackPeerTableJoin::handOut(const BVPackPeer::Command& c,
                                                        const std::map<std::string, int32_t>& chosen)
{
    auto cmd = Common::BVData::bvDataFromString(c.text);
    auto table = cmd ? cmd->node("table") : nullptr;
    if (!table || !table->isAttr("handle") || !table->isAttr("version"))
        return BVPackPeer::error(c, kErrorNoTable);
    const std::string room = roomOf(table);
    std::lock_guard lock(m_state->lock);
    auto it = chosen.find(room);
    // An id set for the room wins even if it is 0, which makes the room refuse instead of falling
    // back to its first table. A set id is not looked up among the registered tables.
    const int32_t id = it != chosen.end() ? it->second : firstTable(room);
    if (id <= 0)
        return BVPackPeer::error(c, kErrorNoTable);
    // Being handed a table counts as joining it, so no separate join request is needed.
    m_state->joined.insert(room + "/" + std::to_string(id));
    return BVPackPeer::ok(c, tableAnswer(room, id));
}

std::optional<std::string> BVPackPeerTableJoin::leave(const BVPackPeer::Command& c)
{
    auto cmd = Common::BVData::bvDataFromString(c.text);
    auto table = cmd ? cmd->node("table") : nullptr;
    if (!table)
        return BVPackPeer::error(c, kErrorNoTable);
    std::lock_guard lock(m_state->lock);
    // Leaving a table that was never joined erases nothing and is still answered with ok.
    m_state->joined.erase(roomOf(table) + "/" + std::to_string(table->attrInt("id")));
    return BVPackPeer::ok(c);
}

} // namespace BV::Test
