/*
 * Runs the shared half of a two-player board table, either for one client through the peer's
 * responders or for a harness through request(). Both ways take m_mutex and call the derived
 * game's hooks, which in turn use the helpers here for user lists, clocks, colours and results. A
 * game reads its settings, fills the banks and deals; then moves are charged against the banks
 * until a result, a give-up, an agreed draw or lost time ends it. Sides are 1 and 2, so the
 * opposite side is 3 minus the side. Locks are taken in the order m_alive->lock, m_mutex,
 * m_rejoinMutex.
 */
#include "tests/service/BVServiceBoardTable.h"

#include "core/BVData.h"
#include "tests/service/BVServiceLobby.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <regex>
#include <utility>

namespace BV::Test {

namespace {

// Only differences between two readings mean anything, as the steady clock's epoch is arbitrary;
// it does not jump when the wall clock is set.
int64_t steadyMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The table's listing tells the clocks of its convention, so the seats' clocks start from them.
void clocksOf(BVPackPeerTable::Config& k, const std::string& convention)
{
    // A convention that does not parse leaves the clocks of `k` as they were.
    if (auto c = Common::BVData::bvDataFromString(convention)) {
        // A clock of 0 or below counts as one second: turntime="0" gives 1.
        k.turnTime = std::max(1, c->attrInt("turntime"));
        k.gameTime = std::max(1, c->attrInt("roundtime"));
    }
}

// Follows the order of m_bankMs: side 1 is slot 0, any other value slot 1.
size_t sideIndex(int32_t side)
{
    return side == 1 ? 0 : 1;
}
} // namespace

BVServiceBoardTable::BVServiceBoardTable(BVPackPeer& service, BVPackPeerTableJoin& joins, const std::string& handle,
                                         int32_t gameId, int32_t other, const std::string& convention, Creator creator)
    : m_peer(&service), m_convention(convention), m_random(m_seed), m_now(steadyMs), m_defaultConvention(convention)
{
    BVPackPeerTable::Config k;
    k.handle = handle;
    k.room = 1;
    k.id = 1;
    k.gameId = gameId;
    k.places = 2;
    clocksOf(k, m_convention);
    if (creator == Creator::Client) {
        // The client takes the first seat, the service's player the second once the settings are in.
        k.id = ServiceLobby::kCreatedTable;
        // k.convention stays unset here, and the service's player is seated by the settings'
        // arrival, not by k.players. m_uids keeps seat order in both branches, so m_client is the
        // client's index in it.
        k.seatedOnSettings = {{other, 2}};
        m_uids = {k.self, other};
        m_client = 0;
        m_clientCreates = true;
    } else {
        k.players = {{other, 1}};
        k.convention = m_convention;
        // Both users are listed from the start, although only the service's player is seated yet.
        m_uids = {other, k.self};
        m_client = 1;
    }
    m_bot = true;
    // Reads a copy kept under its own mutex, so the table can ask for it without waiting for a
    // game hook that holds m_mutex.
    k.rejoin = [this] {
        BVPackPeerTable::Config::Rejoin r;
        std::lock_guard<std::mutex> lock(m_rejoinMutex);
        r.state = m_rejoin.state;
        r.after = m_rejoin.after;
        return r;
    };
    m_table = std::make_unique<BVPackPeerTable>(service, k);
    m_table->admitOnly(joins.admission());
    joins.addTable(m_table->path());
    m_base = m_table->path();
    // The responders reach the game's hooks only once a client asks, after construction.
    service.respond(m_base + "/game_ready", [this, alive = m_alive](const BVPackPeer::Command& c)
                        -> std::optional<std::string> {
        // The lambda owns a share of m_alive, so the flag can be read even when the table object
        // is gone. The lock is held until the answer is built, which makes stop() wait for it;
        // nothing of `this` may be touched before the flag is checked.
        std::lock_guard<std::mutex> live(alive->lock);
        if (!alive->alive)
            return std::nullopt;
        std::lock_guard<std::mutex> lock(m_mutex);
        auto out = answerReady();
        publish();
        return BVPackPeer::ok(c) + out;
    });
    service.respond(m_base + "/turn_make", [this, alive = m_alive](const BVPackPeer::Command& c)
                        -> std::optional<std::string> {
        std::lock_guard<std::mutex> live(alive->lock);
        if (!alive->alive)
            return std::nullopt;
        std::lock_guard<std::mutex> lock(m_mutex);
        bool refused = false;
        auto out = answerTurn(clientUid(), c.text, refused);
        publish();
        // A refused record is answered by the error alone; whatever text came with it is dropped.
        return refused ? BVPackPeer::error(c, 400) : BVPackPeer::ok(c) + out;
    });
    // A give-up ends the game at once; a draw offer goes to the service's player, whose answer
    // the table hears (a draw taken ends the game drawn). Either is refused once no game runs.
    service.respond(m_base + "/surrender_request2", [this, alive = m_alive](const BVPackPeer::Command& c)
                        -> std::optional<std::string> {
        std::lock_guard<std::mutex> live(alive->lock);
        if (!alive->alive)
            return std::nullopt;
        std::lock_guard<std::mutex> lock(m_mutex);
        auto out = gameRunning() ? surrender(clientUid()) : std::string();
        // Empty text means that no game runs or that the game has no give-up.
        if (out.empty())
            return BVPackPeer::error(c, 400);
        publish();
        return BVPackPeer::ok(c) + out;
    });
    service.respond(m_base + "/draw_request", [this, alive = m_alive](const BVPackPeer::Command& c)
                        -> std::optional<std::string> {
        std::lock_guard<std::mutex> live(alive->lock);
        if (!alive->alive)
            return std::nullopt;
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!gameRunning() || !drawsAllowed())
            return BVPackPeer::error(c, 400);
        const std::string bot = "<user id=\"" + std::to_string(creatorUid()) + "\"/>";
        // A declined offer changes nothing in the game, so there is nothing to publish.
        if (!botTakesDraw())
            return BVPackPeer::ok(c) + command("/draw_decline", bot);
        auto out = agreeDraw();
        if (out.empty())
            return BVPackPeer::error(c, 400);
        publish();
        // The acceptance goes before the round's end, so the client learns why the game stops
        // before it hears the result.
        return BVPackPeer::ok(c) + command("/draw_accept", bot) + out;
    });
}

