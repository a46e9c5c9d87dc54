/*
 * Plays both servers behind the one-player match-three tables: the game server, which charges bets
 * and pays wins, and the script server, which deals and checks moves. A start turn in onTurn
 * charges the bet and opens a log id; onScript deals for that id and replays the reported moves on
 * its own copy of the engine. Once the script side has its finish or escape, the finish turn
 * settles the points left there and offers start again. Mismatches are recorded as violations.
 * Handlers take the lock shared through m_alive first and m_lock second; m_lock guards the games
 * and the recorded lists.
 */
#include "tests/service/BVServiceMatch3.h"

#include "tests/service/BVServiceWire.h"
#include "core/BVData.h"
#include "core/BVRuntime.h"
#include "model/cache/BVGameHandles.h"
#include "game/match3/engine/BVMMatch3Model.h"
#include "game/match3/engine/BVMMatch3Settings.h"
#include "game/match3/exchange/BVMatch3Tables.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <tuple>

namespace BV::Test {

using Game::Match3::BVMMatch3Model;

namespace {

constexpr int32_t kPointWin = 100;
// Length of the dealt colour ring; the scrambling key is stretched to at least this length, so
// each entry has its key character.
constexpr int32_t kRingLength = 150;

// Splits the comma-separated bets into numbers. A coin id is a position in this list counted from
// 1, so the order of the list matters: coin 2 is the entry at index 1.
std::vector<int64_t> betList()
{
    std::vector<int64_t> out;
    std::string list = BVServiceMatch3::kBets;
    size_t at = 0;
    while (at < list.size()) {
        size_t end = list.find(',', at);
        if (end == std::string::npos)
            end = list.size();
        out.push_back(std::stoll(list.substr(at, end - at)));
        at = end + 1;
    }
    return out;
}

// The names every act's request carries, in its order ("?" marks one that may be absent).
std::vector<std::string> expectedNames(const std::string& act, bool superGame)
{
    // An act that is not listed gets an empty list, which namesMatch accepts just for a request
    // without attributes.
    if (act == "init")
        return {"act", "version", "key", "user_id", "balance", "device_id", "handle"};
    if (act == "ping")
        return {"act", "log_id", "key", "user_id", "handle"};
    if (act == "start") {
        std::vector<std::string> n{"act", "log_id", "key", "user_id", "balance", "handle", "coin_id"};
        // The extra name stands before "double", as the order is checked too.
        if (superGame)
            n.push_back("supergame");
        n.push_back("double");
        return n;
    }
    if (act == "bet_add")
        return {"act", "log_id", "key", "user_id", "handle", "coin_id"};
    if (act == "step")
        return {"step", "score", "score_step", "board_finish", "board_start", "act", "log_id", "key",
                "user_id", "handle", "fx", "fy", "sx", "sy", "index_color"};
    if (act == "round")
        return {"act", "log_id", "key", "user_id", "handle", "score", "steps", "balance",
                "coin_id", "double", "finish", "board_finish", "?board_last_step"};
    if (act == "finish")
        return {"act", "log_id", "key", "user_id", "handle", "score", "steps", "board_finish", "?board_last_step"};
    if (act == "escape")
        return {"act", "escape", "log_id", "key", "user_id", "handle", "score"};
    return {};
}

bool namesMatch(const std::vector<std::pair<std::string, std::string>>& attrs, const std::vector<std::string>& want)
{
    // Walks both lists with one index into the request's names. An absent "?" name is skipped
    // without moving the index, so a finish passes with its eight plain names or with
    // board_last_step as the ninth.
    size_t i = 0;
    for (const std::string& w : want) {
        const bool optional = !w.empty() && w[0] == '?';
        const std::string name = optional ? w.substr(1) : w;
        if (i < attrs.size() && attrs[i].first == name)
            ++i;
        else if (!optional)
            return false;
    }
    // Names left over at the end of the request are a mismatch as well.
    return i == attrs.size();
}

std::string cmd(const std::string& path, const std::string& inner)
{
    return "<cmd_stc path=\"" + path + "\">" + inner + "</cmd_stc>";
}

// Wraps a turn in the user's node with its single place. The extra attributes are pasted right
// after places="1", so they must begin with a space.
std::string seat(const std::string& inner, const std::string& userAttrs = {})
{
    return "<user id=\"" + std::to_string(BVPackPeer::kUser) + "\" places=\"1\"" + userAttrs + "><place id=\"1\">" +
           inner + "<timer turntime=\"30\" roundtime=\"300\"/></place></user>";
}

// The replica's board as rows of cell codes.
BVMMatch3Model::Grid gridOf(const BVMMatch3Model& m)
{
    BVMMatch3Model::Grid grid(static_cast<size_t>(m.height()), std::vector<int32_t>(static_cast<size_t>(m.width())));
    // The grid is indexed row first, the model column first; a cell with an empty code becomes 0.
    for (int32_t y = 0; y < m.height(); ++y)
        for (int32_t x = 0; x < m.width(); ++x)
            grid[static_cast<size_t>(y)][static_cast<size_t>(x)] = std::stoi(m.get(x, y).code().empty() ? "0" : m.get(x, y).code());
    return grid;
}

int32_t toInt(const std::string& s)
{
    // An empty text counts as 0, and one that does not start with a number, or is out of range, as
    // -1, so a bad attribute cannot throw out of a handler.
    try {
        return s.empty() ? 0 : std::stoi(s);
    } catch (...) {
        return -1;
    }
}

} // namespace

// The state of one game's table, seen from both servers. The two sides share the log id, the bet
// and the points, and a script request is matched to the round through the log id.
struct BVServiceMatch3::Game {
    std::string handle, path;
    bool superGame = false;
    bool oneStep = false;
    // Moves in a round: the constructor sets 1 for a one-step game and 5 for the others.
    int32_t steps = 5;
    // The game server's side.
    std::string actions = "start";
    // True from an accepted start, or from resumeAt, until the finish turn.
    bool open = false;
    int64_t logId = 0;
    int32_t coin = 0;
    int64_t bet = 0; // one bet, hundredths
    bool dbl = false;
    // The script server's side of the open round.
    bool dealt = false;
    // The round was opened by resumeAt, so there may be no board to replay on.
    bool resumed = false;
    // Set by the script side's finish or escape, or by a round with finish="1"; the finish turn
    // expects it.
    bool scriptDone = false;
    // The script side's result in points, which the finish turn turns into money.
    int32_t points = 0;
    int32_t moves = 0;
    // The moves replayed so far, as "1:3,4,3,5;2:0,1,1,1": the move's number, then the coordinates
    // of the two swapped cells.
    std::string history;
    int32_t userId = 0;
    // The dealt lists as they were sent, for a returning player's init.
    std::string colours, variants;
    // The same lists unscrambled, as the replica needs them.
    std::vector<int32_t> ring, variantList;
    std::mt19937 rng;
    // The referee's own copy of the board, which goes forward with each replayed move.
    BVMMatch3Model replica;
};

BVServiceMatch3::BVServiceMatch3(BVPackPeer& service, BVPeer& scriptHost, Config config)
    : m_service(service), m_config(std::move(config)), m_script(std::make_unique<BVPackPeerMatch3>(scriptHost))
{
    // A caller that passes a balance shares it with this service; otherwise the service keeps one
    // of its own.
    if (!m_config.balance)
        m_config.balance = std::make_shared<std::atomic<int64_t>>(BVPackPeer::kBalance);
    uint32_t n = 0;
    // The tables' rows (read as data: the service links the engine alone).
    for (const auto& t : ::BV::Game::Match3::kMatch3Tables) {
        const std::string handle(t.handle);
        auto g = std::make_unique<Game>();
        g->handle = handle;
        g->path = tablePath(handle);
        g->superGame = t.superGame;
        g->oneStep = t.oneStep;
        g->steps = g->oneStep ? 1 : 5;
        // Each game gets its own seed, so its deals repeat for the same configured seed and the
        // same table order: seed 1 gives 7920 to the first game and 7921 to the second.
        g->rng.seed(m_config.seed * 7919u + ++n);
        m_games[handle] = std::move(g);

        BVPackPeerTable::Config k;
        k.handle = handle;
        // Room and id must stay in step with tablePath, by which table() finds the entry again.
        k.room = 1;
        k.id = 1;
        k.places = 1;
        k.gameId = Models::BVGameHandles::gameId(handle);
        k.convention = "<convention bet=\"100\" private=\"0\" places=\"1\" chcn=\"1\" chpr=\"100\" turntime=\"0\" "
                       "roundtime=\"0\"/>";
        m_tables.push_back(std::make_unique<BVPackPeerTable>(service, k));
        const std::string path = m_tables.back()->path();
        // The callbacks capture the shared m_alive and the handle, not this object, so they can
        // still be called after it is gone; they then find self null.
        service.respond(path + "/game_ready",
                        [alive = m_alive, handle](const BVPackPeer::Command& c) -> std::optional<std::string> {
                            std::lock_guard<std::mutex> guard(alive->lock);
                            if (!alive->self)
                                return std::nullopt;
                            return BVPackPeer::ok(c) + alive->self->onReady(handle);
                        });
        service.respond(path + "/turn_make",
                        [alive = m_alive, handle](const BVPackPeer::Command& c) -> std::optional<std::string> {
                            std::lock_guard<std::mutex> guard(alive->lock);
                            return alive->self ? alive->self->onTurn(handle, c) : std::nullopt;
                        });
    }
    // The script host answers for all the games, so the game is chosen by the handle in the
    // request.
    for (const std::string act : {"init", "ping", "start", "bet_add", "step", "round", "finish", "escape"})
        m_script->respond(act, [alive = m_alive](const BVPackPeerMatch3::Request& r) {
            std::lock_guard<std::mutex> guard(alive->lock);
            return alive->self ? alive->self->onScript(r.handle, r) : std::string("<error id=\"503\"/>");
        });
    // From here on the handlers reach this object.
    m_alive->self = this;
}

BVServiceMatch3::~BVServiceMatch3()
{
    // Taking the lock waits for a handler that is still running; later ones see null. The
    // destructor must therefore not run inside a handler, whose thread already holds this lock.
    std::lock_guard<std::mutex> guard(m_alive->lock);
    m_alive->self = nullptr;
}

BVPackPeerTable& BVServiceMatch3::table(const std::string& handle)
{
    // An unknown handle does not fail: it gets the first table.
    for (auto& t : m_tables)
        if (t->path() == tablePath(handle))
            return *t;
    return *m_tables.front();
}

std::string BVServiceMatch3::tablePath(const std::string& handle)
{
    return "/" + handle + "/1/1";
}

std::vector<std::string> BVServiceMatch3::violations() const
{
    // The script host's own violations come first, read before m_lock is taken; the referee's
    // follow.
    std::vector<std::string> out = m_script->violations();
    std::lock_guard<std::mutex> guard(m_lock);
    out.insert(out.end(), m_violations.begin(), m_violations.end());
    return out;
}

std::vector<std::string> BVServiceMatch3::settlements() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_settlements;
}

