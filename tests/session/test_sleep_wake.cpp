// Sleep and wake of a signed-in session from the application's pause and resume: the socket
// and the queues on sleep, the proxy on wake, and a sleep or refusal while waking; logout.

#include "tests/session/test_session_fixture.h"

#include "core/BVCallback.h"
#include "core/BVData.h"
#include "core/BVError.h"
#include "core/BVRuntime.h"

#include <gtest/gtest.h>

namespace BV::Test {
namespace {

using Common::BVData;
using Common::BVError;
using Modules::BVSession;

using Counter = BVAnswerCounter;

// Tells that no path is in progress on the session's state machine. The waits below pair it with a
// state check, since the state alone doesn't say that the path leading there has finished.
bool idle(BVSessionClient& c)
{
    return !c.m_session->machine()->pathIsRun();
}

// Returns false if the pump gives up first. For a session already asleep the condition holds from
// the start, which is how the repeated sleep further down can pass.
bool sleepNow(BVSessionClient& c)
{
    c.appEvent(BVSession::eventApplicationSleep);
    return c.pump([&] { return c.m_session->isSleep() && idle(c); });
}

// Waits for a valid session, not just for the end of sleep, so callers can go on using it at once.
// It also succeeds on a session that is already awake; a test that expects the wake to be refused
// or interrupted must post the event itself.
bool wakeNow(BVSessionClient& c)
{
    c.appEvent(BVSession::eventApplicationWake);
    return c.pump([&] { return c.m_session->isValid() && idle(c); });
}

TEST(SleepWake, SleepClosesTheSocketAndDropsWhatWasPendingUnanswered)
{
    BVPackPeer peer;
    BVSessionClient c(&peer);
    ASSERT_TRUE(c.signInGuest());
    ASSERT_TRUE(c.settle());
    auto counter = std::make_shared<Counter>();
    counter->create();
    ASSERT_TRUE(c.sendHeld(peer, "/test/pending", counter));
    // The newest connection has the highest index. It is noted before the sleep because the later
    // wake opens another one.
    size_t conn = peer.peer().wsCount() - 1;
    // Taken before the sleep, so that an equal count afterwards shows the sleep itself sent
    // nothing.
    size_t packs = peer.packCount();

    ASSERT_TRUE(sleepNow(c));
    EXPECT_TRUE(peer.peer().waitWsEnded(conn, 5000));
    EXPECT_FALSE(c.m_session->socket());
    EXPECT_FALSE(c.m_session->isConnect());
    // The counts are unsigned, so the sum is zero only if each of the three is zero.
    EXPECT_EQ(c.m_session->serverQueryCount() + c.m_session->serverTableCount() + c.m_session->serverWaitCount(), 0u);
    EXPECT_EQ(peer.packCount(), packs); // the server is not told
    // Sleep gives up the connection but keeps the sign-in: the session stays open under the same
    // user id, and the wake needs no new logon.
    EXPECT_TRUE(c.m_session->isOpen());
    EXPECT_EQ(c.m_session->id(), BVPackPeer::kUser);
    EXPECT_FALSE(c.m_session->isExpire());
    {
        // Asleep, nothing can be sent.
        Common::BVRuntime::Scope scope(c.m_rt.runtime());
        EXPECT_FALSE(c.m_session->sendServer("/test/asleep", BVData::bvData("data"), counter,
                                             Common::BVAction::of(&Counter::onAnswer)));
    }
    // Time asleep is neither a freeze nor a time-out.
    c.m_rt.clock().advance(100000);
    // The clock jumps in one go; these steps give the session the chance to react to the jump.
    // Without them the next check would prove nothing.
    c.step(20);
    EXPECT_TRUE(c.m_session->isOpen());

    ASSERT_TRUE(wakeNow(c));
    ASSERT_TRUE(c.settle());
    // Checked after the wake has settled, so a late callback would have been seen. The same
    // counter went to the held request and to the one refused while asleep, so zero means that
    // neither got a callback, not even one with an error.
    EXPECT_EQ(counter->m_calls, 0);
    EXPECT_FALSE(c.m_events->has(BVSession::eventLost));
    EXPECT_FALSE(c.m_events->has(BVSession::eventUserTimeout));
}

TEST(SleepWake, WakeConnectsToTheProxyTheSessionHad)
{
    BVPackPeer peer;
    // Two proxies on the peer, told apart by the socket path.
    std::string body = peer.locatorOk();
    // Must match the peer's own locator text character for character, or the search below finds
    // nothing and the replacement has no valid position; hence the assertion between them.
    std::string one = "<proxy cgi=\"" + peer.proxyHttp() + "\" sock=\"" + peer.proxySock() + "\"/>";
    std::string two = "<proxy cgi=\"" + peer.peer().httpUrl("/proxy2") + "\" sock=\"" + peer.peer().wsUrl("/ws2") + "\"/>";
    ASSERT_NE(body.find(one), std::string::npos);
    body.replace(body.find(one), one.size(), one + two);
    peer.locatorBody(body);
    BVSessionClient c(&peer);
    ASSERT_TRUE(c.signInGuest());
    ASSERT_EQ(c.m_session->proxyListSock().size(), 2u);
    // The path shows which proxy the peer was really reached through, independently of the id the
    // session reports.
    std::string path = peer.peer().ws(peer.peer().wsCount() - 1).path;
    int32_t proxy = c.m_session->proxyId();
    // One round could hit the right proxy by luck. If a wake picked one of the two at random, five
    // matches in a row would have a chance of 1 in 32.
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(sleepNow(c));
        ASSERT_TRUE(wakeNow(c));
        EXPECT_EQ(c.m_session->proxyId(), proxy);
        EXPECT_EQ(peer.peer().ws(peer.peer().wsCount() - 1).path, path);
    }
    // Five wakes against a single logon show that each round resumed the session instead of
    // signing in again.
    EXPECT_EQ(peer.commands("/session/user/wake").size(), 5u);
    EXPECT_EQ(peer.commands("/session/user/logon").size(), 1u);
}

TEST(SleepWake, ASleepWhileWakingFailsTheWakeAndStaysAsleep)
{
    BVPackPeer peer;
    BVSessionClient c(&peer);
    ASSERT_TRUE(c.signInGuest());
    ASSERT_TRUE(sleepNow(c));
    // With the answer held back the wake can't complete, so the sleep is certain to arrive in the
    // middle of it.
    peer.holdPath("/session/user/wake");
    // Removes the events of the first sleep; the sleep event checked below must come from the
    // second.
    c.m_events->clear();
    c.appEvent(BVSession::eventApplicationWake);
    // The sleep may be posted only after the wake command has reached the peer, otherwise it could
    // overtake the stage under test.
    ASSERT_TRUE(c.pump([&] { return !peer.commands("/session/user/wake").empty(); }));
    c.appEvent(BVSession::eventApplicationSleep);
    ASSERT_TRUE(c.pump([&] { return c.m_session->isSleep() && idle(c) && !c.m_session->socket(); }));
    EXPECT_EQ(c.m_events->last(BVSession::eventWake)->error, BVError::errorSessionSleepWhileWake);
    EXPECT_FALSE(c.m_events->has(BVSession::eventExpire));
    EXPECT_FALSE(c.m_events->has(BVSession::eventClose));
    EXPECT_EQ(c.m_events->last(BVSession::eventSleep)->error, 0);
    EXPECT_TRUE(c.m_session->isOpen());
    EXPECT_EQ(c.m_session->id(), BVPackPeer::kUser);

    peer.answerPath("/session/user/wake");
    ASSERT_TRUE(wakeNow(c));
    // The failed wake is still in the record; the last entry is the one from this second attempt.
    EXPECT_EQ(c.m_events->last(BVSession::eventWake)->error, 0);
}

TEST(SleepWake, AWakeTheServerRefusesExpiresTheSession)
{
    BVPackPeer peer;
    peer.respond("/session/user/wake", [](const BVPackPeer::Command& cmd) { return BVPackPeer::error(cmd, 4); });
    BVSessionClient c(&peer);
    ASSERT_TRUE(c.signInGuest());
    ASSERT_TRUE(sleepNow(c));
    c.m_events->clear();
    c.appEvent(BVSession::eventApplicationWake);
    // Waits for the session to close, because a refused wake doesn't reach the valid state that
    // wakeNow waits for.
    ASSERT_TRUE(c.pump([&] { return !c.m_session->isOpen() && idle(c); }));
    EXPECT_EQ(c.m_events->last(BVSession::eventWake)->error, BVError::errorSessionWake);
    EXPECT_EQ(c.m_events->last(BVSession::eventExpire)->error, BVError::errorSessionWake);
    EXPECT_TRUE(c.m_events->has(BVSession::eventShutdown));
    EXPECT_TRUE(c.m_events->has(BVSession::eventClose));
    EXPECT_FALSE(c.m_session->socket());
    // Takes the refusal off again; the sign-in then shows that the same session object can be used
    // after it expired.
    peer.respond("/session/user/wake", nullptr);
    ASSERT_TRUE(c.signInGuest());
}

TEST(SleepWake, NothingToShutDownWhileAsleepOrClosed)
{
    BVPackPeer peer;
    BVSessionClient c(&peer);
    {
        Common::BVRuntime::Scope scope(c.m_rt.runtime());
        // Nobody has signed in yet, so there is no session to end and the call reports that it
        // started nothing.
        EXPECT_FALSE(c.m_session->shutdown());
    }
    ASSERT_TRUE(c.signInGuest());
    ASSERT_TRUE(sleepNow(c));
    {
        Common::BVRuntime::Scope scope(c.m_rt.runtime());
        EXPECT_FALSE(c.m_session->shutdown());
    }
    EXPECT_TRUE(c.m_session->isSleep());
    // A second sleep changes nothing; a wake without a sleep neither.
    ASSERT_TRUE(sleepNow(c));
    ASSERT_TRUE(wakeNow(c));
    size_t wakes = peer.commands("/session/user/wake").size();
    c.appEvent(BVSession::eventApplicationWake);
    EXPECT_TRUE(idle(c)); // the wake is turned down at once
    // A full exchange with the server after the turned-down wake: a wake command sent by mistake
    // would have arrived by now, so the count below is meaningful.
    ASSERT_TRUE(c.roundTrip(peer));
    EXPECT_EQ(peer.commands("/session/user/wake").size(), wakes);
    EXPECT_TRUE(c.m_session->isValid());
}

TEST(SleepWake, ALogoutWithoutAnswerEndsAsLostAfterFifteenSeconds)
{
    BVPackPeer peer;
    BVSessionClient c(&peer);
    ASSERT_TRUE(c.signInGuest());
    ASSERT_TRUE(c.settle());
    peer.holdPath("/session/user/logout");
    // The shutdown events are collected and compared as a whole list later, so earlier ones must
    // not be in it.
    c.m_events->clear();
    {
        Common::BVRuntime::Scope scope(c.m_rt.runtime());
        ASSERT_TRUE(c.m_session->shutdown());
    }
    // Read from the runtime's clock, the one the steps below move, and not from real time.
    int64_t from = c.m_rt.now();
    ASSERT_TRUE(c.pump([&] { return !peer.commands("/session/user/logout").empty(); }));
    // Only the path's timer is left to wait for.
    for (int i = 0; i < 1000 && !c.m_events->has(BVSession::eventLost); ++i)
        c.step();
    ASSERT_TRUE(c.m_events->has(BVSession::eventLost));
    // A lower bound only: the loss must not be reported before the full fifteen seconds, while the
    // step that notices it may come a little later.
    EXPECT_GE(c.m_rt.now() - from, 15000);
    // The path's end reports its time-out before the close step reports the shutdown itself.
    std::vector<int64_t> shutdowns;
    for (const auto& item : c.m_events->m_items)
        if (item.name == BVSession::eventShutdown)
            shutdowns.push_back(item.error);
    EXPECT_EQ(shutdowns, (std::vector<int64_t>{BVError::errorStateMachineTimeout, 0}));
    EXPECT_EQ(c.m_events->last(BVSession::eventLost)->error, BVError::errorSessionLost);
    ASSERT_TRUE(c.pump([&] { return !c.m_session->isOpen() && idle(c); }));
    EXPECT_FALSE(c.m_session->socket());
    peer.peer().release("/proxy");
    peer.answerPath("/session/user/logout");
    ASSERT_TRUE(c.signInGuest());
}

} // namespace
} // namespace BV::Test
