#pragma once
// The presentation's parts of the script machine's screen: the pay lines and their caps over the
// reels, the big-win show, the free-game panel, the pop-up and the autoplay glow. Built with the
// kit into the machine's tree; the machine finds and creates them.

#include "platform/scene/BVNode.h"
#include "platform/scene/BVTemplate.h"
#include "ui/view/BVVObject.h"

namespace BV::Game::Slots {

class BVWSlot;

struct BVSlotPresentTemplate {
    // The width the reels leave free at each side for the caps.
    static constexpr float capSide = 30.0f;
    static void build(BVWSlot& machine, const Platform::BVNodePtr& content, const Platform::BVNodePtr& reels,
                      const Platform::BVNodePtr& autoToggle);
    static Platform::BVTemplatePtr capTemplate(bool left);
    // The fixed words of those parts, in the client's language.
    static void captions(Views::BVVObject& machine, const Platform::BVNodePtr& root);
};

} // namespace BV::Game::Slots
