#include "tests/service/BVServiceBots.h"

#include "tests/seats/BVSeatsHarness.h"

#include "game/adapters/BVAGameController.h"
#include "game/adapters/BVAdapterCreator.h"
#include "game/adapters/BVAdapterServices.h"
#include "games/bura/BVABura.h"
#include "games/bura/BVBuraRecords.h"
#include "games/bura/BVMBura.h"
#include "games/bura/BVMBuraConvention.h"
#include "games/durak/BVADurak.h"
#include "games/durak/BVDurakRecords.h"
#include "games/durak/BVMDurak.h"
#include "games/durak/BVMDurakConvention.h"
#include "tests/support/BVPeerPinger.h"

#include <atomic>
#include <chrono>
#include <random>
#include <set>
#include <thread>

namespace BV::Test {

namespace {

using Clock = std::chrono::steady_clock;
constexpr const char* kRelaySuffixes[] = {"/game",          "/save",          "/load",
                                          "/random",        "/shuffle",       "/voting_request",
                                          "/voting_accept", "/voting_decline", "/voting_drop"};
// The users the service's population names, so the bots' badges have profiles.
constexpr int32_t kFirstBot = 101;
constexpr int64_t kRetry = 1500;
// A table's phase as its context answer reads it.
constexpr int kPhaseOffered = 1;
constexpr int kPhaseRunning = 2;
// The next round of Bura: the service opens its vote and closes it at once.
constexpr const char* kRoundBegin = "<server><data subject=\"round_begin\"/></server>";
constexpr const char* kRoundBeginClose = "<data result=\"1\"/>";

bool isDurak(const std::string& handle) { return Game::Durak::Convention::BVMDurakConvention::handleRules(handle).has_value(); }
bool isBura(const std::string& handle) { return Game::Bura::BVMBuraConvention::gameTypeOf(handle).has_value(); }

// A request of `uid` to the shared relay, answered as the server's one connection to that
// user carries it: after the pushes it caused.
std::optional<std::string> relayRequest(const std::weak_ptr<BVSharedRelay>& weak, int32_t uid,
                                        const BVPackPeer::Command& c)
{
    auto s = weak.lock();
    if (!s)
        return BVPackPeer::error(c, 1);
    std::lock_guard<std::mutex> lock(s->mutex);
    if (!s->relay)
        return BVPackPeer::error(c, BVGameRelay::kNotSeated);
    auto reply = s->relay->request(uid, c.path, c.text);
    s->enqueue(reply.pushes);
    auto answer = reply.error ? BVPackPeer::error(c, reply.error) : BVPackPeer::ok(c, reply.inner);
    if (c.http)
        return answer;
    s->enqueueAnswer(uid, std::move(answer));
    return std::nullopt;
}

// The table's answer to the user who comes back to the seat it kept: the game runs on with
// the state the relay stored last, which then holds every packet the user was told before
// the answer; an offer or a vote the user has not answered is put to it again, and so is the
// round begin it has given no sign of since (its client was asleep); between games the seat
// waits.
std::function<BVPackPeerTable::Config::Rejoin()> rejoinAnswer(const std::weak_ptr<BVSharedRelay>& weak,
                                                              const std::shared_ptr<std::atomic<int>>& phase,
                                                              const std::shared_ptr<std::atomic<bool>>& roundUnseen,
                                                              const std::string& path)
{
    return [weak, phase, roundUnseen, path] {
        BVPackPeerTable::Config::Rejoin r;
        auto s = weak.lock();
        if (s && *phase == kPhaseOffered)
            r.after = "<cmd_stc path=\"" + path + "/game_offer\"></cmd_stc>";
        if (!s || *phase != kPhaseRunning)
            return r;
        s->drain();
        std::lock_guard<std::mutex> lock(s->mutex);
        r.state = "round_run";
        r.stored = s->relay ? s->relay->stored() : std::string();
        if (*roundUnseen)
            r.after = "<cmd_stc path=\"" + path + "/voting_request\">" + kRoundBegin + "</cmd_stc><cmd_stc path=\"" +
                      path + "/voting_close\">" + kRoundBeginClose + "</cmd_stc>";
        // A vote the user was asked while it was away waits for its answer: it is asked again.
        if (auto vote = s->relay ? s->relay->voteAwaiting(BVPackPeer::kUser) : std::nullopt)
            r.after += "<cmd_stc path=\"" + vote->path + "\">" + vote->payload + "</cmd_stc>";
        return r;
    };
}

// One bot: a complete client signed in as its user on a loopback peer of its own, whose table
// has the same path as the service's, so the relay's pushes reach it unchanged.
struct BotSeat {
    BotSeat(int32_t uid, int32_t pid, const BVPackPeerTable::Config& table, const std::shared_ptr<BVSharedRelay>& shared)
        : uid(uid), pid(pid), rng(static_cast<uint32_t>(uid * 7919 + pid))
    {
        peer.respond("/session/user/logon", [uid](const BVPackPeer::Command& c) -> std::optional<std::string> {
            std::string ok = BVPackPeer::logonOk(BVPackPeer::kDefaultLocation, true);
            const std::string from = "<user id=\"" + std::to_string(BVPackPeer::kUser) + "\"";
            ok.replace(ok.find(from), from.size(), "<user id=\"" + std::to_string(uid) + "\"");
            const std::string kind = BVPackPeer::answerKind(c.kind);
            return "<" + kind + " id=\"" + std::to_string(c.id) + "\" path=\"" + c.path + "\">" + ok + "</" + kind +
                   ">";
        });
        auto k = table;
        k.self = uid;
        k.replaceState.reset();
        k.tableData = nullptr;
        k.rejoin = nullptr;
        this->table = std::make_unique<BVPackPeerTable>(peer, k);
        std::weak_ptr<BVSharedRelay> weak = shared;
        for (const char* suffix : kRelaySuffixes)
            peer.respond(this->table->path() + suffix,
                         [weak, uid](const BVPackPeer::Command& c) { return relayRequest(weak, uid, c); });
        Common::BVRuntime::Scope scope(client.m_rt.runtime());
        if (isDurak(k.handle))
            game = std::make_shared<Game::Durak::BVADurak>();
        else
            game = std::make_shared<Game::Bura::BVABura>();
        auto services = std::make_shared<Game::BVAdapterServices>();
        services->session = client.m_session;
        services->isIncludedGame = [](std::string_view) { return true; };
        std::weak_ptr<Game::BVAGame> g = game;
        services->createGame = [g](const std::string&) { return Game::BVAGameController::make(g.lock()); };
        Game::BVAdapterServices::install(services);
        model = std::make_shared<Models::BVMTable>(k.handle, k.room, k.id);
        adapter = std::dynamic_pointer_cast<Game::BVAdapterStandard>(Game::BVAdapterCreator::adapter(k.handle));
    }
    ~BotSeat()
    {
        Common::BVRuntime::Scope scope(client.m_rt.runtime());
        if (adapter)
            adapter->destroy(true);
        Game::BVAdapterServices::install(nullptr);
    }
    template <class F>
    auto with(F&& f)
    {
        Common::BVRuntime::Scope scope(client.m_rt.runtime());
        return f();
    }
    bool state(const char* name)
    {
        return with([&] { return adapter && adapter->adapterMachine() && adapter->adapterMachine()->findState(name); });
    }
    int32_t gameState()
    {
        if (auto d = std::dynamic_pointer_cast<Game::Durak::BVADurak>(game))
            return d->m_state;
        if (auto b = std::dynamic_pointer_cast<Game::Bura::BVABura>(game))
            return b->m_state;
        return 0;
    }

