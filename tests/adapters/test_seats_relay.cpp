// Several complete clients at one client-ruled table: each with its own runtime, clock,
// session, adapter and controller, each behind a scripted peer of its own, joined by one relay
// that plays the table's server. What one seat sends, every seat receives in the same order.
#include "game/adapters/BVAGameController.h"
#include "game/adapters/BVAdapterCreator.h"
#include "game/adapters/BVAdapterServices.h"
#include "game/adapters/BVAdapterStandard.h"
#include "game/framework/BVGameDistributedBase.h"
#include "game/framework/BVMGame.h"
#include "model/tables/BVMTable.h"
#include "tests/session/test_session_fixture.h"
#include "tests/support/BVGameRelay.h"
#include "tests/support/BVPackPeerTable.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <thread>
#include <mutex>
#include <vector>

namespace BV::Test {
namespace {

using Common::BVData;

// A model that keeps every packet it applied, in order.
class LogModel : public Game::BVMGame {
public:
    LogModel() : BVMGame("LogModel") {}
    std::vector<std::string> applied;
    std::vector<std::string> loaded;
    void onLoadRecoverData(const Game::BVErrorPtr&, const Game::BVDataPtr& data, bool immediate) override
    {
        if (data && immediate)
            loaded.push_back(data->toString());
    }
    void onReceive(const Game::BVErrorPtr&, const Game::BVDataPtr& data) override
    {
        if (data)
            applied.push_back(data->toString());
    }
};

class LogGame : public Game::BVGameDistributedBase {
public:
    LogGame() : BVGameDistributedBase("LogGame") {}
    std::shared_ptr<LogModel> log() const { return std::static_pointer_cast<LogModel>(m_model); }
    // Whether this seat sends the end votes itself (else through the fail-over chain).
    bool responsible = true;

protected:
    bool onIsResponsible() override { return responsible; }
    bool onCreate() override
    {
        m_model = std::make_shared<LogModel>();
        m_model->create();
        return BVGameDistributedBase::onCreate();
    }
    Game::BVMGameContextPtr onReceive(const Game::BVErrorPtr&, const Game::BVDataPtr&) override { return nullptr; }
};

// The relay shared by the seats' peers. Its pushes leave from one thread of their own, in the
// relay's order: a push posted from a peer's own io thread would be queued behind pushes that
// other threads post meanwhile, and the seats would see different orders.
struct SharedRelay {
    std::mutex mutex;
    std::unique_ptr<BVGameRelay> relay;
    std::map<int32_t, BVPackPeer*> peers;

    SharedRelay() : sender([this] { run(); }) {}
    ~SharedRelay()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        sender.join();
    }
    // Under `mutex`.
    void enqueue(const std::vector<BVGameRelay::Push>& pushes)
    {
        for (const auto& p : pushes)
            out.push_back(p);
        wake.notify_all();
    }
    // Waits until every push has left (the test's own check, never a sleep).
    void drain()
    {
        std::unique_lock<std::mutex> lock(mutex);
        idle.wait(lock, [this] { return out.empty() && !sending; });
    }

private:
    void run()
    {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return stopping || !out.empty(); });
            if (stopping)
                return;
            auto p = out.front();
            out.pop_front();
            sending = true;
            auto it = peers.find(p.user);
            BVPackPeer* peer = it == peers.end() ? nullptr : it->second;
            if (peer)
                peer->push(p.path, p.payload);
            sending = false;
            if (out.empty())
                idle.notify_all();
        }
    }
    std::deque<BVGameRelay::Push> out;
    std::condition_variable wake, idle;
    bool stopping = false;
    bool sending = false;
    std::thread sender;
};

constexpr const char* kHandle = "durak2_podkidnoy";

