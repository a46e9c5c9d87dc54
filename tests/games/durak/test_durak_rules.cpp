/*
 * Checks the rules on a single table: dealing, which card may go to which slot, passes and takes,
 * the end of a game and the payout. Field slots come in pairs, an even one for the attack card and
 * the odd one after it for its answer, with 0 meaning unbeaten. Seats count from 0 in turn, open,
 * m_current and m_next, but from 1 in passMake, takeMake and phaseMake. Several tests write hands,
 * phase and m_avail directly to reach a position without playing up to it, and those fields must
 * then agree with each other.
 */
#include "BVDurakFixture.h"

#include <initializer_list>
#include <numeric>

using namespace BV::Test;
using BV::Game::Durak::BVDurakPass;

namespace {

// Gives the full deck in its fixed template order, which is a valid deal as it stands, so a test
// can spoil or rotate it.
std::vector<int32_t> all(const BVDurakTable& t)
{
    return t.deckTemplate();
}

} // namespace

// Cards are dealt from the back of the order, six to a seat starting with seat 0, and the next
// card becomes the trump. Two seats with 36 cards leave 24, so the trump is index 23 and 23 cards
// stay in the stock. Four seats use up all 24 cards of deck 2, so the last card dealt, index 0, is
// the trump and sits in seat 3's hand.
TEST_F(BVDurakTest, DealsByTableAndDeck)
{
    struct Case {
        int32_t seats, deck;
        size_t stock;
        bool empty;
        int32_t trumpIndex; // index in the order of the trump card
        int32_t trumpSeat;  // seat that holds it, -1 under the stock
    };
    for (auto c : std::initializer_list<Case>{{4, 2, 0, true, 0, 3}, {2, 1, 23, false, 23, -1},
                                              {6, 3, 15, false, 15, -1}, {3, 1, 17, false, 17, -1}}) {
        table(c.seats, c.deck);
        auto order = all(t);
        // Rotating keeps each card exactly once but moves them off their template positions, so
        // the checks must follow the order that was passed in.
        std::rotate(order.begin(), order.begin() + 5, order.end());
        ASSERT_TRUE(t.beginGame(order)) << c.seats;
        EXPECT_EQ(t.m_deck.size(), c.stock) << c.seats;
        EXPECT_EQ(t.m_empty, c.empty) << c.seats;
        EXPECT_EQ(t.m_kozyrpiece, order[c.trumpIndex]) << c.seats;
        EXPECT_EQ(t.m_deckcount, static_cast<int32_t>(c.stock));
        for (int32_t p = 0; p < c.seats; ++p) {
            EXPECT_EQ(t.m_seats[p].hand.size(), 6u);
            const bool holds = std::count(t.m_seats[p].hand.begin(), t.m_seats[p].hand.end(), t.m_kozyrpiece) > 0;
            EXPECT_EQ(holds, p == c.trumpSeat) << c.seats << " seat " << p;
        }
        // Seat 0 holds the last six cards of the order.
        for (int32_t k = 0; k < 6; ++k)
            EXPECT_TRUE(std::count(t.m_seats[0].hand.begin(), t.m_seats[0].hand.end(), order[order.size() - 1 - k]));
    }
}

TEST_F(BVDurakTest, LowestTrumpOpensAndNoTrumpKeepsAttacker)
{
    // Seat 1 has the six of hearts against seat 0's seven, so seat 1 attacks and seat 0 defends.
    // All six cards of the opener are playable, and the first bout is limited to five attack
    // cards.
    table(2);
    deal({{cd(H, 7), cd(S, 9), cd(S, 10), cd(C, 6), cd(C, 7), cd(D, 8)},
          {cd(H, 6), cd(S, J), cd(S, Q), cd(C, 8), cd(C, 9), cd(D, 9)}},
         cd(H, A));
    EXPECT_EQ(t.m_current, 1);
    EXPECT_EQ(t.m_next, 0);
    EXPECT_EQ(t.m_showstart, cd(H, 6));
    EXPECT_EQ(t.getphase(), 2);
    EXPECT_EQ(t.m_maxPiecesInTurn, 5);
    EXPECT_EQ(t.getAvail().size(), 6u);

    // Nobody holds a trump: the attacker of the last game opens, and no card is named.
    t.m_current = 1;
    deal({{cd(S, 6), cd(S, 9), cd(S, 10), cd(C, 6), cd(C, 7), cd(D, 8)},
          {cd(S, 7), cd(S, J), cd(S, Q), cd(C, 8), cd(C, 9), cd(D, 9)}},
         cd(H, A));
    EXPECT_EQ(t.m_current, 1);
    EXPECT_EQ(t.m_showstart, -1);
}

