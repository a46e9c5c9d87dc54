/*
 * Pulses a glow while the nearest toggle above it in the node tree is on. initBackLight finds that
 * toggle and hides the image; sceneUpdate then follows the toggle's state through m_isAnim.
 */
#include "game/slots/kit/views/BVVSlotAutoplayAnim.h"

#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVNode.h"

namespace BV::Game::Slots {

void BVVSlotAutoplayAnim::initBackLight()
{
    Casino::BVBacklight::initBackLight();
    for (auto p = node() ? node()->parent() : nullptr; p; p = p->parent())
        if (auto t = p->component<Platform::BVToggle>()) {
            m_toggle = t;
            break;
        }
    if (m_image)
        m_image->setColor({1.0f, 1.0f, 1.0f, 0.0f});
}

void BVVSlotAutoplayAnim::sceneUpdate()
{
    // Runs before the toggle is read, so when it goes off the transparent colour is written last
    // and no pulse overwrites it.
    if (m_isAnim)
        updateBackLight();
    auto t = m_toggle.lock();
    const bool on = t && t->isOn();
    if (on && !m_isAnim)
        m_isAnim = true;
    else if (!on && m_isAnim) {
        m_isAnim = false;
        if (m_image)
            m_image->setColor({1.0f, 1.0f, 1.0f, 0.0f});
    }
}

} // namespace BV::Game::Slots
