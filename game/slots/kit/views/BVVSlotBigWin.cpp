/*
 * Runs one timed win show: the bigwin event opens it, and a clip end or a failed start closes it
 * through the same onAnimEnd. m_isAnim links the two halves, being true from the event until the
 * end is handled, so clip ends outside a show are ignored. Retiring lowers it without sending the
 * end event.
 */
#include "game/slots/kit/views/BVVSlotBigWin.h"

#include "core/BVEvent.h"
#include "game/slots/kit/BVES.h"
#include "game/slots/script/BVMSlotModel.h"
#include "game/slots/kit/BVMSlotUtil.h"
#include "game/slots/script/BVWSlot.h"
#include "platform/scene/BVNode.h"

namespace BV::Game::Slots {

void BVVSlotBigwin::onCreate()
{
    BVVObject::onCreate();
    if (auto n = node())
        m_animator = n->component<Platform::BVAnimator>();
    m_isAnim = false;
    if (m_animator) {
        auto token = this->token();
        // The token is captured by value, so once it has expired the listener stops before it
        // reads anything through `this`.
        m_animator->onClipEnd.add([token, this](const std::string& state) {
            if (!token.expired() && m_isAnim && state == stateBigwin)
                onAnimEnd();
        });
    }
    eventSign(BVES::eAnimBigwin, &BVVSlotBigwin::onAnimBigwin);
}

void BVVSlotBigwin::onRetire()
{
    m_isAnim = false;
    BVVObject::onRetire();
}

void BVVSlotBigwin::onAnimBigwin(const Common::BVEventPtr& e)
{
    auto r = e ? e->dataAs<BVMSlotSpinResultBase>() : nullptr;
    show();
    m_isAnim = true;
    playSound();
    if (m_txtWin)
        m_txtWin->setText(winText(r ? r->win() : 0));
    if (!m_animator || !m_animator->play(stateBigwin)) {
        logErr("big win: no \"bigwin\" state to play; the show ends at once");
        onAnimEnd();
    }
}

void BVVSlotBigwin::playSound()
{
    if (auto slot = m_slot.lock())
        slot->play("bigwin");
}

std::string BVVSlotBigwin::winText(int64_t win) const
{
    return BVMSlotUtil::points(win, false) + " " + localizable("slots.views.points", "points");
}

void BVVSlotBigwin::onAnimEnd()
{
    // Hidden, its animator stops with it.
    m_isAnim = false;
    hide();
    // Sent last, so whoever reacts to it finds isAnim() false and the view already told to hide.
    eventSend(BVES::eAnimBigwinEnd);
}

} // namespace BV::Game::Slots
