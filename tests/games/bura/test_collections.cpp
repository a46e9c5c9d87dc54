// The Bura model's cards as the toolkit's collections: where each step moves them, with which
// delay and sound, and what a snapshot load lays out.
#include "tests/games/bura/BVBuraFixture.h"

#include "tests/game/cards/BVPieceFakes.h"
#include "tests/support/BVRecordingSounds.h"

#include <random>

using namespace BV::Test::Bura;
namespace Card = BV::Game::Cards::Card;

namespace {

// Flattens a collection to its card ids in order and writes a gap as 0, so a comparison with a
// literal such as {s7, 0, 0, sk, 0, 0} checks the cell a card lies in as well as the card.
BVBuraCards ids(const Card::BVMCardCollection& cards)
{
    BVBuraCards out;
    for (const auto& c : cards.cards())
        out.push_back(c->isGap() ? 0 : c->id());
    return out;
}

// Works on a copy, so the caller's vector keeps its order. Used where a test cares which cards are
// present but not how they are arranged.
BVBuraCards sorted(BVBuraCards v)
{
    std::sort(v.begin(), v.end());
    return v;
}

using Played = BV::Test::BVRecordingSounds::Played;

using Sounds = std::vector<std::tuple<std::string, float, float>>;

// Reduces the recorded sounds to comparable tuples in playing order, so one equality check covers
// name, delay, volume, sequence and the absence of extra sounds.
Sounds sounds(const std::vector<Played>& played)
{
    Sounds out;
    for (const auto& p : played)
        out.emplace_back(p.name, p.delay, p.volume);
    return out;
}

// Puts recording fakes behind the model's deck, field and sound output, so a test can read the
// delays and sounds a step asked for. The two views live as long as the test and are attached
// again to each model that reseat() makes.
struct BuraCollections : BuraModelTest {
    BV::Test::BVRecordingSounds::Installed rec;
    std::shared_ptr<BV::Test::BVFakeCardDeckView> deckView = std::make_shared<BV::Test::BVFakeCardDeckView>();
    std::shared_ptr<BV::Test::BVFakeCardCollectionView> fieldView =
        std::make_shared<BV::Test::BVFakeCardCollectionView>();

    // Replaces the model with a newly seated one. The old model loses its host before destroy(),
    // so tearing it down cannot write into the host that the test goes on to use. The views' delay
    // lists are not cleared here, so they can still hold entries from an earlier model.
    void reseat(const std::vector<int32_t>& users, const std::string& handle = "bura")
    {
        if (model) {
            model->m_host = nullptr;
            model->destroy();
        }
        host = RecordingHost{};
        model = seat(users, handle);
        model->m_deck->setView(deckView);
        model->m_field->setView(fieldView);
        // Sounds made while seating are dropped, so a later check sees what the test itself
        // caused.
        rec->played.clear();
    }
    // The moves alone kept the collections right: none had to be laid out again from the table.
    void TearDown() override { EXPECT_FALSE(logged("laid out again")); }
    // Takes a zero-based seat and dereferences without a check, so the seat must exist in the
    // current model.
    BVMBuraPlace& at(int32_t i) { return *model->seatAt(i); }
    // Sends the record through its text form and back, so the model gets a freshly parsed node and
    // not the object the test built. Clearing the sounds first ties the following sound check to
    // this one record.
    void apply(const BV::Common::BVDataPtr& record)
    {
        rec->played.clear();
        model->receive(nullptr, xml(record->toString()));
    }
    // Builds the record from an entry of getAvail(): entry[0] is the zero-based seat, entry[1] the
    // combination's code, and the negated card ids follow. The "cards" attribute carries the whole
    // entry, including the seat and code that the other two attributes repeat.
    static BV::Common::BVDataPtr comboNode(const std::vector<int32_t>& entry)
    {
        auto n = BV::Common::BVData::bvData("Combo");
        n->attrAdd("cards", std::optional<std::string>(list(entry)));
        n->attrAdd("combo", entry[1]);
        n->attrAdd("player", entry[0]);
        return n;
    }
};

// Three seats, hearts trump (position 26). Seat 0 holds spades 7 and king with the club 6,
// seat 1 diamonds 8 and 9 with the club 7, seat 2 the spade ace, the heart 7 and the club 8.
BVBuraCards threeSeats()
{
    return orderWith({{35, card(S, 7)}, {34, card(S, K)}, {33, card(C, 6)}, {32, card(D, 8)}, {31, card(D, 9)},
                      {30, card(C, 7)}, {29, card(H, 7)}, {28, card(S, A)}, {27, card(C, 8)}, {26, card(H, 6)}});
}

} // namespace

