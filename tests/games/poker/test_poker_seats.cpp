// Three players and a watcher at one hold'em table, each a whole client, the table's dealer as the
// harness's script: after every message every client holds the dealer's hand state, round, bank,
// table cards and every seat's stack, bet, state and button; each player knows its own hole cards
// only and the watcher none, until the showdown opens those still in.
#include "tests/games/poker/BVPokerTableScript.h"
#include "tests/seats/BVSeatsHarness.h"

#include "games/poker/BVAPoker.h"
#include "games/poker/BVMPoker.h"
#include "games/poker/BVMPokerPlace.h"

#include <gtest/gtest.h>

namespace BV::Test::Poker {
namespace {

using namespace Game::Poker;
using namespace Game::Poker::Place;

struct PokerSeats : ::testing::Test {
    std::shared_ptr<BVPokerTableScript> dealer;
    BVSeatsHarness h{4, "pokers_texas", [] { return std::make_shared<BVAPoker>(); },
                     [this](const std::string& path, const std::vector<int32_t>& users) {
                         // Seat 3 wins the showdown.
                         dealer = std::make_shared<BVPokerTableScript>(path, users, 3, 3);
                         return dealer;
                     },
                     BVPokerTableScript::kConvention, 1};

    std::shared_ptr<BVMPoker> model(size_t k) { return h.seats[k]->as<BVAPoker>()->poker(); }
    static constexpr size_t kWatcher = 3;

    static BVPokerState stateOf(const std::string& word)
    {
        if (word == "begin")
            return BVPokerStateBegin;
        if (word == "shop")
            return BVPokerStateShop;
        if (word == "finish")
            return BVPokerStateFinish;
        return BVPokerStateNone;
    }
    // Seat `pid`'s player sends a move as its own controller would.
    void play(int32_t pid, const char* action, int64_t coins = 0)
    {
        auto& s = *h.seats[static_cast<size_t>(pid - 1)];
        s.with([&] {
            auto* my = model(static_cast<size_t>(pid - 1))->seatMy();
            ASSERT_TRUE(my && my->id() == pid);
            const std::string a = action;
            if (a == "call")
                my->turnCall();
            else if (a == "check")
                my->turnCheck();
            else if (a == "fold")
                my->turnFold();
            else if (a == "bet")
                my->turnBet(coins);
        });
        ASSERT_TRUE(h.quiet());
    }
    void agree(const std::string& when)
    {
        const bool open = dealer->state() == "finish";
        for (size_t k = 0; k < h.seats.size(); ++k) {
            auto m = model(k);
            ASSERT_TRUE(m) << when;
            EXPECT_EQ(m->m_state, stateOf(dealer->state())) << when << " client " << k;
            if (dealer->state() == "shop") {
                EXPECT_EQ(m->m_round, dealer->round()) << when << " client " << k;
            }
            EXPECT_EQ(m->m_bank, dealer->bank()) << when << " client " << k;
            EXPECT_EQ(m->m_tableCards, dealer->board()) << when << " client " << k;
            for (const auto& [pid, s] : dealer->seats()) {
                auto* seat = m->seatById(pid);
                ASSERT_TRUE(seat) << when;
                const std::string where = when + " client " + std::to_string(k) + " seat " + std::to_string(pid);
                EXPECT_EQ(seat->gameBalance(), s.balance) << where;
                EXPECT_EQ(seat->bet(), s.bet) << where;
                EXPECT_EQ(seat->m_placeState == BVPokerPlaceStateFold, s.stat == "fold") << where;
                EXPECT_EQ(seat->hasButton(), pid == dealer->button()) << where;
                // Hole cards: mine only, everybody's still in at the showdown.
                const bool mine = k == static_cast<size_t>(pid - 1);
                const bool shown = mine || (open && showdown && s.stat == "game");
                EXPECT_EQ(seat->cards(), shown ? dealer->cards(pid) : std::string("0,0")) << where;
            }
        }
    }
    bool showdown = false;
    bool everyClientDealt()
    {
        for (size_t k = 0; k < h.seats.size(); ++k)
            if (!model(k) || model(k)->m_state != BVPokerStateShop)
                return false;
        return true;
    }
};

TEST_F(PokerSeats, AHandToTheShowdownAndTheNextHeardAlikeByEveryClient)
{
    ASSERT_TRUE(h.allSeated());
    ASSERT_TRUE(h.pumpAll([&] { return everyClientDealt(); }));
    ASSERT_TRUE(h.quiet());
    ASSERT_EQ(dealer->state(), "shop");
    agree("dealt");
    EXPECT_TRUE(h.seats[kWatcher]->with([&] { return h.seats[kWatcher]->adapter->isWatcher(); }));
    EXPECT_EQ(model(kWatcher)->seatMy(), nullptr);
    // Button 1, blinds 2 and 3: seat 1 acts first.
    ASSERT_EQ(dealer->turn(), 1);
    play(1, "call");
    agree("1 calls");
    play(2, "call");
    agree("2 completes");
    play(3, "check");
    agree("3 checks: the flop");
    ASSERT_EQ(dealer->round(), 2);
    // The flop: seat 2 bets, seat 3 calls, seat 1 folds.
    play(2, "bet", 400);
    agree("2 bets");
    play(3, "call");
    agree("3 calls");
    play(1, "fold");
    agree("1 folds: the turn");
    ASSERT_EQ(dealer->round(), 3);
    for (int32_t round : {3, 4}) {
        play(2, "check");
        agree("2 checks in " + std::to_string(round));
        showdown = round == 4;
        play(3, "check");
        agree("3 checks in " + std::to_string(round));
    }
    ASSERT_EQ(dealer->state(), "finish");
    EXPECT_EQ(dealer->seats().at(3).win, 3 * 200 + 2 * 400);
    // The table deals the next hand on its own: the button moves to seat 2, new cards for all.
    showdown = false;
    h.hear(dealer->nextHand().heard);
    ASSERT_TRUE(h.quiet());
    ASSERT_EQ(dealer->button(), 2);
    agree("the next hand");
    ASSERT_EQ(dealer->turn(), 2);
    play(2, "fold");
    agree("2 folds in the next hand");
}

TEST_F(PokerSeats, AFoldToOneEndsTheHandWithTheCardsKept)
{
    ASSERT_TRUE(h.allSeated());
    // Every client, the watcher too, holds the deal before the first move.
    ASSERT_TRUE(h.pumpAll([&] { return dealer->state() == "shop" && everyClientDealt(); }));
    ASSERT_TRUE(h.quiet());
    play(1, "fold");
    agree("1 folds");
    play(2, "fold");
    ASSERT_EQ(dealer->state(), "finish");
    agree("2 folds: 3 takes the blinds");
    EXPECT_EQ(dealer->seats().at(3).win, BVPokerTableScript::kSmall + BVPokerTableScript::kBig);
}

} // namespace
} // namespace BV::Test::Poker