// Opens a round as if the player had left it earlier. The balance is not charged and nothing is
// dealt, so the script side can take the client's score at finish without a replay. An unknown
// handle or a coin outside the list throws from at().
int64_t BVServiceMatch3::resumeAt(const std::string& handle, const std::string& actions, int32_t coin, bool dbl)
{
    std::lock_guard<std::mutex> guard(m_lock);
    Game& g = *m_games.at(handle);
    const std::vector<int64_t> bets = betList();
    g.open = true;
    g.actions = actions;
    g.coin = coin;
    g.bet = bets.at(static_cast<size_t>(coin - 1));
    g.dbl = dbl;
    g.logId = ++m_lastLogId;
    g.dealt = g.scriptDone = false;
    g.resumed = true;
    g.points = 0;
    return g.logId;
}

void BVServiceMatch3::violation(const std::string& what)
{
    // Callers hold m_lock here, so the callback must not call violations() or settlements(), which
    // would wait for the same lock. The same goes for settle.
    m_violations.push_back(what);
    if (m_config.onViolation)
        m_config.onViolation(what);
}

void BVServiceMatch3::settle(const Game& g, const std::string& line)
{
    m_settlements.push_back(line);
    if (m_config.onSettle)
        m_config.onSettle(g.path, line);
}

void BVServiceMatch3::pushBalance()
{
    // Sent after m_lock is released; the balance is atomic and needs no lock to be read.
    m_service.push("/bankerfun/balance_update",
                   "<user balance=\"" + BVPackPeer::codedBalance(m_config.balance->load()) + "\"/>");
}

