/*
 * Checks how a stock pile turns an ordered template of card ids into a pile of cards. deck(count)
 * picks the template, and shuffleTry answers a deal as a node with attributes c0, c1 and so on.
 * fillFromNode and shuffleMake then build the cards from such a node, the first reading card ids
 * and the second template indexes. The tests with a fake view count which notices a fill, a draw
 * or a return sends.
 */
#include "BVPieceFakes.h"

#include "game/cards/BVMCardDeck.h"
#include "game/cards/BVMCardHand.h"

#include <algorithm>
#include <initializer_list>
#include <numeric>
#include <random>
#include <set>

using namespace BV::Game::Cards::Card;
using BV::Common::BVData;
using BV::Common::BVDataPtr;

namespace {

using CardDeckTest = BV::Test::BVPieceTest;

std::vector<int32_t> idsOf(const BVMCardDeck::List& list)
{
    std::vector<int32_t> out;
    for (const auto& c : list)
        out.push_back(c->id());
    return out;
}

// Both ends are included, so range(8, 13) gives six ids. The lowest to that works is from - 1, an
// empty list; below that the size is negative and the cast turns it into a huge one.
std::vector<int32_t> range(int32_t from, int32_t to)
{
    std::vector<int32_t> out(static_cast<size_t>(to - from + 1));
    std::iota(out.begin(), out.end(), from);
    return out;
}

// Reads just c0 to c(n-1), so a test can look at the top of a deal and leave the rest unread.
std::vector<int32_t> nodeIds(const BVDataPtr& node, size_t n)
{
    std::vector<int32_t> out;
    for (size_t i = 0; i < n; ++i)
        out.push_back(node->attrInt("c" + std::to_string(i)));
    return out;
}

std::string orderText(const std::vector<int32_t>& order)
{
    std::string out;
    for (int32_t k : order)
        out += (out.empty() ? "" : ",") + std::to_string(k);
    return out;
}

// Vetoes each deal and counts how often it was asked, which shows that shuffleTry consults
// shuffleCheck once per call before it answers.
struct RefusingDeck : BVMCardDeck {
    int checks = 0;
    bool shuffleCheck(const BVDataPtr&) override
    {
        ++checks;
        return false;
    }
};

} // namespace

TEST_F(CardDeckTest, Templates)
{
    auto concat = [](std::initializer_list<std::vector<int32_t>> parts) {
        std::vector<int32_t> out;
        for (const auto& p : parts)
            out.insert(out.end(), p.begin(), p.end());
        return out;
    };
    struct Case {
        int32_t count;
        std::vector<int32_t> ids;
    };
    // Ids run through four blocks of 13. The 24-card template takes the last six of each block, 8
    // to 13 and then 13 higher each time; the 36-card one takes the last nine. 54 adds 53 and 54
    // after the blocks, and the other counts tried fall back to the 52.
    for (const auto& [count, ids] : std::initializer_list<Case>{
             {24, concat({range(8, 13), range(21, 26), range(34, 39), range(47, 52)})},
             {36, concat({range(5, 13), range(18, 26), range(31, 39), range(44, 52)})},
             {52, range(1, 52)},
             {54, range(1, 54)},
             {0, range(1, 52)},
             {53, range(1, 52)},
             {-7, range(1, 52)}}) {
        const auto deck = BVMCardDeck::deck(count);
        EXPECT_EQ(idsOf(deck->deck()), ids) << count;
        EXPECT_EQ(deck->cardCount(), 0);
    }
    EXPECT_EQ(BVMCardDeck::deck(36, "5,6")->toString(), "5,6");
    // The second argument caps the length: 2 keeps two of the three ids, 9 keeps all three, and a
    // negative cap keeps none.
    EXPECT_EQ(idsOf(BVMCardDeck::createDeckWithArray({4, 5, 6}, 2)), (std::vector<int32_t>{4, 5}));
    EXPECT_EQ(idsOf(BVMCardDeck::createDeckWithArray({4, 5, 6}, 9)), (std::vector<int32_t>{4, 5, 6}));
    EXPECT_TRUE(BVMCardDeck::createDeckWithArray({4}, -1).empty());
}

// A shoe of several decks: each copy is the 52 in order; a count outside what a shoe holds is
// bounded instead of building an empty or a huge template.
TEST_F(CardDeckTest, ShoeOfCopiesIsWholeDecksInOrder)
{
    struct Case {
        int32_t copies, decks;
    };
    for (auto [copies, decks] : std::initializer_list<Case>{
             {6, 6}, {1, 1}, {0, 1}, {-4, 1}, {BVMCardDeck::kMaxDeckCopies + 1, BVMCardDeck::kMaxDeckCopies}}) {
        BVMCardDeck deck;
        deck.setDeck52Copies(copies);
        std::vector<int32_t> want;
        for (int32_t i = 0; i < decks; ++i)
            for (int32_t id : range(1, 52))
                want.push_back(id);
        EXPECT_EQ(idsOf(deck.deck()), want) << copies;
    }
}

