#pragma once
// IBVAMatch3: what the match-3 window and its side views ask of the table's controller: the
// bet list and its selection, the rating record, the session balance and the leave. The window
// holds it weakly through its game view; the controller outlives the window.
// BVMatch3Value: the payload of the match-3 bus events (a text, a number, a combination or a
// cascade stage), so that the controller, the window and the views read one type.

#include "core/BVObject.h"
#include "game/match3/engine/BVMCachedColors.h"
#include "game/match3/engine/BVMMatch3CascadeResult.h"
#include "game/match3/engine/BVMMatch3Combination.h"
#include "game/match3/engine/BVMMatch3Rating.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace BV::Game::Match3 {

class BVMMatch3Model;

class BVMatch3Value : public Common::BVObject {
public:
    BVMatch3Value() : BVObject("BVMatch3Value") {}

    static std::shared_ptr<BVMatch3Value> ofText(std::string text)
    {
        auto v = std::make_shared<BVMatch3Value>();
        v->text = std::move(text);
        return v;
    }
    static std::shared_ptr<BVMatch3Value> ofNumber(double number)
    {
        auto v = std::make_shared<BVMatch3Value>();
        v->number = number;
        return v;
    }
    static std::shared_ptr<BVMatch3Value> ofCombination(BVMMatch3Combination combination)
    {
        auto v = std::make_shared<BVMatch3Value>();
        v->combination = std::move(combination);
        return v;
    }
    static std::shared_ptr<BVMatch3Value> ofStage(BVMMatch3CascadeResult stage)
    {
        auto v = std::make_shared<BVMatch3Value>();
        v->stage = std::move(stage);
        return v;
    }

    std::optional<std::string> text;
    std::optional<double> number;
    std::optional<BVMMatch3Combination> combination;
    std::optional<BVMMatch3CascadeResult> stage;
};
using BVMatch3ValuePtr = std::shared_ptr<BVMatch3Value>;

class IBVAMatch3 {
public:
    virtual ~IBVAMatch3() = default;

    virtual const std::string& handle() const = 0;
    virtual bool isSupportSuperGame() const = 0;
    virtual bool isOneStep() const = 0;
    virtual bool isActionStart() const = 0;
    virtual bool isActionFinish() const = 0;

    // The session balance in hundredths of game money.
    virtual int64_t balance() const = 0;

    // ---- Bets: `bets(i)` and `bet()` in whole game money, `price()` in price units.
    virtual int32_t betsCount() const = 0;
    virtual float bets(int32_t i) const = 0;
    virtual float bet() const = 0;
    virtual float price() const = 0;
    virtual int32_t pointWin() const = 0;
    virtual int32_t coinId() const = 0;
    virtual bool isMoneyLessBet() const = 0;
    virtual void betSet(int32_t i) = 0;
    virtual int32_t ratingBet(int32_t id) const = 0;

    // ---- Rating record
    virtual const BVMMatch3Rating& ratingRecord() const = 0;
    virtual double rating() const = 0;
    virtual double ratingMax() const = 0;
    virtual double ratingMaxPrev() const = 0;
    virtual double ratingLimit() const = 0;

    // The round's descrambler of colours and variants (the user's and the round's log ids).
    virtual const BVMCachedColors& cachedColors() const = 0;

    // ---- Calls of the window
    // The window's engine model; nullptr before the model goes.
    virtual void modelMatch3Set(BVMMatch3Model* model) = 0;
    virtual void ping() = 0;
    virtual void gameExit() = 0;
};

} // namespace BV::Game::Match3
