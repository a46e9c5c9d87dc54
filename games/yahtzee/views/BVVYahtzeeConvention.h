#pragma once
// BVVYahtzeeConvention: the create-table screen of Yahtzee: the common controls and the
// "double" rule (option 0 yes, option 1 no). Main thread only.

#include "game/conventions/BVVGameConvention.h"

#include "platform/scene/BVTemplate.h"

namespace BV::Game::Yahtzee {

class BVVYahtzeeConvention : public BVVGameConvention {
public:
    static constexpr const char* templateName = "BVVYahtzeeConvention";

    BVVYahtzeeConvention() : BVVGameConvention("BVVYahtzeeConvention") {}

    // The screen's template, registered once with the calling client's library.
    static Platform::BVTemplatePtr registerTemplate();

    // The rule is on when the first option is selected.
    void onDoubleChange(bool on);

    std::shared_ptr<Platform::BVLabel> m_doubleTitle;
    std::shared_ptr<Views::BVVSelectableGroup> m_double;

protected:
    void onAwake() override;
    void onStart() override;
    BVMGameConventionPtr makeModel(const std::string& handle) override;
};

} // namespace BV::Game::Yahtzee
