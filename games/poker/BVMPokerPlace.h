/*
 * Splits a seat into a pure interface, a base that answers nearly all of it from its own fields,
 * and two concrete seats that add their view and their share of the framework hooks. Server data
 * comes in through updatePlaceModelByXmlData, the onPokerGame calls mark the stages of a hand, and
 * the getters give the result out. On the user's own seat the path goes on: an offer call takes a
 * mask of allowed actions with its amounts, and a turn call answers it. The fields are public, so
 * other code can change them without going through a setter.
 */
#pragma once
// The seat models of a poker table. IBVMPokerPlace is what the table model, the controller and
// the views read of any seat; BVMPokerPlaceOther is another player's seat (or an empty one),
// BVMPokerPlaceMy the user's own, which also turns the server's offers into buttons or
// automatic answers and builds every "turn" record the user sends. A seat applies the seat
// nodes the server sends (money read 64-bit, card ids checked) and keeps its display state for
// the framework. Money is hundredths. Main thread only.

#include "game/framework/BVGameCentralizedBase.h"
#include "game/framework/BVMGame.h"
#include "game/framework/BVMGameContext.h"
#include "game/framework/BVMGamePlace.h"
#include "game/framework/IBVVGame.h"
#include "game/framework/IBVVGamePlace.h"
#include "game/cards/BVMCardHand.h"
#include "game/cards/BVMCardTrash.h"
#include "games/poker/BVMPokerTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace BV::Game::Poker {

// Used here only through pointers, so the declarations are enough and this header does not pull in
// theirs.
class BVMPoker;
class IBVVPokerPlace;
class IBVVPokerPlaceMy;

namespace Place {

namespace Card = BV::Game::Cards::Card;
// Held by shared_ptr, which accepts an incomplete type as a member; a unique_ptr would need the
// full type wherever a seat is destroyed.
class BVMPokerAutoturner;

// Does not derive from the framework's seat class, so it offers id, occupancy and turn again under
// names of its own; a holder of this pointer needs a cast to reach the framework's methods.
class IBVMPokerPlace {
public:
    virtual ~IBVMPokerPlace() = default;
    virtual int32_t pokerId() const = 0;
    virtual bool isMy() const = 0;
    // The raw pointer owns nothing and the seats hold their view weakly, so fetch it afresh for
    // each use instead of storing it.
    virtual IBVVPokerPlace* placePoker() = 0;
    virtual BVMPoker* poker() const = 0;
    virtual std::shared_ptr<Card::BVMCardHand> hand() const = 0;
    virtual std::shared_ptr<Card::BVMCardHand> handOpen() const = 0;
    virtual std::shared_ptr<Card::BVMCardTrick> trick() const = 0;
    // A plain int32_t because the action values are single bits that can be joined in one number.
    virtual int32_t action() const = 0;
    virtual void actionSet(int32_t action) = 0;
    // Hundredths outgrow 32 bits early: the largest int32_t, 2147483647, would be only
    // 21474836.47.
    virtual int64_t gameBalance() const = 0;
    virtual int64_t bet() const = 0;
    virtual int64_t betPrev() const = 0;
    virtual int64_t win() const = 0;
    virtual int64_t betAll() const = 0;
    virtual BVPokerCombinations combination() const = 0;
    // This reference and the one from cards() point into the seat's own strings: a later update
    // changes what they show and they die with the seat, so copy the text to keep it.
    virtual const std::string& bc() const = 0;
    virtual const std::string& cards() const = 0;
    virtual void placeStateSet(BVPokerPlaceState state) = 0;
    virtual BVPokerPlaceState placeState() const = 0;
    virtual void prioritySet(int32_t priority) = 0;
    virtual int32_t priority() const = 0;
    virtual bool isOccupyPlace() const = 0;
    virtual bool isTurnPlace() const = 0;
    virtual bool hasButton() const = 0;
    virtual void onPokerGameNoGame() = 0;
    virtual void onPokerGameBegin() = 0;
    virtual void onPokerGameShop() = 0;
    virtual void onPokerGameFinish() = 0;
    virtual void updatePlaceModelByXmlData(const BVDataPtr& data) = 0;
    virtual void reduceCurrentWaitTimer(int32_t delta) = 0;
    virtual BVPokerFinish winReason() const = 0;
};

// What both seat kinds share over the framework's seat.
class BVMPokerPlaceBase : public BVMGamePlace, public IBVMPokerPlace {
public:
    BVMPokerPlaceBase(int32_t id, const BVMPlacePtr& place, const BVMUserPtr& user, const char* className);
    explicit BVMPokerPlaceBase(const char* className);

