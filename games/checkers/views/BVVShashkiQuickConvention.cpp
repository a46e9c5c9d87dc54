#include "games/checkers/views/BVVShashkiQuickConvention.h"

#include "games/checkers/BVMShashkiConvention.h"

#include "core/BVCommon.h"
#include "game/conventions/BVConventionPage.h"
#include "ui/view/BVVSelectable.h"

namespace BV::Game::Shashki {

namespace {

namespace Page = ConventionPage;
namespace CK = ConventionKit;
using Convention::BVMShashkiConvention;

const std::vector<CK::Option> kColours{{"1", "White"}, {"2", "Black"}};
const std::vector<CK::Option> kSwap{{"1", "Yes"}, {"0", "No"}};
const std::vector<CK::Option> kTimes{{"180+3", "3m +3s"}, {"600+5", "10m +5s"}, {"1800+5", "30m +5s"}};
const std::vector<CK::Option> kLayouts{{"1", "9"}, {"2", "12"}, {"3", "10"}};

// Russian checkers chooses its clock, the corners game its layout: one template serves all
// three handles and the screen hides what its game has not.
Platform::BVNodePtr quickNode()
{
    using S = BVVShashkiQuickConvention;
    return Page::quickPage<S>([](S& s, const CK::Frame& f) {
        s.m_colorSelectable = Page::multiRow(f, "Color", s.m_colorTitle, kColours, &S::onColorChange);
        s.m_swapSelectable = Page::multiRow(f, "Swap", s.m_swapTitle, kSwap, &S::onSwapChange);
        s.m_timeSelectable = Page::multiRow(f, "Time", s.m_timeTitle, kTimes, &S::onTimeChange);
        s.m_layoutSelectable = Page::multiRow(f, "Layout", s.m_layoutTitle, kLayouts, &S::onLayoutChange);
    });
}

} // namespace

Platform::BVTemplatePtr BVVShashkiQuickConvention::registerTemplate()
{
    return Page::registerOnce(templateName, quickNode);
}

BVMGameConventionPtr BVVShashkiQuickConvention::makeModel(const std::string& handle)
{
    return std::make_shared<BVMShashkiConvention>(handle);
}

void BVVShashkiQuickConvention::onAwake()
{
    Page::setText(m_colorTitle, localizable("shashki.convention.cvet", "Colour"));
    if (m_colorSelectable) {
        m_colorSelectable->setText(localizable("shashki.convention.white", "White"), 0);
        m_colorSelectable->setText(localizable("shashki.convention.black", "Black"), 1);
    }
    Page::setText(m_swapTitle, localizable("shashki.convention.change_color", "Swap colours"));
    if (m_swapSelectable) {
        m_swapSelectable->setText(localizable("shashki.convention.change_color_on", "Yes"), 0);
        m_swapSelectable->setText(localizable("shashki.convention.change_color_off", "No"), 1);
    }
    Page::setText(m_timeTitle, localizable("game.game_convention_time", "Time"));
    Page::setText(m_layoutTitle, localizable("shashki.convention.layout", "Layout"));
    if (m_layoutSelectable) {
        m_layoutSelectable->setText(localizable("shashki.convention.layout_9", "9"), 0);
        m_layoutSelectable->setText(localizable("shashki.convention.layout_12", "12"), 1);
        m_layoutSelectable->setText(localizable("shashki.convention.layout_10", "10"), 2);
    }
}

void BVVShashkiQuickConvention::onStart()
{
    BVVGameQuickConvention::onStart();
    auto model = std::dynamic_pointer_cast<BVMShashkiConvention>(m_model);
    if (!model)
        return;
    Page::show({m_timeTitle, m_timeSelectable}, model->isShashki());
    Page::show({m_layoutTitle, m_layoutSelectable}, model->isUgolki());
    preset(m_colorSelectable, "color");
    preset(m_swapSelectable, "swapsides");
    if (model->isShashki())
        preset(m_timeSelectable, "times");
    if (model->isUgolki())
        preset(m_layoutSelectable, "config");
    onColorChange(true);
    onSwapChange(true);
    onTimeChange(true);
    onLayoutChange(true);
}

void BVVShashkiQuickConvention::onColorChange(bool)
{
    auto model = std::dynamic_pointer_cast<BVMShashkiConvention>(m_model);
    if (!model || m_presetting || !m_colorSelectable)
        return;
    const auto values = store(m_colorSelectable, "color");
    if (values.size() == 1)
        model->m_color = values.front() == "2" ? 2 : 1;
}

void BVVShashkiQuickConvention::onSwapChange(bool)
{
    auto model = std::dynamic_pointer_cast<BVMShashkiConvention>(m_model);
    if (!model || m_presetting || !m_swapSelectable)
        return;
    const auto values = store(m_swapSelectable, "swapsides");
    if (values.size() == 1)
        model->m_colorChange = values.front() == "1";
}

void BVVShashkiQuickConvention::onTimeChange(bool)
{
    auto model = std::dynamic_pointer_cast<BVMShashkiConvention>(m_model);
    if (!model || m_presetting || !m_timeSelectable || !model->isShashki())
        return;
    // The first clock switched on is the table's own when this screen creates one.
    const auto values = store(m_timeSelectable, "times");
    for (const auto& o : kTimes)
        if (!values.empty() && values.front() == o.value) {
            const auto plus = o.value.find('+');
            model->m_timeGame = Common::BVCommon::stringToInt(o.value.substr(0, plus));
            model->m_timeTurn = Common::BVCommon::stringToInt(o.value.substr(plus + 1));
        }
}

void BVVShashkiQuickConvention::onLayoutChange(bool)
{
    auto model = std::dynamic_pointer_cast<BVMShashkiConvention>(m_model);
    if (!model || m_presetting || !m_layoutSelectable || !model->isUgolki())
        return;
    const auto values = store(m_layoutSelectable, "config");
    if (!values.empty())
        model->m_layout = Common::BVCommon::stringToInt(values.front());
}

} // namespace BV::Game::Shashki