// Five seats need 30 cards and six need 36, while deck 2 has 24. The later deals have enough cards
// for the table but are not the exact deck: one repeats a card at the right length, the other is
// also one card short. None of them may start a game.
TEST_F(BVDurakTest, RefusesDealsThatDoNotFit)
{
    table(5, 2);
    EXPECT_FALSE(t.beginGame(all(t)));
    EXPECT_TRUE(logged("too small"));
    table(6, 2);
    EXPECT_FALSE(t.beginGame(all(t)));
    table(2);
    auto order = all(t);
    order[3] = order[4]; // one card twice, one missing
    EXPECT_FALSE(t.beginGame(order));
    order.pop_back();
    EXPECT_FALSE(t.beginGame(order));
    EXPECT_FALSE(t.m_gameInfo);
}

// A fresh deal drops the queued moves instead of replaying them, unlike loading a snapshot,
// because they cannot belong to the game that starts now.
TEST_F(BVDurakTest, EarlyMovesDoNotOutliveTheDeal)
{
    table(2);
    EXPECT_FALSE(t.takeMake(2));
    EXPECT_EQ(t.passMake(1), BVDurakPass::Refused);
    EXPECT_EQ(t.m_queue, (std::vector<int32_t>{2, -1}));
    EXPECT_TRUE(logged("Not ready for playing"));
    ASSERT_TRUE(t.beginGame(all(t)));
    EXPECT_TRUE(t.m_queue.empty());
}

TEST_F(BVDurakTest, BeatSlotsFollowSuitAndTrump)
{
    table(2);
    deal({{}, {}}, 0);
    // The deal above names no trump card, so the suit has to be set by hand before any beating is
    // judged.
    t.m_kozyrsuite = H;
    struct Case {
        int32_t attack, card;
        bool beats;
    };
    for (auto c : std::initializer_list<Case>{{cd(S, K), cd(S, A), true},
                                              {cd(S, K), cd(H, 6), true},
                                              {cd(S, K), cd(S, Q), false},
                                              {cd(S, K), cd(C, A), false},
                                              {cd(H, 8), cd(H, 9), true},
                                              {cd(H, 8), cd(H, 7), false},
                                              {cd(H, 8), cd(S, A), false}}) {
        // Slots 0 and 1 hold a pair already beaten and the attack under test lies in slot 2, so
        // the only answer that may be offered is slot 3. A list containing 1 would mean that a
        // beaten card could be covered again.
        t.m_field = {cd(D, 9), cd(D, 10), c.attack, 0};
        auto slots = t.isInBeat(c.card);
        EXPECT_EQ(slots, c.beats ? std::vector<int32_t>{3} : std::vector<int32_t>{}) << c.attack << " by " << c.card;
    }
}

