/*
 * Seats several complete clients at one table, each with a scripted peer of its own, and drives
 * them together. Each seat's peer passes table requests to one shared relay or script, which
 * answers the asker and queues what the other seats are to hear. allSeated() and beginGame() bring
 * the seats into a running game; after that a test steps them with pumpAll() or stepExcept() and
 * waits with quiet() until nothing more is under way. The handlers answer on the peers' threads,
 * so the relay, the script and the peer map are used under the shared mutex. Each client has its
 * own runtime, which must be current while its game and adapter are used.
 */
#include "tests/seats/BVSeatsHarness.h"

#include "core/BVStableState.h"
#include "game/adapters/BVAGameController.h"
#include "game/adapters/BVAdapterCreator.h"
#include "game/adapters/BVAdapterServices.h"

#include <algorithm>
#include <chrono>

namespace BV::Test {

namespace {
// The casino tables: they run on their own, so a newcomer's context says they do.
bool isCasino(std::string_view handle)
{
    // The same test sets the table's state and answers the client's isCasinoGame, so the two sides
    // agree about a handle.
    return handle == "blackjack_sixdeck" || handle == "roulette_europe" || handle == "pokers_texas";
}
// The requests the relay answers, each added to the table's path. A table ruled by a script
// registers the script's own suffixes instead.
constexpr const char* kRelaySuffixes[] = {"/game",          "/save",          "/load",
                                          "/random",        "/shuffle",       "/voting_request",
                                          "/voting_accept", "/voting_decline", "/voting_drop"};
}

// Sets up the peer's answers first, then the table, then the client's game, services, model and
// adapter. Nothing is sent to the table yet: signing in and joining wait for allSeated().
BVSeat::BVSeat(int32_t uid, int32_t pid, const std::string& handle, int32_t places,
               const std::map<int32_t, int32_t>& others, const std::string& convention,
               const std::shared_ptr<BVSharedRelay>& shared, const Make& make)
    : uid(uid), pid(pid)
{
    // Each seat signs in as its own user.
    peer.respond("/session/user/logon", [uid](const BVPackPeer::Command& c) -> std::optional<std::string> {
        // The ready-made answer names the peer's default user, so its id is swapped for this
        // seat's. The text must be present: otherwise find() gives npos and replace() throws
        // std::out_of_range.
        std::string ok = BVPackPeer::logonOk(BVPackPeer::kDefaultLocation, true);
        const std::string from = "<user id=\"" + std::to_string(BVPackPeer::kUser) + "\"";
        ok.replace(ok.find(from), from.size(), "<user id=\"" + std::to_string(uid) + "\"");
        const std::string kind = BVPackPeer::answerKind(c.kind);
        // The answer repeats the id and path of the command it belongs to.
        return "<" + kind + " id=\"" + std::to_string(c.id) + "\" path=\"" + c.path + "\">" + ok + "</" + kind + ">";
    });
    BVPackPeerTable::Config k;
    k.handle = handle;
    k.self = uid;
    k.places = places;
    k.players = others;
    k.convention = convention;
    if (isCasino(handle))
        k.gameState = "round_run";
    table = std::make_unique<BVPackPeerTable>(peer, k);
    // A server-ruled table's script answers its own suffixes: the seat hears its answer and then
    // the commands the script has for it in one frame, each other seat its own commands.
    for (const auto& suffix : shared->script ? shared->script->suffixes() : std::vector<std::string>{}) {
        // The handler holds the shared state weakly, so a peer does not keep it alive; a request
        // that comes after it has gone gets error 1.
        std::weak_ptr<BVSharedRelay> weak = shared;
        peer.respond(table->path() + suffix, [weak, uid, suffix](const BVPackPeer::Command& c) -> std::optional<std::string> {
            auto s = weak.lock();
            if (!s)
                return BVPackPeer::error(c, 1);
            std::lock_guard<std::mutex> lock(s->mutex);
            // quiet() compares this count between passes to see whether a client has asked for
            // something more.
            ++s->scriptRequests;
            auto reply = s->script->request(uid, suffix, c.text);
            // The asker's own commands are left out here, because they must follow its answer and
            // are dealt with below.
            for (const auto& [user, heard] : reply.heard)
                if (user != uid && !heard.empty())
                    s->enqueueAnswer(user, heard);
            auto answer = reply.error ? BVPackPeer::error(c, reply.error) : BVPackPeer::ok(c, reply.inner);
            const auto own = reply.heard.find(uid);
            const std::string after = own == reply.heard.end() ? std::string() : own->second;
            // Over HTTP the answer has to be the handler's return value, so the asker's commands
            // are queued apart from it. Otherwise answer and commands are joined into one entry,
            // in that order, and nothing is returned.
            if (c.http) {
                if (!after.empty())
                    s->enqueueAnswer(uid, after);
                return answer;
            }
            s->enqueueAnswer(uid, answer + after);
            return std::nullopt;
        });
    }
    // With a script this list is empty, so a suffix is never answered by both the script and the
    // relay.
    for (const char* suffix : shared->script ? std::vector<const char*>{} : std::vector<const char*>(std::begin(kRelaySuffixes), std::end(kRelaySuffixes))) {
        std::weak_ptr<BVSharedRelay> weak = shared;
        peer.respond(table->path() + suffix, [weak, uid](const BVPackPeer::Command& c) -> std::optional<std::string> {
            auto s = weak.lock();
            if (!s)
                return BVPackPeer::error(c, 1);
            std::lock_guard<std::mutex> lock(s->mutex);
            auto reply = s->relay->request(uid, c.path, c.text);
            // What the request sets off for the seats is queued before the asker's answer, all
            // under one lock, so requests from two seats cannot mix their entries.
            s->enqueue(reply.pushes);
            auto answer = reply.error ? BVPackPeer::error(c, reply.error) : BVPackPeer::ok(c, reply.inner);
            if (c.http)
                return answer;
            s->enqueueAnswer(uid, std::move(answer));
            return std::nullopt;
        });
    }
    // Keeps this seat's runtime current to the end of the constructor, so the game, services,
    // model and adapter are all made in it.
    Common::BVRuntime::Scope scope(client.m_rt.runtime());
    game = make();
    auto services = std::make_shared<Game::BVAdapterServices>();
    services->session = client.m_session;
    services->isIncludedGame = [](std::string_view) { return true; };
    services->isCasinoGame = isCasino;
    // The installed services hold this function, so a strong pointer here would keep the game
    // alive as long as they stay installed.
    std::weak_ptr<Game::BVAGame> g = game;
    services->createGame = [g](const std::string&) { return Game::BVAGameController::make(g.lock()); };
    Game::BVAdapterServices::install(services);
    model = std::make_shared<Models::BVMTable>(handle, k.room, k.id);
    // Null when the handle's adapter is not a BVAdapterCore; state() and the destructor allow for
    // that.
    adapter = std::dynamic_pointer_cast<Game::BVAdapterCore>(Game::BVAdapterCreator::adapter(handle));
}

BVSeat::~BVSeat()
{
    // The adapter is taken down in the runtime it was made in, and before its services are
    // removed.
    Common::BVRuntime::Scope scope(client.m_rt.runtime());
    if (adapter)
        adapter->destroy(true);
    Game::BVAdapterServices::install(nullptr);
}

// Also false while there is no adapter or its machine has not been made, so it can be polled from
// the start.
bool BVSeat::state(const char* name)
{
    return with([&] { return adapter && adapter->adapterMachine() && adapter->adapterMachine()->findState(name); });
}

// The relay needs the first seat's table path, so it is made after the seats. Their handlers are
// registered by then, but no client signs in before allSeated(), so none can ask too early.
BVSeatsHarness::BVSeatsHarness(int count, const std::string& handle, const BVSeat::Make& make, uint32_t seed,
                               const std::string& convention)
{
    seatAll(count, handle, make, convention);
    std::lock_guard<std::mutex> lock(shared->mutex);
    shared->relay = std::make_unique<BVGameRelay>(seats.front()->table->path(), seed);
    for (auto& s : seats) {
        shared->relay->seat(s->uid, s->pid);
        shared->peers[s->uid] = &s->peer;
    }
}

// Here the script comes before the seats, because each seat's constructor asks it for the suffixes
// to register. The number of watchers is held between 0 and `count`.
BVSeatsHarness::BVSeatsHarness(int count, const std::string& handle, const BVSeat::Make& make,
                               const MakeScript& script, const std::string& convention, int watchers)
    : m_watchers(std::clamp(watchers, 0, count))
{
    // A default config supplies the room and table id; the seats start from the same defaults, so
    // the script's path matches theirs.
    BVPackPeerTable::Config k;
    k.handle = handle;
    // Watchers are in this list too: the script is told of every user, from 100 up.
    std::vector<int32_t> users;
    for (int i = 0; i < count; ++i)
        users.push_back(100 + i);
    shared->script = script("/" + handle + "/" + std::to_string(k.room) + "/" + std::to_string(k.id), users);
    seatAll(count, handle, make, convention, m_watchers);
    std::lock_guard<std::mutex> lock(shared->mutex);
    for (auto& s : seats)
        shared->peers[s->uid] = &s->peer;
}

// User ids run from 100 and player ids from 1, with the watchers last and under player id 0. With
// three seats and one watcher, users 100 and 101 play as 1 and 2 and user 102 watches. User 100 is
// then told of 101 only, and the watcher of both players.
void BVSeatsHarness::seatAll(int count, const std::string& handle, const BVSeat::Make& make,
                             const std::string& convention, int watchers)
{
    const int players = count - watchers;
    for (int i = 0; i < count; ++i) {
        std::map<int32_t, int32_t> others;
        for (int j = 0; j < players; ++j)
            if (j != i)
                others[100 + j] = j + 1;
        seats.push_back(std::make_unique<BVSeat>(100 + i, i < players ? i + 1 : 0, handle, players, others, convention,
                                                 shared, make));
        if (i >= players) { // the table asks this user to watch
            auto k = seats.back()->table->config();
            k.intention = 2;
            seats.back()->table->setConfig(k);
        }
    }
}

// The order matters: let the queue empty while the peers still live, then forget the peers, then
// take the seats down.
BVSeatsHarness::~BVSeatsHarness()
{
    if (!shared->drain())
        ADD_FAILURE() << "the relay's pushes did not all leave in 30 s: a seat's peer takes nothing";
    {
        // The map holds plain pointers into the seats, so it is emptied under the lock before the
        // first seat is destroyed.
        std::lock_guard<std::mutex> lock(shared->mutex);
        shared->peers.clear();
    }
    // The clients' runtimes were made current in order: they go in reverse.
    while (!seats.empty())
        seats.pop_back();
}

::testing::AssertionResult BVSeatsHarness::pumpAll(const std::function<bool()>& pred, int maxRounds,
                                                   const std::string& what)
{
    // The rounds are a floor, not the limit: a loaded machine takes longer a round, so the wait
    // also runs on until the wall-clock guard.
    const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // The condition is tried before each step, so one that already holds costs no round. Failure
    // needs both limits to be passed, the rounds and the 60 seconds.
    for (int i = 0;; ++i) {
        if (pred())
            return ::testing::AssertionSuccess();
        if (i >= maxRounds && std::chrono::steady_clock::now() > guard)
            return ::testing::AssertionFailure() << "waited " << i << " rounds and 60 s for " << what;
        stepExcept({});
    }
}

// `silent` holds places in `seats`, not user ids. A silent seat's client is not stepped, though
// its peer can still be sent things, which stands for a player who does not react.
void BVSeatsHarness::stepExcept(const std::vector<size_t>& silent, int rounds)
{
    for (int r = 0; r < rounds; ++r) {
        // Network results come on the peers' threads; give them a moment between passes (as the
        // session client's own pump does), so a loaded machine does not outrun the clocks.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        for (size_t k = 0; k < seats.size(); ++k)
            if (std::find(silent.begin(), silent.end(), k) == silent.end())
                seats[k]->client.step();
    }
}

// Something a client reads may make it send a new request, which gives the others more to read. So
// the passes repeat until one ends with the request count it began with; after 200 passes the
// answer is false.
bool BVSeatsHarness::quiet(const std::vector<size_t>& silent)
{
    // Counts the requests at the relay, or at the script when there is no relay.
    auto mark = [&] {
        std::lock_guard<std::mutex> lock(shared->mutex);
        return shared->relay ? shared->relay->requestCount() : shared->scriptRequests;
    };
    for (int i = 0; i < 200; ++i) {
        const auto before = mark();
        if (!shared->drain()) {
            ADD_FAILURE() << "waited 30 s for the relay's pushes to leave: a seat's peer takes nothing";
            return false;
        }
        // Each seat that is not silent has to read all its peer has sent and then settle; the
        // first that cannot ends the wait.
        for (size_t k = 0; k < seats.size(); ++k)
            if (std::find(silent.begin(), silent.end(), k) == silent.end() &&
                !(seats[k]->client.readThrough(seats[k]->peer) && seats[k]->client.settle()))
                return false;
        // Requests made during this pass have queued pushes of their own; they are let out before
        // the counts are compared.
        shared->drain();
        if (mark() == before)
            return true;
    }
    return false;
}

// Lets a test speak for the table without any request: the keys are user ids, and users with
// nothing to hear are skipped. All the entries are queued under one lock.
void BVSeatsHarness::hear(const std::map<int32_t, std::string>& heard)
{
    std::lock_guard<std::mutex> lock(shared->mutex);
    for (const auto& [user, commands] : heard)
        if (!commands.empty())
            shared->enqueueAnswer(user, commands);
}

bool BVSeatsHarness::all(const char* state)
{
    for (auto& s : seats)
        if (!s->state(state))
            return false;
    return true;
}

bool BVSeatsHarness::allSeatedAndRunning()
{
    return allSeated() && beginGame();
}

// Signs every seat in, then joins the watchers and after them the players. It stops at the first
// step that fails, so a false result can leave some seats already at the table.
bool BVSeatsHarness::allSeated()
{
    for (auto& s : seats)
        if (!s->with([&] { return s->client.signInGuest(); }))
            return false;
    // The watchers are the last seats: with four seats and one watcher, only k = 3 satisfies k + 1
    // >= 4.
    const auto watcher = [&](size_t k) { return k + static_cast<size_t>(m_watchers) >= seats.size(); };
    // Watchers take their places first: a watcher's context is the table as it was set up, so
    // what the players' readiness sets off (a deal) before a watcher has joined never reaches it.
    auto seatSome = [&](bool watchers) {
        // Every seat of the group creates its game before the first of them reports it loaded.
        // With no watchers the first call does nothing, and its wait is over at once.
        for (size_t k = 0; k < seats.size(); ++k)
            if (watcher(k) == watchers && !seats[k]->with([&] { return seats[k]->adapter->createGame(seats[k]->model, nullptr); }))
                return false;
        // No game view here: the harness reports it loaded, as the view would.
        for (size_t k = 0; k < seats.size(); ++k)
            if (watcher(k) == watchers)
                seats[k]->with([&] { seats[k]->adapter->gameLoaded(); });
        return static_cast<bool>(pumpAll(watchers ? "every watcher watching" : "every seat ready for a game", [&] {
            for (size_t k = 0; k < seats.size(); ++k) {
                if (watcher(k) != watchers)
                    continue;
                auto& s = seats[k];
                // A watcher is done once its adapter says it is watching; a player has to reach
                // the ready state.
                if (watchers ? !s->with([&] { return s->adapter->isWatcher(); }) : !s->state("state_adapter_game_ready"))
                    return false;
            }
            return true;
        }));
    };
    return seatSome(true) && seatSome(false);
}

// Offer, accept and begin are separate rounds: no seat accepts before all have reached the offer
// state, and the table begins only after every seat has accepted.
bool BVSeatsHarness::beginGame()
{
    for (auto& s : seats)
        s->table->gameOffer();
    if (!pumpAll("every seat offered the game", [&] { return all("state_adapter_game_offer"); }))
        return false;
    for (auto& s : seats)
        s->with([&] { s->adapter->gameAccept(); });
    for (auto& s : seats)
        s->table->gameBegin();
    return pumpAll("every seat running the game", [&] { return all("state_adapter_game_run"); });
}

// Puts seat k to sleep, runs `away` while it is gone, waits for the others to go quiet and wakes
// it with the stored state as its context. It needs a harness built with a relay, since that state
// comes from the relay. A k past the last seat gives false.
bool BVSeatsHarness::rejoin(size_t k, const std::function<void()>& away)
{
    if (k >= seats.size())
        return false;
    auto& seat = *seats[k];
    seat.with([&] { seat.adapter->sleepGame(); });
    if (away)
        away();
    // The stored state the context carries is then the state every other seat holds.
    if (!quiet({k}))
        return false;
    auto config = seat.table->config();
    config.replaceState = "round_run";
    // The seat's table keeps this function in its config, so it holds the shared state weakly and
    // gives an empty text once that has gone.
    std::weak_ptr<BVSharedRelay> weak = shared;
    config.tableData = [weak]() -> std::string {
        auto s = weak.lock();
        if (!s)
            return {};
        // What the others were told before the answer is in the state it carries.
        s->drain();
        // The packet count and the stored state are read under one lock, so no packet can slip in
        // between them. The drain above stays outside the lock, as it does elsewhere in this file.
        std::lock_guard<std::mutex> lock(s->mutex);
        s->packetsBeforeRejoin = s->relay->packetCount();
        return s->relay->stored();
    };
    seat.table->setConfig(config);
    if (!seat.with([&] { return seat.adapter->wakeGame(); }))
        return false;
    seat.with([&] { seat.adapter->gameLoaded(); });
    // The seat is back only when it is a player again, its machine is in the running state and its
    // game has recorded join type 1; the running state alone does not show how it came in.
    const bool back = pumpAll([&] {
        return seat.with([&] { return seat.adapter->isPlayer(); }) && seat.state("state_adapter_game_run") &&
               seat.game->m_joinType == 1;
    });
    // Later contexts (a seat change) are fresh entries again.
    config.replaceState.reset();
    config.tableData = nullptr;
    seat.table->setConfig(config);
    return back;
}

} // namespace BV::Test
