#pragma once
// BVVBlackjackConvention: the create-table screen of blackjack: the stake as the chip price
// (the stake is two chips), the betting time, the round time and hidden bets. Create is enabled
// only while the balance covers the stake. BVVBlackjackQuickConvention: its quick-play screen,
// the common stake steppers alone. Main thread only.

#include "game/casino/BVVCasinoConvention.h"
#include "game/conventions/BVVOptionsQuickConvention.h"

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

class BVVBlackjackQuickConvention : public BVVOptionsQuickConvention {
public:
    static constexpr const char* templateName = "BVVBlackjackQuickConvention";

    BVVBlackjackQuickConvention() : BVVOptionsQuickConvention("BVVBlackjackQuickConvention", screen()) {}

    static Platform::BVTemplatePtr registerTemplate() { return registerQuick<BVVBlackjackQuickConvention>(); }
    static const BVQuickScreen& screen();

protected:
    BVMGameConventionPtr makeModel(const std::string& handle) override;
};

} // namespace BV::Game::Blackjack
