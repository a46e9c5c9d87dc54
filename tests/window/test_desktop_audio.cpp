// The desktop's audio output: while it is open every new source plays through its mixer; a
// machine where no device opens keeps the recording sources.

#include "platform/media/BVDesktopAudio.h"

#include "tests/window/BVAudioDriverEnv.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

using BV::Platform::BVDesktopAudio;
using BV::Platform::BVRecordingAudioSource;
using BV::Test::DriverEnv;

bool recording(const BV::Platform::BVAudioSourcePtr& s)
{
    return dynamic_cast<BVRecordingAudioSource*>(s.get()) != nullptr;
}

TEST(DesktopAudio, SourcesPlayThroughTheOpenOutputAndRecordOtherwise)
{
    struct Case {
        const char* driver;
        bool opens;
    };
    const Case cases[] = {{"disk", true}, {"no_such_audio_driver", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.driver);
        DriverEnv env(c.driver);
        EXPECT_TRUE(recording(BV::Platform::makeAudioSource()));
        std::string error;
        auto audio = BVDesktopAudio::open(error);
        EXPECT_EQ(audio != nullptr, c.opens) << error;
        EXPECT_EQ(error.empty(), c.opens) << error;
        EXPECT_EQ(recording(BV::Platform::makeAudioSource()), !c.opens);
        if (audio) {
            EXPECT_EQ(audio->driver(), c.driver);
            audio.reset();
            EXPECT_TRUE(recording(BV::Platform::makeAudioSource()));
        }
    }
}

} // namespace