    // One of its own legal moves once the table has stood still for `pause` since it changed.
    void act(int64_t pause)
    {
        with([&] {
            bool changed = false;
            std::function<void()> move;
            if (auto d = std::dynamic_pointer_cast<Game::Durak::BVADurak>(game)) {
                auto m = d->durak();
                if (!m || d->m_state != 2)
                    return;
                auto now = m->saveRecoverData()->toString();
                changed = now != seen;
                seen = now;
                auto moves = m->table().legalMoves(pid - 1);
                if (!moves.empty()) {
                    auto pick = moves[std::uniform_int_distribution<size_t>(0, moves.size() - 1)(rng)];
                    move = [d, pick] { d->gameSendAll(Game::Durak::BVDurakRecords::move(pick)); };
                }
            } else if (auto b = std::dynamic_pointer_cast<Game::Bura::BVABura>(game)) {
                auto m = b->bura();
                if (!m || b->m_state != 2)
                    return;
                const auto& t = m->table();
                changed = !seenBura || !(*seenBura == t);
                seenBura = t;
                const int32_t me = m->myIndex();
                if (t.m_next == me) {
                    std::vector<std::vector<int32_t>> plays;
                    for (const auto& e : t.m_avail)
                        if (e.size() < 5)
                            plays.push_back(e);
                    if (!plays.empty()) {
                        auto pick = plays[std::uniform_int_distribution<size_t>(0, plays.size() - 1)(rng)];
                        move = [m, pick] { m->turn(Game::Bura::buraWriteList(pick)); };
                    }
                }
            }
            const auto at = Clock::now();
            if (changed) {
                changedAt = at;
                acted = false;
                return;
            }
            // A move the table refused (another came first) changes nothing: try again a while later.
            if (acted && at - actedAt > std::chrono::milliseconds(kRetry + pause))
                acted = false;
            if (acted || !move || at - changedAt < std::chrono::milliseconds(pause))
                return;
            acted = true;
            actedAt = at;
            move();
        });
    }

