/*
 * The application is driven here through start-up, opening, the back key, sleep and its timed
 * updates, inside a shell client whose clock the tests move by hand. TestClient makes the client
 * build a TestApplication that shares a ServiceJournal with the test. The journal records service
 * events and update counts, and it can also make a chosen service fail or hold back the asset
 * storage answer. The application does not exist until the client builds it, so a test runs a
 * frame before using it. Calls that need the client's own event manager or application go through
 * client.with().
 */
#include "tests/app/test_application_support.h"
#include "tests/app/test_shell_client.h"

#include "app/BVApplication.h"
#include "app/BVApplicationBase.h"

#include "core/BVError.h"
#include "core/BVEventManager.h"
#include "core/BVEventSchedule.h"
#include "core/BVStateMachine2.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using BV::Modules::BVApplication;
using BV::Test::ServiceJournal;
using BV::Test::ShellClient;
using BV::Test::TestApplication;

namespace {

// A client whose root builds a TestApplication for "durak".
struct TestClient {
    // The factory captures this, so a TestClient must stay where it was built and must not be
    // copied or moved. A test passes its own journal when it has to configure a failure beforehand
    // or read the events after the client is gone.
    explicit TestClient(std::shared_ptr<ServiceJournal> j = std::make_shared<ServiceJournal>()) : journal(std::move(j))
    {
        client.useApplication("durak", [this] {
            auto made = std::make_shared<TestApplication>(journal);
            app = made.get();
            return made;
        });
    }
    // The event manager is looked up inside with(), so the event goes to this client's bus. In
    // these tests an error of 0 stands for success.
    void send(const std::string& name, int64_t error = 0)
    {
        client.with([&] { BV::Common::BVEventManager::manager()->eventSend(nullptr, name, nullptr, error); });
    }

    // Declared before the client so that it is destroyed after it, which lets services still
    // report while they are torn down.
    std::shared_ptr<ServiceJournal> journal;
    ShellClient client{"durak"};
    // Not an owner: null until the factory runs, and not to be used after the application has been
    // destroyed.
    TestApplication* app = nullptr;
};

} // namespace

// ---- Creation order and failures

TEST(ApplicationCreation, ServicesAreMadeInOrderAndDestroyedInTheirOwnOrder)
{
    // Held outside the inner block, so the destroy events can be read after the client has ended.
    auto journal = std::make_shared<ServiceJournal>();
    {
        TestClient t(journal);
        t.client.frame();
        ASSERT_NE(t.app, nullptr);
        ASSERT_TRUE(t.app->isCreate());
        const std::vector<std::string> made = {"create bus",     "create updator", "create assets",
                                               "create localizator", "create gamecenter", "create social",
                                               "create tracker", "create session", "create storage",
                                               "create contact", "create bank",    "create news",
                                               "create modalmanager", "create navigator"};
        EXPECT_EQ(journal->events, made);
        // Dropping the creation events leaves the teardown alone to be compared below.
        journal->events.clear();
    }
    // Not an exact mirror of creation: bank is made before news and is also destroyed before it.
    // The other services go in reverse order.
    const std::vector<std::string> gone = {"destroy navigator", "destroy modalmanager", "destroy bank",
                                           "destroy news",      "destroy contact",      "destroy storage",
                                           "destroy session",   "destroy tracker",      "destroy social",
                                           "destroy gamecenter", "destroy localizator", "destroy assets",
                                           "destroy updator",   "destroy bus"};
    EXPECT_EQ(journal->events, gone);
}

