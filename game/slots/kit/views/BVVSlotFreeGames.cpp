/*
 * Keeps a free-game counter panel in step with the machine's events. The base class signs the
 * events, fills the labels and opens or closes the panel, and reads its numbers only through
 * virtual hooks. BVVSlotFreegame answers those hooks from the model of its slot, which it looks up
 * before the base starts listening. The counters and the win amount are written on different
 * events, so they do not change together.
 */
#include "game/slots/kit/views/BVVSlotFreeGames.h"

#include "game/slots/kit/BVES.h"
#include "game/slots/script/BVMSlotModel.h"
#include "game/slots/kit/BVMSlotUtil.h"
#include "game/slots/script/BVWSlot.h"
#include "platform/scene/BVNode.h"

namespace BV::Game::Slots {

namespace {
// Each label is optional: a template without one simply goes without that text.
void setText(const std::shared_ptr<Platform::BVLabel>& l, const std::string& t)
{
    if (l)
        l->setText(t);
}
} // namespace

void BVVSlotFreegame::onCreate()
{
    // A slot set beforehand is kept; otherwise the nearest ancestor node carrying a BVWSlot is
    // taken.
    if (m_slot.expired())
        for (auto p = node() ? node()->parent() : nullptr; p; p = p->parent())
            if (auto s = p->component<BVWSlot>()) {
                m_slot = s;
                break;
            }
    // The model is read once, here. Without a slot it stays null, the hooks then give 0 or false,
    // and the base handlers leave the numbers alone.
    if (auto s = m_slot.lock())
        m_model = s->m_modelSlot;
    BVVSlotFreegameBase::onCreate();
}

int32_t BVVSlotFreegame::freeroundAll() const { return m_model ? m_model->freeroundAll() : 0; }
int32_t BVVSlotFreegame::freeround() const { return m_model ? m_model->freeround() : 0; }
int32_t BVVSlotFreegame::multiplicator() const { return m_model ? m_model->multiplicator() : 0; }
int64_t BVVSlotFreegame::freeroundWin() const { return m_model ? m_model->freeroundWin() : 0; }
bool BVVSlotFreegame::isFirstRound() const { return m_model && m_model->isActionFirstFreespin(); }
bool BVVSlotFreegame::isBetAfterRound() const { return m_model && m_model->isActionBetAfterRound(); }

// ---------------------------------------------------------------- shared

void BVVSlotFreegameBase::onCreate()
{
    BVVTimed::onCreate();
    for (const auto* l : {&m_txtFreespinCurrent, &m_txtFreespinAll, &m_txtMulti, &m_txtWin})
        setText(*l, "");
    eventSign(BVES::eFreespinFirst, &BVVSlotFreegameBase::onFreespinFirst);
    eventSign(BVES::eFreespinResult, &BVVSlotFreegameBase::onFreespinResult);
    eventSign(BVES::eAnimPassive, &BVVSlotFreegameBase::onAnimPassive);
    eventSign(BVES::ePopupFreespinResult, &BVVSlotFreegameBase::onFeatureWin);
}

void BVVSlotFreegameBase::onRetire()
{
    eventUnsign(BVES::eFreespinFirst, &BVVSlotFreegameBase::onFreespinFirst);
    eventUnsign(BVES::eFreespinResult, &BVVSlotFreegameBase::onFreespinResult);
    eventUnsign(BVES::eAnimPassive, &BVVSlotFreegameBase::onAnimPassive);
    eventUnsign(BVES::ePopupFreespinResult, &BVVSlotFreegameBase::onFeatureWin);
    cancelAll();
    BVVTimed::onRetire();
}

void BVVSlotFreegameBase::write(int32_t current)
{
    // Without a model the labels keep their text, so a panel opened by onFreespinFirst stays
    // blank.
    if (!hasModel())
        return;
    setText(m_txtFreespinCurrent, std::to_string(current));
    setText(m_txtFreespinAll, std::to_string(freeroundAll()));
    setText(m_txtMulti, std::to_string(multiplicator()));
}

void BVVSlotFreegameBase::onFreespinFirst(const Common::BVEventPtr&)
{
    BVES::Log("onFreespinFirst");
    show();
    write(1);
}

void BVVSlotFreegameBase::onFreespinResult(const Common::BVEventPtr&)
{
    // The first round belongs to onFreespinFirst, which has its own fixed 1 to write.
    if (!hasModel() || isFirstRound())
        return;
    show();
    // After the last round the current number is copied from the total label instead of being
    // worked out from the model, so a total of 10 reads 10 of 10. The total and multiplier labels
    // are not rewritten.
    if (isBetAfterRound()) {
        if (m_txtFreespinCurrent && m_txtFreespinAll)
            m_txtFreespinCurrent->setText(m_txtFreespinAll->text());
    } else
        write(freeroundAll() - freeround());
}

void BVVSlotFreegameBase::onAnimPassive(const Common::BVEventPtr&)
{
    if (isShow() && hasModel())
        setText(m_txtWin, BVMSlotUtil::points(freeroundWin(), true));
}

void BVVSlotFreegameBase::_setShow(bool b)
{
    BVVTimed::_setShow(b);
    // The covered part always takes the opposite state, so it returns as soon as the panel is
    // hidden.
    if (m_covered)
        m_covered->setActive(!b);
}

void BVVSlotFreegameBase::onFeatureWin(const Common::BVEventPtr&) { hidePopup(); }

void BVVSlotFreegameBase::hidePopup()
{
    // A panel that is not showing returns before cancelAll, so this call leaves its delayed calls
    // pending; onRetire cancels them in any case.
    if (isRetire() || !isShow())
        return;
    hide();
    cancelAll();
}

} // namespace BV::Game::Slots
