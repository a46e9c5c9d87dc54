#pragma once
// BVVPrefQuickConvention: the quick-play screen of Preference: the all-pass progression and
// exit (the Sochi pair of groups for the Sochi keys, the Leningrad pair otherwise) and the bonus
// for the widow (absent for the Sochi keys); the switched-on values are the quick-play filters
// and resolve to one table's settings. Main thread only.

#include "game/conventions/BVVOptionsQuickConvention.h"

namespace BV::Game::Pref {

class BVVPrefQuickConvention : public BVVOptionsQuickConvention {
public:
    static constexpr const char* templateName = "BVVPrefQuickConvention";
    BVVPrefQuickConvention() : BVVOptionsQuickConvention("BVVPrefQuickConvention", screen()) {}
    static Platform::BVTemplatePtr registerTemplate() { return registerQuick<BVVPrefQuickConvention>(); }
    static const BVQuickScreen& screen();
    static bool isSochiKey(const std::string& key);

    void onProgressChange(bool on);
    void onExitChange(bool on);
    void onBonusChange(bool on);

    // The groups by their names: the pairs' shown groups and both of each pair; no bonus group
    // for the Sochi keys.
    std::shared_ptr<Views::BVVSelectableMultiGroup> m_raspasyProgressSelectable, m_raspasyProgressSelectableSochi,
        m_raspasyProgressSelectablePiter, m_raspasyExitSelectable, m_raspasyExitSelectableSochi,
        m_raspasyExitSelectablePiter, m_bonusForPrikupSelectable;

protected:
    void onCreate() override;
    BVMGameConventionPtr makeModel(const std::string& handle) override;
};

} // namespace BV::Game::Pref
