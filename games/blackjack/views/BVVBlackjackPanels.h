#pragma once
// The small panels around the blackjack felt: the balance, the chip-value toggles with which
// the user picks the next chip (or the removal selector), the stake / turn / win line, the
// limits and the message for a refused stake; and the bet timer, which counts the betting
// time and, during play, the acting seat's round time, and stands still in Finish. Created by
// the table view with the table model as context; only the chip toggles write to the model.
// Main thread only.

#include "game/casino/BVVCasinoTimer.h"
#include "game/views/BVVGameModal.h"
#include "ui/view/BVVObject.h"

#include <cstdint>
#include <memory>
#include <string>

namespace BV::Platform {
class BVLabel;
class BVToggle;
} // namespace BV::Platform
namespace BV::Game::Casino {
class BVGameToggleGroup;
}

namespace BV::Game::Blackjack {

class BVMBlackjack;

// The session balance, shown whenever the table says it may have changed.
class BVVBlackjackBalance : public Views::BVVObject {
public:
    BVVBlackjackBalance() : BVVObject("BVVBlackjackBalance") {}
    std::shared_ptr<Platform::BVLabel> m_txtBalance;
    void onCreate() override;
    void onRetire() override;
    void onBalanceGame(const Common::BVEventPtr& e);
};

class BVVBlackjackCoin : public Views::BVVObject {
public:
    BVVBlackjackCoin() : BVVObject("BVVBlackjackCoin") {}
    std::shared_ptr<Platform::BVLabel> m_txt;
    // 1..5 a chip, 0 the removal selector.
    int32_t m_id = 0;
    std::shared_ptr<Casino::BVGameToggleGroup> m_group;
    std::shared_ptr<Platform::BVToggle> m_selfToggle;
    std::shared_ptr<BVMBlackjack> m_model;
    void onCreate() override;
    void onChangeCoin(bool on);
    void onSelectClear(bool on);
};

class BVVBlackjackInfo : public Views::BVVObject {
public:
    BVVBlackjackInfo() : BVVObject("BVVBlackjackInfo") {}
    std::shared_ptr<Platform::BVLabel> m_txt;
    std::shared_ptr<BVMBlackjack> m_model;
    void onCreate() override;
    void onRetire() override;
    void onChangeState(const Common::BVEventPtr& e);
    void onBetChange(const Common::BVEventPtr& e);
    void onTurnOfferGame(const Common::BVEventPtr& e);
    void onShowWinForPlacesStart(const Common::BVEventPtr& e);
    std::string betLine() const;

private:
    void setText(const std::string& text);
};

class BVVBlackjackMinMax : public BVVGameModal {
public:
    BVVBlackjackMinMax() : BVVGameModal("BVVBlackjackMinMax") {}
    std::shared_ptr<Platform::BVLabel> m_min, m_max;
    std::shared_ptr<BVMBlackjack> m_model;
    void onCreate() override;
};

class BVVBlackjackMessage : public BVVGameModal {
public:
    BVVBlackjackMessage() : BVVGameModal("BVVBlackjackMessage") {}
    std::shared_ptr<Platform::BVLabel> m_mesage;
    void setTextMax(int64_t valueInCents);
    void setTextNoMoney();
    void setText(const std::string& text);
};

class BVVBlackjackTimer : public Casino::BVVCasinoTimer {
public:
    static constexpr int64_t kTickMs = 200;

    BVVBlackjackTimer() : BVVCasinoTimer("BVVBlackjackTimer") {}
    std::shared_ptr<BVMBlackjack> m_model;
    int32_t m_timeFull = 0;
    float m_timeCurrent = 0.0f;

    void onAwake() override;
    void onCreate() override;
    void onRetire() override;
    void setup();
    void setValue(float t);
    void onChangeState(const Common::BVEventPtr& e);
    void onTurnOfferGame(const Common::BVEventPtr& e);
    void setTime(const Common::BVEventPtr& e);

private:
    std::string tickName() const { return uniqueEvent("tick"); }
};

} // namespace BV::Game::Blackjack
