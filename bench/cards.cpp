// One deal of a 36- and a 54-card stock into a sorting hand: the peer's deal node rebuilt
// into the stock (fresh card models), then every card drawn into the hand, which re-sorts on
// each arrival. The same deal into a hand that keeps arrival order is the baseline, so the
// figure that is the sort's own shows beside it.
#include "game/cards/BVMCardDeck.h"
#include "game/cards/BVMCardHand.h"

#include "core/BVRuntime.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

using namespace BV::Game::Cards::Card;
using BV::Common::BVRuntime;

namespace {

void deal(benchmark::State& state, BVMCardHand::CardSort sort)
{
    BVRuntime runtime;
    BVRuntime::Scope scope(runtime);
    const auto count = static_cast<int32_t>(state.range(0));
    auto deck = BVMCardDeck::deck(count);
    deck->setRandom([rng = std::make_shared<std::mt19937>(11)](int32_t min, int32_t max) {
        return std::uniform_int_distribution<int32_t>(min, max)(*rng);
    });
    const auto node = deck->shuffleTry(std::nullopt);
    auto orders = std::make_shared<BVCardOrders>();
    orders->setValuesOrder("6,7,8,9,J,Q,K,10,A");
    for (auto _ : state) {
        auto hand = BVMCardHand::hand();
        hand->m_sort = sort;
        hand->m_trump = BVCardSuitHearts;
        hand->setOrders(orders);
        deck->fillFromNode(node);
        while (deck->cardCount() > 0)
            deck->cardLast()->move(hand);
        benchmark::DoNotOptimize(hand->cardFirst());
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["deals/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void DealIntoSortingHand(benchmark::State& state)
{
    deal(state, BVMCardHand::CardSortRankAndSuit);
}

void DealIntoUnsortedHand(benchmark::State& state)
{
    deal(state, BVMCardHand::CardSortNone);
}

} // namespace

BENCHMARK(DealIntoSortingHand)->Arg(36)->Arg(54)->Unit(benchmark::kMicrosecond);
BENCHMARK(DealIntoUnsortedHand)->Arg(36)->Arg(54)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
