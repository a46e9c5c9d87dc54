// Three clients at one blackjack table, the local service's dealer as the table's script: each
// bets on its own box, the first deals, each stands when offered; after every message all three
// hold the same round, stakes, hands and dealer's cards as the dealer.
#include "tests/seats/BVSeatsHarness.h"
#include "tests/service/BVServiceBlackjack.h"

#include "core/BVData.h"
#include "games/blackjack/BVABlackjack.h"
#include "games/blackjack/BVMBlackjack.h"
#include "games/blackjack/BVMBlackjackPlace.h"

#include <gtest/gtest.h>

#include <chrono>

namespace BV::Test {
namespace {

using namespace Game::Blackjack;
using State = BVMBlackjack::BVBlackjackState;

struct BlackjackSeats : ::testing::Test {
    std::shared_ptr<BVServiceBlackjack> dealer;
    BVSeatsHarness h{3, "blackjack_sixdeck", [] { return std::make_shared<BVABlackjack>(); },
                     [this](const std::string& path, const std::vector<int32_t>& users) {
                         std::map<int32_t, int32_t> seats;
                         for (size_t i = 0; i < users.size(); ++i)
                             seats[users[i]] = static_cast<int32_t>(i) + 1;
                         dealer = std::make_shared<BVServiceBlackjack>(path, seats, 0, 5);
                         return dealer;
                     },
                     BVServiceBlackjack::kConvention};

    std::shared_ptr<BVMBlackjack> model(size_t k) { return h.seats[k]->as<BVABlackjack>()->model(); }
    void send(size_t k, const std::string& action, int32_t coins = -1)
    {
        auto& s = *h.seats[k];
        s.with([&] {
            auto turn = Common::BVData::bvData("turn");
            turn->attrAddInt("place", s.pid);
            if (coins >= 0)
                turn->attrAddInt("coins", coins);
            turn->attrAddStr("action", action);
            s.game->eventSend(BVEB::eTurnSend, turn);
            return true;
        });
    }
    // Every client holds the dealer's table.
    void agree(const std::string& when)
    {
        const auto seats = dealer->seats();
        const auto state = dealer->state();
        for (size_t k = 0; k < h.seats.size(); ++k) {
            auto m = model(k);
            ASSERT_TRUE(m) << when;
            EXPECT_EQ(m->stateFromString(state), m->m_state) << when << " client " << k;
            for (const auto& [pid, s] : seats) {
                auto* seat = m->seatAt(pid);
                ASSERT_TRUE(seat) << when;
                EXPECT_EQ(seat->m_bet, s.stake) << when << " client " << k << " seat " << pid;
                if (state == "game") {
                    std::string cards;
                    for (size_t i = 0; i < s.cards.size(); ++i)
                        cards += (i ? "," : "") + std::to_string(s.cards[i]);
                    EXPECT_EQ(seat->m_cards, cards) << when << " client " << k << " seat " << pid;
                    std::string split;
                    for (size_t i = 0; i < s.split.size(); ++i)
                        split += (i ? "," : "") + std::to_string(s.split[i]);
                    EXPECT_EQ(seat->m_cardsSplit, split) << when << " client " << k << " seat " << pid;
                    EXPECT_EQ(seat->m_betSplit, s.stakeSplit) << when << " client " << k << " seat " << pid;
                }
            }
            EXPECT_EQ(m->m_dealerCards, model(0)->m_dealerCards) << when << " client " << k;
            if (state == "bet") {
                EXPECT_EQ(m->m_timerSpin, dealer->timerSpin()) << when << " client " << k;
            }
            EXPECT_EQ(m->m_deckCurrent, dealer->shoeSaid()) << when << " client " << k;
        }
    }
};

TEST_F(BlackjackSeats, ThreeClientsPlayOneRoundAlike)
{
    ASSERT_TRUE(h.allSeated());
    ASSERT_TRUE(h.pumpAll([&] {
        for (size_t k = 0; k < 3; ++k)
            if (!model(k) || model(k)->m_state != State::BVBlackjackStateBet)
                return false;
        return true;
    }));
    ASSERT_TRUE(h.quiet());
    agree("open");
    for (size_t k = 0; k < 3; ++k) {
        send(k, "bet_add", 10 * static_cast<int32_t>(k + 1));
        ASSERT_TRUE(h.quiet());
        agree("bet " + std::to_string(k));
    }
    send(0, "deal");
    ASSERT_TRUE(h.quiet());
    agree("deal");
    // Each stands when offered, until the round is paid.
    for (int i = 0; i < 6 && dealer->state() != "finish"; ++i) {
        for (size_t k = 0; k < 3; ++k) {
            auto* seat = model(k)->seatAt(static_cast<int32_t>(k) + 1);
            if (seat && seat->m_isTurnGame && seat->isActionStand()) {
                send(k, "stand");
                ASSERT_TRUE(h.quiet());
                agree("stand " + std::to_string(k));
            }
        }
    }
    // Where each client stands when the round did not end.
    auto why = [&] {
        std::string out = dealer->state();
        for (size_t k = 0; k < 3; ++k) {
            auto* seat = model(k)->seatAt(static_cast<int32_t>(k) + 1);
            out += " | " + std::to_string(k) + (seat->m_isTurnGame ? " turn " : " - ") + seat->m_actions;
        }
        return out;
    };
    ASSERT_EQ(dealer->state(), "finish") << why();
    agree("finish");
    // The next round opens once every player has said to go on.
    for (size_t k = 0; k < 3; ++k) {
        ASSERT_TRUE(model(k)->seatAt(static_cast<int32_t>(k) + 1)->isActionNewGame()) << k;
        EXPECT_EQ(dealer->rounds(), 1) << k;
        send(k, "new_game");
        ASSERT_TRUE(h.quiet());
    }
    ASSERT_EQ(dealer->rounds(), 2) << why();
    agree("next round");
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(model(k)->m_state, State::BVBlackjackStateBet) << k;
        // Last round's stake is each client's own box only.
        std::array<int32_t, 3> mine{};
        mine[k] = 10 * static_cast<int32_t>(k + 1);
        EXPECT_EQ(model(k)->m_prevBets, mine) << k;
    }
}

// Nobody deals: the countdown deals the two stakes on the table for all three clients; one
// of them splits its pair and plays both hands; the results stand until their pause ends.
TEST_F(BlackjackSeats, TheCountdownDealsAndTheResultsPauseForEveryClient)
{
    // Ids: 8 and 21 are nines, 30 and 44 tens, 5 a six, 11 a queen; the split gives 2 and 3.
    ASSERT_TRUE(h.allSeated());
    ASSERT_TRUE(h.pumpAll([&] {
        for (size_t k = 0; k < 3; ++k)
            if (!model(k) || model(k)->m_state != State::BVBlackjackStateBet)
                return false;
        return true;
    }));
    ASSERT_TRUE(h.quiet());
    const auto start = dealer->now();
    dealer->stackShoe({8, 30, 5, 21, 44, 11, 2, 3});
    send(0, "bet_add", 10);
    send(2, "bet_add", 20);
    ASSERT_TRUE(h.quiet());
    agree("bets");
    h.hear(dealer->tick(start + std::chrono::seconds(BVServiceBlackjack::kTimeBet - 1)).heard);
    ASSERT_TRUE(h.quiet());
    EXPECT_EQ(dealer->state(), "bet");
    h.hear(dealer->tick(start + std::chrono::seconds(BVServiceBlackjack::kTimeBet)).heard);
    ASSERT_TRUE(h.quiet());
    ASSERT_EQ(dealer->state(), "game");
    agree("dealt by the countdown");
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(model(k)->seatAt(1)->m_cards, "8,21") << k;
    }

