// Request queues: batching into packs, matching by id, release in send order, server
// commands, the proxy channel, and bad answers from the server.

#include "tests/session/test_session_fixture.h"

#include "core/BVCallback.h"
#include "core/BVData.h"
#include "core/BVError.h"
#include "core/BVRuntime.h"
#include "session/BVSessionRequest.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace BV::Test {
namespace {

using Common::BVData;
using Common::BVError;
using Common::BVEventPtr;
using Modules::BVSession;
using Modules::BVSessionRequest;

// A receiver that records the answers it is handed, in order.
class Receiver : public Common::BVObject {
public:
    Receiver() : BVObject("Receiver") {}
    // The three vectors grow together, so index i in each belongs to the i-th answer. An event
    // whose data is no BVSessionRequest still counts: it is recorded as "?" with a null request.
    // Otherwise the entry is path#id, for example "/test/a#4".
    void onAnswer(const BVEventPtr& e)
    {
        auto request = e->dataAs<BVSessionRequest>();
        m_paths.push_back(request ? request->path() + "#" + std::to_string(request->id()) : "?");
        m_errors.push_back(e->m_error);
        m_requests.push_back(request);
        // Checks only that the sender is still alive, not what type it is. Each answer overwrites
        // the flag, so it speaks for the latest one.
        m_senderIsSession = e->m_sender.lock() != nullptr;
    }
    std::vector<std::string> m_paths;
    std::vector<int64_t> m_errors;
    std::vector<std::shared_ptr<BVSessionRequest>> m_requests;
    bool m_senderIsSession = false;
};

// Each test starts with a guest signed in and a receiver ready. The ASSERTs in SetUp matter: a
// fatal failure there keeps the test body from running against a session that never opened.
class Queues : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_client = std::make_unique<BVSessionClient>(&m_peer);
        ASSERT_TRUE(m_client->signInGuest());
        ASSERT_TRUE(m_client->settle());
        m_receiver = std::make_shared<Receiver>();
        m_receiver->create();
    }

    BVSession& s() { return *m_client->m_session; }

    // Queues one request whose answer goes to m_receiver, and returns what sendServer returned. It
    // does not pump, so several calls in a row fall between the same two updates, which the
    // batching tests rely on.
    bool send(const std::string& path, const std::string& payload = "<data/>")
    {
        // The client's runtime has to be the current one while the request and its callback are
        // made. The scope ends with the call.
        Common::BVRuntime::Scope scope(m_client->m_rt.runtime());
        return s().sendServer(path, BVData::bvDataFromString(payload), m_receiver,
                              Common::BVAction::of(&Receiver::onAnswer));
    }

    // Declared before m_client, which keeps a pointer to it: members are destroyed in reverse
    // order, so the client goes first and the peer outlives it.
    BVPackPeer m_peer;
    std::unique_ptr<BVSessionClient> m_client;
    std::shared_ptr<Receiver> m_receiver;
};

TEST_F(Queues, RequestsQueuedBetweenTwoUpdatesLeaveInOnePack)
{
    // Only the first request has a child element, so its text can show below what is taken from
    // the payload.
    ASSERT_TRUE(send("/test/a", "<data><user id=\"5\"/></data>"));
    ASSERT_TRUE(send("/test/a"));
    ASSERT_TRUE(send("/test/a"));
    ASSERT_TRUE(m_client->pump([&] { return m_receiver->m_paths.size() == 3; }));
    auto cmds = m_peer.commands("/test/a");
    ASSERT_EQ(cmds.size(), 3u);
    // Equal pack numbers show that the three commands travelled together. The ids still rise by
    // one per request, since answers are matched by id and not by pack.
    EXPECT_EQ(cmds[0].pack, cmds[1].pack);
    EXPECT_EQ(cmds[1].pack, cmds[2].pack);
    EXPECT_EQ(cmds[1].id, cmds[0].id + 1);
    EXPECT_EQ(cmds[2].id, cmds[1].id + 1);
    // The payload's children travel, not its root.
    EXPECT_EQ(cmds[0].text, "<cmd_cts id=\"" + std::to_string(cmds[0].id) + "\" path=\"/test/a\"><user id=\"5\"/></cmd_cts>");
    EXPECT_TRUE(m_receiver->m_senderIsSession);
    // An ordinary request must not leave a table registered in the session.
    EXPECT_EQ(s().serverTableCount(), 0u);
}

