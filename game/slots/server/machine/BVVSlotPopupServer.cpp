/*
 * Ties the shared message box, free-game panel and big-win show to a server-family machine. The
 * box and the panel keep a machine set on them or look for one above, then copy its model before
 * the shared creation code runs. The big win unpacks its machine from the creation context. The
 * message box also listens for bonus results from its creation until it retires.
 */
#include "game/slots/server/machine/BVVSlotPopupServer.h"

#include "core/BVEvent.h"
#include "game/slots/kit/BVES.h"
#include "game/slots/kit/BVMSlotUtil.h"
#include "game/slots/BVSlotMachines.h"
#include "game/slots/kit/BVSlotValue.h"
#include "game/slots/server/machine/BVWSlot.h"
#include "platform/scene/BVNode.h"

namespace BV::Slot::Slots {

using Game::Slots::BVES;
using Game::Slots::BVMSlotUtil;

// The search starts at the parent, so a machine on `n` itself is not found; a null node or no
// machine above gives null.
std::shared_ptr<BVWSlot> machineAbove(const Platform::BVNodePtr& n)
{
    for (auto p = n ? n->parent() : nullptr; p; p = p->parent())
        if (auto s = p->component<BVWSlot>())
            return s;
    return nullptr;
}

// ---------------------------------------------------------------- message box

void BVVSlotPopup::onCreate()
{
    if (m_slot.expired())
        m_slot = machineAbove(node());
    if (auto s = m_slot.lock())
        m_model = s->m_modelSlot;
    // The overrides that feed the base answer from m_model, and hasModel() is false until it is
    // set, so the model comes first.
    BVVSlotPopupBase::onCreate();
    eventSign(BVES::ePopupBonusResult, &BVVSlotPopup::onBonusWin);
}

void BVVSlotPopup::onRetire()
{
    eventUnsign(BVES::ePopupBonusResult, &BVVSlotPopup::onBonusWin);
    BVVSlotPopupBase::onRetire();
}

void BVVSlotPopup::linesShow(bool on)
{
    if (auto s = m_slot.lock())
        s->linesShow(on);
}

void BVVSlotPopup::onBonusWin(const Common::BVEventPtr& e)
{
    auto result = e ? e->dataAs<Game::Slots::BVMSlotBonusOrGambleResult>() : nullptr;
    if (!result || result->win() == 0)
        return;
    // Without a model handle() is empty, and the lookup is then made with an empty handle.
    if (!Game::Slots::slotMachine(handle()).popupBonusWin)
        return;
    linesShow(false);
    backs(false, true, false);
    message(localizable("slots.congratulations") + "\n" + localizable("slots.bonus_win") + "\n" +
            BVMSlotUtil::points(result->win(), false) + " " + localizable("slots.points"));
    closeAfter(5.0);
}

// ---------------------------------------------------------------- free-game panel

void BVVSlotFreegame::onCreate()
{
    if (m_slot.expired())
        m_slot = machineAbove(node());
    if (auto s = m_slot.lock())
        m_model = s->m_modelSlot;
    BVVSlotFreegameBase::onCreate();
}

// ---------------------------------------------------------------- big win

void BVVSlotBigwin::onCreate()
{
    auto c = context();
    if (auto boxed = std::dynamic_pointer_cast<Game::Slots::BVSlotValue<std::weak_ptr<BVWSlot>>>(c))
        m_slot = boxed->m_value;
    Game::Slots::BVVSlotBigwin::onCreate();
}

void BVVSlotBigwin::playSound()
{
    // If the machine is gone or has no sounds, the show simply plays silently.
    auto s = m_slot.lock();
    if (auto sounds = s ? s->m_sounds : nullptr)
        sounds->playBigwin();
}

std::string BVVSlotBigwin::winText(int64_t win) const { return std::to_string(win) + " points"; }

} // namespace BV::Slot::Slots
