/*
 * Runs two shell clients in one process and checks that neither disturbs the other's application,
 * root, data folder or log. The first test steps both in turn on one thread, then pauses and
 * destroys the first while the second keeps running. The second test gives each client a thread of
 * its own. Static calls such as BVVRoot::current() go through a client's with(), so the same call
 * answers for that client.
 */
#include "tests/app/test_shell_client.h"

#include "app/BVApplication.h"
#include "app/BVVRoot.h"

#include "platform/device/BVDeviceProfile.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

using BV::Modules::BVApplication;
using BV::Modules::BVVRoot;
using BV::Platform::BVDeviceProfile;
using BV::Test::ShellClient;

TEST(TwoClients, StartOpenAndStopSideBySideWithoutTouchingEachOther)
{
    ShellClient a("durak");
    ShellClient b("nardi", BVDeviceProfile::tabletLandscape());
    a.frame();
    b.frame();

    auto appA = a.app();
    auto appB = b.app();
    ASSERT_NE(appA, nullptr);
    ASSERT_NE(appB, nullptr);
    EXPECT_NE(appA, appB);
    EXPECT_EQ(appA->className(), "BVApplicationDurak");
    EXPECT_EQ(appB->className(), "BVApplicationNardi");
    EXPECT_EQ(a.with([] { return BVVRoot::current(); }), &a.root());
    EXPECT_EQ(b.with([] { return BVVRoot::current(); }), &b.root());
    EXPECT_TRUE(a.with([] { return BVApplication::app()->isPhone(); }));
    EXPECT_TRUE(b.with([] { return BVApplication::app()->isPad(); }));
    EXPECT_EQ(appA->projectName(), "durak_and");
    EXPECT_EQ(appB->projectName(), "nardi_and");

    // Each keeps its identity in its own data folder, and each log holds only its own entries.
    EXPECT_TRUE(a.dir().exists("data/device/unique"));
    EXPECT_TRUE(b.dir().exists("data/device/unique"));
    EXPECT_NE(a.dir().read("data/device/unique"), b.dir().read("data/device/unique"));
    EXPECT_TRUE(a.logged("BVApplicationDurak("));
    EXPECT_FALSE(a.logged("BVApplicationNardi("));
    EXPECT_FALSE(b.logged("BVApplicationDurak("));

    // The probes are set after the first frame and read after the second, so a count of one means
    // that the open event came once, in that second frame, for each client.
    auto probeA = a.probe({BVApplication::eventOpen, BVApplication::eventSleep});
    auto probeB = b.probe({BVApplication::eventOpen, BVApplication::eventSleep});
    a.frame();
    b.frame();
    EXPECT_EQ(probeA->count(BVApplication::eventOpen), 1);
    EXPECT_EQ(probeB->count(BVApplication::eventOpen), 1);

    // Sleeping one leaves the other awake; stopping one leaves the other running.
    a.with([&] { a.root().onApplicationPause(true); });
    EXPECT_FALSE(appA->isActive());
    EXPECT_TRUE(appB->isActive());
    EXPECT_EQ(probeB->count(BVApplication::eventSleep), 0);
    a.with([&] { a.root().onDestroyTouch(); });
    EXPECT_EQ(a.app(), nullptr);
    EXPECT_EQ(b.app(), appB);
    // Taken before the frame, so the comparison shows b's clock still advancing after a's root is
    // destroyed.
    int64_t last = appB->timeLast();
    b.frame();
    EXPECT_GT(appB->timeLast(), last);
    EXPECT_TRUE(appB->isOpen());
}

TEST(TwoClients, RunOnTheirOwnThreads)
{
    // Each client lives entirely on its own thread, as an engine thread would.
    auto run = [](const char* target, bool* opened) {
        // Built inside the lambda, so the client is created, stepped and destroyed on the same
        // thread.
        ShellClient client(target);
        auto probe = std::shared_ptr<BV::Test::EventProbe>();
        client.frame();
        probe = client.probe({BVApplication::eventOpen});
        // The count must still be one after these frames, so a repeated open event fails the test
        // as well as a missing one.
        client.frames(50);
        *opened = probe->count(BVApplication::eventOpen) == 1 && client.app() && client.app()->isOpen();
    };
    // Each flag is written by one thread and read after join(), which orders the write before the
    // read, so a plain bool is enough.
    bool first = false;
    bool second = false;
    std::thread t1(run, "durak", &first);
    std::thread t2(run, "poker", &second);
    t1.join();
    t2.join();
    EXPECT_TRUE(first);
    EXPECT_TRUE(second);
}
