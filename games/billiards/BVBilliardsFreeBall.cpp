/*
 * Waits for an offer that allows a free ball and, after the delay, sends the refusal as an
 * ordinary eTurnSend record. One scheduled event, m_answerEvent, holds the waiting answer, and the
 * handlers for offers and sent turns cancel it.
 */
#include "games/billiards/BVBilliardsFreeBall.h"

#include "core/BVData.h"
#include "core/BVEvent.h"
#include "games/billiards/BVBilliardsWire.h"
#include "games/billiards/BVEB.h"
#include "games/billiards/BVMBilliardsParam.h"

#include <cstdio>

namespace BV::Game::Billiards {

BVBilliardsFreeBall::BVBilliardsFreeBall(std::function<int32_t()> myUserId)
    : BVObject("BVBilliardsFreeBall"), m_myUserId(std::move(myUserId))
{
    // The object's address makes the event name unique among living instances, so one does not
    // trigger or cancel another's answer.
    char name[64];
    std::snprintf(name, sizeof name, "/event/billiards/free_ball/%p", static_cast<void*>(this));
    m_answerEvent = name;
}

bool BVBilliardsFreeBall::onCreate()
{
    eventSign(BVEB::eTurnOffer, &BVBilliardsFreeBall::onTurnOffer);
    eventSign(m_answerEvent, &BVBilliardsFreeBall::onAnswer);
    eventSign(BVEB::eTurnSend, &BVBilliardsFreeBall::onTurnSend);
    return true;
}

void BVBilliardsFreeBall::onDestroy()
{
    eventUnschedule(m_answerEvent);
    eventUnsign(BVEB::eTurnSend, &BVBilliardsFreeBall::onTurnSend);
    eventUnsign(m_answerEvent, &BVBilliardsFreeBall::onAnswer);
    eventUnsign(BVEB::eTurnOffer, &BVBilliardsFreeBall::onTurnOffer);
}

void BVBilliardsFreeBall::onTurnOffer(const Common::BVEventPtr& e)
{
    // Cancelled before any check, so an offer to another seat or one without a free ball also ends
    // a waiting answer.
    eventUnschedule(m_answerEvent);
    auto user = e ? e->dataAs<Common::BVData>() : nullptr;
    if (!user || !BVMBilliardsParam::isGameSnooker() || !user->isAttr("turn.snooker_after_foul"))
        return;
    const int32_t me = m_myUserId ? m_myUserId() : 0;
    if (me == 0 || user->attrInt("id") != me)
        return;
    eventSchedule(m_answerEvent, 1, 0, kDelayMs);
}

void BVBilliardsFreeBall::onAnswer(const Common::BVEventPtr&)
{
    eventSend(BVEB::eTurnSend, freeBallAnswer());
}

void BVBilliardsFreeBall::onTurnSend(const Common::BVEventPtr&) { eventUnschedule(m_answerEvent); }

} // namespace BV::Game::Billiards
