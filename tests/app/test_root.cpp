#include "tests/app/test_shell_client.h"

#include "app/BVApplication.h"
#include "app/BVVRoot.h"
#include "ui/templates/BVVDevice.h"
#include "tests/app/test_application_support.h"
#include "ui/modals/BVVModalManager.h"
#include "ui/modals/BVVModalYesNo.h"
#include "platform/scene/BVCanvas.h"
#include "ui/navigation/BVVLayoutScaling.h"
#include "app/placeholders/BVVSoundPlayer.h"

#include "platform/device/BVScreen.h"

#include "core/BVStateMachine2.h"

#include <gtest/gtest.h>

#include <string>

using BV::Modules::BVApplication;
using BV::Modules::BVVRoot;
using BV::Platform::BVDeviceProfile;
using BV::Test::ShellClient;

namespace {

BVDeviceProfile sized(int32_t width, int32_t height, float dpi, bool mobile = true)
{
    BVDeviceProfile p = BVDeviceProfile::phonePortrait();
    p.orientation = BV::Platform::BVScreenOrientation::Portrait;
    p.widthPx = width;
    p.heightPx = height;
    p.dpi = dpi;
    p.mobile = mobile;
    p.safeArea = {0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
    p.cutouts.clear();
    return p;
}

} // namespace

TEST(RootClassification, ScreensGetTheirClassOrientationAndScale)
{
    struct Case {
        int32_t w, h;
        float dpi;
        bool mobile;
        BVVRoot::BVTType type;
        BVVRoot::BVTScreen screen;
        BVVRoot::BVTOrientation orientation;
        float scale;
    };
    const auto phone = BVVRoot::BVTTypePhone;
    const auto pad = BVVRoot::BVTTypePad;
    const auto ordinary = BVVRoot::BVTScreenOrdinary;
    const auto wide = BVVRoot::BVTScreenWide;
    const auto tall = BVVRoot::BVTScreenLong;
    const auto land = BVVRoot::BVTOrientationLandscape;
    const auto port = BVVRoot::BVTOrientationPortrait;
    const Case cases[] = {
        // Phone landscape 16:9: wide, minimum 320 x 480; 2 passes (540 >= 480), 3 fails (360).
        {1920, 1080, 420, true, phone, wide, land, 2},
        // Long portrait: minimum 576 x 1024; 2 fails on the width (540 < 576).
        {1080, 2340, 420, true, phone, tall, port, 1},
        // 9.7-inch tablet: pad, ordinary, landscape; 2 passes (768 >= 576, 1024 >= 1024), 3 fails.
        {2048, 1536, 264, true, pad, ordinary, land, 2},
        // A ratio of exactly 1.5 is ordinary; just above it is wide.
        {1500, 1000, 100, true, pad, ordinary, land, 1},
        {1501, 1000, 100, true, pad, wide, land, 2},
        // A square screen is landscape.
        {1000, 1000, 400, true, phone, ordinary, land, 1},
        // 2160 x 3840 portrait: scale 3 (1280 >= 1024 and 720 >= 576), 4 fails.
        {2160, 3840, 640, true, phone, tall, port, 3},
        // Unknown density: a phone, whatever the size.
        {2048, 1536, 0, true, phone, ordinary, land, 2},
        // Exactly 6.9 inches counts as a pad (a 3-4-5 triangle: 690 px at 100 dpi).
        {414, 552, 100, true, pad, ordinary, port, 1},
        // A desktop window: pad when wider than high, else phone.
        {1600, 900, 96, false, pad, wide, land, 1},
        {900, 1600, 96, false, phone, tall, port, 1},
        // A tiny screen fails even scale 1 and keeps it.
        {100, 200, 100, true, phone, tall, port, 1},
        // Very large ordinary landscape: 8 passes (1000 >= 576, 1024 >= 1024).
        {8192, 8000, 100, true, pad, ordinary, land, 8},
    };
    for (const auto& c : cases) {
        auto got = BVVRoot::classify(c.w, c.h, c.dpi, c.mobile, false);
        std::string at = std::to_string(c.w) + "x" + std::to_string(c.h) + "@" + std::to_string(c.dpi);
        EXPECT_EQ(got.type, c.type) << at;
        EXPECT_EQ(got.screen, c.screen) << at;
        EXPECT_EQ(got.orientation, c.orientation) << at;
        EXPECT_EQ(got.scale, c.scale) << at;
    }
}

TEST(RootClassification, EditorStaysUnknownWithThePortraitMinimum)
{
    // Unknown class: 576 x 1024 in either orientation, so a 2048 x 1536 screen gets 1.
    auto got = BVVRoot::classify(2048, 1536, 264, true, true);
    EXPECT_EQ(got.type, BVVRoot::BVTTypeUnknown);
    EXPECT_EQ(got.scale, 1.0f);
    EXPECT_EQ(BVVRoot::scaleFor(1152, 2048, BVVRoot::BVTTypeUnknown, BVVRoot::BVTScreenOrdinary,
                                BVVRoot::BVTOrientationLandscape),
              2.0f);
}

TEST(RootStart, ZeroSizedScreenIsRefusedAndRetriedEveryFrame)
{
    ShellClient client("durak", sized(0, 0, 420));
    client.frame();
    EXPECT_TRUE(client.logged("start failed - bad conditions to launch"));
    EXPECT_EQ(client.with([] { return BVVRoot::current(); }), nullptr);
    EXPECT_EQ(client.app(), nullptr);
    client.frame();
    EXPECT_EQ(client.countLogged("start failed - bad conditions to launch"), 2);

    client.with([&] { client.platform().screen()->resize(1080, 2340); });
    client.frame();
    EXPECT_EQ(client.with([] { return BVVRoot::current(); }), &client.root());
    ASSERT_NE(client.app(), nullptr);
    EXPECT_TRUE(client.app()->isActive());
}

TEST(RootStart, OneSidedScreenIsNotRefused)
{
    // Only a screen with both sides below a pixel is refused.
    ShellClient client("durak", sized(0, 2340, 420));
    client.frame();
    EXPECT_FALSE(client.logged("start failed - bad conditions to launch"));
    EXPECT_EQ(client.with([] { return BVVRoot::current(); }), &client.root());
}

TEST(RootStart, FirstFrameBuildsTheEditionAndOpensIt)
{
    ShellClient client("durak");
    client.frame();
    auto app = client.app();
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->className(), "BVApplicationDurak");
    EXPECT_TRUE(app->isCreate());
    EXPECT_TRUE(app->isActive());
    EXPECT_EQ(client.root().type(), BVVRoot::BVTTypePhone);
    EXPECT_EQ(client.root().screen(), BVVRoot::BVTScreenLong);
    EXPECT_EQ(client.root().orientation(), BVVRoot::BVTOrientationPortrait);
    // The views choose their variants by the same facts.
    auto device = client.with([] { return BV::Views::BVVDevice::current(); });
    EXPECT_TRUE(device.isPhone() && device.isLong() && device.isPortrait());
    EXPECT_EQ(BV::Views::BVVDevice::current().type, BV::Views::BVVDevice::Type::Unknown) << "another client's facts";
    EXPECT_EQ(client.root().scaler().referenceWidth, 1152.0f);
    EXPECT_EQ(client.root().scaler().referenceHeight, 2048.0f);
    EXPECT_EQ(client.root().scaler().match, 1.0f);
    EXPECT_EQ(client.root().widthReferenceDefault(), 1152.0f);
    EXPECT_EQ(client.scene().rootRect().width, 1080.0f);

