/*
 * Counts down through a list of places on one repeating timer. Each delivery drops the front
 * entry, and when the new front is this chain's own place, the chain closes and runs its reaction.
 * The handler is subscribed at the first arming and kept until onDestroy, while the schedule
 * starts and ends with each countdown. Closing empties the subject but leaves the reaction set.
 */
#include "game/framework/BVGameCommandChain.h"

#include "core/BVEvent.h"

namespace BV::Game {

BVGameCommandChain::BVGameCommandChain(int32_t pid) : BVObject("BVGameCommandChain"), place(pid) {}

BVGameCommandChain::~BVGameCommandChain() = default;

std::string BVGameCommandChain::timeoutEvent() const
{
    // One chain per seat of this client; the name keeps two tables' chains apart.
    return uniqueEvent("voting_timeout");
}

void BVGameCommandChain::vote()
{
    voteWithResponsibles({0, 1, 2, 3, 4, 5, 6});
}

void BVGameCommandChain::voteWithResponsibles(const std::vector<int32_t>& responsibles)
{
    if (isDestroy())
        return;
    m_responsibles = responsibles;
    if (m_responsibles.empty()) {
        closeVoting();
        return;
    }
    if (!m_signed)
        m_signed = eventSign(timeoutEvent(), Common::BVAction::of(&BVGameCommandChain::onTimeout));
    logMsg("chain " + subject + " armed at place " + std::to_string(place));
    eventSchedule(timeoutEvent(), static_cast<int64_t>(m_responsibles.size()), kStepMs, 0);
}

bool BVGameCommandChain::closeVoting()
{
    subject.clear();
    return eventUnschedule(timeoutEvent());
}

bool BVGameCommandChain::isCounting()
{
    return eventIsSchedule(timeoutEvent());
}

void BVGameCommandChain::onTimeout(const Common::BVEventPtr&)
{
    if (m_responsibles.empty()) {
        closeVoting();
        return;
    }
    // The front goes before the check, so entry 0 is only a lead-in and place 0 would not act. For
    // place 3 the front becomes 1, 2, then 3: the third delivery acts.
    m_responsibles.erase(m_responsibles.begin());
    if (m_responsibles.empty()) {
        closeVoting();
        return;
    }
    if (m_responsibles.front() == place) {
        logMsg("chain " + subject + ": place " + std::to_string(place) + " acts");
        // The reaction may arm the chain again or destroy it: close first, run a copy.
        auto act = reaction;
        closeVoting();
        if (act)
            act();
    }
}

void BVGameCommandChain::onDestroy()
{
    eventUnsignAll();
    eventUnscheduleAll();
    m_signed = false;
    m_responsibles.clear();
    reaction = nullptr;
    subject.clear();
    BVObject::onDestroy();
}

} // namespace BV::Game
