#include "game/slots/server/games/BVVSlotBonusRace.h"

#include "core/BVCommon.h"
#include "game/slots/BVMSlotConfig.h"
#include "game/slots/BVMSlotUtil.h"
#include "game/slots/server/machine/BVVSlotSounds.h"
#include "platform/scene/BVNode.h"
#include "platform/scene/BVScene.h"

#include <algorithm>
#include <cfenv>
#include <cmath>

namespace BV::Slot::Bonus {

std::vector<int32_t> BVSlotRaceTrack::historyThrows(const std::string& history)
{
    std::vector<int32_t> out;
    if (history.empty())
        return out;
    for (const std::string& entry : Common::BVCommon::stringToArray(history, ",")) {
        const auto fields = Common::BVCommon::stringToArray(entry, ":");
        const auto n = fields.empty() ? std::nullopt : Game::Slots::slotParseInt(fields.front());
        out.push_back(n ? static_cast<int32_t>(*n) : 0);
    }
    return out;
}

int32_t BVSlotRaceTrack::attemptsLeft(int32_t attempts, const std::string& history)
{
    return std::max(0, attempts - static_cast<int32_t>(historyThrows(history).size()));
}

int32_t BVSlotRaceTrack::cellAfter(const std::string& history)
{
    int32_t cell = 1;
    for (int32_t t : historyThrows(history))
        cell += t;
    return cell;
}

int32_t BVSlotRaceTrack::frameStep(double dtSeconds, float speed)
{
    // The default rounding mode sends halves to the even number.
    return static_cast<int32_t>(std::nearbyint(dtSeconds * static_cast<double>(speed)));
}

void BVSlotRaceTrack::reset()
{
    m_isMove = false;
    m_chipEnd = 1;
    stepChip(1);
}

BVSlotRaceTrack::Point BVSlotRaceTrack::cell(int32_t c) const
{
    return hasCell(c) ? m_points[static_cast<size_t>(c - 1)] : m_chip;
}

void BVSlotRaceTrack::stepChip(int32_t num)
{
    if (num > 0)
        m_chipCurrent = num;
    m_chip = cell(m_chipCurrent);
}

std::vector<int32_t> BVSlotRaceTrack::wayMarkers(int32_t plus, int32_t markers) const
{
    std::vector<int32_t> out;
    for (int32_t k = 0; k < plus; ++k) {
        const int32_t i = m_chipCurrent - 1 + k;
        if (i >= 0 && i < markers)
            out.push_back(i);
    }
    return out;
}

void BVSlotRaceTrack::driveChip(int32_t plus)
{
    m_chipEnd = std::min(m_count, m_chipCurrent + plus);
    m_isMove = true;
}

void BVSlotRaceTrack::stop(bool movedLeft)
{
    m_isMove = false;
    m_scoreScaleX = movedLeft ? -1.0f : 1.0f;
    stepChip();
}

bool BVSlotRaceTrack::frame(double dtSeconds)
{
    if (!m_isMove)
        return false;
    // A chip at the finish or before a missing cell has nowhere to go: it stops where it is.
    if (m_chipCurrent >= m_count || !hasCell(m_chipCurrent + 1)) {
        stop(false);
        return true;
    }
    const float step = static_cast<float>(frameStep(dtSeconds, m_speed));
    const Point target = cell(m_chipCurrent + 1);
    const float dx = target.x - m_chip.x;
    const float dy = target.y - m_chip.y;
    const float d = std::sqrt(dx * dx + dy * dy);
    const bool left = m_chip.x > target.x;
    m_chipScaleX = left ? -m_scaleChip : m_scaleChip;
    if (d > 0.0f) {
        m_chip.x += dx * step / d;
        m_chip.y += dy * step / d;
    }
    if (step > d || d <= 0.0f) {
        ++m_chipCurrent;
        if (m_chipCurrent >= m_chipEnd) {
            stop(left);
            return true;
        }
    }
    return false;
}

} // namespace BV::Slot::Bonus

// ---------------------------------------------------------------- the bonus

