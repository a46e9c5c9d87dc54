/*
 * Turns the slot events into one phase value and settles when the reels may stop. A spin start
 * clears two flags; the result and the stop request each set one, and the handler that finds the
 * other already set queues stopDecide, which enters Stopping and sends eStopping. The runtime's
 * record of the current state pairs a raw pointer with a weak life token, and the token has to be
 * checked before the pointer is used.
 */
#include "game/slots/kit/BVVSlotState.h"

#include "core/BVObject.h"
#include "core/BVRuntime.h"
#include "game/slots/kit/BVES.h"
#include "game/slots/kit/BVSlotValue.h"
#include "platform/scene/BVScene.h"

#include <memory>

namespace BV::Game::Slots {

namespace {
// The client's current state and the life token it handed out.
struct BVSlotStateCurrent {
    BVVSlotState* m_this = nullptr;
    std::weak_ptr<bool> m_alive;
};

BVSlotStateCurrent& current()
{
    return *Common::BVRuntime::current().slotOr<BVSlotStateCurrent>(
        [] { return std::make_shared<BVSlotStateCurrent>(); });
}
} // namespace

BVVSlotState::BVVSlotState() : BVVObject("BVVSlotState")
{
    auto& c = current();
    // An expired token means the state was destroyed, a false one that it was retired; in both
    // cases the stored pointer is left alone.
    if (auto alive = c.m_alive.lock(); c.m_this && alive && *alive)
        c.m_this->clear();
    c.m_this = this;
    c.m_alive = m_alive;
}

BVVSlotState::~BVVSlotState()
{
    auto& c = current();
    // A state replaced by a newer one may be destroyed later, and must not wipe its successor's
    // entry.
    if (c.m_this == this)
        c = {};
}

BVVSlotState* BVVSlotState::state()
{
    auto& c = current();
    auto alive = c.m_alive.lock();
    if (!c.m_this || !alive || !*alive)
        return nullptr;
    return c.m_this;
}

void BVVSlotState::onCreate()
{
    BVVObject::onCreate();
    eventSign(BVES::eSpinStart, &BVVSlotState::onSpinStart);
    eventSign(BVES::eSpinResultWait, &BVVSlotState::onResultWait);
    eventSign(BVES::eSpinResult, &BVVSlotState::onSpinResult);
    eventSign(BVES::eSpinStopWin, &BVVSlotState::onSpinStopWin);
    eventSign(BVES::eSpinStopLose, &BVVSlotState::onSpinStopLose);
    eventSign(BVES::eAnimPassive, &BVVSlotState::onAnimPassive);
    eventSign(BVES::eBonusStart, &BVVSlotState::onBonusStart);
    eventSign(BVES::eGambleStart, &BVVSlotState::onGambleStart);
    eventSign(BVES::eBonusEnd, &BVVSlotState::onBonusEnd);
    eventSign(BVES::eGambleEnd, &BVVSlotState::onGambleEnd);
    eventSign(BVES::eMatch3GambleResult, &BVVSlotState::onGambleEnd);
}

void BVVSlotState::onRetire()
{
    clear();
    // A retired state is no one's current state any more.
    *m_alive = false;
    BVVObject::onRetire();
}

// Mirrors onCreate pair by pair. An event signed there but not withdrawn here would still move the
// phase of a state that has been replaced.
void BVVSlotState::clear()
{
    eventUnsign(BVES::eSpinStart, &BVVSlotState::onSpinStart);
    eventUnsign(BVES::eSpinResultWait, &BVVSlotState::onResultWait);
    eventUnsign(BVES::eSpinResult, &BVVSlotState::onSpinResult);
    eventUnsign(BVES::eSpinStopWin, &BVVSlotState::onSpinStopWin);
    eventUnsign(BVES::eSpinStopLose, &BVVSlotState::onSpinStopLose);
    eventUnsign(BVES::eAnimPassive, &BVVSlotState::onAnimPassive);
    eventUnsign(BVES::eBonusStart, &BVVSlotState::onBonusStart);
    eventUnsign(BVES::eGambleStart, &BVVSlotState::onGambleStart);
    eventUnsign(BVES::eBonusEnd, &BVVSlotState::onBonusEnd);
    eventUnsign(BVES::eGambleEnd, &BVVSlotState::onGambleEnd);
    eventUnsign(BVES::eMatch3GambleResult, &BVVSlotState::onGambleEnd);
}

void BVVSlotState::onSpinStart(const Common::BVEventPtr&)
{
    // Both flags restart together, so a result left from the last spin cannot pair with this
    // spin's stop request.
    m_isSpinResult = false;
    m_isStopping = false;
    m_state = State::Spin;
}

void BVVSlotState::onResultWait(const Common::BVEventPtr&)
{
    m_isStopping = true;
    // If the result came first, this request completes the pair; if not, onSpinResult completes it
    // later.
    if (m_isSpinResult)
        stopDecision();
}

void BVVSlotState::onSpinResult(const Common::BVEventPtr&)
{
    m_isSpinResult = true;
    if (m_isStopping)
        stopDecision();
}

void BVVSlotState::onSpinStopWin(const Common::BVEventPtr&) { m_state = State::AnimActive; }
void BVVSlotState::onSpinStopLose(const Common::BVEventPtr&) { m_state = State::WinNone; }
void BVVSlotState::onAnimPassive(const Common::BVEventPtr&) { m_state = State::AnimPassive; }
void BVVSlotState::onBonusStart(const Common::BVEventPtr&) { m_state = State::BonusOrGamble; }
void BVVSlotState::onGambleStart(const Common::BVEventPtr&) { m_state = State::BonusOrGamble; }
void BVVSlotState::onBonusEnd(const Common::BVEventPtr&) { m_state = State::AfterGambleOrBonus; }
void BVVSlotState::onGambleEnd(const Common::BVEventPtr&) { m_state = State::AfterGambleOrBonus; }

void BVVSlotState::stopDecision()
{
    auto n = node();
    auto* scene = n ? n->scene() : nullptr;
    // With no scene there is no end of frame to wait for, so the decision is taken at once.
    if (!scene) {
        stopDecide();
        return;
    }
    // The queued call can outlive this object, so it carries the weak token and touches `self`
    // only while that still reads true.
    std::weak_ptr<bool> alive = m_alive;
    scene->atEndOfFrame([alive, self = this] {
        if (auto a = alive.lock(); a && *a)
            self->stopDecide();
    });
}

void BVVSlotState::stopDecide()
{
    // The phase is read when the queued call runs, so a bonus or gamble that began after queuing
    // cancels the stop.
    if (m_state == State::BonusOrGamble || isRetire())
        return;
    // Set before sending, so that a listener asking isStopping() during the event gets true.
    m_state = State::Stopping;
    eventSend(BVES::eStopping, slotBox(true));
}

} // namespace BV::Game::Slots
