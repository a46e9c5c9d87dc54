/*
 * Turns presses on the bet and line controls into changes of the model's current coin and line
 * group, and keeps texts, toggles and buttons in step with them. The step handlers change the
 * model first, redraw the steps, then go through onLinesChange and onBetChange, which write the
 * texts and send the change events. The bet side also checks the balance, which can stop autoplay
 * and send a shortage event. The balance comes in hundredths and is cut to whole points before it
 * meets a bet. buttonsSet redraws the controls from the spin, autoplay and bonus state.
 */
#include "game/slots/script/BVWSlot.h"

#include <algorithm>
#include <tuple>

#include "core/BVCallback.h"
#include "core/BVCommon.h"
#include "core/BVData.h"
#include "core/BVEvent.h"
#include "core/BVRuntime.h"
#include "game/framework/BVGameCentralizedSlot.h"
#include "game/framework/IBVGameHost.h"
#include "game/slots/kit/BVES.h"
#include "game/slots/script/BVMSlotModel.h"
#include "game/slots/kit/BVMSlotUtil.h"
#include "game/slots/kit/BVSlotBetRows.h"
#include "game/slots/BVSlotMachines.h"
#include "game/slots/kit/BVSlotPayViews.h"
#include "game/slots/kit/BVSlotValue.h"
#include "game/slots/kit/views/BVSlotPresentTemplate.h"
#include "game/slots/kit/BVSlotWinPlan.h"
#include "game/slots/kit/BVSlotWidgets.h"
#include "game/slots/kit/views/BVVSlotAnimCell.h"
#include "game/slots/kit/views/BVVSlotAutoplayAnim.h"
#include "game/slots/kit/views/BVVSlotBigWin.h"
#include "game/slots/kit/views/BVVSlotFreeGames.h"
#include "game/slots/kit/views/BVVSlotHero.h"
#include "game/slots/kit/views/BVVSlotPayLines.h"
#include "game/slots/kit/views/BVVSlotPopup.h"
#include "game/slots/script/BVVSlotReel.h"
#include "game/slots/kit/BVVSlotState.h"
#include "game/slots/kit/views/BVVSlotPayTable.h"
#include "platform/scene/BVNode.h"
#include "ui/style/BVVKit.h"
#include "ui/view/BVVTimed.h"
#include "game/slots/script/BVWSlotScriptControls.h"

