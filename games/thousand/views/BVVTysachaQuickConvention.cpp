#include "games/thousand/views/BVVTysachaQuickConvention.h"

#include "games/thousand/BVMTysachaConvention.h"

#include "game/conventions/BVConventionPage.h"
#include "game/conventions/BVQuickRules.h"
#include "ui/view/BVVSelectable.h"

namespace BV::Game::Tysacha {

namespace {

namespace Page = ConventionPage;
namespace CK = ConventionKit;
using Convention::BVMTysachaConvention;

const std::vector<CK::Option> kNoYes{{"0", "No"}, {"1", "Yes"}};

Platform::BVNodePtr quickNode()
{
    using S = BVVTysachaQuickConvention;
    return Page::quickPage<S>([](S& s, const CK::Frame& f) {
        s.m_tuzovySelectable = Page::multiRow(f, "Tuzovy", s.m_tuzovyTitle, kNoYes, &S::onTuzovyChange);
        s.m_raspisatSelectable = Page::multiRow(f, "Raspisat", s.m_raspisatTitle, kNoYes, &S::onRaspisatChange);
        s.m_shtrafSelectable = Page::multiRow(f, "Shtraf", s.m_shtrafTitle, kNoYes, &S::onShtrafChange);
    });
}

} // namespace

Platform::BVTemplatePtr BVVTysachaQuickConvention::registerTemplate()
{
    return Page::registerOnce(templateName, quickNode);
}

BVMGameConventionPtr BVVTysachaQuickConvention::makeModel(const std::string& handle)
{
    return std::make_shared<BVMTysachaConvention>(handle);
}

void BVVTysachaQuickConvention::onAwake()
{
    auto texts = [this](const std::shared_ptr<Platform::BVLabel>& title,
                        const std::shared_ptr<Views::BVVSelectableMultiGroup>& g, const std::string& stem,
                        const char* fallback) {
        Page::setText(title, localizable(stem + "_title", fallback));
        if (g) {
            g->setText(localizable(stem + "_yes", "Yes"), 1);
            g->setText(localizable(stem + "_no", "No"), 0);
        }
    };
    texts(m_tuzovyTitle, m_tuzovySelectable, "tysacha.convention.tusovy", "Ace marriage");
    texts(m_raspisatTitle, m_raspisatSelectable, "tysacha.convention.raspisat", "Write a round off");
    texts(m_shtrafTitle, m_shtrafSelectable, "tysacha.convention.shtraf", "Write-off penalty");
}

void BVVTysachaQuickConvention::onCreate()
{
    BVVGameQuickConvention::onCreate();
    m_preferRaspisat = true;
    m_preferTuzovy = true;
    m_preferShtraf = m_key == "shtraf";
}

void BVVTysachaQuickConvention::onStart()
{
    BVVGameQuickConvention::onStart();
    if (!m_model)
        return;
    preset(m_raspisatSelectable, "raspisat");
    preset(m_tuzovySelectable, "ace_marriage");
    preset(m_shtrafSelectable, "raspisat_forfeit");
    onRaspisatChange(true);
    onTuzovyChange(true);
    onShtrafChange(true);
}

void BVVTysachaQuickConvention::onRaspisatChange(bool)
{
    auto model = std::dynamic_pointer_cast<BVMTysachaConvention>(m_model);
    if (!model || m_presetting || !m_raspisatSelectable)
        return;
    if (auto on = BVQuickRules::flag(store(m_raspisatSelectable, "raspisat"), 1, m_preferRaspisat))
        model->m_raspisat = *on;
}

void BVVTysachaQuickConvention::onTuzovyChange(bool)
{
    auto model = std::dynamic_pointer_cast<BVMTysachaConvention>(m_model);
    if (!model || m_presetting || !m_tuzovySelectable)
        return;
    if (auto on = BVQuickRules::flag(store(m_tuzovySelectable, "ace_marriage"), 1, m_preferTuzovy))
        model->m_tysovy = *on;
}

void BVVTysachaQuickConvention::onShtrafChange(bool)
{
    auto model = std::dynamic_pointer_cast<BVMTysachaConvention>(m_model);
    if (!model || m_presetting || !m_shtrafSelectable)
        return;
    if (auto on = BVQuickRules::flag(store(m_shtrafSelectable, "raspisat_forfeit"), 1, m_preferShtraf))
        model->m_shtraf = *on;
}

} // namespace BV::Game::Tysacha
