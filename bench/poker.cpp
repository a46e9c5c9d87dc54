// One poker state change of a full table (nine seats in a betting round, every seat node with
// its money and cards) through the controller's casino call into the table and seat models,
// against the 16.7 ms frame ("of_frame": the share of one frame a change takes, goal under
// 0.02); the bare parse of the same command is the baseline beside it.
#include "core/BVData.h"
#include "core/BVRuntime.h"
#include "games/poker/BVAPoker.h"
#include "games/poker/BVMPoker.h"
#include "games/poker/BVMPokerConvention.h"
#include "model/tables/BVMPlace.h"
#include "model/users/BVMUser.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace BV::Game::Poker;
using BV::Common::BVData;
using BV::Common::BVRuntime;

namespace {

constexpr int32_t kSeats = 9;
constexpr double kFrameSeconds = 1.0 / 60.0;

// The table runs as the casino adapter says it does once a player sits.
class RunningPoker : public BVAPoker {
public:
    bool onIsGameRun() override { return true; }
};

std::string command(int32_t round)
{
    std::string users;
    for (int32_t pid = 1; pid <= kSeats; ++pid)
        users += "<user id=\"" + std::to_string(100 + pid) + "\" places=\"" + std::to_string(pid) +
                 "\" rating_game=\"1500.5\"><place id=\"" + std::to_string(pid) + "\"><game stat=\"game\" balance=\"" +
                 std::to_string(500000 + pid) + "\" bet=\"" + std::to_string(200 * round) + "\" allbet=\"" +
                 std::to_string(600 * round) + "\"" + (pid == 3 ? " current=\"1\"" : "") +
                 (pid == 4 ? " turn=\"1\"" : "") + "/><cards deal=\"0,0\" combs=\"0\" b5=\"1,16,31,47,52\"/></place></user>";
    return "<cmd><users>" + users + "</users><game><pokers state=\"shop\" round=\"" + std::to_string(round) +
           "\" bank=\"5400\" pot=\"7200\" table_cards=\"5,6,7,8\"/></game></cmd>";
}

struct Table {
    std::shared_ptr<RunningPoker> game = std::make_shared<RunningPoker>();
    std::shared_ptr<BVMPoker> model = std::make_shared<BVMPoker>();
    Table()
    {
        game->m_model = model;
        model->m_adapterHelper = game.get();
        model->create();
        auto convention = std::make_shared<Convention::BVMPokerConvention>("pokers_texas");
        model->m_convention = convention;
        for (int32_t pid = 1; pid <= kSeats; ++pid) {
            auto place = std::make_shared<BV::Models::BVMPlace>(pid, std::make_shared<BV::Models::BVMUser>(100 + pid));
            auto seat = model->placeNew(place);
            seat->create();
            model->m_places.push_back(seat);
        }
    }
    ~Table()
    {
        model->destroy();
        model->m_adapterHelper = nullptr;
        game->m_model = nullptr;
    }
};

void BM_PokerStateChangeFullTable(benchmark::State& state)
{
    BVRuntime runtime;
    BVRuntime::Scope scope(runtime);
    Table table;
    const std::string texts[2] = {command(2), command(3)};
    size_t i = 0;
    for (auto _ : state) {
        auto data = BVData::bvDataFromString(texts[i++ & 1]);
        table.game->rootTurnMake(data);
        benchmark::DoNotOptimize(table.model->m_round);
    }
    state.counters["of_frame"] = benchmark::Counter(static_cast<double>(state.iterations()) * kFrameSeconds,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_PokerStateChangeParseOnly(benchmark::State& state)
{
    BVRuntime runtime;
    BVRuntime::Scope scope(runtime);
    const std::string text = command(2);
    for (auto _ : state)
        benchmark::DoNotOptimize(BVData::bvDataFromString(text));
}

} // namespace

BENCHMARK(BM_PokerStateChangeFullTable);
BENCHMARK(BM_PokerStateChangeParseOnly);
BENCHMARK_MAIN();
