/*
 * Tests the sound player by comparing the calls its recording audio sources write down, such as
 * "oneshot card_take 1" for a clip and its volume. createFor() gives the player the clip storages
 * of one edition; a named sound finds its clip there and goes to the one-shot source, at once or
 * after a delay, while timed loops run on two sources of their own. The on/off switch is kept in a
 * file that outlives the player, so tests read it back by making a new one. probe.step(count, ms)
 * moves the time that delays and loops wait for.
 */
#include "tests/ui/BVMediaFixture.h"

#include "ui/media/sound/BVAbstractSoundPlayer.h"
#include "ui/media/sound/BVSoundScene.h"
#include "ui/media/sound/BVVSoundPlayer.h"
#include "ui/media/sound/BVVSoundStorage.h"

#include "platform/media/BVAudio.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

using namespace BV::Views;
using BV::Platform::BVAudioClip;
using BV::Platform::BVRecordingAudioSource;
using Family = BVVSoundPlayer::Family;

namespace {

struct SoundPlayer : BV::Test::BVMediaFixture {
    std::shared_ptr<BVVSoundPlayer> player;

    // The player on its node as the start scene has it, created for an edition.
    std::shared_ptr<BVVSoundPlayer> make(const std::string& target)
    {
        auto n = node("Sounds" + target);
        player = n->addComponent<BVVSoundPlayer>();
        BVSoundScene::equip(*player);
        player->createFor(target);
        return player;
    }
    BVRecordingAudioSource& source(const BV::Platform::BVAudioSourcePtr& s)
    {
        // The cast is unchecked: it holds as long as equip() hands the player recording sources.
        return static_cast<BVRecordingAudioSource&>(*s);
    }
    std::vector<std::string> oneShots() { return source(player->sourceOneShot).calls(); }
};

} // namespace

TEST_F(SoundPlayer, EditionChoosesTheFamiliesItNeeds)
{
    struct Case {
        const char* target;
        std::initializer_list<Family> families;
    };
    // Copying an initializer_list copies no elements, so the "club" and "pool" cases point into
    // this array and it has to outlive the loop.
    const std::initializer_list<Family> all = {Family::Lobby, Family::GameBase, Family::Card,  Family::Billiards,
                                               Family::Poker, Family::Nardi,    Family::Domino, Family::Yahtzee};
    for (auto c : std::initializer_list<Case>{
             {"club", all},
             {"pool", all},
             {"durak", {Family::Lobby, Family::GameBase, Family::Card}},
             {"domino", {Family::Lobby, Family::GameBase, Family::Domino}},
             {"nardi", {Family::Lobby, Family::GameBase, Family::Nardi}},
             {"poker", {Family::Lobby, Family::GameBase, Family::Poker}},
             {"shashki", {Family::Lobby, Family::GameBase}},
             {"slots", {Family::Lobby}},
             {"match3", {Family::Lobby}},
         }) {
        make(c.target);
        for (Family f : all) {
            // Absence is checked as well as presence: for "shashki" two storages must exist and
            // the other six must be null.
            bool want = std::find(c.families.begin(), c.families.end(), f) != c.families.end();
            EXPECT_EQ(player->storage(f) != nullptr, want) << c.target << " family " << static_cast<int>(f);
        }
    }
}

TEST_F(SoundPlayer, SlotsEditionHasNoCardSound)
{
    make("slots");
    // The slots edition has the lobby storage alone, so the card clip is not found and the call
    // leaves no trace, while the message clip is found and plays.
    player->playCardDeal(0.0f);
    player->playMessage(0.0f);
    EXPECT_EQ(oneShots(), (std::vector<std::string>{"oneshot message 1"}));
}

TEST_F(SoundPlayer, NamedSoundsPlayTheirClips)
{
    make("club");
    // Asked for first but delayed by one second, so it is recorded last; the seven sounds without
    // a delay are recorded in the order of their calls.
    player->playBalancePlus(1.0f);
    player->playBilliardKeyKick(0.0f);
    player->playCardMaryazhOpponent(0.0f);
    player->playDominoDobor(0.0f);
    player->playNardiBlotToBar(0.0f);
    player->playPokerClearBets(0.0f);
    player->playBetter(0.0f, 1.0f);
    player->playYahtzeeCombX2(0.0f, 0.25f);
    probe.step(1, 1000);
    EXPECT_EQ(oneShots(), (std::vector<std::string>{"oneshot billiard_keykick 1", "oneshot maryazh_opponent 1",
                                                    "oneshot domino_dobor 1", "oneshot nardi_blot_to_bar 1",
                                                    "oneshot poker_clear_bets 1", "oneshot better 1",
                                                    "oneshot yahtzee_comb_x2 0.25", "oneshot balance_plus 1"}));
}

TEST_F(SoundPlayer, SwitchFileOnlyOneIsOn)
{
    struct Case {
        const char* text;
        bool on;
    };
    // The whole content has to be the single character 1. A trailing newline is enough to turn the
    // sound off.
    for (auto c : std::initializer_list<Case>{{"1", true}, {"0", false}, {"true", false}, {"", false}, {"1\n", false}}) {
        ASSERT_TRUE(data().write(BVVSoundPlayer::kSwitchFile, std::string(c.text)));
        EXPECT_EQ(make("durak")->isOn(), c.on) << '"' << c.text << '"';
    }
    // A missing file means on, unlike an empty one, which the loop above showed to mean off.
    data().remove(BVVSoundPlayer::kSwitchFile);
    EXPECT_TRUE(make("durak")->isOn());
}

