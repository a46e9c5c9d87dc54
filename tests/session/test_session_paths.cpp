// Session paths around a signed-in session: sleep and wake, a wake that comes too late, a
// sleep during a sign-in, and a sign-in whose socket never connects.

#include "tests/session/test_session_fixture.h"

#include "core/BVCommon.h"
#include "core/BVData.h"
#include "core/BVError.h"
#include "core/BVRuntime.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace BV::Test {
namespace {

using Common::BVError;
using Modules::BVSession;

// The scope selects the bus of this client; the recorder serves only as the sender.
void appEvent(BVSessionClient& c, const char* name)
{
    Common::BVRuntime::Scope scope(c.m_rt.runtime());
    c.m_events->eventSend(name);
}

TEST(SessionPaths, SleepThenWakeWithinTwoMinutesKeepsTheIdentity)
{
    BVPackPeer peer;
    BVSessionClient c(&peer);
    ASSERT_TRUE(c.signInGuest());
    // Drops the sign-in events, so that the checks below see only what the sleep caused.
    c.m_events->clear();
    appEvent(c, BVSession::eventApplicationSleep);
    // The sleep state alone is not enough: the machine may still be running the path that leads
    // there, and the next event should meet it at rest.
    ASSERT_TRUE(c.pump([&] { return c.m_session->isSleep() && !c.m_session->machine()->pathIsRun(); }));
    EXPECT_TRUE(c.m_events->has(BVSession::eventSleep));
    // The user id survives the sleep although the socket is gone.
    EXPECT_EQ(c.m_session->id(), BVPackPeer::kUser);
    EXPECT_FALSE(c.m_session->socket());
    EXPECT_TRUE(peer.commands("/session/user/sleep").empty()); // the server is not told

    // Moves the clock without running any pass, as for a suspended application. 60,000 ms stays
    // below the two-minute limit.
    c.m_rt.clock().advance(60000);
    c.m_events->clear();
    appEvent(c, BVSession::eventApplicationWake);
    ASSERT_TRUE(c.pump([&] { return c.m_session->isValid() && !c.m_session->machine()->pathIsRun(); }));
    auto names = c.m_events->names();
    auto wake = std::find(names.begin(), names.end(), BVSession::eventWake);
    auto open = std::find(names.begin(), names.end(), BVSession::eventOpen);
    ASSERT_NE(wake, names.end());
    ASSERT_NE(open, names.end());
    // The wake has to be reported before the session is reported open again.
    EXPECT_LT(wake, open);
    EXPECT_FALSE(c.m_events->has(BVSession::eventLocation));
    EXPECT_EQ(peer.commands("/session/user/wake").size(), 1u);
    // Clearing the recorder does not clear the peer's record, so this is the count since the
    // sign-in began: one balance request in all.
    EXPECT_EQ(peer.commands("/bankerfun/balance_get").size(), 1u);
    EXPECT_EQ(c.m_session->balance(), BVPackPeer::kBalance);
}

TEST(SessionPaths, AWakeAfterMoreThanTwoMinutesExpires)
{
    BVPackPeer peer;
    BVSessionClient c(&peer);
    ASSERT_TRUE(c.signInGuest());
    appEvent(c, BVSession::eventApplicationSleep);
    ASSERT_TRUE(c.pump([&] { return c.m_session->isSleep() && !c.m_session->machine()->pathIsRun(); }));
    // 121,000 ms is one second past the limit of 120,000 ms.
    c.m_rt.clock().advance(121000);
    c.m_events->clear();
    appEvent(c, BVSession::eventApplicationWake);
    ASSERT_TRUE(c.pump([&] { return !c.m_session->isOpen(); }));
    EXPECT_EQ(c.m_events->last(BVSession::eventWake)->error, BVError::errorSessionWake);
    EXPECT_EQ(c.m_events->last(BVSession::eventExpire)->error, BVError::errorSessionWake);
    EXPECT_TRUE(c.m_events->has(BVSession::eventShutdown));
    EXPECT_TRUE(c.m_events->has(BVSession::eventClose));
    // The client decides by its own clock that the sleep was too long and does not ask the server.
    EXPECT_TRUE(peer.commands("/session/user/wake").empty());
}

TEST(SessionPaths, ASleepDuringSignInEndsIt)
{
    BVPackPeer peer;
    BVSessionClient c(&peer);
    // Holding the logon answer keeps the sign-in unfinished until the sleep event arrives.
    peer.holdPath("/session/user/logon");
    ASSERT_TRUE(c.m_session->logonGuest());
    ASSERT_TRUE(c.pump([&] { return !peer.commands("/session/user/logon").empty(); }));
    appEvent(c, BVSession::eventApplicationSleep);
    ASSERT_TRUE(c.pump([&] { return !c.m_session->isOpen() && !c.m_session->machine()->pathIsRun(); }));
    EXPECT_EQ(c.m_events->last(BVSession::eventSleep)->error, BVError::errorSessionSleep);
    // The open event is also how a failed sign-in is reported; its code tells that the sleep ended
    // it.
    EXPECT_EQ(c.m_events->last(BVSession::eventOpen)->error, BVError::errorSessionSleep);
}

TEST(SessionPaths, ASocketThatNeverConnectsFailsTheSignInWithConnection)
{
    BVPackPeer peer;
    BVRefusedPort refused;
    // A port of 0 means the reservation failed, and the rest of the test would prove nothing.
    ASSERT_NE(refused.port(), 0);
    BVSessionClient c(&peer);
    // The locator hands out a socket address that refuses every connection.
    std::string body = peer.locatorOk();
    std::string good = peer.proxySock();
    // The peer's socket address must occur in the locator body: if find() came back empty-handed,
    // replace() would throw.
    body.replace(body.find(good), good.size(), "ws://127.0.0.1:" + std::to_string(refused.port()) + "/ws");
    peer.locatorBody(body);
    ASSERT_TRUE(c.m_session->logonGuest());
    // Each refusal is in before the clock moves on: the attempts run out, not the time.
    ASSERT_TRUE(c.pumpConnects([&] { return c.m_events->has(BVSession::eventOpen); }, 2000));
    EXPECT_EQ(c.m_events->last(BVSession::eventOpen)->error, BVError::errorSessionConnection);
    EXPECT_EQ(c.m_events->last(BVSession::eventSocketConnect)->error, BVError::errorSessionConnection);
    // Five attempts are made before the sign-in gives up with the connection error.
    EXPECT_EQ(c.m_events->count(BVSession::eventSocketConnectTry), 5u);
    EXPECT_FALSE(c.m_session->isOpen());
}

// One row of the time-out table: how to start a path, which request the peer leaves unanswered,
// and the log lines that must result.
struct TimedOutCase {
    const char* name;
    bool signedIn;
    std::function<void(BVSessionClient&, BVPackPeer&)> start;
    const char* held; // the request the step waits for
    std::vector<std::string> lines;
};

TEST(SessionPaths, ATimeOutNamesThePathTheStepAndTheRequest)
{
    // The first case lets a single condition run out of its 25,000 ms, the second a whole path out
    // of its 15,000 ms. They also differ in channel: the logon waits on the server, the logout on
    // the proxy. An ASSERT inside a start function leaves only that function, not the test.
    const TimedOutCase cases[] = {
        {"a step runs out of its time", false,
         [](BVSessionClient& c, BVPackPeer&) { ASSERT_TRUE(c.m_session->logonGuest()); },
         "/session/user/logon",
         {"timeout 30001: condition 'ctLogonGuestQuery' of path 'ptLogonGuest' ran out of its 25000 ms (attempt 1)",
          "path 'ptLogonGuest' timed out waiting for the answer to server /session/user/logon"}},
        {"a path runs out of its time", true,
         [](BVSessionClient& c, BVPackPeer&) { ASSERT_TRUE(c.m_session->shutdown()); },
         "/session/user/logout",
         {"timeout 30001: path 'ptShutdown' ran out of its 15000 ms in condition 'ctLogoutQuery'",
          "path 'ptShutdown' timed out waiting for the answer to proxy /session/user/logout"}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        BVPackPeer peer;
        BVSessionClient c(&peer);
        if (k.signedIn) {
            ASSERT_TRUE(c.signInGuest());
            // With nothing else waiting for an answer, the request named in the log can only be
            // the held one.
            ASSERT_TRUE(c.settle());
        }
        // Set after the sign-in and before the start, so the hold is in place when the request is
        // sent.
        peer.holdPath(k.held);
        {
            Common::BVRuntime::Scope scope(c.m_rt.runtime());
            k.start(c, peer);
        }
        ASSERT_TRUE(c.pump([&] { return !peer.commands(k.held).empty(); }));
        // Only the machine's timers are left to wait for.
        for (int i = 0; i < 2000 && (c.m_session->machine()->pathIsRun() || c.m_session->isOpen()); ++i)
            c.step();
        ASSERT_FALSE(c.m_session->isOpen());
        // The log is read from this case's own client, so lines of the other case cannot match.
        std::string log = c.log();
        for (const auto& line : k.lines)
            EXPECT_NE(log.find(line), std::string::npos) << line;
    }
}

} // namespace
} // namespace BV::Test

