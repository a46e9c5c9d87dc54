/*
 * Follows one match-3 game from the engine's init event to the reported win, and keeps the message
 * text and step count that the window reads. initMatch3 waits for the engine; onMatch3Init opens
 * the game and signs the handlers, which add to the tally m_points as animations play. When a turn
 * ends with no steps left, a timer leads through onExit to exit, which sends the server's win.
 * clear returns the flow to its resting state before a game, after it, and when the window
 * retires.
 */
#include "game/slots/server/match3/BVWMatch3Flow.h"

#include "core/BVEvent.h"
#include "game/slots/kit/BVES.h"
#include "game/slots/kit/BVMSlotUtil.h"
#include "game/slots/kit/BVSlotValue.h"
#include "game/slots/server/match3/BVMatch3Events.h"
#include "game/slots/server/match3/MState.h"
#include "game/match3/exchange/IBVAMatch3.h"

namespace BV::Slot::Match3 {

using Game::Slots::BVES;
using Game::Slots::BVMSlotUtil;

namespace {
// Signing, unsigning and scheduling of the exit timer must all use this same name.
constexpr const char* kExit = "/exit";
}

BVWMatch3Flow::BVWMatch3Flow(std::shared_ptr<BVMMatch3Model> model)
    : BVObject("BVWMatch3Flow"), m_model(std::move(model))
{
}

std::string BVWMatch3Flow::ordinal(int32_t n)
{
    const char* suffix = n == 1 ? "st" : n == 2 ? "nd" : n == 3 ? "rd" : "th";
    return std::to_string(n) + suffix;
}

std::string BVWMatch3Flow::pointsAndMoves(int64_t points, int32_t steps)
{
    return BVMSlotUtil::points(points, true) + " points. " + std::to_string(steps) + (steps == 1 ? " move." : " moves.");
}

// One list serves both signing and unsigning, so a handler added here is also removed by clear.
// The init, swap and exit events are handled outside it.
bool BVWMatch3Flow::signGame(bool sign)
{
    const auto each = [&](const char* name, void (BVWMatch3Flow::*action)(const Common::BVEventPtr&)) {
        if (sign)
            eventSign(name, action);
        else
            eventUnsign(name, action);
    };
    each(BVEM::eAnimCombStart, &BVWMatch3Flow::onAnimCombStart);
    each(BVEM::eModelTurnEnd, &BVWMatch3Flow::onSteps);
    each(BVEM::eStepPlus, &BVWMatch3Flow::onSteps);
    each(BVEM::eAnimChestEnd, &BVWMatch3Flow::onAnimChestEnd);
    each(BVEM::eModelInsteadStepsResult, &BVWMatch3Flow::onInsteadStepsResult);
    each(BVEM::eAnimInsteadStepsBomb, &BVWMatch3Flow::onAnimInsteadStepsBomb);
    each(BVEM::eAnimInsteadStepsBombEnd, &BVWMatch3Flow::onAnimInsteadStepsBombEnd);
    each(BVEM::eAnimTurnEnd, &BVWMatch3Flow::onAnimTurnEnd);
    return true;
}

// Clears first, so a repeated call does not sign the init event twice, and signs before initParam,
// so that the engine's answer finds a listener. Six values leave the last two engine arguments at
// 0, eight supply them; with another count, or none, the flow just waits.
void BVWMatch3Flow::initMatch3(const std::vector<int32_t>* param)
{
    logWrn("initMatch3");
    clear();
    eventSign(BVEM::eMatch3Init, &BVWMatch3Flow::onMatch3Init);
    if (!param || !m_model)
        return;
    const auto& p = *param;
    if (p.size() == 6)
        m_model->initParam(p[0], p[1], p[2], p[3], p[4], p[5], 0, 0, std::nullopt, std::nullopt);
    else if (p.size() == 8)
        m_model->initParam(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], std::nullopt, std::nullopt);
}

// An event without data is accepted; one with data must carry this flow's engine.
void BVWMatch3Flow::onMatch3Init(const Common::BVEventPtr& e)
{
    if (!m_model || (e && e->m_data && e->m_data != m_model))
        return; // another machine's engine
    logWrn("onMatch3InitEnd");
    eventUnsign(BVEM::eMatch3Init, &BVWMatch3Flow::onMatch3Init);
    m_open = true;
    // Starts from the engine's win, not from 0, so a resumed game goes on with its earlier points.
    m_points = m_model->win();
    MState::waitSet();
    const auto& engine = m_model->engine();
    // A gamble shows its target. A bonus with all its steps left is fresh and shows just the
    // moves; one with steps already spent also shows the points.
    if (m_model->isGamble())
        m_txtPoints = "Double to " + BVMSlotUtil::points(m_model->doublewin(), false) + " or more.";
    else if (engine.step() == engine.steps())
        m_txtPoints = "You have " + std::to_string(engine.step()) + (engine.step() == 1 ? " move." : " moves.");
    else
        m_txtPoints = pointsAndMoves(m_points, engine.step());
    m_step = engine.step();
    m_stepsWhite = false;
    // Unsigned first so that a second game does not sign it twice.
    eventUnsign(BVEM::eModelSwap, &BVWMatch3Flow::onModelSwap);
    eventSign(BVEM::eModelSwap, &BVWMatch3Flow::onModelSwap);
    signGame(true);
    // Sent last: the window reads the text and the step count when it handles this. It carries the
    // flow itself, by which the window recognises its own.
    eventSend(BVEM::eInitWindowEnd, self());
}

