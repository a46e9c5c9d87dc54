/*
 * Builds the create-table page with a radio row for each of nine house rules and keeps the rows in
 * step with the model. A rule is known by its index: conventionNode() builds the rows, groups()
 * lists them and the change handlers call setRule() with the same numbers, so adding or moving a
 * rule means changing all three and the model's rules() together. onAwake() writes the texts,
 * onStart() selects what the model holds, and later changes go back to the model through
 * setRule().
 */
#include "games/thousand/views/BVVTysachaConvention.h"

#include "games/thousand/BVMTysachaConvention.h"

#include "game/conventions/BVConventionPage.h"
#include "core/BVCommon.h"
#include "ui/view/BVVSelectable.h"

#include <algorithm>

namespace BV::Game::Tysacha {

namespace {

namespace Page = ConventionPage;
namespace CK = ConventionKit;
using Convention::BVMTysachaConvention;

// The rule's attr must name a row of options(), since the pointer found there is dereferenced
// directly.
const BVOptionRow& ruleRow(size_t rule)
{
    return *BVMTysachaConvention::options().row(BVMTysachaConvention::rules()[rule].attr);
}

// A rule's choices as this page lists them: "Yes" first.
std::vector<CK::Option> yesFirst(size_t rule)
{
    // A copy, so the reversal leaves the model's table in its own order; onAwake() has to reverse
    // the index again when it labels the options.
    auto choices = Page::choicesOf(ruleRow(rule));
    std::reverse(choices.begin(), choices.end());
    return choices;
}

Platform::BVNodePtr conventionNode()
{
    using S = BVVTysachaConvention;
    return Page::createPage<S>({Page::Seats::Fixed, {}, Page::Times::Choice}, [](S& s, const CK::Frame& f) {
        s.m_tysovy = Page::radioRow(f, "Tuzovy", s.m_tuzovyTitle, yesFirst(0), &S::onTuzovyChange);
        s.m_raspisat = Page::radioRow(f, "Raspisat", s.m_raspisatTitle, yesFirst(1), &S::onRaspisatChange);
        s.m_shtraf = Page::radioRow(f, "Shtraf", s.m_shtrafTitle, yesFirst(2), &S::onShtrafChange);
        s.m_peresdacha = Page::radioRow(f, "Peresdacha", s.m_peresdachaTitle, yesFirst(3), &S::onPeresdachaChange);
        s.m_prikup = Page::radioRow(f, "Prikup", s.m_prikupTitle, yesFirst(4), &S::onPrikupChange);
        s.m_zolotoy = Page::radioRow(f, "Zolotoy", s.m_zolotoyTitle, yesFirst(5), &S::onZolotoyChange);
        s.m_bochka = Page::radioRow(f, "Bochka", s.m_bochkaTitle, yesFirst(6), &S::onBochkaChange);
        s.m_minus = Page::radioRow(f, "Minus", s.m_minusTitle, yesFirst(7), &S::onMinusChange);
        s.m_samosval = Page::radioRow(f, "Samosval", s.m_samosvalTitle, yesFirst(8), &S::onSamosvalChange);
    });
}

} // namespace

Platform::BVTemplatePtr BVVTysachaConvention::registerTemplate()
{
    return Page::registerOnce(templateName, conventionNode);
}

// onStart() and setRule() cast m_model back to this type and do nothing when the cast fails.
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
    // Bounded by both lists, so a rule without a group, or a group without a rule, is passed over.
    for (size_t i = 0; i < rules.size() && i < all.size(); ++i) {
        // This page's titles fall back on the wire name.
        const std::string stem = std::string("tysacha.convention.") + rules[i].key;
        Page::setText(all[i].first, localizable(stem + "_title", rules[i].attr));
        if (auto& g = all[i].second) {
            const auto& choices = ruleRow(i).choices;
            // The table runs opposite to the group's options: with two choices, choice 0 labels
            // option 1 and choice 1 labels option 0.
            for (size_t c = 0; c < choices.size(); ++c)
                g->setText(localizable(choices[c].key, choices[c].text), static_cast<int32_t>(choices.size() - 1 - c));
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
    // yesFirst() put "on" at option 0, so a rule that is on selects 0 and one that is off selects
    // 1.
    for (size_t i = 0; i < all.size(); ++i)
        if (auto& g = all[i].second)
            g->setSelected(model->isOn(i) ? 0 : 1);
}

void BVVTysachaConvention::setRule(size_t rule)
{
    const auto all = groups();
    auto model = std::dynamic_pointer_cast<BVMTysachaConvention>(m_model);
    // What goes to the model is the selected option's value parsed as a number, not its position,
    // so the reversed display order needs no correction here.
    if (model && rule < all.size() && all[rule].second)
        ruleRow(rule).set(*model, Common::BVCommon::stringToInt(all[rule].second->selectedValue()));
}

// The bool is ignored: setRule() reads the group's current selection instead. The number is the
// rule's place in groups().
void BVVTysachaConvention::onTuzovyChange(bool) { setRule(0); }
void BVVTysachaConvention::onRaspisatChange(bool) { setRule(1); }
void BVVTysachaConvention::onShtrafChange(bool) { setRule(2); }
void BVVTysachaConvention::onPeresdachaChange(bool) { setRule(3); }
void BVVTysachaConvention::onPrikupChange(bool) { setRule(4); }
void BVVTysachaConvention::onZolotoyChange(bool) { setRule(5); }
void BVVTysachaConvention::onBochkaChange(bool) { setRule(6); }
void BVVTysachaConvention::onMinusChange(bool) { setRule(7); }
void BVVTysachaConvention::onSamosvalChange(bool) { setRule(8); }

} // namespace BV::Game::Tysacha
