/*
 * Checks the bura rules on the table object alone, with no clients or relay. A table comes either
 * from a deal of a known order or from `manual`, which sets up the middle of a round by hand. The
 * tests then drive it with `turnMake`, `comboMake` and `buraMake`, each of which returns nullptr
 * on success or the text of the refusal. What follows is read from the fields: the list of
 * permitted entries, the seat holding the trick (`m_current`), the seat to move (`m_next`) and the
 * scores. Tables are plain values, so a copy taken before a call shows whether a refusal changed
 * anything.
 */
#include "tests/games/bura/BVBuraFixture.h"

#include <numeric>

using namespace BV::Test::Bura;

namespace {

// A running trick start set up by hand: hands (sorted for the trump), a stock, seat 0 to lead.
BVBuraTable manual(int32_t seats, const std::vector<BVBuraCards>& hands, int32_t trump, BVBuraCards stock,
                   int32_t type = 2)
{
    // Type 2 is the game with three-card hands, type 1 the one with four; the hands given here may
    // be shorter to stage the end of a round.
    auto t = makeTable(seats, type);
    t.m_trumpPiece = t.m_trumpId = trump;
    t.m_stock = std::move(stock);
    for (size_t i = 0; i < hands.size(); ++i) {
        t.m_seats[i].hand = hands[i];
        // The trump must be set before this, because sorting places its suit last. Entries are
        // listed in hand order, so the exact lists expected below depend on this sort.
        BVBuraTable::sortHand(t.m_seats[i].hand, t.trumpSuit());
    }
    // Without this flag every play and claim is refused as "Not ready for playing".
    t.m_gameInfo = true;
    t.m_current = t.m_next = 0;
    // Has to come last, as the list is worked out from the hands, the trump and the seat to move.
    // A test that changes such a field afterwards calls it again.
    t.setAvail();
    return t;
}

// The positions of an order a seat was dealt, as ids.
BVBuraCards sorted(BVBuraCards v)
{
    // The argument is a copy, so the caller's order stays as it was; sorting both sides makes a
    // comparison ignore the order of the cards.
    std::sort(v.begin(), v.end());
    return v;
}

} // namespace

TEST(BuraCards, PointsAndStrength)
{
    struct Case {
        int32_t id, points, strength;
    };
    // Strength is the face rank except for the ten, which moves to 14, between king (13) and ace
    // (15). Id 0 is no card and must give zero for both.
    for (auto [id, points, strength] : std::initializer_list<Case>{{card(S, 6), 0, 6},
                                                                   {card(C, 9), 0, 9},
                                                                   {card(D, J), 2, 11},
                                                                   {card(H, Q), 3, 12},
                                                                   {card(S, K), 4, 13},
                                                                   {card(C, 10), 10, 14},
                                                                   {card(H, A), 11, 15},
                                                                   {0, 0, 0}}) {
        EXPECT_EQ(BVBuraTable::pointValue(id), points) << id;
        EXPECT_EQ(BVBuraTable::buraValue(BVBuraTable::valueOf(id)), strength) << id;
    }
    const auto& deck = BVBuraTable::deckIds();
    ASSERT_EQ(deck.size(), 36u);
    // Each suit brings 2 + 3 + 4 + 10 + 11 = 30 points, so four suits make 120.
    EXPECT_EQ(std::accumulate(deck.begin(), deck.end(), 0, [](int32_t s, int32_t c) { return s + BVBuraTable::pointValue(c); }),
              120);
}

TEST(BuraCards, HandsSortBySuitWithTrumpsLastThenByBuraRank)
{
    BVBuraCards hand{card(H, 6), card(S, 10), card(S, K), card(C, A)};
    // The suit decides before the rank: the six of hearts ends up behind the ace of clubs.
    BVBuraTable::sortHand(hand, H);
    // Trump hearts: spades, diamonds, clubs, hearts; the ten above the king.
    EXPECT_EQ(hand, (BVBuraCards{card(S, K), card(S, 10), card(C, A), card(H, 6)}));
}

