// The win evaluation of one spin on the shipped 20-line and 243-way machines (the window that
// wins most of each), and the set-up read of a machine. Goal: an evaluation under 1 % of a
// 16.7 ms frame. Also the finished turn: its context decoded, parsed, evaluated and applied.
#include "core/BVClock.h"
#include "core/BVCommon.h"
#include "core/BVEvent.h"
#include "core/BVData.h"
#include "core/BVEventManager.h"
#include "core/BVRuntime.h"
#include "game/slots/script/BVMSlotModel.h"
#include "platform/engine/BVRandom.h"
#include "platform/files/BVResourceDir.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace BV;
using Game::Slots::BVMSlotModel;

namespace {

// Holds the runtime, bus and resources a machine model runs on. The benchmarks declare it before
// their model, so their own hold on the model ends before the destructor closes the bus.
struct Client {
    std::shared_ptr<Common::BVManualClock> clock = std::make_shared<Common::BVManualClock>();
    Common::BVRuntime runtime{clock};
    Common::BVRuntime::Scope scope{runtime};
    std::shared_ptr<Common::BVEventManager> bus = std::make_shared<Common::BVEventManager>();
    Client()
    {
        // Logging is off so that its cost stays out of the timed loops.
        runtime.log().enabled = false;
        runtime.setResources(std::make_shared<Platform::BVResourceDir>(std::filesystem::path(BV_SOURCE_DIR) / "resources"));
        bus->create();
        bus->start(1);
        // A fixed seed starts the random sequence the same way for every client.
        Platform::BVRandom::install(std::make_shared<Platform::BVRandom>(5));
    }
    ~Client() { bus->destroy(); }
    // The model is created first and then given its set-up, for slots_meadow from
    // xml/slots/slots_meadow_model. A failed read is not reported here; evaluate asks isInit for
    // it.
    std::shared_ptr<BVMSlotModel> machine(const std::string& handle)
    {
        auto m = std::make_shared<BVMSlotModel>(handle);
        m->m_balance = [] { return int64_t(0); };
        m->create();
        m->init(Common::BVData::bvDataFromResource("xml/slots/" + handle + "_model"));
        return m;
    }
};

// Wilds and bells everywhere but a few cells: every line or way scans deep.
const std::vector<std::string> kWindow = {"3", "1", "3", "3", "4", "3", "3", "1", "3", "2",
                                          "2", "3", "3", "1", "2"};

void evaluate(benchmark::State& state, const char* handle)
{
    Client c;
    auto m = c.machine(handle);
    // Checked before the loop, so that a machine that was not read shows as an error and not as a
    // very fast evaluation.
    if (!m->isInit()) {
        state.SkipWithError("machine not read");
        return;
    }
    int64_t wins = 0;
    for (auto _ : state) {
        auto r = m->spinResult(kWindow);
        wins += r ? r->combinationCount() : 0;
        benchmark::DoNotOptimize(r);
    }
    // The window is the same in every iteration, so this average tells how many combinations it
    // wins; a null result counts as none.
    state.counters["wins"] = static_cast<double>(wins) / static_cast<double>(state.iterations());
}

void WinEvaluation20Lines(benchmark::State& state) { evaluate(state, "slots_meadow"); }
void WinEvaluation243Ways(benchmark::State& state) { evaluate(state, "slots_orchard"); }

// The client is built once, untimed; each iteration makes a model, reads its set-up and lets go of
// it again.
void MachineSetUpRead(benchmark::State& state)
{
    Client c;
    for (auto _ : state)
        benchmark::DoNotOptimize(c.machine("slots_orchard"));
}

void FinishedTurnWithItsContext(benchmark::State& state)
{
    Client c;
    auto m = c.machine("slots_meadow");
    std::string window;
    for (const auto& w : kWindow)
        window += (window.empty() ? "" : ",") + w;
    auto place = Common::BVData::bvData("place");
    place->attrAdd("turn.action", "finish");
    place->attrAdd("turn.win", "1250");
    // The context is XML carried inside an attribute's value, hence the URL encoding. Its window
    // is the one the evaluation benchmarks use, joined as 3,1,3,3,4 and so on.
    place->attrAdd("turn.context",
                   Common::BVCommon::urlEncode("<context><action state=\"spin\" name=\"spin\" window=\"" + window +
                                               "\" freeround=\"0\" allround=\"0\" winround=\"0\" multiplicator=\"1\""
                                               " jackpot_mega=\"0\" jackpot_lite=\"0\"/><lvl num=\"2\"/></context>"));
    // One event serves all iterations, so building and encoding the context is not timed, only its
    // handling.
    auto e = Common::BVEvent::bvEvent("/event/slots/turn_recv", 0, nullptr, place);
    for (auto _ : state) {
        m->onTurnMake(e);
        benchmark::DoNotOptimize(m->result());
    }
}

} // namespace

BENCHMARK(FinishedTurnWithItsContext);
BENCHMARK(WinEvaluation20Lines);
BENCHMARK(WinEvaluation243Ways);
BENCHMARK(MachineSetUpRead);
BENCHMARK_MAIN();
