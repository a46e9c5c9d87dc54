#pragma once
// The scrolling strip an album pages its photos through, made once for the album screen and the
// profile's photo tab. Main thread only.

#include "platform/scene/BVNode.h"

#include <memory>

namespace BV::Social {

class BVVPager;
class BVVPhotoAlbum;

// Makes `strip` a masked horizontal scroll of one row of cells paged by a BVVPager, and hands
// the album its cell place, grid and pager. The album's cell template is the caller's to set.
std::shared_ptr<BVVPager> buildPhotoStrip(const Platform::BVNodePtr& strip, BVVPhotoAlbum& album);

} // namespace BV::Social
