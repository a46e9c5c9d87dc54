/*
 * Checks that a hand keeps its cards sorted by trump, suit and rank. Adding a card without a
 * place, loading a hand from text and changing the trump each sort it, while a card put at a given
 * place does not. Ranking comes from BVMCardHand::compare, fed with suit weights and the rank and
 * suit orders of the BVCardOrders the hand was given. The last test replays random hands through
 * plain neighbour swaps and expects the same result as the hand's own sort.
 */
#include "BVPieceFakes.h"

#include "game/cards/BVMCardHand.h"

#include <initializer_list>
#include <random>

using namespace BV::Game::Cards::Card;

namespace {

using CardHandTest = BV::Test::BVPieceTest;

// The trump is written straight into the field while the hand is still empty, so there is nothing
// to sort until cards arrive.
std::shared_ptr<BVMCardHand> handOf(int32_t trump, std::shared_ptr<const BVCardOrders> orders = nullptr)
{
    auto h = BVMCardHand::hand();
    h->m_trump = trump;
    h->setOrders(std::move(orders));
    return h;
}

std::shared_ptr<BVCardOrders> orders(std::optional<std::string_view> values, std::optional<std::string_view> suits)
{
    auto o = std::make_shared<BVCardOrders>();
    o->setValuesOrder(values);
    o->setSuitsOrder(suits);
    return o;
}

} // namespace

TEST_F(CardHandTest, SortsOnEveryAppend)
{
    struct Case {
        int32_t trump;
        std::optional<std::string_view> values;
        std::optional<std::string_view> suits;
        const char* added;
        const char* sorted;
    };
    // Ids come in blocks of 13, spades, clubs, diamonds, hearts, each from two to ace. In the
    // first row 38, the king of diamonds, lands before 19, the seven of clubs: under a trump the
    // suit comes before the rank.
    for (const auto& c : std::initializer_list<Case>{
             // Trump spades: diamonds, clubs, hearts, spades.
             {1, {}, {}, "13,47,38,19", "38,19,47,13"},
             // Aces last, among themselves by suit weight and id.
             {6, {}, {}, "26,1,13", "1,13,26"},
             // Tens between king and ace in the rank order.
             {0, "6,7,8,9,J,Q,K,10,A", {}, "13,9,12,5", "5,12,9,13"},
             // A face-down card splits the hand into runs that never mix.
             {0, {}, {}, "12,0,1", "12,0,1"},
             {0, {}, {}, "3,2,0,5,4", "2,3,0,4,5"},
             // Without orders cards rank by value, then id.
             {0, {}, {}, "27,14,1", "1,14,27"},
             // A suit order of four entries weighs the suits; three entries weigh nothing.
             {0, {}, "3,2,4,1", "1,14,27,40", "27,14,40,1"},
             {0, {}, "1,2,3", "40,27,14,2", "14,27,40,2"},
             // Entries naming no suit set no weight and read past no table.
             {0, {}, "9,0,-4,3", "27,1", "1,27"},
             // Trump 5 sorts like none; jokers sort after the four suits.
             {5, {}, {}, "54,40,1", "1,40,54"},
             {1, {}, {}, "53,13,40", "40,13,53"},
             // "05" is not the value 5; unlisted values keep their value as key.
             {0, "05,2", {}, "4,1", "1,4"},
             {0, "5,2", {}, "1,4", "4,1"},
             {0, "X,,A", {}, "13,1", "1,13"},
         }) {
        auto o = orders(c.values, c.suits);
        auto h = handOf(c.trump, c.values || c.suits ? std::shared_ptr<const BVCardOrders>(o) : nullptr);
        // Cards go in one at a time: 3,2,0,5,4 passes through 2,3 and 2,3,0,5 and ends as
        // 2,3,0,4,5, since neither 5 nor 4 may pass the 0.
        for (const auto& card : BVMCard::cards(c.added))
            h->cardAdd(card);
        EXPECT_EQ(h->toString(), c.sorted) << c.added << " trump " << c.trump;
    }
}

