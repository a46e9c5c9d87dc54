// One frame of a table view against the 16.7 ms frame budget: six seats whose clocks run (the
// seat to move changes every second) and a game result modal open over the table, its
// countdown ticking. Baseline in the same run: the same scene and bus with no table on it.
#include "game/views/BVVGame.h"
#include "game/views/BVVGameModal.h"
#include "game/views/BVVGamePlace.h"
#include "game/views/BVVGameTemplates.h"

#include "game/framework/BVAGame.h"
#include "game/framework/BVMGame.h"
#include "game/framework/BVMGameConvention.h"
#include "game/framework/BVMGamePlace.h"
#include "game/framework/BVMGameResult.h"
#include "game/framework/BVMGameUser.h"

#include "bench/BVBenchTable.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

using namespace BV;

namespace {

using Bench::kFrameBudgetNs;

// The stage under measurement. Without a table the view stays null, and step and the destructor
// test for that, so the baseline goes through the same clock, bus and scene calls.
struct Table : Bench::TableStage {
    std::shared_ptr<Game::BVMGame> model = std::make_shared<Game::BVMGame>();
    std::shared_ptr<Game::BVVGame> view;
    int64_t frame = 0;

    explicit Table(bool withTable)
    {
        // Held off while the table is put together and switched on only before the warm-up steps;
        // in the baseline it stays off, as the constructor returns early.
        controller->running = false;
        if (!withTable)
            return;
        model->m_convention = std::make_shared<Game::BVMGameConvention>("durak2_podkidnoy");
        auto result = std::make_shared<Game::BVMGameResult>();
        for (int32_t i = 1; i <= 6; ++i) {
            auto s = seat<Game::BVMGamePlace>(*model, i, [](Models::BVMPlace& place) {
                place.m_turnTime = 30;
                place.m_gameTime = 300;
                place.setCurrentTurnTime(30);
                place.setCurrentGameTime(300);
            });
            result->add(s->m_user->m_user, 1000 * i, 1500.0 + i, 1500.0, "win", "");
        }
        auto n = Game::BVVGameTemplates::registerGameView(Game::BVVGameTemplates::gameView)->build();
        game->addChild(n);
        view = n->component<Game::BVVGame>();
        // Model and view refer to each other and both get a plain pointer to the controller. That
        // pointer does not keep the controller alive, so the destructor clears it on both sides.
        view->setAdapterHelper(controller.get());
        view->setModel(model);
        model->setView(view);
        model->m_adapterHelper = controller.get();
        controller->m_joinType = Game::BVAGame::playerType;
        controller->m_myPlace = 1;
        scene.frame();
        view->enterAsPlayer();
        scene.frame();
        view->gameEnd(result);
        // The result stays up for the whole run, its countdown ticking.
        if (auto shown = view->modalFind(view->modalGameResultTemplate))
            shown->showModal(0.1, 1.0e6);
        controller->running = true;
        // Twenty steps move the clock by 320 ms before the measuring starts, which keeps the first
        // frames after opening the modal out of the result.
        for (int i = 0; i < 20; ++i)
            step();
    }
    // Runs before the base stage and its controller are destroyed, so the view is shut down while
    // what it points to still exists.
    ~Table()
    {
        if (view) {
            view->destroy();
            view->setAdapterHelper(nullptr);
        }
        model->m_adapterHelper = nullptr;
    }
    // One frame: time moves, the model changes, then the bus and the scene run, so the frame drawn
    // already has the new state. A turn lasts 60 frames of 16 ms, which is 960 ms on the manual
    // clock.
    void step()
    {
        clock->advance(16);
        ++frame;
        if (view) {
            // The seat to move changes every second; its clocks run down.
            int32_t active = static_cast<int32_t>((frame / 60) % 6);
            for (int32_t i = 0; i < 6; ++i) {
                // Seats were created with numbers 1 to 6, while this list is indexed from 0.
                auto& seat = model->m_places[static_cast<size_t>(i)];
                seat->m_state = i == active ? Game::BVMGamePlaceStateActive : Game::BVMGamePlaceStateLight;
                seat->m_light = i == active ? Game::BVMGamePlaceLightGreen : Game::BVMGamePlaceLightWhite;
                // Falls by one every two frames: 30 at the start of a turn and 30 - 59 / 2 = 1 at
                // its last frame.
                if (i == active)
                    seat->m_place->setCurrentTurnTime(30 - static_cast<int32_t>((frame % 60) / 2));
            }
            // The seat views are told to update only when the turn passes on; between those frames
            // only the model's values change here.
            if (frame % 60 == 0)
                for (auto& [id, seat] : view->m_places)
                    seat->update();
        }
        bus->update();
        scene.frame();
    }
};

void run(benchmark::State& state, bool withTable)
{
    Table table(withTable);
    double total = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        table.step();
        total += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
        ++frames;
    }
    // The counters show what was really on the stage, so a run whose modal or seats did not appear
    // can be told from a fast one.
    state.counters["modals"] = table.mgr->modalCount();
    state.counters["seats"] = table.view ? static_cast<double>(table.view->m_places.size()) : 0.0;
    // An average of 0.835 ms a frame gives 5 percent. With no frames the result is 0 and not a
    // division by zero.
    state.counters["budget_pct"] = frames ? total / static_cast<double>(frames) / kFrameBudgetNs * 100.0 : 0.0;
}

void BM_GameViewFrame(benchmark::State& state) { run(state, true); }
void BM_EmptySceneFrame(benchmark::State& state) { run(state, false); }

BENCHMARK(BM_EmptySceneFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameViewFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
