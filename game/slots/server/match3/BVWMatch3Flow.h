#pragma once
// BVWMatch3Flow: what the machines' match-3 window does with a game, apart from drawing it: it
// opens on the engine's init, keeps the message line, the step counter and its own tally of the
// points (the opening win, each animated combination and the chest, in win units), follows the
// chest and the steps turned into bombs, and 5.6 s after the last turn closes the game and
// reports the tally to the machine. The tally is what is shown and reported; a difference from
// the server's score × point value is logged. Main thread only.

#include "core/BVObject.h"
#include "game/slots/server/match3/BVMMatch3Model.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace BV::Slot::Match3 {

class BVWMatch3Flow : public Common::BVObject {
public:
    static constexpr int64_t kExitDelayMs = 5600;

    explicit BVWMatch3Flow(std::shared_ptr<BVMMatch3Model> model);

    // Prepares a game; with 6 or 8 values (a locally started game) the engine starts from them.
    void initMatch3(const std::vector<int32_t>* param);
    void exit();
    void clear();

    // ---- Bus handlers
    void onMatch3Init(const Common::BVEventPtr& e);
    void onModelSwap(const Common::BVEventPtr& e);
    void onAnimCombStart(const Common::BVEventPtr& e);
    void onSteps(const Common::BVEventPtr& e);
    void onAnimChestEnd(const Common::BVEventPtr& e);
    void onInsteadStepsResult(const Common::BVEventPtr& e);
    void onAnimInsteadStepsBomb(const Common::BVEventPtr& e);
    void onAnimInsteadStepsBombEnd(const Common::BVEventPtr& e);
    void onAnimTurnEnd(const Common::BVEventPtr& e);
    void onExit(const Common::BVEventPtr& e);

    // ---- What the window shows
    const std::string& pointsText() const { return m_txtPoints; }
    int32_t step() const { return m_step; }
    int64_t points() const { return m_points; }
    int32_t stepInstead() const { return m_stepInstead; }
    bool isOpen() const { return m_open; }
    // Whether the counter's text has turned opaque white for the conversion.
    bool isStepsWhite() const { return m_stepsWhite; }

    // "1st", "2nd", "3rd", "4th" …
    static std::string ordinal(int32_t n);
    // points + " points. " + steps + " move." / " moves."
    static std::string pointsAndMoves(int64_t points, int32_t steps);

private:
    void pointsShow();
    bool signGame(bool sign);

    std::shared_ptr<BVMMatch3Model> m_model;
    std::string m_txtPoints;
    int64_t m_points = 0;
    int32_t m_step = 0;
    int32_t m_stepInstead = 0;
    bool m_open = false;
    bool m_stepsWhite = false;
};

} // namespace BV::Slot::Match3
