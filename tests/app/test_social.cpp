// Social sign-in through the recording social SDK, and push messaging through the recording
// push service (whose answers may come on threads of their own).

#include "app/BVConfig.h"
#include "app/BVPush.h"
#include "app/BVSocial.h"

#include "core/BVCommon.h"
#include "core/BVRuntime.h"
#include "platform/sdk/BVRecordingPushSdk.h"
#include "platform/sdk/BVRecordingSocialSdk.h"
#include "tests/support/BVPeerPump.h"
#include "tests/support/BVTestRuntime.h"

#include <gtest/gtest.h>

#include <thread>

using namespace BV::Common;
using BV::Modules::BVPush;
using BV::Modules::BVSocial;
using BV::Platform::BVPushMessage;
using BV::Platform::BVPushTask;
using BV::Platform::BVRecordingPushSdk;
using BV::Platform::BVRecordingSocialSdk;
using BV::Platform::BVSocialToken;
using BV::Test::BVPeerRecorder;

namespace {

// Copies the matching lines under the log's lock, in the order they were written. Callers can then
// compare positions and counts while the log goes on growing.
std::vector<std::string> logLines(BV::Test::BVTestRuntime& rt, const std::string& name)
{
    auto& log = rt.runtime().log();
    std::lock_guard guard(log.lock);
    std::vector<std::string> lines;
    for (const auto& e : log.archive)
        if (e.find(name) != std::string::npos)
            lines.push_back(e);
    return lines;
}

int32_t logCount(BV::Test::BVTestRuntime& rt, const std::string& text)
{
    // Counts lines, not occurrences: a line that holds the text twice adds one.
    int32_t n = 0;
    for (const auto& line : logLines(rt, ""))
        n += line.find(text) != std::string::npos;
    return n;
}

// Gives each test its own runtime, recording SDK and event recorder. The runtime is declared
// first, so it exists before the other two and outlives them.
class Social : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The recorder is created before it listens. It is signed on the general event and on the
        // one of each network, so tests see both and their order.
        m_events->create();
        for (const char* name : {BVSocial::eventSocialAuth, BVSocial::eventSocialAuthVK, BVSocial::eventSocialAuthFB,
                                 BVSocial::eventSocialAuthOK})
            m_events->listen(name);
    }
    std::shared_ptr<BVSocial> make(const std::string& project = "durak_and")
    {
        // Adapters made in one test share the same SDK, so a second adapter finds whatever token
        // the first one left there.
        auto social = std::make_shared<BVSocial>(BVSocial::Setup{project, "and", m_sdk});
        social->create();
        return social;
    }
    BVSocialToken token(int64_t seconds, const std::string& access = "vk-access-token-1")
    {
        // The lifetime counts from the manual clock's present moment, so a test can expire the
        // token exactly by advancing the clock.
        return BVSocialToken{access, seconds, "vk-user-5", m_rt.now()};
    }
    using Seen = std::vector<std::pair<std::string, int64_t>>;

    BV::Test::BVTestRuntime m_rt;
    std::shared_ptr<BVRecordingSocialSdk> m_sdk = std::make_shared<BVRecordingSocialSdk>();
    std::shared_ptr<BVPeerRecorder> m_events = std::make_shared<BVPeerRecorder>();
};

} // namespace

TEST(SocialNetworks, ProjectNamesWithAnEditionWordHaveThem)
{
    // The cases vary the ending, and one has none, to show that the edition word decides and not
    // the platform part of the name.
    struct Case {
        const char* project;
        bool social;
    } cases[] = {{"slots_and", true}, {"pool_ios", true}, {"durak_and", true}, {"clubbv", true},
                 {"tysacha_win", true}, {"match3_and", false}, {"pyramid_and", false}, {"", false}};
    for (const auto& c : cases)
        EXPECT_EQ(BVSocial::isAvailable(c.project), c.social) << c.project;
}

TEST_F(Social, WithoutSocialNetworksEverySignInFailsAtOnceOnBothEvents)
{
    auto social = make("match3_and");
    // Init answers true even though it logs a failure: having no networks is an accepted state. An
    // unavailable SDK, tested further down, answers false.
    EXPECT_TRUE(social->initSocial());
    EXPECT_EQ(logCount(m_rt, "initSocial failed"), 1);
    social->authVK();
    social->authFB();
    social->authOK();
    // Each sign-in sends the general event first and then its own network's, both with error 1, so
    // three calls give six entries.
    EXPECT_EQ(m_events->events, (Seen{{BVSocial::eventSocialAuth, 1},
                                      {BVSocial::eventSocialAuthVK, 1},
                                      {BVSocial::eventSocialAuth, 1},
                                      {BVSocial::eventSocialAuthFB, 1},
                                      {BVSocial::eventSocialAuth, 1},
                                      {BVSocial::eventSocialAuthOK, 1}}));
    EXPECT_EQ(m_sdk->m_logins, 0);
}

