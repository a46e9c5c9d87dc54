// The table's sounds through its sound manager: the ball rolls from the result on, stops when the
// ball settles and fades before the replay's end; a confirmed stake clicks, a winning stack
// collects, a won round rings; nothing plays while the switch is off. The table brings its own
// manager.
#include "tests/games/roulette/views/BVRouletteViewsFixture.h"

#include "game/casino/BVCasinoAudio.h"
#include "platform/engine/BVEngineTime.h"
#include "platform/media/BVAudio.h"
#include "ui/view/BVVObject.h"

#include <gtest/gtest.h>

namespace BV::Test {
namespace {

using namespace Game::Roulette;
using Audio = Game::Casino::RouletteAudioManager;
using State = BVVRouletteWheel::StateSpin;
using Calls = std::vector<std::string>;

struct RouletteSounds : RouletteViews {
    std::shared_ptr<Platform::BVRecordingAudioSource> source = std::make_shared<Platform::BVRecordingAudioSource>();
    std::shared_ptr<Audio> audio;

    RouletteSounds()
    {
        enterAs(Game::BVAGame::playerType, 1);
        auto n = Views::BVVObject::createNode(gamePlace, "Audio");
        n->setActive(false);
        audio = n->addComponent<Audio>();
        n->setActive(true);
        probe.step();
        audio->m_audioSource = source;
        audio->m_chip = Platform::BVAudioClip::make("chip");
        audio->m_collect = Platform::BVAudioClip::make("collect");
        audio->m_win = Platform::BVAudioClip::make("win");
        audio->m_ballRolling = Platform::BVAudioClip::make("rolling");
        audio->m_ballStopping = Platform::BVAudioClip::make("stopping");
        source->clearCalls();
    }
    BVVRouletteWheel& wheel() { return *table->m_wheel; }
    // Real milliseconds for `seconds` of the game clock (the table runs the engine faster).
    int64_t gameMs(double seconds) const
    {
        return static_cast<int64_t>(seconds * 1000.0 / Platform::BVEngineTime::current()->timeScale());
    }
};

TEST_F(RouletteSounds, TheBallRollsStopsAndFadesOverOneSpin)
{
    ASSERT_EQ(Audio::getInstance(), audio);
    wheel().spinStart();
    for (int i = 0; i < 50; ++i)
        wheel().step();
    // The wheel's start alone is silent: the ball rolls once the result is known.
    EXPECT_EQ(source->calls(), Calls{});
    wheel().betStop(17);
    EXPECT_EQ(source->calls(), Calls{"play rolling"});
    EXPECT_FLOAT_EQ(source->volume(), 0.8f);
    int guard = 0;
    while (wheel().m_state != State::Stopping && ++guard < 20000)
        wheel().step();
    ASSERT_EQ(wheel().m_state, State::Stopping);
    // The rolling sound is faded out in steps of the game clock, then the stopping one plays.
    run(600);
    EXPECT_EQ(source->calls(), (Calls{"play rolling", "play stopping"}));
    const auto len = static_cast<int32_t>(wheel().m_wheelAngles.size());
    while (wheel().m_state != State::Standby && wheel().m_countSpinning < len - 200 && ++guard < 40000)
        wheel().step();
    ASSERT_EQ(wheel().m_countSpinning, len - 200);
    // 200 samples before the end the sound fades away and stops.
    run(3000);
    ASSERT_FALSE(source->calls().empty());
    EXPECT_EQ(source->calls().back(), "stop");
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(RouletteSounds, StakesClickWinnersCollectAndAWonRoundRings)
{
    stake(1, 18, 3);
    stake(2, 18, 1);
    EXPECT_EQ(source->calls(), (Calls{"play chip", "play chip"}));
    source->clearCalls();

    auto* stack = space(18)->m_chipStack.get();
    ASSERT_TRUE(stack);
    EXPECT_GT(stack->multiplyAndWinToPlayers(2, 0), 0);
    // The chips multiply 1.5 s after the win is known, and collect with a sound.
    run(gameMs(1.2));
    EXPECT_EQ(source->calls(), Calls{});
    run(gameMs(0.6));
    EXPECT_EQ(source->calls(), Calls{"play collect"});
    source->clearCalls();

    // A stack nobody staked on wins silently.
    auto* empty = space(5)->m_chipStack.get();
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->multiplyAndWinToPlayers(36, 1), 0);
    run(gameMs(2.0));
    EXPECT_EQ(source->calls(), Calls{});

    auto& ws = *table->m_winSequence;
    ws.m_model = roulette;
    ws.fillResult(18, false);
    EXPECT_EQ(source->calls(), Calls{});
    ws.fillResult(18, true);
    EXPECT_EQ(source->calls(), Calls{"play win"});
}

TEST_F(RouletteSounds, SwitchedOffNothingPlays)
{
    audio->m_isOn = false;
    stake(1, 18, 3);
    wheel().spinStart();
    wheel().betStop(17);
    table->m_winSequence->m_model = roulette;
    table->m_winSequence->fillResult(18, true);
    EXPECT_EQ(source->calls(), Calls{});
}

// The table brings its own sound manager: its clips by name on its own source.
TEST_F(RouletteViews, TheTableCarriesItsSoundManager)
{
    enterAs(Game::BVAGame::playerType, 1);
    auto audio = Audio::getInstance();
    ASSERT_TRUE(audio);
    auto source = std::dynamic_pointer_cast<Platform::BVRecordingAudioSource>(audio->m_audioSource);
    ASSERT_TRUE(source);
    source->clearCalls();
    stake(1, 18, 3);
    table->m_wheel->spinStart();
    table->m_wheel->betStop(4);
    EXPECT_EQ(source->calls(), (Calls{"play roulette_chip", "play roulette_ball_rolling"}));
    EXPECT_EQ(space(18)->m_chipStack->m_valueMy, 3);
}

} // namespace
} // namespace BV::Test