TEST_F(BuraCollections, TheDealFillsTheHandsFromTheEndOfTheStockAndLaysTheTrumpOut)
{
    struct Case {
        std::vector<int32_t> users;
        const char* handle;
        int32_t handSize;
    };
    // The fixed seed lets a failing order come up again on the next run. One generator serves the
    // four cases, so adding or reordering cases changes the decks of those after it.
    std::mt19937 rng(5);
    for (const auto& c : std::initializer_list<Case>{{{101, 102}, "bura", 3},
                                                     {{101, 102, 103}, "bura", 3},
                                                     {{101, 102, 103, 104}, "bkozel2", 4},
                                                     {{101, 0, 103}, "bura", 3}}) {
        SCOPED_TRACE(std::to_string(c.users.size()) + " seats, " + c.handle);
        reseat(c.users, c.handle);
        auto order = BVBuraTable::deckIds();
        std::shuffle(order.begin(), order.end(), rng);
        model->receive(nullptr, shuffleNode(order));
        // Each seated player takes its cards from the end, seat 0 the last ones.
        auto end = order.end();
        // Walks back from the end of the order, one hand per occupied seat. With users {101, 0,
        // 103}, seat 0 has positions 33 to 35, the empty seat 1 moves nothing, and seat 2 has 30
        // to 32.
        for (size_t i = 0; i < c.users.size(); ++i) {
            const auto& hand = at(static_cast<int32_t>(i)).m_hand;
            if (!c.users[i]) {
                EXPECT_EQ(hand->cardCount(), 0) << i;
                continue;
            }
            // The hand has its own sort order, so this line compares the contents alone; the next
            // one compares the arrangement with the table's.
            EXPECT_EQ(sorted(ids(*hand)), sorted(BVBuraCards(end - c.handSize, end))) << i;
            EXPECT_EQ(ids(*hand), model->table().m_seats[i].hand) << "sorted as the rules sort, seat " << i;
            end -= c.handSize;
        }
        // After the loop, end stands just past the trump. For two seats with three cards, 36 - 6 =
        // 30, so the trump is at position 29 and the stock is positions 0 to 28.
        const int32_t trumpCard = *(end - 1);
        // The face-up card and the indicator m_trump are separate objects with the same id: the
        // first can be dealt to a hand later, while the second goes on showing the trump.
        ASSERT_TRUE(model->m_trumpPiece);
        EXPECT_EQ(model->m_trumpPiece->id(), trumpCard);
        EXPECT_EQ(model->m_trump->id(), trumpCard);
        EXPECT_EQ(ids(*model->m_deck), BVBuraCards(order.begin(), end - 1)) << "the stock keeps its order";
        EXPECT_EQ(model->m_field->cardCount(), 0);
        for (size_t i = 0; i < c.users.size(); ++i) {
            const auto hand = ids(*at(static_cast<int32_t>(i)).m_hand);
            const int32_t suit = BVBuraTable::suitOf(trumpCard);
            const auto plain = [&](int32_t id) { return BVBuraTable::suitOf(id) != suit; };
            // Holds when no plain card follows a trump, so a hand without trumps, a hand of
            // nothing but trumps and an empty seat's hand pass too.
            EXPECT_TRUE(std::is_partitioned(hand.begin(), hand.end(), plain))
                << "trumps last, seat " << i << ": " << list(hand);
        }
        EXPECT_TRUE(cardsInOneCollection(*model));
        // The whole deal makes a single sound, however many cards it moves.
        EXPECT_EQ(sounds(rec->played), (Sounds{{"playCardDeal", 0.0f, 1.0f}}));
    }
}

