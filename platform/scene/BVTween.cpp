/*
 * Animates one property of a node from a start value to an end value. begin() finds or adds the
 * component for a kind, reads the current value as the start and sets it running; sceneTween()
 * then turns elapsed time into progress, and sample() shapes that with the curve and writes it
 * through apply(). At the end the tween stops before its callbacks run. Settings such as method
 * and the callback list survive a restart, but begin() resets the delay, so a delay must be set
 * after it.
 */
#include "platform/scene/BVTween.h"

#include "platform/scene/BVCanvas.h"
#include "platform/scene/BVLayout.h"
#include "platform/scene/BVNode.h"

#include <algorithm>
#include <cmath>

namespace BV::Platform {

namespace {

constexpr float kHalfPi = 1.5707964f;
constexpr float kTwoPi = 6.2831855f;

const char* kindName(BVTween::Kind k)
{
    switch (k) {
    case BVTween::Kind::Alpha: return "BVTweenAlpha";
    case BVTween::Kind::Position: return "BVTweenPosition";
    case BVTween::Kind::Rotation: return "BVTweenRotation";
    case BVTween::Kind::Scale: return "BVTweenScale";
    case BVTween::Kind::Height: return "BVTweenHeight";
    }
    return "BVTween";
}

// Four parabola pieces, the first rising to 1 and the others dipping less and less below it. For t
// = 0.5 the second piece applies: 7.5625 * 0.04545 squared + 0.75, about 0.766.
float bounce(float t)
{
    if (t < 1.0f / 2.75f)
        return 7.5625f * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float normalizeAngle(float a)
{
    // fmod keeps the sign of its input, so -30 stays -30 here and becomes 330 below.
    a = std::fmod(a, 360.0f);
    return a < 0.0f ? a + 360.0f : a;
}

} // namespace

// Pushes values away from the middle: e = 0.25 gives b = -0.5, c = 0.5 and a result of 0.125,
// while 0, 0.5 and 1 stay put.
float BVTweenCurve::steeperEaseInOut(float e)
{
    float b = 2.0f * e - 1.0f;
    float c = 1.0f - std::fabs(b);
    float sign = b < 0.0f ? -1.0f : 1.0f;
    return 0.5f + 0.5f * sign * (1.0f - c * c);
}

float BVTweenCurve::value(BVTweenMethod method, bool steeper, float t)
{
    // Progress outside 0 to 1 gives the end values, so no curve is evaluated beyond its range.
    t = std::clamp(t, 0.0f, 1.0f);
    switch (method) {
    case BVTweenMethod::Linear:
        return t;
    case BVTweenMethod::EaseIn: {
        float e = 1.0f - std::sin(kHalfPi * (1.0f - t));
        return steeper ? e * e : e;
    }
    case BVTweenMethod::EaseOut: {
        float e = std::sin(kHalfPi * t);
        return steeper ? 1.0f - (1.0f - e) * (1.0f - e) : e;
    }
    case BVTweenMethod::EaseInOut: {
        float e = t - std::sin(kTwoPi * t) / kTwoPi;
        return steeper ? steeperEaseInOut(e) : e;
    }
    case BVTweenMethod::BounceIn:
        return 1.0f - bounce(1.0f - t);
    case BVTweenMethod::BounceOut:
        return bounce(t);
    }
    return t;
}

BVTween::BVTween(Kind kind) : BVComponent(kindName(kind)), m_kind(kind) {}

void BVTween::addFinished(const std::string& key, Finished fn)
{
    // The first callback under a key wins; to replace it, remove the key first.
    if (hasFinished(key))
        return;
    m_finished.emplace_back(key, std::move(fn));
}

bool BVTween::hasFinished(const std::string& key) const
{
    return std::any_of(m_finished.begin(), m_finished.end(), [&](const auto& e) { return e.first == key; });
}

void BVTween::removeFinished(const std::string& key)
{
    std::erase_if(m_finished, [&](const auto& e) { return e.first == key; });
}

void BVTween::clearFinished()
{
    while (!m_finished.empty())
        m_finished.erase(m_finished.begin());
}

// Reads without adding components: a node with no canvas group counts as alpha 1, and one with no
// layout element as height 0. Parts a kind does not use stay 0, except the scale's z, which is 1.
void BVTween::readCurrent(float out[3]) const
{
    out[0] = out[1] = out[2] = 0.0f;
    auto n = node();
    if (!n)
        return;
    auto& t = n->transform();
    switch (m_kind) {
    case Kind::Alpha:
        out[0] = n->component<BVCanvasGroup>() ? n->component<BVCanvasGroup>()->alpha() : 1.0f;
        break;
    case Kind::Position:
        out[0] = t.anchoredPosition().x;
        out[1] = t.anchoredPosition().y;
        break;
    case Kind::Rotation:
        out[2] = normalizeAngle(t.rotation());
        break;
    case Kind::Scale:
        out[0] = t.localScale().x;
        out[1] = t.localScale().y;
        out[2] = 1.0f;
        break;
    case Kind::Height:
        if (auto e = n->component<BVLayoutElement>())
            out[0] = e->preferredHeight;
        break;
    }
}

// Unlike readCurrent, this adds the canvas group or layout element when the node has none, since
// the value needs somewhere to go.
void BVTween::apply(const float v[3])
{
    auto n = node();
    if (!n)
        return;
    auto& t = n->transform();
    switch (m_kind) {
    case Kind::Alpha: {
        auto g = n->component<BVCanvasGroup>();
        if (!g)
            g = n->addComponent<BVCanvasGroup>();
        g->setAlpha(v[0]);
        break;
    }
    case Kind::Position:
        t.setAnchoredPosition({v[0], v[1]});
        break;
    case Kind::Rotation:
        t.setRotation(v[2]);
        break;
    case Kind::Scale:
        t.setLocalScale({v[0], v[1]});
        break;
    case Kind::Height: {
        auto e = n->component<BVLayoutElement>();
        if (!e)
            e = n->addComponent<BVLayoutElement>();
        e->preferredHeight = v[0];
        break;
    }
    }
}

void BVTween::sample(float factor)
{
    float k = BVTweenCurve::value(method, steeperCurves, factor);
    float v[3];
    for (int i = 0; i < 3; ++i)
        v[i] = from[i] + (to[i] - from[i]) * k;
    if (m_kind == Kind::Rotation) {
        // The short way round: a turn from 350 to 10 degrees passes 0, not 180.
        float d = std::fmod(to[2] - from[2], 360.0f);
        if (d > 180.0f)
            d -= 360.0f;
        else if (d < -180.0f)
            d += 360.0f;
        v[2] = from[2] + d * k;
    }
    apply(v);
}

void BVTween::sceneTween(int64_t, int64_t delta)
{
    if (!m_running)
        return;
    float dt = static_cast<float>(delta) / 1000.0f;
    if (m_waited < delay) {
        m_waited += dt;
        if (m_waited < delay)
            return;
        // The part of the frame beyond the delay counts as progress: with delay 0.05 and 0.04
        // already waited, a 16 ms frame leaves 0.006 s.
        dt = m_waited - delay;
    }
    m_factor += duration > 0.0f ? dt / duration : 1.0f;
    if (m_factor < 1.0f) {
        sample(m_factor);
        return;
    }
    m_factor = 1.0f;
    sample(1.0f);
    // Cleared before the callbacks, so that one of them can restart this tween with begin() and
    // have it keep running.
    m_running = false;
    // Callbacks may change m_finished, so a copy is walked; the hasFinished test skips entries
    // that an earlier callback removed.
    auto list = m_finished;
    for (auto& [key, fn] : list)
        if (fn && hasFinished(key))
            fn();
}

std::shared_ptr<BVTween> BVTween::of(const std::shared_ptr<BVNode>& node, Kind kind)
{
    if (!node)
        return nullptr;
    for (auto& c : node->components())
        if (auto t = std::dynamic_pointer_cast<BVTween>(c))
            if (t->m_kind == kind)
                return t;
    return nullptr;
}

std::shared_ptr<BVTween> BVTween::begin(const std::shared_ptr<BVNode>& node, Kind kind, float duration,
                                        const float target[3])
{
    if (!node || node->isDestroyed())
        return nullptr;
    auto t = of(node, kind);
    if (!t)
        t = node->addComponent<BVTween>(kind);
    // A restart in mid-flight goes on from the value now showing, without a jump back to the old
    // start.
    t->readCurrent(t->from);
    for (int i = 0; i < 3; ++i)
        t->to[i] = target[i];
    if (kind == Kind::Rotation)
        t->to[2] = normalizeAngle(target[2]);
    t->duration = duration;
    t->delay = 0.0f;
    t->m_factor = 0.0f;
    t->m_waited = 0.0f;
    if (duration <= 0.0f) {
        // Also halts an earlier run of this tween, which would otherwise overwrite the value
        // applied here.
        t->m_running = false;
        float v[3] = {t->to[0], t->to[1], t->to[2]};
        t->apply(v);
        return t;
    }
    t->m_running = true;
    return t;
}

} // namespace BV::Platform