TEST_F(Queues, AProxyKindRequestStartsANewPack)
{
    // Held for the whole test because sendProxy is called directly here. send() opens its own
    // scope inside this one.
    Common::BVRuntime::Scope scope(m_client->m_rt.runtime());
    ASSERT_TRUE(send("/test/b1"));
    // The last argument, true, puts the request in the socket's queue with the others. With false
    // it would go out as an HTTP post of its own, as in the proxy channel tests below.
    s().sendProxy("/test/b2", BVData::bvData("data"), m_receiver, Common::BVAction::of(&Receiver::onAnswer), true);
    ASSERT_TRUE(send("/test/b3"));
    ASSERT_TRUE(m_client->pump([&] { return m_receiver->m_paths.size() == 3; }));
    auto b1 = m_peer.commands("/test/b1");
    auto b2 = m_peer.commands("/test/b2");
    auto b3 = m_peer.commands("/test/b3");
    ASSERT_EQ(b2.size(), 1u);
    EXPECT_EQ(b2[0].kind, "cmd_ctp");
    // The break comes before the proxy-kind request and not after it: b1 is alone in its pack,
    // while b3 joins the pack that b2 opened.
    EXPECT_NE(b1[0].pack, b2[0].pack);
    EXPECT_EQ(b2[0].pack, b3[0].pack);
    // The proxy-kind answer hands its "ok" child to the caller.
    ASSERT_TRUE(m_receiver->m_requests[1]->msg());
    // Index 1 is b2, because callbacks run in send order.
    EXPECT_EQ(m_receiver->m_requests[1]->msg()->name(), "ok");
}

TEST_F(Queues, CallbacksRunInSendOrderWhateverTheAnswerOrder)
{
    // The peer takes these commands but does not answer them, which leaves the order of the
    // answers to the test.
    m_peer.holdPath("/test/o");
    ASSERT_TRUE(send("/test/o"));
    ASSERT_TRUE(send("/test/o"));
    ASSERT_TRUE(send("/test/o"));
    ASSERT_TRUE(m_client->pump([&] { return m_peer.commands("/test/o").size() == 3; }));
    auto cmds = m_peer.commands("/test/o");

    ASSERT_TRUE(m_peer.send(BVPackPeer::ok(cmds[2], "<n v=\"3\"/>")));
    // The client must have read the answer before the check for an empty receiver. Otherwise the
    // check would also pass when the frame simply had not arrived yet.
    ASSERT_TRUE(m_client->readThrough(m_peer));
    EXPECT_TRUE(m_receiver->m_paths.empty());

    // 1 and 2 in one frame, 2 first: all three leave in one pass, in send order.
    ASSERT_TRUE(m_peer.send(BVPackPeer::ok(cmds[1], "<n v=\"2\"/>") + BVPackPeer::ok(cmds[0], "<n v=\"1\"/>")));
    // The wait ends at the first callback, yet three are required right after it. That is what
    // proves one pass released them all, including the third answer that had been waiting since
    // the earlier frame.
    ASSERT_TRUE(m_client->pump([&] { return !m_receiver->m_paths.empty(); }));
    ASSERT_EQ(m_receiver->m_paths.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(m_receiver->m_requests[i]->id(), cmds[i].id);
        // The value ties each answer to its request: cmds[0] was answered with v=1, cmds[1] with 2
        // and cmds[2] with 3, so index i must hold i + 1 although they arrived as 3, 2, 1.
        EXPECT_EQ(m_receiver->m_requests[i]->msg()->attrInt("n.v"), i + 1);
    }
}

TEST_F(Queues, AnErrorAnswerReachesTheCallback)
{
    m_peer.respond("/test/e",
                   [](const BVPackPeer::Command& c) { return BVPackPeer::error(c, BVError::errorTableJoin); });
    ASSERT_TRUE(send("/test/e"));
    ASSERT_TRUE(m_client->pump([&] { return !m_receiver->m_paths.empty(); }));
    // The server's error code arrives as the event's error, and the request itself is marked too.
    // It concerns this request alone, so the session stays valid.
    EXPECT_EQ(m_receiver->m_errors[0], BVError::errorTableJoin);
    EXPECT_TRUE(m_receiver->m_requests[0]->isError());
    EXPECT_TRUE(s().isValid());
}