    int32_t uid, pid;
    std::mt19937 rng;
    BVPackPeer peer;
    // The bot's session, too, outlives two minutes of play only with the server's pings.
    BVPeerPinger pinger{peer};
    BVSessionClient client{&peer};
    std::unique_ptr<BVPackPeerTable> table;
    std::shared_ptr<Game::BVAGame> game;
    Models::BVMTablePtr model;
    std::shared_ptr<Game::BVAdapterStandard> adapter;
    std::string seen;
    std::optional<Game::Bura::BVBuraTable> seenBura;
    Clock::time_point changedAt = Clock::now();
    Clock::time_point actedAt = Clock::now();
    bool acted = false;
};

} // namespace

// ---- One table

struct TableBots {
    enum class Phase { Waiting, Offered, Running, Ended };
    static_assert(static_cast<int>(Phase::Offered) == kPhaseOffered && static_cast<int>(Phase::Running) == kPhaseRunning);
    void setPhase(Phase p)
    {
        phase = p;
        *phaseSeen = static_cast<int>(p);
    }

    TableBots(BVPackPeer& service, BVPackPeerTable& table, uint32_t seed)
        : service(service), table(table), path(table.path()), handle(table.config().handle), seed(seed)
    {
        resetRelay();
        std::weak_ptr<BVSharedRelay> weak = shared;
        for (const char* suffix : kRelaySuffixes)
            service.respond(path + suffix, [weak, unseen = roundUnseen](const BVPackPeer::Command& c) {
                // A request of the user's game: it has come to the round that began.
                *unseen = false;
                return relayRequest(weak, BVPackPeer::kUser, c);
            });
        auto k = table.config();
        k.rejoin = rejoinAnswer(weak, phaseSeen, roundUnseen, path);
        table.setConfig(k);
    }
    ~TableBots() { leave(); }

    void resetRelay()
    {
        std::lock_guard<std::mutex> lock(shared->mutex);
        shared->relay = std::make_unique<BVGameRelay>(path, seed);
        shared->peers.clear();
        shared->peers[BVPackPeer::kUser] = &service;
        handledVotes = 0;
    }

    std::optional<int32_t> userSeat() const
    {
        auto k = table.config();
        auto it = k.players.find(BVPackPeer::kUser);
        if (it == k.players.end())
            return std::nullopt;
        return it->second;
    }

    // Everyone steps; the bots move when it is their turn.
    void stepAll(int64_t ms, int64_t pause)
    {
        for (auto& b : bots) {
            b->client.step(ms);
            if (phase == Phase::Running)
                b->act(pause);
        }
    }

    bool pumpBots(const std::function<bool()>& pred, int rounds = 1500)
    {
        for (int i = 0; i < rounds; ++i) {
            if (pred())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            for (auto& b : bots)
                b->client.step(20);
        }
        return pred();
    }
    bool allBots(const char* state)
    {
        for (auto& b : bots)
            if (!b->state(state))
                return false;
        return true;
    }