TEST(BuraDeal, DealsFromTheEndToOccupiedSeatsOnlyAndTurnsUpTheTrump)
{
    struct Case {
        int32_t seats, type;
        std::vector<int32_t> empty;
    };
    // The last two rows leave seats free, one of them seat 0, so that neither the deal nor the
    // leader can rely on the first seat being taken.
    for (const auto& c : std::initializer_list<Case>{{2, 2, {}}, {3, 2, {}}, {4, 2, {}}, {2, 1, {}}, {3, 1, {}}, {4, 1, {}},
                                                     {3, 2, {1}}, {4, 1, {0, 2}}}) {
        SCOPED_TRACE(std::to_string(c.seats) + " seats, type " + std::to_string(c.type) + ", empty " +
                     std::to_string(c.empty.size()));
        auto t = makeTable(c.seats, c.type, c.empty);
        const auto order = orderWith({});
        ASSERT_EQ(t.deal(order), nullptr);
        const int32_t size = c.type == 2 ? 3 : 4;
        // Cards leave from index 35 downwards. With two seats and three cards, seat 0 gets 35 to
        // 33 and seat 1 gets 32 to 30; index 29 is the trump and 0 to 28 are the stock, so
        // `m_deckcount` is 29.
        int32_t pos = 35;
        for (int32_t s = 0; s < c.seats; ++s) {
            BVBuraCards want;
            if (t.isOccupied(s))
                for (int32_t i = 0; i < size; ++i)
                    want.push_back(order[static_cast<size_t>(pos--)]);
            EXPECT_EQ(sorted(t.m_seats[static_cast<size_t>(s)].hand), sorted(want)) << "seat " << s;
        }
        EXPECT_EQ(t.m_trumpPiece, order[static_cast<size_t>(pos)]);
        EXPECT_EQ(t.m_stock, BVBuraCards(order.begin(), order.begin() + pos));
        EXPECT_EQ(t.m_deckcount, pos);
        // The face-up trump is dealt as the last card of the stock, so it counts here: 29 + 1 = 30
        // cards for two players. A remainder would leave the hands unequal after the last refill.
        EXPECT_EQ((t.m_stock.size() + 1) % static_cast<size_t>(t.occupiedCount()), 0u) << "the stock with the trump divides evenly";
        EXPECT_TRUE(t.isOccupied(t.m_current));
        EXPECT_EQ(everyCard(t), sorted(BVBuraTable::deckIds()));
    }
}

TEST(BuraDeal, TheDrawnFirstLeaderIsC3PlusC25ModSeatsAndNeverAFreeSeat)
{
    // 5 + 6 = 11.
    const auto order = orderWith({{3, card(S, 6)}, {25, card(S, 7)}});
    struct Case {
        int32_t seats;
        std::vector<int32_t> empty;
        int32_t leader;
    };
    // The sum 11 is taken modulo all seats, free ones included: 11 mod 4 = 3. If that seat is
    // free, the search goes on and wraps round, so four seats without seat 3 give seat 0. Counting
    // only the three taken seats would have given 2.
    for (const auto& c : std::initializer_list<Case>{{2, {}, 1}, {3, {}, 2}, {4, {}, 3}, {4, {3}, 0}, {3, {2}, 0}}) {
        auto t = makeTable(c.seats, 2, c.empty);
        // A leader of -1 means none is known yet, which is what makes the deal draw one.
        t.m_current = -1;
        ASSERT_EQ(t.deal(order), nullptr);
        EXPECT_EQ(t.m_current, c.leader) << c.seats;
        EXPECT_EQ(t.m_next, c.leader) << c.seats;
    }
    // A later round keeps the leader of the round before.
    auto t = makeTable(3);
    // With three seats the draw from this order would give seat 2, so a result of 1 proves that
    // the earlier leader was kept.
    t.m_current = 1;
    ASSERT_EQ(t.deal(order), nullptr);
    EXPECT_EQ(t.m_current, 1);
}

TEST(BuraDeal, RefusesAnOrderThatIsNotTheDeck)
{
    auto t = makeTable(2);
    auto dup = orderWith({});
    // The length is still 36, so only a check for repeated cards can catch this one.
    dup[0] = dup[1];
    auto shortOrder = orderWith({});
    shortOrder.pop_back();
    auto foreign = orderWith({});
    foreign[0] = 1; // a two of spades
    for (const auto& order : {dup, shortOrder, foreign}) {
        // The whole table is compared after the refusal, so an order has to be checked before the
        // first card is dealt.
        const auto before = t;
        EXPECT_NE(t.deal(order), nullptr);
        EXPECT_EQ(t, before);
    }
}

