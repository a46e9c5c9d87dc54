// One headless frame of the script machine's whole scene (5 reels of 3, 20 lines): idle (the
// baseline), with its reels spinning, during the active display with its line redrawn and its
// five cells animating, and in the passive display with nine lines standing and every cell
// animating. The goal: the presentation's frames within 10 %
// of a 16.7 ms frame beyond the idle one.
#include "bench/BVBenchSlotScene.h"
#include "game/slots/script/BVMSlotModel.h"
#include "game/slots/kit/views/BVVSlotAnimCell.h"
#include "game/slots/kit/views/BVVSlotPayLines.h"
#include "game/slots/script/BVWSlot.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

using namespace BV;
using Game::Slots::BVWSlot;

namespace {

enum class Phase { Idle, Spinning, Active, Passive };

void MachineFrame(benchmark::State& state, Phase phase)
{
    Bench::SlotScene k("bench_slots_machine");
    auto root = BVWSlot::registerTemplate()->build();
    k.scene.root()->addChild(root);
    auto machine = root->component<BVWSlot>();
    machine->m_handle = "slots_paradise";
    machine->m_balance = [] { return int64_t{100000000}; };
    machine->initTemplate(nullptr);
    machine->m_modelSlot->stateScriptSet("spin");
    machine->m_modelSlot->groupCurrentSet(machine->m_modelSlot->groupCount());
    for (int i = 0; i < 30; ++i)
        k.frame();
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
        k.frame();
    }
    Bench::SlotScene::frameShare(state);
    root->destroy();
    k.frame();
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
