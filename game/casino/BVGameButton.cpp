/*
 * Keeps the looks of an engine button in step with its state through its tint, hover outline,
 * press scale and colour pulse. sceneAwake comes first: it finds the pulse's object and fills in
 * the button and image the template left unset. From then on enable sets the state, and the
 * pointer handlers read it back from the engine button before they change a look.
 */
#include "game/casino/BVGameButton.h"

#include "game/casino/BVAnimColor.h"

namespace BV::Game::Casino {

void BVGameButton::sceneAwake()
{
    auto n = node();
    if (!n)
        return;
    if (!m_btn)
        m_btn = n->component<Platform::BVButton>();
    if (!m_image)
        m_image = n->component<Platform::BVImageGraphic>();
    if (auto a = n->componentInChildren<BVAnimColor>(true))
        m_anim = a->node();
    if (m_highlight)
        m_highlight->setEnabled(false);
    m_isPointerEnter = false;
}

void BVGameButton::setAnimActive(bool on)
{
    if (auto a = m_anim.lock())
        a->setActive(on);
}

bool BVGameButton::isEnable() const
{
    return m_btn && m_btn->interactable();
}

void BVGameButton::setActive(bool b)
{
    if (auto n = node())
        n->setActive(b);
}

// `tint` counts only when disabling: enabling paints the image white whatever was passed, so a
// grey left from before is cleared.
void BVGameButton::enable(bool b, bool tint)
{
    if (m_btn)
        m_btn->setInteractable(b);
    const bool casino = m_variant == BVKitVariant::Casino;
    if (b) {
        // Off and on again: the button drops a pressed or hovered look it had.
        if (casino && m_btn) {
            m_btn->setEnabled(false);
            m_btn->setEnabled(true);
        }
        if (m_image)
            m_image->setColor({1.0f, 1.0f, 1.0f, 1.0f});
    } else {
        if (m_image && tint) {
            float grey = casino ? 0.5f : 0.6f;
            m_image->setColor({grey, grey, grey, 1.0f});
        }
        if (casino && m_btn)
            m_btn->setEnabled(false);
        // The hover is ended here because onPointerExit skips the outline and the flag once the
        // button is not interactable.
        if (m_highlight)
            m_highlight->setEnabled(false);
        m_isPointerEnter = false;
    }
    setAnimActive(b);
}

void BVGameButton::onPointerEnter(const Platform::BVPointerEvent&)
{
    if (m_btn && m_btn->isEnabled())
        setAnimActive(false);
    if (isEnable()) {
        if (m_highlight)
            m_highlight->setEnabled(true);
        m_isPointerEnter = true;
    }
}

void BVGameButton::onPointerExit(const Platform::BVPointerEvent&)
{
    if (m_btn && m_btn->isEnabled())
        setAnimActive(true);
    if (isEnable()) {
        if (m_highlight)
            m_highlight->setEnabled(false);
        m_isPointerEnter = false;
    }
}

void BVGameButton::onPointerDown(const Platform::BVPointerEvent&)
{
    if (isEnable() && m_isClickScale)
        if (auto n = node())
            n->transform().setLocalScale({0.95f, 0.95f});
}

void BVGameButton::onPointerUp(const Platform::BVPointerEvent&)
{
    // Unlike the press, the release does not ask isEnable: a button disabled while held down still
    // gets back to full size.
    if (m_isClickScale)
        if (auto n = node())
            n->transform().setLocalScale({1.0f, 1.0f});
}

} // namespace BV::Game::Casino
