#pragma once
// A complete client at a domino table of the local service: the game of a handle registered with
// the real table view, and that view and its model once the game screen shows them.
// The harness first: its types name BV::Common before the bone toolkit opens BV::Game::Common.
#include "tests/game_window/BVGameWindowFixture.h"

#include "game/views/BVVGame.h"
#include "games/domino/views/BVVDomino.h"
#include "games/domino/BVADomino.h"
#include "games/domino/BVMDomino.h"
#include "ui/templates/BVVPrefabStorage.h"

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

} // namespace BV::Test
