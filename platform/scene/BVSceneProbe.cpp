#include "platform/scene/BVSceneProbe.h"

namespace BV::Platform {

BVNodeReading BVSceneProbe::read(const std::string& path) const
{
    BVNodeReading r;
    auto n = find(path);
    if (!n)
        return r;
    r.exists = true;
    r.name = n->name();
    r.path = n->path();
    r.activeSelf = n->activeSelf();
    r.activeInHierarchy = n->activeInHierarchy();
    r.rect = n->worldRect();
    for (auto& c : n->components())
        r.components.push_back(c->typeName());
    for (auto& c : n->children())
        r.children.push_back(c->name());
    return r;
}

void BVSceneProbe::step(int32_t frames, int64_t msPerFrame)
{
    for (int32_t i = 0; i < frames; ++i) {
        advance(msPerFrame);
        m_scene.frame();
    }
}

void BVSceneProbe::advance(int64_t ms)
{
    if (m_clock && ms > 0)
        m_clock->advance(ms);
}

} // namespace BV::Platform