struct Seat {
    Seat(int32_t uid, int32_t pid, int32_t places, const std::map<int32_t, int32_t>& others,
         const std::shared_ptr<SharedRelay>& shared)
        : uid(uid), pid(pid)
    {
        peer.respond("/session/user/logon", [uid](const BVPackPeer::Command& c) -> std::optional<std::string> {
            std::string ok = BVPackPeer::logonOk(BVPackPeer::kDefaultLocation, true);
            const std::string from = "<user id=\"" + std::to_string(BVPackPeer::kUser) + "\"";
            ok.replace(ok.find(from), from.size(), "<user id=\"" + std::to_string(uid) + "\"");
            const std::string kind = BVPackPeer::answerKind(c.kind);
            return "<" + kind + " id=\"" + std::to_string(c.id) + "\" path=\"" + c.path + "\">" + ok + "</" + kind + ">";
        });
        BVPackPeerTable::Config k;
        k.handle = kHandle;
        k.self = uid;
        k.places = places;
        k.players = others;
        k.convention = "<convention bet=\"100\" private=\"0\"/>";
        table = std::make_unique<BVPackPeerTable>(peer, k);
        for (const char* suffix : {"/game", "/save", "/load", "/random", "/shuffle", "/voting_request", "/voting_accept",
                                   "/voting_decline", "/voting_drop"}) {
            std::weak_ptr<SharedRelay> weak = shared;
            peer.respond(table->path() + suffix, [weak, uid](const BVPackPeer::Command& c) -> std::optional<std::string> {
                auto s = weak.lock();
                if (!s)
                    return BVPackPeer::error(c, 1);
                std::lock_guard<std::mutex> lock(s->mutex);
                auto reply = s->relay->request(uid, c.path, c.text);
                s->enqueue(reply.pushes);
                return reply.error ? BVPackPeer::error(c, reply.error) : BVPackPeer::ok(c, reply.inner);
            });
        }
        Common::BVRuntime::Scope scope(client.m_rt.runtime());
        auto services = std::make_shared<Game::BVAdapterServices>();
        services->session = client.m_session;
        services->isIncludedGame = [](std::string_view) { return true; };
        std::weak_ptr<LogGame> g = game;
        services->createGame = [g](const std::string&) { return Game::BVAGameController::make(g.lock()); };
        Game::BVAdapterServices::install(services);
        model = std::make_shared<Models::BVMTable>(kHandle, k.room, k.id);
        adapter = std::dynamic_pointer_cast<Game::BVAdapterStandard>(Game::BVAdapterCreator::adapter(kHandle));
    }
    ~Seat()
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
    bool state(const char* name) { return with([&] { return adapter->adapterMachine() && adapter->adapterMachine()->findState(name); }); }

    int32_t uid, pid;
    BVPackPeer peer;
    BVSessionClient client{&peer};
    std::unique_ptr<BVPackPeerTable> table;
    std::shared_ptr<LogGame> game = std::make_shared<LogGame>();
    Models::BVMTablePtr model;
    std::shared_ptr<Game::BVAdapterStandard> adapter;
};

class SeatsAtTheRelay : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        const int n = GetParam();
        for (int i = 0; i < n; ++i) {
            std::map<int32_t, int32_t> others;
            for (int j = 0; j < n; ++j)
                if (j != i)
                    others[100 + j] = j + 1;
            seats.push_back(std::make_unique<Seat>(100 + i, i + 1, n, others, shared));
        }
        {
            std::lock_guard<std::mutex> lock(shared->mutex);
            shared->relay = std::make_unique<BVGameRelay>(seats.front()->table->path(), 11);
            for (auto& s : seats) {
                shared->relay->seat(s->uid, s->pid);
                shared->peers[s->uid] = &s->peer;
            }
        }
    }
    void TearDown() override
    {
        shared->drain();
        {
            std::lock_guard<std::mutex> lock(shared->mutex);
            shared->peers.clear();
        }
        // The clients' runtimes were made current in order: they go in reverse.
        while (!seats.empty())
            seats.pop_back();
    }
    // Steps every client until the condition holds.
    bool pumpAll(const std::function<bool()>& pred, int maxRounds = 1500)
    {
        for (int i = 0; i < maxRounds; ++i) {
            if (pred())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            for (auto& s : seats)
                s->client.step();
        }
        return pred();
    }
    bool allSeatedAndRunning()
    {
        for (auto& s : seats)
            if (!s->with([&] { return s->client.signInGuest(); }))
                return false;
        for (auto& s : seats)
            if (!s->with([&] { return s->adapter->createGame(s->model, nullptr); }))
                return false;
        // No game view here: the test reports it loaded, as the view would.
        for (auto& s : seats)
            s->with([&] { s->adapter->gameLoaded(); });
        if (!pumpAll([&] {
                for (auto& s : seats)
                    if (!s->state("state_adapter_game_ready"))
                        return false;
                return true;
            })) {
            for (auto& s : seats)
                std::cerr << "SEAT " << s->pid << " " << s->with([&] { std::string out; if (auto m = s->adapter->adapterMachine()) for (auto& st : m->currentStates()) out += st->m_name + " "; return out; }) << " calls " << s->peer.commands().size() << "\n";
            return false;
        }
        for (auto& s : seats)
            s->table->gameOffer();
        if (!pumpAll([&] {
                for (auto& s : seats)
                    if (!s->state("state_adapter_game_offer"))
                        return false;
                return true;
            }))
            return false;
        for (auto& s : seats)
            s->with([&] { s->adapter->gameAccept(); });
        for (auto& s : seats)
            s->table->gameBegin();
        return pumpAll([&] {
            for (auto& s : seats)
                if (!s->state("state_adapter_game_run"))
                    return false;
            return true;
        });
    }

    std::shared_ptr<SharedRelay> shared = std::make_shared<SharedRelay>();
    std::vector<std::unique_ptr<Seat>> seats;
};

