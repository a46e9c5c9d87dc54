#pragma once
// A game window that builds the game's real table view in a headless scene of its own, so that
// a table served over loopback shows its commands on the product's views and a test can count
// what they built. The test runs the scene's frames itself (frame()); nodes destroyed wait for
// the next frame's deferred-destroy phase, as in the product.

#include "tests/support/BVQuietGameWindow.h"

#include "platform/scene/BVNode.h"
#include "platform/scene/BVScene.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace BV::Test {

template <class View>
class BVSceneTableWindow : public BVQuietGameWindow {
public:
    BVSceneTableWindow()
    {
        scene.setSize(720.0f, 1280.0f);
        place = scene.root()->addChild("GamePlace");
        place->transform().setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        place->transform().setSizeDelta({0.0f, 0.0f});
    }
    std::string windowName() const override { return "BVVGameWindow(1)"; }
    Game::IBVVGamePtr LoadGameView() override
    {
        viewNode = View::registerTemplate()->build();
        place->addChild(viewNode);
        view = viewNode->template component<View>();
        return view;
    }
    void destroyGameView() override
    {
        if (viewNode)
            viewNode->destroy();
        viewNode = nullptr;
        view = nullptr;
    }

    void frame(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            scene.frame();
    }
    // The nodes under `top` (itself included) that `keep` accepts; those waiting for their
    // destruction count too, as they are still held.
    static size_t count(const Platform::BVNodePtr& top, const std::function<bool(const Platform::BVNode&)>& keep = {})
    {
        if (!top)
            return 0;
        size_t n = !keep || keep(*top) ? 1 : 0;
        for (const auto& c : top->children())
            n += count(c, keep);
        return n;
    }

    Platform::BVScene scene;
    Platform::BVNodePtr place, viewNode;
    std::shared_ptr<View> view;
};

} // namespace BV::Test
