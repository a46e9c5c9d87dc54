#pragma once
// BVMPref: the model of one Preference table: the trick in play, the line field where the talon
// and the discard lie, the widow field of the all-pass game, the stock and the discard pile;
// the state of the deal, the play type and the highest bid, all written from the server's data
// by the controller; which seat declares, whists, passes and moves; and the rebuild of a
// running deal from the context reply. BVMPrefContext keeps the reply's board element.
// Main thread only.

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
#include "games/preference/BVPrefTypes.h"
#include "games/preference/BVMPrefPlace.h"

#include <memory>

namespace BV::Game::Pref {

class IBVVPref;

class BVMPrefContext : public BVMGameContext {
public:
    BVMPrefContext() : BVMGameContext("BVMPrefContext") {}
    BVMPrefContext(const BVMTablePtr& table, const BVDataPtr& data);
    void doLoad(const BVMTablePtr& table, const BVDataPtr& data) override;

    // "data.game.board" of the reply, or none.
    BVDataPtr m_dataPref;
};

class BVMPref : public BVMGameSeatsOf<BVMPrefPlaceBase, BVMPrefPlaceMy> {
public:
    static constexpr int32_t kRoundFieldId = 10001;
    static constexpr int32_t kDeckId = 10002;
    static constexpr int32_t kPrikupId = 10003;
    static constexpr int32_t kLineFieldId = 10004;

    BVMPref() : BVMGameSeatsOf("BVMPref") {}

    // ---- Contract arithmetic
    static int32_t rangOfTheBid(int32_t bid) { return Pref::rangOfTheBid(bid); }
    static int32_t suitOfTheBid(int32_t bid) { return Pref::suitOfTheBid(bid); }
    static bool isTherePrikupInTheBid(int32_t bid) { return Pref::isTherePrikupInTheBid(bid); }
    static int32_t valueOfTheBidByRangAndBySuitWithPrikup(int32_t rang, int32_t suit, bool prikup)
    {
        return Pref::valueOfTheBidByRangAndBySuitWithPrikup(rang, suit, prikup);
    }

    // ---- Seats
    BVMPrefPlaceBase* getDeclarerPlace() const;
    BVMPrefPlaceBase* getWhistPlace() const;
    BVMPrefPlaceBase* getPassPlace() const;
    BVMPrefPlaceBase* getTurnPlace() const;
    // The highest bid of the seats (-1 when none bid).
    void updateOrderFromSeats();

    // ---- Table cards
    void openPrikupCardsWithDelay(const BVCardSetPtr& cards, float delay);
    void openRaspasyPrikupCardWithDelay(const BVCardPtr& card, float delay);
    void clearRaspasyPrikup();

    IBVVPref* prefView() const;
    // A card list of the server with ids outside 0..52 read as face down (logged).
    std::string cardList(const std::string& text) const;

    // ---- Framework hooks
    bool onCreate() override;
    void onDestroy() override;
    void onSetView(const IBVVGamePtr& view) override;
    BVMGamePlacePtr placeNew(const BVMPlacePtr& place) override;
    void onClear() override;
    void onContext(const BVMGameContextPtr& context) override;
    void onPlayerLeave(const BVMGameUserPtr& user, const BVMGamePlacePtr& place) override;
    void onGameEnd(const BVMGameResultPtr& result) override;
    void onRoundEnd(const BVMGameRoundResultPtr& result) override;

    // ---- Fields
    std::weak_ptr<IBVVPref> m_pref;
    std::shared_ptr<Card::BVMCardField> m_roundField;
    std::shared_ptr<Card::BVMCardField> m_lineField;
    std::shared_ptr<Card::BVMCardField> m_prikup;
    std::shared_ptr<Card::BVMCardDeck> m_deck;
    std::shared_ptr<Card::BVMCardTrash> m_trash;
    int32_t m_state = BVPrefStateNone;
    // An offer to my seat that I have not answered yet, and whether the server has since moved
    // for me (a late answer of its window is then not sent).
    bool m_myOfferOpen = false;
    bool m_movedForMe = false;
    int32_t m_gameType = BVPrefGameTypeNone;
    int32_t m_order = BVPrefOrderNone;

private:
    void placeTrick(const BVDataPtr& board);
};

} // namespace BV::Game::Pref
