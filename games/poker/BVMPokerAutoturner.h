#pragma once
// BVMPokerAutoturner: the automatic action the user pre-selected for the own seat, and the
// betting round it needs to decide (the highest bet of another seat, the big blind while
// nobody bet more). One per own seat model, which owns it: nothing of it is process-wide.

#include "game/framework/BVMGameObject.h"

#include <cstdint>
#include <memory>

namespace BV::Game::Poker {
class IBVVPokerPlaceMy;
namespace Place {

class BVMPokerPlaceMy;

class BVMPokerAutoturner : public BVMGameObject {
public:
    enum BVPokerAutoTurn : int32_t {
        AUTO_NONE = 0,
        AUTO_FOLD = 1,
        AUTO_CALLBB_FOLD = 2,
        AUTO_CALL_FOLD = 3,
        AUTO_CHECK_FOLD = 4,
        AUTO_CHECK = 5,
        AUTO_CHECK_CALL = 6,
        AUTO_RAISE_ANY = 7,
        AUTO_ALL_IN = 8,
    };

    explicit BVMPokerAutoturner(BVMPokerPlaceMy* model) : BVMGameObject("BVMPokerAutoturner"), m_model(model) {}

    void autoFoldSelect() { select(AUTO_FOLD); }
    void autoCallBBFoldSelect() { select(AUTO_CALLBB_FOLD); }
    void autoCallFoldSelect();
    void autoCheckFoldSelect() { select(AUTO_CHECK_FOLD); }
    void autoCheckSelect() { select(AUTO_CHECK); }
    void autoCheckCallSelect() { select(AUTO_CHECK_CALL); }
    void autoRaiseAnySelect() { select(AUTO_RAISE_ANY); }
    void autoAllinSelect() { select(AUTO_ALL_IN); }
    void autoDeselect();

    // ---- The betting round as the seat views show it
    void turnWithBet(int64_t bet);
    // Never lowers a higher bet already seen; the blind counts only while nobody bet more.
    void turnWithBigBlind(int64_t bb);
    void turnNewRound();

    void autoTurnMake();
    void autoFold();
    void autoCallBBFold();
    void autoCallFold();
    void autoCheckFold();
    void autoCheck();
    void autoCheckCall();
    void autoRaiseAny();
    void autoAllin();

    BVMPokerPlaceMy* m_model = nullptr;
    std::weak_ptr<IBVVPokerPlaceMy> m_view;
    bool m_autoTurnSelected = false;
    BVPokerAutoTurn m_autoTurn = AUTO_NONE;
    int64_t m_lastBet = 0;
    int64_t m_callLimit = 0;
    int64_t m_bb = 0;

private:
    void select(BVPokerAutoTurn turn)
    {
        m_autoTurn = turn;
        m_autoTurnSelected = true;
    }
};

} // namespace Place
} // namespace BV::Game::Poker
