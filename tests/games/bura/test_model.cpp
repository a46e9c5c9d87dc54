/*
 * Drives whole BVMBura models through a recording host, which keeps the nodes a model sends, its
 * saved snapshots, its state and counts of the votes and reloads it asks for. The turn, combo and
 * bura calls only send a node; the table changes when a record comes in through receive. A refused
 * record marks the table not ready and asks the host for a reload, and loadRecoverData must then
 * restore a snapshot before play goes on; a host in step drops the record instead. Seat indexes
 * start at 0, while current and next count from 1.
 */
#include "tests/games/bura/BVBuraFixture.h"

#include "games/bura/BVMBuraPlace.h"

#include <random>

using namespace BV::Test::Bura;
using BV::Game::BVMGamePlaceLightGreen;
using BV::Game::BVMGamePlaceLightWhite;
using BV::Game::BVMGamePlaceStateActive;
using BV::Game::BVMGamePlaceStateLight;

namespace {

struct CountingView : IBVVBura {
    int32_t updates = 0;
    int32_t comboTries = 0;
    void updateBura() override { ++updates; }
    void comboTry() override { ++comboTries; }
};

struct BuraModel : BuraModelTest {
    // An order whose last groups of three hold no one-suit set, so the deck check takes it.
    static BVBuraCards mixed()
    {
        // Each pair is a position in the order and the card put there. The first hands come off
        // the end of the order, so positions 35 to 24 mix the suits. Positions 3 and 25 serve the
        // draw for the first leader: ids 7 and 8 give 15.
        return orderWith({{35, card(S, 6)}, {34, card(C, 6)}, {33, card(D, 6)}, {32, card(S, 7)}, {31, card(C, 7)},
                          {30, card(D, 7)}, {29, card(H, 6)}, {28, card(C, 8)}, {27, card(D, 8)}, {26, card(C, 9)},
                          {25, card(S, 9)}, {24, card(D, 9)}, {3, card(S, 8)}});
    }
    void deal(const BVBuraCards& order = mixed()) { model->receive(nullptr, shuffleNode(order)); }
};

} // namespace

TEST_F(BuraModel, ADealStartsTheRoundLightsTheLeaderAndSavesTheSnapshot)
{
    model = seat({101, 102, 103});
    deal();
    EXPECT_EQ(host.m_state, 2);
    ASSERT_EQ(host.saved.size(), 1u);
    EXPECT_EQ(host.saved.back()->attrInt("state"), 2);
    EXPECT_EQ(model->current(), 1);
    for (int32_t i = 0; i < 3; ++i) {
        const auto place = model->placeAt(i);
        EXPECT_EQ(place->m_state, i == 0 ? BVMGamePlaceStateActive : BVMGamePlaceStateLight) << i;
        EXPECT_EQ(place->m_light, i == 0 ? BVMGamePlaceLightGreen : BVMGamePlaceLightWhite) << i;
        EXPECT_EQ(host.clocks[i], i == 0) << i;
        EXPECT_EQ(std::dynamic_pointer_cast<BVMBuraPlace>(place)->m_hand->cardCount(), 3);
    }
    // A second deal during the round is ignored.
    const auto before = model->table();
    deal(orderWith({}));
    EXPECT_EQ(model->table(), before);
    EXPECT_EQ(host.saved.size(), 1u);
}

TEST_F(BuraModel, EmptyPlacesGetNoCards)
{
    model = seat({101, 0, 103});
    deal();
    EXPECT_EQ(model->table().m_seats[0].hand.size(), 3u);
    EXPECT_TRUE(model->table().m_seats[1].hand.empty());
    EXPECT_EQ(model->table().m_seats[2].hand.size(), 3u);
    // 36 cards less two hands of 3 leave 30, and the trump is kept apart from the stock, which
    // makes 29.
    EXPECT_EQ(model->table().m_stock.size(), 29u);
    // Only seated players appear in the snapshot's player list.
    int32_t players = 0;
    for (int32_t i = 0; i < host.saved.back()->nodeCount(); ++i)
        players += host.saved.back()->node(i)->isName("player");
    EXPECT_EQ(players, 2);
}

