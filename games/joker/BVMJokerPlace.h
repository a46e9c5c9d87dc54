#pragma once
// The seat models of a Joker table. IBVMJokerPlace is what the model and the controller reach of
// any seat; BVMJokerPlace is another player's seat, BVMJokerPlaceMy the user's own, which also
// shows the server's offers and sends the user's answers as "turn" records. Both stand on
// BVMJokerPlaceBase over the trick games' seat (BVMTrickSeat). A seat keeps its hand, its trick
// pile and its scores (game score, tricks taken, bid: -1 not made yet); it computes no score. Main
// thread.

#include "game/framework/BVGameCentralizedBase.h"
#include "game/framework/BVMGame.h"
#include "game/framework/BVMGameContext.h"
#include "game/framework/BVMGamePlace.h"
#include "game/framework/IBVVGame.h"
#include "game/framework/IBVVGamePlace.h"
#include "game/cards/BVMTrickSeat.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace BV::Game::Joker {

class BVMJoker;
class IBVVJokerPlace;

namespace Card = BV::Game::Cards::Card;
using BVCardPtr = Card::BVMCardPtr;
using BVCardSetPtr = std::shared_ptr<Card::BVMCardSet>;

class IBVMJokerPlace {
public:
    virtual ~IBVMJokerPlace() = default;
    virtual std::shared_ptr<Card::BVMCardHand> hand() const = 0;
    virtual std::shared_ptr<Card::BVMCardTrick> trick() const = 0;
    virtual std::shared_ptr<Card::BVMCardTrump> trump() const = 0;
    virtual bool lastVzatka() const = 0;
    virtual void setLastVzatka(bool v) = 0;
};

class BVMJokerPlaceBase : public Card::BVMTrickSeat, public IBVMJokerPlace {
public:
    BVMJokerPlaceBase(int32_t id, const BVMPlacePtr& place, const BVMUserPtr& user, const char* className);

    std::shared_ptr<Card::BVMCardHand> hand() const override { return m_hand; }
    std::shared_ptr<Card::BVMCardTrick> trick() const override { return m_trick; }
    std::shared_ptr<Card::BVMCardTrump> trump() const override { return m_trump; }
    bool lastVzatka() const override { return m_lastVzatka; }
    void setLastVzatka(bool v) override { m_lastVzatka = v; }

    // The batch leaves the deck for the hand as one group; no card of the hand is playable.
    void getCards(float delay, const BVCardSetPtr& cards);
    // Trick play only: the card goes to the field at this seat's spot (id - 1).
    virtual void turnCard(float delay, const BVCardPtr& card);
    // Trick play only: the seat leads next and takes the batch to its pile.
    void winTrick(float delay, const BVCardSetPtr& cards);
    void loseTrick();

    bool onCreate() override;
    void onSetView(const IBVVGamePlacePtr& view) override;
    void onClear() override;
    void onGameBegin(bool begin) override;
    void onPlayerEnter(const BVMGameUserPtr& user) override;
    void onPlayerLeave(const BVMGameUserPtr& user) override;
    void onTimerUpdate() override;

    BVMJoker* m_gameJoker = nullptr;
    std::weak_ptr<IBVVJokerPlace> m_placeJoker;
    bool m_lastVzatka = false;

protected:
    int32_t jokerState() const;
    void redraw();
};

class BVMJokerPlace : public BVMJokerPlaceBase {
public:
    BVMJokerPlace() : BVMJokerPlaceBase(0, nullptr, nullptr, "BVMJokerPlace") {}
    BVMJokerPlace(int32_t id, const BVMPlacePtr& place, const BVMUserPtr& user)
        : BVMJokerPlaceBase(id, place, user, "BVMJokerPlace")
    {
    }

protected:
    bool isOwn() const override { return false; }
};

class BVMJokerPlaceMy : public BVMJokerPlaceBase {
public:
    BVMJokerPlaceMy(int32_t id, const BVMPlacePtr& place, const BVMUserPtr& user)
        : BVMJokerPlaceBase(id, place, user, "BVMJokerPlaceMy")
    {
    }

    // ---- Offers (each opens a window of the table view or lights cards)
    void offerTrump(float delay);
    void offerBet(float delay, int32_t min, int32_t max, int32_t forbidden);
    void offerCards(float delay, const BVCardSetPtr& cards);

    // ---- Records
    // suit: 1 hearts, 2 diamonds, 3 clubs, 4 spades, 0 pass, -1 no choice was offered.
    void trump(float delay, int32_t suit);
    void bet(float delay, int32_t bid);
    // The user played a card of the own hand; a joker first asks how it plays.
    void turnWithCard(const BVCardPtr& card);
    // The play code of the joker just laid on the table.
    void turnWithJoker(int32_t code);

    void turnCard(float delay, const BVCardPtr& card) override;
    bool onCreate() override;

    // An offer to my seat came: it stays open until I answer it.
    void offerOpened();
    // A move of my seat while my offer was open is one the server made for me: the offer ends
    // (its windows close, my cards take no touch, a joker I had laid and not yet named goes
    // back to my hand when the server played another card). False when I had answered it.
    bool endOfferMadeForMe(const BVDataPtr& user);

    // Offered cards kept while the hand has no view yet; the seat view applies them.
    BVCardSetPtr m_cardsOffered;
    // The offered cards the hand view lights.
    BVCardSetPtr m_cardsLit;

protected:
    bool isOwn() const override { return true; }

private:
    void sendTurn(const std::vector<std::pair<std::string, int32_t>>& attrs);
};

} // namespace BV::Game::Joker
