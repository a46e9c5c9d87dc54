/*
 * Keeps a balance text in step with the host's balance and animates its changes. The show event
 * leads to balanceUpadate, which picks an animation from the win and the bet, while a session
 * update leads to onBalance, which reacts only to a rise in a resting state. Both either start
 * pulse, a chain of four steps driven by the text view's onScaleEnd, or write the number directly.
 * m_prevBalance links the two paths: balanceUpadate notes the balance there and onBalance compares
 * against it.
 */
#include "game/slots/kit/views/BVVSlotBalance.h"

#include "core/BVEvent.h"
#include "game/framework/IBVGameHost.h"
#include "game/slots/kit/BVES.h"
#include "game/slots/kit/BVMSlotUtil.h"
#include "game/slots/kit/BVSlotValue.h"
#include "game/slots/kit/BVVSlotState.h"
#include "game/slots/kit/BVVSlotTemplate.h"

namespace BV::Game::Slots {

namespace {
constexpr int32_t kEaseInOut = 3;

// Null when the label's node carries no view; the callers then write the balance without a pulse.
std::shared_ptr<Views::BVVObject> viewOf(const std::shared_ptr<Platform::BVLabel>& text)
{
    auto n = text ? text->node() : nullptr;
    return n ? n->component<Views::BVVObject>() : nullptr;
}
} // namespace

void BVVSlotBalance::create(const std::shared_ptr<BVWSlotBase>& slot)
{
    // Stored before the base creation because onCreate reads the machine and its balance text from
    // it.
    m_slot = slot;
    BVVObject::create();
}

int64_t BVVSlotBalance::sessionBalance()
{
    auto host = IBVGameHost::current();
    return host ? host->balance() : 0;
}

void BVVSlotBalance::onCreate()
{
    BVVObject::onCreate();
    if (auto n = node())
        m_animator = n->component<Platform::BVAnimator>();
    auto slot = m_slot.lock();
    m_prevBalance = 0;
    m_txtBalance = slot ? slot->m_txtBalance : nullptr;
    m_txtBalanceObj = viewOf(m_txtBalance);
    // Without a text no event is signed here; setTextFieldBalance signs them once it is given one.
    if (m_txtBalance)
        subscribe();
}

void BVVSlotBalance::subscribe()
{
    eventSign(BVES::eBalanceFromServerShow, &BVVSlotBalance::onBalanceFromServerShow);
    eventSign(BVES::eSessionBalanceUpdate, &BVVSlotBalance::onBalance);
}

void BVVSlotBalance::onRetire()
{
    eventUnsign(BVES::eBalanceFromServerShow, &BVVSlotBalance::onBalanceFromServerShow);
    eventUnsign(BVES::eSessionBalanceUpdate, &BVVSlotBalance::onBalance);
    BVVObject::onRetire();
}

void BVVSlotBalance::setTextFieldBalance(const std::shared_ptr<Platform::BVLabel>& text)
{
    m_txtBalance = text;
    m_txtBalanceObj = viewOf(text);
    if (text)
        subscribe();
}

void BVVSlotBalance::play(const char* state)
{
    if (m_animator)
        m_animator->play(state);
}

void BVVSlotBalance::clearAnim()
{
    play("empty");
}

void BVVSlotBalance::onBalanceFromServerShow(const Common::BVEventPtr& e)
{
    balanceUpadate(slotUnbox<std::string>(e ? e->m_data : nullptr));
}

void BVVSlotBalance::balanceUpadate(const std::string& size)
{
    auto slot = m_slot.lock();
    const int64_t win = slot ? slot->win() : 0;
    const int64_t bet = slot ? slot->betCurrent() : 0;
    // With a bet of 100, a win of 301 is big and 300 is still small. A large win outranks the size
    // "small", and a size alone is enough when there is no win.
    if (win > 3 * bet || size == "big")
        play("big");
    else if (win >= 1 || size == "small")
        play("small");
    else
        writeBalance();
    if (win > 0 || size == "big" || size == "small") {
        // A text that cannot pulse takes the new balance at once.
        if (m_txtBalanceObj)
            pulse(1);
        else
            writeBalance();
    }
    // Noted last so that a later session update with this same balance does not count as a rise in
    // onBalance.
    m_prevBalance = sessionBalance();
}

void BVVSlotBalance::onBalance(const Common::BVEventPtr&)
{
    auto* state = BVVSlotState::state();
    if (!state || !(state->isNone() || state->isAnimPassive() || state->isAfterGambleOrBonus()))
        return;
    if (m_prevBalance >= sessionBalance())
        return;
    play("big");
    if (m_txtBalanceObj)
        pulse(1);
    else
        writeBalance();
}

void BVVSlotBalance::writeBalance()
{
    // Integer division drops the remainder: 12345 is shown from 123.
    if (m_txtBalance)
        m_txtBalance->setText(BVMSlotUtil::points(sessionBalance() / 100, true));
}

void BVVSlotBalance::pulse(int32_t step)
{
    auto text = m_txtBalanceObj;
    if (!text || step > 4)
        return;
    // The weak reference lets the text outlive this view: a retired or destroyed view ends the
    // chain. Without a node it stays empty, so only the current step runs.
    std::weak_ptr<Views::BVVObject> weakSelf = std::static_pointer_cast<Views::BVVObject>(
        node() ? node()->component<BVVSlotBalance>() : nullptr);
    // Each step starts when the text's scaling of the step before has ended.
    text->onScaleEnd = [weakSelf, step](Views::BVVObject*) {
        if (auto self = std::static_pointer_cast<BVVSlotBalance>(weakSelf.lock()); self && !self->isRetire())
            self->pulse(step + 1);
    };
    // Scale goes to 0.7, 1.0, 1.2 and back to 1.0, alpha to 0.5, 0.1, 0.6 and 1.0. The number
    // changes in step 3, after the lowest alpha, and the last step drops the handler so that later
    // scalings of the text do not call pulse again.
    switch (step) {
    case 1:
        text->scaleTo(0.7f, 0.7f, 0.2f, 0.2f, kEaseInOut);
        text->alphaTo(0.5f, 0.2f, 0.2f);
        break;
    case 2:
        text->scaleTo(1.0f, 1.0f, 0.2f, 0.0f, kEaseInOut);
        text->alphaTo(0.1f, 0.2f, 0.2f);
        break;
    case 3:
        text->scaleTo(1.2f, 1.2f, 0.2f, 0.0f, kEaseInOut);
        text->alphaTo(0.6f, 0.2f, 0.2f);
        writeBalance();
        break;
    default:
        text->onScaleEnd = nullptr;
        text->alphaTo(1.0f, 0.2f, 0.0f);
        text->scaleTo(1.0f, 1.0f, 0.2f, 0.0f, kEaseInOut);
        break;
    }
}

} // namespace BV::Game::Slots
