#pragma once
// The tops, competitions and user search templates in the client's template library and
// prefab storage: the screens "BVSTop" and "BVSUserFind", and the views the room screen and
// the table page take into their empty places ("BVRoomPlace" + "Competition", "TopRate",
// "TopWin"). Laid out with the style table's kit; a template the client already holds (an
// edition's own) is kept.

namespace BV::Views {
class BVVPrefabStorage;
}

namespace BV::Social {

class BVTopsTemplates {
public:
    static void fill(Views::BVVPrefabStorage& storage);
    // Only the templates of the library (the places and both screens).
    static void registerAll();
};

} // namespace BV::Social
