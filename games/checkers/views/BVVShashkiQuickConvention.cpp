/*
 * Builds one quick-play page with rows for colour, colour exchange, clock and layout, and fits it
 * to the game when the screen starts. The screen makes a BVMShashkiConvention for its handle,
 * presets its groups and then runs the change handlers, which carry the choices into that model.
 * The setters and hasTimes() are the hooks through which the shared sides screen reaches the
 * checkers model; they cast m_model and have no effect, or answer false, when it is of another
 * type.
 */
#include "games/checkers/views/BVVShashkiQuickConvention.h"

#include "games/checkers/BVMShashkiConvention.h"

#include "game/conventions/BVConventionPage.h"
#include "game/conventions/BVOptionRows.h"
#include "game/conventions/BVQuickRules.h"
#include "ui/view/BVVSelectable.h"

namespace BV::Game::Shashki {

namespace {

namespace Page = ConventionPage;
namespace CK = ConventionKit;
using Convention::BVMShashkiConvention;

// The corners game's layouts, as its row offers them.
const BVOptionRow& layoutRow()
{
    // Read from the corners game's options whichever game the screen is for, because the template
    // is shared. The row is dereferenced unchecked, so the "ugolki" options must keep a row named
    // "config".
    return *BVMShashkiConvention::options("ugolki").row("config");
}

// Russian checkers chooses its clock, the corners game its layout: one template serves all
// three handles and the screen hides what its game has not.
Platform::BVNodePtr quickNode()
{
    using S = BVVShashkiQuickConvention;
    return Page::quickPage<S>([](S& s, const CK::Frame& f) {
        s.m_colorSelectable = Page::multiRow<S>(f, "Color", s.m_colorTitle, S::colours(), &S::onColorChange);
        s.m_swapSelectable = Page::multiRow<S>(f, "Swap", s.m_swapTitle, S::swaps(), &S::onSwapChange);
        s.m_timeSelectable = Page::multiRow<S>(f, "Time", s.m_timeTitle, S::times(), &S::onTimeChange);
        s.m_layoutSelectable = Page::multiRow<S>(f, "Layout", s.m_layoutTitle, Page::choicesOf(layoutRow()),
                                                 &S::onLayoutChange);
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
    sidesTexts("shashki");
    Page::rowTexts(*this, layoutRow(), m_layoutTitle, m_layoutSelectable);
}

void BVVShashkiQuickConvention::onCreate()
{
    BVVSidesQuickConvention::onCreate();
    m_preferLayout = false;
}

void BVVShashkiQuickConvention::onStart()
{
    BVVSidesQuickConvention::onStart();
    auto model = std::dynamic_pointer_cast<BVMShashkiConvention>(m_model);
    if (!model)
        return;
    Page::show({m_timeTitle, m_timeSelectable}, model->isShashki());
    Page::show({m_layoutTitle, m_layoutSelectable}, model->isUgolki());
    preset(m_colorSelectable, "color");
    preset(m_swapSelectable, "swapsides");
    // Colour and exchange are preset whichever game is shown; the clock and layout groups are
    // preset only when the model has a filter of that name.
    if (model->filter("times"))
        preset(m_timeSelectable, "times");
    if (model->filter("config"))
        preset(m_layoutSelectable, "config");
    // Called once the groups hold their presets, to carry these into the model: onLayoutChange
    // ignores calls while m_presetting is set.
    onColorChange(true);
    onSwapChange(true);
    onTimeChange(true);
    onLayoutChange(true);
}

void BVVShashkiQuickConvention::setColor(int32_t color)
{
    if (auto m = std::dynamic_pointer_cast<BVMShashkiConvention>(m_model))
        m->m_color = color;
}

void BVVShashkiQuickConvention::setColorChange(bool on)
{
    if (auto m = std::dynamic_pointer_cast<BVMShashkiConvention>(m_model))
        m->m_colorChange = on;
}

bool BVVShashkiQuickConvention::hasTimes() const
{
    auto m = std::dynamic_pointer_cast<BVMShashkiConvention>(m_model);
    return m && m->isShashki();
}

void BVVShashkiQuickConvention::onLayoutChange(bool)
{
    auto model = std::dynamic_pointer_cast<BVMShashkiConvention>(m_model);
    // Russian checkers stops here, its layout row being hidden. Further down, when the rule yields
    // no number, the model keeps the layout it had.
    if (!model || m_presetting || !m_layoutSelectable || !model->isUgolki())
        return;
    if (auto layout = BVQuickRules::number(store(m_layoutSelectable, "config"), {.upTo = 3, .preferLarger = m_preferLayout},
                                           m_key))
        model->m_layout = *layout;
}

} // namespace BV::Game::Shashki
