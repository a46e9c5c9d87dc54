// The machines' shipped sounds: a machine built without clips of its own plays the clips under
// resources/sounds ("slot_" + the desk's name), those of its own set first ("paradise/slot_bet"),
// through the host's audio sources, read here from the recording ones: the loop as it opens, a
// spin, the reels' stops, a win and a bonus intro.
#include "tests/game/slots/kit/BVSlotKitFixture.h"

#include "game/slots/kit/BVES.h"
#include "game/slots/script/BVMSlotModel.h"
#include "game/slots/kit/BVSlotSoundKit.h"
#include "game/slots/script/BVWSlot.h"
#include "game/slots/server/machine/BVVSlotSounds.h"
#include "game/slots/BVSlotMachines.h"
#include "platform/media/BVAudio.h"
#include "platform/media/BVAudioMixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <filesystem>
#include <regex>

namespace BV::Test::SlotKit {
namespace {

using Game::Slots::BVES;
using Game::Slots::BVSlotSoundKit;
using Game::Slots::BVWSlot;
using Platform::BVRecordingAudioSource;

const std::vector<std::string> kLoss = {"9", "4", "5", "6", "7", "9", "5", "6", "7", "8", "9", "6", "7", "8", "3"};
const std::vector<std::string> kWin = {"3", "3", "3", "4", "5", "4", "5", "6", "7", "8", "5", "6", "7", "8", "4"};

BVRecordingAudioSource* recording(const Platform::BVAudioSourcePtr& s)
{
    return dynamic_cast<BVRecordingAudioSource*>(s.get());
}

// How many calls match `pattern`.
size_t matching(const BVRecordingAudioSource* s, const std::string& pattern)
{
    const std::regex re(pattern);
    return s ? std::count_if(s->calls().begin(), s->calls().end(),
                             [&](const std::string& c) { return std::regex_match(c, re); })
             : 0;
}

struct SlotSoundKit : SlotKitFixture {
    Platform::BVNodePtr n;
    std::shared_ptr<BVWSlot> w;

