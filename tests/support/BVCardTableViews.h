#pragma once
// A card game's table view in the game views' scene: the game's model seated with users 100,
// 101, ... (seat 1, mine, of the game's own seat class, the others of its seat class), and its
// table view mounted in place of the plain one. The game's view fixture calls these from its
// constructor and destructor, around whatever it sets up of its own.

#include "tests/game/views/BVGameViewFixture.h"

#include <cstdint>
#include <memory>
#include <string>

namespace BV::Test {

struct BVTableSeating {
    int32_t seats = 3;
    // Each seat's turn and game time in seconds; 0 leaves the place's own.
    int32_t turnTime = 20;
    int32_t gameTime = 300;
    // The other seats' users with long Cyrillic nicknames.
    bool longNicks = false;
};

// Creates `game` under the fixture's controller and seats it.
template <class MySeat, class Seat, class Model>
void seatTable(BVGameViewFixture& f, Model& game, BVTableSeating how = {})
{
    game.m_adapterHelper = f.controller.get();
    game.create();
    for (int32_t i = 1; i <= how.seats; ++i) {
        auto place = std::make_shared<Models::BVMPlace>(i);
        auto user = std::make_shared<Models::BVMUser>(99 + i);
        if (how.longNicks && i > 1)
            user->setNick("Очень длинное имя игрока " + std::to_string(i));
        place->m_user = user;
        if (how.turnTime > 0)
            place->m_turnTime = how.turnTime;
        if (how.gameTime > 0)
            place->m_gameTime = how.gameTime;
        Game::BVMGamePlacePtr seat;
        if (i == 1)
            seat = std::make_shared<MySeat>(i, place, user);
        else
            seat = std::make_shared<Seat>(i, place, user);
        seat->m_game = &game;
        auto gu = std::make_shared<Game::BVMGameUser>(user->id());
        gu->setUser(user);
        seat->setUser(gu);
        seat->create();
        game.m_places.push_back(seat);
    }
}

// Builds the table view of `View` over `game` in the fixture's game place; it becomes the
// fixture's view and the controller's. `running`: the adapter says the game runs.
template <class View, class Model>
std::shared_ptr<View> mountTable(BVGameViewFixture& f, const std::shared_ptr<Model>& game, bool running = true)
{
    f.view->destroy();
    auto n = View::registerTemplate()->build();
    f.gamePlace->addChild(n);
    auto table = n->template component<View>();
    f.view = table;
    f.controller->m_view = table;
    f.controller->m_model = game;
    table->setAdapterHelper(f.controller.get());
    table->setModel(game);
    game->setView(table);
    if (running)
        f.adapter->gameRun = true;
    f.probe.step();
    return table;
}

// Gives the controller back its plain model; the game's model lets go of the controller.
template <class Model>
void leaveTable(BVGameViewFixture& f, Model& game)
{
    game.m_adapterHelper = nullptr;
    f.controller->m_model = f.model;
}

} // namespace BV::Test
