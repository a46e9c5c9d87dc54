// A whole Preference deal through the table view: a complete client signs in against the local
// service on loopback, sits down at its Preference table through the game screen, and plays the
// deal the service deals from its seed as a person does: the bid grid's arrows and bid button,
// the widow's two cards tapped to the discard, the contract window, then a tap on an offered
// card for each of its tricks, to the round result and the score sheet behind its button.
// Every wait is bounded in real time, as the network works on its own thread.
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
#include "model/users/BVMUser.h"
#include "game/framework/BVMGameUser.h"
#include "platform/scene/BVSceneProbe.h"
#include "ui/navigation/BVNavigatorBase.h"
#include "ui/navigation/BVVSceneBase.h"
#include "ui/templates/BVVPrefabStorage.h"
#include "ui/templates/BVVGameStorage.h"

#include "games/preference/views/BVVPref.h"
#include "games/preference/views/BVVPrefModals.h"
#include "games/preference/views/BVVPrefPlace.h"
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
using Modal::BVVPrefSelfGameRequest;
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
    bool tap(const Game::Cards::Card::BVMCardPtr& card)
    {
        auto v = card ? card->view() : nullptr;
        if (!dynamic_cast<Game::Cards::Card::BVVCard*>(v.get()))
            return false;
        client.with([&] { table()->onClick(dynamic_cast<Game::Cards::Card::BVVCard*>(v.get())); });
        return true;
    }
    bool swipe(const Game::Cards::Card::BVMCardPtr& card, int32_t direction)
    {
        auto v = card ? card->view() : nullptr;
        if (!dynamic_cast<Game::Cards::Card::BVVCard*>(v.get()))
            return false;
        client.with([&] { table()->onSwipe(dynamic_cast<Game::Cards::Card::BVVCard*>(v.get()), direction); });
        return true;
    }
    void sitDown()
    {
        client.with([] {
            Views::BVNavigatorBase::navigator()->gotoScene("BVSGame",
                                                           std::make_shared<Models::BVMTable>("preference", 1, 1));
        });
    }
    // The widow in my hand: two cards tapped to the discard, and the return-or-discard vote
    // answered when it asks (the automatic discard is off).
    ::testing::AssertionResult discardTwo()
    {
        if (!until([&] {
                auto* me = my();
                return me && model()->m_state == BVPrefStateSnos && me->m_hand->cardCountNoGap() == 12;
            }))
            return ::testing::AssertionFailure() << "no widow in my hand\n" << logTail();
        if (!tap(my()->m_hand->cardAt(0)) || !until([&] { return model()->m_lineField->cardCountNoGap() == 1; }))
            return ::testing::AssertionFailure() << "the first card did not go to the discard";
        if (!tap(my()->m_hand->cardAt(0)))
            return ::testing::AssertionFailure() << "no second card";
        until([&] { return shown<BVVPrefVote>() != nullptr || shown<BVVPrefBid>() != nullptr; });
        if (auto vote = client.with([&] { return shown<BVVPrefVote>(); }))
            if (!client.with([&] { return press(vote->m_button1); }))
                return ::testing::AssertionFailure() << "the discard vote";
        return ::testing::AssertionSuccess();
    }
    // The contract window, once open.
    std::shared_ptr<BVVPrefBid> contractWindow()
    {
        std::shared_ptr<BVVPrefBid> w;
        until([&] {
            w = shown<BVVPrefBid>();
            return w && w->m_buttonExitWithout3;
        });
        return w;
    }
    // Each trick, a tap on the first card the service offers from my hand, to the deal's end;
    // `before(trick)` is asked once the trick's offer is there.
    ::testing::AssertionResult playMyCards(const std::function<::testing::AssertionResult(int)>& before = nullptr)
    {
        for (int t = 0; t < 10; ++t) {
            std::vector<int32_t> cards;
            if (!until([&] {
                    cards = offered();
                    return !cards.empty() && my()->m_hand->cardFind(cards.front()) != nullptr &&
                           model()->m_roundField->cardCountNoGap() < 3;
                }))
                return ::testing::AssertionFailure() << "trick " << t << "\n" << logTail();
            if (before)
                if (auto r = before(t); !r)
                    return r << " (trick " << t << ")";
            if (!tap(my()->m_hand->cardFind(cards.front())))
                return ::testing::AssertionFailure() << "no card view, trick " << t;
            if (!until([&] {
                    auto now = offered();
                    return std::find(now.begin(), now.end(), cards.front()) == now.end();
                }))
                return ::testing::AssertionFailure() << "the card was not taken, trick " << t << "\n" << logTail();
        }
        return ::testing::AssertionSuccess();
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


// The deal's end: its round result, or the game's result when the game ends with the deal (the
// local service's game is one deal).
template <class P>
bool roundOver(P& p)
{
    return p.template shown<Game::BVVGameRoundResult>() != nullptr || p.template shown<Game::BVVGameResult>() != nullptr;
}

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
    if (auto vote = p.client.with([&] { return p.shown<BVVPrefVote>(); })) {
        ASSERT_TRUE(p.client.with([&] { return p.press(vote->m_button1); }));
    }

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
    ASSERT_TRUE(p.until([&] { return roundOver(p); })) << p.logTail();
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

    // The game ended with the deal: once the table has cleared after it, my seat's score box
    // and a sheet opened afresh still show the game's points, under the columns' headings and
    // the players' names.
    p.client.with([&] { sheet->onButtonCloseTouch(); });
    p.client.frames(200, 16);
    ASSERT_FALSE(p.client.with([&] { return p.model()->isGameRun(); }));
    EXPECT_EQ(p.my()->m_pulya, pulya[1]);
    EXPECT_EQ(p.my()->m_mountain, mountain[1]);
    auto* myView = p.client.with([&] { return dynamic_cast<Game::BVVGamePlace*>(p.table()->placeMy()); });
    ASSERT_TRUE(myView && myView->m_scoreGameLabel);
    EXPECT_TRUE(myView->m_scoreGameLabel->node()->activeInHierarchy());
    EXPECT_EQ(myView->m_scoreGameLabel->text(), std::to_string(p.my()->m_scoreGame));
    ASSERT_TRUE(p.client.with([&] { return p.press(button->component<Platform::BVButton>()); }));
    ASSERT_TRUE(p.until([&] { return (sheet = p.shown<BVVPrefPulya>()) != nullptr; })) << p.logTail();
    EXPECT_EQ(sheet->m_scoreD->text(), std::to_string(p.my()->m_scoreGame));
    found = false;
    for (const auto& line : sheet->m_cells[0])
        for (const auto& cell : line)
            found = found || (cell && cell->text() == mine);
    EXPECT_TRUE(found) << "my " << (pulya[1] ? "pool" : "mountain") << " " << mine << " on the sheet after the game";
    struct Heading {
        size_t column;
        const char* text;
    };
    for (size_t sec = 0; sec < 3; ++sec)
        for (auto [column, text] : std::initializer_list<Heading>{
                 {0, "Pool"}, {1, "Hill"}, {2, "Left"}, {3, "Right"}})
            EXPECT_EQ(sheet->m_headings[sec][column]->text(), text) << "section " << sec;
    auto me = p.my()->m_user ? p.my()->m_user->m_user : nullptr;
    ASSERT_TRUE(me && me->nick());
    EXPECT_EQ(sheet->m_names[0]->text(), *me->nick());
    EXPECT_EQ(sheet->m_pulyaDlinaCaption->text(), "Pool length");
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
    ASSERT_TRUE(p.until([&] { return roundOver(p); })) << p.logTail();
    const auto [left, right] = p.pref.withDeal([](const BVServicePrefDeal& d) {
        return std::make_pair(d.whistLeft()[1], d.whistRight()[1]);
    });
    EXPECT_EQ(p.my()->m_whistLeft, left);
    EXPECT_EQ(p.my()->m_whistRight, right);
}

