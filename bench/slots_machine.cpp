// One headless frame of the script machine's whole scene (5 reels of 3, 20 lines): idle (the
// baseline), with its reels spinning, during the active display with its line redrawn and its
// five cells animating, and in the passive display with nine lines standing and every cell
// animating. The goal: the presentation's frames within 10 %
// of a 16.7 ms frame beyond the idle one.
#include "core/BVClock.h"
#include "core/BVEventManager.h"
#include "core/BVRuntime.h"
#include "game/slots/BVMSlotModel.h"
#include "game/slots/BVVSlotAnimCell.h"
#include "game/slots/BVVSlotPayLines.h"
#include "game/slots/BVWSlot.h"
#include "platform/device/BVPlatform.h"
#include "platform/files/BVResourceDir.h"
#include "platform/scene/BVScene.h"
#include "platform/scene/BVSceneProbe.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>

using namespace BV;
using Game::Slots::BVWSlot;

namespace {

constexpr double kFrameSeconds = 16.7e-3;

enum class Phase { Idle, Spinning, Active, Passive };

void MachineFrame(benchmark::State& state, Phase phase)
{
    auto clock = std::make_shared<Common::BVManualClock>();
    Common::BVRuntime runtime{clock};
    Common::BVRuntime::Scope scope{runtime};
    runtime.setResources(
        std::make_shared<Platform::BVResourceDir>(std::filesystem::path(BV_SOURCE_DIR) / "resources"));
    auto bus = std::make_shared<Common::BVEventManager>();
    bus->create();
    bus->start(1);
    const auto data = std::filesystem::temp_directory_path() / "bench_slots_machine";
    auto platform =
        Platform::BVPlatform::makeForTests(data, {}, Platform::BVDeviceProfile::phonePortrait());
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
        machine->m_modelSlot->stateScriptSet("spin");
        machine->m_modelSlot->groupCurrentSet(machine->m_modelSlot->groupCount());
        auto frame = [&] {
            probe.advance(16);
            bus->update();
            scene.frame();
        };
        for (int i = 0; i < 30; ++i)
            frame();
        const auto ids = machine->m_modelSlot->groupCurrentList();
        if (phase == Phase::Spinning)
            machine->spin(); // no result comes: the reels keep spinning
        if (phase == Phase::Passive)
            for (size_t i = 0; i < 9 && i < ids.size(); ++i)
                machine->m_lines->showLinePassive(ids[i]);
        const size_t cells = phase == Phase::Passive ? machine->m_animators.size()
                             : phase == Phase::Active  ? std::min<size_t>(5, machine->m_animators.size())
                                                       : 0;
        for (size_t i = 0; i < cells; ++i)
            if (const auto& a = machine->m_animators[i]) {
                a->node()->setActive(true);
                Game::Slots::BVVSlotAnimCell::animSlot(a, 3, 0, "", {}, true);
            }
        size_t at = 0;
        for (auto _ : state) {
            if (phase == Phase::Active) {
                machine->m_lines->deleteLinesActive();
                machine->m_lines->showLineActive(ids[at++ % 9]);
            }
            frame();
        }
        state.counters["frame_percent"] = benchmark::Counter(
            static_cast<double>(state.iterations()) * kFrameSeconds / 100.0,
            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
        root->destroy();
        frame();
    }
    bus->destroy();
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
}

void SlotMachineFrameIdle(benchmark::State& s) { MachineFrame(s, Phase::Idle); }
void SlotMachineFrameSpinning(benchmark::State& s) { MachineFrame(s, Phase::Spinning); }
void SlotMachineFrameActiveLine(benchmark::State& s) { MachineFrame(s, Phase::Active); }
void SlotMachineFramePassiveNineLines(benchmark::State& s) { MachineFrame(s, Phase::Passive); }
BENCHMARK(SlotMachineFrameIdle)->Unit(benchmark::kMicrosecond);
BENCHMARK(SlotMachineFrameSpinning)->Unit(benchmark::kMicrosecond);
BENCHMARK(SlotMachineFrameActiveLine)->Unit(benchmark::kMicrosecond);
BENCHMARK(SlotMachineFramePassiveNineLines)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
