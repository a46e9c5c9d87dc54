// The idle frame of a client's core, and the bus's send beside direct calls.
#include "core/BVEvent.h"
#include "core/BVEventManager.h"
#include "core/BVObjectUpdate.h"
#include "core/BVRuntime.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

using namespace BV::Common;

namespace {

constexpr double kFrameBudgetNs = 16.7e6;

struct Idle : BVObjectUpdate {
    Idle() : BVObjectUpdate("Idle") {}
    void onUpdate(int64_t) override { benchmark::DoNotOptimize(this); }
};

struct Counter : BVObject {
    Counter() : BVObject("Counter") {}
    void onEvent(const BVEventPtr& e) { hits += e->m_error + 1; }
    int64_t hits = 0;
};

// One frame: the bus update with its schedules, 1,000 started timers, nothing due.
void IdleFrame(benchmark::State& state)
{
    auto clock = std::make_shared<BVManualClock>();
    BVRuntime runtime(clock);
    BVRuntime::Scope scope(runtime);
    auto bus = std::make_shared<BVEventManager>();
    bus->create();
    bus->start(15);
    std::vector<std::shared_ptr<Idle>> timers;
    for (int i = 0; i < 1000; ++i) {
        auto t = std::make_shared<Idle>();
        t->create();
        t->start(1000, 3'600'000); // started, never due during the run
        timers.push_back(t);
    }
    for (int i = 0; i < 20; ++i)
        timers[i]->eventSchedule(std::nullopt, 0, 3'600'000, 3'600'000); // pending schedules
    auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) {
        clock->advance(16);
        bus->update();
        for (auto& t : timers)
            t->update();
    }
    double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - begin).count();
    // Share of the 16.7 ms frame budget one idle frame takes, in percent (goal: under 1).
    state.counters["budget_percent"] = ns / static_cast<double>(state.iterations()) / kFrameBudgetNs * 100.0;
}
BENCHMARK(IdleFrame);

void BusSend(benchmark::State& state)
{
    BVRuntime runtime(std::make_shared<BVManualClock>());
    BVRuntime::Scope scope(runtime);
    auto bus = std::make_shared<BVEventManager>();
    bus->create();
    std::vector<std::shared_ptr<Counter>> listeners;
    for (int64_t i = 0; i < state.range(0); ++i) {
        auto c = std::make_shared<Counter>();
        c->create();
        c->eventSign("/bench", &Counter::onEvent);
        listeners.push_back(c);
    }
    auto sender = std::make_shared<BVObject>();
    for (auto _ : state)
        benchmark::DoNotOptimize(bus->eventSend(sender, "/bench"));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BusSend)->Arg(1)->Arg(10)->Arg(100);

// The same handlers called directly with the same kind of event, for comparison.
void DirectCall(benchmark::State& state)
{
    BVRuntime runtime(std::make_shared<BVManualClock>());
    BVRuntime::Scope scope(runtime);
    std::vector<std::shared_ptr<Counter>> listeners;
    for (int64_t i = 0; i < state.range(0); ++i)
        listeners.push_back(std::make_shared<Counter>());
    auto sender = std::make_shared<BVObject>();
    for (auto _ : state) {
        auto e = BVEvent::bvEvent("/bench", 0, sender);
        for (auto& l : listeners)
            l->onEvent(e);
        benchmark::DoNotOptimize(e);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(DirectCall)->Arg(1)->Arg(10)->Arg(100);

} // namespace

BENCHMARK_MAIN();