TEST_F(Social, InitSetsTheEditionsApplicationIdAndTakesUpALiveToken)
{
    // The token is placed before init, because init is the step that takes it up.
    m_sdk->m_token = token(3600);
    auto social = make();
    EXPECT_TRUE(social->initSocial());
    EXPECT_EQ(m_sdk->m_appId, BV::Config::BVConfig::vkID("durak_and", "and"));
    EXPECT_TRUE(social->isAuthVK());
    EXPECT_EQ(social->tokenVK(), "vk-access-token-1");
    EXPECT_EQ(social->idVK(), "vk-user-5");

    // The clock moves by the whole lifetime, 3600 s in milliseconds. A token at exactly its last
    // moment therefore already counts as expired.
    m_rt.clock().advance(3600 * 1000);
    EXPECT_FALSE(social->isAuthVK()) << "expired";
    auto later = make();
    later->initSocial();
    EXPECT_EQ(later->tokenVK(), "") << "an expired SDK token is not taken up";
}

TEST_F(Social, InitWithoutTheSdkAnswersFalse)
{
    m_sdk->m_available = false;
    auto social = make();
    EXPECT_FALSE(social->initSocial());
    EXPECT_EQ(logCount(m_rt, "initSocial ok"), 0);
    // A sign-in after a failed init still reports, so a waiting screen gets its answer at once and
    // not silence.
    social->authVK();
    EXPECT_EQ(m_events->events, (Seen{{BVSocial::eventSocialAuth, 1}, {BVSocial::eventSocialAuthVK, 1}}));
}

TEST_F(Social, SignInWaitsForTheSdkAndReportsOnce)
{
    auto social = make();
    social->initSocial();
    social->authVK();
    EXPECT_EQ(m_sdk->m_logins, 1);
    // Nothing may be reported while the SDK is still busy; the two events belong to its answer.
    EXPECT_TRUE(m_events->events.empty());
    // Set by hand so that the check below means something: the mark must have been cleared by the
    // time the sign-in is over.
    m_sdk->m_revoke = true;
    m_sdk->signIn(token(86400));
    EXPECT_EQ(m_events->events, (Seen{{BVSocial::eventSocialAuth, 0}, {BVSocial::eventSocialAuthVK, 0}}));
    EXPECT_EQ(social->tokenVK(), "vk-access-token-1");
    EXPECT_EQ(social->idVK(), "vk-user-5");
    EXPECT_FALSE(m_sdk->m_revoke);
    EXPECT_EQ(logCount(m_rt, "vk-access-token-1"), 0) << "the token is never logged";

    // The SDK renewing its token later only updates the kept one.
    m_sdk->signIn(token(86400, "vk-access-token-2"));
    // Still the two events from the sign-in. A renewal has no request waiting for it, so it must
    // not look like a second sign-in.
    EXPECT_EQ(m_events->events.size(), 2u);
    EXPECT_EQ(social->tokenVK(), "vk-access-token-2");
}

TEST_F(Social, AKeptTokenIsUsedAtOnceOrRenewedWhenAboutToExpire)
{
    struct Case {
        int64_t seconds;
        // The limit lies at 120 seconds left: 120 is still used as it is, while 119 sends the
        // player to the SDK for a new token.
        bool atOnce;
    } cases[] = {{120, true}, {3600, true}, {119, false}, {1, false}};
    for (const auto& c : cases) {
        // The recorder and the login counter live as long as the test, so each case has to start
        // them from zero.
        m_events->events.clear();
        m_sdk->m_logins = 0;
        m_sdk->m_token = token(c.seconds);
        auto social = make();
        social->initSocial();
        social->authVK();
        if (c.atOnce) {
            EXPECT_EQ(m_sdk->m_logins, 0) << c.seconds;
            EXPECT_EQ(m_events->events, (Seen{{BVSocial::eventSocialAuth, 0}, {BVSocial::eventSocialAuthVK, 0}}))
                << c.seconds;
        } else {
            EXPECT_EQ(m_sdk->m_logins, 1) << c.seconds;
            EXPECT_TRUE(m_events->events.empty()) << c.seconds;
            m_sdk->signIn(token(86400, "renewed"));
            EXPECT_EQ(m_events->events, (Seen{{BVSocial::eventSocialAuth, 0}, {BVSocial::eventSocialAuthVK, 0}}))
                << c.seconds;
            EXPECT_EQ(social->tokenVK(), "renewed");
        }
        // The SDK is shared by all cases. An adapter left alive could answer the next case's
        // sign-in as well and double its events.
        social->destroy();
    }
}

