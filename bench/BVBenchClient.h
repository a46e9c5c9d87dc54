/*
 * Assembles a headless client for benchmarks: the constructor builds and installs the parts,
 * frame() drives them by hand, and the destructor takes the installed ones back. Time moves only
 * through the manual clock, so a run does not depend on the machine's speed. Tables go under
 * gamePlace, and clearGame() empties it between passes.
 */
#pragma once
// The client's pieces a game's own table view stands on in a benchmark, on the manual clock:
// the runtime over the repository's resources, the bus, a phone-sized scene with the game and
// modal places, the standard templates, the modal layer and the hosts seating user `self`.
#include "core/BVClock.h"
#include "core/BVEventManager.h"
#include "core/BVRuntime.h"
#include "game/framework/IBVGameHost.h"
#include "model/users/BVModelCache.h"
#include "model/users/IBVModelHost.h"
#include "platform/files/BVResourceDir.h"
#include "platform/scene/BVScene.h"
#include "ui/media/sound/ISounds.h"
#include "ui/modals/BVVModalManager.h"
#include "ui/templates/BVVPrefabStorage.h"
#include "ui/templates/BVVStandardTemplates.h"

#include <cstdint>
#include <memory>
#include <string>

namespace BV::Bench {

struct ViewClient {
    struct ModelHost : Models::IBVModelHost {
        explicit ModelHost(int32_t self) : self(self) {}
        int32_t self;
        int32_t userId() const override { return self; }
    };
    struct GameHost : Game::IBVGameHost {
        explicit GameHost(int32_t self) : self(self) {}
        int32_t self;
        int32_t userId() const override { return self; }
        // A fixed amount, so every run lays out the same digits.
        int64_t balance() const override { return 1000000; }
        std::shared_ptr<Views::ISounds> sounds() const override { return nullptr; }
    };

    std::shared_ptr<Common::BVManualClock> clock = std::make_shared<Common::BVManualClock>();
    Common::BVRuntime runtime{clock};
    // Members are built in this order and destroyed in reverse: the scope needs the runtime above
    // it, and whatever is declared below is made after the scope and gone before it. Keep the
    // order when adding members.
    Common::BVRuntime::Scope scope{runtime};
    std::shared_ptr<Common::BVEventManager> bus = std::make_shared<Common::BVEventManager>();
    Platform::BVScene scene;
    std::shared_ptr<Views::BVVPrefabStorage> prefabs = std::make_shared<Views::BVVPrefabStorage>();
    // Left null until the constructor body, because the manager needs a node of the scene.
    std::shared_ptr<Views::BVVModalManager> modals;
    std::shared_ptr<ModelHost> modelHost;
    std::shared_ptr<GameHost> gameHost;
    Platform::BVNodePtr gamePlace;

    explicit ViewClient(int32_t self)
        : modelHost(std::make_shared<ModelHost>(self)), gameHost(std::make_shared<GameHost>(self))
    {
        // With the log off, its output adds nothing to the measured times.
        runtime.log().enabled = false;
        runtime.setResources(std::make_shared<Platform::BVResourceDir>(std::string(BV_SOURCE_DIR) + "/resources"));
        bus->create();
        bus->start(15);
        scene.setSize(1080, 1920);
        Models::BVModelCache::current()->hostSet(modelHost);
        Game::IBVGameHost::install(gameHost);
        Views::BVVStandardTemplates::fill(*prefabs);
        Views::BVVPrefabStorage::setInstance(prefabs);
        gamePlace = place("Game");
        modals = std::make_shared<Views::BVVModalManager>(place("ModalPlace"));
        modals->create();
    }
    ~ViewClient()
    {
        // A bench may have destroyed the manager itself; the check avoids a second destroy.
        if (!modals->isDestroy())
            modals->destroy();
        // Withdraws what the constructor installed while the members still exist, since they are
        // destroyed only after this body. The bus goes last, so the steps above can still use it.
        Game::IBVGameHost::install(nullptr);
        Views::BVVPrefabStorage::setInstance(nullptr);
        bus->destroy();
    }
    // The scope is bound to this object's own runtime, so a copy would refer to the runtime of
    // another client.
    ViewClient(const ViewClient&) = delete;
    ViewClient& operator=(const ViewClient&) = delete;

    Platform::BVNodePtr place(const char* name)
    {
        auto n = scene.root()->addChild(name);
        // Anchors at opposite corners with a zero size delta stretch the node over its parent:
        // under the 1080 by 1920 root it is 1080 by 1920.
        n->transform().setAnchors({0, 0}, {1, 1});
        n->transform().setSizeDelta({0, 0});
        return n;
    }
    void frame()
    {
        // The clock moves first, so that events falling due within these 16 ms fire in the bus
        // update and the scene shows their effect in the same frame. A 500 ms delay takes 32
        // frames: 31 reach only 496 ms, 32 reach 512.
        clock->advance(16);
        bus->update();
        scene.frame();
    }
    // The table views of a pass go, and the scene draws without them.
    void clearGame()
    {
        for (auto& n : gamePlace->children())
            n->destroy();
        // Neither the clock nor the bus moves here, so clearing a pass does not bring schedules
        // nearer.
        scene.frame();
    }
};

} // namespace BV::Bench
