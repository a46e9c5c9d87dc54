#pragma once
// BVVPokerCardField: the table cards of a poker hand in one row: the card toolkit's field with
// the cards overlapping (16 units at least) and upright, and a highlight that also brings the
// lit cards to the front. BVVPokerHandLine is the toolkit's line hand under a poker name, for
// the seat templates. Main thread only.

#include "game/cards/hands/BVVCardField.h"
#include "game/cards/hands/BVVCardHand.h"

namespace BV::Game::Poker {

class BVVPokerCardField : public Cards::Card::BVVCardField {
public:
    static constexpr const char* role = "PokerFieldPattern";
    BVVPokerCardField() : BVVCardField("BVVPokerCardField")
    {
        m_maxGap = -16;
        m_straight = true;
    }

    static std::shared_ptr<BVVPokerCardField> fieldPoker(const std::shared_ptr<Cards::Card::BVMCardField>& field,
                                                         const Platform::BVNodePtr& parent,
                                                         const std::string& templateName, int32_t resizeType);

    List placeCards(const List& cards) override;
    void cardsPropertyHighlighted(const std::shared_ptr<Cards::Card::BVMCardSet>& cards, bool highlighted,
                                  bool modify) override;
};

class BVVPokerHandLine : public Cards::Card::BVVCardHandLine {
public:
    BVVPokerHandLine() : BVVCardHandLine("BVVPokerHandLine") {}
};

} // namespace BV::Game::Poker
