/*
 * Holds the settings of the column layout and the state of one touch. placeCards is where the two
 * hands differ: the interactive one first drops the held card and sorts the views into rows, then
 * runs the same columnLayout. Settings are read during a layout, so a change shows at the next
 * one. Touch methods with a point alone watch the whole hand, and those with an object concern one
 * card.
 */
#pragma once
// Column card hands: a seat's cards in vertical columns of overlapping cards (13 to a column
// by default), suits optionally set apart, a full column going on half a card further.
// BVVCardHandColumnActive adds the interactive hand's touches (lift, drag onto a marked place,
// swipe, slide along the column to the next card); BVVCardHandColumnActiveClick adds nothing.
// Main thread only.

#include "game/cards/hands/BVVCardHand.h"

namespace BV::Game::Cards::Card {

class BVVCardHandColumn : public BVVCardHand {
public:
    static constexpr int32_t HandMaxCardsInColumn = 13;
    // These are bits to be added together. The layout tests DOWN and UNDER only, so UP and ABOVE
    // name what happens without them.
    static constexpr int32_t NEXT_CARD_UP = 1;
    static constexpr int32_t NEXT_CARD_DOWN = 2;
    static constexpr int32_t NEXT_CARD_ABOVE = 4;
    static constexpr int32_t NEXT_CARD_UNDER = 8;
    // Of the column bits the layout tests LEFT and ABOVE; RIGHT and UNDER stand for their absence.
    static constexpr int32_t NEXT_COLUMN_LEFT = 1;
    static constexpr int32_t NEXT_COLUMN_RIGHT = 2;
    static constexpr int32_t NEXT_COLUMN_ABOVE = 4;
    static constexpr int32_t NEXT_COLUMN_UNDER = 8;

    explicit BVVCardHandColumn(const char* className = "BVVCardHandColumn") : BVVCardHand(className) {}

    static std::shared_ptr<BVVCardHandColumn> hand(const std::shared_ptr<BVMCardHand>& model,
                                                   const Platform::BVNodePtr& game, const Platform::BVNodePtr& seat,
                                                   const std::string& templateName,
                                                   const BVVLayoutOptions& options = {});

    void applyOptions(const BVVLayoutOptions& options);
    List placeCards(const List& list) override;

    // When set, moved cards turn to m_cardAngleInDegrees; otherwise each takes a small random
    // tilt.
    bool m_straight = false;
    // Expects cards sorted by suit: the offset allows one gap per suit present, and a mixed order
    // would open more gaps than that.
    bool m_groupSuits = false;
    // Distance of an upward column's middle from the lower edge; below 1 the column starts at the
    // edge.
    int32_t m_centerOffset = 0;
    // Percentage of the card's long side, so 50 on a card of 100 allows an offset of 50. Below 1
    // the layout uses two thirds of the side plus 3.
    int32_t m_maxOffset = 0;
    // The same percentage for the smallest offset; below 1 it is 3 units.
    int32_t m_minOffset = 0;
    int32_t m_nextCardInColumnPosition = NEXT_CARD_UP + NEXT_CARD_UNDER;
    int32_t m_nextColumnPosition = NEXT_COLUMN_RIGHT + NEXT_COLUMN_ABOVE;
    int32_t m_maxCardInColumn = HandMaxCardsInColumn;
    float m_cardAngleInDegrees = 0.0f;
    bool m_avatarTopmost = false;

protected:
    List columnLayout(const List& list);
};

class BVVCardHandColumnActive : public BVVCardHandColumn, public IBVVTouchTarget {
public:
    explicit BVVCardHandColumnActive(const char* className = "BVVCardHandColumnActive")
        : BVVCardHandColumn(className)
    {
        // Set in the constructor, so an option can still replace it.
        m_nextColumnPosition = NEXT_COLUMN_RIGHT + NEXT_COLUMN_UNDER;
    }

    // The hand in the table's rectangle named `templateName` ("Player 0 Field", ...).
    static std::shared_ptr<BVVCardHandColumnActive> handActive(const std::shared_ptr<BVMCardHand>& model,
                                                               const Platform::BVNodePtr& game,
                                                               const Platform::BVNodePtr& seat,
                                                               const std::string& templateName,
                                                               const BVVLayoutOptions& options = {});

    List placeCards(const List& list) override;
    void destroy() override;

    void touchesBegan(Platform::BVVector2 point) override;
    void touchesMoved(Platform::BVVector2 point) override;
    void touchesEnded(Platform::BVVector2 point) override;
    void touchesCancelled(Platform::BVVector2 point) override;
    void touchesBegan(BVVActiveObject* object, Platform::BVVector2 point) override;
    void touchesMoved(BVVActiveObject* object, Platform::BVVector2 point) override;
    void touchesEnded(BVVActiveObject* object, Platform::BVVector2 point) override;
    void touchesCancelled(BVVActiveObject* object, Platform::BVVector2 point) override;
    // The four numbers go unchanged to the table view's onSwipe and must agree with what it
    // expects.
    void swipeUp() override { swipe(2); }
    void swipeDown() override { swipe(1); }
    void swipeRight() override { swipe(4); }
    void swipeLeft() override { swipe(3); }
    void click() override;

    bool m_swiping = true;
    bool m_dragging = false;
    BVVSvipeGestureRecognizerPtr m_recognizer;
    std::vector<ViewPtr> m_availCards;
    // Null means that no card is held, and a new touch may then begin.
    ViewPtr m_currentCard;
    // The card's place in the hand's units, whereas m_targetOld is the finger's start in the
    // table's units.
    Platform::BVVector2 m_currentOld{};
    Platform::BVVector2 m_targetOld{};
    bool m_correct = false;
    int32_t m_correctPlace = 0;
    bool m_currentIsSelected = false;
    // The answer of setAvailablePlaces for the held card; while true, the card is not dragged.
    bool m_willSwipe = false;
    // 0 without a touch, 1 for a card held in its column, 2 once it is pulled out to the right.
    int32_t m_interfaceState = 0;
    // True only while touchesMoved ends and restarts the same touch.
    bool m_scale = false;
    std::vector<ViewPtr> m_row1, m_row2;

protected:
    friend struct BVVCardTouch;
    void swipe(int32_t direction);
    ViewPtr ownCard(BVVActiveObject* object) const;
    ViewPtr cardUnder(Platform::BVVector2 point) const;

    std::shared_ptr<BVVTouchReceiver> m_receiver;
};

class BVVCardHandColumnActiveClick : public BVVCardHandColumnActive {
public:
    BVVCardHandColumnActiveClick() : BVVCardHandColumnActive("BVVCardHandColumnActiveClick") {}
};

} // namespace BV::Game::Cards::Card
