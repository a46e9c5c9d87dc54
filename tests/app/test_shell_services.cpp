/*
 * Checks the services around the application: the web bridge, game sign-in, the screen watcher,
 * rotation, cutouts, device texts and start-up on a bad data folder. Apart from the static
 * picture-cut check, the tests open a client and run at least a frame or enter its runtime before
 * looking at results. Direct calls into the shell are wrapped in the client's scope where they
 * need the current runtime. Outcomes are read from state, from events caught by a probe and from
 * the client's log, which keeps growing through a test, so repeated actions are compared by count.
 */
#include "tests/app/test_shell_client.h"

#include "app/BVApplication.h"
#include "app/BVApplicationUpdator.h"
#include "app/BVGameCenter.h"
#include "app/BVWebBridge.h"

#include "platform/device/BVScreen.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

using BV::Modules::BVApplication;
using BV::Modules::BVGameCenter;
using BV::Modules::BVVRoot;
using BV::Modules::BVWebBridge;
using BV::Platform::BVDeviceProfile;
using BV::Test::ShellClient;

// ---- Web bridge

TEST(WebBridge, NoBridgeMeansNoWebBuildAndATestBuild)
{
    ShellClient client("durak");
    // The constructor only builds the scene and root. The application asked for below comes into
    // being when a frame runs.
    client.frame();
    auto app = client.app();
    EXPECT_EQ(app->webBridge(), nullptr);
    EXPECT_FALSE(app->isWeb());
    EXPECT_TRUE(app->isTest());
    EXPECT_TRUE(client.logged("WebBridge is not supported"));
}

TEST(WebBridge, PageCallsAnswerTheirFixedValues)
{
    ShellClient client("durak");
    // No frame is run here, so the bridge is created and started by hand and no application takes
    // part. The scope makes it register under this client's runtime.
    client.with([&] {
        auto bridge = std::make_shared<BVWebBridge>();
        bridge->onStart();
        EXPECT_EQ(BVWebBridge::webBridge(), bridge.get());
        // A second bridge does not take the place.
        auto other = std::make_shared<BVWebBridge>();
        other->onStart();
        EXPECT_EQ(BVWebBridge::webBridge(), bridge.get());
        EXPECT_TRUE(bridge->create());
        EXPECT_FALSE(bridge->isWeb());
        EXPECT_TRUE(bridge->isTest());
        // The calls that would hand back a value give nullopt, and the ones that report success
        // give false, so a caller can tell that no page answered.
        EXPECT_EQ(bridge->jsTargetShow("p", "t", "c"), std::nullopt);
        EXPECT_EQ(bridge->jsTargetLoad(), std::nullopt);
        EXPECT_EQ(bridge->jsClientInit(), std::nullopt);
        EXPECT_FALSE(bridge->jsWindowOpen("a", "b", "c", "d"));
        EXPECT_FALSE(bridge->jsModalDestroy("g"));
        EXPECT_EQ(bridge->themeColor(), std::nullopt);
        EXPECT_TRUE(bridge->isDeviceUnknown());
        EXPECT_TRUE(bridge->isOrientationUnknown());
        EXPECT_TRUE(bridge->isLogsEnabled());
    });
    // The log is read after the scope block. It belongs to the client's runtime, so lines written
    // inside the block are still there.
    EXPECT_TRUE(client.logged("created failed"));
    EXPECT_TRUE(client.logged("targetShow return guid=\"null\""));
    EXPECT_TRUE(client.logged("callClientInit failed guid invalid 3"));
}

