/*
 * Drives the HTTP client against a scripted peer on the local machine. A test tells the peer how
 * to answer a path, sends through a network service, and takes the completion out of a mailbox
 * that the callback fills; the peer's record of requests and accepted connections shows what
 * really went out. A request refused at the start returns no call and gives a reason instead of a
 * completion. Held answers keep an exchange open until released, which lets abort, time limit,
 * queueing and shutdown be tested at a known moment.
 */
#include "platform/net/BVNetHttpClient.h"
#include "platform/net/BVNetService.h"
#include "tests/support/BVPeerMailbox.h"
#include "tests/support/BVPeerNet.h"

#include <gtest/gtest.h>

#include <atomic>

using namespace BV::Platform;
using BV::Test::BVPeer;
using BV::Test::BVPeerMailbox;
using BV::Test::BVPeerNet;

namespace {

BVNetHttpRequest req(const std::string& method, const std::string& url)
{
    BVNetHttpRequest r;
    r.method = method;
    r.url = url;
    return r;
}

// A null response means the exchange failed, and error and text then say why. An HTTP error status
// still comes with a response.
struct Result {
    std::shared_ptr<BVNetHttpResponse> response;
    BVNetError error = BVNetError::none;
    std::string text;
};

class NetHttp : public ::testing::Test {
protected:
    // Uses the fixture's service unless another is passed. The reason for a refusal goes to
    // m_refusal, which is overwritten on each send, so it describes the latest one only.
    std::shared_ptr<BVNetHttpClient> send(BVNetHttpRequest req, const std::shared_ptr<BVNetService>& svc = nullptr)
    {
        std::string why;
        auto call = BVNetHttpClient::send(
            svc ? svc : m_service, std::move(req),
            [this](std::shared_ptr<BVNetHttpResponse> r, BVNetError e, const std::string& t) {
                m_results.push({std::move(r), e, t});
            },
            &why);
        m_refusal = why;
        return call;
    }

    // Sends with the request's default method and waits for the completion. If none comes, the
    // empty Result has no response, so the caller's check fails instead of crashing.
    Result get(const std::string& url, const std::shared_ptr<BVNetService>& svc = nullptr)
    {
        BVNetHttpRequest req;
        req.url = url;
        auto call = send(req, svc);
        EXPECT_TRUE(call) << m_refusal;
        auto r = m_results.pop();
        EXPECT_TRUE(r) << "no completion";
        return r ? *r : Result{};
    }

    BVPeer m_peer;
    std::shared_ptr<BVNetService> m_service = BVPeerNet::service();
    BVPeerMailbox<Result> m_results;
    std::string m_refusal;
};

} // namespace

TEST_F(NetHttp, GetDeliversStatusBodyAndHeaders)
{
    BVPeer::Answer a;
    a.body = "<ok/>";
    a.headers = {{"X-One", "1"}};
    m_peer.answer("/doc", a);
    BVNetHttpRequest req;
    // The answer is registered for the path alone; the query does not take part in the match but
    // must reach the peer unchanged.
    req.url = m_peer.httpUrl("/doc?rnd=5");
    req.headers = {{"X-Tovk", "abcdef"}};
    ASSERT_TRUE(send(req)) << m_refusal;
    auto r = m_results.pop();
    ASSERT_TRUE(r && r->response) << (r ? r->text : "none");
    EXPECT_EQ(r->response->status, 200);
    EXPECT_EQ(r->response->body, "<ok/>");
    // Header names are looked up without regard to case: sent as X-One, found as x-one.
    EXPECT_EQ(r->response->header("x-one"), "1");
    auto seen = m_peer.requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "GET");
    EXPECT_EQ(seen[0].target, "/doc?rnd=5");
    EXPECT_EQ(seen[0].header("X-Tovk"), "abcdef");
}

TEST_F(NetHttp, PostSendsBodyWithItsLength)
{
    m_peer.answer("/post", {});
    BVNetHttpRequest req;
    req.method = "POST";
    req.url = m_peer.httpUrl("/post");
    req.body = std::string("<a>\xd0\x96</a>");
    // The caller's Content-Length is wrong on purpose. The client replaces it with the byte count,
    // 3 + 2 + 4 = 9 here, because one letter takes two bytes in UTF-8, and sends the header just
    // once.
    req.headers = {{"Content-Type", "text/xml"}, {"Content-Length", "999"}};
    // send takes the request by value, so req still holds the body for the comparison below.
    ASSERT_TRUE(send(req));
    auto r = m_results.pop();
    ASSERT_TRUE(r && r->response);
    auto seen = m_peer.requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].body, req.body);
    EXPECT_EQ(seen[0].header("Content-Length"), std::to_string(req.body.size()));
    EXPECT_EQ(seen[0].headerCount("Content-Length"), 1u);
    EXPECT_EQ(seen[0].header("Content-Type"), "text/xml");
}

