#pragma once
// The blackjack felt's per-box widgets: the betting area a user presses to take a box, add the
// selected chip or take one back; the value label of a box's main hand; the pile of chips of
// its main stake; and the dealer's value label. Each is bound to a box by `m_id` / `m_placeId`
// and gets the table model as creation context from the table view. They only read the model
// and listen to its events; the betting area is the one that sends (a turn or a join).
// Main thread only.

#include "ui/view/BVVObject.h"

#include "platform/scene/BVGeometry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace BV::Platform {
class BVButton;
class BVLabel;
class BVImageGraphic;
class BVNode;
} // namespace BV::Platform

class BVMBlackjackPlace;

namespace BV::Game::Blackjack {

class BVMBlackjack;

// A box's betting area.
class BVVBlackjackPlaceButton : public Views::BVVObject {
public:
    BVVBlackjackPlaceButton() : BVVObject("BVVBlackjackPlaceButton") {}
    std::shared_ptr<BVMBlackjack> m_model;
    std::shared_ptr<Platform::BVButton> m_btn;
    std::shared_ptr<Platform::BVImageGraphic> m_image;
    int32_t m_id = 0;

    // The chip a removal takes back from `stake`: the chip at which the greedy breakdown of the
    // stake, largest chip first, leaves nothing; the smallest chip when none does.
    static int32_t chipToTakeBack(const std::vector<int32_t>& coins, int32_t stake);

    void onCreate() override;
    void onRetire() override;
    void click();
    void betAdd();
    void betDel();
    void placeJoin();

    void onChangeState(const Common::BVEventPtr& e);
    void onPlaceLeave(const Common::BVEventPtr& e);
    void onTurnOfferMy(const Common::BVEventPtr& e);
    void onFirstTurnOfferMy(const Common::BVEventPtr& e);
    void onErrorTurn(const Common::BVEventPtr& e);
    void onTurnOfferBet(const Common::BVEventPtr& e);
    void onTurnOfferGame(const Common::BVEventPtr& e);
    void onShowWinForPlace(const Common::BVEventPtr& e);
    void onShowWinEnd(const Common::BVEventPtr& e);

private:
    BVMBlackjackPlace* seat() const;
    void interactable(bool on);
    void alpha(float a);
};

// The value label of a box's main hand, with a short tip (bust, stand, double, win, push).
class BVVBlackjackPlaceInfo : public Views::BVVObject {
public:
    BVVBlackjackPlaceInfo() : BVVObject("BVVBlackjackPlaceInfo") {}
    // Whether this is the split hand's label (see BVVBlackjackPlaceInfoSplit).
    const bool m_splitHand = false;
    std::shared_ptr<Platform::BVLabel> m_txt;
    std::shared_ptr<Platform::BVLabel> m_tip;
    std::shared_ptr<Platform::BVImageGraphic> m_image;
    int32_t m_id = 0;
    std::shared_ptr<BVMBlackjack> m_model;
    bool m_shaded = false;

    void onCreate() override;
    void onRetire() override;
    void setState();
    void tip(const std::string& key, float duration, float delay);
    void shadow(bool b);

    void onState(const Common::BVEventPtr& e);
    void onHit(const Common::BVEventPtr& e);
    void onStand(const Common::BVEventPtr& e);
    void onDoubleDown(const Common::BVEventPtr& e);
    void onShowWinForPlace(const Common::BVEventPtr& e);
    void onShowWinEnd(const Common::BVEventPtr& e);
    void onShowWinForPlaceSplit(const Common::BVEventPtr& e);
    void onTipEnd(const Common::BVEventPtr& e);

protected:
    BVVBlackjackPlaceInfo(const char* className, bool splitHand) : BVVObject(className), m_splitHand(splitHand) {}

private:
    BVMBlackjackPlace* seat() const;
    void visible(bool on);
    // The hand this label shows is the one being played.
    bool onMyHand(const BVMBlackjackPlace& s) const;
    const std::string& weights(const BVMBlackjackPlace& s) const;
};

// The value label of a box's split hand: the same over the split hand's totals and results.
class BVVBlackjackPlaceInfoSplit : public BVVBlackjackPlaceInfo {
public:
    BVVBlackjackPlaceInfoSplit() : BVVBlackjackPlaceInfo("BVVBlackjackPlaceInfoSplit", true) {}
};

// A pile of chips of a box: its main stake, its split hand's stake, or either insurance. It
// follows the seat's amount as bets, doubles, splits and insurances come, and at the round's
// end flies to the dealer (lost) or towards the player (paid back), then empties and returns
// home. The four kinds below differ only in the seat fields they show and the events they take.
class BVVBlackjackChipStack : public Views::BVVObject {
public:
    enum class Kind { Bet, BetSplit, Insurance, InsuranceSplit };
    static constexpr float kChipStep = 9.0f;
    static constexpr float kChipSize = 36.0f;
    static constexpr float kFlySeconds = 0.7f;