// Misere open in the offer: I bid it on the grid, take the widow and lay two cards off, fix
// the misere in the contract window (no arrow leads anywhere from it), both defenders catch it,
// and I play it through without trump to the round result.
TEST(PrefPlayRoad, TheClientBidsMisereAndPlaysItOut)
{
    PrefPlay p;
    p.pref.setLine(BVServicePrefDeal::Line::Misere);
    ASSERT_TRUE(p.signIn());
    p.sitDown();
    std::shared_ptr<BVVPrefBid> grid;
    ASSERT_TRUE(p.until([&] { return (grid = p.shown<BVVPrefBid>()) != nullptr; })) << p.logTail();
    EXPECT_TRUE(grid->m_buttonMisere->interactable());
    EXPECT_TRUE(grid->m_buttonMisereNoPrikup->interactable());
    ASSERT_TRUE(p.client.with([&] { return p.press(grid->m_buttonMisere); }));

    ASSERT_TRUE(p.discardTwo());
    auto contract = p.contractWindow();
    ASSERT_TRUE(contract) << p.logTail();
    EXPECT_EQ(contract->m_bidValue, BVPrefOrderMisere);
    for (const auto& arrow : {contract->m_buttonRangUp, contract->m_buttonRangDown, contract->m_buttonSuitUp,
                              contract->m_buttonSuitDown})
        EXPECT_FALSE(arrow && arrow->interactable());
    ASSERT_TRUE(p.client.with([&] { return p.press(contract->m_buttonBid); }));

    ASSERT_TRUE(p.until([&] {
        auto m = p.model();
        return m->m_state == BVPrefStateGame && m->m_gameType == BVPrefGameTypeMisere;
    })) << p.logTail();
    ASSERT_TRUE(p.playMyCards());
    ASSERT_TRUE(p.until([&] { return roundOver(p); })) << p.logTail();
    const auto [declarer, tricks, pulya, mountain] = p.pref.withDeal([](const BVServicePrefDeal& d) {
        return std::make_tuple(d.declarer(), d.tricks(), d.pulya(), d.mountain());
    });
    EXPECT_EQ(declarer, 1u);
    EXPECT_EQ(pulya[1] + mountain[1], tricks[1] == 0 ? 10 : 10 * tricks[1]);
    EXPECT_EQ(p.my()->m_pulya, pulya[1]);
    EXPECT_EQ(p.my()->m_mountain, mountain[1]);
}