TEST_F(NetHttp, StatusCodesArriveWithTheirBodies)
{
    struct Case {
        int32_t status;
        std::string body;
        std::string expectBody;
        bool success;
    } cases[] = {
        {404, "missing page", "missing page", false},
        {304, "ignored", "", true},
        {204, "", "", true},
        {500, "oops", "oops", false},
        {201, "made", "made", true},
    };
    for (const auto& c : cases) {
        BVPeer::Answer a;
        a.status = c.status;
        a.body = c.body;
        std::string path = "/s" + std::to_string(c.status);
        m_peer.answer(path, a);
        auto r = get(m_peer.httpUrl(path));
        ASSERT_TRUE(r.response) << c.status << " " << r.text;
        EXPECT_EQ(r.response->status, c.status);
        EXPECT_EQ(r.response->body, c.expectBody) << c.status;
        EXPECT_EQ(r.response->isSuccess(), c.success) << c.status;
    }
}

TEST_F(NetHttp, DuplicateResponseHeadersAreKeptInOrder)
{
    BVPeer::Answer a;
    a.headers = {{"X-Dup", "first"}, {"X-Other", "o"}, {"X-Dup", "second"}};
    m_peer.answer("/dup", a);
    auto r = get(m_peer.httpUrl("/dup"));
    ASSERT_TRUE(r.response);
    // headerAll returns the values in the order they arrived, and header returns the first of
    // them.
    EXPECT_EQ(r.response->headerAll("x-dup"), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(r.response->header("X-Dup"), "first");
}

TEST_F(NetHttp, BodyAboveTheLimitFails)
{
    BVPeer::Answer a;
    a.body = std::string(5000, 'x');
    m_peer.answer("/big", a);
    BVNetHttpRequest req;
    req.url = m_peer.httpUrl("/big");
    req.maxBodyBytes = 4096;
    ASSERT_TRUE(send(req));
    auto r = m_results.pop();
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->response);
    // Going over the limit fails the whole exchange; no shortened body is delivered.
    EXPECT_EQ(r->error, BVNetError::tooLarge) << r->text;

    // The limit is inclusive: 5000 bytes pass a limit of 5000.
    req.maxBodyBytes = 5000;
    ASSERT_TRUE(send(req));
    r = m_results.pop();
    ASSERT_TRUE(r && r->response) << r->text;
    EXPECT_EQ(r->response->body.size(), 5000u);
}

TEST_F(NetHttp, HeldAnswerRunsIntoTheTimeLimit)
{
    BVPeer::Answer a;
    a.hold = true;
    m_peer.answer("/slow", a);
    BVNetHttpRequest req;
    req.url = m_peer.httpUrl("/slow");
    // The peer holds its answer until released, so only this limit can end the call.
    req.timeoutMs = 150;
    ASSERT_TRUE(send(req));
    auto r = m_results.pop();
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->response);
    EXPECT_EQ(r->error, BVNetError::timeout) << r->text;
    m_peer.release();
}

TEST_F(NetHttp, HeldAnswerArrivesWhenReleased)
{
    BVPeer::Answer a;
    a.hold = true;
    a.body = "late";
    m_peer.answer("/hold", a);
    ASSERT_TRUE(send(req("GET", m_peer.httpUrl("/hold"))));
    // Waits until the request has reached the peer; without that, the empty mailbox below would
    // prove nothing.
    ASSERT_TRUE(m_peer.waitHeld(1, 5000));
    EXPECT_EQ(m_results.size(), 0u);
    m_peer.release("/hold");
    auto r = m_results.pop();
    ASSERT_TRUE(r && r->response);
    EXPECT_EQ(r->response->body, "late");
}

TEST_F(NetHttp, AbortEndsAnOutstandingCallOnce)
{
    BVPeer::Answer a;
    a.hold = true;
    m_peer.answer("/hold", a);
    auto call = send(req("GET", m_peer.httpUrl("/hold")));
    ASSERT_TRUE(call);
    ASSERT_TRUE(m_peer.waitHeld(1, 5000));
    // The abort is itself reported through the completion, with its own error code.
    call->abort();
    auto r = m_results.pop();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->error, BVNetError::aborted);
    m_peer.release();
    // Releasing the answer after the abort must not bring a second completion.
    EXPECT_FALSE(m_results.pop(100));
    EXPECT_TRUE(call->isDone());
}

