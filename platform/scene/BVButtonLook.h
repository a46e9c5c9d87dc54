#pragma once
// What an image is drawn with when a button on its node has sprites by state.

#include "platform/scene/BVSprite.h"

namespace BV::Platform {

class BVImageGraphic;

// The disabled sprite of the button on the image's node while that button takes no press,
// else the image's own sprite.
BVSpritePtr shownSprite(const BVImageGraphic& image);

} // namespace BV::Platform