    // The root's log: try, start, ok, then the application's steps in order.
    int32_t at = 0;
    for (const char* step : {"root try to start", "starting...", "start ok", "constructing...", "create...",
                             "WebBridge is not supported", "create ok", "start...", "about", "start ok", "wake...",
                             "wake ok", "root started"}) {
        if (std::string(step) == "about")
            continue;
        int32_t next = client.indexOf(step, at);
        EXPECT_GE(next, at) << step;
        at = next < 0 ? at : next + 1;
    }

    // The open event is a delayed one: it arrives with the bus's next update.
    auto probe = client.probe({BVApplication::eventOpen});
    EXPECT_TRUE(app->isOpen());
    client.frame();
    ASSERT_EQ(probe->count(BVApplication::eventOpen), 1);
    EXPECT_EQ(probe->last(BVApplication::eventOpen)->error, 0);
}

TEST(RootStart, SoundPlayerIsCreatedWithTheTargetName)
{
    ShellClient client("nardi");
    client.frame();
    auto player = client.root().Sounds->component<BV::Modules::Placeholder::BVVSoundPlayer>();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->isCreated());
    EXPECT_EQ(player->context(), "nardi");
    EXPECT_EQ(client.app()->sounds().get(), static_cast<BV::Modules::Placeholder::ISounds*>(player.get()));
}

