// The scripted game service checks the stamps of every pack it reads, so a client that
// writes a wrong len, seq, hsh or sgn fails its test even when every answer was right.

#include "platform/net/BVNetHttpClient.h"
#include "platform/net/BVNetService.h"
#include "platform/net/BVNetWebSocket.h"
#include "session/BVSessionPack.h"
#include "session/BVSessionRequest.h"
#include "tests/support/BVPackPeer.h"
#include "tests/support/BVPackPeerService.h"
#include "tests/support/BVPeerMailbox.h"
#include "tests/support/BVPeerNet.h"
#include "tests/support/BVTestPackOwner.h"
#include "tests/support/BVTestRuntime.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace BV::Platform;
using BV::Modules::BVSessionPack;
using BV::Modules::BVSessionRequest;
using BV::Test::BVPackPeer;
using BV::Test::BVPeerMailbox;
using BV::Test::BVPeerNet;

namespace {

class PackPeerStamps : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Signed in as the peer's default logon hands out.
        m_owner->m_sid = BVPackPeer::kSid;
        m_owner->m_key = BVPackPeer::key();
        m_owner->m_hsh = BVPackPeer::kHsh;
        BVNetWebSocket::Handlers h;
        h.onOpen = [this] { m_frames.push("open"); };
        h.onMessage = [this](std::string bytes, bool) { m_frames.push(std::move(bytes)); };
        m_ws = BVNetWebSocket::open(m_service, m_peer.proxySock(), h);
        ASSERT_TRUE(m_ws);
        ASSERT_EQ(m_frames.pop().value_or("nothing"), "open");
    }

    // The socket form of a one-request pack, as the client writes it.
    std::string pack()
    {
        auto p = BVSessionPack::bvPack(m_owner);
        p->requestAdd(BVSessionRequest::bvRequest("cmd_ctp", "/test/stamps"));
        std::map<std::string, std::string> fields;
        std::string bytes;
        EXPECT_TRUE(p->toSocket(fields, bytes));
        return bytes;
    }

    // Sends one frame and waits for the peer's answer, which comes after its check.
    void deliver(const std::string& text)
    {
        ASSERT_TRUE(m_ws->send(text + std::string(1, '\0')));
        ASSERT_TRUE(m_frames.pop()) << "no answer to " << text;
    }

    BV::Test::BVTestRuntime m_rt;
    BVPackPeer m_peer;
    std::shared_ptr<BVNetService> m_service = BVPeerNet::service();
    std::shared_ptr<BV::Test::BVTestPackOwner> m_owner = std::make_shared<BV::Test::BVTestPackOwner>();
    BVPeerMailbox<std::string> m_frames;
    std::shared_ptr<BVNetWebSocket> m_ws;
};

void stamp(std::string& text, size_t at, const std::string& value)
{
    text.replace(at, value.size(), value);
}

} // namespace