TEST_F(BVDurakTest, ThrowInLimits)
{
    table(2);
    deal({{}, {}}, 0);
    // Seat 1 is made the defender, because the size of the defender's hand is one of the limits
    // tested here.
    t.m_next = 1;
    // field pairs: n attack cards, u of them unbeaten; the card thrown is a nine, on the field
    struct Case {
        int32_t maxTurn, throwin, takes, pairs, unbeaten, defender;
        bool add;
    };
    // With two unbeaten cards and two in the defender's hand a third attack could not be answered,
    // so it is refused; with three in hand it fits. A throw-in limit of 36 lifts the hand limit
    // once the defender takes, so one card in hand against six attacks still allows another, until
    // 36 attacks are reached or the first-bout cap of five applies.
    for (auto c : std::initializer_list<Case>{
             {5, 6, 0, 5, 0, 6, false},  // first bout: the fifth card closes it
             {6, 6, 0, 5, 0, 6, true},   // later bouts allow a sixth
             {6, 6, 0, 6, 0, 6, false},  // six is the limit
             {6, 6, 0, 7, 0, 6, false},  // a transfer made a seventh: nothing follows
             {6, 6, 0, 2, 2, 2, false},  // unbeaten cards as many as the defender holds
             {6, 6, 0, 2, 2, 3, true},
             {6, 6, 1, 3, 3, 3, false},  // a taker's hand still limits
             {6, 6, 1, 6, 6, 9, false},  // and so does the limit of six
             {6, 36, 1, 6, 6, 1, true},  // unlimited throw-in to a taker
             {6, 36, 1, 36, 36, 1, false},
             {5, 36, 1, 5, 5, 6, false}, // first bout under the first-bout rule caps at five
         }) {
        t.m_maxPiecesInTurn = c.maxTurn;
        t.m_maxPiecesInThrowin = c.throwin;
        t.m_takes = c.takes;
        t.m_field.clear();
        // The beaten pairs come first and the unbeaten ones last. Every attack card is a nine, so
        // the nine of clubs matches by rank and only the limits can refuse it.
        for (int32_t k = 0; k < c.pairs; ++k) {
            t.m_field.push_back(cd(S, 9));
            t.m_field.push_back(k < c.pairs - c.unbeaten ? cd(S, 10) : 0);
        }
        t.m_seats[1].hand.assign(static_cast<size_t>(c.defender), cd(D, 2));
        EXPECT_EQ(t.isInAdd(cd(C, 9)), c.add) << c.maxTurn << "/" << c.throwin << " take " << c.takes << " pairs "
                                              << c.pairs << " unbeaten " << c.unbeaten;
        EXPECT_FALSE(t.isInAdd(cd(C, 8))) << "a rank not on the field";
    }
}

// Follows one bout that ends in a take: the defender's take opens the way for passes, and the bout
// closes when both other seats have passed.
TEST_F(BVDurakTest, PassAndTakeChecks)
{
    table(3);
    deal({{cd(H, 6), cd(S, 9), cd(S, 10), cd(C, 6), cd(C, 7), cd(D, 8)},
          {cd(H, 7), cd(S, J), cd(S, Q), cd(C, 8), cd(C, 9), cd(D, 9)},
          {cd(H, 8), cd(S, 7), cd(D, Q), cd(C, 10), cd(C, J), cd(D, 10)}},
         cd(H, A));
    ASSERT_EQ(t.m_current, 0);
    // The first bout is open for passes and takes only once a card lies on the field.
    EXPECT_EQ(t.passMake(1), BVDurakPass::Refused);
    EXPECT_FALSE(t.takeMake(2));
    EXPECT_EQ(t.m_passes, 0);
    ASSERT_TRUE(open(0, cd(S, 9)));
    // An unbeaten card and no take: the pass changes nothing.
    const auto before = t;
    EXPECT_EQ(t.passMake(1), BVDurakPass::NoChange);
    EXPECT_TRUE(t == before);
    EXPECT_EQ(t.passMake(2), BVDurakPass::Refused) << "the defender";
    EXPECT_FALSE(t.takeMake(1)) << "not the defender";
    EXPECT_TRUE(t.takeMake(2));
    EXPECT_FALSE(t.takeMake(2)) << "a second take";
    EXPECT_TRUE(logged("already takes"));
    EXPECT_EQ(t.passMake(1), BVDurakPass::Counted);
    EXPECT_EQ(t.passMake(1), BVDurakPass::Refused);
    EXPECT_TRUE(logged("already voted for pass"));
    EXPECT_EQ(t.passMake(3), BVDurakPass::Done);
    // The taker picked up and is passed over: seat 2 attacks seat 0.
    EXPECT_EQ(t.m_pickedUp, 1);
    // Six cards, none played, plus the nine picked up from the field.
    EXPECT_EQ(t.m_seats[1].hand.size(), 7u);
    EXPECT_EQ(t.m_current, 2);
    EXPECT_EQ(t.m_next, 0);
    EXPECT_EQ(t.getphase(), 0);
    EXPECT_EQ(t.passMake(1), BVDurakPass::Refused) << "phase 0";
}

