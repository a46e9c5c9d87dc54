// The server-family machine's sound desk on the kit scene: the stored switch, the background
// loop's start, its ducking during a spin and its recovery, the gamble loop's steps, the
// free-spin list in turn, the bonus intro by id, the reel-stop kinds and the platform's sources;
// the combination sounds as their names say, once each while they sound, cut off by the next spin.
#include "tests/game/slots/server/BVSlotServerFixture.h"

#include "common/file/BVFileString.h"
#include "game/slots/script/BVMSlotModel.h"
#include "game/slots/server/machine/BVVSlotSounds.h"

namespace BV::Test::SlotServer {
namespace {

using Slot::Slots::BVVSlotSounds;
using Stop = Slot::Slots::IBVSlotSounds::Stop;

struct ServerDesk : ::testing::Test, SlotServerClient {
    std::shared_ptr<BVVSlotSounds> sounds;
    std::shared_ptr<Platform::BVRecordingAudioSource> main = std::make_shared<Platform::BVRecordingAudioSource>();
    std::shared_ptr<Platform::BVRecordingAudioSource> loop = std::make_shared<Platform::BVRecordingAudioSource>();
    std::shared_ptr<Views::BVVObject> sender = node("Sender")->addComponent<Views::BVVObject>();

    // The desk with these single clips (all 1 s long) and lists; `toggle`: a sound switch.
    void make(const std::vector<std::string>& single, bool toggle = false,
              const std::vector<std::string>& freeSpins = {}, const std::vector<std::string>& bonusIn = {},
              const std::vector<std::string>& combinations = {})
    {
        sounds = node("Sounds")->addComponent<BVVSlotSounds>();
        sounds->source = main;
        sounds->sourceDoubleLoop = loop;
        sounds->m_random = [](int32_t) { return 0; };
        for (const auto& n : single)
            sounds->clips[n] = Platform::BVAudioClip::make(n, 1.0f);
        for (const auto& n : freeSpins)
            sounds->free_spin_array.push_back(Platform::BVAudioClip::make(n, 1.0f));
        for (const auto& n : bonusIn)
            sounds->bonus_in_array.push_back(Platform::BVAudioClip::make(n, 2.5f));
        for (const auto& n : combinations)
            sounds->combination_array.push_back(Platform::BVAudioClip::make(n, 1.0f));
        if (toggle)
            sounds->m_toggleSound = node("SoundToggle")->addComponent<Platform::BVToggle>();
        sounds->create();
    }
    void frame() { probe.step(1, 16); }
    float loopVolume() const { return sounds->desk()->m_loop.volume; }
    const std::vector<std::string>& played() const { return sounds->desk()->m_main.played; }
};

TEST_F(ServerDesk, TheStoredSwitchReadsOnWhenMissingAndOnlyWithAToggle)
{
    struct Case {
        const char* stored; // nullptr: no file
        bool toggle, on;
    };
    for (auto c : {Case{nullptr, true, true}, Case{"1", true, true}, Case{"0", true, false}, Case{"0", false, true}}) {
        SCOPED_TRACE(std::string(c.stored ? c.stored : "none") + (c.toggle ? " toggle" : ""));
        if (c.stored) {
            Common::File::BVFileString f;
            f.contentStringSet(c.stored);
            ASSERT_TRUE(f.save(BVVSlotSounds::soundSwitchValue()));
        }
        make({"bet"}, c.toggle);
        EXPECT_EQ(sounds->isOn(), c.on);
        if (c.toggle) {
            EXPECT_EQ(sounds->m_toggleSound->isOn(), c.on);
        }
        sounds->playBet();
        EXPECT_EQ(played().size(), c.on ? 1u : 0u);
        sounds->node()->destroy();
        if (c.stored) {
            Common::File::BVFileString gone;
            gone.remove(BVVSlotSounds::soundSwitchValue());
        }
    }
}

TEST_F(ServerDesk, TheLoopStartsLowThenTakesItsSettingDucksInASpinAndClimbsBack)
{
    make({"slot_loop"});
    sounds->playSlotLoop(-1);
    EXPECT_NEAR(loopVolume(), 0.015f, 1e-6f);
    frame();
    EXPECT_NEAR(loopVolume(), 0.5f, 1e-6f);
    EXPECT_EQ(loop->calls().back(), "play slot_loop loop");
    sender->eventSend(BVES::eSpinStart);
    for (int i = 0; i < 5; ++i)
        frame();
    EXPECT_NEAR(loopVolume(), 0.405f, 1e-4f) << "once below the mark it stays";
    sender->eventSend(BVES::eSpinStop);
    frame();
    EXPECT_NEAR(loopVolume(), 0.4455f, 1e-4f);
    frame();
    EXPECT_NEAR(loopVolume(), 0.49005f, 1e-4f);
    frame();
    EXPECT_NEAR(loopVolume(), 0.539055f, 1e-4f) << "the last step may pass the setting";
    frame();
    EXPECT_NEAR(loopVolume(), 0.539055f, 1e-4f);
}

TEST_F(ServerDesk, TheGambleLoopRisesByAFifthAStepAndHandsBackToTheBackground)
{
    make({"slot_loop", "double_loop"});
    sounds->playSlotLoop(-1);
    frame();
    sounds->playDoubleLoop(0.5f);
    EXPECT_EQ(sounds->desk()->m_loop.clip, "double_loop");
    sounds->continueDoubleLoop(0.0f);
    EXPECT_NEAR(loopVolume(), 0.7f, 1e-5f);
    // After the win sound's length: silent meanwhile, then 0.2 louder.
    sounds->continueDoubleLoop(0.5f);
    EXPECT_FALSE(sounds->desk()->m_loop.playing);
    probe.step(49, 10);
    EXPECT_FALSE(sounds->desk()->m_loop.playing);
    probe.step(2, 10);
    EXPECT_TRUE(sounds->desk()->m_loop.playing);
    EXPECT_NEAR(loopVolume(), 0.9f, 1e-5f);
    sounds->stopDoubleLoop(true);
    EXPECT_EQ(sounds->desk()->m_loop.clip, "slot_loop");
    EXPECT_NEAR(loopVolume(), 0.015f, 1e-6f);
}

TEST_F(ServerDesk, FreeSpinsTakeTheListInTurnFromTheFirstAndAQuestsChoice)
{
    make({}, false, {"fs_a", "fs_b", "fs_c"});
    for (int i = 0; i < 5; ++i)
        sounds->playReelSpin(0); // a free spin's reel sound
    EXPECT_EQ(played(), (std::vector<std::string>{"fs_a", "fs_b", "fs_c", "fs_a", "fs_b"}));
    sender->eventSend(BVES::eFreespinFirst);
    sounds->playFreespin();
    EXPECT_EQ(played().back(), "fs_a");
    // The free-spin quest's end chooses the second for every free spin.
    sender->eventSend(BVES::eBonusEnd, std::make_shared<Game::Slots::BVMSlotBonusOrGambleResult>(
                                           Slot::Slots::BVMSlotModel::BONUS_FREESPIN_QUEST, 0,
                                           Game::Slots::slotBox<int32_t>(2)));
    sounds->playFreespin();
    sounds->playFreespin();
    EXPECT_EQ(played().back(), "fs_b");
    EXPECT_EQ(played()[played().size() - 2], "fs_b");
}

TEST_F(ServerDesk, BonusIntroByIdAndTheReelStopKinds)
{
    make({"reel_stop", "reel_bonusstop_2", "free_spin_stop"}, false, {}, {"bonus_in-3", "bonus_in-8"});
    EXPECT_FLOAT_EQ(sounds->playBonusIn(8), 2.5f);
    EXPECT_EQ(played().back(), "bonus_in-8");
    EXPECT_FLOAT_EQ(sounds->playBonusIn(5), 0.0f);
    EXPECT_FLOAT_EQ(sounds->playBonusIn(-1), 0.0f);
    struct Case {
        Stop kind;
        int32_t n;
        const char* plays; // nullptr: nothing
    };
    for (auto c : {Case{Stop::Reel, 0, "reel_stop"}, Case{Stop::Freespin, 0, "free_spin_stop"},
                   Case{Stop::Bonus, 2, "reel_bonusstop_2"}, Case{Stop::Bonus, 4, nullptr},
                   Case{Stop::Scatter, 1, nullptr}}) {
        SCOPED_TRACE(static_cast<int>(c.kind) * 10 + c.n);
        const size_t before = played().size();
        sounds->playReelStop(c.kind, c.n);
        if (c.plays) {
            ASSERT_EQ(played().size(), before + 1);
            EXPECT_EQ(played().back(), c.plays);
        } else {
            EXPECT_EQ(played().size(), before) << "a missing scatter sound is not the plain stop";
        }
    }
    frame();
    EXPECT_EQ(main->calls().back(), "oneshot reel_bonusstop_2 1");
}

// A name with '-' is a variant of a once sound for the ids after its key's first part; a name
// without is a repeat sound; the first repeat sound of an id stands, and a part that is no number
// names nothing.
TEST_F(ServerDesk, CombinationClipNamesGiveTheirIdsAndKinds)
{
    make({}, false, {}, {}, {"comb_3_7-2", "comb_3_7-1", "comb_5", "comb_5_9", "comb_x_6", "solo"});
    struct Case {
        int32_t id;
        std::optional<std::string> once, repeat;
    };
    for (const auto& c : {Case{3, "comb_3_7", {}}, Case{7, "comb_3_7", {}}, Case{5, {}, "comb_5"},
                          Case{9, {}, "comb_5_9"}, Case{6, {}, "comb_x_6"}, Case{0, {}, {}}, Case{2, {}, {}}}) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(sounds->combinationSoundOnceName(c.id), c.once);
        EXPECT_EQ(sounds->combinationSoundRepeatName(c.id), c.repeat);
        EXPECT_EQ(sounds->isCombinationSoundOnce(c.id), c.once.has_value());
        EXPECT_EQ(sounds->isCombinationSoundRepeat(c.id), c.repeat.has_value());
    }
}

// A once sound starts once while it sounds and again after it; a repeat sound is found by a
// name's id, and the next spin cuts it off with the loop source, the background loop coming back.
TEST_F(ServerDesk, ACombinationSoundsOnceWhileItPlaysAndTheNextSpinCutsARepeat)
{
    make({"slot_loop"}, false, {}, {}, {"comb_3-1", "comb_3-2", "comb_5"});
    sounds->playSlotLoop(-1);
    frame();
    loop->clearCalls();
    sounds->playCombinationOnce(3);
    sounds->playCombinationOnce(3);
    frame();
    EXPECT_EQ(loop->calls(), (std::vector<std::string>{"oneshot comb_3-1 1"}));
    probe.step(70, 16); // past the clip's second
    sounds->playCombinationOnce(3);
    frame();
    EXPECT_EQ(loop->calls().back(), "oneshot comb_3-1 1");
    EXPECT_EQ(loop->calls().size(), 2u);

    loop->clearCalls();
    sounds->playCombinationRepeatForName("line_5");
    frame();
    EXPECT_EQ(loop->calls(), (std::vector<std::string>{"oneshot comb_5 1"}));
    sounds->stopCombinationRepeat(3); // no repeat sound: nothing
    frame();
    EXPECT_EQ(loop->calls().size(), 1u);
    sounds->stopCombinationRepeat(5);
    frame();
    EXPECT_EQ(loop->calls(), (std::vector<std::string>{"oneshot comb_5 1", "stop", "play slot_loop loop"}));
    EXPECT_EQ(sounds->desk()->m_loop.clip, "slot_loop");
    loop->clearCalls();
    probe.step(70, 16);
    sounds->stopCombinationRepeat(5); // it has ended: the loop plays on
    frame();
    EXPECT_EQ(loop->calls(), std::vector<std::string>{});
}

} // namespace
} // namespace BV::Test::SlotServer
