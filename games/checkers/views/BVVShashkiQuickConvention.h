#pragma once
// BVVShashkiQuickConvention: the quick-play screen of the checkers games: the two-sided board
// games' colours, colour exchange and clocks (Russian checkers only), and the corners game's
// starting layouts; several options of a group may be on. Main thread only.

#include "game/conventions/BVVSidesQuickConvention.h"

#include "platform/scene/BVTemplate.h"

namespace BV::Game::Shashki {

class BVVShashkiQuickConvention : public BVVSidesQuickConvention {
public:
    static constexpr const char* templateName = "BVVShashkiQuickConvention";

    BVVShashkiQuickConvention() : BVVSidesQuickConvention("BVVShashkiQuickConvention") {}

    static Platform::BVTemplatePtr registerTemplate();

    void onLayoutChange(bool on);

    std::shared_ptr<Platform::BVLabel> m_layoutTitle;
    std::shared_ptr<Views::BVVSelectableMultiGroup> m_layoutSelectable;
    bool m_preferLayout = false;

protected:
    void onAwake() override;
    void onCreate() override;
    void onStart() override;
    BVMGameConventionPtr makeModel(const std::string& handle) override;
    void setColor(int32_t color) override;
    void setColorChange(bool on) override;
    bool hasTimes() const override;
};

} // namespace BV::Game::Shashki
