#pragma once
// The scene, bus and modal layer a table view runs in for a benchmark, on the manual clock, and
// the seats it is given: the part every table bench sets up the same way.
#include "game/framework/BVAGame.h"
#include "game/framework/BVMGameUser.h"
#include "model/tables/BVMPlace.h"
#include "model/users/BVMUser.h"
#include "platform/scene/BVScene.h"
#include "ui/modals/BVVModalManager.h"

#include "core/BVClock.h"
#include "core/BVEventManager.h"
#include "core/BVRuntime.h"

#include <cstdint>
#include <memory>
#include <string>

namespace BV::Bench {

constexpr double kFrameBudgetNs = 16.7e6;

// A controller whose game and round run while `running` holds.
class RunningGame : public Game::BVAGame {
public:
    bool running = true;
    bool onIsGameRun() override { return running; }
    bool onIsRoundRun() override { return running; }
};

struct TableStage {
    std::shared_ptr<Common::BVManualClock> clock = std::make_shared<Common::BVManualClock>();
    Common::BVRuntime runtime{clock};
    Common::BVRuntime::Scope scope{runtime};
    std::shared_ptr<Common::BVEventManager> bus = std::make_shared<Common::BVEventManager>();
    Platform::BVScene scene;
    Platform::BVNodePtr game;
    std::shared_ptr<Views::BVVModalManager> mgr;
    std::shared_ptr<RunningGame> controller = std::make_shared<RunningGame>();

    // A phone held upright.
    TableStage()
    {
        bus->create();
        bus->start(15);
        scene.setSize(1080, 1920);
        game = scene.root()->addChild("Game");
        auto modals = scene.root()->addChild("ModalPlace");
        for (auto& n : {game, modals})
            n->transform().setAnchors({0, 0}, {1, 1});
        mgr = std::make_shared<Views::BVVModalManager>(modals);
        mgr->create();
    }
    ~TableStage()
    {
        mgr->destroy();
        bus->destroy();
    }
    TableStage(const TableStage&) = delete;
    TableStage& operator=(const TableStage&) = delete;

    // Seat `i` of `model`, its user "Игрок i" with id 100 + i; `placed` sees the table's place
    // before the seat is made on it.
    template <class Seat, class Model, class Placed>
    std::shared_ptr<Seat> seat(Model& model, int32_t i, Placed placed)
    {
        auto user = std::make_shared<Models::BVMUser>(100 + i);
        user->setNick("Игрок " + std::to_string(i));
        auto place = std::make_shared<Models::BVMPlace>(i, user);
        placed(*place);
        auto s = std::make_shared<Seat>(i, place, user);
        s->m_game = &model;
        auto gu = std::make_shared<Game::BVMGameUser>(user->id());
        gu->setUser(user);
        s->setUser(gu);
        model.m_places.push_back(s);
        return s;
    }
    template <class Seat, class Model>
    std::shared_ptr<Seat> seat(Model& model, int32_t i)
    {
        return seat<Seat>(model, i, [](Models::BVMPlace&) {});
    }

    void frame(int64_t ms)
    {
        clock->advance(ms);
        bus->update();
        scene.frame();
    }
};

} // namespace BV::Bench