TEST_F(CardHandTest, NoSortWhenSwitchedOffOrTrumpOutOfRange)
{
    // Trumps 0 to 6 sort; 7 and -1 lie just outside, and CardSortNone wins even over a valid
    // trump.
    for (auto [sort, trump] : std::initializer_list<std::pair<BVMCardHand::CardSort, int32_t>>{
             {BVMCardHand::CardSortNone, 1}, {BVMCardHand::CardSortNone, 0}, {BVMCardHand::CardSortRankAndSuit, 7},
             {BVMCardHand::CardSortRankAndSuit, -1}}) {
        auto h = BVMCardHand::hand();
        h->m_sort = sort;
        h->m_trump = trump;
        h->fromString("13,1,27");
        EXPECT_EQ(h->toString(), "13,1,27") << trump;
        EXPECT_FALSE(h->m_change);
    }
}

TEST_F(CardHandTest, PositionedSetAndHiddenHandsDoNotSort)
{
    auto h = BVMCardHand::hand("5");
    h->cardSet(BVMCard::card(2), 1);
    EXPECT_EQ(h->toString(), "5,2");
    auto hidden = BVMCardHand::hand();
    hidden->m_nullify = true;
    hidden->fromString("13,1");
    EXPECT_EQ(hidden->toString(), "0,0");
}

TEST_F(CardHandTest, SetTrumpRestoresTheViewOnlyWhenACardMoved)
{
    auto empty = BVMCardHand::hand();
    auto emptyView = std::make_shared<BV::Test::BVFakeCardCollectionView>();
    empty->setView(emptyView);
    empty->setTrump(2);
    EXPECT_EQ(empty->m_trump, 2);
    EXPECT_EQ(emptyView->restores, 0);

    auto h = BVMCardHand::hand("1,14"); // spades 2, clubs 2
    auto view = std::make_shared<BV::Test::BVFakeCardCollectionView>();
    h->setView(view);
    // Both cards are twos, so the suit decides. Trump clubs puts spades before clubs, which is the
    // order they have; trump spades turns them round, and just that change restores the view.
    h->setTrump(2); // clubs last: already so
    EXPECT_FALSE(h->m_change);
    EXPECT_EQ(view->restores, 0);
    h->setTrump(1); // spades last
    EXPECT_TRUE(h->m_change);
    EXPECT_EQ(h->toString(), "14,1");
    EXPECT_EQ(view->restores, 1);
}

TEST_F(CardHandTest, OrdersBelongToTheirGame)
{
    auto durak = orders("6,7,8,9,J,Q,K,10,A", std::nullopt);
    auto other = orders("A,2,3,4,5,6,7,8,9,10,J,Q,K", std::nullopt);
    auto a = handOf(0, durak);
    auto b = handOf(0, other);
    // Both hands get the ace 13 and the ten 9. Each sorts by its own orders: ten before ace in the
    // first, ace lowest in the second.
    a->fromString("13,9");
    b->fromString("13,9");
    EXPECT_EQ(a->toString(), "9,13");
    EXPECT_EQ(b->toString(), "13,9");
    EXPECT_EQ(durak->valuesOrder(), "6,7,8,9,11,12,13,10,14");
}

TEST_F(CardHandTest, RankOrderText)
{
    struct Case {
        std::optional<std::string_view> in;
        std::optional<std::string> stored;
    };
    // A face letter in either case becomes its number only when it is the whole entry: JJ and the
    // Q with a space before it stay as written. An absent order stays absent and does not turn
    // into empty text.
    for (const auto& [in, stored] : std::initializer_list<Case>{{"6,7,8,9,J,Q,K,10,A", "6,7,8,9,11,12,13,10,14"},
                                                                {"a,k,q,j", "14,13,12,11"},
                                                                {"", ""},
                                                                {"JJ, Q,10", "JJ, Q,10"},
                                                                {std::nullopt, std::nullopt}}) {
        BVCardOrders o;
        o.setValuesOrder(in);
        EXPECT_EQ(o.valuesOrder(), stored);
    }
    BVCardOrders o;
    o.setSuitsOrder("3,2,4,1");
    EXPECT_EQ(o.suitsOrder(), "3,2,4,1");
}