TEST_F(BuraCollections, PlaysGoToTheirCellsAndTheTrickToTheHoldersPileThenTheRefill)
{
    reseat({101, 102, 103});
    const auto order = threeSeats();
    model->receive(nullptr, shuffleNode(order));
    struct Step {
        int32_t player;
        BVBuraCards cards;
        BVBuraCards grid; // the cells after the play
    };
    const int32_t s7 = card(S, 7), sk = card(S, K), d8 = card(D, 8), d9 = card(D, 9), sa = card(S, A), h7 = card(H, 7);
    // Cell row + 3 × column: the leader's row 0, then the answers in the order of play, each
    // seat's cards in its hand order whatever order the record lists them in.
    for (const auto& step : std::initializer_list<Step>{{0, {sk, s7}, {s7, 0, 0, sk, 0, 0}},
                                                         {1, {d9, d8}, {s7, d8, 0, sk, d9, 0}}}) {
        // Seat 0's record lists the king first, yet the seven takes cell 0 + 3 × 0 = 0 and the
        // king 0 + 3 × 1 = 3. Seat 1's cards go to 1 and 4, and the gaps at 2 and 5 wait for seat
        // 2.
        apply(turnNode(step.cards, step.player));
        EXPECT_EQ(ids(*model->m_field), step.grid) << step.player;
        EXPECT_EQ(at(step.player).m_hand->cardCount(), 1) << step.player;
        // m_used is compared as it stands, so after a plain play it must be in ascending id order,
        // not in the record's order.
        EXPECT_EQ(at(step.player).m_used, sorted(step.cards)) << step.player;
        EXPECT_EQ(sounds(rec->played), (Sounds{{"playCardPut", 0.0f, 1.0f}}));
        EXPECT_TRUE(cardsInOneCollection(*model));
    }
    // Holds the card objects themselves, because the check below is about identity: a copy with
    // the same id would sit at another address.
    std::vector<Card::BVMCardPtr> onTable;
    for (const auto& c : model->m_field->cards())
        if (!c->isGap())
            onTable.push_back(c);
    // Seat 2 beats both columns (ace over seven, trump over king): the trick is its.
    const auto deckDelays = deckView->delays.size();
    // The deck's delay count was taken just before this play, so the growth checked below proves
    // that the last delay belongs to the refill and not to the opening deal.
    apply(turnNode({sa, h7}, 2));
    // current() counts from 1 while seats count from 0, so 3 means that seat 2 now leads.
    EXPECT_EQ(model->current(), 3);
    EXPECT_EQ(model->m_field->cardCount(), 0);
    std::vector<const Card::BVMCard*> won;
    for (const auto& c : at(2).m_trick->cards())
        won.push_back(c.get());
    // Four cards from the two earlier plays and the two just played. Stopping here keeps the
    // search below from running over an incomplete pile.
    ASSERT_EQ(won.size(), 6u);
    for (const auto& c : onTable)
        EXPECT_NE(std::find(won.begin(), won.end(), c.get()), won.end()) << "the cards on the table moved, not copies";
    EXPECT_EQ(sorted(ids(*at(2).m_trick)), sorted({s7, sk, d8, d9, sa, h7}));
    EXPECT_EQ(at(0).m_trick->cardCount(), 0);
    ASSERT_FALSE(fieldView->delays.empty());
    EXPECT_FLOAT_EQ(fieldView->delays.back(), 1.0f) << "the trick waits a second on the table";
    EXPECT_EQ(sounds(rec->played), (Sounds{{"playCardPut", 0.0f, 1.0f}, {"playCardTrick", 1.0f, 1.0f}}));
    // The refill: two rounds from the end of the stock in seat order, after the trick.
    const BVBuraCards fresh[3] = {{order[25], order[22]}, {order[24], order[21]}, {order[23], order[20]}};
    // The trump was at 26, so drawing starts at 25: seats 0, 1 and 2 get 25, 24 and 23, then 22,
    // 21 and 20. Seat 0 draws first although seat 2 won the trick.
    for (int32_t i = 0; i < 3; ++i) {
        const auto hand = ids(*at(i).m_hand);
        EXPECT_EQ(hand.size(), 3u) << i;
        for (int32_t id : fresh[i])
            EXPECT_NE(std::find(hand.begin(), hand.end(), id), hand.end()) << "seat " << i << " draws " << id;
        EXPECT_EQ(hand, model->table().m_seats[static_cast<size_t>(i)].hand) << i;
    }
    // Six draws from a stock of 26 leave positions 0 to 19 in their old order.
    EXPECT_EQ(ids(*model->m_deck), BVBuraCards(order.begin(), order.begin() + 20));
    ASSERT_GT(deckView->delays.size(), deckDelays);
    EXPECT_FLOAT_EQ(deckView->delays.back(), 1.3f) << "the refill follows the trick";
    EXPECT_TRUE(cardsInOneCollection(*model));
}

