// One slot presentation's traffic on the bus: about 200 slot events (cells lit and put out,
// lines, sounds, the passive phase and the balance) sent by one view to 20 listening views of a
// machine (reels, win presentation, sounds, state...). The goal: under 2 % of a 16.7 ms frame.
#include "core/BVClock.h"
#include "core/BVEvent.h"
#include "core/BVEventManager.h"
#include "core/BVRuntime.h"
#include "game/slots/kit/BVES.h"
#include "game/slots/kit/BVSlotValue.h"
#include "game/slots/kit/BVVSlotState.h"
#include "platform/scene/BVScene.h"
#include "ui/view/BVVObject.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace BV;
using Game::Slots::BVES;

namespace {

// A frame at 60 a second, in seconds.
constexpr double kFrameSeconds = 16.7e-3;

class Part : public Views::BVVObject {
public:
    Part() : BVVObject("Part") {}
    int64_t heard = 0;
    void onEvent(const Common::BVEventPtr& e) { heard += e ? 1 : 0; }
};

void SlotPresentationOnTheBus(benchmark::State& state)
{
    auto clock = std::make_shared<Common::BVManualClock>();
    Common::BVRuntime runtime{clock};
    Common::BVRuntime::Scope scope{runtime};
    auto bus = std::make_shared<Common::BVEventManager>();
    bus->create();
    bus->start(1);
    {
        Platform::BVScene scene;
        const std::vector<const char*> names{BVES::eAnimStart,  BVES::eAnimStop,        BVES::eAnimActive,
                                             BVES::eAnimPassive, BVES::eShowExpanding,  BVES::eShowShadow,
                                             BVES::eReelStop,   BVES::eSpinStop,        BVES::eBalanceFromServerShow,
                                             BVES::eLinesChange};
        auto machine = scene.root()->addChild("Machine");
        auto spinState = machine->addComponent<Game::Slots::BVVSlotState>();
        spinState->create();
        std::vector<std::shared_ptr<Part>> parts;
        for (int i = 0; i < 20; ++i) {
            auto p = machine->addChild("Part" + std::to_string(i))->addComponent<Part>();
            for (const char* n : names)
                p->eventSign(n, &Part::onEvent);
            parts.push_back(p);
        }
        auto sender = machine->addChild("Presentation")->addComponent<Views::BVVObject>();
        auto cell = Game::Slots::slotBox(int32_t{7});
        for (auto _ : state) {
            for (int i = 0; i < 200; ++i)
                sender->eventSend(names[static_cast<size_t>(i) % names.size()], cell);
        }
        benchmark::DoNotOptimize(parts.front()->heard);
        // The share of a frame one presentation takes, in per cent (elapsed / (iterations × 1 % of a frame)).
        state.counters["frame_percent"] = benchmark::Counter(
            static_cast<double>(state.iterations()) * kFrameSeconds / 100.0,
            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    }
    bus->destroy();
}
BENCHMARK(SlotPresentationOnTheBus)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