    void SetUp() override
    {
        useResources();
        BVWSlot::autoplayFlag() = false;
        BVWSlot::botFlag() = false;
        listener->hear(BVES::eSpinStop);
    }
    void TearDown() override
    {
        if (n)
            n->destroy();
        tick(1);
    }
    void open()
    {
        n = BVWSlot::registerTemplate()->build();
        scene.root()->addChild(n);
        w = n->component<BVWSlot>();
        w->m_handle = "slots_paradise";
        w->m_balance = [] { return int64_t{123456}; };
        w->initTemplate(nullptr);
        w->m_modelSlot->stateScriptSet("spin");
        tick(2);
        ASSERT_TRUE(recording(w->m_soundOut.source) && recording(w->m_soundOut.sourceFade) &&
                    recording(w->m_soundOut.sourceDoubleLoop))
            << "the machine made its sources";
    }
    void spin(const std::vector<std::string>& window)
    {
        const size_t stops = listener->count(BVES::eSpinStop);
        w->spin();
        tick(5);
        auto r = w->m_modelSlot->spinResult(window);
        ASSERT_TRUE(r);
        w->m_modelSlot->winSet(r->win());
        w->m_modelSlot->eventSend(BVES::eSpinResult, r);
        for (int32_t f = 0; f < 500 && listener->count(BVES::eSpinStop) == stops; ++f)
            tick(1);
        ASSERT_EQ(listener->count(BVES::eSpinStop), stops + 1) << "waited for the spin to stop";
        tick(60); // the win's lines
    }
};

TEST_F(SlotSoundKit, EveryShippedNameResolvesToAClipWithItsLength)
{
    const auto clips = BVSlotSoundKit::clips();
    std::string missing;
    for (const auto& name : BVSlotSoundKit::names()) {
        auto it = clips.find(name);
        if (it == clips.end() || !it->second)
            missing += " " + name;
        else {
            EXPECT_EQ(it->second->name(), "slot_" + name);
            EXPECT_GT(it->second->length(), 0.0f) << name;
            EXPECT_TRUE(it->second->isLoaded()) << name;
        }
    }
    EXPECT_EQ(missing, "") << "names without a shipped clip (scripts/make-sounds.py makes them)";
    // A name nothing ships is left out, so the desk skips it.
    EXPECT_TRUE(BVSlotSoundKit::clips({"no_such_sound", "bet"}).count("bet"));
    EXPECT_FALSE(BVSlotSoundKit::clips({"no_such_sound"}).count("no_such_sound"));
}

TEST_F(SlotSoundKit, AMachineOpensWithItsLoopAndASpinPlaysItsSoundAndEachReelsStop)
{
    open();
    auto* loop = recording(w->m_soundOut.sourceDoubleLoop);
    EXPECT_EQ(loop->calls(), (std::vector<std::string>{"play paradise/slot_slot_loop loop"}));
    auto* main = recording(w->m_soundOut.source);
    auto* fade = recording(w->m_soundOut.sourceFade);
    main->clearCalls();
    spin(kLoss);
    // The first spin of a new machine has the mood of a recent normal win: sound 2.
    ASSERT_FALSE(fade->calls().empty());
    EXPECT_EQ(fade->calls().front(), "play paradise/slot_reel_spin_2");
    EXPECT_EQ(matching(fade, "play .*"), 1u) << "one spin sound";
    EXPECT_EQ(matching(main, "oneshot paradise/slot_reel_stop_[123] 1"), 5u) << ::testing::PrintToString(main->calls());
    EXPECT_EQ(matching(main, ".*slot_(win|line)_.*"), 0u) << "a loss plays no win";
    EXPECT_EQ(loop->calls().size(), 1u) << "the loop plays on through the spin";
}

TEST_F(SlotSoundKit, AWinPlaysItsSizeAndItsLine)
{
    open();
    auto* main = recording(w->m_soundOut.source);
    auto* fade = recording(w->m_soundOut.sourceFade);
    spin(kWin);
    const size_t sized =
        matching(main, "oneshot paradise/slot_win_[123] 1") + matching(fade, "play paradise/slot_win_[123]");
    EXPECT_EQ(sized, 1u) << ::testing::PrintToString(main->calls()) << ::testing::PrintToString(fade->calls());
    EXPECT_GE(matching(main, "oneshot paradise/slot_line_win 1"), 1u) << ::testing::PrintToString(main->calls());
}

TEST_F(SlotSoundKit, TheClipsAreResidentWhileTheMachineIsOpenAndReleasedWhenItCloses)
{
    open();
    const auto clips = w->m_soundOut.clips;
    ASSERT_EQ(clips.size(), BVSlotSoundKit::names().size());
    EXPECT_TRUE(std::all_of(clips.begin(), clips.end(), [](const auto& c) { return c.second->isLoaded(); }));
    n->destroy();
    n = nullptr;
    tick(1);
    EXPECT_TRUE(std::none_of(clips.begin(), clips.end(), [](const auto& c) { return c.second->isLoaded(); }));
}

// Every entry of the machines' lists has a shipped clip with its length, resident once taken.
TEST_F(SlotSoundKit, EveryListEntryResolvesToAShippedClip)
{
    const auto& l = BVSlotSoundKit::listNames();
    for (const auto* names : {&l.bonusIn, &l.bonusWin, &l.freeSpin, &l.combination, &l.jackpotStop, &l.level, &l.colour}) {
        ASSERT_FALSE(names->empty());
        const auto clips = BVSlotSoundKit::list(*names);
        ASSERT_EQ(clips.size(), names->size());
        for (size_t i = 0; i < clips.size(); ++i) {
            ASSERT_TRUE(clips[i]) << (*names)[i] << ": no shipped clip (scripts/make-sounds.py makes them)";
            EXPECT_EQ(clips[i]->name(), (*names)[i]);
            EXPECT_GT(clips[i]->length(), 0.0f) << (*names)[i];
            EXPECT_TRUE(clips[i]->isLoaded()) << (*names)[i];
        }
        BVSlotSoundKit::release(clips);
        EXPECT_FALSE(clips.front()->isLoaded());
    }
}

// Each machine's own set is a folder of clips the shared set has too (so every one is played by
// its desk name, and nothing in it ships unplayed), named so that the lists' rules read through
// it; the desktop's mixer hears every set clip and every list entry by the name the kit gives it.
TEST_F(SlotSoundKit, EachMachinesSetHoldsSharedClipNamesAndTheMixerHearsEveryOne)
{
    namespace fs = std::filesystem;
    const fs::path sounds = fs::path(BV_SOURCE_DIR) / "resources/sounds";
    auto mixer = std::make_shared<Platform::BVAudioMixer>();
    std::vector<std::string> heard;
    size_t sets = 0;
    for (const auto& m : Game::Slots::slotMachines()) {
        if (m.soundSet.empty())
            continue;
        ++sets;
        const std::string set(m.soundSet);
        SCOPED_TRACE(set);
        EXPECT_TRUE(std::regex_match(set, std::regex("[a-z0-9]+"))) << "a '_' or '-' would read as a list's id";
        ASSERT_TRUE(fs::is_directory(sounds / set)) << "no folder (scripts/make-sounds.py makes it)";
        size_t clips = 0;
        for (const auto& e : fs::directory_iterator(sounds / set)) {
            const std::string file = e.path().filename().string();
            ++clips;
            EXPECT_TRUE(fs::exists(sounds / file)) << file << " has no shared clip: nothing plays it";
            heard.push_back(set + "/" + e.path().stem().string());
        }
        EXPECT_GT(clips, 0u);
        EXPECT_EQ(BVSlotSoundKit::shipped("slot_slot_loop", set), set + "/slot_slot_loop");
        EXPECT_EQ(BVSlotSoundKit::shipped("slot_hero_laugh", set), "slot_hero_laugh") << "the shared one stands in";
    }
    EXPECT_GE(sets, 3u) << "the machines that open have sets of their own";
    const auto& l = BVSlotSoundKit::listNames();
    for (const auto* names : {&l.bonusIn, &l.bonusWin, &l.freeSpin, &l.combination, &l.jackpotStop, &l.level, &l.colour})
        heard.insert(heard.end(), names->begin(), names->end());
    for (const auto& name : heard)
        EXPECT_TRUE(mixer->samples(name)) << name << " is silent on the desktop";
}

// A server machine takes its row's set: its own clips where the set has them, the shared ones
// (and the shared lists) for the rest; a machine without a set plays the shared clips only.
TEST_F(SlotSoundKit, AServerMachinePlaysItsOwnSetAndTheSharedClipsForWhatItLacks)
{
    using Stop = Slot::Slots::IBVSlotSounds::Stop;
    struct Case {
        const char* handle;
        std::string own; // the prefix of the machine's own clips
    };
    for (const auto& c : {Case{"slots_kingocean", "kingocean/"}, Case{"slots_meadow", ""}}) {
        SCOPED_TRACE(c.handle);
        // Never in the scene: the machine itself does not start here, only its desk.
        auto machine = Platform::BVNode::make("Machine");
        machine->addComponent<Slot::Slots::BVWSlot>()->m_handle = c.handle;
        auto sounds = machine->addChild("Sounds")->addComponent<Slot::Slots::BVVSlotSounds>();
        auto main = std::make_shared<BVRecordingAudioSource>();
        auto loop = std::make_shared<BVRecordingAudioSource>();
        sounds->source = main;
        sounds->sourceDoubleLoop = loop;
        sounds->sourceFade = std::make_shared<BVRecordingAudioSource>();
        sounds->m_random = [](int32_t) { return 0; };
        sounds->m_shippedClips = true;
        sounds->create();
        sounds->playSlotLoop(-1);
        sounds->playReelStop(Stop::Reel, 0);
        sounds->playReelStop(Stop::Bonus, 1);
        sounds->playBonusIn(8);
        sounds->playBonusWin(2);
        sounds->playBonusWin(0);
        sounds->sceneUpdate();
        EXPECT_EQ(loop->calls(), (std::vector<std::string>{"play " + c.own + "slot_slot_loop loop"}));
        EXPECT_EQ(main->calls(), (std::vector<std::string>{
                                     "oneshot " + c.own + "slot_reel_stop_1 1", "oneshot slot_reel_bonusstop_1 1",
                                     "oneshot slot_bonus_in-8 1", "oneshot slot_bonus_win-2 1",
                                     "oneshot " + c.own + "slot_bonus_win 1"}));
    }
}

// The script machine's list sounds reach its sources: a level, a jackpot symbol's stop, a line's
// symbol shown in turn on the main source; a Triplets colour once over the loop.
TEST_F(SlotSoundKit, LevelsJackpotStopsSymbolsAndColoursSoundThroughTheMachine)
{
    open();
    auto* main = recording(w->m_soundOut.source);
    auto* loop = recording(w->m_soundOut.sourceDoubleLoop);
    struct Case {
        std::function<void()> play;
        BVRecordingAudioSource* on;
        std::string call;
    };
    const Case cases[] = {
        {[&] { w->playLevel(3); }, main, "oneshot slot_level_3 1"},
        {[&] { w->playLevel(0); }, main, "oneshot slot_level_1 1"},
        {[&] { w->play("stop_jackpot_2"); }, main, "oneshot slot_reel_jackpot_stop_2 1"},
        {[&] { w->play("symbol_7"); }, main, "oneshot slot_symbol_7 1"},
        {[&] { w->play("combination_10"); }, loop, "oneshot slot_colour_10 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        main->clearCalls();
        loop->clearCalls();
        c.play();
        tick(2);
        EXPECT_EQ(matching(c.on, c.call), 1u) << ::testing::PrintToString(c.on->calls());
    }
}

// The server machines' sounds with the kit's lists and no single intro: each bonus opens with its
// own intro, free spins take their sounds in turn, a combination sounds its third of the table.
TEST_F(SlotSoundKit, TheServerListsGiveEachBonusItsIntroFreeSpinsInTurnAndCombinations)
{
    auto node = scene.root()->addChild("Sounds");
    auto sounds = node->addComponent<Slot::Slots::BVVSlotSounds>();
    auto main = std::make_shared<BVRecordingAudioSource>();
    auto loop = std::make_shared<BVRecordingAudioSource>();
    sounds->source = main;
    sounds->sourceDoubleLoop = loop;
    sounds->sourceFade = std::make_shared<BVRecordingAudioSource>();
    sounds->clips = BVSlotSoundKit::clips();
    sounds->clips.erase("bonus_in");
    const auto& l = BVSlotSoundKit::listNames();
    sounds->bonus_in_array = BVSlotSoundKit::list(l.bonusIn);
    sounds->free_spin_array = BVSlotSoundKit::list(l.freeSpin);
    sounds->combination_array = BVSlotSoundKit::list(l.combination);
    sounds->create();
    for (const int32_t id : {3, 8, 21}) {
        main->clearCalls();
        EXPECT_GT(sounds->playBonusIn(id), 0.0f) << id;
        tick(1);
        EXPECT_EQ(main->calls(), (std::vector<std::string>{"oneshot slot_bonus_in-" + std::to_string(id) + " 1"}));
    }
    main->clearCalls();
    for (int k = 0; k < 4; ++k) {
        sounds->playFreespin();
        tick(1);
    }
    EXPECT_EQ(main->calls(), (std::vector<std::string>{"oneshot slot_free_spin-1 1", "oneshot slot_free_spin-2 1",
                                                       "oneshot slot_free_spin-3 1", "oneshot slot_free_spin-1 1"}));
    ASSERT_TRUE(sounds->isCombinationSoundRepeat(4));
    sounds->playCombinationRepeat(4);
    tick(1);
    EXPECT_EQ(matching(loop.get(), "oneshot slot_1_4_7_10_13_16_19_22_25_28 1"), 1u)
        << ::testing::PrintToString(loop->calls());
    node->destroy();
    tick(1);
}

// The server machines' desk with the shipped clips: a bonus starts with its intro on the main
// source, and the win presentation waits the intro's length.
TEST_F(SlotSoundKit, ABonusStartPlaysTheIntroAndGivesItsLength)
{
    auto node = scene.root()->addChild("Sounds");
    auto sounds = node->addComponent<Slot::Slots::BVVSlotSounds>();
    auto main = std::make_shared<BVRecordingAudioSource>();
    sounds->source = main;
    sounds->sourceDoubleLoop = std::make_shared<BVRecordingAudioSource>();
    sounds->sourceFade = std::make_shared<BVRecordingAudioSource>();
    sounds->clips = BVSlotSoundKit::clips();
    sounds->create();
    struct Case {
        int32_t bonusId;
        std::vector<std::string> calls;
    };
    for (const Case& c : {Case{8, {"oneshot slot_bonus_in 1"}}, Case{0, {"oneshot slot_bonus_in 1"}}, Case{-1, {}}}) {
        main->clearCalls();
        const float length = sounds->playBonusIn(c.bonusId);
        tick(1);
        EXPECT_EQ(main->calls(), c.calls) << c.bonusId;
        if (c.calls.empty())
            EXPECT_EQ(length, 0.0f);
        else
            EXPECT_NEAR(length, sounds->clips.at("bonus_in")->length(), 1e-6f) << c.bonusId;
    }
    node->destroy();
    tick(1);
}

} // namespace
} // namespace BV::Test::SlotKit
