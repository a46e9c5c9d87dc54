#pragma once
// The view templates of the award, gift, present and album screens, laid out with the style
// kit: scrolling grids of lazy cells under the navigation bar. fill() registers them with the
// template library and puts the screens in the prefab storage, keeping what the client holds.

#include "platform/scene/BVNode.h"

namespace BV::Views {
class BVVPrefabStorage;
}

namespace BV::Social {

class BVVContactsMessage;

class BVPresentTemplates {
public:
    static void fill(Views::BVVPrefabStorage& storage);
    // The picture of an award or gift line of the contacts view: a gift or award cell with only
    // its icon, built into `place`, which the line's setMessage hands the line's item.
    static void contactsLineItem(BVVContactsMessage& line, const Platform::BVNodePtr& place, bool award);
};

} // namespace BV::Social
