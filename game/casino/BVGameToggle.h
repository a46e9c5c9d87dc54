#pragma once
// BVGameToggle: decorates an engine toggle: outline, shadow and the colour pulse below it show
// its state and the hover; a disabled toggle greys its background and check mark (and, in the
// match-3 form, its label). BVGameToggleGroup keeps a row of toggles mutually exclusive.
// The delayed pulse after a hover runs on the game clock and is dropped with the toggle.
// Main thread only.

#include "game/casino/BVKitShared.h"

#include "platform/scene/BVControls.h"
#include "platform/scene/BVEffects.h"
#include "platform/scene/BVGraphics.h"

#include <memory>
#include <string>
#include <vector>

namespace BV::Game::Casino {

class BVGameToggle : public Platform::BVComponent, public Platform::BVPointerHandler {
public:
    explicit BVGameToggle(BVKitVariant variant = BVKitVariant::Casino)
        : BVComponent("BVGameToggle"), m_variant(variant)
    {
    }
    ~BVGameToggle() override;
    bool scenePerFrame() const override { return false; }
    BVKitVariant variant() const { return m_variant; }

    std::shared_ptr<Platform::BVToggle> m_toggle;
    std::shared_ptr<Platform::BVOutline> m_outline;
    std::shared_ptr<Platform::BVShadow> m_shadow;
    Platform::BVColor m_outlineColor;
    bool m_isEnable = true;
    std::shared_ptr<Platform::BVImageGraphic> m_back;
    std::shared_ptr<Platform::BVImageGraphic> m_check;
    std::shared_ptr<Platform::BVLabel> m_txt; // match-3: the "Label" child's text
    std::weak_ptr<Platform::BVNode> m_anim;
    Platform::BVColor m_txtColor;

    void enable(bool b);
    bool isEnable() const { return m_isEnable; }
    std::string text() const;
    void setText(const std::string& text);
    bool isOn() const;
    void setIsOn(bool on);
    void onToggleValueChanged(Platform::BVToggle* toggle);
    void checkAnim();

    void sceneAwake() override;
    void sceneDestroy() override;
    void onPointerEnter(const Platform::BVPointerEvent&) override;
    void onPointerExit(const Platform::BVPointerEvent&) override;

private:
    // The look of the states: outline alpha (below 0: hidden), shadow, pulse object.
    void look(float outlineAlpha, bool shadow, bool anim);
    void restingLook();
    void unhook();
    BVKitVariant m_variant;
    int64_t m_valueKey = 0;
};

class BVGameToggleGroup : public Platform::BVComponent {
public:
    BVGameToggleGroup() : BVComponent("BVGameToggleGroup") {}
    bool scenePerFrame() const override { return false; }

    std::vector<std::weak_ptr<Platform::BVToggle>> m_toggles;
    std::weak_ptr<Platform::BVToggle> m_current;

    // Makes `toggle` current and switches every other member off (the caller switched it on).
    void selectToggle(const std::shared_ptr<Platform::BVToggle>& toggle);
};

} // namespace BV::Game::Casino
