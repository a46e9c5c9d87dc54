// The card and bone readers over arbitrary peer and server text: card lists, bone texts,
// use lists, rank and suit orders, shuffle orders and "ShuffleDeck" nodes must fill the
// models or be refused without reading past any table, and what they accept must hold.
#include "game/cards/BVMBoneCollection.h"
#include "game/cards/BVMBoneDeck.h"
#include "game/cards/BVMBoneField.h"
#include "game/cards/BVMBoneSet.h"
#include "game/cards/BVMCardCollection.h"
#include "game/cards/BVMCardDeck.h"
#include "game/cards/BVMCardField.h"
#include "game/cards/BVMCardHand.h"
#include "game/cards/BVMCardSet.h"

#include "core/BVData.h"
#include "core/BVRuntime.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

using namespace BV::Game::Cards;

namespace {

// Aborts rather than using assert, so a broken rule stops the run even when NDEBUG is defined.
void check(bool ok)
{
    if (!ok)
        std::abort();
}

void cards(std::string_view text)
{
    using namespace BV::Game::Cards::Card;
    auto hand = BVMCardHand::hand();
    auto orders = std::make_shared<BVCardOrders>();
    orders->setValuesOrder(text);
    orders->setSuitsOrder(text);
    hand->setOrders(orders);
    // The cast keeps the remainder in 0..7: byte 0xFF gives 255 % 8 = 7, where a signed char would
    // give -1.
    hand->m_trump = text.empty() ? 0 : static_cast<unsigned char>(text[0]) % 8;
    if (hand->fromString(text)) {
        for (const auto& c : hand->cards())
            check(c->id() >= 0 && c->id() <= BVCardKind::kMaxId);
        // What the writer gives back reads again to the same list.
        auto again = BVMCardCollection::collection(hand->toString());
        // Compares the two written texts, not the input, which may spell the same list
        // differently; an empty hand is exempt.
        check(hand->cardCount() == 0 || again->toString() == hand->toString());
    }
    hand->setTrump(BVCardSuitAce);

    auto faceDown = BVMCardCollection::collection("0,0,0,0,0,0");
    auto used = faceDown->cardsUse(text);
    // Whatever the text asks for, cardsUse must neither add nor drop an entry.
    check(faceDown->cardCount() == 6);
    faceDown->cardsFind(text);
    faceDown->cardsAnyFind(text);
    faceDown->cardsPropertyMovable(text, false, true);
    auto target = BVMCardField::field();
    target->m_rows = 2;
    used->move(faceDown, target);
    // A move must conserve cards: if two go to the field, four stay and the sum is still six.
    check(faceDown->cardCountNoGap() + target->cardCountNoGap() == 6);

    auto deck = BVMCardDeck::deck(36);
    if (auto node = deck->shuffleTry(text)) {
        check(deck->fillFromNode(node));
        std::vector<int32_t> ids;
        for (const auto& c : deck->cards())
            ids.push_back(c->id());
        // A shuffle changes only the order, so the sorted ids must match deck() entry by entry;
        // this relies on deck() listing its ids in ascending order.
        std::sort(ids.begin(), ids.end());
        for (size_t i = 0; i < ids.size(); ++i)
            check(ids[i] == static_cast<int32_t>(deck->deck()[i]->id()));
    }
    if (auto node = BV::Common::BVData::bvDataFromString(text)) {
        // Unlike the node from shuffleTry, this one is arbitrary and may be refused; only an
        // accepted one must leave 36 cards.
        if (deck->fillFromNode(node))
            check(deck->cardCount() == 36);
        deck->shuffleMake(node);
    }
}

void bones(std::string_view text)
{
    using namespace BV::Game::Cards::Bone;
    auto collection = BVMBoneCollection::collection();
    if (collection->fromString(text))
        for (const auto& b : collection->bones())
            check(BVBoneKind::isValidId(b->id()));
    auto faceDown = BVMBoneCollection::collection("0,0,0,0");
    auto used = faceDown->bonesUse(text);
    // Both are allowed because a use list may name fewer than four bones, leaving the others face
    // down.
    for (const auto& b : faceDown->bones())
        check(BVBoneKind::isValidId(b->id()) || b->id() == BVBoneKind::kFaceDownUseId);
    faceDown->bonesFind(text);
    faceDown->bonesAnyFind(text);
    auto hand = BVMBoneHand::hand();
    used->move(faceDown, hand);
    check(faceDown->boneCount() + hand->boneCount() == 4);

    auto deck = BVMBoneDeck::deck();
    // A double-six set has 7 * 8 / 2 = 28 bones, and an order that shuffleTry accepts must fill
    // all of them.
    if (auto node = deck->shuffleTry(text))
        check(deck->fillFromNode(node) && deck->boneCount() == 28);
    if (auto node = BV::Common::BVData::bvDataFromString(text))
        deck->fillFromNode(node);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Built on the first input and kept for later ones, while the scope is entered anew on each
    // call.
    static BV::Common::BVRuntime runtime;
    BV::Common::BVRuntime::Scope scope(runtime);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    cards(text);
    bones(text);
    return 0;
}
