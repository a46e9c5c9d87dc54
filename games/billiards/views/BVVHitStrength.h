#pragma once
// BVVHitStrength: the strength slider that also strikes. While an offer is pending its slider
// is enabled at "nothing chosen yet" (the minimum less one); a value outside the table's limits
// snaps into them, each value sets the cue's strength, a release at the minimum or more strikes
// and a tap strikes with at least the minimum. The shaded zones mark the strengths below the
// minimum and above the maximum. BVVHitStrengthSlider: the slider control, grey while disabled,
// that tells its owner of a tap and of a drag's end. Main thread only.

#include "core/BVData.h"
#include "game/framework/BVGameTypes.h"

#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVNode.h"
#include "ui/view/BVVObject.h"

#include <cstdint>
#include <memory>

namespace BV::Game::Billiards {

class BVVKiy;
class BVVBallMovement;

class BVVHitStrengthSlider : public Platform::BVSlider {
public:
    // A press shorter than this is a tap.
    static constexpr double kTap = 0.35;

    // Looks up the images of "BarBack", "BarFront" and "Handle" among its children.
    void wake();
    void setInteractable(bool on) override;
    void onPointerDown(const Platform::BVPointerEvent& e) override;
    void onPointerUp(const Platform::BVPointerEvent& e) override;
    void onEndDrag(const Platform::BVPointerEvent& e) override;

    std::shared_ptr<Platform::BVImageGraphic> m_back, m_front, m_handle;
    double m_timeUp = 0;
    double m_timeDown = 1;
    Platform::BVSignal<> onEndDragSignal;
    Platform::BVSignal<> onClick;
    Platform::BVSignal<> onDoubleClick; // never raised

private:
    void tint();
    bool m_tinted = false;
    Platform::BVColor m_base[3] = {{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}};
};

class BVVHitStrength : public Views::BVVObject {
public:
    BVVHitStrength() : BVVObject("BVVHitStrength") {}

    void onCreate() override;
    void onRetire() override;
    void sceneLayout() override;

    void initSlider();
    void onTurnOfferMy(const Common::BVEventPtr& e);
    void onTurnSend(const Common::BVEventPtr& e);
    void onDrawHitEnd(const Common::BVEventPtr& e);
    void onValue(float v);
    void onEndDrag();
    void onClick();

    int32_t value() const;
    int32_t strengthMin() const { return m_strengthMin; }
    int32_t strengthMax() const { return m_strengthMax; }

    // ---- Template fields
    std::shared_ptr<Platform::BVLabel> m_text;
    std::weak_ptr<BVVKiy> m_kiy;
    std::weak_ptr<BVVBallMovement> m_ballMovement;
    Platform::BVNodePtr m_limitMin, m_limitMax;
    std::shared_ptr<BVVHitStrengthSlider> m_slider;

    // ---- State
    bool m_isTurn = false;
    BVDataPtr m_turn;
    int32_t m_strengthMin = 6;
    int32_t m_strengthMax = 100;

private:
    void setQuiet(int32_t v);
    void label(const std::string& text);
    void zones();
    void bar();
    bool offerShown() const;
    bool m_quiet = false;
    bool m_bound = false;
    float m_length = 0;
};

} // namespace BV::Game::Billiards
