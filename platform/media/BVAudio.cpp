#include "platform/media/BVAudio.h"

#include <charconv>

namespace BV::Platform {

namespace {
std::string volumeText(float v)
{
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}
} // namespace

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
    m_calls.push_back("playDelayed " + m_clip->name() + " " + volumeText(seconds));
}

} // namespace BV::Platform
