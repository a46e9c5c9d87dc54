#pragma once
// BVGameButton: decorates an engine button: a grey tint when disabled, a hover outline, a
// press that shrinks the button, and the colour pulse below it shown only while enabled.
// Main thread only.

#include "game/casino/BVKitShared.h"

#include "platform/scene/BVControls.h"
#include "platform/scene/BVEffects.h"
#include "platform/scene/BVGraphics.h"

#include <memory>

namespace BV::Game::Casino {

class BVGameButton : public Platform::BVComponent, public Platform::BVPointerHandler {
public:
    explicit BVGameButton(BVKitVariant variant = BVKitVariant::Casino)
        : BVComponent("BVGameButton"), m_variant(variant)
    {
    }
    bool scenePerFrame() const override { return false; }
    BVKitVariant variant() const { return m_variant; }

    // From the template (the button and image default to those on the same object).
    std::shared_ptr<Platform::BVButton> m_btn;
    std::shared_ptr<Platform::BVImageGraphic> m_image;
    std::shared_ptr<Platform::BVOutline> m_highlight;
    bool m_isClickScale = false;
    // Found at wake: the object of the first colour pulse on the button or below it.
    std::weak_ptr<Platform::BVNode> m_anim;
    bool m_isPointerEnter = false;

    void enable(bool b, bool tint);
    bool isEnable() const;
    bool isPointerEnter() const { return m_isPointerEnter; }
    void setActive(bool b);

    void sceneAwake() override;
    void onPointerEnter(const Platform::BVPointerEvent&) override;
    void onPointerExit(const Platform::BVPointerEvent&) override;
    void onPointerDown(const Platform::BVPointerEvent&) override;
    void onPointerUp(const Platform::BVPointerEvent&) override;

private:
    void setAnimActive(bool on);
    BVKitVariant m_variant;
};

} // namespace BV::Game::Casino