TEST(ApplicationCreation, AFailedServiceStopsTheStartUpWithItsMessage)
{
    struct Case {
        const char* service;
        const char* message;
    };
    const Case cases[] = {
        {"bus", "create event manager failed"},  {"updator", "create app updator failed"},
        {"assets", "Asset storage failed"},      {"localizator", "localizator failed"},
        {"gamecenter", "create gamecenter failed"}, {"social", "create social failed"},
        {"tracker", "create tracker failed"},    {"session", "create session failed"},
        {"storage", "create storage failed"},    {"contact", "create contact failed"},
        {"bank", "create bank failed"},          {"news", "create news failed"},
        {"modalmanager", "create modalmanager failed"}, {"navigator", "create navigator failed"},
    };
    // Must match the creation order checked in the test above, because positions in this list
    // decide which services count as earlier or later than the failed one.
    const std::vector<std::string> order = {"bus",     "updator", "assets",  "localizator", "gamecenter",
                                            "social",  "tracker", "session", "storage",     "contact",
                                            "bank",    "news",    "modalmanager", "navigator"};
    for (const auto& c : cases) {
        auto journal = std::make_shared<ServiceJournal>();
        journal->failAt = c.service;
        // For "tracker" this is 6: the six services from bus to social must each be destroyed
        // once, and the seven from session to navigator must never be created.
        size_t failed = std::find(order.begin(), order.end(), c.service) - order.begin();
        {
            TestClient t(journal);
            // More than one frame is run to show that start-up does not carry on past the failure
            // in a later frame.
            t.client.frames(3);
            ASSERT_NE(t.app, nullptr) << c.service;
            EXPECT_TRUE(t.client.logged(c.message)) << c.service;
            EXPECT_FALSE(t.app->isCreate()) << c.service;
            EXPECT_FALSE(t.app->isActive()) << c.service;
            EXPECT_FALSE(t.client.logged("wake...")) << c.service;
            EXPECT_FALSE(t.app->isOpen()) << c.service;
            // Nothing after the failed service was made.
            for (size_t i = failed + 1; i < order.size(); ++i)
                EXPECT_EQ(std::count(journal->events.begin(), journal->events.end(), "create " + order[i]), 0)
                    << c.service << " then " << order[i];
            // Cleared while the client is still alive, so the counts after the block cover the
            // teardown only.
            journal->events.clear();
        }
        // What was made before is destroyed with the application; the failed one was never created.
        for (size_t i = 0; i < failed; ++i)
            EXPECT_EQ(std::count(journal->events.begin(), journal->events.end(), "destroy " + order[i]), 1)
                << c.service << " then " << order[i];
        EXPECT_EQ(std::count(journal->events.begin(), journal->events.end(), std::string("destroy ") + c.service), 0)
            << c.service;
    }
}

TEST(ApplicationCreation, FailingBankLeavesTheEarlierServicesCreatedUntilDestruction)
{
    auto journal = std::make_shared<ServiceJournal>();
    journal->failAt = "bank";
    TestClient t(journal);
    t.client.frame();
    ASSERT_NE(t.app->session(), nullptr);
    EXPECT_TRUE(t.app->session()->isCreate());
    EXPECT_TRUE(t.app->storage()->isCreate());
    EXPECT_TRUE(t.app->contact()->isCreate());
    // The failed service and the later ones look different: bank exists as an object that is not
    // created, while news and the rest are still null.
    ASSERT_NE(t.app->bank(), nullptr);
    EXPECT_FALSE(t.app->bank()->isCreate());
    EXPECT_EQ(t.app->news(), nullptr);
    EXPECT_EQ(t.app->modalmanager(), nullptr);
    EXPECT_EQ(t.app->navigator(), nullptr);
    // t.app is not touched after this call, since it does not keep the application alive. The
    // journal is enough for the remaining checks.
    t.client.with([] { BVApplication::appDestroy(); });
    EXPECT_EQ(std::count(journal->events.begin(), journal->events.end(), "destroy session"), 1);
    EXPECT_EQ(std::count(journal->events.begin(), journal->events.end(), "destroy bank"), 0);
}

// ---- The single application of a client

TEST(ApplicationSingleton, ASecondApplicationOfTheClientIsRefused)
{
    ShellClient client("durak");
    client.frame();
    auto first = client.app();
    ASSERT_NE(first, nullptr);
    // Both ways to a second application are tried: appCreate() returns null, while an object made
    // directly can be constructed but its create() fails. Neither replaces the first one.
    client.with([&] {
        EXPECT_EQ(BVApplication::appCreate(std::string("durak")), nullptr);
        auto second = std::make_shared<TestApplication>();
        EXPECT_FALSE(second->create());
        EXPECT_EQ(BVApplication::app(), first);
    });
    EXPECT_TRUE(client.logged("constructed ok - alredy constructed"));
    EXPECT_TRUE(client.logged("application alredy created"));
    EXPECT_TRUE(first->isActive());
}

