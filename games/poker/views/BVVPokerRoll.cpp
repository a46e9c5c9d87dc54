/*
 * Lets a player pick an amount from a stepped range with buttons or a slider, and shows a short
 * fading tip. The range is set first through adjust; slider moves, track presses and the middle
 * button then go through positionSet, which stores the amount on the grid, refreshes the buttons
 * and knob and sends the change event. The listeners hold only weak tokens, so a late callback
 * finds nothing to act on once the object is gone.
 */
#include "games/poker/views/BVVPokerRoll.h"

#include <algorithm>

#include "games/poker/BVMPokerColor.h"

#include <cmath>

namespace BV::Game::Poker {

namespace {

// Buttons are optional: a null one is skipped.
void able(const std::shared_ptr<Platform::BVButton>& b, bool on)
{
    if (!b)
        return;
    b->setEnabled(on);
    b->setInteractable(on);
}

} // namespace

std::shared_ptr<BVVPokerRoll> BVVPokerRoll::createRoll(const Platform::BVTemplatePtr& tmpl,
                                                       const Platform::BVNodePtr& parent)
{
    auto n = tmpl ? tmpl->build() : nullptr;
    if (!n)
        return nullptr;
    if (parent)
        parent->addChild(n);
    return n->component<BVVPokerRoll>();
}

void BVVPokerRoll::adjust(int64_t begin, int64_t end, int64_t step)
{
    logWrn("adjust begin=" + std::to_string(begin) + " end=" + std::to_string(end) + " step=" + std::to_string(step));
    // The range is stored before the slider is touched, because onValue clamps against these
    // fields if the slider reports the change.
    m_begin = begin;
    m_end = end;
    m_step = step;
    m_pos = begin;
    if (m_slider) {
        m_slider->minValue = static_cast<float>(begin);
        m_slider->maxValue = static_cast<float>(end);
        m_slider->setValue(m_slider->minValue);
    }
    // A step as long as the whole range leaves only the two ends, so there is no middle to offer:
    // 10 to 20 by 10 hides the button.
    if (m_middle && m_middle->node())
        m_middle->node()->setActive(static_cast<int64_t>(step) != static_cast<int64_t>(end) - begin);
    // A range of one amount leaves the slider nothing to choose.
    if (m_slider)
        m_slider->setInteractable(end > begin);
    keysAble();
    knobPlace();
}

// Clamps, then rounds down to a whole number of steps above the lower bound. With 10 to 95 by 20,
// 57 gives 10 + 2 * 20 = 50, and 95 gives 90. A zero step gives the lower bound.
int64_t BVVPokerRoll::reach(int64_t value) const
{
    const int64_t p = std::max(m_begin, std::min(value, m_end));
    const int64_t k = m_step == 0 ? 0 : (p - m_begin) / m_step;
    return std::min<int64_t>(m_end, m_begin + m_step * k);
}

int64_t BVVPokerRoll::middle() const
{
    const int64_t m = (m_begin + m_end) / 2;
    return m + (m_step == 0 ? m : m % m_step);
}

// Relies on reach using the same clamp and grid as positionSet; change one without the other and a
// button's state no longer matches what a press does.
void BVVPokerRoll::keysAble()
{
    // A key that would leave the amount where it is is drawn disabled (the step down at the
    // lower bound too, from the moment the range is set).
    able(m_dec, reach(m_pos - m_step) != m_pos);
    able(m_inc, reach(m_pos + m_step) != m_pos);
    able(m_min, reach(m_begin) != m_pos);
    able(m_max, reach(m_end) != m_pos);
    able(m_middle, reach(middle()) != m_pos);
}

void BVVPokerRoll::knobPlace()
{
    if (!m_knob)
        return;
    const double span = static_cast<double>(m_end - m_begin);
    // An empty range puts the knob at the start. For 0 to 200 at 50, t is 0.25, and a travel of
    // 100 gives x = -25.
    const double t = span > 0.0 ? std::clamp(static_cast<double>(m_pos - m_begin) / span, 0.0, 1.0) : 0.0;
    auto at = m_knob->transform().anchoredPosition();
    at.x = static_cast<float>((t - 0.5) * m_travel);
    m_knob->transform().setAnchoredPosition(at);
}

void BVVPokerRoll::setActive(bool value)
{
    if (value)
        logMsg("Roll active");
    if (auto n = node())
        n->setActive(value);
}

// The event goes out even when the amount ends up unchanged. Pass isRedraw as false when the
// slider is the source, so its value is not written back while it is reporting a change.
void BVVPokerRoll::positionSet(int64_t value, bool isRedraw)
{
    m_pos = std::max(m_begin, std::min(value, m_end));
    // Onto the grid from the lower bound; 64-bit so that a wide range cannot overflow.
    const int64_t k = m_step == 0 ? 0 : (static_cast<int64_t>(m_pos) - m_begin) / m_step;
    const int64_t snapped = static_cast<int64_t>(m_begin) + static_cast<int64_t>(m_step) * k;
    m_pos = std::min<int64_t>(m_end, snapped);
    if (isRedraw && m_slider)
        m_slider->setValue(static_cast<float>(m_pos));
    keysAble();
    knobPlace();
    eventSend(eventRollChange, std::make_shared<BVVPokerRollPosition>(m_pos), 0);
}

void BVVPokerRoll::onMiddle()
{
    positionSet(middle(), true);
}

void BVVPokerRoll::onValue()
{
    if (!m_slider)
        return;
    // Halves go to the even neighbour, as the engine rounds.
    const float v = std::nearbyint(m_slider->value());
    // Converting a float beyond the 64-bit range is undefined, so the value is held just inside it
    // first.
    positionSet(static_cast<int64_t>(std::clamp(v, -9.2e18f, 9.2e18f)), false);
}

void BVVPokerRoll::onTrackPress(float x)
{
    auto n = m_slider ? m_slider->node() : nullptr;
    if (!n || m_end <= m_begin || !m_slider->isInteractable())
        return;
    // The knob's centre travels between the band's ends less half a knob on either side.
    const auto r = n->worldRect();
    const float knob = m_knob ? m_knob->worldRect().width : 0.0f;
    const float span = r.width - knob;
    // Turns away a knob as wide as the track, and a NaN width too, before the division below.
    if (!(span > 0.0f))
        return;
    const double t = std::clamp(static_cast<double>(x - r.x - knob / 2.0f) / span, 0.0, 1.0);
    const double range = static_cast<double>(m_end - m_begin);
    // Rounds to the nearest step here because positionSet only rounds down. On a 220 wide track
    // with a knob of 20, a press 160 from the left gives t = 0.75; for 0 to 100 by 10 that is 7.5
    // steps, rounded to 8, so 80 rather than 70.
    const int64_t steps = m_step > 0 ? std::llround(t * range / static_cast<double>(m_step)) : 0;
    positionSet(m_step > 0 ? m_begin + steps * m_step : (t < 0.5 ? m_begin : m_end), true);
}

void BVVPokerRoll::connect()
{
    // A second call must not add the listeners again, or one click would act twice.
    if (m_connected)
        return;
    m_connected = true;
    auto token = std::weak_ptr<BVVObject*>(this->token());
    auto on = [token](void (BVVPokerRoll::*op)()) {
        return [token, op] {
            if (auto t = token.lock())
                (static_cast<BVVPokerRoll*>(*t)->*op)();
        };
    };
    if (m_dec)
        m_dec->onClick.add(on(&BVVPokerRoll::onDec));
    if (m_inc)
        m_inc->onClick.add(on(&BVVPokerRoll::onInc));
    if (m_min)
        m_min->onClick.add(on(&BVVPokerRoll::onMin));
    if (m_middle)
        m_middle->onClick.add(on(&BVVPokerRoll::onMiddle));
    if (m_max)
        m_max->onClick.add(on(&BVVPokerRoll::onMax));
    if (m_slider) {
        m_slider->onValueChanged.add([f = on(&BVVPokerRoll::onValue)](float) { f(); });
        // A press on the track takes the amount where it was pressed; a drag goes on from there.
        m_slider->onDown.add([token](const Platform::BVPointerEvent& e) {
            if (auto t = token.lock())
                static_cast<BVVPokerRoll*>(*t)->onTrackPress(e.position.x);
        });
    }
}

void BVVPokerRoll::onStart()
{
    BVVObject::onStart();
    connect();
}

// Clears every listener on these controls, not just those added by connect, and resets the flag so
// that connect can wire them again.
void BVVPokerRoll::destroy()
{
    for (auto& b : {m_dec, m_inc, m_min, m_middle, m_max})
        if (b)
            b->onClick.clear();
    if (m_slider) {
        m_slider->onValueChanged.clear();
        m_slider->onDown.clear();
    }
    m_connected = false;
}

// ---- Tip

void BVVPokerTip::onCreate()
{
    BVVGameObject::onCreate();
}

void BVVPokerTip::tipShow(const std::string& text, float duration)
{
    if (m_image) {
        const auto c = BVMPokerColor::themeColorDim();
        // A transparent black theme colour would make the image invisible, so the image keeps its
        // present colour instead.
        if (!BVMPokerColor::isTransparentBlack(c))
            m_image->setColor(c);
    }
    if (m_text)
        m_text->setText(text);
    show();
    auto token = std::weak_ptr<BVVObject*>(this->token());
    // Set before the fade begins, so that its end cannot be missed.
    onAlphaEnd = [token](Views::BVVObject* v) {
        if (auto t = token.lock())
            static_cast<BVVPokerTip*>(*t)->onTipShowEnd(v);
    };
    alphaTo(0.0f, kFade, duration);
    bringToFront();
}

void BVVPokerTip::onTipShowEnd(Views::BVVObject*)
{
    // Dropped before the alpha is reset, since that zero-length change could otherwise end up back
    // here. Full alpha is restored so the next tip does not start out invisible.
    onAlphaEnd = nullptr;
    alphaTo(1.0f, 0.0f, 0.0f);
    hide();
}

} // namespace BV::Game::Poker
