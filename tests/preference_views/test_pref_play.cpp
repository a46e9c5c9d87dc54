// A whole Preference deal through the table view: a complete client signs in against the local
// service on loopback, sits down at its Preference table through the game screen, and plays the
// deal the service deals from its seed as a person does: the bid grid's arrows and bid button,
// the widow's two cards tapped to the discard, the contract window, then a tap on an offered
// card for each of its tricks, to the round result and the score sheet behind its button.
// Every wait is bounded in real time, as the network works on its own thread.
// The client, the window and the game views first: their types name BV::Common before the
// card toolkit (under the Preference views) opens BV::Game::Common.
#include "tests/app/test_shell_client.h"
#include "tests/service/BVServicePref.h"
#include "tests/support/BVPackPeer.h"
#include "tests/support/BVPackPeerLobby.h"
#include "tests/support/BVPackPeerTableJoin.h"

#include "app/BVApplicationLobbyRoad.h"
#include "game/adapters/BVAdapterCore.h"
#include "game/views/BVVGameResult.h"
#include "game/window/BVSGame.h"
#include "game/window/BVVGameWindow.h"
#include "model/tables/BVMTable.h"
#include "platform/scene/BVSceneProbe.h"
#include "ui/navigation/BVNavigatorBase.h"
#include "ui/navigation/BVVSceneBase.h"
#include "ui/templates/BVVPrefabStorage.h"

#include "games/preference/views/BVVPref.h"
#include "games/preference/views/BVVPrefModals.h"
#include "games/preference/BVAPref.h"
#include "games/preference/BVMPref.h"
#include "game/cards/views/BVVCard.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace BV::Test {
namespace {

using namespace Game::Pref;
using Modal::BVVPrefBid;
using Modal::BVVPrefPulya;
using Modal::BVVPrefVote;

struct PrefPlay {
    BVPackPeer service;
    BVPackPeerLobby lobby{service};
    BVPackPeerTableJoin joins{service};
    BVServicePref pref{service, joins};
    ShellClient client{"pref"};

    PrefPlay()
    {
        std::filesystem::create_directories(client.dataPath());
        std::ofstream(client.dataPath() / "app.global.config") << service.globalDocument();
        client.frame();
        client.with([] {
            BVAPref::registerController();
            auto storage = std::make_shared<Views::BVVGameStorage>();
            auto game = std::make_shared<Views::BVGame>();
            game->gameName = "preference";
            game->m_gameAdapterName = BVAPref::kClassName;
            game->GameView = BVVPref::registerTemplate();
            storage->games.push_back(game);
            storage->create();
            Views::BVVGameStorage::setInstance(storage);
        });
    }

