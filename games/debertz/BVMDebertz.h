#pragma once
// BVMDebertz: the model of one Debertz table: the table field where the trick lies, the fres
// field (the card laid face up when a trump is named), the face-down deck, the open trump card
// beside it, the trump suit marker and the discard pile; the phase of the round; and the card
// order the own hand sorts by, the model's own. The controller sets the phase from the
// server's reports; the seats move the cards; onContext rebuilds a running round from the
// reply BVMDebertzContext keeps. Main thread only.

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
#include "game/cards/BVMCardTrash.h"
#include "game/cards/BVMCardTrump.h"
#include "games/debertz/BVMDebertzPlace.h"

#include <memory>

namespace BV::Game::Debertz {

class IBVVDebertz;

namespace Context {

class BVMDebertzContext : public BVMGameContext {
public:
    BVMDebertzContext() : BVMGameContext("BVMDebertzContext") {}
    BVMDebertzContext(const BVMTablePtr& table, const BVDataPtr& data);
    void doLoad(const BVMTablePtr& table, const BVDataPtr& data) override;

    // "data.game.debertz" of the reply, or none.
    BVDataPtr m_dataDebertz;
};

} // namespace Context

class BVMDebertz : public BVMGameSeatsOf<Place::BVMDebertzPlaceBase, Place::BVMDebertzPlaceMy> {
public:
    static constexpr int32_t stateNone = 0;
    static constexpr int32_t stateTrump = 1;
    static constexpr int32_t stateDrawing = 2;
    static constexpr int32_t stateVoting = 3;
    static constexpr int32_t kFieldId = 10001;
    static constexpr int32_t kDeckId = 10002;
    static constexpr int32_t kFresId = 10003;
    static constexpr int32_t kDeckSize = 36;

    BVMDebertz() : BVMGameSeatsOf("BVMDebertz") {}
    static std::shared_ptr<BVMDebertz> debertz() { return std::make_shared<BVMDebertz>(); }

    // ---- Seats
    // The seat at place `id` (the places count from 1 in the seats' order).
    Place::BVMDebertzPlaceBase* seatById(int32_t id) const;
    IBVVDebertz* debertzView() const { return m_debertz.lock().get(); }

    // ---- Framework hooks
    bool onCreate() override;
    void onDestroy() override;
    void onSetView(const IBVVGamePtr& view) override;
    BVMGamePlacePtr placeNew(const BVMPlacePtr& place) override;
    void onClear() override;
    void onContext(const BVMGameContextPtr& context) override;
    void onGameEnd(const BVMGameResultPtr& result) override;
    void onRoundEnd(const BVMGameRoundResultPtr& result) override;

    // ---- Fields
    std::weak_ptr<IBVVDebertz> m_debertz;
    std::shared_ptr<Place::Card::BVMCardField> m_field;
    std::shared_ptr<Place::Card::BVMCardField> m_fres;
    std::shared_ptr<Place::Card::BVMCardDeck> m_deck;
    std::shared_ptr<Place::Card::BVMCardTrump> m_trumpCard;
    std::shared_ptr<Place::Card::BVMCardTrump> m_trumpSuit;
    std::shared_ptr<Place::Card::BVMCardTrash> m_trash;
    // The own seat sets the orders when it is made; its hand sorts by them.
    std::shared_ptr<Place::Card::BVCardOrders> m_orders = std::make_shared<Place::Card::BVCardOrders>();
    int32_t m_state = stateNone;
    // An offer to my seat that I have not answered yet, and whether the server has since moved
    // for me (a late answer is then not sent).
    bool m_myOfferOpen = false;
    bool m_movedForMe = false;
};

} // namespace BV::Game::Debertz
