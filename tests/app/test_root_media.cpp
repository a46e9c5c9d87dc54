#include "tests/app/test_shell_client.h"

#include "app/BVApplication.h"
#include "app/BVVRoot.h"
#include "ui/media/camera/BVMedia.h"

#include "core/BVCommon.h"

#include "platform/media/BVCamera.h"
#include "platform/media/BVMediaServices.h"
#include "platform/media/BVMediaViews.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVTemplate.h"

#include <gtest/gtest.h>

using BV::Modules::BVVRoot;
using BV::Test::ShellClient;

TEST(RootCamera, EnabledAtStartDisabledAtStopWithTheLastPositionReset)
{
    ShellClient client("durak");
    client.root().m_camera->setEnabled(false);
    client.root().cameralastposition = {1.0f, 2.0f, 3.0f};
    client.frame();
    EXPECT_TRUE(client.root().m_camera->isEnabled());
    client.with([&] { client.root().onDestroyTouch(); });
    EXPECT_FALSE(client.root().m_camera->isEnabled());
    EXPECT_EQ(client.root().cameralastposition, (BV::Platform::BVVector3{}));
    client.frame();
    EXPECT_TRUE(client.root().m_camera->isEnabled());
}

TEST(RootCamera, TexturizeObjectRendersACopyAndShowsItAfterTheFrame)
{
    ShellClient client("durak");
    client.frame();
    auto tmpl = BV::Platform::BVTemplate::make("Badge", [] { return BV::Platform::BVNode::make("Badge"); });
    auto obj = tmpl->build();
    obj->transform().setRotation(30.0f);
    auto target = client.scene().root()->addChild("Target");
    auto image = target->addComponent<BV::Platform::BVImageGraphic>();
    auto raw = target->addComponent<BV::Platform::BVRawImage>();
    client.with([&] { client.root().texturizeObject(obj, 64, 32, image, raw); });
    auto renderer = client.root().CameraRenderer->component<BV::Platform::BVSceneCamera>();
    EXPECT_EQ(renderer->rendered(), (std::vector<std::string>{"Badge"}));
    client.frame();
    ASSERT_TRUE(image->sprite() && image->sprite()->texture);
    EXPECT_EQ(image->sprite()->texture->width, 64);
    EXPECT_EQ(image->sprite()->rect.height, 32.0f);
    EXPECT_EQ(raw->texture, image->sprite()->texture);
    // The copy served its purpose and is gone.
    EXPECT_TRUE(client.root().CameraRenderer->children().front()->children().empty());
}

TEST(RootCamera, GalleryKeepsTheApplicationAwakeUntilItAnswers)
{
    ShellClient client("durak");
    client.with([&] { client.platform().lifecycle().addListener(client.rootPtr()); });
    client.frames(2);
    auto probe = client.probe({BV::Modules::BVApplication::eventSleep});
    auto gallery = std::make_shared<BV::Platform::BVRecordingGallery>();
    client.with([&] {
        BV::Platform::BVMediaServices::current().gallery = gallery;
        BV::Views::BVMedia::PickImage(1024);
    });
    // Leaving for the picker does not run the sleep path.
    client.with([&] { client.platform().lifecycle().pause(); });
    client.with([&] { client.platform().lifecycle().resume(); });
    EXPECT_EQ(probe->count(BV::Modules::BVApplication::eventSleep), 0);
    client.with([&] { gallery->answer(std::nullopt); });
    client.with([&] { client.platform().lifecycle().pause(); });
    EXPECT_EQ(probe->count(BV::Modules::BVApplication::eventSleep), 1);
}

TEST(RootDebugLog, OnScreenLogEntriesReachTheDebugText)
{
    ShellClient client("durak");
    client.frame();
    client.runtime().log().screen = true;
    client.with([] { BV::Common::BVCommon::log(std::string("Probe"), std::string("visible entry")); });
    EXPECT_NE(client.root().debugText().find("visible entry"), std::string::npos);
    client.runtime().log().screen = false;
    client.with([] { BV::Common::BVCommon::log(std::string("Probe"), std::string("hidden entry")); });
    EXPECT_EQ(client.root().debugText().find("hidden entry"), std::string::npos);
}