namespace BV::Test {
namespace {

TEST(SessionPaths, TheCreateStepLinksTheDeviceOnceAndSendsThePushToken)
{
    BVPackPeer peer;
    auto& auth = peer.authPeer();
    BVPeer::Answer pushed;
    pushed.body = "<ok/>";
    // The push answer is prepared before the sign-in, because the create step sends the token
    // without further prompting.
    auth.answer("/social/push.php", pushed);
    BVSessionClient c(&peer);
    c.m_host->m_gcid = "G:42";
    c.m_host->m_token = "push-token-0123456789";
    ASSERT_TRUE(c.signInGuest());
    // Two links are expected, one for the device code and one for the gcid, plus one push request.
    ASSERT_TRUE(c.pump([&] { return peer.commands("/session/user/link").size() == 2 && auth.requests().size() == 1; }));
    // Each link is a proxy-kind request, so each leaves in a pack of its own.
    auto links = peer.commands("/session/user/link");
    EXPECT_NE(links[0].pack, links[1].pack);
    std::string quickFile = "user.link.quick." + Common::BVCommon::urlEncode(c.m_host->m_code);
    std::string gcidFile = "user.link.gcid." + Common::BVCommon::urlEncode("G:42");
    // The peer sees a request before the client has handled its answer, so the files written on
    // success need a wait of their own.
    ASSERT_TRUE(c.pump([&] {
        return c.m_host->readString(quickFile) == std::optional<std::string>("77") &&
               c.m_host->readString(gcidFile) == std::optional<std::string>("77");
    }));
    auto body = Common::BVData::bvDataFromString(auth.requests()[0].body);
    ASSERT_TRUE(body);
    EXPECT_EQ(body->attrStr("session.sid").value_or(""), BVPackPeer::kSid);
    // The token travels url-encoded inside the document and is decoded before comparing.
    EXPECT_EQ(Common::BVCommon::urlDecode(body->attrStr("user.token")), "push-token-0123456789");

    // Linked values are not sent again.
    ASSERT_TRUE(c.m_session->shutdown());
    ASSERT_TRUE(c.pump([&] { return !c.m_session->machine()->pathIsRun(); }));
    ASSERT_TRUE(c.signInGuest());
    ASSERT_TRUE(c.pump([&] { return !c.m_session->machine()->pathIsRun(); })); // the create step is over
    // Anything the client had queued before this request has reached the peer once it is answered,
    // so a count still at 2 proves that no link was sent again.
    ASSERT_TRUE(c.roundTrip(peer));
    EXPECT_EQ(peer.commands("/session/user/link").size(), 2u);
}

TEST(SessionPaths, AFailedLinkCountsUpBeforeItIsTriedAgain)
{
    BVPackPeer peer;
    // Each link request is answered with error 5. The host's gcid is empty here, so only the
    // device code is linked.
    peer.respond("/session/user/link", [](const BVPackPeer::Command& cmd) { return BVPackPeer::error(cmd, 5); });
    BVSessionClient c(&peer);
    std::string file = "user.link.quick." + Common::BVCommon::urlEncode(c.m_host->m_code);
    ASSERT_TRUE(c.signInGuest());
    // The first failure leaves -9 in the file, where a successful link would leave a positive
    // number.
    ASSERT_TRUE(c.pump([&] { return c.m_host->readString(file) == std::optional<std::string>("-9"); }));
    ASSERT_TRUE(c.m_session->shutdown());
    ASSERT_TRUE(c.pump([&] { return !c.m_session->machine()->pathIsRun(); }));
    ASSERT_TRUE(c.signInGuest());
    // The second sign-in only counts from -9 to -8 and sends nothing, so the peer still has the
    // single request of the first one.
    EXPECT_EQ(c.m_host->readString(file).value_or(""), "-8");
    EXPECT_EQ(peer.commands("/session/user/link").size(), 1u);
}

} // namespace
} // namespace BV::Test

