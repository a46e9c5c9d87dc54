#pragma once
// The seat views of a poker table: each shows the seat's name (the shared seat badge), its
// balance, its cards, its bet as a chip column and the dealer button. BVVPokerPlaceOther is
// another player's seat (its hidden hand, the hand it shows at the showdown, its sit-out pile);
// BVVPokerPlaceMy offers the server's actions on my seat's buttons and the table's two others.
// IBVVPokerSeatShow is what the table view asks of a seat view beyond what the models call.
// Main thread only.

#include "games/poker/IBVVPokerPlace.h"
#include "games/poker/BVMPokerTypes.h"

#include "game/views/BVVGamePlace.h"
#include "platform/scene/BVGraphics.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace BV::Game::Cards::Card {
class BVVCardCollection;
}

namespace BV::Game::Poker {

class BVVPokerChipStack;

namespace Place {

class BVMPokerPlaceBase;

// The seat template of `key` ("MY" for my seat).
Platform::BVTemplatePtr pokerSeatTemplate(const std::string& key);
// Lays a seat's bet, dealer button and line out for its seat key; `inRows`: for another seat
// standing in a row beside another (a narrow screen upright): the bet and button in the badge's
// upper corners, the line under it. `tight`: rows with too little height for that (many seats on
// a short screen): the picture larger within the badge, so that it stays pressable when the seat
// is drawn small, and the line inside the badge, above the clocks.
void layOutSeatParts(const Platform::BVNodePtr& seat, const std::string& key, bool inRows, bool tight = false);
// The picture's side within a tight seat's badge.
inline constexpr float kTightAvatar = 68.0f;

class IBVVPokerSeatShow {
public:
    virtual ~IBVVPokerSeatShow() = default;
    virtual BVMPokerPlaceBase* pokerSeat() const = 0;
    virtual Platform::BVNodePtr buttonView() const = 0;
    virtual Platform::BVNodePtr waitTimerView() const = 0;
    virtual std::shared_ptr<Cards::Card::BVVCardCollection> handView() const = 0;
    virtual std::shared_ptr<Cards::Card::BVVCardCollection> handOpenView() const = 0;
    virtual bool hasOpenHand() const = 0;
    virtual void tipHide() = 0;
    virtual void betFly(float delay, bool sound) = 0;
    virtual void setCombination() = 0;
    virtual void drawBeforeWin() = 0;
    virtual void drawWin() = 0;
    virtual void drawAfterWin() = 0;
    virtual void drawWinEnd(int32_t index, int32_t winners) = 0;
};

template <class Base, class Face>
class BVVPokerSeat : public Base, public Face, public IBVVPokerSeatShow {
public:
    using Base::Base;

    // ---- Life cycle
    void onAwake() override;
    void onStart() override;
    void onDestroy() override;
    void onPlayerEnter() override { updateState(); }
    void onPlayerLeave() override { updateState(); }

    // ---- IBVVPokerPlace
    IBVMPokerPlace* pokerPlace() const override;
    void updateState() override;
    void balanceSet() override;
    void onPokerGameNoGame() override { updateState(); }
    void onPokerGameBegin() override { updateState(); }
    void onPokerGameShop() override { updateState(); }
    void onPokerGameFinish() override { updateState(); }
    void smallBlind() override;
    void bigBlind() override;
    void fold() override;
    void check() override;
    void bet(int64_t bet) override { moved(BVPokerActionBet, "poker.poker_action_bet", bet); }
    void call(int64_t bet) override;
    void raise(int64_t bet) override { moved(BVPokerActionRaise, "poker.poker_action_raise", bet); }
    void allin(int64_t bet) override { moved(BVPokerActionAllIn, "poker.poker_action_allin", bet); }
    void setCoins() override { balanceSet(); }
    void resetCoins() override { balanceSet(); }
    void inWait() override;
    void outWait() override;
    void setCurrentTime(int32_t) override {}
    void getCardsFromDeck() override;
    void openCards() override;
    void turnOfferShow(bool isShow) override;
    void cleanChips() override;
    void clear() override;

    // ---- IBVVPokerSeatShow
    BVMPokerPlaceBase* pokerSeat() const override;
    Platform::BVNodePtr buttonView() const override { return m_dealer; }
    Platform::BVNodePtr waitTimerView() const override { return m_wait; }
    std::shared_ptr<Cards::Card::BVVCardCollection> handView() const override { return m_handView; }
    std::shared_ptr<Cards::Card::BVVCardCollection> handOpenView() const override;
    bool hasOpenHand() const override { return handOpenView() != nullptr; }
    void tipHide() override {}
    void betFly(float delay, bool sound) override;
    void setCombination() override;
    void drawBeforeWin() override { setCombination(); }
    void drawWin() override;
    void drawAfterWin() override;
    void drawWinEnd(int32_t index, int32_t winners) override;
    // Where this seat's bet lands beside the pot's anchor `pot` (the pot's local frame).
    Platform::BVVector2 betSpot(Platform::BVVector2 pot) const;
    void onBalanceLater(const Common::BVEventPtr&) { balanceSet(); }

