#pragma once
// BVVPokerQuickConvention: the quick-play screen of poker: players and the betting type, each a
// group of which several options may be on; the switched-on values are the model's quick-play
// filters and resolve to one table's settings. The bet steppers are the maximum buy-in.
// Main thread only.

#include "game/conventions/BVVGameQuickConvention.h"

#include "platform/scene/BVTemplate.h"

namespace BV::Game::Poker {

class BVVPokerQuickConvention : public BVVGameQuickConvention {
public:
    static constexpr const char* templateName = "BVVPokerQuickConvention";

    BVVPokerQuickConvention() : BVVGameQuickConvention("BVVPokerQuickConvention") {}

    static Platform::BVTemplatePtr registerTemplate();

    void onPlacesChange(bool on);
    void onTypeChange(bool on);

    std::shared_ptr<Platform::BVLabel> m_placesTitle;
    std::shared_ptr<Views::BVVSelectableMultiGroup> m_placesSelectable;
    std::shared_ptr<Platform::BVLabel> m_typeTitle;
    std::shared_ptr<Views::BVVSelectableMultiGroup> m_typeSelectable;
    bool m_preferMulti = false;
    bool m_preferMini = false;

protected:
    void onAwake() override;
    void onCreate() override;
    void onStart() override;
    BVMGameConventionPtr makeModel(const std::string& handle) override;
};

} // namespace BV::Game::Poker
