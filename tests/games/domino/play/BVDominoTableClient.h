#pragma once
// A complete client at a domino table of the local service: the game of a handle registered with
// the real table view, and that view and its model once the game screen shows them.
#include "tests/game/window/BVGameWindowFixture.h"

#include "game/views/BVVGame.h"
#include "games/domino/views/BVVDomino.h"
#include "games/domino/BVADomino.h"
#include "games/domino/BVMDomino.h"
#include "tests/service/BVServiceDominoClassical.h"
#include "ui/templates/BVVPrefabStorage.h"
#include "ui/templates/BVVGameStorage.h"

#include "game/cards/views/BVVBone.h"

#include <memory>
#include <string>

namespace BV::Test {

struct DominoTableClient : GameWindowClient {
    using GameWindowClient::GameWindowClient;
    // Called once the table's service side stands, before the client signs in.
    void registerDomino(const std::string& handle)
    {
        client.with([handle] {
            Game::Domino::BVADomino::registerController();
            auto storage = Views::BVVGameStorage::getInstance();
            auto game = std::make_shared<Views::BVGame>();
            game->gameName = handle;
            game->m_gameAdapterName = Game::Domino::BVADomino::kClassName;
            game->GameView = Game::Domino::BVVDomino::registerTemplate();
            storage->games.push_back(game);
            storage->create();
        });
    }
    std::shared_ptr<Game::Domino::BVVDomino> tableView()
    {
        auto w = window();
        return w ? std::dynamic_pointer_cast<Game::Domino::BVVDomino>(w->gameView()) : nullptr;
    }
    std::shared_ptr<Game::Domino::BVMDomino> model()
    {
        auto v = tableView();
        return v ? v->domino() : nullptr;
    }
};

// The same client at the service's classical or kozel table.
struct ClassicalClient : DominoTableClient {
    BVServiceDominoClassical classical;
    explicit ClassicalClient(const BVServiceDominoClassical::Rules& rules) : classical(service, joins, rules)
    {
        registerDomino(rules.handle);
    }
    template <class T>
    std::shared_ptr<T> shown()
    {
        for (auto& m : client.scene().root()->componentsInChildren<T>(false))
            if (m->node() && m->node()->activeInHierarchy() && m->isShowModal())
                return m;
        return nullptr;
    }
    // The drawn view of a bone of my hand that the offer made touchable, or none.
    std::shared_ptr<Game::Cards::Bone::BVVBone> touchable()
    {
        auto m = model();
        auto* my = m ? m->seatMy() : nullptr;
        if (!my)
            return nullptr;
        for (const auto& b : my->m_hand->bones()) {
            auto v = std::dynamic_pointer_cast<Game::Cards::Bone::BVVBone>(b->view());
            if (b->m_possibleMoves != 0 && v && v->m_active && !v->shadowed() && v->node() &&
                v->node()->activeInHierarchy())
                return v;
        }
        return nullptr;
    }
};

} // namespace BV::Test
