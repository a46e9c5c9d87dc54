#pragma once
// The cannon bonus (bonus 13): a cannon at the bottom of the board follows the pointer and the
// player fires at one of the ships up to four times. The server decides each shot's win; the
// ball flies from the muzzle to the ship (a hit, its win shown on it) or into the water beside it
// (a miss, a splash). The win reaches the balance through the machine's own turn, so the bonus
// ends with 0, 5 s after the machine's next offer. Shots naming a target off the board are
// logged and skipped. Main thread only.

#include "game/slots/server/games/BVVSlotBonusTreasure.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace BV::Views {
class BVVObject;
}

namespace BV::Slot::Bonus {

class BVVSlotBonusTreasuryQuest : public BVVSlotBonusGame {
public:
    using Button = Board::Button;
    using Label = Board::Label;
    using Image = Board::Image;
    using View = std::shared_ptr<Views::BVVObject>;
    static constexpr int32_t kDirections = 13;

    BVVSlotBonusTreasuryQuest();
    // `targets` ships with their hit, splash, win text and placers, the 13 cannon drawings with
    // fuses and muzzles, the ball and the counter, on plain nodes (hidden).
    static std::shared_ptr<BVVSlotBonusTreasuryQuest> build(const Board::NodePtr& parent, int32_t targets = 4);
    // The same drawn with the kit over the machine: the counter under the title, the ships in a
    // row, the cannon at the bottom centre turning in its 13 directions, and the panel that
    // closes the bonus (hidden).
    static std::shared_ptr<BVVSlotBonusTreasuryQuest> buildKit(const Board::NodePtr& parent, int32_t targets = 4);

    std::vector<Button> m_buttons;
    std::vector<Image> m_buttonsAnim, m_watersAnim;
    std::vector<Label> m_wins;
    std::vector<View> m_placersShip, m_placersWater;
    std::vector<Board::NodePtr> m_guns, m_wicks;
    std::vector<View> m_placersGun;
    View m_gunBlock, m_ball;
    Label m_infoText;
    Board::NodePtr m_bgBonus;
    // Shown once the last shot is over: the sum of the hits.
    Board::NodePtr m_gameover;
    // The pointer on the screen: x, y up from the bottom edge, and the screen's width; false
    // while no pointer is known. Unset, the mouse's last position in the scene's input is read,
    // measured on this bonus's own rectangle.
    std::function<bool(float& x, float& y, float& width)> m_pointer;

    int32_t m_attempts = 4;
    int32_t m_attemptCurrent = 1;
    int32_t m_mousePos = 6;
    bool m_isResolveGunRotate = false;
    bool m_isReplace = false;
    bool m_isLastHit = false;
    int32_t m_pos = 0, m_win = 0;
    std::vector<int32_t> m_historyPos, m_historyPoints;

    // The cannon's direction 0..12 for a pointer at (x, y) on a screen `width` wide.
    static int32_t gunDirection(float x, float y, float width);

    void onBtnPress(int32_t pos);
    void gunRotate();
    void animCell();
    void animHit();
    void animWin();
    void afterHit();
    void writeInfoSteps();

protected:
    void idle() override;
    void open() override;
    void offer(const BVDataPtr& bonus) override;
    void make(const BVDataPtr& bonus) override;
    void leaving() override;
    void sceneUpdate() override;
    bool scenePerFrame() const override { return true; }

private:
    bool pointer(float& x, float& y, float& width) const;
    void fit();
    // Ship `pos`'s press aims there.
    void wire(const Button& b, int32_t pos);
    bool m_kit = false;
    BonusFit m_fit;
    float m_pivotY = 0.0f; // the cannon's pivot above the bottom edge
    Button target(int32_t pos) const;
    void targetsEnable(bool on);
    void gunShow(int32_t dir);
    void winShow(const Label& l, bool on) const;
    void onBallEnd();
    std::string text(const std::string& suffix, const std::string& empty) const;
};

} // namespace BV::Slot::Bonus
