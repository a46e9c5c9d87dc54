/*
 * Turns state names into die faces: play and setTrigger choose between rest and rolling, and
 * sceneUpdate advances a rolling die, with every face change going through show so that the value
 * and the picture agree.
 */
#include "games/yahtzee/views/BVVYahtzeeAnimator.h"

#include "core/BVCommon.h"
#include "platform/scene/BVGraphics.h"
#include "ui/style/BVVKit.h"

namespace BV::Game::Yahtzee {

using Common::BVCommon;

namespace {
// Frames a rolling face stays before the next one.
constexpr int32_t kRollFrames = 4;

bool startsWith(const std::string& s, const char* prefix)
{
    return s.rfind(prefix, 0) == 0;
}
} // namespace

void BVVYahtzeeAnimator::play(const std::string& state)
{
    m_state = state;
    // The prefixes are tested before the last digit, because "loop1" also ends in a digit and
    // would otherwise rest on 1.
    if (startsWith(state, "random")) {
        m_rolling = false;
        show(BVCommon::getRnd(1, 6));
    } else if (startsWith(state, "loop")) {
        m_rolling = true;
        m_frames = 0;
    } else if (!state.empty() && state.back() >= '1' && state.back() <= '6') {
        // seat id + value: at rest on the value
        m_rolling = false;
        show(state.back() - '0');
    }
}

void BVVYahtzeeAnimator::setTrigger(const std::string& trigger)
{
    // "to5" lands on 5, while "to0" and "to12" are ignored and leave the state as it was.
    if (!startsWith(trigger, "to") || trigger.size() != 3 || trigger[2] < '1' || trigger[2] > '6')
        return;
    m_state = trigger;
    m_rolling = false;
    show(trigger[2] - '0');
}

void BVVYahtzeeAnimator::sceneUpdate()
{
    if (!m_rolling || ++m_frames < kRollFrames)
        return;
    m_frames = 0;
    // Steps upward and wraps: 5 gives 6, and 6 gives 6 % 6 + 1 = 1.
    show(m_value % 6 + 1);
}

void BVVYahtzeeAnimator::show(int32_t value)
{
    m_value = value;
    if (auto face = m_face.lock())
        face->setSprite(Views::Kit::sprite(faceSprite(value)));
}

} // namespace BV::Game::Yahtzee

namespace BV::Game::Yahtzee {
std::string BVVYahtzeeAnimator::faceSprite(int32_t value)
{
    return "bone_half_" + std::to_string(value);
}
} // namespace BV::Game::Yahtzee
