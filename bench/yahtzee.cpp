// Yahtzee's node messages against the 16.7 ms frame budget. Yahtzee's moves come over the game
// node's own socket: a recorded round (bench/data/yahtzee_round: the main server's convention
// and context, then the node's "cmd_stc" elements as its Yahtzee script writes them: the game
// and round begin, every offer, throw and category of two seats over three turns each, the
// round end) goes through the external adapter as its node connection hands each element over
// (a request on the bus under the element's path), into the controller, once with the table
// view on a scene (a frame drawn after every message) and once with a quiet view, the bare
// controller's baseline. budget_percent is one message's share of a frame.
#include "bench/BVBenchClient.h"
#include "core/BVData.h"
#include "game/adapters/BVAGameController.h"
#include "game/adapters/BVAdapterExternal.h"
#include "game/adapters/BVAdapterServices.h"
#include "game/adapters/node/BVExternalConnection.h"
#include "game/adapters/node/BVExternalRequest.h"
#include "model/settings/BVMConvention.h"
#include "model/tables/BVMTable.h"
#include "tests/support/BVGameCommandScript.h"

#include "games/yahtzee/BVAYahtzee.h"
#include "games/yahtzee/views/BVVYahtzee.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace BV;

namespace {

constexpr double kFrameBudgetNs = 16.7e6;
constexpr int32_t kSelf = 77;

std::vector<std::string> recordedRound()
{
    std::ifstream in(std::string(BV_SOURCE_DIR) + "/bench/data/yahtzee_round", std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            lines.push_back(line);
    return lines;
}

// The external adapter with the node's command entry open and no socket: the main server's
// context taken from the recording, the node's commands subscribed as its "/context" answer
// does it.
class NodeAdapter : public Game::BVAdapterExternal {
public:
    using BVAdapterExternal::BVAdapterExternal;
    void seatAs(int32_t uid) { m_selfId = uid; }
    void subscribeNode() { onCommandsSubscribed(); }
    // The view's loading would open the node's socket: here the recording speaks for the node.
    void gameLoaded() override {}
};

// One seated Yahtzee table on the external adapter; destroying it takes the services back.
class NodeTable {
public:
    explicit NodeTable(std::shared_ptr<Test::BVScriptWindow> window) : m_window(std::move(window))
    {
        auto services = std::make_shared<Game::BVAdapterServices>();
        services->isIncludedGame = [](std::string_view) { return true; };
        services->createGame = [](const std::string&) {
            return Game::BVAGameController::make(std::make_shared<Game::Yahtzee::BVAYahtzee>());
        };
        Game::BVAdapterServices::install(services);
        m_table = std::make_shared<Models::BVMTable>("yahtzee", 1, 1);
        m_adapter = std::make_shared<NodeAdapter>("yahtzee");
        m_adapter->createGame(m_table, m_window);
        m_adapter->seatAs(kSelf);
    }
    ~NodeTable()
    {
        m_adapter->destroy(true);
        Game::BVAdapterServices::install(nullptr);
    }
    NodeTable(const NodeTable&) = delete;
    NodeTable& operator=(const NodeTable&) = delete;

    bool alive() const { return m_adapter->game() != nullptr; }

    // One line of the recording; true when it was a node message the adapter was handed.
    bool line(const std::string& line)
    {
        const size_t space = std::min(line.find(' '), line.size());
        const std::string name = line.substr(0, space);
        const std::string payload = line.substr(std::min(space + 1, line.size()));
        auto controller = m_adapter->game();
        if (name == "convention") {
            if (auto convention = Common::BVData::bvDataFromString(payload))
                m_table->convention()->setXml(convention);
            return false;
        }
        if (name == "context") {
            auto reply = Common::BVData::bvDataFromString("<msg_stc>" + payload + "</msg_stc>");
            if (!reply || !controller)
                return false;
            m_adapter->parseTableData(reply);
            m_adapter->subscribeNode();
            if (auto place = m_table->lastPlaceForPlayerWithId(kSelf))
                controller->rootPlayerEnter(nullptr, m_table, place, m_adapter->tableData());
            else
                controller->rootWatcherEnter(nullptr, m_table, m_adapter->tableData());
            return false;
        }
        // A node element: read and handed over as the connection does with each one it receives.
        auto request = Game::BVExternalRequest::bvRequest(Common::BVData::bvDataFromString(line));
        if (!request || !request->isCmd())
            return false;
        m_adapter->connection()->eventSend(request->path() + "/ex", request, request->error());
        return true;
    }

private:
    std::shared_ptr<Test::BVScriptWindow> m_window;
    Models::BVMTablePtr m_table;
    std::shared_ptr<NodeAdapter> m_adapter;
};

void round(benchmark::State& state, bool views)
{
    Bench::ViewClient client(kSelf);
    const auto lines = recordedRound();
    if (lines.empty()) {
        state.SkipWithError("no recording");
        return;
    }
    auto window = std::make_shared<Test::BVScriptWindow>();
    if (views)
        window->load = [&client]() -> Game::IBVVGamePtr {
            auto n = Game::Yahtzee::BVVYahtzee::registerTemplate()->build();
            client.gamePlace->addChild(n);
            return n->component<Game::Yahtzee::BVVYahtzee>();
        };
    int64_t messages = 0;
    double ns = 0;
    for (auto _ : state) {
        NodeTable table(window);
        // The main server's convention and context seat the table before the node speaks.
        size_t at = 0;
        for (; at < lines.size() && lines[at].front() != '<'; ++at)
            table.line(lines[at]);
        if (views)
            client.frame();
        const auto start = std::chrono::steady_clock::now();
        for (; at < lines.size() && table.alive(); ++at) {
            messages += table.line(lines[at]) ? 1 : 0;
            if (views)
                client.frame();
        }
        ns += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        client.clearGame();
        state.ResumeTiming();
    }
    if (messages > 0)
        state.counters["budget_percent"] = 100.0 * ns / static_cast<double>(messages) / kFrameBudgetNs;
    state.counters["messages"] = static_cast<double>(messages) / static_cast<double>(state.iterations());
}

void BM_YahtzeeRoundViews(benchmark::State& state) { round(state, true); }
void BM_YahtzeeRoundBare(benchmark::State& state) { round(state, false); }

} // namespace

BENCHMARK(BM_YahtzeeRoundViews);
BENCHMARK(BM_YahtzeeRoundBare);

BENCHMARK_MAIN();
