/*
 * Plays the server's side of one game table on the test peer. Handlers under the table's path
 * answer the join (client_ready, apply_convention, context), the seat changes and the moves, while
 * the push methods send the events a test wants to stage. Both work on one Config behind one
 * mutex, so a seat taken in a request shows in the next table or users node. The table's requests
 * first pass a common wrapper that deals with a destroyed table, a client not admitted and a
 * scripted failure, in that order.
 */
#include "tests/support/BVPackPeerTable.h"
#include "tests/support/BVPackPeerTableJoin.h"

#include <algorithm>
#include <mutex>
#include <set>

namespace BV::Test {

namespace {
// A player's rating attributes for its user nodes, as the server writes them.
std::string ratingOf(const BVPackPeerTable::Config& k, int32_t uid)
{
    auto it = k.ratings.find(uid);
    // A user without a rating gets no rating attributes at all, instead of zeros.
    if (it == k.ratings.end())
        return {};
    const std::string r = std::to_string(it->second);
    return " rating_total=\"" + r + "\" rating_game=\"" + r + "\"";
}
} // namespace

// Owned by the table object, while the handlers hold weak pointers to it. refused() and
// takeFailure() lock the mutex themselves and must be called without it. path(), childrenOf(),
// usersNode() and table() read the config without locking and expect the caller to hold it; mixing
// the two up means either a deadlock or a data race.
struct BVPackPeerTable::Impl {
    mutable std::mutex mutex;
    Config config;
    std::map<std::string, int32_t> failures;
    std::function<bool(const std::string&)> admitted;
    // The client's leaves of this table counted at its last handshake.
    size_t leaves = 0;
    // The last handshake found the client still seated (it dropped without leaving).
    bool returning = false;

    bool refused() const
    {
        std::function<bool(const std::string&)> check;
        std::string at;
        {
            // The check is copied under the lock and called after it is dropped, so the test's
            // function may itself ask this table for its path or config.
            std::lock_guard lock(mutex);
            check = admitted;
            at = path();
        }
        return check && !check(at);
    }

    std::string path() const
    {
        return "/" + config.handle + "/" + std::to_string(config.room) + "/" + std::to_string(config.id);
    }

    std::optional<int32_t> takeFailure(const std::string& suffix)
    {
        std::lock_guard lock(mutex);
        auto it = failures.find(suffix);
        if (it == failures.end())
            return std::nullopt;
        int32_t code = it->second;
        // A failure is used up by the request that meets it, so the client's next try goes
        // through.
        failures.erase(it);
        return code;
    }

    std::string childrenOf(int32_t uid) const
    {
        auto it = config.userChildren.find(uid);
        return it == config.userChildren.end() ? std::string() : it->second;
    }

    std::string usersNode() const
    {
        std::string out = "<users>";
        for (auto [uid, pid] : config.players)
            out += "<user id=\"" + std::to_string(uid) + "\" places=\"" + std::to_string(pid) + "\"" +
                   ratingOf(config, uid) + "><timer turntime=\"" + std::to_string(config.turnTime) + "\" roundtime=\"" +
                   std::to_string(config.gameTime) + "\"/>" + childrenOf(uid) + "</user>";
        return out + "</users>";
    }

