#include "games/poker/BVMPokerAutoturner.h"

#include "games/poker/BVMPoker.h"
#include "games/poker/BVMPokerConvention.h"
#include "games/poker/BVMPokerPlace.h"
#include "games/poker/IBVVPokerPlace.h"

#include <algorithm>

namespace BV::Game::Poker::Place {

void BVMPokerAutoturner::autoCallFoldSelect()
{
    select(AUTO_CALL_FOLD);
    auto* p = m_model ? m_model->poker() : nullptr;
    // The limit is what a call costs now. With a top bet of 100 and mine at 20 it is 80; if the
    // top bet then rises to 150, autoCallFold compares 130 with 80 and folds.
    m_callLimit = (p ? p->betMax() : 0) - (m_model ? m_model->bet() : 0);
}

void BVMPokerAutoturner::autoDeselect()
{
    m_autoTurn = AUTO_NONE;
    m_autoTurnSelected = false;
}

void BVMPokerAutoturner::turnWithBet(int64_t bet)
{
    // The last bet never falls here, so a lower bet reported late changes nothing.
    m_lastBet = std::max(m_lastBet, bet);
    if (m_bb < m_lastBet)
        m_bb = 0;
}

void BVMPokerAutoturner::turnWithBigBlind(int64_t bb)
{
    // The blind is shown from the queue seconds after the state change, when a raise may
    // already have been seen: it must not take that raise back.
    if (m_lastBet > bb) {
        m_bb = 0;
        return;
    }
    m_lastBet = bb;
    m_bb = bb;
}

void BVMPokerAutoturner::turnNewRound()
{
    m_lastBet = 0;
    m_bb = 0;
}

void BVMPokerAutoturner::autoTurnMake()
{
    if (!m_autoTurnSelected)
        return;
    switch (m_autoTurn) {
    case AUTO_FOLD:
        autoFold();
        break;
    case AUTO_CALLBB_FOLD:
        autoCallBBFold();
        break;
    case AUTO_CALL_FOLD:
        autoCallFold();
        break;
    case AUTO_CHECK_FOLD:
        autoCheckFold();
        break;
    case AUTO_CHECK:
        autoCheck();
        break;
    case AUTO_CHECK_CALL:
        autoCheckCall();
        break;
    case AUTO_RAISE_ANY:
        autoRaiseAny();
        break;
    case AUTO_ALL_IN:
        autoAllin();
        break;
    case AUTO_NONE:
    default:
        return;
    }
    autoDeselect();
    if (auto v = m_view.lock())
        v->disableAllButtons();
}

void BVMPokerAutoturner::autoFold()
{
    if (m_model)
        m_model->turnFold();
}

void BVMPokerAutoturner::autoCallBBFold()
{
    if (!m_model)
        return;
    // Equal values mean no raise over the blind, so it calls. After a blind of 20 and a bet of 60,
    // m_bb is 0 and it folds.
    if (m_bb < m_lastBet)
        m_model->turnFold();
    else
        m_model->turnCall();
}

void BVMPokerAutoturner::autoCallFold()
{
    if (!m_model)
        return;
    if (m_lastBet - m_model->bet() > m_callLimit)
        m_model->turnFold();
    else
        m_model->turnCall();
}

void BVMPokerAutoturner::autoCheckFold()
{
    if (!m_model)
        return;
    if (m_lastBet < 1)
        m_model->turnCheck();
    else
        m_model->turnFold();
}

void BVMPokerAutoturner::autoCheck()
{
    if (m_model)
        m_model->turnCheck();
}

void BVMPokerAutoturner::autoCheckCall()
{
    if (!m_model)
        return;
    const int64_t bet = m_model->bet();
    if (m_lastBet > 0 && bet < m_lastBet) {
        // With a last bet of 100 and mine at 20, a balance of 81 calls, while 80 would be spent
        // entirely and goes all in.
        if (m_lastBet < bet + m_model->gameBalance())
            m_model->turnCall();
        else
            m_model->turnAllIn();
    } else {
        m_model->turnCheck();
    }
}

void BVMPokerAutoturner::autoRaiseAny()
{
    if (!m_model || !m_view.lock())
        return;
    auto* p = m_model->poker();
    const int64_t chip = p ? p->chipPrice() : 0;
    const int64_t step = (p && p->isLimitPoker() && p->m_round >= 3) ? 4 * chip : 2 * chip;
    const int64_t bet = m_model->bet();
    // With a last bet of 40, mine at 10 and a step of 10, the raise costs 40 + 10 - 10 = 40; a
    // balance of 39 goes all in instead.
    if (m_model->gameBalance() + bet < m_lastBet + step)
        m_model->turnAllIn();
    else if (m_lastBet != 0)
        m_model->turnRaise(m_lastBet + step - bet);
    else
        m_model->turnBet(step);
}

void BVMPokerAutoturner::autoAllin()
{
    if (m_model)
        m_model->turnAllIn();
}

} // namespace BV::Game::Poker::Place
