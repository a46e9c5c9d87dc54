#include "ui/navigation/BVVLayout.h"

#include "ui/navigation/BVVLayoutScaling.h"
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
    auto root = BVVLayoutScaling::current();
    if (m_widthReferenceDefault == 0.0f)
        m_widthReferenceDefault = root->m_widthReferenceDefault;
    if (m_heightReferenceDefault == 0.0f)
        m_heightReferenceDefault = root->m_heightReferenceDefault;
    if (m_scene)
        m_scene->onAwake(this);
}

void BVVLayout::sceneEnable()
{
    BVVObject::sceneEnable();
    applyReference();
}

// The layout activated last wins: a pushed layout sets the scaling while the old one is still
// visible, and the layout below sets it again when a back step reactivates it.
void BVVLayout::applyReference() const
{
    auto scaler = BVVLayoutScaling::current()->m_scaler.lock();
    if (!scaler)
        return;
    float w = widthReference(), h = heightReference();
    if (!(w > 0.0f) || !(h > 0.0f)) {
        // A zero size would make the scale factor infinite: keep the current scaling.
        logErr("reference resolution " + std::to_string(w) + "x" + std::to_string(h) + " refused");
        return;
    }
    scaler->referenceResolution = {w, h};
}

void BVVLayout::construct(BVVSceneBase* scene)
{
    m_scene = scene;
    auto n = scene ? scene->node() : nullptr;
    logMsg("construct '" + (n ? n->name() : std::string()) + "' " + std::to_string(uniqueId()));
    onConstruct();
}

Platform::BVNodePtr BVVLayout::mainContentPlace() const
{
    auto place = contentPlace.lock();
    return place ? place : childNamed(node(), "mainContentPlace");
}

Platform::BVNodePtr BVVLayout::background() const { return BG ? BG : childNamed(node(), "BG"); }

} // namespace BV::Views
