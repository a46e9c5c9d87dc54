#pragma once
// BVMTysacha: the model of one Thousand table: the stock, the table field where the talon and
// the trick lie, the table's trump indicator and the discard pile; the stage of the round and
// the golden-round flag. The controller sets the stage from the server's data; the seats move
// the cards; the table view draws the collections. onContext rebuilds a running round from the
// reply BVMTysachaContext keeps. Main thread only.

#include "game/framework/BVGameCentralizedBase.h"
#include "game/framework/BVMGame.h"
#include "game/framework/BVMGameContext.h"
#include "game/framework/BVMGamePlace.h"
#include "game/framework/IBVVGame.h"
#include "game/framework/IBVVGamePlace.h"
#include "game/framework/BVMGameSeatsOf.h"
#include "game/cards/BVMCardDeck.h"
#include "game/cards/BVMCardField.h"
#include "game/cards/BVMCardTrash.h"
#include "game/cards/BVMCardTrump.h"
#include "games/thousand/BVMTysachaPlace.h"

#include <memory>

namespace BV::Game::Tysacha {

class IBVVTysacha;

namespace Context {

class BVMTysachaContext : public BVMGameContext {
public:
    BVMTysachaContext() : BVMGameContext("BVMTysachaContext") {}
    BVMTysachaContext(const BVMTablePtr& table, const BVDataPtr& data);
    void doLoad(const BVMTablePtr& table, const BVDataPtr& data) override;

    // "data.game.thousand" of the reply, or none.
    BVDataPtr m_dataTysacha;
};

} // namespace Context

class BVMTysacha : public BVMGameSeatsOf<Place::BVMTysachaPlaceBase, Place::BVMTysachaPlaceMy> {
public:
    static constexpr int32_t stageNone = 0;
    static constexpr int32_t stageTorg = 1;
    static constexpr int32_t stagePrikup = 2;
    static constexpr int32_t stageStavka = 3;
    static constexpr int32_t stageKon = 4;
    static constexpr int32_t kFieldId = 10001;
    static constexpr int32_t kDeckId = 10002;

    BVMTysacha() : BVMGameSeatsOf("BVMTysacha") {}

    // ---- Seats
    // The seat at place `id` (the places count from 1 in the seats' order).
    Place::BVMTysachaPlaceBase* seatById(int32_t id) const;
    IBVVTysacha* tysachaView() const { return m_tysacha.lock().get(); }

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
    std::weak_ptr<IBVVTysacha> m_tysacha;
    std::shared_ptr<Place::Card::BVMCardDeck> m_deck;
    std::shared_ptr<Place::Card::BVMCardTrash> m_trash;
    std::shared_ptr<Place::Card::BVMCardField> m_field;
    std::shared_ptr<Place::Card::BVMCardTrump> m_trump;
    int32_t m_stage = stageNone;
    bool m_goldenKon = false;
    // An offer to my seat that I have not answered yet, and whether the server has since moved
    // for me (a late answer is then not sent).
    bool m_myOfferOpen = false;
    bool m_movedForMe = false;
};

} // namespace BV::Game::Tysacha
