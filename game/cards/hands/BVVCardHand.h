#pragma once
// The card hand views: BVVCardHand (the base: list, take-in, delayed layout, tear-down),
// BVVCardHandLine (overlapping rows, the poker seats' hands and the base of the interactive
// hands) and BVVCardHandFan (another player's cards fanned around the avatar). Built from the
// current card sprite storage's hand templates. Main thread only.

#include "game/cards/hands/BVVPieceHand.h"

#include "game/cards/views/BVVCardCollection.h"

#include "game/cards/BVMCardHand.h"

namespace BV::Game::Cards::Card {

class BVVCardHand : public BVVPieceHand<BVVCardViewKind> {
public:
    explicit BVVCardHand(const char* className = "BVVCardHand") : BVVPieceHand(className) {}

    void placeCard(const std::shared_ptr<IBVVCard>& card, int32_t position) override { handPlace(true); }
    void removeCard(const std::shared_ptr<IBVVCard>& card) override { handRemove(card); }
    void displayCards(float delay) override { handDisplay(delay); }
    void restore() override { handRestore(); }
    void destroy() override { handDestroy(); }
    // The layout; none in the base. Returns the list it was given.
    virtual List placeCards(const List& list) { return list; }
    List layoutPieces(const List& list) final { return placeCards(list); }
};

class BVVCardHandLine : public BVVPieceHandLine<BVVCardViewKind, BVVCardHand> {
public:
    explicit BVVCardHandLine(const char* className = "BVVCardHandLine") : BVVPieceHandLine(className) {}

    // The line hand of `model` for the seat node `seat`, in the rectangle named `templateName`
    // among the seat's siblings.
    static std::shared_ptr<BVVCardHandLine> hand(const std::shared_ptr<BVMCardHand>& model,
                                                 const Platform::BVNodePtr& game, const Platform::BVNodePtr& seat,
                                                 const std::string& templateName,
                                                 const BVVLayoutOptions& options = {});

    List placeCards(const List& list) override { return lineLayout(list); }
};

class BVVCardHandFan : public BVVCardHand {
public:
    BVVCardHandFan() : BVVCardHand("BVVCardHandFan") {}

    // The fan of `model` on the seat node `seat` (under the seat, or under the table's rectangle
    // named `fanPlace` when one is given).
    static std::shared_ptr<BVVCardHandFan> handFan(const std::shared_ptr<BVMCardHand>& model,
                                                   const Platform::BVNodePtr& game, const Platform::BVNodePtr& seat,
                                                   const std::string& fanPlace = {});

    List placeCards(const List& list) override { return fanLayout<BVVCardViewKind>(*this, list, 1.8); }
};

} // namespace BV::Game::Cards::Card
