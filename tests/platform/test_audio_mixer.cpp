// The desktop's mixer, read directly: what a source is asked to play is what comes out of
// mix(), with the shipped clips.

#include "platform/media/BVAudioMixer.h"

#include "core/BVCommon.h"
#include "core/BVRuntime.h"
#include "platform/files/BVResourceDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using BV::Platform::BVAudioClip;
using BV::Platform::BVAudioMixer;

// Gives each test a runtime and mixer of its own. Members are built in this order and destroyed in
// reverse, so scope, which refers to runtime, must stay after it.
class AudioMixer : public ::testing::Test {
protected:
    BV::Common::BVRuntime runtime;
    BV::Common::BVRuntime::Scope scope{runtime};
    std::shared_ptr<BVAudioMixer> mixer = std::make_shared<BVAudioMixer>();

    void SetUp() override
    {
        runtime.setResources(std::make_shared<BV::Platform::BVResourceDir>(std::string(BV_SOURCE_DIR) + "/resources"));
    }

    // The loudest sample of the next `seconds` of output.
    int peak(float seconds)
    {
        // Mixing moves playback forward, so successive peak() calls form the test's timeline: 0.45
        // and then 0.2 cover the output up to 0.65 seconds. Changing one duration shifts all that
        // follows.
        std::vector<int16_t> out(static_cast<size_t>(seconds * BVAudioMixer::kRate), 0);
        mixer->mix(out.data(), static_cast<int>(out.size()));
        int p = 0;
        for (auto s : out)
            p = std::max(p, std::abs(static_cast<int>(s)));
        return p;
    }
};

TEST_F(AudioMixer, OneShotIsHeardUnlessMutedAndScalesWithVolume)
{
    struct Case {
        const char* what;
        float sourceVolume;
        bool mute;
        float playVolume;
    };
    // "full" must stay first, as its peak is the yardstick for the half-volume cases.
    const Case cases[] = {
        {"full", 1.0f, false, 1.0f},
        {"muted", 1.0f, true, 1.0f},
        {"source at half", 0.5f, false, 1.0f},
        {"play at half", 1.0f, false, 0.5f},
        {"source silent", 0.0f, false, 1.0f},
    };
    int full = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto source = mixer->makeSource();
        source->setVolume(c.sourceVolume);
        source->setMute(c.mute);
        source->playOneShot(BVAudioClip::make("card_put"), c.playVolume);
        const int p = peak(0.2f);
        // The two volumes multiply. These factors are exact in binary, so comparing gain with ==
        // is reliable.
        const float gain = c.mute ? 0.0f : c.sourceVolume * c.playVolume;
        if (gain == 0.0f) {
            EXPECT_EQ(p, 0);
        } else if (gain == 1.0f) {
            full = p;
            EXPECT_GT(p, 3000);
        } else {
            // Allows 2% plus two steps for rounding: with a full peak of 10000, half volume must
            // give 5000 within 202.
            EXPECT_NEAR(p, full * gain, full * 0.02 + 2);
        }
        // The one-shot has played out: the output is silent again.
        EXPECT_EQ(peak(0.1f), 0);
    }
}

// Follows one looping source through mute, unmute, an overlaid one-shot and stop. The loudest loop
// sample of the first 2.5 seconds is kept as the mark that the overlay has to exceed.
TEST_F(AudioMixer, LoopKeepsPlayingUnderOneShotsAndMuteSilencesWithoutStopping)
{
    auto source = mixer->makeSource();
    source->setClip(BVAudioClip::make("time_out"));
    source->setLoop(true);
    source->play();
    // Longer than the clip: a loop keeps playing.
    const int loop = peak(2.5f);
    EXPECT_GT(loop, 1000);
    EXPECT_TRUE(source->isPlaying());
    source->setMute(true);
    EXPECT_EQ(peak(0.5f), 0);
    EXPECT_TRUE(source->isPlaying());
    source->setMute(false);
    EXPECT_GT(peak(1.0f), 1000);
    // A one-shot over the loop (on one of its ticks): both are heard, the loop goes on after it.
    source->playOneShot(BVAudioClip::make("card_put"), 1.0f);
    // The one-shot starts after 2.5 + 0.5 + 1.0 = 4.0 seconds of output, on a tick of the loop, so
    // the sum is louder than the loop alone. Other durations above could move it into a gap
    // between ticks.
    EXPECT_GT(peak(0.1f), loop);
    EXPECT_GT(peak(1.0f), 1000);
    source->stop();
    EXPECT_EQ(peak(1.0f), 0);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioMixer, ClipPlaysOnceAfterItsDelayAndEnds)
{
    auto source = mixer->makeSource();
    source->setClip(BVAudioClip::make("card_put"));
    source->playDelayed(0.5f);
    // Stops 0.05 seconds short of the delay, so there must be silence and the clip's time must not
    // have begun.
    EXPECT_EQ(peak(0.45f), 0);
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
    // Covers 0.45 to 0.65 seconds, of which the last 0.15 belong to the clip. The silence expected
    // next means the clip has to end within that span.
    EXPECT_GT(peak(0.2f), 1000);
    EXPECT_TRUE(source->time() > 0.0f);
    EXPECT_EQ(peak(1.0f), 0);
    EXPECT_FALSE(source->isPlaying());
}

