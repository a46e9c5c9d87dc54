#pragma once
// BVNode: one object of the scene tree: a name, a parent, ordered children, an active flag,
// a rect transform and components. A parent owns its children and a node owns its
// components; parents are referred to weakly. A node is live (active in the hierarchy) when
// it and all its parents are active and its top is a scene root; nodes outside a scene run
// no hooks. destroy() takes effect in the scene's deferred-destroy phase. Main thread only.

#include "platform/scene/BVComponent.h"
#include "platform/scene/BVRectTransform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace BV::Platform {

class BVNode;
using BVNodePtr = std::shared_ptr<BVNode>;

class BVNode : public std::enable_shared_from_this<BVNode> {
public:
    static BVNodePtr make(std::string name);
    ~BVNode();
    BVNode(const BVNode&) = delete;
    BVNode& operator=(const BVNode&) = delete;

    // ---- Tree
    const std::string& name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }
    BVNodePtr parent() const { return m_parent.lock(); }
    const std::vector<BVNodePtr>& children() const { return m_children; }
    int32_t childCount() const { return static_cast<int32_t>(m_children.size()); }
    BVNodePtr child(int32_t index) const;
    // A new node appended as the last child.
    BVNodePtr addChild(std::string name);
    // Moves `node` under this one as its last child (false when that would make a cycle).
    bool addChild(const BVNodePtr& node);
    // Moves this node under `parent` as its last child; null detaches it.
    bool setParent(const BVNodePtr& parent);
    int32_t siblingIndex() const;
    void setSiblingIndex(int32_t index);
    // The descendant at a "/"-separated path of names (first match at each level); the
    // empty path is this node.
    BVNodePtr find(std::string_view path) const;
    // Names from the top of the tree down to this node, "/"-separated, the top excluded.
    std::string path() const;

    // ---- Activity
    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_live; }
    void setActive(bool active);
    bool isSceneRoot() const { return m_sceneRoot; }
    // The scene this node is in (through its top), or null outside any scene.
    class BVScene* scene() const;

    // ---- Transform
    BVRectTransform& transform() { return m_transform; }
    const BVRectTransform& transform() const { return m_transform; }
    // The node's rectangle in the coordinates of the scene root: the bounds of its world
    // corners (scale and rotation of the node and its parents applied).
    BVRect worldRect() const;
    // The rectangle before this node's own scale and rotation, in its parent's space.
    BVRect localRect() const;
    // From this node's local space (that of localRect) to the scene root's.
    BVAffine worldMatrix() const;
    BVCorners worldCorners() const;
    // The sum of the z rotations of this node and its parents, in degrees.
    float worldRotation() const;
    // The scale of this node and its parents, multiplied.
    BVVector2 lossyScale() const;

    // ---- Components
    template <class T, class... Args>
    std::shared_ptr<T> addComponent(Args&&... args)
    {
        auto c = std::make_shared<T>(std::forward<Args>(args)...);
        attach(c);
        return c;
    }
    template <class T>
    std::shared_ptr<T> component() const
    {
        for (auto& c : m_components)
            if (auto t = std::dynamic_pointer_cast<T>(c))
                return t;
        return nullptr;
    }
    const std::vector<std::shared_ptr<BVComponent>>& components() const { return m_components; }
    // Components of type T on this node and its descendants, depth first in sibling order;
    // nodes that are not active in the hierarchy are skipped unless `includeInactive`.
    template <class T>
    std::vector<std::shared_ptr<T>> componentsInChildren(bool includeInactive) const
    {
        std::vector<std::shared_ptr<T>> out;
        visit(includeInactive, [&out](const BVNode& n) {
            for (auto& c : n.m_components)
                if (auto t = std::dynamic_pointer_cast<T>(c))
                    out.push_back(t);
            return true;
        });
        return out;
    }
    template <class T>
    std::shared_ptr<T> componentInChildren(bool includeInactive) const
    {
        std::shared_ptr<T> found;
        visit(includeInactive, [&found](const BVNode& n) {
            for (auto& c : n.m_components)
                if (auto t = std::dynamic_pointer_cast<T>(c)) {
                    found = t;
                    return false;
                }
            return true;
        });
        return found;
    }
    // The first T on this node or above it.
    template <class T>
    std::shared_ptr<T> componentInParent() const
    {
        for (auto n = std::const_pointer_cast<BVNode>(shared_from_this()); n; n = n->parent())
            if (auto t = n->component<T>())
                return t;
        return nullptr;
    }
    // Depth first from this node; `fn` returns false to stop.
    template <class Fn>
    bool visit(bool includeInactive, Fn&& fn) const
    {
        if (!includeInactive && !m_live)
            return true;
        if (!fn(*this))
            return false;
        for (auto& c : m_children)
            if (!c->visit(includeInactive, fn))
                return false;
        return true;
    }
    bool removeComponent(const std::shared_ptr<BVComponent>& component);

    // ---- Templates
    // The template this node was built from, or null.
    std::shared_ptr<const class BVTemplate> sourceTemplate() const { return m_template.lock(); }
    void setSourceTemplate(const std::shared_ptr<const class BVTemplate>& t) { m_template = t; }

    // ---- Destruction
    void destroy();
    bool isDestroyPending() const { return m_destroyPending; }
    bool isDestroyed() const { return m_destroyed; }

private:
    friend class BVScene;
    explicit BVNode(std::string name) : m_name(std::move(name)) {}
    void attach(const std::shared_ptr<BVComponent>& component);
    void detachFromParent();
    // Recomputes the live flag of this subtree and runs the components' hooks.
    void refreshLive();
    void markDestroyed();
    BVNodePtr top();

    std::string m_name;
    std::weak_ptr<const class BVTemplate> m_template;
    std::weak_ptr<BVNode> m_parent;
    std::vector<BVNodePtr> m_children;
    std::vector<std::shared_ptr<BVComponent>> m_components;
    BVRectTransform m_transform;
    BVRect m_rootRect;
    bool m_activeSelf = true;
    bool m_live = false;
    bool m_sceneRoot = false;
    class BVScene* m_scene = nullptr; // on a scene root
    bool m_destroyPending = false;
    bool m_destroyRequested = false; // on a scene root: some node below waits for destruction
    bool m_destroyed = false;
};

} // namespace BV::Platform
