#pragma once
// BVVNardiFirstDice: the window of the first-roll duel. Each seat throws one die, the higher die
// moves first, equal dice throw again. It collects the server's first-roll offers and results for
// both sides (the first side is mine, or the left seat's when I watch, on die 1; the other on
// die 2), plays them on its own two dice in turn once a second, names the winner and closes
// itself three seconds later. While shown it holds the model's queues, so the game's first roll
// waits for it.
//
// It listens to its own dice only: the table's dice send the same events with the same ids.
// Hiding retires it (the modal manager destroys it with its schedules). Main thread only.

#include "game/framework/BVGameTypes.h"
#include "game/views/BVVGameModal.h"

#include "platform/scene/BVControls.h"
#include "platform/scene/BVTemplate.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace BV::Game::Board {
class BVVBoardDice;
}

namespace BV::Game::Nardi {

class BVMNardi;

class BVVNardiFirstDice : public BVVGameModal {
public:
    static constexpr const char* ClassName = "BVVNardiFirstDice";

    // The flags of one attempt of the duel.
    enum BVNardiFirstDiceState : int32_t {
        BVNardiFirstDiceStateNone = 0,
        BVNardiFirstDiceStateHighPriorityOffer = 2,
        BVNardiFirstDiceStateLowPriorityOffer = 4,
        BVNardiFirstDiceStateHighPriorityTurn = 8,
        BVNardiFirstDiceStateDice1Started = 16,
        BVNardiFirstDiceStateDice1Stopped = 32,
        BVNardiFirstDiceStateLowPriorityTurn = 64,
        BVNardiFirstDiceStateDice2Started = 128,
        BVNardiFirstDiceStateDice2Stopped = 256,
        BVNardiFirstDiceStateRetry = 512,
        BVNardiFirstDiceStateWin = 1024,
    };

    BVVNardiFirstDice() : BVVGameModal(ClassName) {}
    static Platform::BVTemplatePtr registerTemplate();

    void onAwake() override;
    void onShowModal() override;
    void onHideModal() override;
    void onHardBackButtonPress() override {}

    // ---- Offers and results
    void highPriorityOffer(const BVMGamePlacePtr& seat);
    void lowPriorityOffer(const BVMGamePlacePtr& seat);
    void highPriorityTurnWithValue(int32_t value, bool retry, const BVMGamePlacePtr& seat);
    void lowPriorityTurnWithValue(int32_t value, bool retry, const BVMGamePlacePtr& seat);
    // Entering a table in the middle of the duel.
    void setHighPriorityDiceWithValue(int32_t value, const BVMGamePlacePtr& seat);
    void setLowPriorityDiceWithValue(int32_t value, const BVMGamePlacePtr& seat);

    // ---- The state words
    void addToLastState(int32_t bits);
    void delFromLastState(int32_t bits);
    void setLastState(int32_t word);
    void addToFirstState(int32_t bits);
    void delFromFirstState(int32_t bits);
    void setFirstState(int32_t word);
    void clean();

    // The duel's clock, every second while shown.
    void onTimer2(const Common::BVEventPtr& e);
    void startRollingDice(const Common::BVEventPtr& e);
    void stopRollingDice(const Common::BVEventPtr& e);

    std::vector<int32_t> m_states;
    std::vector<int32_t> m_dice1Values, m_dice2Values;
    std::shared_ptr<Board::BVVBoardDice> m_dice1, m_dice2;
    BVMGamePlacePtr m_place1, m_place2;
    std::shared_ptr<Platform::BVLabel> m_title, m_title1, m_title2, m_message;
    float m_retryTime = 0.0f;
    float m_winTime = 0.0f;
    std::shared_ptr<BVMNardi> m_nardi;
    Platform::BVTemplatePtr m_diceTemplate;

private:
    // Which of my dice sent the event: 1, 2, or 0 for any other die.
    int32_t ownDie(const Common::BVEventPtr& e) const;
    void showWindow();
    void hideDice();
    std::string timerName() const;
    bool m_holding = false;
};

} // namespace BV::Game::Nardi
