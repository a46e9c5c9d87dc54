#include "core/BVCommon.h"
#include "platform/net/BVNetService.h"
#include "common/http/BVHttpData.h"
#include "session/BVHttpPack.h"
#include "common/http/BVHttpString.h"
#include "session/BVPackConfig.h"
#include "session/BVPackOwner.h"
#include "tests/support/BVPeerNet.h"
#include "tests/support/BVPeerPump.h"
#include "tests/support/BVTestRuntime.h"

#include <gtest/gtest.h>

using namespace BV::Common;
using namespace BV::Common::Http;
using BV::Modules::BVHttpPack;
using BV::Modules::BVSessionPack;
using BV::Modules::BVSessionRequest;
using BV::Test::BVPeer;
using BV::Test::BVPeerNet;
using BV::Test::pumpUntil;

namespace {

class Owner : public BV::Modules::BVPackOwner {
public:
    int32_t seq(bool next) override { return next ? ++m_seq : m_seq; }
    int32_t cmdServer(bool next) override { return next ? ++m_srv : m_srv; }
    int32_t cmdProxy(bool next) override { return next ? ++m_prx : m_prx; }
    const std::string& sid() const override { return m_empty; }
    const std::string& key() const override { return m_empty; }
    const std::string& hsh() const override { return m_empty; }
    int32_t m_seq = 0, m_srv = 0, m_prx = 0;
    std::string m_empty;
};

// Receives the answer events of one wrapper.
class Caller : public BVObject {
public:
    Caller() : BVObject("Caller") {}
    void onAnswer(const BVEventPtr& e)
    {
        answers.push_back(e);
        if (auto http = e->dataAs<BVHttpString>())
            texts.push_back(http->responseString());
    }
    std::vector<BVEventPtr> answers;
    std::vector<std::string> texts;
};

class HttpWrapper : public ::testing::Test {
protected:
    void SetUp() override
    {
        BV::Platform::BVNetService::install(m_rt.runtime(), m_service);
        m_caller->create();
    }
    void TearDown() override
    {
        BV::Platform::BVNetService::release(m_rt.runtime());
        m_service->shutdown();
    }
    BVCallbackPtr cb() { return BVCallback::bvCallback(m_caller, BVAction::of(&Caller::onAnswer)); }
    bool answered(size_t n = 1)
    {
        return pumpUntil(m_rt, [&] { return m_caller->answers.size() >= n; });
    }
    template <class T>
    std::shared_ptr<T> make()
    {
        auto h = std::make_shared<T>();
        h->create();
        return h;
    }

    BV::Test::BVTestRuntime m_rt;
    BVPeer m_peer;
    std::shared_ptr<BV::Platform::BVNetService> m_service = BVPeerNet::service();
    std::shared_ptr<Caller> m_caller = std::make_shared<Caller>();
};

} // namespace

TEST_F(HttpWrapper, OutcomesOkFailAndVeryFail)
{
    m_peer.answer("/ok", BVPeer::Answer::of(200, "hello"));
    m_peer.answer("/missing", BVPeer::Answer::of(404, "no such page"));
    m_peer.answer("/same", BVPeer::Answer::of(304, ""));
    std::string refused;
    {
        BVPeer gone;
        refused = gone.httpUrl("/x");
    }
    struct Case {
        std::string url;
        int32_t error;
        int32_t code;
        bool body;
        std::string text;
    } cases[] = {
        {m_peer.httpUrl("/ok"), 0, 200, true, "hello"},
        {m_peer.httpUrl("/missing"), 1, 404, false, "no such page"},
        {m_peer.httpUrl("/same"), 0, 304, true, ""},
        {refused, 1, 0, false, ""},
    };
    auto http = make<BVHttpString>();
    for (const auto& c : cases) {
        m_caller->answers.clear();
        m_caller->texts.clear();
        http->clean();
        http->queryStr(c.url, cb());
        ASSERT_TRUE(answered()) << c.url;
        auto e = m_caller->answers[0];
        EXPECT_EQ(e->m_name, BVHttp::eventAnswReceive);
        EXPECT_EQ(e->m_error, c.error) << c.url;
        EXPECT_EQ(http->code(), c.code) << c.url;
        EXPECT_EQ(http->response().has_value(), c.body) << c.url;
        EXPECT_EQ(m_caller->texts[0], c.text) << c.url;
        EXPECT_TRUE(http->isFinish());
        EXPECT_FALSE(http->isTimeout(1, m_rt.now() + 100000));
    }
    http->clean();
    EXPECT_FALSE(http->isFinish());
    EXPECT_EQ(http->error(), 0);
    EXPECT_EQ(http->code(), 0);
}