    ASSERT_TRUE(model(0)->seatAt(1)->isActionSplit());
    send(0, "split");
    ASSERT_TRUE(h.quiet());
    agree("split");
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(model(k)->seatAt(1)->m_cardsSplit, "21,3") << k;
        EXPECT_EQ(model(k)->seatAt(1)->m_allBet, 20) << k;
    }
    // Each stands when offered: the main hand, the split hand, then the third box.
    for (int i = 0; i < 6 && dealer->state() != "finish"; ++i)
        for (size_t k : {size_t{0}, size_t{2}}) {
            auto* seat = model(k)->seatAt(static_cast<int32_t>(k) + 1);
            if (seat && seat->m_isTurnGame && seat->isActionStand()) {
                send(k, "stand");
                ASSERT_TRUE(h.quiet());
                agree("stand " + std::to_string(k));
            }
        }
    ASSERT_EQ(dealer->state(), "finish");
    agree("finish");
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(model(k)->seatAt(1)->m_winBetSplit, dealer->seats().at(1).winSplit) << k;
        EXPECT_EQ(model(k)->seatAt(3)->m_win, dealer->seats().at(3).win) << k;
    }
    const auto finished = dealer->now();
    h.hear(dealer->tick(finished + std::chrono::seconds(BVServiceBlackjack::kFinishSeconds)).heard);
    ASSERT_TRUE(h.quiet());
    ASSERT_EQ(dealer->rounds(), 2);
    agree("next round");
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(model(k)->m_state, State::BVBlackjackStateBet) << k;
    }
}

} // namespace
} // namespace BV::Test
