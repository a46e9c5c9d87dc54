#pragma once
// The seat models of a Preference table. IBVMPrefPlace is what the model and the controller reach
// of any seat; BVMPrefPlace is another player's seat, BVMPrefPlaceMy the user's own, which also
// opens the decision windows and sends the user's answers as "turn" records. Both stand on
// BVMPrefPlaceBase, the behaviour they share over the trick games' seat (BVMTrickSeat). A seat
// keeps its hand and tricks, its bid and role in the deal, the score columns the server reports,
// and whose turn it is; it computes no score. Main thread only.

#include "game/framework/BVGameCentralizedBase.h"
#include "game/framework/BVMGame.h"
#include "game/framework/BVMGameContext.h"
#include "game/framework/BVMGamePlace.h"
#include "game/framework/IBVVGame.h"
#include "game/framework/IBVVGamePlace.h"
#include "game/cards/BVMTrickSeat.h"
#include "games/preference/BVPrefTypes.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace BV::Game::Pref {

class BVMPref;
class IBVVPref;
class IBVVPrefPlace;

namespace Card = BV::Game::Cards::Card;
using BVCardPtr = Card::BVMCardPtr;
using BVCardSetPtr = std::shared_ptr<Card::BVMCardSet>;
using IBVVPrefHand = Card::IBVVCardProperties;

class IBVMPrefPlace {
public:
    virtual ~IBVMPrefPlace() = default;
    virtual std::shared_ptr<Card::BVMCardHand> hand() const = 0;
    virtual std::shared_ptr<Card::BVMCardTrick> trick() const = 0;
    virtual int32_t placeId() const = 0;

    virtual bool firstHand() const = 0;
    virtual void setFirstHand(bool v) = 0;
    virtual int32_t order() const = 0;
    virtual void setOrder(int32_t order) = 0;
    virtual void setOrderValue(int32_t v) = 0;
    virtual bool declarer() const = 0;
    virtual void setDeclarer(bool v) = 0;
    virtual bool isWhist() const = 0;
    virtual void setWhist(bool v) = 0;
    virtual bool isHalfWhist() const = 0;
    virtual void setHalfWhist(bool v) = 0;
    virtual bool isPass() const = 0;
    virtual void setPass(bool v) = 0;
    virtual bool vzyatkaChallenger() const = 0;
    virtual void setVzyatkaChallenger(bool v) = 0;
    virtual bool vzyatkaWinner() const = 0;
    virtual void setVzyatkaWinner(bool v) = 0;
    virtual int32_t pulya() const = 0;
    virtual void setPulya(int32_t v) = 0;
    virtual int32_t mountain() const = 0;
    virtual void setMountain(int32_t v) = 0;
    virtual int32_t whistLeft() const = 0;
    virtual void setWhistLeft(int32_t v) = 0;
    virtual int32_t whistRight() const = 0;
    virtual void setWhistRight(int32_t v) = 0;
    virtual std::string cards() const = 0;
    virtual void setCards(const std::string& v) = 0;
    virtual bool myTurn() const = 0;
    virtual void setMyTurn(bool v) = 0;
    virtual bool myTurnPassCard() const = 0;
    virtual void setMyTurnPassCard(bool v) = 0;
    virtual bool selfGame() const = 0;
    virtual void setSelfGame(bool v) = 0;

    virtual void updatePlaceModelByXmlData(const BVDataPtr& user) = 0;
    virtual void getCardsFromDeckWithDelay(float delay) = 0;
    virtual void setBid(int32_t bid) = 0;
    virtual void getPrikupCardsWithDelay(float delay) = 0;
    virtual void snestiTwoCardsWithDelay(const BVCardSetPtr& cards, float delay) = 0;
    virtual void setExitWithout3() = 0;
    virtual void whist() = 0;
    virtual void halfWhist() = 0;
    virtual void pass() = 0;
    virtual void openCards(const BVCardSetPtr& cards) = 0;
    virtual BVCardPtr cardToHit(int32_t cid) = 0;
    virtual void offerHitCardsWithDelay(const BVCardSetPtr& cards, float delay) = 0;
    virtual void turnHitCardWithDelay(const BVCardPtr& card, float delay) = 0;
    virtual void hitCardWithDelay(const BVCardPtr& card, float delay) = 0;
    virtual void getVzyatkaWithDelay(const BVCardSetPtr& cards, float delay) = 0;
};

class BVMPrefPlaceBase : public Card::BVMTrickSeat, public IBVMPrefPlace {
public:
    BVMPrefPlaceBase(int32_t id, const BVMPlacePtr& place, const BVMUserPtr& user, const char* className);