TEST_F(BuraCollections, ACombinationGoesToTheLeadersRowWithItsSound)
{
    struct Case {
        const char* name;
        BVBuraCards order;
        int32_t holder;
        int32_t code;
        bool roundOver;
    };
    // Seat 1 holds three clubs (any seat may show at the start of a trick); with hearts trump,
    // seat 0 holding three hearts declares a bura, which ends the round on the table.
    for (const auto& c : std::initializer_list<Case>{
             {"one suit", orderWith({{35, card(S, 7)}, {34, card(D, 6)}, {33, card(H, 8)}, {32, card(C, 6)},
                                     {31, card(C, 9)}, {30, card(C, A)}, {29, card(H, 6)}}),
              1, 2, false},
             {"bura", orderWith({{35, card(H, 7)}, {34, card(H, K)}, {33, card(H, 10)}, {32, card(C, 6)},
                                 {31, card(S, 9)}, {30, card(D, A)}, {29, card(H, 6)}}),
              0, 1, true},
         }) {
        SCOPED_TRACE(c.name);
        reseat({101, 102});
        model->receive(nullptr, shuffleNode(c.order));
        // Read before the record is applied, since showing the combination empties the hand.
        const auto holderHand = ids(*at(c.holder).m_hand);
        std::vector<int32_t> entry;
        // Picks the holder's combination by length: an entry with at least five elements has a
        // seat, a code and three cards. If several fit, the last one is kept.
        for (const auto& e : model->getAvail())
            if (e.size() >= 5 && e[0] == c.holder)
                entry = e;
        // Entry stays empty when nothing fitted, so this must stop the test before the fixed
        // indices 1 to 4 are read.
        ASSERT_EQ(entry.size(), 5u);
        ASSERT_EQ(entry[1], c.code);
        apply(comboNode(entry));
        // The holder becomes the current player even in the first case, where seat 1 shows its
        // cards ahead of seat 0. That is also why its cards take row 0 of the grid.
        EXPECT_EQ(model->current(), c.holder + 1);
        // Cells 0, 2, 4 of the two-seat grid, in the listed order; the answers' cells stay empty
        // (or, when the bura ends the round, stay so).
        EXPECT_EQ(ids(*model->m_field), (BVBuraCards{-entry[2], 0, -entry[3], 0, -entry[4], 0}));
        EXPECT_EQ(sorted(BVBuraCards{-entry[2], -entry[3], -entry[4]}), sorted(holderHand));
        EXPECT_EQ(at(c.holder).m_hand->cardCount(), 0);
        // Here m_used keeps the order in which the entry lists the cards; for the plain plays in
        // the earlier test it is ascending.
        EXPECT_EQ(at(c.holder).m_used, (BVBuraCards{-entry[2], -entry[3], -entry[4]}));
        EXPECT_EQ(model->isRoundEnd(), c.roundOver);
        // The combination's sound stands in place of playCardPut; the two are not played together.
        EXPECT_EQ(sounds(rec->played), (Sounds{{"playCardJoker", 0.0f, 1.0f}}));
        EXPECT_TRUE(cardsInOneCollection(*model));
    }
}