TEST(ApplicationSingleton, ClassIsChosenByTheEditionTableAndRebuiltAfterDestruction)
{
    ShellClient client("durak");
    // No frame has been run, so the client has no application yet and appCreate() is free to make
    // one.
    client.with([&] {
        EXPECT_EQ(BVApplication::appCreate(std::nullopt), nullptr);
        struct Case {
            const char* target;
            const char* className;
        };
        // An unknown target and an empty one both fall back to BVApplicationTest. Only the missing
        // name above is refused, so empty and null are not the same here.
        for (auto c : {Case{"match3", "BVApplicationSlots"}, Case{"club", "BVApplicationClub"},
                       Case{"yahtzee", "BVApplicationYahtzee"}, Case{"elsewhere", "BVApplicationTest"},
                       Case{"", "BVApplicationTest"}}) {
            auto app = BVApplication::appCreate(std::string(c.target));
            ASSERT_NE(app, nullptr) << c.target;
            EXPECT_EQ(app->className(), c.className);
            EXPECT_EQ(BVApplication::app(), app);
            // The local reference has to go first, or it would keep the old application alive
            // beyond appDestroy().
            app.reset();
            BVApplication::appDestroy();
            EXPECT_EQ(BVApplication::app(), nullptr);
        }
        // The loop has already destroyed the last application, so this extra call does nothing but
        // write the "alredy destroyed" message checked below.
        BVApplication::appDestroy();
    });
    EXPECT_TRUE(client.logged("target name is null"));
    EXPECT_TRUE(client.logged("destroyed ok - alredy destroyed"));
}

// ---- Opening

TEST(ApplicationOpen, OpenTriesThenDeliversTheOpenEventOnTheNextBusUpdate)
{
    TestClient t;
    t.client.frame();
    ASSERT_TRUE(t.app->isOpen());
    EXPECT_TRUE(t.client.logged("onEventInitAssetStorage STATEMACHINE(stClose)--(ptOpen)--(stOpen)-> "));
    // The path has already reached the open state, but its event is still waiting on the bus. A
    // probe added now therefore still sees it in the next frame.
    auto probe = t.client.probe({BVApplication::eventOpen});
    // In the open state (or while a path runs) open() changes nothing.
    EXPECT_FALSE(t.client.with([&] { return t.app->open(); }));
    t.client.frame();
    ASSERT_EQ(probe->count(BVApplication::eventOpen), 1);
    EXPECT_EQ(probe->last(BVApplication::eventOpen)->error, 0);
}

TEST(ApplicationOpen, AStepThatNeverAnswersFailsThePathAfter15000Ms)
{
    auto journal = std::make_shared<ServiceJournal>();
    // Asset storage never answers by itself, so the open path stays in its first step.
    journal->holdAssets = true;
    TestClient t(journal);
    t.client.frame();
    // Read after the frame that started the step, so elapsed time is measured from the start of
    // the wait.
    int64_t begun = t.client.clock().now();
    auto probe = t.client.probe({BVApplication::eventOpen});
    auto machine = t.app->machine();
    EXPECT_TRUE(machine->conditionIsWork(BVApplication::m_ctInitAssetStorage));
    EXPECT_FALSE(t.client.with([&] { return t.app->open(); }));

    // Steps of 10 ms bring the clock to 14990 ms, just short of the limit, where no event may have
    // been sent. The ten frames that follow go past 15000 ms.
    while (t.client.clock().now() - begun < 14990)
        t.client.frame(10);
    EXPECT_EQ(probe->count(BVApplication::eventOpen), 0);
    t.client.frames(10, 10);
    ASSERT_EQ(probe->count(BVApplication::eventOpen), 1);
    EXPECT_EQ(probe->last(BVApplication::eventOpen)->error, BV::Common::BVError::errorStateMachineTimeout);
    EXPECT_GE(probe->last(BVApplication::eventOpen)->time - begun, 15000);
    // A timeout returns the machine to the closed state, and its history names the condition that
    // ran out of time.
    EXPECT_TRUE(machine->stateIsCurrent(BVApplication::m_stClose));
    EXPECT_EQ(machine->historyConditionTimeout(), std::string(BVApplication::m_ctInitAssetStorage));
    EXPECT_TRUE(t.client.logged("ctInitAssetStorage - failed, 30001 - error, ctInitAssetStorage - timeout"));

    // A late answer changes nothing, and the failed open stays failed: nothing retries it.
    t.send("event/assetstorage/init", 0);
    t.client.runFor(1000);
    EXPECT_FALSE(t.app->isOpen());
    EXPECT_EQ(probe->count(BVApplication::eventOpen), 1);
}