// A move is refused for one of three reasons: the card is not in the hand, the card cannot be
// played now, or it cannot go to that slot. Each refusal leaves its own message.
TEST_F(BVDurakTest, TurnChecks)
{
    table(2);
    deal({{cd(H, 6), cd(S, 9), cd(S, 10), cd(C, 6), cd(C, 7), cd(D, 8)},
          {cd(H, 7), cd(S, J), cd(S, Q), cd(C, 8), cd(C, 9), cd(D, 9)}},
         cd(H, A));
    struct Case {
        int32_t player, card, place;
        const char* why;
    };
    // The jack of spades is in seat 1's hand, so the first row fails on ownership and the second
    // because the defender cannot open. The third is a good opening card aimed at slot 2 where
    // only slot 0 is offered.
    for (auto c : std::initializer_list<Case>{{0, cd(S, J), 0, "doesn't have this card"},
                                              {1, cd(S, J), 0, "Unable to turn with this card"},
                                              {0, cd(S, 9), 2, "to this place"}}) {
        // Drops earlier messages, so that a row is not satisfied by the text of the one before.
        lines.clear();
        EXPECT_FALSE(turn(c.player, c.card, c.place));
        EXPECT_TRUE(logged(c.why)) << c.why;
    }
    ASSERT_TRUE(open(0, cd(S, 9)));
    EXPECT_TRUE(turn(1, cd(S, J), 1));
    EXPECT_FALSE(turn(0, cd(S, 10), 1)) << "a beaten slot";
    EXPECT_TRUE(logged("to this place"));
}

// Passing the attack on means laying a card of the same rank in the next even slot, after which
// the one who did so is the attacker and the following seat must defend. Phase 1 stands for a bout
// in which this is still possible, phase 2 for one in which it is not.
TEST_F(BVDurakTest, TransferOnlyBeforeTheFirstBeatAndChains)
{
    table(3, 1, 2);
    deal({{cd(H, 6), cd(C, 8), cd(H, 8), cd(C, 6), cd(C, 7), cd(D, 6)},
          {cd(H, 7), cd(D, 8), cd(S, Q), cd(C, 9), cd(C, 10), cd(D, 9)},
          {cd(H, 9), cd(S, 8), cd(D, Q), cd(C, Q), cd(C, J), cd(D, 10)}},
         cd(H, A));
    ASSERT_EQ(t.m_current, 0);
    // First bout: no transfer entry.
    ASSERT_TRUE(open(0, cd(C, 8)));
    EXPECT_EQ(t.getAvail().count(cd(D, 8)), 0u);
    // A later bout, as its start leaves the table.
    t.m_field.clear();
    t.m_seats[0].hand.push_back(cd(C, 8));
    t.m_phase = 0;
    // At the start of a later bout the attacker may play any card in hand, and only to slot 0, so
    // the offered moves are rebuilt from the hand that has just got its card back.
    t.m_avail.clear();
    for (int32_t c : t.m_seats[0].hand)
        t.m_avail[c] = {0};
    ASSERT_TRUE(open(0, cd(C, 8)));
    EXPECT_EQ(t.getphase(), 1);
    // The eight of diamonds cannot beat the eight of clubs, being neither of its suit nor a trump,
    // so slot 2, the transfer, is its only place.
    ASSERT_EQ(t.getAvail().at(cd(D, 8)), (std::vector<int32_t>{2}));
    ASSERT_TRUE(turn(1, cd(D, 8), 2));
    EXPECT_EQ(t.m_current, 1);
    EXPECT_EQ(t.m_next, 2);
    // Seat 2 passes it on again, to seat 0.
    ASSERT_TRUE(turn(2, cd(S, 8), 4));
    EXPECT_EQ(t.m_current, 2);
    EXPECT_EQ(t.m_next, 0);
    EXPECT_EQ(t.getphase(), 1);
    // The eight of hearts is a trump, so it can beat each of the three eights at slots 1, 3 and 5,
    // or join them at slot 6 and pass the attack on.
    EXPECT_EQ(t.getAvail().at(cd(H, 8)), (std::vector<int32_t>{1, 3, 5, 6}));
    // Seat 1 would defend next: it must hold more cards than the attack would then have.
    const auto hand = t.m_seats[1].hand;
    // Three attack cards lie on the field and the transfer would add a fourth. With three cards
    // seat 1 could not answer them all, so the move is closed; the fourth card opens it.
    t.m_seats[1].hand.resize(3);
    EXPECT_FALSE(t.isInMove(cd(H, 8)));
    t.m_seats[1].hand.push_back(cd(D, 2));
    EXPECT_TRUE(t.isInMove(cd(H, 8)));
    // The real hand goes back before play continues, since it was changed only to probe the limit.
    t.m_seats[1].hand = hand;
    // Once a card is beaten, no transfer.
    ASSERT_TRUE(turn(0, cd(H, 6), 1));
    EXPECT_EQ(t.getphase(), 2);
    // Beating slot 1 with the six of hearts takes away both that slot and the transfer slot 6,
    // which leaves the two eights still unbeaten.
    EXPECT_EQ(t.getAvail().at(cd(H, 8)), (std::vector<int32_t>{3, 5}));
}

