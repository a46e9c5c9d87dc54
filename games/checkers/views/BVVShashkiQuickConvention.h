#pragma once
// BVVShashkiQuickConvention: the quick-play screen of the checkers games: the colours the user
// accepts, swapping colours or not, Russian checkers' clocks and the corners game's starting
// layouts, each a group of which several options may be on; the switched-on values are the
// model's quick-play filters. Main thread only.

#include "game/conventions/BVVGameQuickConvention.h"

#include "platform/scene/BVTemplate.h"

namespace BV::Game::Shashki {

class BVVShashkiQuickConvention : public BVVGameQuickConvention {
public:
    static constexpr const char* templateName = "BVVShashkiQuickConvention";

    BVVShashkiQuickConvention() : BVVGameQuickConvention("BVVShashkiQuickConvention") {}

    static Platform::BVTemplatePtr registerTemplate();

    void onColorChange(bool on);
    void onSwapChange(bool on);
    void onTimeChange(bool on);
    void onLayoutChange(bool on);

    std::shared_ptr<Platform::BVLabel> m_colorTitle, m_swapTitle, m_timeTitle, m_layoutTitle;
    std::shared_ptr<Views::BVVSelectableMultiGroup> m_colorSelectable, m_swapSelectable, m_timeSelectable,
        m_layoutSelectable;

protected:
    void onAwake() override;
    void onStart() override;
    BVMGameConventionPtr makeModel(const std::string& handle) override;
};

} // namespace BV::Game::Shashki
