/*
 * Keeps track of which card sprite storage is current for the running client and can build a
 * standard one from the kit's pictures. create records the storage in a runtime slot that current
 * reads; standard fills in picture names and templates first and calls create last, so the storage
 * is complete before the factories can find it.
 */
#include "game/cards/views/BVVCardSpriteStorage.h"

#include "game/cards/views/BVVCardTemplates.h"

#include "core/BVRuntime.h"
#include "ui/style/BVVKit.h"

#include <string>

namespace BV::Game::Cards::Card {

namespace {

// Holds the storage weakly: the slot does not keep it alive, and current gives null once it is
// destroyed.
struct CurrentCardStorage {
    std::weak_ptr<BVVCardSpriteStorage> storage;
};

const char* const kSuits[] = {"spades", "clubs", "diamonds", "hearts"};
const char* const kRanks[] = {"2", "3", "4", "5", "6", "7", "8", "9", "10", "j", "q", "k", "a"};

} // namespace

void BVVCardSpriteStorage::create()
{
    BVAssetPack::create();
    auto& slot = *BV::Common::BVRuntime::current().slotOr<CurrentCardStorage>(
        [] { return std::make_shared<CurrentCardStorage>(); });
    slot.storage = std::dynamic_pointer_cast<BVVCardSpriteStorage>(self());
}

std::shared_ptr<BVVCardSpriteStorage> BVVCardSpriteStorage::current()
{
    auto slot = BV::Common::BVRuntime::current().slot<CurrentCardStorage>();
    return slot ? slot->storage.lock() : nullptr;
}

Platform::BVNodePtr BVVCardSpriteStorage::standard()
{
    auto node = Platform::BVNode::make("CardSprites");
    auto s = node->addComponent<BVVCardSpriteStorage>();
    s->m_isDefaultPack = true;
    s->m_fallback = Views::Kit::sprite("card_blank");
    // Faces are composed: a big pip in the centre, a small pip and the rank in the corners.
    auto& centres = s->m_pictures["cardCenters"];
    auto& suits = s->m_pictures["cardSuits"];
    auto& names = s->m_pictures["cardNames"];
    for (const char* suit : kSuits) {
        suits.emplace_back(std::string("deck_54_card_suit_") + suit, std::string("card_suit_") + suit);
        // Ranks starting with a letter take the suit's court picture and number ranks its pip:
        // spades_j uses card_court_spades, spades_10 uses card_suit_spades.
        for (const char* rank : kRanks)
            centres.emplace_back(std::string("deck_54_card_") + suit + "_" + rank,
                                 std::string(rank[0] >= 'a' ? "card_court_" : "card_suit_") + suit);
    }
    // Rank marks depend on colour only, so 2 colours by 13 ranks give 26 names.
    for (const char* colour : {"red", "black"})
        for (const char* rank : kRanks)
            names.emplace_back(std::string("deck_54_card_") + colour + "_" + rank,
                               std::string("card_rank_") + colour + "_" + rank);
    centres.emplace_back("deck_54_card_jokers_B", "card_joker");
    s->m_templates = cardTemplates();
    s->create();
    return node;
}

} // namespace BV::Game::Cards::Card