    BVVBlackjackChipStack(const char* className, Kind kind) : BVVObject(className), m_kind(kind) {}
    const Kind m_kind;
    int32_t m_placeId = 0;
    // The dealer's tray: where lost chips fly.
    std::weak_ptr<Platform::BVNode> m_dealer;
    int32_t m_value = 0;
    std::vector<std::shared_ptr<Platform::BVNode>> m_chips;
    std::shared_ptr<BVMBlackjack> m_model;
    bool m_hideBet = false;
    // Home, as the stack's position in its parent.
    Platform::BVVector2 m_initialPosition{};
    bool m_flying = false;

    // The chips (indices into `coins`) that draw `value`, bottom first: the largest chip that
    // fits each time, the smallest one standing for a remainder below it.
    static std::vector<size_t> chipsFor(const std::vector<int32_t>& coins, int32_t value);

    void onCreate() override;
    void onRetire() override;
    void setValue(int32_t value);
    void clear();
    int32_t getValue() const { return m_value; }
    // The label every chip shows: the whole pile in money; empty on another's hidden box.
    std::string chipText() const;
    // The seat's amount this pile shows, what came back of it, and whether it was lost.
    int32_t amount() const;
    int32_t paidBack() const;
    bool lost() const;
    void flyToDealer();
    void flyToMe();
    void onFlyEnd();
    // Where the fly to the player ends, from home, when the seat shows no badge.
    Platform::BVVector2 toMeOffset() const;
    // Where a paid pile flies: the middle of its box's seat badge (in the pile's parent).
    Platform::BVVector2 toMePosition() const;
    std::shared_ptr<Platform::BVNode> badge() const;

    void onBetChange(const Common::BVEventPtr& e);
    void onBetClear(const Common::BVEventPtr& e);
    void onChangeState(const Common::BVEventPtr& e);
    void onHit(const Common::BVEventPtr& e);
    void onDoubleDown(const Common::BVEventPtr& e);
    void onSplit(const Common::BVEventPtr& e);
    void onInsurance(const Common::BVEventPtr& e);
    void onShowWin(const Common::BVEventPtr& e);
    void onFlyDealerLater(const Common::BVEventPtr& e);
    void onFlyMeLater(const Common::BVEventPtr& e);

protected:
    BVMBlackjackPlace* seat() const;

private:
    void flyTo(Platform::BVVector2 at, float delay);
};

class BVVBlackjackChipStackBet : public BVVBlackjackChipStack {
public:
    BVVBlackjackChipStackBet() : BVVBlackjackChipStack("BVVBlackjackChipStackBet", Kind::Bet) {}
};
class BVVBlackjackChipStackBetSplit : public BVVBlackjackChipStack {
public:
    BVVBlackjackChipStackBetSplit() : BVVBlackjackChipStack("BVVBlackjackChipStackBetSplit", Kind::BetSplit) {}
};
class BVVBlackjackChipStackInsurance : public BVVBlackjackChipStack {
public:
    BVVBlackjackChipStackInsurance() : BVVBlackjackChipStack("BVVBlackjackChipStackInsurance", Kind::Insurance) {}
};
class BVVBlackjackChipStackInsuranceSplit : public BVVBlackjackChipStack {
public:
    BVVBlackjackChipStackInsuranceSplit()
        : BVVBlackjackChipStack("BVVBlackjackChipStackInsuranceSplit", Kind::InsuranceSplit)
    {
    }
};

// The dealer's value label.
class BVVBlackjackDealerInfo : public Views::BVVObject {
public:
    BVVBlackjackDealerInfo() : BVVObject("BVVBlackjackDealerInfo") {}
    std::shared_ptr<Platform::BVLabel> m_txt;
    // The label's own view, faded out at the results and back in once the dealer's hand shows.
    Platform::BVNodePtr m_txtObj;
    std::shared_ptr<Platform::BVImageGraphic> m_image;
    std::shared_ptr<BVMBlackjack> m_model;

    void onCreate() override;
    void onRetire() override;
    void setState();
    void fadeText(float alpha, float seconds);
    void onChangeState(const Common::BVEventPtr& e);
    void onFinishShowDealerEnd(const Common::BVEventPtr& e);
};

} // namespace BV::Game::Blackjack
