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

namespace BV::Platform {
class BVLabel;
}

namespace BV::Game {

class BVVGame;
class BVVGamePlace;
class BVVGamePlaceMy;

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
    // A game's table view template of that name made by `build`, registered once after the
    // shared templates it stands on.
    static Platform::BVTemplatePtr registerGameView(const std::string& name, Platform::BVTemplate::Builder build);
    // Builds a table view node (for templates and tests).
    static Platform::BVNodePtr buildGameView(const std::string& name);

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
    // The seat template "<prefix>_<key>" of a game, registered once: the shared seat with the
    // game's `My` view on my seat ("MY") and its `Other` view on the others'.
    template <class My, class Other>
    static Platform::BVTemplatePtr seatTemplateAs(const std::string& prefix, const std::string& key)
    {
        auto& lib = Platform::BVTemplateLibrary::current();
        const std::string name = prefix + "_" + key;
        if (auto t = lib.get(name))
            return t;
        return lib.add(name, [key] {
            Platform::BVNodePtr n;
            if (key == "MY")
                buildSeatAs<My>(key, &n);
            else
                buildSeatAs<Other>(key, &n);
            return n;
        });
    }
    // The table's rectangles that card views take their size from get their "card" spot of
    // `card` (a rectangle without one would draw its cards at no size).
    static void addCardSpots(const Platform::BVNodePtr& layer, const std::vector<const char*>& names,
                             float cardWidth, float cardHeight);
    // A press on a card, which lies over the felt, reaches the table view as a press on the felt.
    static void passTouches(const Platform::BVNodePtr& layer);
    // A table too short to stand the other seats above the cards (a device held sideways) is laid
    // out wide: my seat in the bottom-left corner, the felt under all seats and the card layer
    // over the whole felt. At two seats the other stands in the top-right corner; at more, the
    // others take smaller badges along the top and the sides (see Shape). The view switches
    // whenever its safe area's height crosses `tallNeeds`; `placeSpots(layer, shape)` puts the
    // game's card places for the shape (it runs once at once, for the tall one).
    struct Shape {
        bool wide = false;
        int32_t seats = 2;          // positions of the layout (the team table of four: 4)
        Platform::BVVector2 felt{}; // the card layer's size
        // Wide at more than two seats, in the layer's units: what the others take from its top,
        // the column at its left (my seat's, with a seat above it at four to six) and at its right.
        float top = 0.0f, left = 0.0f, right = 0.0f;
        // Of that top, what their badges alone take (their fans hang below them).
        float badgesTop = 0.0f;
        // Upright at more: what the bottom corners' seats (badges and fans) take from the bottom.
        float bottom = 0.0f;
        bool row() const { return wide && seats > 2; }
        // Upright at more than two seats (for a game that places its cards): the felt under all
        // seats, mine full size at the bottom's middle, the others smaller along the top and in
        // the bottom corners; left and right are those corners' columns.
        bool many() const { return !wide && seats > 2; }

        // For a game that places its cards with my hand at the bottom and the field above it
        // (cards `cardHigh` tall), in the layer's units. My hand's band starts `x` from the
        // layer's left and `at` over its bottom: beside my seat (wide), above it (upright at
        // more, from the bottom-left seat's column) or above the felt's lower edge (tall); the
        // field starts a card's height and a gap above it.
        struct Hand {
            float x = 0.0f, at = 0.0f, fieldAt = 0.0f;
        };
        Hand hand(float cardHigh) const;
        // At row() or many(): the field's cards as high as two rows and some room fit between
        // `fieldAt` and a gap under the top row's fans, at most `cardHigh`.
        float fieldCardHigh(float fieldAt, float cardHigh) const;
        // Where the layout's padding puts the seats, seen from the layer when it is the felt.
        static float rim();
        // A rectangle across the layer, from `left` to `right` of its sides, its bottom `at` above
        // the layer's bottom; `high` tall, or up to `-high` under the layer's top when negative.
        static void band(const Platform::BVNodePtr& n, float left, float right, float at, float high);
        // The seats standing in the view's layouts, seen from `layer` (a node under its safe area).
        static std::vector<Platform::BVNodePtr> seatNodes(const Platform::BVNodePtr& layer);
        // A rectangle of the screen in `layer`'s units.
        static Platform::BVRect inLayer(const Platform::BVNodePtr& layer, const Platform::BVRect& world);
        // The seats' rectangles (those standing in the view's layouts) in `layer`'s units.
        static std::vector<Platform::BVRect> seatRects(const Platform::BVNodePtr& layer);
        // What the tall shape needs: my hand above my seat, a field of two rows of such cards
        // above it, the other seat over that.
        static float tallNeeds(float cardHigh);
    };
    using PlaceSpots = std::function<void(const Platform::BVNodePtr& layer, const Shape& shape)>;
    // `seatScale` above 0: the other seats' size in the wide shape at more than two seats (by
    // default as large as keeps their small texts readable where the row has room).
    // `pairScale` above 0: both seats' size in the wide shape at two seats on a screen held
    // upright (by default full size).
    static void wideWhenShort(const Platform::BVNodePtr& view, float tallNeeds, PlaceSpots placeSpots,
                              float seatScale = 0.0f, float pairScale = 0.0f);
    // After wideWhenShort: at more than two seats a screen held upright keeps the upright shape
    // however short it is (the wide one's row beside my seat does not fit a narrow width).
    static void uprightWhenNarrow(const Platform::BVNodePtr& view);
    // After wideWhenShort: `placeSpots` runs again at every new size of the table (a board as
    // large as its room), not only when the shape changes.
    static void placeSpotsAtEverySize(const Platform::BVNodePtr& view);
    // The smallest seat scale that keeps a seat's small texts at the smallest text size.
    static float readableSeatScale();
    // A seat's nick shrinks no further than its seat's scale keeps at the smallest text size; a
    // longer one is cut short.
    static void keepNickReadable(const std::shared_ptr<Platform::BVLabel>& nick);
    // The same shapes for a game whose card places are fractions of the card layer: held
    // sideways, the layer takes the felt's free part (beside my seat, under or beside the others)
    // and is drawn smaller when that part is less than `layerNeeds` high, so its places keep their
    // arrangement. Upright the layer is where it always was.
    static void fitWhenShort(const Platform::BVNodePtr& view, float layerNeeds);
    // As wideWhenShort for a game that places its own cards only when held sideways (short and
    // wider than high): upright the seats and the card layer stand as they always did at every
    // seat count, and `placeSpots` gets the tall shape (no row) to put its places back.
    // `smallSeatsBelow` above 0: upright with a safe area lower than it, every seat (mine too)
    // stands at the readable seat scale.
    static void placeWhenShort(const Platform::BVNodePtr& view, float tallNeeds, PlaceSpots placeSpots,
                               float smallSeatsBelow = 0.0f);
    // The seats' sizes (mine with its line of buttons), for a game's card places beside them.
    static Platform::BVVector2 seatSize();
    static Platform::BVVector2 mySeatSize();
    static void takeOver(Platform::BVNode& node, BVVGame& view);
    static void takeOverSeat(Platform::BVNode& node, BVVGamePlace& seat);
    static Platform::BVNodePtr buildSeat(const std::string& key);
    using MakeView = std::function<std::shared_ptr<BVVGame>(const Platform::BVNodePtr&)>;

private:
    static Platform::BVNodePtr buildView(const std::string& name, const MakeView& makeView, const std::string& seatMy);
};

} // namespace BV::Game