// Seat 0 attacks seat 1 in both halves. Under the neighbours rule only seats 0 and 2, on either
// side of the defender, may add cards. In the team game seats 1 and 3 are one side, so seat 3 must
// not throw in against its partner.
TEST_F(BVDurakTest, SkipsNeighboursAndPartners)
{
    table(5);
    t.addnearonlySet(true);
    deal({{cd(H, 6), cd(S, 9), cd(S, 10), cd(C, 6), cd(C, 7), cd(D, 8)},
          {cd(H, 7), cd(S, J), cd(S, Q), cd(C, 8), cd(C, 9), cd(D, 10)},
          {cd(H, 8), cd(D, 9), cd(D, Q), cd(C, 10), cd(C, J), cd(D, J)},
          {cd(H, 9), cd(D, K), cd(S, K), cd(S, 7), cd(D, 7), cd(C, A)},
          {cd(H, 10), cd(H, J), cd(S, A), cd(S, 8), cd(S, 6), cd(D, 6)}},
         cd(H, A));
    ASSERT_TRUE(open(0, cd(S, 9)));
    std::vector<int32_t> skip = t.m_skip;
    // Sorted because the rule is about which seats are skipped, not the order in which they were
    // collected.
    std::sort(skip.begin(), skip.end());
    EXPECT_EQ(skip, (std::vector<int32_t>{3, 4}));
    EXPECT_TRUE(t.getAvail().count(cd(D, 9))) << "the defender's other neighbour throws in";
    EXPECT_FALSE(t.getAvail().count(cd(H, 9)));

    table(4);
    t.addnearonlySet(false);
    t.teamsSet(true);
    deal({{cd(H, 6), cd(S, 9), cd(S, 10), cd(C, 6), cd(C, 7), cd(D, 8)},
          {cd(H, 7), cd(S, J), cd(S, Q), cd(C, 8), cd(C, 9), cd(D, 10)},
          {cd(H, 8), cd(D, 9), cd(D, Q), cd(C, 10), cd(C, J), cd(D, J)},
          {cd(H, 9), cd(D, K), cd(S, K), cd(S, 7), cd(D, 7), cd(C, A)}},
         cd(H, A));
    ASSERT_TRUE(open(0, cd(S, 9)));
    EXPECT_EQ(t.m_skip, (std::vector<int32_t>{3})) << "the defender's partner";
    EXPECT_FALSE(t.getAvail().count(cd(H, 9)));
    EXPECT_TRUE(t.getAvail().count(cd(D, 9)));
}

// With priority on, a bout starts in phase 3, where the attacker may lay further cards before
// anyone else acts. phaseMake hands the move over, and it is refused while the field is empty or
// when the defender calls it.
TEST_F(BVDurakTest, PriorityPhaseNeedsACard)
{
    table(2);
    t.prioritySet(true);
    EXPECT_FALSE(t.m_autoend);
    deal({{cd(H, 6), cd(S, 9), cd(C, 9), cd(C, 6), cd(C, 7), cd(D, 8)},
          {cd(H, 7), cd(S, J), cd(S, Q), cd(C, 8), cd(C, 10), cd(D, 10)}},
         cd(H, A));
    EXPECT_EQ(t.getphase(), 3);
    EXPECT_FALSE(t.phaseMake(1));
    ASSERT_TRUE(open(0, cd(S, 9)));
    EXPECT_EQ(t.getphase(), 3);
    EXPECT_EQ(t.getAvail().count(cd(C, 9)), 1u) << "the opener may add the same rank";
    EXPECT_FALSE(t.phaseMake(2));
    ASSERT_TRUE(t.phaseMake(1));
    EXPECT_EQ(t.getphase(), 2);
    EXPECT_EQ(t.priority(), 2) << "the defender must move";
}

