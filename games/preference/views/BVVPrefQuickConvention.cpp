#include "games/preference/views/BVVPrefQuickConvention.h"

#include "games/preference/BVMPrefConvention.h"

#include "game/conventions/BVConventionPage.h"
#include "ui/view/BVVSelectable.h"

namespace BV::Game::Pref {

namespace {

namespace CK = ConventionKit;
using Convention::BVMPrefConvention;

using ConventionPage::setText;

void setShown(const std::shared_ptr<Platform::BVComponent>& c, bool on)
{
    if (auto n = c ? c->node() : nullptr)
        n->setActive(on);
}

Platform::BVNodePtr quickNode()
{
    using S = BVVPrefQuickConvention;
    // Two groups each for progression and exit under one title: the screen shows one pair.
    return ConventionPage::quickPage<S>([](S& s, const CK::Frame& f) {
        const auto& c = f.content;
        s.m_raspasyProgressTitle = CK::title(c, "ProgressTitle");
        s.m_raspasyProgressSelectableSochi =
            CK::multi(c, "ProgressSochi", {{"0", "-"}, {"1", "1,2,3"}}, CK::call(f.root, &S::onProgressChange));
        s.m_raspasyProgressSelectablePiter =
            CK::multi(c, "ProgressPiter", {{"2", "2,4,6"}, {"3", "2,4,8"}}, CK::call(f.root, &S::onProgressChange));
        s.m_raspasyExitTitle = CK::title(c, "ExitTitle");
        s.m_raspasyExitSelectableSochi =
            CK::multi(c, "ExitSochi", {{"1", "6,6,6"}, {"2", "6,7,7"}}, CK::call(f.root, &S::onExitChange));
        s.m_raspasyExitSelectablePiter =
            CK::multi(c, "ExitPiter", {{"2", "6,7,7"}, {"3", "6,7,8"}}, CK::call(f.root, &S::onExitChange));
        s.m_bonusForPrikupSelectable = ConventionPage::multiRow(f, "Bonus", s.m_bonusForPrikupTitle,
                                                                {{"0", "No"}, {"1", "Yes"}}, &S::onBonusChange);
    });
}
} // namespace

Platform::BVTemplatePtr BVVPrefQuickConvention::registerTemplate()
{
    return ConventionPage::registerOnce(templateName, quickNode);
}

BVMGameConventionPtr BVVPrefQuickConvention::makeModel(const std::string& handle)
{
    return std::make_shared<BVMPrefConvention>(handle);
}

void BVVPrefQuickConvention::onAwake()
{
    setText(m_raspasyProgressTitle, localizable("pref.convention.raspasy_progress", ""));
    setText(m_raspasyExitTitle, localizable("pref.convention.raspasy_exit", ""));
    setText(m_bonusForPrikupTitle, localizable("pref.convention.bonus_for_prikup", ""));
    if (m_raspasyProgressSelectableSochi)
        m_raspasyProgressSelectableSochi->setText(localizable("pref.convention.raspasy_progress_no", "-"), 0);
    if (m_bonusForPrikupSelectable) {
        m_bonusForPrikupSelectable->setText(localizable("pref.convention.bonus_for_prikup_yes", "Yes"), 1);
        m_bonusForPrikupSelectable->setText(localizable("pref.convention.bonus_for_prikup_no", "No"), 0);
    }
}

void BVVPrefQuickConvention::onCreate()
{
    BVVGameQuickConvention::onCreate();
    const bool sochi = isSochiKey(m_key);
    m_preferbonus = !sochi;
    m_preferProgress = sochi ? 0 : 2;
    m_preferExit = sochi ? 1 : 2;
    m_raspasyProgressSelectable = sochi ? m_raspasyProgressSelectableSochi : m_raspasyProgressSelectablePiter;
    m_raspasyExitSelectable = sochi ? m_raspasyExitSelectableSochi : m_raspasyExitSelectablePiter;
    setShown(sochi ? m_raspasyProgressSelectablePiter : m_raspasyProgressSelectableSochi, false);
    setShown(sochi ? m_raspasyExitSelectablePiter : m_raspasyExitSelectableSochi, false);
    if (sochi) {
        // No bonus option at the Sochi tables: the loaded bonus filter stays as it is.
        setShown(m_bonusForPrikupTitle, false);
        setShown(m_bonusForPrikupSelectable, false);
        m_bonusForPrikupTitle.reset();
        m_bonusForPrikupSelectable.reset();
    }
}

void BVVPrefQuickConvention::onStart()
{
    BVVGameQuickConvention::onStart();
    if (!m_model)
        return;
    m_presetting = true;
    auto preset = [this](const std::shared_ptr<Views::BVVSelectableMultiGroup>& g, const char* key) {
        if (!g)
            return;
        auto* values = m_model->filter(key);
        g->setSelected(values ? std::vector<std::string>(*values) : std::vector<std::string>{});
    };
    preset(m_raspasyProgressSelectable, "progress");
    preset(m_raspasyExitSelectable, "exitpass");
    preset(m_bonusForPrikupSelectable, "bonuswidow");
    m_presetting = false;
    onProgressChange(true);
    onExitChange(true);
    onBonusChange(true);
}

std::vector<std::string> BVVPrefQuickConvention::store(const std::shared_ptr<Views::BVVSelectableMultiGroup>& group,
                                                       const char* key)
{
    auto values = group ? group->selectedValues() : std::vector<std::string>{};
    m_model->setFilter(key, values);
    return values;
}

void BVVPrefQuickConvention::onProgressChange(bool)
{
    auto model = std::dynamic_pointer_cast<BVMPrefConvention>(m_model);
    if (!model || m_presetting || !m_raspasyProgressSelectable)
        return;
    if (auto n = BVQuickRules::preferred(store(m_raspasyProgressSelectable, "progress"), m_preferProgress))
        model->m_raspasyProgress = *n;
}

void BVVPrefQuickConvention::onExitChange(bool)
{
    auto model = std::dynamic_pointer_cast<BVMPrefConvention>(m_model);
    if (!model || m_presetting || !m_raspasyExitSelectable)
        return;
    if (auto n = BVQuickRules::preferred(store(m_raspasyExitSelectable, "exitpass"), m_preferExit))
        model->m_raspasyExit = *n;
}

void BVVPrefQuickConvention::onBonusChange(bool)
{
    auto model = std::dynamic_pointer_cast<BVMPrefConvention>(m_model);
    if (!model || m_presetting || !m_bonusForPrikupSelectable)
        return;
    if (auto on = BVQuickRules::flag(store(m_bonusForPrikupSelectable, "bonuswidow"), 1, m_preferbonus))
        model->m_bonusForPrikup = *on;
}

} // namespace BV::Game::Pref
