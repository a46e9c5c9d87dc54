#pragma once
// BVVKiy: the cue at the cue ball while the local player aims: the stick behind the ball, the
// ray to the first ball the aim meets (or to the cushion) with the sight over that ball in the
// colour the rules give it, and the strength label. It takes the strength from the strength
// controls, strikes (the shot record), and plays the stroke: the own one at once, another
// player's from the server's result, after which the replay starts. Angles are radians on the
// table with y flipped (the frames of BVMBilliardsParam.h). Main thread only.

#include "core/BVData.h"
#include "games/billiards/BVMBilliardsParam.h"

#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVNode.h"
#include "ui/view/BVVObject.h"
#include "ui/style/BVVStyle.h"
#include "games/billiards/BVBilliardsAim.h"

#include <cstdint>
#include <memory>

namespace BV::Game::Billiards {

class BVVBallMovement;
class BVVHitStrength;

// The strength limits handed to the cue and the strength controls at their creation.
class BVStrengthPair : public Common::BVObject {
public:
    BVStrengthPair(int32_t min, int32_t max) : BVObject("BVStrengthPair"), m_min(min), m_max(max) {}
    int32_t m_min;
    int32_t m_max;
};

// A strength on the bus (the chosen one, or another player's while it is drawn).
class BVStrengthValue : public Common::BVObject {
public:
    explicit BVStrengthValue(int32_t value) : BVObject("BVStrengthValue"), m_value(value) {}
    int32_t m_value;
};

class BVVKiy : public Views::BVVObject {
public:
    static constexpr double m_timeKiyBackAnim = 0.3;

    BVVKiy() : BVVObject("BVVKiy") {}

    void onCreate() override;
    void onRetire() override;
    void sceneUpdate() override;

    void onTurnOfferMy(const Common::BVEventPtr& e);
    void onDrawHitEnd(const Common::BVEventPtr& e);
    void onChangeTableEdgeAndKiy(const Common::BVEventPtr& e);
    void onShowGame(const Common::BVEventPtr& e);
    void onGameEnd(const Common::BVEventPtr& e);
    void onTurnMake(const Common::BVEventPtr& e);

    void showSight(float angle);
    void showKiy();
    void hideKiy();
    void angleSet(float angle, bool isRaySet);
    // Aims from the cue ball at a screen point.
    void angleToPos(BVPoint2 posTo, bool isRaySet);
    void sightChange(float dif);
    void strengthSet(int32_t hit);
    void hit();
    void setKiyZero(float px);
    void raySet();

    bool isSight() const { return m_isSight; }
    bool isShow() const { return m_isShow; }
    float angle() const { return m_angle; }
    // The cue ball's screen point.
    BVPoint2 cuePoint() const;
    // The aim's screen angle of a table angle (and back).
    float screenAngle(float angle) const;

    std::weak_ptr<BVVBallMovement> m_ballMovement;
    // The strength slider, when the template holds one: the held space key moves it.
    std::weak_ptr<BVVHitStrength> m_slider;

    // ---- Template fields
    Platform::BVNodePtr m_kiy;   // turns about the cue ball
    Platform::BVNodePtr m_stick; // the stick, behind the ball
    Platform::BVNodePtr m_ray;
    Platform::BVNodePtr m_sight;
    Platform::BVNodePtr m_ghost; // where the cue ball meets the target
    std::shared_ptr<Platform::BVImageGraphic> m_sightImage;
    std::shared_ptr<Platform::BVLabel> m_strength;
    Platform::BVNodePtr m_strengthPlate;

    // ---- State
    bool m_isShow = false;
    bool m_isSight = false;
    int32_t m_idCueBall = 0;
    int32_t m_hit = 0;
    int32_t m_hitLast = 0;
    bool m_isMyHit = false;
    bool m_isMyKiyAnim = false;
    bool m_isOtherKiyAnim = false;
    bool m_isTurn = false;
    BVDataPtr m_turn;
    int32_t m_ballOn = 0;
    double m_timeStartHit = 0;
    double m_timeKiyAnim = 0;
    int32_t m_strengthMin = 6;
    int32_t m_strengthMax = 100;
    float m_angle = 0;
    float m_x0 = 0;
    bool m_otherSentFull = false;
    bool m_spaceDown = false;
    double m_spaceDownStart = 1e9;

    // The strength label's colour without a target (dark, on the label's light plate).
    static constexpr Platform::BVColor kStrengthPlain = Views::Style::textOnField;
    Platform::BVColor m_strengthColour = kStrengthPlain;
    // The sight's colour for a target and the strength label's that goes with it.
    struct SightLook {
        BVColor sight;
        BVColor label;
    };
    SightLook sightLook(const BVVBall& target) const;

private:
    void offerShown(bool keepAngle);
    void placeKiyNearBall(float angle, int32_t id);
    void stickAt(float x);
    void hideAfter(double seconds);
    void strengthText(const std::string& text, Platform::BVColor colour);
    std::shared_ptr<BVVBallMovement> table() const { return m_ballMovement.lock(); }
};

} // namespace BV::Game::Billiards
