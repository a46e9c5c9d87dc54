// The screenshots of a run: one of every screen instance that comes on top, once its show
// transition has finished and a frame of it has been drawn, named by the screen.

#include "host/BVScreenShots.h"
#include "tests/support/BVTempDir.h"
#include "tests/ui/BVUiFixture.h"
#include "tests/window/BVWindowFixture.h"

#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVTemplate.h"
#include "ui/navigation/BVNavigatorBase.h"
#include "ui/navigation/BVVLayout.h"
#include "ui/navigation/BVVSceneBase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace BV::Test {
namespace {

using Host::BVScreenShots;
using Platform::BVSceneProbe;

// Checks frame by frame when BVScreenShots wants a picture and what it calls the file. The fixture
// puts small screens into the current template library and installs a navigator that finds them
// there by name. A test moves between screens, steps the probe to run a frame and calls next(),
// which answers with an empty path when no shot is due. The last test alone hands that path to a
// real window and reads the picture back from disk; the others compare names.
struct Navigator : Views::BVNavigatorBase {
    Platform::BVTemplatePtr SceneNomByName(const std::string& name, const Common::BVObjectPtr&, int) override
    {
        return Platform::BVTemplateLibrary::current().get(name);
    }
};

struct Screens : BVUiFixture {
    std::shared_ptr<Navigator> nav;

