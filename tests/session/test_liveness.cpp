// Liveness of a signed-in session: answer, HTTP and ping time-outs with their boundaries, a
// freeze of the client against a real loss, the server's keep-alive and kick commands.

#include "tests/session/test_session_fixture.h"

#include "core/BVCallback.h"
#include "core/BVData.h"
#include "core/BVError.h"
#include "core/BVRuntime.h"
#include "session/BVSessionRequest.h"
#include "session/BVSocketPack.h"
#include "tests/support/BVPeerNet.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

namespace BV::Test {
namespace {

using Common::BVData;
using Common::BVError;
using Modules::BVSession;
using Modules::BVSessionRequest;

enum class Channel { server, proxy, http };

// A request that the peer never answers; returns the time it left the client.
int64_t sendUnanswered(BVSessionClient& c, BVPackPeer& peer, Channel channel)
{
    Common::BVRuntime::Scope scope(c.m_rt.runtime());
    auto& s = *c.m_session;
    if (channel == Channel::http) {
        BVPeer::Answer held;
        held.hold = true;
        peer.peer().answer("/slow", held);
        int64_t at = c.m_rt.now();
        EXPECT_TRUE(s.httpSend(peer.peer().httpUrl("/slow"), BVData::bvData("data"),
                               Common::BVCallback::bvCallback(nullptr, Common::BVAction())));
        return at;
    }
    peer.holdPath("/test/slow");
    auto request = BVSessionRequest::bvRequest("cmd_cts", "/test/slow", BVData::bvData("data"));
    if (channel == Channel::server)
        EXPECT_TRUE(s.sendServer(request));
    else
        EXPECT_TRUE(s.sendProxy(request, false));
    EXPECT_TRUE(c.pump([&] { return !peer.commands("/test/slow").empty(); }));
    return request->m_timeCmd;
}

struct TimeoutCase {
    Channel channel;
    int64_t after; // ms after the send at which one pass runs
    bool alive;
    const char* line;
};

TEST(Liveness, AnUnansweredRequestEndsTheSessionAtItsLimitNotBefore)
{
    const TimeoutCase cases[] = {
        {Channel::server, 34999, true, "timeout server /test/slow"},
        {Channel::server, 35000, false, "timeout server /test/slow"},
        {Channel::proxy, 34999, true, "timeout proxy /test/slow"},
        {Channel::proxy, 35000, false, "timeout proxy /test/slow"},
        {Channel::http, 49999, true, "timeout http "},
        {Channel::http, 50000, false, "timeout http "},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.line) + " after " + std::to_string(k.after));
        BVPackPeer peer;
        BVSessionClient c(&peer);
        ASSERT_TRUE(c.signInGuest());
        ASSERT_TRUE(c.settle());
        int64_t sent = sendUnanswered(c, peer, k.channel);
        ASSERT_GT(sent, 0);
        c.stepTo(sent + k.after);
        EXPECT_EQ(c.m_session->isValid(), k.alive);
        if (k.alive) {
            EXPECT_FALSE(c.m_events->has(BVSession::eventLost));
            continue;
        }
        c.pump([&] { return !c.m_session->machine()->pathIsRun(); });
        EXPECT_EQ(c.m_events->last(BVSession::eventLost)->error, BVError::errorSessionLost);
        EXPECT_FALSE(c.m_events->has(BVSession::eventUserTimeout));
        EXPECT_NE(c.log().find(k.line), std::string::npos);
        // The client can start over.
        ASSERT_TRUE(c.signInGuest());
    }
}

struct FreezeCase {
    const char* name;
    int64_t gap;       // ms between the pass before and the late pass
    int64_t lateAt;    // ms after the send of the late pass
    int64_t nextAfter; // ms after the late pass of the pass that finds the time-out (0: it finds it itself)
    bool userTimeout;
};