// Leaves a gamble's text alone. The order of the checks matters: once leftover steps are being
// converted the moves are left out, and after the chest is down the leftover steps stand in for
// the current count.
void BVWMatch3Flow::pointsShow()
{
    if (!m_model || !m_model->isBonus())
        return;
    const auto& engine = m_model->engine();
    if (engine.isInsteadSteps())
        m_txtPoints = BVMSlotUtil::points(m_points, true) + " points won. ";
    else if (engine.isChestDown())
        m_txtPoints = pointsAndMoves(m_points, engine.insteadSteps());
    else
        m_txtPoints = pointsAndMoves(m_points, engine.step());
}

void BVWMatch3Flow::onModelSwap(const Common::BVEventPtr&) { pointsShow(); }

void BVWMatch3Flow::onAnimCombStart(const Common::BVEventPtr& e)
{
    using Comb = Game::Match3::BVMMatch3Combination;
    // The field sends the shared match-3 value; a boxed combination serves as well.
    const Comb* comb = nullptr;
    // comb points into the event's data, so it must not be kept beyond this handler.
    if (auto v = e ? e->dataAs<Game::Match3::BVMatch3Value>() : nullptr; v && v->combination)
        comb = &*v->combination;
    else if (auto box = std::dynamic_pointer_cast<Game::Slots::BVSlotValue<Comb>>(e ? e->m_data : nullptr))
        comb = &box->m_value;
    if (!comb || !m_model) {
        logErr("match-3 combination start without its combination");
        return;
    }
    // The tally grows as the combination starts to animate. With a price of 5 and a score of 3 it
    // rises by 15.
    m_points += m_model->price() * comb->score(m_model->engine().scoring());
    pointsShow();
}

void BVWMatch3Flow::onSteps(const Common::BVEventPtr&)
{
    // Copied on these events, so the displayed count changes at a turn's end or an added step, not
    // in between.
    if (m_model)
        m_step = m_model->engine().step();
}

void BVWMatch3Flow::onAnimChestEnd(const Common::BVEventPtr&)
{
    if (!m_model)
        return;
    // Widened before multiplying, so the product is not computed in 32 bits. A gamble's tally
    // grows here too, though its text stays.
    m_points += static_cast<int64_t>(m_model->engine().chestScoreResult()) * m_model->price();
    if (m_model->isBonus())
        m_txtPoints = BVMSlotUtil::points(m_points, true) + " points won. Chest delivered!";
}

void BVWMatch3Flow::onInsteadStepsResult(const Common::BVEventPtr&)
{
    // Reset so that the first conversion is announced as the 1st.
    m_stepInstead = 0;
    if (m_model && m_model->engine().insteadSteps() != 0)
        m_stepsWhite = true;
}

void BVWMatch3Flow::onAnimInsteadStepsBomb(const Common::BVEventPtr&)
{
    ++m_stepInstead;
    const int32_t all = m_model ? m_model->engine().insteadSteps() : 0;
    // For the second of five steps: "Conversion of 2nd step from 5 to bomb".
    m_txtPoints = "Conversion of " + ordinal(m_stepInstead) + " step from " + std::to_string(all) + " to bomb";
}

void BVWMatch3Flow::onAnimInsteadStepsBombEnd(const Common::BVEventPtr&) { m_txtPoints = "Additional sum calculation"; }

void BVWMatch3Flow::onAnimTurnEnd(const Common::BVEventPtr& e)
{
    if (!m_model)
        return;
    // With steps left the game goes on; the rest runs after the last turn.
    if (m_model->engine().step() > 0) {
        pointsShow();
        return;
    }
    if (m_model->isBonus())
        m_txtPoints = BVMSlotUtil::points(m_model->win(), true) + " points won!";
    // Unsigned first in case a turn end comes again before the timer fires. The delay leaves the
    // final text readable before the window closes.
    eventUnsign(uniqueEvent(kExit), &BVWMatch3Flow::onExit);
    eventSign(uniqueEvent(kExit), &BVWMatch3Flow::onExit);
    eventSchedule(uniqueEvent(kExit), 1, 0, kExitDelayMs);
}

void BVWMatch3Flow::onExit(const Common::BVEventPtr&)
{
    eventUnsign(uniqueEvent(kExit), &BVWMatch3Flow::onExit);
    exit();
}

void BVWMatch3Flow::exit()
{
    // Leaves m_points as it is, which the comparison below still needs.
    clear();
    m_open = false;
    if (!m_model)
        return;
    const char* result = nullptr;
    int64_t server = m_model->win();
    if (m_model->isGamble()) {
        // A gamble short of its target wins nothing: with a target of 200, a tally of 150 becomes
        // 0 before it is compared with the server's figure.
        if (m_points < m_model->doublewin())
            m_points = 0;
        server = m_model->gambleWin();
        result = BVES::eMatch3GambleResult;
    } else if (m_model->isBonus()) {
        result = BVES::eMatch3BonusResult;
    }
    // A game that is neither bonus nor gamble reports nothing.
    if (!result)
        return;
    // The server's win is what goes on the balance, so it is what the machine reports and shows;
    // a tally of the window's own that differs is only logged.
    if (m_points != server)
        logWrn("match-3 tally " + std::to_string(m_points) + " differs from the server's " + std::to_string(server));
    m_points = server;
    // The first event closes the window, the second gives the machine its bonus or gamble result;
    // both carry the same amount.
    eventSend(BVEM::eResult, Game::Slots::slotBox<int64_t>(server));
    eventSend(result, Game::Slots::slotBox<int64_t>(server));
}

void BVWMatch3Flow::clear()
{
    eventUnsign(BVEM::eMatch3Init, &BVWMatch3Flow::onMatch3Init);
    signGame(false);
    m_txtPoints.clear();
    m_step = 0;
}

} // namespace BV::Slot::Match3
