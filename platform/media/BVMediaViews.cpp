/*
 * Lays a node out inside its parent at a fixed ratio, and answers render requests with a new
 * picture while noting the root's name.
 */
#include "platform/media/BVMediaViews.h"

#include <algorithm>

namespace BV::Platform {

void BVAspectRatioFitter::sceneLayout()
{
    auto n = node();
    auto parent = n ? n->parent() : nullptr;
    if (mode != Mode::FitInParent || !parent || !(aspectRatio > 0.0f))
        return;
    const auto room = parent->localRect();
    if (!(room.width > 0.0f) || !(room.height > 0.0f))
        return;
    // A 400 x 300 parent at ratio 2 gives 400 x 200, inset by 0 and 50; at ratio 1 the height
    // limits it to 300 x 300.
    const float wide = std::min(room.width, room.height * aspectRatio);
    const float high = wide / aspectRatio;
    const BVVector2 inset{(room.width - wide) / 2.0f, (room.height - high) / 2.0f};
    auto& t = n->transform();
    t.setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    t.setOffsetMin(inset);
    t.setOffsetMax({-inset.x, -inset.y});
}

std::shared_ptr<BVTexture> BVSceneCamera::render(const BVNodePtr& root, int32_t width, int32_t height)
{
    m_rendered.push_back(root ? root->name() : std::string());
    return std::make_shared<BVTexture>(width, height);
}

} // namespace BV::Platform
