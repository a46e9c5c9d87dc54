#pragma once
// IBVVPokerPlace: a poker seat view as its seat model and the controller drive it (every seat);
// IBVVPokerPlaceMy: what the own seat's view adds (action buttons, pre-selection toggles).
// Amounts are hundredths, 64-bit.

#include <cstdint>
#include <string>

namespace BV::Game::Poker {

namespace Place {
class IBVMPokerPlace;
class BVMPokerAutoturner;
}

class IBVVPokerPlace {
public:
    virtual ~IBVVPokerPlace() = default;

    virtual Place::IBVMPokerPlace* pokerPlace() const = 0;
    virtual void updateState() = 0;
    virtual void balanceSet() = 0;
    virtual void onPokerGameNoGame() = 0;
    virtual void onPokerGameBegin() = 0;
    virtual void onPokerGameShop() = 0;
    virtual void onPokerGameFinish() = 0;
    virtual void smallBlind() = 0;
    virtual void bigBlind() = 0;
    virtual void fold() = 0;
    virtual void check() = 0;
    virtual void bet(int64_t bet) = 0;
    virtual void call(int64_t bet) = 0;
    virtual void raise(int64_t bet) = 0;
    virtual void allin(int64_t bet) = 0;
    virtual void setCoins() = 0;
    virtual void resetCoins() = 0;
    virtual void inWait() = 0;
    virtual void outWait() = 0;
    // The wait countdown's display, in milliseconds.
    virtual void setCurrentTime(int32_t ms) = 0;
    virtual void getCardsFromDeck() = 0;
    virtual void openCards() = 0;
    virtual void turnOfferShow(bool isShow) = 0;
    virtual void cleanChips() = 0;
    virtual void clear() = 0;
    // A winner's drawing taken back when the next winner's begins (queued by the show).
    virtual void drawAfterWin() {}
};

class IBVVPokerPlaceMy : public IBVVPokerPlace {
public:
    virtual bool isProb() const = 0;
    virtual void setAutoturner(Place::BVMPokerAutoturner* autoturner) = 0;
    virtual void disableAllButtons() = 0;
    virtual void enableAllInButton() = 0;
    virtual void enableAllInButton2() = 0;
    virtual void enableFoldButton() = 0;
    virtual void enableFoldButton2() = 0;
    virtual void enableCheckButton() = 0;
    virtual void enableBetButtonWithMinBetWithMaxBet(int64_t minBet, int64_t maxBet) = 0;
    virtual void enableBetButtonWithBet(int64_t bet) = 0;
    virtual void enableCallButtonWithCall(int64_t call) = 0;
    virtual void enableRaiseButtonWithMinRaiseWithMaxRaise(int64_t minRaise, int64_t maxRaise) = 0;
    virtual void enableRaiseButtonWithRaise(int64_t raise) = 0;
    virtual void enableSetCoinsButton() = 0;
    virtual void enableResetCoinsButton() = 0;
    virtual void enableInWaitButton() = 0;
    virtual void enableOutWaitButton() = 0;
    virtual void togglesHide() = 0;
    virtual void togglesShowWithDelay(float delay) = 0;
};

} // namespace BV::Game::Poker
