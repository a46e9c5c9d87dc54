#pragma once
// BVVBallMovement: the table drawn flat: the cushions, the cloth, the six pockets and the balls,
// fitted to its node at the table's own proportions (the long side across a screen held
// sideways, down a screen held upright). It owns the shot's replay: a board places the layout,
// a turn result starts the replay (after the cue's stroke), and each frame puts the balls where
// the replay has them and plays its sounds. Its geometry answers the cue, the placement and
// the input: table units <-> screen points (root coordinates, y up), the ball's radius on
// screen, which balls the aim meets. Main thread only; listens on the client's bus.

#include "games/billiards/BVBilliardsReplay.h"
#include "games/billiards/BVMBilliardsParam.h"

#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVNode.h"
#include "ui/view/BVVObject.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace BV::Game::Billiards {

class BVMBilliards;
class BVVKiy;

class BVVBallMovement : public Views::BVVObject {
public:
    // The cushions' width beside the cloth, in table units.
    static constexpr float kRail = 9.0f;
    // The table with its cushions, as a share of the cloth's size: what a place must hold.
    static constexpr float kLongSide = 2.0f + 0.1f, kShortSide = 1.0f + 0.1f;

    BVVBallMovement() : BVVObject("BVVBallMovement") {}

    void onCreate() override;
    void onRetire() override;
    void sceneUpdate() override;

    void onBoardData(const Common::BVEventPtr& e);
    void onTurnMake(const Common::BVEventPtr& e);
    void placeBalls(const std::string& data);
    void placeBall(int32_t id, float x, float y, float z);
    void drawHit();

    // ---- Geometry (screen: root coordinates)
    BVPoint2 tablePointMin() const { return m_frame.min; }
    BVPoint2 tablePointMax() const { return m_frame.max; }
    float tableWidthInScreenPx() const { return m_frame.tableWidthInScreenPx(); }
    float tableHeightInScreenPx() const { return m_frame.tableHeightInScreenPx(); }
    BVPoint2 screenToServerPoint(float sx, float sy) const { return m_frame.screenToServerPoint(sx, sy); }
    BVPoint2 serverToScreenPoint(float x, float y) const { return m_frame.serverToScreenPoint(x, y); }
    float radiusInScreenPoint() const;
    // The UI scale factor: screen points are UI units here.
    float canvasScale() const { return 1.0f; }
    bool isAvailable(float sx, float sy, int32_t idBitok) const;
    bool isPortrait() const { return m_frame.portrait; }
    bool isInit() const { return m_isInitShadowAndKiy; }
    const BVBilliardsFrame& frame() const { return m_frame; }
    // The table in this node's own units (what the drawing uses).
    const BVBilliardsFrame& localFrame() const { return m_local; }
    Platform::BVVector2 toLocal(BVPoint2 screen) const;
    BVPoint2 toScreen(Platform::BVVector2 local) const;

    // ---- Aiming (table units)
    void ballAnglesSet(int32_t idCueBall);
    const BVVBall* ballDirection(float angle, int32_t idCueBall) const;
    const BVVBall* ball(int32_t id) const;
    std::vector<BVVBall>& balls();
    BVBilliardsReplay* replay() const { return m_replay.get(); }
    bool isDrawHitAnKiy() const { return m_replay && (m_replay->isShowing() || m_startAt >= 0); }
    bool isDrawHit() const { return m_replay && m_replay->isDrawHit(); }

    std::weak_ptr<BVMBilliards> m_billiards;
    std::weak_ptr<BVVKiy> m_kiy;
    // A ball not drawn for now (the cue ball while it is placed); 0 none.
    int32_t m_hideId = 0;

    // ---- Template fields
    Platform::BVNodePtr m_rail, m_cloth, m_ballLayer;
    // Layers over the whole table node in the balls' frame (the aim under the balls, the cue over).
    std::vector<Platform::BVNodePtr> m_layers;
    std::array<Platform::BVNodePtr, 6> m_pockets;
    Platform::BVNodePtr m_shadow;

private:
    void fit();
    void drawBalls();
    void makeBalls();
    void playSound(BVBilliardsSound sound, float volume);

    std::shared_ptr<BVBilliardsReplay> m_replay;
    std::vector<Platform::BVNodePtr> m_ballNodes; // ball id - 1
    std::vector<BVVBall> m_noBalls;
    BVBilliardsFrame m_frame;
    BVBilliardsFrame m_local;
    Platform::BVRect m_lastRect{};
    bool m_isInitShadowAndKiy = false;
    // A replay waiting for the cue's stroke: when it starts (game time); -1 none.
    double m_startAt = -1.0;
};

// What the ball of `id` looks like on a table.
struct BVBallLook {
    BVVBall::Color color = BVVBall::Color::White;
    Platform::BVColor tint{1, 1, 1, 1};
    bool stripe = false;
};
BVBallLook ballLook(int32_t id, bool snooker);

} // namespace BV::Game::Billiards
