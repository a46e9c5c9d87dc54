#pragma once
// The local player's card hand. BVVCardHandActive (touch screens): a touched card grows,
// sliding along the row hands the touch on, a flick plays a card that has one destination, and
// with m_dragging a lifted card follows the finger onto a marked place. BVVCardHandActiveClick
// (pointer platforms): a first touch selects, a second plays a card with one destination, a
// touch on a marked place plays the selected card there; a press that moves is the touch hand's
// flick or drag. Every rule is the table view's (IBVVPieceGame). Main thread only.

#include "game/cards/hands/BVVCardHand.h"

namespace BV::Game::Cards::Card {

class BVVCardHandActive : public BVVPieceHandActive<BVVCardViewKind, BVVCardHandLine> {
public:
    explicit BVVCardHandActive(const char* className = "BVVCardHandActive") : BVVPieceHandActive(className) {}

    // The hand of `model` in the table's rectangle named `templateName`; option keys those of the
    // line hand and "m_swiping", "m_dragging".
    static std::shared_ptr<BVVCardHandActive> handActive(const std::shared_ptr<BVMCardHand>& model,
                                                         const Platform::BVNodePtr& game,
                                                         const Platform::BVNodePtr& seat,
                                                         const std::string& templateName,
                                                         const BVVLayoutOptions& options = {});

    List placeCards(const List& list) override { return activeLayout(list); }
    void destroy() override;

    // The table view's markers of the touched card's destinations.
    std::vector<ViewPtr>& m_availCards = m_avail;
    ViewPtr& m_currentCard = m_current;
};

class BVVCardHandActiveClick : public BVVPieceHandClick<BVVCardViewKind, BVVCardHandActive> {
public:
    BVVCardHandActiveClick() : BVVPieceHandClick("BVVCardHandActiveClick") {}

    static std::shared_ptr<BVVCardHandActiveClick> handActive(const std::shared_ptr<BVMCardHand>& model,
                                                              const Platform::BVNodePtr& game,
                                                              const Platform::BVNodePtr& seat,
                                                              const std::string& templateName,
                                                              const BVVLayoutOptions& options = {});

    ViewPtr& m_selectedCard = m_selected;
};

} // namespace BV::Game::Cards::Card
