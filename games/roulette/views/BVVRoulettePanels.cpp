/*
 * Feeds the table's small panels from bus events: a handler locks the weakly held model, reads the
 * current values and rewrites its labels, so the event's payload is not used. Handlers are signed
 * in onCreate and unsigned in onRetire, and the two lists must match. Stakes are kept in chip
 * units and pass through unitsToCents before they are formatted. The balance panel asks the game
 * host instead of the model, and the timer adds a one-second tick of its own between the model's
 * updates.
 */
#include "games/roulette/views/BVVRoulettePanels.h"

#include "games/roulette/BVMRoulette.h"
#include "games/roulette/BVMRoulettePlace.h"

#include "core/BVCommon.h"
#include "core/BVEvent.h"
#include "game/casino/BVKitShared.h"
#include "game/casino/BVMCasinoConvention.h"
#include "game/framework/IBVGameHost.h"
#include "game/views/BVVGamePlace.h"
#include "platform/engine/BVEngineTime.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVNode.h"

#include <algorithm>
#include <limits>

namespace BV::Game::Roulette {

using State = BVMRoulette::BVRouletteState;

// ---- Balance

void BVVRouletteBalance::onCreate()
{
    BVVObject::onCreate();
    eventSign(BVER::eBalanceGame, &BVVRouletteBalance::onBalanceGame);
}

void BVVRouletteBalance::onRetire()
{
    eventUnsign(BVER::eBalanceGame, &BVVRouletteBalance::onBalanceGame);
    BVVObject::onRetire();
}

void BVVRouletteBalance::onBalanceGame(const Common::BVEventPtr&)
{
    // A negative balance blanks the label, while zero is still printed as an amount.
    const int64_t balance = IBVGameHost::current()->balance();
    if (m_txtBalance)
        m_txtBalance->setText(balance < 0 ? std::string() : Common::BVCommon::moneyFormatted3(balance));
}

// ---- Info line

void BVVRouletteInfo::onStart()
{
    BVVObject::onStart();
    setText("");
}

void BVVRouletteInfo::setText(const std::string& text)
{
    if (m_txt)
        m_txt->setText(text);
}

std::string BVVRouletteInfo::text() const { return m_txt ? m_txt->text() : std::string(); }

BVMRoulettePlace* BVVRouletteInfo::mySeat() const
{
    auto m = m_model.lock();
    auto my = m ? m->placeMy() : nullptr;
    auto* seat = dynamic_cast<BVMRoulettePlace*>(my.get());
    return seat && seat->id() >= 1 ? seat : nullptr;
}

// Without a model the amount is formatted as 0.
std::string BVVRouletteInfo::money(int64_t units) const
{
    auto m = m_model.lock();
    return Common::BVCommon::moneyFormatted2(m ? m->unitsToCents(units) : 0);
}

std::string BVVRouletteInfo::betLine(int32_t units) const
{
    return localizable("roulette.game.log_yourbet") + ": " + money(units);
}

void BVVRouletteInfo::onCreate()
{
    BVVObject::onCreate();
    auto m = std::dynamic_pointer_cast<BVMRoulette>(context());
    m_model = m;
    m_desc = m ? m->m_desc : nullptr;
    // Draws once by hand, so a panel created while bets are already closed shows its line without
    // waiting for an event. The handler ignores its argument, so null will do, but m_model must be
    // set before this call.
    onChangeState(nullptr);
    eventSign(BVER::eChangeState, &BVVRouletteInfo::onChangeState);
    eventSign(BVER::eWheelStop, &BVVRouletteInfo::onWheelStop);
    eventSign(BVER::eShowWinEnd, &BVVRouletteInfo::onShowWinEnd);
    eventSign(BVER::eTurnMakeSpin, &BVVRouletteInfo::onTurnMakeSpin);
    eventSign(BVER::eStakeAddMy, &BVVRouletteInfo::onStakeAddMy);
    eventSign(BVER::eStakesDelAll, &BVVRouletteInfo::onStakesDelAll);
    eventSign(BVER::eStakeDel, &BVVRouletteInfo::onStakeDel);
}

// Shared by onRetire and clearAndHide. An event added in onCreate must be added here too. The
// delayed makeYourBet call is cancelled as well, or it could still write to a panel that has gone
// quiet.
void BVVRouletteInfo::unsignAll()
{
    eventUnsign(BVER::eChangeState, &BVVRouletteInfo::onChangeState);
    eventUnsign(BVER::eWheelStop, &BVVRouletteInfo::onWheelStop);
    eventUnsign(BVER::eShowWinEnd, &BVVRouletteInfo::onShowWinEnd);
    eventUnsign(BVER::eTurnMakeSpin, &BVVRouletteInfo::onTurnMakeSpin);
    eventUnsign(BVER::eStakeAddMy, &BVVRouletteInfo::onStakeAddMy);
    eventUnsign(BVER::eStakesDelAll, &BVVRouletteInfo::onStakesDelAll);
    eventUnsign(BVER::eStakeDel, &BVVRouletteInfo::onStakeDel);
    Platform::BVEngineTime::current()->cancelInvoke(std::weak_ptr<BVVRouletteInfo>(Casino::sharedOf(this)));
}

void BVVRouletteInfo::onRetire()
{
    unsignAll();
    BVVObject::onRetire();
}

// Reacts to the closing of bets alone; other states leave the present text standing.
void BVVRouletteInfo::onChangeState(const Common::BVEventPtr&)
{
    auto m = m_model.lock();
    auto* me = mySeat();
    if (!m || !me || m->m_state != State::BVRouletteStateBetStop)
        return;
    setText(localizable("roulette.game.no_bets") + "\n" + betLine(me->m_bet));
}

void BVVRouletteInfo::onWheelStop(const Common::BVEventPtr&)
{
    auto m = m_model.lock();
    auto* me = mySeat();
    if (!m || !me || !m_desc)
        return;
    // Zero has to be caught first: it has no colour or parity here, and the branch below calls
    // whatever is not red black.
    const int32_t n = m->m_numberLastOnRoulette;
    std::string out;
    if (n == 0)
        out = localizable("roulette.game.log_zero") + "\n";
    else
        out = localizable("roulette.game.log_rol") + " " + std::to_string(n) + " , " +
              localizable(m_desc->isNumberRed(n) ? "roulette.game.color_red" : "roulette.game.color_black") + ", " +
              localizable(m_desc->isNumberEven(n) ? "roulette.game.even" : "roulette.game.odd") + ".\n";
    // The finished round is read from m_lastBet and m_lastWin, not from m_bet, which is the
    // running stake. The win is added only if at least one unit was staked.
    out += betLine(me->m_lastBet) + "  ";
    if (me->m_lastBet >= 1)
        out += localizable("roulette.game.log_yourwin") + ": " + money(me->m_lastWin);
    setText(out);
}

void BVVRouletteInfo::onShowWinEnd(const Common::BVEventPtr&)
{
    // The callback holds the panel weakly, so waiting does not keep it alive. The delay is 15 game
    // seconds, which at three times real time is 5 real ones.
    std::weak_ptr<BVVRouletteInfo> self = Casino::sharedOf(this);
    Platform::BVEngineTime::current()->invoke(self, "makeYourBet", kMakeYourBetSeconds, [self] {
        if (auto s = self.lock())
            s->makeYourBet();
    });
}

// The table may have moved on during the delay, so stake and state are checked again: a bet
// already placed, or a state other than the two below, leaves the text alone.
void BVVRouletteInfo::makeYourBet()
{
    auto m = m_model.lock();
    auto* me = mySeat();
    if (!m || !me || me->m_bet != 0)
        return;
    if (m->m_state == State::BVRouletteStateBetStart || m->m_state == State::BVRouletteStateSpinStart)
        setText(localizable("roulette.game.make_yourbet") + "\n");
}

void BVVRouletteInfo::onTurnMakeSpin(const Common::BVEventPtr&)
{
    auto m = m_model.lock();
    auto* me = mySeat();
    // With a single player there is nobody to wait for, so the line stays as it is.
    if (!m || !me || !m_desc || m->userCount() <= 1)
        return;
    setText(localizable("roulette.game.log_wait") + "\n" + betLine(me->m_bet));
}

void BVVRouletteInfo::onStakeAddMy(const Common::BVEventPtr&)
{
    auto* me = mySeat();
    if (!me || !m_desc)
        return;
    // Remembered so that a later removal event can be told apart as mine or another seat's.
    m_lasBet = me->m_bet;
    setText(betLine(me->m_bet) + "\n");
}

void BVVRouletteInfo::onStakesDelAll(const Common::BVEventPtr&)
{
    auto* me = mySeat();
    if (!me || !m_desc || m_lasBet < 1 || m_lasBet == me->m_bet)
        return;
    m_lasBet = me->m_bet;
    setText(betLine(me->m_bet) + "\n");
}

void BVVRouletteInfo::onStakeDel(const Common::BVEventPtr& e) { onStakesDelAll(e); }

void BVVRouletteInfo::clearAndHide()
{
    // Unsigning comes first, so no later event can refill the emptied line.
    unsignAll();
    setText("");
    hide();
}

// ---- Limits

void BVVRouletteMinMax::onCreate()
{
    BVVObject::onCreate();
    auto m = std::dynamic_pointer_cast<BVMRoulette>(context());
    m_model = m;
    m_desc = m ? m->m_desc : nullptr;
    // Both limits come from the value of one chip unit, read once at creation: a unit of 50 cents
    // gives 50 and 5000 cents. Without a model both are 0.
    const int64_t bet = m ? m->unitsToCents(1) : 0;
    if (m_min)
        m_min->setText(Common::BVCommon::moneyFormatted3(bet));
    if (m_max)
        m_max->setText(Common::BVCommon::moneyFormatted3(bet * 100));
}

void BVVRouletteMinMax::onClick()
{
    if (!m_minMaxTable)
        return;
    if (m_minMaxTable->isShow())
        m_minMaxTable->hide();
    else
        m_minMaxTable->show();
}

void BVVRouletteMinMaxTable::onCreate()
{
    BVVObject::onCreate();
    auto m = std::dynamic_pointer_cast<BVMRoulette>(context());
    m_model = m;
    m_desc = m ? m->m_desc : nullptr;
    if (!m || !m_desc)
        return;
    // Three columns are built side by side as newline-joined strings; line n of each must belong
    // to the same kind, so a kind is added to all three or to none.
    std::string captions, mins, maxs;
    for (const auto& row : kRows) {
        // The least and the largest limit of the positions of this kind.
        int32_t lo = std::numeric_limits<int32_t>::max(), hi = 0;
        // The comparison is anchored at position 0, so a code matches by its beginning, not by
        // containing the text. Two matching positions with limits 1 to 10 and 2 to 50 would give 1
        // and 50.
        for (const auto& [id, p] : m_desc->m_positions)
            if (p.m_code.rfind(row.code, 0) == 0) {
                lo = std::min(lo, p.m_min);
                hi = std::max(hi, p.m_max);
            }
        // A kind with no matching position leaves hi at 0 and lo at the int32 maximum; skipping it
        // keeps that starting value off the screen.
        if (hi == 0)
            continue;
        // Decided before captions grows, so the three columns get the same separator.
        const auto sep = captions.empty() ? "" : "\n";
        captions += sep + localizable(row.key);
        mins += sep + Common::BVCommon::moneyFormatted3(m->unitsToCents(lo));
        maxs += sep + Common::BVCommon::moneyFormatted3(m->unitsToCents(hi));
    }
    if (m_captions)
        m_captions->setText(captions);
    if (m_min)
        m_min->setText(mins);
    if (m_max)
        m_max->setText(maxs);
}

// ---- Bet timer

void BVVRouletteTimer::onAwake()
{
    BVVCasinoTimer::onAwake();
    clearLabels();
}

void BVVRouletteTimer::onCreate()
{
    BVVCasinoTimer::onCreate();
    auto m = std::dynamic_pointer_cast<BVMRoulette>(context());
    m_model = m;
    auto* options = m ? dynamic_cast<Casino::BVMCasinoConvention*>(m->m_convention.get()) : nullptr;
    // A one-player table, or a missing model, has no countdown. Returning here leaves the tick
    // unscheduled and m_running false, which onRetire relies on.
    if (!m || (options && options->m_onePlay == 1)) {
        hide();
        return;
    }
    m_timeBet = options ? options->m_timeBet : 0;
    setLabels(m_timeBet, "roulette.game.min", "roulette.game.sec");
    measureStrip();
    // Starts from the full betting time; the model's own timer replaces it at the next state or
    // timer event.
    m_timeCurrent = m_timeBet;
    applyRatio(ratioFor(m_timeCurrent, m_timeBet));
    // One second of betting time a real second, whatever the table's time scale: on the bus clock.
    if (!m_running) {
        // The flag keeps a repeated onCreate from starting a second tick, which would count two
        // seconds for each one. The event name is unique to this timer, so several timers do not
        // drive each other.
        m_running = true;
        eventSign(tickName(), &BVVRouletteTimer::setTime);
        eventSchedule(tickName(), 0, kTickMs, kTickMs);
    }
    eventSign(BVER::eChangeState, &BVVRouletteTimer::onUpdateTimer);
    eventSign(BVER::eUpdateTimerSpin, &BVVRouletteTimer::onUpdateTimer);
}

void BVVRouletteTimer::onRetire()
{
    // A timer hidden in onCreate never started its tick and has none to stop.
    if (m_running) {
        eventUnschedule(tickName());
        eventUnsign(tickName(), &BVVRouletteTimer::setTime);
        m_running = false;
    }
    eventUnsign(BVER::eChangeState, &BVVRouletteTimer::onUpdateTimer);
    eventUnsign(BVER::eUpdateTimerSpin, &BVVRouletteTimer::onUpdateTimer);
    BVVCasinoTimer::onRetire();
}

// The model's count overrides the local one, which corrects any drift: if the tick has reached 12
// and the model says 15, the display goes back to 15. Negative values are taken as 0.
void BVVRouletteTimer::onUpdateTimer(const Common::BVEventPtr&)
{
    auto m = m_model.lock();
    if (!m)
        return;
    m_timeCurrent = std::max(0, m->m_timerSpin);
    applyRatio(ratioFor(m_timeCurrent, m_timeBet));
}

// Fills in the seconds between model updates; at 0 the count stays there though the tick goes on.
void BVVRouletteTimer::setTime(const Common::BVEventPtr&)
{
    m_timeCurrent = std::max(0, m_timeCurrent - 1);
    applyRatio(ratioFor(m_timeCurrent, m_timeBet));
}

// ---- Another seat's chip

void BVVRoulettePlace::onCreate()
{
    BVVObject::onCreate();
    m_model = std::dynamic_pointer_cast<BVMRoulette>(context());
    updateBetOnChip();
    // One handler serves all six events because it redraws from scratch whatever happened. The
    // same list stands in onRetire and has to be changed with it.
    for (const char* e : {BVER::eStakeAddOther, BVER::eStakeDel, BVER::eStakesDelAll, BVER::eWheelStop,
                          BVER::eShowWinEnd, BVER::eChangeState})
        eventSign(e, &BVVRoulettePlace::onStakes);
}

void BVVRoulettePlace::onRetire()
{
    for (const char* e : {BVER::eStakeAddOther, BVER::eStakeDel, BVER::eStakesDelAll, BVER::eWheelStop,
                          BVER::eShowWinEnd, BVER::eChangeState})
        eventUnsign(e, &BVVRoulettePlace::onStakes);
    BVVObject::onRetire();
}

void BVVRoulettePlace::onStakes(const Common::BVEventPtr&) { updateBetOnChip(); }

std::string BVVRoulettePlace::text() const { return m_txt ? m_txt->text() : std::string(); }

void BVVRoulettePlace::updateBetOnChip()
{
    auto m = m_model.lock();
    auto view = m_seat.lock();
    auto seat = view ? view->model() : nullptr;
    auto* roulette = dynamic_cast<BVMRoulettePlace*>(seat.get());
    // The chip is for an occupied, numbered seat that is not mine. The seat's model is looked up
    // at each call, so a player who arrives or leaves is noticed at the next event.
    const bool other = m && roulette && roulette->id() >= 1 && roulette->isOccupy() && !roulette->isMyPlace();
    // Set before the return below, so that the chip is also switched off when the seat empties or
    // becomes mine.
    if (auto chip = m_chipForDefineColor.lock())
        chip->setActive(other);
    if (!other || !m_txt)
        return;
    auto* options = dynamic_cast<Casino::BVMCasinoConvention*>(m->m_convention.get());
    const bool hidden = options && options->m_hideBet > 0;
    // Hidden bets and a stake under one unit blank the amount but keep the chip. The short format
    // is given whole money, so 1200 cents go in as 12.
    m_txt->setText(hidden || roulette->m_bet < 1
                       ? std::string()
                       : Common::BVCommon::moneyFormattedPokerShort(m->unitsToCents(roulette->m_bet) / 100));
}

} // namespace BV::Game::Roulette