// Everyone passes: the deal is played all-pass. The widow's cards are turned one at each of the
// first two tricks and lie on the table while the trick is played; every trick taken goes on
// its taker's mountain.
TEST(PrefPlayRoad, EveryonePassesAndTheClientPlaysTheAllPassDeal)
{
    PrefPlay p;
    p.pref.setLine(BVServicePrefDeal::Line::AllPass);
    ASSERT_TRUE(p.signIn());
    p.sitDown();
    std::shared_ptr<BVVPrefBid> grid;
    ASSERT_TRUE(p.until([&] { return (grid = p.shown<BVVPrefBid>()) != nullptr; })) << p.logTail();
    // The first seat passed: I may open at the lowest bid, or at misere.
    EXPECT_EQ(grid->m_bidValue, BVPrefOrder6Pik);
    EXPECT_TRUE(grid->m_buttonMisere->interactable());
    ASSERT_TRUE(p.client.with([&] { return p.press(grid->m_buttonPass); }));

    ASSERT_TRUE(p.until([&] {
        auto m = p.model();
        return m->m_state == BVPrefStateGame && m->m_gameType == BVPrefGameTypeRaspasy;
    })) << p.logTail();
    const auto widow = p.pref.withDeal([](const BVServicePrefDeal& d) { return d.widow(); });
    ASSERT_EQ(widow.size(), 2u);
    ASSERT_TRUE(p.playMyCards([&](int trick) {
        if (trick >= 2)
            return ::testing::AssertionSuccess();
        const int32_t id = widow[static_cast<size_t>(trick)];
        if (!p.until([&] { return p.model()->m_prikup->cardFind(id) != nullptr; }))
            return ::testing::AssertionFailure() << "the widow's card " << id << " is not turned";
        return ::testing::AssertionSuccess();
    }));
    ASSERT_TRUE(p.until([&] { return roundOver(p); })) << p.logTail();
    const auto [type, tricks, mountain] = p.pref.withDeal([](const BVServicePrefDeal& d) {
        return std::make_tuple(d.playType(), d.tricks(), d.mountain());
    });
    EXPECT_EQ(type, BVPrefGameTypeRaspasy);
    EXPECT_EQ(tricks[0] + tricks[1] + tricks[2], 10);
    EXPECT_EQ(mountain[1], tricks[1]);
    EXPECT_EQ(p.my()->m_mountain, mountain[1]);
    EXPECT_EQ(p.model()->m_prikup->cardCountNoGap(), 0);
}

