#pragma once
// BVMCard: one playing card. Its id is the wire form: 0 face down, 1-52 the four suits of
// thirteen (spades, clubs, diamonds, hearts; 2 to ace), 53 and 54 the jokers. Suit and value
// follow from the id. A placeholder (id 0, isGap) keeps a slot in a field or hand.

#include "game/cards/BVCardKind.h"
#include "game/cards/BVMPiece.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace BV::Game::Cards::Card {

enum BVCardSuit : int32_t {
    BVCardSuitNone = 0,
    BVCardSuitSpades = 1,
    BVCardSuitClubs = 2,
    BVCardSuitDiamonds = 3,
    BVCardSuitHearts = 4,
    BVCardSuitJoker = 5,
    // Never a card's suit: the hand's sort code for "aces last".
    BVCardSuitAce = 6,
};

enum BVCardValue : int32_t {
    BVCardValue2 = 2,
    BVCardValue3 = 3,
    BVCardValue4 = 4,
    BVCardValue5 = 5,
    BVCardValue6 = 6,
    BVCardValue7 = 7,
    BVCardValue8 = 8,
    BVCardValue9 = 9,
    BVCardValue10 = 10,
    BVCardValueJ = 11,
    BVCardValueQ = 12,
    BVCardValueK = 13,
    BVCardValueA = 14,
};

// Bits of m_property.
enum BVCardProperty : int32_t {
    BVCardPropertyNone = 0,
    BVCardPropertyUnmovable = 2,
};

class BVMCard;
using BVMCardPtr = std::shared_ptr<BVMCard>;

class BVMCard : public BVMPiece<BVCardKind> {
public:
    static constexpr int32_t piecesInSuit = 13;

    explicit BVMCard(const char* className = "BVMCard") : BVMPiece(className) {}

    static BVMCardPtr card();
    static BVMCardPtr card(int32_t cid);
    static BVMCardPtr gap();
    // One card per entry (text-to-number rule; unreadable is face down); none: no cards.
    // A list naming an id outside the deck is logged and gives no cards.
    static std::vector<BVMCardPtr> cards(std::optional<std::string_view> str);

    // Suit, then onSetSuit, then value; the view shows the back exactly for id 0.
    void setId(int32_t id) override;
    BVCardSuit suit() const { return m_suit; }
    // A bare suit (a trump named by a bid): id and value stay.
    void setSuit(BVCardSuit suit);
    int32_t value() const { return m_value; }
    bool isMovable() const { return (m_property & BVCardPropertyUnmovable) == 0; }

    // Runs whenever the suit is set, before the value follows an id.
    virtual void onSetSuit() {}

    int32_t m_property = BVCardPropertyNone;

private:
    BVCardSuit m_suit = BVCardSuitNone;
    int32_t m_value = 0;
};

} // namespace BV::Game::Cards::Card