    // The user sat down at `mine`: bots take the other seats and sign in.
    bool seat(int32_t mine)
    {
        auto k = table.config();
        std::set<int32_t> taken{mine};
        std::map<int32_t, int32_t> players{{BVPackPeer::kUser, mine}};
        int32_t uid = kFirstBot;
        for (int32_t pid = 1; pid <= k.places; ++pid)
            if (!taken.count(pid))
                players[uid++] = pid;
        k.players = players;
        {
            std::lock_guard<std::mutex> lock(shared->mutex);
            for (auto [u, p] : players)
                shared->relay->seat(u, p);
        }
        for (auto [u, p] : players) {
            if (u == BVPackPeer::kUser)
                continue;
            bots.push_back(std::make_unique<BotSeat>(u, p, k, shared));
            std::lock_guard<std::mutex> lock(shared->mutex);
            shared->peers[u] = &bots.back()->peer;
        }
        for (auto [u, p] : players)
            if (u != BVPackPeer::kUser)
                table.playerAdd(u, p);
        for (auto& b : bots)
            if (!b->with([&] { return b->client.signInGuest(); }))
                return false;
        for (auto& b : bots)
            if (!b->with([&] { return b->adapter->createGame(b->model, nullptr); }))
                return false;
        for (auto& b : bots)
            b->with([&] { b->adapter->gameLoaded(); });
        return pumpBots([&] { return allBots("state_adapter_game_ready"); });
    }

    void offer()
    {
        accepts = service.commands(path + "/game_accept").size();
        table.gameOffer();
        for (auto& b : bots)
            b->table->gameOffer();
        if (pumpBots([&] { return allBots("state_adapter_game_offer"); }))
            for (auto& b : bots)
                b->with([&] { b->adapter->gameAccept(); });
        setPhase(Phase::Offered);
    }

    void begin()
    {
        table.gameBegin();
        for (auto& b : bots)
            b->table->gameBegin();
        setPhase(Phase::Running);
    }

    // The server's part in the votes that end a round or the game.
    void followVotes()
    {
        std::vector<std::string> closed;
        {
            std::lock_guard<std::mutex> lock(shared->mutex);
            const auto& opened = shared->relay->opened();
            while (handledVotes < opened.size() &&
                   (handledVotes + 1 < opened.size() || !shared->relay->voteOpen()))
                closed.push_back(opened[handledVotes++].second);
        }
        for (const auto& subject : closed) {
            // The game's end agreed, or given up or drawn by everyone.
            if (subject == "finish" || subject == "surrender" || subject == "draw")
                end();
            else if (subject == "round_end")
                roundPending = true;
        }
        // The next round of Bura opens once every bot has closed the last one (and the test
        // lets it).
        if (roundPending && phase == Phase::Running && !bots.empty()) {
            for (auto& b : bots)
                if (b->gameState() != 0)
                    return;
            roundReady = true;
            if (roundHeld)
                return;
            roundPending = false;
            roundReady = false;
            *roundUnseen = true;
            {
                std::lock_guard<std::mutex> lock(shared->mutex);
                roundFrom = shared->relay->snapshotId();
            }
            table.push("/voting_request", kRoundBegin);
            table.push("/voting_close", kRoundBeginClose);
            for (auto& b : bots) {
                b->table->push("/voting_request", kRoundBegin);
                b->table->push("/voting_close", kRoundBeginClose);
            }
        }
    }

    // The first bot's end vote, once every bot's game is over and no vote runs.
    void askEndVote()
    {
        if (bots.empty() || !isDurak(handle))
            return;
        for (auto& b : bots)
            if (b->gameState() != 5)
                return;
        {
            std::lock_guard<std::mutex> lock(shared->mutex);
            if (shared->relay->voteOpen())
                return;
        }
        endVoteWanted = false;
        auto& first = *bots.front();
        first.with([&] {
            if (auto d = std::dynamic_pointer_cast<Game::BVGameDistributedBase>(first.game))
                d->gameVotingEnd(d->makeResultsData(false));
        });
    }

