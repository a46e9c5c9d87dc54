// The match-3 player's move (three silent previews, the real move with all its cascades and, on
// the round's last move, the super game) against one silent play of the same swap, on seeded
// 7 × 7 boards; and laying a board from the colour ring with its redraws and relays. The goals:
// the move under 5 × the silent play, and each under 3 % of a 16.7 ms frame.
#include "bench/BVRatioReporter.h"

#include "core/BVRuntime.h"
#include "game/match3/engine/BVMMatch3Model.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>

using namespace BV::Game::Match3;

namespace {

std::vector<int32_t> seededRing(std::mt19937& rng)
{
    static constexpr int32_t specials[] = {101, 202, 303, 406, 705, 904};
    std::vector<int32_t> ring;
    for (int32_t i = 0; i < 150; ++i) {
        const uint32_t r = rng() % 40;
        ring.push_back(r < 34 ? static_cast<int32_t>(1 + r % 4) : specials[r - 34]);
    }
    return ring;
}

struct Position {
    BVMMatch3Model model;
    Swap swap;
};

// Every move of seeded five-move rounds with the super game, as the bot met it: the model before
// the move and the legal swap it chose. One move in five ends its round with the super game.
const std::vector<Position>& positions()
{
    static const std::vector<Position> out = [] {
        std::vector<Position> v;
        for (uint32_t seed = 1; seed <= 16; ++seed) {
            std::mt19937 rng(seed);
            BVMMatch3Model m;
            m.initBaseParam(7, 7, 4, 5);
            m.superGameSet(true);
            m.calcIndexer().userIdSet(1000000 + seed);
            m.calcIndexer().logIdSet(std::to_string(4000000000LL + seed * 104729));
            std::vector<int32_t> variants;
            for (int32_t i = 0; i < 5; ++i)
                variants.push_back(static_cast<int32_t>(rng() % 3));
            m.initParam(1.0f, 5, 0, std::nullopt, seededRing(rng), variants);
            m.initBoard();
            m.sinkSet([](const BVMMatch3Event& e) { benchmark::DoNotOptimize(e.name.size()); });
            while (m.step() > 0) {
                std::vector<Swap> legal;
                for (int32_t x = 0; x < 7; ++x)
                    for (int32_t y = 0; y < 7; ++y)
                        for (const Swap s : {Swap{x, y, x + 1, y}, Swap{x, y, x, y + 1}}) {
                            BVMMatch3Model trial = m;
                            if (trial.isSwapBalls(s.fx, s.fy, s.sx, s.sy, 3))
                                legal.push_back(s);
                        }
                if (legal.empty())
                    break;
                const Swap s = legal[rng() % legal.size()];
                v.push_back({m, s});
                m.swapBallsWithDifficulty(s.fx, s.fy, s.sx, s.sy);
            }
        }
        return v;
    }();
    return out;
}

// Plays `play` on a fresh copy of each position in turn.
template <class Play>
void overPositions(benchmark::State& state, Play play)
{
    BV::Common::BVRuntime runtime;
    BV::Common::BVRuntime::Scope scope(runtime);
    const auto& all = positions();
    size_t i = 0;
    for (auto _ : state) {
        const Position& p = all[i++ % all.size()];
        BVMMatch3Model m = p.model;
        benchmark::DoNotOptimize(play(m, p.swap));
    }
    state.counters["per_second"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void PlayerMove(benchmark::State& state)
{
    overPositions(state, [](BVMMatch3Model& m, const Swap& s) { return m.swapBallsWithDifficulty(s.fx, s.fy, s.sx, s.sy); });
}

void SilentSwap(benchmark::State& state)
{
    overPositions(state, [](BVMMatch3Model& m, const Swap& s) { return m.swapBalls(s.fx, s.fy, s.sx, s.sy, false, true); });
}

void BoardGeneration(benchmark::State& state)
{
    BV::Common::BVRuntime runtime;
    BV::Common::BVRuntime::Scope scope(runtime);
    std::vector<BVMMatch3Model> models;
    for (uint32_t seed = 1; seed <= 64; ++seed) {
        std::mt19937 rng(seed);
        BVMMatch3Model m;
        m.initBaseParam(7, 7, 4, 5);
        m.initParam(1.0f, 5, 0, std::nullopt, seededRing(rng), std::nullopt);
        models.push_back(std::move(m));
    }
    size_t i = 0;
    for (auto _ : state) {
        BVMMatch3Model m = models[i++ % models.size()];
        m.initBoard();
        benchmark::DoNotOptimize(m.board().cells().data());
    }
    state.counters["per_second"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(PlayerMove)->Unit(benchmark::kMicrosecond);
BENCHMARK(SilentSwap)->Unit(benchmark::kMicrosecond);
BENCHMARK(BoardGeneration)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    BV::Bench::BVRatioReporter reporter("per_second");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double move = reporter.median("PlayerMove"), silent = reporter.median("SilentSwap"),
                 board = reporter.median("BoardGeneration");
    constexpr double frameUs = 16700.0;
    if (move > 0 && silent > 0)
        std::printf("\nmove %.1f us, silent play %.1f us, move/silent %.2f (goal: under 5), move %.2f %% of a frame "
                    "(goal: under 3 %%)\n",
                    1e6 / move, 1e6 / silent, silent / move, 100.0 * (1e6 / move) / frameUs);
    if (board > 0)
        std::printf("board generation %.1f us, %.2f %% of a frame (goal: under 3 %%)\n", 1e6 / board,
                    100.0 * (1e6 / board) / frameUs);
    benchmark::Shutdown();
    return 0;
}
