/*
 * Keeps the scene tree consistent while nodes move, switch on and off, and die. Changes to
 * parentage or activity end in refreshLive(), which carries the live flag down the subtree and
 * runs component hooks where it flips. Rectangles and matrices are not cached but computed by
 * walking up the parents on each call. Destruction has two steps: destroy() only flags the node
 * and its top, and markDestroyed() later runs the final hooks.
 */
#include "platform/scene/BVNode.h"

#include <algorithm>

namespace BV::Platform {

// The constructor is private, so make_shared cannot reach it. Nodes must be owned by a shared_ptr
// because the tree code calls shared_from_this().
BVNodePtr BVNode::make(std::string name)
{
    return BVNodePtr(new BVNode(std::move(name)));
}

BVNode::~BVNode()
{
    // Children outlive their parent only when someone else holds them: they become tops.
    for (auto& c : m_children)
        c->m_parent.reset();
}

BVNodePtr BVNode::child(int32_t index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    return m_children[static_cast<size_t>(index)];
}

BVNodePtr BVNode::addChild(std::string name)
{
    auto node = make(std::move(name));
    addChild(node);
    return node;
}

bool BVNode::addChild(const BVNodePtr& node)
{
    if (!node || node.get() == this || node->m_sceneRoot)
        return false;
    // Walks from this node to its top: taking in an ancestor would close a ring of owning pointers
    // that never frees itself.
    for (auto p = shared_from_this(); p; p = p->parent())
        if (p == node)
            return false;
    // Detaching does not refresh the live flag. It is recomputed only under the new parent, so a
    // move between two live parents runs no enable or disable hooks.
    node->detachFromParent();
    node->m_parent = weak_from_this();
    m_children.push_back(node);
    BVComponent::treeChanged();
    // The request was noted on the top of the old tree, so it has to be repeated on the new one.
    if (node->m_destroyPending || node->m_destroyRequested)
        if (auto t = top())
            t->m_destroyRequested = true;
    node->refreshLive();
    return true;
}

bool BVNode::setParent(const BVNodePtr& parent)
{
    if (!parent) {
        detachFromParent();
        refreshLive();
        return true;
    }
    return parent->addChild(shared_from_this());
}

void BVNode::detachFromParent()
{
    auto p = parent();
    if (!p)
        return;
    auto& v = p->m_children;
    // This drops the parent's owning reference, so the caller must hold another for as long as it
    // uses the node.
    v.erase(std::remove_if(v.begin(), v.end(), [this](const BVNodePtr& c) { return c.get() == this; }), v.end());
    m_parent.reset();
    BVComponent::treeChanged();
}

int32_t BVNode::siblingIndex() const
{
    auto p = parent();
    if (!p)
        return 0;
    for (size_t i = 0; i < p->m_children.size(); ++i)
        if (p->m_children[i].get() == this)
            return static_cast<int32_t>(i);
    return 0;
}

void BVNode::setSiblingIndex(int32_t index)
{
    auto p = parent();
    if (!p)
        return;
    auto& v = p->m_children;
    auto it = std::find_if(v.begin(), v.end(), [this](const BVNodePtr& c) { return c.get() == this; });
    if (it == v.end())
        return;
    BVNodePtr self = *it;
    v.erase(it);
    // The index counts in the list without this node: in A, B, C, moving A to 1 gives B, A, C.
    // Values out of range go to the nearest end.
    size_t at = static_cast<size_t>(std::clamp<int32_t>(index, 0, static_cast<int32_t>(v.size())));
    v.insert(v.begin() + static_cast<std::ptrdiff_t>(at), self);
    BVComponent::treeChanged();
}

BVNodePtr BVNode::find(std::string_view path) const
{
    BVNodePtr cur = std::const_pointer_cast<BVNode>(shared_from_this());
    size_t pos = 0;
    while (pos <= path.size() && cur) {
        size_t end = path.find('/', pos);
        if (end == std::string_view::npos)
            end = path.size();
        std::string_view part = path.substr(pos, end - pos);
        // Empty parts are skipped, so "/a//b" finds the same node as "a/b". A name without a match
        // sets cur to null, which ends the loop.
        if (!part.empty()) {
            BVNodePtr next;
            for (auto& c : cur->m_children)
                if (c->m_name == part) {
                    next = c;
                    break;
                }
            cur = next;
        }
        pos = end + 1;
    }
    return cur;
}

std::string BVNode::path() const
{
    std::vector<const BVNode*> chain;
    for (const BVNode* n = this; n; ) {
        auto p = n->parent();
        if (!p)
            break;
        chain.push_back(n);
        n = p.get();
    }
    std::string out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!out.empty())
            out += '/';
        out += (*it)->m_name;
    }
    return out;
}

