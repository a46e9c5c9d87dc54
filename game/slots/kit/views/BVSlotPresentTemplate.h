#pragma once
// The presentation's parts of the script machine's screen: the pay lines and their caps over the
// reels, the big-win show, the free-game panel, the pop-up and the autoplay glow. Built with the
// kit into the machine's tree; the machine finds and creates them.

#include "platform/scene/BVNode.h"

#include <functional>
#include <memory>
#include "platform/scene/BVTemplate.h"
#include "ui/view/BVVObject.h"

namespace BV::Game::Slots {

class BVWSlot;
class BVVSlotBigwin;
class BVVSlotFreegameBase;
class BVVSlotPopupBase;

struct BVSlotPresentTemplate {
    // The classes of a machine family's big win, free-game panel and pop-up, each added to the
    // node it is given; `bets`: the pop-up has the bank machine's two bet offers.
    struct Kinds {
        std::function<std::shared_ptr<BVVSlotBigwin>(const Platform::BVNodePtr&)> bigwin;
        std::function<std::shared_ptr<BVVSlotFreegameBase>(const Platform::BVNodePtr&)> freegame;
        std::function<std::shared_ptr<BVVSlotPopupBase>(const Platform::BVNodePtr&)> popup;
        bool bets = false;
    };
    // The free-game panel in place of the content's "Title", the autoplay glow under the toggle,
    // the big win and the pop-up over the content's parent.
    static void buildViews(const Platform::BVNodePtr& content, const Platform::BVNodePtr& autoToggle,
                           const Kinds& kinds);
    // The width the reels leave free at each side for the caps.
    static constexpr float capSide = 30.0f;
    static void build(BVWSlot& machine, const Platform::BVNodePtr& content, const Platform::BVNodePtr& reels,
                      const Platform::BVNodePtr& autoToggle);
    static Platform::BVTemplatePtr capTemplate(bool left);
    // The fixed words of those parts, in the client's language.
    static void captions(Views::BVVObject& machine, const Platform::BVNodePtr& root);
};

} // namespace BV::Game::Slots
