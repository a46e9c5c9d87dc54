/*
 * Drives a scripted slot machine through its spins, from the button press to the start of the next
 * one. spin() checks its guards, sets the buttons and sends the spin events; reel stops are
 * counted until the last one sends eSpinStop, and the result then becomes a list of steps that
 * runWinSteps() plays, resting on the "win" timer. The passive step leads to eAnimPassive, after
 * which onAnimPassive() starts the next free game or autoplay spin. Bonus and gamble rounds
 * interrupt this path: they lock the controls, and onBonusOrGambleEnd() opens them again. The
 * methods share the named timers of m_timed, the step list with its index, and m_winResult with
 * its running totals, so a new spin or bonus has to drop what the last presentation left there.
 */
#include "game/slots/script/BVWSlot.h"

#include <algorithm>
#include <tuple>

#include "common/http/BVHttpData.h"
#include "core/BVCallback.h"
#include "core/BVCommon.h"
#include "core/BVData.h"
#include "core/BVEvent.h"
#include "core/BVRuntime.h"
#include "game/adapters/BVAdapterServices.h"
#include "game/framework/BVGameCentralizedSlot.h"
#include "game/framework/IBVGameHost.h"
#include "game/slots/kit/BVES.h"
#include "game/slots/script/BVMSlotModel.h"
#include "game/slots/kit/BVMSlotUtil.h"
#include "game/slots/kit/BVSlotBetRows.h"
#include "game/slots/BVSlotMachines.h"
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
#include "game/slots/bonus/BVVSlotBonusBase.h"
#include "game/slots/bonus/BVVSlotBonusBlackjack.h"
#include "game/slots/bonus/BVVSlotBonusBoxes.h"
#include "game/slots/bonus/BVVSlotBonusBoxesMine.h"
#include "game/slots/bonus/BVVSlotBonusJackpotReels.h"
#include "game/slots/bonus/BVVSlotBonusWheel.h"
#include "game/slots/bonus/BVVSlotBonusWheelJackpot.h"
#include "game/slots/bonus/BVVSlotGambleDice.h"
#include "game/slots/bonus/triplets/BVWTriplets.h"
#include "game/slots/script/BVVSlotJackpot.h"
#include "game/slots/script/BVVSlotLevels.h"
#include "game/slots/kit/views/BVVSlotPayTable.h"
#include "platform/scene/BVCanvas.h"
#include "platform/scene/BVNode.h"
#include "platform/scene/BVScene.h"
#include "session/BVSession.h"
#include "ui/style/BVVKit.h"
#include "ui/view/BVVTimed.h"
#include "game/slots/script/BVWSlotScriptControls.h"

