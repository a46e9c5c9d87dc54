#pragma once
// BVVCardDeck: the stock of a card game. It shows how many cards are left as a small stack of
// card backs; drawing, returning and placing cards are the piece stock's (BVVPieceDeck).
// Main thread only.

#include "game/cards/views/BVVCardCollection.h"
#include "game/cards/views/BVVPieceDeck.h"

#include "game/cards/BVMCardDeck.h"

#include <string>
#include <vector>

namespace BV::Game::Cards::Card {

class BVVCardDeck : public BVVPieceDeck<BVVCardViewKind> {
public:
    BVVCardDeck() : BVVPieceDeck("BVVCardDeck") {}

    // The stock view of `model` in the layout rectangle named `templateName` of `game`, with
    // `count` card backs (the template's own number when negative).
    static std::shared_ptr<BVVCardDeck> deck(const std::shared_ptr<BVMCardDeck>& model, const Platform::BVNodePtr& game,
                                             const std::string& templateName, int32_t count = -1);

    void onStart() override;
    // The first min(cards left, cardsCount) backs show.
    void setImage() override;

    void onReturnCard(const std::shared_ptr<BVMCard>& card) override { returnPiece(card); }
    void onDrawCard(const std::shared_ptr<BVMCard>& card) override { drawPiece(card); }
    void placeCard(const std::shared_ptr<IBVVCard>& card, int32_t) override { placeInto(card); }
    void onDestroyCard(Views::BVVObject* card) { onDestroyInStock(card); }

    std::weak_ptr<Platform::BVNode> cardsPlace;
    int32_t cardsCount = 3;
    std::vector<std::weak_ptr<BVVCard>> m_cardViews;

private:
    void buildStack();
};

using BVVCardRef = BVVPieceRef<BVVCard>;

} // namespace BV::Game::Cards::Card
