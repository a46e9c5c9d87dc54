#pragma once
// BVVBilliards: the view of a pool or snooker table, drawn flat over the shared table: the
// table itself (BVVBallMovement) between the seats, the cue with its aim, the table's aiming
// input, the cue ball in hand, the strength gauge beside the table and the "max" label of the
// highest break. Entering creates the components with their contexts (the table before the
// cue, so the table sees a stroke's own flag first) and raises a frame rate below 30 to 30,
// given back when the table is left. BVVMax: the "max" label.

#include "game/views/BVVGame.h"
#include "platform/scene/BVControls.h"
#include "game/views/BVVLobbyTiming.h"
#include "platform/scene/BVGraphics.h"

#include <cstdint>
#include <memory>

namespace BV::Game::Billiards {

class BVMBilliards;
class BVVBallMovement;
class BVVKiy;
class BVVStrengthHit;
class BVVCueBall;
class BVVAngleTable;
class BVVAngleTableForWeb;
class BVVAngleRegulator;
class BVVKiyIndicator;
class BVVHitStrength;

class BVVMax : public Views::BVVObject {
public:
    BVVMax() : BVVObject("BVVMax") {}
    void onCreate() override;
    void onRetire() override;
    void onModelChange(const Common::BVEventPtr& e);
    void onBoardData(const Common::BVEventPtr& e);

    std::shared_ptr<Platform::BVLabel> m_title, m_text;

private:
    void show(const std::string& text);
};

// The status line over the table: what to do with the cue ball in hand, else the last foul (for
// 6 s), so neither draws over a seat or the balls.
class BVVBilliardsStatus : public Views::BVVObject {
public:
    static constexpr double kFoulSeconds = 6.0;
    BVVBilliardsStatus() : BVVObject("BVVBilliardsStatus") {}
    void onCreate() override;
    void onRetire() override;
    void onSeatMessage(const Common::BVEventPtr& e);
    void onGameEnd(const Common::BVEventPtr& e);
    void setHint(const std::string& text);
    const std::string& hint() const { return m_hint; }
    const std::string& foul() const { return m_foul; }

    std::shared_ptr<Platform::BVLabel> m_label;

private:
    void show();
    std::string m_hint, m_foul;
    int32_t m_foulCount = 0;
};

class BVVBilliards : public BVVGame {
public:
    static constexpr const char* templateName = "BVVBilliards";
    static constexpr int32_t kFrameRate = 30;
    // The least a ball is drawn across in any profile (layer units): a ball one can aim at.
    static constexpr float kBallMin = 8.0f;

    BVVBilliards() : BVVGame("BVVBilliards") {}
    static Platform::BVTemplatePtr registerTemplate();

    void onShowGame() override;
    void onHideGame() override;
    void onEnterAsWaiter() override { onEnter(); }
    void onEnterAsPlayer() override { onEnter(); }
    void onEnterAsWatcher() override { onEnter(); }
    void onDestroy() override;
    void onEnter();
    void afterShowGame();
    void onTurnOffer(const Common::BVEventPtr& e);
    void onSoundSwitch(bool isOn);
    // Opens the table's information (the game menu).
    void onInfo();

    std::shared_ptr<BVMBilliards> billiards() const { return m_billiards.lock(); }
    void takeFrameRate();
    void giveBackFrameRate();

    std::weak_ptr<BVMBilliards> m_billiards;
    BVVLobbyTiming m_lobbyTiming{BVVLobbyTiming::Keep::FrameRate};
    bool m_entered = false;

    // ---- Template fields
    std::shared_ptr<BVVBallMovement> m_ballMovement;
    std::shared_ptr<BVVKiy> m_kiy;
    std::shared_ptr<BVVAngleTable> m_angleTable;
    // With a mouse the table takes it in its own variant (the other one is switched off).
    std::shared_ptr<BVVAngleTableForWeb> m_angleTableForWeb;
    std::shared_ptr<BVVAngleRegulator> m_angleRegulator;
    std::shared_ptr<BVVStrengthHit> m_strengthHit;
    std::shared_ptr<BVVKiyIndicator> m_kiyIndicator;
    std::shared_ptr<BVVCueBall> m_cueBall;
    std::shared_ptr<BVVMax> m_max;
    std::shared_ptr<BVVBilliardsStatus> m_status;
    std::shared_ptr<BVVHitStrength> m_hitStrength;
    // "BetLabel": the table's stake; "Bet": opens the information; "toggle_sound": the sounds.
    std::shared_ptr<Platform::BVLabel> m_betLabel;
    std::shared_ptr<Platform::BVButton> m_bet;
    std::shared_ptr<Platform::BVToggle> m_soundToggle;
    bool m_soundBound = false;
    bool m_betBound = false;
};

} // namespace BV::Game::Billiards
