/*
 * Moves clips forward by frame time and signals their events and ends. In BVAnimator, advance()
 * first follows a transition, then moves the time, announces the events passed, handles the clip's
 * end and tries the transitions again. Handlers run inside these steps and may play another state,
 * so the code compares m_current with a saved name after signalling and stops when it differs.
 * BVAnimationPlayer does the simpler job of one named clip without states or events.
 */
#include "platform/engine/BVAnimator.h"

#include "platform/engine/BVEngineTime.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace BV::Platform {

namespace {
// Frame times add up in floats: a clip of 0.2 s ends on the tenth 20 ms frame, not the eleventh.
constexpr float kSlack = 1e-5f;
} // namespace

void BVAnimator::addState(const std::string& name, BVAnimationClip clip)
{
    if (m_states.empty())
        m_default = name;
    m_states[name] = std::move(clip);
}

int32_t BVAnimator::getInteger(const std::string& name) const
{
    auto it = m_ints.find(name);
    return it == m_ints.end() ? 0 : it->second;
}

bool BVAnimator::getBool(const std::string& name) const
{
    auto it = m_bools.find(name);
    return it != m_bools.end() && it->second;
}

bool BVAnimator::play(const std::string& state)
{
    return play(state, 0.0f);
}

bool BVAnimator::play(const std::string& state, float normalizedTime)
{
    if (!hasState(state))
        return false;
    const float length = m_states[state].length;
    // Values outside 0 to 1 are clamped, and NaN or infinity starts the clip at 0.
    const float at = std::isfinite(normalizedTime) ? std::clamp(normalizedTime, 0.0f, 1.0f) : 0.0f;
    m_current = state;
    m_time = length > 0.0f ? at * length : 0.0f;
    m_ended = false;
    m_fresh = true;
    return true;
}

void BVAnimator::clipEvents(const BVAnimationClip& clip, float from, float to, bool inclusive)
{
    const std::string state = m_current;
    for (const auto& e : clip.events) {
        if (m_current != state)
            return; // an event's call played another state
        // Later frames leave out their starting point, so an event on a frame boundary runs once:
        // with 0.02 s frames, one at 0.04 runs in the step from 0.02 to 0.04 and not in the next.
        // The first step after play includes it, or an event at time 0 would be lost.
        const bool after = inclusive ? e.time + kSlack >= from : e.time > from + kSlack;
        if (after && e.time <= to + kSlack)
            onClipEvent(e.function);
    }
}

float BVAnimator::normalizedTime() const
{
    auto it = m_states.find(m_current);
    if (it == m_states.end() || it->second.length <= 0.0f)
        return m_ended ? 1.0f : 0.0f;
    return m_time / it->second.length;
}

void BVAnimator::sceneStart()
{
    if (m_current.empty() && !m_default.empty())
        play(m_default);
}

void BVAnimator::sceneUpdate()
{
    advance(BVEngineTime::current()->deltaTime());
}

bool BVAnimator::holds(const Condition& c) const
{
    using M = Condition::Mode;
    switch (c.mode) {
    case M::Equals: return getInteger(c.parameter) == c.value;
    case M::NotEqual: return getInteger(c.parameter) != c.value;
    case M::Greater: return getInteger(c.parameter) > c.value;
    case M::Less: return getInteger(c.parameter) < c.value;
    case M::If: return getBool(c.parameter);
    case M::IfNot: return !getBool(c.parameter);
    }
    return false;
}

// Transitions are tried in the order added, and the first that holds and names a known state wins.
// One without conditions holds at once, subject to exitTime.
void BVAnimator::evaluate()
{
    for (const auto& t : m_transitions) {
        // Without this, a from-any transition whose conditions still hold would restart its own
        // target on every update.
        if (t.to == m_current && t.from.empty())
            continue;
        if (!t.from.empty() && t.from != m_current)
            continue;
        if (t.exitTime && !m_ended)
            continue;
        bool all = true;
        for (const auto& c : t.conditions)
            all = all && holds(c);
        if (all && play(t.to))
            return;
    }
}

void BVAnimator::advance(float seconds)
{
    if (m_current.empty())
        return;
    // Runs before the time moves, so a state entered here gets the whole of this step.
    evaluate();
    auto it = m_states.find(m_current);
    if (it == m_states.end())
        return;
    const auto& clip = it->second;
    const std::string state = m_current;
    const float from = m_time;
    const bool fresh = std::exchange(m_fresh, false);
    m_time += seconds * speed;
    if (!clip.events.empty() && (!m_ended || clip.loop)) {
        const float end = clip.length > 0.0f ? clip.length : 0.0f;
        // Stops at the clip's end. For a looping clip of 1 s going from 0.9 to 1.2, this covers
        // 0.9 to 1.0, the call below covers 0 to 0.2, and the loop further down leaves m_time at
        // 0.2 after one onClipEnd.
        clipEvents(clip, from, std::min(m_time, end), fresh);
        // A looping clip that came round runs the events of its next pass up to where it is.
        if (clip.loop && clip.length > 0.0f && m_time + kSlack >= clip.length && m_current == state)
            clipEvents(clip, 0.0f, std::fmod(m_time, clip.length), true);
        if (m_current != state)
            return;
    }
    // A clip without length ends on its first step, and only once, even when marked as looping.
    if (clip.length <= 0.0f) {
        if (!m_ended) {
            m_ended = true;
            onClipEnd(state);
        }
    } else if (clip.loop) {
        while (m_time + kSlack >= clip.length) {
            m_time -= clip.length;
            // Set before the signal: a handler may play a new state, which clears the flag, and
            // setting it afterwards would mark that state as ended.
            m_ended = true;
            onClipEnd(state);
            if (m_current != state)
                return;
        }
    } else if (!m_ended && m_time + kSlack >= clip.length) {
        m_time = clip.length;
        m_ended = true;
        onClipEnd(state);
    }
    // Lets an exitTime transition leave in the same step in which the clip ended.
    if (m_current == state && m_ended)
        evaluate();
}

bool BVAnimationPlayer::play(const std::string& name)
{
    if (!hasClip(name))
        return false;
    m_playing = name;
    m_time = 0.0f;
    return true;
}

void BVAnimationPlayer::stop()
{
    m_playing.clear();
    m_time = 0.0f;
}

void BVAnimationPlayer::sceneUpdate()
{
    advance(BVEngineTime::current()->deltaTime());
}

void BVAnimationPlayer::advance(float seconds)
{
    if (m_playing.empty())
        return;
    const auto& clip = m_clips[m_playing];
    // Copied because m_playing may be cleared before the signal needs the name.
    const std::string name = m_playing;
    m_time += seconds;
    if (m_time + kSlack < clip.length)
        return;
    if (clip.loop && clip.length > 0.0f) {
        // A step over several turns still signals once: at 1.3 s in a 0.5 s clip the time becomes
        // 0.3.
        m_time = std::fmod(m_time, clip.length);
    } else {
        m_playing.clear();
        m_time = 0.0f;
    }
    // Comes last, so a clip started by a handler is not reset by the lines above.
    onClipEnd(name);
}

} // namespace BV::Platform
