#include "games/thousand/views/BVVTysachaConvention.h"

#include "games/thousand/BVMTysachaConvention.h"

#include "game/conventions/BVConventionPage.h"
#include "ui/view/BVVSelectable.h"

namespace BV::Game::Tysacha {

namespace {

namespace Page = ConventionPage;
namespace CK = ConventionKit;
using Convention::BVMTysachaConvention;

Platform::BVNodePtr conventionNode()
{
    using S = BVVTysachaConvention;
    return Page::createPage<S>({Page::Seats::Fixed, {}, Page::Times::Choice}, [](S& s, const CK::Frame& f) {
        const auto& yn = Page::yesNo();
        s.m_tysovy = Page::radioRow(f, "Tuzovy", s.m_tuzovyTitle, yn, &S::onTuzovyChange);
        s.m_raspisat = Page::radioRow(f, "Raspisat", s.m_raspisatTitle, yn, &S::onRaspisatChange);
        s.m_shtraf = Page::radioRow(f, "Shtraf", s.m_shtrafTitle, yn, &S::onShtrafChange);
        s.m_peresdacha = Page::radioRow(f, "Peresdacha", s.m_peresdachaTitle, yn, &S::onPeresdachaChange);
        s.m_prikup = Page::radioRow(f, "Prikup", s.m_prikupTitle, yn, &S::onPrikupChange);
        s.m_zolotoy = Page::radioRow(f, "Zolotoy", s.m_zolotoyTitle, yn, &S::onZolotoyChange);
        s.m_bochka = Page::radioRow(f, "Bochka", s.m_bochkaTitle, yn, &S::onBochkaChange);
        s.m_minus = Page::radioRow(f, "Minus", s.m_minusTitle, yn, &S::onMinusChange);
        s.m_samosval = Page::radioRow(f, "Samosval", s.m_samosvalTitle, yn, &S::onSamosvalChange);
    });
}

// Option 0 of a rule's group means on.
bool isOn(const std::shared_ptr<Views::BVVSelectableGroup>& g) { return g && g->selectedIndex() == 0; }

} // namespace

Platform::BVTemplatePtr BVVTysachaConvention::registerTemplate()
{
    return Page::registerOnce(templateName, conventionNode);
}

BVMGameConventionPtr BVVTysachaConvention::makeModel(const std::string& handle)
{
    return std::make_shared<BVMTysachaConvention>(handle);
}

std::vector<std::pair<std::shared_ptr<Platform::BVLabel>, std::shared_ptr<Views::BVVSelectableGroup>>>
BVVTysachaConvention::groups() const
{
    return {{m_tuzovyTitle, m_tysovy},         {m_raspisatTitle, m_raspisat}, {m_shtrafTitle, m_shtraf},
            {m_peresdachaTitle, m_peresdacha}, {m_prikupTitle, m_prikup},     {m_zolotoyTitle, m_zolotoy},
            {m_bochkaTitle, m_bochka},         {m_minusTitle, m_minus},       {m_samosvalTitle, m_samosval}};
}

void BVVTysachaConvention::onAwake()
{
    const auto& rules = BVMTysachaConvention::rules();
    const auto all = groups();
    for (size_t i = 0; i < rules.size() && i < all.size(); ++i) {
        const std::string stem = std::string("tysacha.convention.") + rules[i].key;
        Page::setText(all[i].first, localizable(stem + "_title", rules[i].attr));
        if (auto& g = all[i].second) {
            g->setText(localizable(stem + "_yes", "Yes"), 0);
            g->setText(localizable(stem + "_no", "No"), 1);
        }
    }
}

void BVVTysachaConvention::onStart()
{
    BVVGameConvention::onStart();
    auto model = std::dynamic_pointer_cast<BVMTysachaConvention>(m_model);
    if (!model)
        return;
    const auto all = groups();
    for (size_t i = 0; i < all.size(); ++i)
        if (auto& g = all[i].second)
            g->setSelected(model->isOn(i) ? 0 : 1);
}

void BVVTysachaConvention::setRule(const std::shared_ptr<Views::BVVSelectableGroup>& group,
                                   bool Convention::BVMTysachaConvention::*field)
{
    if (auto model = std::dynamic_pointer_cast<BVMTysachaConvention>(m_model); model && group)
        (*model).*field = isOn(group);
}

void BVVTysachaConvention::onTuzovyChange(bool) { setRule(m_tysovy, &BVMTysachaConvention::m_tysovy); }
void BVVTysachaConvention::onRaspisatChange(bool) { setRule(m_raspisat, &BVMTysachaConvention::m_raspisat); }
void BVVTysachaConvention::onShtrafChange(bool) { setRule(m_shtraf, &BVMTysachaConvention::m_shtraf); }
void BVVTysachaConvention::onPeresdachaChange(bool) { setRule(m_peresdacha, &BVMTysachaConvention::m_peresdacha); }
void BVVTysachaConvention::onPrikupChange(bool) { setRule(m_prikup, &BVMTysachaConvention::m_prikup); }
void BVVTysachaConvention::onZolotoyChange(bool) { setRule(m_zolotoy, &BVMTysachaConvention::m_zolotoy); }
void BVVTysachaConvention::onBochkaChange(bool) { setRule(m_bochka, &BVMTysachaConvention::m_bochka); }
void BVVTysachaConvention::onSamosvalChange(bool) { setRule(m_samosval, &BVMTysachaConvention::m_samosval); }

void BVVTysachaConvention::onMinusChange(bool)
{
    // Points, not a flag: the rule is on at -500.
    if (auto model = std::dynamic_pointer_cast<BVMTysachaConvention>(m_model); model && m_minus)
        model->m_minus = isOn(m_minus) ? BVMTysachaConvention::kMinusOn : 0;
}

} // namespace BV::Game::Tysacha