TEST_F(SoundPlayer, SwitchIsWrittenAndSurvivesANewPlayer)
{
    make("durak")->soundSwitch(false);
    auto bytes = data().read(BVVSoundPlayer::kSwitchFile);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "0");
    EXPECT_FALSE(make("durak")->isOn());
    // `player` is the second player by now; its switch rewrites the file that the third one reads.
    player->soundSwitch(true);
    EXPECT_TRUE(make("durak")->isOn());
}

TEST_F(SoundPlayer, DelayedOneShotWaitsAndStillPlaysAfterSwitchOff)
{
    make("durak");
    // Due at 600 ms: still waiting after 500, played by 650. The switch is looked at when a sound
    // is asked for, not when its delay ends, so turning it off in between does not cancel it.
    player->playCardTake(0.6f);
    probe.step(1, 500);
    EXPECT_TRUE(oneShots().empty());
    player->soundSwitch(false);
    player->playCardPut(0.0f); // the switch is off: nothing new starts
    probe.step(1, 150);
    EXPECT_EQ(oneShots(), (std::vector<std::string>{"oneshot card_take 1"}));
    EXPECT_EQ(player->pendingOneShots(), 0u);
}

TEST_F(SoundPlayer, VolumeReachesTheOneShotSource)
{
    make("poker");
    player->playPokerBet(0.0f, 0.5f);
    // No step comes first: a sound with no delay reaches the source within the call.
    EXPECT_EQ(oneShots(), (std::vector<std::string>{"oneshot poker_bet 0.5"}));
}

TEST_F(SoundPlayer, StopCancelsWaitingOneShots)
{
    make("durak");
    player->playCardDeal(1.3f);
    player->stop();
    probe.step(2, 1000);
    // stop() itself is recorded by the source. Two seconds pass the 1.3 second delay, and no
    // card_deal follows.
    EXPECT_EQ(oneShots(), (std::vector<std::string>{"stop"}));
}

TEST_F(SoundPlayer, TimeoutLoopIsNotRestartedAndEndsByItself)
{
    make("durak");
    auto& loop = source(player->sourceLoop1);
    player->playTimeout(15.0f);
    player->playTimeout(15.0f);
    // The second request finds the same clip already looping and adds no call, so the loop is not
    // cut and begun again.
    EXPECT_EQ(loop.calls(), (std::vector<std::string>{"play time_out loop"}));
    // 14.9 of the 15 seconds are over here, and the next 200 ms cross the end.
    probe.step(1, 14900);
    EXPECT_TRUE(loop.isPlaying());
    probe.step(1, 200);
    EXPECT_FALSE(loop.isPlaying());
}

TEST_F(SoundPlayer, StopTimeoutLeavesAnotherLoopAlone)
{
    make("club");
    auto& loop = source(player->sourceLoop1);
    // stopTimeout() stops loop 1 if it holds the timeout clip. Another clip on the same source has
    // to go on playing.
    player->playLoop1(BVAudioClip::make("other"), 5.0f, 1.0f);
    player->stopTimeout();
    EXPECT_TRUE(loop.isPlaying());
    player->stopYahtzeeDices(); // loop 2 holds nothing
    player->playYahtzeeDices(0.73f);
    EXPECT_TRUE(source(player->sourceLoop2).isPlaying());
    player->stopYahtzeeDices();
    EXPECT_FALSE(source(player->sourceLoop2).isPlaying());
}

TEST_F(SoundPlayer, LoopWithoutDurationDoesNothing)
{
    make("durak");
    player->playTimeout(0.0f);
    player->playTimeout(-1.0f);
    EXPECT_TRUE(source(player->sourceLoop1).calls().empty());
}

TEST_F(SoundPlayer, RetiredPlayerIsNotCalledByItsSchedules)
{
    make("durak");
    player->playCardDeal(1.0f);
    player->playTimeout(1.0f);
    player->retire(true);
    // Both the delayed sound and the loop's end fall due within these two seconds, after the
    // player has retired.
    probe.step(2, 1000);
    EXPECT_TRUE(oneShots().empty());
}

TEST(SoundStorage, NamesAreExactAndEmptyEntriesAreSkipped)
{
    BVVCardSoundStorage storage;
    // The null entries before and after the clip have to be passed over by loading, lookup and
    // unloading alike.
    storage.m_audioClips = {nullptr, BVAudioClip::make("card_deal"), nullptr};
    storage.loadAudioData();
    ASSERT_NE(storage.getAudioClip("card_deal"), nullptr);
    EXPECT_TRUE(storage.getAudioClip("card_deal")->isLoaded());
    EXPECT_EQ(storage.getAudioClip("Card_Deal"), nullptr);
    storage.unloadAudioData();
    // Unloading drops the clip's data but not the clip, which can still be found by name.
    EXPECT_FALSE(storage.getAudioClip("card_deal")->isLoaded());
}

TEST(SoundPlayerSilent, IsOnAndPlaysNothing)
{
    BVAbstractSoundPlayer silent;
    ISounds& sounds = silent;
    sounds.soundSwitch(false);
    // The silent player ignores the switch and still reports on. The calls after this have no
    // result to compare; they have to return without failing.
    EXPECT_TRUE(sounds.isOn());
    sounds.playCardDeal(0.0f);
    sounds.playTimeout(15.0f);
}
