#pragma once
// BVVCueBall: the cue ball in hand. While the server lets the local player place it, the ball
// on the table gives way to a marker that a finger or the mouse drags within the allowed area
// (the snooker "D", the whole table, behind the head string); over another ball it shows the
// "not available" picture and cannot be dropped. Released at a free spot, the placement record
// goes to the server. Only a press that begins over the table moves the marker, so the seats'
// and the window's buttons stay pressable meanwhile. Main thread only.

#include "core/BVData.h"
#include "games/billiards/BVBilliardsAim.h"

#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVNode.h"
#include "ui/view/BVVObject.h"

#include <cstdint>
#include <memory>

namespace BV::Game::Billiards {

class BVMBilliards;
class BVVBallMovement;
class BVVBilliardsStatus;

// The screen marks of a placement area (screen points, y up).
struct BVPlacementMarks {
    BVPlacementMode mode = BVPlacementMode::None;
    bool portrait = false;
    float x = 0;  // the area's reference line
    float y = 0;  // its centre line
    float d = 0;  // the D's diameter
    float r2 = 0; // the D's squared radius
    BVPoint2 min, max;
    float rho = 0; // the ball's radius on screen

    // The area's marks for a table on screen (Min and Max its corners, w and h its length and width).
    static BVPlacementMarks make(BVPlacementMode mode, bool portrait, BVPoint2 min, BVPoint2 max, float w, float h,
                                 float rho);
    // The nearest allowed screen point to `p`.
    BVPoint2 placeToPos(BVPoint2 p) const;
    // Where the marker starts.
    BVPoint2 start() const;
};

class BVVCueBall : public Views::BVVObject {
public:
    BVVCueBall() : BVVObject("BVVCueBall") {}

    void onCreate() override;
    void onRetire() override;
    void sceneUpdate() override;

    void onTurnOfferMy(const Common::BVEventPtr& e);
    void onDrawHitEnd(const Common::BVEventPtr& e);
    void onGameEnd(const Common::BVEventPtr& e);
    void onChangeTableEdgeAndKiy(const Common::BVEventPtr& e);
    void checkCueBallInHand();
    BVPoint2 placeToPos(BVPoint2 pos);
    void hideBall();
    // Sends the placement at the marker's spot (when it is free).
    void send(BVPoint2 screen);

    bool isShow() const { return m_isShow; }
    bool isAvailable() const { return m_isAvailable; }
    const BVPlacementMarks& marks() const { return m_marks; }

    std::weak_ptr<BVMBilliards> m_billiards;
    std::weak_ptr<BVVBallMovement> m_ballMovement;

    // ---- Template fields
    Platform::BVNodePtr m_ball;
    std::shared_ptr<Platform::BVImageGraphic> m_ballImage;
    // The allowed area drawn under the balls (the D, or the end behind the line) and the line of
    // words that says what to do (and why a spot is refused).
    Platform::BVNodePtr m_area;
    std::shared_ptr<Platform::BVImageGraphic> m_areaImage;
    std::weak_ptr<BVVBilliardsStatus> m_status;

    // The words for a placement's mode (and for a refused spot).
    std::string hintFor(BVPlacementMode mode, bool available) const;

    bool m_isShow = false;
    bool m_isAvailable = true;
    bool m_isTurn = false;
    BVDataPtr m_turn;
    bool m_isTouch = false;
    bool m_tracking = false;
    BVPoint2 m_at;

private:
    void showAt(BVPoint2 p);
    void showArea();
    void hint(const std::string& text);
    BVPlacementMarks m_marks;
};

} // namespace BV::Game::Billiards