TEST_F(HttpWrapper, DataAnswersMustBeXml)
{
    m_peer.answer("/xml", BVPeer::Answer::of(200, "<d a=\"1\"/>"));
    m_peer.answer("/html", BVPeer::Answer::of(200, "<html><body>oops"));
    m_peer.answer("/empty", BVPeer::Answer::of(200, ""));
    auto http = make<BVHttpData>();
    http->queryData(m_peer.httpUrl("/xml"), cb());
    ASSERT_TRUE(answered(1));
    EXPECT_EQ(m_caller->answers[0]->m_error, 0);
    ASSERT_TRUE(http->responseData());
    EXPECT_EQ(http->responseData()->attrInt("a"), 1);
    for (const char* path : {"/html", "/empty"}) {
        size_t n = m_caller->answers.size();
        http->clean();
        http->queryData(m_peer.httpUrl(path), cb());
        ASSERT_TRUE(answered(n + 1)) << path;
        EXPECT_EQ(m_caller->answers[n]->m_error, 1) << path;
        EXPECT_EQ(http->code(), 200);
        ASSERT_TRUE(http->responseData()) << path;
        EXPECT_TRUE(http->responseData()->name().empty()) << path;
    }
}

TEST_F(HttpWrapper, HeadersAndContentTypes)
{
    m_peer.answer("/h", BVPeer::Answer::of(200, "<ok/>"));
    auto http = make<BVHttpString>();
    EXPECT_TRUE(http->headerAddJson());
    EXPECT_FALSE(http->headerAddStandart()); // "X-Tovk" is already there
    http->queryStr(m_peer.httpUrl("/h"), std::string("{\"a\":1}"), cb());
    ASSERT_TRUE(answered(1));
    http->clean();
    EXPECT_TRUE(http->headers().empty());
    http->headerAddStandart();
    http->queryStr(m_peer.httpUrl("/h"), std::string("<a/>"), cb());
    ASSERT_TRUE(answered(2));
    http->clean();
    http->queryStr(m_peer.httpUrl("/h"), cb());
    ASSERT_TRUE(answered(3));
    auto seen = m_peer.requests();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].header("Content-Type"), "application/json");
    EXPECT_EQ(seen[0].header("X-Tovk"), BV::Modules::BVPackConfig::get().clientId);
    EXPECT_EQ(seen[1].header("Content-Type"), "text/xml");
    EXPECT_EQ(seen[1].body, "<a/>");
    EXPECT_EQ(seen[2].method, "GET");
    EXPECT_EQ(seen[2].header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_FALSE(seen[2].header("X-Tovk"));
}

TEST_F(HttpWrapper, BytesGoWithTheirContentTypeAndTheConfiguredClientValue)
{
    m_peer.answer("/h", BVPeer::Answer::of(200, "<ok/>"));
    const auto saved = BV::Modules::BVPackConfig::get();
    auto config = saved;
    config.clientId = "abc123";
    ASSERT_TRUE(BV::Modules::BVPackConfig::set(config));
    auto http = make<BVHttp>();
    http->headerAddStandart();
    http->contentTypeSet("application/octet-stream");
    const std::string bytes("\0\x01\xff<", 4);
    http->query(m_peer.httpUrl("/h"), bytes, cb());
    ASSERT_TRUE(answered(1));
    http->clean();
    http->query(m_peer.httpUrl("/h"), std::string("<a/>"), cb());
    ASSERT_TRUE(answered(2));
    BV::Modules::BVPackConfig::set(saved);
    auto seen = m_peer.requests();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].header("X-Tovk"), "abc123");
    EXPECT_EQ(seen[0].header("Content-Type"), "application/octet-stream");
    EXPECT_EQ(seen[0].body, bytes);
    EXPECT_EQ(seen[1].header("Content-Type"), "text/xml") << "clean() brings the default back";
}

TEST_F(HttpWrapper, QueryThatCannotStartFailsAtOnce)
{
    auto http = make<BVHttpString>();
    http->queryStr("http://example.com/plain", cb());
    EXPECT_TRUE(m_caller->answers.empty());
    m_rt.tick(); // the next frame, not a time-out
    ASSERT_EQ(m_caller->answers.size(), 1u);
    EXPECT_EQ(m_caller->answers[0]->m_error, 1);
    EXPECT_EQ(http->code(), 0);
    EXPECT_EQ(m_peer.acceptCount(), 0u);
}

TEST_F(HttpWrapper, LateCompletionNeverReachesReusedWrapper)
{
    BVPeer::Answer held = BVPeer::Answer::of(200, "stale");
    held.hold = true;
    m_peer.answer("/first", held);
    m_peer.answer("/second", BVPeer::Answer::of(200, "fresh"));
    auto http = make<BVHttpString>();
    http->queryStr(m_peer.httpUrl("/first"), cb());
    ASSERT_TRUE(m_peer.waitHeld(1, 5000));
    http->cancel();
    http->clean();
    http->queryStr(m_peer.httpUrl("/second"), cb());
    ASSERT_TRUE(answered(1));
    m_peer.release();
    // Both exchanges have come back (the first as aborted) and the frames after ran.
    ASSERT_TRUE(m_service->waitHttpDelivered(2, 5000)) << m_service->httpDelivered();
    m_rt.tick();
    m_rt.tick();
    ASSERT_EQ(m_caller->answers.size(), 1u);
    EXPECT_EQ(m_caller->texts[0], "fresh");
    EXPECT_EQ(http->responseString(), "fresh");
}

