// The smile text against the 16.7 ms frame budget: normalising and tagging a 768-character
// chat line full of emoticon codes and variant forms (what a rendering does before the rich
// label lays it out), beside copying the same text to UTF-16 and back.

#include "core/BVText.h"
#include "social/chat/views/BVSmileTable.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

using namespace BV;

namespace {

constexpr double kFrameBudgetNs = 16.7e6;

// 768 characters: codes, variants and words in turn.
std::string fullOfCodes()
{
    const char* parts[] = {":-) ", "-) ", "(yes)", " *no* ", ":D", "<3 ", "~pk", "word ", "($)", ":x ", "=))", "(F)(y)", " a:) "};
    std::string t;
    for (size_t i = 0; t.size() < 768; ++i)
        t += parts[i % std::size(parts)];
    t.resize(768);
    return t;
}

void SmileNormaliseAndTag(benchmark::State& state)
{
    const std::string text = fullOfCodes();
    int64_t ns = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        auto normalised = Social::BVSmileTable::normalise(Common::BVText::toUtf16(text));
        auto tagged = Social::BVSmileTable::tagged(normalised, true);
        auto list = Social::BVSmileTable::emoticons(normalised);
        benchmark::DoNotOptimize(tagged);
        benchmark::DoNotOptimize(list);
        ns += std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - t0).count();
    }
    // Share of the 16.7 ms frame budget, in percent.
    state.counters["budget_percent"] = static_cast<double>(ns) / static_cast<double>(state.iterations()) / kFrameBudgetNs * 100.0;
}
BENCHMARK(SmileNormaliseAndTag)->Unit(benchmark::kMicrosecond);

// The baseline: the same text to UTF-16 and back.
void SmileBaselineCopy(benchmark::State& state)
{
    const std::string text = fullOfCodes();
    for (auto _ : state) {
        auto back = Common::BVText::fromUtf16(Common::BVText::toUtf16(text));
        benchmark::DoNotOptimize(back);
    }
}
BENCHMARK(SmileBaselineCopy)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
