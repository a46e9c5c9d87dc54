/*
 * Keeps a label in step with the session's balance. Starting writes the first value and schedules
 * a repeating event; each tick reads the session again and rewrites the text; destroying the scene
 * object ends both the subscription and the schedule. The label is optional, and the balance is
 * tracked without it.
 */
#include "bank/BalanceManager.h"

#include "bank/BVBankFormat.h"

#include "bank/BVBankHost.h"
#include "platform/scene/BVGraphics.h"
#include "session/BVSession.h"

#include "core/BVCommon.h"
#include "core/BVRuntime.h"

namespace {
// The runtime's slots are keyed by type: the instance sits in a holder of its own.
struct BalanceManagerSlot {
    BalanceManager* instance = nullptr;
};

std::shared_ptr<BalanceManagerSlot> slot()
{
    return BV::Common::BVRuntime::current().slotOr<BalanceManagerSlot>(
        [] { return std::make_shared<BalanceManagerSlot>(); });
}
} // namespace

BalanceManager* BalanceManager::getInstance() { return slot()->instance; }

int64_t BalanceManager::sessionBalance()
{
    auto h = BV::Modules::Bank::BVBankHost::current();
    auto s = h ? h->session() : nullptr;
    // Without a host or a session the balance reads as 0, which is shown as an amount, not as a
    // blank.
    return s ? s->balance() : 0;
}

void BalanceManager::onStart()
{
    BVVObject::onStart();
    // The latest start wins. If A starts and then B, destroying A leaves B in place, because
    // sceneDestroy clears the slot only when it holds the label being destroyed.
    slot()->instance = this;
    balance = sessionBalance();
    if (balanceText)
        balanceText->setText(text());
    const std::string name = uniqueEvent("BalanceManagerUpdate");
    eventSign(name, &BalanceManager::onTick);
    eventSchedule(name, 0, 500, 500);
}

void BalanceManager::sceneDestroy()
{
    eventUnsignAll();
    eventUnscheduleAll();
    // A destroyed label must not stay reachable: the instance is a plain pointer.
    if (auto s = slot(); s->instance == this)
        s->instance = nullptr;
    BVVObject::sceneDestroy();
}

void BalanceManager::onTick(const BV::Common::BVEventPtr&) { updataBalance(); }

void BalanceManager::updataBalance()
{
    balance = sessionBalance();
    // A negative balance blanks the label on a tick; 0 is still written.
    if (balanceText)
        balanceText->setText(balance < 0 ? std::string() : text());
}

std::string BalanceManager::text() const
{
    return whole ? BV::Modules::Bank::BVBankFormat::whole(balance) : BV::Common::BVCommon::moneyFormatted3(balance);
}