namespace BV::Test {
namespace {

TEST(SessionPaths, ATimeOutRightAfterAFreezeIsAUserTimeout)
{
    BVPackPeer peer;
    BVSessionClient c(&peer);
    ASSERT_TRUE(c.signInGuest());
    ASSERT_TRUE(c.settle());
    // An unanswered request is what the time-out needs; it is sent without a receiver, as its
    // answer does not matter.
    peer.holdPath("/test/slow");
    {
        Common::BVRuntime::Scope scope(c.m_rt.runtime());
        ASSERT_TRUE(c.m_session->sendServer("/test/slow", Common::BVData::bvData("data"), nullptr, {}));
    }
    ASSERT_TRUE(c.pump([&] { return !peer.commands("/test/slow").empty(); }));
    // 24 s of ordinary passes, then one pass 12 s late: the device stalled.
    for (int i = 0; i < 1200; ++i)
        c.step(20);
    EXPECT_TRUE(c.m_session->isValid());
    c.step(12000);
    EXPECT_FALSE(c.m_session->isOpen());
    // The long gap between two passes makes this a time-out on the user's side, so the lost event
    // must not come.
    EXPECT_TRUE(c.m_events->has(BVSession::eventUserTimeout));
    EXPECT_FALSE(c.m_events->has(BVSession::eventLost));
}

TEST(SessionPaths, ASilentServerIsALostSession)
{
    BVPackPeer peer;
    BVSessionClient c(&peer);
    ASSERT_TRUE(c.signInGuest());
    ASSERT_TRUE(c.settle());
    // No ping for two minutes from the step that made the session ready (the settle above
    // may have taken more passes): still alive at 120,000 ms, lost after.
    const auto ready = c.m_events->last(BVSession::eventOpen);
    // Checked before use, because the recorded time of this event is the start of the two minutes.
    ASSERT_TRUE(ready);
    // Lands exactly on the limit, which still counts as alive; plain 20 ms steps could overshoot
    // it.
    c.stepTo(ready->at + 120000);
    EXPECT_TRUE(c.m_session->isValid());
    EXPECT_TRUE(c.m_session->isOpen());
    int steps = 0;
    // Allows at most ten passes, 200 ms past the limit, for the loss to be noticed.
    while (c.m_session->isOpen() && steps++ < 10)
        c.step(20);
    EXPECT_FALSE(c.m_session->isOpen());
    EXPECT_EQ(c.m_events->last(BVSession::eventLost)->error, BVError::errorSessionLost);
}

} // namespace
} // namespace BV::Test