TEST(BuraAvail, LeadsAreEveryOneToFourCardSetOfOneSuit)
{
    // A suit with n cards in hand gives 2^n - 1 leads, added up over the suits: four single suits
    // give 4, two spades and two others 3 + 1 + 1 = 5, three spades and one other 7 + 1 = 8, four
    // spades 15.
    struct Case {
        BVBuraCards hand;
        size_t plays;
    };
    // Trump hearts; the combination entries come after the plays.
    for (const auto& c : std::initializer_list<Case>{
             {{card(S, 6), card(D, 7), card(C, 8), card(H, 9)}, 4},
             {{card(S, 6), card(S, 7), card(D, 6), card(C, 8)}, 5},
             {{card(S, 6), card(S, 7), card(S, 8), card(D, 9)}, 8},
             {{card(S, 6), card(S, 7), card(S, 8), card(S, 9)}, 15},
         }) {
        auto t = manual(2, {c.hand, {card(D, 10), card(C, 6), card(H, 7), card(S, J)}}, card(H, 6), {card(D, 8)}, 1);
        size_t plays = 0;
        for (const auto& e : t.m_avail) {
            // A combination entry is the seat, the code and at least three negated card ids, so it
            // has five numbers or more, while a play has at most four. The length alone tells them
            // apart.
            if (e.size() >= 5)
                continue;
            ++plays;
            for (int32_t id : e)
                EXPECT_EQ(BVBuraTable::suitOf(id), BVBuraTable::suitOf(e.front()));
        }
        EXPECT_EQ(plays, c.plays) << list(c.hand);
    }
    // Three spades in a three-card game: the seven one-suit sets in hand order, then the holder's
    // combination (code 2: one suit other than trumps).
    auto t = manual(2, {{card(S, 6), card(S, 7), card(S, 8)}, {card(D, 10), card(C, 6), card(H, 7)}}, card(H, 9), {card(D, 8)});
    const int32_t a = card(S, 6), b = card(S, 7), c = card(S, 8);
    // Each set is followed at once by its extensions with later cards, so {a, b, c} stands before
    // {a, c}. The negated ids keep a combination's cards distinct from the ids of a play.
    EXPECT_EQ(t.m_avail, (BVBuraAvail{{a}, {a, b}, {a, b, c}, {a, c}, {b}, {b, c}, {c}, {0, 2, -a, -b, -c}}));
}

TEST(BuraAvail, AnswersAreEveryKSetInLexicographicOrder)
{
    const int32_t x = card(D, 6), y = card(C, 7), z = card(H, 8);
    auto t = manual(2, {{card(S, 6), card(S, 7), card(D, 9)}, {x, y, z}}, card(H, 9), {card(D, 8), card(S, 8)});
    // Two cards led means two cards in every answer, whatever their suits: three cards in hand
    // give three pairs.
    ASSERT_EQ(t.turnMake({card(S, 6), card(S, 7)}, 0), nullptr);
    EXPECT_EQ(t.m_avail, (BVBuraAvail{{x, y}, {x, z}, {y, z}}));
    // The cards of an entry may be given in another order, but their number must match the lead.
    EXPECT_TRUE(t.checkAvail({z, x}));
    EXPECT_FALSE(t.checkAvail({x}));
}

TEST(BuraCombos, CodesAndTheirListedCards)
{
    struct Case {
        BVBuraCards hand;
        int32_t size;
        int32_t code;
        BVBuraCards listed;
    };
    const int32_t trump = H;
    const BVBuraCards threeTrumps{card(H, 6), card(H, K), card(H, A)};
    const BVBuraCards threeSpades{card(S, 6), card(S, 9), card(S, Q)};
    const BVBuraCards tensAces{card(S, 10), card(D, A), card(H, 10)};
    const BVBuraCards threeAces{card(S, A), card(D, A), card(H, A)};
    const BVBuraCards acesAndKing{card(S, K), card(S, A), card(C, A), card(H, A)};
    const BVBuraCards fourAces{card(S, A), card(D, A), card(C, A), card(H, A)};
    // Code 1 is a hand of trumps, 2 a hand of one other suit, 4 a hand of tens and aces with a
    // trump among them, and 3 three aces with the trump ace in a four-card hand. Four aces satisfy
    // both 3 and 4 and must give 4. For code 3 only the aces are listed, not the fourth card.
    for (const auto& c : std::initializer_list<Case>{
             {threeTrumps, 3, 1, threeTrumps},
             {threeSpades, 3, 2, threeSpades},
             {tensAces, 3, 4, tensAces},
             {threeAces, 3, 4, threeAces},
             {acesAndKing, 4, 3, {card(S, A), card(C, A), card(H, A)}},
             {fourAces, 4, 4, fourAces},
             {{card(S, 10), card(D, A), card(C, 10)}, 3, 0, {}},                 // no trump among them
             {{card(S, A), card(D, A), card(C, K), card(H, 9)}, 4, 0, {}},      // two cards that are not aces
             {{card(S, A), card(D, A), card(C, A), card(D, K)}, 4, 0, {}},      // no trump ace
             {threeTrumps, 4, 0, {}},                                          // not a full hand
             {{card(S, 6), card(D, 9), card(H, Q)}, 3, 0, {}},
         }) {
        BVBuraCards listed;
        EXPECT_EQ(BVBuraTable::isInCombo(c.hand, trump, c.size, &listed), c.code) << list(c.hand);
        // The listed cards are compared only when a combination was found; what the list holds
        // after code 0 is left open.
        if (c.code) {
            EXPECT_EQ(listed, c.listed) << list(c.hand);
        }
    }
}

