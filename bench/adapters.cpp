// Server "/turn_make" commands at a table of nine seats through the standard adapter: the
// table is set up over the real session and scripted table (handshake, seat, game and round
// begun), then each command is delivered as the session delivers it, a bus event named by the
// table's path with the received element, 1,000 per iteration. Beside it, in the same run,
// the same event delivered to a subscriber that does nothing: the bus's own share. Goal: well
// under 1 ms a command.
#include "core/BVData.h"
#include "core/BVEvent.h"
#include "core/BVObject.h"
#include "core/BVRuntime.h"
#include "game/adapters/BVAdapterCreator.h"
#include "game/adapters/BVAdapterServices.h"
#include "game/adapters/BVAdapterStandard.h"
#include "model/tables/BVMTable.h"
#include "session/BVSessionRequest.h"
#include "tests/game/adapters/BVAdapterFixture.h"
#include "tests/session/test_session_fixture.h"
#include "tests/support/BVPackPeerTable.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

using namespace BV;
using namespace BV::Test;

namespace {

constexpr int kCommands = 1000;

struct Table {
    BVPackPeer peer;
    BVSessionClient client{&peer};
    std::unique_ptr<BVPackPeerTable> table;
    std::shared_ptr<BVRecordingController> game = std::make_shared<BVRecordingController>();
    std::shared_ptr<Game::BVAdapterStandard> adapter;
    Models::BVMTablePtr model;
    Modules::BVSessionRequestPtr command;
    std::string event;
    bool ready = false;

    Table()
    {
        Common::BVRuntime::Scope scope(client.m_rt.runtime());
        BVPackPeerTable::Config k;
        k.places = 9;
        for (int32_t uid = 11; uid <= 18; ++uid)
            k.players[uid] = uid - 10;
        table = std::make_unique<BVPackPeerTable>(peer, k);
        auto services = std::make_shared<Game::BVAdapterServices>();
        services->session = client.m_session;
        services->isIncludedGame = [](std::string_view) { return true; };
        std::weak_ptr<BVRecordingController> weak = game;
        services->createGame = [weak](const std::string&) -> Game::IBVAdapterControllerPtr { return weak.lock(); };
        Game::BVAdapterServices::install(services);
        model = std::make_shared<Models::BVMTable>(k.handle, k.room, k.id);
        adapter = std::dynamic_pointer_cast<Game::BVAdapterStandard>(Game::BVAdapterCreator::adapter(k.handle));
        auto wait = [&](const char* call) { return client.pump([&] { return game->has(call); }); };
        ready = client.signInGuest() && adapter->createGame(model, nullptr) && wait("rootPlayerEnter") &&
                client.settle() && table->gameOffer() && wait("rootGameOffer");
        if (ready) {
            adapter->gameAccept();
            ready = client.settle() && table->gameBegin() && wait("rootGameBegin") && table->roundBegin() &&
                    wait("rootRoundBegin") && model->placeCount() == 9;
        }
        // The command as the session hands it over: the received element, one user node a seat.
        std::string users;
        for (int32_t uid = 11; uid <= 18; ++uid)
            users += "<user id=\"" + std::to_string(uid) + "\"><timer turntime=\"25\" roundtime=\"280\"/>" +
                     (uid == 14 ? "<turn card=\"31\"/>" : "") + "</user>";
        event = table->path() + "/turn_make";
        command = Modules::BVSessionRequest::bvRequest(
            Common::BVData::bvDataFromString("<cmd_stc path=\"" + event + "\">" + users + "</cmd_stc>"));
    }
    ~Table()
    {
        Common::BVRuntime::Scope scope(client.m_rt.runtime());
        adapter->destroy(true);
        Game::BVAdapterServices::install(nullptr);
    }
};

// Torn down at the end of main, not at exit: by then statics first used by the runs (after the
// table was made) would already be gone under its destructor.
std::unique_ptr<Table> g_table;

Table& table()
{
    if (!g_table)
        g_table = std::make_unique<Table>();
    return *g_table;
}

class Sink : public Common::BVObject {
public:
    Sink() : BVObject("Sink") {}
    void onEvent(const Common::BVEventPtr& e) { benchmark::DoNotOptimize(e.get()); }
};

void BM_TurnMakeThroughAdapter(benchmark::State& state)
{
    auto& t = table();
    if (!t.ready || !t.command) {
        state.SkipWithError("the table did not come up");
        return;
    }
    Common::BVRuntime::Scope scope(t.client.m_rt.runtime());
    for (auto _ : state) {
        t.game->clear();
        for (int i = 0; i < kCommands; ++i)
            t.adapter->eventSend(t.event, t.command);
        if (t.game->count("rootTurnMake") != kCommands) {
            state.SkipWithError("a command did not reach the controller");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * kCommands);
    state.counters["us_per_command"] =
        benchmark::Counter(static_cast<double>(state.iterations() * kCommands),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_TurnMakeThroughAdapter)->Unit(benchmark::kMillisecond);

void BM_BusBaselineSameEvent(benchmark::State& state)
{
    auto& t = table();
    Common::BVRuntime::Scope scope(t.client.m_rt.runtime());
    auto sink = std::make_shared<Sink>();
    const std::string name = t.event + "_baseline";
    sink->eventSign(name, &Sink::onEvent);
    for (auto _ : state)
        for (int i = 0; i < kCommands; ++i)
            sink->eventSend(name, t.command);
    sink->eventUnsignAll();
    state.SetItemsProcessed(state.iterations() * kCommands);
}
BENCHMARK(BM_BusBaselineSameEvent)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    g_table.reset();
    benchmark::Shutdown();
    return 0;
}
