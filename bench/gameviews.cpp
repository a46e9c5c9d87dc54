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

#include "model/tables/BVMPlace.h"
#include "model/users/BVMUser.h"
#include "ui/modals/BVVModalManager.h"

#include "platform/scene/BVScene.h"

#include "core/BVClock.h"
#include "core/BVEventManager.h"
#include "core/BVRuntime.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

using namespace BV;

namespace {

constexpr double kFrameBudgetNs = 16.7e6;

class RunningGame : public Game::BVAGame {
public:
    bool running = false;
    bool onIsGameRun() override { return running; }
    bool onIsRoundRun() override { return running; }
};

struct Table {
    std::shared_ptr<Common::BVManualClock> clock = std::make_shared<Common::BVManualClock>();
    Common::BVRuntime runtime{clock};
    Common::BVRuntime::Scope scope{runtime};
    std::shared_ptr<Common::BVEventManager> bus = std::make_shared<Common::BVEventManager>();
    Platform::BVScene scene;
    std::shared_ptr<Views::BVVModalManager> mgr;
    std::shared_ptr<RunningGame> controller = std::make_shared<RunningGame>();
    std::shared_ptr<Game::BVMGame> model = std::make_shared<Game::BVMGame>();
    std::shared_ptr<Game::BVVGame> view;
    int64_t frame = 0;

    explicit Table(bool withTable)
    {
        bus->create();
        bus->start(15);
        scene.setSize(1080, 1920);
        auto game = scene.root()->addChild("Game");
        auto modals = scene.root()->addChild("ModalPlace");
        for (auto& n : {game, modals})
            n->transform().setAnchors({0, 0}, {1, 1});
        mgr = std::make_shared<Views::BVVModalManager>(modals);
        mgr->create();
        if (!withTable)
            return;
        model->m_convention = std::make_shared<Game::BVMGameConvention>("durak2_podkidnoy");
        auto result = std::make_shared<Game::BVMGameResult>();
        for (int32_t i = 1; i <= 6; ++i) {
            auto user = std::make_shared<Models::BVMUser>(100 + i);
            user->setNick("Игрок " + std::to_string(i));
            auto place = std::make_shared<Models::BVMPlace>(i, user);
            place->m_turnTime = 30;
            place->m_gameTime = 300;
            place->setCurrentTurnTime(30);
            place->setCurrentGameTime(300);
            auto seat = std::make_shared<Game::BVMGamePlace>(i, place, user);
            seat->m_game = model.get();
            auto gu = std::make_shared<Game::BVMGameUser>(user->id());
            gu->setUser(user);
            seat->setUser(gu);
            model->m_places.push_back(seat);
            result->add(user, 1000 * i, 1500.0 + i, 1500.0, "win", "");
        }
        auto n = Game::BVVGameTemplates::registerGameView(Game::BVVGameTemplates::gameView)->build();
        game->addChild(n);
        view = n->component<Game::BVVGame>();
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
        for (int i = 0; i < 20; ++i)
            step();
    }
    ~Table()
    {
        if (view) {
            view->destroy();
            view->setAdapterHelper(nullptr);
        }
        model->m_adapterHelper = nullptr;
        mgr->destroy();
        bus->destroy();
    }
    void step()
    {
        clock->advance(16);
        ++frame;
        if (view) {
            // The seat to move changes every second; its clocks run down.
            int32_t active = static_cast<int32_t>((frame / 60) % 6);
            for (int32_t i = 0; i < 6; ++i) {
                auto& seat = model->m_places[static_cast<size_t>(i)];
                seat->m_state = i == active ? Game::BVMGamePlaceStateActive : Game::BVMGamePlaceStateLight;
                seat->m_light = i == active ? Game::BVMGamePlaceLightGreen : Game::BVMGamePlaceLightWhite;
                if (i == active)
                    seat->m_place->setCurrentTurnTime(30 - static_cast<int32_t>((frame % 60) / 2));
            }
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
    state.counters["modals"] = table.mgr->modalCount();
    state.counters["seats"] = table.view ? static_cast<double>(table.view->m_places.size()) : 0.0;
    state.counters["budget_pct"] = frames ? total / static_cast<double>(frames) / kFrameBudgetNs * 100.0 : 0.0;
}

void BM_GameViewFrame(benchmark::State& state) { run(state, true); }
void BM_EmptySceneFrame(benchmark::State& state) { run(state, false); }

BENCHMARK(BM_EmptySceneFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameViewFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