TEST(BuraCombos, TheBestBuraTakesTheListByTheLargerLastCardId)
{
    // Both seats hold three trumps; seat 1's last card (queen) has the larger id.
    const BVBuraCards low{card(H, 6), card(H, 7), card(H, 8)};
    const BVBuraCards high{card(H, 9), card(H, J), card(H, Q)};
    auto t = manual(2, {low, high}, card(H, K), {card(D, 8), card(S, 8)});
    // While win by bura is on, a bura pushes the plays and the weaker bura off the list, so a
    // single entry remains.
    EXPECT_EQ(t.m_avail, (BVBuraAvail{{1, 1, -card(H, 9), -card(H, J), -card(H, Q)}}));
    // Without win by bura every combination stays, in seat order, after the plays.
    t.m_winByBura = 1;
    // Changing the setting does not touch the list already worked out, so it is built again.
    t.setAvail();
    // Stops the test before the index `size() - 2` below could wrap round on a shorter list.
    ASSERT_GE(t.m_avail.size(), 2u);
    EXPECT_EQ(t.m_avail[t.m_avail.size() - 2], (std::vector<int32_t>{0, 1, -card(H, 6), -card(H, 7), -card(H, 8)}));
    EXPECT_EQ(t.m_avail.back(), (std::vector<int32_t>{1, 1, -card(H, 9), -card(H, J), -card(H, Q)}));
}

TEST(BuraPlay, TheBeatExamples)
{
    // Hearts are trumps; seat 0 leads seven and king of spades.
    struct Case {
        BVBuraCards answer;
        bool beats;
    };
    // Each card led needs its own stronger card in the answer. In the first row the eight takes
    // the seven and the trump six takes the king, although the cards are not passed in that
    // pairing. In the fourth row the ace of diamonds beats no spade, so the trump alone is not
    // enough.
    for (const auto& c : std::initializer_list<Case>{{{card(S, 8), card(H, 6)}, true},
                                                     {{card(S, 6), card(S, 9)}, false},
                                                     {{card(S, A), card(S, 10)}, true},
                                                     {{card(D, A), card(H, 6)}, false},
                                                     {{card(H, 7), card(H, 6)}, true}}) {
        // The four stock cards are just what two seats need after playing two cards each, so the
        // next trick starts with full hands.
        auto t = manual(2, {{card(S, 7), card(S, K), card(C, 6)}, {c.answer[0], c.answer[1], card(C, 7)}}, card(H, 9),
                        {card(D, 8), card(D, 9), card(D, J), card(D, Q)});
        ASSERT_EQ(t.turnMake({card(S, K), card(S, 7)}, 0), nullptr);
        ASSERT_EQ(t.turnMake(c.answer, 1), nullptr) << list(c.answer);
        EXPECT_EQ(t.m_current, c.beats ? 1 : 0) << list(c.answer);
        // The taker gets the points of both sides, a failed answer's included: in the fourth row
        // the leader collects 4 for the king and 11 for the ace of diamonds, 15 in all.
        const int32_t points = BVBuraTable::pointValue(card(S, K)) + BVBuraTable::pointValue(c.answer[0]) +
                               BVBuraTable::pointValue(c.answer[1]);
        EXPECT_EQ(t.m_seats[c.beats ? 1 : 0].scoreRound, points);
        EXPECT_EQ(t.m_next, t.m_current) << "the holder leads";
        EXPECT_EQ(t.m_phase, 0);
    }
}