namespace BV::Game::Slots {

namespace Style = Views::Style;

using namespace WSlotControls;

// ---------------------------------------------------------------- bets and lines

void BVWSlot::writeBets()
{
    if (!m_modelSlot)
        return;
    setLabel(m_txtBetLine, std::to_string(m_modelSlot->betLineCurrent()));
    setLabel(m_txtBet, BVMSlotUtil::points(m_modelSlot->betCurrent(), false));
    setLabel(m_txtBank, BVMSlotUtil::points(m_modelSlot->bankCurrent(), false));
}

void BVWSlot::writeLines()
{
    if (m_modelSlot)
        setLabel(m_txtLines, std::to_string(m_modelSlot->linesCurrent()));
}

void BVWSlot::betCheck()
{
    // Toggle n - 1 stands for coin n. With a different count the row is left unbound, since a
    // press could then pick a coin the model does not have.
    if (!m_modelSlot || m_togglesBet.empty() || static_cast<int32_t>(m_togglesBet.size()) != m_modelSlot->coinCount())
        return;
    for (int32_t n = 1; n <= m_modelSlot->coinCount(); ++n) {
        auto& t = m_togglesBet[static_cast<size_t>(n - 1)];
        if (!t)
            continue;
        labelOf(t, toggleCaption(m_modelSlot->coin(n) ? m_modelSlot->coin(n)->price : 0));
        // Set without notifying, so that drawing the current coin does not play the bet sound or
        // send the bet event.
        t->setIsOnWithoutNotify(n == m_modelSlot->coinCurrent());
        auto token = this->token();
        t->onValueChanged.add([token, this, n](bool) {
            // The token is tested before any member is read: once the view is gone, `this` may not
            // be touched.
            if (token.expired() || !m_modelSlot)
                return;
            m_modelSlot->coinCurrentSet(n);
            onBetChange();
        });
    }
}

void BVWSlot::lineCheck()
{
    if (!m_modelSlot || m_togglesLines.empty() ||
        static_cast<int32_t>(m_togglesLines.size()) != m_modelSlot->groupCount())
        return;
    for (int32_t n = 1; n <= m_modelSlot->groupCount(); ++n) {
        auto& t = m_togglesLines[static_cast<size_t>(n - 1)];
        if (!t)
            continue;
        labelOf(t, std::to_string(m_modelSlot->group(n) ? m_modelSlot->group(n)->count() : 0));
        t->setIsOnWithoutNotify(n == m_modelSlot->groupCurrent());
        auto token = this->token();
        t->onValueChanged.add([token, this, n](bool) {
            if (token.expired() || !m_modelSlot)
                return;
            m_modelSlot->groupCurrentSet(n);
            onLinesChange();
            // onLinesChange does not look at the balance, so the bet is rewritten and checked
            // after it.
            onBetChange();
        });
    }
}

void BVWSlot::onBetPlus()
{
    if (!m_modelSlot)
        return;
    m_modelSlot->coinCurrentPlus();
    // The steps are redrawn before onBetChange because a bank shortage found there calls
    // buttonsSet, which may disable them again and must have the last word.
    stepsAble(true);
    onBetChange();
}

void BVWSlot::onBetMinus()
{
    if (!m_modelSlot)
        return;
    m_modelSlot->coinCurrentMinus();
    stepsAble(true);
    onBetChange();
}

void BVWSlot::onLinesPlus()
{
    if (!m_modelSlot)
        return;
    m_modelSlot->groupCurrentPlus();
    stepsAble(true);
    onLinesChange();
    onBetChange();
}

void BVWSlot::onLinesMinus()
{
    if (!m_modelSlot)
        return;
    m_modelSlot->groupCurrentMinus();
    stepsAble(true);
    onLinesChange();
    onBetChange();
}

void BVWSlot::stepsAble(bool open)
{
    // A step with nowhere to go (the least bet, all the lines) is drawn disabled, also as the
    // machine opens and after each spin.
    const auto& m = m_modelSlot;
    // With five coins, coin 1 leaves minus disabled and plus live, and coin 5 the reverse. Without
    // a model all four steps are disabled.
    enableControl(m_btnBetMinus, open && m && m->coinCurrent() > 1);
    enableControl(m_btnBetPlus, open && m && m->coinCurrent() < m->coinCount());
    enableControl(m_btnLinesMinus, open && m && m->groupCurrent() > 1);
    enableControl(m_btnLinesPlus, open && m && m->groupCurrent() < m->groupCount());
}

void BVWSlot::onBetMax()
{
    if (!m_modelSlot)
        return;
    m_modelSlot->coinCurrentSet(m_modelSlot->coinCount());
    m_modelSlot->groupCurrentSet(m_modelSlot->groupCount());
    // Switches on the last toggle if the row has one toggle per choice. setIsOn runs the handlers,
    // so a toggle already on is left alone.
    auto on = [](std::vector<std::shared_ptr<Platform::BVToggle>>& list, int32_t count) {
        if (static_cast<int32_t>(list.size()) == count && count > 0 && list.back() && !list.back()->isOn())
            list.back()->setIsOn(true);
    };
    on(m_togglesBet, m_modelSlot->coinCount());
    on(m_togglesLines, m_modelSlot->groupCount());
    writeBets();
    writeLines();
    if (m_lines)
        m_lines->showCaps();
    // Whole points are compared: 1999 hundredths count as 19 and do not start a spin at a bet of
    // 20. The choice of the maximal bet stays in the model either way.
    if (balanceHundredths() / 100 >= m_modelSlot->betCurrent()) {
        play("bet_max");
        m_timed->after("spin", 0.4, [this] { spin(); });
    }
}

void BVWSlot::onBetChange()
{
    writeBets();
    play("bet");
    eventSend(BVES::eBetChange);
    // The second check is skipped once the first has reported, so one change sends at most one
    // shortage event. The popup is hidden when neither finds a shortage.
    bool shortage = balanceLowForRoridu();
    if (!shortage)
        shortage = balanceLessBet();
    if (!shortage && m_popup)
        m_popup->hidePopup();
}

void BVWSlot::onLinesChange()
{
    writeLines();
    if (m_lines)
        m_lines->showCaps();
    eventSend(BVES::eLinesChange);
}

void BVWSlot::onBetSetFromServer(const Common::BVEventPtr&)
{
    onBetChange();
    onLinesChange();
}

bool BVWSlot::balanceLowForRoridu()
{
    if (!slotMachine(m_handle).bankRounds || !m_modelSlot)
        return false;
    const int64_t hundredths = balanceHundredths();
    const char* event = nullptr;
    // The fixed floor is tested first, whatever the bet. Just above it, 52100 hundredths are 521
    // points: a bank of 500 with a bet of 25 needs 525, so the second event is chosen. The sum is
    // made in 64 bits so that it cannot overflow.
    if (hundredths <= 52099)
        event = BVES::eNotMoneyRoridu;
    else if (hundredths / 100 < static_cast<int64_t>(m_modelSlot->bankCurrent()) + m_modelSlot->betCurrent())
        event = BVES::eNotEnoughForBankRoridu;
    if (!event)
        return false;
    showControl(m_btnAuto, false);
    // buttonsSet counts running autoplay as a lock, so autoplay is switched off before the buttons
    // are redrawn.
    setAutoplay(false);
    buttonsSet();
    eventSend(event);
    return true;
}

bool BVWSlot::balanceLessBet()
{
    // Until the model is initialised there is no shortage to report.
    if (!m_modelSlot || !m_modelSlot->isInit())
        return false;
    const int64_t units = balanceHundredths() / 100;
    if (units >= m_modelSlot->betCurrent())
        return false;
    setAutoplay(false);
    showControl(m_btnAuto, false);
    // The switch is put back without notifying, as autoplay has already been stopped above.
    if (m_toggleAutospin)
        m_toggleAutospin->setIsOnWithoutNotify(false);
    eventSend(BVES::eBalanceLessBet, slotBox<int64_t>(units));
    setLabel(m_txtInfo, localizable("slots.not_enough", "Not enough money"));
    return true;
}

void BVWSlot::buttonsSet()
{
    // The null test stands first because the next term calls the model.
    const bool locked = !m_modelSlot || !m_modelSlot->isStateScriptSpin() || isAutoplay() || isSpinOrStopping() ||
                        isBonusOrGambleOpen();
    showControl(m_btnSpin, true);
    showControl(m_btnStop, false);
    enableControl(m_btnSpin, !locked);
    stepsAble(!locked);
    enableControl(m_btnBetMax, !locked);
    for (auto* list : {&m_togglesBet, &m_togglesLines})
        for (auto& t : *list)
            enableControl(t, !locked);
    enableControl(m_btnGamble, !locked && m_modelSlot && m_modelSlot->isStatePossibleGamble());
    // While locked, the autoplay switch is left as it is. Running autoplay is itself a lock, so
    // disabling the switch here would take away the means to turn it off.
    if (!locked)
        enableControl(m_toggleAutospin, true);
}

void BVWSlot::info()
{
    // Unlike the server machines', this pay button does nothing on a machine with no pay table.
    if (!m_payTable)
        return;
    BVSlotPayViews::tableShow(*this, m_lines, m_payTable, m_paytableShown, !m_paytableShown);
}

void BVWSlot::balanceFromServerShowIfRise(const std::string& size)
{
    eventSend(BVES::eBalanceFromServerShow, slotBox<std::string>(size));
    // The text is written from the session's balance; `size` just travels with the event.
    setLabel(m_txtBalance, BVMSlotUtil::points(balanceHundredths() / 100, true));
}

} // namespace BV::Game::Slots