TEST(WebBridge, ABridgeInTheSceneIsTakenByTheApplication)
{
    ShellClient client("durak");
    // The bridge is a component of the start scene, started before the root builds the application.
    auto bridge = client.scene().root()->addChild("WebBridge")->addComponent<BVWebBridge>();
    client.frame();
    EXPECT_EQ(client.with([] { return BVWebBridge::webBridge(); }), bridge.get());
    EXPECT_EQ(client.app()->webBridge(), bridge.get());
    EXPECT_TRUE(client.logged("WebBridge created"));
    EXPECT_TRUE(client.app()->isTest());
    // Only half of a shut-down request (the server dropped the session) leaves the application running.
    bridge->shutdownSession();
    client.frames(3);
    EXPECT_NE(client.app(), nullptr);
    // This supplies the second half of the request. One frame then removes the application and
    // clears both flags; a flag left set would count towards the next shutdown.
    bridge->shutdownNavigation();
    client.frame();
    EXPECT_EQ(client.app(), nullptr);
    EXPECT_FALSE(bridge->m_shutdownSession);
    EXPECT_FALSE(bridge->m_shutdownNavigation);
    // The next frame builds a new application, which finds the same bridge.
    client.frame();
    ASSERT_NE(client.app(), nullptr);
    EXPECT_EQ(client.app()->webBridge(), bridge.get());
}

TEST(WebBridge, UploadedPicturesAreCutToTheirCentralSquare)
{
    using Sq = BVWebBridge::Square;
    // The side is the shorter edge and the offset is half of what is left over: (300 - 200) / 2 =
    // 50, taken on x for a wide picture and on y for a tall one.
    EXPECT_EQ(BVWebBridge::uploadSquare(300, 200), (Sq{50, 0, 200}));
    EXPECT_EQ(BVWebBridge::uploadSquare(200, 300), (Sq{0, 50, 200}));
    EXPECT_EQ(BVWebBridge::uploadSquare(16, 16), (Sq{0, 0, 16}));
    // The shorter edge decides: 15 is refused although the other edge is 300, while 16 by 16 above
    // is the smallest size shown to pass.
    EXPECT_EQ(BVWebBridge::uploadSquare(15, 300), std::nullopt);
}

// ---- Game services

TEST(GameCenter, EverySignInEndsWithTheFailureEvent)
{
    ShellClient client("durak");
    client.frame();
    client.with([&] {
        auto gc = std::make_shared<BVGameCenter>();
        gc->create();
        // The probe is made inside the scope, after the first frame has built the application,
        // because listening needs an existing event bus.
        auto probe = std::make_shared<BV::Test::EventProbe>();
        probe->listen({BVGameCenter::eventGameCenterAuth});

        // The first call returns true because an attempt was started, yet it already ends in a
        // recorded failure. The second call returns false on account of that failure and still
        // sends the event, which makes two.
        EXPECT_TRUE(gc->initGameCenter());
        EXPECT_TRUE(gc->isAuthError());
        EXPECT_FALSE(gc->initGameCenter());
        ASSERT_EQ(probe->count(BVGameCenter::eventGameCenterAuth), 2);
        EXPECT_EQ(probe->m_seen[0].error, 1);
        EXPECT_EQ(probe->m_seen[1].error, 1);
        EXPECT_EQ(gc->playerId(), "");
        EXPECT_FALSE(gc->isInit());

        // The skip flag counts only when no failure is recorded, and is used up.
        gc->m_skip = true;
        EXPECT_FALSE(gc->initGameCenter());
        EXPECT_TRUE(gc->m_skip);
        // Sleeping clears the recorded failure, so the next call gets as far as the skip flag,
        // returns false and uses it up. The call after that finds neither and makes a real attempt
        // again, hence true.
        gc->sleep();
        EXPECT_FALSE(gc->initGameCenter());
        EXPECT_FALSE(gc->m_skip);
        EXPECT_TRUE(gc->initGameCenter());
        gc->destroy();
    });
    EXPECT_TRUE(client.logged("initGameCenter skip"));
    EXPECT_TRUE(client.logged("initGameCenter failed"));
    EXPECT_TRUE(client.logged("Game Center disconnected"));
    EXPECT_EQ(client.app()->gcId(), "");
}

// ---- Screen watcher