namespace BV::Slot::Bonus {

namespace {
constexpr int32_t kId = 7;

int64_t number(const BVDataPtr& bonus, const std::string& name)
{
    return Game::Slots::slotParseInt(bonus->attrStr(name).value_or("")).value_or(0);
}

std::string pointsText(int64_t v, bool showZero)
{
    return Game::Slots::BVMSlotUtil::points(v, showZero);
}
} // namespace

BVVSlotBonusRacegame::BVVSlotBonusRacegame() : BVVSlotBonusGame("BVVSlotBonusRacegame", kId) {}

void BVVSlotBonusRacegame::play(const std::string& clip, bool prevStop)
{
    if (auto s = sounds())
        s->playOneShot(clip, prevStop);
}

void BVVSlotBonusRacegame::idle()
{
    m_btnShown = false;
    m_attemptsCurrent = m_attempts;
    m_track.reset();
    m_win = 0;
    m_txtAttempts = std::to_string(m_attemptsCurrent);
    m_txtWin.clear();
    m_gameoverShown = false;
    m_txtAttemptsTitle = localizable("slots.bonus_left");
    m_txtWinTitle = localizable("slots.bonus_win");
    m_wayOn.assign(static_cast<size_t>(std::max(m_markers, 0)), false);
}

void BVVSlotBonusRacegame::open()
{
    m_gameoverShown = false;
    m_chipShown = false;
    m_wayOn.assign(static_cast<size_t>(std::max(m_markers, 0)), false);
    historyArm();
    if (auto s = sounds())
        s->playBonusLoop(0.5f);
}

void BVVSlotBonusRacegame::offer(const BVDataPtr& bonus)
{
    if (m_actions != "dice")
        return;
    m_attemptsCurrent = BVSlotRaceTrack::attemptsLeft(m_attempts, bonus->attrStr("turn.history").value_or(""));
    m_txtAttempts = std::to_string(m_attemptsCurrent);
}

void BVVSlotBonusRacegame::history(const BVDataPtr& bonus)
{
    if (m_actions != "dice")
        return;
    m_btnShown = true;
    const std::string history = bonus->attrStr("turn.history").value_or("");
    // A resume stands the chip where its throws led, never past the finish.
    m_track.m_chipCurrent = std::clamp(BVSlotRaceTrack::cellAfter(history), 1, std::max(m_track.m_count, 1));
    m_win = bonus->attrStr("turn.game").value_or("") == "start" ? 0 : number(bonus, "turn.win");
    m_txtWin = pointsText(m_win, true);
    after("showChip", 0.25, [this] {
        m_chipShown = true;
        m_track.stepChip();
    });
}

void BVVSlotBonusRacegame::dice()
{
    if (!isOpen() || !m_btnShown || m_attemptsCurrent <= 0)
        return;
    play("dice");
    m_diceState = "dice anim";
    --m_attemptsCurrent;
    m_txtAttempts = std::to_string(m_attemptsCurrent);
    m_btnShown = false;
    turnSend("dice");
}

void BVVSlotBonusRacegame::make(const BVDataPtr& bonus)
{
    m_diceRes = static_cast<int32_t>(number(bonus, "turn.diceres"));
    m_curCellWin = number(bonus, "turn.curpay");
    m_win = number(bonus, "turn.win");
    if (bonus->attrStr("turn.game").value_or("") == "end") {
        m_attemptsCurrent = 0;
        m_txtAttempts = "0";
    }
    const int32_t plus = m_diceRes;
    diceAnim(plus);
    after("wayAnim", 2.5, [this, plus] {
        wayAnim(plus, true);
        after("driveChip", 1.2, [this, plus] {
            wayAnim(plus, false);
            m_track.driveChip(plus);
            play("bonus_turn");
        });
    });
}

void BVVSlotBonusRacegame::diceAnim(int32_t num)
{
    m_diceState = num < 1 ? "dice anim" : std::to_string(num);
}

void BVVSlotBonusRacegame::wayAnim(int32_t plus, bool on)
{
    for (int32_t i : m_track.wayMarkers(plus, static_cast<int32_t>(m_wayOn.size())))
        m_wayOn[static_cast<size_t>(i)] = on;
}

void BVVSlotBonusRacegame::frame(double dtSeconds)
{
    if (m_track.frame(dtSeconds))
        scoreAnim();
}

void BVVSlotBonusRacegame::sceneUpdate()
{
    if (!m_track.m_isMove)
        return;
    double s = 0.0;
    if (m_frameSeconds)
        s = m_frameSeconds();
    else if (auto n = node(); n && n->scene())
        s = static_cast<double>(n->scene()->deltaTime()) / 1000.0;
    frame(s);
}

void BVVSlotBonusRacegame::scoreAnim()
{
    m_score = pointsText(m_curCellWin, false);
    play("bonus_attempt_win", true);
    after("buttonAnim", 2.0, [this] { buttonAnim(); });
}

void BVVSlotBonusRacegame::buttonAnim()
{
    m_txtWin = pointsText(m_win, true);
    if (m_attemptsCurrent > 0) {
        m_btnShown = true;
        return;
    }
    const bool finish = m_track.atFinish();
    if (finish)
        m_chipAnim = "ship_anim1";
    after("gameOver", finish ? 5.0 : 1.0, [this] { gameOver(); });
}

void BVVSlotBonusRacegame::gameOver()
{
    m_chipAnim.clear();
    m_gameoverShown = true;
    m_gameoverText = pointsText(m_win, true);
    if (auto s = sounds()) {
        s->stopBonusLoop();
        s->playBonusWin(0);
    }
    after("gameEnd", 3.0, [this] { gameEnd(); });
}

void BVVSlotBonusRacegame::gameEnd()
{
    m_track.reset();
    finish(m_win);
}

void BVVSlotBonusRacegame::leaving()
{
    m_track.m_isMove = false;
    m_btnShown = false;
}

} // namespace BV::Slot::Bonus