TEST_F(BuraModel, ARefusedRecordChangesNoCardAndAsksForTheSnapshot)
{
    model = seat({101, 102});
    deal();
    const auto before = model->table();
    const auto snapshot = host.saved.back();
    const int32_t lead = before.m_seats[0].hand[0];
    struct Case {
        BV::Common::BVDataPtr record;
        const char* log;
    };
    // The four cases fail at different points: seat 1 plays its own card out of turn, seat 0 plays
    // a card it does not hold, the list has a wrong separator, and seat 5 does not exist at a
    // table of two.
    for (const auto& c : std::initializer_list<Case>{
             {turnNode({before.m_seats[1].hand[0]}, 1), "Fail - Not my turn"},
             {turnNode({before.m_seats[1].hand[0]}, 0), "BVMCardSet is NULL"},
             {xml(R"(<Turn cards="5;6" player="0"/>)"), "cards do not read"},
             {xml(R"(<Bura player="5"/>)"), "names no seat"},
         }) {
        const int32_t reloads = host.reloads;
        model->receive(nullptr, c.record);
        EXPECT_TRUE(logged(c.log)) << c.log;
        EXPECT_EQ(host.reloads, reloads + 1) << c.log;
        EXPECT_FALSE(model->table().m_gameInfo);
        auto cards = model->table();
        // The refusal clears m_gameInfo, so the flag is put back in the copy to compare the rest
        // of the table.
        cards.m_gameInfo = true;
        EXPECT_EQ(cards, before) << c.log;
        EXPECT_TRUE(cardsInOneCollection(*model)) << "no card moved: " << c.log;
        // Until the snapshot is applied even a good move is refused.
        model->receive(nullptr, turnNode({lead}, 0));
        EXPECT_TRUE(logged("Fail - Not ready for playing"));
        // Loading the snapshot of the deal makes the table ready again; without it the next case
        // would meet the not-ready refusal and not its own.
        model->loadRecoverData(nullptr, snapshot, false);
        EXPECT_EQ(model->table(), before);
    }
    model->receive(nullptr, turnNode({lead}, 0));
    EXPECT_EQ(model->phase(), 1);
    EXPECT_EQ(model->next(), 2);
    // One snapshot comes from the deal and one from the good turn, so refusals and reloads save
    // none.
    EXPECT_EQ(host.saved.size(), 2u);
}

// In step with the table, every seat refuses the same record: it is dropped without a reload
// (a reload would lose the records that come before its answer) and the next good one plays.
TEST_F(BuraModel, InStepARefusedRecordIsDroppedAndPlayGoesOn)
{
    model = seat({101, 102});
    host.m_inStep = true;
    deal();
    const auto before = model->table();
    const int32_t lead = before.m_seats[0].hand[0];
    model->receive(nullptr, turnNode({before.m_seats[1].hand[0]}, 1));
    EXPECT_TRUE(logged("Fail - Not my turn"));
    EXPECT_EQ(host.reloads, 0);
    EXPECT_EQ(model->table(), before);
    model->receive(nullptr, turnNode({lead}, 0));
    EXPECT_EQ(model->phase(), 1) << "the next record plays at once";
    EXPECT_EQ(host.saved.size(), 2u);
}

TEST_F(BuraModel, AClaimEndsTheRoundAndTheGameWithItsVoteAndWinnings)
{
    model = seat({101, 102});
    auto view = std::make_shared<CountingView>();
    model->m_buraView = view;
    deal();
    EXPECT_EQ(view->updates, 1);
    model->receive(nullptr, xml(R"(<Bura player="0"/>)"));
    EXPECT_EQ(view->updates, 2);
    // No round points: the claimant takes 4, past the limit of 2.
    EXPECT_EQ(model->placeAt(0)->m_scoreGame, 4);
    EXPECT_EQ(host.m_state, 5);
    EXPECT_TRUE(model->getAvail().empty());
    EXPECT_EQ(host.saved.back()->attrInt("bura"), 0);
    // The end vote waits for the turn-end pause.
    EXPECT_TRUE(model->isTurnEndWaiting());
    rt.run(1185);
    EXPECT_EQ(host.gameEnds, 0);
    rt.run(60);
    EXPECT_FALSE(model->isTurnEndWaiting());
    EXPECT_EQ(view->comboTries, 1) << "the own combination is shown first";
    EXPECT_EQ(host.gameEnds, 1);
    EXPECT_EQ(host.roundEnds, 0);
    EXPECT_EQ(model->getWinForPlace(model->placeAt(0)), 0);
    // Points count against a seat: the claimant's 4 passes the limit, so the other place gets
    // twice the bet and the claimant nothing.
    EXPECT_EQ(model->getWinForPlace(model->placeAt(1)), 2 * model->m_bet);
    EXPECT_EQ(model->getWinForPlace(nullptr), 0);
    EXPECT_TRUE(logged("ERROR - Place does not exist !!!!!!"));
}