// Players who run out of cards in the same bout share a rank, and the next rank skips the places
// they used. Seats 0 and 1 both get 1, so seat 2 is third and not second.
TEST_F(BVDurakTest, SharedRanksAndGameEnd)
{
    table(4, 2);
    deal({{}, {}, {}, {}}, 0);
    t.m_kozyrsuite = H;
    for (auto& s : t.m_seats)
        s.hand.clear();
    t.m_seats[0].hand = {cd(S, 9)};
    t.m_seats[1].hand = {cd(S, 10)};
    t.m_seats[2].hand = {cd(C, J), cd(D, J)};
    t.m_seats[3].hand = {cd(C, K), cd(D, A), cd(D, 9)};
    t.m_current = 0;
    t.m_next = 1;
    t.m_phase = 0;
    // With hand, phase and attacker written directly, the opening move has to be offered by hand
    // too, or the play below would be refused.
    t.m_avail = {{cd(S, 9), {0}}};
    ASSERT_TRUE(open(0, cd(S, 9)));
    ASSERT_TRUE(turn(1, cd(S, 10), 1));
    EXPECT_EQ(t.passMake(1), BVDurakPass::Counted);
    EXPECT_EQ(t.passMake(3), BVDurakPass::Counted);
    EXPECT_EQ(t.passMake(4), BVDurakPass::Done);
    EXPECT_EQ(t.m_seats[0].scoreGame, 1);
    EXPECT_EQ(t.m_seats[1].scoreGame, 1);
    // Two players are out, so the next one to leave gets rank 3.
    EXPECT_EQ(t.m_ctr, 3);
    EXPECT_EQ(t.m_current, 2);
    EXPECT_EQ(t.m_next, 3);
    EXPECT_FALSE(t.isGameEnd());
    ASSERT_TRUE(open(2, cd(C, J)));
    ASSERT_TRUE(turn(3, cd(C, K), 1));
    ASSERT_TRUE(open(2, cd(D, J)));
    ASSERT_TRUE(turn(3, cd(D, A), 3));
    // One pass is enough here: seats 0 and 1 are out and seat 3 defends, which leaves nobody else
    // to vote.
    EXPECT_EQ(t.passMake(3), BVDurakPass::Done);
    EXPECT_EQ(t.m_seats[2].scoreGame, 3);
    EXPECT_EQ(t.m_winners, (std::vector<std::pair<int32_t, int32_t>>{{0, 1}, {1, 1}, {2, 3}}));
    EXPECT_TRUE(t.isGameEnd());
    // Of a pot of 400, seats 0 and 1 split what first and second place pay together, 360, and
    // third place gets 40. The seat left with cards gets nothing.
    const int32_t wins[] = {180, 180, 40, 0};
    for (int32_t p = 0; p < 4; ++p)
        EXPECT_EQ(t.onGetWinForPlace(p, 100), wins[p]) << p;
}

// Seat 3 is already out, and the other three play their last cards in one bout. No side is left
// holding cards, so the game must still be recognised as over and each stake returned.
TEST_F(BVDurakTest, TeamGameEndsWhenEveryoneRunsOutInOneBout)
{
    table(4, 2);
    t.teamsSet(true);
    deal({{}, {}, {}, {}}, 0);
    t.m_kozyrsuite = H;
    for (auto& s : t.m_seats)
        s.hand.clear();
    t.m_seats[0].hand = {cd(S, 9)};
    t.m_seats[1].hand = {cd(S, 10), cd(C, 10)};
    t.m_seats[2].hand = {cd(C, 9)};
    t.m_seats[3].scoreGame = 1;
    t.m_winners = {{3, 1}};
    // One player has gone out, so the next rank is 2. This must agree with the list of winners
    // written above it.
    t.m_ctr = 2;
    t.m_current = 0;
    t.m_next = 1;
    t.m_phase = 0;
    t.m_avail = {{cd(S, 9), {0}}};
    ASSERT_TRUE(open(0, cd(S, 9)));
    ASSERT_TRUE(turn(1, cd(S, 10), 1));
    ASSERT_TRUE(open(2, cd(C, 9))) << "the attacker's partner throws in";
    ASSERT_TRUE(turn(1, cd(C, 10), 3));
    EXPECT_EQ(t.passMake(1), BVDurakPass::Counted);
    EXPECT_EQ(t.passMake(3), BVDurakPass::Done);
    // All four are out, so the counter stands one past the number of players.
    EXPECT_EQ(t.m_ctr, 5);
    EXPECT_TRUE(t.isGameEnd());
    for (int32_t p = 0; p < 4; ++p)
        EXPECT_EQ(t.onGetWinForPlace(p, 100), 100) << "every seat went out";
}

