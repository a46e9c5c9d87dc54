/*
 * Describes the quick-play screen as one static table of three groups and lets the base class
 * build it. The table key decides the preferred values, which pair of alternatives applies and
 * whether the bonus is hidden. After creation the built groups are also bound to named members,
 * and the change handlers pass their group's index back to the base class.
 */
#include "games/preference/views/BVVPrefQuickConvention.h"

#include "games/preference/BVMPrefConvention.h"

namespace BV::Game::Pref {

using Convention::BVMPrefConvention;

namespace {
// Indices into m_groups and m_alternatives, so their order must match the order of the groups in
// screen().
enum Group : size_t { kProgress, kExit, kBonus };
} // namespace

bool BVVPrefQuickConvention::isSochiKey(const std::string& key)
{
    return BVMPrefConvention::isSochiKey(key);
}

const BVQuickScreen& BVVPrefQuickConvention::screen()
{
    using Rule = BVQuickGroup::Rule;
    const std::vector<std::string> sochi{"sochi", "soch"};
    // Makes a rule that picks a value by key: sochiOr(0, 2) prefers 0 for a Sochi key and 2 for
    // any other. The numbers are captured by value because the static table outlives this call.
    auto sochiOr = [](int32_t forSochi, int32_t otherwise) {
        return [forSochi, otherwise](const BVMGameConvention&, const std::string& key) {
            return isSochiKey(key) ? forSochi : otherwise;
        };
    };
    // Built on the first call and kept, so the returned reference stays valid for the constructors
    // that pass it on.
    static const BVQuickScreen s{
        .options = &BVMPrefConvention::options,
        .groups = {
            {.node = "Progress",
             .attr = "progress",
             .rule = Rule::Preferred,
             .preferFor = sochiOr(0, 2),
             .alternatives = {{"ProgressSochi", {"0", "1"}, sochi}, {"ProgressPiter", {"2", "3"}, {}}}},
            {.node = "Exit",
             .attr = "exitpass",
             .rule = Rule::Preferred,
             .preferFor = sochiOr(1, 2),
             .alternatives = {{"ExitSochi", {"1", "2"}, sochi}, {"ExitPiter", {"2", "3"}, {}}}},
            // No bonus option at the Sochi tables: the loaded bonus filter stays as it is.
            {.node = "Bonus",
             .attr = "bonuswidow",
             .rule = Rule::Flag,
             .preferFor = sochiOr(0, 1),
             .hiddenWhen = [](const BVMGameConvention&, const std::string& key) { return isSochiKey(key); }},
        },
    };
    return s;
}

void BVVPrefQuickConvention::onCreate()
{
    BVVOptionsQuickConvention::onCreate();
    // The shape is checked before anything is indexed. If it differs, the named members stay null.
    if (m_groups.size() != 3 || m_alternatives.size() != 3 || m_alternatives[kProgress].size() != 2 ||
        m_alternatives[kExit].size() != 2)
        return;
    m_raspasyProgressSelectableSochi = m_alternatives[kProgress][0];
    m_raspasyProgressSelectablePiter = m_alternatives[kProgress][1];
    m_raspasyExitSelectableSochi = m_alternatives[kExit][0];
    m_raspasyExitSelectablePiter = m_alternatives[kExit][1];
    m_raspasyProgressSelectable = m_groups[kProgress];
    m_raspasyExitSelectable = m_groups[kExit];
    // Null for the Sochi keys, which also turns onBonusChange into a no-op for them.
    m_bonusForPrikupSelectable = isSochiKey(m_key) ? nullptr : m_groups[kBonus];
}

void BVVPrefQuickConvention::onProgressChange(bool) { onGroupChange(kProgress); }
void BVVPrefQuickConvention::onExitChange(bool) { onGroupChange(kExit); }
void BVVPrefQuickConvention::onBonusChange(bool)
{
    if (m_bonusForPrikupSelectable)
        onGroupChange(kBonus);
}

BVMGameConventionPtr BVVPrefQuickConvention::makeModel(const std::string& handle)
{
    return std::make_shared<BVMPrefConvention>(handle);
}

} // namespace BV::Game::Pref
