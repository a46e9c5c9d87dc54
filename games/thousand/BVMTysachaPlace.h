#pragma once
// The seat models of a Thousand table. IBVMTysachaPlace is what the model and the controller reach
// of any seat; BVMTysachaPlace is another player's seat, BVMTysachaPlaceMy the user's own, which
// also opens the dialogs of the table view, marks its playable cards and sends the user's answers
// as "turn" records. Both stand on BVMTysachaPlaceBase, the behaviour they share over the trick
// games' seat (BVMTrickSeat). A seat keeps its hand, trick pile and trump indicator, the counters
// the server reports and the flags of the round; it computes no score. Operations called in the
// wrong stage or with cards that are not where they are expected change nothing and send nothing.
// Main thread only.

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

namespace BV::Game::Tysacha {

class BVMTysacha;
class IBVVTysacha;
// The hand view's card properties the seats set when they offer cards.
using IBVVTysachaHand = Cards::Card::IBVVCardProperties;
class IBVVTysachaPlace;

namespace Place {

namespace Card = BV::Game::Cards::Card;
using BVCardPtr = Card::BVMCardPtr;
using BVCardSetPtr = std::shared_ptr<Card::BVMCardSet>;

class IBVMTysachaPlace {
public:
    virtual ~IBVMTysachaPlace() = default;
    virtual std::shared_ptr<Card::BVMCardHand> hand() const = 0;
    virtual std::shared_ptr<Card::BVMCardTrick> trick() const = 0;
    virtual std::shared_ptr<Card::BVMCardTrump> trump() const = 0;

    virtual int32_t gamePalka() const = 0;
    virtual void setGamePalka(int32_t v) = 0;
    virtual int32_t gameBochka() const = 0;
    virtual void setGameBochka(int32_t v) = 0;
    virtual int32_t roundVzatka() const = 0;
    virtual void setRoundVzatka(int32_t v) = 0;
    virtual int32_t roundBochka() const = 0;
    virtual void setRoundBochka(int32_t v) = 0;
    virtual bool roundSamosval() const = 0;
    virtual void setRoundSamosval(bool v) = 0;
    virtual bool bidWinner() const = 0;
    virtual void setBidWinner(bool v) = 0;
    virtual bool bidPasser() const = 0;
    virtual void setBidPasser(bool v) = 0;
    virtual bool lastVzatka() const = 0;
    virtual void setLastVzatka(bool v) = 0;
    virtual bool mayPeresdat() const = 0;
    virtual void setMayPeresdat(bool v) = 0;
    virtual bool mayRaspisat() const = 0;
    virtual void setMayRaspisat(bool v) = 0;
    virtual bool raspisal() const = 0;
    virtual void setRaspisal(bool v) = 0;
    virtual bool peresdal() const = 0;
    virtual void setPeresdal(bool v) = 0;

    virtual void getCards(float delay, const BVCardSetPtr& cards) = 0;
    virtual void setBet(float delay, int32_t bet) = 0;
    virtual void pass(float delay) = 0;
    virtual void makeBet(float delay, int32_t bet) = 0;
    virtual void openTalon(float delay, const BVCardSetPtr& cards) = 0;
    virtual void getTalon(float delay, const BVCardSetPtr& cards) = 0;
    virtual void raspisat(float delay, bool raspisat) = 0;
    virtual void peresdat(float delay, bool redeal) = 0;
    virtual void forvCard(float delay, const BVCardPtr& card) = 0;
    virtual void backCard(float delay, const BVCardPtr& card) = 0;
    virtual void giveCards(float delay, const BVCardSetPtr& cards) = 0;
    virtual void changeBet(float delay, int32_t bet) = 0;
    virtual void hitCard(float delay, const BVCardPtr& card) = 0;
    virtual void declareMarriage(float delay, int32_t suit) = 0;
    virtual void getVzatka(float delay, const BVCardSetPtr& cards) = 0;
};

class BVMTysachaPlaceBase : public Card::BVMTrickSeat, public IBVMTysachaPlace {
public:
    BVMTysachaPlaceBase(int32_t id, const BVMPlacePtr& place, const BVMUserPtr& user, const char* className);

