#include "game/slots/kit/views/BVVSlotVideo.h"

#include "core/BVCommon.h"
#include "core/BVRuntime.h"
#include "game/slots/kit/BVES.h"
#include "platform/engine/BVEngineTime.h"
#include "platform/scene/BVNode.h"

namespace BV::Game::Slots {

namespace {

struct BVSlotVideoClips {
    std::vector<std::string> list;
};

void tint(const std::shared_ptr<Platform::BVRawImage>& image, float alpha)
{
    if (!image)
        return;
    image->color[0] = image->color[1] = image->color[2] = 1.0f;
    image->color[3] = alpha;
}

} // namespace

std::vector<std::string>& BVVSlotVideo::clips()
{
    return Common::BVRuntime::current().slotOr<BVSlotVideoClips>([] { return std::make_shared<BVSlotVideoClips>(); })->list;
}

void BVVSlotVideo::onAwake()
{
    auto n = node();
    if (!n)
        return;
    m_image = n->component<Platform::BVRawImage>();
    m_videoPlayer = n->component<Platform::BVVideoPlayer>();
    // Back to the start at the end: the clip loops.
    if (m_videoPlayer)
        m_videoPlayer->setEndReached([](Platform::BVVideoPlayer& p) { p.setTime(0.0); });
}

void BVVSlotVideo::onStart()
{
    Common::BVCommon::log(std::string("BVVSlotVideo"), "VSlotVideo start m_id=" + std::to_string(m_id));
    eventSign(BVES::eSpinStart, &BVVSlotVideo::onSpinStart);
    eventSign(BVES::eSpinStop, &BVVSlotVideo::onSpinStop);
}

void BVVSlotVideo::onRetire()
{
    Platform::BVEngineTime::current()->stopAllRoutines(token());
    m_preparing = false;
    BVVObject::onRetire();
}

void BVVSlotVideo::play(int32_t id)
{
    const auto& list = clips();
    if (!m_videoPlayer || id < 1 || id > static_cast<int32_t>(list.size())) {
        logErr("reel video " + std::to_string(m_id) + ": no clip " + std::to_string(id));
        return;
    }
    m_videoPlayer->setClip(list[static_cast<size_t>(id - 1)]);
    m_videoPlayer->setTime(0.0);
    m_videoPlayer->play();
    m_videoPlayer->prepare();
    if (!m_preparing) {
        m_preparing = true;
        Platform::BVEngineTime::current()->startRoutine(token(), prepare());
    }
}

Platform::BVRoutine BVVSlotVideo::prepare()
{
    while (m_videoPlayer && !m_videoPlayer->isPrepared())
        co_yield Platform::BVWait::frame();
    m_preparing = false;
    tint(m_image, 1.0f);
    if (m_image && m_videoPlayer)
        m_image->texture = m_videoPlayer->texture();
    if (m_reel && m_reel->node())
        m_reel->node()->setActive(false);
}

void BVVSlotVideo::clean()
{
    tint(m_image, 0.0f);
    if (m_videoPlayer)
        m_videoPlayer->pause();
}

void BVVSlotVideo::onSpinStart(const Common::BVEventPtr&)
{
    clean();
    // The reel the video stood for must spin and stop with the others.
    if (m_reel && m_reel->node())
        m_reel->node()->setActive(true);
}

void BVVSlotVideo::onSpinStop(const Common::BVEventPtr&) {}

} // namespace BV::Game::Slots
