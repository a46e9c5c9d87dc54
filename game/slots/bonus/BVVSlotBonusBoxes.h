#pragma once
// BVVSlotBonusBoxes (game 25): a row of closed boxes the player opens one at a time; the
// script says what each holds, counts the boxes and ends the bonus. An opened box's win flies
// to the counter, which adds it on arrival; a highlight wanders over the boxes still closed.
// Boxes the script names in its history that the screen does not have are logged and skipped.
// Main thread only.

#include "game/slots/bonus/BVVSlotBonusBase.h"

#include "platform/scene/BVControls.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace BV::Platform {
class BVGridLayoutGroup;
class BVLabel;
}

namespace BV::Game::Slots {

class BVVSlotScore;

// One box of a pick screen, `cell` units square, under `grid`: its content label (node
// `contentName`) behind a lid button marked "?", and the lid's lamp outline, hidden.
struct BVSlotPickBox {
    Platform::BVNodePtr node;
    std::shared_ptr<Platform::BVLabel> content;
    std::shared_ptr<Platform::BVButton> lid;
    Platform::BVNodePtr outline;
    static BVSlotPickBox build(const Platform::BVNodePtr& grid, int32_t k, float cell, const char* contentName);
    // Box `cell` (from 1) of a row of lids: still closed and pressable; its lamp lit.
    static bool closed(const std::vector<std::shared_ptr<Platform::BVButton>>& lids, int32_t cell);
    static bool lit(const std::vector<Platform::BVNodePtr>& outlines, int32_t cell);
    // One step of the light over the closed lids: the box under the pointer (`hovered`, from 1;
    // 0 for none) keeps its lamp and puts the others out; else the light runs on to the next.
    static void lampStep(const std::vector<std::shared_ptr<Platform::BVButton>>& lids,
                         const std::vector<Platform::BVNodePtr>& outlines, int32_t hovered);
};

class BVVSlotBonusBoxes : public BVVSlotBonusBase, public IBVVSlotBonus {
public:
    BVVSlotBonusBoxes() : BVVSlotBonusBase("BVVSlotBonusBoxes", 25) {}
    // The boxes' screen under `parent` (hidden): title, counter, steps and `count` boxes.
    static std::shared_ptr<BVVSlotBonusBoxes> build(const Platform::BVNodePtr& parent, int32_t count = 9);

    std::vector<std::shared_ptr<Platform::BVButton>> m_boxes;
    // Each box's content: its label, and the states it was told to play, in order.
    std::vector<std::shared_ptr<Platform::BVLabel>> m_boxesContent;
    std::vector<std::vector<std::string>> m_contentStates;
    std::vector<Platform::BVNodePtr> m_outlines;
    std::vector<std::shared_ptr<BVVSlotScore>> m_flyScores;
    std::shared_ptr<Platform::BVLabel> m_textWin, m_textSteps;
    // Whether the counter blanks and shows the new total half a second after an arrival.
    bool m_winEffect = false;

    int32_t m_cell = 0;
    int64_t m_winSteps = 0;
    // Test seam: the box under the pointer (1-based), 0 for none.
    std::function<int32_t()> m_hovered;

    void bonusDataSet() override;
    void bonusStart();
    void onScriptStart(const Common::BVDataPtr& answer);
    void selectCell(int32_t cell);
    void onScriptCell(const Common::BVDataPtr& answer, int32_t cell);
    void onScoreEnd(int32_t cell, int64_t win);
    void textWinSet();
    void flash();
    void bonusExit() override;
    // Whether box n (1-based) is closed and can be opened, and whether its outline is lit.
    bool isClosed(int32_t cell) const;
    bool isLit(int32_t cell) const;
    // Lays `count` boxes of `grid` out in the room of `panel` between `top` and `bottom`; the
    // cell size (unchanged from `last` when the room is).
    static float fitGrid(const Platform::BVNodePtr& panel, Platform::BVGridLayoutGroup& grid, int32_t count, float top,
                         float bottom, float last);

protected:
    void onCreate() override;
    void open() override { bonusStart(); }
    void sceneUpdate() override;
    bool scenePerFrame() const override { return true; }

private:
    void play(int32_t cell, const std::string& state);
    void boxShow(int32_t cell, bool on);
    int32_t count() const { return static_cast<int32_t>(m_boxes.size()); }
    void fit();
    std::shared_ptr<Platform::BVGridLayoutGroup> m_grid;
    float m_fitCell = 0.0f;
};

} // namespace BV::Game::Slots