TEST_F(PackPeerStamps, BadStampsOnTheSocketAreCaught)
{
    struct Case {
        const char* what;
        std::function<void(std::string&)> change;
        const char* caught; // "" when the pack is right
    };
    const Case cases[] = {
        {"as written", [](std::string&) {}, ""},
        {"len one more", [](std::string& t) { stamp(t, 11, BVSessionPack::pad8(static_cast<int64_t>(t.size()) + 1)); },
         "but the pack has"},
        {"len one less, signed for it",
         [](std::string& t) {
             const int64_t len = static_cast<int64_t>(t.size()) - 1;
             stamp(t, 11, BVSessionPack::pad8(len));
             stamp(t, 56, BVSessionPack::signMake(len, std::stoll(t.substr(26, 8)), BVPackPeer::kSid, BVPackPeer::key()));
         },
         "but the pack has"},
        {"signed for another len",
         [](std::string& t) {
             stamp(t, 56, BVSessionPack::signMake(static_cast<int64_t>(t.size()) + 1, std::stoll(t.substr(26, 8)),
                                                  BVPackPeer::kSid, BVPackPeer::key()));
         },
         "does not sign"},
        {"signature changed", [](std::string& t) { t[56] = t[56] == 'F' ? 'E' : 'F'; }, "does not sign"},
        {"filler signature after the logon", [](std::string& t) { stamp(t, 56, std::string(16, '0')); },
         "does not sign"},
        {"hsh never handed out", [](std::string& t) { stamp(t, 41, "ZZZZ9999"); }, "was never handed out"},
        {"len not digits", [](std::string& t) { stamp(t, 11, "0000010x"); }, "len is not 8 digits"},
        {"head moved", [](std::string& t) { t.replace(0, 5, "<pack "); }, "does not open with"},
    };
    for (const auto& c : cases) {
        std::string text = pack();
        c.change(text);
        deliver(text);
        auto caught = m_peer.takeViolations();
        if (*c.caught == '\0') {
            EXPECT_TRUE(caught.empty()) << c.what << ": " << caught.front();
            continue;
        }
        ASSERT_EQ(caught.size(), 1u) << c.what;
        EXPECT_NE(caught[0].find(c.caught), std::string::npos) << c.what << ": " << caught[0];
    }
}

TEST_F(PackPeerStamps, SequenceMustGrowOnAConnection)
{
    const std::string first = pack();
    const std::string second = pack();
    deliver(second);
    deliver(first);
    deliver(second);
    auto caught = m_peer.takeViolations();
    ASSERT_EQ(caught.size(), 2u);
    EXPECT_NE(caught[0].find("seq 00000001 after seq 00000002"), std::string::npos) << caught[0];
    EXPECT_NE(caught[1].find("seq 00000002 after seq 00000002"), std::string::npos) << caught[1];
    deliver(pack());
    EXPECT_TRUE(m_peer.takeViolations().empty());
}

TEST_F(PackPeerStamps, IdentitiesComeFromTheAnswersThePeerSent)
{
    // Signed with an identity no answer carried yet, then after one did.
    m_owner->m_sid = "Zz9Yy8Xx";
    m_owner->m_hsh = "Qq1Ww2Ee";
    deliver(pack());
    ASSERT_EQ(m_peer.takeViolations().size(), 1u);
    ASSERT_TRUE(m_peer.send("<msg_stc path=\"/x\"><session hsh=\"Qq1Ww2Ee\" sid=\"Zz9Yy8Xx\" key=\"" +
                            BVPackPeer::key() + "\"/></msg_stc>"));
    ASSERT_TRUE(m_frames.pop());
    deliver(pack());
    EXPECT_TRUE(m_peer.takeViolations().empty());
}

TEST_F(PackPeerStamps, BadStampsOverHttpAreCaught)
{
    struct Case {
        const char* header;
        std::string value; // "" keeps the client's
        const char* caught;
    };
    const Case cases[] = {
        {"", "", ""},
        {"x-tovkpacklen", "00000001", "http len 00000001 but the pack has"},
        {"x-tovkpacksgn", "0123456789ABCDEF", "http sgn 0123456789ABCDEF does not sign"},
        {"x-tovkpackhsh", "00000000", "does not sign"},
    };
    for (const auto& c : cases) {
        auto p = BVSessionPack::bvPack(m_owner);
        p->requestAdd(BVSessionRequest::bvRequest("cmd_ctp", "/test/stamps"));
        BVSessionPack::Headers headers;
        BVNetHttpRequest request;
        ASSERT_TRUE(p->toHttp(headers, request.body));
        request.method = "POST";
        request.url = m_peer.proxyHttp();
        for (auto& [name, value] : headers)
            if (name != "Content-Length")
                request.headers.emplace_back(name, name == c.header ? c.value : value);
        BVPeerMailbox<int32_t> done;
        auto exchange = BVNetHttpClient::send(m_service, request, [&](auto response, BVNetError, const std::string&) {
            done.push(response ? response->status : -1);
        });
        ASSERT_TRUE(exchange);
        ASSERT_EQ(done.pop().value_or(0), 200) << c.header;
        auto caught = m_peer.takeViolations();
        if (*c.caught == '\0') {
            EXPECT_TRUE(caught.empty()) << caught.front();
            continue;
        }
        ASSERT_EQ(caught.size(), 1u) << c.header;
        EXPECT_NE(caught[0].find(c.caught), std::string::npos) << caught[0];
    }
}