TEST(BuraPlay, AThirdSeatMustBeatTheHolderNotTheLeader)
{
    // Seat 1 beats seat 0; seat 2 beats the lead but not seat 1.
    auto t = manual(3, {{card(S, 7), card(C, 6), card(C, 7)}, {card(S, 9), card(C, 8), card(C, 9)}, {card(S, 8), card(D, 6), card(D, 7)}},
                    card(H, 9), {card(D, 8), card(D, 9), card(D, J), card(D, Q), card(D, K), card(D, 10)});
    ASSERT_EQ(t.turnMake({card(S, 7)}, 0), nullptr);
    ASSERT_EQ(t.turnMake({card(S, 9)}, 1), nullptr);
    // The holder changes as soon as an answer beats, not only when the trick ends, so the next
    // seat is measured against the nine.
    EXPECT_EQ(t.m_current, 1);
    ASSERT_EQ(t.turnMake({card(S, 8)}, 2), nullptr);
    EXPECT_EQ(t.m_current, 1);
}

TEST(BuraPlay, EmptySeatsTakeNoPartInTricksOrRefills)
{
    auto t = makeTable(4, 2, {1, 3});
    // A bura in the deal would otherwise clear the plays from the list and block the single-card
    // leads below.
    t.m_winByBura = 1;
    ASSERT_EQ(t.deal(orderWith({})), nullptr);
    EXPECT_TRUE(t.m_seats[1].hand.empty());
    const int32_t lead = t.m_seats[0].hand[0];
    ASSERT_EQ(t.turnMake({lead}, 0), nullptr);
    EXPECT_EQ(t.m_next, 2) << "seat 1 is free";
    // Seat 1 has no cards, so id 1, which is not in the deck, is passed instead. The answer shows
    // that the turn is checked before the cards. The std::string makes this a comparison of texts,
    // not of pointers.
    EXPECT_EQ(t.turnMake({t.m_seats[1].hand.empty() ? 1 : t.m_seats[1].hand[0]}, 1), std::string("Fail - Not my turn"));
    ASSERT_EQ(t.turnMake({t.m_seats[2].hand[0]}, 2), nullptr);
    EXPECT_EQ(t.m_phase, 0) << "two players end the trick";
    EXPECT_EQ(t.m_seats[0].hand.size(), 3u);
    EXPECT_EQ(t.m_seats[2].hand.size(), 3u);
    EXPECT_TRUE(t.m_seats[1].hand.empty());
    EXPECT_TRUE(t.m_seats[3].hand.empty());
    // The cards already won count too, so the whole deck must still be found after a trick and a
    // refill.
    EXPECT_EQ(everyCard(t), sorted(BVBuraTable::deckIds()));
}

TEST(BuraPlay, TheLastRefillDealsTheFaceUpTrumpLast)
{
    const int32_t last = card(D, 8), trump = card(H, 9);
    // One stock card and the face-up trump make exactly one card for each seat. Seat 1 wins with
    // the seven, yet seat 0 draws first and gets the stock card, which leaves the trump to seat 1.
    auto t = manual(2, {{card(S, 6), card(C, 6), card(C, 7)}, {card(S, 7), card(C, 8), card(C, 9)}}, trump, {last});
    ASSERT_EQ(t.turnMake({card(S, 6)}, 0), nullptr);
    ASSERT_EQ(t.turnMake({card(S, 7)}, 1), nullptr);
    // Seat 1 took the trick; the refill goes in seat order.
    EXPECT_TRUE(t.m_empty);
    EXPECT_TRUE(t.m_stock.empty());
    EXPECT_NE(std::find(t.m_seats[0].hand.begin(), t.m_seats[0].hand.end(), last), t.m_seats[0].hand.end());
    EXPECT_NE(std::find(t.m_seats[1].hand.begin(), t.m_seats[1].hand.end(), trump), t.m_seats[1].hand.end());
    EXPECT_EQ(t.m_deckcount, 0);
}

