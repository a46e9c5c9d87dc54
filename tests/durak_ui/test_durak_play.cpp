// A whole game at the service's table: a complete client of the durak edition signs in, sits
// down at a Durak (Bura) table on loopback, and the service's bots take the other seat; the
// client accepts the offer and plays one of its own legal moves whenever it has one, through
// its rules model as its table view would, until the game's result modal shows. Every wait is
// bounded in real time, as the network works on its own thread.
// The harness first: its types name BV::Common before the card toolkit opens BV::Game::Common.
#include "tests/game_window/BVGameWindowFixture.h"
#include "tests/service/BVServiceBots.h"

#include "game/views/BVVGame.h"
#include "games/durak/BVVDurakPlace.h"
#include "game/views/BVVGameResult.h"
#include "game/views/BVVGameTemplates.h"
#include "games/bura/BVABura.h"
#include "games/bura/BVMBura.h"
#include "games/bura/BVBuraRecords.h"
#include "games/bura/BVVBuraView.h"
#include "games/durak/BVADurak.h"
#include "games/durak/BVDurakRecords.h"
#include "games/durak/BVMDurak.h"
#include "games/durak/BVVDurakView.h"
#include "model/tables/BVMTable.h"
#include "platform/scene/BVScene.h"
#include "platform/scene/BVSceneProbe.h"
#include "ui/templates/BVVPrefabStorage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <random>