TEST_F(BuraModel, TheDoublingFlagOutlivesAControllerMadeAfresh)
{
    // Between rounds the snapshot holds the state only, and the doubling flag with it.
    model = seat({101, 102});
    model->loadRecoverData(nullptr, xml(R"(<RecoverData state="0" double="1"/>)"), false);
    EXPECT_TRUE(logged("Fail - recover data refused"));
    EXPECT_TRUE(model->table().m_double);
    deal();
    EXPECT_EQ(host.saved.back()->attrInt("double"), 1);
}

TEST_F(BuraModel, ASurrenderIsValuedAsIfTheSeatReachedTheLimit)
{
    model = seat({101, 102});
    deal();
    const auto loser = model->placeAt(1);
    // The before and after calls form a pair. Between them the state is 5 and the winnings can be
    // asked for as at the end of a game; the second call brings back state 2, and the winnings
    // read 0 again.
    model->onSendSurrenderBefore(loser);
    EXPECT_EQ(host.m_state, 5);
    EXPECT_EQ(model->getWinForPlace(model->placeAt(0)), 2 * model->m_bet);
    EXPECT_EQ(model->getWinForPlace(loser), 0);
    model->onSendSurrenderAfter(loser);
    EXPECT_EQ(host.m_state, 2);
    EXPECT_EQ(model->table().m_seats[1].scoreGame, 0);
    EXPECT_EQ(model->getWinForPlace(model->placeAt(0)), 0);
}

TEST_F(BuraModel, TheShuffleIsSentUnlessTheDeckCheckRefusesIt)
{
    std::string identity;
    for (int32_t i = 0; i < 36; ++i)
        identity += (i ? "," : "") + std::to_string(i);
    // The template order ends in three hearts: a one-suit group in the first hands.
    model = seat({101, 102});
    model->shuffle(nullptr, identity);
    EXPECT_TRUE(host.sent.empty());
    EXPECT_EQ(host.shuffles, 1);
    std::string mixed;
    const auto order = BuraModel::mixed();
    const auto& deck = BVBuraTable::deckIds();
    // shuffle takes positions in the deck template, not card ids, so each card of the wanted order
    // is looked up in deckIds and its index is written.
    for (size_t i = 0; i < order.size(); ++i)
        mixed += (i ? "," : "") + std::to_string(std::find(deck.begin(), deck.end(), order[i]) - deck.begin());
    model->shuffle(nullptr, mixed);
    ASSERT_EQ(host.sent.size(), 1u);
    EXPECT_EQ(host.sent[0]->name(), "ShuffleDeck");
    EXPECT_EQ(host.sent[0]->attrInt("c35"), card(S, 6));
}

TEST_F(BuraModel, TheFourCardGameNeverRefusesADealAndRefusesClaims)
{
    std::string identity;
    for (int32_t i = 0; i < 36; ++i)
        identity += (i ? "," : "") + std::to_string(i);
    model = seat({101, 102}, "bkozel2");
    model->shuffle(nullptr, identity);
    ASSERT_EQ(host.sent.size(), 1u);
    model->receive(nullptr, host.sent[0]);
    EXPECT_EQ(model->table().m_seats[0].hand.size(), 4u);
    model->receive(nullptr, xml(R"(<Bura player="0"/>)"));
    EXPECT_TRUE(logged("Fail - Illegal turn"));
    EXPECT_EQ(host.reloads, 1);
}

TEST_F(BuraModel, TheOwnSeatsOperationsOnlySend)
{
    // The own user is 101, here in seat 1 while seat 0 leads, so the nodes below go out without a
    // check of whose turn it is.
    model = seat({102, 101});
    deal();
    const auto before = model->table();
    model->turn("5,6");
    model->combo("1,2,-5,-6,-7");
    // This form takes plain ids and a combo number and builds the same entry as the call above:
    // own seat 1, combo 2, then the ids negated.
    model->combo("5,6,7", 2);
    model->bura();
    ASSERT_EQ(host.sent.size(), 4u);
    EXPECT_EQ(host.sent[0]->toString(), R"(<Turn cards="5,6" player="1"/>)");
    EXPECT_EQ(host.sent[1]->toString(), R"(<Combo cards="1,2,-5,-6,-7" combo="2" player="1"/>)");
    EXPECT_EQ(host.sent[2]->toString(), R"(<Combo cards="1,2,-5,-6,-7" combo="2" player="1"/>)");
    EXPECT_EQ(host.sent[3]->toString(), R"(<Bura player="1"/>)");
    EXPECT_EQ(model->table(), before);
}

