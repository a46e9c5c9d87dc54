/*
 * Combines the enabled flag with the node's activity, and calls the enable and disable hooks only
 * when the result changes.
 */
#include "platform/scene/BVComponent.h"

#include "platform/scene/BVNode.h"

namespace BV::Platform {

void BVComponent::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    auto n = node();
    refresh(n && n->activeInHierarchy());
}

void BVComponent::refresh(bool nodeActive)
{
    if (m_destroyed)
        return;
    if (nodeActive && !m_awake) {
        m_awake = true;
        sceneAwake();
    }
    bool live = nodeActive && m_enabled && m_awake;
    if (live == m_live)
        return;
    // Set before the hooks run, so that code called from them sees the new state.
    m_live = live;
    treeChanged();
    if (live)
        sceneEnable();
    else
        sceneDisable();
}

} // namespace BV::Platform