// Leaves m_peer and m_table null and m_bot false, so publish(), serveCreate() and expire() do
// nothing for a script and no seat counts as the service's player. m_client stays 1: the "client"
// is the user of seat 2.
BVServiceBoardTable::BVServiceBoardTable(const std::string& tablePath, std::vector<int32_t> users,
                                         const std::string& convention)
    : m_base(tablePath), m_convention(convention), m_random(m_seed), m_uids(std::move(users)), m_now(steadyMs)
{
    // Users 11, 12, 13 give seats 11 and 12 and the watcher 13. The watchers must be copied before
    // the resize cuts them off; with fewer than two users the free seats hold 0.
    if (m_uids.size() > 2)
        m_watchers.assign(m_uids.begin() + 2, m_uids.end());
    m_uids.resize(2, 0);
}

BVServiceBoardTable::~BVServiceBoardTable()
{
    // The derived class's part is already destroyed here, so its hooks can't be relied on any
    // more; that is why the owner has to call stop() earlier.
    stop();
}

void BVServiceBoardTable::stop()
{
    // Responders hold this lock while they answer, so getting it means none is running. Calling
    // stop() from inside a responder would deadlock, as the mutex is not recursive.
    std::lock_guard<std::mutex> live(m_alive->lock);
    m_alive->alive = false;
}