TEST_F(BuraModel, TheFirstLeaderRuleAndTheNextRound)
{
    model = seat({101, 102, 103});
    BVMBuraConvention conv("bura");
    conv.useDefault();
    conv.m_rules = 1;
    model->applyConvention(conv);
    // The convention is applied and the game begun before the deal, as the first deal makes the
    // draw.
    model->gameBegin(true);
    auto drawn = orderWith({{35, card(S, 6)}, {34, card(C, 6)}, {33, card(D, 6)}, {32, card(S, 7)}, {31, card(C, 7)},
                            {30, card(D, 7)}, {29, card(H, 6)}, {3, card(S, 8)}, {25, card(S, 10)}});
    deal(drawn); // c3 + c25 = 7 + 9 = 16: seat index 1 of three
    // 16 mod 3 is seat index 1, and current counts from 1, hence 2.
    EXPECT_EQ(model->current(), 2);
    // Ending the round sets state 0, without which the next deal would be ignored as one during a
    // round. A fresh draw would give 15 mod 3 = 0, so current would be 1.
    model->roundEnd(nullptr);
    EXPECT_EQ(host.m_state, 0);
    // The next round keeps the leader; the draw (15 here) is for the first round only.
    deal();
    EXPECT_EQ(model->current(), 2);
}

TEST_F(BuraModel, EverySeatsModelHoldsTheSameTableAfterEveryRecord)
{
    // Three clients' models fed the same relayed records, bad ones among them: a refused record
    // makes every one reload its own last snapshot, after which they agree again.
    std::vector<RecordingHost> hosts(3);
    std::vector<std::shared_ptr<BVMBura>> seats;
    for (int32_t i = 0; i < 3; ++i) {
        seats.push_back(seat({101, 102, 103}));
        seats.back()->m_host = &hosts[static_cast<size_t>(i)];
    }
    auto relay = [&](const BV::Common::BVDataPtr& record) {
        for (auto& m : seats)
            m->receive(nullptr, xml(record->toString()));
        for (size_t i = 0; i < seats.size(); ++i) {
            auto& h = hosts[i];
            // m_gameInfo tells that this seat needs its snapshot now; the reload count only grows,
            // and before the first deal there is no snapshot to load.
            if (!seats[i]->table().m_gameInfo && h.reloads > 0 && !h.saved.empty())
                seats[i]->loadRecoverData(nullptr, h.saved.back(), false);
        }
        for (size_t i = 1; i < seats.size(); ++i)
            ASSERT_EQ(seats[i]->table(), seats[0]->table()) << record->toString();
    };
    std::mt19937 rng(9);
    for (int32_t round = 0; round < 4 && !seats[0]->isGameEnd(); ++round) {
        for (auto& h : hosts)
            h.m_state = 0;
        auto order = BVBuraTable::deckIds();
        std::shuffle(order.begin(), order.end(), rng);
        relay(shuffleNode(order));
        for (int32_t step = 0; step < 80 && !seats[0]->isRoundEnd(); ++step) {
            const auto& t = seats[0]->table();
            // About one step in five sends a card from the seat after the one to move, which is
            // refused as out of turn. The step count still rises, so the cap of 80 covers these
            // too.
            if (rng() % 5 == 0) {
                relay(turnNode({t.m_seats[static_cast<size_t>((t.m_next + 1) % 3)].hand.front()}, (t.m_next + 1) % 3));
                continue;
            }
            ASSERT_FALSE(t.m_avail.empty());
            // Copied, because relay changes the table and with it the list this entry is from.
            const auto e = t.m_avail[rng() % t.m_avail.size()];
            // Entries of five or more values are combos: seat, combo number, then the negated ids.
            // A play holds card ids alone, at most 3 in this game.
            if (e.size() >= 5) {
                auto n = BV::Common::BVData::bvData("Combo");
                n->attrAdd("cards", std::optional<std::string>(list(e)));
                n->attrAdd("combo", e[1]);
                n->attrAdd("player", e[0]);
                relay(n);
            } else {
                relay(turnNode(e, t.m_next));
            }
        }
        for (auto& m : seats)
            m->roundEnd(nullptr);
    }
    EXPECT_GT(hosts[0].reloads, 0);
}
