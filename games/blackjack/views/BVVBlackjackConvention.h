#pragma once
// BVVBlackjackConvention: the create-table screen of blackjack: the stake as the chip price
// (the stake is two chips), the betting time, the round time and hidden bets. Create is enabled
// only while the balance covers the stake. BVVBlackjackQuickConvention: its quick-play screen,
// the common stake steppers alone. Main thread only.

#include "game/casino/BVVCasinoConvention.h"
#include "game/conventions/BVVGameQuickConvention.h"

#include "platform/scene/BVTemplate.h"

namespace BV::Game::Blackjack {

class BVVBlackjackConvention : public Casino::BVVCasinoConvention {
public:
    static constexpr const char* templateName = "BVVBlackjackConvention";

    BVVBlackjackConvention() : BVVCasinoConvention("BVVBlackjackConvention") {}
    static Platform::BVTemplatePtr registerTemplate();

    void onBetChangeBlackjack(int32_t index);
    void onTimeGameChange(int32_t index);

protected:
    void onStart() override;
    BVMGameConventionPtr makeModel(const std::string& handle) override;
};

class BVVBlackjackQuickConvention : public BVVGameQuickConvention {
public:
    static constexpr const char* templateName = "BVVBlackjackQuickConvention";

    BVVBlackjackQuickConvention() : BVVGameQuickConvention("BVVBlackjackQuickConvention") {}
    static Platform::BVTemplatePtr registerTemplate();

protected:
    BVMGameConventionPtr makeModel(const std::string& handle) override;
};

} // namespace BV::Game::Blackjack
