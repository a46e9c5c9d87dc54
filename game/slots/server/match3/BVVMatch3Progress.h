#pragma once
// The match-3 window's progress views: the multiplier bar, which grows with each combination's
// multiplier of a turn, and the gamble's double-win gauge, which climbs with the points won
// towards twice the gamble's target and announces the target reached. Main thread only.

#include "game/slots/server/match3/BVMMatch3Model.h"
#include "platform/scene/BVNode.h"
#include "ui/view/BVVObject.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace BV::Platform {
class BVLabel;
}

namespace BV::Slot::Match3 {

class BVVMatch3Progress : public Views::BVVObject {
public:
    BVVMatch3Progress() : BVVObject("BVVMatch3Progress") {}

    Platform::BVNodePtr m_starter, m_scaler, m_up;
    std::vector<Platform::BVNodePtr> m_multies; // entry i: the mark of multiplier i; may be missing
    float m_width = 0.0f; // the bar's length a multiplier unit
    float m_upPosX = 0.0f;

    void animTo(float m);
    void hideProgress();
    float multi() const { return m_multi; }

    void onAnimCombStart(const Common::BVEventPtr& e);
    void onHide(const Common::BVEventPtr& e) { hideProgress(); }

private:
    void onCreate() override;
    void onRetire() override;
    float m_multi = 1.0f;
};

class BVVMatch3ProgressDouble : public Views::BVVObject {
public:
    BVVMatch3ProgressDouble() : BVVObject("BVVMatch3ProgressDouble") {}

    Platform::BVNodePtr m_cursor;
    Platform::BVNodePtr m_animCursor, m_animBack; // shown once the target is reached
    std::shared_ptr<Platform::BVLabel> m_txtPoints;

    void initProgress(const std::shared_ptr<BVMMatch3Model>& model);
    void clear();
    int64_t points() const { return m_points; }
    // The cursor's share of its travel: the points over the target, at most 2; 0 without a target.
    float share() const { return m_share; }

    void onAnimCombStart(const Common::BVEventPtr& e);
    void onAnimTurnEnd(const Common::BVEventPtr& e);

private:
    void onCreate() override;
    void cursorAt(float f);
    std::shared_ptr<BVMMatch3Model> m_model;
    int64_t m_points = 0;
    int64_t m_doublewin = 0;
    float m_share = 0.0f;
    Platform::BVVector2 m_startMin{}, m_startMax{};
};

} // namespace BV::Slot::Match3