TEST_F(Social, AccessDeniedFailsTheSignIn)
{
    auto social = make();
    social->initSocial();
    social->authVK();
    // A denial ends the waiting request with error 1 on both events and leaves the kept token
    // empty.
    m_sdk->denyAccess();
    EXPECT_EQ(m_events->events, (Seen{{BVSocial::eventSocialAuth, 1}, {BVSocial::eventSocialAuthVK, 1}}));
    EXPECT_EQ(social->tokenVK(), "");
}

TEST_F(Social, FacebookAndOkOnASocialProjectSendNothing)
{
    auto social = make();
    social->initSocial();
    // In contrast to a project without networks, where these calls fail with events, here they end
    // without any report.
    social->authFB();
    social->authOK();
    EXPECT_TRUE(m_events->events.empty());
    EXPECT_EQ(social->tokenFB(), "");
    EXPECT_FALSE(social->isAuthOK());
}

TEST_F(Social, ExitForgetsTheTokenAndAsksAgainNextTime)
{
    m_sdk->m_token = token(3600);
    auto social = make();
    social->initSocial();
    // Exit works on both sides: the adapter drops its token and user id, and the SDK is signed
    // out. Otherwise the next init could take the old token up again.
    social->exit();
    EXPECT_EQ(social->tokenVK(), "");
    EXPECT_EQ(social->idVK(), "");
    EXPECT_FALSE(social->isAuthVK());
    EXPECT_FALSE(m_sdk->m_token.has_value()) << "signed out through the SDK";
    EXPECT_TRUE(m_sdk->m_revoke);
    // With no kept token left, the sign-in has to go through the SDK, although the earlier token
    // had an hour to run.
    social->authVK();
    EXPECT_EQ(m_sdk->m_logins, 1);
}

TEST_F(Social, ADestroyedAdapterIgnoresTheSdk)
{
    auto social = make();
    social->initSocial();
    social->authVK();
    // Destroyed while a login is pending, which is the hard case. Both possible answers follow,
    // and neither may reach the event bus.
    social->destroy();
    m_sdk->signIn(token(3600));
    m_sdk->denyAccess();
    EXPECT_TRUE(m_events->events.empty());
}

// ---- Push messaging

namespace {

// Push tests use a runtime whose queued work runs on tick, so they can look at the state both
// before and after the handover to the main thread.
class Push : public ::testing::Test {
protected:
    std::shared_ptr<BVPush> started()
    {
        auto push = BVPush::signPush(m_sdk);
        // Completing the start only queues the result. The tick after it lets the adapter finish
        // its set-up before a test goes on.
        EXPECT_TRUE(m_sdk->completeStart(true, "Available"));
        m_rt.tick();
        return push;
    }
    BV::Test::BVTestRuntime m_rt;
    std::shared_ptr<BVRecordingPushSdk> m_sdk = std::make_shared<BVRecordingPushSdk>();
};

} // namespace

TEST_F(Push, AvailableServiceSubscribesToTheTopicAndAsksForPermission)
{
    auto push = BVPush::signPush(m_sdk);
    // Signing on makes just the start call. Everything else waits until the service has answered.
    EXPECT_EQ(m_sdk->calls(), std::vector<std::string>{"start"});
    EXPECT_EQ(push->token(), "");
    m_sdk->completeStart(true, "Available");
    EXPECT_FALSE(push->isMessagingInitialized()) << "handed over to the main thread first";
    m_rt.tick();
    EXPECT_TRUE(push->isMessagingInitialized());
    EXPECT_EQ(push->dependencyStatus(), "Available");
    // The order matters: both handlers are in place before the subscription and the permission
    // request, so an early token or message finds a receiver.
    EXPECT_EQ(m_sdk->calls(), (std::vector<std::string>{"start", "setOnMessage", "setOnToken", "subscribe brisvane",
                                                        "requestPermission"}));
}

TEST_F(Push, UnavailableServiceLogsItsStateAndKeepsNoToken)
{
    auto push = BVPush::signPush(m_sdk);
    m_sdk->completeStart(false, "UnavailableUpdaterequired");
    m_rt.tick();
    EXPECT_FALSE(push->isMessagingInitialized());
    EXPECT_EQ(logCount(m_rt, "UnavailableUpdaterequired"), 1);
    EXPECT_EQ(m_sdk->calls(), std::vector<std::string>{"start"});
    // The handlers were not set, as the call list above shows, so a token delivered now has
    // nowhere to go, even after a tick.
    m_sdk->deliverToken("never-seen");
    m_rt.tick();
    EXPECT_EQ(push->token(), "");
}