    // ---- Links
    BVMPref* m_gamePref = nullptr;
    std::shared_ptr<IBVVPrefPlace> prefView() const { return m_placePref.lock(); }
    std::weak_ptr<IBVVPrefPlace> m_placePref;

    // ---- IBVMPrefPlace
    std::shared_ptr<Card::BVMCardHand> hand() const override { return m_hand; }
    std::shared_ptr<Card::BVMCardTrick> trick() const override { return m_trick; }
    int32_t placeId() const override { return id(); }
    bool firstHand() const override { return m_firstHand; }
    void setFirstHand(bool v) override;
    int32_t order() const override { return m_order; }
    // The contract named after the talon (states above 2): the bid rules apply.
    void setOrder(int32_t order) override;
    // Stores the bid field and redraws the seat view.
    void setOrderValue(int32_t v) override;
    bool declarer() const override { return m_declarer; }
    void setDeclarer(bool v) override;
    bool isWhist() const override { return m_whist; }
    void setWhist(bool v) override;
    bool isHalfWhist() const override { return m_halfWhist; }
    void setHalfWhist(bool v) override;
    bool isPass() const override { return m_pass; }
    void setPass(bool v) override;
    bool vzyatkaChallenger() const override { return m_vzyatkaChallenger; }
    void setVzyatkaChallenger(bool v) override { m_vzyatkaChallenger = v; }
    bool vzyatkaWinner() const override { return m_vzyatkaWinner; }
    void setVzyatkaWinner(bool v) override { m_vzyatkaWinner = v; }
    int32_t pulya() const override { return m_pulya; }
    void setPulya(int32_t v) override { m_pulya = v; }
    int32_t mountain() const override { return m_mountain; }
    void setMountain(int32_t v) override { m_mountain = v; }
    int32_t whistLeft() const override { return m_whistLeft; }
    void setWhistLeft(int32_t v) override { m_whistLeft = v; }
    int32_t whistRight() const override { return m_whistRight; }
    void setWhistRight(int32_t v) override { m_whistRight = v; }
    std::string cards() const override { return m_cards; }
    void setCards(const std::string& v) override { m_cards = v; }
    bool myTurn() const override { return m_myTurn; }
    void setMyTurn(bool v) override { m_myTurn = v; }
    bool myTurnPassCard() const override { return m_myTurnPassCard; }
    void setMyTurnPassCard(bool v) override { m_myTurnPassCard = v; }
    bool selfGame() const override { return m_selfGame; }
    void setSelfGame(bool v) override { m_selfGame = v; }

    void updatePlaceModelByXmlData(const BVDataPtr& user) override;
    void getCardsFromDeckWithDelay(float delay) override;
    void setBid(int32_t bid) override;
    void getPrikupCardsWithDelay(float delay) override;
    void snestiTwoCardsWithDelay(const BVCardSetPtr& cards, float delay) override;
    void setExitWithout3() override;
    void whist() override;
    void halfWhist() override;
    void pass() override;
    void openCards(const BVCardSetPtr& cards) override;
    BVCardPtr cardToHit(int32_t cid) override;
    void offerHitCardsWithDelay(const BVCardSetPtr& cards, float delay) override;
    void hitCardWithDelay(const BVCardPtr& card, float delay) override;
    void getVzyatkaWithDelay(const BVCardSetPtr& cards, float delay) override;

    // The bid rules: a pass (100 or 0) clears the bid to 0; another bid makes the seat the
    // declarer only when it is above both neighbours' bids; ten without talon zeroes them.
    void doSetBid(int32_t bid);

    // ---- Framework hooks
    bool onCreate() override;
    void onSetView(const IBVVGamePlacePtr& view) override;
    void onClear() override;
    void onGameBegin(bool begin) override;
    void onGameEnd() override;
    void onPlayerEnter(const BVMGameUserPtr& user) override;
    void onPlayerLeave(const BVMGameUserPtr& user) override;
    void onTimerUpdate() override;