TEST_P(SeatsAtTheRelay, EverySeatAppliesEveryPacketInTheSameOrder)
{
    ASSERT_TRUE(allSeatedAndRunning());
    // Every seat sends two packets at once; the relay orders them.
    for (int round = 0; round < 2; ++round)
        for (auto& s : seats)
            s->with([&] {
                auto packet = BVData::bvData("Add");
                packet->attrAdd("seat", s->pid);
                packet->attrAdd("round", round);
                s->game->gameSendAll(packet);
            });
    const size_t total = 2 * seats.size();
    ASSERT_TRUE(pumpAll([&] {
        for (auto& s : seats)
            if (s->game->log()->applied.size() < total)
                return false;
        return true;
    }));
    for (auto& s : seats) {
        EXPECT_EQ(s->game->log()->applied, seats.front()->game->log()->applied) << "seat " << s->pid;
    }
    EXPECT_EQ(seats.front()->game->log()->applied.size(), total);
}

// The seat responsible for the game end says nothing: the chain lets seat 2 send the vote two
// seconds later, and the relay opens it for seat 2's user.
TEST_P(SeatsAtTheRelay, WhenTheFirstSeatIsSilentTheChainLetsTheSecondSendTheGameEnd)
{
    ASSERT_TRUE(allSeatedAndRunning());
    for (auto& s : seats) {
        s->game->responsible = false;
        s->with([&] { s->game->gameSendGameEnd(); });
    }
    // Seat 1 is never stepped again: its client sends nothing.
    auto silentFirst = [&](int rounds) {
        for (int i = 0; i < rounds; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            for (size_t k = 1; k < seats.size(); ++k)
                seats[k]->client.step();
        }
    };
    silentFirst(90); // 1.8 s of the seats' clocks: nobody has acted yet
    {
        std::lock_guard<std::mutex> lock(shared->mutex);
        EXPECT_FALSE(shared->relay->voteOpen());
    }
    for (int i = 0; i < 2000; ++i) {
        silentFirst(1);
        std::lock_guard<std::mutex> lock(shared->mutex);
        if (shared->relay->voteOpen())
            break;
    }
    std::lock_guard<std::mutex> lock(shared->mutex);
    ASSERT_TRUE(shared->relay->voteOpen());
    EXPECT_EQ(shared->relay->voteSubject(), "finish");
    EXPECT_EQ(shared->relay->voteRequester(), seats[1]->uid);
}

// A seat that fell behind (not in step) hears of the snapshot another seat stored, loads it
// from the relay and is in step again: then it stores the next one itself.
TEST_P(SeatsAtTheRelay, ASeatBehindLoadsTheStoredStateAndIsInStepAgain)
{
    ASSERT_TRUE(allSeatedAndRunning());
    auto& late = *seats.back();
    late.with([&] {
        late.game->m_recovered = false;
        late.game->gameSaveRecoverData(BVData::bvDataFromString("<RecoverData v=\"1\"/>"));
    });
    seats.front()->with([&] { seats.front()->game->gameSaveRecoverData(BVData::bvDataFromString("<RecoverData v=\"1\"/>")); });
    ASSERT_TRUE(pumpAll([&] { return late.with([&] { return late.game->m_recovered; }); }));
    EXPECT_EQ(late.game->log()->loaded, (std::vector<std::string>{"<data id=\"1\"><RecoverData v=\"1\"/></data>"}));
    {
        std::lock_guard<std::mutex> lock(shared->mutex);
        EXPECT_EQ(shared->relay->snapshotId(), 1);
    }
    late.with([&] { late.game->gameSaveRecoverData(BVData::bvDataFromString("<RecoverData v=\"2\"/>")); });
    ASSERT_TRUE(pumpAll([&] {
        std::lock_guard<std::mutex> lock(shared->mutex);
        return shared->relay->snapshotId() == 2;
    }));
    std::lock_guard<std::mutex> lock(shared->mutex);
    EXPECT_EQ(shared->relay->snapshot(), "<RecoverData v=\"2\"/>");
}

INSTANTIATE_TEST_SUITE_P(Seats, SeatsAtTheRelay, ::testing::Values(2, 4, 6));

} // namespace
} // namespace BV::Test
