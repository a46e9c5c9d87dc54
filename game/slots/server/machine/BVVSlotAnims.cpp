/*
 * Presents the result of a stopped spin: win lines, texts, sounds, expanding symbols and the
 * hand-over to a bonus. onStop takes the result and has BVSlotWinPlan turn it into a list of
 * steps, which runSteps works through, giving way to a timer at each pause. The passive step then
 * shows the wins again until the next spin start clears them. m_result, m_listWin and m_rCombLast
 * are shared along the way and are set up afresh before the plan runs. animOff(true) stops both
 * the picture and the remaining steps.
 */
#include "game/slots/server/machine/BVVSlotAnims.h"

#include "core/BVCommon.h"
#include "core/BVEvent.h"
#include "game/slots/kit/BVES.h"
#include "game/slots/kit/BVMSlotUtil.h"
#include "game/slots/BVSlotMachines.h"
#include "game/slots/kit/BVSlotValue.h"
#include "game/slots/kit/views/BVVSlotPayLines.h"
#include "game/slots/kit/BVVSlotState.h"
#include "game/slots/server/machine/BVWSlot.h"
#include "game/casino/BVKitShared.h"
#include "platform/engine/BVEngineTime.h"

#include <algorithm>

namespace BV::Slot::Slots {

using Game::Slots::BVES;
using Game::Slots::BVMSlotUtil;
using Game::Slots::BVSlotWinPlan;
using Game::Slots::BVVSlotAnimCell;
using Game::Slots::slotBox;
using Game::Slots::slotUnbox;

namespace {
// Each name holds one pending timer, and starting a timer under a name replaces the one before it.
// Shows that may run side by side therefore need different names, while stages that follow each
// other, as in the freeze show, can share one.
constexpr const char* kStep = "win";
constexpr const char* kAllWays = "winAllWays";
constexpr const char* kExpandingLines = "winExpandingLines";
constexpr const char* kOnce = "winOnce";
constexpr const char* kCenter = "centerInfo";
constexpr const char* kFreeze = "freeze";

void activate(const std::shared_ptr<Platform::BVAnimator>& a, bool on)
{
    if (a && a->node())
        a->node()->setActive(on);
}

std::string points(int64_t v) { return BVMSlotUtil::points(v, false); }
std::string points0(int64_t v) { return BVMSlotUtil::points(v, true); }
} // namespace

// ---------------------------------------------------------------- timers

std::weak_ptr<void> BVVSlotAnims::owner() const { return Game::Casino::sharedOf(this); }

// Runs fn once for a count of 1, `count` times for a larger one and without end for 0. The first
// call comes after `seconds`, the others every `period` seconds. The timer holds only a weak
// reference, so it does not keep this object alive, and fn, which usually captures a bare `this`,
// is skipped once the object is gone or retired.
void BVVSlotAnims::after(const std::string& name, double seconds, std::function<void()> fn, int32_t count,
                         double period)
{
    auto time = Platform::BVEngineTime::current();
    std::shared_ptr<BVVSlotAnims> me = Game::Casino::sharedOf(this);
    if (!time || !me)
        return;
    std::weak_ptr<BVVSlotAnims> weak = me;
    time->cancelInvoke(weak, name);
    if (count == 1) {
        time->invoke(weak, name, seconds, [weak, fn = std::move(fn)] {
            if (auto s = weak.lock(); s && !s->isRetire())
                fn();
        });
        return;
    }
    auto left = std::make_shared<int32_t>(count);
    time->invokeRepeating(weak, name, seconds, period, [weak, name, left, fn = std::move(fn)] {
        auto s = weak.lock();
        if (!s || s->isRetire())
            return;
        fn();
        // With a count of 3, `left` goes 3, 2, 1, 0 and the timer is cancelled after the third
        // call. With 0 the first test fails each time, so the timer runs until someone cancels it.
        if (*left > 0 && --*left == 0)
            if (auto t = Platform::BVEngineTime::current())
                t->cancelInvoke(weak, name);
    });
}

void BVVSlotAnims::cancel(const std::string& name)
{
    if (auto time = Platform::BVEngineTime::current())
        time->cancelInvoke(owner(), name);
}

// ---------------------------------------------------------------- life

void BVVSlotAnims::onCreate()
{
    // The handlers for cell starts and for the end of the big win are not signed here. The stages
    // that need them sign them and they are unsigned again afterwards.
    eventSign(BVES::eSpinStop, &BVVSlotAnims::onStop);
    eventSign(BVES::eSpinStart, &BVVSlotAnims::onSpinStart);
    eventSign(BVES::eBetLineChange, &BVVSlotAnims::onBetLineChange);
    eventSign(BVES::eGambleStart, &BVVSlotAnims::onGameStart);
    eventSign(BVES::eBonusStart, &BVVSlotAnims::onGameStart);
    eventSign(BVES::eFreeze, &BVVSlotAnims::onFreeze);
    eventSign(BVES::eMatch3InitEnd, &BVVSlotAnims::onMatch3Init);
    eventSign(BVES::eBonusEnd, &BVVSlotAnims::onBonusEnd);
    eventSign(BVES::eGambleEnd, &BVVSlotAnims::onGambleEnd);
    if (auto s = slot())
        m_model = s->m_modelSlot;
    if (!m_lines)
        if (auto n = node())
            m_lines = n->componentInChildren<Game::Slots::BVVSlotLines>(true);
    m_spins = 0;
    for (size_t i = 0; i < m_animators.size(); ++i) {
        const auto& a = m_animators[i];
        if (!a || !a->node())
            continue;
        if (auto cell = a->node()->component<BVVSlotAnimCell>(); cell && !cell->isCreate()) {
            // Animator 0 is cell 1. The coordinate is set before create, so the cell knows its
            // place from the start, and a cell created elsewhere keeps its own.
            cell->m_coord = static_cast<int32_t>(i) + 1;
            cell->create();
        }
        BVVSlotAnimCell::stop(a);
    }
    activate(m_lightning, false);
    centerInfoHide();
    if (m_freespinBorder)
        m_freespinBorder->setActive(false);
    auto r = m_model ? m_model->result() : nullptr;
    // Without a result the player is greeted. With one, as when the view is created over a game in
    // progress, the last result's texts are shown again.
    if (!r) {
        infoSet(localizable("slots.server_present.welcome", "Welcome to") + " \"" + (m_model ? m_model->name() : "") +
                "\"!");
        winSet("");
    } else {
        infoSet(r->win() != 0 ? pointsWon(r->win())
                              : localizable("slots.present.game_over", "No win this time"));
        winSet(points(r->win()));
    }
}

void BVVSlotAnims::onRetire()
{
    // Without a name this cancels all the timers this object owns, whatever stage they belong to.
    if (auto time = Platform::BVEngineTime::current())
        time->cancelInvoke(owner());
    clearQueue();
    eventUnsign(BVES::eAnimStart, &BVVSlotAnims::onCellStartRepeat);
    eventUnsign(BVES::eAnimStart, &BVVSlotAnims::onCellStartOnce);
    BVVObject::onRetire();
}

// ---------------------------------------------------------------- helpers

void BVVSlotAnims::infoSet(const std::string& text)
{
    if (m_txtInfo)
        m_txtInfo->setText(text);
}

void BVVSlotAnims::winSet(const std::string& text)
{
    if (m_txtWin)
        m_txtWin->setText(text);
}

void BVVSlotAnims::winSet() { winSet(points0(m_model ? m_model->win() : 0)); }

std::string BVVSlotAnims::pointsWon(int64_t sum) const
{
    return points(sum) + " " + localizable("slots.present.points_won", "points won.");
}

bool BVVSlotAnims::isBonusState() const
{
    auto s = slot();
    return s && s->m_state && s->m_state->isBonus();
}

std::shared_ptr<Platform::BVAnimator> BVVSlotAnims::animatorAt(int32_t position) const
{
    // Positions count from 1, as in the cells' m_coord: position 1 is m_animators[0]. Position 0
    // gives null, and onFreeze relies on that when it has no result.
    return position >= 1 && position <= static_cast<int32_t>(m_animators.size())
               ? m_animators[static_cast<size_t>(position - 1)]
               : nullptr;
}

std::shared_ptr<Platform::BVAnimator> BVVSlotAnims::doubleAt(int32_t position) const
{
    return position >= 1 && position <= static_cast<int32_t>(m_animatorsDouble.size())
               ? m_animatorsDouble[static_cast<size_t>(position - 1)]
               : nullptr;
}

BVVSlotAnimCell::Cells BVVSlotAnims::cells()
{
    BVVSlotAnimCell::Cells c;
    // The callbacks capture a bare `this` and read m_result when they are called, not when the
    // bundle is built. A bundle must not outlive this object, and one used after a new spin would
    // answer for the new result.
    c.animator = [this](int32_t cell) { return animatorAt(cell); };
    c.symbol = [this](int32_t cell) { return m_result ? m_result->symbol(cell) : 0; };
    c.wild = [this](int32_t cell) {
        const auto* s = m_model && m_result ? m_model->symbolObject(m_result->symbol(cell)) : nullptr;
        return s && s->isWild();
    };
    c.started = [this](int32_t cell) {
        // The picture is set before the event goes out, so listeners to the cell's start find the
        // right symbol in place.
        symbolShow(cell);
        eventSend(BVES::eAnimStart, slotBox<int32_t>(cell));
    };
    c.stopped = [this](int32_t cell) { eventSend(BVES::eAnimStop, slotBox<int32_t>(cell)); };
    c.combs = m_combs;
    c.isTransition = m_isTransition;
    return c;
}

void BVVSlotAnims::symbolShow(int32_t position)
{
    auto a = animatorAt(position);
    auto n = a && a->node() ? a->node()->find("Symbol") : nullptr;
    auto image = n ? n->component<Platform::BVImageGraphic>() : nullptr;
    auto s = slot();
    if (image && s && m_result)
        image->setSprite(s->symbol(m_result->symbol(position)));
}

void BVVSlotAnims::clearQueue()
{
    // The pause timer and the list go together: a timer left alone would resume runSteps on
    // whatever list came next.
    cancel(kStep);
    m_steps.clear();
    m_step = 0;
}

void BVVSlotAnims::centerInfoHide()
{
    if (m_centerInfo)
        m_centerInfo->setActive(false);
}

void BVVSlotAnims::stopLast() { BVVSlotAnimCell::stopCells(cells(), m_rCombLast); }

void BVVSlotAnims::animOff(bool animHandlerClear)
{
    if (m_lines)
        m_lines->clear();
    for (const auto& a : m_animators)
        BVVSlotAnimCell::stop(a);
    for (const auto& a : m_animatorsDouble)
        activate(a, false);
    m_animatorDouble = nullptr;
    centerInfoHide();
    cancel(kAllWays);
    // Pass false from inside a running plan, as showSymbolShadow does: the picture is cleared but
    // the steps still waiting go on. Pass true when the show is over.
    if (animHandlerClear)
        clearQueue();
}

// ---------------------------------------------------------------- events

void BVVSlotAnims::onStop(const Common::BVEventPtr&)
{
    ++m_spins;
    showWinActive();
}

void BVVSlotAnims::onSpinStart(const Common::BVEventPtr&)
{
    animOff(true);
    // From here until the next show signs them again, cells that start moving make no combination
    // sounds.
    eventUnsign(BVES::eAnimStart, &BVVSlotAnims::onCellStartRepeat);
    eventUnsign(BVES::eAnimStart, &BVVSlotAnims::onCellStartOnce);
    auto s = slot();
    auto sounds = s ? s->m_sounds : nullptr;
    // The result shown until now is the one whose repeating sounds play.
    if (sounds && sounds->isCombinationsRepeat() && m_result)
        for (const auto& c : m_result->m_combinations)
            if (sounds->isCombinationSoundRepeat(c.id))
                sounds->stopCombinationRepeat(c.id);
    if (!m_model)
        return;
    if (m_model->isActionBet()) {
        infoSet(localizable("slots.server_present.spin", "spin..."));
        winSet("");
        if (m_infoBack)
            m_infoBack->setActive(false);
        if (m_freespinBorder)
            m_freespinBorder->setActive(false);
    } else if (m_model->isActionRound()) {
        const int32_t all = m_model->freeroundAll();
        // freeround counts down and the current game is included. With 10 games in all, a value of
        // 10 gives game 1, 8 gives game 3 and 1 gives game 10.
        const int32_t n = all - m_model->freeround() + 1;
        if (m_model->multiplicator() > 1)
            infoSet(localizable("slots.server_present.free_game", "free game:") + " " + std::to_string(n) + " " +
                    localizable("slots.server_present.of", "of") + " " + std::to_string(all) + ", " +
                    localizable("slots.server_present.multiplier", "multiplier:") +
                    std::to_string(m_model->multiplicator()) + ", " +
                    localizable("slots.server_present.win", "win:") + " " + points0(m_model->freeroundWin()));
        else
            infoSet((Game::Slots::slotMachine(m_model->handle()).frozenFreeGames
                         ? localizable("slots.server_present.frozen_game_caps", "FROZEN GAME")
                         : localizable("slots.server_present.free_game_caps", "FREE GAME")) +
                    " " + std::to_string(n) + " " + localizable("slots.server_present.of_caps", "OF") + " " +
                    std::to_string(all));
        if (m_freespinBorder)
            m_freespinBorder->setActive(true);
        winSet("");
        if (m_infoBack)
            m_infoBack->setActive(true);
    }
}

void BVVSlotAnims::onBetLineChange(const Common::BVEventPtr& e)
{
    // The payload only has to be present; the number shown comes from the model.
    if (!e || !e->m_data || !m_model)
        return;
    infoSet(localizable("slots.server_present.bet_line", "Bet line is") + " " +
            std::to_string(m_model->betLineCurrent()) + " " + localizable("slots.views.points", "points"));
}

void BVVSlotAnims::onGameStart(const Common::BVEventPtr&) { animOff(true); }

void BVVSlotAnims::onMatch3Init(const Common::BVEventPtr&)
{
    // The cells are put to idle and their nodes hidden. Dropping the queue afterwards keeps a
    // pending step from starting a line on them.
    for (const auto& a : m_animators)
        if (a) {
            a->play(BVVSlotAnimCell::stateIdle);
            activate(a, false);
        }
    clearQueue();
}

void BVVSlotAnims::onBonusEnd(const Common::BVEventPtr& e)
{
    auto r = e ? e->dataAs<BVMSlotBonusOrGambleResult>() : nullptr;
    if (!m_model)
        return;
    if (r && r->id() == BVMSlotModel::BONUS_TYPE_FREESPIN_MULTI) {
        // The text announces the first of the games just won, for example "free game: 1 of 10,
        // multiplier:3". With a multiplier below 2 or fewer than two games it is left empty. The
        // return below keeps the win text as it was.
        if (m_model->multiplicator() < 2 || m_model->freeroundAll() < 2)
            infoSet("");
        else
            infoSet(localizable("slots.server_present.free_game", "free game:") + " 1 " +
                    localizable("slots.server_present.of", "of") + " " + std::to_string(m_model->freeroundAll()) +
                    ", " + localizable("slots.server_present.multiplier", "multiplier:") +
                    std::to_string(m_model->multiplicator()));
        return;
    }
    infoSet(m_model->win() < 1 ? localizable("slots.server_present.bonus_end", "The bonus is over")
                               : pointsWon(m_model->win()));
    winSet();
}

void BVVSlotAnims::onGambleEnd(const Common::BVEventPtr&)
{
    if (!m_model)
        return;
    // The sum is read from the model and not from the event, so the model must hold the gamble's
    // outcome before this event is sent.
    const int32_t w = m_model->win();
    if (w < 1)
        infoSet(localizable("slots.server_present.gamble_over", "The gamble is lost"));
    else if (Game::Slots::slotMachine(m_model->handle()).gambleDoubledPoints)
        infoSet(localizable("slots.server_present.doubled_to", "Doubled to") + " " + points(w) + " " +
                localizable("slots.views.points", "points"));
    else
        infoSet(localizable("slots.server_present.gamble_doubled_to", "Gamble succeed! Doubled to") + " " + points(w));
    winSet();
}

// ---------------------------------------------------------------- active stage

BVSlotWinPlan::Spin BVVSlotAnims::planFacts() const
{
    BVSlotWinPlan::Spin s;
    if (!m_model)
        return s;
    s.handle = m_model->handle();
    const bool match3AndExpanding = m_model->isActionBonus(BVMSlotModel::BONUS_TYPE_EXPANDING) &&
                                    m_model->isActionBonus(BVMSlotModel::BONUS_TYPE_MATCH3);
    if (m_result)
        for (const auto& rc : m_result->m_combinations) {
            const auto* k = m_model->comb(rc.id);
            BVSlotWinPlan::Combination c;
            c.symbolCount = k ? static_cast<int32_t>(k->symbols.size()) : 0;
            c.bonus = rc.isBonus;
            // With the expanding bonus offered too, that bonus shows the match-3 line.
            c.skip = match3AndExpanding && k && k->isBonus && k->bonusParam && k->bonusParam->isBonusMatch3();
            // Skipped combinations are added too. Entry i must stay combination i of m_result,
            // because showWinLine uses a step's index to look it up there.
            s.combinations.push_back(c);
        }
    s.stateBonus = m_model->isActionBonus(0);
    // Match-3 is named only when the expanding bonus is not offered beside it. In the other cases
    // the model picks the id from its actions.
    s.bonusId = m_model->isActionBonus(BVMSlotModel::BONUS_TYPE_MATCH3) &&
                        !m_model->isActionBonus(BVMSlotModel::BONUS_TYPE_EXPANDING)
                    ? BVMSlotModel::BONUS_TYPE_MATCH3
                    : m_model->bonusIdFromActions();
    auto sl = slot();
    s.addRound = m_result ? m_result->addRound() : 0;
    s.freespinInSound = sl && sl->m_sounds && sl->m_sounds->isFreespinInSound();
    s.winExpanding = m_result ? m_result->winExpanding() : 0;
    // Lists the reels that hold the expanding symbol, counted from 1. If it stands on reels 2 and
    // 4, the list is {2, 4}; a symbol of 0 means there is none and the list stays empty.
    if (m_result && m_result->symbolExpanding() != 0)
        for (int32_t id = 1; id <= m_model->reelCount(); ++id) {
            const auto& column = m_result->reel(id);
            if (std::find(column.begin(), column.end(), m_result->symbolExpanding()) != column.end())
                s.expandingReels.push_back(id);
        }
    s.linesCurrent = static_cast<int32_t>(m_model->groupCurrentList().size());
    // True on the one stop where the previous action was a free round and the next is an ordinary
    // bet.
    s.freeGamesEnded = m_model->isActionPrevRound() && m_model->isActionBet();
    return s;
}

void BVVSlotAnims::showWinActive()
{
    m_bonusSteps = 0;
    m_result = m_model ? m_model->result() : nullptr;
    m_rCombLast.reset();
    m_listWin.clear();
    if (m_result && m_result->win() == 0) {
        infoSet(localizable("slots.present.game_over", "No win this time"));
        winSet("0");
    }
    // Steps left from an earlier show would index the new result, so they go before the new plan
    // is made.
    clearQueue();
    if (m_model && Game::Slots::slotMachine(m_model->handle()).repeatWinCells) {
        // Unsigning first keeps a single subscription however often a show starts; with two, each
        // repeat sound would be asked for twice.
        eventUnsign(BVES::eAnimStart, &BVVSlotAnims::onCellStartRepeat);
        eventSign(BVES::eAnimStart, &BVVSlotAnims::onCellStartRepeat);
    }
    int64_t sum = 0;
    const int32_t mult = m_result ? m_result->multiplicator() : 1;
    if (m_result)
        for (const auto& rc : m_result->m_combinations) {
            // Keeps running totals, not single wins. Wins of 10, 5 and 20 with a multiplier of 2
            // give 20, 30 and 70, and showWinLine shows the entry of its own index, so the text
            // climbs line by line. The sum is 64 bits wide so that the multiplied wins have room.
            sum += static_cast<int64_t>(rc.win) * mult;
            m_listWin.push_back(sum);
        }
    // planFacts reads m_result, so the result has to be taken before this line.
    m_steps = BVSlotWinPlan::plan(planFacts(), BVSlotWinPlan::Table::serverFamily());
    m_step = 0;
    runSteps();
}

void BVVSlotAnims::runSteps()
{
    using K = BVSlotWinPlan::Step::Kind;
    while (m_step < m_steps.size()) {
        // The step is copied and m_step moved on before anything runs, because a step may empty
        // the list: showWinPassive calls animOff(true) in the bonus state. The loop then finds 0
        // steps and ends.
        const auto step = m_steps[m_step++];
        switch (step.kind) {
        case K::Pause:
            // Plan values are in milliseconds, so 500 waits 0.5 s. m_step already points at the
            // following step, which is where the timer carries on.
            after(kStep, step.value / 1000.0, [this] { runSteps(); });
            return;
        case K::Line:
            showWinLine(step.value);
            break;
        case K::SoundWin:
            playSoundWin();
            break;
        case K::SymbolShadow:
            showSymbolShadow();
            break;
        case K::SymbolExpanding:
            showSymbolExpanding(step.value);
            break;
        case K::SymbolExpandingLines:
            showSymbolExpandingLines();
            break;
        case K::NextGameIsBonus:
            break;
        case K::BonusLoad:
            bonusLoad();
            break;
        case K::BonusMatch3Load:
            bonusMatch3Load();
            break;
        case K::PopupFreespinResult:
            showPopupFreespinResult();
            break;
        case K::Passive:
            showWinPassive();
            break;
        }
    }
}

void BVVSlotAnims::showWinLine(int32_t index)
{
    centerInfoHide();
    // A bonus may have taken over while the plan was paused, and then no further line is drawn.
    if (isBonusState() || !m_result || !m_model)
        return;
    const auto* c = m_result->combination(index);
    if (!c)
        return;
    if (index == 0)
        eventSend(BVES::eAnimActive);
    // An index without a total gives 0, and the texts below then keep what the previous line
    // wrote.
    const int64_t sum = static_cast<size_t>(index) < m_listWin.size() ? m_listWin[static_cast<size_t>(index)] : 0;
    const auto* k = m_model->comb(c->id);
    const auto* pos = m_model->position(c->position);
    if (c->boosterId > 0)
        eventSend(BVES::eBoosterAddAnim, slotBox<BVMSlotSpinResultComb>(*c));
    if (sum > 0) {
        infoSet(pointsWon(sum));
        winSet(points(sum));
    }
    if (k && k->isBonus && k->bonusParam && k->bonusParam->isBonusMatch3()) {
        const int32_t s = k->bonusParam->steps();
        const int32_t t = m_result->steps();
        // Steps are added up over the match-3 lines of one show. With lines of 3 and 2 steps out
        // of 5, the text reads 3 and then 5, ending in a full stop, and the popup says "+ 3" and
        // "+ 2". A single line that brings all 5 ends in an exclamation mark and its popup has no
        // plus. This text replaces the points written just above.
        m_bonusSteps += s;
        const std::string moves = localizable("slots.server_present.bonus_moves_won", "bonus-moves won");
        infoSet(std::to_string(m_bonusSteps) + " " + moves + (t != s ? "." : "!"));
        if (m_centerInfo) {
            if (auto l = m_centerInfo->componentInChildren<Platform::BVLabel>(true))
                l->setText((t != s ? "+ " : "") + std::to_string(s) + " " +
                           localizable("slots.server_present.bonus_moves", "bonus moves"));
            after(kCenter, 0.25, [this] { centerInfoShow(); });
        }
    }
    auto s = slot();
    if (auto sounds = s ? s->m_sounds : nullptr) {
        if (k && k->isBonus)
            sounds->playLineBonus();
        else
            sounds->playLineWin();
    }
    // A tall symbol over two cells.
    if (pos && forMultiSymbol(*pos) && c->cellCount() == 2) {
        // The first cell's double animator stands for both cells, so neither the pay line nor the
        // single cells are started. The combination is still remembered, since the next line
        // compares its cells with it.
        const int32_t p = c->cell(0);
        m_animatorDouble = doubleAt(p);
        if (m_animatorDouble) {
            BVVSlotAnimCell::doubleTake(m_animatorDouble);
            m_animatorDouble->setInteger("id", m_result->symbol(p));
        }
        if (m_lines)
            m_lines->deleteLinesActive();
        m_rCombLast = *c;
        return;
    }
    if (k && k->isMulti) {
        for (int32_t p : c->cells) {
            if (auto a = doubleAt(p)) {
                m_animatorDouble = a;
                BVVSlotAnimCell::doubleTake(a);
                BVVSlotAnimCell::animSlot(a, m_result->symbol(p), c->id, "", m_combs, m_isTransition);
            }
            // These cells do not go through animCells, so their start is announced here by hand.
            // It goes out even for a cell without a double animator, which keeps the combination
            // sounds working.
            eventSend(BVES::eAnimStart, slotBox<int32_t>(p));
        }
        if (m_lines)
            m_lines->deleteLinesActive();
        m_rCombLast = *c;
        return;
    }
    if (m_lines) {
        m_lines->deleteLinesActive();
        // If the model does not know the position, the combination's own number serves as the line
        // id.
        m_lines->showLineActive(pos ? pos->id : c->position);
    }
    // The same cells in the same order keep their animations running.
    if (index > 0 && m_rCombLast) {
        if (m_rCombLast->cells == c->cells)
            return;
        // The old cells stop before the new ones start. In the other order, a cell that belongs to
        // both wins would be started and then stopped at once.
        stopLast();
    }
    BVVSlotAnimCell::animCells(cells(), *c, false);
    m_rCombLast = *c;
}

void BVVSlotAnims::centerInfoShow()
{
    if (m_lines)
        m_lines->deleteLinesActive();
    if (!m_centerInfo)
        return;
    m_centerInfo->setActive(true);
    // The scale is reset first, because an earlier pulse may have left the panel enlarged and the
    // new one would grow from there.
    m_centerInfo->transform().setLocalScale({1.0f, 1.0f});
    if (auto v = m_centerInfo->component<Views::BVVObject>())
        v->scaleTo(2.0f, 2.0f, 0.25f, 0.0f, 3);
}

// ---------------------------------------------------------------- sounds

bool BVVSlotAnims::isCombinationSoundRepeat() const
{
    auto s = slot();
    if (!s || !s->m_sounds || !m_result)
        return false;
    for (const auto& c : m_result->m_combinations)
        if (s->m_sounds->isCombinationSoundRepeat(c.id))
            return true;
    return false;
}

void BVVSlotAnims::playSoundWin()
{
    auto s = slot();
    if (!s || !s->m_sounds || !m_model || !m_result)
        return;
    auto& sounds = *s->m_sounds;
    // Only the facts are gathered here; BVSlotWinPlan::sound chooses one sound from them, so the
    // rules for the choice have a single home.
    BVSlotWinPlan::SoundFacts f;
    f.stateBonus = m_model->isActionBonus(0);
    f.addsRounds = m_result->addRound() > 0;
    f.freespinInSound = sounds.isFreespinInSound();
    f.win = m_result->win();
    f.bet = m_model->betCurrent();
    f.lines = static_cast<int32_t>(m_model->groupCurrentList().size());
    f.bigwinView = s->m_isBigwin;
    f.combinationRepeat = isCombinationSoundRepeat();
    f.bigwinRated = m_model->isBigwin();
    // Fading is asked for during autoplay and free rounds, where the next spin follows without the
    // player.
    const bool fade = BVWSlot::isAutoplay() || m_model->isActionRound();
    using S = BVSlotWinPlan::Sound;
    switch (BVSlotWinPlan::sound(f)) {
    case S::BonusIn:
        sounds.playBonusIn(m_model->bonusIdFromActions());
        break;
    case S::FreespinIn:
        sounds.playFreespinIn();
        break;
    case S::Size1:
        sounds.playSizeWin(1, fade);
        break;
    case S::Size2:
        sounds.playSizeWin(2, fade);
        break;
    case S::Size3:
        sounds.playSizeWin(3, fade);
        break;
    case S::BigWin:
        // A big win is only announced here, with the result as payload; no sound is started from
        // this method.
        eventSend(BVES::eAnimBigwin, m_result);
        break;
    case S::None:
        break;
    }
}

void BVVSlotAnims::onCellStartRepeat(const Common::BVEventPtr& e)
{
    // While a bonus is offered the repeating sounds stay silent.
    if (!m_model || m_model->isActionBonus(0) || !m_result)
        return;
    const int32_t p = slotUnbox<int32_t>(e ? e->m_data : nullptr);
    Game::Slots::BVES::LogWarning("!! onAnimStartBubbleRepeat coord=" + std::to_string(p));
    auto s = slot();
    auto sounds = s ? s->m_sounds : nullptr;
    if (!sounds || !sounds->isCombinationsRepeat())
        return;
    // A cell can belong to several combinations, and the sound of each one that repeats is asked
    // for.
    for (const auto& c : m_result->m_combinations)
        if (c.isCell(p) && sounds->isCombinationSoundRepeat(c.id))
            sounds->playCombinationRepeat(c.id);
}

void BVVSlotAnims::onCellStartOnce(const Common::BVEventPtr& e)
{
    const int32_t p = slotUnbox<int32_t>(e ? e->m_data : nullptr);
    auto s = slot();
    auto sounds = s ? s->m_sounds : nullptr;
    if (sounds && sounds->isCombinationsOnce() && m_result)
        for (const auto& c : m_result->m_combinations)
            if (c.isCell(p) && sounds->isCombinationSoundOnce(c.id))
                sounds->playCombinationOnce(c.id);
    // The handler leaves after the first cell start it hears, whether or not a sound matched. The
    // other cells of the same win therefore do not play it again.
    eventUnsign(BVES::eAnimStart, &BVVSlotAnims::onCellStartOnce);
}

// ---------------------------------------------------------------- expanding symbols

void BVVSlotAnims::showSymbolShadow()
{
    // This runs as a step of the plan, so the queue must survive; with true the expanding steps
    // that follow would be lost.
    animOff(false);
    if (m_result && m_result->symbolExpanding() != 0)
        eventSend(BVES::eShowShadow, slotBox<int32_t>(m_result->symbolExpanding()));
}

void BVVSlotAnims::showSymbolExpanding(int32_t reelId) { eventSend(BVES::eShowExpanding, slotBox<int32_t>(reelId)); }

void BVVSlotAnims::showSymbolExpandingLines()
{
    if (!m_model || !m_result)
        return;
    const auto ids = m_model->groupCurrentList();
    const int32_t n = static_cast<int32_t>(ids.size());
    // Besides having nothing to show, no lines would mean a division by zero below.
    if (n == 0)
        return;
    // The expanding win is shared evenly over the lines and added to the total already shown. With
    // 40 so far and 100 more over 5 lines, each line adds 20 and the text goes 60, 80, 100, 120,
    // 140.
    const int64_t w0 = m_listWin.empty() ? 0 : m_listWin.back();
    const int64_t per = m_result->winExpanding() / n;
    // The counter is shared because the lambda's own captures are constant and it has to last from
    // one call to the next. The line ids are copied for the same reason: a later change of lines
    // in the model does not reach this run. Five lines take 1.0 s, one every 0.2 s.
    auto k = std::make_shared<int32_t>(0);
    after(kExpandingLines, 0.2, [this, ids, w0, per, k] {
        const int32_t i = (*k)++;
        if (i >= static_cast<int32_t>(ids.size()))
            return;
        if (m_lines) {
            m_lines->deleteLinesActive();
            m_lines->showLineActive(ids[static_cast<size_t>(i)]);
        }
        if (auto s = slot(); s && s->m_sounds)
            s->m_sounds->playLineWin();
        const int64_t total = w0 + per * (i + 1);
        infoSet(pointsWon(total));
        winSet(points(total));
    }, n, 0.2);
}

// ---------------------------------------------------------------- the end

void BVVSlotAnims::bonusLoad()
{
    Game::Slots::BVES::LogWarning("bonusLoad");
    centerInfoHide();
    eventSend(BVES::eBonusStart);
}

void BVVSlotAnims::bonusMatch3Load()
{
    Game::Slots::BVES::Log("bonusMatch3Load");
    centerInfoHide();
    eventSend(BVES::eMatch3BonusStart);
}

void BVVSlotAnims::showPopupFreespinResult()
{
    eventSend(BVES::ePopupFreespinResult);
    const int32_t w = m_model ? m_model->freeroundWin() : 0;
    infoSet(localizable("slots.views.free_games_result", "Free Games Result:") + " " + points0(w));
    // The total is written even when it is 0, but only a win gets the sound.
    if (w > 0)
        if (auto s = slot(); s && s->m_sounds)
            s->m_sounds->playFreespinResult();
}

// ---------------------------------------------------------------- passive stage

void BVVSlotAnims::showWinPassive()
{
    // When a bonus has taken over there is no passive stage: the picture and the queue are cleared
    // instead.
    if (isBonusState()) {
        animOff(true);
        return;
    }
    if (m_lines)
        m_lines->clear();
    for (const auto& a : m_animators)
        BVVSlotAnimCell::stop(a);
    // Forgotten because its cells were just stopped; the cycle over all ways must not take them
    // for running ones.
    m_rCombLast.reset();
    auto s = slot();
    // While the big win is still playing, the stage waits for its end event so that the two do not
    // overlap.
    if (s && s->isBigWinAnim())
        eventSign(BVES::eAnimBigwinEnd, &BVVSlotAnims::onBigwinEnd);
    else
        continueWinPassive();
}

void BVVSlotAnims::onBigwinEnd(const Common::BVEventPtr&)
{
    // One big win's end carries on one passive stage.
    eventUnsign(BVES::eAnimBigwinEnd, &BVVSlotAnims::onBigwinEnd);
    continueWinPassive();
}

void BVVSlotAnims::continueWinPassive()
{
    // Sent before the test below, so listeners learn that the active stage is over even in
    // autoplay and free rounds, where no passive picture follows.
    eventSend(BVES::eAnimPassive);
    if (BVWSlot::isAutoplay() || !m_model || m_model->isActionRound() || !m_result)
        return;
    eventUnsign(BVES::eAnimStart, &BVVSlotAnims::onCellStartRepeat);
    eventSign(BVES::eAnimStart, &BVVSlotAnims::onCellStartRepeat);
    // The handler reacts to one cell start only. Signing it half a second later keeps the starts
    // sent directly from this method from using it up.
    after(kOnce, 0.5, [this] {
        eventUnsign(BVES::eAnimStart, &BVVSlotAnims::onCellStartOnce);
        eventSign(BVES::eAnimStart, &BVVSlotAnims::onCellStartOnce);
    });
    const int32_t count = m_result->combinationCount();
    if (m_model->isLinesAll()) {
        if (count == 0)
            return;
        // A single combination is shown once and stays. Several are cycled: steps come at 0.5 s,
        // 2.0 s, 3.5 s and so on, until animOff cancels the timer at the next spin or game start.
        m_indexPassive = 0;
        if (count == 1)
            showWinLineIfLinesAll();
        else
            after(kAllWays, 0.5, [this] { showWinLineIfLinesAll(); }, 0, 1.5);
        return;
    }
    const auto played = cells();
    for (const auto& c : m_result->m_combinations) {
        const auto* k = m_model->comb(c.id);
        if (k && k->isMulti) {
            // For these combinations only the cell starts are announced. No pay line is drawn and
            // no single cell is animated.
            for (int32_t p : c.cells)
                eventSend(BVES::eAnimStart, slotBox<int32_t>(p));
            continue;
        }
        if (m_lines)
            if (const auto* pos = m_model->position(c.position))
                m_lines->showLinePassive(pos->id);
        BVVSlotAnimCell::animCells(played, c, true);
    }
}

void BVVSlotAnims::showWinLineIfLinesAll()
{
    // The place in the cycle is kept in m_rCombLast and m_indexPassive, which is why both are
    // reset before the first call.
    if (m_result)
        BVVSlotAnimCell::cycleStep(cells(), m_rCombLast, m_indexPassive, m_result->m_combinations,
                                   m_result->multiplicator());
}

// ---------------------------------------------------------------- freeze show

void BVVSlotAnims::onFreeze(const Common::BVEventPtr&)
{
    Game::Slots::BVES::LogWarning("### BVVSlotAnim onFreeze ###");
    animOff(true);
    // Without a result the position is 0, and both animator lookups then give null.
    const int32_t p = m_result ? m_result->posDouble(0) : 0;
    BVVSlotAnimCell::freezeStart(m_lightning, animatorAt(p), m_animatorDouble, doubleAt(p),
                                 m_result ? m_result->symbol(p) : 0);
    // The show has three stages: the start now, the other cells after 2.0 s and the end 2.5 s
    // later, 4.5 s in all. They share one timer name, so a new freeze replaces the stage still
    // waiting.
    after(kFreeze, 2.0, [this] { freezeOther(); });
}

void BVVSlotAnims::freezeOther()
{
    Game::Slots::BVES::LogWarning("### freezeOther ###");
    eventSend(BVES::eFreezeOther);
    after(kFreeze, 2.5, [this] { freezeEnd(); });
}

void BVVSlotAnims::freezeEnd()
{
    Game::Slots::BVES::LogWarning("### freezeEnd ###");
    // The animators are put to rest before the end is announced, so whatever the listeners start
    // next is not undone by it.
    BVVSlotAnimCell::freezeRest(m_animatorDouble, m_lightning);
    eventSend(BVES::eFreezeEnd);
}

} // namespace BV::Slot::Slots
