/*
 * Turns pointer events and typed text into value changes on buttons, toggles, sliders and text
 * fields. The value setters report only a real change, and they don't check whether the control is
 * interactable; the pointer and typing paths do that before calling them. A toggle consults its
 * group before going off and tells it after going on, while the group holds its toggles weakly.
 */
#include "platform/scene/BVControls.h"
#include "platform/scene/BVButtonLook.h"

#include "platform/scene/BVCanvas.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVNode.h"

#include <algorithm>
#include <cmath>

namespace BV::Platform {

bool BVSelectable::isInteractable() const
{
    if (!m_interactable || !isEnabled())
        return false;
    // The walk starts at the control's own node, and a single blocking group anywhere up the tree
    // is enough; a group nearer the control can't lift it.
    for (auto n = node(); n; n = n->parent())
        if (auto g = n->component<BVCanvasGroup>())
            if (!g->interactable)
                return false;
    return true;
}

void BVButton::onPointerClick(const BVPointerEvent& e)
{
    if (e.button == BVPointerEvent::Button::Left)
        press();
}

void BVButton::press()
{
    if (isActiveAndEnabled() && isInteractable())
        onClick();
}

BVSpritePtr shownSprite(const BVImageGraphic& image)
{
    if (auto n = image.node())
        if (auto b = n->component<BVButton>(); b && b->spriteState().disabled && !b->isInteractable())
            return b->spriteState().disabled;
    return image.sprite();
}

void BVToggle::setIsOn(bool on)
{
    if (on == m_isOn)
        return;
    auto g = group();
    // The group's last toggle that is on stays on unless the group allows none.
    if (!on && g && !g->allowSwitchOff && g->isActiveAndEnabled()) {
        // This toggle still counts as on here, so it has to be left out of the search.
        bool another = false;
        for (auto& t : g->activeToggles())
            if (t.get() != this)
                another = true;
        if (!another)
            return;
    }
    // Stored before anyone is told, so listeners see the new state. The group's other toggles go
    // off and report first, then this one reports.
    m_isOn = on;
    if (on && g)
        g->notifyToggleOn(this);
    onValueChanged(m_isOn);
}

void BVToggle::setGroup(const std::shared_ptr<BVToggleGroup>& group)
{
    if (auto old = m_group.lock())
        old->unregisterToggle(this);
    m_group = group;
    if (!group)
        return;
    // The group needs a shared pointer to this toggle, which is taken from the node's component
    // list, so the toggle must already be on its node to be registered.
    auto n = node();
    for (auto& c : n ? n->components() : std::vector<std::shared_ptr<BVComponent>>{})
        if (c.get() == this)
            group->registerToggle(std::static_pointer_cast<BVToggle>(c));
    // Joining while on turns off the group's other toggles.
    if (m_isOn)
        group->notifyToggleOn(this);
}

void BVToggle::onPointerClick(const BVPointerEvent& e)
{
    if (e.button == BVPointerEvent::Button::Left && isActiveAndEnabled() && isInteractable())
        setIsOn(!m_isOn);
}

void BVToggle::sceneDestroy()
{
    if (auto g = m_group.lock())
        g->unregisterToggle(this);
}

void BVToggleGroup::registerToggle(const std::shared_ptr<BVToggle>& t)
{
    for (auto& w : m_toggles)
        if (w.lock() == t)
            return;
    m_toggles.push_back(t);
}

void BVToggleGroup::unregisterToggle(const BVToggle* t)
{
    // Entries whose toggle is already gone are dropped in the same sweep.
    std::erase_if(m_toggles, [t](const std::weak_ptr<BVToggle>& w) {
        auto s = w.lock();
        return !s || s.get() == t;
    });
}

void BVToggleGroup::notifyToggleOn(const BVToggle* t)
{
    // toggles() returns a copy, so a listener may register or unregister toggles during the loop.
    for (auto& o : toggles())
        if (o.get() != t && o->isOn()) {
            o->setIsOnWithoutNotify(false);
            o->onValueChanged(false);
        }
}

bool BVToggleGroup::anyTogglesOn() const
{
    return !activeToggles().empty();
}

std::vector<std::shared_ptr<BVToggle>> BVToggleGroup::toggles() const
{
    std::vector<std::shared_ptr<BVToggle>> out;
    for (auto& w : m_toggles)
        if (auto t = w.lock())
            out.push_back(t);
    return out;
}

std::vector<std::shared_ptr<BVToggle>> BVToggleGroup::activeToggles() const
{
    std::vector<std::shared_ptr<BVToggle>> out;
    // Active here means switched on; whether the toggle's node is active is not looked at.
    for (auto& t : toggles())
        if (t->isOn())
            out.push_back(t);
    return out;
}

void BVSlider::setValue(float v)
{
    // The bounds may be given in either order, while std::clamp needs the lower one first.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // NaN would pass through the clamp and compare unequal to any stored value, so it becomes the
    // lower bound.
    if (std::isnan(v))
        v = lo;
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) {
        // Bounds that are not whole keep the rounded value inside them.
        v = std::round(v);
        // With an upper bound of 2.5, a value of 2.5 rounds to 3 and is brought back to 2.
        if (v > hi)
            v = std::floor(hi);
        if (v < lo)
            v = std::ceil(lo);
    }
    if (v == m_value)
        return;
    m_value = v;
    onValueChanged(v);
}

