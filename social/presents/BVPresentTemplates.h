#pragma once
// The view templates of the award, gift, present and album screens, laid out with the style
// kit: scrolling grids of lazy cells under the navigation bar. fill() registers them with the
// template library and puts the screens in the prefab storage, keeping what the client holds.

namespace BV::Views {
class BVVPrefabStorage;
}

namespace BV::Social {

class BVPresentTemplates {
public:
    static void fill(Views::BVVPrefabStorage& storage);
};

} // namespace BV::Social
