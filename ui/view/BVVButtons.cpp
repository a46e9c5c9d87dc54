/*
 * Turns pointer events and frame ticks into long presses, double clicks and a two-position switch.
 * Both buttons stamp the time of a press and compare it with the clock in sceneUpdate(), so a long
 * hold or an expired double-click window is noticed without another pointer event. The switch
 * hears its slider only after bind() has run, and its setters for value and interactability end in
 * refresh(), which shows the images that match the state.
 */
#include "ui/view/BVVButtons.h"

#include "platform/scene/BVNode.h"

#include "core/BVCommon.h"

#include <cmath>

namespace BV::Views {

using Platform::BVPointerEvent;

namespace {

int64_t nowMs()
{
    return Common::BVCommon::now();
}

void showNode(const std::shared_ptr<Platform::BVImageGraphic>& g, bool on)
{
    if (!g)
        return;
    if (auto n = g->node())
        n->setActive(on);
}

} // namespace

// ---- Long or short press

void BVVButtonLongShort::onPointerDown(const BVPointerEvent& e)
{
    BVButton::onPointerDown(e);
    m_longPressOccured = false;
    clickStart = nowMs();
}

// Zeroing clickStart lets a hold fire only once, and the flag makes the click that follows skip
// press().
void BVVButtonLongShort::fireLong()
{
    clickStart = 0;
    m_longPressOccured = true;
    m_OnLongPress();
}

void BVVButtonLongShort::sceneUpdate()
{
    if (clickStart >= 1 && nowMs() - clickStart > longPressDelay)
        fireLong();
}

void BVVButtonLongShort::onPointerUp(const BVPointerEvent& e)
{
    BVButton::onPointerUp(e);
    clickStart = 0;
}

void BVVButtonLongShort::onPointerClick(const BVPointerEvent& e)
{
    if (e.button != BVPointerEvent::Button::Left)
        return;
    // Catches a hold that outlasted the delay before a frame update saw it. With a delay of 1000,
    // 1000 ms is still a click and 1001 ms is long.
    if (clickStart > 0 && nowMs() - clickStart > longPressDelay) {
        fireLong();
        return;
    }
    if (!m_longPressOccured)
        press();
}

// ---- Double click

void BVVButtonDoubleClick::onPointerDown(const BVPointerEvent& e)
{
    if (e.button != BVPointerEvent::Button::Left)
        return;
    int64_t now = nowMs();
    if (!m_readyForDoubleTap) {
        clickStart = now;
        m_readyForDoubleTap = true;
        if (doubleClickIncludesClick)
            press();
        return;
    }
    // With a limit of 250, a second press after 249 ms is a double click and one after 250 ms is
    // not.
    if (now - clickStart < doubleClickTimeLimit)
        m_OnDoubleClick();
    else if (!doubleClickIncludesClick)
        press();
    m_readyForDoubleTap = false;
    clickStart = 0;
}

void BVVButtonDoubleClick::sceneUpdate()
{
    if (!m_readyForDoubleTap || nowMs() - clickStart < doubleClickTimeLimit)
        return;
    if (!doubleClickIncludesClick && !clickOnPointerUp)
        press();
    m_readyForDoubleTap = false;
    clickStart = 0;
}

// ---- Switch

void BVVSwitch::setBoolValue(bool v)
{
    if (v != m_boolValue) {
        m_boolValue = v;
        onBoolValueChanged(v);
    }
    // Reads the field, not v, because a listener may have set the switch again. It runs for an
    // unchanged value too, so a knob dragged partway snaps back to 0 or 1.
    if (m_slider)
        m_slider->setValue(m_boolValue ? 1.0f : 0.0f);
    refresh();
}

float BVVSwitch::value() const
{
    return m_slider ? m_slider->value() : 0.0f;
}

void BVVSwitch::setValue(float v)
{
    if (m_slider)
        m_slider->setValue(v);
}

bool BVVSwitch::interactable() const
{
    return m_slider && m_slider->interactable();
}

void BVVSwitch::setInteractable(bool on)
{
    if (m_slider)
        m_slider->setInteractable(on);
    refresh();
}

void BVVSwitch::refresh()
{
    bool live = interactable();
    if (m_handle)
        m_handle->setSprite(m_boolValue ? m_handleOn : m_handleOff);
    showNode(m_lightOn, m_boolValue && live);
    showNode(m_lightOff, !m_boolValue && live);
    showNode(m_disableBG, !live);
    showNode(m_disableFrame, !live);
}

void BVVSwitch::onPointerDown(const BVPointerEvent& e)
{
    m_pressAt = e.position;
    showNode(m_highlightFrame, true);
}

void BVVSwitch::onPointerUp(const BVPointerEvent& e)
{
    if (interactable()) {
        float dx = e.position.x - m_pressAt.x, dy = e.position.y - m_pressAt.y;
        // A release up to 10 units from the press is a tap and toggles: dx 6, dy 8 gives exactly
        // 10. Farther away, the half the knob lies in decides.
        bool dragged = std::sqrt(dx * dx + dy * dy) > 10.0f;
        setBoolValue(dragged ? value() > 0.5f : !m_boolValue);
    }
    showNode(m_highlightFrame, false);
}

void BVVSwitch::sceneAwake()
{
    refresh();
    showNode(m_highlightFrame, false);
}

void BVVSwitch::bind()
{
    if (!m_slider)
        return;
    // Call once, after m_slider is set: the destructor removes only the last pair of keys, from
    // the slider held then.
    m_downKey = m_slider->onDown.add([this](const BVPointerEvent& e) { onPointerDown(e); });
    m_upKey = m_slider->onUp.add([this](const BVPointerEvent& e) { onPointerUp(e); });
}

BVVSwitch::~BVVSwitch()
{
    // The slider may outlive the switch: it must not call a switch that is gone.
    if (m_slider) {
        m_slider->onDown.remove(m_downKey);
        m_slider->onUp.remove(m_upKey);
    }
}

} // namespace BV::Views
