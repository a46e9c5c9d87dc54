/*
 * Hands a player's texture to the image once its clip is ready, and hooks the clip's end in the
 * same step.
 */
#include "ui/media/video/BVVideoHelper.h"

#include "platform/scene/BVNode.h"

namespace BV::Views {

void BVVideoHelper::sceneStart()
{
    if (!m_videoPlayer)
        return;
    m_videoPlayer->prepare();
    m_waiting = true;
}

void BVVideoHelper::sceneLateUpdate()
{
    if (!m_waiting || !m_videoPlayer || !m_videoPlayer->isPrepared())
        return;
    // Cleared first, so the hand-over below runs once per start, not each frame.
    m_waiting = false;
    if (m_image)
        m_image->texture = m_videoPlayer->texture();
    // Held weakly, so the callback stored in the player does not keep the node alive.
    std::weak_ptr<Platform::BVNode> owner = node();
    m_videoPlayer->setEndReached([this, owner](Platform::BVVideoPlayer& player) {
        // The helper lives as long as its node.
        if (owner.lock())
            endReached(player);
    });
}

void BVVideoHelper::endReached(Platform::BVVideoPlayer& player)
{
    player.setTime(0.0);
}

void BVVideo::sceneStart()
{
    if (!m_movieView)
        if (auto n = node())
            m_movieView = n->component<Platform::BVImageGraphic>();
}

} // namespace BV::Views