TEST_F(Push, TokensFromTheServiceThreadReachTheMainThreadAndTheLastOneWins)
{
    auto push = started();
    std::thread service([this] {
        m_sdk->deliverToken("push-token-first-0123");
        m_sdk->deliverToken("push-token-second-4567");
    });
    // Joining first makes sure both deliveries are finished. The token is then empty because no
    // tick has run, not because the thread was slow.
    service.join();
    EXPECT_EQ(push->token(), "") << "nothing changes off the main thread";
    m_rt.tick();
    EXPECT_EQ(push->token(), "push-token-second-4567");
    // Both tokens are handled in the order they came, so there are two log lines although only the
    // second value is kept.
    EXPECT_EQ(logCount(m_rt, "received registration token"), 2);
    EXPECT_EQ(logCount(m_rt, "push-token-"), 0) << "the token is never logged";
}

TEST_F(Push, AFreshAdapterStartsWithoutAToken)
{
    auto push = started();
    m_sdk->deliverToken("push-token-first-0123");
    m_rt.tick();
    // The same service is used again, so an empty token here shows that the value is held by the
    // adapter and not shared between adapters.
    auto again = BVPush::signPush(m_sdk);
    EXPECT_EQ(again->token(), "");
}

TEST_F(Push, MessagesAreOnlyLogged)
{
    struct Case {
        BVPushMessage message;
        std::vector<std::string> lines;
    } cases[] = {
        {BVPushMessage{}, {"Received a new message"}},
        {BVPushMessage{BVPushMessage::Notification{"Bonus", "Take it"}, "sender-1", "https://game.example/b",
                       {{"kind", "bonus"}, {"value", "5"}}},
         {"Received a new message", "title: Bonus", "body: Take it", "from: sender-1", "link: https://game.example/b",
          "data:", "  kind: bonus", "  value: 5"}},
    };
    auto push = started();
    for (const auto& c : cases) {
        // The log keeps the lines of earlier cases, so the count before delivery marks where this
        // case's lines begin. Filtering by the adapter's unique name keeps other writers out.
        size_t before = logLines(m_rt, push->uniqueName()).size();
        m_sdk->deliverMessage(c.message);
        m_rt.tick();
        auto lines = logLines(m_rt, push->uniqueName());
        // Asserted rather than expected, since the loop below indexes by the expected count and
        // would run past the end if lines were missing.
        ASSERT_EQ(lines.size() - before, c.lines.size());
        for (size_t i = 0; i < c.lines.size(); ++i)
            EXPECT_NE(lines[before + i].find(c.lines[i]), std::string::npos) << lines[before + i];
    }
}

TEST_F(Push, TaskCompletionsAreLogged)
{
    // A failed task logs a heading and then one line for each error: with code 7 the line starts
    // with Error.7, without a code the text stands alone. A pending task logs nothing and returns
    // false, just like a failed or canceled one.
    struct Case {
        BVPushTask task;
        bool result;
        std::vector<std::string> lines;
    } cases[] = {
        {{BVPushTask::State::Completed, {}}, true, {"subscribe to topic completed"}},
        {{BVPushTask::State::Canceled, {}}, false, {"subscribe to topic canceled."}},
        {{BVPushTask::State::Failed, {{"no network", 7}, {"retry later", std::nullopt}}},
         false,
         {"subscribe to topic encounted an error.", "Error.7: no network", "retry later"}},
        {{BVPushTask::State::Pending, {}}, false, {}},
    };
    auto push = started();
    for (const auto& c : cases) {
        size_t before = logLines(m_rt, push->uniqueName()).size();
        EXPECT_EQ(push->LogTaskCompletion(c.task, BVPush::labelSubscribe), c.result);
        auto lines = logLines(m_rt, push->uniqueName());
        ASSERT_EQ(lines.size() - before, c.lines.size());
        for (size_t i = 0; i < c.lines.size(); ++i)
            EXPECT_NE(lines[before + i].find(c.lines[i]), std::string::npos) << lines[before + i];
    }
    // The service's own completions arrive the same way.
    m_sdk->completeSubscribe({BVPushTask::State::Completed, {}});
    // Neither answer is handled until the tick. The permission text is counted because the direct
    // calls above used the subscribe label and cannot have produced it.
    m_sdk->completePermission({BVPushTask::State::Canceled, {}});
    m_rt.tick();
    EXPECT_EQ(logCount(m_rt, "notification permission request canceled."), 1);
}

TEST_F(Push, AnswersAfterDestructionAreDropped)
{
    auto push = started();
    push->destroy();
    // The weak pointer watches the adapter without keeping it alive. If the SDK's handlers or
    // queued work still owned it, it would not have expired after the tick.
    std::weak_ptr<BVPush> weak = push;
    push.reset();
    m_sdk->deliverToken("late-token-0123");
    m_sdk->completeSubscribe({BVPushTask::State::Completed, {}});
    m_rt.tick();
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(logCount(m_rt, "received registration token"), 0);
}