void BVSlider::onPointerDown(const BVPointerEvent& e)
{
    BVSelectable::onPointerDown(e);
    onDown(e);
}

void BVSlider::onPointerUp(const BVPointerEvent& e)
{
    BVSelectable::onPointerUp(e);
    onUp(e);
}

void BVSlider::onDrag(const BVPointerEvent& e)
{
    auto n = node();
    if (!n || !isInteractable())
        return;
    float w = n->worldRect().width;
    if (w <= 0.0f)
        return;
    // A value set from elsewhere (or a drag that never began) restarts the drag's position.
    if (!wholeNumbers || std::round(m_dragValue) != m_value)
        m_dragValue = m_value;
    // The unrounded position is kept between events so that small moves add up. On a whole-number
    // slider from 0 to 10 that is 200 wide, a move of 8 adds 0.4: from 3 the first gives 3.4,
    // still shown as 3, and the second 3.8, shown as 4.
    m_dragValue += e.delta.x / w * (maxValue - minValue);
    m_dragValue = std::clamp(m_dragValue, std::min(minValue, maxValue), std::max(minValue, maxValue));
    setValue(m_dragValue);
}

std::string BVInputField::shownText() const
{
    if (!password)
        return m_text;
    std::string out;
    // UTF-8 continuation bytes are skipped, so a two-byte letter gives one bullet, not two.
    for (unsigned char c : m_text)
        if ((c & 0xC0) != 0x80)
            out += "\u2022";
    return out;
}

void BVInputField::setText(std::string text)
{
    if (text == m_text)
        return;
    m_text = std::move(text);
    onValueChanged(m_text);
}

void BVInputField::type(const std::string& text)
{
    if (!isInteractable())
        return;
    append(text);
    // The end of the edit is reported even when the text did not change, for instance at the
    // character limit.
    onEndEdit(m_text);
}

void BVInputField::append(const std::string& text)
{
    if (!isInteractable())
        return;
    std::string next = m_text;
    auto points = [](const std::string& s) {
        return std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
    };
    for (size_t i = 0; i < text.size();) {
        size_t len = 1;
        // Takes in the continuation bytes, so that the limit never cuts a character in half.
        while (i + len < text.size() && (static_cast<unsigned char>(text[i + len]) & 0xC0) == 0x80)
            ++len;
        // The limit counts code points, not bytes: with a limit of 3, appending "éx" to "ab" keeps
        // the é and stops before the x.
        if (characterLimit > 0 && points(next) >= characterLimit)
            break;
        next += text.substr(i, len);
        i += len;
    }
    // Set once after the loop, so listeners get one report for the whole append.
    setText(next);
}

} // namespace BV::Platform
