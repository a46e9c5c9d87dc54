/*
 * Builds roulette's create-table page in code and ties its controls to a BVMRouletteConvention,
 * and supplies quick play with the same model type and option table. conventionNode creates the
 * controls and hooks up their handlers; onStart later fills them from the model. From then on data
 * runs the other way, from a pick through its handler into the model, with checkStake run again
 * after a stake change. The shared state is m_model, cast to the roulette type at each use.
 */
#include "games/roulette/views/BVVRouletteConvention.h"

#include "games/roulette/BVMRouletteConvention.h"

#include "core/BVCommon.h"
#include "game/conventions/BVConventionPage.h"
#include "game/conventions/BVVConventionChoice.h"
#include "ui/style/BVVStyle.h"
#include "ui/view/BVVSelectable.h"

#include <algorithm>

namespace BV::Game::Roulette {

namespace {

namespace Page = ConventionPage;
namespace CK = ConventionKit;
using Convention::BVMRouletteConvention;

// The lookup result is dereferenced unchecked, so attr must name a row that exists in the option
// table.
const BVOptionRow& row(const char* attr)
{
    return *BVMRouletteConvention::options().row(attr);
}

// The shared page is asked for no seats and no times: the seat count follows from the game type,
// and betting time gets its own dropdown here.
Platform::BVNodePtr conventionNode()
{
    using S = BVVRouletteConvention;
    return Page::createPage<S>({Page::Seats::None, {}, Page::Times::None}, [](S& s, const CK::Frame& f) {
        s.m_gameTypeSelectable = Page::radioRow(f, "GameType", s.m_gameTypeTitle, Page::choicesOf(row("oneplay")),
                                               &S::onGameTypeChange);
        s.m_timeBetTitle = CK::title(f.content, "TimeBetTitle");
        s.m_timeBetDropdown = CK::choice(f.content, "TimeBet", CK::call(f.root, &S::onTimeBetChange));
        s.m_hideBetSelectable = Page::radioRow(f, "HideBet", s.m_hideBetTitle, Page::choicesOf(row("hidebet")),
                                              &S::onHideBetChange);
        // The stake picker answers roulette's own handler: a chip is the whole stake.
        if (s.m_betDropdown) {
            // Handlers already attached would run beside roulette's own on each pick, so the list
            // is emptied before adding.
            s.m_betDropdown->onChange.clear();
            s.m_betDropdown->onChange.add(CK::call(f.root, &S::onBetChangeRoulette));
        }
        for (const auto& group : {s.m_gameTypeSelectable, s.m_hideBetSelectable})
            for (const auto& option : group->m_toggles)
                if (option->m_text) {
                    option->m_text->setFontSize(Views::Style::textSmall);
                    option->m_text->setOverflow(Platform::BVLabel::Overflow::Wrap);
                }
    });
}

std::shared_ptr<BVMRouletteConvention> roulette(const BVMGameConventionPtr& m)
{
    return std::dynamic_pointer_cast<BVMRouletteConvention>(m);
}

// Option values are the strings "0" and "1"; a missing group counts as 0.
int32_t selected(const std::shared_ptr<Views::BVVSelectableGroup>& g)
{
    return g ? Common::BVCommon::stringToInt(g->selectedValue()) : 0;
}

} // namespace

Platform::BVTemplatePtr BVVRouletteConvention::registerTemplate()
{
    return Page::registerOnce(templateName, conventionNode);
}

BVMGameConventionPtr BVVRouletteConvention::makeModel(const std::string& handle)
{
    return std::make_shared<BVMRouletteConvention>(handle);
}

void BVVRouletteConvention::onStart()
{
    BVVGameConvention::onStart();
    auto model = roulette(m_model);
    if (!model)
        return;
    Page::rowTexts(*this, row("oneplay"), m_gameTypeTitle, m_gameTypeSelectable);
    if (m_gameTypeSelectable)
        m_gameTypeSelectable->setSelected(model->m_onePlay == 1 ? "1" : "0");
    Page::setText(m_timeBetTitle, localizable("roulette.convention.time_bet", "Betting time"));
    if (m_timeBetDropdown) {
        std::vector<std::string> labels;
        // Labels stay index for index with m_timeBetList. m_timesList may be shorter or hold
        // blanks, and then the number stands in: times {30, 60} with one text give that text and
        // "60".
        for (size_t i = 0; i < model->m_timeBetList.size(); ++i)
            labels.push_back(i < model->m_timesList.size() && !model->m_timesList[i].empty()
                                 ? Page::plain(model->m_timesList[i])
                                 : std::to_string(model->m_timeBetList[i]));
        m_timeBetDropdown->setOptions(labels);
        // A current time that is not in the list selects index -1, with the number itself passed
        // along as text.
        auto at = std::find(model->m_timeBetList.begin(), model->m_timeBetList.end(), model->m_timeBet);
        m_timeBetDropdown->setValue(at == model->m_timeBetList.end()
                                        ? -1
                                        : static_cast<int32_t>(at - model->m_timeBetList.begin()),
                                    std::to_string(model->m_timeBet));
    }
    Page::rowTexts(*this, row("hidebet"), m_hideBetTitle, m_hideBetSelectable);
    if (m_hideBetSelectable)
        m_hideBetSelectable->setSelected(model->m_hideBet == 1 ? "1" : "0");
    Page::setText(m_betTitle, localizable("roulette.convention.bet", "Stake"));
    checkStake();
}

// The index is a position in m_betsList, not an amount. Negative values are refused before the
// cast to size_t, which would turn them into huge indexes.
void BVVRouletteConvention::onBetChangeRoulette(int32_t index)
{
    auto model = roulette(m_model);
    if (!model || index < 0 || index >= static_cast<int32_t>(model->m_betsList.size()))
        return;
    model->setBets(model->m_betsList[static_cast<size_t>(index)]);
    checkStake();
}

// The flag is ignored because the group itself tells which option is chosen. The row must store
// that choice first, since the place count is derived from m_onePlay: 1 gives one place, anything
// else four.
void BVVRouletteConvention::onGameTypeChange(bool)
{
    if (auto model = roulette(m_model)) {
        row("oneplay").set(*model, selected(m_gameTypeSelectable));
        model->m_placeCount = model->m_onePlay == 1 ? 1 : 4;
    }
}

// ---- Quick play

const BVQuickScreen& BVVRouletteQuickConvention::screen()
{
    // Static because the constructor hands this reference to its base class before the object
    // itself exists; it is built once, on the first call.
    static const BVQuickScreen s{.options = &BVMRouletteConvention::options};
    return s;
}

BVMGameConventionPtr BVVRouletteQuickConvention::makeModel(const std::string& handle)
{
    return std::make_shared<BVMRouletteConvention>(handle);
}

} // namespace BV::Game::Roulette