    std::shared_ptr<Platform::BVLabel> m_balance, m_action;
    // m_win while the seat's win is drawn, m_winAfter once it has been.
    Platform::BVNodePtr m_dealer, m_wait, m_win, m_winAfter;
    std::shared_ptr<Cards::Card::BVVCardCollection> m_handView, m_handOpenView;
    std::shared_ptr<BVVPokerChipStack> m_stackBet;

    // The seat's last move as the table's texts name it ("" when none); its line hides it while
    // the seat is offered a move.
    const std::string& lastAction() const { return m_lastAction; }
    const std::string& plus() const { return m_plus; }
    std::shared_ptr<Cards::Card::BVVCardCollection> m_trickView;

protected:
    // The seat's two lines: its balance (its win while that is drawn) and its last move.
    void info();
    std::string m_lastAction, m_plus, m_balanceText;
    bool m_offerShown = false;
    // My move line gives way to the slider and the toggles standing in my badge.
    bool m_actHidden = false;
    void action(const std::string& text);
    // The move's text from the table's texts, with its amount when given.
    void setAction(const std::string& key, const std::string& param = {});
    // A move with chips: the seat's bet column and its label with the amount (whole units).
    void moved(BVPokerActions bit, const char* key, int64_t bet);
    // What a move adds for the kind of seat: my seat records it, another tells my automatic action.
    virtual void afterMove(BVPokerActions bit);
    // The sound of a drawn win; the chips (whole units) that fly from the pot to the seat.
    virtual void winSound();
    virtual int64_t winUnits() const;
    void winImages(bool after, bool win);
    void chipSum();
    void buildHands();
    void buildTrick();
    // Both hands to the seat's own pile (a seat sitting out).
    void handsToTrick();
    // The seat model's framework state (Miss while sitting out, Light on return).
    void frameworkState(int32_t state);
};

class BVVPokerPlaceOther : public BVVPokerSeat<BVVGamePlace, IBVVPokerPlace> {
public:
    BVVPokerPlaceOther() : BVVPokerSeat<BVVGamePlace, IBVVPokerPlace>("BVVPokerPlaceOther") {}

    void onStart() override;
    void onDestroy() override;
    void onPlayerEnter() override { initPlace(); }
    // A seat its player left stands hidden at once, as one nobody took.
    void onPlayerLeave() override { updateState(); }
    void updateState() override;
    void onPokerGameShop() override;
    void turnOfferShow(bool isShow) override;
    // Shown only while somebody sits here; false when it hid the view.
    bool initPlace();

    bool m_firstOffer = false, m_wasFirstOffer = false;

protected:
    void afterMove(BVPokerActions bit) override;

private:
    bool m_started = false;
};

class BVVPokerPlaceMy : public BVVPokerSeat<BVVGamePlaceMy, IBVVPokerPlaceMy> {
public:
    // ---- IBVVPokerPlaceMy: the offer on my seat's buttons
    bool isProb() const override { return m_isProb; }
    void setAutoturner(BVMPokerAutoturner* autoturner) override { m_autoturner = autoturner; }
    void disableAllButtons() override;
    void enableAllInButton() override { offer(m_buttonYellow, "All-IN", Offer::AllIn); }
    void enableAllInButton2() override { offerTable(22, "All-IN", Offer::AllIn); }
    void enableFoldButton() override { offer(m_buttonRed, "FOLD", Offer::Fold); }
    void enableFoldButton2() override { offerTable(21, "FOLD", Offer::Fold); }
    void enableCheckButton() override { offer(m_buttonWhite, "CHECK", Offer::Check); }
    void enableBetButtonWithMinBetWithMaxBet(int64_t minBet, int64_t) override;
    void enableBetButtonWithBet(int64_t bet) override;
    void enableCallButtonWithCall(int64_t call) override;
    void enableRaiseButtonWithMinRaiseWithMaxRaise(int64_t minRaise, int64_t) override;
    void enableRaiseButtonWithRaise(int64_t raise) override;
    void enableSetCoinsButton() override;
    void enableResetCoinsButton() override;
    void enableInWaitButton() override;
    void enableOutWaitButton() override;
    void setCoins() override;
    void resetCoins() override;
    // The auto-rebuy toggle switched on while a rebuy is offered buys at once.
    void onAutoRebuy(bool value);
    void togglesHide() override;
    void togglesShowWithDelay(float delay) override;
    // The toggle row while others act: what my seat may choose to do at its next offer.
    void togglesShow(bool toggleOff);
    void onTogglesShow(const Common::BVEventPtr& e);

