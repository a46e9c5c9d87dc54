#pragma once
// BVComponent: behaviour attached to a scene node. The scene calls the hooks in its frame
// phases: sceneAwake once when the node first becomes active in a scene, sceneEnable and
// sceneDisable as the component becomes active and enabled or stops being so, sceneStart once
// before its first update, then sceneUpdate and sceneLateUpdate every frame while active and
// enabled, then sceneTween, sceneLayout and sceneCull in the tween, layout and culling
// phases, and sceneDestroy when its node is destroyed. The hooks carry a "scene" prefix so
// that classes that are also life-cycle objects keep their own create/start/destroy names.
// The node owns its components; a component refers to its node weakly. Main thread only.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace BV::Platform {

class BVNode;

class BVComponent {
public:
    explicit BVComponent(std::string typeName = "BVComponent") : m_typeName(std::move(typeName)) {}
    virtual ~BVComponent() = default;
    BVComponent(const BVComponent&) = delete;
    BVComponent& operator=(const BVComponent&) = delete;

    const std::string& typeName() const { return m_typeName; }
    std::shared_ptr<BVNode> node() const { return m_node.lock(); }

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    // Enabled, and its node active in a scene.
    bool isActiveAndEnabled() const { return m_live; }
    bool isAwake() const { return m_awake; }
    bool isStarted() const { return m_started; }
    bool isDestroyed() const { return m_destroyed; }

    virtual void sceneAwake() {}
    virtual void sceneEnable() {}
    virtual void sceneDisable() {}
    virtual void sceneStart() {}
    virtual void sceneUpdate() {}
    virtual void sceneLateUpdate() {}
    // now: this frame's time in ms of the client's clock; delta: ms since the previous frame.
    virtual void sceneTween(int64_t /*now*/, int64_t /*delta*/) {}
    virtual void sceneLayout() {}
    virtual void sceneCull() {}
    // Whether the scene calls the per-frame hooks (update, late update, tween, layout, cull)
    // at all. A class that overrides none of them may answer false, so that its many
    // instances (the graphics and holders of a long list) cost a quiet frame nothing; a class
    // derived from one that answers false and overrides a per-frame hook must answer true.
    virtual bool scenePerFrame() const { return true; }
    virtual void sceneDestroy() {}

    // Moves on whenever some component becomes live or stops being so, or sibling order
    // changes; the scene keeps its per-frame component list until it moves. Only compared
    // for equality, so sharing it between clients costs at most a rebuilt list.
    static uint64_t treeGeneration() { return s_treeGeneration.load(std::memory_order_relaxed); }
    static void treeChanged() { s_treeGeneration.fetch_add(1, std::memory_order_relaxed); }

private:
    friend class BVNode;
    friend class BVScene;
    // Brings the hooks in line with the node's activity and the enabled flag.
    void refresh(bool nodeActive);

    static inline std::atomic<uint64_t> s_treeGeneration{0};
    std::weak_ptr<BVNode> m_node;
    std::string m_typeName;
    bool m_enabled = true;
    bool m_live = false;
    bool m_awake = false;
    bool m_started = false;
    bool m_destroyed = false;
};

} // namespace BV::Platform
