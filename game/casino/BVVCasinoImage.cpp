/*
 * Fades an image to a new sprite through a temporary sibling node. gotoSprite() makes the sibling
 * and sceneUpdate() raises its alpha, finding it again by the name in m_cloneName. At full alpha
 * the image takes the sprite and the sibling goes.
 */
#include "game/casino/BVVCasinoImage.h"

#include "platform/engine/BVEngineTime.h"
#include "platform/engine/BVRandom.h"
#include "platform/scene/BVNode.h"

#include <charconv>

namespace BV::Game::Casino {

Platform::BVNodePtr BVVCasinoImage::findClone() const
{
    auto n = node();
    auto parent = n ? n->parent() : nullptr;
    if (!parent || m_cloneName.empty())
        return nullptr;
    // A copy already told to go is passed over.
    for (auto& c : parent->children())
        if (c->name() == m_cloneName && !c->isDestroyPending())
            return c;
    return nullptr;
}

void BVVCasinoImage::gotoSprite(Platform::BVSpritePtr spr, float time)
{
    auto n = node();
    auto parent = n ? n->parent() : nullptr;
    if (!parent)
        return;
    // The running fade's copy must go before m_cloneName is overwritten, as the name is the only
    // link to it.
    if (m_isGoto)
        if (auto old = findClone())
            old->destroy();
    m_time = time;
    auto clone = parent->addChild(n->name());
    clone->transform() = n->transform();
    Platform::BVRectTransform::changed();
    auto image = clone->addComponent<Platform::BVImageGraphic>();
    image->setType(type());
    image->setPreserveAspect(preserveAspect());
    image->setRaycastTarget(false);
    image->setSprite(std::move(spr));
    image->setColor({1.0f, 1.0f, 1.0f, 0.0f});
    char buf[16];
    // The random suffix tells the copy from siblings of the same base name.
    auto r = std::to_chars(buf, buf + sizeof buf, Platform::BVRandom::current()->range(1, 100000000));
    m_cloneName = n->name() + "_" + std::string(buf, r.ptr);
    clone->setName(m_cloneName);
    m_isGoto = true;
}

void BVVCasinoImage::sceneUpdate()
{
    if (!m_isGoto)
        return;
    auto clone = findClone();
    if (!clone)
        return;
    auto image = clone->component<Platform::BVImageGraphic>();
    if (!image)
        return;
    float dt = Platform::BVEngineTime::current()->deltaTime();
    Platform::BVColor c = image->color();
    // With a time of 0.5 s, a frame of 0.1 s adds 0.2; a time of zero or less finishes on the next
    // update.
    c.a = m_time > 0.0f ? c.a + dt / m_time : 1.0f;
    image->setColor(c);
    if (c.a >= 1.0f) {
        m_isGoto = false;
        setSprite(image->sprite());
        clone->destroy();
    }
}

} // namespace BV::Game::Casino
