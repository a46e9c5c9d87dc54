// The way back to the service's Durak and Bura tables after a drop: in the middle of a game
// (the table is rebuilt from the stored state and the client gets in step again), while the
// game is offered, and between games.
#include "tests/games/durak/ui/BVCardPlayClients.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <random>

namespace BV::Test {
namespace {

// A drop in the middle of the game (the client sleeps, the service's bots play on) and the way
// back, at either table: the handshake runs again and the service's context, which kept my
// seat, carries the game's stored state; the table view is rebuilt from it and shows my cards
// as the rules model holds them. Then the game goes on: once a state stored after a move
// proves my model holds what the other seats hold (the controller is in step again), the
// view still shows the model.
template <class Client, class Mover>
void dropAndComeBack(Client& w, const std::string& tablePath, const std::function<bool()>& dealt)
{
    ASSERT_TRUE(w.until(dealt)) << "no deal";
    w.run(2000);
    const bool before = w.client.with([&] { return distributed(w) && distributed(w)->m_recovered; });
    EXPECT_TRUE(before) << "in step before the drop";
    const std::string ready = tablePath + "/client_ready";
    const auto readies = w.sent(ready);
    w.client.with([&] { w.game()->onSleepTry(); });
    w.run(3000);
    w.client.with([&] { w.game()->onWake(); });
    // In the frame the context seats me again I hold its stored state, not yet proved.
    std::optional<bool> inStepAtEntry;
    ASSERT_TRUE(w.until([&] {
        if (w.sent(ready) <= readies || !w.adapter() || !w.adapter()->isPlayer())
            return false;
        inStepAtEntry = distributed(w) && distributed(w)->m_recovered;
        return true;
    })) << "no handshake again";
    EXPECT_FALSE(*inStepAtEntry) << "the context carried no stored state";
    EXPECT_EQ(w.sent(tablePath + "/waiter_to_player"), 1u) << "the seat was kept, not taken again";
    std::string shown, held;
    auto logTail = [&] {
        std::string tail;
        for (const auto& l : w.client.logs())
            if (l.find("ontext") != std::string::npos || l.find("eplace") != std::string::npos ||
                l.find("ecover") != std::string::npos || l.find("ake") != std::string::npos ||
                l.find("state_") != std::string::npos)
                tail += l.substr(0, 300) + "\n";
        return tail;
    };
    const bool rebuilt = w.until(
        [&] {
            shown = shownTable(w);
            held = modelTable(w);
            return held != "no model" && shown == held;
        },
        15000);
    ASSERT_TRUE(rebuilt) << "shown: " << shown << "\nheld:  " << held << "\n" << logTail();
    // The state the load proves is laid out on the table at once: the view shows it in the
    // frame the controller is in step again.
    Mover move;
    std::optional<std::pair<std::string, std::string>> atStep;
    w.until(
        [&] {
            if (auto* c = distributed(w); c && c->m_recovered) {
                atStep.emplace(shownTable(w), modelTable(w));
                return true;
            }
            move(w);
            return false;
        },
        30000);
    ASSERT_TRUE(atStep) << "never in step again\n" << logTail();
    EXPECT_EQ(atStep->first, atStep->second) << "in step again";
}

TEST(DurakPlay, ADropAndRejoinRebuildsTheTableWithTheCardsAsTheyWere)
{
    PlayClient w;
    ASSERT_TRUE(w.signIn());
    w.open(GameWindowClient::table(7));
    ASSERT_TRUE(w.until([&] { return w.seated(); }));
    ASSERT_TRUE(w.until([&] {
        auto a = w.adapter();
        return a && a->adapterMachine() && a->adapterMachine()->findState("state_adapter_game_offer");
    }));
    w.client.with([&] { w.adapter()->gameAccept(); });
    dropAndComeBack<PlayClient, DurakMover>(w, GameWindowClient::tablePath(7), [&] {
        auto* seat = w.mySeat();
        return seat && seat->m_hand && seat->m_hand->pieces().size() == 6;
    });
}

// A drop while the game is offered and not yet accepted: the way back finds the seat kept and
// the offer made again, and the game begins once I accept it.
TEST(DurakPlay, ADropWhileTheGameIsOfferedComesBackToTheOffer)
{
    PlayClient w;
    ASSERT_TRUE(w.signIn());
    w.open(GameWindowClient::table(7));
    ASSERT_TRUE(w.until([&] { return w.seated(); }));
    auto offered = [&] {
        auto a = w.adapter();
        return a && a->adapterMachine() && a->adapterMachine()->findState("state_adapter_game_offer");
    };
    ASSERT_TRUE(w.until(offered));
    const std::string ready = GameWindowClient::tablePath(7) + "/client_ready";
    const auto readies = w.sent(ready);
    w.client.with([&] { w.game()->onSleepTry(); });
    w.run(500);
    w.client.with([&] { w.game()->onWake(); });
    ASSERT_TRUE(w.until([&] { return w.sent(ready) > readies && w.adapter()->isPlayer(); })) << "no handshake again";
    ASSERT_TRUE(w.until(offered)) << "no offer again";
    EXPECT_EQ(w.sent(GameWindowClient::tablePath(7) + "/waiter_to_player"), 1u);
    w.client.with([&] { w.adapter()->gameAccept(); });
    EXPECT_TRUE(w.until([&] {
        auto* c = w.controller();
        return c && c->durak() && c->m_state == 2;
    })) << "the game did not begin";
}

// Between games, at a table of the service without its bots: the table keeps my seat across
// a sleep and the way back says so ("replace"): I am at the same place again without sitting
// down anew, and ready for the next game.
TEST(DurakPlay, ASleepBetweenGamesComesBackToTheSameSeat)
{
    GameWindowClient w;
    ASSERT_TRUE(w.signIn());
    const std::string path = GameWindowClient::tablePath(8);
    BVPackPeerTable* table = nullptr;
    for (auto& t : w.tables)
        if (t->path() == path)
            table = t.get();
    ASSERT_TRUE(table);
    w.open(GameWindowClient::table(8));
    ASSERT_TRUE(w.until([&] { return w.seated(); }));
    const auto before = table->config().players;
    ASSERT_TRUE(before.count(BVPackPeer::kUser));
    const auto readies = w.sent(path + "/client_ready");
    w.client.with([&] { w.game()->onSleepTry(); });
    w.run(500);
    w.client.with([&] { w.game()->onWake(); });
    ASSERT_TRUE(w.until([&] { return w.sent(path + "/client_ready") > readies && w.adapter()->isPlayer(); }));
    EXPECT_TRUE(w.until([&] { return static_cast<bool>(w.adapter()->adapterMachine()->findState("state_adapter_game_ready")); }))
        << "not ready for the next game";
    EXPECT_EQ(w.sent(path + "/waiter_to_player"), 1u);
    EXPECT_EQ(table->config().players, before);
}

TEST(BuraPlay, ADropAndRejoinRebuildsTheTableWithTheCardsAsTheyWere)
{
    BuraClient w;
    ASSERT_TRUE(w.sitAndAccept()) << "on top: " << w.topName();
    dropAndComeBack<BuraClient, BuraMover>(w, w.buraTable->path(), [&] {
        auto* seat = w.mySeat();
        return seat && seat->m_hand && seat->m_hand->pieces().size() == 3;
    });
}

} // namespace
} // namespace BV::Test
