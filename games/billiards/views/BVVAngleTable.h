#pragma once
// The table's aiming input over the cloth. BVVAngleTable (a finger): a tap aims the cue at the
// point, a drag turns it by the angle the finger's move subtends at the cue ball. With a mouse
// the pointer's moves over the table aim as well, while no button is held. Input counts only
// while the cue aims. BVVAngleTableForWeb: the mouse's own variant. BVVAngleRegulator: fine turning by a vertical drag, 0.0007 rad a unit.

#include "games/billiards/BVMBilliardsParam.h"

#include "platform/scene/BVControls.h"
#include "ui/view/BVVObject.h"

#include <memory>
#include <vector>

namespace BV::Game::Billiards {

class BVVBallMovement;
class BVVKiy;

class IAngleTable : public Views::BVVObject, public Platform::BVPointerHandler {
public:
    explicit IAngleTable(const char* className) : BVVObject(className) {}
    std::weak_ptr<BVVKiy> m_kiy;
    std::weak_ptr<BVVBallMovement> m_ballMovement;
};

class BVVAngleTable : public IAngleTable {
public:
    // A press released sooner than this is a tap.
    static constexpr double kTap = 0.35;

    BVVAngleTable() : IAngleTable("BVVAngleTable") {}

    bool handlesDrag() const override { return true; }
    void onPointerDown(const Platform::BVPointerEvent& e) override;
    void onPointerUp(const Platform::BVPointerEvent& e) override;
    void onBeginDrag(const Platform::BVPointerEvent& e) override;
    void onDrag(const Platform::BVPointerEvent& e) override;
    void onEndDrag(const Platform::BVPointerEvent& e) override;
    void onPointerMove(const Platform::BVPointerEvent& e) override;

    BVPoint2 m_pos;
    float m_angleKiy = 0;
    bool m_isDrag = false;
    bool m_isDown = false;
    double m_timeUp = 0, m_timeUpBetween = 0, m_timeDown = 0, m_timeDownBetween = 0;
};

// With a mouse: its moves over the table aim while no button is held; a drag pulls the cue back
// along the aim (the strength grows with the pull) and its release strikes from the minimum on.
class BVVAngleTableForWeb : public IAngleTable {
public:
    BVVAngleTableForWeb() : IAngleTable("BVVAngleTableForWeb") {}

    void onCreate() override;
    bool handlesDrag() const override { return true; }
    void onPointerMove(const Platform::BVPointerEvent& e) override;
    void onBeginDrag(const Platform::BVPointerEvent& e) override;
    void onDrag(const Platform::BVPointerEvent& e) override;
    void onEndDrag(const Platform::BVPointerEvent& e) override;

    BVPoint2 m_pos;
    BVPoint2 m_posBeginDragServer;
    float m_angleKiy = 0;
    bool m_isDrag = false;
    int32_t m_strengthMin = 6;
    int32_t m_strengthMax = 100;
    int32_t m_hitLast = 0;
};

class BVVAngleRegulator : public Views::BVVObject, public Platform::BVPointerHandler {
public:
    static constexpr float kPerUnit = 0.0007f;
    BVVAngleRegulator() : BVVObject("BVVAngleRegulator") {}

    bool handlesDrag() const override { return true; }
    void onDrag(const Platform::BVPointerEvent& e) override;
    void sceneLayout() override { roll(); }

    std::weak_ptr<BVVKiy> m_kiy;
    // The wheel's ridges, rolled along as it turns.
    std::vector<Platform::BVNodePtr> m_ridges;
    float m_turned = 0;

private:
    void roll();
};

} // namespace BV::Game::Billiards
