#pragma once
// The seat models of a Debertz table. IBVMDebertzPlace is what the model and the controller reach
// of any seat; BVMDebertzPlace is another player's seat, BVMDebertzPlaceMy the user's own, which
// also opens the bid and exchange dialogs of the table view, marks its playable cards and sends the
// user's choices as "turn" records. Both stand on BVMDebertzPlaceBase, the behaviour they share
// over the trick games' seat (BVMTrickSeat). A seat keeps its hand, trick pile and trump marker,
// the role flags and the combinations the server reports; it computes no score. Operations called
// in the wrong phase, or with cards that are not where they are expected, change nothing and send
// nothing. Main thread only.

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

namespace BV::Game::Debertz {

class BVMDebertz;
class IBVVDebertz;
class IBVVDebertzPlace;

namespace Place {

namespace Card = BV::Game::Cards::Card;
using BVCardPtr = Card::BVMCardPtr;
using BVCardSetPtr = std::shared_ptr<Card::BVMCardSet>;

class IBVMDebertzPlace {
public:
    virtual ~IBVMDebertzPlace() = default;
    virtual std::shared_ptr<Card::BVMCardHand> hand() const = 0;
    virtual std::shared_ptr<Card::BVMCardTrick> trick() const = 0;
    virtual std::shared_ptr<Card::BVMCardTrump> trump() const = 0;
    virtual bool bidWinner() const = 0;
    virtual void setBidWinner(bool v) = 0;
    virtual bool bidPasser() const = 0;
    virtual void setBidPasser(bool v) = 0;
    virtual bool vist() const = 0;
    virtual void setVist(bool v) = 0;
    virtual bool play() const = 0;
    virtual void setPlay(bool v) = 0;
    virtual bool turn() const = 0;
    virtual void setTurn(bool v) = 0;
    virtual bool lastVzatka() const = 0;
    virtual void setLastVzatka(bool v) = 0;
    virtual int32_t replaceCard() const = 0;
    virtual void setReplaceCard(int32_t v) = 0;
    virtual const std::vector<std::string>& combo() const = 0;
    virtual void setCombo(std::vector<std::string> v) = 0;
    virtual bool comboSaid() const = 0;
    virtual void setComboSaid(bool v) = 0;
    virtual void getCards(float delay, const BVCardSetPtr& cards) = 0;
    virtual void turnCard(float delay, const BVCardPtr& card) = 0;
    virtual void turnReplace(int32_t seven) = 0;
    virtual void declareCombo(int32_t combo, int32_t card) = 0;
    virtual void declareBella(float delay) = 0;
    virtual void winTrick(float delay, const BVCardSetPtr& cards) = 0;
    virtual void loseTrick() = 0;
};

class BVMDebertzPlaceBase : public Card::BVMTrickSeat, public IBVMDebertzPlace {
public:
    static constexpr int32_t kComboFifty = 1;
    static constexpr int32_t kComboTres = 2;

    BVMDebertzPlaceBase(int32_t id, const BVMPlacePtr& place, const BVMUserPtr& user, const char* className);

    // ---- IBVMDebertzPlace
    std::shared_ptr<Card::BVMCardHand> hand() const override { return m_hand; }
    std::shared_ptr<Card::BVMCardTrick> trick() const override { return m_trick; }
    std::shared_ptr<Card::BVMCardTrump> trump() const override { return m_trump; }
    bool bidWinner() const override { return m_bidWinner; }
    void setBidWinner(bool v) override { m_bidWinner = v; }
    bool bidPasser() const override { return m_bidPasser; }
    void setBidPasser(bool v) override { m_bidPasser = v; }
    bool vist() const override { return m_vist; }
    void setVist(bool v) override { m_vist = v; }
    bool play() const override { return m_play; }
    void setPlay(bool v) override { m_play = v; }
    bool turn() const override { return m_turn; }
    void setTurn(bool v) override { m_turn = v; }
    bool lastVzatka() const override { return m_lastVzatka; }
    void setLastVzatka(bool v) override { m_lastVzatka = v; }
    int32_t replaceCard() const override { return m_replace; }
    void setReplaceCard(int32_t v) override { m_replace = v; }
    const std::vector<std::string>& combo() const override { return m_combo; }
    void setCombo(std::vector<std::string> v) override { m_combo = std::move(v); }
    bool comboSaid() const override { return m_comboSaid; }
    void setComboSaid(bool v) override { m_comboSaid = v; }

