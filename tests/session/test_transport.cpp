/*
 * Drives a pack socket and the WebSocket beneath it against a loopback peer, checking how bytes
 * become packs and how a connection's end is reported. Socket events are queued to the main
 * thread, so a test acts, pumps the runtime while updating the socket, and then reads the recorded
 * events and the state. The fixture joins runtime, peer, network service, socket and recorder. The
 * recorder keeps events until cleared, so a test that connects again must clear it first or wait
 * for a higher count.
 */
#include "platform/net/BVNetService.h"
#include "session/BVSessionPack.h"
#include "session/BVSocketPack.h"
#include "tests/support/BVPeerNet.h"
#include "tests/support/BVPeerPump.h"
#include "tests/support/BVTestPackOwner.h"
#include "tests/support/BVTestRuntime.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using namespace BV::Modules;
using BV::Test::BVPeer;
using BV::Test::BVPeerNet;
using BV::Test::BVPeerRecorder;
using BV::Test::pumpUntil;

namespace {

using Owner = BV::Test::BVTestPackOwner;

// Builds a frame around the given content. The wrapper takes 81 characters, so a content of 17
// gives a frame of 98, and 98 is the length written into it. The zero byte that ends a frame on
// the wire isn't included; callers add it.
std::string frame(const std::string& inner, int32_t seq = 1)
{
    std::string text = "<pack len=\"00000000\" seq=\"" + BVSessionPack::pad8(seq) +
                       "\" hsh=\"00000000\" sgn=\"0000000000000000\">" + inner + "</pack>";
    // The length digits start at offset 11, right after the opening quote. Eight digits replace
    // eight, so the text keeps the size that was just measured.
    text.replace(11, 8, BVSessionPack::pad8(static_cast<int64_t>(text.size())));
    return text;
}

class Transport : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The service has to be in place before a socket is created and connected on this runtime.
        BV::Platform::BVNetService::install(m_rt.runtime(), m_service);
        m_socket = std::make_shared<BVSocketPack>(m_owner);
        ASSERT_TRUE(m_socket->create());
        m_events = std::make_shared<BVPeerRecorder>();
        m_events->create();
        for (const char* e : {BVSocketPack::eventConnect, BVSocketPack::eventDisconnect, BVSocketPack::eventLost})
            m_events->listen(e);
    }

    // Takes things down in reverse: the socket and the recorder go while the runtime still has its
    // network service, then the service is released and shut down.
    void TearDown() override
    {
        m_socket->destroy();
        m_events->destroy();
        BV::Platform::BVNetService::release(m_rt.runtime());
        m_service->shutdown();
    }

    // Counts all such events since the last clear. One left from earlier satisfies the wait at
    // once, so a second event needs a count of 2.
    bool pumpFor(const std::string& event, size_t count = 1)
    {
        return pumpUntil(m_rt, [&] { return m_events->count(event) >= count; }, [&] { m_socket->update(); });
    }

    // Expects a record without an earlier connect event, and leaves the socket connected with
    // error 0 reported.
    void connect()
    {
        ASSERT_TRUE(m_socket->connect(m_peer.wsUrl("/ws")));
        ASSERT_TRUE(pumpFor(BVSocketPack::eventConnect));
        ASSERT_EQ(m_events->events.back().second, 0);
        ASSERT_TRUE(m_socket->isConnect());
        ASSERT_EQ(m_socket->state(), BVSocketPack::stateConnect);
    }

    // Declared first and so destroyed last, after the peer, the service and the sockets that work
    // with it.
    BV::Test::BVTestRuntime m_rt;
    BVPeer m_peer;
    std::shared_ptr<BV::Platform::BVNetService> m_service = BVPeerNet::service();
    std::shared_ptr<Owner> m_owner = std::make_shared<Owner>();
    std::shared_ptr<BVSocketPack> m_socket;
    std::shared_ptr<BVPeerRecorder> m_events;
};

} // namespace

TEST_F(Transport, PackLeavesAsOneBinaryMessageWithZeroByte)
{
    connect();
    auto pack = BVSessionPack::bvPack(m_owner);
    auto r = BVSessionRequest::bvRequest("cmd_cts", "/lobby/table_join");
    pack->requestAdd(r);
    ASSERT_TRUE(m_socket->send(pack));
    ASSERT_TRUE(m_peer.waitWsMessages(0, 1, 5000));
    std::map<std::string, std::string> fields;
    std::string bytes;
    pack->toSocket(fields, bytes);
    // The terminator is built by count because an ordinary literal with a zero in it would end
    // there and add nothing.
    EXPECT_EQ(m_peer.ws(0).messages[0], bytes + std::string(1, '\0'));
    EXPECT_FALSE(m_socket->send(BVSessionPack::bvPack(m_owner))); // no request
}