namespace BV::Test {
namespace {

using Game::Durak::BVADurak;

bool shownOnScreen(const std::shared_ptr<Platform::BVComponent>& c)
{
    return c && c->node() && c->node()->activeInHierarchy();
}

struct PlayClient : GameWindowClient {
    BVServiceBots bots{service};
    PlayClient()
    {
        bots.setPause(0);
        bots.addTable(*tables.front());
        client.with([] {
            Game::Durak::BVVDurakView::registerTemplate();
            if (auto d = Views::BVVGameStorage::getGameDescription(kHandle))
                d->GameView = Game::BVVGameTemplates::registerGameView(Game::Durak::BVVDurakView::templateName);
        });
    }
    // The client's own controller, once its table view is linked to it.
    BVADurak* controller()
    {
        auto w = window();
        auto view = w ? std::dynamic_pointer_cast<Game::BVVGame>(w->gameView()) : nullptr;
        return view ? dynamic_cast<BVADurak*>(view->adapterHelper()) : nullptr;
    }
    bool resultShown()
    {
        auto r = client.scene().root()->componentInChildren<Game::BVVGameResult>(false);
        return r && r->node() && r->node()->activeInHierarchy();
    }
    Game::Durak::BVVDurakPlaceMy* mySeat()
    {
        auto w = window();
        auto view = w ? std::dynamic_pointer_cast<Game::BVVGame>(w->gameView()) : nullptr;
        return view ? dynamic_cast<Game::Durak::BVVDurakPlaceMy*>(view->placeMy()) : nullptr;
    }
};

TEST(DurakPlay, TheClientPlaysAGameAgainstTheServiceBotsToItsResult)
{
    PlayClient w;
    ASSERT_TRUE(w.signIn());
    w.open(GameWindowClient::table(7));
    ASSERT_TRUE(w.until([&] { return w.seated(); })) << "on top: " << w.topName();
    // The bot sits down and the table offers the game; the client accepts it.
    ASSERT_TRUE(w.until([&] {
        auto a = w.adapter();
        return a && a->adapterMachine() && a->adapterMachine()->findState("state_adapter_game_offer");
    })) << "no offer";
    w.client.with([&] { w.adapter()->gameAccept(); });
    ASSERT_TRUE(w.until([&] {
        auto* c = w.controller();
        return c && c->durak() && c->m_state == 2;
    })) << "the game did not begin";

    std::mt19937 rng(5);
    std::string seen;
    auto sentAt = std::chrono::steady_clock::now();
    std::vector<std::string> buttonsWrong;
    int pressedRed = 0, pressedGreen = 0;
    const bool ended = w.until(
        [&] {
            if (w.resultShown())
                return true;
            auto* c = w.controller();
            auto m = c ? c->durak() : nullptr;
            if (!m || c->m_state != 2)
                return false;
            const auto state = m->saveRecoverData()->toString();
            // A move refused because the bot's came first changes nothing: a while later, another.
            const auto now = std::chrono::steady_clock::now();
            if (state == seen && now - sentAt < std::chrono::milliseconds(1500))
                return false;
            auto place = m->placeMy();
            if (!place)
                return false;
            auto moves = m->table().legalMoves(place->id() - 1);
            if (moves.empty())
                return false;
            // A try again in the same state (my last move was refused) finds my buttons blocked
            // until the next step, as the seat keeps them: the move goes as a record then.
            const bool retry = state == seen;
            seen = state;
            sentAt = now;
            const auto move = moves[std::uniform_int_distribution<size_t>(0, moves.size() - 1)(rng)];
            auto* seat = retry ? nullptr : w.mySeat();
            const bool takeAllowed = std::any_of(moves.begin(), moves.end(),
                                                 [](const auto& mv) { return mv.kind == Game::Durak::BVDurakMove::Take; });
            // The red button shows exactly when the rules let me take an attack I have not beaten.
            const bool red = takeAllowed && m->table().hasUnbeaten();
            if (seat && seat->m_buttonRed && shownOnScreen(seat->m_buttonRed) != red)
                buttonsWrong.push_back("take " + std::to_string(red) + " in " + state);
            // A take or a pass is made with its button, as a person makes it.
            if (seat && move.kind == Game::Durak::BVDurakMove::Take && red) {
                ++pressedRed;
                Platform::BVSceneProbe(w.client.scene()).press(seat->m_buttonRed->node());
            } else if (seat && move.kind == Game::Durak::BVDurakMove::Pass && shownOnScreen(seat->m_buttonGreen) &&
                       !seat->m_phaseEnd) {
                ++pressedGreen;
                Platform::BVSceneProbe(w.client.scene()).press(seat->m_buttonGreen->node());
            } else {
                c->gameSendAll(Game::Durak::BVDurakRecords::move(move));
            }
            return false;
        },
        60000);
    if (!ended) {
        auto logs = w.client.logs();
        std::string tail;
        for (const auto& l : logs)
            tail += l + "\n";
        ADD_FAILURE() << "no result modal; on top: " << w.topName() << "\n" << tail;
        return;
    }
    // The bot's seat is taken by the service's first bot, and the table knows both players.
    auto k = w.tables.front()->config();
    EXPECT_EQ(k.players.size(), 2u);
    EXPECT_TRUE(k.players.count(101));
    EXPECT_NE(w.client.with([&] { return w.controller() ? w.controller()->m_state : -1; }), 2) << "the game is over";
    EXPECT_TRUE(buttonsWrong.empty()) << buttonsWrong.size() << " wrong, first: " << buttonsWrong.front();
    EXPECT_GT(pressedRed + pressedGreen, 0) << "the game was played with the seat's buttons too";
}

// The same client at a Bura table: rounds open by the table's own vote after each round's end.
struct BuraClient : GameWindowClient {
    static constexpr const char* kBura = "bura";
    std::unique_ptr<BVPackPeerTable> buraTable; // outlives the bots that play at it
    BVServiceBots bots{service};
    BuraClient()
    {
        BVPackPeerTable::Config k;
        k.handle = kBura;
        k.room = 1;
        k.id = 7;
        k.places = 2;
        k.gameId = 2;
        k.convention = "<convention bet=\"100\" private=\"0\" places=\"2\" turntime=\"30\" roundtime=\"300\" maxscore=\"2\"/>";
        buraTable = std::make_unique<BVPackPeerTable>(service, k);
        buraTable->admitOnly(joins.admission());
        joins.addTable(buraTable->path());
        lobby.setTable("/bura/1", 7, {BVPackPeerLobby::desc(2, "", 100)});
        bots.setPause(0);
        bots.addTable(*buraTable);
        client.with([] {
            Game::Bura::BVABura::registerController();
            auto storage = Views::BVVGameStorage::getInstance();
            auto game = std::make_shared<Views::BVGame>();
            game->gameName = kBura;
            game->m_gameAdapterName = Game::Bura::BVABura::kClassName;
            game->GameView = Game::BVVGameTemplates::registerGameView(Game::Bura::BVVBuraView::templateName);
            storage->games.push_back(game);
            storage->create();
        });
    }
    Game::Bura::BVABura* controller()
    {
        auto w = window();
        auto view = w ? std::dynamic_pointer_cast<Game::BVVGame>(w->gameView()) : nullptr;
        return view ? dynamic_cast<Game::Bura::BVABura*>(view->adapterHelper()) : nullptr;
    }
    bool resultShown()
    {
        auto r = client.scene().root()->componentInChildren<Game::BVVGameResult>(false);
        return r && r->node() && r->node()->activeInHierarchy();
    }
};

TEST(BuraPlay, TheClientPlaysAGameOfRoundsAgainstTheServiceBotsToItsResult)
{
    BuraClient w;
    ASSERT_TRUE(w.signIn());
    w.open(std::make_shared<Models::BVMTable>(BuraClient::kBura, 1, 7));
    ASSERT_TRUE(w.until([&] { return w.seated(); })) << "on top: " << w.topName();
    ASSERT_TRUE(w.until([&] {
        auto a = w.adapter();
        return a && a->adapterMachine() && a->adapterMachine()->findState("state_adapter_game_offer");
    })) << "no offer";
    w.client.with([&] { w.adapter()->gameAccept(); });
    std::mt19937 rng(9);
    std::optional<Game::Bura::BVBuraTable> seen;
    auto sentAt = std::chrono::steady_clock::now();
    const bool ended = w.until(
        [&] {
            if (w.resultShown())
                return true;
            auto* c = w.controller();
            auto m = c ? c->bura() : nullptr;
            if (!m || c->m_state != 2)
                return false;
            const auto& t = m->table();
            const auto now = std::chrono::steady_clock::now();
            if (t.m_next != m->myIndex() || (seen && *seen == t && now - sentAt < std::chrono::milliseconds(1500)))
                return false;
            std::vector<std::vector<int32_t>> plays;
            for (const auto& e : t.m_avail)
                if (e.size() < 5)
                    plays.push_back(e);
            if (plays.empty())
                return false;
            seen = t;
            sentAt = now;
            m->turn(Game::Bura::buraWriteList(plays[std::uniform_int_distribution<size_t>(0, plays.size() - 1)(rng)]));
            return false;
        },
        90000);
    ASSERT_TRUE(ended) << "no result modal; on top: " << w.topName();
    EXPECT_TRUE(w.buraTable->config().players.count(101));
}

} // namespace
} // namespace BV::Test