namespace {

// A test body that sends one pack with a wrong len and ends with the violation left.
void leaveAWrongLen(const std::shared_ptr<BVNetService>& service)
{
    BVPackPeer peer;
    BVPeerMailbox<bool> opened;
    BVNetWebSocket::Handlers h;
    h.onOpen = [&] { opened.push(true); };
    auto ws = BVNetWebSocket::open(service, peer.proxySock(), h);
    ASSERT_TRUE(ws && opened.pop());
    auto owner = std::make_shared<BV::Test::BVTestPackOwner>();
    auto p = BVSessionPack::bvPack(owner);
    p->requestAdd(BVSessionRequest::bvRequest("cmd_ctp", "/test/stamps"));
    std::map<std::string, std::string> fields;
    std::string text;
    ASSERT_TRUE(p->toSocket(fields, text));
    stamp(text, 11, BVSessionPack::pad8(static_cast<int64_t>(text.size()) + 7));
    ASSERT_TRUE(ws->send(text));
    ASSERT_TRUE(peer.waitViolations(1, 5000));
    ws->abort();
}

} // namespace

TEST(PackPeerTearDown, AViolationLeftAtTheEndFailsTheTest)
{
    BV::Test::BVTestRuntime rt;
    auto service = BVPeerNet::service();
    EXPECT_NONFATAL_FAILURE(leaveAWrongLen(service), "received 1 badly stamped pack(s):");
}

namespace {

struct Reply {
    int32_t status = -1;
    std::string body;
};

Reply post(const std::shared_ptr<BVNetService>& service, const std::string& url, const std::string& body)
{
    BVNetHttpRequest request;
    request.method = "POST";
    request.url = url;
    request.body = body;
    BVPeerMailbox<Reply> done;
    auto exchange = BVNetHttpClient::send(service, request, [&](auto response, BVNetError, const std::string&) {
        done.push(response ? Reply{response->status, response->body} : Reply{});
    });
    EXPECT_TRUE(exchange);
    return done.pop().value_or(Reply{});
}

// The attribute `name` of the first element carrying it, or "<absent>".
std::string attrOf(const std::string& text, const std::string& name)
{
    const std::string key = " " + name + "=\"";
    const auto at = text.find(key);
    if (at == std::string::npos)
        return "<absent>";
    const auto from = at + key.size();
    return text.substr(from, text.find('"', from) - from);
}

} // namespace

// The local service names only addresses it answers: the tracker on its own plain port (the
// client would otherwise take https on the plain port), and no picture host.
TEST(LocalService, HandsOutOnlyWhatItServes)
{
    BV::Test::BVTestRuntime rt;
    auto service = BVPeerNet::service();
    BVPackPeer peer;
    BV::Test::serveWhatIsHandedOut(peer);
    const auto locator = post(service, peer.locatorUrl(), "<locator/>");
    ASSERT_EQ(locator.status, 200);
    EXPECT_EQ(attrOf(locator.body, "img"), "");
    const std::string tracker = attrOf(locator.body, "url");
    const std::string self = "http://127.0.0.1:" + std::to_string(peer.peer().port()) + "/";
    ASSERT_EQ(tracker.rfind(self, 0), 0u) << tracker;
    const auto install = post(service, tracker, "<data><track id=\"\" cm=\"install\"/></data>");
    EXPECT_EQ(install.status, 200);
    EXPECT_NE(install.body.find("<track id=\"svc1\"/>"), std::string::npos) << install.body;
}
