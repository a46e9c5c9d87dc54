#pragma once
// BVVCardSpriteStorage: the card toolkit's module: the view templates of the card view, the
// stock, the trump indicator and the discard and trick piles, the fallback sprite cardBG, and
// the sprite collections "cardCenters", "cardSuits" and "cardNames". The one created last in
// a client is current; the factories build from it. Main thread only.

#include "game/cards/views/BVVPieceSpriteStorage.h"

#include <memory>

namespace BV::Game::Cards::Card {

class BVVCardSpriteStorage : public BVVPieceSpriteStorage {
public:
    BVVCardSpriteStorage() : BVVPieceSpriteStorage("BVVCardSpriteStorage") {}

    // Loads (unless the pack is for another device class), then becomes current either way.
    void create() override;
    static std::shared_ptr<BVVCardSpriteStorage> current();

    // The client's own storage: the kit's card pictures and the templates below, on a node
    // that the caller keeps (the storage lives as long as it).
    static Platform::BVNodePtr standard();

    // Template roles.
    static constexpr const char* kCard = "card";
    static constexpr const char* kDeck = "deck";
    static constexpr const char* kTrump = "trump";
    static constexpr const char* kTrash = "trash";
    static constexpr const char* kTrick = "trick";

    Platform::BVSpritePtr cardBG() const { return m_fallback; }
};

} // namespace BV::Game::Cards::Card