std::string BVServiceMatch3::onReady(const std::string& handle)
{
    std::lock_guard<std::mutex> guard(m_lock);
    Game& g = *m_games.at(handle);
    // The bet is shown while a round is open, as the whole stake: a bet of 100 appears as 200 once
    // doubled.
    const std::string bet = g.open ? " bet=\"" + std::to_string(g.dbl ? 2 * g.bet : g.bet) + "\"" : "";
    return cmd(g.path + "/turn_offer",
               "<users>" + seat("<turn actions=\"" + g.actions + "\"" + bet + "/>", " rating_game=\"1200\"") + "</users>");
}

std::optional<std::string> BVServiceMatch3::onTurn(const std::string& handle, const BVPackPeer::Command& c)
{
    std::unique_lock<std::mutex> guard(m_lock);
    Game& g = *m_games.at(handle);
    const auto turn = findTurn(Common::BVData::bvDataFromString(c.text));
    // A record without a turn gives an empty action, which is refused below, so turn can be used
    // freely after that check.
    const std::string action = turn ? turn->attr("action").value_or("") : "";
    // A refusal is recorded and answered with an error code; it comes before the branch has
    // changed the game or the balance.
    auto refuse = [&](const std::string& why, int32_t code) {
        violation(handle + " turn refused: " + why);
        return BVPackPeer::error(c, code);
    };
    // The empty action needs its own test, since find() locates an empty text in any string.
    if (action.empty() || g.actions.find(action) == std::string::npos)
        return refuse("\"" + action + "\" not offered (offered \"" + g.actions + "\")", 30);
    const std::vector<int64_t> bets = betList();
    std::string result;
    if (action == "start") {
        const int32_t coin = turn->attrInt("coins");
        // The range is checked before coin - 1 is used as an index.
        if (coin < 1 || coin > static_cast<int32_t>(bets.size()))
            return refuse("unknown coin id " + std::to_string(coin), 31);
        const bool dbl = turn->attrInt("double") == 1;
        const int64_t cost = bets[static_cast<size_t>(coin - 1)] * (dbl ? 2 : 1);
        // The whole stake must be covered: a doubled bet of 100 costs 200, so a balance of 150
        // refuses it.
        if (cost > m_config.balance->load())
            return refuse("bet " + std::to_string(cost) + " above the balance", 32);
        *m_config.balance -= cost;
        g.open = true;
        g.coin = coin;
        g.bet = bets[static_cast<size_t>(coin - 1)];
        g.dbl = dbl;
        g.logId = ++m_lastLogId;
        // Clearing dealt makes the script side wait for its own start request before it accepts
        // moves.
        g.dealt = g.scriptDone = g.resumed = false;
        g.points = 0;
        // A super game may still be doubled after its start; the others go straight to the finish.
        g.actions = g.superGame ? "finish,bet_add" : "finish";
        result = "<turn action=\"start\" log_id=\"" + std::to_string(g.logId) + "\" double=\"" + (dbl ? "1" : "0") +
                 "\" bet=\"" + std::to_string(cost) + "\"/>";
    } else if (action == "bet_add") {
        // The second stake equals the first and is charged just once: dbl is set, and bet_add is
        // then no longer offered.
        if (g.dbl || g.bet > m_config.balance->load())
            return refuse("bet_add on a doubled round or above the balance", 33);
        *m_config.balance -= g.bet;
        g.dbl = true;
        g.actions = "finish";
        result = "<turn action=\"bet_add\" log_id=\"" + std::to_string(g.logId) + "\" double=\"1\" bet=\"" +
                 std::to_string(2 * g.bet) + "\"/>";
    } else if (action == "finish") {
        // Recorded without refusing the turn, so the round still closes.
        if (!g.scriptDone)
            violation(handle + " finish record before the script server's finish");
        // The one-step game pays each move with its round; the finish only closes the last one.
        const int64_t win = g.oneStep ? 0 : g.bet * g.points / 100;
        *m_config.balance += win;
        // The line holds log id, bet, points and win. With log id 7, a bet of 250 and 33 points it
        // reads "7 250 33 82", as the division drops the half.
        settle(g, std::to_string(g.logId) + " " + std::to_string(g.bet) + " " + std::to_string(g.points) + " " +
                      std::to_string(win));
        result = "<turn action=\"finish\" log_id=\"" + std::to_string(g.logId) + "\"/><game win=\"" +
                 std::to_string(win) + "\" bet=\"" + std::to_string(g.bet) + "\"/>";
        // Closed before the next offer is put together, so that offer names start and carries no
        // bet.
        g.open = false;
        g.actions = "start";
    }
    const std::string offerBet = g.open ? " bet=\"" + std::to_string(g.dbl ? 2 * g.bet : g.bet) + "\"" : "";
    // Three parts in one text: the answer to the request, the echo of the move and the next offer.
    const std::string reply = BVPackPeer::ok(c) + cmd(g.path + "/turn_make", seat(result)) +
                              cmd(g.path + "/turn_offer", "<users>" +
                                                              seat("<turn actions=\"" + g.actions + "\"" + offerBet + "/>",
                                                                   " rating_game=\"1200\"") +
                                                              "</users>");
    // The reply is complete, so the lock can go before the push.
    guard.unlock();
    pushBalance();
    return reply;
}

