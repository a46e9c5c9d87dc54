/*
 * Handles the bet, line and balance controls of a slot machine. A press or toggle changes the coin
 * or line group in m_modelSlot, and the labels, events and button states are then derived from
 * that model. Line changes run onLinesChange before onBetChange, so the bet is written again after
 * the lines. Each bet change also passes through balanceLessBet, which stops autoplay when the
 * balance is too small. Coins and groups count from 1, while the toggle lists count from 0.
 */
#include "game/slots/server/machine/BVWSlot.h"
#include "game/slots/server/machine/BVWSlotControls.h"

#include "game/slots/kit/BVES.h"
#include "game/slots/kit/BVMSlotUtil.h"
#include "game/slots/kit/BVSlotPayViews.h"
#include "game/slots/kit/BVSlotValue.h"

namespace BV::Slot::Slots {

using Game::Slots::BVES;
using Game::Slots::BVMSlotUtil;
using Game::Slots::slotBox;
using namespace SlotControls;

// ---------------------------------------------------------------- bet and lines

std::string BVWSlot::coinCaption(int32_t price)
{
    // Integer division keeps whole thousands: 500 gives "500", 5000 gives "5k" and 1500 gives
    // "1k".
    return price < 1000 ? std::to_string(price) : std::to_string(price / 1000) + "k";
}

void BVWSlot::writeBet()
{
    write(m_txtBetLine, std::to_string(m_modelSlot->betLineCurrent()));
    write(m_txtBet, BVMSlotUtil::points(int64_t{m_modelSlot->betCurrent()}, false));
}

void BVWSlot::writeLines()
{
    auto n = std::to_string(m_modelSlot->linesCurrent());
    for (const auto& l : {m_txtLines, m_txtLinesLeft, m_txtLinesRight})
        write(l, n);
}

// Takes whole units, not the hundredths that balanceHundredths returns; callers divide by 100
// first.
void BVWSlot::writeBalance(int64_t units, bool showZero)
{
    write(m_txtBalance, BVMSlotUtil::points(units, showZero));
}

void BVWSlot::betCheck()
{
    const auto& m = *m_modelSlot;
    if (m.coinCurrent() == 1)
        enable(m_btnBetMinus, false);
    else
        enable(m_btnBetMinus, true);
    if (m.coinCurrent() == m.coinCount())
        enable(m_btnBetPlus, false);
    // The toggles are used only when there is exactly one per coin, because a toggle's position is
    // what selects the coin.
    if (!m_togglesBet.empty() && static_cast<int32_t>(m_togglesBet.size()) == m.coinCount()) {
        // The handlers hold the machine weakly, so a toggle that outlives it does nothing and does
        // not keep it alive.
        std::weak_ptr<BVWSlot> weak = self();
        for (size_t i = 0; i < m_togglesBet.size(); ++i) {
            auto& t = m_togglesBet[i];
            if (!t)
                continue;
            if (auto g = t->node() ? t->node()->component<Game::Slots::BVGameToggle>() : nullptr)
                g->setText(coinCaption(m.coin(static_cast<int32_t>(i) + 1)->price));
            t->onValueChanged.add([weak, i](bool) {
                if (auto s = weak.lock())
                    s->toggleBetChanged(i);
            });
        }
        // The handlers are already attached here, so any change signal raised by setIsOn reaches
        // toggleBetChanged.
        if (auto& t = m_togglesBet[m.coinCurrent() - 1])
            t->setIsOn(true);
    }
}

void BVWSlot::lineCheck()
{
    const auto& m = *m_modelSlot;
    if (m.groupCurrent() == 1)
        enable(m_btnLinesMinus, false);
    else if (m.groupCurrent() < m.groupCount())
        enable(m_btnLinesPlus, true);
    if (m.groupCurrent() == m.groupCount())
        enable(m_btnLinesPlus, false);
    if (!m_togglesLines.empty() && static_cast<int32_t>(m_togglesLines.size()) == m.groupCount()) {
        std::weak_ptr<BVWSlot> weak = self();
        for (size_t i = 0; i < m_togglesLines.size(); ++i) {
            auto& t = m_togglesLines[i];
            if (!t)
                continue;
            if (auto g = t->node() ? t->node()->component<Game::Slots::BVGameToggle>() : nullptr)
                g->setText(std::to_string(m.groupList()[i].count()));
            t->onValueChanged.add([weak, i](bool) {
                if (auto s = weak.lock())
                    s->toggleLiensChanged(i);
            });
        }
        // The group is range checked before it becomes an index: with 5 groups, group 5 selects
        // toggle 4, and group 0 selects none.
        if (m.groupCurrent() >= 1 && m.groupCurrent() <= m.groupCount())
            if (auto& t = m_togglesLines[m.groupCurrent() - 1])
                t->setIsOn(true);
    }
}

void BVWSlot::toggleBetChanged(size_t index)
{
    m_modelSlot->coinCurrentSet(static_cast<int32_t>(index) + 1);
    onBetChange();
}

void BVWSlot::toggleLiensChanged(size_t index)
{
    // The group is chosen by the id stored in its list entry, whereas a coin is chosen by its
    // position plus one.
    m_modelSlot->groupCurrentSet(m_modelSlot->groupList()[index].id);
    onLinesChange();
    onBetChange();
}

void BVWSlot::onBetChange()
{
    writeBet();
    if (m_sounds)
        m_sounds->playBet();
    // The model travels with the event only when the machine has no bet-per-line label of its own;
    // otherwise the payload is null.
    eventSend(BVES::eBetChange, m_txtBetLine ? nullptr : m_modelSlot);
    // The test has side effects: on a short balance it switches autoplay off and sends its own
    // event. The popup is hidden only when the balance covers the new bet.
    if (!balanceLessBet() && m_popup)
        m_popup->hide();
}

// Leaves the bet label alone, so callers follow it with onBetChange.
void BVWSlot::onLinesChange()
{
    writeLines();
    capsRedraw();
    eventSend(BVES::eLinesChange);
}

void BVWSlot::onBetPlus()
{
    m_modelSlot->coinCurrentPlus();
    coinRaised();
}

// After the coin went up (or round to the first): the buttons it opens or closes, the bet shown.
void BVWSlot::coinRaised()
{
    auto& m = *m_modelSlot;
    logMsg("coin " + std::to_string(m.coinCurrent()) + " of " + std::to_string(m.coinCount()));
    if (m.coinCurrent() > 1)
        enable(m_btnBetMinus, true);
    if (m.coinCurrent() == m.coinCount())
        enable(m_btnBetPlus, false);
    // Listeners get the bet-per-line event before the total bet event, which onBetChange sends.
    eventSend(BVES::eBetLineChange, m_txtBetLine ? nullptr : m_modelSlot);
    onBetChange();
}

void BVWSlot::onBetMinus()
{
    auto& m = *m_modelSlot;
    m.coinCurrentMinus();
    if (m.coinCurrent() == 1)
        enable(m_btnBetMinus, false);
    // Stepping down from the last coin reopens plus: with 5 coins, going from 5 to 4 enables it
    // again.
    if (m.coinCurrent() < m.coinCount())
        enable(m_btnBetPlus, true);
    eventSend(BVES::eBetLineChange, m_txtBetLine ? nullptr : m_modelSlot);
    onBetChange();
}

// Cycles through the coins with one button: with 5 coins, 4 goes to 5 and 5 goes back to 1.
void BVWSlot::onBetOne()
{
    auto& m = *m_modelSlot;
    if (m.coinCurrent() >= m.coinCount())
        m.coinCurrentSet(1);
    else
        m.coinCurrentPlus();
    coinRaised();
}

void BVWSlot::onLinesPlus()
{
    m_modelSlot->groupCurrentPlus();
    linesRaised();
}

// After the lines went up (or round to the first): the buttons they open or close, lines and bet shown.
void BVWSlot::linesRaised()
{
    auto& m = *m_modelSlot;
    if (m.groupCurrent() == m.groupCount())
        enable(m_btnLinesPlus, false);
    else if (m.groupCurrent() > 1)
        enable(m_btnLinesMinus, true);
    onLinesChange();
    onBetChange();
}

void BVWSlot::onLinesMinus()
{
    auto& m = *m_modelSlot;
    m.groupCurrentMinus();
    if (m.groupCurrent() == 1)
        enable(m_btnLinesMinus, false);
    else if (m.groupCurrent() < m.groupCount())
        enable(m_btnLinesPlus, true);
    onLinesChange();
    onBetChange();
}

// Cycles like onBetOne, but over the line groups: past the last group it returns to group 1.
void BVWSlot::onLinesOne()
{
    auto& m = *m_modelSlot;
    if (m.groupCurrent() >= m.groupCount())
        m.groupCurrentSet(1);
    else
        m.groupCurrentPlus();
    linesRaised();
}

// Raises coin and lines to their highest, then spins after 0.4 seconds if the balance covers the
// bet. On a short balance the raised bet stays selected but no spin is scheduled.
void BVWSlot::onBetMax()
{
    auto& m = *m_modelSlot;
    m.coinCurrentSet(m.coinCount());
    m.groupCurrentSet(m.groupCount());
    if (static_cast<int32_t>(m_togglesBet.size()) == m.coinCount() && !m_togglesBet.empty() && m_togglesBet.back())
        m_togglesBet.back()->setIsOn(true);
    if (static_cast<int32_t>(m_togglesLines.size()) == m.groupCount() && !m_togglesLines.empty() &&
        m_togglesLines.back())
        m_togglesLines.back()->setIsOn(true);
    writeBet();
    writeLines();
    if (balanceLessBet())
        return;
    if (m_sounds)
        m_sounds->playBetMax();
    after(kSpin, 0.4, [this] { spin(); });
}

void BVWSlot::buttonsSet()
{
    const auto& m = *m_modelSlot;
    // Idle means the model awaits a bet, with no autoplay, bonus or running spin. Bet and line
    // controls open only then, so the stake cannot be changed from them during a round.
    bool idle = m.isActionBet() && !autoplayFlag() && !m.isActionBonus(0) && !isSpinOrStopping();
    if (idle) {
        if (m_toggleAutospin)
            m_toggleAutospin->enable(true);
        setActive(m_btnSpin, true);
        enable(m_btnSpin, true);
        setActive(m_btnStop, false);
    } else {
        setActive(m_btnSpin, true);
        enable(m_btnSpin, false);
        setActive(m_btnStop, false);
    }
    for (const auto& b : {m_btnBetPlus, m_btnBetMinus, m_btnLinesPlus, m_btnLinesMinus})
        enable(b, idle);
    toggleBetAndLinesEnable(idle);
    // Gambling does not depend on the idle state: it needs a gamble action and a win above zero,
    // and a bonus, autoplay or a moving spin rules it out.
    bool gambleOn = m.isActionGamble(0) && !m.isActionBonus(0) && !autoplayFlag() && !isSpinOrStopping() && m.win() > 0;
    enable(m_btnGamble, gambleOn);
}

void BVWSlot::toggleBetAndLinesEnable(bool b)
{
    toggleBetEnable(b);
    toggleLinestEnable(b);
    enable(m_btnBetMax, b);
}

void BVWSlot::toggleBetEnable(bool b)
{
    // The conditional covers both null tests, so empty entries and toggles without a BVGameToggle
    // are skipped.
    for (const auto& t : m_togglesBet)
        if (auto g = t && t->node() ? t->node()->component<Game::Slots::BVGameToggle>() : nullptr)
            g->enable(b);
}

void BVWSlot::toggleLinestEnable(bool b)
{
    for (const auto& t : m_togglesLines)
        if (auto g = t && t->node() ? t->node()->component<Game::Slots::BVGameToggle>() : nullptr)
            g->enable(b);
}

// Returns true when the balance is short, and then also stops autoplay and reports the balance in
// whole units. A balance equal to the bet is enough. Hundredths are cut off: 1999 gives 19 units,
// which is short for a bet of 20.
bool BVWSlot::balanceLessBet()
{
    // Without an initialised model there is no bet to compare, so the balance does not count as
    // short.
    if (!m_modelSlot || !m_modelSlot->isInit())
        return false;
    int64_t units = balanceHundredths() / 100;
    if (units >= m_modelSlot->betCurrent())
        return false;
    // The flag is cleared before the toggle moves, so whatever reacts to the toggle already finds
    // autoplay off.
    autoplayFlag() = false;
    if (m_toggleAutospin)
        m_toggleAutospin->setIsOn(false);
    eventSend(BVES::eBalanceLessBet, slotBox<int64_t>(units));
    return true;
}

// Shows the balance as if the bet were already taken, without changing the stored balance. The
// label gets units and the event hundredths: with 10050 hundredths and a bet of 20, the label gets
// 80 and the event 8050.
void BVWSlot::balanceMinusBetSet()
{
    int64_t bet = m_modelSlot->betCurrent();
    writeBalance(balanceHundredths() / 100 - bet, false);
    eventSend(BVES::eBalanceMinusBet, slotBox<int64_t>(balanceHundredths() - 100 * bet));
}

void BVWSlot::balanceFromServerShowIfRise()
{
    eventSend(BVES::eBalanceFromServerShow);
    // The label is written directly only when there is no m_animBalance; the event goes out in
    // both cases.
    if (!m_animBalance)
        writeBalance(balanceHundredths() / 100, true);
}

void BVWSlot::info()
{
    if (m_paytableShown)
        infoHide();
    else
        infoShow();
}

// Unlike the script machine's, with no pay table the pay button still hides the lines and says
// the table is shown.
void BVWSlot::infoShow()
{
    Game::Slots::BVSlotPayViews::tableShow(*this, m_lines, m_paytable, m_paytableShown, true);
}

// The pay table's Close button calls this directly, so it can run without passing through info.
void BVWSlot::infoHide()
{
    Game::Slots::BVSlotPayViews::tableShow(*this, m_lines, m_paytable, m_paytableShown, false);
}

void BVWSlot::linesShow(bool b) { Game::Slots::BVSlotPayViews::linesShow(m_lines, b); }

} // namespace BV::Slot::Slots