    // ---- IBVMTysachaPlace
    std::shared_ptr<Card::BVMCardHand> hand() const override { return m_hand; }
    std::shared_ptr<Card::BVMCardTrick> trick() const override { return m_trick; }
    std::shared_ptr<Card::BVMCardTrump> trump() const override { return m_trump; }
    int32_t gamePalka() const override { return m_gamePalka; }
    void setGamePalka(int32_t v) override;
    int32_t gameBochka() const override { return m_gameBochka; }
    void setGameBochka(int32_t v) override;
    int32_t roundVzatka() const override { return m_roundVzatka; }
    void setRoundVzatka(int32_t v) override;
    int32_t roundBochka() const override { return m_roundBochka; }
    void setRoundBochka(int32_t v) override;
    bool roundSamosval() const override { return m_roundSamosval; }
    void setRoundSamosval(bool v) override;
    bool bidWinner() const override { return m_bidWinner; }
    void setBidWinner(bool v) override;
    bool bidPasser() const override { return m_bidPasser; }
    void setBidPasser(bool v) override;
    bool lastVzatka() const override { return m_lastVzatka; }
    void setLastVzatka(bool v) override { m_lastVzatka = v; }
    bool mayPeresdat() const override { return m_mayPeresdat; }
    void setMayPeresdat(bool v) override { m_mayPeresdat = v; }
    bool mayRaspisat() const override { return m_mayRaspisat; }
    void setMayRaspisat(bool v) override { m_mayRaspisat = v; }
    bool raspisal() const override { return m_raspisal; }
    void setRaspisal(bool v) override { m_raspisal = v; }
    bool peresdal() const override { return m_peresdal; }
    void setPeresdal(bool v) override { m_peresdal = v; }

    void getCards(float delay, const BVCardSetPtr& cards) override;
    void setBet(float delay, int32_t bet) override;
    void pass(float delay) override { doPass(delay, false); }
    void makeBet(float delay, int32_t bet) override { doMakeBet(delay, bet, false); }
    void openTalon(float delay, const BVCardSetPtr& cards) override;
    void getTalon(float delay, const BVCardSetPtr& cards) override;
    void raspisat(float delay, bool raspisat) override { doRaspisat(delay, raspisat, false); }
    void peresdat(float delay, bool redeal) override { doPeresdat(delay, redeal, false); }
    void forvCard(float delay, const BVCardPtr& card) override;
    void backCard(float delay, const BVCardPtr& card) override;
    void giveCards(float delay, const BVCardSetPtr& cards) override { doGiveCards(delay, cards, false); }
    void changeBet(float delay, int32_t bet) override { doChangeBet(delay, bet, false); }
    void hitCard(float delay, const BVCardPtr& card) override { doHitCard(delay, card, false); }
    void declareMarriage(float delay, int32_t suit) override;
    void getVzatka(float delay, const BVCardSetPtr& cards) override;

    // The five values every offer, move and echo copies from the seat's "user" element.
    void copyScores(const BVDataPtr& user);
    // The next seat (step 1) or the previous one (step -1), wrapping round the three seats.
    BVMTysachaPlaceBase* neighbour(int32_t step) const;
    int32_t stage() const;
    std::shared_ptr<IBVVTysachaPlace> tysachaView() const { return m_placeTysacha.lock(); }

    // ---- Framework hooks
    bool onCreate() override;
    void onSetView(const IBVVGamePlacePtr& view) override;
    void onClear() override;
    void onGameBegin(bool begin) override;
    void onGameEnd() override;
    void onPlayerEnter(const BVMGameUserPtr& user) override;
    void onPlayerLeave(const BVMGameUserPtr& user) override;
    void onTimerUpdate() override;

    // ---- Links
    BVMTysacha* m_gameTysacha = nullptr;
    std::weak_ptr<IBVVTysachaPlace> m_placeTysacha;

