#pragma once
// Press buttons and the on/off switch: a button that tells a long press from a click, one
// that tells a double click from a single one, and a two-position slider switch with lights
// and disabled looks. Times are milliseconds of the client's clock, read when a press
// arrives and once per frame. Main thread only.

#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"

#include <cstdint>
#include <memory>

namespace BV::Views {

class BVVButtonLongShort : public Platform::BVButton {
public:
    BVVButtonLongShort() : BVButton("BVVButtonLongShort") {}

    Platform::BVSignal<>& onLongPress() { return m_OnLongPress; }
    int64_t longPressDelay = 1000;
    int64_t clickStart = 0;
    bool m_longPressOccured = false;

    void onPointerDown(const Platform::BVPointerEvent& e) override;
    void onPointerUp(const Platform::BVPointerEvent& e) override;
    void onPointerClick(const Platform::BVPointerEvent& e) override;
    void sceneUpdate() override;

private:
    void fireLong();
    Platform::BVSignal<> m_OnLongPress;
};

class BVVButtonDoubleClick : public Platform::BVButton {
public:
    BVVButtonDoubleClick() : BVButton("BVVButtonDoubleClick") {}

    Platform::BVSignal<>& onDoubleClick() { return m_OnDoubleClick; }
    int64_t doubleClickTimeLimit = 250;
    bool doubleClickIncludesClick = false;
    bool clickOnPointerUp = false;
    int64_t clickStart = 0;
    bool m_readyForDoubleTap = false;

    void onPointerDown(const Platform::BVPointerEvent& e) override;
    void sceneUpdate() override;

private:
    Platform::BVSignal<> m_OnDoubleClick;
};

class BVVSwitch : public Platform::BVComponent {
public:
    BVVSwitch() : BVComponent("BVVSwitch") {}

    Platform::BVSignal<bool> onBoolValueChanged;
    std::shared_ptr<Platform::BVSlider> m_slider;
    std::shared_ptr<Platform::BVImageGraphic> m_handle;
    std::shared_ptr<Platform::BVImageGraphic> m_lightOn, m_lightOff;
    std::shared_ptr<Platform::BVImageGraphic> m_highlightFrame;
    std::shared_ptr<Platform::BVImageGraphic> m_disableBG, m_disableFrame;
    Platform::BVSpritePtr m_handleOn, m_handleOff;
    bool m_boolValue = false;

    bool boolValue() const { return m_boolValue; }
    void setBoolValue(bool v);
    float value() const;
    void setValue(float v);
    bool interactable() const;
    void setInteractable(bool on);
    void onPointerDown(const Platform::BVPointerEvent& e);
    void onPointerUp(const Platform::BVPointerEvent& e);
    void sceneAwake() override;
    // Binds onPointerDown / onPointerUp to the slider's press and release (the template's job).
    void bind();
    ~BVVSwitch() override;

private:
    void refresh();
    Platform::BVVector2 m_pressAt;
    int64_t m_downKey = 0, m_upKey = 0;
};

} // namespace BV::Views