TEST_F(BVDurakTest, QuickGameEndsWithTheFirstOut)
{
    table(3);
    t.quickSet(true);
    deal({{}, {}, {}}, 0);
    EXPECT_FALSE(t.isGameEnd());
    t.m_seats[1].scoreGame = 1;
    EXPECT_TRUE(t.isGameEnd());
}

// A rank of 0 marks a seat still holding cards. Places pay fixed parts of the pot of seats times
// stake, tied seats split the sum of the places they cover, and fractions are dropped. A quick
// game pays the whole pot to those who went out first. In a team game a side still holding cards
// loses even for a partner who went out, as seat 3 does in the row 1, 0, 2, 3.
TEST_F(BVDurakTest, Winnings)
{
    struct Case {
        int32_t seats;
        bool quick, team;
        std::vector<int32_t> ranks;
        std::vector<int32_t> wins;
    };
    // In the six-seat row 1, 1, 1, 4, 5, 0 the three winners split 510 into 170 each and fourth
    // place gets 60. Four tied for first therefore split 570, which is 142.5 each and pays 142.
    for (const auto& c : std::vector<Case>{
             {2, false, false, {1, 1}, {100, 100}},
             {2, false, false, {1, 0}, {200, 0}},
             {3, true, false, {1, 0, 0}, {300, 0, 0}},
             {3, true, false, {1, 1, 0}, {150, 150, 0}},
             {3, false, false, {1, 2, 0}, {240, 60, 0}},
             {6, false, false, {1, 1, 1, 1, 0, 0}, {142, 142, 142, 142, 0, 0}},
             {6, false, false, {1, 1, 1, 4, 5, 0}, {170, 170, 170, 60, 30, 0}},
             {5, false, false, {1, 1, 1, 4, 0}, {158, 158, 158, 25, 0}},
             {4, false, true, {1, 0, 2, 3}, {200, 0, 200, 0}},
             {4, false, true, {1, 2, 3, 4}, {100, 100, 100, 100}},
             {4, false, true, {0, 1, 2, 0}, {0, 0, 200, 0}},
             {2, false, false, {2, 0}, {0, 0}}, // a combination no game reaches
         }) {
        table(c.seats);
        t.teamsSet(c.team);
        t.quickSet(c.quick);
        for (int32_t p = 0; p < c.seats; ++p)
            t.m_seats[p].scoreGame = c.ranks[p];
        for (int32_t p = 0; p < c.seats; ++p)
            EXPECT_EQ(t.onGetWinForPlace(p, 100), c.wins[p]) << c.seats << " seats, seat " << p;
    }
    // The last row left two seats, so place 7 is outside the table: it pays nothing and is logged.
    EXPECT_EQ(t.onGetWinForPlace(7, 100), 0);
    EXPECT_TRUE(logged("Place does not exist"));
}

// While a surrender is being settled, the seats still playing are ranked as if they had finished
// ahead of the one giving up. onSendSurrenderAfter must then undo this completely, with the same
// seat passed to both calls.
TEST_F(BVDurakTest, SurrenderStandingsAreTemporary)
{
    table(4);
    deal({{}, {}, {}, {}}, 0);
    t.m_seats[2].scoreGame = 1;
    t.m_winners = {{2, 1}};
    t.m_ctr = 2;
    const auto before = t;
    t.onSendSurrenderBefore(0);
    // Seat 2 already has rank 1, so seats 1 and 3 tie for the next, 2, and seat 0 keeps 0. Second
    // and third place pay 160 of the 400 together, which gives the 80 expected for seat 1.
    EXPECT_EQ(t.m_seats[1].scoreGame, 2);
    EXPECT_EQ(t.m_seats[3].scoreGame, 2);
    EXPECT_EQ(t.m_seats[0].scoreGame, 0);
    EXPECT_EQ(t.onGetWinForPlace(0, 100), 0);
    EXPECT_EQ(t.onGetWinForPlace(1, 100), 80);
    t.onSendSurrenderAfter(0);
    EXPECT_TRUE(t == before);
}
