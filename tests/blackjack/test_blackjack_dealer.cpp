// Rounds against the local service's small dealer over loopback: the real client bets, deals
// and plays its box while the house's player sits on seat 2; after every message the client's
// table is the dealer's: stakes, hands, the dealer's cards and what each box was paid back.
#include "tests/blackjack/BVBlackjackFixture.h"
#include "tests/service/BVServiceBlackjack.h"

#include "game/cards/BVMCardHand.h"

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

} // namespace
} // namespace BV::Test::Blackjack
