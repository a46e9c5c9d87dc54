#pragma once
// BVVKitToggle: the kit's on/off toggles, dressed by the style table like the rest of the kit.
// Main thread only.

#include "ui/style/BVVKit.h"

#include <memory>

namespace BV::Views::Kit {

// An on/off toggle over the whole of `n`, drawn as an icon on a raised cell: `onSprite` in the
// text colour while on, `offSprite` muted while off, whichever way it was switched.
std::shared_ptr<Platform::BVToggle> iconToggle(const BVNodePtr& n, const char* onSprite, const char* offSprite);
// The table's sound switch: the speaker ("icon_sound"), struck out ("icon_sound_off") while off.
std::shared_ptr<Platform::BVToggle> soundToggle(const BVNodePtr& n);

} // namespace BV::Views::Kit
