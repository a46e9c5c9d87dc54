// The roulette table against the 16.7 ms frame budget: a frame of the wheel's replay (at 150
// physics steps a real second and 30 frames a second, five steps and the frame that draws the
// wheel), the frame of the wheel's stop (every bet space pays or gives its stake to the house)
// and the frame in which the winning stacks multiply and fly, with my stakes and two other
// seats' on each of the six positions that win on 17. Beside them: making the 18 tracks, once a
// client, and one whole replay stepped without drawing.
#include "games/roulette/BVMRoulette.h"
#include "games/roulette/BVMRouletteConvention.h"
#include "games/roulette/BVMRoulettePlace.h"
#include "games/roulette/views/BVRouletteSpins.h"
#include "games/roulette/views/BVVRoulette.h"
#include "games/roulette/views/BVVRouletteBetSpace.h"
#include "games/roulette/views/BVVRouletteWheel.h"

#include "bench/BVBenchTable.h"
#include "core/BVData.h"
#include "platform/files/BVResourceDir.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

using namespace BV;
using namespace BV::Game::Roulette;

namespace {

using Bench::kFrameBudgetNs;

struct Table : Bench::TableStage {
    std::shared_ptr<BVMRoulette> model = std::make_shared<BVMRoulette>();
    std::shared_ptr<BVVRoulette> view;

    Table()
    {
        runtime.setResources(std::make_shared<Platform::BVResourceDir>(std::string(BV_SOURCE_DIR) + "/resources"));
        model->m_convention = std::make_shared<Convention::BVMRouletteConvention>("roulette_europe");
        model->m_adapterHelper = controller.get();
        model->create();
        for (int32_t i = 1; i <= 4; ++i)
            seat<BVMRoulettePlace>(*model, i)->create();
        // No adapter names the game here: the layout is read as the model reads it.
        model->m_desc->init(Common::BVData::bvDataFromResource("xml/roulette/roulette_europe_model"));
        model->stakesCreate();
        auto n = BVVRoulette::registerTemplate()->build();
        game->addChild(n);
        view = n->component<BVVRoulette>();
        view->setAdapterHelper(controller.get());
        view->setModel(model);
        model->setView(view);
        controller->m_joinType = Game::BVAGame::watcherType;
        scene.frame();
        view->enterAsWatcher();
        for (int i = 0; i < 5; ++i)
            frame();
    }
    ~Table()
    {
        if (view) {
            view->destroy();
            view->setAdapterHelper(nullptr);
        }
        model->destroy();
        model->m_adapterHelper = nullptr;
    }
    void frame(int64_t ms = 33) { TableStage::frame(ms); }
    // Stakes on the six positions that win on 17 (the number, its column, dozen, half, colour
    // and parity) for three seats.
    void stakes()
    {
        for (int32_t pos : {18, 42, 39, 44, 47, 49})
            for (int32_t pid : {1, 2, 3}) {
                auto place = Common::BVData::bvDataFromString("<place id=\"" + std::to_string(pid) +
                                                              "\"><turn action=\"add\" stakes=\"" + std::to_string(pos) +
                                                              ":" + std::to_string(10 * pid) + "\"/></place>");
                model->onTurnMakeOther(place);
            }
        model->m_numberLastOnRoulette = 17;
    }
};

void BM_MakeTheTracks(benchmark::State& state)
{
    for (auto _ : state)
        for (int32_t k = 0; k < Spins::kTracks; ++k)
            benchmark::DoNotOptimize(Spins::make(k));
}

void BM_OneWholeReplay(benchmark::State& state)
{
    Table table;
    auto& wheel = *table.view->m_wheel;
    int64_t steps = 0;
    for (auto _ : state) {
        wheel.spinStart();
        wheel.betStop(17);
        while (wheel.m_state != BVVRouletteWheel::StateSpin::Standby) {
            wheel.step();
            ++steps;
        }
    }
    state.counters["steps"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kAvgIterations);
}

void BM_ReplayFrame(benchmark::State& state)
{
    Table table;
    auto& wheel = *table.view->m_wheel;
    wheel.spinStart();
    wheel.betStop(17);
    double total = 0;
    int64_t runs = 0;
    for (auto _ : state) {
        if (wheel.m_state == BVVRouletteWheel::StateSpin::Standby) {
            state.PauseTiming();
            wheel.spinStart();
            wheel.betStop(17);
            state.ResumeTiming();
        }
        auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < 5; ++i)
            wheel.step();
        table.scene.frame();
        total += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
        ++runs;
    }
    state.counters["budget_pct"] = runs ? total / static_cast<double>(runs) / kFrameBudgetNs * 100.0 : 0.0;
}

void BM_StopAndWinFrames(benchmark::State& state)
{
    Table table;
    double total = 0;
    int64_t runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        table.model->stakesClear();
        table.stakes();
        table.frame();
        state.ResumeTiming();
        auto t0 = std::chrono::steady_clock::now();
        // The stop: every space pays or loses, and the frame that draws it.
        table.view->m_wheel->eventSend(BVER::eWheelStop);
        table.frame();
        // The winners multiply and take off (1.5 s of game time later).
        for (const auto& [id, space] : table.view->m_spaces)
            if (space->m_chipStack && space->m_chipStack->m_total > 0)
                space->m_chipStack->multiplyStakes();
        table.frame();
        total += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
        ++runs;
        state.PauseTiming();
        table.frame(2000);
        state.ResumeTiming();
    }
    // Two frames each time: the share of one frame's budget is half of it.
    state.counters["budget_pct"] = runs ? total / 2.0 / static_cast<double>(runs) / kFrameBudgetNs * 100.0 : 0.0;
}

} // namespace

BENCHMARK(BM_MakeTheTracks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneWholeReplay)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReplayFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StopAndWinFrames)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