TEST(RootStart, WithoutSoundObjectASilentPlayerIsMade)
{
    ShellClient client("durak");
    client.root().Sounds.reset();
    client.frame();
    EXPECT_NE(client.app()->sounds(), nullptr);
}

TEST(RootStart, FailedApplicationStartIsNeverWokenOrOpened)
{
    // Without the navigator resource the navigator's start fails, and with it the application's.
    BV::Test::BVTempDir empty;
    ShellClient client("durak", BVDeviceProfile::phonePortrait(), empty.path());
    client.frame();
    EXPECT_TRUE(client.logged("navigator init failed"));
    EXPECT_TRUE(client.logged("start navigator failed"));
    EXPECT_TRUE(client.logged("start failed"));
    EXPECT_FALSE(client.logged("wake..."));
    auto app = client.app();
    ASSERT_NE(app, nullptr);
    EXPECT_FALSE(app->isOpen());
    EXPECT_FALSE(app->machine()->pathIsRun());
    // Later frames find it inactive and leave it alone; nothing retries.
    client.frames(10);
    EXPECT_FALSE(client.logged("wake..."));
    EXPECT_EQ(client.countLogged("constructing..."), 1);
}

TEST(RootStart, UnknownTargetGetsTheTestApplicationAndFailsOnItsEmptyProject)
{
    ShellClient client("no-such-edition");
    client.frame();
    auto app = client.app();
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->className(), "BVApplicationTest");
    EXPECT_TRUE(client.logged("invalid project name or project id"));
    EXPECT_FALSE(app->isActive());
}

TEST(RootStop, StopDestroysTheApplicationAndTheNextFrameBuildsANewOne)
{
    ShellClient client("durak");
    client.frames(2);
    std::weak_ptr<BVApplication> gone = client.app();
    ASSERT_FALSE(gone.expired());
    client.with([&] { client.root().onDestroyTouch(); });
    EXPECT_TRUE(gone.expired());
    EXPECT_EQ(client.app(), nullptr);
    EXPECT_EQ(client.with([] { return BVVRoot::current(); }), nullptr);
    EXPECT_EQ(client.root().type(), BVVRoot::BVTTypeUnknown);
    EXPECT_EQ(client.with([] { return BV::Views::BVVDevice::current(); }).type, BV::Views::BVVDevice::Type::Unknown);
    EXPECT_TRUE(client.logged("stoped ok"));

    client.frame();
    auto second = client.app();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->isActive());
    client.frame();
    EXPECT_TRUE(second->isOpen());
}

TEST(RootStop, TouchToStartWaitsForTheCreateTouch)
{
    ShellClient client("durak");
    client.root().m_touchToStart = true;
    client.frames(3);
    EXPECT_EQ(client.app(), nullptr);
    client.with([&] { client.root().onCreateTouch(); });
    EXPECT_NE(client.app(), nullptr);
    EXPECT_NE(client.root().debugText().find("!\n!!!!\n!!!!!!!!!!!!!!!\n"), std::string::npos);
}

TEST(RootPause, PauseAndResumeBecomeSleepAndWake)
{
    ShellClient client("durak");
    client.with([&] { client.platform().lifecycle().addListener(client.rootPtr()); });
    // Without an application nothing happens.
    client.with([&] { client.platform().lifecycle().pause(); });
    client.with([&] { client.platform().lifecycle().resume(); });
    EXPECT_FALSE(client.logged("sleep..."));

    client.frames(2);
    auto app = client.app();
    auto probe = client.probe({BVApplication::eventSleep, BVApplication::eventWake});
    client.with([&] { client.platform().lifecycle().pause(); });
    EXPECT_EQ(probe->count(BVApplication::eventSleep), 1);
    EXPECT_FALSE(app->isActive());
    EXPECT_TRUE(app->isPause());
    // Asleep, the root's drive skips the application.
    int64_t last = app->timeLast();
    client.frames(5);
    EXPECT_EQ(app->timeLast(), last);

    client.with([&] { client.platform().lifecycle().resume(); });
    EXPECT_EQ(probe->count(BVApplication::eventWake), 1);
    EXPECT_TRUE(app->isActive());
    client.frame();
    EXPECT_GT(app->timeLast(), last);
}