TEST(ScreenWatcher, ABurstOfChangesGivesOneScreenEvent750MsAfterTheLastSeen)
{
    ShellClient client("durak");
    client.frames(2);
    auto probe = client.probe({BVApplication::eventScreen});
    // A quiet second first shows that start-up itself leaves no screen event pending that could be
    // mistaken for the one expected later.
    client.runFor(1000);
    EXPECT_EQ(probe->count(BVApplication::eventScreen), 0);
    // Two changes 300 ms apart (the watcher looks every 500 ms).
    client.root().m_orientation = BVVRoot::BVTOrientationLandscape;
    client.runFor(300);
    // Taken just before the second change, since the delay is measured from the last change seen.
    // The clock stands still between frames, so this is the exact moment of the change.
    int64_t second = client.clock().now();
    client.root().m_scale = 2.0f;
    client.runFor(3000);
    ASSERT_EQ(probe->count(BVApplication::eventScreen), 1);
    EXPECT_GE(probe->last(BVApplication::eventScreen)->time, second + 750);
    // The upper bound adds the longest wait for the watcher's next look, 500 ms, the 750 ms delay,
    // and 50 ms of slack for frames of 16 ms. That gives at most 1300 ms after the change.
    EXPECT_LE(probe->last(BVApplication::eventScreen)->time, second + 500 + 750 + 50);
    EXPECT_TRUE(client.logged("screen is changing orientation BVTOrientationPortrait != BVTOrientationLandscape"));
    EXPECT_TRUE(client.logged("screen is changing scale 1 != 2"));
    // The logical width is pixels divided by scale, so going from scale 1 to 2 turns 1080 into 540
    // although the screen itself kept its size.
    EXPECT_TRUE(client.logged("screen is changing widthLogical 1080 != 540"));
    EXPECT_TRUE(client.logged("screen was changed"));
}

TEST(ScreenWatcher, AWindowResizedLaysTheScreenOutAgain)
{
    ShellClient client("durak");
    client.frames(2);
    auto probe = client.probe({BVApplication::eventScreen});
    auto before = client.scene().rootRect();
    EXPECT_EQ(before.width, 1080.0f);
    // Both edges are halved, so the shape is unchanged. The layout follows within one frame, while
    // the event has to wait for the watcher, which is why the longer run comes before the count.
    client.platform().screen()->resize(540, 1170);
    client.frame();
    auto after = client.scene().rootRect();
    EXPECT_EQ(after.width, 540.0f);
    EXPECT_EQ(after.height, 1170.0f);
    EXPECT_EQ(client.root().type(), BVVRoot::BVTTypePhone) << "the device keeps its class";
    client.runFor(3000);
    EXPECT_EQ(probe->count(BVApplication::eventScreen), 1) << "the screens hear of it";
}

// ---- Rotation and cutouts

TEST(RootRotation, LayoutSwitchReclassifiesAndRestartsTheApplication)
{
    ShellClient client("durak");
    client.frames(2);
    // The application has already started once, so the later check compares against this count
    // instead of merely looking for the text.
    int32_t starts = client.countLogged("start ok");
    client.with([&] { client.root().onRotateTouch(1); });
    EXPECT_EQ(client.root().m_rotationLayout, 1);
    client.frame();
    EXPECT_EQ(client.root().type(), BVVRoot::BVTTypePad);
    EXPECT_EQ(client.root().orientation(), BVVRoot::BVTOrientationLandscape);
    // The long side of the panel, 2340 px, now lies across. Switching back below returns it to the
    // height.
    EXPECT_EQ(client.platform().screen()->width(), 2340);
    EXPECT_EQ(client.root().screen(), BVVRoot::BVTScreenWide);
    EXPECT_EQ(client.root().scaler().referenceWidth, 2048.0f);
    EXPECT_EQ(client.root().scaler().match, 0.0f);
    EXPECT_TRUE(client.logged("rotate ok"));
    EXPECT_TRUE(client.logged("stop ok"));
    EXPECT_GT(client.countLogged("start ok"), starts);
    EXPECT_TRUE(client.app()->isActive());

    // The toggle turns a landscape pad into a portrait phone.
    client.with([&] { client.root().onRotateTouch(0); });
    client.frame();
    EXPECT_EQ(client.root().type(), BVVRoot::BVTTypePhone);
    EXPECT_EQ(client.root().orientation(), BVVRoot::BVTOrientationPortrait);
    EXPECT_EQ(client.platform().screen()->height(), 2340);
}

