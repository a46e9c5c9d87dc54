// The shot replay: building the segments of a long timeline (22 balls, 500 events) against one
// pass of a plain tokenizer over the same text (goal: under 3 times the tokenizer), and one
// frame of a replay with 22 moving balls (goal: under 2 % of a 60 Hz frame, 333 us).
#include "games/billiards/BVBilliardsReplay.h"

#include "core/BVRuntime.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

using namespace BV::Game::Billiards;

namespace {

std::string timeline(int events)
{
    std::string out;
    char item[64];
    for (int e = 0; e < events; ++e) {
        std::snprintf(item, sizeof item, "%.3f=", e * 0.02);
        out += item;
        for (int id = 1; id <= 22; ++id) {
            std::snprintf(item, sizeof item, "%s%d,%.3f,%.3f", id == 1 ? "" : ",", id, 10.0 + id * 12 + e * 0.01,
                          20.0 + id * 6 + e * 0.02);
            out += item;
        }
        out += ';';
    }
    return out;
}

void BM_parsingCollision(benchmark::State& state)
{
    BV::Common::BVRuntime runtime;
    BV::Common::BVRuntime::Scope scope{runtime};
    const std::string text = timeline(500);
    BVBilliardsReplay replay{22, 356.9f, 177.8f, 8.925f, true};
    for (auto _ : state) {
        replay.parsingCollision(text);
        benchmark::DoNotOptimize(replay.m_hitData.data());
    }
}
BENCHMARK(BM_parsingCollision)->Unit(benchmark::kMillisecond);

// The baseline: one pass that reads every number of the text.
void BM_tokenizerBaseline(benchmark::State& state)
{
    const std::string text = timeline(500);
    for (auto _ : state) {
        double sum = 0;
        const char* p = text.c_str();
        char* end = nullptr;
        while (*p) {
            if (*p == ',' || *p == ';' || *p == '=') {
                ++p;
                continue;
            }
            sum += std::strtod(p, &end);
            p = end == p ? p + 1 : end;
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_tokenizerBaseline)->Unit(benchmark::kMillisecond);

void BM_replayFrame(benchmark::State& state)
{
    BV::Common::BVRuntime runtime;
    BV::Common::BVRuntime::Scope scope{runtime};
    BVBilliardsReplay replay{22, 356.9f, 177.8f, 8.925f, true};
    std::string layout;
    for (int id = 1; id <= 22; ++id)
        layout += std::to_string(id) + "," + std::to_string(10 + id * 12) + "," + std::to_string(20 + id * 6) + ";";
    replay.placeBalls(layout);
    replay.parsingCollision(timeline(500));
    replay.start(0);
    double t = 0;
    for (auto _ : state) {
        t += 1.0 / 60;
        if (t > 9.9)
            t = 0.01, replay.start(0);
        replay.update(t);
        benchmark::DoNotOptimize(replay.m_balls.data());
    }
}
BENCHMARK(BM_replayFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
