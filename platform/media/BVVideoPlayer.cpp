#include "platform/media/BVVideoPlayer.h"

#include "platform/engine/BVEngineTime.h"

#include <cmath>

namespace BV::Platform {

int64_t BVVideoPlayer::frame() const
{
    // A hair over, so that a seek to a frame's start reads as that frame.
    return static_cast<int64_t>(std::floor(time() * frameRate + 1e-6));
}

void BVVideoPlayer::setFrame(int64_t frame)
{
    setTime(frameRate > 0.0 ? static_cast<double>(frame) / frameRate : 0.0);
}

int64_t BVRecordingVideoPlayer::frameCount() const
{
    return static_cast<int64_t>(std::llround(length * frameRate));
}

void BVRecordingVideoPlayer::setClip(std::string clip)
{
    BVVideoPlayer::setClip(std::move(clip));
    m_prepared = m_preparing = false;
}

void BVRecordingVideoPlayer::prepare()
{
    ++m_prepareCalls;
    if (m_prepared || m_preparing)
        return;
    m_preparing = true;
    m_frames = 0;
}

void BVRecordingVideoPlayer::sceneUpdate()
{
    if (m_preparing) {
        if (++m_frames >= framesToPrepare) {
            m_preparing = false;
            m_prepared = true;
        }
        return;
    }
    if (!m_prepared || !m_playing)
        return;
    m_time += BVEngineTime::current()->deltaTime();
    if (m_time < length)
        return;
    // At the end the clip stops, unless the end's handler sends it back.
    m_time = length;
    if (m_endReached)
        m_endReached(*this);
    if (m_time >= length)
        m_playing = false;
}

void BVRecordingVideoPlayer::playToEnd()
{
    m_time = length;
    if (m_endReached)
        m_endReached(*this);
}

} // namespace BV::Platform
