#pragma once
// What the piece view templates need to know of cards: the classes of each role and the
// property families of the card collection views.

#include "game/cards/BVCardViews.h"
#include "platform/scene/BVTemplate.h"

#include <cstdint>
#include <memory>

namespace BV::Game::Cards::Card {

class BVMCard;
class BVMCardSet;
class BVMCardCollection;
class BVVCard;
class BVVCardCollection;
class BVVCardDeck;

struct BVVCardViewKind {
    using Model = BVMCard;
    using IView = IBVVCard;
    using ICollection = IBVVCardCollection;
    using View = BVVCard;
    using Collection = BVVCardCollection;
    using Set = BVMCardSet;
    using ModelCollection = BVMCardCollection;
    using IDeck = IBVVCardDeck;
    using Deck = BVVCardDeck;
    using ISetView = IBVVCardSet;
    static void notifyDraw(BVVCardDeck& deck, const std::shared_ptr<BVMCard>& card);
    static Platform::BVTemplatePtr defaultPattern();
    static constexpr const char* kDrawPrefix = "drawCardDeck_";
    static constexpr const char* kPlacePrefix = "placeCardDeck_";
    // A card drawn with a delay takes the spot's size at once; a bone keeps its own.
    static constexpr bool kScaleDelayedDraw = true;
    static void drawBack(BVVCard& view);
    static void glowsOff(BVVCard& view);

    enum Family : int32_t { Active = 0, Highlighted, Shadowed, Disclosed, Freezed };
    static const char* prefix(int32_t family, bool withSet);
    static bool overridable(int32_t family) { return family == Highlighted; }
    static void apply(BVVCard& view, int32_t family, bool value);
    static std::shared_ptr<BVMCardSet> emptySet();
    // A single card's move: the source hears the delay, takes the card out and lays out; the
    // target hears delay 0, takes it in and lays out with the delay.
    static void moveView(const std::shared_ptr<IBVVCard>& view, const std::shared_ptr<IBVVCardCollection>& from,
                         const std::shared_ptr<IBVVCardCollection>& to, int32_t position, float delay);
};

} // namespace BV::Game::Cards::Card
