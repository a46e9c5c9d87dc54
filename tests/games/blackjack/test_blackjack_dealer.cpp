// Rounds against the local service's small dealer over loopback: the real client bets, deals
// and plays its box while the house's player sits on seat 2; after every message the client's
// table is the dealer's: stakes, hands, the dealer's cards and what each box was paid back.
#include "tests/games/blackjack/BVBlackjackFixture.h"
#include "tests/service/BVServiceBlackjack.h"

#include "core/BVCommon.h"
#include "game/cards/BVMCardHand.h"

#include <algorithm>
#include <atomic>
#include <chrono>

namespace BV::Test::Blackjack {
namespace {

using State = BVMBlackjack::BVBlackjackState;

struct BlackjackDealer : BlackjackTable {
    std::unique_ptr<BVServiceBlackjack> dealer;
    BlackjackDealer()
    {
        dealer = std::make_unique<BVServiceBlackjack>(table->path(), std::map<int32_t, int32_t>{{kMe, 1}}, 2, 21);
        auto* d = dealer.get();
        for (const auto& suffix : d->suffixes())
            peer.respond(table->path() + suffix, [d, suffix](const BVPackPeer::Command& c) -> std::optional<std::string> {
                auto reply = d->request(kMe, suffix, c.text);
                if (reply.error) {
                    const std::string kind = BVPackPeer::answerKind(c.kind);
                    return "<" + kind + " id=\"" + std::to_string(c.id) + "\" path=\"" + c.path + "\"><error id=\"" +
                           std::to_string(reply.error) + "\"/></" + kind + ">";
                }
                return BVPackPeer::ok(c, reply.inner) + reply.heard[kMe];
            });
    }
    void send(const std::string& action, int32_t coins = -1)
    {
        auto turn = Common::BVData::bvData("turn");
        turn->attrAddInt("place", 1);
        if (coins >= 0)
            turn->attrAddInt("coins", coins);
        turn->attrAddStr("action", action);
        game->eventSend(BVEB::eTurnSend, turn);
    }
    // The dealer's clock moves to `t`; what it said then reaches the client as pushes.
    std::string tickTo(BVServiceBlackjack::Clock::time_point t)
    {
        auto heard = dealer->tick(t).heard[kMe];
        BVServiceBlackjack::pushAll(peer, heard);
        return heard;
    }
    // Waits for the client to hear the dealer out.
    bool settled(const std::function<bool()>& pred) { return pump(pred) && through(); }
    // The client's table agrees with the dealer's.
    void agree(const char* when)
    {
        const auto seats = dealer->seats();
        for (const auto& [pid, s] : seats) {
            EXPECT_EQ(seat(pid)->m_bet, s.stake) << when << " seat " << pid;
            if (!s.cards.empty() && model()->m_state == State::BVBlackjackStateGame) {
                std::string cards;
                for (size_t i = 0; i < s.cards.size(); ++i)
                    cards += (i ? "," : "") + std::to_string(s.cards[i]);
                EXPECT_EQ(seat(pid)->m_cards, cards) << when << " seat " << pid;
            }
        }
    }
};

TEST_F(BlackjackDealer, ARoundBetDealtPlayedAndPaid)
{
    ASSERT_TRUE(sit(false));
    ASSERT_TRUE(settled([&] { return model()->m_state == State::BVBlackjackStateBet && seat(1)->isActionBetAdd(); }));
    EXPECT_EQ(dealer->rounds(), 1);
    EXPECT_TRUE(seat(2)->isOccupy());
    EXPECT_EQ(model()->m_deckCurrent, 312);

    send("bet_add", 10);
    ASSERT_TRUE(settled([&] { return seat(1)->m_allBet == 10 && seat(1)->isActionDeal(); }));
    agree("bet");
    // Over the largest chip: refused, with the limit's message, and nothing changes.
    events->take();
    send("bet_add", 200);
    ASSERT_TRUE(settled([&] { return !events->seen.empty(); }));
    EXPECT_EQ(events->take(), std::vector<std::string>{ev(BVEB::eErrorTurn, BVServiceBlackjack::kErrorLimit)});
    EXPECT_EQ(game->m_lastMessage, game->localizable("blackjack.game.nomoney"));
    EXPECT_EQ(seat(1)->m_allBet, 10);

    send("deal");
    ASSERT_TRUE(settled([&] { return model()->m_state != State::BVBlackjackStateBet; }));
    // Stand whenever offered, until the round is paid.
    for (int i = 0; i < 4 && dealer->state() != "finish"; ++i) {
        agree("game");
        if (seat(1)->isActionStand()) {
            send("stand");
            ASSERT_TRUE(settled([&] { return dealer->state() == "finish"; }));
        }
    }
    ASSERT_EQ(dealer->state(), "finish");
    // The results stand, and I am asked whether to go on; the house's player is not.
    ASSERT_TRUE(settled([&] { return model()->m_state == State::BVBlackjackStateFinish && seat(1)->isActionNewGame(); }));
    EXPECT_FALSE(seat(2)->isActionNewGame());
    EXPECT_EQ(seat(1)->m_win, dealer->seats().at(1).win);
    EXPECT_EQ(seat(1)->m_winBet, dealer->seats().at(1).winMain);
    EXPECT_EQ(dealer->rounds(), 1);
    send("new_game");
    ASSERT_TRUE(settled([&] { return dealer->rounds() > 1 && model()->m_state == State::BVBlackjackStateBet; }));
    ASSERT_EQ(dealer->rounds(), 2);
    // The next round is open; last round's stake is remembered for the repeat button.
    EXPECT_EQ(model()->m_state, State::BVBlackjackStateBet);
    EXPECT_EQ(model()->m_prevState, State::BVBlackjackStateFinish);
    EXPECT_EQ(model()->m_prevBets, (std::array<int32_t, 3>{10, 0, 0}));
    EXPECT_EQ(model()->m_prevAllBets, 10);
    EXPECT_EQ(seat(1)->m_allBet, 0);
    EXPECT_TRUE(seat(1)->m_cards.empty());
    EXPECT_LT(model()->m_deckCurrent, 312);
    EXPECT_EQ(model()->m_deckCurrent, dealer->shoeLeft());
}

TEST_F(BlackjackDealer, OneClientPlaysTwoBoxes)
{
    ASSERT_TRUE(sit(false));
    ASSERT_TRUE(settled([&] { return model()->m_state == State::BVBlackjackStateBet && seat(1)->isActionBetAdd(); }));
    auto join = Common::BVData::bvData("place");
    join->attrAddInt("id", 3);
    game->eventSend(BVEB::ePlaceJoinSend, join);
    ASSERT_TRUE(settled([&] { return seat(3)->isMyPlace() && seat(3)->isActionBetAdd(); }));
    EXPECT_TRUE(seat(1)->isMyPlace());
    EXPECT_FALSE(seat(2)->isMyPlace());
    send("bet_add", 10);
    ASSERT_TRUE(settled([&] { return seat(1)->m_allBet == 10; }));
    auto bet3 = Common::BVData::bvData("turn");
    bet3->attrAddInt("place", 3);
    bet3->attrAddInt("coins", 20);
    bet3->attrAddStr("action", "bet_add");
    game->eventSend(BVEB::eTurnSend, bet3);
    ASSERT_TRUE(settled([&] { return seat(3)->m_allBet == 20; }));
    EXPECT_EQ(model()->allBet(), 30);
    agree("bets");
    send("deal");
    ASSERT_TRUE(settled([&] { return model()->m_state != State::BVBlackjackStateBet; }));
    // Each of my boxes stands when its turn comes.
    for (int i = 0; i < 6 && dealer->state() != "finish"; ++i) {
        agree("game");
        for (int32_t pid : {1, 3})
            if (seat(pid)->m_isTurnGame && seat(pid)->isActionStand()) {
                auto stand = Common::BVData::bvData("turn");
                stand->attrAddStr("action", "stand");
                stand->attrAddInt("place", pid);
                game->eventSend(BVEB::eTurnSend, stand);
                ASSERT_TRUE(settled([&] { return !seat(pid)->m_isTurnGame || dealer->state() == "finish"; }));
            }
    }
    ASSERT_EQ(dealer->state(), "finish");
    // Both boxes are asked; one answer from me opens the next round.
    ASSERT_TRUE(settled([&] { return seat(1)->isActionNewGame() && seat(3)->isActionNewGame(); }));
    send("new_game");
    ASSERT_TRUE(settled([&] { return dealer->rounds() > 1 && model()->m_state == State::BVBlackjackStateBet; }));
    EXPECT_EQ(model()->m_prevBets, (std::array<int32_t, 3>{10, 0, 20}));
    EXPECT_EQ(model()->m_prevAllBets, 30);
}

TEST_F(BlackjackDealer, LeavingFreesEverySeatAndTheReturnSitsOnOne)
{
    ASSERT_TRUE(sit(false));
    ASSERT_TRUE(settled([&] { return model()->m_state == State::BVBlackjackStateBet && seat(1)->isActionBetAdd(); }));
    auto join = Common::BVData::bvData("place");
    join->attrAddInt("id", 3);
    game->eventSend(BVEB::ePlaceJoinSend, join);
    ASSERT_TRUE(settled([&] { return seat(3)->isMyPlace(); }));
    send("bet_add", 10);
    ASSERT_TRUE(settled([&] { return seat(1)->m_allBet == 10; }));
    // Gone from the table: both boxes are free, the house's player keeps his.
    dealer->leave(kMe);
    auto seats = dealer->seats();
    EXPECT_EQ(seats.count(1), 0u);
    EXPECT_EQ(seats.count(3), 0u);
    ASSERT_EQ(seats.count(2), 1u);
    EXPECT_EQ(seats.at(2).uid, BVServiceBlackjack::kHouse);
    // Back, on the seat the table gives: that one seat alone, and the others cannot take it.
    EXPECT_TRUE(dealer->seat(kMe, 3));
    EXPECT_FALSE(dealer->seat(kMe, 1)) << "a second seat on return";
    EXPECT_FALSE(dealer->seat(kLeft, 2)) << "the house's seat";
    seats = dealer->seats();
    std::vector<int32_t> mine;
    for (const auto& [pid, s] : seats)
        if (s.uid == kMe)
            mine.push_back(pid);
    EXPECT_EQ(mine, std::vector<int32_t>{3});
    EXPECT_EQ(seats.at(3).stake, 0);
    // The stake left with the freed box is gone with it: the countdown finds none to deal.
    tickTo(dealer->now() + std::chrono::seconds(BVServiceBlackjack::kTimeBet + 1));
    EXPECT_EQ(dealer->state(), "bet");
}

TEST_F(BlackjackDealer, TheCountdownDealsTheStakesOrStartsAgain)
{
    ASSERT_TRUE(sit(false));
    ASSERT_TRUE(settled([&] { return model()->m_state == State::BVBlackjackStateBet && seat(1)->isActionBetAdd(); }));
    EXPECT_EQ(model()->m_timerSpin, BVServiceBlackjack::kTimeBet);
    const auto start = dealer->now();
    // Before its end the countdown says nothing.
    EXPECT_TRUE(tickTo(start + std::chrono::seconds(12)).empty());
    EXPECT_EQ(dealer->timerSpin(), 18);
    // No stake on the table: the betting starts again, from the whole time.
    events->take();
    ASSERT_FALSE(tickTo(start + std::chrono::seconds(31)).empty());
    ASSERT_TRUE(settled([&] { return !events->seen.empty() && seat(1)->isActionBetAdd(); }));
    EXPECT_EQ(dealer->state(), "bet");
    EXPECT_EQ(dealer->rounds(), 1);
    EXPECT_EQ(dealer->timerSpin(), BVServiceBlackjack::kTimeBet);
    EXPECT_EQ(model()->m_timerSpin, BVServiceBlackjack::kTimeBet);
    EXPECT_EQ(model()->m_state, State::BVBlackjackStateBet);

    // With my stake on the table its end deals without my deal.
    send("bet_add", 10);
    ASSERT_TRUE(settled([&] { return seat(1)->m_allBet == 10; }));
    EXPECT_TRUE(tickTo(start + std::chrono::seconds(60)).empty());
    ASSERT_FALSE(tickTo(start + std::chrono::seconds(61)).empty());
    ASSERT_TRUE(settled([&] { return model()->m_state != State::BVBlackjackStateBet; }));
    EXPECT_NE(dealer->state(), "bet");
    EXPECT_EQ(dealer->seats().at(1).cards.size(), 2u);
    agree("dealt by the countdown");
    EXPECT_EQ(model()->m_prevBets, (std::array<int32_t, 3>{10, 0, 0}));
}

TEST_F(BlackjackDealer, TheResultsStandForTheirPauseWithoutAnAnswer)
{
    ASSERT_TRUE(sit(false));
    ASSERT_TRUE(settled([&] { return model()->m_state == State::BVBlackjackStateBet && seat(1)->isActionBetAdd(); }));
    send("bet_add", 10);
    ASSERT_TRUE(settled([&] { return seat(1)->isActionDeal(); }));
    send("deal");
    ASSERT_TRUE(settled([&] { return model()->m_state != State::BVBlackjackStateBet; }));
    for (int i = 0; i < 4 && dealer->state() != "finish"; ++i)
        if (seat(1)->isActionStand()) {
            send("stand");
            ASSERT_TRUE(settled([&] { return dealer->state() == "finish"; }));
        }
    ASSERT_TRUE(settled([&] { return model()->m_state == State::BVBlackjackStateFinish; }));
    const auto finished = dealer->now();
    EXPECT_TRUE(tickTo(finished + std::chrono::seconds(BVServiceBlackjack::kFinishSeconds - 1)).empty());
    EXPECT_EQ(dealer->rounds(), 1);
    ASSERT_FALSE(tickTo(finished + std::chrono::seconds(BVServiceBlackjack::kFinishSeconds)).empty());
    ASSERT_TRUE(settled([&] { return model()->m_state == State::BVBlackjackStateBet && seat(1)->isActionBetAdd(); }));
    EXPECT_EQ(dealer->rounds(), 2);
    EXPECT_EQ(model()->m_timerSpin, BVServiceBlackjack::kTimeBet);
    // The offer it answered no longer stands.
    EXPECT_FALSE(seat(1)->isActionNewGame());
}

TEST_F(BlackjackDealer, ASplitPlaysBothHandsOneAfterTheOther)
{
    // Ids: 8 and 21 are nines, 9 and 22 tens, 5 a six, 11 a queen, 2 a three, 3 a four,
    // 6 a seven, 7 an eight, 12 a king. Dealt: me 8, house 9, dealer 5, me 21, house 22,
    // dealer 11; the split gives 2 to the main hand and 3 to the split one.
    dealer->stackShoe({8, 9, 5, 21, 22, 11, 2, 3, 6, 7, 12});
    ASSERT_TRUE(sit(false));
    ASSERT_TRUE(settled([&] { return model()->m_state == State::BVBlackjackStateBet && seat(1)->isActionBetAdd(); }));
    send("bet_add", 10);
    ASSERT_TRUE(settled([&] { return seat(1)->isActionDeal(); }));
    send("deal");
    ASSERT_TRUE(settled([&] { return seat(1)->m_isTurnGame && seat(1)->isActionSplit(); }));
    EXPECT_EQ(seat(1)->m_actions, "hit,stand,double_down,split");
    // The seat view takes the dealt cards into the hands.
    seat(1)->handsFromLists();
    ASSERT_EQ(seat(1)->m_hand->toString(), "8,21");
    EXPECT_EQ(seat(1)->m_handSplit->cardCount(), 0);

    events->take();
    send("split");
    ASSERT_TRUE(settled([&] { return seat(1)->m_betSplit == 10 && seat(1)->isActionHit(); }));
    EXPECT_EQ(seat(1)->m_cards, "8,2");
    EXPECT_EQ(seat(1)->m_cardsSplit, "21,3");
    EXPECT_EQ(seat(1)->m_weights, "12");
    EXPECT_EQ(seat(1)->m_weightsSplit, "13");
    EXPECT_EQ(seat(1)->m_allBet, 20);
    EXPECT_EQ(seat(1)->m_hand->toString(), "8,2");
    EXPECT_EQ(seat(1)->m_handSplit->toString(), "21,3");
    EXPECT_FALSE(seat(1)->m_split);
    EXPECT_FALSE(seat(1)->isActionSplit()); // a hand is split once
    {
        const auto seen = events->take();
        EXPECT_NE(std::find(seen.begin(), seen.end(), ev(BVEB::eSplit, 1)), seen.end());
    }

    // The main hand first; its stand hands the turn to the split hand.
    send("hit");
    ASSERT_TRUE(settled([&] { return seat(1)->m_hand->cardCount() == 3; }));
    EXPECT_EQ(seat(1)->m_hand->toString(), "8,2,6");
    send("stand");
    ASSERT_TRUE(settled([&] { return seat(1)->m_split && seat(1)->isActionHit(); }));
    EXPECT_TRUE(seat(1)->m_isTurnGame);
    send("hit");
    ASSERT_TRUE(settled([&] { return model()->m_state == State::BVBlackjackStateFinish; }));
    EXPECT_EQ(seat(1)->m_hand->toString(), "8,2,6");
    EXPECT_EQ(seat(1)->m_handSplit->toString(), "21,3,7");
    // Both hands beat the dealer's bust (6, 10, 10), each paying back twice its stake.
    EXPECT_EQ(dealer->dealer(), (std::vector<int32_t>{5, 11, 12}));
    EXPECT_EQ(seat(1)->m_winBet, 20);
    EXPECT_EQ(seat(1)->m_winBetSplit, 20);
    EXPECT_EQ(seat(1)->m_win, 40);
}

TEST_F(BlackjackDealer, MovesOutOfTheirPhaseAreRefused)
{
    dealer->stackShoe({8, 9, 5, 12, 22, 11});
    ASSERT_TRUE(sit(false));
    ASSERT_TRUE(settled([&] { return model()->m_state == State::BVBlackjackStateBet && seat(1)->isActionBetAdd(); }));
    send("bet_add", 10);
    ASSERT_TRUE(settled([&] { return seat(1)->isActionDeal(); }));
    // Playing moves while bets are taken.
    for (const char* action : {"hit", "stand", "split", "new_game"}) {
        events->take();
        send(action);
        ASSERT_TRUE(settled([&] { return !events->seen.empty(); })) << action;
        EXPECT_EQ(events->take(), std::vector<std::string>{ev(BVEB::eErrorTurn, BVServiceBlackjack::kErrorTurn)})
            << action;
    }
    send("deal");
    ASSERT_TRUE(settled([&] { return seat(1)->m_isTurnGame && seat(1)->isActionHit(); }));
    // Bets while the hands are played, and a split of a nine and a king: refused, nothing changes.
    for (const auto& [action, coins] : std::vector<std::pair<const char*, int32_t>>{
             {"bet_add", 10}, {"bet_del", 10}, {"clear_bet", -1}, {"split", -1}, {"new_game", -1}}) {
        events->take();
        send(action, coins);
        ASSERT_TRUE(settled([&] { return !events->seen.empty(); })) << action;
        EXPECT_EQ(events->take(), std::vector<std::string>{ev(BVEB::eErrorTurn, BVServiceBlackjack::kErrorTurn)})
            << action;
        // The id ending in 001 shows no message.
        EXPECT_TRUE(game->m_lastMessage.empty()) << action;
        EXPECT_EQ(seat(1)->m_allBet, 10) << action;
        EXPECT_EQ(dealer->seats().at(1).stake, 10) << action;
    }
    EXPECT_EQ(dealer->state(), "game");
    EXPECT_EQ(seat(1)->m_cards, "8,12");
    EXPECT_TRUE(seat(1)->m_cardsSplit.empty());
}

TEST_F(BlackjackDealer, ASplitOrDoubleOverTheBoxsLimitIsNotOfferedAndRefused)
{
    dealer->stackShoe({8, 9, 5, 21, 22, 11});
    ASSERT_TRUE(sit(false));
    ASSERT_TRUE(settled([&] { return model()->m_state == State::BVBlackjackStateBet && seat(1)->isActionBetAdd(); }));
    send("bet_add", 60);
    ASSERT_TRUE(settled([&] { return seat(1)->isActionDeal(); }));
    send("deal");
    // A pair of nines on 60: a second 60 would pass the box's 100.
    ASSERT_TRUE(settled([&] { return seat(1)->m_isTurnGame && seat(1)->isActionHit(); }));
    EXPECT_EQ(seat(1)->m_actions, "hit,stand");
    for (const char* action : {"split", "double_down"}) {
        events->take();
        game->m_lastMessage.clear();
        send(action);
        ASSERT_TRUE(settled([&] { return !events->seen.empty(); })) << action;
        EXPECT_EQ(events->take(), std::vector<std::string>{ev(BVEB::eErrorTurn, BVServiceBlackjack::kErrorLimit)})
            << action;
        EXPECT_EQ(game->m_lastMessage, game->localizable("blackjack.game.nomoney")) << action;
        EXPECT_EQ(seat(1)->m_allBet, 60) << action;
        EXPECT_TRUE(seat(1)->m_cardsSplit.empty()) << action;
    }
}

TEST_F(BlackjackDealer, AStakeOverTheLimitOpensTheLimitMessage)
{
    ASSERT_TRUE(sit(false));
    ASSERT_TRUE(settled([&] { return model()->m_state == State::BVBlackjackStateBet && seat(1)->isActionBetAdd(); }));
    model()->stakeLimitShow();
    // The largest chip, 100 units at a chip price of 500 cents: 500 in whole money.
    EXPECT_EQ(game->m_lastMessage, game->localizable("blackjack.game.limit_max") + " " +
                                       Common::BVCommon::moneyFormattedPokerShort(500));
}

TEST(BlackjackDealerHands, ValuesAsTheServerSendsThem)
{
    // Ids: 1 is the two of spades, 9 its ten, 12 its king, 13 its ace.
    struct Case {
        std::vector<int32_t> cards;
        int32_t best;
        std::string weights;
        bool blackjack;
    };
    for (const auto& k : std::vector<Case>{{{13, 12}, 21, "21", true},
                                           {{13, 6}, 18, "8,18", false},
                                           {{13, 13}, 12, "2,12", false},
                                           {{13, 9, 12}, 21, "21", false},
                                           {{12, 9, 1}, 22, "22", false},
                                           {{}, 0, "", false}}) {
        EXPECT_EQ(BVServiceBlackjack::best(k.cards), k.best) << k.weights;
        EXPECT_EQ(BVServiceBlackjack::weights(k.cards), k.weights) << k.best;
        EXPECT_EQ(BVServiceBlackjack::isBlackjack(k.cards), k.blackjack) << k.weights;
    }
}

TEST_F(BlackjackDealer, KeepsTheBalanceOfEveryStakeAndPaysTheRoundsWin)
{
    auto money = std::make_shared<std::atomic<int64_t>>(50000);
    dealer->keepBalance(money, kMe);
    ASSERT_TRUE(sit(false));
    ASSERT_TRUE(settled([&] { return model()->m_state == State::BVBlackjackStateBet && seat(1)->isActionBetAdd(); }));
    // Each stake is taken when made and given back when taken back (a chip unit is 1000 cents).
    struct Step {
        const char* action;
        int32_t coins;
        int64_t balance;
    };
    const Step steps[] = {{"bet_add", 10, 40000}, {"bet_del", 2, 42000}, {"clear_bet", 0, 50000}, {"bet_add", 20, 30000}};
    for (const auto& st : steps) {
        send(st.action, st.coins);
        ASSERT_TRUE(settled([&] { return money->load() == st.balance; })) << st.action << " " << money->load();
    }
    // A stake above what is left is refused and takes nothing.
    send("bet_add", 50);
    ASSERT_TRUE(through());
    EXPECT_EQ(money->load(), 30000);
    EXPECT_EQ(seat(1)->m_allBet, 20);
    send("deal");
    ASSERT_TRUE(settled([&] { return model()->m_state != State::BVBlackjackStateBet; }));
    // Stands on whatever came; the finish pays the box's win.
    if (model()->m_state == State::BVBlackjackStateGame && seat(1)->isActionStand()) {
        send("stand");
        ASSERT_TRUE(settled([&] { return model()->m_state == State::BVBlackjackStateFinish; }));
    }
    ASSERT_TRUE(settled([&] { return model()->m_state == State::BVBlackjackStateFinish; }));
    const auto paid = dealer->seats().at(1);
    EXPECT_EQ(money->load(), 30000 + int64_t{paid.win} * 1000) << "win " << paid.win;
    EXPECT_EQ(seat(1)->m_win, paid.win);
}

} // namespace
} // namespace BV::Test::Blackjack