    // ---- IBVMPokerPlace
    int32_t pokerId() const override { return id(); }
    BVMPoker* poker() const override;
    std::shared_ptr<Card::BVMCardHand> hand() const override { return m_hand; }
    // The base has a single hand and returns it for both calls; a seat with separate open cards
    // overrides this one.
    std::shared_ptr<Card::BVMCardHand> handOpen() const override { return m_hand; }
    std::shared_ptr<Card::BVMCardTrick> trick() const override { return m_trick; }
    int32_t action() const override { return m_action; }
    void actionSet(int32_t action) override { m_action = action; }
    int64_t gameBalance() const override { return m_gameBalance; }
    int64_t bet() const override { return m_bet; }
    int64_t betPrev() const override { return m_betPrev; }
    int64_t win() const override { return m_win; }
    int64_t betAll() const override { return m_betAll; }
    BVPokerCombinations combination() const override { return m_combination; }
    const std::string& bc() const override { return m_bc; }
    const std::string& cards() const override { return m_cards; }
    void placeStateSet(BVPokerPlaceState state) override { m_placeState = state; }
    BVPokerPlaceState placeState() const override { return m_placeState; }
    void prioritySet(int32_t priority) override { m_priority = priority; }
    int32_t priority() const override { return m_priority; }
    bool isOccupyPlace() const override { return isOccupy(); }
    bool isTurnPlace() const override { return isTurn(); }
    bool hasButton() const override { return m_button; }
    // Passes 10.0 to the framework's clear, whereas a beginning hand calls clear with no argument.
    void onPokerGameNoGame() override { clear(10.0); }
    void onPokerGameBegin() override { clear(); }
    void onPokerGameShop() override;
    // Changes nothing, so this call leaves the hand, the win and the combination readable after
    // the hand has ended.
    void onPokerGameFinish() override {}
    void updatePlaceModelByXmlData(const BVDataPtr& data) override;
    void reduceCurrentWaitTimer(int32_t delta) override;
    BVPokerFinish winReason() const override;

    // ---- Framework hooks
    void onTimerUpdate() override;

    // ---- Fields
    std::shared_ptr<Card::BVMCardHand> m_hand;
    std::shared_ptr<Card::BVMCardTrick> m_trick;
    BVPokerPlaceState m_placeState = BVPokerPlaceStateNone;
    bool m_button = false;
    int32_t m_action = BVPokerActionNone;
    bool m_myTurn = false;
    int64_t m_gameBalance = 0;
    int64_t m_bet = 0;
    int64_t m_betPrev = 0;
    int64_t m_win = 0;
    int64_t m_betAll = 0;
    // Do not compare these values to rank hands: 1 to 9 fall in strength from royal flush to one
    // pair, but 10 to 21 rise from three high to ace high.
    BVPokerCombinations m_combination = BVPokerCombinationNone;
    std::string m_bc;
    std::string m_cards;
    int32_t m_priority = 0;
    int32_t m_currentWaitTime = 0;

protected:
    // The fields a new hand starts from (hands emptied, money, combination, cards).
    void resetHand();
    void makeHands(bool open);
    // The base state for the place state (a one-seat table keeps my seat lit).
    BVMGamePlaceState restState() const;
    // Virtual because BVMPokerPlaceOther holds a second hand that the base does not know.
    virtual void emptyHands();
    // Hook for the text of a deal: ignored here, stored by the user's own seat.
    virtual void onCardsDeal(const std::string& deal) {}
};

// Keeps two hands, m_hand and m_handOpen, which is why it overrides both handOpen and emptyHands;
// a change to how one hand is made or emptied needs a look at the other.
class BVMPokerPlaceOther : public BVMPokerPlaceBase {
public:
    BVMPokerPlaceOther() : BVMPokerPlaceBase("BVMPokerPlaceOther") {}
    BVMPokerPlaceOther(int32_t id, const BVMPlacePtr& place, const BVMUserPtr& user)
        : BVMPokerPlaceBase(id, place, user, "BVMPokerPlaceOther")
    {
    }