// The limit is read from the scheduled timer instead of being waited for: with asset storage held
// back, the 15000 ms limit of that step would end the path long before 35000 ms.
TEST(ApplicationOpen, TheWholePathHasA35000MsLimit)
{
    auto journal = std::make_shared<ServiceJournal>();
    journal->holdAssets = true;
    TestClient t(journal);
    t.client.frame();
    auto machine = t.app->machine();
    ASSERT_TRUE(machine->pathIsRun(BVApplication::m_ptOpen));
    // The timer can be found only by its exact name, which joins the machine's name, its number
    // and the path with underscores. A change to that naming makes the lookup return null.
    std::string timer = machine->name() + "_" + std::to_string(machine->number()) + "_ptOpen_path_timeout";
    auto schedule = t.client.with([&] { return BV::Common::BVEventManager::manager()->schedule(timer); });
    ASSERT_NE(schedule, nullptr) << timer;
    EXPECT_EQ(schedule->m_delay, 35000);
}

TEST(ApplicationOpen, AnAssetStorageErrorFailsThePathWithThatError)
{
    auto journal = std::make_shared<ServiceJournal>();
    journal->holdAssets = true;
    TestClient t(journal);
    t.client.frame();
    auto probe = t.client.probe({BVApplication::eventOpen, BVApplication::eventOpenTry});
    // One second is far below the 15000 ms step limit, so the failure seen later comes from the
    // error sent and not from a timeout.
    t.client.runFor(1000);
    t.send("event/assetstorage/init", 7);
    t.client.frames(3);
    ASSERT_EQ(probe->count(BVApplication::eventOpen), 1);
    // The code 7 reaches listeners unchanged, so they can tell the cause of the failure from a
    // timeout.
    EXPECT_EQ(probe->last(BVApplication::eventOpen)->error, 7);
    EXPECT_FALSE(t.app->isOpen());
}

TEST(ApplicationOpen, GameServicesStepWaitsForTheAdapterWhenItHasNoOutcomeYet)
{
    auto journal = std::make_shared<ServiceJournal>();
    // Holding the first step gives the test time to put the game center into the wanted state
    // before the path reaches it.
    journal->holdAssets = true;
    TestClient t(journal);
    t.client.frame();
    auto gc = t.app->gameCenter();
    t.client.with([&] {
        // Asleep and woken again with an attempt still running: no outcome is known.
        t.app->sleep();
        gc->m_timer = true;
        t.app->wake();
    });
    EXPECT_FALSE(gc->isAuthError());
    // The answer completes the asset step and moves the path on to the game center step, which
    // then has to wait.
    t.send("event/assetstorage/init", 0);
    auto machine = t.app->machine();
    EXPECT_TRUE(machine->conditionIsWork(BVApplication::m_ctInitGameCenter));
    t.client.runFor(1000);
    EXPECT_FALSE(t.app->isOpen());
    // A disconnect is also an outcome, so it ends the wait and the application opens without a
    // signed-in player.
    t.client.with([&] { gc->OnPlayerDisconnected(); });
    EXPECT_TRUE(t.app->isOpen());
}

// ---- Back key, sleep and wake