TEST_F(Queues, AServerCommandWithoutHandlerBecomesAnEventNamedByItsPath)
{
    auto recorder = std::make_shared<BVEventRecorder>();
    recorder->create();
    // The recorder has to listen before the push, or the event could pass unseen.
    recorder->listen({"/lobby/table_drop"});
    ASSERT_TRUE(m_peer.push("/lobby/table_drop", "<table id=\"5\"/>"));
    ASSERT_TRUE(m_client->pump([&] { return recorder->has("/lobby/table_drop"); }));
    auto item = recorder->last("/lobby/table_drop");
    // The event's data is the command itself, as a BVSessionRequest, so a listener can read both
    // its content and its id.
    auto command = std::dynamic_pointer_cast<BVSessionRequest>(item->data);
    ASSERT_TRUE(command);
    EXPECT_EQ(command->cmd()->attrInt("table.id"), 5);
    EXPECT_EQ(item->error, 0);
    EXPECT_GT(command->id(), 0); // numbered locally when the server sent none
}

TEST_F(Queues, ACommandCarryingAPendingRequestsIdLeavesThatRequestWaiting)
{
    m_peer.holdPath("/test/p");
    ASSERT_TRUE(send("/test/p"));
    ASSERT_TRUE(m_client->pump([&] { return m_peer.commands("/test/p").size() == 1; }));
    auto cmd = m_peer.commands("/test/p")[0];
    auto drops = std::make_shared<BVEventRecorder>();
    drops->create();
    drops->listen({"/lobby/table_drop"});
    // The push deliberately reuses the id of the waiting request. Ids from the server and from the
    // client may coincide, so a command must not be taken for an answer just because the number
    // fits.
    ASSERT_TRUE(m_peer.push("/lobby/table_drop", "<table id=\"1\"/>", cmd.id));
    ASSERT_TRUE(m_client->pump([&] { return drops->has("/lobby/table_drop"); }));
    EXPECT_TRUE(m_receiver->m_paths.empty());
    // The real answer still finds its request, which shows that the command neither completed nor
    // removed it.
    ASSERT_TRUE(m_peer.send(BVPackPeer::ok(cmd)));
    ASSERT_TRUE(m_client->pump([&] { return !m_receiver->m_paths.empty(); }));
    EXPECT_EQ(m_receiver->m_errors[0], 0);
    EXPECT_TRUE(s().isValid());
    EXPECT_FALSE(m_client->m_events->has(BVSession::eventLost));
}

TEST_F(Queues, AnAnswerForNoRequestEndsTheSessionAsLost)
{
    // No request with id 999 is waiting. Unlike an error answer, this ends the whole session, with
    // no attempt to reconnect.
    ASSERT_TRUE(m_peer.send("<msg_stc id=\"999\" path=\"/x\"/>"));
    ASSERT_TRUE(m_client->pump([&] { return !s().isOpen(); }));
    EXPECT_EQ(m_client->m_events->last(BVSession::eventLost)->error, BVError::errorSessionLost);
    EXPECT_TRUE(m_client->m_events->has(BVSession::eventShutdown));
    EXPECT_TRUE(m_client->m_events->has(BVSession::eventClose));
}

TEST_F(Queues, AnAnswerThatNeverComesTimesOutAsLost)
{
    m_peer.holdPath("/test/t");
    ASSERT_TRUE(send("/test/t"));
    ASSERT_TRUE(m_client->pump([&] { return m_peer.commands("/test/t").size() == 1; }));
    // A truncated frame leaves the reader waiting for the rest.
    std::string frame = BVPackPeer::frame(BVPackPeer::ok(m_peer.commands("/test/t")[0]));
    // Half a frame is not an error in itself: the session is still valid right after it, and only
    // the missing rest brings the end.
    ASSERT_TRUE(m_peer.sendRaw(frame.substr(0, frame.size() / 2)));
    // Nothing may follow the half frame, so the sign is the pass that takes it.
    ASSERT_TRUE(m_client->takeFrame());
    EXPECT_TRUE(s().isValid());
    EXPECT_FALSE(m_client->m_events->has(BVSession::eventDisconnectTry));
    // The cap of 2000 passes turns a session that never times out into a failed check below rather
    // than an endless loop.
    int steps = 0;
    while (s().isOpen() && steps++ < 2000)
        m_client->step(20);
    EXPECT_FALSE(s().isOpen());
    EXPECT_EQ(m_client->m_events->last(BVSession::eventLost)->error, BVError::errorSessionLost);
    // The waiting request is dropped with the session. Its callback is not run, not even with an
    // error.
    EXPECT_TRUE(m_receiver->m_paths.empty());
}

