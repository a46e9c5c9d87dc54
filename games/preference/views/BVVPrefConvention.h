#pragma once
// BVVPrefConvention: the create-table page of Preference: the common controls plus the whist
// price (tied to the bet), the variant, the pool length, the all-pass progression and exit and
// the eight house rules, whose choices each variant fixes or frees. Main thread only.

#include "game/conventions/BVVGameConvention.h"

#include <array>

namespace BV::Game::Pref {

class BVVPrefConvention : public BVVGameConvention {
public:
    static constexpr const char* templateName = "BVVPrefConvention";
    static constexpr int64_t kFollowDelay = 100;
    BVVPrefConvention() : BVVGameConvention("BVVPrefConvention") {}
    // The page's template, registered once with the calling client's library.
    static Platform::BVTemplatePtr registerTemplate();

    void doUpdateGameControls();
    void onBetChangePref(int32_t index);
    void onWhistPriceChange(int32_t index);
    void onGameTypeChange(bool on);
    void onPulyaDlinaChange(bool on);
    void onRaspasyProgressChange(bool on);
    void onRaspasyExitChange(bool on);
    void onRuleChange(bool on);

    std::shared_ptr<Platform::BVLabel> m_whistPriceTitle, m_gameTypeTitle, m_pulyaDlinaTitle, m_raspasyProgressTitle,
        m_raspasyExitTitle;
    std::shared_ptr<BVVConventionChoice> m_whistPriceDropdown;
    std::vector<std::string> m_whistPriceList;
    std::shared_ptr<Views::BVVSelectableGroup> m_gameTypeSelectableGroup, m_pulyaDlinaSelectableGroup,
        m_raspasyProgressSelectableGroup, m_raspasyExitSelectableGroup;
    // The house rules in the table options' order, each with its title.
    std::array<std::shared_ptr<Platform::BVLabel>, 8> m_ruleTitles;
    std::array<std::shared_ptr<Views::BVVSelectableGroup>, 8> m_ruleGroups;

protected:
    void onAwake() override;
    void onStart() override;
    BVMGameConventionPtr makeModel(const std::string& handle) override;

private:
    void onFollow(const BV::Common::BVEventPtr& e);
    bool m_updating = false;
};

} // namespace BV::Game::Pref
