/*
 * Integrates a dynamic body's velocity and then its position from the clock's scaled frame time.
 */
#include "platform/engine/BVBody2D.h"

#include "platform/engine/BVEngineTime.h"
#include "platform/scene/BVNode.h"

namespace BV::Platform {

void BVBody2D::addForce(BVVector2 impulse)
{
    if (!isDynamic() || mass <= 0.0f)
        return;
    velocity.x += impulse.x / mass;
    velocity.y += impulse.y / mass;
}

void BVBody2D::step(float seconds)
{
    auto n = node();
    if (!n || !isDynamic() || seconds <= 0.0f)
        return;
    // Velocity changes first, so the new speed counts in this step: from rest, 0.1 s gives -9.81
    // and a move of -0.981.
    velocity.y -= kGravity * gravityScale * seconds;
    auto& t = n->transform();
    const BVVector2 p = t.anchoredPosition();
    t.setAnchoredPosition({p.x + velocity.x * seconds, p.y + velocity.y * seconds});
}

void BVBody2D::sceneUpdate()
{
    step(BVEngineTime::current()->deltaTime());
}

} // namespace BV::Platform
