/*
 * Turns the seat's lock state into button, nick and icon flags for a view to draw, and button
 * touches into lockOn or lockOff on the game model. A settled change sets the flags, then the
 * icons, and only then runs the callback, so the view sees them agree. The blink steps the same
 * flags from a scheduled event, and its counter also decides what a red touch means.
 */
#include "games/domino/BVVDominoLocks.h"

#include "game/framework/BVGameCentralizedBase.h"
#include "game/framework/BVMGame.h"
#include "game/framework/BVMGameContext.h"
#include "game/framework/BVMGamePlace.h"
#include "game/framework/IBVVGame.h"
#include "game/framework/IBVVGamePlace.h"

#include "core/BVEvent.h"
#include "games/domino/BVMDomino.h"
#include "games/domino/BVMDominoPlace.h"

namespace BV::Game::Domino::Place {

BVVDominoLocks::~BVVDominoLocks()
{
    eventUnscheduleAll();
    eventUnsignAll();
}

// The seat's m_placeDomino must point here before this call: with a running game, locks() reaches
// back through it to setLock and setLockShow.
void BVVDominoLocks::start(BVMDominoPlaceMy* seat, const std::string& handle, bool gameRuns)
{
    m_seat = seat;
    eventSign(kAnimateEvent, &BVVDominoLocks::onLocksAnimate);
    m_titleEmpty = localizable("game.game_exit");
    if (handle == "domino_osel") {
        m_titleYellow = localizable("domino.game.unlock", "unlock");
        m_titleRed = localizable("domino.game.lock", "lock");
        // The blink's middle colour offers the lock; it gets words of its own, not a placeholder.
        m_titleGreen = localizable("domino.game.lock_offer", "Lock?");
    }
    m_white = false;
    showOnly(false, false, false);
    m_nick = true;
    if (gameRuns && m_seat)
        m_seat->locks();
}

void BVVDominoLocks::stop()
{
    locksStop();
    eventUnsignAll();
    m_seat = nullptr;
}

void BVVDominoLocks::showOnly(bool yellow, bool red, bool green)
{
    m_yellow = yellow;
    m_red = red;
    m_green = green;
}

void BVVDominoLocks::settle()
{
    m_nick = !m_yellow && !m_red;
    if (m_red)
        highlightLocks();
    else
        unhighlightLocks();
    changed();
}

void BVVDominoLocks::changed()
{
    if (m_onChange)
        m_onChange();
}

void BVVDominoLocks::setLock(bool lck, bool)
{
    locksStop();
    showOnly(!lck, lck, false);
    settle();
}

void BVVDominoLocks::setLockShow(bool lck, bool lckShow)
{
    showOnly(lckShow && !lck, lckShow && lck, false);
    settle();
}

void BVVDominoLocks::locksAnimate()
{
    m_animCount = 0;
    eventSchedule(kAnimateEvent, kSteps, kStepMs, kStepMs);
}

void BVVDominoLocks::locksStop()
{
    eventUnschedule(kAnimateEvent);
    m_animCount = 0;
}

void BVVDominoLocks::onLocksAnimate(const BV::Common::BVEventPtr&)
{
    // Steps count from 0. Red comes on at 1 and 7, green at 3 and 9, yellow at 5 and 11; even
    // steps change no flag, so a colour stays for two steps, 420 ms. Step 11 brings the count to
    // 12, which ends the blink with yellow left showing.
    const int32_t n = m_animCount++;
    switch (n) {
    case 1:
    case 7:
        showOnly(false, true, false);
        highlightLocks();
        m_nick = false;
        break;
    case 3:
    case 9:
        showOnly(false, false, true);
        m_nick = false;
        break;
    case 5:
    case 11:
        showOnly(true, false, false);
        unhighlightLocks();
        m_nick = false;
        break;
    default:
        break;
    }
    if (m_animCount >= kSteps)
        locksStop();
    changed();
}

void BVVDominoLocks::highlightLocks()
{
    m_lockIcons.clear();
    if (!m_seat || !m_seat->m_hand)
        return;
    for (const auto& b : m_seat->m_hand->bones())
        if (!b->isGap() && b->id() > 10 && b->value1() == b->value2() && m_seat->isActive(b))
            m_lockIcons.insert(b);
}

// Does not simply empty the set: bones whose own m_lock is set show their icon.
void BVVDominoLocks::unhighlightLocks()
{
    m_lockIcons.clear();
    if (!m_seat || !m_seat->m_hand)
        return;
    for (const auto& b : m_seat->m_hand->bones())
        if (b->m_lock)
            m_lockIcons.insert(b);
}

void BVVDominoLocks::onButtonYellowTouch(BVMDomino& model)
{
    model.lockOn();
}

void BVVDominoLocks::onButtonGreenTouch(BVMDomino& model)
{
    model.lockOn();
}

void BVVDominoLocks::onButtonRedTouch(BVMDomino& model)
{
    // The counter is above 0 only once a blink has made its first step, so red during a blink
    // takes up the offer, while a settled red releases the lock.
    if (m_animCount >= 1)
        model.lockOn();
    else
        model.lockOff();
}

} // namespace BV::Game::Domino::Place
