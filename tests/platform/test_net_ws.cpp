#include "platform/net/BVNetService.h"
#include "platform/net/BVNetWebSocket.h"
#include "tests/support/BVPeerMailbox.h"
#include "tests/support/BVPeerNet.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>

using namespace BV::Platform;
using BV::Test::BVPeer;
using BV::Test::BVPeerMailbox;
using BV::Test::BVPeerNet;

namespace {

// What the socket's handlers reported, in order.
struct Note {
    std::string kind; // open, message, close, error
    std::string bytes;
    bool binary = false;
    int32_t code = 0;
    BVNetError error = BVNetError::none;
};

Note note(std::string kind, std::string bytes = {}, bool binary = false, int32_t code = 0,
          BVNetError error = BVNetError::none)
{
    Note n;
    n.kind = std::move(kind);
    n.bytes = std::move(bytes);
    n.binary = binary;
    n.code = code;
    n.error = error;
    return n;
}

class NetWs : public ::testing::Test {
protected:
    std::shared_ptr<BVNetWebSocket> open(const std::string& url, const std::shared_ptr<BVNetService>& svc = nullptr)
    {
        BVNetWebSocket::Handlers h;
        h.onOpen = [this] { m_notes.push(note("open")); };
        h.onMessage = [this](std::string b, bool bin) { m_notes.push(note("message", std::move(b), bin)); };
        h.onClose = [this](int32_t code, const std::string& reason) { m_notes.push(note("close", reason, false, code)); };
        h.onError = [this](BVNetError e, const std::string& t) { m_notes.push(note("error", t, false, 0, e)); };
        std::string why;
        auto ws = BVNetWebSocket::open(svc ? svc : m_service, url, h, &why);
        m_refusal = why;
        return ws;
    }

    std::string next()
    {
        auto n = m_notes.pop();
        return n ? n->kind : "nothing";
    }

    BVPeer m_peer;
    std::shared_ptr<BVNetService> m_service = BVPeerNet::service();
    BVPeerMailbox<Note> m_notes;
    std::string m_refusal;
};

} // namespace

TEST_F(NetWs, BinaryMessagesTravelBothWays)
{
    auto ws = open(m_peer.wsUrl("/sock"));
    ASSERT_TRUE(ws) << m_refusal;
    ASSERT_EQ(next(), "open");
    EXPECT_TRUE(ws->isOpen());
    std::string pack("<pack/>\0", 8);
    ASSERT_TRUE(ws->send(pack));
    ASSERT_TRUE(ws->send("second"));
    ASSERT_TRUE(m_peer.waitWsMessages(0, 2, 5000));
    EXPECT_EQ(m_peer.ws(0).messages, (std::vector<std::string>{pack, "second"}));
    EXPECT_EQ(m_peer.ws(0).path, "/sock");

    ASSERT_TRUE(m_peer.wsSend(0, std::string("a\0b", 3)));
    auto n = m_notes.pop();
    ASSERT_TRUE(n);
    EXPECT_EQ(n->kind, "message");
    EXPECT_EQ(n->bytes, std::string("a\0b", 3));
    EXPECT_TRUE(n->binary);
}

TEST_F(NetWs, ServerCloseReportsItsCode)
{
    for (int32_t code : {1000, 1001, 4001}) {
        auto ws = open(m_peer.wsUrl("/"));
        ASSERT_TRUE(ws);
        ASSERT_EQ(next(), "open");
        size_t conn = static_cast<size_t>(code == 1000 ? 0 : code == 1001 ? 1 : 2);
        ASSERT_TRUE(m_peer.wsClose(conn, code, "bye"));
        auto n = m_notes.pop();
        ASSERT_TRUE(n);
        EXPECT_EQ(n->kind, "close") << code;
        EXPECT_EQ(n->code, code);
        EXPECT_EQ(n->bytes, "bye");
        EXPECT_FALSE(ws->isOpen());
        EXPECT_FALSE(ws->send("late"));
    }
}

TEST_F(NetWs, AbruptDropIsAnError)
{
    auto ws = open(m_peer.wsUrl("/"));
    ASSERT_EQ(next(), "open");
    ASSERT_TRUE(m_peer.wsDrop(0));
    auto n = m_notes.pop();
    ASSERT_TRUE(n);
    EXPECT_EQ(n->kind, "error");
    EXPECT_EQ(n->error, BVNetError::closed) << n->bytes;
    EXPECT_FALSE(m_notes.pop(50));
}

TEST_F(NetWs, KeepAlivePingsReachThePeer)
{
    auto s = BVPeerNet::quick();
    s.pingPeriodMs = 20;
    auto svc = BVPeerNet::service(s);
    auto ws = open(m_peer.wsUrl("/"), svc);
    ASSERT_EQ(next(), "open");
    EXPECT_TRUE(m_peer.waitWsPings(0, 3, 5000));
    EXPECT_TRUE(ws->isOpen());
}

TEST_F(NetWs, QuietPeerThatAnswersPingsStaysConnectedPastTheIdleLimit)
{
    // With the stream's pings alone (period 0) and with ours more often than the limit: the
    // peer sends no message, only pongs.
    for (int64_t period : {int64_t{0}, int64_t{40}}) {
        SCOPED_TRACE(period);
        BVPeer peer;
        auto s = BVPeerNet::quick();
        s.idleTimeoutMs = 300;
        s.pingPeriodMs = period;
        auto svc = BVPeerNet::service(s);
        auto ws = open(peer.wsUrl("/"), svc);
        ASSERT_EQ(next(), "open");
        // Each answered ping is a sign that time went by; wait through three limits of them.
        const auto start = std::chrono::steady_clock::now();
        int32_t pings = 0;
        while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(3 * s.idleTimeoutMs))
            ASSERT_TRUE(peer.waitWsPings(0, ++pings, 5000)) << "no keep-alive ping after " << pings - 1;
        EXPECT_TRUE(ws->isOpen());
        EXPECT_EQ(m_notes.size(), 0u) << "the connection ended: " << m_notes.pop()->bytes;
        // And it still carries messages.
        ASSERT_TRUE(peer.wsSend(0, "late"));
        auto n = m_notes.pop();
        ASSERT_TRUE(n);
        EXPECT_EQ(n->kind, "message");
        EXPECT_EQ(n->bytes, "late");
        ws->abort();
    }
}