    Screens()
    {
        auto& lib = Platform::BVTemplateLibrary::current();
        auto layout = lib.add("ShotLayout", [] {
            auto n = Platform::BVNode::make("Layout");
            n->addComponent<Views::BVVLayout>();
            n->addChild("mainContentPlace");
            return n;
        });
        // Both screens share one layout template. The factory captures by value because it can run
        // after the loop has moved on; s points at a string literal, so the copied pointer stays
        // valid.
        for (const char* s : {"BVSEnter", "BVSLobby"})
            lib.add(s, [layout, s] {
                auto n = Platform::BVNode::make("Screen");
                n->addComponent<Views::BVVSceneBase>();
                n->addComponent<Views::BVVSceneLayout>()->m_layout = layout;
                auto title = n->addChild("Title");
                title->addComponent<Platform::BVLabel>(s);
                return n;
            });
        auto place = scene.root()->addChild("NavigatorPlace");
        place->transform().setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        place->transform().setSizeDelta({0.0f, 0.0f});
        nav = Views::BVNavigatorBase::install<Navigator>(place);
        probe.step();
    }
};

// The files written over `frames` frames, by file name, one next() a frame as the host asks.
std::vector<std::string> shotsOver(BVScreenShots& shots, BVSceneProbe& probe, int32_t frames)
{
    std::vector<std::string> out;
    for (int32_t i = 0; i < frames; ++i) {
        // The frame runs before next() is asked, so the answer belongs to the frame just stepped.
        // Empty answers are dropped, so an empty list means no shot in the whole span.
        probe.step();
        auto file = shots.next();
        if (!file.empty())
            out.push_back(file.filename().string());
    }
    return out;
}

TEST_F(Screens, EveryScreenInstanceIsShotOnceItsShowTransitionHasFinished)
{
    using Names = std::vector<std::string>;
    BVScreenShots shots("/shots");
    EXPECT_EQ(shotsOver(shots, probe, 3), Names{}) << "no screen yet";
    nav->gotoSceneNoAnim("BVSEnter");
    probe.step();
    // One step is enough to put the screen on top, but its path is due only after the second step.
    EXPECT_EQ(BVScreenShots::topScreen(), "BVSEnter");
    EXPECT_EQ(shots.next(), "") << "its first frame is drawn first";
    probe.step();
    EXPECT_EQ(shots.next(), "/shots/BVSEnter.png");
    EXPECT_EQ(shotsOver(shots, probe, 5), Names{}) << "once";

    // A screen that slides in is shot after the slide, never during it.
    nav->gotoScene("BVSLobby");
    // Latches once a frame is seen in mid-slide; without it the loop would also pass if the screen
    // had appeared with no transition at all.
    bool sliding = false;
    std::string file;
    // The bound of 200 frames turns a shot that never comes into a failed comparison below, with
    // file still empty, instead of an endless loop.
    for (int32_t i = 0; i < 200 && file.empty(); ++i) {
        probe.step();
        sliding = sliding || !nav->noAnimPlaying();
        file = shots.next().string();
        if (!file.empty()) {
            EXPECT_TRUE(nav->noAnimPlaying());
        }
    }
    EXPECT_TRUE(sliding) << "the show transition ran";
    EXPECT_EQ(file, "/shots/BVSLobby.png");

    // A second screen of one template gets a file of its own; the first one back on top, none.
    nav->gotoSceneNoAnim("BVSLobby");
    EXPECT_EQ(shotsOver(shots, probe, 5), Names{"BVSLobby-2.png"});
    // The stack is Enter, Lobby, Lobby here. Going back uncovers the first Lobby and then Enter,
    // both already shot, so instances are told apart and not merely counted by name.
    nav->sceneBack(true);
    EXPECT_EQ(shotsOver(shots, probe, 5), Names{});
    EXPECT_EQ(BVScreenShots::topScreen(), "BVSLobby");
    nav->sceneBack(true);
    EXPECT_EQ(shotsOver(shots, probe, 5), Names{});
    EXPECT_EQ(BVScreenShots::topScreen(), "BVSEnter");
}

// A layout whose wait the test shows and hides, as a screen's does while the server answers.
struct WaitingLayout : Views::BVVLayout {
    // Starts true so that the room's very first frame is already under the wait.
    bool waiting = true;
    void waitShow(const std::string&) override { waiting = true; }
    void waitHide() override { waiting = false; }
    bool isWait() const override { return waiting; }
};

TEST_F(Screens, AScreenShotUnderAWaitIsShotAgainOnceTheWaitHasGone)
{
    using Names = std::vector<std::string>;
    auto& lib = Platform::BVTemplateLibrary::current();
    auto layout = lib.add("WaitLayout", [] {
        auto n = Platform::BVNode::make("Layout");
        n->addComponent<WaitingLayout>();
        n->addChild("mainContentPlace");
        return n;
    });
    lib.add("BVSRoom", [layout] {
        auto n = Platform::BVNode::make("Screen");
        n->addComponent<Views::BVVSceneBase>();
        n->addComponent<Views::BVVSceneLayout>()->m_layout = layout;
        return n;
    });
    BVScreenShots shots("/shots");
    nav->gotoSceneNoAnim("BVSRoom");
    // A wait does not hold back the first shot; it only makes a second one due later, with
    // "-ready" in its name.
    EXPECT_EQ(shotsOver(shots, probe, 3), Names{"BVSRoom.png"}) << "the first frame, under the wait";
    auto* room = nav->LastSceneInStack();
    ASSERT_TRUE(room && room->layout());
    EXPECT_TRUE(BVScreenShots::topWaits());
    EXPECT_EQ(shotsOver(shots, probe, 10), Names{}) << "nothing more while it waits";

    room->layout()->waitHide();
    EXPECT_FALSE(BVScreenShots::topWaits());
    // No frame has been stepped since waitHide(), so a picture taken now could still show the
    // wait.
    EXPECT_EQ(shots.next(), "") << "the frame the wait went in is drawn first";
    EXPECT_EQ(shotsOver(shots, probe, 5), Names{"BVSRoom-ready.png"});
    // The room already has its "-ready" picture, so a further wait that comes and goes brings no
    // third one.
    room->layout()->waitShow("wait.Waiting");
    room->layout()->waitHide();
    EXPECT_EQ(shotsOver(shots, probe, 5), Names{}) << "once";

    // A screen that never waited has no second shot.
    nav->gotoSceneNoAnim("BVSLobby");
    // This screen uses the plain layout of the fixture, whose wait is not shown here, so ten
    // frames give a single file.
    EXPECT_EQ(shotsOver(shots, probe, 10), Names{"BVSLobby.png"});
}

// Instance 1 gets no suffix, later ones get "-N". Slashes become underscores and a leading dot
// gets one put before it: "../../etc/x" turns into ".._.._etc_x", then "_.._.._etc_x". Bytes
// outside ASCII are replaced one by one, so five Cyrillic letters of two UTF-8 bytes each give ten
// underscores.
TEST(ScreenShotNames, NamesBecomePlainFileNames)
{
    struct Case {
        const char* screen;
        int32_t instance;
        const char* file;
    };
    for (auto [screen, instance, file] : std::initializer_list<Case>{{"BVSEnter", 1, "BVSEnter.png"},
                                                                     {"BVSCategory", 2, "BVSCategory-2.png"},
                                                                     {"../../etc/x", 1, "_.._.._etc_x.png"},
                                                                     {"Лобби", 1, "__________.png"},
                                                                     {".hidden", 3, "_.hidden-3.png"}})
        EXPECT_EQ(BVScreenShots::fileNameOf(screen, instance), file) << screen;
}

TEST_F(Screens, TheShotIsThePictureOfThatFrame)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    Platform::BVWindow window(scene, Platform::BVDeviceProfile::tabletLandscape());
    std::string error;
    if (!window.open("shots", error))
        GTEST_SKIP() << "no window: " << error;
    BVTempDir dir;
    BVScreenShots shots(dir.path());
    nav->gotoSceneNoAnim("BVSLobby");
    std::filesystem::path file;
    // The window draws in every pass, with an empty path while no shot is due. The loop condition
    // is tested after the draw, so the frame that got a name is drawn to that file before the loop
    // ends.
    for (int32_t i = 0; i < 5 && file.empty(); ++i) {
        probe.step();
        file = shots.next();
        ASSERT_TRUE(window.draw(file, &error)) << error;
    }
    auto bytes = dir.read("BVSLobby.png");
    ASSERT_TRUE(bytes);
    // A PNG file starts with a non-text byte followed by the letters "PNG", hence the offset of 1.
    EXPECT_EQ(bytes->substr(1, 3), "PNG");
}

} // namespace
} // namespace BV::Test