    // ---- Fields (the hand, the trick pile and the trump indicator are the base's)
    // The seat holds the points of a game that has ended (shown until the next one begins).
    bool m_scored = false;
    int32_t m_gamePalka = 0;
    int32_t m_gameBochka = 0;
    int32_t m_roundVzatka = 0;
    int32_t m_roundBochka = 0;
    bool m_roundSamosval = false;
    bool m_bidWinner = false;
    bool m_bidPasser = false;
    bool m_lastVzatka = false;
    bool m_mayPeresdat = false;
    bool m_mayRaspisat = false;
    bool m_raspisal = false;
    bool m_peresdal = false;

protected:
    // The operations that can send; the interface forms answer with `send` off.
    void doPass(float delay, bool send);
    void doMakeBet(float delay, int32_t bet, bool send);
    void doRaspisat(float delay, bool raspisat, bool send);
    void doPeresdat(float delay, bool redeal, bool send);
    void doGiveCards(float delay, const BVCardSetPtr& cards, bool send);
    void doChangeBet(float delay, int32_t bet, bool send);
    void doHitCard(float delay, const BVCardPtr& card, bool send);
    // A "turn" record with these attributes in order, handed to the controller.
    void sendTurn(const std::vector<std::pair<std::string, std::string>>& attrs);
    void redraw();
    void clearScores();
};

class BVMTysachaPlace : public BVMTysachaPlaceBase {
public:
    BVMTysachaPlace() : BVMTysachaPlaceBase(0, nullptr, nullptr, "BVMTysachaPlace") {}
    BVMTysachaPlace(int32_t id, const BVMPlacePtr& place, const BVMUserPtr& user)
        : BVMTysachaPlaceBase(id, place, user, "BVMTysachaPlace")
    {
    }

protected:
    bool isOwn() const override { return false; }
};

class BVMTysachaPlaceMy : public BVMTysachaPlaceBase {
public:
    BVMTysachaPlaceMy(int32_t id, const BVMPlacePtr& place, const BVMUserPtr& user)
        : BVMTysachaPlaceBase(id, place, user, "BVMTysachaPlaceMy")
    {
    }

    // ---- Offers (each opens a dialog of the table view)
    void turnPass(float delay);
    void turnBet(float delay, int32_t betMin, int32_t betMax, int32_t betStep);
    void turnRedeal(float delay);
    // The batch's cards become playable; an empty batch or a card not in the hand leaves the
    // whole hand inactive.
    void turnCards(float delay, const BVCardSetPtr& cards);
    // An offer to my seat came: it stays open until I answer it.
    void offerOpened();
    // A move of my seat while my offer was open is one the server made for me: the offer ends
    // (its dialogs close, my cards take no touch). False when I had answered it myself.
    bool endOfferMadeForMe(const BVDataPtr& turn);

    // ---- The user's answers, sent when `send` is set
    using BVMTysachaPlaceBase::changeBet;
    using BVMTysachaPlaceBase::giveCards;
    using BVMTysachaPlaceBase::hitCard;
    using BVMTysachaPlaceBase::makeBet;
    using BVMTysachaPlaceBase::pass;
    using BVMTysachaPlaceBase::peresdat;
    using BVMTysachaPlaceBase::raspisat;
    void pass(float delay, bool send) { doPass(delay, send); }
    void makeBet(float delay, int32_t bet, bool send) { doMakeBet(delay, bet, send); }
    void raspisat(float delay, bool raspisat, bool send) { doRaspisat(delay, raspisat, send); }
    void peresdat(float delay, bool redeal, bool send) { doPeresdat(delay, redeal, send); }
    void giveCards(float delay, const BVCardSetPtr& cards, bool send) { doGiveCards(delay, cards, send); }
    void changeBet(float delay, int32_t bet, bool send) { doChangeBet(delay, bet, send); }
    void hitCard(float delay, const BVCardPtr& card, bool send) { doHitCard(delay, card, send); }

    bool onCreate() override;

protected:
    bool isOwn() const override { return true; }

private:
    IBVVTysacha* tableView() const;
    // The hand lights a batch a frame later and only while the batch lives: the seat keeps it.
    BVCardSetPtr m_cardsLit;
};

} // namespace Place
} // namespace BV::Game::Tysacha