TEST(RootCutout, TheCutoutInsetsTheMainWindowAndTheModalPlace)
{
    {
        ShellClient client("durak"); // portrait phone with a camera cutout of 120 x 114 px
        client.frame();
        client.with([&] { client.root().onDetectSafeArea(); });
        EXPECT_EQ(client.root().verticalCutout, 114.0f);
        EXPECT_EQ(client.root().horizontalCutout, 0.0f);
        // Insets have opposite signs on opposite edges: a positive minimum offset moves the lower
        // edge up, and a negative maximum offset moves the upper edge down.
        EXPECT_EQ(client.root().MainWindow->transform().offsetMin().y, 114.0f);
        EXPECT_EQ(client.root().ModalPlace->transform().offsetMax().y, -114.0f);
    }
    {
        ShellClient client("durak", BVDeviceProfile::tabletLandscape()); // no cutout, full safe area
        // The flag goes in before the first frame and stands in for a real cutout on a device that
        // has none. The last block repeats the same steps without it and expects zero insets.
        client.root().m_testCutout = true;
        client.frame();
        client.with([&] { client.root().onDetectSafeArea(); });
        EXPECT_EQ(client.root().horizontalCutout, 100.0f);
        EXPECT_EQ(client.root().MainWindow->transform().offsetMin().x, 100.0f);
        EXPECT_EQ(client.root().MainWindow->transform().offsetMax().x, -100.0f);
    }
    {
        ShellClient client("durak", BVDeviceProfile::tabletLandscape());
        client.frame();
        client.with([&] { client.root().onDetectSafeArea(); });
        EXPECT_EQ(client.root().horizontalCutout, 0.0f);
        EXPECT_EQ(client.root().verticalCutout, 0.0f);
    }
}

// ---- Device texts and queries

