// The poker table's per-frame costs against the 16.7 ms budget of 60 frames a second ("of_frame":
// the share of one frame, goal under 0.05): the pot stack's redraw for the largest pot a full
// table of nine at the highest buy-in can hold (every chip view destroyed and made anew, with its
// sprite and label) at that table's chip price and at the cheapest chip price, where the columns'
// cap holds the chip count; and the animation queue's frame update idle and with 100 steps waiting
// behind a running pause. A redraw of a small pot is the baseline beside them.
#include "games/poker/BVMPoker.h"
#include "games/poker/BVMPokerConvention.h"
#include "games/poker/BVVAnimHandler.h"
#include "games/poker/views/BVVPokerChip.h"

#include "core/BVClock.h"
#include "core/BVRuntime.h"
#include "platform/files/BVResourceDir.h"
#include "platform/scene/BVScene.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace BV::Game::Poker;
namespace Common = BV::Common;
namespace Platform = BV::Platform;

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
// The highest buy-in of the options (1,000,000 units) at each of nine seats.
constexpr int64_t kLargestPot = 9 * 1000000;
constexpr int32_t kTopChipPrice = 100000000 / 50;

void ofFrame(benchmark::State& state)
{
    state.counters["of_frame"] = benchmark::Counter(static_cast<double>(state.iterations()) * kFrameSeconds,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void redraw(benchmark::State& state, int64_t pot, int32_t chipPrice)
{
    auto clock = std::make_shared<Common::BVManualClock>();
    Common::BVRuntime runtime(clock);
    Common::BVRuntime::Scope scope(runtime);
    runtime.setResources(std::make_shared<Platform::BVResourceDir>(std::string(BV_SOURCE_DIR) + "/resources"));
    Platform::BVScene scene;
    scene.setSize(1280.0f, 1024.0f);
    BVVPokerChipStorage::registerTemplates();
    auto store = scene.root()->addChild("ChipStorage");
    auto storage = store->addComponent<BVVPokerChipStorage>();
    auto& lib = Platform::BVTemplateLibrary::current();
    storage->PokerChipTemplate = lib.get(BVVPokerChipStorage::chipTemplateName);
    storage->PokerChipStackTemplate = lib.get(BVVPokerChipStorage::stackTemplateName);
    storage->PokerChipStackPlaceTemplate = lib.get(BVVPokerChipStorage::stackPlaceTemplateName);
    auto chips = scene.root()->addChild("Chips");
    storage->m_field = chips;
    scene.frame();
    auto poker = std::make_shared<BVMPoker>();
    auto options = std::make_shared<Convention::BVMPokerConvention>("pokers_texas");
    options->m_chipPrice = chipPrice;
    poker->m_convention = options;
    auto stack = BVVPokerChipStack::stack(pot, poker, true, chips, nullptr);
    int64_t i = 0;
    for (auto _ : state) {
        // Two amounts in turn, so that every call redraws.
        stack->chipSum(pot - (i++ & 1));
        benchmark::DoNotOptimize(stack->m_chipObjects.size());
    }
    state.counters["chips"] = static_cast<double>(stack->m_chipObjects.size());
    ofFrame(state);
    stack->clearChips();
    scene.frame();
}

void BM_PokerPotRedrawLargestPot(benchmark::State& state) { redraw(state, kLargestPot, kTopChipPrice); }
void BM_PokerPotRedrawLargestPotCheapChips(benchmark::State& state) { redraw(state, kLargestPot, 100); }
void BM_PokerPotRedrawSmallPot(benchmark::State& state) { redraw(state, 187, 100); }

void queue(benchmark::State& state, int32_t waiting)
{
    Common::BVRuntime runtime(std::make_shared<Common::BVManualClock>());
    Common::BVRuntime::Scope scope(runtime);
    BVVAnimHandler handler;
    int32_t played = 0;
    auto fill = [&] {
        handler.clear();
        if (waiting == 0)
            return;
        handler.pause(1000000);
        for (int32_t k = 0; k < waiting; ++k)
            handler.add([&played] { ++played; });
    };
    fill();
    int64_t frames = 0;
    for (auto _ : state) {
        handler.update(kFrameSeconds);
        // A pause of 1000 s lasts far longer than any run; the refill keeps the steps waiting.
        if (++frames % 50000 == 0) {
            state.PauseTiming();
            fill();
            state.ResumeTiming();
        }
    }
    benchmark::DoNotOptimize(played);
    ofFrame(state);
}

void BM_PokerQueueFrameIdle(benchmark::State& state) { queue(state, 0); }
void BM_PokerQueueFrameHundredWaiting(benchmark::State& state) { queue(state, 100); }

} // namespace

BENCHMARK(BM_PokerPotRedrawLargestPot);
BENCHMARK(BM_PokerPotRedrawLargestPotCheapChips);
BENCHMARK(BM_PokerPotRedrawSmallPot);
BENCHMARK(BM_PokerQueueFrameIdle);
BENCHMARK(BM_PokerQueueFrameHundredWaiting);
BENCHMARK_MAIN();
