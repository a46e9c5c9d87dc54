/*
 * Makes audio sources through a replaceable maker and implements the silent one that stands in
 * when there is none. That source keeps no running position: play, playDelayed and setTime store a
 * start moment on the unscaled clock, and time() derives the position from it on demand.
 */
#include "platform/media/BVAudio.h"

#include "platform/engine/BVEngineTime.h"

#include <charconv>
#include <cmath>

namespace BV::Platform {

namespace {
std::string volumeText(float v)
{
    char buf[32];
    // Gives the shortest text that reads back as the same float, whatever the locale: 0.5 gives
    // "0.5", 1 gives "1".
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

BVAudioSourceMaker& maker()
{
    static BVAudioSourceMaker m;
    return m;
}

double realNow()
{
    return BVEngineTime::current()->unscaledTime();
}
} // namespace

void setAudioSourceMaker(BVAudioSourceMaker m)
{
    maker() = std::move(m);
}

BVAudioSourcePtr makeAudioSource()
{
    // Falls back to the recording source also when the installed maker returns null.
    if (auto& m = maker())
        if (auto source = m())
            return source;
    return std::make_shared<BVRecordingAudioSource>();
}

void BVRecordingAudioSource::playOneShot(const BVAudioClipPtr& clip, float volume)
{
    if (clip)
        m_calls.push_back("oneshot " + clip->name() + " " + volumeText(volume));
}

void BVRecordingAudioSource::play()
{
    if (!m_clip)
        return;
    m_playing = true;
    m_startedAt = realNow();
    m_calls.push_back("play " + m_clip->name() + (m_loop ? " loop" : ""));
}

void BVRecordingAudioSource::stop()
{
    m_playing = false;
    m_calls.push_back("stop");
}

void BVRecordingAudioSource::setMute(bool mute)
{
    m_mute = mute;
    m_calls.push_back(mute ? "mute 1" : "mute 0");
}

void BVRecordingAudioSource::playDelayed(float seconds)
{
    if (!m_clip)
        return;
    if (seconds <= 0.0f) {
        play();
        return;
    }
    m_playing = true;
    // A start in the future makes the elapsed time negative, which time() reports as 0.
    m_startedAt = realNow() + seconds;
    m_calls.push_back("playDelayed " + m_clip->name() + " " + volumeText(seconds));
}

float BVRecordingAudioSource::time() const
{
    if (!m_playing || !m_clip)
        return 0.0f;
    const double elapsed = realNow() - m_startedAt;
    if (elapsed <= 0.0)
        return 0.0f;
    const double length = m_clip->length();
    if (length <= 0.0)
        return static_cast<float>(elapsed);
    // For a 4-second clip, 10 seconds after the start, a loop gives 2 and a single play gives 4.
    if (m_loop)
        return static_cast<float>(std::fmod(elapsed, length));
    return static_cast<float>(elapsed < length ? elapsed : length);
}

void BVRecordingAudioSource::setTime(float seconds)
{
    if (!m_playing || !std::isfinite(seconds))
        return;
    // Moves the start back: setTime(3) at clock 20 stores 17.
    m_startedAt = realNow() - (seconds > 0.0f ? seconds : 0.0f);
}

} // namespace BV::Platform
