/*
 * Animates the two flasks and the bonus mascot, with the elixir functions choosing where a fill
 * begins and ends and what follows it. Accumulator events store new and previous values in
 * BVVSlotBowlerSystem; clip events, relayed by name through BVVSlotElixirAnimEvents, then play the
 * fill from old to new, drop by drop. A fill is a "progress" state started at a begin value with
 * its animator enabled, and watch() must be called repeatedly to stop it at its end and start the
 * glow. The mascot's bar follows the same start-and-watch scheme.
 */
#include "game/slots/script/BVVSlotFlasks.h"

#include "core/BVEvent.h"
#include "game/slots/kit/BVES.h"
#include "game/slots/script/BVMSlotModel.h"
#include "game/slots/kit/BVSlotValue.h"
#include "game/slots/script/BVWSlot.h"

#include <algorithm>
#include <random>

namespace BV::Game::Slots {

namespace {

// Unset animators are skipped here and in the two helpers below, so a scene can leave out parts of
// the effect.
void playAt(const std::shared_ptr<Platform::BVAnimator>& a, const std::string& state, float t)
{
    if (a)
        a->play(state, t);
}
void playFromStart(const std::shared_ptr<Platform::BVAnimator>& a, const std::string& state)
{
    if (a)
        a->play(state);
}
void enable(const std::shared_ptr<Platform::BVAnimator>& a, bool on)
{
    if (a)
        a->setEnabled(on);
}

} // namespace

// ---------------------------------------------------------------- flasks

void BVVSlotFlaskFill::sceneUpdate()
{
    if (!m_animator || !m_fill || m_animator->currentState() != "progress")
        return;
    // Normalized time can run past 1; the clamp keeps the anchor in range. At t = 0.25 the second
    // anchor is {0.25, 1}.
    const float t = std::clamp(m_animator->normalizedTime(), 0.0f, 1.0f);
    if (t == m_shown)
        return;
    m_shown = t;
    m_fill->transform().setAnchors({0.0f, 0.0f}, {t, 1.0f});
}

void BVVSlotBowlerSystem::onCreate()
{
    BVVTimed::onCreate();
    // The slot is taken from context(); an m_slot set beforehand serves when the context is
    // something else.
    if (auto slot = std::dynamic_pointer_cast<BVWSlot>(context())) {
        m_slot = slot;
        m_model = slot->m_modelSlot;
    } else if (auto s = m_slot.lock()) {
        m_model = s->m_modelSlot;
    }
    // watchOne() takes an enabled animator for a running fill, so both start disabled.
    enable(m_animatorGreenProgress, false);
    enable(m_animatorRedProgress, false);
    m_isAnimProgressGreen = m_isAnimProgressRed = false;
    m_isAnimProgressGreenWithUp = m_isAnimProgressRedWithUp = false;
    m_colors = m_done = m_current = 0;
    m_currentPrev = -1;
    m_percentNorm = 0.0f;
    m_percentNormPrev = -1.0f;
    eventSign(BVES::eAnimStart, &BVVSlotBowlerSystem::onAnimStart);
    eventSign(BVES::eBonusAccumShow, &BVVSlotBowlerSystem::onAccumShow);
    eventSign(BVES::eBonusAccumUpdate, &BVVSlotBowlerSystem::onAccumUpdate);
    eventSign(BVES::eSpinStart, &BVVSlotBowlerSystem::onSpinStart);
    eventSign(BVES::eSpinStop, &BVVSlotBowlerSystem::onSpinStop);
    m_isSpin = false;
}

void BVVSlotBowlerSystem::onRetire()
{
    // Subscriptions and delayed calls are dropped first: the timer from onSpinStart() captures
    // this and must not fire on a retired view.
    eventUnsignAll();
    cancelAll();
    BVVTimed::onRetire();
}

void BVVSlotBowlerSystem::onAnimStart(const Common::BVEventPtr& e)
{
    m_posAnim = slotUnbox<int32_t>(e ? e->m_data : nullptr, m_posAnim);
}

bool BVVSlotBowlerSystem::record(const Common::BVEventPtr& e)
{
    auto d = std::dynamic_pointer_cast<Common::BVData>(e ? e->m_data : nullptr);
    const auto r = BVSlotAccumRecord::from(d);
    // Records of other bonuses are refused before a field changes, so the previous values stay
    // those of this accumulator.
    if (!d || r.id != BVMSlotModel::BONUS_TYPE_COLOR_SELECT)
        return false;
    // The old values are saved before being overwritten, as the drop steps later run from them to
    // the new ones. A percent of 45 is stored as 0.45.
    m_currentPrev = m_current;
    m_percentNormPrev = m_percentNorm;
    m_colors = r.colors;
    m_done = r.done;
    m_current = r.current;
    m_percentNorm = static_cast<float>(r.percent) / 100.0f;
    return true;
}

void BVVSlotBowlerSystem::onAccumShow(const Common::BVEventPtr& e)
{
    if (record(e))
        progressOnSpinStart();
}

// Just stores the record: the visible fill moves later, when the drop clips reach
// progressGreenStep() and progressRedStep().
void BVVSlotBowlerSystem::onAccumUpdate(const Common::BVEventPtr& e) { record(e); }

void BVVSlotBowlerSystem::onSpinStart(const Common::BVEventPtr&)
{
    m_isSpin = true;
    after("progressOnSpinStart", 0.25, [this] { progressOnSpinStart(); });
}

void BVVSlotBowlerSystem::onSpinStop(const Common::BVEventPtr&) { m_isSpin = false; }

void BVVSlotBowlerSystem::progressOnSpinStart()
{
    // Puts both flasks at rest on the stored values. They are played right at their end, so
    // watch() soon stops them again, and the cleared flags keep that from setting off a glow.
    m_isAnimProgressGreenWithUp = m_isAnimProgressRedWithUp = false;
    enable(m_animatorGreenProgress, true);
    enable(m_animatorRedProgress, true);
    m_animGreenEnd = greenFill(m_current);
    m_animRedEnd = m_percentNorm;
    playAt(m_animatorGreenProgress, "progress", m_animGreenEnd);
    playAt(m_animatorRedProgress, "progress", m_animRedEnd);
    for (const auto& a : {m_animatorGreenBubbles, m_animatorGreenBubblesIn, m_animatorRedBubbles, m_animatorRedBubblesIn})
        playFromStart(a, "empty");
}

void BVVSlotBowlerSystem::progressGreen(float begin, float end, bool isUp)
{
    m_animGreenEnd = end;
    m_isAnimProgressGreenWithUp = isUp;
    playAt(m_animatorGreenProgress, "progress", begin);
    playFromStart(m_animatorGreenBubbles, "bubbles");
    // The inner bubbles need more than half a flask: an end of exactly 0.5 leaves them out.
    if (end > 0.5f)
        playFromStart(m_animatorGreenBubblesIn, "bubbles");
    // Enabling hands the fill to watch(), so the end and the glow flag are set beforehand.
    enable(m_animatorGreenProgress, true);
}

void BVVSlotBowlerSystem::progressRed(float begin, float end, bool isUp)
{
    m_animRedEnd = end;
    m_isAnimProgressRedWithUp = isUp;
    BVES::Log("progressRed begin=" + std::to_string(begin) + " end=" + std::to_string(end));
    playAt(m_animatorRedProgress, "progress", begin);
    playFromStart(m_animatorRedBubbles, "bubbles");
    if (end > 0.5f)
        playFromStart(m_animatorRedBubblesIn, "bubbles");
    enable(m_animatorRedProgress, true);
}

void BVVSlotBowlerSystem::watchOne(const std::shared_ptr<Platform::BVAnimator>& a,
                                   const std::shared_ptr<Platform::BVAnimator>& up, float end, bool& running,
                                   bool glow)
{
    if (!a)
        return;
    if (running) {
        const float t = a->normalizedTime();
        // t is read before the snap, so the last 0.03 is jumped in one pass and the stop comes in
        // a later one. With end 0.6, a reading of 0.58 snaps to 0.6; a following reading of 0.6
        // disables the animator and starts the glow.
        if (t >= end - 0.03f)
            a->play("progress", end);
        if (t >= end) {
            a->setEnabled(false);
            running = false;
            if (glow)
                playFromStart(up, elixirGlowState(end));
        }
    }
    // The first pass after a start just marks the fill as running; comparison with end begins on
    // the next. After the stop above the animator is disabled, so the mark stays off.
    if (a->isEnabled())
        running = true;
}

void BVVSlotBowlerSystem::watch()
{
    watchOne(m_animatorGreenProgress, m_animatorGreenUp, m_animGreenEnd, m_isAnimProgressGreen,
             m_isAnimProgressGreenWithUp);
    watchOne(m_animatorRedProgress, m_animatorRedUp, m_animRedEnd, m_isAnimProgressRed, m_isAnimProgressRedWithUp);
}

void BVVSlotBowlerSystem::greenDropStart(int32_t reel)
{
    auto r = m_model ? m_model->result() : nullptr;
    if (!r)
        return;
    for (const auto& rc : r->m_combinations) {
        auto c = m_model->comb(rc.id);
        if (!c || c->accum != "current")
            continue;
        // The clip counts reels from 1, cell() from 0. The drop's state is named after the window
        // cell, so cell 8 plays "8". The return below limits this to the first "current"
        // combination.
        const int32_t cell = rc.cell(reel - 1);
        if (cell > 0)
            playFromStart(m_animatorGreenDrop, std::to_string(cell));
        return;
    }
}

void BVVSlotBowlerSystem::progressGreenStep(int32_t step)
{
    sound("drop_green_" + std::to_string(step));
    // When the value fell, the flask fills from 0 rather than running backwards.
    const int32_t prev = m_current < m_currentPrev ? 0 : m_currentPrev;
    if (m_current == 0) {
        progressGreen(0.0f, 0.0f, m_isAnimProgressGreenWithUp);
        return;
    }
    // Before the first record the previous value is -1: the fill starts from empty.
    const auto run = elixirGreenStep(step, greenFill(prev < 0 ? 0 : prev), greenFill(m_current));
    // With greenFill() at 0.25 before and 0.55 now, step 2 runs from 0.35 to 0.45 without a glow
    // and step 3 ends at 0.55 with one.
    progressGreen(run.begin, run.end, run.glow);
}

void BVVSlotBowlerSystem::redDropStart() { playFromStart(m_animatorRedDrop, std::to_string(m_posAnim)); }

void BVVSlotBowlerSystem::progressRedStep(int32_t step)
{
    sound("drop_red_" + std::to_string(step));
    // Same rule as for green: going from 0.9 to 0.2, the fill starts at 0. The next test also
    // turns the -1 of a fresh view into 0.
    float from = m_percentNormPrev > m_percentNorm ? 0.0f : m_percentNormPrev;
    if (from < 0.0f)
        from = 0.0f;
    // Without a model n is 0, and elixirRedStep() then runs the whole way on each drop.
    const int32_t n = m_model ? m_model->accumResultCombCount("percent") : 0;
    const bool first = m_model && m_model->isAccumResultCombFirst("percent");
    BVES::Log("progressRedStep step=" + std::to_string(step) + " n=" + std::to_string(n));
    const auto run = elixirRedStep(step, n, first, from, m_percentNorm);
    progressRed(run.begin, run.end, run.glow);
}

bool BVVSlotBowlerSystem::scriptBonus() const { return m_model && m_model->isStateScriptBonus(0); }

void BVVSlotBowlerSystem::greenGlowEnd()
{
    playFromStart(m_animatorGreenBubbles, "empty");
    playFromStart(m_animatorGreenBubblesIn, "empty");
    const auto s = elixirGreenBoil(m_animGreenEnd, scriptBonus(), m_isSpin, m_current, m_currentPrev, m_percentNorm);
    if (!s.empty())
        playFromStart(m_animatorBubbles, s);
}

void BVVSlotBowlerSystem::redGlowEnd()
{
    playFromStart(m_animatorRedBubbles, "empty");
    playFromStart(m_animatorRedBubblesIn, "empty");
    const auto s = elixirRedBoil(m_percentNorm, m_percentNormPrev, scriptBonus(), m_isSpin);
    if (!s.empty())
        playFromStart(m_animatorBubbles, s);
}

void BVVSlotBowlerSystem::bubbles() { playFromStart(m_animatorBubbles, "bubbles"); }

void BVVSlotBowlerSystem::sound(const std::string& name)
{
    // An installed m_sound replaces the slot's player; with neither, the name is dropped silently.
    if (m_sound) {
        m_sound(name);
        return;
    }
    if (auto s = m_slot.lock())
        s->play(name);
}

// ---------------------------------------------------------------- relay

bool BVVSlotElixirAnimEvents::clipEvent(const std::string& f)
{
    // A drop's clip names its reel after the function: "greenDropStart3".
    static const std::string drop = "greenDropStart";
    // Searching back from position 0 tests for the prefix alone. The bare name without digits goes
    // on to the table, isn't found there and is logged.
    if (f.rfind(drop, 0) == 0 && f.size() > drop.size()) {
        int32_t reel = 0;
        for (size_t i = drop.size(); i < f.size(); ++i) {
            // The bound on reel ends long digit runs before the integer can overflow: the largest
            // value reachable is 1000 * 10 + 9 = 10009.
            if (f[i] < '0' || f[i] > '9' || reel > 1000)
                return false;
            reel = reel * 10 + (f[i] - '0');
        }
        greenDropStart(reel);
        return true;
    }
    // Built anew per call because the lambdas capture this; a static table would keep calling the
    // first object.
    const std::pair<const char*, std::function<void()>> table[] = {
        {"greenDropEnd1", [this] { greenDropEnd(1); }},
        {"greenDropEnd2", [this] { greenDropEnd(2); }},
        {"greenDropEnd3", [this] { greenDropEnd(3); }},
        {"greenGlowStart", [this] { greenGlowStart(); }},
        {"greenGlowEnd", [this] { greenGlowEnd(); }},
        {"redDropStart", [this] { redDropStart(); }},
        {"redDropEnd1", [this] { redDropEnd(1); }},
        {"redDropEnd2", [this] { redDropEnd(2); }},
        {"redDropEnd3", [this] { redDropEnd(3); }},
        {"redGlowStart", [this] { redGlowStart(); }},
        {"redGlowEnd", [this] { redGlowEnd(); }},
        {"elixirProgress", [this] { elixirProgress(); }},
        {"bowlerBubblesBigStart", [this] { bowlerBubblesBigStart(); }},
        {"bonusLoad", [this] { bonusLoad(); }},
        {"bonusExit", [this] { bonusExit(); }},
        {"bonusBubblesWinLevel", [this] { bonusBubblesWinLevel(); }},
        {"bonusBubblesWin", [this] { bonusBubblesWin(); }},
        {"bonusBubblesLose", [this] { bonusBubblesLose(); }},
    };
    for (const auto& [name, fn] : table)
        if (f == name) {
            fn();
            return true;
        }
    BVES::Log("clip event without a target: " + f);
    return false;
}

void BVVSlotElixirAnimEvents::greenDropStart(int32_t reel)
{
    if (m_bowlerSystem)
        m_bowlerSystem->greenDropStart(reel);
}
void BVVSlotElixirAnimEvents::greenDropEnd(int32_t step)
{
    if (m_bowlerSystem)
        m_bowlerSystem->progressGreenStep(step);
}
void BVVSlotElixirAnimEvents::greenGlowStart() { eventSend(BVES::eGreenGlowStart); }
void BVVSlotElixirAnimEvents::greenGlowEnd()
{
    if (m_bowlerSystem)
        m_bowlerSystem->greenGlowEnd();
}
void BVVSlotElixirAnimEvents::redDropStart()
{
    if (m_bowlerSystem)
        m_bowlerSystem->redDropStart();
}
void BVVSlotElixirAnimEvents::redDropEnd(int32_t step)
{
    if (m_bowlerSystem)
        m_bowlerSystem->progressRedStep(step);
}
void BVVSlotElixirAnimEvents::redGlowStart() { eventSend(BVES::eRedGlowStart); }
void BVVSlotElixirAnimEvents::redGlowEnd()
{
    if (m_bowlerSystem)
        m_bowlerSystem->redGlowEnd();
}
void BVVSlotElixirAnimEvents::bowlerBubblesBigStart()
{
    eventSend(BVES::eBowlerBubblesBigStart);
    sound("bonus_in_boiling");
}
void BVVSlotElixirAnimEvents::bonusLoad()
{
    eventSend(BVES::eBonusStart, slotBox<int32_t>(BVMSlotModel::BONUS_TYPE_COLOR_SELECT));
}
void BVVSlotElixirAnimEvents::bonusExit()
{
    if (m_bonusExit)
        m_bonusExit();
}
void BVVSlotElixirAnimEvents::sound(const std::string& name)
{
    if (m_sounds)
        m_sounds(name);
}

// ---------------------------------------------------------------- mascot

void BVVSlotBonusWitch::onCreate()
{
    BVVTimed::onCreate();
    m_isAnimProgress = false;
    enable(m_animatorProgress, false);
}

void BVVSlotBonusWitch::sound(const std::string& name)
{
    if (m_sounds)
        m_sounds(name);
}

int32_t BVVSlotBonusWitch::random(int32_t n)
{
    // The fallback draws from 1 to n inclusive, and callers count on m_random keeping to that
    // range too.
    if (m_random)
        return m_random(n);
    static std::mt19937 gen{std::random_device{}()};
    return std::uniform_int_distribution<int32_t>(1, n)(gen);
}

void BVVSlotBonusWitch::progressSet(float norm)
{
    BVES::Log("progressSet norm=" + std::to_string(norm));
    // Starts 0.05 short so that watch() has a small run to finish: 0.4 plays from 0.35 to 0.4. No
    // mood or sound goes with it.
    m_animProgressBegin = norm - 0.05f;
    m_animProgressEnd = norm;
    playAt(m_animatorProgress, "progress", m_animProgressBegin);
    enable(m_animatorProgress, true);
}

void BVVSlotBonusWitch::progressAnim(float begin, float end, float delay)
{
    m_isAnimProgress = false;
    m_animProgressBegin = begin;
    m_animProgressEnd = end;
    sound("bonus_loop_stop");
    // The full bar is tested first, so 0.995 to 1.0 counts as a level win although it gained under
    // 0.01. From 0.3 to 0.305 is a loss, and 0.3 to 0.5 an ordinary win.
    if (end >= 1.0f) {
        playFromStart(m_animatorWitch, "smile1");
        sound("witch_win_level");
        sound("bonus_win_level");
    } else if (end - begin < 0.01f) {
        playFromStart(m_animatorWitch, "sad2");
        sound("witch_lose");
        sound("bonus_lose");
    } else {
        playFromStart(m_animatorWitch, "smile2");
        sound("bonus_win_26");
    }
    after("progressAfterDelay", delay, [this] { progressAfterDelay(); });
}

void BVVSlotBonusWitch::progressAfterDelay()
{
    playAt(m_animatorProgress, "progress", m_animProgressBegin);
    // A gain of 0.2 gets the full bubbles, one of 0.05 the small ones.
    playFromStart(m_animatorBubbles, m_animProgressEnd - m_animProgressBegin > 0.1f ? "bubbles" : "bubbles_small");
    enable(m_animatorProgress, true);
}

void BVVSlotBonusWitch::watch()
{
    // While the bar runs, the early return keeps a random mood from replacing the one
    // progressAnim() chose.
    if (m_isAnimProgress) {
        if (m_animatorProgress && m_animatorProgress->normalizedTime() >= m_animProgressEnd) {
            m_animatorProgress->setEnabled(false);
            m_isAnimProgress = false;
            if (m_animProgressEnd >= 1.0f)
                playFromStart(m_animatorBottleFinal, "begin");
        }
        return;
    }
    if (m_animatorProgress && m_animatorProgress->isEnabled())
        m_isAnimProgress = true;
    // About one call in nine changes the mood, so the pace follows how often watch() is called.
    if (!m_animatorWitch || random(9) != 1)
        return;
    // Clearing the flags first leaves a single mood set afterwards.
    for (const char* t : {"smile1", "smile2", "smile3", "smile21", "smile22", "standby1", "standby2", "standby3"})
        m_animatorWitch->setBool(t, false);
    static const char* const moods[] = {"smile3", "smile21", "smile22", "standby1", "standby2", "standby3"};
    // The clamp keeps the index inside moods even if m_random strays outside 1 to 6.
    m_animatorWitch->setBool(moods[std::clamp(random(6), 1, 6) - 1], true);
    // Above 1.2 the present clip has gone a fifth past its length, and one of three standby states
    // is started directly.
    if (m_animatorWitch->normalizedTime() > 1.2f)
        m_animatorWitch->play("standby" + std::to_string(random(3)));
}

} // namespace BV::Game::Slots
