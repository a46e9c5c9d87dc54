#pragma once
// BVVRouletteWheel: the wheel and its ball, drawn flat over the table: the 37 pockets on a ring
// that turns with the wheel's angle and the ball at its track's position. At spin_start the
// wheel takes the client's next track and turns; at bet_stop it offsets the track by whole
// pockets so that the ball comes to rest over the server's number, turns on until it passes
// that offset and replays the track, one entry a physics step. At the end it sends the wheel
// stop, shows the result 0.2 s later and ends the win display 3.8 s later (game time).
// BVVRouletteWinSequence: the result number and the three history columns (red, black, zero).

#include "games/roulette/BVMRoulette.h"

#include "platform/scene/BVGraphics.h"
#include "ui/view/BVVObject.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace BV::Game::Roulette {

class BVVRouletteWinSequence;

class BVVRouletteWheel : public Views::BVVObject {
public:
    enum class StateSpin : int32_t { None = 0, Standby, SpinStart, BetStop, Base, Stopping };

    BVVRouletteWheel() : BVVObject("BVVRouletteWheel") {}

    void onStart() override;
    void onRetire() override;
    void onChangeState(const Common::BVEventPtr& event);
    void spinStart();
    void betStop(int32_t number);
    void arraysFill();
    // One physics step.
    void step();
    // The pockets and the ball where the angle and the sample put them.
    void draw();
    void sceneUpdate() override { draw(); }

    float angle() const { return m_angle; }
    const float* ball() const { return m_ball; }
    // The pocket (number) the ball stands over now.
    int32_t pocketUnderBall() const;

    StateSpin m_state = StateSpin::None;
    int32_t m_number = 0;
    int32_t m_spinIndex = 0;
    float m_plusAngle = 0.0f;
    float m_speedStart = 0.0f;
    std::vector<float> m_ballPositions;
    std::vector<float> m_wheelAngles;
    int32_t m_countSpinning = 0;
    std::weak_ptr<BVMRoulette> m_model;
    std::weak_ptr<BVVRouletteWinSequence> m_winSequence;

    // ---- Template fields
    std::vector<Platform::BVNodePtr> m_pockets; // placesReverse order
    Platform::BVNodePtr m_ballNode;
    float m_radius = 100.0f; // the pockets' ring, in the wheel node's units

private:
    void finish();
    float m_angle = 0.0f;
    float m_ball[3]{-0.08f, 0.598f, -1.88f};
    int64_t m_stepId = 0;
};

class BVVRouletteWinSequence : public Views::BVVObject {
public:
    static constexpr std::array<int32_t, 18> redNumbers{1,  3,  5,  7,  9,  12, 14, 16, 18,
                                                        19, 21, 23, 25, 27, 30, 32, 34, 36};
    BVVRouletteWinSequence() : BVVObject("BVVRouletteWinSequence") {}

    void onStart() override;
    void onRetire() override;
    void onChangeState(const Common::BVEventPtr& event);
    void showResult();
    void fillResult(int32_t result, bool isWin);
    void fillHistory();
    static bool checkRed(int32_t n);

    std::weak_ptr<BVMRoulette> m_model;
    bool m_isFillHistory = false;
    // Rows the history shows at most (fewer where the table is short).
    int32_t m_rows = 9;

    std::shared_ptr<Platform::BVLabel> m_resultText;
    std::shared_ptr<Platform::BVLabel> m_redHistoryText, m_blackHistoryText, m_zeroHistoryText;
};

} // namespace BV::Game::Roulette
