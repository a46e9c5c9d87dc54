/*
 * Turns slider movement into a cue strength and the end of a press into a stroke. Pointer events
 * reach the slider control, whose signals run onValue, onEndDrag and onClick, and these call
 * strengthSet and hit on the cue view. The turn events open and close the control: an offer that
 * comes while a stroke is still being drawn is only stored, and onDrawHitEnd shows it later. The
 * limits must be read before initSlider, because the zones and the starting value are computed
 * from them.
 */
#include "games/billiards/views/BVVHitStrength.h"

#include "games/billiards/BVEB.h"
#include "games/billiards/views/BVVBallMovement.h"
#include "games/billiards/views/BVVKiy.h"

#include "core/BVEvent.h"
#include "platform/engine/BVEngineTime.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace BV::Game::Billiards {

namespace {

double now() { return Platform::BVEngineTime::current()->time(); }

} // namespace

// ---- The slider control

void BVVHitStrengthSlider::wake()
{
    auto n = node();
    if (!n)
        return;
    // Gives null for a missing child or one without an image, so each later use tests the pointer.
    auto look = [&](const char* name) {
        auto k = n->find(name);
        return k ? k->component<Platform::BVImageGraphic>() : nullptr;
    };
    m_back = look("BarBack");
    m_front = look("BarFront");
    m_handle = look("Handle");
    // The template's tints are the images' own look: white over them is that look unchanged.
    if (!m_tinted) {
        // The base colours are read once only. A second wake() on a disabled slider would
        // otherwise take the grey as the base and darken it again, 0.7 to 0.49.
        m_tinted = true;
        const auto images = std::array{m_back, m_front, m_handle};
        for (size_t k = 0; k < images.size(); ++k)
            if (images[k])
                m_base[k] = images[k]->color();
    }
    m_timeUp = 0;
    m_timeDown = 1;
    tint();
}

// Multiplies the stored base colours, not the current ones, so repeated calls give the same
// result.
void BVVHitStrengthSlider::tint()
{
    const Platform::BVColor c = interactable() ? Platform::BVColor{1, 1, 1, 1} : Platform::BVColor{0.7f, 0.7f, 0.7f, 1};
    const std::array images{m_back, m_front, m_handle};
    for (size_t k = 0; k < images.size(); ++k)
        if (images[k])
            images[k]->setColor({m_base[k].r * c.r, m_base[k].g * c.g, m_base[k].b * c.b, m_base[k].a * c.a});
}

void BVVHitStrengthSlider::setInteractable(bool on)
{
    // The base class goes first because tint() reads the state it sets.
    BVSlider::setInteractable(on);
    tint();
}

void BVVHitStrengthSlider::onPointerDown(const Platform::BVPointerEvent& e)
{
    BVSlider::onPointerDown(e);
    m_timeDown = now();
}

void BVVHitStrengthSlider::onPointerUp(const Platform::BVPointerEvent& e)
{
    BVSlider::onPointerUp(e);
    m_timeUp = now();
    // A press of 0.2 s counts as a tap, one of exactly 0.35 s does not.
    if (m_timeUp - m_timeDown < kTap && isInteractable())
        onClick();
}

void BVVHitStrengthSlider::onEndDrag(const Platform::BVPointerEvent& e)
{
    BVSlider::onEndDrag(e);
    if (isInteractable())
        onEndDragSignal();
}

// ---- The component

void BVVHitStrength::onCreate()
{
    m_isTurn = false;
    m_turn = nullptr;
    label("");
    // Without a pair in the context the limits keep the values they had, 6 and 100 by default.
    if (auto pair = std::dynamic_pointer_cast<BVStrengthPair>(context())) {
        m_strengthMin = pair->m_min;
        m_strengthMax = pair->m_max;
    }
    eventSign(BVEB::eTurnOfferMy, &BVVHitStrength::onTurnOfferMy);
    eventSign(BVEB::eTurnSend, &BVVHitStrength::onTurnSend);
    eventSign(BVEB::eDrawHitEnd, &BVVHitStrength::onDrawHitEnd);
    initSlider();
}