TEST(ApplicationBackKey, ASecondPressWithin499MsIsADoublePressUnlessOneIsPending)
{
    // Gaps are measured from the previous press, not from the first. With {0, 300, 300} the
    // presses fall at 0, 300 and 600 ms: the second is a double, and it uses up the pair, so the
    // third counts as a new first press although it is just 300 ms later. The cases with 499 and
    // 500 mark the two sides of the limit.
    struct Case {
        std::vector<int64_t> gaps;
        std::vector<bool> doubles;
    };
    const Case cases[] = {
        {{0, 300, 300}, {false, true, false}},
        {{0, 500}, {false, false}},
        {{0, 499}, {false, true}},
        {{0, 100, 100, 100}, {false, true, false, true}},
    };
    for (const auto& c : cases) {
        // A new client for each case keeps the last press of one case from pairing with the first
        // press of the next.
        TestClient t;
        t.client.frames(2);
        // Moves the first press well away from start-up, so it cannot be taken for the second half
        // of a pair.
        t.client.clock().advance(1000);
        for (int64_t gap : c.gaps) {
            t.client.clock().advance(gap);
            t.send(BVApplication::eventEscape);
        }
        EXPECT_EQ(t.app->m_presses, c.doubles);
    }
}

TEST(ApplicationSleep, SleepAndWakeDoNothingWhileSleepIsDisabled)
{
    TestClient t;
    t.client.frames(2);
    auto probe = t.client.probe({BVApplication::eventSleep, BVApplication::eventWake});
    // Start-up may already have logged a wake, so the checks below compare against this count and
    // not against zero.
    int32_t wakes = t.client.countLogged("wake...");
    t.client.with([&] {
        t.app->sleepDisable();
        t.app->sleep();
        EXPECT_TRUE(t.app->isActive());
        t.app->wake();
    });
    EXPECT_EQ(probe->m_seen.size(), 0u);
    EXPECT_FALSE(t.client.logged("sleep..."));
    // The two calls are blocked at different points: wake() still logs its first line but never
    // reaches "wake ok", while sleep() logs nothing at all.
    EXPECT_EQ(t.client.countLogged("wake..."), wakes + 1);
    EXPECT_EQ(t.client.countLogged("wake ok"), wakes);

    // The same call with sleep enabled shows that the silence above came from the disabling. It
    // now sends the event, makes the application inactive and puts the game center to sleep.
    t.client.with([&] {
        t.app->sleepEnable();
        t.app->sleep();
    });
    EXPECT_EQ(probe->count(BVApplication::eventSleep), 1);
    EXPECT_FALSE(t.app->isActive());
    EXPECT_TRUE(t.app->gameCenter()->m_isSleep);
}

// ---- Main loop gates of the application base

TEST(ApplicationUpdate, RequestCacheAndSessionAreUpdatedAtMostEvery400And500Ms)
{
    TestClient t;
    t.client.frame();
    ASSERT_TRUE(t.app->isActive());
    // The first application update updates both.
    t.client.frame(1);
    EXPECT_EQ(t.journal->storageUpdates, 1);
    EXPECT_EQ(t.journal->sessionUpdates, 1);
    // Counting from the first update, this is 399 ms, so neither is due. One more millisecond
    // makes 400 and updates the storage alone, and another 100 makes 500 and updates the session.
    t.client.frame(399);
    EXPECT_EQ(t.journal->storageUpdates, 1);
    EXPECT_EQ(t.journal->sessionUpdates, 1);
    t.client.frame(1);
    EXPECT_EQ(t.journal->storageUpdates, 2);
    EXPECT_EQ(t.journal->sessionUpdates, 1);
    t.client.frame(100);
    EXPECT_EQ(t.journal->sessionUpdates, 2);
    // However fast the frames come, at most one session update per 500 ms.
    int32_t before = t.journal->sessionUpdates;
    // The session was updated in the frame just before, and 500 ms is exactly 125 frames of 4 ms.
    // Updates therefore fall at 500, 1000 and so on up to 5000 ms, which makes 10. A frame length
    // that does not divide 500 could give fewer.
    t.client.runFor(5000, 4);
    EXPECT_EQ(t.journal->sessionUpdates - before, 10);
}
