#pragma once
// BVSeatsHarness: several complete clients at one table, in one test process: each seat has
// its own runtime, manual clock, session, adapter and controller and talks to a scripted peer
// of its own; one relay (BVGameRelay) joins the peers and plays a client-ruled table's server,
// or, at a server-ruled table, the table's script (BVTableScript) does. The test makes the
// controllers, seats everybody, begins the game (the script begins its own) and steps all
// clients together. Main thread of the test; the peers' threads only reach the relay.

#include "core/BVRuntime.h"
#include "game/adapters/BVAdapterCore.h"
#include "game/adapters/BVAdapterStandard.h"
#include "game/framework/BVAGame.h"
#include "model/tables/BVMTable.h"
#include "tests/session/test_session_fixture.h"
#include "tests/support/BVGameRelay.h"
#include "tests/support/BVPackPeerTable.h"
#include "tests/seats/BVTableScript.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace BV::Test {

// The relay shared by the seats' peers. Its pushes leave from one thread of their own, in the
// relay's order: a push posted from a peer's own io thread would be queued behind pushes that
// other threads post meanwhile, and the seats would see different orders. The answers to the
// seats' requests leave the same way, after the pushes the relay made before it, as a server's
// one connection to the seat carries them: a stored state never overtakes the packets it holds.
struct BVSharedRelay {
    std::mutex mutex;
    std::unique_ptr<BVGameRelay> relay;
    // A server-ruled table's script in place of the relay, and the requests it answered.
    std::shared_ptr<BVTableScript> script;
    size_t scriptRequests = 0;
    std::map<int32_t, BVPackPeer*> peers;
    // Packets relayed before the last context that carried the stored state: a returning seat
    // hears the ones after it.
    size_t packetsBeforeRejoin = 0;

    BVSharedRelay() : sender([this] { run(); }) {}
    ~BVSharedRelay()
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
            out.push_back({p, std::nullopt});
        wake.notify_all();
    }
    // Under `mutex`: an answer element for the user's connection.
    void enqueueAnswer(int32_t user, std::string element)
    {
        out.push_back({{user, {}, {}}, std::move(element)});
        wake.notify_all();
    }
    // Waits until every push has left (the test's own check, never a sleep): false once a peer
    // has taken none for half a minute, so that a stuck peer never holds the caller for good.
    bool drain()
    {
        std::unique_lock<std::mutex> lock(mutex);
        return idle.wait_for(lock, std::chrono::seconds(30), [this] { return out.empty() && !sending; });
    }

private:
    void run()
    {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return stopping || !out.empty(); });
            if (stopping)
                return;
            auto [p, answer] = out.front();
            out.pop_front();
            sending = true;
            auto it = peers.find(p.user);
            BVPackPeer* peer = it == peers.end() ? nullptr : it->second;
            if (peer && answer)
                peer->send(*answer);
            else if (peer)
                peer->push(p.path, p.payload);
            sending = false;
            if (out.empty())
                idle.notify_all();
        }
    }
    std::deque<std::pair<BVGameRelay::Push, std::optional<std::string>>> out;
    std::condition_variable wake, idle;
    bool stopping = false;
    bool sending = false;
    std::thread sender;
};

// One seat: its client, its peer with the table, its controller and adapter.
struct BVSeat {
    using Make = std::function<std::shared_ptr<Game::BVAGame>()>;
    BVSeat(int32_t uid, int32_t pid, const std::string& handle, int32_t places, const std::map<int32_t, int32_t>& others,
           const std::string& convention, const std::shared_ptr<BVSharedRelay>& shared, const Make& make);
    ~BVSeat();
    template <class F>
    auto with(F&& f)
    {
        Common::BVRuntime::Scope scope(client.m_rt.runtime());
        return f();
    }
    bool state(const char* name);
    template <class T>
    std::shared_ptr<T> as() const { return std::dynamic_pointer_cast<T>(game); }

    int32_t uid, pid;
    BVPackPeer peer;
    BVSessionClient client{&peer};
    std::unique_ptr<BVPackPeerTable> table;
    std::shared_ptr<Game::BVAGame> game;
    Models::BVMTablePtr model;
    // The standard adapter, or the casino one at a casino table.
    std::shared_ptr<Game::BVAdapterCore> adapter;
};

class BVSeatsHarness {
public:
    // `count` seats (users 100, 101, ..., places 1, 2, ...) at a table of `handle`.
    BVSeatsHarness(int count, const std::string& handle, const BVSeat::Make& make, uint32_t seed = 11,
                   const std::string& convention = "<convention bet=\"100\" private=\"0\"/>");
    // `count` seats (as above) at a server-ruled table whose script answers their requests;
    // the script is made for the table's path and the seats' users.
    using MakeScript = std::function<std::shared_ptr<BVTableScript>(const std::string& tablePath,
                                                                    const std::vector<int32_t>& users)>;
    // The last `watchers` of the seats only watch: the table asks them to, they sit at no place,
    // and the script is made for the players' users followed by the watchers'.
    BVSeatsHarness(int count, const std::string& handle, const BVSeat::Make& make, const MakeScript& script,
                   const std::string& convention, int watchers = 0);
    ~BVSeatsHarness();

    // Steps every client until the condition holds: a failure naming `what` once both
    // `maxRounds` rounds and a minute have passed without it.
    ::testing::AssertionResult pumpAll(const std::function<bool()>& pred, int maxRounds = 1500,
                                       const std::string& what = "the awaited state");
    ::testing::AssertionResult pumpAll(const std::string& what, const std::function<bool()>& pred)
    {
        return pumpAll(pred, 1500, what);
    }
    // Steps every client but those in `silent`.
    void stepExcept(const std::vector<size_t>& silent, int rounds = 1);
    // Steps the clients but those in `silent` until the table is quiet: every push has been
    // read and handled, every request answered, and that caused nothing new at the relay.
    bool quiet(const std::vector<size_t>& silent = {});
    // Signs every seat in and seats it, until each is ready for a game (the script then begins
    // it) or, for a watcher, watches.
    bool allSeated();
    // allSeated(), then offers, accepts and begins the game.
    bool allSeatedAndRunning();
    // Offers, accepts and begins another game at the seated table.
    bool beginGame();
    // Seat k drops in the middle of the game: its client puts the game to sleep and is not
    // stepped while `away` runs (the other seats play on there). Then it comes back: the game
    // wakes, the handshake runs again and the context answer says the table is taken over
    // ("replace") with the game running and the relay's latest stored state; the view loads.
    // True once the seat plays the running game again. Loading a later state and asking the
    // others for the clocks is the controller's own business from there.
    bool rejoin(size_t k, const std::function<void()>& away);
    // Server commands the table's script says on its own (when its clock runs out), each seat
    // hearing its own, after everything sent before.
    void hear(const std::map<int32_t, std::string>& heard);
    // Runs f on the relay under its lock.
    template <class F>
    auto relay(F&& f)
    {
        std::lock_guard<std::mutex> lock(shared->mutex);
        return f(*shared->relay);
    }

    std::shared_ptr<BVSharedRelay> shared = std::make_shared<BVSharedRelay>();
    std::vector<std::unique_ptr<BVSeat>> seats;

private:
    void seatAll(int count, const std::string& handle, const BVSeat::Make& make, const std::string& convention,
                 int watchers = 0);
    int m_watchers = 0;
    bool all(const char* state);
};

} // namespace BV::Test