TEST(Liveness, ATimeOutDuringOrJustAfterAFreezeIsTheUsersNotALoss)
{
    const FreezeCase cases[] = {
        {"the frozen pass finds it", 12000, 36000, 0, true},
        {"a gap of 10,001 ms is a freeze", 10001, 36000, 0, true},
        {"a gap of 10,000 ms is none", 10000, 36000, 0, false},
        {"2,000 ms after the freeze", 12000, 33000, 2000, true},
        {"2,499 ms after the freeze", 12000, 33000, 2499, true},
        {"2,500 ms after the freeze", 12000, 33000, 2500, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        BVPackPeer peer;
        BVSessionClient c(&peer);
        ASSERT_TRUE(c.signInGuest());
        ASSERT_TRUE(c.settle());
        int64_t sent = sendUnanswered(c, peer, Channel::server);
        c.stepTo(sent + k.lateAt - k.gap);
        c.step(k.gap);
        if (k.nextAfter > 0) {
            EXPECT_TRUE(c.m_session->isValid());
            c.step(k.nextAfter);
        }
        c.pump([&] { return !c.m_session->isOpen() && !c.m_session->machine()->pathIsRun(); });
        EXPECT_FALSE(c.m_session->isOpen());
        std::string log = c.log();
        if (k.userTimeout) {
            EXPECT_TRUE(c.m_events->has(BVSession::eventUserTimeout));
            EXPECT_FALSE(c.m_events->has(BVSession::eventLost));
            EXPECT_NE(log.find("user is freezed"), std::string::npos);
        } else {
            EXPECT_FALSE(c.m_events->has(BVSession::eventUserTimeout));
            EXPECT_EQ(c.m_events->last(BVSession::eventLost)->error, BVError::errorSessionLost);
            EXPECT_EQ(log.find("user is freezed"), std::string::npos);
        }
        EXPECT_TRUE(c.m_events->has(BVSession::eventShutdown));
        EXPECT_TRUE(c.m_events->has(BVSession::eventClose));
        ASSERT_TRUE(c.signInGuest());
    }
}

// Pushes a ping and runs the one pass that takes it; returns that pass's time, once the
// pong's answer is in (an unanswered pong would time out on its own).
int64_t pingNow(BVSessionClient& c, BVPackPeer& peer, const std::string& value)
{
    EXPECT_TRUE(peer.push("/lobby/ping", "<timer value=\"" + value + "\"/>"));
    EXPECT_TRUE(c.takeFrame());
    int64_t at = c.m_rt.now();
    EXPECT_TRUE(c.settle());
    return at;
}

struct PingCase {
    const char* name;
    int64_t frozenAt; // ms after the ping of a pass 12 s late; 0: none
    int64_t at;       // ms after the ping of the pass looked at
    bool alive;
    bool userTimeout;
};

TEST(Liveness, TwoMinutesWithoutAPingEndTheSession)
{
    const PingCase cases[] = {
        {"exactly 120,000 ms is alive", 0, 120000, true, false},
        {"120,001 ms is lost", 0, 120001, false, false},
        {"a frozen pass is the user's", 110000, 122000, false, true},
        {"the freeze window does not apply", 119000, 121000, false, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        BVPackPeer peer;
        BVSessionClient c(&peer);
        ASSERT_TRUE(c.signInGuest());
        ASSERT_TRUE(c.settle());
        int64_t ping = pingNow(c, peer, "5000000001");
        ASSERT_TRUE(c.pump([&] { return !peer.commands("/lobby/pong").empty(); }));
        // The value is 64-bit and goes back as it came.
        EXPECT_NE(peer.commands("/lobby/pong")[0].text.find("<timer value=\"5000000001\"/>"), std::string::npos);
        if (k.frozenAt > 0) {
            c.stepTo(ping + k.frozenAt - 12000);
            c.step(12000);
            c.step(k.at - k.frozenAt);
        } else {
            c.stepTo(ping + k.at);
        }
        EXPECT_EQ(c.m_session->isValid(), k.alive);
        if (k.alive)
            continue;
        c.pump([&] { return !c.m_session->machine()->pathIsRun(); });
        EXPECT_NE(c.log().find("timeout ping " + std::to_string(k.at)), std::string::npos);
        EXPECT_EQ(c.m_events->has(BVSession::eventUserTimeout), k.userTimeout);
        EXPECT_EQ(c.m_events->has(BVSession::eventLost), !k.userTimeout);
    }
}

// How one loss comes about; each leaves the session lost exactly once.
struct LossCase {
    const char* name;
    std::function<void(BVSessionClient&, BVPackPeer&)> lose;
};

// Starts a sign-out whose logout the peer holds: the sign-out path runs when the loss comes.
void signOutHeld(BVSessionClient& c, BVPackPeer& peer)
{
    peer.holdPath("/session/user/logout");
    {
        Common::BVRuntime::Scope scope(c.m_rt.runtime());
        ASSERT_TRUE(c.m_session->shutdown());
    }
    ASSERT_TRUE(c.pump([&] { return !peer.commands("/session/user/logout").empty(); }));
}

void dropSocket(BVPackPeer& peer)
{
    ASSERT_TRUE(peer.peer().wsDrop(peer.peer().wsCount() - 1));
}

TEST(Liveness, OneLossIsReportedOnce)
{
    const LossCase cases[] = {
        {"ping time-out",
         [](BVSessionClient& c, BVPackPeer&) { c.stepTo(c.m_rt.now() + 120020); }},
        {"ping time-out during a sign-out",
         [](BVSessionClient& c, BVPackPeer& peer) {
             int64_t ready = c.m_rt.now();
             c.stepTo(ready + 110000);
             signOutHeld(c, peer);
             c.stepTo(ready + 120020);
         }},
        {"socket lost during a sign-out",
         [](BVSessionClient& c, BVPackPeer& peer) {
             signOutHeld(c, peer);
             dropSocket(peer);
         }},
        {"reconnect refused",
         [](BVSessionClient& c, BVPackPeer& peer) {
             peer.peer().wsRefuse(true);
             dropSocket(peer);
             ASSERT_TRUE(c.pumpConnects([&] { return c.m_events->has(BVSession::eventLost); }, 3000));
         }},
        {"restore refused with an error",
         [](BVSessionClient&, BVPackPeer& peer) {
             peer.respond("/session/user/wake",
                          [](const BVPackPeer::Command& cmd) { return BVPackPeer::error(cmd, 5); });
             dropSocket(peer);
         }},
        {"restore refused by closing the connection",
         [](BVSessionClient& c, BVPackPeer& peer) {
             peer.holdPath("/session/user/wake");
             dropSocket(peer);
             ASSERT_TRUE(c.pump([&] { return !peer.commands("/session/user/wake").empty(); }, 2000));
             dropSocket(peer);
         }},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        BVPackPeer peer;
        BVSessionClient c(&peer);
        ASSERT_TRUE(c.signInGuest());
        ASSERT_TRUE(c.settle());
        c.m_events->clear();
        k.lose(c, peer);
        ASSERT_TRUE(c.pump([&] { return !c.m_session->isOpen() && !c.m_session->machine()->pathIsRun(); }, 2000));
        EXPECT_EQ(c.m_events->count(BVSession::eventLost), 1u);
        EXPECT_EQ(c.m_events->last(BVSession::eventLost)->error, BVError::errorSessionLost);
        EXPECT_EQ(c.m_events->count(BVSession::eventClose), 1u);
        EXPECT_FALSE(c.m_events->has(BVSession::eventRestore));
    }
}

TEST(Liveness, EachPingMovesTheDeadlineOn)
{
    BVPackPeer peer;
    BVSessionClient c(&peer);
    ASSERT_TRUE(c.signInGuest());
    ASSERT_TRUE(c.settle());
    int64_t last = 0;
    for (int i = 0; i < 3; ++i) {
        last = pingNow(c, peer, std::to_string(i));
        c.stepTo(last + 100000);
        ASSERT_TRUE(c.m_session->isValid()) << i;
    }
    EXPECT_EQ(peer.commands("/lobby/pong").size(), 3u);
    c.stepTo(last + 120020);
    EXPECT_FALSE(c.m_session->isValid());
}

TEST(Liveness, TheSocketSendsKeepAlivePingsOnItsOwn)
{
    BVPackPeer peer;
    auto settings = BVPeerNet::quick();
    settings.pingPeriodMs = 20;
    BVSessionClient c(&peer, settings);
    ASSERT_TRUE(c.signInGuest());
    size_t conn = peer.peer().wsCount() - 1;
    EXPECT_TRUE(peer.peer().waitWsPings(conn, 3, 5000));
    EXPECT_TRUE(c.m_session->isValid());
}

struct KickCase {
    const char* path;
    const char* event;
    bool staysOpen;
};

TEST(Liveness, KickCommandsOfTheServer)
{
    const KickCase cases[] = {
        {"/lobby/user_ban", BVSession::eventUserBan, true},
        {"/chat/global_message", BVSession::eventMessage, true},
        {"/lobby/user_block", BVSession::eventBlock, false},
        {"/lobby/user_kill", BVSession::eventUserKill, false},
        {"/lobby/lobby_drop", BVSession::eventUserDrop, false},
        {"/lobby/lobby_timeout", BVSession::eventUserTimeout, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.path);
        BVPackPeer peer;
        BVSessionClient c(&peer);
        ASSERT_TRUE(c.signInGuest());
        ASSERT_TRUE(c.settle());
        c.m_events->clear();
        ASSERT_TRUE(peer.push(k.path, "<text value=\"hello\"/>"));
        ASSERT_TRUE(c.pump([&] { return c.m_events->has(k.event); }));
        auto item = *c.m_events->last(k.event);
        EXPECT_EQ(item.error, 0);
        for (int i = 0; i < 20; ++i)
            c.step();
        c.pump([&] { return !c.m_session->machine()->pathIsRun(); });
        EXPECT_EQ(c.m_session->isValid(), k.staysOpen);
        EXPECT_FALSE(c.m_events->has(BVSession::eventLost));
        if (std::string(k.event) == BVSession::eventMessage) {
            // The listeners get the command element itself.
            auto data = std::dynamic_pointer_cast<BVData>(item.data);
            ASSERT_TRUE(data);
            EXPECT_EQ(data->attrStr("text.value").value_or(""), "hello");
        }
        if (!k.staysOpen) {
            EXPECT_TRUE(c.m_events->has(BVSession::eventShutdown));
            EXPECT_TRUE(c.m_events->has(BVSession::eventClose));
            ASSERT_TRUE(c.signInGuest());
        }
    }
}

TEST(Liveness, AKickCommandCarryingAnErrorIsALostSession)
{
    for (const char* path : {"/lobby/user_ban", "/lobby/user_kill", "/lobby/lobby_drop", "/chat/global_message"}) {
        SCOPED_TRACE(path);
        BVPackPeer peer;
        BVSessionClient c(&peer);
        ASSERT_TRUE(c.signInGuest());
        ASSERT_TRUE(c.settle());
        ASSERT_TRUE(peer.send(std::string("<cmd_stc path=\"") + path + "\" error=\"7\"/>"));
        ASSERT_TRUE(c.pump([&] { return !c.m_session->isOpen() && !c.m_session->machine()->pathIsRun(); }));
        EXPECT_EQ(c.m_events->last(BVSession::eventLost)->error, BVError::errorSessionLost);
        EXPECT_FALSE(c.m_events->has(BVSession::eventUserBan));
        EXPECT_FALSE(c.m_events->has(BVSession::eventUserKill));
        EXPECT_FALSE(c.m_events->has(BVSession::eventMessage));
    }
}

TEST(Liveness, AKillWhileTheSessionWakesIsIgnored)
{
    BVPackPeer peer;
    BVSessionClient c(&peer);
    ASSERT_TRUE(c.signInGuest());
    ASSERT_TRUE(c.settle());
    c.appEvent(BVSession::eventApplicationSleep);
    ASSERT_TRUE(c.pump([&] { return c.m_session->isSleep() && !c.m_session->machine()->pathIsRun(); }));
    peer.holdPath("/session/user/wake");
    c.appEvent(BVSession::eventApplicationWake);
    ASSERT_TRUE(c.pump([&] { return !peer.commands("/session/user/wake").empty(); }));
    ASSERT_TRUE(c.m_session->machine()->pathIsRun(BVSession::m_ptWake));
    ASSERT_TRUE(peer.push("/lobby/user_kill", ""));
    ASSERT_TRUE(c.readThrough(peer));
    EXPECT_FALSE(c.m_events->has(BVSession::eventUserKill));
    EXPECT_TRUE(c.m_session->machine()->pathIsRun(BVSession::m_ptWake));
    ASSERT_TRUE(peer.send(BVPackPeer::ok(peer.commands("/session/user/wake")[0])));
    ASSERT_TRUE(c.pump([&] { return c.m_session->isValid() && !c.m_session->machine()->pathIsRun(); }));
    EXPECT_FALSE(c.m_events->has(BVSession::eventUserKill));
}

} // namespace
} // namespace BV::Test
