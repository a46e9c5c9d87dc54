// One headless frame of the server machine's whole scene (5 reels of 3, 10 lines, its caps):
// at rest (the baseline), with its reels spinning, presenting a win with its active line
// redrawn and its cells animating, and in the passive display with every winning line standing
// and every winning cell animating. The goal: the presentation's frames within 10 % of a
// 16.7 ms frame beyond the resting one.
#include "bench/BVBenchSlotScene.h"
#include "core/BVData.h"
#include "game/framework/BVGameCentralizedSlot.h"
#include "game/slots/kit/BVES.h"
#include "game/slots/kit/BVSlotValue.h"
#include "game/slots/kit/views/BVVSlotPayLines.h"
#include "game/slots/server/machine/BVVSlotAnims.h"
#include "game/slots/server/machine/BVWSlot.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

using namespace BV;
using Slot::Slots::BVWSlot;

namespace {

enum class Phase { Rest, Spinning, Active, Passive };

// Three lines of five: the middle, top and bottom rows.
const char* kWin = "<place id=\"1\"><game win=\"90\" bet=\"10\"/><turn><window cells=\""
                   "1:5,2:5,3:5,4:5,5:5,6:4,7:4,8:4,9:4,10:4,11:6,12:6,13:6,14:6,15:6\"/><rounds><round>"
                   "<combinations><c id=\"3\" position=\"1\" cells=\"6,7,8,9,10\" win=\"40\"/>"
                   "<c id=\"9\" position=\"2\" cells=\"11,12,13,14,15\" win=\"30\"/>"
                   "<c id=\"6\" position=\"3\" cells=\"1,2,3,4,5\" win=\"20\"/></combinations></round></rounds>"
                   "</turn></place>";

void MachineFrame(benchmark::State& state, Phase phase)
{
    Bench::SlotScene k("bench_slots_server_machine");
    auto root = BVWSlot::registerTemplate()->build();
    k.scene.root()->addChild(root);
    auto machine = root->component<BVWSlot>();
    machine->m_handle = "slots_kingocean";
    machine->m_balance = [] { return int64_t{100000000}; };
    machine->initTemplate(nullptr);
    auto offer = [&] {
        machine->eventSend(Game::BVGameCentralizedSlot::eventTurnOffer,
                           Common::BVData::bvDataFromString("<place id=\"1\"><turn actions=\"bet\"/></place>"));
    };
    offer();
    machine->m_modelSlot->groupCurrentSet(machine->m_modelSlot->groupCount());
    for (int i = 0; i < 30; ++i)
        k.frame();
    if (phase != Phase::Rest)
        machine->spin();
    if (phase == Phase::Active || phase == Phase::Passive) {
        machine->eventSend(Game::BVGameCentralizedSlot::eventTurnRecv, Common::BVData::bvDataFromString(kWin));
        offer();
        for (int i = 0; i < 600 && machine->m_reelStopCount < 5; ++i)
            k.frame();
        // The passive display stands after the lines' 200 + 900 + 800 + 700 + 200 ms.
        for (int i = 0; phase == Phase::Passive && i < 300; ++i)
            k.frame();
    }
    int32_t at = 0;
    for (auto _ : state) {
        if (phase == Phase::Active)
            machine->m_anims->showWinLine(at++ % 3);
        k.frame();
    }
    Bench::SlotScene::frameShare(state);
    root->destroy();
    k.frame();
}

void SlotServerMachineFrameRest(benchmark::State& s) { MachineFrame(s, Phase::Rest); }
void SlotServerMachineFrameSpinning(benchmark::State& s) { MachineFrame(s, Phase::Spinning); }
void SlotServerMachineFrameActiveLine(benchmark::State& s) { MachineFrame(s, Phase::Active); }
void SlotServerMachineFramePassiveLines(benchmark::State& s) { MachineFrame(s, Phase::Passive); }
BENCHMARK(SlotServerMachineFrameRest)->Unit(benchmark::kMicrosecond);
BENCHMARK(SlotServerMachineFrameSpinning)->Unit(benchmark::kMicrosecond);
BENCHMARK(SlotServerMachineFrameActiveLine)->Unit(benchmark::kMicrosecond);
BENCHMARK(SlotServerMachineFramePassiveLines)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
