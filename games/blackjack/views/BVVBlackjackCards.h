#pragma once
// The blackjack table's cards: the shoe's and the hands' factories over the card toolkit, and a
// box's two hands (main and split) with their shading, so that only the hand being played or
// presented stands out. The table view deals from the shoe into the boxes' hands and the
// dealer's; the box takes its own dealt cards and follows the round's results. Main thread only.

#include "game/cards/hands/BVVCardHand.h"
#include "game/cards/views/BVVCardDeck.h"
#include "ui/view/BVVObject.h"

#include <cstdint>
#include <memory>
#include <string>

namespace BV::Game::Cards::Card {
class BVMCardHand;
class BVMCardDeck;
} // namespace BV::Game::Cards::Card

class BVMBlackjackPlace;

namespace BV::Game::Blackjack {

class BVMBlackjack;

// The shoe: the toolkit's stock with as many card backs as the caller asks (39 for a full
// six-deck shoe, one per eight cards).
struct BVVBlackjackDeck {
    static std::shared_ptr<Cards::Card::BVVCardDeck> deckBlackjack(const std::shared_ptr<Cards::Card::BVMCardDeck>& deck,
                                                                   const Platform::BVNodePtr& game,
                                                                   const std::string& templateName, int32_t count);
};

// The rows of a box's main and split hands and of the dealer's hand, each in its own rectangle
// ("Hand", "HandSplit" in the box, "DealerHand" on the felt), cards in a straight row.
struct BVVBlackjackHandLine {
    using Props = Cards::BVVLayoutOptions;
    // `box` is the box's node; its hand rectangles are its children.
    static std::shared_ptr<Cards::Card::BVVCardHandLine> handBlackjack(
        const std::shared_ptr<Cards::Card::BVMCardHand>& hand, const Platform::BVNodePtr& game,
        const Platform::BVNodePtr& box, int32_t placeId, const Props& props);
    static std::shared_ptr<Cards::Card::BVVCardHandLine> handSplitBlackjack(
        const std::shared_ptr<Cards::Card::BVMCardHand>& hand, const Platform::BVNodePtr& game,
        const Platform::BVNodePtr& box, int32_t placeId, const Props& props);
    // `felt` holds the "DealerHand" rectangle.
    static std::shared_ptr<Cards::Card::BVVCardHandLine> handDealer(const std::shared_ptr<Cards::Card::BVMCardHand>& hand,
                                                                    const Platform::BVNodePtr& game,
                                                                    const Platform::BVNodePtr& felt, const Props& props);
};

// A box's hands on the felt, bound to its seat by `m_id`; created with the table model.
class BVVBlackjackPlace : public Views::BVVObject {
public:
    BVVBlackjackPlace() : BVVObject("BVVBlackjackPlace") {}
    int32_t m_id = 0;
    std::shared_ptr<BVMBlackjack> m_blackjack;
    // The game layer the cards fly over.
    std::weak_ptr<Platform::BVNode> m_game;
    std::shared_ptr<Cards::Card::BVVCardHandLine> m_hand;
    std::shared_ptr<Cards::Card::BVVCardHandLine> m_handSplit;

    void onCreate() override;
    void onRetire() override;
    // The seat's dealt cards from the shoe into its main hand.
    void getCardsFromDeck();
    // Only the hand in turn is unshaded.
    void handShadow();
    static void shade(const std::shared_ptr<Cards::Card::BVVCardHandLine>& hand, bool shaded);

    void onChangeState(const Common::BVEventPtr& e);
    void onShowWinForPlace(const Common::BVEventPtr& e);
    void onShowWinForPlaceSplit(const Common::BVEventPtr& e);
    void onShowWinEnd(const Common::BVEventPtr& e);

private:
    BVMBlackjackPlace* seat() const;
    void initPlace();
    void takeFromShoe(const std::string& ids, const std::shared_ptr<Cards::Card::BVMCardHand>& hand);
};

} // namespace BV::Game::Blackjack
