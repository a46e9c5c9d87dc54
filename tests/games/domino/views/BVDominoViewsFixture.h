/*
 * Builds a whole domino table in the base fixture's scene. make() creates the model's seats, puts
 * the domino view in place of the one standing there and ties both to the controller. Tests then
 * enter the table, deal into the hands and call line(), so make() has to come first: until then
 * the model has no seats and `table` is null.
 */
#pragma once
// A domino table view over a real table model in the game views' scene: I (user 100) sit at
// seat 1; `line` lays bones straight onto the line of play.
#include "tests/game/views/BVGameViewFixture.h"

#include "games/domino/views/BVVDomino.h"
#include "game/cards/hands/BVVBoneField.h"
#include "game/cards/hands/BVVBoneHand.h"
#include "games/domino/BVDominoLine.h"
#include "games/domino/BVMDomino.h"
#include "games/domino/BVMDominoConvention.h"

#include <utility>
#include <vector>

namespace BV::Test {

struct DominoViews : BVGameViewFixture {
    using BVMDomino = Game::Domino::BVMDomino;
    using BVVDomino = Game::Domino::BVVDomino;
    std::shared_ptr<BVMDomino> dom = std::make_shared<BVMDomino>();
    std::shared_ptr<BVVDomino> table;

    void make(const char* handle, int32_t seats)
    {
        dom->m_convention = std::make_shared<Game::Domino::Convention::BVMDominoConvention>(handle);
        dom->m_adapterHelper = controller.get();
        dom->create();
        for (int32_t i = 1; i <= seats; ++i) {
            auto place = std::make_shared<Models::BVMPlace>(i);
            // Seat i gets user 99 + i: two seats give users 100 and 101.
            auto user = std::make_shared<Models::BVMUser>(99 + i);
            place->m_user = user;
            Game::BVMGamePlacePtr seat;
            if (i == 1)
                seat = std::make_shared<Game::Domino::Place::BVMDominoPlaceMy>(i, place, user);
            else
                seat = std::make_shared<Game::Domino::Place::BVMDominoPlace>(i, place, user);
            seat->m_game = dom.get();
            auto gu = std::make_shared<Game::BVMGameUser>(user->id());
            gu->setUser(user);
            seat->setUser(gu);
            seat->create();
            // Seats are appended, so a second make() in one test needs a new `dom` first, or the
            // old seats stay in the list.
            dom->m_places.push_back(seat);
        }
        view->destroy();
        auto n = BVVDomino::registerTemplate()->build();
        gamePlace->addChild(n);
        table = n->component<BVVDomino>();
        view = table;
        controller->m_view = table;
        controller->m_model = dom;
        table->setAdapterHelper(controller.get());
        table->setModel(dom);
        dom->setView(table);
        adapter->gameRun = true;
        probe.step();
    }
    ~DominoViews() override
    {
        // `dom` is a member here and goes before the base's controller, so the two are untied
        // first and the controller gets the base's own model back.
        dom->m_adapterHelper = nullptr;
        controller->m_model = model;
    }
    Game::Domino::Place::BVMDominoPlaceMy* my() const { return dom->seatMy(); }
    // Lays bones from a scratch hand straight onto the line.
    void line(const std::vector<std::pair<const char*, int32_t>>& bones)
    {
        auto hand = Game::Cards::Bone::BVMBoneHand::hand();
        for (const auto& [text, end] : bones) {
            auto b = Game::Cards::Bone::BVMBone::bone(text);
            b->move(nullptr, hand);
            // The first bone on an empty line becomes the centre. Ends and slots are numbered
            // differently: end 2 is slot 3 and end 3 is slot 2.
            dom->turnWithBone(b, Game::Domino::Line::slotOfEnd(end), false, false);
        }
    }
    bool panelShown() const { return table->panel && table->panel->activeSelf(); }
};

} // namespace BV::Test
