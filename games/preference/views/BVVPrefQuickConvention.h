#pragma once
// BVVPrefQuickConvention: the quick-play screen of Preference: the all-pass progression and
// exit (the Sochi pair of groups for the Sochi keys, the Leningrad pair otherwise) and the bonus
// for the widow (absent for the Sochi keys); the switched-on values are the quick-play filters
// and resolve to one table's settings. Main thread only.

#include "game/conventions/BVQuickRules.h"
#include "game/conventions/BVVGameQuickConvention.h"

namespace BV::Views {
class BVVSelectableMultiGroup;
}

namespace BV::Game::Pref {

class BVVPrefQuickConvention : public BVVGameQuickConvention {
public:
    static constexpr const char* templateName = "BVVPrefQuickConvention";
    BVVPrefQuickConvention() : BVVGameQuickConvention("BVVPrefQuickConvention") {}
    static Platform::BVTemplatePtr registerTemplate();
    static bool isSochiKey(const std::string& key) { return key == "sochi" || key == "soch"; }

    void onProgressChange(bool on);
    void onExitChange(bool on);
    void onBonusChange(bool on);

    std::shared_ptr<Platform::BVLabel> m_raspasyProgressTitle, m_raspasyExitTitle, m_bonusForPrikupTitle;
    std::shared_ptr<Views::BVVSelectableMultiGroup> m_raspasyProgressSelectable, m_raspasyProgressSelectableSochi,
        m_raspasyProgressSelectablePiter, m_raspasyExitSelectable, m_raspasyExitSelectableSochi,
        m_raspasyExitSelectablePiter, m_bonusForPrikupSelectable;
    int32_t m_preferProgress = 2;
    int32_t m_preferExit = 2;
    bool m_preferbonus = true;

protected:
    void onAwake() override;
    void onCreate() override;
    void onStart() override;
    BVMGameConventionPtr makeModel(const std::string& handle) override;

private:
    std::vector<std::string> store(const std::shared_ptr<Views::BVVSelectableMultiGroup>& group, const char* key);
    bool m_presetting = false;
};

} // namespace BV::Game::Pref