TEST(BuraPlay, RefusedTurnsChangeNothing)
{
    auto t = manual(2, {{card(S, 6), card(S, 7), card(D, 9)}, {card(D, 6), card(C, 7), card(H, 8)}}, card(H, 9), {card(D, 8), card(S, 8)});
    struct Case {
        BVBuraCards cards;
        int32_t player;
        const char* why;
    };
    // The rows show the order of the checks: first the turn, where a seat number out of range
    // counts as not being on turn, then whether the cards are held, each as often as it is named,
    // and last whether they form a permitted lead. Two held cards of different suits fail only at
    // that last step.
    for (const auto& c : std::initializer_list<Case>{
             {{card(D, 6)}, 1, "Fail - Not my turn"},
             {{card(S, 6)}, 7, "Fail - Not my turn"},
             {{card(H, A)}, 0, "BVMCardSet is NULL"},
             {{card(S, 6), card(S, 6)}, 0, "BVMCardSet is NULL"},
             {{}, 0, "BVMCardSet is NULL"},
             {{card(S, 6), card(D, 9)}, 0, "Fail - Unable to place a card to this position"},
         }) {
        // No case changes the table, so one table serves them all.
        const auto before = t;
        const char* why = t.turnMake(c.cards, c.player);
        ASSERT_NE(why, nullptr) << list(c.cards);
        EXPECT_STREQ(why, c.why) << list(c.cards);
        EXPECT_EQ(t, before);
    }
    // Seat 0 could lead this six, so only the cleared flag can be the cause of the refusal.
    t.m_gameInfo = false;
    EXPECT_STREQ(t.turnMake({card(S, 6)}, 0), "Fail - Not ready for playing");
}

namespace {

// Plays the last trick of a round: seat 0 leads a six of spades, seat 1 answers a seven of
// diamonds that does not beat and brings no points; the round points stay as given.
BVBuraTable lastTrick(int32_t first, int32_t second, bool doubled)
{
    auto t = manual(2, {{card(S, 6)}, {card(D, 7)}}, card(H, 9), {});
    // Marks the stock as used up, so the trick is not followed by a refill and the empty hands end
    // the round.
    t.m_empty = true;
    t.m_double = doubled;
    // Six and seven are worth nothing, so the points set here are also the final ones.
    t.m_seats[0].scoreRound = first;
    t.m_seats[1].scoreRound = second;
    t.setAvail();
    // The ASSERT macros return without a value and cannot be used in a function that returns a
    // table, hence EXPECT.
    EXPECT_EQ(t.turnMake({card(S, 6)}, 0), nullptr);
    EXPECT_EQ(t.turnMake({card(D, 7)}, 1), nullptr);
    return t;
}

} // namespace

TEST(BuraScoring, ExhaustionPenaltiesWithDoubling)
{
    struct Case {
        int32_t first, second;
        int32_t penFirst, penSecond;
        bool doubleAfter;
    };
    // Each round starts with the doubling flag the round before left.
    bool doubled = false;
    // The order of the rows matters. The seat with fewer points gets 2 from 31 points up, 4 from 1
    // to 30 and 6 with none. A 60/60 round costs nothing and sets the flag; the next decided round
    // counts double and clears it, so 61/59 then costs 4. Two draws in a row still only double:
    // 0/120 costs 12, not 24.
    for (const auto& c : std::initializer_list<Case>{{61, 59, 0, 2, false},
                                                     {120, 0, 0, 6, false},
                                                     {20, 100, 4, 0, false},
                                                     {60, 60, 0, 0, true},
                                                     {61, 59, 0, 4, false},
                                                     {60, 60, 0, 0, true},
                                                     {60, 60, 0, 0, true},
                                                     {0, 120, 12, 0, false},
                                                     // The edges of the scale: 31 points and over,
                                                     // one point and over, none.
                                                     {89, 31, 0, 2, false},
                                                     {90, 30, 0, 4, false},
                                                     {119, 1, 0, 4, false},
                                                     {120, 0, 0, 6, false}}) {
        auto t = lastTrick(c.first, c.second, doubled);
        SCOPED_TRACE(std::to_string(c.first) + "/" + std::to_string(c.second) + (doubled ? " doubled" : ""));
        EXPECT_TRUE(t.isRoundEnd());
        EXPECT_TRUE(t.m_avail.empty());
        EXPECT_EQ(t.m_seats[0].scoreOrder, c.penFirst);
        EXPECT_EQ(t.m_seats[1].scoreOrder, c.penSecond);
        // Every row starts from a new table, so the total of the game equals the penalty of this
        // one round.
        EXPECT_EQ(t.m_seats[0].scoreGame, c.penFirst);
        EXPECT_EQ(t.m_double, c.doubleAfter);
        doubled = t.m_double;
    }
}