TEST_F(NetHttp, DroppedConnectionAndRefusedPortFail)
{
    BVPeer::Answer a;
    a.drop = true;
    m_peer.answer("/drop", a);
    auto r = get(m_peer.httpUrl("/drop"));
    EXPECT_FALSE(r.response);
    // The connection was made and then lost, which is told apart from one that could not be made
    // at all, further down.
    EXPECT_EQ(r.error, BVNetError::closed) << r.text;

    std::string url;
    {
        // The peer is destroyed at the end of this block, which leaves a URL whose port nobody
        // listens on.
        BVPeer gone;
        url = gone.httpUrl("/x");
    }
    r = get(url);
    EXPECT_FALSE(r.response);
    EXPECT_EQ(r.error, BVNetError::connect) << r.text;
}

TEST_F(NetHttp, PlainHttpToRemoteHostIsRefusedWithoutConnecting)
{
    // Plain HTTP is accepted for the local peer but not for other hosts, a private network address
    // included. The ws URL is local and still refused, because its scheme is not one for this
    // client.
    for (const char* url : {"http://example.com/x", "http://10.0.0.1/", "ws://127.0.0.1/", "nonsense"}) {
        EXPECT_FALSE(send(req("GET", url))) << url;
        EXPECT_FALSE(m_refusal.empty()) << url;
    }
    EXPECT_FALSE(send(req("DELETE", m_peer.httpUrl("/"))));
    BVNetHttpRequest bad = req("GET", m_peer.httpUrl("/"));
    // The line break inside the value would end this header and begin another in the request.
    bad.headers = {{"X-Evil", "a\r\nInjected: 1"}};
    EXPECT_FALSE(send(bad));
    // A refusal is told by the return value alone: no completion follows, and the peer has not
    // seen a single connection.
    EXPECT_FALSE(m_results.pop(50));
    EXPECT_EQ(m_peer.acceptCount(), 0u);
}

TEST_F(NetHttp, ShutdownEndsCallsWithoutCompletion)
{
    BVPeer::Answer a;
    a.hold = true;
    m_peer.answer("/hold", a);
    // Its own service, because a service that was shut down takes no more requests, as the second
    // send shows.
    auto svc = BVPeerNet::service();
    ASSERT_TRUE(send(req("GET", m_peer.httpUrl("/hold")), svc));
    ASSERT_TRUE(m_peer.waitHeld(1, 5000));
    svc->shutdown();
    EXPECT_EQ(m_results.size(), 0u);
    EXPECT_FALSE(send(req("GET", m_peer.httpUrl("/hold")), svc));
    m_peer.release();
}

// A long list of fetches to one host opens a few connections; the rest wait in turn and go
// out as places free, in order, and each still completes once.
TEST_F(NetHttp, FetchesToOneHostWaitInTurnBeyondTheLimit)
{
    auto s = BVPeerNet::quick();
    s.maxHttpPerHost = 3;
    auto svc = BVPeerNet::service(s);
    BVPeer::Answer held;
    held.hold = true;
    m_peer.answer("/hold", held);
    m_peer.answer("/quick", BVPeer::Answer::of(200, "q"));
    constexpr size_t kCalls = 40;
    // The first three calls fill all the places with held answers. The other 37 would be answered
    // at once if they were sent, so an empty mailbox shows that they are waiting.
    for (size_t i = 0; i < kCalls; ++i)
        ASSERT_TRUE(send(req("GET", m_peer.httpUrl(i < 3 ? "/hold" : "/quick")), svc));
    ASSERT_TRUE(m_peer.waitHeld(3, 5000));
    // Behind three held answers nothing else has gone out.
    EXPECT_EQ(m_results.size(), 0u);
    EXPECT_EQ(m_peer.requests().size(), 3u);
    EXPECT_EQ(m_peer.acceptCount(), 3u);
    m_peer.release("/hold");
    for (size_t i = 0; i < kCalls; ++i) {
        auto r = m_results.pop();
        ASSERT_TRUE(r && r->response) << i << " " << (r ? r->text : "none");
    }
    // Exactly 40 completions came; a further one would be a duplicate.
    EXPECT_FALSE(m_results.pop(50));
    // The peak shows that the limit held during the whole run, also while places were being freed
    // and refilled.
    EXPECT_EQ(svc->httpLoad().peak, 3u);
    EXPECT_EQ(svc->httpLoad().open, 0u);
    EXPECT_EQ(svc->httpLoad().waiting, 0u);
    EXPECT_EQ(m_peer.requests().size(), kCalls);
}

