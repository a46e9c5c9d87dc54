#include "platform/media/BVMediaViews.h"

namespace BV::Platform {

std::shared_ptr<BVTexture> BVSceneCamera::render(const BVNodePtr& root, int32_t width, int32_t height)
{
    m_rendered.push_back(root ? root->name() : std::string());
    return std::make_shared<BVTexture>(width, height);
}

} // namespace BV::Platform
