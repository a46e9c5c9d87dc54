#include "games/checkers/views/BVVShashkiConvention.h"

#include "games/checkers/BVMShashkiConvention.h"

#include "core/BVCommon.h"
#include "game/conventions/BVConventionPage.h"
#include "game/conventions/BVVConventionChoice.h"
#include "ui/view/BVVSelectable.h"

#include <algorithm>

namespace BV::Game::Shashki::Convention {

namespace {
namespace Page = ConventionPage;
namespace CK = ConventionKit;

// The values the handlers read: colour "1" white and "2" black, swapping "1" on and "2" off,
// the layouts 1 to 3 and the limitation "0" off and "1" on.
const std::vector<CK::Option> kColours{{"1", "White"}, {"2", "Black"}};
const std::vector<CK::Option> kSwap{{"1", "Yes"}, {"2", "No"}};
const std::vector<CK::Option> kLayouts{{"1", "9"}, {"2", "12"}, {"3", "10"}};
const std::vector<CK::Option> kLimitation{{"0", "Off"}, {"1", "On"}};

std::string twoDigits(int32_t v)
{
    v = std::max(v, 0);
    return (v < 10 ? "0" : "") + std::to_string(v);
}
// "03:00": the clock once the user has chosen it.
std::string mmss(int32_t seconds)
{
    seconds = std::max(seconds, 0);
    return twoDigits(seconds / 60) + ":" + twoDigits(seconds % 60);
}

template <class S>
void ownRows(S& s, const CK::Frame& f, bool corners)
{
    const auto& c = f.content;
    s.m_timeTitle = CK::title(c, "TimeTitle");
    s.m_timeGameShashki = CK::text(c, "TimeGameShashki");
    s.m_timeGameDropdownShashki = CK::choice(c, "TimeGameDropdownShashki", CK::call(f.root, &S::onTimeChangeShashki));
    s.m_timeTurnShashki = CK::text(c, "TimeTurnShashki");
    s.m_timeTurnDropdownShashki = CK::choice(c, "TimeTurnDropdownShashki", CK::call(f.root, &S::onTimeChangeShashki));
    s.m_vyborCvetaSelectable = Page::radioRow(f, "VyborCveta", s.m_vyborCvetaTitle, kColours, &S::onVyborCvetaChange);
    s.m_changeColorSelectable =
        Page::radioRow(f, "ChangeColor", s.m_changeColorTitle, kSwap, &S::onChangeColorChange);
    if (!corners)
        return;
    s.m_layoutSelectable = Page::radioRow(f, "Layout", s.m_layoutTitle, kLayouts, &S::onLayoutChange);
    s.m_limitationSelectable =
        Page::radioRow(f, "Limitation", s.m_limitationTitle, kLimitation, &S::onLimitationChange);
}

Platform::BVNodePtr shashkiNode()
{
    using S = BVVShashkiConvention;
    return Page::createPage<S>({Page::Seats::Fixed, {}, Page::Times::None},
                               [](S& s, const CK::Frame& f) { ownRows(s, f, false); });
}

Platform::BVNodePtr ugolkiNode()
{
    using S = BVVUgolkiConvention;
    return Page::createPage<S>({Page::Seats::Fixed, {}, Page::Times::None},
                               [](S& s, const CK::Frame& f) { ownRows<BVVShashkiConvention>(s, f, true); });
}
} // namespace

Platform::BVTemplatePtr BVVShashkiConvention::convention()
{
    return Page::registerOnce(templateName, shashkiNode);
}

Platform::BVTemplatePtr BVVUgolkiConvention::convention()
{
    return Page::registerOnce(templateName, ugolkiNode);
}

BVMGameConventionPtr BVVShashkiConvention::makeModel(const std::string& handle)
{
    return std::make_shared<BVMShashkiConvention>(handle);
}

std::shared_ptr<BVMShashkiConvention> BVVShashkiConvention::shashki() const
{
    return std::dynamic_pointer_cast<BVMShashkiConvention>(m_model);
}

void BVVShashkiConvention::onAwake()
{
    Page::setText(m_vyborCvetaTitle, localizable("shashki.convention.cvet", "Colour"));
    if (m_vyborCvetaSelectable) {
        m_vyborCvetaSelectable->setText(localizable("shashki.convention.white", "White"), 0);
        m_vyborCvetaSelectable->setText(localizable("shashki.convention.black", "Black"), 1);
    }
    Page::setText(m_changeColorTitle, localizable("shashki.convention.change_color", "Swap colours"));
    if (m_changeColorSelectable) {
        m_changeColorSelectable->setText(localizable("shashki.convention.change_color_on", "Yes"), 0);
        m_changeColorSelectable->setText(localizable("shashki.convention.change_color_off", "No"), 1);
    }
    if (!m_layoutTitle)
        return;
    m_layoutTitle->setText(localizable("shashki.convention.layout", "Layout"));
    if (m_layoutSelectable) {
        m_layoutSelectable->setText(localizable("shashki.convention.layout_9", "9"), 0);
        m_layoutSelectable->setText(localizable("shashki.convention.layout_12", "12"), 1);
        m_layoutSelectable->setText(localizable("shashki.convention.layout_10", "10"), 2);
    }
    Page::setText(m_limitationTitle, localizable("shashki.convention.limitation", "Limitation"));
    if (m_limitationSelectable) {
        m_limitationSelectable->setText(localizable("shashki.convention.limitation_off", "Off"), 0);
        m_limitationSelectable->setText(localizable("shashki.convention.limitation_on", "On"), 1);
    }
}

void BVVShashkiConvention::onStart()
{
    BVVGameConvention::onStart();
    auto model = shashki();
    if (!model)
        return;
    if (m_timeGameDropdownShashki && m_timeTurnDropdownShashki) {
        Page::setText(m_timeGameShashki, timeText(model->m_timeGame));
        Page::setText(m_timeTurnShashki, timeText(model->m_timeTurn));
        Page::setText(m_timeTitle, localizable("game.game_convention_time", "Time"));
        std::vector<std::string> labels;
        for (const auto& t : model->m_timesList)
            labels.push_back(Page::plain(t));
        const auto& games = model->m_timeGameList;
        auto at = std::find(games.begin(), games.end(), model->m_timeGame);
        const int32_t index = at == games.end() ? -1 : static_cast<int32_t>(at - games.begin());
        for (const auto& d : {m_timeGameDropdownShashki, m_timeTurnDropdownShashki}) {
            d->setOptions(labels);
            d->setValue(index, timeText(model->m_timeGame));
        }
    }
    if (m_vyborCvetaSelectable)
        m_vyborCvetaSelectable->setSelected(std::to_string(model->m_color));
    if (m_changeColorSelectable)
        m_changeColorSelectable->setSelected(model->m_colorChange ? "1" : "2");
    if (m_layoutTitle) {
        if (m_layoutSelectable)
            m_layoutSelectable->setSelected(std::to_string(model->m_layout));
        if (m_limitationSelectable)
            m_limitationSelectable->setSelected(std::to_string(model->m_limitation));
    }
}

void BVVShashkiConvention::onTimeChangeShashki(int32_t index)
{
    auto model = shashki();
    if (!model || index < 0 || index >= static_cast<int32_t>(model->m_timeTurnList.size()) ||
        index >= static_cast<int32_t>(model->m_timeGameList.size()))
        return;
    model->m_timeTurn = model->m_timeTurnList[static_cast<size_t>(index)];
    model->m_timeGame = model->m_timeGameList[static_cast<size_t>(index)];
    Page::setText(m_timeGameShashki, mmss(model->m_timeGame));
    Page::setText(m_timeTurnShashki, mmss(model->m_timeTurn));
    // The two choices show one preset.
    for (const auto& d : {m_timeGameDropdownShashki, m_timeTurnDropdownShashki})
        if (d && d->value() != index)
            d->setValue(index);
}

void BVVShashkiConvention::onVyborCvetaChange(bool)
{
    if (auto model = shashki(); model && m_vyborCvetaSelectable)
        model->m_color = Common::BVCommon::stringToInt(m_vyborCvetaSelectable->selectedValue()) == 2 ? 2 : 1;
}

void BVVShashkiConvention::onChangeColorChange(bool)
{
    if (auto model = shashki(); model && m_changeColorSelectable)
        model->m_colorChange = Common::BVCommon::stringToInt(m_changeColorSelectable->selectedValue()) == 1;
}

void BVVShashkiConvention::onLayoutChange(bool)
{
    if (auto model = shashki(); model && m_layoutSelectable)
        model->m_layout = Common::BVCommon::stringToInt(m_layoutSelectable->selectedValue());
}

void BVVShashkiConvention::onLimitationChange(bool)
{
    if (auto model = shashki(); model && m_limitationSelectable)
        model->m_limitation = Common::BVCommon::stringToInt(m_limitationSelectable->selectedValue());
}

} // namespace BV::Game::Shashki::Convention
