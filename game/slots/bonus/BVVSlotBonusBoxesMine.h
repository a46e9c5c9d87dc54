#pragma once
// BVVSlotBonusBoxesMine (game 28): closed boxes the player opens one at a time; each holds a
// symbol with a prize or a mine. After a prize the player takes the win or opens another box;
// after a mine the take is gone and the script ends the bonus. A resumed bonus restores its
// opened boxes from the script's history. Boxes the script names that the screen does not have
// are logged and left alone. Main thread only.

#include "game/slots/bonus/BVVSlotBonusBase.h"

#include "platform/scene/BVControls.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace BV::Platform {
class BVGridLayoutGroup;
class BVLabel;
}

namespace BV::Game::Slots {

class BVVSlotBonusBoxesMine : public BVVSlotBonusBase, public IBVVSlotBonus {
public:
    BVVSlotBonusBoxesMine() : BVVSlotBonusBase("BVVSlotBonusBoxesMine", 28) {}
    static std::shared_ptr<BVVSlotBonusBoxesMine> build(const Platform::BVNodePtr& parent, int32_t count = 9);

    std::vector<std::shared_ptr<Platform::BVButton>> m_buttons;
    std::vector<Platform::BVNodePtr> m_outlines;
    std::vector<std::shared_ptr<Platform::BVLabel>> m_scores;
    // The states each box and its symbol were told to play, in order.
    std::vector<std::vector<std::string>> m_boxStates, m_symbolStates;
    std::shared_ptr<Platform::BVButton> m_btnTake;
    std::shared_ptr<Platform::BVLabel> m_textWin, m_txtTake, m_txtInfo;
    bool m_winEffect = false;
    // How long a box's prize animation runs before its win counts (seconds).
    double m_scoreTime = 1.0;
    std::function<int32_t()> m_hovered;

    std::vector<int32_t> m_historyPos;
    int32_t m_cellCurrent = 0, m_symbolCurrent = 0;
    int64_t m_winStep = 0, m_winSteps = 0;
    // From the entry's info: boxes and steps (0 when unread).
    int32_t m_infoBoxes = 0, m_infoSteps = 0;

    void bonusDataSet() override;
    void bonusStart();
    void onScriptStart(const Common::BVDataPtr& answer);
    void selectCell(int32_t cell);
    void onScriptCell(const Common::BVDataPtr& answer);
    void onTake();
    void onScriptTake(const Common::BVDataPtr& answer);
    void onScoreEnd(int64_t winStep);
    void pressEnable(bool b);
    void textWinSet();
    void flash();
    void bonusExit() override;
    bool isChoosable(int32_t cell) const;
    bool isLit(int32_t cell) const;

protected:
    void onCreate() override;
    void open() override { bonusStart(); }
    void sceneUpdate() override;
    bool scenePerFrame() const override { return true; }

private:
    int32_t count() const { return static_cast<int32_t>(m_buttons.size()); }
    void takeShow(bool on);
    void ending(double seconds);
    std::shared_ptr<Platform::BVGridLayoutGroup> m_grid;
    float m_fitCell = 0.0f;
};

} // namespace BV::Game::Slots
