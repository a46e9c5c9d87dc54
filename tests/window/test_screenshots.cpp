// The screenshots of a run: the first frame of every screen that comes on top, once per
// screen, named by the screen.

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

namespace BV::Test {
namespace {

using Host::BVScreenShots;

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

TEST_F(Screens, EveryScreenIsShotOnceOnTheFirstFrameItIsOnTop)
{
    BVScreenShots shots("/shots");
    EXPECT_EQ(shots.next(), "") << "no screen yet";
    nav->gotoSceneNoAnim("BVSEnter");
    probe.step();
    EXPECT_EQ(BVScreenShots::topScreen(), "BVSEnter");
    EXPECT_EQ(shots.next(), "/shots/BVSEnter.png");
    probe.step();
    EXPECT_EQ(shots.next(), "") << "only its first frame";
    nav->gotoSceneNoAnim("BVSLobby");
    probe.step();
    EXPECT_EQ(shots.next(), "/shots/BVSLobby.png");
    nav->sceneBack(true);
    probe.step();
    EXPECT_EQ(BVScreenShots::topScreen(), "BVSEnter");
    EXPECT_EQ(shots.next(), "") << "a screen that opened before is not shot again";
}

TEST(ScreenShotNames, NamesBecomePlainFileNames)
{
    struct Case {
        const char* screen;
        const char* file;
    };
    for (auto [screen, file] : std::initializer_list<Case>{{"BVSEnter", "BVSEnter.png"},
                                                           {"../../etc/x", "_.._.._etc_x.png"},
                                                           {"Лобби", "__________.png"},
                                                           {".hidden", "_.hidden.png"}})
        EXPECT_EQ(BVScreenShots::fileNameOf(screen), file) << screen;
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
    probe.step();
    auto file = shots.next();
    ASSERT_TRUE(window.draw(file, &error)) << error;
    auto bytes = dir.read("BVSLobby.png");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->substr(1, 3), "PNG");
}

} // namespace
} // namespace BV::Test