void BVVHitStrength::onRetire()
{
    eventUnsign(BVEB::eTurnOfferMy, &BVVHitStrength::onTurnOfferMy);
    eventUnsign(BVEB::eTurnSend, &BVVHitStrength::onTurnSend);
    eventUnsign(BVEB::eDrawHitEnd, &BVVHitStrength::onDrawHitEnd);
}

void BVVHitStrength::initSlider()
{
    if (!m_slider)
        return;
    m_slider->wake();
    m_slider->minValue = 0;
    m_slider->maxValue = 100;
    m_slider->wholeNumbers = true;
    zones();
    setQuiet(m_strengthMin - 1);
    // The handlers are added once. After a second initSlider() a doubled handler would otherwise
    // answer one tap twice.
    if (!m_bound) {
        m_bound = true;
        // The handlers hold a raw pointer to this component and use it only while its node can
        // still be locked, so onRetire need not remove them.
        std::weak_ptr<Platform::BVNode> alive = node();
        BVVHitStrength* self = this;
        m_slider->onValueChanged.add([self, alive](float v) {
            if (alive.lock())
                self->onValue(v);
        });
        m_slider->onEndDragSignal.add([self, alive] {
            if (alive.lock())
                self->onEndDrag();
        });
        m_slider->onClick.add([self, alive] {
            if (alive.lock())
                self->onClick();
        });
    }
    m_slider->setInteractable(m_isTurn);
}

// The shaded zones at both ends of the slider's length: below the minimum and above the maximum.
void BVVHitStrength::zones()
{
    auto n = m_slider ? m_slider->node() : nullptr;
    if (!n)
        return;
    const float L = n->localRect().width;
    m_length = L;
    auto zone = [](const Platform::BVNodePtr& z, float from, float size, bool left) {
        if (!z)
            return;
        auto& t = z->transform();
        t.setAnchors({left ? 0.0f : 1.0f, 0.0f}, {left ? 0.0f : 1.0f, 1.0f});
        t.setPivot({left ? 0.0f : 1.0f, 0.5f});
        t.setSizeDelta({std::max(0.0f, size), 0.0f});
        t.setAnchoredPosition({from, 0.0f});
    };
    // For a minimum of 6 on a slider 200 wide the zone is 200 * 5 / 100 = 10 wide, ending at the
    // "nothing chosen" value.
    zone(m_limitMin, 0.0f, L * static_cast<float>(m_strengthMin - 1) / 100.0f, true);
    // A maximum of 80 gives 19 percent of the length. At 100 the result is negative, which zone()
    // clamps to zero.
    zone(m_limitMax, 0.0f, L * static_cast<float>(99 - m_strengthMax) / 100.0f, false);
    if (m_limitMax)
        m_limitMax->setActive(m_strengthMax < 100);
}

void BVVHitStrength::sceneLayout()
{
    auto n = m_slider ? m_slider->node() : nullptr;
    // The zones depend only on the width and the limits, so they are laid out again only when the
    // width has changed.
    if (n && n->localRect().width != m_length)
        zones();
    bar();
}

// The filled part of the bar up to the value and the handle on it.
void BVVHitStrength::bar()
{
    auto n = m_slider ? m_slider->node() : nullptr;
    if (!n)
        return;
    const float L = n->localRect().width;
    // A value of 45 on a slider 200 wide fills 90 and puts the handle's centre at 90.
    const float f = std::clamp(m_slider->value() / 100.0f, 0.0f, 1.0f);
    if (auto front = m_slider->m_front ? m_slider->m_front->node() : nullptr) {
        auto& t = front->transform();
        t.setAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
        t.setPivot({0.0f, 0.5f});
        t.setSizeDelta({std::max(1.0f, L * f), t.sizeDelta().y});
        t.setAnchoredPosition({0.0f, 0.0f});
    }
    if (auto handle = m_slider->m_handle ? m_slider->m_handle->node() : nullptr) {
        auto& t = handle->transform();
        t.setAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
        t.setPivot({0.5f, 0.5f});
        t.setAnchoredPosition({L * f, 0.0f});
    }
}

