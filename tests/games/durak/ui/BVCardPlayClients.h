#pragma once
// The clients of the Durak and Bura play tests: a complete client of the durak edition signed in
// against the local service on loopback, seated at a Durak (PlayClient) or Bura (BuraClient)
// table whose other seats the service's bots take; what its table view shows and what its rules
// model holds, as lines of card ids; and a mover that plays one of my legal moves. Every wait is
// bounded in real time, as the network works on its own thread.
#include "tests/game/window/BVGameWindowFixture.h"
#include "tests/service/BVServiceBots.h"
#include "tests/support/BVGameRelay.h"
#include "tests/support/BVPeerPinger.h"

#include "game/views/BVVGame.h"
#include "game/views/BVVGamePlace.h"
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
#include "ui/templates/BVVGameStorage.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"

#include "games/durak/BVVDurak.h"
#include "games/durak/BVVDurakPlace.h"
#include "games/bura/BVVBura.h"
#include "games/bura/BVVBuraPlace.h"
#include "game/cards/hands/BVVCardField.h"
#include "game/cards/hands/BVVCardHandActive.h"
#include "game/cards/views/BVVCard.h"
#include "game/cards/views/BVVPieceParts.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <random>

namespace BV::Test {

inline bool shownOnScreen(const std::shared_ptr<Platform::BVComponent>& c)
{
    return c && c->node() && c->node()->activeInHierarchy();
}

struct PlayClient : GameWindowClient {
    BVPeerPinger pinger{service}; // a game may outlast the session's two minutes without a ping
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
    Game::Durak::BVADurak* controller()
    {
        auto w = window();
        auto view = w ? std::dynamic_pointer_cast<Game::BVVGame>(w->gameView()) : nullptr;
        return view ? dynamic_cast<Game::Durak::BVADurak*>(view->adapterHelper()) : nullptr;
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

// The same client at a Bura table: rounds open by the table's own vote after each round's end.
struct BuraClient : GameWindowClient {
    static constexpr const char* kBura = "bura";
    std::unique_ptr<BVPackPeerTable> buraTable; // outlives the bots that play at it
    BVPeerPinger pinger{service};
    BVServiceBots bots{service};
    // `maxScore`: the penalty points that end the game (more make it last more rounds).
    explicit BuraClient(int maxScore = 2)
    {
        BVPackPeerTable::Config k;
        k.handle = kBura;
        k.room = 1;
        k.id = 7;
        k.places = 2;
        k.gameId = 2;
        k.convention = "<convention bet=\"100\" private=\"0\" places=\"2\" turntime=\"30\" roundtime=\"300\" maxscore=\"" +
                       std::to_string(maxScore) + "\"/>";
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
            Game::Bura::BVVBuraView::registerTemplate();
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
    std::shared_ptr<Game::Bura::BVVBura> view()
    {
        auto w = window();
        return w ? std::dynamic_pointer_cast<Game::Bura::BVVBura>(w->gameView()) : nullptr;
    }
    Game::Bura::BVVBuraPlaceMy* mySeat()
    {
        auto v = view();
        return v ? dynamic_cast<Game::Bura::BVVBuraPlaceMy*>(v->placeMy()) : nullptr;
    }
    bool sitAndAccept()
    {
        if (!signIn())
            return false;
        open(std::make_shared<Models::BVMTable>(kBura, 1, 7));
        if (!until([&] { return seated(); }))
            return false;
        if (!until([&] {
                auto a = adapter();
                return a && a->adapterMachine() && a->adapterMachine()->findState("state_adapter_game_offer");
            }))
            return false;
        client.with([&] { adapter()->gameAccept(); });
        return true;
    }
    bool resultShown()
    {
        auto r = client.scene().root()->componentInChildren<Game::BVVGameResult>(false);
        return r && r->node() && r->node()->activeInHierarchy();
    }
};

// Card ids as a line: sorted, so that two views of the same cards read the same.
inline std::string idsLine(const char* name, std::vector<int32_t> ids)
{
    std::sort(ids.begin(), ids.end());
    std::string out = name;
    for (int32_t id : ids)
        out += " " + std::to_string(id);
    return out;
}

// The card ids a hand or field view shows.
template <class View>
std::vector<int32_t> shownIds(const View& view)
{
    std::vector<int32_t> ids;
    if (view)
        for (auto& wv : view->pieces())
            if (auto v = wv.lock(); v && v->model())
                ids.push_back(v->model()->id());
    return ids;
}

// What my Durak table view shows: my hand, the field and the stock's counter.
inline std::string shownTable(PlayClient& w)
{
    auto view = w.window() ? std::dynamic_pointer_cast<Game::Durak::BVVDurak>(w.window()->gameView()) : nullptr;
    auto* seat = w.mySeat();
    if (!view || !view->m_field || !seat || !seat->m_hand)
        return "no table";
    return idsLine("hand", shownIds(seat->m_hand)) + " " + idsLine("field", shownIds(view->m_field)) + " stock " +
           (view->m_cardCount ? view->m_cardCount->text() : "?");
}

// The same from the rules model.
inline std::string modelTable(PlayClient& w)
{
    auto* c = w.controller();
    auto m = c ? c->durak() : nullptr;
    if (!m || !m->placeMy())
        return "no model";
    const auto& t = m->table();
    std::vector<int32_t> field;
    for (int32_t id : t.m_field)
        if (id > 0)
            field.push_back(id);
    return idsLine("hand", t.m_seats[static_cast<size_t>(m->placeMy()->id() - 1)].hand) + " " +
           idsLine("field", field) + " stock " +
           std::to_string(static_cast<int32_t>(t.m_deck.size()) + (t.m_empty ? 0 : 1));
}

// What my Bura table view shows: my hand and the trick on the table (face down or not).
inline std::string shownTable(BuraClient& w)
{
    auto view = w.view();
    auto* seat = w.mySeat();
    if (!view || !view->m_field || !seat || !seat->m_hand)
        return "no table";
    return idsLine("hand", shownIds(seat->m_hand)) + " " + idsLine("grid", shownIds(view->m_field));
}

inline std::string modelTable(BuraClient& w)
{
    auto* c = w.controller();
    auto m = c ? c->bura() : nullptr;
    if (!m || m->myIndex() < 0)
        return "no model";
    const auto& t = m->table();
    std::vector<int32_t> grid;
    for (int32_t id : t.m_grid)
        if (id > 0)
            grid.push_back(id);
    return idsLine("hand", t.m_seats[static_cast<size_t>(m->myIndex())].hand) + " " + idsLine("grid", grid);
}

// One of my Durak moves when the rules give me one and the table changed since my last (or
// a move of mine was refused a while ago).
struct DurakMover {
    std::mt19937 rng{13};
    std::string seen;
    std::chrono::steady_clock::time_point sentAt;
    void operator()(PlayClient& w)
    {
        auto* c = w.controller();
        auto m = c ? c->durak() : nullptr;
        if (!m || c->m_state != 2 || !m->placeMy())
            return;
        const auto state = m->saveRecoverData()->toString();
        const auto now = std::chrono::steady_clock::now();
        if (state == seen && now - sentAt < std::chrono::milliseconds(1500))
            return;
        auto moves = m->table().legalMoves(m->placeMy()->id() - 1);
        if (moves.empty())
            return;
        seen = state;
        sentAt = now;
        c->gameSendAll(Game::Durak::BVDurakRecords::move(moves[std::uniform_int_distribution<size_t>(0, moves.size() - 1)(rng)]));
    }
};

struct BuraMover {
    std::mt19937 rng{13};
    std::optional<Game::Bura::BVBuraTable> seen;
    std::chrono::steady_clock::time_point sentAt;
    void operator()(BuraClient& w)
    {
        auto* c = w.controller();
        auto m = c ? c->bura() : nullptr;
        if (!m || c->m_state != 2)
            return;
        const auto& t = m->table();
        const auto now = std::chrono::steady_clock::now();
        if (t.m_next != m->myIndex() || (seen && *seen == t && now - sentAt < std::chrono::milliseconds(1500)))
            return;
        std::vector<std::vector<int32_t>> plays;
        for (const auto& e : t.m_avail)
            if (e.size() < 5)
                plays.push_back(e);
        if (plays.empty())
            return;
        seen = t;
        sentAt = now;
        m->turn(Game::Bura::buraWriteList(plays[std::uniform_int_distribution<size_t>(0, plays.size() - 1)(rng)]));
    }
};

template <class Client>
Game::BVGameDistributedBase* distributed(Client& w)
{
    return w.controller();
}

} // namespace BV::Test
