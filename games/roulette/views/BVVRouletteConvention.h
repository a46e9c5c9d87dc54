#pragma once
// BVVRouletteConvention: the create-table screen of roulette: the stake (one chip, which is also
// the table bet), the game type (several players or one), the betting time and hidden bets.
// Create is enabled only while the balance covers the stake. Main thread only.
// BVVRouletteQuickConvention: the quick-play screen, the common bet steppers only.

#include "game/casino/BVVCasinoConvention.h"
#include "game/conventions/BVVOptionsQuickConvention.h"

#include "platform/scene/BVTemplate.h"

namespace BV::Game::Roulette {

class BVVRouletteConvention : public Casino::BVVCasinoConvention {
public:
    static constexpr const char* templateName = "BVVRouletteConvention";

    BVVRouletteConvention() : BVVCasinoConvention("BVVRouletteConvention") {}

    static Platform::BVTemplatePtr registerTemplate();

    void onBetChangeRoulette(int32_t index);
    void onGameTypeChange(bool on);

    std::shared_ptr<Platform::BVLabel> m_gameTypeTitle;
    std::shared_ptr<Views::BVVSelectableGroup> m_gameTypeSelectable;

protected:
    void onStart() override;
    BVMGameConventionPtr makeModel(const std::string& handle) override;
};

class BVVRouletteQuickConvention : public BVVOptionsQuickConvention {
public:
    static constexpr const char* templateName = "BVVRouletteQuickConvention";

    BVVRouletteQuickConvention() : BVVOptionsQuickConvention("BVVRouletteQuickConvention", screen()) {}

    static Platform::BVTemplatePtr registerTemplate() { return registerQuick<BVVRouletteQuickConvention>(); }
    static const BVQuickScreen& screen();

protected:
    BVMGameConventionPtr makeModel(const std::string& handle) override;
};

} // namespace BV::Game::Roulette
