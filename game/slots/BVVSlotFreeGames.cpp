/*
 * Drives the free-game panel from the machine's events: it opens on a free spin, shows the spin's
 * number, the total, the multiplier and the win, and closes on the pop-up result event. The
 * numbers come from the model, taken once from the owning machine at creation; without it they are
 * not written. The subscriptions made at creation are undone on retiring.
 */
#include "game/slots/BVVSlotFreeGames.h"

#include "game/slots/BVES.h"
#include "game/slots/BVMSlotModel.h"
#include "game/slots/BVMSlotUtil.h"
#include "game/slots/BVWSlot.h"
#include "platform/scene/BVNode.h"

namespace BV::Game::Slots {

namespace {
void setText(const std::shared_ptr<Platform::BVLabel>& l, const std::string& t)
{
    if (l)
        l->setText(t);
}
} // namespace

void BVVSlotFreegame::onCreate()
{
    BVVTimed::onCreate();
    // A machine not already set is searched for up the tree, from the parent on; the nearest one
    // is taken.
    if (m_slot.expired())
        for (auto p = node() ? node()->parent() : nullptr; p; p = p->parent())
            if (auto s = p->component<BVWSlot>()) {
                m_slot = s;
                break;
            }
    if (auto s = m_slot.lock())
        m_model = s->m_modelSlot;
    for (const auto* l : {&m_txtFreespinCurrent, &m_txtFreespinAll, &m_txtMulti, &m_txtWin})
        setText(*l, "");
    eventSign(BVES::eFreespinFirst, &BVVSlotFreegame::onFreespinFirst);
    eventSign(BVES::eFreespinResult, &BVVSlotFreegame::onFreespinResult);
    eventSign(BVES::eAnimPassive, &BVVSlotFreegame::onAnimPassive);
    eventSign(BVES::ePopupFreespinResult, &BVVSlotFreegame::onFeatureWin);
}

void BVVSlotFreegame::onRetire()
{
    eventUnsign(BVES::eFreespinFirst, &BVVSlotFreegame::onFreespinFirst);
    eventUnsign(BVES::eFreespinResult, &BVVSlotFreegame::onFreespinResult);
    eventUnsign(BVES::eAnimPassive, &BVVSlotFreegame::onAnimPassive);
    eventUnsign(BVES::ePopupFreespinResult, &BVVSlotFreegame::onFeatureWin);
    cancelAll();
    BVVTimed::onRetire();
}

void BVVSlotFreegame::write(int32_t current)
{
    if (!m_model)
        return;
    setText(m_txtFreespinCurrent, std::to_string(current));
    setText(m_txtFreespinAll, std::to_string(m_model->freeroundAll()));
    setText(m_txtMulti, std::to_string(m_model->multiplicator()));
}

void BVVSlotFreegame::onFreespinFirst(const Common::BVEventPtr&)
{
    BVES::Log("onFreespinFirst");
    show();
    write(1);
}

void BVVSlotFreegame::onFreespinResult(const Common::BVEventPtr&)
{
    // The first free spin is left to onFreespinFirst, which writes 1.
    if (!m_model || m_model->isActionFirstFreespin())
        return;
    show();
    // After the round the counter copies the total's label, ending on 10 of 10, say. Otherwise it
    // is a subtraction: 10 in all with freeround() at 7 writes 3.
    if (m_model->isActionBetAfterRound()) {
        if (m_txtFreespinCurrent && m_txtFreespinAll)
            m_txtFreespinCurrent->setText(m_txtFreespinAll->text());
    } else
        write(m_model->freeroundAll() - m_model->freeround());
}

void BVVSlotFreegame::onAnimPassive(const Common::BVEventPtr&)
{
    if (isShow() && m_model)
        setText(m_txtWin, BVMSlotUtil::points(m_model->freeroundWin(), true));
}

void BVVSlotFreegame::_setShow(bool b)
{
    // What m_covered holds shows exactly when the panel does not.
    BVVTimed::_setShow(b);
    if (m_covered)
        m_covered->setActive(!b);
}

void BVVSlotFreegame::onFeatureWin(const Common::BVEventPtr&) { hidePopup(); }

void BVVSlotFreegame::hidePopup()
{
    // A repeated event finds the panel hidden and changes nothing.
    if (isRetire() || !isShow())
        return;
    hide();
    cancelAll();
}

} // namespace BV::Game::Slots
