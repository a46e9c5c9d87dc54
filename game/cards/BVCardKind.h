#pragma once
// BVCardKind: what the shared piece templates need to know about cards: the types, the
// wire reading of ids, the valid ids (0 face down, 1-52, the jokers 53 and 54).

#include "game/cards/BVCardViews.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace BV::Game::Cards::Card {

class BVMCard;
class BVMCardContainer;
class BVMCardCollection;
class BVMCardSet;

struct BVCardKind {
    using Piece = BVMCard;
    using Container = BVMCardContainer;
    using Collection = BVMCardCollection;
    using Set = BVMCardSet;
    using View = IBVVCard;
    using CollectionView = IBVVCardCollection;
    using DeckView = IBVVCardDeck;
    using SetView = IBVVCardSet;

    static constexpr const char* kName = "card";
    // cardAt answers null for a placeholder.
    static constexpr bool kAtShowsGap = false;
    static constexpr int32_t kMaxId = 54;

    static bool isValidId(int32_t id) { return id >= 0 && id <= kMaxId; }
    static std::shared_ptr<BVMCard> make(int32_t id);
    static std::shared_ptr<BVMCard> makeFaceDown();
    static std::shared_ptr<BVMCard> makeGap();
    static std::shared_ptr<BVMCardSet> makeSet();
    // A list entry by the text-to-number rule (unreadable: face down); null for an id that
    // names no card.
    static std::shared_ptr<BVMCard> readEntry(std::string_view entry);
    static std::optional<int32_t> useEntry(std::string_view entry);
    static int32_t findEntry(std::string_view entry);
    static int32_t anyFindEntry(std::string_view entry) { return findEntry(entry); }
    // "ShuffleDeck" values are card ids.
    static std::string nodeText(const BVMCard& card);
    static std::shared_ptr<BVMCard> readNode(const std::optional<std::string>& text);
    static void notifyReturn(IBVVCardDeck& view, const std::shared_ptr<BVMCard>& card) { view.onReturnCard(card); }
    static void notifyDraw(IBVVCardDeck& view, const std::shared_ptr<BVMCard>& card) { view.onDrawCard(card); }
    // The card views re-read their model whenever a card is placed; nothing to tell them here.
    static void notifyArrival(IBVVCardCollection&, const std::shared_ptr<BVMCard>&, int32_t, float) {}
};

} // namespace BV::Game::Cards::Card