    // The results every seat is told, as the first bot's rules counted the winnings.
    void end()
    {
        if (phase != Phase::Running || bots.empty())
            return;
        // Each seat's winnings and a rating that moves by a dozen points either way.
        std::vector<BVPackPeerTable::EndRow> results;
        auto& first = *bots.front();
        first.with([&] {
            auto model = first.game ? first.game->m_model : nullptr;
            for (auto [u, p] : table.config().players) {
                auto place = model ? model->placeById(p) : nullptr;
                const int32_t win = place ? model->getWinForPlace(place) : 0;
                results.push_back({u, win > 0 ? "win" : "lose", win, 1500.0, win > 0 ? 1512.0 : 1488.0});
            }
        });
        // The game is over: a test's wish for its end vote is spent.
        endVoteWanted = false;
        shared->drain();
        table.gameEndRows(results);
        for (auto& b : bots)
            b->table->gameEndRows(results);
        setPhase(Phase::Ended);
        endedAt = Clock::now();
    }

    void leave()
    {
        if (bots.empty() && phase == Phase::Waiting)
            return;
        shared->drain();
        for (auto& b : bots)
            table.playerDel(b->uid);
        {
            std::lock_guard<std::mutex> lock(shared->mutex);
            for (auto& b : bots)
                shared->peers.erase(b->uid);
        }
        // The clients' runtimes were made current in order: they go in reverse.
        while (!bots.empty())
            bots.pop_back();
        resetRelay();
        setPhase(Phase::Waiting);
        roundPending = false;
        roundReady = false;
        *roundUnseen = false;
    }

    // One pass of the table's life.
    void run(int64_t ms, int64_t pause)
    {
        ++passes;
        auto mine = userSeat();
        if (!mine) {
            leave();
            return;
        }
        switch (phase) {
        case Phase::Waiting:
            if (!seat(*mine)) {
                leave();
                return;
            }
            offer();
            break;
        case Phase::Offered:
            // The game begins once the user has accepted it too.
            if (service.commands(path + "/game_accept").size() > accepts)
                begin();
            break;
        case Phase::Running:
            followVotes();
            // Not once the game has its results (the bots' games are still over until they hear
            // of them): a second end vote would wait for a player who is done.
            if (endVoteWanted && phase == Phase::Running)
                askEndVote();
            break;
        case Phase::Ended:
            // Another game, a few seconds after the results, while the user stays.
            if (Clock::now() - endedAt > std::chrono::seconds(5))
                offer();
            break;
        }
        stepAll(ms, pause);
    }

    BVPackPeer& service;
    BVPackPeerTable& table;
    std::string path, handle;
    uint32_t seed;
    std::shared_ptr<BVSharedRelay> shared = std::make_shared<BVSharedRelay>();
    // Read by the table's context answer on the peer's io thread.
    std::shared_ptr<std::atomic<int>> phaseSeen = std::make_shared<std::atomic<int>>(0);
    // A round began and the user's game has asked nothing since; read by the context answer.
    std::shared_ptr<std::atomic<bool>> roundUnseen = std::make_shared<std::atomic<bool>>(false);
    std::vector<std::unique_ptr<BotSeat>> bots;
    Phase phase = Phase::Waiting;
    size_t accepts = 0;
    size_t handledVotes = 0;
    size_t passes = 0;
    bool roundPending = false;
    bool endVoteWanted = false;
    // The test keeps the next round from opening; it is due once `roundReady`.
    bool roundHeld = false;
    bool roundReady = false;
    // The stored state's id when the last round began.
    int32_t roundFrom = 0;
    Clock::time_point endedAt;
};

// ---- All tables

struct BVServiceBots::Impl {
    explicit Impl(BVPackPeer& s, uint32_t seed) : service(s), seed(seed) {}
    BVPackPeer& service;
    uint32_t seed;
    std::mutex mutex;
    std::vector<std::unique_ptr<TableBots>> tables;
    std::atomic<int64_t> pause{700};
    std::atomic<bool> stopping{false};
    std::thread worker;

    void loop()
    {
        auto last = Clock::now();
        while (!stopping) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            const auto now = Clock::now();
            const int64_t ms =
                std::clamp<int64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now - last).count(), 1, 100);
            last = now;
            std::lock_guard<std::mutex> lock(mutex);
            for (auto& t : tables)
                t->run(ms, pause);
        }
        std::lock_guard<std::mutex> lock(mutex);
        // The bots' clients are made and ended on this thread.
        tables.clear();
    }
};

