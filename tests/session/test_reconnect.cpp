// Recovery of a signed-in session whose WebSocket is lost: reconnect and restore, or the
// end as lost when the peer refuses, and a socket loss during a sign-in.

#include "tests/session/test_session_fixture.h"

#include "core/BVCallback.h"
#include "core/BVData.h"
#include "core/BVError.h"
#include "core/BVRuntime.h"
#include "session/BVSessionRequest.h"
#include "tests/support/BVPeerNet.h"

#include <gtest/gtest.h>

namespace BV::Test {
namespace {

using Common::BVData;
using Common::BVError;
using Modules::BVSession;
using Modules::BVSessionRequest;

// Whether `want` appears in `names` in this order (other names may come between).
bool inOrder(const std::vector<std::string>& names, const std::vector<std::string>& want)
{
    // i counts how many wanted names were found so far. With names {A, X, B} and want {A, B} it
    // goes to 1 at A, stays at X and reaches 2 at B, which is a match. With names {B, A} it ends
    // at 1, which is none. An empty want always matches.
    size_t i = 0;
    for (const auto& n : names)
        if (i < want.size() && n == want[i])
            ++i;
    return i == want.size();
}

using Counter = BVAnswerCounter;

// Three ways to lose the socket: without a close frame, with an error close, and with an orderly
// close.
enum class Fault { drop, abnormalClose, normalClose };

bool fault(BVPeer& peer, Fault f)
{
    // Picks the newest connection, which is the one the client is using. At least one must have
    // been opened, since 0 - 1 would wrap around in size_t.
    size_t conn = peer.wsCount() - 1;
    switch (f) {
    case Fault::drop:
        return peer.wsDrop(conn);
    case Fault::abnormalClose:
        return peer.wsClose(conn, 1011, "internal error");
    case Fault::normalClose:
        return peer.wsClose(conn, 1000, "bye");
    }
    // Reached only for a value outside the enum. It keeps every path returning a result.
    return false;
}

TEST(Reconnect, ALostConnectionIsReconnectedAndTheSessionRestored)
{
    // Even the orderly close with 1000 counts as a loss here, because the session did not ask for
    // it. All three must recover alike.
    const std::pair<Fault, const char*> cases[] = {
        {Fault::drop, "dropped"}, {Fault::abnormalClose, "closed with 1011"}, {Fault::normalClose, "closed with 1000"}};
    for (auto [f, name] : cases) {
        SCOPED_TRACE(name);
        // Peer and client are new for each case, so sockets, ids and recorded events do not carry
        // over from the one before.
        BVPackPeer peer;
        BVSessionClient c(&peer);
        ASSERT_TRUE(c.signInGuest());
        ASSERT_TRUE(c.settle());
        auto counter = std::make_shared<Counter>();
        counter->create();
        // Leaves one request without an answer at the moment of the loss. The same counter later
        // takes the answer to a new request, so a late call for this one would show up in its
        // count.
        ASSERT_TRUE(c.sendHeld(peer, "/test/pending", counter));
        size_t sockets = peer.peer().wsCount();
        // Drops what the sign-in recorded. Otherwise the wait for eventOpen and the checks that
        // some events are absent would see old entries.
        c.m_events->clear();

        ASSERT_TRUE(fault(peer.peer(), f));
        ASSERT_TRUE(c.pump([&] { return c.m_events->has(BVSession::eventOpen); }, 2000));
        EXPECT_TRUE(inOrder(c.m_events->names(),
                            {BVSession::eventDisconnectTry, BVSession::eventSocketDisconnect, BVSession::eventDisconnect,
                             BVSession::eventReconnectTry, BVSession::eventSocketReconnectTry,
                             BVSession::eventSocketReconnect, BVSession::eventRestore, BVSession::eventOpen}));
        // The socket's event carries the connection error, while the session's own eventDisconnect
        // ends with 0: the disconnect step itself went well, and recovery goes on from there.
        EXPECT_EQ(c.m_events->last(BVSession::eventSocketDisconnect)->error, BVError::errorSessionConnection);
        EXPECT_EQ(c.m_events->last(BVSession::eventDisconnect)->error, 0);
        EXPECT_EQ(c.m_events->last(BVSession::eventOpen)->error, 0);
        EXPECT_FALSE(c.m_events->has(BVSession::eventLost));
        EXPECT_FALSE(c.m_events->has(BVSession::eventLocation));
        EXPECT_TRUE(c.m_session->isValid());
        // User and sid are the ones from before the loss, and exactly one more socket was opened,
        // so this is the old session and not a new sign-in.
        EXPECT_EQ(c.m_session->id(), BVPackPeer::kUser);
        EXPECT_EQ(c.m_session->sid(), BVPackPeer::kSid);
        EXPECT_EQ(peer.peer().wsCount(), sockets + 1);

        // The restore goes over the new socket with the kept identity.
        auto wake = peer.commands("/session/user/wake");
        ASSERT_EQ(wake.size(), 1u);
        EXPECT_EQ(wake[0].kind, "cmd_ctr");
        EXPECT_NE(wake[0].text.find(std::string("sid=\"") + BVPackPeer::kSid + "\""), std::string::npos);
        EXPECT_NE(wake[0].text.find("<user id=\"77\"/>"), std::string::npos);

        // What was pending at the loss is dropped, not answered; new requests work.
        {
            Common::BVRuntime::Scope scope(c.m_rt.runtime());
            ASSERT_TRUE(c.m_session->sendServer("/test/after", BVData::bvData("data"), counter,
                                                Common::BVAction::of(&Counter::onAnswer)));
        }
        ASSERT_TRUE(c.pump([&] { return counter->m_calls > 0; }));
        EXPECT_EQ(counter->m_calls, 1); // the answer to the new request only
        EXPECT_TRUE(c.settle());
        EXPECT_TRUE(c.m_session->isValid());
    }
}

TEST(Reconnect, APeerThatRefusesEndsTheSessionAsLostWithinTheLimit)
{
    BVPackPeer peer;
    BVSessionClient c(&peer);
    ASSERT_TRUE(c.signInGuest());
    ASSERT_TRUE(c.settle());
    c.m_events->clear();
    // Set before the drop so that the very first attempt already meets a refusal.
    peer.peer().wsRefuse(true);
    int64_t from = c.m_rt.now();
    ASSERT_TRUE(fault(peer.peer(), Fault::drop));
    // Each refusal is in before the clock moves on, so the attempts run out before the
    // reconnect's own limit.
    ASSERT_TRUE(c.pumpConnects([&] { return c.m_events->has(BVSession::eventLost); }, 3000));
    int64_t took = c.m_rt.now() - from;
    // The limit for the whole recovery is 25000, with 200 allowed for the length of the passes.
    // The planned waits add up to 1000 + 5 * 2500 = 13500, so the attempts run out well before it.
    EXPECT_LE(took, 25000 + 200);
    // Six attempts, the first a second after the loss, each later one two and a half seconds
    // after the one before failed.
    auto tries = c.m_events->times(BVSession::eventSocketReconnectTry);
    auto fails = c.m_events->times(BVSession::eventSocketReconnect);
    ASSERT_EQ(tries.size(), 6u);
    ASSERT_EQ(fails.size(), 6u);
    auto disconnect = c.m_events->times(BVSession::eventDisconnectTry);
    ASSERT_EQ(disconnect.size(), 1u);
    // The first delay is measured from the start of the disconnect. The lower bound is strict, and
    // the upper one leaves 100 for the pass in which the timer is noticed.
    EXPECT_GE(tries[0] - disconnect[0], 1000);
    EXPECT_LE(tries[0] - disconnect[0], 1000 + 100);
    // Starts at 1 because attempt i is compared with the failure of attempt i - 1. The wait runs
    // from that failure and not from the start of the attempt, so a slow refusal does not shorten
    // it.
    for (size_t i = 1; i < tries.size(); ++i) {
        EXPECT_GE(tries[i] - fails[i - 1], 2500) << i;
        EXPECT_LE(tries[i] - fails[i - 1], 2500 + 100) << i;
    }
    EXPECT_EQ(c.m_events->count(BVSession::eventSocketReconnect), 6u);
    // The error changes on its way up: the socket attempt and the reconnect both report the
    // connection error, and the session then ends with errorSessionLost.
    EXPECT_EQ(c.m_events->last(BVSession::eventSocketReconnect)->error, BVError::errorSessionConnection);
    EXPECT_EQ(c.m_events->last(BVSession::eventReconnect)->error, BVError::errorSessionConnection);
    EXPECT_EQ(c.m_events->last(BVSession::eventLost)->error, BVError::errorSessionLost);
    EXPECT_TRUE(inOrder(c.m_events->names(), {BVSession::eventReconnect, BVSession::eventLost, BVSession::eventShutdown,
                                              BVSession::eventClose}));
    // eventLost comes before the shutdown is finished, so the final state can be checked only once
    // the session is closed and its machine has stopped.
    ASSERT_TRUE(c.pump([&] { return !c.m_session->isOpen() && !c.m_session->machine()->pathIsRun(); }));
    EXPECT_FALSE(c.m_events->has(BVSession::eventRestore));
    EXPECT_EQ(c.m_session->id(), 0);
    EXPECT_FALSE(c.m_session->socket());

    peer.peer().wsRefuse(false);
    // The same client object must be able to sign in again after a lost session.
    ASSERT_TRUE(c.signInGuest());
}

TEST(Reconnect, AReconnectThatHangsIsGivenUpAfterTwentyFiveSeconds)
{
    BVPackPeer peer;
    auto settings = BVPeerNet::quick();
    settings.connectTimeoutMs = 60000; // the client's own limit must not come first
    BVSessionClient c(&peer, settings);
    ASSERT_TRUE(c.signInGuest());
    ASSERT_TRUE(c.settle());
    c.m_events->clear();
    // The upgrade request is taken and never answered.
    BVPeer::Answer held;
    held.hold = true;
    peer.peer().answer("/ws", held);
    ASSERT_TRUE(fault(peer.peer(), Fault::drop));
    // The upgrade request has reached the peer and is being held, so the attempt is really hanging
    // before the clock is moved on.
    ASSERT_TRUE(c.pump([&] { return peer.peer().heldCount() == 1; }));
    // Only the timers are left to wait for.
    for (int i = 0; i < 2000 && !c.m_events->has(BVSession::eventLost); ++i)
        c.step();
    // The loop above also ends when its 2000 passes are used up, so the event has to be checked
    // here.
    ASSERT_TRUE(c.m_events->has(BVSession::eventLost));
    auto disconnect = c.m_events->times(BVSession::eventDisconnectTry);
    auto reconnect = c.m_events->times(BVSession::eventReconnectTry);
    ASSERT_EQ(reconnect.size(), 1u);
    // Measured from the start of the reconnect and not from the loss, because the limit belongs to
    // that step.
    int64_t took = c.m_events->times(BVSession::eventReconnect).back() - reconnect[0];
    EXPECT_GE(took, 25000);
    EXPECT_LE(took, 25000 + 100);
    // A hanging attempt uses up the whole limit, so no second one is started. The error is
    // therefore the state machine's timeout and not the connection error of a refusal.
    EXPECT_EQ(c.m_events->count(BVSession::eventSocketReconnectTry), 1u);
    EXPECT_EQ(c.m_events->last(BVSession::eventReconnect)->error, BVError::errorStateMachineTimeout);
    EXPECT_EQ(c.m_events->last(BVSession::eventLost)->error, BVError::errorSessionLost);
    EXPECT_FALSE(disconnect.empty());
    ASSERT_TRUE(c.pump([&] { return !c.m_session->isOpen() && !c.m_session->machine()->pathIsRun(); }));

    // The hold on /ws has to be lifted before the next sign-in, which needs its own upgrade
    // answered.
    peer.peer().handle("/ws", nullptr);
    peer.peer().release("/ws");
    ASSERT_TRUE(c.signInGuest());
}

TEST(Reconnect, ARestoreTheServerRefusesIsALostSession)
{
    BVPackPeer peer;
    // The socket itself comes back in this test. Only the wake command sent over it fails.
    peer.respond("/session/user/wake", [](const BVPackPeer::Command& cmd) { return BVPackPeer::error(cmd, 5); });
    BVSessionClient c(&peer);
    ASSERT_TRUE(c.signInGuest());
    ASSERT_TRUE(c.settle());
    c.m_events->clear();
    ASSERT_TRUE(fault(peer.peer(), Fault::drop));
    ASSERT_TRUE(c.pump([&] { return c.m_events->has(BVSession::eventLost); }, 2000));
    // The reconnect reports errorSessionRestore, not the server's own code 5, which sets this
    // apart from a failed connection. There is no second try at restoring.
    EXPECT_EQ(c.m_events->last(BVSession::eventReconnect)->error, BVError::errorSessionRestore);
    EXPECT_EQ(c.m_events->last(BVSession::eventLost)->error, BVError::errorSessionLost);
    ASSERT_TRUE(c.pump([&] { return !c.m_session->isOpen() && !c.m_session->machine()->pathIsRun(); }));
    EXPECT_FALSE(c.m_events->has(BVSession::eventRestore));
}

TEST(Reconnect, ASocketLostDuringASignInEndsItAtOnce)
{
    BVPackPeer peer;
    BVSessionClient c(&peer);
    peer.holdPath("/session/user/logon");
    {
        Common::BVRuntime::Scope scope(c.m_rt.runtime());
        ASSERT_TRUE(c.m_session->logonGuest());
    }
    // The logon command has arrived and stays unanswered, so the drop falls in the middle of the
    // sign-in.
    ASSERT_TRUE(c.pump([&] { return !peer.commands("/session/user/logon").empty(); }));
    ASSERT_TRUE(fault(peer.peer(), Fault::drop));
    // eventOpen also reports a sign-in that failed, so its arrival alone is no success. The error
    // it carries is checked below.
    ASSERT_TRUE(c.pump([&] { return c.m_events->has(BVSession::eventOpen); }));
    EXPECT_EQ(c.m_events->last(BVSession::eventLost)->error, BVError::errorSessionLost);
    EXPECT_EQ(c.m_events->last(BVSession::eventOpen)->error, 3);
    EXPECT_EQ(c.m_events->last(BVSession::eventCreate)->error, 3);
    // There is no restored identity to return to yet, so neither the disconnect nor the reconnect
    // path may start.
    EXPECT_FALSE(c.m_events->has(BVSession::eventDisconnectTry));
    EXPECT_FALSE(c.m_events->has(BVSession::eventReconnectTry));
    ASSERT_TRUE(c.pump([&] { return !c.m_session->isOpen() && !c.m_session->machine()->pathIsRun(); }));

    // Ends the hold on the logon, without which the second sign-in would wait as the first one
    // did.
    peer.answerPath("/session/user/logon");
    ASSERT_TRUE(c.signInGuest());
}

} // namespace
} // namespace BV::Test
