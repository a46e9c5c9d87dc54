#pragma once

#include <memory>
#include <string>

#include "platform/scene/BVNode.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"

// Null-safe touches on the script machine's controls, shared by the machine's source files.
namespace BV::Game::Slots::WSlotControls {

inline void showControl(const std::shared_ptr<Platform::BVButton>& b, bool on)
{
    if (b && b->node())
        b->node()->setActive(on);
}

inline void enableControl(const std::shared_ptr<Platform::BVSelectable>& b, bool on)
{
    if (b)
        b->setInteractable(on);
}

inline void setLabel(const std::shared_ptr<Platform::BVLabel>& l, const std::string& t)
{
    if (l)
        l->setText(t);
}

// The label anywhere under a control.
inline void labelOf(const std::shared_ptr<Platform::BVComponent>& c, const std::string& t)
{
    if (c && c->node())
        if (auto l = c->node()->componentInChildren<Platform::BVLabel>(true))
            l->setText(t);
}

} // namespace BV::Game::Slots::WSlotControls