TEST_F(Transport, ReceivedFramesBecomePacksOnTheMainThread)
{
    connect();
    std::string a = frame("<msg_stc id=\"1\" path=\"/a\"/>", 5);
    std::string b = frame("<cmd_stc path=\"/lobby/ping\"><timer value=\"1\"/></cmd_stc>", 6);
    std::string stream = a + std::string(1, '\0') + b + std::string(1, '\0');
    // Split across three messages, the second pack and a zero byte sharing one.
    m_peer.wsSend(0, stream.substr(0, 40));
    // The first frame has 108 characters. This message takes its remaining 68, the zero byte and
    // 30 characters of the second frame, 99 in all; the third message starts at 139. Both cuts
    // fall inside a frame's header, so the reader must keep partial headers between messages.
    m_peer.wsSend(0, stream.substr(40, a.size() - 40 + 1 + 30));
    m_peer.wsSend(0, stream.substr(a.size() + 1 + 30));
    std::vector<BVSessionPackPtr> got;
    ASSERT_TRUE(pumpUntil(
        m_rt, [&] { return got.size() >= 2; },
        [&] {
            // The update comes first in each turn, and the inner loop then drains the socket, as
            // one turn may yield more than one pack.
            m_socket->update();
            while (m_socket->hasMessages())
                got.push_back(m_socket->receive());
        }));
    EXPECT_EQ(got[0]->id(), 5);
    EXPECT_EQ(got[0]->request()->path(), "/a");
    EXPECT_EQ(got[1]->id(), 6);
    EXPECT_EQ(got[1]->request()->id(), 1); // numbered locally
    EXPECT_EQ(m_socket->state(), BVSocketPack::stateConnect);
}

TEST_F(Transport, InvalidFrameIsALostConnection)
{
    // Two ways to be invalid: text that doesn't begin like a frame at all, and a header that
    // begins correctly but turns into other characters after 60 of its 74.
    for (const std::string& bad : {std::string("<html>not a pack at all, sorry</html>"),
                                  frame("<msg_stc id=\"1\">").substr(0, 60) + std::string(60, 'x')}) {
        m_events->events.clear();
        connect();
        size_t conn = m_peer.wsCount() - 1;
        std::string good = frame("<msg_stc id=\"1\"/>") + std::string(1, '\0');
        // The valid frame comes first in the same message. It would be readable alone, so the
        // check below shows that the bad part discards it too.
        m_peer.wsSend(conn, good + bad);
        ASSERT_TRUE(pumpFor(BVSocketPack::eventLost));
        EXPECT_FALSE(m_socket->hasMessages()); // nothing of that message reaches the session
        EXPECT_EQ(m_socket->state(), BVSocketPack::stateLost);
        EXPECT_FALSE(m_socket->isConnect());
        EXPECT_TRUE(m_peer.waitWsEnded(conn, 5000));
    }
}

TEST_F(Transport, ServerCloseAndDropAreLosses)
{
    // A normal closure by the server leaves the session without its channel: reported at once.
    for (int32_t code : {1000, 1006 /* drop */, 4001}) {
        m_events->events.clear();
        connect();
        size_t conn = m_peer.wsCount() - 1;
        if (code == 1006)
            m_peer.wsDrop(conn);
        else
            m_peer.wsClose(conn, code, "bye");
        ASSERT_TRUE(pumpFor(BVSocketPack::eventLost)) << code;
        // The end came from the other side, so it must be reported as a loss only and not as a
        // disconnect as well.
        EXPECT_EQ(m_events->count(BVSocketPack::eventDisconnect), 0u) << code;
        // Differs from the invalid frame above, which leaves stateLost, although both cases report
        // eventLost.
        EXPECT_EQ(m_socket->state(), BVSocketPack::stateDisconnect) << code;
        EXPECT_TRUE(m_socket->error()) << code;
    }
}

TEST_F(Transport, OwnDisconnectIsNotALoss)
{
    connect();
    m_socket->disconnect();
    ASSERT_TRUE(pumpFor(BVSocketPack::eventDisconnect));
    EXPECT_EQ(m_events->events.back().second, 0);
    EXPECT_EQ(m_events->count(BVSocketPack::eventLost), 0u);
    EXPECT_TRUE(m_peer.waitWsEnded(0, 5000));
    // The peer saw a proper closing handshake with the normal code, not just a dropped connection.
    EXPECT_EQ(m_peer.ws(0).closeCode, 1000);
    // Frames arriving after the close are not read.
    EXPECT_FALSE(m_socket->hasMessages());
}

TEST_F(Transport, FailedConnectCanBeRetried)
{
    std::string url;
    {
        // This peer lives only inside the block. Afterwards its address is well formed, but nobody
        // listens there.
        BVPeer gone;
        url = gone.wsUrl("/ws");
    }
    // True means only that the attempt has begun; its failure arrives later as a connect event
    // with error 1.
    ASSERT_TRUE(m_socket->connect(url));
    EXPECT_FALSE(m_socket->connect(url)); // state 1: busy
    ASSERT_TRUE(pumpFor(BVSocketPack::eventConnect));
    EXPECT_EQ(m_events->events.back().second, 1);
    EXPECT_EQ(m_socket->state(), BVSocketPack::stateLost);
    // A plain address to a remote host is refused at once.
    EXPECT_FALSE(m_socket->connect("ws://192.0.2.1/ws"));
    EXPECT_EQ(m_socket->state(), BVSocketPack::stateLost);
    // Even the attempt refused at once reports through an event. The first failure is still
    // recorded, hence the count of 2.
    ASSERT_TRUE(pumpFor(BVSocketPack::eventConnect, 2));
    EXPECT_EQ(m_events->events.back().second, 1);
    // Otherwise the connect helper would take the old failures for its own result.
    m_events->events.clear();
    connect();
}

