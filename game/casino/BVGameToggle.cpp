/*
 * Drives the outline, shadow and pulse of an engine toggle from its on/off value and the pointer.
 * sceneAwake collects the parts and hooks the value change; after that both the value callback and
 * the pointer handlers go through look, which sets the three effects together. A part that was not
 * found is skipped, so a toggle may lack some of them. The group at the end works on engine
 * toggles directly, and their own callbacks then update the looks.
 */
#include "game/casino/BVGameToggle.h"

#include "game/casino/BVAnimColor.h"

#include "platform/engine/BVEngineTime.h"

namespace BV::Game::Casino {

namespace {
constexpr const char* kCheckAnim = "checkAnim";
}

BVGameToggle::~BVGameToggle()
{
    unhook();
}

// Zeroing the key makes a second call do nothing, as happens when the destructor follows
// sceneDestroy.
void BVGameToggle::unhook()
{
    if (m_toggle && m_valueKey)
        m_toggle->onValueChanged.remove(m_valueKey);
    m_valueKey = 0;
}

void BVGameToggle::sceneAwake()
{
    auto n = node();
    if (!n)
        return;
    if (auto back = n->find("Background")) {
        m_back = back->component<Platform::BVImageGraphic>();
        if (auto check = back->find("Checkmark"))
            m_check = check->component<Platform::BVImageGraphic>();
    }
    // The label's own colour is remembered here because enable derives the grey from it and
    // restores it later.
    if (m_variant == BVKitVariant::Match3)
        if (auto label = n->find("Label"))
            if ((m_txt = label->component<Platform::BVLabel>()))
                m_txtColor = m_txt->color();
    m_outline = n->componentInChildren<Platform::BVOutline>(true);
    if (m_outline) {
        m_outlineColor = m_outline->effectColor;
        m_outlineColor.a = 1.0f;
    }
    m_isEnable = true;
    m_toggle = n->component<Platform::BVToggle>();
    // The key check keeps a repeated wake from hooking twice. The callback holds this component
    // weakly, so the toggle does not keep it alive.
    if (m_toggle && !m_valueKey) {
        std::weak_ptr<BVGameToggle> self = sharedOf(this);
        Platform::BVToggle* raw = m_toggle.get();
        m_valueKey = m_toggle->onValueChanged.add([self, raw](bool) {
            if (auto s = self.lock())
                s->onToggleValueChanged(raw);
        });
    }
    m_shadow = n->componentInChildren<Platform::BVShadow>(true);
    if (auto a = n->componentInChildren<BVAnimColor>(true))
        m_anim = a->node();
    restingLook();
}

void BVGameToggle::sceneDestroy()
{
    unhook();
    Platform::BVEngineTime::current()->cancelInvoke(sharedOf(this));
}

void BVGameToggle::look(float outlineAlpha, bool shadow, bool anim)
{
    // A negative alpha hides the outline and leaves its colour alone; otherwise only the alpha
    // differs from the colour read at wake.
    if (m_outline) {
        m_outline->setEnabled(outlineAlpha >= 0.0f);
        if (outlineAlpha >= 0.0f) {
            Platform::BVColor c = m_outlineColor;
            c.a = outlineAlpha;
            m_outline->effectColor = c;
        }
    }
    if (m_shadow)
        m_shadow->setEnabled(shadow);
    if (auto a = m_anim.lock())
        a->setActive(anim);
}

void BVGameToggle::restingLook()
{
    if (isOn())
        look(0.7f, true, true);
    else
        look(-1.0f, false, false);
}

void BVGameToggle::enable(bool b)
{
    m_isEnable = b;
    if (m_toggle)
        m_toggle->setInteractable(b);
    const bool match3 = m_variant == BVKitVariant::Match3;
    auto grey = [](float v) { return Platform::BVColor{v, v, v, 1.0f}; };
    if (m_back)
        m_back->setColor(b ? grey(1.0f) : grey(match3 ? 0.65f : 0.6f));
    if (m_check)
        m_check->setColor(b ? grey(1.0f) : grey(match3 ? 0.7f : 0.6f));
    // The darker shade is taken from the stored colour, not the current one, so disabling twice
    // does not darken twice: a channel of 0.8 becomes 0.5 both times.
    if (match3 && m_txt) {
        if (b)
            m_txt->setColor(m_txtColor);
        else
            m_txt->setColor({m_txtColor.r - 0.3f, m_txtColor.g - 0.3f, m_txtColor.b - 0.3f, 1.0f});
    }
}

std::string BVGameToggle::text() const
{
    auto n = node();
    auto label = n ? n->componentInChildren<Platform::BVLabel>(true) : nullptr;
    return label ? label->text() : std::string();
}

void BVGameToggle::setText(const std::string& text)
{
    auto n = node();
    if (auto label = n ? n->componentInChildren<Platform::BVLabel>(true) : nullptr)
        label->setText(text);
}

bool BVGameToggle::isOn() const
{
    return m_toggle && m_toggle->isOn();
}

void BVGameToggle::setIsOn(bool on)
{
    if (m_toggle)
        m_toggle->setIsOn(on);
}

// Stronger than the resting look: 1.0 against 0.7 when on, and a faint 0.2 outline instead of a
// hidden one when off. The next pointer exit of an enabled toggle brings the resting look back.
void BVGameToggle::onToggleValueChanged(Platform::BVToggle*)
{
    if (isOn())
        look(1.0f, true, true);
    else
        look(0.2f, false, false);
}

void BVGameToggle::checkAnim()
{
    // State is checked again because the toggle may have been switched off or disabled during the
    // delay.
    if (m_isEnable && isOn())
        if (auto a = m_anim.lock())
            a->setActive(true);
}

void BVGameToggle::onPointerEnter(const Platform::BVPointerEvent&)
{
    if (!m_isEnable)
        return;
    if (isOn()) {
        look(1.0f, true, false);
        std::weak_ptr<BVGameToggle> self = sharedOf(this);
        Platform::BVEngineTime::current()->invoke(self, kCheckAnim, 0.5, [self] {
            if (auto s = self.lock())
                s->checkAnim();
        });
    } else {
        look(0.2f, false, false);
    }
}

void BVGameToggle::onPointerExit(const Platform::BVPointerEvent&)
{
    if (!m_isEnable)
        return;
    restingLook();
}

void BVGameToggleGroup::selectToggle(const std::shared_ptr<Platform::BVToggle>& toggle)
{
    // The new current is stored before the others go off, so their value callbacks already find
    // it. Members that are gone are skipped, and a null `toggle` switches off all that are left.
    m_current = toggle;
    for (auto& w : m_toggles)
        if (auto t = w.lock(); t && t != toggle)
            t->setIsOn(false);
}

} // namespace BV::Game::Casino
