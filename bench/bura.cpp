// One Bura step as every seat's client runs it for each relayed record: the move checked
// against the available list and applied (the next list computed), then the recovery snapshot
// built, written as text and read back into a table. The same steps without the snapshot are
// the baseline, so the snapshot's share shows beside it. The steps come from a seeded game.
#include "games/bura/BVBuraRecords.h"
#include "games/bura/BVBuraTable.h"

#include "core/BVData.h"
#include "core/BVRuntime.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

using namespace BV::Game::Bura;
using BV::Common::BVRuntime;

namespace {

struct Step {
    BVBuraTable before;
    BVBuraCards cards;
    int32_t player;
};

// Every lead and answer of seeded three-card rounds at three seats.
std::vector<Step> recordSteps()
{
    std::vector<Step> steps;
    std::mt19937 rng(5);
    BVBuraTable t;
    t.setSeats(3);
    t.m_winByBura = 1;
    t.gameTypeSet(2);
    for (int round = 0; round < 20; ++round) {
        auto order = BVBuraTable::deckIds();
        std::shuffle(order.begin(), order.end(), rng);
        t.m_current = 0;
        t.deal(order);
        while (!t.isRoundEnd()) {
            std::vector<std::vector<int32_t>> plays;
            for (const auto& e : t.m_avail)
                if (e.size() < 5)
                    plays.push_back(e);
            if (plays.empty())
                break;
            const auto& p = plays[rng() % plays.size()];
            steps.push_back({t, p, t.m_next});
            t.turnMake(p, t.m_next);
        }
        t.cleanRound();
    }
    return steps;
}

void run(benchmark::State& state, bool snapshot)
{
    BVRuntime runtime;
    BVRuntime::Scope scope(runtime);
    const auto steps = recordSteps();
    const std::vector<int32_t> users{101, 102, 103};
    size_t i = 0;
    BVBuraTable loaded = steps.front().before;
    for (auto _ : state) {
        const auto& s = steps[i++ % steps.size()];
        BVBuraTable t = s.before;
        const char* fail = t.turnMake(s.cards, s.player);
        benchmark::DoNotOptimize(fail);
        if (snapshot) {
            const std::string text = buraWriteSnapshot(t, 2, users)->toString();
            int32_t st = 0;
            std::string why;
            const bool ok = buraReadSnapshot(BV::Common::BVData::bvDataFromString(text), loaded, st, why);
            benchmark::DoNotOptimize(ok);
        }
        benchmark::DoNotOptimize(t.m_avail.data());
    }
    state.counters["steps/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BuraStepWithSnapshot(benchmark::State& state)
{
    run(state, true);
}

void BuraStepRulesOnly(benchmark::State& state)
{
    run(state, false);
}

} // namespace

BENCHMARK(BuraStepWithSnapshot)->Unit(benchmark::kMicrosecond);
BENCHMARK(BuraStepRulesOnly)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