BVTableScript::Reply BVServiceBoardTable::request(int32_t user, const std::string& suffix, const std::string& text)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Reply r;
    std::string heard;
    std::string others; // what the seats but the requester hear besides
    // Watchers are not in m_uids, so their requests are refused too.
    if (std::find(m_uids.begin(), m_uids.end(), user) == m_uids.end()) {
        r.error = 400; // not seated at this table
    } else if (suffix == "/game_ready") {
        // A seat that says ready twice counts once, so one client can't start the game alone.
        if (std::find(m_ready.begin(), m_ready.end(), user) == m_ready.end())
            m_ready.push_back(user);
        if (m_ready.size() == m_uids.size()) {
            // Emptied before the game begins, so both seats must say ready again for the next one.
            m_ready.clear();
            heard = answerReady();
        }
    } else if (suffix == "/turn_make") {
        bool refused = false;
        heard = answerTurn(user, text, refused);
        r.error = refused ? 400 : 0;
    } else if (suffix == "/surrender_request2") {
        heard = gameRunning() ? surrender(user) : std::string();
        r.error = heard.empty() ? 400 : 0;
        // A give-up also drops a draw offer still waiting, which would otherwise block offers in
        // the next game.
        if (!heard.empty())
            m_drawOfferedBy = 0;
    } else if (suffix == "/draw_request") {
        // The other seat is asked; one offer at a time.
        if (!gameRunning() || !drawsAllowed() || m_drawOfferedBy != 0) {
            r.error = 400;
        } else {
            m_drawOfferedBy = user;
            others = command(suffix, "<user id=\"" + std::to_string(user) + "\"/>");
        }
    } else if (suffix == "/draw_accept" || suffix == "/draw_decline") {
        // Only the seat asked answers, once; a draw taken ends the game drawn.
        if (!gameRunning() || m_drawOfferedBy == 0 || m_drawOfferedBy == user) {
            // The seat that made the offer can't answer it itself.
            r.error = 400;
        } else {
            m_drawOfferedBy = 0;
            others = command(suffix, "<user id=\"" + std::to_string(user) + "\"/>");
            if (suffix == "/draw_accept")
                heard = agreeDraw();
        }
    } else {
        r.error = 400;
    }
    // The requester gets `heard` but not `others`. When seat 1 offers a draw, seat 2 and the
    // watchers hear "/draw_request" while seat 1's entry is an empty string. A refused request
    // leaves all entries empty.
    for (int32_t uid : m_uids)
        r.heard[uid] = (uid == user ? std::string() : others) + heard;
    for (int32_t uid : m_watchers)
        r.heard[uid] = others + heard;
    return r;
}

void BVServiceBoardTable::configure(uint32_t seed, const std::string& convention)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_seed = seed;
    m_random.seed(seed);
    // The seats' dice are built again from the new seed at their next throw.
    m_seatDice.clear();
    m_convention = convention;
    if (!m_table)
        return;
    // readSettings() prefers the table's convention to m_convention, so the new one has to be
    // written in both places.
    auto k = m_table->config();
    k.convention = convention;
    clocksOf(k, convention);
    m_table->setConfig(k);
}

void BVServiceBoardTable::serveCreate(BVPackPeerTableJoin& joins)
{
    // Does nothing for a script or for a table the service's player created.
    if (!m_table || !m_clientCreates)
        return;
    const auto k = m_table->config();
    joins.setCreate("/" + k.handle + "/" + std::to_string(k.room), k.id, [this, alive = m_alive] {
        std::lock_guard<std::mutex> live(alive->lock);
        if (!alive->alive)
            return;
        std::lock_guard<std::mutex> lock(m_mutex);
        auto fresh = m_table->config();
        // With no convention in the config, readSettings() falls back to m_convention, which is
        // set to the default below until the creator applies its own.
        fresh.convention.reset();
        fresh.players.clear();
        fresh.watchers.clear();
        fresh.userChildren.clear();
        fresh.gameChildren.clear();
        m_table->setConfig(fresh);
        m_convention = m_defaultConvention;
        m_ready.clear();
        m_seatDice.clear();
        // Back to the start of the seed's sequence, so a table handed out again throws the same
        // dice as the first.
        m_random.seed(m_seed);
        // Runs under m_mutex, so a game's restart() must not take it again.
        restart();
        std::lock_guard<std::mutex> rejoin(m_rejoinMutex);
        m_rejoin = Rejoin{};
    });
}

bool BVServiceBoardTable::wordTrue(const std::optional<std::string>& v)
{
    // Only these exact spellings count; "True" or an absent attribute is false.
    return v && (*v == "1" || *v == "true" || *v == "yes");
}

int32_t BVServiceBoardTable::seatDie(int32_t uid)
{
    auto& dice = m_seatDice[uid];
    // Built at the seat's first throw and kept, so later throws continue its sequence. With seed
    // 7, user 12 gets a generator seeded with 19, whatever the other seat throws.
    if (!dice)
        dice = std::make_unique<std::mt19937>(m_seed + static_cast<uint32_t>(uid));
    return std::uniform_int_distribution<int32_t>(1, 6)(*dice);
}

void BVServiceBoardTable::setClock(std::function<int64_t()> nowMs)
{
    // m_offeredAt keeps the old clock's reading, so a clock changed during an offer would measure
    // a meaningless span.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_now = std::move(nowMs);
}