TEST_F(Queues, AFrameThatIsNoPackLosesTheSocketAndTheSessionReconnects)
{
    // The zero byte is appended as a char, because a zero written inside the literal would be cut
    // off when the string is built from it.
    ASSERT_TRUE(m_peer.sendRaw(std::string("garbage that is no pack at all") + '\0'));
    ASSERT_TRUE(m_client->pump([&] { return m_client->m_events->has(BVSession::eventRestore); }, 800));
    EXPECT_TRUE(m_client->m_events->has(BVSession::eventDisconnectTry));
    EXPECT_TRUE(s().isValid());
    // Exactly one wake command means the session was restored once and did not sign in anew. The
    // request that follows shows that the new socket carries traffic.
    EXPECT_EQ(m_peer.commands("/session/user/wake").size(), 1u);
    ASSERT_TRUE(send("/test/after"));
    ASSERT_TRUE(m_client->pump([&] { return !m_receiver->m_paths.empty(); }));
}

TEST_F(Queues, TheProxyChannelPostsEachRequestWithThePackHeaders)
{
    Common::BVRuntime::Scope scope(m_client->m_rt.runtime());
    auto data = BVData::bvDataFromString("<data><user id=\"77\"/></data>");
    // With false as the last argument each request is posted at once on its own, so the two get
    // different packs although no update lies between them.
    ASSERT_TRUE(s().sendProxy("/test/http", data, m_receiver, Common::BVAction::of(&Receiver::onAnswer), false));
    ASSERT_TRUE(s().sendProxy("/test/http", BVData::bvData("data"), m_receiver,
                              Common::BVAction::of(&Receiver::onAnswer), false));
    ASSERT_TRUE(m_client->pump([&] { return m_receiver->m_paths.size() == 2; }));
    auto cmds = m_peer.commands("/test/http");
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_TRUE(cmds[0].http);
    EXPECT_NE(cmds[0].pack, cmds[1].pack);
    EXPECT_EQ(cmds[0].id, 1);
    EXPECT_EQ(cmds[1].id, 2);
    // Points into the local copy of the request list, so that copy must live as long as the
    // pointer is used. The loop takes its elements by reference for the same reason, and the last
    // match wins.
    const BVPeer::Request* post = nullptr;
    auto requests = m_peer.peer().requests();
    for (const auto& r : requests)
        if (r.path == "/proxy" && r.body.find("/test/http") != std::string::npos)
            post = &r;
    ASSERT_NE(post, nullptr);
    // A missing header reads as an empty string and fails the comparison instead of throwing.
    EXPECT_EQ(post->header("x-tovkcmd").value_or(""), "cmd_ctp");
    EXPECT_EQ(post->header("x-tovkcmdpath").value_or(""), "/test/http");
    EXPECT_EQ(post->header("x-tovkpackhsh").value_or(""), BVPackPeer::kHsh);
    // The query is looked for in target, since path was matched above as plain "/proxy" without
    // it.
    EXPECT_NE(post->target.find("?rndwrd="), std::string::npos);
    EXPECT_EQ(m_receiver->m_requests[0]->msg()->name(), "ok");
}