    bool until(const std::function<bool()>& pred, int64_t wallMs = 15000)
    {
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(wallMs);
        while (!client.with(pred)) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            client.frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    bool signIn()
    {
        std::unique_ptr<Modules::BVApplicationLobbyRoad> road;
        return until([&] {
            if (!road)
                road = std::make_unique<Modules::BVApplicationLobbyRoad>(client.scene(),
                                                                         Modules::BVApplicationLobbyRoad::Goal::signIn);
            road->step();
            auto* nav = Views::BVNavigatorBase::navigator();
            return road->arrived() && nav && nav->noAnimPlaying();
        });
    }
    // Under the client's runtime, so that a test's own line may ask too.
    std::shared_ptr<Game::BVVGameWindow> window()
    {
        return client.with([] {
            auto* nav = Views::BVNavigatorBase::navigator();
            auto* game = nav ? dynamic_cast<Game::BVSGame*>(nav->LastSceneInStack()) : nullptr;
            return game ? game->gameWindow() : nullptr;
        });
    }
    std::shared_ptr<BVVPref> table()
    {
        auto w = window();
        return w ? std::dynamic_pointer_cast<BVVPref>(w->gameView()) : nullptr;
    }
    std::shared_ptr<BVMPref> model()
    {
        auto t = table();
        return t ? t->pref() : nullptr;
    }
    BVMPrefPlaceMy* my()
    {
        auto m = model();
        return m ? client.with([&] { return m->seatMy(); }) : nullptr;
    }
    // The window of that class on screen, once its show has finished.
    template <class T>
    std::shared_ptr<T> shown()
    {
        for (auto& w : client.scene().root()->componentsInChildren<T>(false))
            if (w->node() && w->node()->activeInHierarchy() && w->isShowModal())
                return w;
        return nullptr;
    }
    bool press(const std::shared_ptr<Platform::BVButton>& b)
    {
        return b && b->interactable() && Platform::BVSceneProbe(client.scene()).press(b->node());
    }
    // A tap and a swipe on a card's own view, as the table's touch layer hands them on.
    bool tap(const Game::Common::Card::BVMCardPtr& card)
    {
        auto v = card ? card->view() : nullptr;
        if (!dynamic_cast<Game::Common::Card::BVVCard*>(v.get()))
            return false;
        client.with([&] { table()->onClick(dynamic_cast<Game::Common::Card::BVVCard*>(v.get())); });
        return true;
    }
    bool swipe(const Game::Common::Card::BVMCardPtr& card, int32_t direction)
    {
        auto v = card ? card->view() : nullptr;
        if (!dynamic_cast<Game::Common::Card::BVVCard*>(v.get()))
            return false;
        client.with([&] { table()->onSwipe(dynamic_cast<Game::Common::Card::BVVCard*>(v.get()), direction); });
        return true;
    }
    std::vector<int32_t> offered()
    {
        return pref.withDeal([](const BVServicePrefDeal& d) { return d.offered(); });
    }
    std::string logTail()
    {
        std::string out;
        auto logs = client.logs();
        for (size_t i = logs.size() > 40 ? logs.size() - 40 : 0; i < logs.size(); ++i)
            out += logs[i] + "\n";
        return out;
    }
};

TEST(PrefPlayRoad, TheClientBidsDiscardsAndPlaysAWholeDealThroughTheTableView)
{
    PrefPlay p;
    ASSERT_TRUE(p.signIn());
    p.client.with([] {
        Views::BVNavigatorBase::navigator()->gotoScene("BVSGame",
                                                       std::make_shared<Models::BVMTable>("preference", 1, 1));
    });

    // Seated, the game begun and dealt: the bid grid opens above my first offer (six clubs).
    std::shared_ptr<BVVPrefBid> grid;
    ASSERT_TRUE(p.until([&] { return (grid = p.shown<BVVPrefBid>()) != nullptr; })) << p.logTail();
    EXPECT_EQ(grid->m_bidValue, BVPrefOrder6Tref);
    ASSERT_TRUE(p.window());
    ASSERT_TRUE(p.table());
    ASSERT_TRUE(p.model());
    ASSERT_TRUE(p.my());
    EXPECT_EQ(p.my()->m_hand->cardCountNoGap(), 10);
    // One rank up is seven clubs; the bid button sends it.
    ASSERT_TRUE(p.client.with([&] { return p.press(grid->m_buttonRangUp); }));
    EXPECT_EQ(grid->m_bidValue, BVPrefOrder7Tref);
    ASSERT_TRUE(p.client.with([&] { return p.press(grid->m_buttonBid); }));

    // The others pass: the widow comes into my hand and I tap two cards to the discard.
    ASSERT_TRUE(p.until([&] {
        auto* my = p.my();
        return my && p.model()->m_state == BVPrefStateSnos && my->m_hand->cardCountNoGap() == 12;
    })) << p.logTail();
    EXPECT_TRUE(p.my()->m_declarer);
    ASSERT_TRUE(p.tap(p.my()->m_hand->cardAt(0)));
    ASSERT_TRUE(p.until([&] { return p.model()->m_lineField->cardCountNoGap() == 1; }));
    ASSERT_TRUE(p.tap(p.my()->m_hand->cardAt(0)));
    // Without the automatic discard the return-or-discard vote asks first.
    p.until([&] { return p.shown<BVVPrefVote>() != nullptr || p.shown<BVVPrefBid>() != nullptr; });
    if (auto vote = p.client.with([&] { return p.shown<BVVPrefVote>(); }))
        ASSERT_TRUE(p.client.with([&] { return p.press(vote->m_button1); }));

    // The contract window opens at my bid; its bid button fixes seven clubs.
    std::shared_ptr<BVVPrefBid> contract;
    ASSERT_TRUE(p.until([&] {
        contract = p.shown<BVVPrefBid>();
        return contract && contract->m_buttonExitWithout3;
    })) << p.logTail();
    EXPECT_EQ(contract->m_bidValue, BVPrefOrder7Tref);
    EXPECT_EQ(p.my()->m_hand->cardCountNoGap(), 10);
    ASSERT_TRUE(p.client.with([&] { return p.press(contract->m_buttonBid); }));

    // The defenders answer; each trick I tap the first card the service offers me.
    ASSERT_TRUE(p.until([&] { return p.model()->m_state == BVPrefStateGame; })) << p.logTail();
    for (int t = 0; t < 10; ++t) {
        std::vector<int32_t> cards;
        ASSERT_TRUE(p.until([&] {
            cards = p.offered();
            // A person waits for the last trick to be taken off the table.
            return !cards.empty() && p.my()->m_hand->cardFind(cards.front()) != nullptr &&
                   p.model()->m_roundField->cardCountNoGap() < 3;
        })) << "trick " << t << "\n" << p.logTail();
        ASSERT_TRUE(p.tap(p.my()->m_hand->cardFind(cards.front()))) << "trick " << t;
        ASSERT_TRUE(p.until([&] {
            auto now = p.offered();
            return std::find(now.begin(), now.end(), cards.front()) == now.end();
        })) << "trick " << t;
    }

    // The round result shows; the score sheet behind its button holds the server's columns.
    ASSERT_TRUE(p.until([&] { return p.shown<Game::BVVGameRoundResult>() != nullptr; })) << p.logTail();
    const auto [tricks, pulya, mountain] = p.pref.withDeal([](const BVServicePrefDeal& d) {
        return std::make_tuple(d.tricks(), d.pulya(), d.mountain());
    });
    EXPECT_EQ(tricks[0] + tricks[1] + tricks[2], 10);
    EXPECT_EQ(p.my()->m_pulya, pulya[1]);
    EXPECT_EQ(p.my()->m_mountain, mountain[1]);
    if (auto r = p.client.with([&] { return p.shown<Game::BVVGameRoundResult>(); }))
        p.client.with([&] { r->hideModal(); });
    auto button = p.client.with([&] { return p.table()->m_pulyaButton; });
    ASSERT_TRUE(button);
    ASSERT_TRUE(p.client.with([&] { return p.press(button->component<Platform::BVButton>()); }));
    std::shared_ptr<BVVPrefPulya> sheet;
    ASSERT_TRUE(p.until([&] { return (sheet = p.shown<BVVPrefPulya>()) != nullptr; })) << p.logTail();
    EXPECT_EQ(sheet->m_scoreD->text(), std::to_string(p.my()->m_scoreGame));
    const std::string mine = pulya[1] ? std::to_string(pulya[1]) : std::to_string(mountain[1]);
    bool found = false;
    for (const auto& line : sheet->m_cells[0])
        for (const auto& cell : line)
            found = found || (cell && cell->text() == mine);
    EXPECT_TRUE(found) << "my " << (pulya[1] ? "pool" : "mountain") << " " << mine << " on the sheet";
}

// The other side of the deal: I pass in the grid, whist in the vote and choose open play; the
// passer's hand lies open, and I play its cards with a sideways swipe (the phone is upright)
// and mine with a tap, to the round result.
TEST(PrefPlayRoad, TheClientWhistsOpenAndPlaysThePassersHandBySwipes)
{
    PrefPlay p;
    ASSERT_TRUE(p.signIn());
    p.client.with([] {
        Views::BVNavigatorBase::navigator()->gotoScene("BVSGame",
                                                       std::make_shared<Models::BVMTable>("preference", 1, 1));
    });
    std::shared_ptr<BVVPrefBid> grid;
    ASSERT_TRUE(p.until([&] { return (grid = p.shown<BVVPrefBid>()) != nullptr; })) << p.logTail();
    ASSERT_TRUE(p.client.with([&] { return p.press(grid->m_buttonPass); }));

    // The opener plays six spades; the vote asks me to whist or pass.
    std::shared_ptr<BVVPrefVote> vote;
    ASSERT_TRUE(p.until([&] {
        vote = p.shown<BVVPrefVote>();
        return vote && vote->m_voteType == BVVPrefVote::BVPrefVoteTypeWhistOrPass;
    })) << p.logTail();
    ASSERT_TRUE(p.client.with([&] { return p.press(vote->m_button1); }));
    ASSERT_TRUE(p.until([&] {
        vote = p.shown<BVVPrefVote>();
        return vote && vote->m_voteType == BVVPrefVote::BVPrefVoteTypeOpenOrClose;
    })) << p.logTail();
    ASSERT_TRUE(p.client.with([&] { return p.press(vote->m_button1); }));

    ASSERT_TRUE(p.until([&] {
        auto m = p.model();
        return m && m->m_state == BVPrefStateGame && m->getPassPlace() && m->m_gameType == BVPrefGameTypeOpen;
    })) << p.logTail();
    int swipes = 0;
    for (int t = 0; t < 20; ++t) {
        std::vector<int32_t> cards;
        BVMPrefPlaceBase* from = nullptr;
        ASSERT_TRUE(p.until([&] {
            cards = p.offered();
            if (cards.empty() || p.model()->m_roundField->cardCountNoGap() > 2)
                return false;
            auto* passer = p.model()->getPassPlace();
            from = p.my()->m_hand->cardFind(cards.front()) ? static_cast<BVMPrefPlaceBase*>(p.my())
                   : passer && passer->m_hand->cardFind(cards.front()) ? passer
                                                                       : nullptr;
            return from != nullptr;
        })) << "card " << t << "\n" << p.logTail();
        auto card = p.client.with([&] { return from->m_hand->cardFind(cards.front()); });
        if (from == p.my()) {
            ASSERT_TRUE(p.tap(card)) << "card " << t;
        } else {
            ++swipes;
            ASSERT_TRUE(p.swipe(card, Game::BVVGame::BVVSwipeLeft)) << "card " << t;
        }
        ASSERT_TRUE(p.until([&] {
            auto now = p.offered();
            return std::find(now.begin(), now.end(), cards.front()) == now.end();
        })) << "card " << t << " of " << (from == p.my() ? "my hand" : "the passer's") << "\n" << p.logTail();
        if (p.pref.withDeal([](const BVServicePrefDeal& d) { return d.over(); }))
            break;
    }
    EXPECT_GT(swipes, 0) << "the passer's cards were played by swipes";
    ASSERT_TRUE(p.until([&] { return p.shown<Game::BVVGameRoundResult>() != nullptr; })) << p.logTail();
    const auto [left, right] = p.pref.withDeal([](const BVServicePrefDeal& d) {
        return std::make_pair(d.whistLeft()[1], d.whistRight()[1]);
    });
    EXPECT_EQ(p.my()->m_whistLeft, left);
    EXPECT_EQ(p.my()->m_whistRight, right);
}

} // namespace
} // namespace BV::Test
