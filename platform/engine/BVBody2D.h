#pragma once
// BVBody2D: a 2D physics body on a node: static, kinematic or dynamic. A dynamic body falls
// under the scene's gravity (9.81 m/s² at ten units a metre, times its gravity scale) and moves
// its node's local position by its velocity each frame of game time; a push changes its
// velocity at once by impulse / mass. The other kinds stand still. Main thread only.

#include "platform/scene/BVComponent.h"
#include "platform/scene/BVGeometry.h"

#include <cstdint>

namespace BV::Platform {

class BVBody2D : public BVComponent {
public:
    enum class BodyType : int32_t { Dynamic = 0, Kinematic, Static };
    // Units a second squared, downwards, at a gravity scale of 1.
    static constexpr float kGravity = 98.1f;

    BVBody2D() : BVComponent("BVBody2D") {}

    BodyType bodyType = BodyType::Dynamic;
    float gravityScale = 1.0f;
    float mass = 1.0f;
    BVVector2 velocity{};

    bool isDynamic() const { return bodyType == BodyType::Dynamic; }
    // One push (an impulse): the velocity changes at once.
    void addForce(BVVector2 impulse);
    // Moves the body by `seconds` of game time (the update does this with the frame's).
    void step(float seconds);

    void sceneUpdate() override;
};

} // namespace BV::Platform
