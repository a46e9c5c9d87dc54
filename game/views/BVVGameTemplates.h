#pragma once
// BVVGameTemplates: the kit-built templates of the game views: a table view with its layouts by
// seat count (one for playing, one for watching; seat 0 at the bottom), the seat templates and
// their parts, and the in-game modals and chat panel. Geometry and look come from the style
// table through the kit. Each client registers them once in its template library.

#include "platform/scene/BVNode.h"
#include "platform/scene/BVTemplate.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace BV::Game {

class BVVGame;
class BVVGamePlaceMy;
class BVVGamePlace;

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
    // A game's own table view and my seat: `makeView` adds the game's view component to the
    // table's node, `makeSeatMy` its component of my seat to the seat's node.
    using MakeView = std::function<std::shared_ptr<BVVGame>(const Platform::BVNodePtr&)>;
    using MakeSeatMy = std::function<std::shared_ptr<BVVGamePlaceMy>(const Platform::BVNodePtr&)>;
    static Platform::BVTemplatePtr registerGameView(const std::string& name, MakeView makeView, MakeSeatMy makeSeatMy);

    // ---- A game's own view classes on the shared templates: the game's view takes over the
    // shared view's parts (layouts, seat and modal templates), and the shared view goes.
    template <class View>
    static std::shared_ptr<View> buildGameViewAs(const std::string& name, Platform::BVNodePtr* node)
    {
        *node = buildGameView(name);
        auto view = (*node)->template addComponent<View>();
        takeOver(**node, *view);
        return view;
    }
    // The shared seat template of `key` ("MY", "DC", ...) with the game's own seat view.
    template <class Seat>
    static std::shared_ptr<Seat> buildSeatAs(const std::string& key, Platform::BVNodePtr* node)
    {
        *node = buildSeat(key);
        if (!*node)
            return nullptr;
        auto seat = (*node)->template addComponent<Seat>();
        takeOverSeat(**node, *seat);
        return seat;
    }
    static void takeOver(Platform::BVNode& node, BVVGame& view);
    static void takeOverSeat(Platform::BVNode& node, BVVGamePlace& seat);
    static Platform::BVNodePtr buildSeat(const std::string& key);

private:
    static Platform::BVNodePtr buildView(const std::string& name, const MakeView& makeView, const std::string& seatMy);
};

} // namespace BV::Game