// Declaring seven clubs, I am offered to claim the tricks: the red button of my seat opens the
// claim window at its first variant (seven tricks), its up arrow shows eight, and its ok sends
// that claim; the defenders accept and the deal ends with the tricks as claimed.
TEST(PrefPlayRoad, TheDeclaringClientClaimsTheTricksThroughItsSeatsButton)
{
    PrefPlay p;
    p.pref.setLine(BVServicePrefDeal::Line::Claim);
    ASSERT_TRUE(p.signIn());
    p.sitDown();
    std::shared_ptr<BVVPrefBid> grid;
    ASSERT_TRUE(p.until([&] { return (grid = p.shown<BVVPrefBid>()) != nullptr; })) << p.logTail();
    // Misere stays locked here.
    EXPECT_FALSE(grid->m_buttonMisere->interactable());
    ASSERT_TRUE(p.client.with([&] { return p.press(grid->m_buttonRangUp); }));
    ASSERT_TRUE(p.client.with([&] { return p.press(grid->m_buttonBid); }));
    ASSERT_TRUE(p.discardTwo());
    auto contract = p.contractWindow();
    ASSERT_TRUE(contract) << p.logTail();
    ASSERT_TRUE(p.client.with([&] { return p.press(contract->m_buttonBid); }));

    // My first card's offer carries the claim: the red button shows on my seat.
    std::shared_ptr<Place::BVVPrefPlaceMy> seat;
    ASSERT_TRUE(p.until([&] {
        for (auto& s : p.client.scene().root()->componentsInChildren<Place::BVVPrefPlaceMy>(false))
            seat = s;
        return seat && seat->m_buttonRed && seat->m_buttonRed->node()->activeInHierarchy() &&
               !p.my()->m_selfGameVariants.value_or(std::vector<int32_t>{}).empty();
    })) << p.logTail();
    EXPECT_EQ(p.my()->m_selfGameOrder, BVPrefOrder7Tref);
    ASSERT_TRUE(p.client.with([&] { return p.press(seat->m_buttonRed); }));
    std::shared_ptr<BVVPrefSelfGameRequest> request;
    ASSERT_TRUE(p.until([&] { return (request = p.shown<BVVPrefSelfGameRequest>()) != nullptr; })) << p.logTail();
    EXPECT_EQ(request->m_vzyatka->text(), std::to_string(BVPrefSelfGameTake7));
    EXPECT_FALSE(request->m_buttonDown->interactable());
    ASSERT_TRUE(p.client.with([&] { return p.press(request->m_buttonUp); }));
    EXPECT_EQ(request->m_vzyatka->text(), std::to_string(BVPrefSelfGameTake8));
    ASSERT_TRUE(p.client.with([&] { return p.press(request->m_buttonOk); }));

    ASSERT_TRUE(p.until([&] { return roundOver(p); })) << p.logTail();
    const auto [claimed, tricks, pulya] = p.pref.withDeal([](const BVServicePrefDeal& d) {
        return std::make_tuple(d.claimed(), d.tricks(), d.pulya());
    });
    EXPECT_EQ(claimed, BVPrefSelfGameTake8);
    EXPECT_EQ(tricks[1], 8);
    EXPECT_EQ(tricks[0] + tricks[1] + tricks[2], 10);
    EXPECT_EQ(p.my()->m_pulya, pulya[1]);
    EXPECT_GT(pulya[1], 0);
}

} // namespace
} // namespace BV::Test
