#include "games/chess/views/BVVShahmatiConvention.h"
#include "games/chess/views/BVVShahmatiConventionTemplates.h"

#include "games/chess/BVMShahmatiConvention.h"

#include "core/BVCommon.h"
#include "game/conventions/BVConventionPage.h"
#include "game/conventions/BVVConventionChoice.h"
#include "ui/view/BVVSelectable.h"

#include <algorithm>

namespace BV::Game::Shahmati::Convention {

namespace {
namespace Page = ConventionPage;
namespace CK = ConventionKit;

// The values the handlers read: colour "1" white and "2" black, exchange "1" on and "2" off.
const std::vector<CK::Option> kColours{{"1", "White"}, {"2", "Black"}};
const std::vector<CK::Option> kExchange{{"1", "Yes"}, {"2", "No"}};

Platform::BVNodePtr conventionNode()
{
    using S = BVVShahmatiConvention;
    return Page::createPage<S>({Page::Seats::Fixed, {}, Page::Times::None}, [](S& s, const CK::Frame& f) {
        const auto& c = f.content;
        s.m_timeTitle = CK::title(c, "TimeTitle");
        s.m_timeGameShahmati = CK::text(c, "TimeGameShahmati");
        s.m_timeGameDropdownShahmati = CK::choice(c, "TimeGameDropdownShahmati", CK::call(f.root, &S::onTimeChangeShahmati));
        s.m_timeTurnShahmati = CK::text(c, "TimeTurnShahmati");
        s.m_timeTurnDropdownShahmati = CK::choice(c, "TimeTurnDropdownShahmati", CK::call(f.root, &S::onTimeChangeShahmati));
        s.m_vyborCvetaSelectable = Page::radioRow(f, "VyborCveta", s.m_vyborCvetaTitle, kColours, &S::onVyborCvetaChange);
        s.m_changeColorSelectable =
            Page::radioRow(f, "ChangeColor", s.m_changeColorTitle, kExchange, &S::onChangeColorChange);
    });
}
} // namespace

Platform::BVTemplatePtr BVVShahmatiConvention::convention()
{
    return Page::registerOnce(templateName, conventionNode);
}

BVMGameConventionPtr BVVShahmatiConvention::makeModel(const std::string& handle)
{
    return std::make_shared<BVMShahmatiConvention>(handle);
}

std::shared_ptr<BVMShahmatiConvention> BVVShahmatiConvention::shahmati() const
{
    return std::dynamic_pointer_cast<BVMShahmatiConvention>(m_model);
}

void BVVShahmatiConvention::onAwake()
{
    Page::setText(m_vyborCvetaTitle, localizable("shahmati.convention.cvet", "Colour"));
    if (m_vyborCvetaSelectable) {
        m_vyborCvetaSelectable->setText(localizable("shahmati.convention.white", "White"), 0);
        m_vyborCvetaSelectable->setText(localizable("shahmati.convention.black", "Black"), 1);
    }
    Page::setText(m_changeColorTitle, localizable("shahmati.convention.change_color", "Swap colours"));
    if (m_changeColorSelectable) {
        m_changeColorSelectable->setText(localizable("shahmati.convention.change_color_on", "Yes"), 0);
        m_changeColorSelectable->setText(localizable("shahmati.convention.change_color_off", "No"), 1);
    }
}

void BVVShahmatiConvention::showTimes()
{
    auto model = shahmati();
    if (!model || !m_timeGameDropdownShahmati || !m_timeTurnDropdownShahmati)
        return;
    std::vector<std::string> labels;
    for (const auto& t : model->m_timesList)
        labels.push_back(Page::plain(t));
    const auto& games = model->m_timeGameList;
    auto at = std::find(games.begin(), games.end(), model->m_timeGame);
    const int32_t index = at == games.end() ? -1 : static_cast<int32_t>(at - games.begin());
    for (const auto& d : {m_timeGameDropdownShahmati, m_timeTurnDropdownShahmati}) {
        d->setOptions(labels);
        d->setValue(index, clockTextShort(model->m_timeGame));
    }
}

void BVVShahmatiConvention::onStart()
{
    BVVGameConvention::onStart();
    auto model = shahmati();
    if (!model)
        return;
    if (m_timeGameDropdownShahmati && m_timeTurnDropdownShahmati) {
        Page::setText(m_timeGameShahmati, clockTextShort(model->m_timeGame));
        Page::setText(m_timeTurnShahmati, clockTextShort(model->m_timeTurn));
        Page::setText(m_timeTitle, localizable("game.game_convention_time", "Time"));
        showTimes();
    }
    if (m_vyborCvetaSelectable)
        m_vyborCvetaSelectable->setSelected(model->m_color == 2 ? "2" : "1");
    if (m_changeColorSelectable)
        m_changeColorSelectable->setSelected(model->m_colorChange ? "1" : "2");
    showTimes();
}

void BVVShahmatiConvention::onTimeChangeShahmati(int32_t index)
{
    auto model = shahmati();
    if (!model || index < 0 || index >= static_cast<int32_t>(model->m_timeTurnList.size()) ||
        index >= static_cast<int32_t>(model->m_timeGameList.size()))
        return;
    model->m_timeTurn = model->m_timeTurnList[static_cast<size_t>(index)];
    model->m_timeGame = model->m_timeGameList[static_cast<size_t>(index)];
    Page::setText(m_timeGameShahmati, clockText(model->m_timeGame));
    Page::setText(m_timeTurnShahmati, clockText(model->m_timeTurn));
    // The two choices show one preset.
    for (const auto& d : {m_timeGameDropdownShahmati, m_timeTurnDropdownShahmati})
        if (d && d->value() != index)
            d->setValue(index);
}

void BVVShahmatiConvention::onVyborCvetaChange(bool)
{
    if (auto model = shahmati(); model && m_vyborCvetaSelectable)
        model->m_color = Common::BVCommon::stringToInt(m_vyborCvetaSelectable->selectedValue());
}

void BVVShahmatiConvention::onChangeColorChange(bool)
{
    if (auto model = shahmati(); model && m_changeColorSelectable)
        model->m_colorChange = Common::BVCommon::stringToInt(m_changeColorSelectable->selectedValue()) == 1;
}

Platform::BVTemplatePtr shahmatiConventionTemplate()
{
    return BVVShahmatiConvention::convention();
}

} // namespace BV::Game::Shahmati::Convention
