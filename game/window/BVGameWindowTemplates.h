#pragma once
// The game screen's templates: the hand-over screen "BVSGame", the standard game window with its
// loading, create-table and game areas and their bars (status bar above, navigation bar at the
// top, tool bar at the bottom), the settings grid "BVVGrid" with its row,
// and the small game modal "BVVGameChat". Every part is anchored to its parent or placed
// by a group in the style table's units, for any device profile. fill() registers them in the
// client's template library and puts the screen and the modal in the prefab storage; templates
// the client already holds (an edition's own) are kept.

#include "platform/scene/BVTemplate.h"

namespace BV::Views {
class BVVPrefabStorage;
}

namespace BV::Game {

class BVGameWindowTemplates {
public:
    static constexpr const char* windowName = "BVVGameWindow";
    static constexpr const char* navbarName = "BVVGameNavBar";
    static constexpr const char* toolbarName = "BVVGameToolBar";
    static constexpr const char* gridName = "BVVGrid";
    static constexpr const char* gridRowName = "BVVGridCellDouble";
    static constexpr const char* chatName = "BVVGameChat";

    static void fill(Views::BVVPrefabStorage& storage);
    // The standard window of a game whose description brings none.
    static Platform::BVTemplatePtr window();
    static Platform::BVTemplatePtr grid();
};

} // namespace BV::Game