TEST_F(NetWs, PeerThatAnswersNoPingIsDroppedAfterTheIdleLimit)
{
    m_peer.wsDeaf(true);
    auto s = BVPeerNet::quick();
    s.idleTimeoutMs = 300;
    s.pingPeriodMs = 40;
    auto svc = BVPeerNet::service(s);
    auto ws = open(m_peer.wsUrl("/"), svc);
    ASSERT_EQ(next(), "open");
    auto n = m_notes.pop();
    ASSERT_TRUE(n);
    EXPECT_EQ(n->kind, "error");
    EXPECT_EQ(n->error, BVNetError::timeout) << n->bytes;
    EXPECT_FALSE(ws->isOpen());
    EXPECT_EQ(m_peer.ws(0).pings, 0) << "the peer really heard nothing";
}

TEST_F(NetWs, ClientCloseSendsItsCodeAndSilencesHandlers)
{
    auto ws = open(m_peer.wsUrl("/"));
    ASSERT_EQ(next(), "open");
    ws->close(1000);
    ASSERT_TRUE(m_peer.waitWsEnded(0, 5000));
    EXPECT_EQ(m_peer.ws(0).closeCode, 1000);
    m_peer.wsSend(0, "after");
    EXPECT_FALSE(m_notes.pop(50));
}

TEST_F(NetWs, ShutdownRightAfterCloseEndsPromptly)
{
    for (bool closeFirst : {true, false}) {
        auto svc = BVPeerNet::service();
        auto ws = open(m_peer.wsUrl("/"), svc);
        ASSERT_EQ(next(), "open");
        if (closeFirst)
            ws->close(1000);
        auto done = std::async(std::launch::async, [svc] { svc->shutdown(); });
        ASSERT_EQ(done.wait_for(std::chrono::seconds(5)), std::future_status::ready) << closeFirst;
        EXPECT_FALSE(ws->isOpen());
        EXPECT_FALSE(ws->send("after shutdown"));
    }
}

TEST_F(NetWs, ConnectFailuresAreReported)
{
    std::string url;
    {
        BVPeer gone;
        url = gone.wsUrl("/");
    }
    auto ws = open(url);
    ASSERT_TRUE(ws);
    auto n = m_notes.pop();
    ASSERT_TRUE(n);
    EXPECT_EQ(n->kind, "error");
    EXPECT_EQ(n->error, BVNetError::connect);

    // A path that answers plain HTTP declines the upgrade.
    m_peer.answer("/plain", BVPeer::Answer::of(404, "no socket here"));
    ws = open(m_peer.wsUrl("/plain"));
    n = m_notes.pop();
    ASSERT_TRUE(n);
    EXPECT_EQ(n->kind, "error");
    EXPECT_EQ(n->error, BVNetError::protocol) << n->bytes;

    EXPECT_FALSE(open("ws://192.168.1.1/"));
    EXPECT_NE(m_refusal.find("loopback"), std::string::npos);
    EXPECT_FALSE(open("http://127.0.0.1/"));
}

TEST_F(NetWs, FrameAboveTheLimitEndsTheConnection)
{
    auto s = BVPeerNet::quick();
    s.maxFrameBytes = 1024;
    auto svc = BVPeerNet::service(s);
    auto ws = open(m_peer.wsUrl("/"), svc);
    ASSERT_EQ(next(), "open");
    m_peer.wsSend(0, std::string(1024, 'a'));
    auto n = m_notes.pop();
    ASSERT_TRUE(n);
    EXPECT_EQ(n->kind, "message");
    m_peer.wsSend(0, std::string(1025, 'b'));
    n = m_notes.pop();
    ASSERT_TRUE(n);
    EXPECT_EQ(n->kind, "error");
    EXPECT_EQ(n->error, BVNetError::tooLarge) << n->bytes;
}

TEST(NetWsTls, SecureSocketWithGeneratedCa)
{
    auto peer = BVPeerNet::tlsPeer();
    peer->wsEcho(true);
    auto svc = BVPeerNet::service();
    BVPeerMailbox<std::string> notes;
    BVNetWebSocket::Handlers h;
    h.onOpen = [&] { notes.push("open"); };
    h.onMessage = [&](std::string b, bool) { notes.push("message " + b); };
    h.onError = [&](BVNetError e, const std::string& t) { notes.push(std::string("error ") + toText(e) + " " + t); };
    auto ws = BVNetWebSocket::open(svc, peer->wsUrl("/"), h);
    ASSERT_TRUE(ws);
    EXPECT_EQ(notes.pop().value_or("none"), "open");
    ws->send("echo me");
    EXPECT_EQ(notes.pop().value_or("none"), "message echo me");

    // Without the test CA the same server is refused.
    auto s = BVPeerNet::quick();
    s.trustPem.clear();
    auto untrusting = BVPeerNet::service(s);
    auto ws2 = BVNetWebSocket::open(untrusting, peer->wsUrl("/"), h);
    ASSERT_TRUE(ws2);
    auto n = notes.pop().value_or("none");
    EXPECT_EQ(n.rfind("error tls", 0), 0u) << n;
}
