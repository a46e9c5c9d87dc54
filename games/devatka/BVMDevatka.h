#pragma once
// BVMDevatka: the model of one Devatka table: the stock the cards are dealt from, the field of
// four suit rows with one slot per card of the deck (36, 40 or 52, from the table's options),
// and the hand order of that deck. It lays every played card into its slot, counts each seat's
// cards left and rebuilds a running round from the context reply (BVMDevatkaContext keeps its
// "data.game" element). Main thread only.

#include "game/framework/BVGameCentralizedBase.h"
#include "game/framework/BVMGame.h"
#include "game/framework/BVMGameContext.h"
#include "game/framework/BVMGamePlace.h"
#include "game/framework/IBVVGame.h"
#include "game/framework/IBVVGamePlace.h"
#include "game/framework/BVMGameSeatsOf.h"
#include "game/cards/BVCardOrders.h"
#include "game/cards/BVMCardDeck.h"
#include "game/cards/BVMCardField.h"
#include "games/devatka/BVMDevatkaPlace.h"

#include <memory>
#include <string>
#include <vector>

namespace BV::Game::Devatka {

namespace Context {
class BVMDevatkaContext : public BVMGameContext {
public:
    BVMDevatkaContext() : BVMGameContext("BVMDevatkaContext") {}
    void doLoad(const BVMTablePtr& table, const BVDataPtr& data) override;

    // "data.game" of the reply, or none.
    BVDataPtr m_dataDevatka;
};
} // namespace Context

// What the model asks of the field's view beyond a collection's steps.
class IBVVDevatkaField {
public:
    virtual ~IBVVDevatkaField() = default;
    // This card lit and in front, every other card unlit.
    virtual void highlightOnly(const BVCardPtr& card) = 0;
};

class BVMDevatka : public BVMGameSeatsOf<BVDevatkaSeat, BVMDevatkaPlaceMy> {
public:
    BVMDevatka();

    // ---- Seats

    // ---- Plays
    // The user plays a card of the own hand: the record goes out and the card is laid at once.
    void myTurnWithCard(const BVCardPtr& card);
    // Lays a card of the seat with that place id into its slot. False (logged, nothing moved)
    // for a card without a slot in this deck.
    bool turnWithCard(const BVCardPtr& card, int32_t placeId);
    // A batch of the real cards of the list, each bound for its slot.
    BVCardSetPtr setMake(const std::vector<BVCardPtr>& cards) const;
    // The table's deck code as a deck size, then the orders, a new field and stock, clear().
    void setup();
    // The id of the card lit on the field (the last laid), 0 for none.
    int32_t highlighted() const { return m_highlight; }

    // ---- Framework hooks
    BVMGamePlacePtr placeNew(const BVMPlacePtr& place) override;
    void onClear() override;
    void onContext(const BVMGameContextPtr& context) override;
    void onEnterAsPlayer(const BVMGameContextPtr& context) override;
    void onPlayerLeave(const BVMGameUserPtr& user, const BVMGamePlacePtr& place) override;
    void onGameBegin(bool begin) override;
    void onGameEnd(const BVMGameResultPtr& result) override;
    void onRoundEnd(const BVMGameRoundResultPtr& result) override;

    // ---- Fields
    std::shared_ptr<Card::BVMCardDeck> m_deck;
    std::shared_ptr<Card::BVMCardField> m_field;
    int32_t m_deckSize = 0;
    // Shared with every hand of this table; set for the deck at each setup.
    std::shared_ptr<Card::BVCardOrders> m_orders;

private:
    static bool isDeckSize(int32_t size) { return size == 36 || size == 40 || size == 52; }
    void refreshSeats();

    int32_t m_highlight = 0;
};

} // namespace BV::Game::Devatka