std::string BVServiceMatch3::onScript(const std::string& handle, const BVPackPeerMatch3::Request& r)
{
    // The engine logs through the client runtime of the calling thread: the referee has its own.
    static thread_local Common::BVRuntime runtime;
    // The scope must last as long as the engine calls below, that is to the end of the function.
    Common::BVRuntime::Scope scope(runtime);
    std::unique_lock<std::mutex> guard(m_lock);
    auto it = m_games.find(handle);
    // The handle comes from the request here, so an unknown one gets an error and not the
    // exception that at() would throw.
    if (it == m_games.end())
        return "<error id=\"404\"/>";
    Game& g = *it->second;
    auto violate = [&](const std::string& what) { violation(handle + " " + r.act + ": " + what); };
    // This check and the next three just record what is wrong; the request is still answered.
    if (!namesMatch(r.attrs, expectedNames(r.act, g.superGame)))
        violate("attributes out of order: " + r.names());
    if (r.attr("key") != BVPackPeer::key())
        violate("not the session's key");
    if (r.attr("user_id") != std::to_string(BVPackPeer::kUser))
        violate("user " + r.attr("user_id"));
    if (r.attr("handle") != handle)
        violate("handle " + r.attr("handle"));
    const std::string rating = m_config.rating;

    if (r.act == "init") {
        // A round the player left open goes on where it stood.
        std::string open = " state=\"nogame\"";
        // An open round that was not dealt, as after resumeAt, is reported as "nogame".
        if (g.open && g.dealt) {
            // The client lays the round again from these: the replica does the same.
            g.replica.initParam(static_cast<float>(g.bet) / 10000.0f, g.steps - g.moves, g.replica.score(),
                                gridOf(g.replica), g.ring, g.variantList);
            // Sent after the replica is laid again, so board and score are the ones it goes on
            // from. The scrambled lists are those of the deal, and after 2 of 5 moves the replica
            // has 3 left.
            open = " state=\"game\" log_id=\"" + std::to_string(g.logId) + "\" steps=\"" + g.history +
                   "\" step=\"" + std::to_string(g.moves) + "\" score=\"" + std::to_string(g.replica.score()) +
                   "\" board=\"" + g.replica.board().toString(false) + "\" cached_colors=\"" + g.colours +
                   "\" variants=\"" + g.variants + "\"" + (g.dbl ? " is_double=\"1\"" : "");
        }
        return "<data>" + rating + "<info bets=\"" + std::string(kBets) + "\" supergame=\"" +
               (g.superGame ? "1" : "0") + "\"" + open + "/></data>";
    }
    // init and ping are answered before the log id is checked, so they work without an open round.
    if (r.act == "ping")
        return "<data ok=\"1\"/>";
    // From here a request must name the open round; any other log id changes nothing.
    const bool ours = g.open && r.attr("log_id") == std::to_string(g.logId);
    if (!ours) {
        violate("log id " + r.attr("log_id") + " is not the open round's");
        return "<error id=\"7\"/>";
    }
    // A new ring and variants for the round (a one-step game's every move), scrambled.
    auto deal = [&]() {
        const std::string constant = ::BV::Game::Match3::BVMMatch3Settings::kCryptConstantDefault;
        std::string key = constant + std::to_string(g.logId) + std::to_string(BVPackPeer::kUser) + constant;
        // The key is doubled once in any case and then until it covers the ring. The round's log
        // id is part of it, so each round is scrambled differently.
        key += key;
        while (key.size() < static_cast<size_t>(kRingLength))
            key += key;
        std::vector<int32_t> ring, variants;
        std::string colours, vars;
        for (int32_t i = 0; i < kRingLength; ++i) {
            // Colours run from 1 to 4. Each is sent as one digit, shifted by the key's digit
            // modulo 10: colour 3 with key digit 8 goes out as 1, and taking 8 away modulo 10
            // gives 3 again.
            ring.push_back(static_cast<int32_t>(1 + g.rng() % 4));
            colours += static_cast<char>('0' + (ring.back() + (key[static_cast<size_t>(i)] - '0')) % 10);
        }
        // One variant from 0 to 2 for each move, scrambled from the start of the same key and
        // separated by commas. They are drawn after the ring, so changing the order changes what a
        // seed deals.
        for (int32_t i = 0; i < g.steps; ++i) {
            variants.push_back(static_cast<int32_t>(g.rng() % 3));
            vars += (i ? "," : "") + std::to_string((variants.back() + (key[static_cast<size_t>(i)] - '0')) % 10);
        }
        // The plain lists are for the replica, the scrambled texts for the client.
        return std::make_tuple(ring, variants, colours, vars);
    };

    if (r.act == "start") {
        // The coin and the doubling must agree with what onTurn charged.
        if (r.attr("coin_id") != std::to_string(g.coin))
            violate("coin_id " + r.attr("coin_id") + " is not the start record's " + std::to_string(g.coin));
        if (r.attr("double") != (g.dbl ? "1" : "0"))
            violate("double " + r.attr("double"));
        auto [ring, variants, colours, vars] = deal();
        BVMMatch3Model& m = g.replica;
        // A fresh model, so nothing of the last round stays; its settings have to be made again
        // below.
        m = BVMMatch3Model();
        // The board's generator depends on the log id alone, so the deals drawn from g.rng do not
        // shift it.
        std::mt19937 boardRng(static_cast<uint32_t>(g.logId));
        m.randomSet([boardRng](int32_t low, int32_t high) mutable {
            // The upper bound is left out: 1 and 5 give 1 to 4. An empty range returns low, which
            // avoids a division by zero.
            return high <= low ? low : low + static_cast<int32_t>(boardRng() % static_cast<uint32_t>(high - low));
        });
        m.initBaseParam(7, 7, 4, g.steps);
        m.superGameSet(g.superGame);
        m.pointWinSet(kPointWin);
        m.calcIndexer().userIdSet(BVPackPeer::kUser);
        m.calcIndexer().logIdSet(std::to_string(g.logId));
        m.initParam(static_cast<float>(g.bet) / 10000.0f, g.steps, 0, std::nullopt, ring, variants);
        m.initBoard();
        g.dealt = true;
        g.moves = 0;
        g.history.clear();
        // Kept so that init can send the same lists to a player who returns to the round.
        g.colours = colours;
        g.variants = vars;
        g.ring = ring;
        g.variantList = variants;
        // The board sent is the replica's own, so both sides begin from the same cells.
        return "<data>" + rating + "<info board=\"" + m.board().toString(false) + "\" cached_colors=\"" + colours +
               "\" variants=\"" + vars + "\" supergame=\"" + (g.superGame ? "1" : "0") + "\" log_id=\"" +
               std::to_string(g.logId) + "\"/></data>";
    }
    // Just acknowledged here; the stake and the doubling are handled in onTurn.
    if (r.act == "bet_add")
        return "<data ok=\"1\"/>";
    if (r.act == "escape") {
        // Giving up counts as a finish with no points, so the finish turn settles a win of 0.
        g.points = 0;
        g.scriptDone = true;
        return "<data ok=\"1\"/>";
    }
    // Must stand before the check for a dealt round, which would turn this finish away. With no
    // board to replay, the client's score is taken, and a negative or unreadable one counts as 0.
    if (!g.dealt && g.resumed && r.act == "finish") {
        g.points = std::max(0, toInt(r.attr("score")));
        g.scriptDone = true;
        return "<data>" + rating + "</data>";
    }
    if (!g.dealt) {
        violate("no round dealt");
        return "<data ok=\"0\"/>";
    }
    BVMMatch3Model& m = g.replica;
    // Plays the reported move on the replica; false (and a violation) when it does not replay.
    auto replay = [&](int32_t fx, int32_t fy, int32_t sx, int32_t sy) {
        // A refused swap leaves the move count and the history as they were.
        if (!m.swapBallsWithDifficulty(fx, fy, sx, sy)) {
            violate("the swap " + std::to_string(fx) + "," + std::to_string(fy) + "-" + std::to_string(sx) + "," +
                    std::to_string(sy) + " is no move on the board");
            return false;
        }
        // Counted first, so the moves in the history are numbered from 1.
        ++g.moves;
        g.history += (g.history.empty() ? "" : ";") + std::to_string(g.moves) + ":" + std::to_string(fx) + "," +
                     std::to_string(fy) + "," + std::to_string(sx) + "," + std::to_string(sy);
        return true;
    };
    auto same = [&](const char* name, const std::string& want) {
        if (r.attr(name) == want)
            return true;
        violate(std::string(name) + " " + r.attr(name) + " where the replay gives " + want);
        return false;
    };
    if (r.act == "step") {
        if (g.oneStep)
            violate("a step request in the one-step game");
        // The number and the board are compared before the swap is played, and && stops at the
        // first mismatch. A step that repeats a number or starts from another board is thus not
        // played on the replica.
        bool ok = same("step", std::to_string(g.moves + 1)) && same("board_start", m.board().toString(false));
        ok = ok && replay(toInt(r.attr("fx")), toInt(r.attr("fy")), toInt(r.attr("sx")), toInt(r.attr("sy")));
        // These values exist after the swap; a mismatch here is recorded, but the move stays
        // played.
        ok = ok && same("board_finish", m.boardEndStep().toString(false)) &&
             same("score", std::to_string(m.scoreEndStep())) && same("score_step", std::to_string(m.scoreStep())) &&
             same("index_color", std::to_string(m.indexStep()));
        return ok ? "<data ok=\"1\"/>" : "<data ok=\"0\"/>";
    }
    if (r.act == "finish") {
        const int32_t score = toInt(r.attr("score"));
        // A score of 0 is accepted whatever the replay gives.
        if (score != 0 && score != m.score())
            violate("score " + r.attr("score") + " where the replay gives " + std::to_string(m.score()));
        // Needs the client to write its moves exactly as replay does, separators included.
        same("steps", g.history);
        same("board_finish", m.board().toString(false));
        g.points = std::max(0, score);
        g.scriptDone = true;
        return "<data>" + rating + "</data>";
    }
    if (r.act == "round") {
        // The move of this round is the history's one entry.
        const std::string steps = r.attr("steps");
        int32_t v[5] = {-1, -1, -1, -1, -1};
        // Five numbers are required and the first must be 1: "1:3,4,3,5" passes as the swap of 3,4
        // with 3,5, while "2:3,4,3,5" is turned away.
        if (std::sscanf(steps.c_str(), "%d:%d,%d,%d,%d", &v[0], &v[1], &v[2], &v[3], &v[4]) != 5 || v[0] != 1) {
            violate("steps \"" + steps + "\" is not one move");
            return "<data ok=\"0\"/>";
        }
        // Cleared before the replay, so the history holds this one move and its number is 1 again.
        g.history.clear();
        g.moves = 0;
        // A swap the replica refuses ends the request before anything is paid.
        if (!replay(v[1], v[2], v[3], v[4]))
            return "<data ok=\"0\"/>";
        // Differences are recorded, but the payment below uses the replica's score, not the
        // reported one.
        same("score", std::to_string(m.score()));
        same("board_finish", m.board().toString(false));
        // Each move is paid at once; the next one is bought unless the player changes the bet.
        const int64_t win = g.bet * std::max(0, m.score()) / 100;
        *m_config.balance += win;
        // A bet of 250 and a score of 120 pay 300, so with log id 7 the line is "7 250 120 300".
        settle(g, std::to_string(g.logId) + " " + std::to_string(g.bet) + " " + std::to_string(m.score()) + " " +
                      std::to_string(win));
        const bool finish = r.attr("finish") == "1";
        std::string info;
        if (finish) {
            // The finish turn that follows closes the round with a win of 0, since this move is
            // already paid.
            g.scriptDone = true;
            info = "<info finish=\"1\"/>";
        } else {
            *m_config.balance -= g.bet;
            auto [ring, variants, colours, vars] = deal();
            // The score starts again at 0 with the new lists; unlike at the start, initBoard is
            // not called.
            m.initParam(static_cast<float>(g.bet) / 10000.0f, g.steps, 0, std::nullopt, ring, variants);
            info = "<info finish=\"0\" cached_colors=\"" + colours + "\" variants=\"" + vars + "\"/>";
            // Replaces the lists of the last move, so a later init sends the current ones.
            g.colours = colours;
            g.variants = vars;
            g.ring = ring;
            g.variantList = variants;
        }
        // The game is not touched after this point; rating and info are local copies.
        guard.unlock();
        pushBalance();
        return "<data>" + rating + info + "</data>";
    }
    violate("unknown act");
    return "<data ok=\"0\"/>";
}

} // namespace BV::Test
