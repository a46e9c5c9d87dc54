#pragma once
// BVVGameTemplates: the kit-built templates of the game views: a table view with its layouts by
// seat count (one for playing, one for watching; seat 0 at the bottom), the seat templates and
// their parts, and the in-game modals and chat panel. Geometry and look come from the style
// table through the kit. Each client registers them once in its template library.

#include "platform/scene/BVNode.h"
#include "platform/scene/BVTemplate.h"

#include <cstdint>
#include <string>
#include <vector>

namespace BV::Game {

class BVVGameTemplates {
public:
    // The table view template every game without a view of its own uses.
    static constexpr const char* gameView = "BVVGameView";
    static constexpr const char* chatPanel = "BVVGameChatModal";
    // Seat counts with a layout; 22 is the team-play table of four.
    static const std::vector<int32_t>& seatCounts();
    // The seat keys of a layout in position order (position 0 first).
    static std::vector<std::string> seatKeys(int32_t seats, bool player);
    // The modal templates' names.
    static const std::vector<std::string>& modalNames();

    // Registers every template with the calling client's library (again: nothing).
    static void registerAll();
    // A table view template of that name (a game's own, made like the common one).
    static Platform::BVTemplatePtr registerGameView(const std::string& name);
    // Builds a table view node (for templates and tests).
    static Platform::BVNodePtr buildGameView(const std::string& name);
};

} // namespace BV::Game