bool BVServiceBots::serves(const std::string& handle) { return isDurak(handle) || isBura(handle); }

BVServiceBots::BVServiceBots(BVPackPeer& service, uint32_t seed) : m_impl(std::make_shared<Impl>(service, seed))
{
    m_impl->worker = std::thread([impl = m_impl.get()] { impl->loop(); });
}

BVServiceBots::~BVServiceBots()
{
    m_impl->stopping = true;
    m_impl->worker.join();
}

void BVServiceBots::addTable(BVPackPeerTable& table)
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    m_impl->tables.push_back(std::make_unique<TableBots>(m_impl->service, table, m_impl->seed));
}

void BVServiceBots::setPause(int64_t ms) { m_impl->pause = ms; }

std::string BVServiceBots::voteAwaitingUser(const std::string& tablePath) const
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    for (auto& t : m_impl->tables) {
        if (t->path != tablePath)
            continue;
        std::lock_guard<std::mutex> relayLock(t->shared->mutex);
        if (t->shared->relay && t->shared->relay->voteAwaiting(BVPackPeer::kUser))
            return t->shared->relay->voteSubject().value_or("");
    }
    return {};
}

bool BVServiceBots::holdRound(const std::string& tablePath, bool hold)
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    for (auto& t : m_impl->tables)
        if (t->path == tablePath) {
            t->roundHeld = hold;
            return t->roundReady;
        }
    return false;
}

bool BVServiceBots::roundUnseen(const std::string& tablePath) const
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    for (auto& t : m_impl->tables)
        if (t->path == tablePath)
            return *t->roundUnseen;
    return false;
}

bool BVServiceBots::roundStored(const std::string& tablePath) const
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    for (auto& t : m_impl->tables) {
        if (t->path != tablePath)
            continue;
        std::lock_guard<std::mutex> relayLock(t->shared->mutex);
        const auto& relay = *t->shared->relay;
        return relay.snapshotId() > t->roundFrom && relay.snapshot().find("state=\"2\"") != std::string::npos;
    }
    return false;
}

size_t BVServiceBots::passes(const std::string& tablePath) const
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    for (auto& t : m_impl->tables)
        if (t->path == tablePath)
            return t->passes;
    return 0;
}

std::string BVServiceBots::describe(const std::string& tablePath) const
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    for (auto& t : m_impl->tables) {
        if (t->path != tablePath)
            continue;
        std::string out = "phase " + std::to_string(static_cast<int>(t->phase)) + (t->roundPending ? " round pending" : "");
        for (auto& b : t->bots)
            out += b->with([&] {
                std::string s = "; bot " + std::to_string(b->uid) + " state " + std::to_string(b->gameState());
                if (auto g = std::dynamic_pointer_cast<Game::BVGameDistributedBase>(b->game))
                    s += " subject \"" + g->m_subject + "\" sent " + std::to_string(g->m_votingsSent.size()) + " queued " +
                         std::to_string(g->m_votingsQueued.size());
                if (auto bura = std::dynamic_pointer_cast<Game::Bura::BVABura>(b->game); bura && bura->bura()) {
                    const auto& table = bura->bura()->table();
                    s += " next " + std::to_string(table.m_next) + " me " + std::to_string(bura->bura()->myIndex()) +
                         " info " + std::to_string(table.m_gameInfo) + " accepted " + std::to_string(bura->m_endAccepted);
                }
                return s;
            });
        std::lock_guard<std::mutex> relayLock(t->shared->mutex);
        if (t->shared->relay)
            out += "; vote " + t->shared->relay->voteSubject().value_or("none") + " of " +
                   std::to_string(t->shared->relay->voteRequester()) + ", stored " +
                   std::to_string(t->shared->relay->snapshotId());
        return out;
    }
    return "no table";
}

void BVServiceBots::openEndVote(const std::string& tablePath)
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    for (auto& t : m_impl->tables)
        if (t->path == tablePath)
            t->endVoteWanted = true;
}

} // namespace BV::Test