TEST_F(HttpWrapper, HeldAnswerDoesNotBlockFrames)
{
    BVPeer::Answer held = BVPeer::Answer::of(200, "<late/>");
    held.hold = true;
    m_peer.answer("/slow", held);
    auto http = make<BVHttpData>();
    http->queryData(m_peer.httpUrl("/slow"), cb());
    ASSERT_TRUE(m_peer.waitHeld(1, 5000));
    int64_t sent = m_rt.now();
    auto longest = std::chrono::steady_clock::duration::zero();
    // Frames go on for over a minute of the manual clock and over a second of real time
    // while the server holds the answer.
    auto wallEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
    for (int i = 0; i < 4000 || std::chrono::steady_clock::now() < wallEnd; ++i) {
        auto t0 = std::chrono::steady_clock::now();
        m_rt.tick();
        longest = std::max(longest, std::chrono::steady_clock::now() - t0);
        if (i % 8 == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(m_peer.heldCount(), 1u);
    EXPECT_TRUE(m_caller->answers.empty());
    EXPECT_LT(longest, std::chrono::milliseconds(100));
    EXPECT_TRUE(http->isTimeout(60000, m_rt.now()));
    EXPECT_FALSE(http->isTimeout(m_rt.now() - sent + 1, m_rt.now()));
    m_peer.release();
    ASSERT_TRUE(answered(1));
    EXPECT_EQ(m_caller->answers[0]->m_error, 0);
    EXPECT_FALSE(http->isTimeout(1, m_rt.now() + 100000));
}

TEST_F(HttpWrapper, PackAnswersBecomeRequestAnswers)
{
    auto owner = std::make_shared<Owner>();
    struct Case {
        const char* body;
        int32_t status;
        int32_t error;
        const char* msg;
    } cases[] = {
        {"<msg_ptc id=\"1\"><error code=\"12\"/></msg_ptc>", 200, 12, "msg_ptc"},
        {"<msg_ptc id=\"1\"><ok a=\"1\"/></msg_ptc>", 200, 0, "ok"},
        {"<html>proxy error page</html", 200, 1, nullptr},
        {"<msg_ptc/>", 502, 1, nullptr},
    };
    auto http = make<BVHttpPack>();
    for (const auto& c : cases) {
        BVPeer::Answer a = BVPeer::Answer::of(c.status, c.body);
        m_peer.answer("/proxy", a);
        size_t n = m_caller->answers.size();
        auto pack = BVSessionPack::bvPack(owner);
        auto request = BVSessionRequest::bvRequest("cmd_ctp", "/session/user/profile/common/load");
        pack->requestAdd(request);
        http->clean();
        ASSERT_TRUE(http->queryPack(m_peer.httpUrl("/proxy?rndwrd=abcdefgh&"), pack, cb()));
        ASSERT_TRUE(answered(n + 1)) << c.body;
        auto e = m_caller->answers[n];
        EXPECT_EQ(e->dataAs<BVSessionRequest>(), request);
        EXPECT_EQ(e->m_error, c.error) << c.body;
        EXPECT_EQ(request->error(), c.error) << c.body;
        if (c.msg) {
            ASSERT_TRUE(request->msg()) << c.body;
            EXPECT_EQ(request->msg()->name(), c.msg);
        }
        EXPECT_EQ(m_caller->answers.size(), n + 1); // called once
    }
    auto seen = m_peer.requests();
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen[0].header("x-tovkcmd"), "cmd_ctp");
    EXPECT_EQ(seen[0].header("x-tovkcmdid"), "1");
    EXPECT_EQ(seen[0].header("x-tovkcmdpath"), "/session/user/profile/common/load");
    EXPECT_EQ(seen[0].headerCount("X-Tovk"), 1u);
    EXPECT_EQ(seen[0].body, "<cmd_ctp id=\"1\" path=\"/session/user/profile/common/load\"/>");
    // A pack with no HTTP form sends nothing.
    http->clean();
    EXPECT_FALSE(http->queryPack(m_peer.httpUrl("/proxy"), BVSessionPack::bvPack(owner), cb()));
}

TEST_F(HttpWrapper, SecretsStayOutOfTheLog)
{
    m_peer.answer("/upload.php", BVPeer::Answer::of(200, "ok"));
    std::string key = "KEYVALUE" + std::string(120, 'q');
    auto http = make<BVHttpString>();
    http->queryStr(m_peer.httpUrl("/upload.php?AddUserpic&key=" + key + "&sid=SIDVALUE"), std::string("pw=SECRETPW"),
                   cb());
    ASSERT_TRUE(answered(1));
    std::string log = BVCommon::logHistory();
    EXPECT_NE(log.find("/upload.php"), std::string::npos);
    EXPECT_EQ(log.find("KEYVALUE"), std::string::npos);
    EXPECT_EQ(log.find("SIDVALUE"), std::string::npos);
    EXPECT_EQ(log.find("SECRETPW"), std::string::npos);
}