TEST(BuraScoring, ClaimsAt31And30)
{
    struct Case {
        int32_t seats, points;
        std::vector<int32_t> want;
    };
    // With 31 points or more the claim holds and every other seat gets 2; below that the claimer
    // alone gets 4, even with no points at all.
    for (const auto& c : std::initializer_list<Case>{{2, 31, {0, 2}}, {2, 30, {4, 0}}, {3, 45, {0, 2, 2}}, {3, 0, {4, 0, 0}}}) {
        std::vector<BVBuraCards> hands{{card(S, 6)}, {card(D, 7)}, {card(C, 7)}};
        // Cuts the third hand off for the two-seat rows, since `manual` fills one seat for each
        // hand it is given.
        hands.resize(static_cast<size_t>(c.seats));
        auto t = manual(c.seats, hands, card(H, 9), {card(D, 8), card(S, 8), card(C, 8)});
        t.m_seats[0].scoreRound = c.points;
        // The flag is on for every row, yet the expected penalties stay at 2 and 4: a claim is not
        // doubled.
        const bool doubled = t.m_double = true;
        ASSERT_EQ(t.buraMake(0), nullptr);
        for (int32_t s = 0; s < c.seats; ++s)
            EXPECT_EQ(t.m_seats[static_cast<size_t>(s)].scoreOrder, c.want[static_cast<size_t>(s)]) << c.points;
        EXPECT_EQ(t.m_buraClaim, 0);
        EXPECT_TRUE(t.isRoundEnd());
        EXPECT_TRUE(t.m_avail.empty()) << "nothing may be played once the round is scored";
        EXPECT_EQ(t.m_double, doubled) << "a claim leaves the doubling flag";
        EXPECT_STREQ(t.buraMake(0), "Fail - Illegal turn") << "a round is scored once";
    }
}

TEST(BuraScoring, ClaimRefusals)
{
    auto t = manual(2, {{card(S, 6)}, {card(D, 7)}}, card(H, 9), {card(D, 8), card(S, 8)});
    EXPECT_STREQ(t.buraMake(1), "Fail - Not your turn");
    // The same position in the four-card game, where there is no claim at 31.
    auto four = manual(2, {{card(S, 6)}, {card(D, 7)}}, card(H, 9), {card(D, 8), card(S, 8)}, 1);
    EXPECT_STREQ(four.buraMake(0), "Fail - Illegal turn");
    // Copied while the table is still ready for play, so only the setting changed next can cause
    // the refusal.
    auto off = t;
    off.m_winByBura = 1;
    EXPECT_STREQ(off.buraMake(0), "Fail - Illegal turn");
    t.m_gameInfo = false;
    EXPECT_STREQ(t.buraMake(0), "Fail - Not ready for playing");
}

TEST(BuraScoring, AnInstantBuraScoresTheRoundAndClearsThePlays)
{
    const BVBuraCards trumps{card(H, 6), card(H, 7), card(H, 8)};
    // Seat 0 is to move, but seat 1 holds three trumps, so the bura has to be shown out of turn.
    auto t = manual(3, {{card(S, 6), card(S, 7), card(D, 7)}, trumps, {card(C, 6), card(C, 7), card(D, 6)}}, card(H, 9),
                    {card(D, 8), card(S, 8), card(C, 8)});
    const std::vector<int32_t> entry{1, 1, -card(H, 6), -card(H, 7), -card(H, 8)};
    ASSERT_EQ(t.m_avail, BVBuraAvail{entry});
    // The seat to move may not play past the bura; a wrong code or another's entry is refused.
    EXPECT_NE(t.turnMake({card(S, 6)}, 0), nullptr);
    // The arguments after the entry are the seat that shows it and its code; both must agree with
    // the first two numbers of the entry.
    EXPECT_NE(t.comboMake(entry, 1, 2), nullptr);
    EXPECT_NE(t.comboMake(entry, 0, 1), nullptr);
    ASSERT_EQ(t.comboMake(entry, 1, 1), nullptr);
    EXPECT_EQ(t.m_buraClaim, 1);
    EXPECT_EQ(t.m_current, 1);
    // An instant bura costs each of the other seats 4, twice what a claim that holds would cost
    // them.
    EXPECT_EQ(t.m_seats[0].scoreOrder, 4);
    EXPECT_EQ(t.m_seats[1].scoreOrder, 0);
    EXPECT_EQ(t.m_seats[2].scoreOrder, 4);
    EXPECT_TRUE(t.m_avail.empty());
    EXPECT_STREQ(t.comboMake(entry, 1, 1), "Fail - Not my turn") << "the cards are led";
}