    bool isMy() const override { return false; }
    IBVVPokerPlace* placePoker() override;
    std::shared_ptr<Card::BVMCardHand> handOpen() const override { return m_handOpen; }

    bool onCreate() override;
    void onDestroy() override;
    void onSetView(const IBVVGamePlacePtr& view) override;
    void onClear() override;
    void onPlayerEnter(const BVMGameUserPtr& user) override;
    void onPlayerLeave(const BVMGameUserPtr& user) override;

    std::shared_ptr<Card::BVMCardHand> m_handOpen;
    // Weak, so the seat does not keep its view alive; lock gives null once the view is gone.
    std::weak_ptr<IBVVPokerPlace> m_placePoker;

protected:
    void emptyHands() override;
};

class BVMPokerPlaceMy : public BVMPokerPlaceBase {
public:
    BVMPokerPlaceMy(int32_t id, const BVMPlacePtr& place, const BVMUserPtr& user)
        : BVMPokerPlaceBase(id, place, user, "BVMPokerPlaceMy")
    {
    }

    bool isMy() const override { return true; }
    IBVVPokerPlace* placePoker() override;
    IBVVPokerPlaceMy* placePokerMy();

    bool onCreate() override;
    void onDestroy() override;
    void onSetView(const IBVVGamePlacePtr& view) override;
    void onClear() override;
    void onPlayerEnter(const BVMGameUserPtr& user) override;
    void onPlayerLeave(const BVMGameUserPtr& user) override;

    bool isLimitPoker() const;
    bool thereIsNoMoneyForNewGame() const;
    bool allMoneyInGame() const;
    int64_t accountBalance() const;

    // ---- Offers: whether the buttons were shown
    bool offerActions(int32_t actions);
    // The mask joins action bits: fold 4, call 32 and raise 64 make 100. Unlike offerActions, this
    // variant and the ones below return nothing, so a caller cannot learn from them whether
    // buttons appeared.
    void offerActionsWithCall(int32_t actions, int64_t call);
    void offerActionsWithCallWithMaxRaise(int32_t actions, int64_t call, int64_t maxRaise);
    void offerActionsWithCallWithRaisesWithMaxRaise(int32_t actions, int64_t call, const std::vector<int64_t>& raises,
                                                    int64_t maxRaise);
    void offerActionsWithMinBetWithMaxBet(int32_t actions, int64_t minBet, int64_t maxBet);
    void offerActionsWithBetsWithMinBetWithMaxBet(int32_t actions, const std::vector<int64_t>& bets, int64_t minBet,
                                                  int64_t maxBet);

    // ---- Turn records
    void turnFold();
    void turnCall();
    void turnCheck();
    void turnAllIn();
    // The amount is in hundredths like all money here: a bet of 5 is passed as 500.
    void turnBet(int64_t coins);
    void turnRaise(int64_t coins);
    void turnSetCoins();
    void turnResetCoins();
    void turnInWait();
    void turnOutWait();
    void turnNewGame();
    void turnContinue();

    // Null while m_autoturner is empty; the seat keeps the ownership.
    BVMPokerAutoturner* autoturner() const { return m_autoturner.get(); }

    std::shared_ptr<BVMPokerAutoturner> m_autoturner;
    std::weak_ptr<IBVVPokerPlaceMy> m_placePoker;
    std::string m_cardsDeal;

protected:
    void onCardsDeal(const std::string& deal) override { m_cardsDeal = deal; }

private:
    // A "turn" record: action, my seat id, then the extra attribute when given.
    void send(const char* action, const char* amountName = nullptr, int64_t amount = 0);
    // True for the playing state alone: a seat that has folded (4) or gone all in (5) gives false.
    bool inGame() const { return m_placeState == BVPokerPlaceStateGame; }
};

} // namespace Place
} // namespace BV::Game::Poker
