#include "ui/navigation/BVVLayout.h"

#include "ui/navigation/BVVSceneBase.h"

namespace BV::Views {

namespace {
Platform::BVNodePtr childNamed(const Platform::BVNodePtr& n, const std::string& name)
{
    if (!n)
        return nullptr;
    for (auto& c : n->children())
        if (c->name() == name)
            return c;
    return nullptr;
}
} // namespace

void BVVLayout::onAwake()
{
    BVVObject::onAwake();
    if (m_scene)
        m_scene->onAwake(this);
}

void BVVLayout::construct(BVVSceneBase* scene)
{
    m_scene = scene;
    auto n = scene ? scene->node() : nullptr;
    logMsg("construct '" + (n ? n->name() : std::string()) + "' " + std::to_string(uniqueId()));
    onConstruct();
}

Platform::BVNodePtr BVVLayout::mainContentPlace() const { return childNamed(node(), "mainContentPlace"); }
Platform::BVNodePtr BVVLayout::background() const { return childNamed(node(), "BG"); }

} // namespace BV::Views
