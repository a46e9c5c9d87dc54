#include "platform/media/BVVideoPlayer.h"

namespace BV::Platform {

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
    if (!m_preparing)
        return;
    if (++m_frames >= framesToPrepare) {
        m_preparing = false;
        m_prepared = true;
    }
}

void BVRecordingVideoPlayer::playToEnd()
{
    m_time = length;
    if (m_endReached)
        m_endReached(*this);
}

} // namespace BV::Platform
