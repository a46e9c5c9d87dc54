// One Durak step at six seats with the 52-card deck, over the positions of seeded bot games:
// the legal-move set of every seat, the record read and checked and applied, then the
// snapshot built, written as text, parsed and applied to a second table. The same step
// without the snapshot is the baseline, so the snapshot's share shows beside it.
#include "games/durak/BVDurakRecords.h"

#include "core/BVRuntime.h"

#include <benchmark/benchmark.h>

#include <random>

using namespace BV::Game::Durak;
using BV::Common::BVData;
using BV::Common::BVRuntime;

namespace {

struct Position {
    BVDurakTable table;
    BV::Common::BVDataPtr record;
};

BVDurakTable sixSeats()
{
    BVDurakTable t;
    t.setTable(6, 3);
    t.gameTypeSet(2);
    return t;
}

// Positions of a few complete games, each with the record that a bot then sent.
std::vector<Position> positions()
{
    std::vector<Position> out;
    for (uint32_t seed = 1; seed <= 8; ++seed) {
        std::mt19937 rng(seed);
        BVDurakTable t = sixSeats();
        auto order = t.deckTemplate();
        std::shuffle(order.begin(), order.end(), rng);
        BVDurakRecords::applyRecord(t, *BVDurakRecords::shuffle(order));
        for (int32_t step = 0; step < 4000 && t.m_controllerState == 2; ++step) {
            std::vector<BVDurakMove> moves;
            for (int32_t p = 0; p < 6; ++p) {
                auto own = t.legalMoves(p);
                moves.insert(moves.end(), own.begin(), own.end());
            }
            if (moves.empty())
                break;
            auto record = BVDurakRecords::move(moves[std::uniform_int_distribution<size_t>(0, moves.size() - 1)(rng)]);
            out.push_back({t, record});
            BVDurakRecords::applyRecord(t, *record);
        }
    }
    return out;
}

void step(benchmark::State& state, bool snapshot)
{
    BVRuntime runtime;
    BVRuntime::Scope scope(runtime);
    const auto all = positions();
    BVDurakTable peer = sixSeats();
    size_t i = 0;
    size_t moves = 0;
    for (auto _ : state) {
        const Position& pos = all[i];
        i = (i + 1) % all.size();
        BVDurakTable t = pos.table;
        for (int32_t p = 0; p < 6; ++p)
            moves += t.legalMoves(p).size();
        auto result = BVDurakRecords::applyRecord(t, *pos.record);
        benchmark::DoNotOptimize(result.accepted);
        if (snapshot) {
            const std::string text = BVDurakRecords::saveRecoverData(t)->toString();
            auto back = BVData::bvDataFromString(text);
            std::string error;
            benchmark::DoNotOptimize(BVDurakRecords::loadRecoverData(peer, *back, error));
        }
    }
    benchmark::DoNotOptimize(moves);
    state.counters["positions"] = static_cast<double>(all.size());
}

void BM_DurakStepWithSnapshot(benchmark::State& state) { step(state, true); }
void BM_DurakStepMovesOnly(benchmark::State& state) { step(state, false); }

} // namespace

BENCHMARK(BM_DurakStepWithSnapshot);
BENCHMARK(BM_DurakStepMovesOnly);
BENCHMARK_MAIN();
