#pragma once
// The two pick bonuses. Treasuryfind (bonus 8): a row of cells; the player picks one, sees the
// treasure and win behind it, then collects that win or declines it and picks again while
// attempts remain. Treasure (bonus 3): a grid of boxes, each empty, with points or with extra
// attempts, opened until the attempts are used up. The server decides every content; both run
// the lamp over their buttons every 0.5 s. Entries naming a place off the board are logged and
// skipped. Main thread only.

#include "game/slots/server/games/BVSlotServerBonusKit.h"
#include "game/slots/server/games/BVVSlotGameBase.h"
#include "platform/scene/BVSprite.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace BV::Platform {
class BVAnimator;
class BVImageGraphic;
class BVLabel;
class BVNode;
} // namespace BV::Platform
namespace BV::Game::Slots {
class BVGameButton;
}

namespace BV::Slot::Bonus {

// A board bonus drawn on plain nodes or with the kit (`m_kit`): the kit's screen is laid out
// again on each frame its size has changed.
class BVVSlotBonusBoard : public BVVSlotBonusGame {
public:
    using BVVSlotBonusGame::BVVSlotBonusGame;
    using Button = Board::Button;
    using Label = Board::Label;

protected:
    // A press of `b` runs `op` while the bonus is not retired and `offered()` holds (always
    // without it).
    void onPress(const Button& b, std::function<void()> op, std::function<bool()> offered = nullptr);
    void sceneUpdate() override;
    bool scenePerFrame() const override { return m_kit; }
    // The kit's screen laid out in `r`, the component node's own rectangle.
    virtual void fit(const Platform::BVRect& r) = 0;
    bool m_kit = false;

private:
    BonusFit m_fit;
};

class BVVSlotBonusTreasuryfind : public BVVSlotBonusBoard {
public:
    BVVSlotBonusTreasuryfind();
    // A row of `cells` cells, the collect and decline buttons, the counter and the game-over
    // panel, on plain nodes (hidden).
    static std::shared_ptr<BVVSlotBonusTreasuryfind> build(const Board::NodePtr& parent, int32_t cells = 5);
    // The same drawn with the kit over the machine: the row of cells under the title and the
    // attempts counter, the two buttons at the bottom, the game-over panel over the row (hidden).
    static std::shared_ptr<BVVSlotBonusTreasuryfind> buildKit(const Board::NodePtr& parent, int32_t cells = 5);

    // The cells, then the two buttons closing the lamp list.
    std::vector<Button> m_buttons;
    std::vector<Board::Image> m_treasureImage;
    std::vector<Platform::BVSpritePtr> m_treasureSprite;
    std::vector<Label> m_scores;
    Button m_btnCollect, m_btnDecline;
    Label m_txtAttempts, m_txtAttemptsTitle;
    Board::NodePtr m_gameover;
    int32_t m_attempts = 3;
    int32_t m_min = 0, m_max = 10;

    int32_t m_attemptsCurrent = 0;
    bool m_isSelect = false, m_isCollect = false, m_isDecline = false;
    int32_t m_pos = 0;
    int32_t m_win = 0;
    int64_t m_bet = 0;

    int32_t cells() const { return static_cast<int32_t>(m_buttons.size() >= 2 ? m_buttons.size() - 2 : 0); }
    // The treasure's size 1..5 from the pick's win against the bet.
    static int32_t treasureSize(int64_t win, int64_t bet, int32_t min, int32_t max);

    void selectCell(int32_t pos);
    void collect();
    void decline();
    void animCell(float start, int32_t pos, int32_t win);
    void animScore(int32_t pos, int32_t win);
    void gameOver();
    void gameEnd();
    void flash() { lampStep(m_buttons); }

protected:
    void idle() override;
    void open() override;
    void offer(const BVDataPtr& bonus) override;
    void history(const BVDataPtr& bonus) override;
    void make(const BVDataPtr& bonus) override;
    void leaving() override;

private:
    void bind();
    void fit(const Platform::BVRect& r) override;
    // The history's (cell, win) pairs on the board.
    std::vector<std::pair<int32_t, int32_t>> historyOf(const BVDataPtr& bonus) const;
    Button cell(int32_t pos) const;
    void cellsEnable(bool on);
    std::string handle() const;
};

class BVVSlotBonusTreasure : public BVVSlotBonusBoard {
public:
    BVVSlotBonusTreasure();
    // A grid of `boxes` boxes with their contents, the texts and the win popup, on plain nodes.
    static std::shared_ptr<BVVSlotBonusTreasure> build(const Board::NodePtr& parent, int32_t boxes = 9);
    // The same drawn with the kit over the machine: the grid under the title and the head line,
    // the attempts and win figures at the bottom, the popup over the grid (hidden).
    static std::shared_ptr<BVVSlotBonusTreasure> buildKit(const Board::NodePtr& parent, int32_t boxes = 9);

    std::string m_handle;
    std::vector<Button> m_boxes;
    std::vector<Board::Image> m_boxesContent;
    // [0] empty, [1] points, [2] extra attempts.
    std::vector<Platform::BVSpritePtr> m_contentSprite;
    Label m_headText, m_roundText, m_winText;
    Board::NodePtr m_winPopup, m_bdBonus;

    std::vector<Button> m_buttons;
    int32_t m_attempts = 3;
    int32_t m_rounds = 0;
    int32_t m_win = 0;
    std::vector<int32_t> m_historyPos, m_historyPoints, m_historyPlus;

    void selectBox(int32_t pos);
    void winPopUpEnable();
    void gameEnd();
    void flash() { lampStep(m_buttons); }

protected:
    void idle() override;
    void open() override;
    void offer(const BVDataPtr& bonus) override;
    void make(const BVDataPtr& bonus) override;
    void leaving() override;

private:
    void bind();
    void fit(const Platform::BVRect& r) override;
    void boxesEnable(bool on);
    void sprite(size_t box, size_t k);
};

} // namespace BV::Slot::Bonus