// The same missing name is used twice, by a one-shot and by a clip, and may be logged once. The
// second name is refused for its form, which gives a different message.
TEST_F(AudioMixer, NameWithoutClipLogsOnceAndPlaysNothing)
{
    auto source = mixer->makeSource();
    const auto before = BV::Common::BVCommon::logHistory();
    source->playOneShot(BVAudioClip::make("no_such_sound"), 1.0f);
    source->setClip(BVAudioClip::make("no_such_sound"));
    source->play();
    source->playOneShot(BVAudioClip::make("../xml/navigator"), 1.0f);
    EXPECT_EQ(peak(0.2f), 0);
    // Takes just the lines added since before, which relies on the history growing at its end.
    const auto log = BV::Common::BVCommon::logHistory().substr(before.size());
    size_t count = 0;
    for (size_t at = log.find("\"no_such_sound\""); at != std::string::npos; at = log.find("\"no_such_sound\"", at + 1))
        ++count;
    EXPECT_EQ(count, 1u) << log;
    EXPECT_NE(log.find("not a clip name"), std::string::npos) << log;
}

// A machine's own clips stand in a folder of their own and the lists' clips carry '-': those are
// heard; a name that would reach outside the sounds folder, or deeper, is not a clip name.
TEST_F(AudioMixer, FolderAndListNamesAreHeardButNoPathLeavesTheSoundsFolder)
{
    struct Case {
        const char* name;
        bool heard;
    };
    // A name may have one folder at most, with neither side empty. "../sounds/slot_bet" would lead
    // back into the sounds folder and is refused all the same.
    for (auto c : {Case{"kingocean/slot_bet", true}, Case{"slot_bonus_in-8", true}, Case{"../sounds/slot_bet", false},
                   Case{"/slot_bet", false}, Case{"kingocean/", false}, Case{"kingocean//slot_bet", false},
                   Case{"a/kingocean/slot_bet", false}, Case{"kingocean/../slot_bet", false}}) {
        SCOPED_TRACE(c.name);
        const auto before = BV::Common::BVCommon::logHistory();
        EXPECT_EQ(mixer->samples(c.name) != nullptr, c.heard);
        if (!c.heard) {
            // A missing file could also give null, so the log has to show that the name itself was
            // refused.
            EXPECT_NE(BV::Common::BVCommon::logHistory().substr(before.size()).find("not a clip name"), std::string::npos);
        }
    }
}

TEST(AudioWav, BadFilesAreRefusedWithAReason)
{
    auto wav = [](uint16_t channels, uint32_t rate, uint16_t bits, uint32_t dataSize, size_t dataBytes) {
        std::string b = "RIFF????WAVEfmt ";
        // WAV numbers are little-endian: 22050 (0x5622) becomes the bytes 22 56 00 00.
        auto put32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) b += static_cast<char>(v >> (8 * i)); };
        auto put16 = [&](uint16_t v) { b += static_cast<char>(v); b += static_cast<char>(v >> 8); };
        // A 16-byte format chunk with format 1, plain PCM. For mono 16-bit at 22050 the byte rate
        // is 44100 and the block size 2.
        put32(16); put16(1); put16(channels); put32(rate); put32(rate * channels * bits / 8);
        put16(static_cast<uint16_t>(channels * bits / 8)); put16(bits);
        b += "data";
        put32(dataSize);
        b += std::string(dataBytes, '\x10');
        return b;
    };
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason; // none: reads
    };
    // Each bad case breaks one thing. "too long" holds 31 seconds of samples (1,367,100 bytes),
    // and "no data" is cut at byte 36, where the format chunk ends and the data chunk would begin.
    const Case cases[] = {
        {"good", wav(1, 22050, 16, 8, 8), nullptr},
        {"stereo", wav(2, 22050, 16, 8, 8), "mono 16-bit"},
        {"other rate", wav(1, 44100, 16, 8, 8), "mono 16-bit"},
        {"8-bit", wav(1, 22050, 8, 8, 8), "mono 16-bit"},
        {"data past the end", wav(1, 22050, 16, 4000, 8), "past the end"},
        {"too long", wav(1, 22050, 16, 22050u * 2 * 31, 22050u * 2 * 31), "longer than"},
        {"not RIFF", "hello", "not a WAV"},
        {"no data", wav(1, 22050, 16, 0, 0).substr(0, 36), "no data"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        auto s = BVAudioMixer::readWav(c.bytes, error);
        if (!c.reason) {
            ASSERT_NE(s, nullptr) << error;
            // Eight bytes of 0x10 are four 16-bit samples of 0x1010.
            EXPECT_EQ(s->size(), 4u);
            EXPECT_EQ((*s)[0], 0x1010);
        } else {
            EXPECT_EQ(s, nullptr);
            // Matches a part of the message, so the text around it can change freely.
            EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        }
    }
}

} // namespace