TEST_F(BuraCollections, TheLastRefillDealsTheFaceUpTrumpFromTheStock)
{
    reseat({101, 102});
    // Two seats two cards each after a lead and its answer: one card left in the stock, then
    // the trump under it.
    auto t = makeTable(2);
    const int32_t trump = card(H, 6), last = card(C, 9);
    t.m_seats[0].hand = {card(S, 7), card(S, 8), card(D, 6)};
    t.m_seats[1].hand = {card(S, 9), card(D, 7), card(C, 6)};
    t.m_stock = {last};
    // The table keeps the face-up card and the trump's id in separate fields. Both are set before
    // the hands are sorted, because the sort asks for the trump suit.
    t.m_trumpPiece = t.m_trumpId = trump;
    t.m_gameInfo = true;
    t.m_current = t.m_next = 0;
    for (auto& s : t.m_seats)
        BVBuraTable::sortHand(s.hand, t.trumpSuit());
    // Comes last, once the hands, the stock and the turn are in place, so the available moves
    // written to the snapshot belong to this position.
    t.setAvail();
    model->loadRecoverData(nullptr, buraWriteSnapshot(t, 2, {101, 102}), true);
    ASSERT_TRUE(cardsInOneCollection(*model));
    // Keeps the card object alive and known after the model lets go of m_trumpPiece, so that the
    // hand can be checked for this very object later.
    const auto faceUp = model->m_trumpPiece;
    ASSERT_TRUE(faceUp);
    EXPECT_EQ(faceUp->id(), trump);
    EXPECT_EQ(ids(*model->m_deck), BVBuraCards{last});

    // Each seat plays one card and so needs one back: the two draws use up the last stock card and
    // then the trump, which leaves the stock empty.
    apply(turnNode({card(S, 7)}, 0));
    apply(turnNode({card(S, 9)}, 1));
    EXPECT_TRUE(model->isEmpty());
    EXPECT_EQ(model->m_trumpPiece, nullptr);
    EXPECT_EQ(model->m_deck->cardCount(), 0);
    // Seat 1 took the trick and leads; the stock's card goes to seat 0, the trump to seat 1.
    EXPECT_NE(at(0).m_hand->cardFind(last), nullptr);
    // Seat 0 drew first although seat 1 won the trick, so the trump, as the last card, falls to
    // seat 1.
    EXPECT_EQ(at(1).m_hand->cardFind(trump), faceUp) << "the face-up card itself is dealt";
    EXPECT_EQ(model->m_trump->id(), trump) << "the indicator keeps showing the trump";
    EXPECT_EQ(sounds(rec->played), (Sounds{{"playCardPut", 0.0f, 1.0f}, {"playCardTrick", 1.0f, 1.0f}}))
        << "a refill makes no sound of its own";
    EXPECT_TRUE(cardsInOneCollection(*model));
}