TEST_F(CardDeckTest, ShuffleTryFollowsTheServersOrder)
{
    auto deck = BVMCardDeck::deck(36);
    std::vector<int32_t> ascending(36);
    std::iota(ascending.begin(), ascending.end(), 0);
    std::vector<int32_t> descending(ascending.rbegin(), ascending.rend());

    // The order text holds zero-based template indexes, not ids. Ascending indexes deal the
    // template as it stands; descending ones start with index 35, which is id 52, and end with
    // index 0, which is id 5.
    const auto up = deck->shuffleTry(orderText(ascending));
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up->name(), "ShuffleDeck");
    EXPECT_EQ(up->attrCount(), 36);
    EXPECT_EQ(up->attrName(0), "c0");
    EXPECT_EQ(nodeIds(up, 36), idsOf(deck->deck()));
    const auto down = deck->shuffleTry(orderText(descending));
    ASSERT_NE(down, nullptr);
    EXPECT_EQ(down->attrInt("c0"), 52);
    EXPECT_EQ(down->attrInt("c35"), 5);
    // Entries beyond the deal are not read.
    EXPECT_NE(deck->shuffleTry(orderText(ascending) + ",99,x"), nullptr);
    EXPECT_TRUE(errors().empty());
}

TEST_F(CardDeckTest, ShuffleTryRefusesAnOrderThatIsNotAPermutation)
{
    auto deck = BVMCardDeck::deck(24);
    std::vector<int32_t> order(24);
    std::iota(order.begin(), order.end(), 0);
    auto with = [&](size_t at, int32_t k) {
        auto o = order;
        o[at] = k;
        return orderText(o);
    };
    const std::string shortList = orderText(std::vector<int32_t>(order.begin(), order.end() - 1));
    // Valid indexes are 0 to 23, each wanted once. 24 is one past the end, and the 0 at place 3
    // repeats the one at place 0 while index 3 goes missing. Each refusal answers null and logs
    // one error, hence seven.
    for (const std::string& bad : {shortList, with(3, 24), with(3, -1), with(3, 0), with(23, 2147483647), std::string(""),
                                   std::string("junk")}) {
        EXPECT_EQ(deck->shuffleTry(bad), nullptr) << bad;
    }
    EXPECT_EQ(errors().size(), 7u);
    EXPECT_EQ(deck->cardCount(), 0);
}

TEST_F(CardDeckTest, LocalShuffleIsAPermutationAndFollowsItsSeed)
{
    auto deck = BVMCardDeck::deck(54);
    // The engine sits behind a shared_ptr so that the lambda's const call operator can advance it
    // and copies of the lambda draw from one sequence.
    auto seeded = [](uint32_t seed) {
        return [rng = std::make_shared<std::mt19937>(seed)](int32_t min, int32_t max) {
            return std::uniform_int_distribution<int32_t>(min, max)(*rng);
        };
    };
    deck->setRandom(seeded(7));
    const auto a = deck->shuffleTry(std::nullopt);
    // The second shuffle needs a fresh source with the same seed, since the first one would go on
    // from where its sequence stopped.
    deck->setRandom(seeded(7));
    const auto b = deck->shuffleTry(std::nullopt);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->toString(), b->toString());
    auto ids = nodeIds(a, 54);
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, range(1, 54));

    // Draw r takes the (r+1)-th card still left in template order.
    deck->setRandom([](int32_t min, int32_t max) { return max; });
    EXPECT_EQ(nodeIds(deck->shuffleTry(std::nullopt), 3), (std::vector<int32_t>{54, 53, 52}));
    deck->setRandom([](int32_t min, int32_t) { return min; });
    EXPECT_EQ(nodeIds(deck->shuffleTry(std::nullopt), 3), (std::vector<int32_t>{1, 2, 3}));
    // A source that answers out of range cannot walk past the list.
    deck->setRandom([](int32_t, int32_t) { return 1000; });
    ids = nodeIds(deck->shuffleTry(std::nullopt), 54);
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, range(1, 54));
}

TEST_F(CardDeckTest, RefusedDealAnswersNone)
{
    auto deck = std::make_shared<RefusingDeck>();
    deck->setDeck36();
    EXPECT_EQ(deck->shuffleTry(std::nullopt), nullptr);
    // The order is a valid permutation, so the null comes from the check and not from reading the
    // text. A veto logs no error.
    EXPECT_EQ(deck->shuffleTry(orderText(range(0, 35))), nullptr);
    EXPECT_EQ(deck->checks, 2);
    EXPECT_TRUE(errors().empty());
}

