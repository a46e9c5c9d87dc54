#include "platform/scene/BVScene.h"

#include "platform/scene/BVCanvas.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "platform/engine/BVEngineTime.h"

#include "core/BVCommon.h"

#include <algorithm>

namespace BV::Platform {

BVScene::BVScene(std::string rootName) : m_root(BVNode::make(std::move(rootName)))
{
    m_root->m_sceneRoot = true;
    m_root->m_scene = this;
    m_root->refreshLive();
}

BVScene::~BVScene()
{
    // Every component gets its destroy hook; nothing is left running once the scene is gone.
    m_root->markDestroyed();
    m_root->m_scene = nullptr;
    BVEngineTime::sceneGone(this);
}

void BVScene::setSize(float width, float height)
{
    const BVRect rect{0.0f, 0.0f, width, height};
    if (m_root->m_rootRect == rect)
        return;
    m_root->m_rootRect = rect;
    BVRectTransform::changed();
}

const std::vector<std::shared_ptr<BVComponent>>& BVScene::liveComponents() const
{
    uint64_t gen = BVComponent::treeGeneration();
    if (gen == m_liveGeneration)
        return m_live;
    m_liveGeneration = gen;
    auto& out = m_live;
    out.clear();
    m_framed.clear();
    m_unstarted.clear();
    m_graphics.clear();
    m_inputFields.clear();
    // Each node with the nearest mask above it (a mask clips its node's descendants, not the
    // node's own graphics).
    // Graphics under an overlay canvas are drawn after (and hit before) all others, in their
    // own tree order.
    struct Entry {
        BVNode* node;
        std::shared_ptr<BVRectMask> mask;
        bool overlay;
    };
    std::vector<Drawn> overlaid;
    std::vector<Entry> stack{{m_root.get(), nullptr, false}};
    while (!stack.empty()) {
        auto [n, mask, overlay] = std::move(stack.back());
        stack.pop_back();
        if (!n->m_live)
            continue;
        std::shared_ptr<BVRectMask> own;
        for (auto& c : n->m_components) {
            if (!own)
                own = std::dynamic_pointer_cast<BVRectMask>(c);
            if (auto canvas = dynamic_cast<BVCanvas*>(c.get()); canvas && c->m_live &&
                canvas->renderMode() == BVCanvas::RenderMode::ScreenOverlay)
                overlay = true;
            if (!c->m_live)
                continue;
            out.push_back(c);
            if (c->scenePerFrame())
                m_framed.push_back(c);
            if (!c->m_started)
                m_unstarted.push_back(c);
            if (auto g = std::dynamic_pointer_cast<BVGraphic>(c))
                (overlay ? overlaid : m_graphics).push_back({std::move(g), mask});
            else if (dynamic_cast<BVInputField*>(c.get()))
                m_inputFields.push_back(std::const_pointer_cast<BVNode>(n->shared_from_this()));
        }
        const auto& below = own ? own : mask;
        for (auto it = n->m_children.rbegin(); it != n->m_children.rend(); ++it)
            stack.push_back({it->get(), below, overlay});
    }
    for (auto& d : overlaid)
        m_graphics.push_back(std::move(d));
    return out;
}

const std::vector<BVNodePtr>& BVScene::inputFields() const
{
    liveComponents();
    return m_inputFields;
}

const std::vector<std::shared_ptr<BVComponent>>& BVScene::framedComponents()
{
    liveComponents();
    return m_framed;
}

void BVScene::frame()
{
    int64_t now = Common::BVCommon::now();
    m_deltaTime = m_frameCount == 0 ? 0 : now - m_frameTime;
    m_frameTime = now;
    ++m_frameCount;

    m_phase = BVFramePhase::Input;
    m_input.beginFrame();
    // The game clock moves and runs its fixed steps before the updates read it.
    auto engineTime = BVEngineTime::current();
    engineTime->begin(this, m_deltaTime);

    m_phase = BVFramePhase::Start;
    liveComponents();
    // A start that changes the tree rebuilds the lists; this pass goes on over its copy.
    if (!m_unstarted.empty()) {
        auto unstarted = m_unstarted;
        for (auto& c : unstarted)
            if (c->m_live && !c->m_started) {
                c->m_started = true;
                c->sceneStart();
            }
        if (m_liveGeneration == BVComponent::treeGeneration())
            m_unstarted.clear();
    }

    // Only the components with per-frame hooks: a long list of passive holders and graphics
    // costs these phases nothing.
    m_phase = BVFramePhase::Update;
    for (auto& c : framedComponents())
        if (c->m_live && c->m_started)
            c->sceneUpdate();

    m_phase = BVFramePhase::LateUpdate;
    for (auto& c : framedComponents())
        if (c->m_live && c->m_started)
            c->sceneLateUpdate();
    // Delayed calls and routines on the game clock resume after the updates, as they see them.
    engineTime->afterUpdate(this);

    m_phase = BVFramePhase::Tweens;
    for (auto& c : framedComponents())
        if (c->m_live)
            c->sceneTween(now, m_deltaTime);
    auto tickers = m_tickers;
    for (auto& w : tickers)
        if (auto t = w.lock())
            t->tick(now, m_deltaTime);
    std::erase_if(m_tickers, [](const std::weak_ptr<BVTicker>& w) { return w.expired(); });

    m_phase = BVFramePhase::Layout;
    {
        // Children's layouts first, so a parent group stacks their final sizes.
        auto comps = framedComponents();
        for (auto it = comps.rbegin(); it != comps.rend(); ++it)
            if ((*it)->m_live)
                (*it)->sceneLayout();
    }

    m_phase = BVFramePhase::Cull;
    for (auto& c : framedComponents())
        if (c->m_live)
            c->sceneCull();

    m_phase = BVFramePhase::EndOfFrame;
    auto work = std::move(m_endOfFrame);
    m_endOfFrame.clear();
    for (auto& fn : work)
        fn();

    m_phase = BVFramePhase::Destroy;
    runDestroy();
    m_phase = BVFramePhase::Idle;
}

void BVScene::runDestroy()
{
    if (!m_root->m_destroyRequested)
        return;
    m_root->m_destroyRequested = false;
    std::vector<BVNodePtr> doomed;
    std::vector<BVNode*> stack{m_root.get()};
    while (!stack.empty()) {
        BVNode* n = stack.back();
        stack.pop_back();
        for (auto& c : n->m_children) {
            if (c->m_destroyPending)
                doomed.push_back(c); // its subtree goes with it
            else
                stack.push_back(c.get());
        }
    }
    for (auto& n : doomed) {
        n->markDestroyed();
        n->detachFromParent();
    }
    // The frame's lists must not keep what was just destroyed alive.
    m_live.clear();
    m_framed.clear();
    m_unstarted.clear();
    m_graphics.clear();
    m_inputFields.clear();
    m_liveGeneration = ~uint64_t{0};
}

} // namespace BV::Platform

namespace BV::Platform {

std::vector<BVScene::DrawItem> BVScene::drawList() const
{
    liveComponents();
    std::vector<DrawItem> out;
    // Most graphics of a long list are culled: they cost a flag's look each.
    for (const auto& [g, mask] : m_graphics) {
        if (!g->isActiveAndEnabled() || g->culled())
            continue;
        auto node = g->node();
        if (!node)
            continue;
        DrawItem d;
        d.corners = node->worldCorners();
        d.node = std::move(node);
        d.graphic = g;
        d.color = g->color();
        d.color.a = g->effectiveAlpha();
        if (mask) {
            d.clipped = true;
            d.clip = mask->clipRect();
        }
        out.push_back(std::move(d));
    }
    return out;
}

} // namespace BV::Platform