TEST_F(BuraCollections, ASnapshotLoadLaysTheCollectionsOutAfresh)
{
    reseat({101, 102});
    model->receive(nullptr, shuffleNode(threeSeats()));
    // Held, so that no new card can take the place of a dealt one in memory.
    std::vector<Card::BVMCardPtr> dealt;
    for (int32_t i = 0; i < 2; ++i)
        for (const auto& c : at(i).m_hand->cards())
            dealt.push_back(c);
    // Writes a number as a quoted attribute value for the hand-made snapshot text below.
    auto n = [](int32_t v) { return "\"" + std::to_string(v) + "\""; };
    const int32_t a = card(D, 10), b = card(D, J), trump = card(H, 6);
    // No hearts are among these cards and each hand is listed in ascending order, so the loaded
    // hands can be compared with these lists directly.
    const BVBuraCards stock{card(C, 6), card(C, 7)}, hand0{card(S, 6), card(S, 7)}, hand1{card(S, 8), card(S, 9)};
    struct Case {
        const char* name;
        std::string table; // the grid's cells
        BVBuraCards grid;
        int32_t phase;
    };
    for (const auto& c : std::initializer_list<Case>{
             {"between tricks", "", {}, 0},
             {"a lead on the table", "c0=" + n(a) + " c1=\"0\"", {a, 0}, 1},
             // An empty cell keeps the later cells in place.
             {"two columns", "c0=" + n(a) + " c1=\"0\" c2=" + n(b) + " c3=\"0\"", {a, 0, b, 0}, 1},
         }) {
        SCOPED_TRACE(c.name);
        // Drops the sounds of the deal and of the previous case, so that the check for silence
        // covers this load alone.
        rec->played.clear();
        const auto snapshot =
            xml("<data><RecoverData state=\"2\" phase=" + n(c.phase) + " bura=\"-1\" empty=\"0\" double=\"0\">" +
                "<deck c0=" + n(stock[0]) + " c1=" + n(stock[1]) + "/><winners/><gameInfo current=\"0\" next=" +
                n(c.phase) + "><user0 c0=" + n(hand0[0]) + " c1=" + n(hand0[1]) + "/><user1 c0=" + n(hand1[0]) +
                " c1=" + n(hand1[1]) + "/><table " + c.table + "/><deckInfo kozyr=" + n(trump) +
                " length=\"2\"/><avail/></gameInfo><player id=\"101\" place=\"1\" state=\"1\" score=\"0\" "
                "points=\"0\"/></RecoverData></data>");
        // The model is not seated again between cases, so each load meets the cards of the deal or
        // of the previous load. Cards left behind would show up in the id comparisons below.
        model->loadRecoverData(nullptr, snapshot, true);
        EXPECT_EQ(ids(*model->m_deck), stock);
        EXPECT_EQ(ids(*model->m_field), c.grid);
        EXPECT_EQ(ids(*at(0).m_hand), hand0);
        EXPECT_EQ(ids(*at(1).m_hand), hand1);
        ASSERT_TRUE(model->m_trumpPiece);
        EXPECT_EQ(model->m_trumpPiece->id(), trump);
        EXPECT_EQ(model->m_trump->id(), trump);
        EXPECT_EQ(at(0).m_hand->m_trump, H) << "the hands sort for the loaded trump";
        // The pointers are compared, not the ids, so a dealt card that was reused with a new id
        // would be caught.
        for (int32_t i = 0; i < 2; ++i)
            for (const auto& card : at(i).m_hand->cards())
                EXPECT_EQ(std::find(dealt.begin(), dealt.end(), card), dealt.end()) << "new cards, seat " << i;
        EXPECT_TRUE(cardsInOneCollection(*model));
        EXPECT_TRUE(rec->played.empty()) << "a load plays no sound";
    }

    // A snapshot the model refuses leaves every card where it was.
    auto held = [&] {
        std::vector<Card::BVMCardPtr> out;
        for (const auto* holder : {static_cast<const Card::BVMCardCollection*>(model->m_deck.get()),
                                   static_cast<const Card::BVMCardCollection*>(model->m_field.get()),
                                   static_cast<const Card::BVMCardCollection*>(at(0).m_hand.get())})
            for (const auto& c : holder->cards())
                out.push_back(c);
        return out;
    };
    const auto before = held();
    // This record has a state but neither a deck nor a gameInfo, and the load must give up before
    // it touches a collection.
    model->loadRecoverData(nullptr, xml(R"(<RecoverData state="2"/>)"), true);
    EXPECT_EQ(held(), before);
    EXPECT_TRUE(cardsInOneCollection(*model));
}

TEST_F(BuraCollections, TheRoundEndEmptiesEveryCollectionAndTheIndicator)
{
    reseat({101, 102, 103});
    model->receive(nullptr, shuffleNode(threeSeats()));
    // One play puts a card on the field and in seat 0's m_used, so the checks after the round end
    // have something there to find cleared.
    apply(turnNode({card(S, 7)}, 0));
    model->roundEnd(nullptr);
    EXPECT_EQ(model->m_deck->cardCount(), 0);
    EXPECT_EQ(model->m_field->cardCount(), 0);
    EXPECT_EQ(model->m_trumpPiece, nullptr);
    // The indicator object stays and shows id 0, whereas the face-up card's pointer becomes null.
    EXPECT_EQ(model->m_trump->id(), 0);
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(at(i).m_hand->cardCount(), 0) << i;
        EXPECT_EQ(at(i).m_trick->cardCount(), 0) << i;
        EXPECT_TRUE(at(i).m_used.empty()) << i;
    }
    EXPECT_TRUE(cardsInOneCollection(*model));
    // The next deal starts from the empty collections.
    model->receive(nullptr, shuffleNode(threeSeats()));
    EXPECT_TRUE(cardsInOneCollection(*model));
    // 36 cards less three hands of three and the trump leave 26; stock cards left over from the
    // first deal would raise the count.
    EXPECT_EQ(model->m_deck->cardCount(), 26);
}