    // ---- Fields (the hand and the trick pile are the base's; a seat shows no trump)
    bool m_firstHand = false;
    int32_t m_order = BVPrefOrderNone;
    bool m_declarer = false;
    bool m_whist = false;
    bool m_halfWhist = false;
    bool m_pass = false;
    bool m_vzyatkaChallenger = false;
    bool m_vzyatkaWinner = false;
    int32_t m_pulya = 0;
    int32_t m_mountain = 0;
    int32_t m_whistLeft = 0;
    int32_t m_whistRight = 0;
    std::string m_cards;
    bool m_myTurn = false;
    bool m_myTurnPassCard = false;
    bool m_selfGame = false;
    // The seat holds the points of a game that has ended (shown until the next one begins).
    bool m_scored = false;

protected:
    void clearScores();
    int32_t prefState() const;
    int32_t prefGameType() const;
    BVMPrefPlaceBase* neighbour(int32_t step) const;
    // A seat's hand view, when it has one that lights its cards.
    static std::shared_ptr<IBVVPrefHand> handViewOf(const BVMPrefPlaceBase* seat);
    // Another seat's cards take no touch as they come in (its hand view switched off only those
    // it held when it was made): an offer lights the ones the user may play from it.
    void othersCardsOff();
    // An answer that comes after the server moved for me, before my next offer: it is not sent
    // and changes nothing (logged).
    bool lateAnswer(const char* what) const;
    // A "turn" record with the deal state first, handed to the controller.
    void sendTurn(const std::vector<std::pair<std::string, std::string>>& attrs);
    void redraw();
    void showIds(bool show);
};

class BVMPrefPlace : public BVMPrefPlaceBase {
public:
    BVMPrefPlace() : BVMPrefPlaceBase(0, nullptr, nullptr, "BVMPrefPlace") {}
    BVMPrefPlace(int32_t id, const BVMPlacePtr& place, const BVMUserPtr& user)
        : BVMPrefPlaceBase(id, place, user, "BVMPrefPlace")
    {
    }
    // The user plays from this seat's open hand (the passer's, for the whister).
    void turnHitCardWithDelay(const BVCardPtr& card, float delay) override;
    void onRoundBegin(bool begin) override;
    // The seat's turn offer ends here (the claim it answered was refused); nothing is sent.
    void cancelOfferSelfGameDueToReluctancePlace();

protected:
    bool isOwn() const override { return false; }
};

class BVMPrefPlaceMy : public BVMPrefPlaceBase {
public:
    BVMPrefPlaceMy(int32_t id, const BVMPlacePtr& place, const BVMUserPtr& user)
        : BVMPrefPlaceBase(id, place, user, "BVMPrefPlaceMy")
    {
    }

    // ---- Offers and claims (each opens or closes a window of the table view)
    void offerBidFromMinBidWithMisere(int32_t minBid, int32_t misere);
    void offerOrderFromMinOrder(int32_t minOrder);
    void offerMisereSelect(const std::vector<std::string>& variants);
    void offerWhistOrPass(const std::vector<std::string>& variants);
    void offerOpenOrClose(const std::vector<std::string>& variants);
    void offerSelfGameFromPlaceWithDelay(int32_t variant, IBVMPrefPlace* offerPlace, float delay);
    void mayRequestSelfGameWithDelay(const std::string& variants, int32_t selfGame, float delay);
    void cancelRequestSelfGame();
    void waitForAnswerForSelfGame(int32_t variant);
    void cancelWaitForAnswerForSelfGameDueToReluctancePlace(IBVMPrefPlace* reluctancePlace);
    void cancelOfferSelfGameDueToReluctancePlace(IBVMPrefPlace* reluctancePlace);

    // ---- Records
    void doTurnBid(int32_t bid);
    void doTurnMisereSelect(int32_t variant);
    void doTurnWhistOrPass(int32_t variant);
    void doTurnOpenOrClose(int32_t variant);
    void doTurnSelfGame(int32_t variant);
    // The claim of the remaining tricks with one of the allowed variants.
    void doTurnRequestSelfGame(int32_t variant);
    // The discard of the two cards taken with the talon.
    void turnSnestiTwoCardsWithDelay(const BVCardSetPtr& cards, float delay);
    // Playing a card of the own hand.
    void turnHitCardWithDelay(const BVCardPtr& card, float delay) override;

    // An offer to my seat came: it stays open until I answer it.
    void offerOpened();
    // A move of my seat while my offer was open is one the server made for me: the offer ends
    // (its windows close, no card of mine or of the open hand I play from takes a touch).
    // False when I had answered the offer myself.
    bool endOfferMadeForMe(const BVDataPtr& turn);

    bool onCreate() override;
    void onClear() override;
    void getCardsFromDeckWithDelay(float delay) override;
    void getPrikupCardsWithDelay(float delay) override;

    std::optional<std::vector<int32_t>> m_selfGameVariants;
    int32_t m_selfGameOrder = BVPrefOrderNone;

protected:
    bool isOwn() const override { return true; }

private:
    IBVVPref* tableView() const;
    // Cancels a seat's turn offer locally (its clock stops; nothing is sent).
    void cancelTurnOffer(const BVMPrefPlaceBase* seat);
};

} // namespace BV::Game::Pref
