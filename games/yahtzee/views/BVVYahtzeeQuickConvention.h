#pragma once
// BVVYahtzeeQuickConvention: the quick-play screen of Yahtzee: players and the doubling rule,
// each a group of which both options may be on; the switched-on values are the model's
// quick-play filters and resolve to one table's settings. Main thread only.

#include "game/conventions/BVVGameQuickConvention.h"

#include "platform/scene/BVTemplate.h"

namespace BV::Game::Yahtzee {

class BVVYahtzeeQuickConvention : public BVVGameQuickConvention {
public:
    static constexpr const char* templateName = "BVVYahtzeeQuickConvention";
    // The value of the doubling option that means on: the model's own ("1", as on the wire).
    static constexpr int32_t kDoubleOn = 1;

    BVVYahtzeeQuickConvention() : BVVGameQuickConvention("BVVYahtzeeQuickConvention") {}

    static Platform::BVTemplatePtr registerTemplate();

    void onPlacesChange(bool on);
    void onDoubleChange(bool on);

    std::shared_ptr<Platform::BVLabel> m_placesTitle;
    std::shared_ptr<Views::BVVSelectableMultiGroup> m_placesSelectable;
    std::shared_ptr<Platform::BVLabel> m_doubleTitle;
    std::shared_ptr<Views::BVVSelectableMultiGroup> m_doubleSelectable;
    bool m_preferMulti = false;
    bool m_preferDouble = false;

protected:
    void onAwake() override;
    void onCreate() override;
    void onStart() override;
    BVMGameConventionPtr makeModel(const std::string& handle) override;
};

} // namespace BV::Game::Yahtzee
