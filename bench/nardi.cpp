// A screen change at a backgammon table against the 16.7 ms frame budget: every cell view of the
// short game's 28 throws its checker views away and makes them again, 30 checkers in all, then
// the scene lays out and draws nothing more than one frame. Baseline in the same run: the same
// table and screen change with an empty board (the cells alone answer the event).
#include "games/backgammon/BVMNardi.h"
#include "games/backgammon/BVMNardiBoard.h"
#include "games/backgammon/BVMNardiConvention.h"
#include "games/backgammon/BVMNardiPlace.h"
#include "games/backgammon/views/BVVNardi.h"
#include "games/backgammon/views/BVVNardiBoard.h"

#include "bench/BVBenchTable.h"
#include "core/BVMObject.h"
#include "platform/files/BVResourceDir.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

using namespace BV;

namespace {

using Bench::kFrameBudgetNs;
constexpr const char* kScreenEvent = "/event/application/screen";

// A table without its game id plays the short game (28 cells).
struct Table : Bench::TableStage {
    std::shared_ptr<Game::Nardi::BVMNardi> model = std::make_shared<Game::Nardi::BVMNardi>();
    std::shared_ptr<Game::Nardi::BVVNardi> view;
    std::shared_ptr<Common::BVMObject> sender = std::make_shared<Common::BVMObject>("BVMObject", 0);
    int32_t checkers = 0;

    explicit Table(bool withCheckers)
    {
        runtime.setResources(std::make_shared<Platform::BVResourceDir>(std::string(BV_SOURCE_DIR) + "/resources"));
        model->m_convention = std::make_shared<Game::Nardi::Convention::BVMNardiConvention>("nardik");
        model->m_adapterHelper = controller.get();
        model->create();
        for (int32_t i = 1; i <= 2; ++i) {
            auto s = seat<Game::Nardi::Place::BVMNardiPlace>(*model, i);
            s->m_color = i;
            s->create();
        }
        auto n = Game::Nardi::BVVNardi::registerTemplate()->build();
        game->addChild(n);
        view = n->component<Game::Nardi::BVVNardi>();
        view->setAdapterHelper(controller.get());
        view->setModel(model);
        model->setView(view);
        controller->m_joinType = Game::BVAGame::watcherType;
        scene.frame();
        if (withCheckers) {
            // Every cell holds a checker, two points hold a second one: 30 in all.
            auto& board = *model->m_board;
            for (int32_t cell = 0; cell < board.cellCount(); ++cell)
                board.addShashka(cell, std::make_shared<Game::Nardi::BVMNardiShashka>(cell, cell % 2 ? 1 : 2));
            board.addShashka(6, std::make_shared<Game::Nardi::BVMNardiShashka>(6, 2));
            board.addShashka(19, std::make_shared<Game::Nardi::BVMNardiShashka>(19, 1));
        }
        view->enterAsWatcher();
        for (int i = 0; i < 10; ++i)
            frame();
        for (int32_t cell = 0; cell < model->m_board->cellCount(); ++cell)
            if (auto c = model->m_board->cell(cell); c && c->shashkas())
                checkers += static_cast<int32_t>(c->shashkas()->size());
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
    void frame() { TableStage::frame(16); }
    // The screen change and the frame that lays out what it made.
    void screenChange()
    {
        sender->eventSend(kScreenEvent, sender);
        frame();
    }
};

void run(benchmark::State& state, bool withCheckers)
{
    Table table(withCheckers);
    double total = 0;
    int64_t runs = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        table.screenChange();
        total += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
        ++runs;
    }
    state.counters["checkers"] = table.checkers;
    state.counters["cells"] = table.view && table.view->m_board && table.view->m_board->m_cells
                                  ? static_cast<double>(table.view->m_board->m_cells->size())
                                  : 0.0;
    state.counters["budget_pct"] = runs ? total / static_cast<double>(runs) / kFrameBudgetNs * 100.0 : 0.0;
}

void BM_ScreenChangeEmptyBoard(benchmark::State& state) { run(state, false); }
void BM_ScreenChangeThirtyCheckers(benchmark::State& state) { run(state, true); }

BENCHMARK(BM_ScreenChangeEmptyBoard)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScreenChangeThirtyCheckers)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
