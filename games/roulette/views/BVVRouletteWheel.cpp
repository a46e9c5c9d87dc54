/*
 * Table events choose the wheel's state and prepare its data, a fixed step moves wheel and ball
 * through that data, and the scene update draws whatever m_angle and m_ball then hold. The offset
 * computed at bet stop belongs to the track in m_spinIndex, so the index and the filled arrays
 * must change together. When the replay ends, finish() hands over by timer to the win sequence,
 * which listens to the same table events. Model, views and timers are linked by weak pointers,
 * which are locked before use.
 */
#include "games/roulette/views/BVVRouletteWheel.h"

#include "games/roulette/views/BVRouletteSpins.h"

#include "core/BVEvent.h"
#include "game/casino/BVCameraManager.h"
#include "game/casino/BVCasinoAudio.h"
#include "game/casino/BVKitShared.h"
#include "platform/engine/BVEngineTime.h"
#include "platform/engine/BVRandom.h"
#include "platform/scene/BVNode.h"

#include <algorithm>
#include <cmath>

namespace BV::Game::Roulette {

namespace {

constexpr float kStep = 360.0f / 37.0f;
constexpr float kPi = 3.14159265358979f;

// std::fmod keeps the sign of its argument, so a negative remainder needs a full turn added: -30
// gives 330, and 725 gives 5.
float wrap(float d)
{
    d = std::fmod(d, 360.0f);
    return d < 0.0f ? d + 360.0f : d;
}

// The point at `degrees` about the centre, `radius` out (the wheel's sense of turning).
Platform::BVVector2 at(float degrees, float radius)
{
    const float r = degrees * kPi / 180.0f;
    // Sine feeds x and cosine feeds y, so 0 degrees lies at (0, radius) and 90 degrees at (radius,
    // 0).
    return {radius * std::sin(r), radius * std::cos(r)};
}

// Sounds play only where the table's scene has its sound manager.
std::shared_ptr<Casino::RouletteAudioManager> sound()
{
    return Casino::RouletteAudioManager::getInstance();
}

} // namespace

// ---- Wheel

void BVVRouletteWheel::onStart()
{
    m_state = StateSpin::Standby;
    m_angle = 0.0f;
    eventSign(BVER::eChangeState, &BVVRouletteWheel::onChangeState);
    Spins::tracks();
    // A bet stop that comes before any spin start replays this track.
    m_spinIndex = Platform::BVRandom::current()->range(0, Spins::kTracks);
    arraysFill();
    std::weak_ptr<BVVRouletteWheel> self = Casino::sharedOf(this);
    m_stepId = Platform::BVEngineTime::current()->addFixedStep(self, [self] {
        if (auto s = self.lock())
            s->step();
    });
    draw();
}

void BVVRouletteWheel::onRetire()
{
    eventUnsign(BVER::eChangeState, &BVVRouletteWheel::onChangeState);
    if (m_stepId)
        Platform::BVEngineTime::current()->removeFixedStep(m_stepId);
    m_stepId = 0;
    // finish() may have left showResult and showWinEnd waiting, so they are cancelled along with
    // the step.
    Platform::BVEngineTime::current()->cancelInvoke(std::weak_ptr<BVVRouletteWheel>(Casino::sharedOf(this)));
}

void BVVRouletteWheel::onChangeState(const Common::BVEventPtr& event)
{
    auto model = event ? std::dynamic_pointer_cast<BVMRoulette>(event->m_data) : nullptr;
    if (!model)
        return;
    m_model = model;
    if (model->m_state == BVMRoulette::BVRouletteStateBetStop) {
        // A table entered during bet_stop without its result waits for the next spin.
        if (model->m_isResultKnown)
            betStop(model->m_numberLastOnRoulette);
    } else if (model->m_state == BVMRoulette::BVRouletteStateSpinStart) {
        spinStart();
    }
}

// Doubles the track's density: sample s goes to entry 2s and the midpoint to the next sample to
// entry 2s + 1. The last sample has no successor, so for n samples entries 2n - 2 and 2n - 1 stay
// zero; the replay in step() ends after entry 2n - 5 and does not reach them.
void BVVRouletteWheel::arraysFill()
{
    const auto& tracks = Spins::tracks();
    if (m_spinIndex < 0 || m_spinIndex >= static_cast<int32_t>(tracks.size()))
        m_spinIndex = 0;
    const auto& t = tracks[static_cast<size_t>(m_spinIndex)];
    const int32_t n = t.size();
    m_ballPositions.assign(static_cast<size_t>(2 * n) * 3, 0.0f);
    m_wheelAngles.assign(static_cast<size_t>(2 * n), 0.0f);
    for (int32_t i = 0; i + 1 < n; ++i) {
        const size_t s = static_cast<size_t>(i);
        for (size_t c = 0; c < 3; ++c) {
            m_ballPositions[2 * s * 3 + c] = t.ball[s * 3 + c];
            m_ballPositions[(2 * s + 1) * 3 + c] = (t.ball[s * 3 + c] + t.ball[(s + 1) * 3 + c]) / 2.0f;
        }
        const float a = t.wheel[s], b = t.wheel[s + 1];
        // Takes the short way round, or the midpoint would land across the wheel. From 350 to 10
        // the raw difference is -340, corrected to 20, and the middle 360 wraps to 0.
        float d = b - a;
        if (d > 180.0f)
            d -= 360.0f;
        else if (d < -180.0f)
            d += 360.0f;
        m_wheelAngles[2 * s] = a;
        m_wheelAngles[2 * s + 1] = wrap(a + d / 2.0f);
    }
}

void BVVRouletteWheel::spinStart()
{
    m_state = StateSpin::SpinStart;
    eventSend(BVER::eWheelSpin);
    if (auto cameras = Casino::CameraManager::getInstance())
        cameras->Spin();
    m_spinIndex = Spins::next();
    // A replay cut short by this spin does not leave its index behind.
    m_countSpinning = 0;
    // Needs the new m_spinIndex, and must come before the speed, which is read from the refilled
    // angles.
    arraysFill();
    auto time = Platform::BVEngineTime::current();
    // Reads the first angle as the degrees turned in one step: 2 degrees at a step of 0.02 s and
    // time scale 1 give 100 degrees per second.
    m_speedStart = m_wheelAngles.empty() ? 0.0f : m_wheelAngles[0] * time->timeScale() / time->fixedDeltaTime();
    m_ball[0] = -0.08f;
    m_ball[1] = 0.598f;
    m_ball[2] = -1.88f;
}

void BVVRouletteWheel::betStop(int32_t number)
{
    // -1 is played as the number 1. A number with no place on the wheel ends the call below with
    // m_state unchanged, so a turning wheel turns on.
    m_number = number == -1 ? 1 : number;
    if (Spins::reverseIndex(m_number) < 0) {
        logErr("roulette: the result " + std::to_string(number) + " is no pocket of the wheel");
        return;
    }
    if (auto ws = m_winSequence.lock(); ws && ws->m_resultText)
        ws->m_resultText->setText("");
    m_ball[0] = -0.08f;
    m_ball[1] = 0.598f;
    m_ball[2] = -1.88f;
    m_state = StateSpin::BetStop;
    auto time = Platform::BVEngineTime::current();
    const float first = m_wheelAngles.empty() ? 0.0f : m_wheelAngles[0];
    m_speedStart = first * time->timeScale() / time->fixedDeltaTime();
    // Outside 70 to 150 the speed becomes 100 times the first angle. A first angle of 1 at a step
    // of 0.02 s gives 50, which is replaced by 100.
    if (m_speedStart < 70.0f || m_speedStart > 150.0f)
        m_speedStart = first * 100.0f;
    const int32_t c = Spins::offset(m_spinIndex, m_number);
    // Ten pockets make about 97.3 degrees. The offset is added to the wheel's angles alone; the
    // ball's path is replayed as recorded.
    m_plusAngle = 360.0f / 37.0f * static_cast<float>(c);
    if (auto audio = sound())
        audio->BallRolling();
}

void BVVRouletteWheel::step()
{
    const float dt = Platform::BVEngineTime::current()->fixedDeltaTime();
    switch (m_state) {
    case StateSpin::SpinStart:
        m_angle = wrap(m_angle + m_speedStart * dt);
        break;
    case StateSpin::BetStop: {
        const float a0 = m_angle;
        m_angle = wrap(m_angle + m_speedStart * dt);
        const float a1 = m_angle;
        // Looks for the step that crosses the offset: 96 to 98.5 crosses 97.3. An offset of 0 lies
        // on the wrap, where the new angle is smaller than the old one, as in 359 to 1, and so has
        // its own test.
        if ((a1 < 20.0f && a0 > 350.0f && m_plusAngle == 0.0f) || (a0 < m_plusAngle && m_plusAngle < a1)) {
            m_angle = m_plusAngle;
            m_state = StateSpin::Base;
        }
        break;
    }
    case StateSpin::Base:
    case StateSpin::Stopping: {
        const size_t i = static_cast<size_t>(m_countSpinning);
        // With empty arrays the replay ends here before an entry is read.
        if (i >= m_wheelAngles.size()) {
            finish();
            break;
        }
        m_angle = wrap(m_wheelAngles[i] + m_plusAngle);
        for (size_t c = 0; c < 3; ++c)
            m_ball[c] = m_ballPositions[i * 3 + c];
        // Neighbouring entries less than 0.14 apart mark a slow ball. The change to Stopping keeps
        // the sound from starting again on later steps, while the replay goes on as before.
        if (m_countSpinning > 1 && m_state == StateSpin::Base) {
            const float dx = m_ballPositions[i * 3] - m_ballPositions[(i - 1) * 3];
            const float dy = m_ballPositions[i * 3 + 1] - m_ballPositions[(i - 1) * 3 + 1];
            const float dz = m_ballPositions[i * 3 + 2] - m_ballPositions[(i - 1) * 3 + 2];
            if (std::sqrt(dx * dx + dy * dy + dz * dz) < 0.14f) {
                m_state = StateSpin::Stopping;
                if (auto audio = sound())
                    audio->BallStopping(0.0f);
            }
        }
        ++m_countSpinning;
        if (m_countSpinning == static_cast<int32_t>(m_wheelAngles.size()) - 200)
            if (auto audio = sound())
                audio->soundStop(0.9f);
        if (m_countSpinning >= static_cast<int32_t>(m_wheelAngles.size()) - 4)
            finish();
        break;
    }
    default:
        break;
    }
}

void BVVRouletteWheel::finish()
{
    m_countSpinning = 0;
    m_state = StateSpin::Standby;
    eventSend(BVER::eWheelStop);
    std::weak_ptr<BVVRouletteWheel> self = Casino::sharedOf(this);
    auto time = Platform::BVEngineTime::current();
    // Both delays count from here, so the win display ends 3.6 s after the result appears.
    time->invoke(self, "showResult", 0.2, [self] {
        if (auto s = self.lock())
            if (auto ws = s->m_winSequence.lock())
                ws->showResult();
    });
    time->invoke(self, "showWinEnd", 3.8, [self] {
        if (auto s = self.lock())
            s->eventSend(BVER::eShowWinEnd);
    });
}

// Inverts draw(), which puts pocket j at m_angle - kStep * j. With the wheel at 30 and the ball at
// 10.5 degrees, 19.5 / 9.73 rounds to place 2; a difference of 358 rounds to 37, which the
// remainder turns into 0.
int32_t BVVRouletteWheel::pocketUnderBall() const
{
    const float ball = Spins::angleOf(m_ball[0], m_ball[2]);
    const int32_t j = static_cast<int32_t>(std::lround(wrap(m_angle - ball) / kStep)) % 37;
    return Spins::placesReverse[static_cast<size_t>(j)];
}

void BVVRouletteWheel::draw()
{
    for (size_t j = 0; j < m_pockets.size(); ++j)
        if (m_pockets[j])
            m_pockets[j]->transform().setAnchoredPosition(at(m_angle - kStep * static_cast<float>(j), m_radius));
    if (m_ballNode) {
        const float dx = m_ball[0] - Spins::kAxisX, dz = m_ball[2] - Spins::kAxisZ;
        // The pockets' ring and the rim it rolls on, in the wheel's picture.
        const float out = (std::sqrt(dx * dx + dz * dz) - Spins::kPocketRadius) / (Spins::kRimRadius - Spins::kPocketRadius);
        // An out of 0 is the pockets' ring and 1 the rim, so the ball is drawn at m_radius, at
        // 1.23 times that, or halfway at 1.115 times.
        const float r = m_radius * (1.0f + 0.23f * out);
        m_ballNode->transform().setAnchoredPosition(at(Spins::angleOf(m_ball[0], m_ball[2]), r));
    }
}

// ---- Result and history

void BVVRouletteWinSequence::onStart()
{
    m_isFillHistory = false;
    eventSign(BVER::eChangeState, &BVVRouletteWinSequence::onChangeState);
}

void BVVRouletteWinSequence::onRetire()
{
    eventUnsign(BVER::eChangeState, &BVVRouletteWinSequence::onChangeState);
}

void BVVRouletteWinSequence::onChangeState(const Common::BVEventPtr& event)
{
    auto model = event ? std::dynamic_pointer_cast<BVMRoulette>(event->m_data) : nullptr;
    if (!model)
        return;
    m_model = model;
    // An empty history leaves the flag unset, so later events try again. Once it is set,
    // showResult() refreshes the columns instead of the table events.
    if (!m_isFillHistory)
        fillHistory();
}

bool BVVRouletteWinSequence::checkRed(int32_t n)
{
    return std::find(redNumbers.begin(), redNumbers.end(), n) != redNumbers.end();
}

void BVVRouletteWinSequence::showResult()
{
    if (m_model.expired())
        return;
    fillHistory();
    fillResult(-1, true);
}

void BVVRouletteWinSequence::fillResult(int32_t result, bool isWin)
{
    auto model = m_model.lock();
    if (!model)
        return;
    // For -1 both values come from the model, so the isWin that showResult() passes is replaced.
    if (result == -1) {
        result = model->m_numberLastOnRoulette;
        isWin = model->lastWin() > 0;
    }
    if (auto cameras = Casino::CameraManager::getInstance())
        cameras->Bet();
    if (isWin)
        if (auto audio = sound())
            audio->PlayWin();
    if (!m_resultText)
        return;
    m_resultText->setText(std::to_string(result));
    m_resultText->setColor(checkRed(result) ? Platform::BVColor{1.0f, 0.0f, 0.0f, 1.0f}
                           : result == 0   ? Platform::BVColor{0.0f, 1.0f, 0.0f, 1.0f}
                                           : Platform::BVColor{1.0f, 1.0f, 1.0f, 1.0f});
}

void BVVRouletteWinSequence::fillHistory()
{
    auto model = m_model.lock();
    if (!model || model->m_history.empty())
        return;
    const int32_t count = static_cast<int32_t>(model->m_history.size());
    // Rows run from index s down to e. Five entries with m_rows at 9 give s = 4; a long history
    // stops at 8, which makes nine rows.
    const int32_t s = std::min({8, count - 1, m_rows - 1});
    // During bet stop entry 0 is left out. If it is the only entry, the loop does not run and the
    // columns are cleared.
    const int32_t e = model->m_state == BVMRoulette::BVRouletteStateBetStop ? 1 : 0;
    std::string red, black, zero;
    for (int32_t i = s; i >= e; --i) {
        const int32_t n = model->m_history[static_cast<size_t>(i)];
        const bool last = i == e;
        const std::string sep = last ? "" : "\n";
        // A number goes into one column and a blank into the other two, which keeps the line
        // counts equal and the rows level.
        if (n == 37 || n == 0) {
            red += " " + sep;
            black += " " + sep;
            zero += "0" + sep;
        } else if (checkRed(n)) {
            red += std::to_string(n) + sep;
            black += " " + sep;
            zero += " " + sep;
        } else {
            red += " " + sep;
            black += std::to_string(n) + sep;
            zero += " " + sep;
        }
    }
    for (auto& [l, t] : {std::pair{m_redHistoryText, red}, {m_blackHistoryText, black}, {m_zeroHistoryText, zero}})
        if (l)
            l->setText(t);
    m_isFillHistory = true;
}

} // namespace BV::Game::Roulette
