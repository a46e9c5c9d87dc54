// One headless frame of the script machine's scene with the Triplets bonus over it: the machine
// idle (the baseline), and the Triplets field scrolling its 144 coloured cells. The goal: the
// scrolling frame under 5 % of a 16.7 ms frame.
#include "core/BVClock.h"
#include "core/BVEventManager.h"
#include "core/BVRuntime.h"
#include "game/slots/kit/BVES.h"
#include "game/slots/script/BVMSlotModel.h"
#include "game/slots/kit/BVSlotValue.h"
#include "game/slots/script/BVWSlot.h"
#include "game/slots/bonus/triplets/BVWTriplets.h"
#include "platform/device/BVPlatform.h"
#include "platform/files/BVResourceDir.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVNode.h"
#include "platform/scene/BVScene.h"
#include "platform/scene/BVSceneProbe.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

using namespace BV;
using Game::Slots::BVWSlot;
using Game::Slots::Triplets::BVWTriplets;

namespace {

// Frame length in seconds, because the frame_percent counter below works from the library's times
// in seconds.
constexpr double kFrameSeconds = 16.7e-3;

// Builds and settles the scene, then times one frame per iteration; playing puts the bonus over
// it. The library may call this several times to find an iteration count, so each call makes its
// own runtime, bus and scene.
void TripletsFrame(benchmark::State& state, bool playing)
{
    auto clock = std::make_shared<Common::BVManualClock>();
    Common::BVRuntime runtime{clock};
    Common::BVRuntime::Scope scope{runtime};
    runtime.setResources(
        std::make_shared<Platform::BVResourceDir>(std::filesystem::path(BV_SOURCE_DIR) / "resources"));
    auto bus = std::make_shared<Common::BVEventManager>();
    bus->create();
    bus->start(1);
    const auto data = std::filesystem::temp_directory_path() / "bench_slots_triplets";
    auto platform = Platform::BVPlatform::makeForTests(data, {}, Platform::BVDeviceProfile::phonePortrait());
    {
        Platform::BVPlatform::Install install{platform};
        Platform::BVScene scene;
        Platform::BVSceneProbe probe{scene, clock};
        scene.setSize(420.0f, 900.0f);
        auto root = BVWSlot::registerTemplate()->build();
        scene.root()->addChild(root);
        auto machine = root->component<BVWSlot>();
        machine->m_handle = "slots_paradise";
        machine->m_balance = [] { return int64_t{100000000}; };
        machine->initTemplate(nullptr);
        auto model = machine->m_modelSlot;
        model->m_nodeHost = "127.0.0.1:9";
        model->stateScriptSet("spin");
        // The start is answered at once without a board; the cells are coloured here.
        model->sendSet([](const std::string&, const Common::BVDataPtr&,
                          std::function<void(const Common::BVDataPtr&)> done) { done(nullptr); });
        // The manual clock moves 16 ms first, then the bus and the scene run, so both see the new
        // time however long the real frame took.
        auto frame = [&] {
            probe.advance(16);
            bus->update();
            scene.frame();
        };
        // 30 frames are 480 ms of clock time, spent ahead of the measured loop to keep start-up
        // work out of the figure.
        for (int i = 0; i < 30; ++i)
            frame();
        auto t = root->componentInChildren<BVWTriplets>(true);
        if (playing && t) {
            machine->eventSend(Game::Slots::BVES::eBonusStart, Game::Slots::slotBox<int32_t>(21));
            t->m_btnStart->press();
            for (int32_t y = 0; y < t->m_game->height(); ++y)
                for (int32_t x = 0; x < t->m_game->width(); ++x) {
                    // Colours run from 1 to 10: x = 2, y = 1 gives (6 + 7) % 10 + 1 = 4. A step
                    // right adds 3 and a step down adds 7, modulo 10, so neighbours in a row or
                    // column differ.
                    t->m_game->board()->setCell(x, y, (x * 3 + y * 7) % 10 + 1);
                    if (auto c = t->m_field->cellAt(x, y))
                        c->setCell(t->m_game->getCell(x, y));
                }
            // The field scrolls for good: the game's timer is not run.
            t->cancel("timer");
            // A fixed 0.016 s matches the clock step, so the scroll per frame does not depend on
            // the speed of the computer.
            t->m_field->m_frameSeconds = [] { return 0.016f; };
        }
        for (auto _ : state)
            frame();
        // Without this check a field that was missing or had stopped would report the idle
        // machine's time as the scrolling one.
        if (playing && !(t && t->m_field->m_isGame))
            state.SkipWithError("the Triplets field did not start");
        // An inverted rate is seconds divided by the value, here the time per iteration / 0.0167 *
        // 100: a 0.5 ms frame reads as about 3.
        state.counters["frame_percent"] = benchmark::Counter(
            static_cast<double>(state.iterations()) * kFrameSeconds / 100.0,
            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
        // The scene runs one more frame after the destroy, while the platform and the bus still
        // stand.
        root->destroy();
        frame();
    }
    bus->destroy();
    std::error_code ec;
    // The error_code form does not throw, so a folder that cannot be removed does not end the run.
    std::filesystem::remove_all(data, ec);
}

void SlotTripletsFrameMachineIdle(benchmark::State& s) { TripletsFrame(s, false); }
void SlotTripletsFrameScrolling(benchmark::State& s) { TripletsFrame(s, true); }
BENCHMARK(SlotTripletsFrameMachineIdle)->Unit(benchmark::kMicrosecond);
BENCHMARK(SlotTripletsFrameScrolling)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
