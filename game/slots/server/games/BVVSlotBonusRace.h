#pragma once
// The race game bonus's board: a chip on a track of numbered cells (1-based; cell c stands on
// entry c - 1 of the track) driven cell by cell after each throw of the die. The game server
// decides the throws, the cell pays and the win; this keeps the chip's place and its motion,
// in whole local units a frame. No views: the bonus's view moves its chip image by it. Main
// thread only.

#include "game/slots/server/games/BVSlotServerBonusKit.h"
#include "game/slots/server/games/BVVSlotGameBase.h"
#include "platform/scene/BVNode.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace BV::Platform {
class BVLabel;
}
namespace BV::Game::Slots {
class BVGameButton;
}

namespace BV::Slot::Bonus {

class BVSlotRaceTrack {
public:
    struct Point {
        float x = 0.0f;
        float y = 0.0f;
    };

    // The track's cells in order and the number of the last one (the finish).
    std::vector<Point> m_points;
    int32_t m_count = 0;
    // Chip speed in local units a second and the chip's scale.
    float m_speed = 300.0f;
    float m_scaleChip = 1.0f;

    // The chip's cell, the cell where the drive ends, and whether it drives.
    int32_t m_chipCurrent = 1;
    int32_t m_chipEnd = 1;
    bool m_isMove = false;
    // The chip's local position and horizontal scale (negative while it moves left), and the
    // horizontal scale of the cell-pay text once the chip stopped (-1 after a move left).
    Point m_chip;
    float m_chipScaleX = 1.0f;
    float m_scoreScaleX = 1.0f;

    // The throws of an offer's history: entries separated by ",", the throw the first
    // ":"-separated field of each; an entry that is no number counts 0.
    static std::vector<int32_t> historyThrows(const std::string& history);
    // Throws left after the history (never below 0), and the cell the history led to.
    static int32_t attemptsLeft(int32_t attempts, const std::string& history);
    static int32_t cellAfter(const std::string& history);
    // The whole local units the chip moves in a frame of `dtSeconds`: halves to the even one.
    static int32_t frameStep(double dtSeconds, float speed);

    // Back on cell 1, standing.
    void reset();
    // With `num` above 0 the chip's cell becomes `num`; the chip is put on its cell.
    void stepChip(int32_t num = 0);
    // The 0-based path markers of the `plus` steps ahead of the chip; those past `markers`
    // (the number of markers) are left out.
    std::vector<int32_t> wayMarkers(int32_t plus, int32_t markers) const;
    // A drive of `plus` cells, never past the finish; false (and no drive) when the chip would
    // not leave its cell.
    bool driveChip(int32_t plus);
    // One frame of the drive; true when the chip stopped on its end cell in this frame.
    bool frame(double dtSeconds);
    bool atFinish() const { return m_chipCurrent >= m_count; }

private:
    Point cell(int32_t c) const;
    bool hasCell(int32_t c) const { return c >= 1 && c <= static_cast<int32_t>(m_points.size()); }
    void stop(bool movedLeft);
};

// The race game bonus (game 7): the player throws the die while throws are left; the game
// server returns the throw, the pay of the cell reached and the bonus win, and the chip drives
// there. Its controls are kept as states the view draws. The steps after a throw run on the
// clock: the die shows the throw for 2.5 s, the path ahead is lit for 1.2 s, the chip drives.
class BVVSlotBonusRacegame : public BVVSlotBonusGame {
public:
    BVVSlotBonusRacegame();
    // The track with its numbered cells, path markers and chip, the die and its button, the
    // throws-left and win texts and the game-over panel, built with the kit (hidden).
    static std::shared_ptr<BVVSlotBonusRacegame> build(const Platform::BVNodePtr& parent);

    using Label = std::shared_ptr<Platform::BVLabel>;
    // The kit's drawing of the states below; empty when the bonus has no view.
    Platform::BVNodePtr m_trackNode, m_chipNode, m_scoreNode, m_dieNode, m_gameoverNode, m_infoNode;
    std::vector<Platform::BVNodePtr> m_cellNodes, m_wayNodes;
    std::shared_ptr<Game::Slots::BVGameButton> m_btn;
    Label m_lblAttempts, m_lblWin, m_lblAttemptsTitle, m_lblWinTitle, m_lblScore, m_lblDie, m_lblGameover;

    BVSlotRaceTrack m_track;
    // Throws per bonus and the number of path markers, from the view asset.
    int32_t m_attempts = 5;
    int32_t m_markers = 0;

    int32_t m_attemptsCurrent = 0;
    int32_t m_diceRes = 0;
    int64_t m_curCellWin = 0;
    int64_t m_win = 0;

    // What the view shows.
    std::string m_txtAttempts, m_txtWin, m_txtAttemptsTitle, m_txtWinTitle, m_score, m_gameoverText;
    bool m_btnShown = false, m_chipShown = false, m_gameoverShown = false;
    // The die's state ("dice anim" rolling, else the throw's digits), the chip's celebration
    // ("ship_anim1" or none), and the path markers lit.
    std::string m_diceState, m_chipAnim;
    std::vector<bool> m_wayOn;
    // Test seam: the frame's seconds; the scene's when unset.
    std::function<double()> m_frameSeconds;

    // The dice button's operation.
    void dice();
    void frame(double dtSeconds);

protected:
    void idle() override;
    void open() override;
    void offer(const BVDataPtr& bonus) override;
    void history(const BVDataPtr& bonus) override;
    void make(const BVDataPtr& bonus) override;
    void leaving() override;
    void sceneUpdate() override;
    bool scenePerFrame() const override { return true; }

private:
    void diceAnim(int32_t num);
    void wayAnim(int32_t plus, bool on);
    void scoreAnim();
    void buttonAnim();
    void gameOver();
    void gameEnd();
    void play(const std::string& clip, bool prevStop = false);
    void fit();
    void draw();
    BonusFit m_fit;
    int32_t m_rollFrame = 0;
};

} // namespace BV::Slot::Bonus
