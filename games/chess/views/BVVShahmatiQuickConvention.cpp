/*
 * Builds the chess quick-play screen with rows for time, colour and swap, and copies the accepted
 * colour settings into the chess convention model. On start the rows are preset first and their
 * change handlers are run afterwards.
 */
#include "games/chess/views/BVVShahmatiQuickConvention.h"

#include "games/chess/BVMShahmatiConvention.h"

#include "game/conventions/BVConventionPage.h"

namespace BV::Game::Shahmati {

namespace {

namespace Page = ConventionPage;
namespace CK = ConventionKit;
using Convention::BVMShahmatiConvention;

Platform::BVNodePtr quickNode()
{
    using S = BVVShahmatiQuickConvention;
    return Page::quickPage<S>([](S& s, const CK::Frame& f) {
        s.m_timeSelectable = Page::multiRow<S>(f, "Time", s.m_timeTitle, S::times(), &S::onTimeChange);
        s.m_colorSelectable = Page::multiRow<S>(f, "Color", s.m_colorTitle, S::colours(), &S::onColorChange);
        s.m_swapSelectable = Page::multiRow<S>(f, "Swap", s.m_swapTitle, S::swaps(), &S::onSwapChange);
    });
}

} // namespace

Platform::BVTemplatePtr BVVShahmatiQuickConvention::registerTemplate()
{
    return Page::registerOnce(templateName, quickNode);
}

BVMGameConventionPtr BVVShahmatiQuickConvention::makeModel(const std::string& handle)
{
    return std::make_shared<BVMShahmatiConvention>(handle);
}

void BVVShahmatiQuickConvention::onAwake()
{
    sidesTexts("shahmati");
}

void BVVShahmatiQuickConvention::onStart()
{
    BVVSidesQuickConvention::onStart();
    // Without a chess model there is nothing to preset, and the rows stay as the base class left
    // them.
    if (!std::dynamic_pointer_cast<BVMShahmatiConvention>(m_model))
        return;
    preset(m_colorSelectable, "color");
    preset(m_swapSelectable, "swapsides");
    preset(m_timeSelectable, "times");
    // The handlers run once by hand, and only after all three presets, so that none of them works
    // on a row that is not yet preset.
    onColorChange(true);
    onSwapChange(true);
    onTimeChange(true);
}

// The model is looked up on each call, and the value is dropped if it is not a chess convention.
void BVVShahmatiQuickConvention::setColor(int32_t color)
{
    if (auto m = std::dynamic_pointer_cast<BVMShahmatiConvention>(m_model))
        m->m_color = color;
}

void BVVShahmatiQuickConvention::setColorChange(bool on)
{
    if (auto m = std::dynamic_pointer_cast<BVMShahmatiConvention>(m_model))
        m->m_colorChange = on;
}

} // namespace BV::Game::Shahmati
