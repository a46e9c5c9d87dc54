/*
 * Keeps an in-memory lobby of rooms, tables and user counts, and turns it into the XML of command
 * answers and pushes. The constructor registers a responder for each lobby command; a test fills
 * the state through the setters and then calls a push method, since changing the state sends
 * nothing by itself. Answers and pushes share the same XML builders, so both show the state as it
 * is when they are built. Two locks are involved: one shared with the responders guards the
 * object's lifetime, the other guards the lobby data and is released before the peer is asked to
 * push.
 */
#include "tests/support/BVPackPeerLobby.h"

#include <algorithm>
#include <regex>
#include <vector>

namespace BV::Test {

namespace {

// Takes the first match after the first '>', or in the whole text when there is none. A missing
// attribute and an empty one both give the empty string. The name goes into the pattern unescaped,
// so it must hold no regex characters.
std::string attrOf(const std::string& text, const std::string& name)
{
    std::smatch m;
    std::regex re("\\b" + name + "=\"([^\"]*)\"");
    // Attributes of the payload element, not of the request element around it.
    auto inner = text.find('>');
    std::string payload = inner == std::string::npos ? text : text.substr(inner);
    return std::regex_search(payload, m, re) ? m[1].str() : std::string();
}

// The ids of a ","-separated list; none for the empty text.
std::vector<std::string> split(const std::string& list)
{
    std::vector<std::string> out;
    // The test on the list makes empty text give no ids instead of one empty id. A trailing comma
    // still adds an empty entry: "7," gives "7" and "".
    for (size_t start = 0; !list.empty();) {
        size_t at = list.find(',', start);
        out.push_back(list.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos)
            break;
        start = at + 1;
    }
    return out;
}

} // namespace

void BVPackPeerLobby::serve(const std::string& path, BVPackPeer::Responder responder)
{
    // The lambda owns a share of the lifetime record, so its mutex and flag stay valid even when
    // the peer calls it after this object is gone.
    m_peer.respond(path, [alive = m_alive, responder = std::move(responder)](
                             const BVPackPeer::Command& c) -> std::optional<std::string> {
        // Held while the responder runs, which makes the destructor wait for it. The mutex is not
        // recursive, so a responder must not destroy this object.
        std::lock_guard lock(alive->lock);
        if (!alive->alive)
            return std::nullopt;
        return responder(c);
    });
}

BVPackPeerLobby::~BVPackPeerLobby()
{
    std::lock_guard lock(m_alive->lock);
    m_alive->alive = false;
}

BVPackPeerLobby::BVPackPeerLobby(BVPackPeer& peer) : m_peer(peer)
{
    // The inner block releases the data lock before tablesXml takes it again; holding it across
    // that call would lock a non-recursive mutex twice. Unknown rooms are entered too and get an
    // empty table list.
    serve("/lobby/room_enter", [this](const BVPackPeer::Command& c) {
        {
            std::lock_guard lock(m_lock);
            m_entered.insert(roomPathOf(c));
        }
        return BVPackPeer::ok(c, tablesXml(roomPathOf(c)));
    });
    serve("/lobby/room_info2", [this](const BVPackPeer::Command& c) {
        return BVPackPeer::ok(c, "<room>" + tablesXml(roomPathOf(c)) + "</room>");
    });
    serve("/lobby/room_leave", [this](const BVPackPeer::Command& c) {
        std::lock_guard lock(m_lock);
        m_entered.erase(roomPathOf(c));
        return BVPackPeer::ok(c);
    });
    serve("/lobby/lobby_return", [](const BVPackPeer::Command& c) { return BVPackPeer::ok(c); });
    serve("/lobby/point_info", [this](const BVPackPeer::Command& c) {
        return BVPackPeer::ok(c, "<point info=\"" + pointInfo() + "\"/>");
    });
    serve("/lobby/table_info2", [this](const BVPackPeer::Command& c) { return tableInfoAnswer(c); });
}

std::string BVPackPeerLobby::tableInfoAnswer(const BVPackPeer::Command& c) const
{
    // Here the room is in "room" and "id" is the table, whereas the room commands carry the room
    // in "id".
    const std::string path = "/" + attrOf(c.text, "handle") + "/" + attrOf(c.text, "room");
    const int32_t id = std::atoi(attrOf(c.text, "id").c_str());
    std::lock_guard lock(m_lock);
    auto room = m_rooms.find(path);
    if (room == m_rooms.end() || !room->second.count(id))
        return BVPackPeer::error(c, 3);
    return BVPackPeer::ok(c, fullTableXml(id, room->second.at(id)));
}

std::string BVPackPeerLobby::roomPathOf(const BVPackPeer::Command& c)
{
    return "/" + attrOf(c.text, "handle") + "/" + attrOf(c.text, "id");
}

// Writes 17 fields, the first left empty; turn time precedes game time, the reverse of the
// parameters. For example, desc(2, "7,9", 50) gives ";2;2;7,9;;;50;0;0;0;1;0;0;;;;".
std::string BVPackPeerLobby::desc(int32_t places, const std::string& players, int32_t bet, bool isPrivate,
                                  bool observe, int32_t gameTime, int32_t turnTime)
{
    // waiters; places; player count; players; exiters; watchers; bet; chip price; chip count;
    // private; observe; turn time; game time; ratings; -; rates; custom
    const int32_t count = players.empty() ? 0 : 1 + static_cast<int32_t>(std::count(players.begin(), players.end(), ','));
    return ";" + std::to_string(places) + ";" + std::to_string(count) + ";" + players + ";;;" + std::to_string(bet) +
           ";0;0;" + (isPrivate ? "1" : "0") + ";" + (observe ? "1" : "0") + ";" + std::to_string(turnTime) + ";" + std::to_string(gameTime) + ";;;;";
}

void BVPackPeerLobby::setTable(const std::string& roomPath, int32_t id, Table table)
{
    std::lock_guard lock(m_lock);
    m_rooms[roomPath][id] = std::move(table);
}

// Does nothing to an unknown table. A later pushSet for the id returns false, while pushDel still
// works because it needs only the id.
void BVPackPeerLobby::dropTable(const std::string& roomPath, int32_t id)
{
    std::lock_guard lock(m_lock);
    m_rooms[roomPath].erase(id);
}

void BVPackPeerLobby::setUsers(const std::string& dottedPath, int32_t users)
{
    std::lock_guard lock(m_lock);
    m_users[dottedPath] = users;
}

// Takes no lock itself: callers hold the data lock, as the table is a reference into the room map.
std::string BVPackPeerLobby::tableXml(int32_t id, const Table& t) const
{
    if (!t.seated)
        return "<table id=\"" + std::to_string(id) + "\" desc=\"" + t.desc + "\" status=\"" + t.status + "\"/>";
    // Field 3 becomes "place=user" entries separated by ":".
    std::string desc2 = t.desc;
    size_t start = 0;
    // Steps past three semicolons: in ";2;2;7,9;;;50" start moves to 1, 3 and 5, where "7,9"
    // begins and becomes "1=7:2=9". With fewer separators the description stays unchanged.
    for (int field = 0; field < 3 && start != std::string::npos; ++field) {
        start = desc2.find(';', start);
        if (start != std::string::npos)
            ++start;
    }
    if (start != std::string::npos) {
        const size_t end = desc2.find(';', start);
        std::string seats;
        int32_t place = 0;
        for (const auto& uid : split(desc2.substr(start, end == std::string::npos ? std::string::npos : end - start)))
            seats += (seats.empty() ? "" : ":") + std::to_string(++place) + "=" + uid;
        desc2.replace(start, end == std::string::npos ? std::string::npos : end - start, seats);
    }
    return "<table id=\"" + std::to_string(id) + "\" desc2=\"" + desc2 + "\" users=\"\" status=\"" + t.status + "\"/>";
}

std::string BVPackPeerLobby::fullTableXml(int32_t id, const Table& t) const
{
    // The full node carries the description's fields as attributes of their own.
    std::vector<std::string> f;
    for (size_t start = 0;;) {
        size_t at = t.desc.find(';', start);
        f.push_back(t.desc.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos)
            break;
        start = at + 1;
    }
    // Pads short descriptions with empty fields so that the fixed indexes below stay in range.
    f.resize(17);
    // Players sit in list order from place 1.
    std::string users, watchers;
    int32_t place = 0;
    for (const auto& uid : split(f[3]))
        users += "<user id=\"" + uid + "\" places=\"" + std::to_string(++place) + "\"/>";
    for (const auto& uid : split(f[5]))
        watchers += "<user id=\"" + uid + "\"/>";
    return "<table id=\"" + std::to_string(id) + "\" places=\"" + f[1] + "\" players=\"" + f[2] + "\" bet=\"" + f[6] +
           "\" private=\"" + f[9] + "\" observe=\"" + f[10] + "\" rtm=\"" + f[12] + "\" custom=\"\" status=\"" +
           t.status + "\"><users>" + users + "</users><watchers>" + watchers + "</watchers></table>";
}

std::string BVPackPeerLobby::tablesXml(const std::string& roomPath) const
{
    std::lock_guard lock(m_lock);
    std::string out = "<tables>";
    if (auto room = m_rooms.find(roomPath); room != m_rooms.end())
        for (const auto& [id, t] : room->second)
            out += tableXml(id, t);
    return out + "</tables>";
}

std::string BVPackPeerLobby::pointInfo() const
{
    std::lock_guard lock(m_lock);
    std::string out;
    for (const auto& [path, users] : m_users)
        out += (out.empty() ? "" : ";") + path + ":" + std::to_string(users);
    return out;
}

// Builds the XML under the lock and pushes after releasing it, because pushRoom locks the same
// mutex. Also returns false when the table is not stored.
bool BVPackPeerLobby::pushSet(const std::string& roomPath, int32_t id)
{
    std::string xml;
    {
        std::lock_guard lock(m_lock);
        auto room = m_rooms.find(roomPath);
        if (room == m_rooms.end() || !room->second.count(id))
            return false;
        xml = tableXml(id, room->second.at(id));
    }
    return pushRoom(roomPath, "<table_set>" + xml + "</table_set>");
}

// Sends the id alone and does not check the table; table_info2 answers an error for it until
// setTable has stored it.
bool BVPackPeerLobby::pushAdd(const std::string& roomPath, int32_t id)
{
    return pushRoom(roomPath, "<table_add><table id=\"" + std::to_string(id) + "\"/></table_add>");
}

bool BVPackPeerLobby::pushDel(const std::string& roomPath, int32_t id)
{
    return pushRoom(roomPath, "<table_del><table id=\"" + std::to_string(id) + "\"/></table_del>");
}

// Entered rooms are recorded even while this is off, so a room entered earlier counts once it is
// turned on.
void BVPackPeerLobby::requireEnter(bool on)
{
    std::lock_guard lock(m_lock);
    m_requireEnter = on;
}

bool BVPackPeerLobby::pushRoom(const std::string& roomPath, const std::string& payload)
{
    {
        std::lock_guard lock(m_lock);
        if (m_requireEnter && !m_entered.count(roomPath))
            return false;
    }
    return m_peer.push(roomPath + "/room_update", payload);
}

// Sends all stored counts, not just changed ones, and is not subject to requireEnter.
bool BVPackPeerLobby::pushLobbyUpdate()
{
    return m_peer.push("/lobby/lobby_update", "<handle_set><point info=\"" + pointInfo() + "\"/></handle_set>");
}

} // namespace BV::Test