TEST_F(Transport, ReconnectWhileConnectedClosesAndConnectsAgain)
{
    connect();
    m_socket->disconnect();
    ASSERT_TRUE(pumpFor(BVSocketPack::eventDisconnect));
    m_events->events.clear();
    // The WebSocket is idle now; make it busy again without the pack socket knowing. The peer
    // holds the upgrade, so it is surely still connecting when the reconnect comes.
    BVPeer::Answer held;
    held.hold = true;
    m_peer.answer("/ws", held);
    // Goes past the pack socket, which still regards itself as disconnected while the WebSocket
    // below it is connecting.
    ASSERT_TRUE(m_socket->webSocket()->connect(m_peer.wsUrl("/ws")));
    ASSERT_TRUE(m_peer.waitHeld(1, 5000));
    // Takes the hold off the path before the reconnect, whose own upgrade must be answered for the
    // connect event to come.
    m_peer.handle("/ws", nullptr);
    ASSERT_TRUE(m_socket->reconnect()); // logs "reconnect failed", disconnects, goes on
    ASSERT_TRUE(pumpFor(BVSocketPack::eventConnect));
    EXPECT_EQ(m_events->events.back().second, 0);
    EXPECT_EQ(m_socket->state(), BVSocketPack::stateConnect);
    EXPECT_TRUE(m_socket->isConnect());
}

TEST_F(Transport, WebSocketBusyAndEarlyMessages)
{
    auto ws = std::make_shared<BVWebSocket>();
    ws->create();
    ASSERT_TRUE(ws->connect(m_peer.wsUrl("/raw")));
    EXPECT_TRUE(ws->isConnecting());
    EXPECT_FALSE(ws->connect(m_peer.wsUrl("/raw"))); // "connect failed: busy"
    ASSERT_TRUE(pumpUntil(m_rt, [&] { return ws->isConnect(); }));
    // The client may see the open before the peer has listed the connection, and the send below
    // addresses it by index.
    ASSERT_TRUE(m_peer.waitWsCount(1, 5000));
    m_peer.wsSend(0, "one");
    ASSERT_TRUE(pumpUntil(m_rt, [&] { return ws->isRead(); }));
    auto d = ws->read();
    ASSERT_TRUE(d && d->m_data);
    EXPECT_EQ(*d->m_data, "one");
    // The single message has been taken, and an empty queue gives null instead of waiting.
    EXPECT_EQ(ws->read(), nullptr);
    ws->destroy();
    EXPECT_TRUE(ws->isDisconnect());
}

TEST_F(Transport, AConnectQueuedByAClosedConnectionIsDropped)
{
    // The WebSocket opens on the io thread while the main thread has not yet taken the
    // "connect" it queued; then the reconnect closes that connection.
    auto ws = m_socket->webSocket();
    ASSERT_TRUE(ws->connect(m_peer.wsUrl("/ws")));
    ASSERT_TRUE(m_peer.waitWsCount(1, 5000));
    // A message handled after the open: once it is read, the open's event is surely queued.
    m_peer.wsSend(0, "after the open");
    // Only sleeps, up to 5000 times 1 ms, and must not pump: pumping would deliver the queued
    // connect event and remove the situation under test.
    for (int i = 0; i < 5000 && !ws->isRead(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(ws->isRead());
    ASSERT_TRUE(m_socket->reconnect());

    // Only the new connection's open may count.
    ASSERT_TRUE(pumpFor(BVSocketPack::eventConnect));
    // A count of 2 would mean that the closed connection's queued open had been reported as well.
    EXPECT_EQ(m_events->count(BVSocketPack::eventConnect), 1u);
    EXPECT_EQ(m_events->events.back().second, 0);
    EXPECT_EQ(m_events->count(BVSocketPack::eventDisconnect), 0u);
    EXPECT_EQ(m_events->count(BVSocketPack::eventLost), 0u);
    EXPECT_EQ(m_socket->state(), BVSocketPack::stateConnect);
    EXPECT_TRUE(m_socket->isConnect());
    // Two connections at the peer prove that the reconnect opened a new one and didn't go on with
    // the first.
    EXPECT_EQ(m_peer.wsCount(), 2u);
    EXPECT_TRUE(m_peer.waitWsEnded(0, 5000));
    // The frame the closed connection left is not read on the new one.
    EXPECT_FALSE(ws->isRead());
}