bool BVServiceBoardTable::expire()
{
    std::string out;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_peer || !gameRunning() || !clientOffered())
            return false;
        const int32_t side = clientColor();
        auto& bank = m_bankMs[sideIndex(side)];
        // A turn time of 30 s and a bank of 12000 ms allow 42000 ms: an offer exactly that old
        // still stands, one of 42001 ms is lost.
        const int64_t allowed = int64_t(m_turnSeconds) * 1000 + std::max<int64_t>(0, bank);
        if (now() - m_offeredAt <= allowed)
            return false;
        out = timeLost(side);
        // A game without clocks returns no text, and its offer stays open.
        if (out.empty())
            return false;
        bank = 0;
        publish();
    }
    // Sent once m_mutex is released, so a responder that needs it is not held up by the send.
    return m_peer->send(out);
}

void BVServiceBoardTable::startBanks()
{
    // Uses m_gameSeconds, so readSettings() must have run for this game first.
    m_bankMs[0] = m_bankMs[1] = int64_t(m_gameSeconds) * 1000;
}

bool BVServiceBoardTable::chargeTime(int32_t side)
{
    auto& bank = m_bankMs[sideIndex(side)];
    // Only the time beyond the free turn time is taken. With 30 s free and a bank of 300000 ms, a
    // move after 42 s leaves 288000; one after 20 s leaves the bank whole. A bank of exactly 0 is
    // still in time.
    bank -= std::max<int64_t>(0, now() - m_offeredAt - int64_t(m_turnSeconds) * 1000);
    return bank >= 0;
}

int64_t BVServiceBoardTable::bankMs(int32_t side) const
{
    // chargeTime() can leave the stored bank below zero; the clamp keeps that out of the messages.
    return std::max<int64_t>(0, m_bankMs[sideIndex(side)]);
}

BVServiceBoardTable::Settings BVServiceBoardTable::readSettings()
{
    // Settings applied at the table win; without them the convention held here stands.
    if (m_table)
        m_convention = m_table->config().convention.value_or(m_convention);
    auto convention = Common::BVData::bvDataFromString(m_convention);
    // An empty node stands in for text that does not parse, so the reads below and the game's own
    // need no null check.
    if (!convention)
        convention = Common::BVData::bvData("convention");
    Settings s;
    // The creator's colour is read as the client reads it: 1 is white, anything else black.
    s.creatorColor = convention->attrInt("color") == 1 ? 1 : 2;
    s.swap = wordTrue(convention->attrStr("swapsides"));
    s.layout = convention->attrInt("config");
    s.convention = convention;
    m_turnSeconds = std::max(1, convention->attrInt("turntime"));
    m_gameSeconds = std::max(1, convention->attrInt("roundtime"));
    if (m_print)
        std::cout << "service: " << m_base << " plays " << m_convention << std::endl;
    return s;
}

int32_t BVServiceBoardTable::clientColorFor(const Settings& s, int32_t games) const
{
    const int32_t client = m_clientCreates ? s.creatorColor : 3 - s.creatorColor;
    // `games` counts the games begun before this one, so sides change on the second, fourth and so
    // on. A client of colour 1 with swap on plays 1, 2, 1.
    return s.swap && games % 2 == 1 ? 3 - client : client;
}

Common::BVDataPtr BVServiceBoardTable::turnOf(const Common::BVDataPtr& cmd)
{
    // Accepts null, so the result of a failed parse can be passed straight in.
    if (!cmd)
        return nullptr;
    if (cmd->isName("turn"))
        return cmd;
    // Searches depth first and takes the first `turn` found, so how deeply the client wraps its
    // record doesn't matter.
    for (int32_t i = 0; i < cmd->nodeCount(); ++i)
        if (auto t = turnOf(cmd->node(i)))
            return t;
    return nullptr;
}

std::string BVServiceBoardTable::command(const std::string& suffix, const std::string& payload) const
{
    return "<cmd_stc path=\"" + m_base + suffix + "\">" + payload + "</cmd_stc>";
}

std::string BVServiceBoardTable::timer(int32_t uid) const
{
    // The bank is written in whole seconds, rounded down: 1999 ms reads 1. Time spent on the open
    // offer shows only after chargeTime() has taken it.
    return "<timer turntime=\"" + std::to_string(m_turnSeconds) + "\" roundtime=\"" +
           std::to_string(bankMs(colorOf(uid)) / 1000) + "\"/>";
}

std::string BVServiceBoardTable::users(int32_t mover, const std::string& turn) const
{
    std::string out;
    for (int32_t uid : m_uids)
        out += "<user id=\"" + std::to_string(uid) + "\">" + timer(uid) + (uid == mover ? turn : std::string()) +
               "</user>";
    return out;
}

