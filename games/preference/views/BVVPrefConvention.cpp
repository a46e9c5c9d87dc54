/*
 * Builds the Preference create-table page as a template node and keeps its controls and a
 * BVMPrefConvention model in step in both directions. pageNode makes the controls and binds their
 * callbacks, onAwake puts in the texts, and onStart fills the price list before
 * doUpdateGameControls shows the model's values. From then on the handlers write the user's
 * choices back to the model. While doUpdateGameControls sets the groups, m_updating is on and the
 * group handlers return at once, so the model stays the source.
 */
#include "games/preference/views/BVVPrefConvention.h"

#include "games/preference/BVMPrefConvention.h"
#include "games/preference/views/BVVPrefConventionRules.h"

#include "core/BVCommon.h"
#include "game/conventions/BVConventionPage.h"
#include "game/conventions/BVVConventionChoice.h"
#include "ui/view/BVVSelectable.h"

namespace BV::Game::Pref {

namespace {

namespace CK = ConventionKit;
using Convention::BVMPrefConvention;
using ConventionRules::Lock;

// The values are the model's m_gameType numbers as text: doUpdateGameControls selects by them and
// onGameTypeChange parses them back.
const std::vector<CK::Option> kVariants{{"1", "Sochi"}, {"2", "Piter"}, {"3", "Rostov"}};
const BVOptionRow& row(const char* attr)
{
    // The attribute must be one the options table holds, because the found row is dereferenced
    // here.
    return *BVMPrefConvention::options().row(attr);
}
// The order matters: index 0 is on and index 1 is off wherever the rule groups are read, set or
// labelled.
const std::vector<CK::Option> kOnOff{{"1", "On"}, {"0", "Off"}};

void setText(const std::shared_ptr<Platform::BVLabel>& l, const std::string& text)
{
    if (l)
        l->setText(text);
}

void select(const std::shared_ptr<Views::BVVSelectableGroup>& g, const std::string& value)
{
    // A value with no matching option leaves the group's current choice as it was.
    if (g && g->getSelectable(value))
        g->setSelected(value);
}

void pressable(const std::shared_ptr<Views::BVVSelectableGroup>& g, int32_t i, bool on)
{
    if (auto s = g ? g->getSelectable(i) : nullptr)
        s->setInteractable(on);
}

Platform::BVNodePtr pageNode()
{
    using S = BVVPrefConvention;
    auto f = CK::frame(S::templateName);
    auto s = f.root->addComponent<S>();
    const auto& c = f.content;
    std::tie(s->m_gameIcon, s->m_gameName) = CK::heading(c);
    s->m_betTitle = CK::title(c, "BetTitle");
    // The bet is bound to the page's own handler, which calls the shared onBetChange and then
    // moves the whist price along.
    s->m_betDropdown = CK::choice(c, "Bet", CK::call(f.root, &S::onBetChangePref));
    s->m_whistPriceTitle = CK::title(c, "WhistPriceTitle");
    s->m_whistPriceDropdown = CK::choice(c, "WhistPrice", CK::call(f.root, &S::onWhistPriceChange));
    using ConventionPage::radioRow;
    s->m_gameTypeSelectableGroup = radioRow(f, "GameType", s->m_gameTypeTitle, kVariants, &S::onGameTypeChange);
    s->m_pulyaDlinaSelectableGroup = radioRow(f, "PulyaDlina", s->m_pulyaDlinaTitle,
                                              {{"10", "10"}, {"20", "20"}, {"30", "30"}}, &S::onPulyaDlinaChange);
    s->m_raspasyProgressSelectableGroup =
        radioRow(f, "RaspasyProgress", s->m_raspasyProgressTitle, ConventionPage::choicesOf(row("progress")),
                 &S::onRaspasyProgressChange);
    s->m_raspasyExitSelectableGroup =
        radioRow(f, "RaspasyExit", s->m_raspasyExitTitle, ConventionPage::choicesOf(row("exitpass")),
                 &S::onRaspasyExitChange);
    // One handler serves all eight groups, so it isn't told which rule changed and onRuleChange
    // reads every group again.
    for (size_t i = 0; i < 8; ++i) {
        s->m_ruleTitles[i] = CK::title(c, "RuleTitle" + std::to_string(i));
        s->m_ruleGroups[i] = CK::radio(c, "Rule" + std::to_string(i), kOnOff, CK::call(f.root, &S::onRuleChange));
    }
    ConventionPage::createBottom(*s, f);
    return f.root;
}
} // namespace

Platform::BVTemplatePtr BVVPrefConvention::registerTemplate()
{
    return ConventionPage::registerOnce(templateName, pageNode);
}

BVMGameConventionPtr BVVPrefConvention::makeModel(const std::string& handle)
{
    return std::make_shared<BVMPrefConvention>(handle);
}

void BVVPrefConvention::onAwake()
{
    setText(m_gameTypeTitle, localizable("pref.convention.game_type", ""));
    setText(m_pulyaDlinaTitle, localizable("pref.convention.dlina_puli", ""));
    ConventionPage::rowTexts(*this, row("progress"), m_raspasyProgressTitle, m_raspasyProgressSelectableGroup);
    ConventionPage::rowTexts(*this, row("exitpass"), m_raspasyExitTitle, m_raspasyExitSelectableGroup);
    if (m_gameTypeSelectableGroup) {
        m_gameTypeSelectableGroup->setText(localizable("pref.convention.sochi", "Sochi"), 0);
        m_gameTypeSelectableGroup->setText(localizable("pref.convention.piter", "Piter"), 1);
        m_gameTypeSelectableGroup->setText(localizable("pref.convention.rostov", "Rostov"), 2);
    }
    const auto& rules = BVMPrefConvention::rules();
    for (size_t i = 0; i < rules.size() && i < 8; ++i) {
        // The text keys grow from the rule's own key: the stem is the title, and "_yes" and "_no"
        // label indexes 0 and 1.
        const std::string stem = std::string("pref.convention.") + rules[i].key;
        setText(m_ruleTitles[i], localizable(stem, ""));
        if (m_ruleGroups[i]) {
            m_ruleGroups[i]->setText(localizable(stem + "_yes", "On"), 0);
            m_ruleGroups[i]->setText(localizable(stem + "_no", "Off"), 1);
        }
    }
}

void BVVPrefConvention::onStart()
{
    BVVGameConvention::onStart();
    auto model = std::dynamic_pointer_cast<BVMPrefConvention>(m_model);
    if (!model)
        return;
    m_whistPriceList.clear();
    for (int32_t p : model->m_whistPriceList)
        m_whistPriceList.push_back(ConventionRules::whistPriceText(p));
    if (m_whistPriceDropdown) {
        m_whistPriceDropdown->setOptions(m_whistPriceList);
        // The price is worked out from the bet, as a bet of 500 with 100 chips gives 5, and then
        // looked up in the model's list. When no entry matches, the index stays 0 and the first
        // price is shown.
        const int64_t price = ConventionRules::whistPriceOfBet(model->m_bet, model->m_chipCount);
        int32_t index = 0;
        for (size_t i = 0; i < model->m_whistPriceList.size(); ++i)
            if (model->m_whistPriceList[i] == price)
                index = static_cast<int32_t>(i);
        m_whistPriceDropdown->setValue(index);
        setText(m_whistPriceTitle, localizable("pref.convention.whist_price", ""));
    }
    doUpdateGameControls();
}

void BVVPrefConvention::doUpdateGameControls()
{
    auto model = std::dynamic_pointer_cast<BVMPrefConvention>(m_model);
    if (!model)
        return;
    // Must stay on until the last group is set. onRuleChange copies all the groups at once, so a
    // callback halfway through would overwrite the model with groups that still show old choices.
    m_updating = true;
    select(m_gameTypeSelectableGroup, std::to_string(model->m_gameType));
    select(m_pulyaDlinaSelectableGroup, std::to_string(model->m_pulyaDlina));
    // The flags go by option index: variant 2 leaves only indexes 2 and 3 pressable.
    const auto progress = ConventionRules::progressPressable(model->m_gameType);
    for (size_t i = 0; i < progress.size(); ++i)
        pressable(m_raspasyProgressSelectableGroup, static_cast<int32_t>(i), progress[i]);
    select(m_raspasyProgressSelectableGroup, std::to_string(model->m_raspasyProgress));
    const auto exit = ConventionRules::exitPressable(model->m_gameType);
    for (size_t i = 0; i < exit.size(); ++i)
        pressable(m_raspasyExitSelectableGroup, static_cast<int32_t>(i), exit[i]);
    select(m_raspasyExitSelectableGroup, std::to_string(model->m_raspasyExit));
    const auto locks = ConventionRules::ruleLocks(model->m_gameType);
    const auto& rules = BVMPrefConvention::rules();
    for (size_t i = 0; i < rules.size() && i < 8; ++i) {
        auto& g = m_ruleGroups[i];
        if (!g)
            continue;
        // The rule table holds pointers to model members, so one loop serves every rule. Rules,
        // locks and groups are paired by position and must keep the same order.
        const bool on = (*model).*(rules[i].field);
        g->setSelected(on ? 0 : 1);
        if (locks[i] == Lock::Pressable) {
            pressable(g, 0, true);
            pressable(g, 1, true);
        } else if (locks[i] == Lock::Locked) {
            // A locked rule leaves just its present choice pressable: if it is on, index 0 stays
            // open and index 1 is closed. An Untouched rule takes neither branch and keeps the
            // state its options had.
            pressable(g, 0, on);
            pressable(g, 1, !on);
        }
    }
    m_updating = false;
}

void BVVPrefConvention::onBetChangePref(int32_t index)
{
    // The shared handler goes first, so the price below is derived from the bet it leaves in the
    // model.
    onBetChange(index);
    auto model = std::dynamic_pointer_cast<BVMPrefConvention>(m_model);
    if (!model)
        return;
    model->m_chipPrice = static_cast<int32_t>(ConventionRules::whistPriceOfBet(model->m_bet, model->m_chipCount));
    // Both dropdowns use the same index for matching entries. The comparison stops them from
    // setting each other in turn: once both show index 2, neither handler sets the other again.
    if (m_whistPriceDropdown && m_whistPriceDropdown->value() != index)
        m_whistPriceDropdown->setValue(index);
}

void BVVPrefConvention::onWhistPriceChange(int32_t index)
{
    auto model = std::dynamic_pointer_cast<BVMPrefConvention>(m_model);
    // The index is checked before it is used on the price list, so an empty list or no selection
    // changes nothing.
    if (!model || index < 0 || index >= static_cast<int32_t>(model->m_whistPriceList.size()))
        return;
    model->m_chipPrice = model->m_whistPriceList[static_cast<size_t>(index)];
    // Runs the other way from onBetChangePref: a price of 5 with 100 chips makes a bet of 500.
    model->m_bet = static_cast<int32_t>(ConventionRules::betOfWhistPrice(model->m_chipPrice, model->m_chipCount));
    if (m_betDropdown && m_betDropdown->value() != index)
        m_betDropdown->setValue(index);
    onBetChange(index);
}

void BVVPrefConvention::onGameTypeChange(bool)
{
    auto model = std::dynamic_pointer_cast<BVMPrefConvention>(m_model);
    if (!model || !m_gameTypeSelectableGroup || m_updating)
        return;
    // The flag passed in is ignored and the type is read from the group. An unchanged type returns
    // below, so a repeated callback for one switch doesn't call changeDefault again.
    const int32_t type = Common::BVCommon::stringToInt(m_gameTypeSelectableGroup->selectedValue());
    if (type < 1 || type > 3 || type == model->m_gameType)
        return;
    model->m_gameType = type;
    model->changeDefault(type);
    // The controls follow a moment later, after the group's own switch settles.
    const std::string follow = uniqueEvent("follow");
    eventSign(follow, &BVVPrefConvention::onFollow);
    // Drops a follow-up still pending under this name, so that the delay starts afresh.
    eventUnschedule(follow);
    eventSchedule(follow, 1, kFollowDelay, kFollowDelay);
}

void BVVPrefConvention::onFollow(const Common::BVEventPtr&)
{
    // Reads the model when the event fires, so the controls show its values at that moment.
    doUpdateGameControls();
}

void BVVPrefConvention::onPulyaDlinaChange(bool)
{
    auto model = std::dynamic_pointer_cast<BVMPrefConvention>(m_model);
    // The option values are the lengths themselves, so "20" is stored as 20.
    if (model && m_pulyaDlinaSelectableGroup && !m_updating)
        model->m_pulyaDlina = Common::BVCommon::stringToInt(m_pulyaDlinaSelectableGroup->selectedValue());
}

void BVVPrefConvention::onRaspasyProgressChange(bool)
{
    auto model = std::dynamic_pointer_cast<BVMPrefConvention>(m_model);
    // Skipped during a refresh, when the selection comes from the model anyway.
    if (model && m_raspasyProgressSelectableGroup && !m_updating)
        model->m_raspasyProgress = Common::BVCommon::stringToInt(m_raspasyProgressSelectableGroup->selectedValue());
}

void BVVPrefConvention::onRaspasyExitChange(bool)
{
    auto model = std::dynamic_pointer_cast<BVMPrefConvention>(m_model);
    if (model && m_raspasyExitSelectableGroup && !m_updating)
        model->m_raspasyExit = Common::BVCommon::stringToInt(m_raspasyExitSelectableGroup->selectedValue());
}

void BVVPrefConvention::onRuleChange(bool)
{
    auto model = std::dynamic_pointer_cast<BVMPrefConvention>(m_model);
    if (!model || m_updating)
        return;
    const auto& rules = BVMPrefConvention::rules();
    // Index 0 means on and any other index means off. A rule without a group keeps its model
    // value.
    for (size_t i = 0; i < rules.size() && i < 8; ++i)
        if (m_ruleGroups[i])
            (*model).*(rules[i].field) = m_ruleGroups[i]->selectedIndex() == 0;
}

} // namespace BV::Game::Pref