TEST_F(CardHandTest, CompareIsFalseForFaceDownAndEqualIds)
{
    const std::array<int32_t, 5> weights{};
    const auto faceDown = BVMCard::card();
    const auto king = BVMCard::card(12);
    // True means the first card belongs after the second. False in both directions makes a
    // face-down card a wall that swaps cannot cross, and false for equal ids keeps two copies from
    // trading places without end.
    EXPECT_FALSE(BVMCardHand::compare(*faceDown, *king, weights, 0));
    EXPECT_FALSE(BVMCardHand::compare(*king, *faceDown, weights, 0));
    EXPECT_FALSE(BVMCardHand::compare(*king, *BVMCard::card(12), weights, 0));
    EXPECT_TRUE(BVMCardHand::compare(*king, *BVMCard::card(2), weights, 0));
}

// The neighbour-swap passes as the rules state them, for comparison with the hand's sort.
static std::vector<int32_t> bubbleSorted(std::vector<BVMCardPtr> cards, int32_t trump, const BVCardOrders* orders)
{
    std::array<int32_t, 5> weights{};
    if (orders)
        orders->suitWeights(weights);
    if (trump >= 1 && trump <= 4) {
        // Each row lists the suits from lowest to highest with the trump last: for trump 1, suit 3
        // weighs 0 and suit 1 weighs 3. All four weights are overwritten, so a suit order from the
        // orders no longer counts.
        const int32_t rows[4][4] = {{3, 2, 4, 1}, {4, 1, 3, 2}, {2, 4, 1, 3}, {1, 3, 2, 4}};
        for (int32_t k = 0; k < 4; ++k)
            weights[static_cast<size_t>(rows[trump - 1][k])] = k;
    }
    for (bool swapped = true; swapped;) {
        swapped = false;
        // Written as i + 1 < size() because size() - 1 would wrap round on an empty hand.
        for (size_t i = 0; i + 1 < cards.size(); ++i)
            if (BVMCardHand::compare(*cards[i], *cards[i + 1], weights, trump, orders)) {
                std::swap(cards[i], cards[i + 1]);
                swapped = true;
            }
    }
    std::vector<int32_t> ids;
    for (const auto& c : cards)
        ids.push_back(c->id());
    return ids;
}

TEST_F(CardHandTest, SortEndsWhereNeighbourSwapsEnd)
{
    // The seed is fixed so that a failing round comes up again on the next run.
    std::mt19937 rng(5);
    const std::vector<std::optional<std::string_view>> values{std::nullopt, "6,7,8,9,J,Q,K,10,A", "A,2,3,4,5,6,7,8,9,10,J,Q,K", "7,8,9,10"};
    const std::vector<std::optional<std::string_view>> suits{std::nullopt, "3,2,4,1", "1,2,3"};
    for (int round = 0; round < 300; ++round) {
        auto o = orders(values[rng() % values.size()], suits[rng() % suits.size()]);
        // Stays within 0 to 6, the trumps that sort; outside them the hand would keep its order
        // and differ from the swaps.
        const auto trump = static_cast<int32_t>(rng() % 7);
        auto h = handOf(trump, o);
        const int n = static_cast<int>(rng() % 20);
        for (int i = 0; i < n; ++i) {
            // Some face-down cards and some repeated ids among them.
            const auto id = static_cast<int32_t>(rng() % 6 == 0 ? 0 : rng() % 55);
            auto card = BVMCard::card(id);
            // The hand as it stood with the card appended, sorted the long way.
            std::vector<BVMCardPtr> before(h->cards().begin(), h->cards().end());
            // The copy has to be complete before cardAdd runs, because that call sorts the hand at
            // once.
            before.push_back(card);
            h->cardAdd(card);
            std::vector<int32_t> got;
            for (const auto& c : h->cards())
                got.push_back(c->id());
            EXPECT_EQ(got, bubbleSorted(before, trump, o.get())) << "round " << round;
        }
        // A new trump re-sorts a hand in any order.
        std::vector<BVMCardPtr> before(h->cards().begin(), h->cards().end());
        const auto next = static_cast<int32_t>(rng() % 7);
        // The cards stand in the old trump's order here, so this covers sorting a whole hand again
        // and not just fitting in one new card.
        h->setTrump(next);
        std::vector<int32_t> got;
        for (const auto& c : h->cards())
            got.push_back(c->id());
        EXPECT_EQ(got, bubbleSorted(before, next, o.get())) << "round " << round;
    }
}