TEST_F(Queues, ProxyAnswersThatArriveTheOtherWayRoundReachTheirOwnCallbacks)
{
    // Each answer carries its request's path; the first one's exchange is held, the second
    // one's answered at once.
    m_peer.peer().handle("/proxy", [](const BVPeer::Request& r) {
        // A body that does not parse gives a command with empty kind and path and id 0, rather
        // than a null access in the handler.
        auto e = BVData::bvDataFromString(r.body);
        BVPackPeer::Command c;
        c.kind = e ? e->name() : "";
        c.id = e ? e->attrInt("id") : 0;
        c.path = e ? e->attrStr("path").value_or("") : "";
        BVPeer::Answer a;
        a.headers.emplace_back("Content-Type", "text/xml");
        a.body = BVPackPeer::ok(c, "<n v=\"" + c.path + "\"/>");
        a.hold = c.path == "/test/first";
        return a;
    });
    auto second = std::make_shared<Receiver>();
    second->create();
    // Builds the request by hand instead of going through send(), because the test needs the
    // object itself: to ask complete() before any callback runs, and to check that the callback
    // gets this same object.
    auto request = [&](const std::string& path, const std::shared_ptr<Receiver>& to) {
        auto r = BVSessionRequest::bvRequest("cmd_ctp", path, BVData::bvData("data"));
        r->cb(Common::BVCallback::bvCallback(m_client->m_session, to, Common::BVAction::of(&Receiver::onAnswer)));
        return r;
    };
    auto a = request("/test/first", m_receiver);
    auto b = request("/test/second", second);
    {
        Common::BVRuntime::Scope scope(m_client->m_rt.runtime());
        ASSERT_TRUE(s().sendProxy(a, false));
        ASSERT_TRUE(s().sendProxy(b, false));
    }
    // The second answer is in and matched at this point, but its callback is still due. Completion
    // and release are separate steps.
    ASSERT_TRUE(m_client->pump([&] { return b->complete(); }));
    m_client->step(); // a pass that would hand it out
    ASSERT_EQ(m_peer.peer().heldCount(), 1u);
    EXPECT_FALSE(a->complete());
    // The later answer waits for the earlier one: callbacks keep the send order.
    EXPECT_TRUE(m_receiver->m_paths.empty());
    EXPECT_TRUE(second->m_paths.empty());

    m_peer.peer().release("/proxy");
    ASSERT_TRUE(m_client->pump([&] { return !m_receiver->m_paths.empty() && !second->m_paths.empty(); }));
    ASSERT_EQ(m_receiver->m_requests.size(), 1u);
    ASSERT_EQ(second->m_requests.size(), 1u);
    // Compares pointers, not contents: each callback receives the very request that was sent for
    // it.
    EXPECT_EQ(m_receiver->m_requests[0], a);
    EXPECT_EQ(second->m_requests[0], b);
    EXPECT_EQ(m_receiver->m_errors[0], 0);
    EXPECT_EQ(second->m_errors[0], 0);
    ASSERT_TRUE(a->msg());
    ASSERT_TRUE(b->msg());
    EXPECT_EQ(a->msg()->attrStr("n.v").value_or(""), "/test/first");
    EXPECT_EQ(b->msg()->attrStr("n.v").value_or(""), "/test/second");
    EXPECT_TRUE(s().isValid());
}

// A plain TEST without the fixture, whose SetUp would sign in and connect. This client has no peer
// at all.
TEST(QueuesClosed, SendServerNeedsAConnectedSocket)
{
    BVSessionClient c(nullptr);
    auto& s = *c.m_session;
    auto receiver = std::make_shared<Receiver>();
    receiver->create();
    // A refused request must leave nothing behind in the queue, hence the count of 0 after it.
    EXPECT_FALSE(s.sendServer("/x", BVData::bvData("data"), receiver, Common::BVAction::of(&Receiver::onAnswer)));
    EXPECT_EQ(s.serverWaitCount(), 0u);
    // The proxy-kind request is accepted without a socket and waits in the same queue, so the
    // count goes from 0 to 1.
    EXPECT_TRUE(s.sendProxy("/x", BVData::bvData("data"), receiver, Common::BVAction::of(&Receiver::onAnswer), true));
    EXPECT_EQ(s.serverWaitCount(), 1u);
}

TEST_F(Queues, LogoutEndsTheSession)
{
    ASSERT_TRUE(s().shutdown());
    // Waits for the state machine to finish its path, since eventShutdown and eventLogout still
    // follow eventClose and the full list is compared below.
    ASSERT_TRUE(m_client->pump([&] { return !s().machine()->pathIsRun(); }));
    EXPECT_FALSE(s().isOpen());
    EXPECT_EQ(s().id(), 0);
    auto logout = m_peer.commands("/session/user/logout");
    ASSERT_EQ(logout.size(), 1u);
    EXPECT_TRUE(logout[0].http);
    auto names = m_client->m_events->names();
    // Cuts off what the sign-in recorded. From here the comparison is exact: an extra, missing or
    // swapped event fails it, and eventShutdown is expected twice.
    auto from = std::find(names.begin(), names.end(), BVSession::eventShutdownTry);
    ASSERT_NE(from, names.end());
    std::vector<std::string> tail(from, names.end());
    std::vector<std::string> want = {BVSession::eventShutdownTry, BVSession::eventLogoutTry,
                                     BVSession::eventSocketClose, BVSession::eventShutdown, BVSession::eventClose,
                                     BVSession::eventShutdown, BVSession::eventLogout};
    EXPECT_EQ(tail, want);
    EXPECT_FALSE(s().shutdown()); // closed: nothing to shut down
}

} // namespace
} // namespace BV::Test
