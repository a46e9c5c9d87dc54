#pragma once
// BVVRouletteConvention: the create-table screen of roulette: the stake (one chip, which is also
// the table bet), the game type (several players or one), the betting time and hidden bets.
// Create is enabled only while the balance covers the stake. Main thread only.
// BVVRouletteQuickConvention: the quick-play screen, the common bet steppers only.

#include "game/conventions/BVVGameConvention.h"
#include "game/conventions/BVVGameQuickConvention.h"

#include "platform/scene/BVTemplate.h"

namespace BV::Game::Roulette {

class BVVRouletteConvention : public BVVGameConvention {
public:
    static constexpr const char* templateName = "BVVRouletteConvention";

    BVVRouletteConvention() : BVVGameConvention("BVVRouletteConvention") {}

    static Platform::BVTemplatePtr registerTemplate();

    void onBetChangeRoulette(int32_t index);
    void onTimeChangeRoulette(int32_t index);
    void onHideBetChange(bool on);
    void onGameTypeChange(bool on);
    // Create only while the balance covers the stake.
    void checkStake();

    std::shared_ptr<Platform::BVLabel> m_gameTypeTitle;
    std::shared_ptr<Views::BVVSelectableGroup> m_gameTypeSelectable;
    std::shared_ptr<Platform::BVLabel> m_timeBetTitle;
    std::shared_ptr<BVVConventionChoice> m_timeBetDropdown;
    std::shared_ptr<Platform::BVLabel> m_hideBetTitle;
    std::shared_ptr<Views::BVVSelectableGroup> m_hideBetSelectable;

protected:
    void onStart() override;
    BVMGameConventionPtr makeModel(const std::string& handle) override;
};

class BVVRouletteQuickConvention : public BVVGameQuickConvention {
public:
    static constexpr const char* templateName = "BVVRouletteQuickConvention";

    BVVRouletteQuickConvention() : BVVGameQuickConvention("BVVRouletteQuickConvention") {}

    static Platform::BVTemplatePtr registerTemplate();

protected:
    BVMGameConventionPtr makeModel(const std::string& handle) override;
};

} // namespace BV::Game::Roulette