void BVNode::setActive(bool active)
{
    if (m_activeSelf == active)
        return;
    m_activeSelf = active;
    // Layout groups skip inactive children: a node without components changes them too.
    BVComponent::treeChanged();
    refreshLive();
}

void BVNode::refreshLive()
{
    auto p = parent();
    // A node without a parent can be live only as a scene root, which keeps detached trees silent.
    bool live = !m_destroyed && m_activeSelf && (p ? p->m_live : m_sceneRoot);
    bool changed = live != m_live;
    m_live = live;
    // The children's flags depend on this one, so when it stays the same the subtree needs no
    // visit.
    if (!changed)
        return;
    // Copies: a hook may add or remove components and children.
    auto comps = m_components;
    for (auto& c : comps)
        c->refresh(m_live);
    auto kids = m_children;
    // A hook may have moved a child elsewhere, where addChild() has already refreshed it.
    for (auto& k : kids)
        if (k->parent().get() == this)
            k->refreshLive();
}

BVRect BVNode::localRect() const
{
    auto p = parent();
    if (!p)
        return m_sceneRoot ? m_rootRect : m_transform.rectIn(BVRect{});
    return m_transform.rectIn(p->localRect());
}

BVAffine BVNode::worldMatrix() const
{
    // The root's space is the reference for world coordinates, so its own scale and rotation do
    // not enter the matrix.
    if (m_sceneRoot)
        return {};
    BVRect r = localRect();
    BVVector2 pivot{r.x + r.width * m_transform.pivot().x, r.y + r.height * m_transform.pivot().y};
    BVAffine own = BVAffine::about(pivot, m_transform.rotation(), m_transform.localScale());
    auto p = parent();
    return p ? p->worldMatrix() * own : own;
}

BVCorners BVNode::worldCorners() const
{
    BVRect r = localRect();
    BVAffine m = worldMatrix();
    return {m.apply({r.x, r.y}), m.apply({r.x, r.y + r.height}), m.apply({r.x + r.width, r.y + r.height}),
            m.apply({r.x + r.width, r.y})};
}

BVRect BVNode::worldRect() const
{
    return boundsOf(worldCorners());
}

float BVNode::worldRotation() const
{
    float sum = 0.0f;
    for (auto n = std::const_pointer_cast<BVNode>(shared_from_this()); n; n = n->parent())
        sum += n->m_transform.rotation();
    return sum;
}

BVVector2 BVNode::lossyScale() const
{
    BVVector2 s{1.0f, 1.0f};
    for (auto n = std::const_pointer_cast<BVNode>(shared_from_this()); n; n = n->parent()) {
        s.x *= n->m_transform.localScale().x;
        s.y *= n->m_transform.localScale().y;
    }
    return s;
}

bool BVNode::removeComponent(const std::shared_ptr<BVComponent>& component)
{
    auto it = std::find(m_components.begin(), m_components.end(), component);
    if (it == m_components.end())
        return false;
    // Keeps the component alive through its last hooks once the list has let go of it. The live
    // flag is cleared before sceneDisable(), and sceneDestroy() runs only for a component that was
    // awake.
    auto c = *it;
    m_components.erase(it);
    if (c->m_live) {
        c->m_live = false;
        c->sceneDisable();
    }
    bool awake = c->m_awake;
    c->m_destroyed = true;
    if (awake)
        c->sceneDestroy();
    return true;
}

void BVNode::attach(const std::shared_ptr<BVComponent>& component)
{
    component->m_node = weak_from_this();
    m_components.push_back(component);
    component->refresh(m_live);
}

BVScene* BVNode::scene() const
{
    const BVNode* cur = this;
    while (auto p = cur->parent())
        cur = p.get();
    return cur->m_sceneRoot ? cur->m_scene : nullptr;
}

BVNodePtr BVNode::top()
{
    BVNodePtr cur = shared_from_this();
    while (auto p = cur->parent())
        cur = p;
    return cur;
}

void BVNode::destroy()
{
    if (m_sceneRoot || m_destroyed || m_destroyPending)
        return;
    m_destroyPending = true;
    if (auto t = top())
        t->m_destroyRequested = true;
}

// Runs the final hooks of this node's components first, then those of its children. The node is
// not unlinked from its parent here.
void BVNode::markDestroyed()
{
    BVComponent::treeChanged();
    m_destroyed = true;
    m_destroyPending = false;
    auto comps = m_components;
    for (auto& c : comps) {
        // An earlier hook may have removed this component, which then has had its final hooks
        // already.
        if (c->m_destroyed)
            continue;
        if (c->m_live) {
            c->m_live = false;
            c->sceneDisable();
        }
        bool awake = c->m_awake;
        c->m_destroyed = true;
        if (awake)
            c->sceneDestroy();
    }
    auto kids = m_children;
    for (auto& k : kids)
        k->markDestroyed();
    m_live = false;
}

} // namespace BV::Platform
