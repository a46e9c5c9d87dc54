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

namespace BV::Test {
namespace {

using namespace Game::Blackjack;
using State = BVMBlackjack::BVBlackjackState;

// Clients are counted from 0 and places from 1, so client k plays the box at place k + 1
// throughout.
struct BlackjackSeats : ::testing::Test {
    // Declared before the harness because the harness's factory assigns it through `this`: it must
    // be constructed before that can happen, and it is destroyed after the harness.
    std::shared_ptr<BVServiceBlackjack> dealer;
    BVSeatsHarness h{3, "blackjack_sixdeck", [] { return std::make_shared<BVABlackjack>(); },
                     [this](const std::string& path, const std::vector<int32_t>& users) {
                         std::map<int32_t, int32_t> seats;
                         // Places follow the order of the user list: the first user gets place 1,
                         // the third place 3.
                         for (size_t i = 0; i < users.size(); ++i)
                             seats[users[i]] = static_cast<int32_t>(i) + 1;
                         dealer = std::make_shared<BVServiceBlackjack>(path, seats, 0, 5);
                         // The harness and the fixture share this one object, so the test can
                         // compare clients with the very dealer that answers them.
                         return dealer;
                     },
                     BVServiceBlackjack::kConvention};

    std::shared_ptr<BVMBlackjack> model(size_t k) { return h.seats[k]->as<BVABlackjack>()->model(); }
    void send(size_t k, const std::string& action, int32_t coins = -1)
    {
        // The turn is built and sent inside the seat's own with(), for the place that seat holds.
        // Negative coins leave the attribute out, as for a deal or a stand.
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
        // Seats and state are taken once, so all clients are measured against the same picture.
        // Call this only after h.quiet(), when the clients have caught up.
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
                // Hands are compared only in play. Ids are joined by commas without spaces, so
                // cards 13 and 6 must read "13,6", and an empty hand must read as an empty string.
                if (state == "game") {
                    std::string cards;
                    for (size_t i = 0; i < s.cards.size(); ++i)
                        cards += (i ? "," : "") + std::to_string(s.cards[i]);
                    EXPECT_EQ(seat->m_cards, cards) << when << " client " << k << " seat " << pid;
                }
            }
            // Compared with client 0, not with the service: this shows that the clients agree
            // among themselves.
            EXPECT_EQ(m->m_dealerCards, model(0)->m_dealerCards) << when << " client " << k;
            EXPECT_EQ(m->m_deckCurrent, dealer->shoeLeft()) << when << " client " << k;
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
        // Stakes of 10, 20 and 30 differ, so a stake booked on the wrong box shows up.
        send(k, "bet_add", 10 * static_cast<int32_t>(k + 1));
        ASSERT_TRUE(h.quiet());
        agree("bet " + std::to_string(k));
    }
    send(0, "deal");
    ASSERT_TRUE(h.quiet());
    agree("deal");
    // Each stands when offered, until the round is paid.
    for (int i = 0; i < 6 && dealer->state() != "finish"; ++i) {
        // Settling after each stand lets the next client in this same pass see a turn that has
        // just moved to it. The outer limit of 6 passes ends the loop even when no one is offered
        // a stand.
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
            // Gives text like "game | 0 turn ... | 1 - ...", each client followed by its own box's
            // actions. gtest evaluates the streamed message only when the assertion fails.
            out += " | " + std::to_string(k) + (seat->m_isTurnGame ? " turn " : " - ") + seat->m_actions;
        }
        return out;
    };
    ASSERT_EQ(dealer->state(), "finish") << why();
    agree("finish");
    // The next round opens once every player has said to go on.
    for (size_t k = 0; k < 3; ++k) {
        ASSERT_TRUE(model(k)->seatAt(static_cast<int32_t>(k) + 1)->isActionNewGame()) << k;
        // Checked before each answer, the third included, so two answers alone must not have
        // opened round 2.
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
        // The array is indexed by box and starts at zero, so client 1 must remember 0, 20, 0.
        mine[k] = 10 * static_cast<int32_t>(k + 1);
        EXPECT_EQ(model(k)->m_prevBets, mine) << k;
    }
}

} // namespace
} // namespace BV::Test