TEST(RootKeys, EscapeBecomesTheEscapeEventUnlessTextIsBeingEdited)
{
    ShellClient client("durak");
    client.frames(2);
    auto probe = client.probe({BVApplication::eventEscape});
    client.scene().input().keyDown(BV::Platform::BVKey::Escape);
    client.frame();
    EXPECT_EQ(probe->count(BVApplication::eventEscape), 1);
    client.scene().input().keyUp(BV::Platform::BVKey::Escape);
    client.frame();

    // A focused input field only loses the focus.
    struct InputField : BV::Platform::BVComponent {
        InputField() : BVComponent("BVInputField") {}
    };
    auto field = client.scene().root()->addChild("Field");
    field->addComponent<InputField>();
    client.frame();
    client.scene().input().setSelected(field);
    client.scene().input().keyDown(BV::Platform::BVKey::Escape);
    client.frame();
    EXPECT_EQ(probe->count(BVApplication::eventEscape), 1);
    EXPECT_EQ(client.scene().input().selected(), nullptr);
}

TEST(RootKeys, SupportChordUploadsOnceWhileHeld)
{
    using BV::Platform::BVKey;
    ShellClient client("durak");
    client.frames(2);
    auto& input = client.scene().input();
    input.keyDown(BVKey::Insert);
    input.keyDown(BVKey::RightControl);
    input.keyDown(BVKey::End);
    client.frame();
    EXPECT_EQ(client.countLogged("send log to support, sending all..."), 0);
    input.keyDown(BVKey::F12);
    client.frame();
    EXPECT_EQ(client.countLogged("send log to support, sending all..."), 1);
    client.frames(3);
    EXPECT_EQ(client.countLogged("send log to support, sending all..."), 1);
    input.keyUp(BVKey::End);
    client.frame();
    input.keyDown(BVKey::End);
    client.frame();
    EXPECT_EQ(client.countLogged("send log to support, sending all..."), 2);
}

TEST(RootDebugText, LongTextKeepsItsLastThousandCharacters)
{
    ShellClient client("durak");
    client.root().WriteDebug(std::string(1998, 'a'));
    EXPECT_EQ(client.root().debugText().size(), 1999u);
    client.root().WriteDebug("b");
    ASSERT_EQ(client.root().debugText().size(), 1000u);
    EXPECT_EQ(client.root().debugText().substr(996), "a\nb\n");
}

TEST(RootKeys, TheSupportUploadResultIsShownInAOneButtonMessage)
{
    ShellClient client("durak");
    client.with([] { BV::Test::installViewTemplates(); });
    client.frames(2);
    auto manager = client.app()->modalmanager();
    client.with([&] { client.root().onSentLog(BV::Common::BVEvent::bvEvent("/event/tracker/log/sent", 0)); });
    ASSERT_EQ(manager->modalCount(), 1);
    auto modal = std::dynamic_pointer_cast<BV::Views::BVVModalYesNo>(manager->modalGet(0));
    ASSERT_TRUE(modal);
    EXPECT_EQ(modal->titleLabel->text(), "Log sent to suport");
    EXPECT_EQ(modal->yesButtonLabel->text(), "ok");
    EXPECT_EQ(modal->noButtonLabel->text(), "ok");
    EXPECT_EQ(modal->descrLabel->text(), "success");
    client.with([&] { client.root().onSentLog(BV::Common::BVEvent::bvEvent("/event/tracker/log/sent", 1)); });
    EXPECT_EQ(manager->modalCount(), 1);
    EXPECT_EQ(modal->descrLabel->text(), "fail");
}

TEST(RootScaling, TheLayoutsReadTheRootsReferenceSizeScalerAndCutouts)
{
    ShellClient client("durak"); // portrait phone with a camera cutout of 120 x 114 px
    client.frame();
    client.with([&] { client.root().onDetectSafeArea(); });
    auto scaling = client.with([] { return BV::Views::BVVLayoutScaling::current(); });
    EXPECT_EQ(scaling->m_widthReferenceDefault, client.root().widthReferenceDefault());
    EXPECT_EQ(scaling->m_heightReferenceDefault, client.root().heightReferenceDefault());
    EXPECT_GT(scaling->m_widthReferenceDefault, 0.0f);
    EXPECT_EQ(scaling->m_cutoutVertical, 114.0f);
    EXPECT_EQ(scaling->m_cutoutHorizontal, 0.0f);
    auto scaler = scaling->m_scaler.lock();
    ASSERT_TRUE(scaler);
    EXPECT_EQ(scaler->node(), client.root().node());
    EXPECT_EQ(scaler->referenceResolution.x, client.root().widthReferenceDefault());
    EXPECT_EQ(scaler->referenceResolution.y, client.root().heightReferenceDefault());
}
