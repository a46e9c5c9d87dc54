#pragma once
// BVMDomino: the model of one domino table: the stock and the line of play. The line keeps the
// centre bone at index 0 and then rows of four slots, one slot per arm (see BVDominoLine.h);
// every arm bone lies with its first half toward the centre. It lays the bones of every move
// (the user's and the others'), turns the user's choice of a bone into the controller's move,
// switches the own seat's lock and rebuilds hands and line from a reconnect context.
// BVMDominoContext keeps that context. Main thread only.

#include "game/framework/BVGameCentralizedBase.h"
#include "game/framework/BVMGame.h"
#include "game/framework/BVMGameContext.h"
#include "game/framework/BVMGamePlace.h"
#include "game/framework/IBVVGame.h"
#include "game/framework/IBVVGamePlace.h"
#include "game/cards/BVMBoneDeck.h"
#include "game/cards/BVMBoneField.h"
#include "games/domino/BVMDominoPlace.h"

#include <memory>
#include <string>
#include <vector>

namespace BV::Game::Domino {

class BVADomino;

namespace Context {

class BVMDominoContext : public BVMGameContext {
public:
    BVMDominoContext() : BVMGameContext("BVMDominoContext") {}
    BVMDominoContext(const BVMTablePtr& table, const BVDataPtr& data);
    void doLoad(const BVMTablePtr& table, const BVDataPtr& data) override;

    // "data.game" of the reply, or none.
    BVDataPtr m_dataDomino;
};

} // namespace Context

class BVMDomino : public BVMGame {
public:
    BVMDomino() : BVMGame("BVMDomino") {}

    // ---- Seats
    Place::BVMDominoPlaceBase* seatAt(int32_t index) const;
    Place::BVMDominoPlaceBase* seatById(int32_t id) const;
    Place::BVMDominoPlaceMy* seatMy() const;
    std::string handle() const;
    bool isOsel() const { return handle() == "domino_osel"; }
    BVADomino* controller() const;

    // ---- Framework hooks
    bool onCreate() override;
    void onDestroy() override;
    BVMGamePlacePtr placeNew(const BVMPlacePtr& place) override;
    void onClear() override;
    void onContext(const BVMGameContextPtr& context) override;
    void onPlayerLeave(const BVMGameUserPtr& user, const BVMGamePlacePtr& place) override;
    void onGameEnd(const BVMGameResultPtr& result) override;
    void onRoundEnd(const BVMGameRoundResultPtr& result) override;
    // After the seats' own steps of a reported move: a seat that went out shines again.
    void onTurnMake(bool make, const BVMGamePlacePtr& place) override;

    // ---- The line of play
    // Lays `bone` (held by a seat's hand) at slot `slot` (1..4); `cross` rebuilds the line around
    // the double, `lck` locks its arm.
    void turnWithBone(const Bone::BVMBonePtr& bone, int32_t slot, bool cross, bool lck);
    // The user chose a bone of the own hand: `slot` 0 for a tap or a swipe, else the slot of
    // the drop target it was dragged to.
    void myTurnWithBone(const Bone::BVMBonePtr& bone, int32_t slot);
    // The number of real bones on the arm of a slot.
    int32_t armLength(int32_t slot) const;
    // The half the centre shows to a slot.
    int32_t centreFacing(int32_t slot) const;
    // The slots where a dragged bone of the own hand may be dropped: only a non-double that fits
    // two open ends (one with each half) gets any; a locked end is closed. None: a tap or swipe.
    std::vector<int32_t> dropSlots(const Bone::BVMBonePtr& bone) const;
    // Takes doubles laid this turn but never sent off the line into `hand`, in the given order:
    // their slots hold placeholders again and last rows left with no real bone go, so the line
    // is as it was before they were laid (laying turns no double, so each comes back as it was).
    void takeBack(const BVBones& bones, const std::shared_ptr<Bone::BVMBoneHand>& hand);
    // The ids of the line, placeholders as 1 ("47,1,56,1,1").
    std::string lineText() const;
    // Marks the bones of the last move (the view draws them blue).
    void highlightLaid(const BVBones& bones);

    // ---- The own seat's lock
    void lockOn();
    void lockOff();
    void locksOffer();
    void locksHide();

    // ---- Fields
    std::shared_ptr<Bone::BVMBoneDeck> m_stock;
    std::shared_ptr<Bone::BVMBoneField> m_field;
    BVBones m_laid;
    bool m_wasReplace = false;
    bool m_cross = false;

private:
    // A new row of four at the end of the line: `bone` at `slot`, placeholders elsewhere.
    void appendRow(const Bone::BVMBonePtr& bone, int32_t slot);
    void rebuildAround(const Bone::BVMBonePtr& bone, int32_t slot);
    void shineEmptyHands();
};

} // namespace BV::Game::Domino
