// The 2D body: a dynamic body falls under its gravity scale and moves by its velocity, a push
// changes the velocity at once by impulse / mass, and the other kinds stand still.

#include "platform/engine/BVBody2D.h"
#include "platform/scene/BVScene.h"
#include "platform/scene/BVSceneProbe.h"

#include "core/BVClock.h"
#include "core/BVRuntime.h"

#include <gtest/gtest.h>

#include <memory>

namespace BV::Test {
namespace {

using Platform::BVBody2D;

TEST(Body2D, KindsFallPushAndMoveAsTheyShould)
{
    struct Case {
        BVBody2D::BodyType type;
        float gravityScale, mass;
        Platform::BVVector2 push;
        // After one second of game time in 1 ms steps.
        float wantX, wantY;
    };
    const float g = BVBody2D::kGravity;
    for (const auto& c : std::initializer_list<Case>{
             {BVBody2D::BodyType::Dynamic, 1.0f, 1.0f, {0.0f, 0.0f}, 0.0f, -g / 2.0f},
             {BVBody2D::BodyType::Dynamic, 10.0f, 1.0f, {0.0f, 0.0f}, 0.0f, -10.0f * g / 2.0f},
             {BVBody2D::BodyType::Dynamic, 0.0f, 2.0f, {100.0f, 50.0f}, 50.0f, 25.0f},
             {BVBody2D::BodyType::Dynamic, 1.0f, 1.0f, {-30.0f, g}, -30.0f, g / 2.0f},
             {BVBody2D::BodyType::Kinematic, 1.0f, 1.0f, {10.0f, 10.0f}, 0.0f, 0.0f},
             {BVBody2D::BodyType::Static, 1.0f, 1.0f, {10.0f, 10.0f}, 0.0f, 0.0f},
         }) {
        auto clock = std::make_shared<Common::BVManualClock>();
        Common::BVRuntime runtime{clock};
        Common::BVRuntime::Scope scope{runtime};
        Platform::BVScene scene;
        auto body = scene.root()->addChild("Coin")->addComponent<BVBody2D>();
        body->bodyType = c.type;
        body->gravityScale = c.gravityScale;
        body->mass = c.mass;
        body->addForce(c.push);
        for (int i = 0; i < 1000; ++i)
            body->step(0.001f);
        const auto p = body->node()->transform().anchoredPosition();
        // The steps' sum stands a step's worth off the exact fall.
        EXPECT_NEAR(p.x, c.wantX, 0.5f) << static_cast<int>(c.type) << " " << c.gravityScale;
        EXPECT_NEAR(p.y, c.wantY, std::abs(c.wantY) * 0.002f + 0.5f) << static_cast<int>(c.type) << " " << c.gravityScale;
    }
}

TEST(Body2D, TheFrameMovesItByTheGameTime)
{
    auto clock = std::make_shared<Common::BVManualClock>();
    Common::BVRuntime runtime{clock};
    Common::BVRuntime::Scope scope{runtime};
    Platform::BVScene scene;
    Platform::BVSceneProbe probe{scene, clock};
    auto body = scene.root()->addChild("Coin")->addComponent<BVBody2D>();
    body->gravityScale = 0.0f;
    body->addForce({100.0f, 0.0f});
    probe.step(1, 20);
    probe.step(50, 20);
    EXPECT_NEAR(body->node()->transform().anchoredPosition().x, 100.0f, 5.0f);
}

} // namespace
} // namespace BV::Test