TEST(BuraScoring, AShownCombinationIsLedAndAnswered)
{
    // Win by bura off: a bura is an ordinary lead of the holder, whoever was to move.
    const BVBuraCards spades{card(S, 6), card(S, 9), card(S, Q)};
    auto t = manual(2, {{card(D, 6), card(C, 7), card(D, 7)}, spades}, card(H, 9), {card(D, 8), card(S, 8), card(C, 8), card(C, 9)});
    const std::vector<int32_t> entry{1, 2, -card(S, 6), -card(S, 9), -card(S, Q)};
    // Seat 1 may show its cards although seat 0 was to move. It becomes the holder and seat 0 has
    // to answer.
    ASSERT_EQ(t.comboMake(entry, 1, 2), nullptr);
    EXPECT_EQ(t.m_current, 1);
    EXPECT_EQ(t.m_next, 0);
    EXPECT_EQ(t.m_phase, 1);
    // No seat has claimed the round: code 2 is led like a normal play, unlike the instant bura
    // above, which scores at once.
    EXPECT_EQ(t.m_buraClaim, -1);
    EXPECT_EQ(t.m_avail.size(), 1u) << "the only 3-set of a three-card hand";
}

TEST(BuraWinnings, SharesInSinglePrecisionTruncated)
{
    struct Case {
        std::vector<int32_t> scores;
        int32_t maxScore, bet;
        std::vector<int32_t> want;
    };
    // The pot is the bet times the seats, shared by how far each winner stayed below the maximum.
    // In the second row the pot is 999 and the distances are 7 and 12: 999 * 7 / 19 gives 368 and
    // 999 * 12 / 19 gives 630. Truncation leaves one unit unpaid. A seat at or over the maximum
    // gets nothing, and nobody is paid before one has reached it.
    for (const auto& c : std::initializer_list<Case>{{{6, 2}, 6, 100, {0, 200}},
                                                     {{12, 5, 0}, 12, 333, {0, 368, 630}},
                                                     {{1, 0}, 2, 100, {0, 0}},  // not over
                                                     {{7, 2, 2, 0}, 6, 1000000, {0, 1142857, 1142857, 1714285}}}) {
        auto t = makeTable(static_cast<int32_t>(c.scores.size()));
        t.m_maxScore = c.maxScore;
        for (size_t i = 0; i < c.scores.size(); ++i)
            t.m_seats[i].scoreGame = c.scores[i];
        for (size_t i = 0; i < c.scores.size(); ++i)
            EXPECT_EQ(t.winForSeat(static_cast<int32_t>(i), c.bet), c.want[i]) << i;
        // A seat number outside the table wins nothing.
        EXPECT_EQ(t.winForSeat(9, c.bet), 0);
    }
}

TEST(BuraPlay, TheHolderRowCountsOnlySeatedPlayers)
{
    // Seat 2 of four is free: rows are seat 0, seat 1, seat 3. Seat 1 beats the lead; seat 3 beats
    // the lead but not seat 1, so seat 1 keeps the trick.
    auto t = makeTable(4, 2, {2});
    // Set up field by field, because `manual` takes no free seats.
    t.m_trumpPiece = t.m_trumpId = card(H, 9);
    t.m_stock = {card(D, 8), card(D, 9), card(D, J), card(D, Q), card(D, K), card(D, 10)};
    t.m_seats[0].hand = {card(S, 7), card(C, 6), card(C, 7)};
    t.m_seats[1].hand = {card(S, 10), card(C, 8), card(C, 9)};
    t.m_seats[3].hand = {card(S, 8), card(D, 6), card(D, 7)};
    for (auto& s : t.m_seats)
        BVBuraTable::sortHand(s.hand, H);
    t.m_gameInfo = true;
    t.setAvail();
    ASSERT_EQ(t.turnMake({card(S, 7)}, 0), nullptr);
    ASSERT_EQ(t.turnMake({card(S, 10)}, 1), nullptr);
    // The turn passes over the free seat 2.
    EXPECT_EQ(t.m_next, 3);
    ASSERT_EQ(t.turnMake({card(S, 8)}, 3), nullptr);
    // Seat 3 is the third row of the trick, not the fourth. Its eight beats the seven led but not
    // the ten of the holder.
    EXPECT_EQ(t.m_current, 1);
    // Only the ten counts; the seven and the eight are worth nothing.
    EXPECT_EQ(t.m_seats[1].scoreRound, 10);
}