    void getCards(float delay, const BVCardSetPtr& cards) override;
    void turnCard(float delay, const BVCardPtr& card) override;
    void turnReplace(int32_t seven) override;
    void declareCombo(int32_t combo, int32_t card) override;
    void declareBella(float delay) override;
    void winTrick(float delay, const BVCardSetPtr& cards) override;
    void loseTrick() override;

    // The exchange's end: the given card leaves the hand and its id goes to the open trump
    // card. The seat view calls it when its animation is done; without a view it runs at once.
    void replaceEnd(const BVCardPtr& seven);
    // The seat view's call when its exchange animation is done.
    void replaceFinish();

    // Scores, the turn flag and the role of a "user" element; every other role flag off.
    void applyFlags(const BVDataPtr& user);
    // Declares the combinations of a "cards" element when none is listed yet (and bella, when
    // `bella` and the element carries it).
    void declareFrom(const BVDataPtr& cards, bool bella);
    void restoreCombos(const BVDataPtr& cards, bool bella) { declareFrom(cards, bella); }
    int32_t state() const;
    std::shared_ptr<IBVVDebertzPlace> debertzView() const { return m_placeDebertz.lock(); }

    // ---- Framework hooks
    bool onCreate() override;
    void onSetView(const IBVVGamePlacePtr& view) override;
    void onClear() override;
    void onRoundEnd() override;
    void onTimerUpdate() override;

    // ---- Links
    BVMDebertz* m_gameDebertz = nullptr;
    std::weak_ptr<IBVVDebertzPlace> m_placeDebertz;

    // ---- Fields (the hand, the trick pile and the trump marker are the base's)
    bool m_bidWinner = false;
    bool m_bidPasser = false;
    bool m_vist = false;
    bool m_play = false;
    bool m_turn = false;
    bool m_lastVzatka = false;
    int32_t m_replace = 0;
    std::vector<std::string> m_combo;
    bool m_comboSaid = false;
    // The card an exchange gives away, until the seat view finishes the exchange.
    BVCardPtr m_pendingReplace;

protected:
    // The combination list empties and the sequence badges go.
    void dropCombos();
    void redraw();
    // The card to the seat's slot of the table field, with its sound.
    void putCard(float delay, const BVCardPtr& card);
};

class BVMDebertzPlace : public BVMDebertzPlaceBase {
public:
    BVMDebertzPlace() : BVMDebertzPlaceBase(0, nullptr, nullptr, "BVMDebertzPlace") {}
    BVMDebertzPlace(int32_t id, const BVMPlacePtr& place, const BVMUserPtr& user)
        : BVMDebertzPlaceBase(id, place, user, "BVMDebertzPlace")
    {
    }

protected:
    bool isOwn() const override { return false; }
};

class BVMDebertzPlaceMy : public BVMDebertzPlaceBase {
public:
    BVMDebertzPlaceMy() : BVMDebertzPlaceBase(0, nullptr, nullptr, "BVMDebertzPlaceMy") {}
    BVMDebertzPlaceMy(int32_t id, const BVMPlacePtr& place, const BVMUserPtr& user)
        : BVMDebertzPlaceBase(id, place, user, "BVMDebertzPlaceMy")
    {
    }

    bool onCreate() override;
    void turnCard(float delay, const BVCardPtr& card) override;
    // A card of mine the server reports played for me: my combinations go too.
    void turnCardN(float delay, const BVCardPtr& card);

    // ---- Offers (the delays are not used)
    void offerCards(float delay, const BVCardSetPtr& cards);
    void offerReplace(float delay, int32_t replace);
    void offerPass(float delay);
    void offerPassBet(float delay, int32_t s1, int32_t s2, int32_t s3);
    void offerBet(float delay, int32_t s1, int32_t s2, int32_t s3);

    // ---- The user's choices, each sent as one "turn" record
    void turnWithCard(const BVCardPtr& card);
    void bet(float delay, int32_t bet);
    void pass(float delay);
    void replace(float delay);

    // An offer to my seat came: it stays open until I answer it.
    void offerOpened();
    // A move of my seat while my offer was open is one the server made for me: the offer ends
    // (its windows close, my cards take no touch). False when I had answered it myself.
    bool endOfferMadeForMe(const BVDataPtr& turn);

protected:
    bool isOwn() const override { return true; }

private:
    IBVVDebertz* tableView() const;
    // An answer that comes after the server moved for me, before my next offer: not sent,
    // nothing changes (logged).
    bool lateAnswer(const char* what) const;
    void sendTurn(const std::vector<std::pair<std::string, std::string>>& attrs);
};

} // namespace Place
} // namespace BV::Game::Debertz