namespace BV::Game::Slots {

namespace Kit = Views::Kit;
namespace Style = Views::Style;

using namespace WSlotControls;

// ---------------------------------------------------------------- spin cycle

void BVWSlot::setAutoplay(bool on) { autoplayFlag() = on; }

void BVWSlot::freespin()
{
    // Free games do not need the autoplay flag to follow one another, because onAnimPassive()
    // tests the free-game state before it looks at autoplay.
    setAutoplay(false);
    showControl(m_btnAuto, false);
    if (m_toggleAutospin)
        m_toggleAutospin->setIsOnWithoutNotify(false);
    // The toggle was set without notifying, so its change handler does not run in the middle of
    // this call.
    spin("freespin");
}

// Starts a spin, or returns with the buttons untouched when a guard refuses it. The action string
// decides whether the spin costs a bet.
void BVWSlot::spin(const std::string& action)
{
    if (balanceLowForRoridu())
        return;
    // A free game takes no bet, so a balance below the bet must not hold it back.
    if (action != "freespin" && balanceLessBet())
        return;
    // A bot spin may start over a running one. It only sets the buttons and counters below, and
    // leaves before the events and the stop timer.
    if (!isBotSpin() && isSpinOrStopping())
        return;
    // Whatever asks (a held press, a timer left over), no spin starts under an open bonus.
    if (isBonusOrGambleOpen()) {
        BVES::LogWarning("BVWSlot::spin refused: a bonus or gamble is open");
        return;
    }
    setLabel(m_txtInfo, "");
    showControl(m_btnSpin, false);
    // In autoplay Spin stays visible but disabled and Stop is hidden. In a spin by hand Stop takes
    // the place of Spin.
    if (isAutoplay()) {
        showControl(m_btnSpin, true);
        enableControl(m_btnSpin, false);
        showControl(m_btnStop, false);
    } else {
        showControl(m_btnStop, true);
        enableControl(m_btnStop, true);
    }
    // freespin() has cleared autoplay, so the branch above has just shown Stop. These lines undo
    // that: a free game shows a disabled Spin, no Stop and a locked autoplay toggle.
    if (action == "freespin") {
        showControl(m_btnSpin, true);
        enableControl(m_btnSpin, false);
        showControl(m_btnStop, false);
        enableControl(m_btnStop, false);
        enableControl(m_toggleAutospin, false);
    } else
        enableControl(m_toggleAutospin, true);
    // onReelStop() compares this count with the number of reels, so it has to be zero before the
    // events below set the reels going.
    m_reelStopCount = 0;
    if (++m_spins % 10 == 0)
        BVES::LogWarning("BVWSlot spins " + std::to_string(m_spins));
    if (isBotSpin())
        return;
    // The action travels with the event: onSpinStart() takes the bet off the shown balance for
    // "spin" only.
    eventSend(BVES::eSpinStart, slotBox<std::string>(action));
    eventSend(BVES::eSpin, slotBox<std::string>(action));
    // When the time runs out this sends the same event as a press on Stop. stop() cancels the
    // timer first, so one spin does not ask for its result twice.
    m_timed->after("stopTimer", m_spinTime, [this] { eventSend(BVES::eSpinResultWait); });
}

// Locks the bet and line controls for the length of the spin and takes down the last win display
// before the reels' own show begins.
void BVWSlot::onSpinStart(const Common::BVEventPtr& e)
{
    for (const auto& b : {m_btnGamble, m_btnBetMinus, m_btnBetPlus, m_btnLinesMinus, m_btnLinesPlus, m_btnBetMax})
        enableControl(b, false);
    for (auto* list : {&m_togglesBet, &m_togglesLines})
        for (auto& t : *list)
            enableControl(t, false);
    setLabel(m_txtWin, "");
    // What is left of the last presentation stops here.
    m_timed->cancel("win");
    // Cancelling "win" drops a pause that is still waiting, and emptying the list below leaves
    // runWinSteps() with nothing to do if it is called again.
    m_timed->cancel("winExpandingLines");
    m_winSteps.clear();
    m_winStep = 0;
    animOff();
    // This timer would sign onCellStartOnce half a second into a passive display, so unsigning the
    // handler is not enough while the timer still waits.
    m_timed->cancel("winOnce");
    eventUnsign(BVES::eAnimStart, &BVWSlot::onCellStartRepeat);
    eventUnsign(BVES::eAnimStart, &BVWSlot::onCellStartOnce);
    if (m_sounds)
        m_sounds->spinStart();
    infoAtSpinStart();
    // The bet leaves the shown balance 0.2 s into a paid spin. Other actions, such as "freespin",
    // leave the balance alone.
    if (slotUnbox<std::string>(e ? e->m_data : nullptr) == "spin")
        m_timed->after("balanceMinusBet", 0.2, [this] { balanceMinusBetSet(); });
    if (m_paytableShown)
        info();
}

void BVWSlot::freeGamesShown(bool on)
{
    // Either node may be absent from a machine's scene; a null one is skipped.
    for (const auto& n : {m_freespinBorder, m_infoBack})
        if (n)
            n->setActive(on);
}

// Fills the text line when the machine opens: a welcome if the model holds no result yet,
// otherwise the outcome of the result it holds.
void BVWSlot::infoAtOpen()
{
    if (!m_modelSlot)
        return;
    const auto r = m_modelSlot->result();
    if (!r) {
        // The machine's name as its title shows it.
        const std::string name = localizable("games." + m_handle, m_modelSlot->name());
        setLabel(m_txtInfo, localizable("slots.server_present.welcome", "Welcome to") + " \"" + name + "\"!");
        setLabel(m_txtWin, "");
        return;
    }
    const int64_t w = r->win();
    setLabel(m_txtInfo, w != 0 ? BVMSlotUtil::points(w, true) + " " +
                                     localizable("slots.present.points_won", "points won.")
                               : localizable("slots.present.game_over", "No win this time"));
    setLabel(m_txtWin, BVMSlotUtil::points(w, false));
}

// Writes the line for a plain spin or a free game. In other states, a bonus for instance, the
// present text stays.
void BVWSlot::infoAtSpinStart()
{
    if (!m_modelSlot)
        return;
    if (m_modelSlot->isStateScriptSpin()) {
        setLabel(m_txtInfo, localizable("slots.server_present.spin", "spin..."));
        freeGamesShown(false);
        return;
    }
    if (!m_modelSlot->isStateScriptFreespin())
        return;
    freeGamesShown(true);
    // The free game about to run, of all of them.
    const int32_t all = m_modelSlot->freeroundAll();
    // freeround() counts down and still includes the game about to start. With 10 games in all, 10
    // left gives 10 - 10 + 1 = 1, and 3 left gives 8.
    const std::string n = std::to_string(all - m_modelSlot->freeround() + 1);
    // A multiplier above 1 gets the long text with the multiplier and the sum won so far;
    // otherwise only the game's number and the total are shown.
    if (m_modelSlot->multiplicator() > 1)
        setLabel(m_txtInfo, localizable("slots.server_present.free_game", "free game:") + " " + n + " " +
                                localizable("slots.server_present.of", "of") + " " + std::to_string(all) + ", " +
                                localizable("slots.server_present.multiplier", "multiplier:") +
                                std::to_string(m_modelSlot->multiplicator()) + ", " +
                                localizable("slots.server_present.win", "win:") + " " +
                                BVMSlotUtil::points(m_modelSlot->freeroundWin(), true));
    else
        setLabel(m_txtInfo, (slotMachine(m_handle).frozenFreeGames
                                 ? localizable("slots.server_present.frozen_game_caps", "FROZEN GAME")
                                 : localizable("slots.server_present.free_game_caps", "FREE GAME")) +
                                " " + n + " " + localizable("slots.server_present.of_caps", "OF") + " " +
                                std::to_string(all));
}

// Shows the balance as it will be after the bet, without changing the stored balance.
void BVWSlot::balanceMinusBetSet()
{
    const int64_t bet = m_modelSlot ? m_modelSlot->betCurrent() : 0;
    // The balance is held in hundredths and the bet in whole points. With 12345 hundredths and a
    // bet of 20 the label shows 123 - 20 = 103, while the event below carries 12345 - 2000 =
    // 10345. Only the label loses the fraction.
    setLabel(m_txtBalance, BVMSlotUtil::points(balanceHundredths() / 100 - bet, false));
    eventSend(BVES::eBalanceMinusBet, slotBox<int64_t>(balanceHundredths() - 100 * bet));
}

void BVWSlot::onPlayReelSpin(const Common::BVEventPtr& e)
{
    // The number in the event completes the clip's name: 2 plays "reel_spin_2".
    play("reel_spin_" + std::to_string(slotUnbox<int32_t>(e ? e->m_data : nullptr)));
}

void BVWSlot::stop()
{
    // Stop is disabled at once, so a second press cannot ask for the result again.
    enableControl(m_btnStop, false);
    m_timed->cancel("stopTimer");
    eventSend(BVES::eSpinResultWait);
    play("reel_spin_fade");
}

void BVWSlot::onSpinResult(const Common::BVEventPtr&)
{
    if (isBotSpin())
        return;
    // The second timer starts inside the first, which fixes the order: eSpinBetMinus goes out 0.5
    // s after the result and eSpinWinPlus at 0.7 s.
    m_timed->after("betMinus", 0.5, [this] {
        eventSend(BVES::eSpinBetMinus);
        m_timed->after("winPlus", 0.2, [this] { eventSend(BVES::eSpinWinPlus); });
    });
}

// Counts the reels as they come to rest; the last one ends the spin.
void BVWSlot::onReelStop(const Common::BVEventPtr& e)
{
    const int32_t reel = slotUnbox<int32_t>(e ? e->m_data : nullptr);
    ++m_reelStopCount;
    auto result = m_modelSlot ? m_modelSlot->result() : nullptr;
    // The test is for equality, so the events go out once per spin: with 5 reels, at the fifth
    // stop after spin() reset the count. A missing result is reported as a lost spin.
    if (m_modelSlot && m_reelStopCount == m_modelSlot->reelCount()) {
        const bool won = result && result->win() >= 1;
        // Win or lose is announced before eSpinStop, so listeners to the outcome are called ahead
        // of those that wait for the end of the spin.
        eventSend(won ? BVES::eSpinStopWin : BVES::eSpinStopLose, result);
        eventSend(BVES::eSpinStop, result);
    }
    // The sound is played for each reel, the last included, after the events of the last one.
    stopSound(reel);
}

// Plays one sound per reel stop. The checks run from jackpot to bonus to scatter, and the first
// that matches plays its clip and returns.
void BVWSlot::stopSound(int32_t reel)
{
    auto r = m_modelSlot ? m_modelSlot->result() : nullptr;
    if (r) {
        const int32_t jackpot = r->stopSoundJackpot(reel);
        // Without jackpotStopAnyReel the jackpot number has to equal the reel's own number: a 3
        // sounds on reel 3 but not on reel 4. With the flag, a 3 sounds on whichever reel reports
        // it.
        if ((jackpot >= 1 && slotMachine(m_handle).jackpotStopAnyReel) || (jackpot > 0 && jackpot == reel)) {
            play("stop_jackpot_" + std::to_string(jackpot));
            return;
        }
        const int32_t bonusSymbols = m_modelSlot->symbolBonusCount();
        // With no more than one bonus symbol there is no need to tell them apart, so the result is
        // asked with symbol 0, and a bonus goes before a scatter.
        if (bonusSymbols < 2) {
            if (int32_t b = r->stopSoundBonus(reel, 0); b > 0) {
                play("stop_bonus_" + std::to_string(b));
                return;
            }
            if (int32_t s = r->stopSoundScatter(reel); s > 0) {
                play("stop_scatter_" + std::to_string(s));
                return;
            }
        } else if (bonusSymbols == 2) {
            const int32_t first = r->stopSoundBonus(reel, m_modelSlot->symbolBonus(1));
            const int32_t second = r->stopSoundBonus(reel, m_modelSlot->symbolBonus(2));
            // With two bonus and two scatter symbols the larger number wins, and the second symbol
            // uses the scatter clips: first 2 and second 3 play "stop_scatter_3". Equal numbers
            // fall through to the plain stop sound.
            if (m_modelSlot->symbolScatterCount() == 2) {
                if (first > second) {
                    play("stop_bonus_" + std::to_string(first));
                    return;
                }
                if (second > first) {
                    play("stop_scatter_" + std::to_string(second));
                    return;
                }
            } else {
                // In the other case there is no comparison: the first bonus symbol goes before the
                // second, and a scatter is tried last.
                if (first > 0) {
                    play("stop_bonus_" + std::to_string(first));
                    return;
                }
                if (second > 0) {
                    play("stop_bonus_" + std::to_string(second));
                    return;
                }
                if (int32_t s = r->stopSoundScatter(reel); s > 0) {
                    play("stop_scatter_" + std::to_string(s));
                    return;
                }
            }
        }
    }
    // Reached when there is no result, when no check above matched, or when more than two bonus
    // symbols exist and no jackpot sounded. Free games have their own plain stop sound.
    play(m_modelSlot && m_modelSlot->freeround() >= 1 ? "reel_stop_free" : "reel_stop");
}

// Refreshes the buttons, shows the win and hands the result to presentWin().
void BVWSlot::onSpinStop(const Common::BVEventPtr& e)
{
    if (m_sounds)
        m_sounds->spinStop();
    buttonsSet();
    auto r = e ? e->dataAs<BVMSlotSpinResult>() : nullptr;
    const int32_t w = m_modelSlot ? m_modelSlot->win() : 0;
    // A lost spin empties the label here; presentWin() then writes "0" if the result has no
    // combinations either.
    setLabel(m_txtWin, w > 0 ? localizable("slots.win", "Win") + " " + BVMSlotUtil::points(w, true) : std::string());
    // The free-game panel follows each free game's result and the result that ends them.
    if (m_modelSlot && (m_modelSlot->isStateScriptFreespin() || m_modelSlot->isActionBetAfterRound()))
        eventSend(BVES::eFreespinResult);
    // The result sent with the event is preferred; the model's own is used when the event carries
    // none.
    presentWin(r ? r : (m_modelSlot ? m_modelSlot->result() : nullptr));
}

// Gathers the facts of the result, has BVSlotWinPlan turn them into steps, and starts the steps
// from the first.
void BVWSlot::presentWin(const BVMSlotSpinResultPtr& r)
{
    // A pause left over from an earlier plan would otherwise call runWinSteps() and push the new
    // list forward too early.
    m_timed->cancel("win");
    m_timed->cancel("winExpandingLines");
    BVSlotWinPlan::Spin s;
    s.handle = m_handle;
    m_winTotals.clear();
    m_winResult = r;
    int64_t total = 0;
    // The lower bound of 1 keeps a multiplier of 0 from wiping out the line totals.
    const int32_t mult = m_modelSlot ? std::max(m_modelSlot->multiplicator(), 1) : 1;
    if (r && m_modelSlot) {
        for (int32_t i = 0; i < r->combinationCount(); ++i) {
            const auto* rc = r->combination(i);
            const auto* c = rc ? m_modelSlot->comb(rc->id) : nullptr;
            s.combinations.push_back({c && c->isShowInTurn, c ? c->symbolCount() : 0, rc && rc->isBonus});
            // The totals add up from line to line: wins of 5 and 10 with a multiplier of 2 store
            // 10 and 30. A missing combination repeats the previous total, so the index still
            // matches the combination's number.
            total += static_cast<int64_t>(rc ? rc->win : 0) * mult;
            m_winTotals.push_back(total);
        }
        s.stateBonus = m_modelSlot->isStateScriptBonus(0);
        s.bonusId = m_modelSlot->bonusId();
        s.addRound = r->addRound();
        s.freespinInSound = m_soundOut.clips.count("free_spin_in") != 0;
        s.winExpanding = r->winExpanding;
        // Reels are numbered from 1 here, and a reel is listed once however many expanding symbols
        // it holds.
        if (r->symbolExpanding != 0)
            for (int32_t k = 1; k <= r->reelCount(); ++k) {
                const auto column = r->reelTopDown(k);
                if (std::find(column.begin(), column.end(), r->symbolExpanding) != column.end())
                    s.expandingReels.push_back(k);
            }
        s.linesCurrent = m_modelSlot->linesCurrent();
        // True just when the state has gone from free games back to the plain spin.
        s.freeGamesEnded = m_modelSlot->isStateScriptPrevFreespin() && m_modelSlot->isStateScriptSpin();
    }
    // Both conditions are needed: a result can have combinations and yet no win, and then the text
    // is left to the steps.
    if (r && r->win() == 0 && r->combinationCount() == 0) {
        setLabel(m_txtInfo, localizable("slots.present.game_over", "No win this time"));
        setLabel(m_txtWin, "0");
    }
    // Without a result the plan is still made, from facts that hold little more than the machine's
    // handle.
    m_winSteps = BVSlotWinPlan::plan(s);
    m_winStep = 0;
    runWinSteps();
}

// Runs steps one after another until a pause, which schedules this same method and returns.
// m_winStep keeps the place in between.
void BVWSlot::runWinSteps()
{
    using K = BVSlotWinPlan::Step::Kind;
    while (m_winStep < m_winSteps.size()) {
        // The step is copied and the index moved on before it runs. A step may send an event whose
        // handler empties the list, as onBonusStart() does, and a reference into it would then
        // dangle. The loop test afterwards sees an empty list and ends.
        const auto step = m_winSteps[m_winStep++];
        switch (step.kind) {
        case K::Pause:
            // Pauses are given in milliseconds: 1500 waits 1.5 s. The name "win" is what lets a
            // new spin or a bonus cancel the rest.
            m_timed->after("win", step.value / 1000.0, [this] { runWinSteps(); });
            return;
        case K::Line:
            showWinLine(step.value);
            break;
        case K::SymbolShadow:
            showSymbolShadow();
            break;
        case K::SymbolExpanding:
            eventSend(BVES::eShowExpanding, slotBox<int32_t>(step.value));
            break;
        case K::SymbolExpandingLines:
            showSymbolExpandingLines();
            break;
        case K::PopupFreespinResult:
            showPopupFreespinResult();
            break;
        case K::SoundWin:
            playSoundWin();
            break;
        case K::NextGameIsBonus: {
            const int32_t id = m_modelSlot ? m_modelSlot->bonusId() : 0;
            setLabel(m_txtInfo, id == 24   ? localizable("slots.present.jackpot_chance", "Jackpot chance!")
                                : id == 29 ? localizable("slots.present.jackpot", "Jackpot!")
                                           : localizable("slots.present.bonus_game", "Bonus Game!"));
            balanceFromServerShowIfRise("");
            break;
        }
        case K::BonusLoad:
            // Bonus id 26 gets no eBonusStart from this step.
            if (m_modelSlot && m_modelSlot->bonusId() != 26)
                eventSend(BVES::eBonusStart, slotBox<int32_t>(m_modelSlot->bonusId()));
            break;
        case K::BonusMatch3Load:
            eventSend(BVES::eMatch3BonusStart);
            break;
        case K::Passive:
            showWinPassive();
            break;
        }
    }
}

// Shows combination i of the current result: its running total, its sound, then its line and
// cells.
void BVWSlot::showWinLine(int32_t i)
{
    // Once the machine is in its bonus state, line steps show nothing.
    if (m_state && m_state->isBonus())
        return;
    // The first line opens the active phase, so the event goes out once per presentation.
    if (i == 0)
        eventSend(BVES::eAnimActive);
    const size_t at = static_cast<size_t>(i);
    const int64_t total = at < m_winTotals.size() ? m_winTotals[at] : 0;
    if (total > 0)
        setLabel(m_txtInfo,
                 BVMSlotUtil::points(total, true) + " " + localizable("slots.present.points_won", "points won."));
    const auto* rc = m_winResult ? m_winResult->combination(i) : nullptr;
    const auto* c = rc && m_modelSlot ? m_modelSlot->comb(rc->id) : nullptr;
    play(c && c->isBonus ? "line_bonus" : "line_win");
    // A combination of several symbols shows on its double cells, with no line.
    if (rc && c && c->isMulti) {
        for (int32_t p : rc->cells)
            if (auto a = doubleAt(p)) {
                m_animatorDouble = a;
                BVVSlotAnimCell::doubleTake(a);
                animSlot(a, m_winResult->symbol(p), *rc, "");
            }
    }
    // The old line goes before the return below, so a combination of several symbols is left with
    // no line from its predecessor.
    if (m_lines)
        m_lines->deleteLinesActive();
    if (!rc || (c && c->isMulti))
        return;
    if (m_lines)
        m_lines->showLineActive(rc->position);
    // The same cells in the same order keep their running animations.
    if (i > 0 && m_rCombLast) {
        if (m_rCombLast->cells == rc->cells) {
            m_rCombLast = *rc;
            return;
        }
        // Only reached when the cells differ from those of the last combination, whose animations
        // must end before the new ones start.
        animStopLast();
    }
    if (c && c->isShowInTurn) {
        // Ends a one-by-one run that is still going, so two of them do not drive the cells
        // together.
        m_timed->cancel("winInTurn");
        animCellsInTurn(*rc, 0);
    } else
        animCells(*rc, false);
    m_rCombLast = *rc;
}

// Ends the active display and goes on to the passive one, at once or when a running big win has
// finished.
void BVWSlot::showWinPassive()
{
    if (m_lines)
        m_lines->clear();
    // The cells' states all loop: every running cell stops, the passive display starts its own.
    for (const auto& a : m_animators)
        if (a && a->node() && a->node()->activeSelf())
            BVVSlotAnimCell::stop(a);
    // The cells have been stopped, so no combination counts as running any more.
    m_rCombLast.reset();
    if (isBigWinAnim())
        eventSign(BVES::eAnimBigwinEnd, &BVWSlot::continueWinPassive);
    else
        continueWinPassive();
}

void BVWSlot::continueWinPassive(const Common::BVEventPtr&)
{
    // One big win's end carries on one passive display: a later, shorter show must not send a
    // second passive phase (and with it a second autoplay spin).
    eventUnsign(BVES::eAnimBigwinEnd, &BVWSlot::continueWinPassive);
    eventSend(BVES::eAnimPassive);
    // eAnimPassive has already gone out, which is what brings on the next free game or autoplay
    // spin. The looping display below is for a player who has to press Spin again.
    if (isAutoplay() || !m_modelSlot || m_modelSlot->isStateScriptFreespin() || !m_winResult)
        return;
    // Unsigning first keeps a single registration when several passive displays follow one
    // another.
    eventUnsign(BVES::eAnimStart, &BVWSlot::onCellStartRepeat);
    eventSign(BVES::eAnimStart, &BVWSlot::onCellStartRepeat);
    // The first cell start after half a second plays the once sounds.
    m_timed->after("winOnce", 0.5, [this] {
        eventUnsign(BVES::eAnimStart, &BVWSlot::onCellStartOnce);
        eventSign(BVES::eAnimStart, &BVWSlot::onCellStartOnce);
    });
    const int32_t count = m_winResult->combinationCount();
    if (m_modelSlot->isLinesAll()) {
        // All-ways machines show one combination at a time, each for 1.5 s.
        m_indexPassive = 0;
        // A lone combination needs no cycling and is shown straight away; with none, nothing is
        // started.
        if (count == 1)
            showWinLineIfLinesAll();
        else if (count > 1)
            m_timed->after("winAllWays", 0.5, [this] { showWinLineIfLinesAll(); }, 0, 1.5);
        return;
    }
    // One combination that plays its cells in turn rules out the display of all lines together, so
    // the whole list is checked before anything is drawn.
    for (int32_t i = 0; i < count; ++i) {
        const auto* rc = m_winResult->combination(i);
        const auto* c = rc ? m_modelSlot->comb(rc->id) : nullptr;
        if (c && c->isShowInTurn)
            return;
    }
    for (int32_t i = 0; i < count; ++i)
        if (const auto* rc = m_winResult->combination(i)) {
            // Here all combinations are shown at the same time, lines and cells alike.
            if (m_lines)
                m_lines->showLinePassive(rc->position);
            animCells(*rc, true);
        }
}

void BVWSlot::showSymbolShadow()
{
    BVES::Log("showSymbolShadow");
    if (m_lines)
        m_lines->clear();
    // A symbol of 0 means that nothing expands, and then no shadow is asked for.
    if (m_winResult && m_winResult->symbolExpanding != 0)
        eventSend(BVES::eShowShadow, slotBox<int32_t>(m_winResult->symbolExpanding));
}

// Steps through the lines of the expanding win, raising the shown total by an equal share at each
// line.
void BVWSlot::showSymbolExpandingLines()
{
    if (!m_modelSlot || !m_winResult)
        return;
    const auto ids = m_modelSlot->groupCurrentList();
    const int32_t count = static_cast<int32_t>(ids.size());
    // Besides having nothing to show, an empty list would make the share below divide by zero.
    if (count == 0)
        return;
    const int64_t previous = m_winTotals.empty() ? 0 : m_winTotals.back();
    // With 200 won on 4 lines the share is 50. If the ordinary lines brought 30 before, the labels
    // run 80, 130, 180, 230.
    const int64_t perLine = m_winResult->winExpanding / count;
    // The counter lives on the heap because the callback runs once per line, long after this
    // method has returned, and each run has to see the last one's value.
    auto k = std::make_shared<int32_t>(0);
    m_timed->after("winExpandingLines", 0.2, [this, ids, previous, perLine, k] {
        const int32_t at = (*k)++;
        if (at >= static_cast<int32_t>(ids.size()))
            return;
        if (m_lines) {
            m_lines->deleteLinesActive();
            m_lines->showLineActive(ids[static_cast<size_t>(at)]);
        }
        play("line_win");
        const int64_t total = previous + perLine * (at + 1);
        setLabel(m_txtInfo,
                 BVMSlotUtil::points(total, true) + " " + localizable("slots.present.points_won", "points won."));
        setLabel(m_txtWin, localizable("slots.win", "Win") + " " + BVMSlotUtil::points(total, true));
    }, count, 0.2);
}

// The popup is asked for even when the free games won nothing; only the sound needs a win.
void BVWSlot::showPopupFreespinResult()
{
    eventSend(BVES::ePopupFreespinResult);
    const int64_t w = m_modelSlot ? m_modelSlot->freeroundWin() : 0;
    setLabel(m_txtInfo, localizable("slots.views.free_games_result", "Free Games Result:") + " " +
                            BVMSlotUtil::points(w, true));
    if (w > 0)
        play("free_spin_result");
}

void BVWSlot::playSoundWin()
{
    if (!m_modelSlot || !m_winResult)
        return;
    BVSlotWinPlan::SoundFacts f;
    f.stateBonus = m_modelSlot->isStateScriptBonus(0);
    f.addsRounds = m_winResult->addRound() > 0;
    f.freespinInSound = m_soundOut.clips.count("free_spin_in") != 0;
    f.freeGamesEnded = m_modelSlot->isStateScriptPrevFreespin() && m_modelSlot->isStateScriptSpin();
    f.freespinResultSound = m_soundOut.clips.count("free_spin_result") != 0;
    f.win = m_winResult->win();
    f.bet = m_modelSlot->betCurrent();
    f.lines = m_modelSlot->linesCurrent();
    f.bigwinView = m_isBigwin;
    // Spins that follow by themselves ask for a fading win sound.
    const bool fade = isAutoplay() || m_modelSlot->isStateScriptFreespin();
    using S = BVSlotWinPlan::Sound;
    switch (BVSlotWinPlan::sound(f)) {
    case S::BonusIn:
        if (m_sounds)
            m_sounds->playBonusIn(m_modelSlot->bonusId());
        break;
    case S::FreespinIn:
        play("free_spin_in");
        break;
    case S::Size1:
    case S::Size2:
    case S::Size3: {
        // The three sizes share one body, so the choice is turned back into a number that names
        // the clip, "win_1" to "win_3".
        const int32_t size = BVSlotWinPlan::sound(f) == S::Size1 ? 1 : BVSlotWinPlan::sound(f) == S::Size2 ? 2 : 3;
        m_soundsPlayed.push_back("win_" + std::to_string(size));
        if (m_sounds)
            m_sounds->playSizeWin(size, fade);
        break;
    }
    case S::BigWin:
        // A big win is an animation rather than a clip. showWinPassive() looks for it and waits
        // for its end before going on.
        eventSend(BVES::eAnimBigwin, m_winResult);
        break;
    default:
        break;
    }
}

// Starts the next free game. Before the first one, a machine with an intro time waits that long
// and announces the intro; an intro of 0 starts the game at once.
void BVWSlot::freespinAfterPassive()
{
    if (const double intro = slotMachine(m_handle).firstFreeSpinIntro;
        m_modelSlot && m_modelSlot->isActionFirstFreespin() && intro > 0.0) {
        m_timed->after("freespin", intro, [this] { freespin(); });
        eventSend(BVES::eFreespinFirst);
    } else
        freespin();
}

void BVWSlot::onAnimPassive(const Common::BVEventPtr&)
{
    balanceFromServerShowIfRise("");
    // Free games come before autoplay, so a round of them runs to its end whichever way the paid
    // spin was started.
    if (m_modelSlot && m_modelSlot->isStateScriptFreespin()) {
        freespinAfterPassive();
        return;
    }
    if (isAutoplay()) {
        // A lost spin is followed at once, while a win stays on screen for another 1.5 s. Without
        // autoplay nothing is started here.
        if (win() < 1)
            spin();
        else
            m_timed->after("spin", 1.5, [this] { spin(); });
    }
}

// Runs each frame and turns a long press on Spin into autoplay. A negative m_timeDown means that
// no press is being timed.
void BVWSlot::sceneUpdate()
{
    soundsFrame();
    // A long press counts only on a Spin that can be pressed: a press Spin took before a
    // bonus came over it is dropped, never turned into autoplay when the bonus is gone.
    if (m_timeDown > 0 && (!m_btnSpin || !m_btnSpin->interactable() || !m_btnSpin->node() ||
                           !m_btnSpin->node()->activeInHierarchy() || isBonusOrGambleOpen()))
        m_timeDown = -1;
    if (m_timeDown > 0 && now() - m_timeDown > 0.5) {
        // Cleared before the spin starts, so one long press switches autoplay on once and not
        // again in the next frame.
        m_timeDown = -1;
        showControl(m_btnSpin, false);
        showControl(m_btnStop, false);
        setAutoplay(true);
        showControl(m_btnAuto, true);
        if (m_toggleAutospin)
            m_toggleAutospin->setIsOnWithoutNotify(true);
        // spin() shows Spin again, disabled, when its guards let the spin through.
        spin();
    }
}

void BVWSlot::onSpinPointerDown()
{
    // sceneUpdate() repeats these tests, because a bonus can open while the button is still held.
    if (m_btnSpin && m_btnSpin->interactable() && !isBonusOrGambleOpen())
        m_timeDown = now();
}

void BVWSlot::onSpinPointerUp() { m_timeDown = -1; }

// Takes over the toggle's position, once the machine has been created.
void BVWSlot::autoplay()
{
    if (!m_created || !m_toggleAutospin)
        return;
    setAutoplay(m_toggleAutospin->isOn());
    if (!isAutoplay()) {
        buttonsSet();
        return;
    }
    // Switched on during a spin, only the flag changes and onAnimPassive() carries on from there.
    // A spin starts here only when the machine is idle in its plain spin state.
    if (!isSpinOrStopping() && m_modelSlot && m_modelSlot->isStateScriptSpin())
        spin();
}

void BVWSlot::autoStop()
{
    showControl(m_btnSpin, true);
    showControl(m_btnStop, false);
    showControl(m_btnAuto, false);
    setAutoplay(false);
    if (m_toggleAutospin)
        m_toggleAutospin->setIsOnWithoutNotify(false);
    // Comes last, so the buttons are set with the flag and the toggle already off.
    buttonsSet();
}

// Ends autoplay, locks the controls and clears the first gamble bet before eGambleStart goes out,
// so no spin can be pressed under the gamble.
void BVWSlot::gamble()
{
    if (m_toggleAutospin) {
        m_toggleAutospin->setIsOnWithoutNotify(false);
        enableControl(m_toggleAutospin, false);
    }
    showControl(m_btnAuto, false);
    setAutoplay(false);
    controlsLock();
    if (m_modelSlot)
        m_modelSlot->gambleBetFirstSet(0);
    enableControl(m_btnInfo, false);
    animOff();
    eventSend(BVES::eGambleStart);
}

void BVWSlot::onScriptInitEnd(const Common::BVEventPtr&)
{
    // The handler removes itself, so the set-up below runs for one event only.
    eventUnsign(BVES::eScriptInitEnd, &BVWSlot::onScriptInitEnd);
    BVES::Log("BVWSlot::onScriptInitEnd actions " + (m_modelSlot ? m_modelSlot->actionsFromServer() : std::string()));
    buttonsSet();
    if (!m_modelSlot)
        return;
    auto self = node() ? node()->component<BVWSlot>() : nullptr;
    const auto rows = findAll<BVVSlotLevels>(true);
    if (!rows.empty())
        BVES::LogWarning("BVWSlot level views " + std::to_string(rows.size()));
    for (auto& levels : rows)
        if (!levels->isCreate()) {
            // A view without a living owner gets this machine, and it has to have it before
            // create() runs.
            if (levels->m_slot.expired())
                levels->m_slot = self;
            levels->create();
        }
    // Fields already created are passed over, which also keeps them from entering m_jackpots a
    // second time.
    for (auto& field : findAll<BVVSlotJackpotField>(true))
        if (!field->isCreate()) {
            field->create(m_modelSlot);
            m_jackpots.push_back(field);
        }
    // A machine without jackpots shows no counters in its band.
    for (const char* path : {"SafeArea/Content/Jackpots/JackpotLite", "SafeArea/Content/Jackpots/JackpotMega"})
        if (auto n = node() ? node()->find(path) : nullptr)
            n->setActive(m_modelSlot->isJackpot());
    // The machine may open in the middle of a round. A waiting bonus is opened again, free games
    // go on after half a second, and a plain spin state only brings the balance up to date.
    if (!m_modelSlot->isStateScriptFreespin()) {
        if (m_modelSlot->isStateScriptBonus(0)) {
            auto p = m_modelSlot->bonusParamFromId(m_modelSlot->bonusId());
            const bool match3 = m_modelSlot->bonusId() == BVMSlotModel::BONUS_TYPE_MATCH3;
            (void)p;
            eventSend(match3 ? BVES::eMatch3BonusStart : BVES::eBonusStart, slotBox<int32_t>(m_modelSlot->bonusId()));
        } else if (m_modelSlot->isStateScriptSpin())
            m_timed->after("balanceShow", 1.0, [this] { balanceFromServerShowIfRise(""); });
    } else if (m_created)
        m_timed->after("freespin", 0.5, [this] { freespin(); });
    if (m_modelSlot->isJackpot())
        m_timed->after("jackpotInfo", 5.0, [this] {
            // The model is tested at each run, since the timer can outlast it.
            if (m_modelSlot)
                m_modelSlot->jackpotScript();
        }, 0, 5.0);
}

// Takes the machine from the win presentation into the bonus with the id the model holds.
void BVWSlot::onBonusStart(const Common::BVEventPtr&)
{
    m_timed->cancel("win");
    // This may be called from a step of runWinSteps(); with the list empty, that loop ends when
    // control returns to it.
    m_winSteps.clear();
    m_winStep = 0;
    animOff();
    const int32_t id = m_modelSlot ? m_modelSlot->bonusId() : 0;
    // Leaves before the controls are locked, as no bonus would follow whose end could unlock them.
    if (id == 0) {
        BVES::LogWarning("BVWSlot::onBonusStart bonusId = 0");
        return;
    }
    if (m_toggleAutospin) {
        m_toggleAutospin->setIsOnWithoutNotify(false);
        enableControl(m_toggleAutospin, false);
    }
    showControl(m_btnAuto, false);
    setAutoplay(false);
    controlsLock();
    enableControl(m_btnInfo, false);
    if (m_paytableShown)
        info();
    eventSend(BVES::eBonusOrGambleInit, slotBox<int32_t>(id));
}

// Shared by gamble() and onBonusStart(). The Info button is not covered, so both disable it
// themselves; onBonusOrGambleEnd() enables it again.
void BVWSlot::controlsLock()
{
    // Drops a press in progress, which would otherwise count as a long one later.
    m_timeDown = -1;
    showControl(m_btnSpin, true);
    showControl(m_btnStop, false);
    for (const auto& b : {m_btnSpin, m_btnGamble, m_btnBetMinus, m_btnBetPlus, m_btnLinesMinus, m_btnLinesPlus, m_btnBetMax})
        enableControl(b, false);
    for (auto* list : {&m_togglesBet, &m_togglesLines})
        for (auto& t : *list)
            enableControl(t, false);
    enableControl(m_toggleAutospin, false);
}

// Gives the machine back to the player after a bonus or gamble, with autoplay off, and goes on to
// free games if the round led to them.
void BVWSlot::onBonusOrGambleEnd(const Common::BVEventPtr& e)
{
    m_timeDown = -1;
    autoStop();
    balanceFromServerShowIfRise("");
    buttonsSet();
    enableControl(m_btnInfo, true);
    enableControl(m_toggleAutospin, true);
    auto r = e ? e->dataAs<BVMSlotBonusOrGambleResult>() : nullptr;
    if (r && r->win() > 0)
        eventSend(BVES::eShowTextInfo, slotBox<std::string>(""));
    // One handler serves both endings, and the event's name tells a gamble from a bonus.
    bonusOrGambleEndTexts(e && e->m_name == BVES::eGambleEnd, r.get());
    if (m_modelSlot && m_modelSlot->isStateScriptFreespin())
        freespinAfterPassive();
}

void BVWSlot::bonusOrGambleEndTexts(bool gamble, const BVMSlotBonusOrGambleResult* r)
{
    if (!m_modelSlot)
        return;
    const auto& m = *m_modelSlot;
    // This bonus hands out free games, so the line announces the first of them: 10 games at 3 give
    // "free game: 1 of 10, multiplier:3". With fewer than two games or a multiplier below 2 the
    // line is emptied. The win label is left alone.
    if (!gamble && r && r->id() == BVMSlotModel::BONUS_TYPE_FREESPIN_MULTI) {
        setLabel(m_txtInfo, m.multiplicator() < 2 || m.freeroundAll() < 2
                                ? std::string()
                                : localizable("slots.server_present.free_game", "free game:") + " 1 " +
                                      localizable("slots.server_present.of", "of") + " " +
                                      std::to_string(m.freeroundAll()) + ", " +
                                      localizable("slots.server_present.multiplier", "multiplier:") +
                                      std::to_string(m.multiplicator()));
        return;
    }
    if (gamble)
        setLabel(m_txtInfo, m.win() < 1 ? localizable("slots.server_present.gamble_over", "The gamble is lost")
                                        : localizable("slots.server_present.gamble_doubled_to",
                                                      "Gamble succeed! Doubled to") +
                                              " " + BVMSlotUtil::points(m.win(), false));
    else
        setLabel(m_txtInfo, m.bonusWin() < 1 ? localizable("slots.server_present.bonus_end", "The bonus is over")
                                             : BVMSlotUtil::points(m.bonusWin(), true) + " " +
                                                   localizable("slots.present.points_won", "points won."));
    // Both endings show the model's whole win here, while the text line after a bonus names only
    // the bonus win.
    setLabel(m_txtWin, BVMSlotUtil::points(m.win(), true));
}

void BVWSlot::onBonusToSpin(const Common::BVEventPtr&)
{
    // While a bonus game still shows its end the machine stays locked: its end event sets the
    // buttons, by when the table has offered the next turn.
    for (const auto& g : m_bonusGames)
        if (auto game = std::dynamic_pointer_cast<BVVSlotBonusBase>(g); game && game->isOpen())
            return;
    buttonsSet();
}

} // namespace BV::Game::Slots
