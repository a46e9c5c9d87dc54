#pragma once
// The box bonus of the "slots_wd" machine (bonus 21): a board of closed boxes of which the
// player opens one at a time; each is empty or holds points, and the server says when the bonus
// is over. A box picked loses its button at once; the next offer's history shows it opened.
// Boxes named off the board are logged and skipped. Main thread only.

#include "game/slots/server/games/BVVSlotBonusTreasure.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace BV::Platform {
class BVOutline;
}

namespace BV::Slot::Bonus {

class BVVSlotBonusWD : public BVVSlotBonusBoard {
public:
    BVVSlotBonusWD();
    // `boxes` boxes with their animators and point texts, the win text and popup, on plain nodes.
    static std::shared_ptr<BVVSlotBonusWD> build(const Board::NodePtr& parent, int32_t boxes = 6);
    // The same drawn with the kit over the machine: the grid of boxes under the title, the win
    // at the bottom, the popup over the grid (hidden).
    static std::shared_ptr<BVVSlotBonusWD> buildKit(const Board::NodePtr& parent, int32_t boxes = 6);

    std::vector<Button> m_boxes;
    std::vector<std::shared_ptr<Platform::BVAnimator>> m_boxesContent;
    Label m_winText;
    std::shared_ptr<Platform::BVOutline> m_winTextOutline;
    Board::NodePtr m_winPopup, m_bgBonus;

    int32_t m_win = 0;
    std::vector<int32_t> m_historyPos, m_historyPoints;

    void selectBox(int32_t pos);
    void boxOpen(int32_t pos, int32_t points);
    void boxSet(int32_t pos, int32_t points);
    void onBoxOpen();
    void winPopUpEnable();
    void gameEnd();
    void flash() { lampStep(m_boxes); }

protected:
    void idle() override;
    void open() override;
    void offer(const BVDataPtr& bonus) override;
    void make(const BVDataPtr& bonus) override;
    void leaving() override;

private:
    void bind();
    void fit(const Platform::BVRect& r) override;
    Button box(int32_t pos) const;
    std::shared_ptr<Platform::BVAnimator> content(int32_t pos) const;
    void boxesEnable(bool on);
};

} // namespace BV::Slot::Bonus
