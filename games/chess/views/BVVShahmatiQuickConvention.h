#pragma once
// BVVShahmatiQuickConvention: the quick-play screen of chess: the colours, the colour exchange
// and the clocks the user accepts (the two-sided board games' quick screen). Main thread only.

#include "game/conventions/BVVSidesQuickConvention.h"

#include "platform/scene/BVTemplate.h"

namespace BV::Game::Shahmati {

class BVVShahmatiQuickConvention : public BVVSidesQuickConvention {
public:
    static constexpr const char* templateName = "BVVShahmatiQuickConvention";

    BVVShahmatiQuickConvention() : BVVSidesQuickConvention("BVVShahmatiQuickConvention") {}
    static Platform::BVTemplatePtr registerTemplate();

protected:
    void onAwake() override;
    void onStart() override;
    BVMGameConventionPtr makeModel(const std::string& handle) override;
    void setColor(int32_t color) override;
    void setColorChange(bool on) override;
};

} // namespace BV::Game::Shahmati