// An exchange aborted while it waits ends at once, once, and never reaches the host.
TEST_F(NetHttp, AbortOfAWaitingFetchEndsItWithoutSendingIt)
{
    auto s = BVPeerNet::quick();
    // With a single place, /hold occupies it while /never and /next wait behind it in that order.
    s.maxHttpPerHost = 1;
    auto svc = BVPeerNet::service(s);
    BVPeer::Answer held;
    held.hold = true;
    m_peer.answer("/hold", held);
    m_peer.answer("/next", BVPeer::Answer::of(200, "n"));
    ASSERT_TRUE(send(req("GET", m_peer.httpUrl("/hold")), svc));
    auto waiting = send(req("GET", m_peer.httpUrl("/never")), svc);
    ASSERT_TRUE(send(req("GET", m_peer.httpUrl("/next")), svc));
    ASSERT_TRUE(waiting);
    ASSERT_TRUE(m_peer.waitHeld(1, 5000));
    waiting->abort();
    // The other two cannot finish while the answer is held, so the first completion must be the
    // aborted one.
    auto r = m_results.pop();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->error, BVNetError::aborted) << r->text;
    m_peer.release("/hold");
    // The held answer has an empty body and comes first; /next then moves up past the gap left by
    // the aborted call.
    for (const char* body : {"", "n"}) {
        auto next = m_results.pop();
        ASSERT_TRUE(next && next->response) << body;
        EXPECT_EQ(next->response->body, body);
    }
    EXPECT_FALSE(m_results.pop(50));
    for (const auto& seen : m_peer.requests())
        EXPECT_NE(seen.path, "/never");
}

// Stopping with thousands of fetches outstanding closes the few open ones and drops the
// waiting ones, without a completion for either.
TEST_F(NetHttp, ShutdownClosesTheOpenFetchesAndDropsTheWaitingOnes)
{
    auto s = BVPeerNet::quick();
    s.maxHttpPerHost = 8;
    auto svc = BVPeerNet::service(s);
    BVPeer::Answer held;
    held.hold = true;
    m_peer.answer("/hold", held);
    constexpr size_t kCalls = 5000;
    for (size_t i = 0; i < kCalls; ++i)
        ASSERT_TRUE(send(req("GET", m_peer.httpUrl("/hold")), svc));
    ASSERT_TRUE(m_peer.waitHeld(8, 5000));
    svc->shutdown();
    // Eight calls had a connection and were closed; the remaining 5000 - 8 = 4992 were still
    // queued and were dropped.
    EXPECT_EQ(svc->lastShutdown().closed, 8u);
    EXPECT_EQ(svc->lastShutdown().dropped, kCalls - 8);
    EXPECT_EQ(m_results.size(), 0u);
    EXPECT_EQ(m_peer.acceptCount(), 8u);
    m_peer.release();
}

// Tests wait on this count to know that a late answer has been handed over (or dropped).
TEST_F(NetHttp, DeliveredCountGrowsOnlyAfterTheCompletionReturned)
{
    m_peer.answer("/a", BVPeer::Answer::of(200, "a"));
    // Starts at -1, so a completion that did not run cannot pass for one that saw a count of 0.
    std::atomic<int64_t> during{-1};
    auto call = BVNetHttpClient::send(m_service, req("GET", m_peer.httpUrl("/a")),
                                      [&](std::shared_ptr<BVNetHttpResponse>, BVNetError, const std::string&) {
                                          // Read from inside the completion, the count is still 0;
                                          // it becomes 1 only after this function returns.
                                          during = static_cast<int64_t>(m_service->httpDelivered());
                                      });
    ASSERT_TRUE(call);
    ASSERT_TRUE(m_service->waitHttpDelivered(1, 5000));
    EXPECT_EQ(during, 0);
    EXPECT_EQ(m_service->httpDelivered(), 1u);
    // With a time limit of 0 this only looks at the count and does not wait for a second delivery.
    EXPECT_FALSE(m_service->waitHttpDelivered(2, 0));

    // A refused request delivers nothing; neither does a call that shutdown silences.
    EXPECT_FALSE(send(req("GET", "http://example.com/x")));
    BVPeer::Answer held;
    held.hold = true;
    m_peer.answer("/hold", held);
    auto svc = BVPeerNet::service();
    ASSERT_TRUE(send(req("GET", m_peer.httpUrl("/hold")), svc));
    ASSERT_TRUE(m_peer.waitHeld(1, 5000));
    svc->shutdown();
    // Each service keeps its own count: the silenced call adds nothing here, and the refused one
    // has not moved the fixture's count from 1.
    EXPECT_EQ(svc->httpDelivered(), 0u);
    EXPECT_EQ(m_service->httpDelivered(), 1u);
    m_peer.release();
}

