#pragma once
// The seat models of a Devatka table. BVMDevatkaPlace is another player's seat (its hand hides
// the ids of the cards dealt to it until one is played), BVMDevatkaPlaceMy the user's own,
// whose hand keeps its ids and which keeps an offer that came before the hand had a view. A
// seat's round score is the number of cards it holds. Main thread only.

#include "game/framework/BVGameCentralizedBase.h"
#include "game/framework/BVMGame.h"
#include "game/framework/BVMGameContext.h"
#include "game/framework/BVMGamePlace.h"
#include "game/framework/IBVVGame.h"
#include "game/framework/IBVVGamePlace.h"
#include "game/cards/BVMCardHand.h"
#include "game/cards/BVMCardSet.h"
#include "game/cards/IBVVCardProperties.h"

#include <memory>

namespace BV::Game::Devatka {

class BVMDevatka;

namespace Card = BV::Game::Cards::Card;
using BVCardPtr = Card::BVMCardPtr;
using BVCardSetPtr = std::shared_ptr<Card::BVMCardSet>;

// What the table model reaches of either seat kind.
class BVDevatkaSeat {
public:
    virtual ~BVDevatkaSeat() = default;
    std::shared_ptr<Card::BVMCardHand> m_hand;

protected:
    // The hand of the seat's own kind: nullify on for another player's seat.
    void makeHand(BVMGame* game, bool nullify);
    void handClear(BVMGamePlace& seat);
    void handGameEnd(BVMGamePlace& seat, bool own);
};

class BVMDevatkaPlace : public BVMGamePlace, public BVDevatkaSeat {
public:
    BVMDevatkaPlace() : BVMGamePlace(0, nullptr, nullptr, "BVMDevatkaPlace") {}
    BVMDevatkaPlace(int32_t id, const BVMPlacePtr& place, const BVMUserPtr& user)
        : BVMGamePlace(id, place, user, "BVMDevatkaPlace")
    {
    }

    bool onCreate() override;
    void onSetView(const IBVVGamePlacePtr& view) override { m_view = view; }
    void onClear() override { handClear(*this); }
    void onGameBegin(bool) override;
    void onGameEnd() override { handGameEnd(*this, false); }
    void onRoundBegin(bool) override {}
    void onRoundEnd() override { clear(1.0); }
};

class BVMDevatkaPlaceMy : public BVMGamePlaceMy, public BVDevatkaSeat {
public:
    BVMDevatkaPlaceMy(int32_t id, const BVMPlacePtr& place, const BVMUserPtr& user)
        : BVMGamePlaceMy(id, place, user)
    {
    }

    bool onCreate() override;
    void onSetView(const IBVVGamePlacePtr& view) override { m_view = view; }
    void onClear() override { handClear(*this); }
    void onGameBegin(bool) override;
    void onGameEnd() override { handGameEnd(*this, true); }
    void onRoundBegin(bool) override {}
    void onRoundEnd() override { clear(1.0); }

    // The hand view's card properties, when the hand has a view that lights its cards.
    std::shared_ptr<Card::IBVVCardProperties> handProperties() const;
    // Lights the batch (playable, unshaded) and shades the rest; an empty batch lights none.
    void offerCards(const BVCardSetPtr& cards);
    // Nothing to play: every card inactive and unshaded.
    void offerNone();
    // Run by the own seat view when it starts: a kept offer is applied and forgotten.
    void applyPendingOffer();

    // The playable cards of an offer that came before the hand had a view, or none.
    BVCardSetPtr m_tmpset;
};

} // namespace BV::Game::Devatka
