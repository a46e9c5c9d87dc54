#pragma once
// BVVRouletteBetSpace: one bet position of the board, a cell that takes presses: it checks and
// sends my stake requests (the minimum against the clicked chip, the room left on the position,
// the balance), lights itself and the numbers it covers under the pointer, and when the wheel stops it pays its stakes or gives them to the house.
// BVVRouletteChipStack: the chips over the cell: my stake as its pile of chips (the greedy
// breakdown, dearest at the bottom) with my total, the other seats' as a chip in the first such seat's colour with their total (no
// amount where the table hides bets); during a win display they multiply and fly to my winnings
// point and to the other seats, losers to the house. Flights keep real time; the delays before
// them are game time.

#include "games/roulette/BVMRoulette.h"
#include "games/roulette/BVMRouletteDescription.h"

#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "ui/view/BVVObject.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace BV::Game::Roulette {

class BVVRoulette;
class BVVRouletteChipStack;

class BVVRouletteBetSpace : public Views::BVVObject, public Platform::BVPointerHandler {
public:
    BVVRouletteBetSpace() : BVVObject("BVVRouletteBetSpace") {}

    // The pointer over the cell: its highlight where a press would stake (or, in delete mode,
    // take back); off when it leaves.
    void onPointerEnter(const Platform::BVPointerEvent&) override;
    void onPointerExit(const Platform::BVPointerEvent&) override;
    // This cell's highlight and that of every number it covers.
    void highlightPosition(bool on);

    void create(BVVRoulette* view, const std::shared_ptr<BVMRoulette>& model);
    void onRetire() override;
    void onChangeState(const Common::BVEventPtr& event);
    void onWheelStop(const Common::BVEventPtr& event);
    // The position's staked total when it wins, else 0.
    int64_t flightOfChips(int32_t number);
    // A press on the cell: the checks, then the request.
    void click();
    void addStakeForMyPlace();
    void addStakeForOtherPlace();

    int32_t m_id = 0;
    const BVMRoulettePosition* m_position = nullptr;
    std::vector<int32_t> winningNumbers{1};
    std::shared_ptr<BVVRouletteChipStack> m_chipStack;
    std::weak_ptr<BVMRoulette> m_model;
    BVVRoulette* m_view = nullptr;
    BVMRouletteDescriptionPtr m_desc;
    std::shared_ptr<Platform::BVButton> m_button;
    Platform::BVNodePtr m_hover;
};

class BVVRouletteChipStack : public Views::BVVObject {
public:
    // My pile: at most this many chips, each this share of a chip higher than the one below.
    static constexpr size_t kMaxOwnChips = 10;
    static constexpr float kPileStep = 0.12f;

    BVVRouletteChipStack() : BVVObject("BVVRouletteChipStack") {}

    void initStack(BVVRoulette* view, const std::shared_ptr<BVMRoulette>& model, int32_t posId);
    void onRetire() override;
    void setValueMy(int32_t multi);
    void setValueOther(int32_t multi);
    void onStakesDel(const Common::BVEventPtr& event);
    void onStakesDelAll(const Common::BVEventPtr& event);
    int64_t multiplyAndWinToPlayers(int32_t multiplier, int32_t index);
    void multiplyStakes();
    void flyToMy();
    void flyToOther();
    void flyToCasino();
    void placeMaker();
    void clear();
    // Redraws at the cell's new size when the screen changed.
    void redraw();
    // Where my fifth and later winners land from the winnings point (pixels, by rank).
    static Platform::BVVector2 winOffset(int32_t indexWin);

    int32_t m_posId = 0;
    std::weak_ptr<BVMRoulette> m_model;
    BVVRoulette* m_view = nullptr;
    bool m_hideBet = false;
    int32_t m_valueMy = 0;
    int64_t m_valueOtherUp = 0;
    int32_t m_multiplier = 1;
    int32_t m_indexWin = 0;
    int64_t m_total = 0;
    float m_cellWidth = 0.0f;
    // The chips drawn: mine, the others', the winning marker.
    Platform::BVNodePtr m_chipMy, m_chipOther, m_marker;
    std::shared_ptr<Platform::BVLabel> m_labelMy, m_labelOther;
    // What the last flights aimed at (tests read them).
    std::vector<Platform::BVVector2> m_flights;

private:
    Platform::BVNodePtr chip(const std::string& name, const std::string& sprite, const std::string& text,
                             float shift, std::shared_ptr<Platform::BVLabel>* label);
    void showCell();
    void dropAmount(std::shared_ptr<Platform::BVLabel>& label);
    void fly(const Platform::BVNodePtr& chip, Platform::BVVector2 targetWorld, float duration, float delay);
};

} // namespace BV::Game::Roulette