TEST(ApplicationQueries, ScreenSizesAreInUiUnitsAndTextsHaveTheirForms)
{
    BVDeviceProfile big = BVDeviceProfile::phonePortrait();
    big.widthPx = 2160;
    big.heightPx = 3840;
    big.dpi = 420.5f;
    // The safe area has to grow with the panel, and the phone's own cutout is removed, so nothing
    // but size and density affects the values below.
    big.safeArea = {0, 0, 2160, 3840};
    big.cutouts.clear();
    ShellClient client("durak", big);
    client.frame();
    auto app = client.app();
    // The queries are called directly on the application, so the scope stays open to the end of
    // the test. Being declared after the client, it closes before the client is torn down.
    BV::Common::BVRuntime::Scope scope(client.runtime());
    EXPECT_EQ(app->scale(), 3.0f);
    // Sizes are pixels divided by the scale: 2160 / 3 = 720 and 3840 / 3 = 1280. The whole-number
    // dpi reads 420, while the display and device texts keep 420.5.
    EXPECT_EQ(app->width(), 720.0f);
    EXPECT_EQ(app->height(), 1280.0f);
    EXPECT_EQ(app->dpi(), 420);
    EXPECT_EQ(app->local(), "[].[].[].[]");
    EXPECT_EQ(app->platform(), "and");
    EXPECT_TRUE(app->platformIsAndroid());
    EXPECT_EQ(app->projectName(), "durak_and");
    EXPECT_EQ(app->projectId(), "51");
    // 4406 px of diagonal at 420.5 dpi: a 10.5-inch pad.
    EXPECT_TRUE(app->isPad());
    EXPECT_EQ(app->getPathToAtlas(), "Skins/tablet/sd/atlas/common_sd_atlas_tab");
    EXPECT_EQ(app->getPathToBgAtlas(), "Skins/tablet/sd/atlas/common_sd_bg_atlas_tab");
    EXPECT_EQ(app->getPathToPrefab("x"), "Prefab/tablet/long/x");
    EXPECT_EQ(app->display(), "[2160x3840d420.5.Portrait]");
    // Searching backwards from position 0 can match only at the very start, so this form is a
    // prefix test. It leaves the device-specific rest of the text open.
    EXPECT_EQ(app->device().rfind("[Handheld].[", 0), 0u);
    EXPECT_NE(app->device().find("].[420.5 DPP]"), std::string::npos);

    std::string plain = app->system(false, false);
    EXPECT_EQ(plain.rfind("[durak_and,51].[durak," + app->version() + "].[" + app->code() + "].[].[and,", 0), 0u)
        << plain;
    EXPECT_NE(plain.find("].[720x1280,420]"), std::string::npos) << plain;
    std::string json = app->system(false, true);
    EXPECT_EQ(json.rfind("{\"project_code\": \"durak_and\",\"project_id\": \"51\",\"target_name\": \"durak\",", 0), 0u)
        << json;
    EXPECT_NE(json.find("\"screen_size\": \"720x1280\",\"screen_dpi\": \"420\""), std::string::npos) << json;
    // The first argument asks for a form without spaces.
    EXPECT_EQ(app->system(true, false).find(' '), std::string::npos);
    EXPECT_EQ(app->description().rfind("project: [durak_and(51)].[target 'durak'].[ver ", 0), 0u);
    // The identity is settled at start and kept in the data folder.
    EXPECT_EQ(app->hash().size(), 36u);
    // Reads the file through the temporary folder rather than the application, which proves that
    // the code was really written to disk.
    EXPECT_EQ(client.dir().read("data/device/code"), app->code());
}

TEST(ApplicationQueries, PrefabPathOfAnOrdinaryPhoneIsTheWideOne)
{
    BVDeviceProfile p = BVDeviceProfile::phonePortrait();
    p.widthPx = 1000;
    p.heightPx = 1400;
    p.safeArea = {0, 0, 1000, 1400};
    p.cutouts.clear();
    ShellClient client("durak", p);
    client.frame();
    // This screen is 1400 / 1000 = 1.4 times as tall as wide and gets the wide path. The 3840 by
    // 2160 screen of the test above, at about 1.78, got the long one.
    EXPECT_EQ(client.with([&] { return client.app()->getPathToPrefab("x"); }), "Prefab/phone/wide/x");
    EXPECT_EQ(client.with([&] { return client.app()->getPathToAtlas(); }), "Skins/phone/sd/atlas/common_sd_atlas");
}

TEST(ApplicationStart, AnUnwritableDataFolderIsLoggedAndTheClientStillOpens)
{
    BV::Test::BVTempDir dir;
    // A plain file occupies the path where the data folder is expected, so the platform cannot use
    // it as a directory.
    dir.write("blocked", "a file where the data folder should be");
    ShellClient client("durak");
    client.with([&] {
        auto blocked = BV::Platform::BVPlatform::makeForTests(dir / "blocked", ShellClient::repoResources());
        // The folder is swapped before any frame runs, so the application meets the unusable one
        // at its very first start. The second platform serves only to supply that folder.
        client.platform().setDataFolder(blocked->dataFolder());
    });
    client.frames(2);
    ASSERT_NE(client.app(), nullptr);
    EXPECT_TRUE(client.app()->isOpen());
    // The identity is still complete although writing it was refused, so it does not depend on the
    // file for this run.
    EXPECT_EQ(client.app()->hash().size(), 36u);
    EXPECT_TRUE(client.logged("data folder is not usable"));
    EXPECT_TRUE(client.logged("write refused, data folder is not writable: device/unique"));
}
