#pragma once
// BVVSlotState: the phase of the machine's spin, changed only by the slot events, and the
// moment the reels may start to stop: once both the spin result and the stop request have come
// since the spin start, at the end of that frame (unless a bonus or gamble began meanwhile).
// The last constructed state of a client is its current one; a state that has been retired
// (or destroyed) answers for nothing through state(). Main thread only.

#include "ui/view/BVVObject.h"

#include <cstdint>
#include <memory>

namespace BV::Game::Slots {

class BVVSlotState : public Views::BVVObject {
public:
    enum class State : int32_t {
        None = 0,
        Spin = 1,
        Stopping = 2,
        AnimActive = 3,
        AnimPassive = 4,
        WinNone = 5,
        BonusOrGamble = 6,
        AfterGambleOrBonus = 7,
    };

    // Clears the client's current state and becomes the current one, in None.
    BVVSlotState();
    ~BVVSlotState() override;

    // The client's current state, or none.
    static BVVSlotState* state();

    // Withdraws the subscriptions of onCreate.
    void clear();

    bool isNone() const { return m_state == State::None; }
    bool isSpin() const { return m_state == State::Spin; }
    bool isStopping() const { return m_state == State::Stopping; }
    bool isSpinOrStopping() const { return isSpin() || isStopping(); }
    bool isAnimActive() const { return m_state == State::AnimActive; }
    bool isAnimPassive() const { return m_state == State::AnimPassive; }
    bool isWinNone() const { return m_state == State::WinNone; }
    bool isGamble() const { return m_state == State::BonusOrGamble; }
    bool isBonus() const { return m_state == State::BonusOrGamble; }
    bool isAfterGambleOrBonus() const { return m_state == State::AfterGambleOrBonus; }

    State m_state = State::None;
    bool m_isSpinResult = false;
    bool m_isStopping = false;

protected:
    void onCreate() override;
    void onRetire() override;

private:
    // False once retired; gone with the object. The current slot and the end-of-frame call hold it weakly.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    void onSpinStart(const Common::BVEventPtr&);
    void onResultWait(const Common::BVEventPtr&);
    void onSpinResult(const Common::BVEventPtr&);
    void onSpinStopWin(const Common::BVEventPtr&);
    void onSpinStopLose(const Common::BVEventPtr&);
    void onAnimPassive(const Common::BVEventPtr&);
    void onBonusStart(const Common::BVEventPtr&);
    void onGambleStart(const Common::BVEventPtr&);
    void onBonusEnd(const Common::BVEventPtr&);
    void onGambleEnd(const Common::BVEventPtr&);
    // Queues the stop decision for the end of this frame.
    void stopDecision();
    void stopDecide();
};

} // namespace BV::Game::Slots
