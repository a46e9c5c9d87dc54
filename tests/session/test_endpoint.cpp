// The endpoint chain: global-document lists and their cached copy, the global step with its
// rotation, the locator request and answer, freshness and the error policy.

#include "tests/session/test_session_fixture.h"

#include "core/BVCommon.h"
#include "core/BVData.h"
#include "core/BVError.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <ostream>
#include <unistd.h>

namespace BV::Test {
namespace {

using Common::BVCommon;
using Common::BVData;
using Common::BVError;
using Modules::BVSession;

std::string doc(const std::vector<std::string>& globals, const std::vector<std::string>& locators)
{
    std::string text = "<d><gs>";
    for (const auto& g : globals)
        text += "<g u=\"" + BVCommon::urlEncode(g) + "\"/>";
    text += "</gs><ls>";
    for (const auto& l : locators)
        text += "<l u=\"" + BVCommon::urlEncode(l) + "\"/>";
    return text + "</ls></d>";
}

TEST(EndpointChain, MergeTakesCountingAddressesOnceInOrder)
{
    BVSessionClient c(nullptr);
    auto& s = *c.m_session;
    ASSERT_TRUE(s.globalList().empty()); // this build carries no built-in addresses

    struct Case {
        std::string url;
        bool taken;
    };
    const std::vector<Case> cases = {
        {"https://a", false},                   // 9 characters: too short
        {"https://ab", true},                   // 10 characters
        {"https://ab", false},                  // already listed
        {"ftp://files.example.com/x", false},   // not a web address
        {"http://remote.example.com/g", false}, // plain only for loopback
        {"http://127.0.0.1:8/g", true},
        {"https://g.example.com/locator.xml", true},
    };
    std::vector<std::string> globals;
    for (const auto& k : cases)
        globals.push_back(k.url);
    EXPECT_TRUE(s.globalConfigUpdate(doc(globals, {"https://l.example.com/locator.php"}), false));

    std::vector<std::string> want;
    for (const auto& k : cases)
        if (k.taken)
            want.push_back(k.url);
    EXPECT_EQ(s.globalList(), want);
    EXPECT_EQ(s.locatorList(), std::vector<std::string>{"https://l.example.com/locator.php"});

    // The file follows the lists.
    auto saved = c.m_host->readString("app.global.config");
    ASSERT_TRUE(saved);
    EXPECT_EQ(*saved, doc(want, {"https://l.example.com/locator.php"}));
}

TEST(EndpointChain, DocumentWithoutLocatorsIsRefusedButKeepsWhatItAdded)
{
    BVSessionClient c(nullptr);
    auto& s = *c.m_session;
    EXPECT_FALSE(s.globalConfigUpdate(doc({"https://g.example.com/locator.xml"}, {}), false));
    EXPECT_EQ(s.globalList().size(), 1u);
    EXPECT_FALSE(c.m_host->readString("app.global.config"));
    EXPECT_FALSE(s.globalConfigUpdate("<x><gs/></x>", false));
    EXPECT_FALSE(s.globalConfigUpdate("not xml", false));
    EXPECT_TRUE(s.globalConfigUpdate(doc({}, {"https://l.example.com/locator.php"}), false));
    EXPECT_TRUE(c.m_host->readString("app.global.config"));
}

TEST(EndpointChain, CachedDocumentIsReadAtCreation)
{
    BVPackPeer peer;
    BVSessionClient c(&peer);
    EXPECT_EQ(c.m_session->globalList(), std::vector<std::string>{peer.globalUrl()});
    EXPECT_EQ(c.m_session->locatorList(), std::vector<std::string>{peer.locatorUrl()});
    EXPECT_EQ(c.m_host->readString("app.global.config").value_or(""), peer.globalDocument());
}

TEST(EndpointChain, RotationDropsTheFirstOfALongListThenRotates)
{
    BVSessionClient c(nullptr);
    auto& s = *c.m_session;
    std::vector<std::string> six;
    for (int i = 1; i <= 6; ++i)
        six.push_back("https://g" + std::to_string(i) + ".example.com/locator.xml");
    ASSERT_TRUE(s.globalConfigUpdate(doc(six, {"https://l.example.com/locator.php"}), false));
    EXPECT_TRUE(s.globalReconfig());
    EXPECT_EQ(s.globalList(), std::vector<std::string>(six.begin() + 1, six.end()));
    EXPECT_TRUE(s.globalReconfig());
    std::vector<std::string> want(six.begin() + 2, six.end());
    want.push_back(six[1]);
    EXPECT_EQ(s.globalList(), want);
}

// A test process that is killed leaves its client's data folder behind; a later process may
// get the same process id. Its clients must still start from an empty folder, not from the
// cached global document of the dead one (which put an address in front of every list).
TEST(EndpointChain, AClientStartsWithoutTheDocumentOfAFolderLeftBehind)
{
    namespace fs = std::filesystem;
    std::vector<fs::path> left;
    for (int i = 1; i <= 512; ++i) {
        auto dir = fs::temp_directory_path() / ("bv_session_" + std::to_string(::getpid()) + "_" + std::to_string(i));
        if (fs::exists(dir))
            continue;
        fs::create_directories(dir);
        std::ofstream(dir / "app.global.config") << doc({"http://127.0.0.1:9/locator.xml"}, {"http://127.0.0.1:9/locator.php"});
        left.push_back(dir);
    }
    {
        BVSessionClient c(nullptr);
        EXPECT_TRUE(c.m_session->globalList().empty());
        EXPECT_TRUE(c.m_session->locatorList().empty());
        EXPECT_FALSE(c.m_host->readString("app.global.config"));
    }
    std::error_code ec;
    for (const auto& dir : left)
        fs::remove_all(dir, ec);
}

TEST(EndpointChain, LocatorAnswerIsApplied)
{
    BVSessionClient c(nullptr);
    auto& s = *c.m_session;
    auto answer = BVData::bvDataFromString(
        "<ok><client version=\"3.2\" ip=\"10.1.2.3\" country=\"7\" city=\"44\" language=\"1\" geo=\"0\" gui=\"ru\"/>"
        "<config><show announce=\"no\" emergency=\"no\" announce_period=\"30\" announce51=\"yes\" emergency51=\"\"/>"
        "<connect><proxy cgi=\"https://p1.example.com/p\" sock=\"wss://p1.example.com/s\"/>"
        "<proxy cgi=\"http://p2.example.com/p\" sock=\"ws://p2.example.com/s\"/>"
        "<other cgi=\"https://x.example.com\" sock=\"wss://x.example.com\"/>"
        "<proxy cgi=\"http://127.0.0.1:9/p\" sock=\"ws://127.0.0.1:9/s\"/></connect>"
        "<urls auth=\"ab\" cgi=\"cgi.example.com\" img=\"img.example.com\" ps=\"ps.example.com\""
        " single=\"one.example.com\" nodejs=\"node.example.com\"/></config></ok>");
    ASSERT_TRUE(answer);
    EXPECT_TRUE(s.locatorConfig(answer));
    EXPECT_EQ(s.versionClient(), "3.2");
    EXPECT_EQ(s.versionUpdate(), "3.2"); // no version element: the client's version
    EXPECT_EQ(s.localIp(), "10.1.2.3");
    EXPECT_EQ(s.localCountry(), 7);
    EXPECT_EQ(s.localCity(), 44);
    EXPECT_TRUE(c.m_host->m_flagsOff);
    EXPECT_EQ(c.m_host->m_gui, "ru");
    EXPECT_TRUE(s.isAnnounce());   // the edition's override
    EXPECT_FALSE(s.isEmergency()); // an empty override keeps the value
    EXPECT_EQ(s.announcePeriod(), 30);
    // The remote plain proxy is refused; the loopback one is taken.
    EXPECT_EQ(s.proxyListHttp(), (std::vector<std::string>{"https://p1.example.com/p", "http://127.0.0.1:9/p"}));
    EXPECT_EQ(s.proxyListSock(), (std::vector<std::string>{"wss://p1.example.com/s", "ws://127.0.0.1:9/s"}));
    EXPECT_EQ(s.getUrlAuth(), ""); // "ab" is too short
    EXPECT_EQ(s.getUrlCgi(), "cgi.example.com");
    EXPECT_EQ(s.getUrlSingle(), "one.example.com");
    EXPECT_EQ(s.getUrlNodejs(), "node.example.com");

    // Without "single" none of the four changes, but the node host is still taken.
    auto partial = BVData::bvDataFromString(
        "<ok><config><urls auth=\"auth2.example.com\" cgi=\"cgi2.example.com\" img=\"i\" ps=\"p\""
        " nodejs=\"node2.example.com\"/></config></ok>");
    EXPECT_TRUE(s.locatorConfig(partial));
    EXPECT_EQ(s.getUrlCgi(), "cgi.example.com");
    EXPECT_EQ(s.getUrlNodejs(), "node2.example.com");
    // A host with a path or a query is refused.
    auto bad = BVData::bvDataFromString("<ok><config><urls nodejs=\"evil.example.com/x?y\"/></config></ok>");
    EXPECT_TRUE(s.locatorConfig(bad));
    EXPECT_EQ(s.getUrlNodejs(), "node2.example.com");
    EXPECT_FALSE(s.locatorConfig(BVData::bvDataFromString("<error code=\"1\"/>")));
}

TEST(EndpointChain, HostTableTakesTheFourTogetherAndTheOthersWheneverGiven)
{
    BVSessionClient c(nullptr);
    auto& s = *c.m_session;
    struct Case {
        const char* name;
        std::string urls; // attributes of the urls element; none: no such element
        // Which of auth, cgi, img, ps, single, nodejs take the new value.
        std::array<bool, 6> taken;
    };
    const std::string four = "auth=\"auth.new\" cgi=\"cgi.new\" img=\"img.new\" ps=\"ps.new\"";
    const Case cases[] = {
        {"all six", four + " single=\"single.new\" nodejs=\"nodejs.new\"", {1, 1, 1, 1, 1, 1}},
        {"the five without node", four + " single=\"single.new\"", {1, 1, 1, 1, 1, 0}},
        {"the four without single", four + " nodejs=\"nodejs.new\"", {0, 0, 0, 0, 0, 1}},
        {"single alone", "single=\"single.new\"", {0, 0, 0, 0, 1, 0}},
        {"single and node", "single=\"single.new\" nodejs=\"nodejs.new\"", {0, 0, 0, 0, 1, 1}},
        {"single with three of the four",
         "auth=\"auth.new\" cgi=\"cgi.new\" img=\"img.new\" single=\"single.new\"", {0, 0, 0, 0, 1, 0}},
        {"a short value keeps its host", "auth=\"abc\" cgi=\"cgi.new\" img=\"img.new\" ps=\"ps.new\" single=\"s.n\"",
         {0, 1, 1, 1, 0, 0}},
        {"four characters are enough", "single=\"s.nw\" nodejs=\"n.nw\"", {0, 0, 0, 0, 1, 1}},
        {"an empty element", "", {0, 0, 0, 0, 0, 0}},
    };
    const char* names[] = {"auth", "cgi", "img", "ps", "single", "nodejs"};
    auto hosts = [&s] {
        return std::array<std::string, 6>{s.getUrlAuth(), s.getUrlCgi(), s.getUrlImg(),
                                          s.getUrlPs(),   s.getUrlSingle(), s.getUrlNodejs()};
    };
    auto apply = [&s](const std::string& urls) {
        return s.locatorConfig(BVData::bvDataFromString("<ok><config><urls " + urls + "/></config></ok>"));
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        ASSERT_TRUE(apply("auth=\"auth.old\" cgi=\"cgi.old\" img=\"img.old\" ps=\"ps.old\" single=\"single.old\""
                          " nodejs=\"nodejs.old\""));
        ASSERT_TRUE(apply(k.urls));
        auto got = hosts();
        for (size_t i = 0; i < 6; ++i) {
            auto value = BVData::bvDataFromString("<urls " + k.urls + "/>")->attrStr(names[i]).value_or("");
            std::string want = k.taken[i] ? value : std::string(names[i]) + ".old";
            EXPECT_EQ(got[i], want) << names[i];
        }
    }
    // No urls element at all changes nothing either.
    ASSERT_TRUE(s.locatorConfig(BVData::bvDataFromString("<ok><config/></ok>")));
    EXPECT_EQ(s.getUrlSingle(), "single.old");
}

TEST(EndpointChain, SignInFetchesGlobalThenLocatorAndChoosesTheProxy)
{
    BVPackPeer peer;
    BVSessionClient c(&peer);
    ASSERT_TRUE(c.signInGuest());
    EXPECT_EQ(peer.globalCount(), 1u);
    EXPECT_EQ(peer.locatorCount(), 1u);
    auto& s = *c.m_session;
    EXPECT_EQ(s.proxyUrlHttp(), peer.proxyHttp());
    EXPECT_EQ(s.proxyUrlSock(), peer.proxySock());
    EXPECT_EQ(s.localIp(), "127.0.0.1");
    EXPECT_EQ(s.getUrlImg(), "127.0.0.1:" + std::to_string(peer.peer().port()));

    // The locator request describes the client.
    auto requests = peer.peer().requests();
    const BVPeer::Request* post = nullptr;
    for (const auto& r : requests)
        if (r.path == "/locator")
            post = &r;
    ASSERT_NE(post, nullptr);
    EXPECT_EQ(post->method, "POST");
    auto body = BVData::bvDataFromString(post->body);
    ASSERT_TRUE(body);
    EXPECT_EQ(body->attrStr("client.project").value_or(""), "51");
    EXPECT_EQ(body->attrStr("client.code").value_or(""), c.m_host->m_code);
    EXPECT_EQ(BVCommon::urlDecode(body->attrStr("client.device")), c.m_host->deviceSummary());

    // The kept locator record holds the request and the answer.
    EXPECT_TRUE(s.locatorData()->isNode("reqv.data.client"));
    EXPECT_TRUE(s.locatorData()->isNode("resp.ok.config"));

    auto names = c.m_events->names();
    auto at = [&](const std::string& n) { return std::find(names.begin(), names.end(), n) - names.begin(); };
    EXPECT_LT(at(BVSession::eventGlobalTry), at(BVSession::eventGlobal));
    EXPECT_LT(at(BVSession::eventGlobal), at(BVSession::eventLocatorTry));
    EXPECT_LT(at(BVSession::eventLocatorTry), at(BVSession::eventLocator));
}

TEST(EndpointChain, FreshAnswersAreReusedForThirtySeconds)
{
    BVPackPeer peer;
    BVSessionClient c(&peer);
    peer.respond("/session/user/last", [](const BVPackPeer::Command& cmd) {
        return "<msg_rtc id=\"" + std::to_string(cmd.id) + "\" path=\"" + cmd.path +
               "\"><user id=\"5\" login=\"l\" password=\"pw\" nick=\"n\"/></msg_rtc>";
    });
    ASSERT_TRUE(c.m_session->lastQuick(c.m_host->m_code));
    ASSERT_TRUE(c.pump([&] { return c.m_events->has(BVSession::eventLast); }));
    EXPECT_EQ(peer.globalCount(), 1u);
    EXPECT_EQ(peer.locatorCount(), 1u);

    c.m_rt.clock().advance(20000);
    ASSERT_TRUE(c.signInGuest());
    EXPECT_EQ(peer.globalCount(), 1u); // both fresh: no fetch
    EXPECT_EQ(peer.locatorCount(), 1u);
}

TEST(EndpointChain, FailedSignInAsksTheLocatorAgainButNotTheGlobalDocument)
{
    BVPackPeer peer;
    BVSessionClient c(&peer);
    peer.respond("/session/user/logon", [](const BVPackPeer::Command& cmd) { return BVPackPeer::error(cmd, 1004); });
    ASSERT_TRUE(c.m_session->logonGuest());
    ASSERT_TRUE(c.pump([&] { return c.m_events->has(BVSession::eventOpen); }));
    EXPECT_EQ(c.m_events->last(BVSession::eventOpen)->error, 1004);
    ASSERT_TRUE(c.pump([&] { return !c.m_session->machine()->pathIsRun(); }));

    peer.respond("/session/user/logon", nullptr);
    c.m_rt.clock().advance(20000);
    c.m_events->clear();
    ASSERT_TRUE(c.signInGuest());
    EXPECT_EQ(peer.globalCount(), 1u);
    EXPECT_EQ(peer.locatorCount(), 2u);
}

struct LocatorCase {
    const char* name;
    std::string body;
    int64_t code;           // the path's failure
    size_t locatorRequests; // asked how often
    int64_t logged;         // the code the answer's log line names
};

void PrintTo(const LocatorCase& k, std::ostream* os)
{
    *os << k.name;
}

class LocatorErrors : public ::testing::TestWithParam<LocatorCase> {};

TEST_P(LocatorErrors, EndTheSignInAsThePolicySays)
{
    const auto& k = GetParam();
    BVPackPeer peer;
    BVSessionClient c(&peer);
    peer.locatorBody(k.body);
    ASSERT_TRUE(c.m_session->logonGuest());
    ASSERT_TRUE(c.pump([&] { return c.m_events->has(BVSession::eventOpen); }));
    EXPECT_EQ(c.m_events->last(BVSession::eventCreate)->error, k.code);
    EXPECT_EQ(c.m_events->last(BVSession::eventOpen)->error, k.code);
    EXPECT_EQ(peer.locatorCount(), k.locatorRequests);
    EXPECT_FALSE(c.m_session->isOpen());
    EXPECT_EQ(c.m_session->locatorError(), k.code);
    EXPECT_NE(c.log().find("locator query, error=" + std::to_string(k.logged) + "\n"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Policy, LocatorErrors,
    ::testing::Values(
        LocatorCase{"Version", "<error code=\"10008\"/>", BVError::errorSessionVersion, 1, 10008},
        LocatorCase{"Emergency", "<error code=\"10007\"/>", BVError::errorSessionEmergency, 1, 10007},
        LocatorCase{"ErrorWithoutCode", "<error/>", BVError::errorSessionEmergency, 1, 10007},
        LocatorCase{"OtherCode", "<error code=\"5\"/>", 5, 5, 5},
        LocatorCase{"OtherElement", "<html/>", BVError::errorSessionEmergency, 5, 10020},
        LocatorCase{"NoXml", "this is no xml", BVError::errorUnknown, 5, 1},
        LocatorCase{"OkWithoutConfig", "<ok><client ip=\"1.2.3.4\"/></ok>", BVError::errorSessionEmergency, 1, 10007}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EndpointChain, GlobalFailuresRotateThenTheLastAttemptGoesOn)
{
    BVPackPeer peer;
    BVSessionClient c(&peer);
    BVPeer::Answer broken;
    broken.status = 500;
    broken.body = "down";
    peer.peer().answer("/global", broken);
    ASSERT_TRUE(c.signInGuest());
    size_t globals = 0;
    for (const auto& r : peer.peer().requests())
        if (r.path == "/global")
            ++globals;
    EXPECT_EQ(globals, 5u);
    EXPECT_EQ(c.m_events->count(BVSession::eventGlobal), 5u);
    EXPECT_EQ(c.m_events->last(BVSession::eventGlobal)->error, 0);
}

TEST(EndpointChain, ADeadFirstLocatorDoesNotBlockTheSignIn)
{
    BVPackPeer peer;
    BVSessionClient c(nullptr);
    // The first locator refuses connections (a port nobody listens on), the second answers.
    std::string dead = "http://127.0.0.1:1/locator";
    c.m_session->globalConfigUpdate(doc({peer.globalUrl()}, {dead, peer.locatorUrl()}), false);
    peer.globalBody(doc({peer.globalUrl()}, {dead, peer.locatorUrl()}));
    ASSERT_TRUE(c.signInGuest());
    EXPECT_EQ(peer.locatorCount(), 1u);
    EXPECT_EQ(c.m_session->locatorList().front(), peer.locatorUrl());
}

} // namespace
} // namespace BV::Test