TEST_F(NetHttp, ProxyTunnelCarriesCredentials)
{
    m_peer.answer("/via", BVPeer::Answer::of(200, "through"));
    auto s = BVPeerNet::quick();
    // The same peer serves as proxy and as destination, so its record holds both halves of the
    // exchange.
    s.proxyUrl = m_peer.httpUrl("/");
    s.proxyUser = "user";
    s.proxyPassword = "pass";
    auto svc = BVPeerNet::service(s);
    auto r = get(m_peer.httpUrl("/via"), svc);
    ASSERT_TRUE(r.response) << r.text;
    EXPECT_EQ(r.response->body, "through");
    auto seen = m_peer.requests();
    // Even for a plain HTTP address the client first opens a tunnel with CONNECT, naming host and
    // port, and then sends the GET through it. The credentials go with the CONNECT.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].method, "CONNECT");
    EXPECT_EQ(seen[0].target, "127.0.0.1:" + std::to_string(m_peer.port()));
    EXPECT_EQ(seen[0].header("Proxy-Authorization"), "Basic dXNlcjpwYXNz");
    EXPECT_EQ(seen[1].path, "/via");

    m_peer.connectStatus(407);
    r = get(m_peer.httpUrl("/via"), svc);
    EXPECT_FALSE(r.response);
    // A proxy that turns down the tunnel is reported as an error; its 407 is not handed over as if
    // the destination had answered.
    EXPECT_EQ(r.error, BVNetError::proxy) << r.text;
}

// ---- TLS

TEST(NetHttpTls, GeneratedCaIsTrusted)
{
    auto peer = BVPeerNet::tlsPeer();
    peer->answer("/secure", BVPeer::Answer::of(200, "safe"));
    auto svc = BVPeerNet::service();
    BVPeerMailbox<Result> results;
    auto cb = [&](std::shared_ptr<BVNetHttpResponse> r, BVNetError e, const std::string& t) { results.push({r, e, t}); };
    // The certificate is checked against the host in the URL, so it has to be valid for the
    // address as well as for the name.
    for (const std::string host : {"127.0.0.1", "localhost"}) {
        std::string url = "https://" + host + ":" + std::to_string(peer->port()) + "/secure";
        ASSERT_TRUE(BVNetHttpClient::send(svc, req("GET", url), cb));
        auto r = results.pop();
        ASSERT_TRUE(r && r->response) << host << ": " << (r ? r->text : "none");
        EXPECT_EQ(r->response->body, "safe");
    }
}

TEST(NetHttpTls, UntrustedOrMismatchedCertificateFails)
{
    auto& tls = BVPeerNet::tls();
    // A server certificate from a CA the client does not know.
    auto stranger = BV::Test::BVPeerTls::generate();
    // A certificate of the trusted CA for another name.
    auto otherName = BV::Test::BVPeerTls::makeLeaf(tls.ca, "other", {"other.test"}, {"10.9.9.9"});
    // A peer takes its certificate when it is constructed, so each case needs a new one.
    for (const auto& cert : {stranger.server, otherName}) {
        BVPeer::Options o;
        o.tls = true;
        o.cert = cert;
        BVPeer peer(o);
        peer.answer("/x", BVPeer::Answer::of(200, "never"));
        auto svc = BVPeerNet::service();
        BVPeerMailbox<Result> results;
        ASSERT_TRUE(BVNetHttpClient::send(svc, req("GET", peer.httpUrl("/x")),
                                          [&](auto r, BVNetError e, const std::string& t) { results.push({r, e, t}); }));
        auto r = results.pop();
        ASSERT_TRUE(r);
        EXPECT_FALSE(r->response);
        EXPECT_EQ(r->error, BVNetError::tls) << r->text;
        // The handshake failed before anything was sent, so the request itself did not reach the
        // peer.
        EXPECT_TRUE(peer.requests().empty());
    }
}
