// The machine's sound choices: the switch file, the spin sounds, the loop ducked during a spin
// and raised after it, the fading spin sound, the combination groups and the bonus intros.
#include "tests/game/slots/script/BVSlotModelFixture.h"

#include "common/file/BVFileString.h"
#include "game/slots/kit/BVSlotSoundDesk.h"

namespace BV::Test::SlotModel {
namespace {

using Game::Slots::BVSlotSoundDesk;

struct SlotSoundDesk : SlotModelFixture {
    BVSlotSoundDesk::Clips clips()
    {
        BVSlotSoundDesk::Clips c;
        c.single = {{"reel_spin_1", 2.0f}, {"reel_spin_4", 2.0f}, {"reel_spin_9", 2.0f}, {"slot_loop", 30.0f},
                    {"bonus_in-23", 1.5f}, {"bonus_in-27", 2.5f}, {"line_3_7-1", 0.8f}, {"line_3_7-2", 0.8f},
                    {"ring_5", 0.4f}, {"win_1", 3.0f}};
        c.bonusInArray = {"bonus_in-23", "bonus_in-27"};
        c.combinationArray = {"line_3_7-1", "line_3_7-2", "ring_5"};
        return c;
    }
};

TEST_F(SlotSoundDesk, TheSwitchIsOnUnlessItsFileSaysOtherwise)
{
    EXPECT_TRUE(BVSlotSoundDesk::switchOn(std::nullopt)) << "no file";
    EXPECT_TRUE(BVSlotSoundDesk::switchOn(std::string("1")));
    EXPECT_FALSE(BVSlotSoundDesk::switchOn(std::string("0")));
    EXPECT_FALSE(BVSlotSoundDesk::switchOn(std::string("on"))) << "any other text";

    BVSlotSoundDesk d(clips());
    d.readSwitch(true);
    EXPECT_TRUE(d.isOn());
    d.soundSwitch(false);
    BVSlotSoundDesk again(clips());
    again.readSwitch(true);
    EXPECT_FALSE(again.isOn()) << "the file is the machines' shared switch";
    again.readSwitch(false);
    EXPECT_TRUE(again.isOn()) << "without a toggle the sound is on";
    again.playReelSpin(1, true);
    EXPECT_EQ(again.m_main.played.size(), 1u);
}

TEST_F(SlotSoundDesk, SpinSoundsCountOnlyTheSetClips)
{
    BVSlotSoundDesk d(clips(), [](int32_t) { return 0; });
    EXPECT_EQ(d.spinSounds(), (std::vector<std::string>{"reel_spin_1", "reel_spin_4", "reel_spin_9"}));
    d.playReelSpin(2, false);
    EXPECT_EQ(d.m_fade.clip, "reel_spin_4");
    EXPECT_FLOAT_EQ(d.m_fade.volume, 0.9f);
    d.playReelSpin(2, true);
    EXPECT_EQ(d.m_main.played.back(), "reel_spin_4") << "in autoplay a one-shot";
    d.playReelSpin(7, true);
    EXPECT_EQ(d.m_main.played.back(), "reel_spin_1") << "beyond the list: a random one";

    // Unfaded while the spin runs; the stop fades it by the whole time played so far.
    d.playReelSpin(1, false);
    for (int i = 0; i < 30; ++i)
        d.frame(0.02f);
    EXPECT_FLOAT_EQ(d.m_fade.volume, 0.9f);
    d.fadeReelSpin();
    d.frame(0.02f);
    EXPECT_NEAR(d.m_fade.volume, 0.9f - 0.62f / 2.0f, 1e-4f);
}

TEST_F(SlotSoundDesk, TheLoopSettlesAt0405DuringASpinAndClimbsBackAfter)
{
    BVSlotSoundDesk d(clips());
    d.playSlotLoop(-1);
    EXPECT_FLOAT_EQ(d.m_volumeSlotLoop, 0.5f);
    EXPECT_NEAR(d.m_loop.volume, 0.015f, 1e-6f);
    d.frame(0.02f);
    EXPECT_FLOAT_EQ(d.m_loop.volume, 0.5f) << "raised on the next frame";
    d.spinStart();
    for (int i = 0; i < 20; ++i)
        d.frame(0.02f);
    EXPECT_NEAR(d.m_loop.volume, 0.405f, 1e-5f);
    d.spinStop();
    for (int i = 0; i < 20; ++i)
        d.frame(0.02f);
    EXPECT_NEAR(d.m_loop.volume, 0.539f, 1e-3f) << "a tenth a frame, past the target once";
}

TEST_F(SlotSoundDesk, AGroupPlaysOneSoundWithinItsClipsLength)
{
    BVSlotSoundDesk d(clips(), [](int32_t n) { return n - 1; });
    d.playCombinationOnce(3);
    EXPECT_EQ(d.m_loop.played, (std::vector<std::string>{"line_3_7-2"}));
    EXPECT_TRUE(d.isGroupPlaying("line_3_7"));
    d.playCombinationOnce(7); // the same group through its other id
    d.frame(0.5f);
    d.playCombinationOnce(3);
    EXPECT_EQ(d.m_loop.played.size(), 1u) << "no overlap within 0.8 s";
    d.playCombinationRepeat(5); // another group may sound together
    EXPECT_EQ(d.m_loop.played.size(), 2u);
    d.frame(0.31f);
    d.playCombinationOnce(7);
    EXPECT_EQ(d.m_loop.played.size(), 3u) << "free again after its length";
    d.playCombinationOnce(99);
    EXPECT_EQ(d.m_loop.played.size(), 3u);
}

TEST_F(SlotSoundDesk, BonusIntrosComeFromTheListByTheirId)
{
    BVSlotSoundDesk d(clips());
    EXPECT_FLOAT_EQ(d.playBonusIn(27), 2.5f);
    EXPECT_EQ(d.m_main.played.back(), "bonus_in-27");
    EXPECT_FLOAT_EQ(d.playBonusIn(24), 0.0f);
    EXPECT_FLOAT_EQ(d.playBonusIn(-1), 0.0f);
    EXPECT_EQ(d.m_main.played.size(), 1u);
}

// Reel stops: the numbered plain sounds count from 1 without a gap, the bare one serves when
// none is numbered; a scatter without its own sound falls back to a plain one, a bonus does not.
TEST_F(SlotSoundDesk, ReelStopSoundsFollowTheClipsTheMachineHas)
{
    struct Case {
        std::vector<std::string> clips;
        int32_t pick; // the random source's answer
        std::string plain;
    };
    const std::vector<Case> cases = {
        {{"reel_stop_1", "reel_stop_2", "reel_stop_3", "reel_stop_4", "reel_stop_5"}, 4, "reel_stop_5"},
        {{"reel_stop_1", "reel_stop_2", "reel_stop_3"}, 2, "reel_stop_3"},
        {{"reel_stop_1", "reel_stop_3", "reel_stop"}, 0, "reel_stop_1"},
        {{"reel_stop"}, 0, "reel_stop"},
        {{}, 0, ""},
    };
    for (const auto& c : cases) {
        BVSlotSoundDesk::Clips clips;
        for (const auto& name : c.clips)
            clips.single[name] = 0.3f;
        int32_t asked = 0;
        BVSlotSoundDesk d(clips, [&](int32_t n) {
            asked = n;
            return c.pick;
        });
        d.playReelStop();
        EXPECT_EQ(d.m_main.played.empty() ? std::string() : d.m_main.played.back(), c.plain) << c.plain;
        if (c.pick > 0) {
            EXPECT_EQ(asked, c.pick + 1) << "chosen among the numbered ones only";
        }
    }

    BVSlotSoundDesk::Clips clips;
    clips.single = {{"reel_stop", 0.3f}, {"reel_bonusstop_2", 0.5f}, {"reel_scatterstop_1", 0.5f},
                    {"free_spin_stop", 0.0f}};
    BVSlotSoundDesk d(clips);
    d.playReelBonusStop(2);
    d.playReelBonusStop(3); // not set: silent
    d.playReelBonusStop(4);
    d.playReelScatterStop(1);
    d.playReelScatterStop(2); // not set: a plain stop
    d.playReelScatterStop(0);
    d.playFreespinStop();     // no length: a plain stop
    EXPECT_EQ(d.m_main.played,
              (std::vector<std::string>{"reel_bonusstop_2", "reel_scatterstop_1", "reel_stop", "reel_stop"}));
}

// The jackpot stops come from their list by number; an unset entry or a number outside the
// list is silent, never another entry or a plain stop.
TEST_F(SlotSoundDesk, AJackpotStopPlaysItsNumbersEntryOfTheList)
{
    BVSlotSoundDesk::Clips clips;
    clips.single = {{"reel_stop", 0.3f}, {"jackpot_1", 0.4f}, {"jackpot_3", 0.6f}};
    clips.reelJackpotStopArray = {"jackpot_1", "", "jackpot_3"};
    struct Case {
        int32_t num;
        const char* played; // "" for silence
    };
    for (const Case& c : {Case{1, "jackpot_1"}, Case{2, ""}, Case{3, "jackpot_3"}, Case{4, ""}, Case{0, ""},
                          Case{-1, ""}}) {
        BVSlotSoundDesk d(clips);
        d.playJackpotStop(c.num);
        EXPECT_EQ(d.m_main.played.empty() ? std::string() : d.m_main.played.back(), c.played) << c.num;
    }
    BVSlotSoundDesk off(clips);
    off.soundSwitch(false);
    off.playJackpotStop(1);
    EXPECT_TRUE(off.m_main.played.empty()) << "the switch silences it too";
    off.soundSwitch(true);
}

// The Triplets' colour sounds: colour c plays entry c - 1 while c is below the list's length,
// else the entry before the last; a colour without its own clip is never silent, and nothing
// outside the list is read.
TEST_F(SlotSoundDesk, ATripletsColourPlaysItsEntryOrTheOneBeforeTheLast)
{
    struct Case {
        int32_t colour, count, entry;
    };
    for (const Case& c : {Case{1, 4, 0}, Case{3, 4, 2}, Case{4, 4, 2}, Case{10, 4, 2}, Case{1, 2, 0},
                          Case{2, 2, 0}, Case{1, 1, -1}, Case{5, 0, -1}, Case{0, 4, -1}, Case{-3, 4, -1}})
        EXPECT_EQ(BVSlotSoundDesk::combinationEntry(c.colour, c.count), c.entry) << c.colour << " of " << c.count;

    BVSlotSoundDesk::Clips clips;
    clips.single = {{"red", 0.4f}, {"green", 0.4f}, {"blue", 0.4f}, {"gold", 0.4f}};
    clips.combinations = {"red", "green", "blue", "gold"};
    BVSlotSoundDesk d(clips);
    for (int32_t colour : {1, 3, 4, 9})
        d.playCombination(colour);
    EXPECT_EQ(d.m_loop.played, (std::vector<std::string>{"red", "blue", "blue", "blue"}));
    d.soundSwitch(false);
    d.playCombination(2);
    EXPECT_EQ(d.m_loop.played.size(), 4u) << "the switch silences it";
    d.soundSwitch(true);
}

// The level sounds come from their list by level; level 0 takes the first entry, an unset
// entry or a level past the list is silent, and an empty list leaves every level silent.
TEST_F(SlotSoundDesk, ALevelPlaysItsEntryOfTheLevelList)
{
    BVSlotSoundDesk::Clips clips;
    clips.single = {{"level_a", 0.4f}, {"level_c", 0.4f}};
    clips.levelArray = {"level_a", "", "level_c"};
    struct Case {
        int32_t level;
        const char* played; // "" for silence
    };
    for (const Case& c : {Case{0, "level_a"}, Case{1, "level_a"}, Case{2, ""}, Case{3, "level_c"}, Case{4, ""},
                          Case{-1, ""}}) {
        BVSlotSoundDesk d(clips);
        d.playLevel(c.level);
        EXPECT_EQ(d.m_main.played.empty() ? std::string() : d.m_main.played.back(), c.played) << c.level;
    }
    clips.levelArray.clear();
    BVSlotSoundDesk none(clips);
    none.playLevel(0);
    none.playLevel(1);
    EXPECT_TRUE(none.m_main.played.empty());
}

} // namespace
} // namespace BV::Test::SlotModel
