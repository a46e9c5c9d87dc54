#pragma once
// BVVBlackjackConvention: the create-table screen of blackjack: the stake as the chip price
// (the stake is two chips), the betting time, the round time and hidden bets. Create is enabled
// only while the balance covers the stake. BVVBlackjackQuickConvention: its quick-play screen,
// the common stake steppers alone. Main thread only.

#include "game/conventions/BVVGameConvention.h"
#include "game/conventions/BVVGameQuickConvention.h"

#include "platform/scene/BVTemplate.h"

namespace BV::Game::Blackjack {

class BVVBlackjackConvention : public BVVGameConvention {
public:
    static constexpr const char* templateName = "BVVBlackjackConvention";

    BVVBlackjackConvention() : BVVGameConvention("BVVBlackjackConvention") {}
    static Platform::BVTemplatePtr registerTemplate();

    void onBetChangeBlackjack(int32_t index);
    void onTimeBetChange(int32_t index);
    void onTimeGameChange(int32_t index);
    void onHideBetChange(bool on);

    std::shared_ptr<Platform::BVLabel> m_timeBetTitle;
    std::shared_ptr<BVVConventionChoice> m_timeBetDropdown;
    std::shared_ptr<Platform::BVLabel> m_hideBetTitle;
    std::shared_ptr<Views::BVVSelectableGroup> m_hideBetSelectable;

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
