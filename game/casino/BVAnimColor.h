#pragma once
// BVAnimColor: pulses the image on its object between two colours, a step a frame (frame
// counted, not timed). BVBacklight: pulses the image's alpha, starting opaque each time it is
// enabled. Both run while their component is enabled. Main thread only.

#include "platform/scene/BVComponent.h"
#include "platform/scene/BVGraphics.h"

#include <cstdint>
#include <memory>

namespace BV::Game::Casino {

class BVAnimColor : public Platform::BVComponent {
public:
    BVAnimColor() : BVComponent("BVAnimColor") {}

    std::shared_ptr<Platform::BVImageGraphic> m_image;
    Platform::BVColor m_color1{1.0f, 1.0f, 1.0f, 0.4f};
    Platform::BVColor m_color2{1.0f, 1.0f, 1.0f, 1.0f};
    // Per cent of the way between the colours a frame; above 50 counts as 50.
    int32_t m_procent = 5;
    float m_color1r = 0, m_color1g = 0, m_color1b = 0, m_color1a = 0;
    float m_color2r = 0, m_color2g = 0, m_color2b = 0, m_color2a = 0;
    float m_stepr = 0, m_stepg = 0, m_stepb = 0, m_stepa = 0;
    bool m_dec = false;

    virtual void initAnimcolor();
    void updateAnimColor();

    void sceneAwake() override { initAnimcolor(); }
    void sceneUpdate() override { updateAnimColor(); }
};

class BVBacklight : public Platform::BVComponent {
public:
    BVBacklight() : BVComponent("BVBacklight") {}

    float m_step = 0.04f;
    float m_max = 0.75f;
    float m_start = 1.0f;
    std::shared_ptr<Platform::BVImageGraphic> m_image;
    float m_alpha = 1.0f;
    bool m_dec = true;

    virtual void initBackLight();
    void updateBackLight();

    void sceneAwake() override { initBackLight(); }
    void sceneEnable() override;
    void sceneUpdate() override { updateBackLight(); }
};

} // namespace BV::Game::Casino
