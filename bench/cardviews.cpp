// Dealing a 36- and then a 54-card stock into six sorting hands through the card views, frame
// by frame on a 16 ms clock: the stock makes each drawn card's view, the group view hands a
// seat's batch to its hand, which lays the row out and animates it. The figure is a deal's
// worst frame (the median over the deals run) against the 16.7 ms budget of 60 frames a second
// (goal: under 5 %). The same frames
// of the same scene without a deal are the baseline: what a frame costs with nothing moving.
#include "game/cards/views/BVVCardDeck.h"
#include "game/cards/views/BVVCardSet.h"
#include "game/cards/views/BVVCardSpriteStorage.h"

#include "core/BVClock.h"
#include "core/BVEventManager.h"
#include "core/BVRuntime.h"
#include "game/cards/BVMCardDeck.h"
#include "game/cards/BVMCardHand.h"
#include "game/cards/BVMCardSet.h"
#include "platform/files/BVResourceDir.h"
#include "platform/scene/BVScene.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <vector>

using namespace BV::Game::Cards::Card;
namespace Common = BV::Common;
namespace Platform = BV::Platform;

namespace {

constexpr double kBudgetMs = 1000.0 / 60.0;
constexpr int kSeats = 6;
constexpr int kDealAt = 12;
constexpr int kFrames = kDealAt + 150; // the last batch leaves 1.5 s after the deal, lands 0.7 s later

// A hand laid out as a row in the model's (sorted) order.
class Row : public BVVCardCollection {
public:
    Row() : BVVCardCollection("Row") {}
    void placeCard(const std::shared_ptr<IBVVCard>& card, int32_t position) override
    {
        auto v = std::dynamic_pointer_cast<BVVCard>(card);
        if (!v)
            return;
        m_pieces.push_back(v);
        BV::Game::Cards::reparent(v->node(), node(), true);
    }
    void displayCards(float delay) override
    {
        std::vector<std::shared_ptr<BVVCard>> ordered;
        for (const auto& card : m_model->cards())
            if (auto v = std::dynamic_pointer_cast<BVVCard>(card->view()))
                ordered.push_back(v);
        float x = 0.0f;
        for (auto& v : ordered) {
            v->moveTo(x, 0.0f, v->m_animationDuration, delay, 3);
            if (v->disclosed())
                v->setDisclosed(false);
            x += 24.0f;
        }
    }
};

struct Bus : Platform::BVComponent {
    explicit Bus(std::shared_ptr<Common::BVEventManager> b) : BVComponent("Bus"), bus(std::move(b)) {}
    void sceneUpdate() override { bus->update(); }
    std::shared_ptr<Common::BVEventManager> bus;
};

void frames(benchmark::State& state, bool deal)
{
    auto clock = std::make_shared<Common::BVManualClock>();
    Common::BVRuntime runtime(clock);
    Common::BVRuntime::Scope scope(runtime);
    runtime.setResources(std::make_shared<Platform::BVResourceDir>(std::string(BV_SOURCE_DIR) + "/resources"));
    auto bus = std::make_shared<Common::BVEventManager>();
    bus->create();
    bus->start(1);
    const auto count = static_cast<int32_t>(state.range(0));
    auto orders = std::make_shared<BVCardOrders>();
    orders->setValuesOrder("6,7,8,9,J,Q,K,10,A");
    // Each deal's worst frame; the median of them is the figure (one deal's worst frame can be
    // a preemption of this shared machine, which the median leaves out).
    std::vector<double> worst;
    for (auto _ : state) {
        state.PauseTiming();
        Platform::BVScene scene;
        scene.setSize(1280.0f, 1024.0f);
        scene.root()->addComponent<Bus>(bus);
        auto storage = BVVCardSpriteStorage::standard();
        BVVCardSet::install();
        auto table = scene.root()->addChild("Table");
        auto rect = table->addChild("Deck");
        rect->addChild("card")->transform().setSizeDelta({64.0f, 90.0f});
        auto deck = BVMCardDeck::deck(count);
        deck->setRandom([rng = std::make_shared<std::mt19937>(11)](int32_t min, int32_t max) {
            return std::uniform_int_distribution<int32_t>(min, max)(*rng);
        });
        auto deckView = BVVCardDeck::deck(deck, table, "Deck");
        deck->fillFromNode(deck->shuffleTry(std::nullopt));
        std::vector<std::shared_ptr<BVMCardHand>> hands;
        for (int s = 0; s < kSeats; ++s) {
            auto hand = BVMCardHand::hand();
            hand->m_sort = BVMCardHand::CardSortRankAndSuit;
            hand->m_trump = BVCardSuitHearts;
            hand->setOrders(orders);
            auto n = table->addChild("Hand");
            n->transform().setAnchoredPosition({0.0f, -400.0f + 120.0f * static_cast<float>(s)});
            auto row = n->addComponent<Row>();
            row->setOwner(table);
            row->m_model = hand;
            hand->setView(row);
            hands.push_back(hand);
        }
        scene.frame();
        state.ResumeTiming();
        double slowest = 0.0;
        for (int f = 0; f < kFrames; ++f) {
            const auto start = std::chrono::steady_clock::now();
            // The table stands a few frames before the deal arrives.
            if (deal && f == kDealAt) {
                // Seat by seat, a batch each, leaving the stock a quarter second apart.
                const int32_t each = count / kSeats;
                for (int s = 0; s < kSeats; ++s) {
                    auto batch = BVMCardSet::set();
                    for (int32_t k = 0; k < each && deck->cardCount() > 0; ++k)
                        batch->cardAdd(deck->cards()[static_cast<size_t>(deck->cardCount() - 1 - k)]);
                    batch->move(deck, hands[static_cast<size_t>(s)], 0.25f * static_cast<float>(s + 1));
                }
            }
            clock->advance(16);
            scene.frame();
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            slowest = std::max(slowest, ms);
        }
        worst.push_back(slowest);
        state.PauseTiming();
        table->destroy();
        scene.frame();
        state.ResumeTiming();
    }
    bus->destroy();
    std::sort(worst.begin(), worst.end());
    const double median = worst.empty() ? 0.0 : worst[worst.size() / 2];
    state.counters["worst_frame_ms"] = median;
    state.counters["budget_share_%"] = 100.0 * median / kBudgetMs;
}

void DealThroughViews(benchmark::State& state)
{
    frames(state, true);
}

void FramesWithoutDeal(benchmark::State& state)
{
    frames(state, false);
}

} // namespace

BENCHMARK(DealThroughViews)->Arg(36)->Arg(54)->Unit(benchmark::kMillisecond);
BENCHMARK(FramesWithoutDeal)->Arg(36)->Arg(54)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