std::string BVServiceBoardTable::dealText() const
{
    std::string deal = "<users>";
    // Writes the banks and colours as they stand, so both must be set for the new game before the
    // deal is built.
    for (int32_t uid : m_uids)
        deal += "<user id=\"" + std::to_string(uid) + "\">" + timer(uid) + "<game color=\"" +
                std::to_string(colorOf(uid)) + "\"/></user>";
    return deal + "</users><game state=\"round_run\">" + boardNode() + "</game>";
}

std::string BVServiceBoardTable::botOffer() const
{
    return command("/turn_offer", "<user id=\"" + std::to_string(creatorUid()) + "\">" + timer(creatorUid()) + "</user>");
}

std::string BVServiceBoardTable::endText(int32_t winner, const std::string& loserReason) const
{
    std::string round = "<users>", results = "<users>";
    for (int32_t uid : m_uids) {
        const int32_t side = colorOf(uid);
        // The draw is tested first, as no side has the colour 0. Both users then score 0 with cash
        // 0 and an unchanged rate.
        const std::string word = winner == 0 ? "draw" : side == winner ? "win" : "lose";
        round += "<user id=\"" + std::to_string(uid) + "\">" + timer(uid) + "<game score=\"" +
                 (word == "win" ? "1" : "0") + "\"/></user>";
        results += "<user id=\"" + std::to_string(uid) + "\"><result result=\"" + word + "\" cash=\"" +
                   (word == "win" ? "90" : word == "draw" ? "0" : "-100") + "\" rate_before=\"1500\" rate_after=\"" +
                   (word == "win" ? "1512" : word == "draw" ? "1500" : "1488") + "\"" +
                   (word == "lose" && !loserReason.empty() ? " reason=\"" + loserReason + "\"" : std::string()) +
                   "/></user>";
    }
    printResult(results + "</users>");
    return command("/round_end", round + "</users>") + command("/game_end", results + "</users>");
}

void BVServiceBoardTable::printResult(const std::string& users) const
{
    if (!m_nickOf)
        return;
    // The word is the loser's reason where it has one (a give-up), else its result.
    static const std::regex one(R"re(<user id="(\d+)"><result ([^>]*)>)re");
    // The names are passed with a leading space so that they match whole attribute names only.
    auto attribute = [](const std::string& in, const std::string& name) {
        std::smatch m;
        return std::regex_search(in, m, std::regex(name + "=\"([^\"]*)\"")) ? m[1].str() : std::string();
    };
    std::string line;
    // Relies on `result` following its `user` tag directly, as endText() writes it; other layouts
    // would give an empty line. A loser with cash="-100" and reason="surrender_offer" prints as
    // "surrender_offer -100 NICK".
    for (std::sregex_iterator it(users.begin(), users.end(), one), end; it != end; ++it) {
        // The added space lets the first attribute match a name that starts with one.
        const std::string a = " " + (*it)[2].str();
        const std::string reason = attribute(a, " reason");
        line += std::string(line.empty() ? "" : " | ") + (reason.empty() ? attribute(a, " result") : reason) + " " +
                attribute(a, " cash") + " " + m_nickOf(std::stoi((*it)[1].str()));
    }
    std::cout << "service: " << m_base << " result " << line << std::endl;
}

std::string BVServiceBoardTable::rejoinSeat(int32_t uid) const
{
    return "<game color=\"" + std::to_string(colorOf(uid)) + "\"/>";
}

// The caller must hold m_mutex, since the hooks read the game's state; taking it here would
// deadlock.
void BVServiceBoardTable::publish()
{
    if (!m_table)
        return;
    auto k = m_table->config();
    Rejoin r;
    // Cleared first, so once the game is over a returning client gets no board or colours, and the
    // fresh Rejoin says "game_wait".
    k.userChildren.clear();
    k.gameChildren.clear();
    if (gameRunning()) {
        r.state = "round_run";
        for (int32_t uid : m_uids)
            k.userChildren[uid] = rejoinSeat(uid);
        k.gameChildren = boardNode();
        // The offer is repeated only while the client is the one to move.
        if (clientOffered())
            r.after = offerText();
    }
    m_table->setConfig(k);
    std::lock_guard<std::mutex> lock(m_rejoinMutex);
    m_rejoin = r;
}

} // namespace BV::Test