// Without a slider the result is 0, which onEndDrag takes as no strength chosen while the minimum
// is above 0.
int32_t BVVHitStrength::value() const { return m_slider ? static_cast<int32_t>(std::lround(m_slider->value())) : 0; }

// Moves the slider without the effects of a player's change: onValue returns at once while m_quiet
// is set. The bar is therefore redrawn here, and the callers set the label and the cue's strength
// themselves.
void BVVHitStrength::setQuiet(int32_t v)
{
    if (!m_slider)
        return;
    m_quiet = true;
    m_slider->setValue(static_cast<float>(v));
    m_quiet = false;
    bar();
}

void BVVHitStrength::label(const std::string& text)
{
    if (m_text)
        m_text->setText(text);
}

// True while the table view reports a stroke being drawn. The new offer then stays in m_turn until
// onDrawHitEnd.
bool BVVHitStrength::offerShown() const
{
    auto t = m_ballMovement.lock();
    return t && t->isDrawHitAnKiy();
}

void BVVHitStrength::onTurnOfferMy(const Common::BVEventPtr& e)
{
    m_turn = e ? e->dataAs<Common::BVData>() : nullptr;
    m_isTurn = m_turn != nullptr;
    if (!m_turn || offerShown() || m_turn->attrInt("id") < 1)
        return;
    if (m_slider)
        m_slider->setInteractable(true);
    setQuiet(m_strengthMin - 1);
    label(std::to_string(m_strengthMin - 1));
}

void BVVHitStrength::onTurnSend(const Common::BVEventPtr&)
{
    // Clearing the turn here stops onEndDrag and onClick from striking again on the same offer.
    // The value and label stay until the drawing ends.
    m_isTurn = false;
    m_turn = nullptr;
    if (m_slider)
        m_slider->setInteractable(false);
}

void BVVHitStrength::onDrawHitEnd(const Common::BVEventPtr&)
{
    // A waiting offer opens the slider now; with no turn it is reset and its label blanked. An
    // offer with an id below 1 changes nothing.
    if (m_isTurn && m_turn && m_turn->attrInt("id") >= 1) {
        if (m_slider)
            m_slider->setInteractable(true);
        setQuiet(m_strengthMin - 1);
        label(std::to_string(m_strengthMin - 1));
    } else if (!m_isTurn) {
        setQuiet(m_strengthMin - 1);
        label("");
    }
}

void BVVHitStrength::onValue(float raw)
{
    if (m_quiet)
        return;
    int32_t v = static_cast<int32_t>(std::lround(raw));
    // With limits 6 and 80, a raw 2 becomes 5 and a raw 93 becomes 80.
    if (v < m_strengthMin)
        v = m_strengthMin - 1;
    else if (v > m_strengthMax)
        v = m_strengthMax;
    // Writes the snapped value back quietly; otherwise this handler would be entered again for its
    // own correction.
    if (static_cast<float>(v) != raw)
        setQuiet(v);
    bar();
    label(std::to_string(v));
    if (auto k = m_kiy.lock())
        k->strengthSet(v);
}

void BVVHitStrength::onEndDrag()
{
    // A tap that also ended a drag has struck already (the shot ends the offer).
    if (!m_isTurn || value() < m_strengthMin)
        return;
    if (auto k = m_kiy.lock())
        k->hit();
}

void BVVHitStrength::onClick()
{
    auto k = m_kiy.lock();
    if (!k || !m_isTurn)
        return;
    if (value() < m_strengthMin) {
        // The quiet change does not reach onValue, so the cue's strength and the label are set by
        // hand. strengthSet must come before hit(), which sends the strength the cue view holds.
        setQuiet(m_strengthMin);
        k->strengthSet(m_strengthMin);
        label(std::to_string(m_strengthMin));
    }
    k->hit();
}

} // namespace BV::Game::Billiards
