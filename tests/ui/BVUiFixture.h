#pragma once
// A client for view tests: manual clock, runtime, a started event bus pumped once per
// frame by a component on the scene root (as the root view does), the scene and its probe.

#include "platform/scene/BVScene.h"
#include "platform/scene/BVSceneProbe.h"

#include "core/BVClock.h"
#include "core/BVEventManager.h"
#include "core/BVRuntime.h"

#include <gtest/gtest.h>

#include <memory>

namespace BV::Test {

struct BVBusPump : Platform::BVComponent {
    explicit BVBusPump(std::shared_ptr<Common::BVEventManager> bus) : BVComponent("BVBusPump"), m_bus(std::move(bus)) {}
    void sceneUpdate() override
    {
        if (m_bus)
            m_bus->update();
    }
    std::shared_ptr<Common::BVEventManager> m_bus;
};

struct BVUiFixture : ::testing::Test {
    std::shared_ptr<Common::BVManualClock> clock = std::make_shared<Common::BVManualClock>();
    Common::BVRuntime runtime{clock};
    Common::BVRuntime::Scope scope{runtime};
    std::shared_ptr<Common::BVEventManager> bus = makeBus();
    Platform::BVScene scene;
    Platform::BVSceneProbe probe{scene, clock};

    BVUiFixture()
    {
        scene.setSize(1000.0f, 1000.0f);
        scene.root()->addComponent<BVBusPump>(bus);
    }
    ~BVUiFixture() override { bus->destroy(); }

    static std::shared_ptr<Common::BVEventManager> makeBus()
    {
        auto b = std::make_shared<Common::BVEventManager>();
        b->create();
        b->start(1);
        return b;
    }
    // A node under the scene root (or under `parent`) with a rectangle.
    Platform::BVNodePtr node(const std::string& name, Platform::BVNodePtr parent = nullptr, float w = 100.0f,
                             float h = 100.0f)
    {
        auto n = (parent ? parent : scene.root())->addChild(name);
        n->transform().setSizeDelta({w, h});
        return n;
    }
};

} // namespace BV::Test