TEST_F(CardDeckTest, FillsNotifyTheStockViewOnce)
{
    auto deck = BVMCardDeck::deck(36, "1,2");
    auto view = std::make_shared<BV::Test::BVFakeCardDeckView>();
    deck->setView(view);
    // The six face-down cards replace the 1 and 2 already there, and the view gets one shuffle
    // notice for the whole fill.
    deck->fill(6);
    EXPECT_EQ(deck->toString(), "0,0,0,0,0,0");
    EXPECT_EQ(view->shuffles, 1);
    EXPECT_EQ(view->returns, 0);
    EXPECT_FALSE(deck->isShuffle());
    EXPECT_EQ(deck->cardAt(0)->location(), deck);
    deck->fill(0);
    EXPECT_EQ(deck->cardCount(), 0);
    EXPECT_EQ(view->shuffles, 2);
    deck->fill(100000);
    EXPECT_EQ(view->shuffles, 2);
    EXPECT_EQ(errors().size(), 1u);

    // A given card keeps its old listing; its view goes over to the stock view.
    auto hand = BVMCardHand::hand("7");
    const auto seven = hand->cardAt(0);
    auto sevenView = std::make_shared<BV::Test::BVFakeCardView>();
    seven->setView(sevenView);
    deck->fillFromArray({seven, BVMCard::card(8)});
    EXPECT_EQ(deck->toString(), "7,8");
    EXPECT_EQ(view->shuffles, 3);
    EXPECT_EQ(view->returns, 0);
    EXPECT_EQ(hand->cardCount(), 1);
    ASSERT_EQ(sevenView->moves.size(), 1u);
    EXPECT_EQ(sevenView->moves[0].from, nullptr);
    EXPECT_EQ(sevenView->moves[0].to, view);
    EXPECT_EQ(sevenView->moves[0].position, 0);
}

TEST_F(CardDeckTest, FillFromNodeReadsIdsAndRefusesOutsideOnes)
{
    auto deck = BVMCardDeck::deck(36);
    auto node = BVData::bvData("ShuffleDeck");
    // The values run from 44 to 52 and i = 9 gives 44 again, so a repeated id is accepted. Ten of
    // the 36 places are named; the other 26 become face-down cards with id 0, which count as cards
    // and not as gaps.
    for (int32_t i = 0; i < 10; ++i)
        node->attrAddInt("c" + std::to_string(i), 44 + i % 9);
    EXPECT_TRUE(deck->fillFromNode(node));
    EXPECT_EQ(deck->cardCount(), 36);
    EXPECT_EQ(deck->cardAt(0)->id(), 44);
    EXPECT_EQ(deck->cardCountNoGap(), 36);
    int32_t faceDown = 0;
    for (const auto& c : deck->cards())
        faceDown += c->id() == 0;
    EXPECT_EQ(faceDown, 26);

    auto bad = BVData::bvData("ShuffleDeck");
    bad->attrAddInt("c0", 77);
    EXPECT_FALSE(deck->fillFromNode(bad));
    EXPECT_EQ(deck->cardAt(0)->id(), 44); // as it was
    // No node means a hidden deal: the pile is filled with face-down cards, and its text holds
    // nothing but zeros and commas.
    EXPECT_TRUE(deck->fillFromNode(nullptr));
    EXPECT_EQ(deck->toString().find_first_not_of("0,"), std::string::npos);

    // The peer's deal, rebuilt on every seat.
    const auto deal = deck->shuffleTry(orderText(range(0, 35)));
    EXPECT_TRUE(deck->fillFromNode(deal));
    EXPECT_EQ(idsOf(deck->cards()), idsOf(deck->deck()));
}

TEST_F(CardDeckTest, ShuffleMakeReadsTemplateIndexes)
{
    auto deck = BVMCardDeck::deck(24);
    auto node = BVData::bvData("ShuffleDeck");
    // c0 holds index 23, which is id 52, and c23 holds index 0, which is id 8. fillFromNode would
    // take the same numbers as ids.
    for (int32_t i = 0; i < 24; ++i)
        node->attrAddInt("c" + std::to_string(i), 23 - i);
    EXPECT_TRUE(deck->shuffleMake(node));
    EXPECT_EQ(deck->cardAt(0)->id(), 52);
    EXPECT_EQ(deck->cardAt(23)->id(), 8);
    node->attrSet("c5", 24);
    EXPECT_FALSE(deck->shuffleMake(node));
    EXPECT_EQ(deck->cardAt(0)->id(), 52);
    EXPECT_TRUE(deck->shuffleMake(nullptr));
    EXPECT_EQ(deck->cardCount(), 24);
    EXPECT_EQ(deck->cardAt(0)->id(), 0);
}

TEST_F(CardDeckTest, DrawAndReturnNotices)
{
    auto deck = BVMCardDeck::deck(36);
    auto view = std::make_shared<BV::Test::BVFakeCardDeckView>();
    deck->setView(view);
    deck->fill(2);
    auto hand = BVMCardHand::hand();
    deck->cardAt(0)->move(hand);
    EXPECT_EQ(view->draws, 1);
    EXPECT_EQ(deck->cardCount(), 1);

    // With m_nullify set the pile hides what comes in: the same card object is appended last, but
    // its id 40 is wiped to 0.
    deck->m_nullify = true;
    const auto known = BVMCard::card(40);
    known->move(hand, deck);
    EXPECT_EQ(known->id(), 0);
    EXPECT_EQ(view->returns, 1);
    EXPECT_EQ(deck->cardLast(), known);
}
