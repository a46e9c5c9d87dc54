/*
 * Builds the blackjack create-table page and keeps its controls in step with the convention model.
 * A registered template makes the nodes and connects their change handlers; onStart() then fills
 * in captions, options and current values from the model. After that each pick goes through a
 * handler that checks the index and writes to the model, and a change of stake also runs the
 * balance check. The quick-play screen shares the model class and the option table but builds no
 * page of its own here.
 */
#include "games/blackjack/views/BVVBlackjackConvention.h"

#include "games/blackjack/BVMBlackjackConvention.h"

#include "game/conventions/BVConventionPage.h"
#include "game/conventions/BVVConventionChoice.h"
#include "platform/scene/BVLayout.h"
#include "ui/style/BVVStyle.h"
#include "ui/view/BVVSelectable.h"

#include <algorithm>

namespace BV::Game::Blackjack {

namespace {

namespace Page = ConventionPage;
namespace CK = ConventionKit;
using Convention::BVMBlackjackConvention;

// The row is dereferenced unchecked, so the options must contain "hidebet". It is used twice, for
// the choices when the page is built and for the texts in onStart().
const BVOptionRow& hideBetRow()
{
    return *BVMBlackjackConvention::options().row("hidebet");
}
constexpr float kHideBetCell = 150.0f;

Platform::BVNodePtr conventionNode()
{
    using S = BVVBlackjackConvention;
    // The page is asked for no seat or time rows; the callback adds the two time choices itself.
    // It runs when the node is built, so it only creates and connects controls and leaves values
    // to onStart().
    return Page::createPage<S>({Page::Seats::None, {}, Page::Times::None}, [](S& s, const CK::Frame& f) {
        // Blackjack's stake is two chips of the picked price: its own handler follows the base's.
        if (s.m_betDropdown)
            s.m_betDropdown->onChange.add(CK::call(f.root, &S::onBetChangeBlackjack));
        s.m_timeBetTitle = CK::title(f.content, "TimeBetTitle");
        s.m_timeBetDropdown = CK::choice(f.content, "TimeBet", CK::call(f.root, &S::onTimeBetChange));
        s.m_timeTitle = CK::title(f.content, "TimeTitle");
        s.m_timeGameDropdown = CK::choice(f.content, "Time", CK::call(f.root, &S::onTimeGameChange));
        s.m_hideBetSelectable = Page::radioRow(f, "HideBet", s.m_hideBetTitle, Page::choicesOf(hideBetRow()),
                                              &S::onHideBetChange);
        // Two options in cells wide enough for a whole word of any language: the kit's narrow
        // cells broke "Показывать" in the middle.
        if (auto grid = s.m_hideBetSelectable->node()->component<Platform::BVGridLayoutGroup>())
            grid->cellSize.x = kHideBetCell;
    });
}

// Gives -1 for a value not in the list. Callers pass that on with a text, so a loaded value
// outside the choices can still be named.
template <class T>
int32_t positionOf(const std::vector<T>& list, const T& value)
{
    auto at = std::find(list.begin(), list.end(), value);
    return at == list.end() ? -1 : static_cast<int32_t>(at - list.begin());
}

} // namespace

Platform::BVTemplatePtr BVVBlackjackConvention::registerTemplate()
{
    return Page::registerOnce(templateName, conventionNode);
}

BVMGameConventionPtr BVVBlackjackConvention::makeModel(const std::string& handle)
{
    return std::make_shared<BVMBlackjackConvention>(handle);
}

void BVVBlackjackConvention::onStart()
{
    // The base runs first, and m_model is read only afterwards.
    BVVGameConvention::onStart();
    auto model = std::dynamic_pointer_cast<BVMBlackjackConvention>(m_model);
    if (!model)
        return;
    // One set of labels serves both time pickers.
    std::vector<std::string> speeds;
    for (const auto& t : model->m_timesList)
        speeds.push_back(Page::plain(t));
    Page::setText(m_timeBetTitle, localizable("blackjack.convention.time_bet"));
    if (m_timeBetDropdown) {
        m_timeBetDropdown->setOptions(speeds);
        // The labels come from m_timesList but the position from m_timeBetList, so the two lists
        // must keep the same order. If the time is the third entry, position 2 is selected.
        m_timeBetDropdown->setValue(positionOf(model->m_timeBetList, model->m_timeBet),
                                    timeText(model->m_timeBet));
    }
    Page::setText(m_timeTitle, localizable("blackjack.convention.time_round"));
    if (m_timeGameDropdown) {
        m_timeGameDropdown->setOptions(speeds);
        m_timeGameDropdown->setValue(positionOf(model->m_timeBetList, model->m_timeGame),
                                     timeText(model->m_timeGame));
    }
    Page::rowTexts(*this, hideBetRow(), m_hideBetTitle, m_hideBetSelectable);
    // Any value other than 1 selects the first option.
    if (m_hideBetSelectable)
        m_hideBetSelectable->setSelected(model->m_hideBet == 1 ? 1 : 0);
    Page::setText(m_betTitle, localizable("blackjack.convention.bet"));
    // The stake is twice a listed price: the picker shows that price; the stake stays as
    // loaded until the user picks one.
    if (m_betDropdown) {
        // A stake of 200 is looked up as 100. The division drops a remainder, so 25 is looked up
        // as 12; a price not listed gives -1, and the label still shows the chip price.
        const int32_t at = positionOf(model->m_betsList, model->m_bet / 2);
        m_betDropdown->setValue(at, betLabel(model->m_chipPrice));
    }
    // Run once here so that Create is right for the loaded stake before the user touches anything.
    checkStake();
}

// Passes the listed price to setBets() without doubling it, then checks the balance again because
// the stake may have changed. An index outside the list, such as -1 for no choice, is ignored.
void BVVBlackjackConvention::onBetChangeBlackjack(int32_t index)
{
    auto model = std::dynamic_pointer_cast<BVMBlackjackConvention>(m_model);
    if (!model || index < 0 || index >= static_cast<int32_t>(model->m_betsList.size()))
        return;
    model->setBets(model->m_betsList[static_cast<size_t>(index)]);
    checkStake();
}

// Needs no cast, as the field belongs to the common model. An index out of range leaves the time
// unchanged.
void BVVBlackjackConvention::onTimeGameChange(int32_t index)
{
    if (m_model && index >= 0 && index < static_cast<int32_t>(m_model->m_timeGameList.size()))
        m_model->m_timeGame = m_model->m_timeGameList[static_cast<size_t>(index)];
}

// ---- Quick play

const BVQuickScreen& BVVBlackjackQuickConvention::screen()
{
    // The constructor passes this to its base before the view itself exists, so the function is
    // static. The local static gives one object that outlives every view referring to it.
    static const BVQuickScreen s{.options = &BVMBlackjackConvention::options};
    return s;
}

BVMGameConventionPtr BVVBlackjackQuickConvention::makeModel(const std::string& handle)
{
    return std::make_shared<BVMBlackjackConvention>(handle);
}

} // namespace BV::Game::Blackjack
