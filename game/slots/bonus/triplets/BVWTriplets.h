#pragma once
// BVWTriplets (bonus 21): the Triplets game over a script machine. The rules popup shows each
// colour's win at the machine's bet; Start asks the script for the board; the field scrolls for
// the record's time while the player taps triplets; then the triplets made go to the script,
// the result shows for 3 s and the machine gets the bonus back. It opens on the machine's bonus
// start itself, its record is built in, its steps carry "step" = "start" / "end", and its score
// is counted here. Main thread only.

#include "game/slots/bonus/BVVSlotBonusBase.h"
#include "game/slots/bonus/triplets/BVMTripletsModel.h"
#include "game/slots/bonus/triplets/BVVTripletsField.h"

#include <memory>
#include <string>
#include <vector>

namespace BV::Platform {
class BVButton;
class BVLabel;
} // namespace BV::Platform

namespace BV::Game::Slots::Triplets {

class BVWTriplets : public BVVSlotBonusBase, public IBVVSlotBonus {
public:
    static constexpr int32_t kId = 21;

    BVWTriplets() : BVVSlotBonusBase("BVWTriplets", kId) {}
    static std::shared_ptr<BVWTriplets> build(const Platform::BVNodePtr& parent);

    std::shared_ptr<BVVTripletsField> m_field;
    // The game of the current bonus (the machine's model is the frame's m_model).
    std::shared_ptr<BVMTripletsModel> m_game;
    Common::BVDataPtr m_modelData;
    int32_t m_time = 0;
    Platform::BVNodePtr m_popup;
    std::shared_ptr<Platform::BVLabel> m_txtInfo, m_txtScores, m_txtTimer;
    std::shared_ptr<Platform::BVButton> m_btnStart;
    std::vector<std::shared_ptr<Platform::BVLabel>> m_txtWins;

    void onBonusStart(const Common::BVEventPtr& e);
    void onClickStart();
    void onScriptBonusStart(const Common::BVDataPtr& answer);
    void onModelTriplet(const Common::BVEventPtr& e);
    void onTimer();
    void onScriptTripletsEnd(const Common::BVDataPtr& answer);
    void bonusExit() override;
    // The whole part of the score.
    int64_t resultWin() const override;
    int32_t gameTime() const;

    void sceneUpdate() override;

protected:
    void onCreate() override;
    void onRetire() override;
    // Opened by the machine's bonus start, not by the frame's init.
    void open() override {}

private:
    void timerText();
    void fit();
    float m_fitWidth = -1.0f, m_fitHeight = -1.0f;
};

} // namespace BV::Game::Slots::Triplets
