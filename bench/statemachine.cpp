// Running a script path of 8 steps with 3 parallel conditions each, owners answering at
// once from inside the condition's event; manual clock, so no time passes. Reported per
// step ("step" counter: seconds per step). Baseline: the same 24 owners reached by bare
// synchronous bus sends, i.e. what the events alone cost.

#include "core/BVClock.h"
#include "core/BVEvent.h"
#include "core/BVEventManager.h"
#include "core/BVRuntime.h"
#include "core/BVStateMachine2.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

using namespace BV::Common;

namespace {

constexpr int kSteps = 8;
constexpr int kParallel = 3;

struct Owner : BVObject {
    Owner() : BVObject("Owner") {}
    void onCondition(const BVEventPtr&)
    {
        if (machine && machine->conditionWork(condition))
            machine->conditionDone(condition);
        ++calls;
    }
    BVStateMachine2* machine = nullptr;
    std::string condition;
    int64_t calls = 0;
};

struct Client {
    // entry: the script entry for condition i, e.g. "+3:5000*100" (timers) or "" (none).
    explicit Client(const std::string& entry, bool withTimeout)
    {
        bus->create();
        bus->start(15);
        machine->stateDefault("stA");
        std::string script;
        for (int s = 0; s < kSteps; ++s) {
            if (s > 0)
                script += ";";
            for (int p = 0; p < kParallel; ++p) {
                auto name = "ct" + std::to_string(s * kParallel + p);
                if (withTimeout)
                    machine->conditionNew(name, int64_t{5000});
                else
                    machine->conditionNew(name);
                auto o = std::make_shared<Owner>();
                o->create();
                o->machine = machine.get();
                o->condition = name;
                o->eventSign(*machine->conditionEvent(name), &Owner::onCondition);
                owners.push_back(o);
                script += (p > 0 ? "," : "") + name + entry;
            }
        }
        machine->pathNew("ptRun", script);
        machine->pathAdd("ptRun", "stA", "stA");
    }
    ~Client()
    {
        machine.reset();
        owners.clear();
        bus->destroy();
    }

    std::shared_ptr<BVManualClock> clock = std::make_shared<BVManualClock>();
    BVRuntime runtime{clock};
    BVRuntime::Scope scope{runtime};
    std::shared_ptr<BVEventManager> bus = std::make_shared<BVEventManager>();
    std::shared_ptr<BVStateMachine2> machine = std::make_shared<BVStateMachine2>("Bench");
    std::vector<std::shared_ptr<Owner>> owners;
};

void perStep(benchmark::State& state)
{
    state.counters["step"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kSteps,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Every condition with its own timer and a retry wait (armed and cancelled per condition),
// plus the path timer.
void BM_PathWithTimers(benchmark::State& state)
{
    Client c(":5000+3*100", true);
    for (auto _ : state) {
        bool ok = c.machine->pathBegin("ptRun");
        benchmark::DoNotOptimize(ok);
    }
    if (!c.machine->historyPathIsDone("ptRun") || c.bus->scheduleTotal() != 0)
        state.SkipWithError("path did not end cleanly");
    perStep(state);
}
BENCHMARK(BM_PathWithTimers);

// No condition or path timer: the walk, the copies and the events only.
void BM_PathWithoutTimers(benchmark::State& state)
{
    Client c("", false);
    for (auto _ : state) {
        bool ok = c.machine->pathBegin("ptRun");
        benchmark::DoNotOptimize(ok);
    }
    if (!c.machine->historyPathIsDone("ptRun"))
        state.SkipWithError("path did not end");
    perStep(state);
}
BENCHMARK(BM_PathWithoutTimers);

// Baseline: the 24 condition events sent straight over the bus, no machine.
void BM_BareSends(benchmark::State& state)
{
    Client c("", false);
    std::vector<std::string> names;
    for (auto& o : c.owners) {
        names.push_back(*c.machine->conditionEvent(o->condition));
        o->machine = nullptr;
    }
    auto sender = std::make_shared<BVObject>();
    for (auto _ : state)
        for (const auto& n : names)
            benchmark::DoNotOptimize(c.bus->eventSend(sender, n));
    perStep(state);
}
BENCHMARK(BM_BareSends);

} // namespace

BENCHMARK_MAIN();