    void onStart() override;
    void onDestroy() override;
    // The slider's position: the chosen bet or raise while a range is offered, nothing otherwise.
    void onRollChange(const Common::BVEventPtr& e);
    // The slider's step for an ante and a chip price: half the big blind, and where that is
    // below one (no ante read), one chip.
    static int64_t rollStep(int64_t ante, int64_t chipPrice);
    // My win in whole units as it was before the table's fee (`fee` percent) came off the
    // profit; a fee of 100 or more takes nothing off.
    static int64_t winCalc(int64_t win, int64_t betAll, int32_t fee);
    int64_t winCalc() const;
    void drawWin() override;
    // The hand is over: no offer stands, and the pre-selection toggles leave my badge.
    void onPokerGameFinish() override;
    // The big win's sound from the table's full stack (chip count times chip price) up.
    void winSound() override;
    int64_t winUnits() const override { return winCalc(); }
    // At my offer my cards lie before me, also when the offer came before the queued deal.
    void turnOfferShow(bool isShow) override;
    void getCardsFromDeck() override;
    bool layMyCards();

    void onButtonWhiteTouch() override { press(m_white); }
    void onButtonRedTouch() override { press(m_red); }
    void onButtonGreenTouch() override { press(m_green); }
    void onButtonYellowTouch() override { press(m_yellow); }
    void update() override;

    // ---- The win-probability display (developer-tools builds; Control+Shift+P, either side)
    // Every frame while the seat is shown.
    void CheckForKeyPress();
    void sceneUpdate() override { CheckForKeyPress(); }
    void onProbChange(const Common::BVEventPtr& e);
    void onProbClear(const Common::BVEventPtr& e) { probClear(); }
    void probClear();
    // The label's colour for a chance of `prob` percent among `players`: green above an equal
    // share, red below, white about it.
    static Platform::BVColor probColor(double prob, int32_t players);
    std::shared_ptr<Platform::BVLabel> m_prob, m_probTime, m_probPlayers;
    bool m_isProb = false;
    bool m_keyDown = false;

    enum class Offer { None, Fold, Check, Call, Bet, Raise, AllIn, OutWait, InWait, SetCoins, ResetCoins };
    Offer m_white = Offer::None, m_red = Offer::None, m_green = Offer::None, m_yellow = Offer::None;
    // The table's two other buttons: 21 (a fold or all in offered alone, a rebuy) and 22 (sit
    // out, come back).
    Offer m_b21 = Offer::None, m_b22 = Offer::None;
    void pressTable(int32_t which);
    int64_t m_amount = 0;
    // The offered ranges and the chosen amounts (hundredths); m_isBet / m_isRaise: the slider
    // sets the bet or the raise.
    int64_t m_minBet = 0, m_maxBet = 0, m_curBet = 0, m_minRaise = 0, m_maxRaise = 0, m_curRaise = 0, m_call = 0;
    bool m_isBet = false, m_isRaise = false;
    BVMPokerAutoturner* m_autoturner = nullptr;

protected:
    void afterMove(BVPokerActions bit) override;

private:
    void offer(const std::shared_ptr<Platform::BVButton>& b, const std::string& text, Offer what);
    void offerTable(int32_t which, const std::string& text, Offer what);
    // The slider and the toggle row stand in my badge in place of my picture and name.
    void standControlsInBadge();
    void fitButtons();
    void controlsShown();
    void press(Offer what);
    void rollShow(int64_t begin, int64_t end);
    void rollHide();
    // A toggle's label and the automatic action it chooses; `on` picks it, off drops it.
    void toggleSet(int32_t index, const std::string& key, void (BVMPokerAutoturner::*on)());
    void relabel(int32_t index, const std::string& key, void (BVMPokerAutoturner::*on)());
    std::string toggleLabel(int32_t index) const;
    void toggleOnly(int32_t index, bool on);
    // My stack's line where the seat laid it, kept while the slider moves it out of the badge.
    void standStack(bool outside);
    std::optional<std::pair<Platform::BVVector2, Platform::BVVector2>> m_stackAt;
    std::array<void (BVMPokerAutoturner::*)(), 5> m_toggleOn{};
    bool m_togglesWired = false;
    bool m_offered = false;
};

} // namespace Place
} // namespace BV::Game::Poker
