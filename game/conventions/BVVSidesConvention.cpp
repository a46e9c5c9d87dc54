/*
 * Builds the clock, colour and swap rows of a create-table screen, shows the model's settings in
 * them and writes the user's changes back. sidesRows makes the controls, onAwake gives them their
 * texts, onStart copies the model's values in, and from then on the change handlers write to the
 * model. The handlers ignore their argument or check it, and do nothing when the model is not a
 * BVMOptionsConvention or lacks the row. The clock works by one preset index shared by two choices
 * and the model's lists.
 */
#include "game/conventions/BVVSidesConvention.h"

#include "game/conventions/BVConventionPage.h"
#include "game/conventions/BVInfoTexts.h"
#include "game/conventions/BVMOptionsConvention.h"
#include "game/conventions/BVOptionRows.h"
#include "game/conventions/BVVConventionChoice.h"

#include "core/BVCommon.h"
#include "ui/view/BVVSelectable.h"

#include <algorithm>

namespace BV::Game {

namespace {
namespace Page = ConventionPage;
namespace CK = ConventionKit;

// The values the handlers read: colour "1" white and "2" black, swapping "1" on and "2" off.
const std::vector<CK::Option> kColours{{"1", "White"}, {"2", "Black"}};
// The order matters as well as the values: onAwake sets the texts by position, so index 0 must
// stay the "1" entry in both lists.
const std::vector<CK::Option> kSwap{{"1", "Yes"}, {"2", "No"}};
} // namespace

// The suffix ends only the names of the four clock nodes; the title and the two radio rows have
// the same node names in each game.
void BVVSidesConvention::sidesRows(BVVSidesConvention& s, const CK::Frame& f)
{
    using S = BVVSidesConvention;
    const auto& c = f.content;
    s.m_timeTitle = CK::title(c, "TimeTitle");
    s.m_clockGame = CK::text(c, "TimeGame" + s.m_suffix);
    // Both clock choices call the same handler, which is what lets a pick in one move the other.
    s.m_clockGameChoice = CK::choice(c, "TimeGameDropdown" + s.m_suffix, CK::call(f.root, &S::onClockChange));
    s.m_clockTurn = CK::text(c, "TimeTurn" + s.m_suffix);
    s.m_clockTurnChoice = CK::choice(c, "TimeTurnDropdown" + s.m_suffix, CK::call(f.root, &S::onClockChange));
    s.m_vyborCvetaSelectable = Page::radioRow(f, "VyborCveta", s.m_vyborCvetaTitle, kColours, &S::onVyborCvetaChange);
    s.m_changeColorSelectable = Page::radioRow(f, "ChangeColor", s.m_changeColorTitle, kSwap, &S::onChangeColorChange);
}

// Null when there is no model or when it is of another kind, so each caller tests the result
// before use.
std::shared_ptr<BVMOptionsConvention> BVVSidesConvention::options() const
{
    return std::dynamic_pointer_cast<BVMOptionsConvention>(m_model);
}

// The pointer belongs to the model; callers fetch it anew for each use and do not keep it.
const BVOptionRow* BVVSidesConvention::row(const char* attr) const
{
    auto model = options();
    return model ? model->row(attr) : nullptr;
}

void BVVSidesConvention::onAwake()
{
    Page::setText(m_vyborCvetaTitle, localizable(m_game + ".convention.cvet", "Colour"));
    if (m_vyborCvetaSelectable) {
        m_vyborCvetaSelectable->setText(localizable(m_game + ".convention.white", "White"), 0);
        m_vyborCvetaSelectable->setText(localizable(m_game + ".convention.black", "Black"), 1);
    }
    Page::setText(m_changeColorTitle, localizable(m_game + ".convention.change_color", "Swap colours"));
    if (m_changeColorSelectable) {
        m_changeColorSelectable->setText(localizable(m_game + ".convention.change_color_on", "Yes"), 0);
        m_changeColorSelectable->setText(localizable(m_game + ".convention.change_color_off", "No"), 1);
    }
}

void BVVSidesConvention::onStart()
{
    BVVGameConvention::onStart();
    auto model = options();
    if (!model)
        return;
    // The clock is filled only when both choices exist, since they are set and read as a pair.
    if (m_clockGameChoice && m_clockTurnChoice) {
        Page::setText(m_clockGame, timeText(model->m_timeGame));
        Page::setText(m_clockTurn, timeText(model->m_timeTurn));
        Page::setText(m_timeTitle, localizable("game.game_convention_time", "Time"));
        std::vector<std::string> labels;
        for (const auto& t : model->m_timesList)
            labels.push_back(Page::plain(t));
        const auto& games = model->m_timeGameList;
        auto at = std::find(games.begin(), games.end(), model->m_timeGame);
        // The game time alone finds the preset: with game times 180 and 600 and a model at 600,
        // the index is 1. A time outside the list gives -1, and the text passed to setValue then
        // carries the actual time.
        const int32_t index = at == games.end() ? -1 : static_cast<int32_t>(at - games.begin());
        for (const auto& d : {m_clockGameChoice, m_clockTurnChoice}) {
            d->setOptions(labels);
            d->setValue(index, timeText(model->m_timeGame));
        }
    }
    if (const auto* colour = row("color"); colour && m_vyborCvetaSelectable)
        m_vyborCvetaSelectable->setSelected(colour->wire(*model));
    // The group knows "1" and "2" while the row has codes of its own, so the state is translated
    // through isOn here and through onCode and offCode on the way back.
    if (const auto* swap = row("swapsides"); swap && m_changeColorSelectable)
        m_changeColorSelectable->setSelected(swap->isOn(*model) ? "1" : "2");
}

// The index must fit both lists, as entry i of one belongs with entry i of the other; an index out
// of range, such as -1, changes nothing.
void BVVSidesConvention::onClockChange(int32_t index)
{
    auto model = options();
    if (!model || index < 0 || index >= static_cast<int32_t>(model->m_timeTurnList.size()) ||
        index >= static_cast<int32_t>(model->m_timeGameList.size()))
        return;
    model->m_timeTurn = model->m_timeTurnList[static_cast<size_t>(index)];
    model->m_timeGame = model->m_timeGameList[static_cast<size_t>(index)];
    Page::setText(m_clockGame, InfoTexts::mmss(model->m_timeGame));
    Page::setText(m_clockTurn, InfoTexts::mmss(model->m_timeTurn));
    // The two choices show one preset.
    for (const auto& d : {m_clockGameChoice, m_clockTurnChoice})
        if (d && d->value() != index)
            d->setValue(index);
}

// The value is read from the group, not from the argument, so it does not matter which option
// reported the change. Only "2" gives 2; anything else, an empty selection included, gives 1.
void BVVSidesConvention::onVyborCvetaChange(bool)
{
    auto model = options();
    const auto* colour = row("color");
    if (model && colour && m_vyborCvetaSelectable)
        colour->set(*model, Common::BVCommon::stringToInt(m_vyborCvetaSelectable->selectedValue()) == 2 ? 2 : 1);
}

// Only "1" stores the row's on code; every other selection stores the off code.
void BVVSidesConvention::onChangeColorChange(bool)
{
    auto model = options();
    const auto* swap = row("swapsides");
    if (model && swap && m_changeColorSelectable)
        swap->set(*model, Common::BVCommon::stringToInt(m_changeColorSelectable->selectedValue()) == 1 ? swap->onCode
                                                                                                       : swap->offCode);
}

} // namespace BV::Game
