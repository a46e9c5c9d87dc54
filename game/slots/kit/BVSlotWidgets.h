#pragma once
// The small components the machines put on their controls and decorations: the colour and
// highlight pulses and the toggle of the casino kit, a button that greys only when told to, a
// row of progress marks, an image that cross-fades to a new picture and a flying score label.
// None listens to the bus; their owners call them. Main thread only.

#include "game/casino/BVAnimColor.h"
#include "game/casino/BVGameButton.h"
#include "game/casino/BVGameToggle.h"
#include "ui/view/BVVObject.h"

#include "platform/engine/BVRoutine.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace BV::Game::Slots {

using BVBacklight = Casino::BVBacklight;

// The time this frame took in ms: `frameMs`'s when set (a test's clock), else the scene's of `n`.
float slotFrameMs(const std::function<float()>& frameMs, const Platform::BVNodePtr& n);

// Hands on the raw press and release of the control it sits on (beside its button), for a
// machine that tells a long press from a click.
class BVSlotPressRelay : public Platform::BVComponent, public Platform::BVPointerHandler {
public:
    BVSlotPressRelay() : BVComponent("BVSlotPressRelay") {}
    Platform::BVSignal<> onDown;
    Platform::BVSignal<> onUp;
    void onPointerDown(const Platform::BVPointerEvent&) override { onDown(); }
    void onPointerUp(const Platform::BVPointerEvent&) override { onUp(); }
};

// The machines' colour pulse: it always starts moving towards the first colour, so that an
// image starting there turns round on the first frame.
class BVAnimColor : public Casino::BVAnimColor {
public:
    void initAnimcolor() override
    {
        Casino::BVAnimColor::initAnimcolor();
        m_dec = true;
    }
};

// The casino kit's toggle, but a shadow that belongs to its label's text is the text's own look:
// the toggle then shows its state without a shadow.
class BVGameToggle : public Casino::BVGameToggle {
public:
    void sceneAwake() override;
};

// Greys its image at 0.6 when disabled (unless m_isTint is off); enabling always whitens it.
class BVGameButton : public Casino::BVGameButton {
public:
    BVGameButton() : Casino::BVGameButton(Casino::BVKitVariant::Match3) {}
    void enable(bool b) { Casino::BVGameButton::enable(b, m_isTint); }
    void setTint(bool tint) { m_isTint = tint; }
    bool m_isTint = true;

    // A disabled button answers no hover: its pulse stays hidden.
    void onPointerEnter(const Platform::BVPointerEvent& e) override
    {
        if (isEnable())
            Casino::BVGameButton::onPointerEnter(e);
    }
    void onPointerExit(const Platform::BVPointerEvent& e) override
    {
        if (isEnable())
            Casino::BVGameButton::onPointerExit(e);
    }
};

class BVVSlotDiscreteProgress : public Views::BVVObject {
public:
    BVVSlotDiscreteProgress() : BVVObject("BVVSlotDiscreteProgress") {}

    // Shows min(count, marks) marks, the first `done` of them done; with `isAnim` the marks
    // newly done blink six times (0.15 s each way) while the view is shown.
    void setProgress(int32_t done, int32_t count, bool isAnim);

    Platform::BVSpritePtr m_spriteDone, m_spriteEmpty;
    std::vector<std::shared_ptr<Platform::BVImageGraphic>> m_elements;
    int32_t m_done = 0;
    int32_t m_plus = 0;
    int32_t m_count = 0;

protected:
    void onCreate() override;
    void onRetire() override;

private:
    Platform::BVRoutine blink(int32_t from, int32_t to);
};

// Cross-fades to a picture through a copy of itself laid over it, which it then takes over.
class BVVSlotImage : public Platform::BVImageGraphic {
public:
    BVVSlotImage() : BVImageGraphic("BVVSlotImage") {}
    bool scenePerFrame() const override { return true; }

    void gotoSprite(const Platform::BVSpritePtr& spr, float time);
    void sceneUpdate() override;

    std::string m_cloneName;
    bool m_isGoto = false;
    float m_time = 0.0f;

private:
    Platform::BVNodePtr clone() const;
};

// A label that flies to its target, rising to half of m_plusY at mid-flight and back.
class BVVSlotScore : public Views::BVVObject {
public:
    BVVSlotScore() : BVVObject("BVVSlotScore") {}

    void setText(const std::string& txt, bool isShow);
    void fly(float duration, float delay);
    void sceneUpdate() override;

    std::shared_ptr<Platform::BVLabel> m_text;
    std::weak_ptr<Views::BVVObject> m_flyTo;
    float m_plusY = 400.0f;
    bool m_isFly = false;
    float m_duration = 0.0f;
    double m_timeBegin = 0.0;
    Platform::BVVector2 m_localPositionStart{};

protected:
    void onCreate() override;

private:
    void flyBegin();
    void flyEnd();
};

// Lets an animation of the template start its score's flight.
class BVVSlotScoreEvent : public Platform::BVComponent {
public:
    BVVSlotScoreEvent() : BVComponent("BVVSlotScoreEvent") {}
    bool scenePerFrame() const override { return false; }
    void fly();
    std::weak_ptr<BVVSlotScore> m_score;
};

} // namespace BV::Game::Slots