    // `after` gets the commands a returning user is told right after the answer.
    std::string table(std::string* after = nullptr) const
    {
        std::string out = "<table id=\"" + std::to_string(config.id) + "\" room=\"" + std::to_string(config.room) +
                          "\" handle=\"" + config.handle + "\" places=\"" + std::to_string(config.places) +
                          "\" players=\"" + std::to_string(config.players.size()) + "\" ttm=\"" +
                          std::to_string(config.turnTime) + "\" rtm=\"" + std::to_string(config.gameTime) + "\"";
        // An explicit replaceState wins. Otherwise a client that came back to a kept seat gets the
        // state from the rejoin function, and with neither the table shows the plain gameState
        // without the replace attribute.
        std::optional<std::string> state = config.replaceState;
        std::string stored;
        // rejoin, like tableData below, is called with the mutex held, so neither may call back
        // into this table's locking methods.
        if (!state && returning && config.players.count(config.self)) {
            const auto r = config.rejoin ? config.rejoin() : Config::Rejoin{};
            state = r.state;
            stored = r.stored;
            if (after)
                *after = r.after;
        }
        if (state)
            out += " replace=\"1\"";
        out += ">" + usersNode() + "<watchers>";
        for (int32_t w : config.watchers)
            out += "<user id=\"" + std::to_string(w) + "\"/>";
        out += "</watchers><game state=\"" + state.value_or(config.gameState) + "\">" + config.gameChildren + "</game>";
        if (config.tableData)
            out += config.tableData();
        out += stored;
        return out + "</table>";
        return out;
    }
};

namespace {
// The first element of that name in a request's text, as sent.
std::string element(const std::string& text, const std::string& name)
{
    // A plain text search, enough for the small requests a client sends. The closing tag is tried
    // first; without one the element is taken to be self-closing and ends at the next "/>".
    auto at = text.find("<" + name);
    if (at == std::string::npos)
        return {};
    auto close = text.find("</" + name + ">", at);
    // The 3 counts the characters of the closing tag around its name.
    if (close != std::string::npos)
        return text.substr(at, close + name.size() + 3 - at);
    auto end = text.find("/>", at);
    return end == std::string::npos ? std::string() : text.substr(at, end + 2 - at);
}

int32_t attrOf(const std::string& text, const std::string& name)
{
    // The leading space keeps "id" from matching the end of "pid". Here too 3 is for the space,
    // the equals sign and the opening quote.
    auto at = text.find(" " + name + "=\"");
    if (at == std::string::npos)
        return 0;
    // std::stoi stops at the closing quote. It throws on a value that does not begin with a
    // number, so this is for numeric attributes only.
    return std::stoi(text.substr(at + name.size() + 3));
}

// How many times the client has left the table through the lobby.
size_t leavesOf(const BVPackPeer& peer, const BVPackPeerTable::Config& k)
{
    size_t n = 0;
    for (const auto& c : peer.commands("/lobby/table_leave")) {
        const std::string t = element(c.text, "table");
        // Id, room and handle must all agree, so leaving another table does not cost the client
        // its seat at this one.
        if (attrOf(t, "id") == k.id && attrOf(t, "room") == k.room &&
            t.find(" handle=\"" + k.handle + "\"") != std::string::npos)
            ++n;
    }
    return n;
}
} // namespace

BVPackPeerTable::BVPackPeerTable(BVPackPeer& peer, Config config) : m_peer(peer), m_impl(std::make_shared<Impl>())
{
    m_impl->config = std::move(config);
    // The routes are registered under the path as it is now, whereas pushes and holds work it out
    // again at each call. The handle, room and id should therefore stay the same for the table's
    // life.
    const std::string base = m_impl->path();
    std::weak_ptr<Impl> weak = m_impl;
    // Wraps a body with the checks shared by the table's paths. The body is called without the
    // mutex and takes it itself.
    auto answer = [weak](const std::string& suffix, auto body) {
        return [weak, suffix, body](const BVPackPeer::Command& c) -> std::optional<std::string> {
            auto impl = weak.lock();
            // Once the table object has gone, its paths still answer, with a plain ok.
            if (!impl)
                return BVPackPeer::ok(c);
            // Admission is checked before the scripted failure, so a refused request does not use
            // the failure up.
            if (impl->refused())
                return BVPackPeer::error(c, BVPackPeerTableJoin::kErrorNotJoined);
            if (auto code = impl->takeFailure(suffix))
                return BVPackPeer::error(c, *code);
            return body(*impl, c);
        };
    };
    // A plain pointer is enough, since the handler that uses it is registered on that same peer.
    const BVPackPeer* client = &m_peer;
    m_peer.respond(base + "/client_ready", answer("/client_ready", [client](Impl& impl, const BVPackPeer::Command& c) {
                       std::lock_guard lock(impl.mutex);
                       // A table that admits joined clients only is a server's: a client that
                       // left and joined again comes back without its old seat; one that
                       // dropped without leaving finds it kept.
                       const size_t leaves = leavesOf(*client, impl.config);
                       // Say the last handshake counted 0 leaves. If the count is now 1, the
                       // client left on purpose: its seat is dropped and it is not returning. If
                       // the next handshake still counts 1, the connection merely broke: the seat
                       // stays and returning becomes true.
                       if (impl.admitted && leaves > impl.leaves)
                           impl.config.players.erase(impl.config.self);
                       impl.leaves = leaves;
                       // Has to follow the erase above, since it asks whether the seat has
                       // survived.
                       impl.returning = impl.admitted && impl.config.players.count(impl.config.self);
                       const auto& k = impl.config;
                       std::string user = "<user game_id=\"" + std::to_string(k.gameId) + "\" id=\"" +
                                          std::to_string(k.self) + "\" intention=\"" + std::to_string(k.intention) +
                                          "\"";
                       if (k.version)
                           user += " game_version=\"" + *k.version + "\"";
                       return std::optional<std::string>(BVPackPeer::ok(c, user + "/>" + k.convention.value_or("")));
                   }));
    m_peer.respond(base + "/apply_convention",
                   answer("/apply_convention", [](Impl& impl, const BVPackPeer::Command& c) {
                       // The settings are kept as the client wrote them and echoed back, and later
                       // handshakes repeat them after the user element.
                       std::string conv = element(c.text, "convention");
                       std::lock_guard lock(impl.mutex);
                       impl.config.convention = conv;
                       // attrOf gives 0 when the settings name no places, and the configured
                       // number then stands.
                       if (const int32_t places = attrOf(conv, "places"); impl.config.placesFromConvention && places > 0)
                           impl.config.places = places;
                       for (auto [uid, pid] : impl.config.seatedOnSettings)
                           impl.config.players[uid] = pid;
                       return std::optional<std::string>(BVPackPeer::ok(c, conv));
                   }));
    m_peer.respond(base + "/context", answer("/context", [](Impl& impl, const BVPackPeer::Command& c) {
                       std::lock_guard lock(impl.mutex);
                       // Commands for a returning user are joined on behind the answer, so the
                       // client has the table before it is told of anything further.
                       std::string after;
                       const std::string node = impl.table(&after);
                       return std::optional<std::string>(BVPackPeer::ok(c, node) + after);
                   }));
    m_peer.respond(base + "/waiter_to_player",
                   answer("/waiter_to_player", [base](Impl& impl, const BVPackPeer::Command& c) {
                       std::lock_guard lock(impl.mutex);
                       auto& k = impl.config;
                       int32_t pid = attrOf(element(c.text, "place"), "pid");
                       // No place asked for, so the lowest free one is sought: with 1 and 2 taken
                       // at a table of four, the loop stops at 3.
                       if (pid < 1) {
                           std::set<int32_t> taken;
                           for (auto [u, p] : k.players)
                               taken.insert(p);
                           for (pid = 1; taken.count(pid) && pid <= k.places; ++pid) {
                           }
                       }
                       k.players[k.self] = pid;
                       // The client has sat down anew, so later table nodes must not show it the
                       // state of an interrupted game.
                       impl.returning = false;
                       const std::string self = BVPackPeerTable::user(k.self) ;
                       std::string seat = "<user id=\"" + std::to_string(k.self) + "\" places=\"" +
                                          std::to_string(pid) + "\"" + ratingOf(k, k.self) + "/>";
                       // The table_update goes ahead of the answer in the same text, so the client
                       // learns of its seat as a player_add before its own request is confirmed.
                       return std::optional<std::string>("<cmd_stc path=\"" + base + "/table_update\"><player_add>" +
                                                         seat + "</player_add></cmd_stc>" + BVPackPeer::ok(c, seat));
                   }));
    m_peer.respond(base + "/waiter_to_watcher",
                   answer("/waiter_to_watcher", [](Impl& impl, const BVPackPeer::Command& c) {
                       std::lock_guard lock(impl.mutex);
                       impl.config.watchers.push_back(impl.config.self);
                       return std::optional<std::string>(BVPackPeer::ok(c, impl.table()));
                   }));
    // A watcher sits down, at the place asked for or else the first free one; a player stands
    // up to watch. The answer is the table as it is after the change.
    m_peer.respond(base + "/watcher_to_player",
                   answer("/watcher_to_player", [](Impl& impl, const BVPackPeer::Command& c) {
                       std::lock_guard lock(impl.mutex);
                       auto& k = impl.config;
                       std::set<int32_t> taken;
                       // The client's own seat is not counted as taken, so asking for the place it
                       // already has succeeds.
                       for (auto [u, p] : k.players)
                           if (u != k.self)
                               taken.insert(p);
                       // The place number is read from "id" here, while waiter_to_player reads it
                       // from "pid".
                       int32_t pid = attrOf(element(c.text, "place"), "id");
                       // A place out of range or already taken is no error; the first free one is
                       // given instead.
                       if (pid < 1 || pid > k.places || taken.count(pid))
                           for (pid = 1; pid <= k.places && taken.count(pid); ++pid) {
                           }
                       // The search passes the last place only when all are taken: with two places
                       // and both filled by others, pid ends at 3.
                       if (pid > k.places)
                           return std::optional<std::string>(BVPackPeer::error(c, kErrorTableFull));
                       // Done before the table is written, so the answer does not list the client
                       // as watcher and player at once.
                       k.watchers.erase(std::remove(k.watchers.begin(), k.watchers.end(), k.self), k.watchers.end());
                       k.players[k.self] = pid;
                       impl.returning = false;
                       return std::optional<std::string>(BVPackPeer::ok(c, impl.table()));
                   }));
    m_peer.respond(base + "/player_to_watcher",
                   answer("/player_to_watcher", [](Impl& impl, const BVPackPeer::Command& c) {
                       std::lock_guard lock(impl.mutex);
                       auto& k = impl.config;
                       k.players.erase(k.self);
                       // The test for presence keeps a repeated request from listing the client
                       // twice.
                       if (std::find(k.watchers.begin(), k.watchers.end(), k.self) == k.watchers.end())
                           k.watchers.push_back(k.self);
                       return std::optional<std::string>(BVPackPeer::ok(c, impl.table()));
                   }));
    // These requests need no change to the table and get a bare ok. They still go through the
    // wrapper, so failNext and admitOnly work on them.
    for (const char* s : {"/game_ready", "/game_accept", "/round_accept", "/round_decline", "/turn_make",
                          "/surrender_request2", "/draw_request", "/draw_accept", "/draw_decline"})
        m_peer.respond(base + s, answer(s, [](Impl& impl, const BVPackPeer::Command& c) {
                           return std::optional<std::string>(BVPackPeer::ok(c));
                       }));
    m_peer.respond("/lobby/table_status", [weak](const BVPackPeer::Command& c) -> std::optional<std::string> {
        auto impl = weak.lock();
        if (!impl)
            return BVPackPeer::ok(c);
        // This path belongs to the lobby and is not wrapped: admission is not checked, and
        // failNext needs the full path "/lobby/table_status" as its suffix.
        if (auto code = impl->takeFailure("/lobby/table_status"))
            return BVPackPeer::error(c, *code);
        std::lock_guard lock(impl->mutex);
        // The id is echoed from the request, but the status is this table's, whichever id was
        // asked about.
        const int32_t id = attrOf(element(c.text, "table"), "id");
        return BVPackPeer::ok(c, "<table id=\"" + std::to_string(id) + "\" status=\"" + impl->config.status + "\"/>");
    });
}

BVPackPeerTable::~BVPackPeerTable() = default;

std::string BVPackPeerTable::path() const
{
    std::lock_guard lock(m_impl->mutex);
    return m_impl->path();
}

BVPackPeerTable::Config BVPackPeerTable::config() const
{
    std::lock_guard lock(m_impl->mutex);
    return m_impl->config;
}

void BVPackPeerTable::setConfig(const Config& config)
{
    std::lock_guard lock(m_impl->mutex);
    // Replaces everything at once, seats and watchers included. To change one field, start from a
    // copy got with config(). Pending failures and the handshake's memory of leaves are kept apart
    // and remain.
    m_impl->config = config;
}

void BVPackPeerTable::failNext(const std::string& suffix, int32_t code)
{
    std::lock_guard lock(m_impl->mutex);
    // One failure is kept for each suffix, so a second call before the request comes replaces the
    // code of the first.
    m_impl->failures[suffix] = code;
}

void BVPackPeerTable::admitOnly(std::function<bool(const std::string& tablePath)> admitted)
{
    std::lock_guard lock(m_impl->mutex);
    // Setting a check also turns on the rules for returning clients in client_ready; with an empty
    // function, everyone is admitted and nobody counts as returning.
    m_impl->admitted = std::move(admitted);
}

void BVPackPeerTable::hold(const std::string& suffix)
{
    m_peer.holdPath(path() + suffix);
}

void BVPackPeerTable::release(const std::string& suffix)
{
    m_peer.answerPath(path() + suffix);
}

std::string BVPackPeerTable::tableNode() const
{
    std::lock_guard lock(m_impl->mutex);
    return m_impl->table();
}

bool BVPackPeerTable::push(const std::string& suffix, const std::string& payload)
{
    return m_peer.push(path() + suffix, payload);
}

std::string BVPackPeerTable::user(int32_t uid, const std::string& inner)
{
    // user(5) gives a self-closing element; with inner text the element is opened and closed
    // around it.
    return "<user id=\"" + std::to_string(uid) + "\"" + (inner.empty() ? "/>" : ">" + inner + "</user>");
}

bool BVPackPeerTable::roundBegin()
{
    std::string users;
    {
        // The lock ends with this block because push() calls path(), which takes the same mutex;
        // holding on to it would deadlock.
        std::lock_guard lock(m_impl->mutex);
        users = m_impl->usersNode();
    }
    return push("/round_begin", users + "<game state=\"round_run\"/>");
}

bool BVPackPeerTable::roundEnd()
{
    std::string users;
    {
        std::lock_guard lock(m_impl->mutex);
        users = m_impl->usersNode();
    }
    return push("/round_end", users);
}

bool BVPackPeerTable::turnOffer(const std::vector<int32_t>& uids)
{
    // Works on a copy of the config, so no lock is held while the text is built and pushed.
    const auto k = config();
    auto node = [&](int32_t uid) {
        return "<user id=\"" + std::to_string(uid) + "\"" + ratingOf(k, uid) + "><timer turntime=\"" +
               std::to_string(k.turnTime) + "\" roundtime=\"" + std::to_string(k.gameTime) + "\"/></user>";
    };
    // A single player is offered the turn in a bare user element, several in one users element. An
    // empty list sends a users element with nothing in it.
    if (uids.size() == 1)
        return push("/turn_offer", node(uids[0]));
    std::string users = "<users>";
    for (int32_t uid : uids)
        users += node(uid);
    return push("/turn_offer", users + "</users>");
}

bool BVPackPeerTable::turnMade(int32_t uid)
{
    const auto k = config();
    std::string payload;
    // Each seated player is sent with fresh timers, side by side without a users element around
    // them. The turn goes to the one who moved, so a uid that is not seated produces an update
    // without a turn.
    for (auto [u, p] : k.players)
        payload += "<user id=\"" + std::to_string(u) + "\"" + ratingOf(k, u) + "><timer turntime=\"" +
                   std::to_string(k.turnTime) + "\" roundtime=\"" + std::to_string(k.gameTime) + "\"/>" +
                   (u == uid ? "<turn card=\"11\"/>" : "") + "</user>";
    return push("/turn_make", payload);
}

bool BVPackPeerTable::playerAdd(int32_t uid, int32_t pid)
{
    {
        // The seat is stored before the push, so a client that asks for the table on hearing of
        // the new player finds it there.
        std::lock_guard lock(m_impl->mutex);
        m_impl->config.players[uid] = pid;
    }
    return push("/table_update", "<player_add><user id=\"" + std::to_string(uid) + "\" places=\"" +
                                     std::to_string(pid) + "\"/></player_add>");
}

bool BVPackPeerTable::playerDel(int32_t uid)
{
    {
        // As with playerAdd, the config changes first and the lock is released before pushing.
        std::lock_guard lock(m_impl->mutex);
        m_impl->config.players.erase(uid);
    }
    return push("/table_update", "<player_del>" + user(uid) + "</player_del>");
}

bool BVPackPeerTable::gameEnd(const std::vector<std::pair<int32_t, std::string>>& results, double rate)
{
    std::string users = "<users>";
    // Every player gets the same rate_after; gameEndRows is for results where cash and rates
    // differ by player. Neither changes the config, so seats and ratings stay as they were after
    // the game.
    for (const auto& [uid, word] : results)
        users += user(uid, "<result result=\"" + word + "\" rate_after=\"" + std::to_string(rate) + "\"/>");
    return push("/game_end", users + "</users>");
}

bool BVPackPeerTable::gameEndRows(const std::vector<EndRow>& rows)
{
    std::string users = "<users>";
    for (const auto& r : rows)
        users += user(r.uid, "<result result=\"" + r.word + "\" cash=\"" + std::to_string(r.cash) +
                                 "\" rate_before=\"" + std::to_string(r.rateBefore) + "\" rate_after=\"" +
                                 std::to_string(r.rateAfter) + "\"/>");
    return push("/game_end", users + "</users>");
}

} // namespace BV::Test
