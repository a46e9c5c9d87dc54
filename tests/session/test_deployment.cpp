// The deployment's addresses and hosts from the shipped resource "xml/deployment": a first
// start without a cached global document signs in through them, each entry is checked, and
// without them the log says what is missing.

#include "tests/session/test_session_fixture.h"

#include "core/BVCommon.h"
#include "core/BVError.h"
#include "platform/files/BVResourceDir.h"
#include "tests/support/BVPeerNet.h"

#include <fstream>
#include <gtest/gtest.h>
#include <optional>

namespace BV::Test {
namespace {

namespace fs = std::filesystem;
using Common::BVError;
using Modules::BVSession;

constexpr const char* kMissingLine = "sign-in needs a cached global document (app.global.config)";

// A client without a cached global document whose resources folder holds `deployment` as
// "xml/deployment.xml" (none: an empty folder).
BVSessionClient firstStart(BVPackPeer* peer, const std::optional<std::string>& deployment)
{
    return BVSessionClient(peer, false, BVPeerNet::quick(), [&](BVSessionClient& c) {
        // Inside the host's temporary folder, so it goes with it.
        fs::path root = c.m_host->m_dir / "resources";
        fs::create_directories(root / "xml");
        if (deployment) {
            std::ofstream out(root / "xml" / "deployment.xml", std::ios::binary);
            out << *deployment;
        }
        c.m_rt.runtime().setResources(std::make_shared<Platform::BVResourceDir>(root));
    });
}

size_t occurrences(const std::string& text, const std::string& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

TEST(Deployment, AFirstStartWithoutACachedDocumentSignsInThroughIt)
{
    BVPackPeer peer;
    // The deployment's own global document and locator, on the peer.
    const std::string global = peer.peer().httpUrl("/deploy/locator.xml");
    const std::string locator = peer.peer().httpUrl("/deploy/locator.php");
    peer.peer().answer("/deploy/locator.xml", BVPeer::Answer::of(200, peer.globalDocument()));
    peer.peer().answer("/deploy/locator.php", BVPeer::Answer::of(200, peer.locatorOk()));
    BVSessionClient c = firstStart(&peer, "<deployment><global url=\"" + global + "\"/><locator url=\"" + locator +
                                              "\"/><update url=\"https://update.example.test/app\"/>"
                                              "<hosts auth=\"auth.example.test\" img=\"img.example.test\"/>"
                                              "</deployment>");
    auto& s = *c.m_session;
    EXPECT_EQ(s.globalList(), std::vector<std::string>{global});
    EXPECT_EQ(s.locatorList(), std::vector<std::string>{locator});
    EXPECT_EQ(s.urlUpdate(), "https://update.example.test/app");
    EXPECT_EQ(s.getUrlAuth(), "auth.example.test");
    EXPECT_EQ(s.getUrlImg(), "img.example.test");
    EXPECT_EQ(s.getUrlCgi(), "");
    EXPECT_EQ(c.log().find(kMissingLine), std::string::npos);
    // The built-in document made of them is the cached copy from now on.
    EXPECT_NE(c.m_host->readString("app.global.config").value_or("").find(Common::BVCommon::urlEncode(global)),
              std::string::npos);

    ASSERT_TRUE(c.signInGuest());
    size_t globals = 0, locators = 0;
    for (const auto& r : peer.peer().requests()) {
        globals += r.path == "/deploy/locator.xml";
        locators += r.path == "/deploy/locator.php";
    }
    EXPECT_EQ(globals, 1u);
    EXPECT_EQ(locators, 1u);
    // The fetched document's addresses follow the deployment's; the locator's answer took over.
    EXPECT_EQ(s.globalList(), (std::vector<std::string>{global, peer.globalUrl()}));
    EXPECT_EQ(s.urlUpdate(), "https://example.invalid/app");
    EXPECT_EQ(s.getUrlAuth(), "127.0.0.1:" + std::to_string(peer.peer().port()));
}

TEST(Deployment, EveryEntryIsCheckedAndARefusedOneSkipped)
{
    struct Case {
        std::string entry;
        bool taken;
    };
    const std::vector<Case> cases = {
        {"<global url=\"https://cfg1.example.test/d/locator.xml\"/>", true},
        {"<global url=\"http://127.0.0.1:8/locator.xml\"/>", true},
        {"<global url=\"http://cfg.example.test/locator.xml\"/>", false}, // plain only for loopback
        {"<global url=\"https://cfg.example.test/locator.php\"/>", false}, // not a global document
        {"<global url=\"wss://cfg.example.test/locator.xml\"/>", false},
        {"<global url=\"https://cfg.example.test/locator.xml.bak\"/>", false},
        {"<global/>", false},
        {"<locator url=\"https://loc.example.test/locator.php\"/>", true},
        {"<locator url=\"https://loc.example.test/locator.xml\"/>", false},
        {"<locator url=\"ftp://loc.example.test/locator.php\"/>", false},
        {"<update url=\"http://update.example.test/app\"/>", false}, // opened in the browser
        {"<update url=\"http://127.0.0.1:8/app\"/>", false},
        {"<proxy url=\"https://p.example.test/\"/>", false},
    };
    std::string text = "<deployment>";
    size_t refused = 0;
    for (const auto& k : cases) {
        text += k.entry;
        refused += !k.taken;
    }
    text += "<hosts auth=\"auth.example.test\" cgi=\"bad/host?x\" ps=\"ps.example.test\"/></deployment>";
    BVSessionClient c = firstStart(nullptr, text);
    auto& s = *c.m_session;
    EXPECT_EQ(s.globalList(),
              (std::vector<std::string>{"https://cfg1.example.test/d/locator.xml", "http://127.0.0.1:8/locator.xml"}));
    EXPECT_EQ(s.locatorList(), std::vector<std::string>{"https://loc.example.test/locator.php"});
    EXPECT_EQ(s.urlUpdate(), "");
    EXPECT_EQ(s.getUrlAuth(), "auth.example.test");
    EXPECT_EQ(s.getUrlCgi(), "");
    EXPECT_EQ(s.getUrlPs(), "ps.example.test");
    std::string log = c.log();
    EXPECT_EQ(occurrences(log, "deployment entry refused: "), refused + 1); // and the cgi host
    EXPECT_EQ(log.find(kMissingLine), std::string::npos);
}

TEST(Deployment, WithoutOneTheLogSaysWhatIsMissingAndTheSignInFails)
{
    // Addresses of a half deployment lead nowhere: a loopback port that refuses.
    BVRefusedPort refused;
    const std::string nowhere = "https://127.0.0.1:" + std::to_string(refused.port());
    struct Case {
        const char* name;
        std::optional<std::string> deployment;
        const char* missing;
        int64_t code; // the sign-in's failure; 0: any (a refused connection or a time-out)
    };
    const Case cases[] = {
        {"no resource", std::nullopt, "deployment: no resource 'xml/deployment'", BVError::errorSessionEmergency},
        {"not xml", std::string("<deployment>"), "deployment: resource 'xml/deployment' is not a deployment",
         BVError::errorSessionEmergency},
        {"another document", std::string("<d><gs/><ls/></d>"),
         "deployment: resource 'xml/deployment' is not a deployment", BVError::errorSessionEmergency},
        {"no locator", "<deployment><global url=\"" + nowhere + "/locator.xml\"/></deployment>",
         "deployment: resource 'xml/deployment' gives no accepted locator address", 0},
        {"only refused globals",
         "<deployment><global url=\"http://c.example.test/locator.xml\"/><locator url=\"" + nowhere +
             "/locator.php\"/></deployment>",
         "deployment: resource 'xml/deployment' gives no accepted global address", 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        BVPackPeer peer;
        BVSessionClient c = firstStart(&peer, k.deployment);
        std::string log = c.log();
        EXPECT_EQ(occurrences(log, kMissingLine), 1u);
        EXPECT_NE(log.find(std::string(k.missing) + "; " + kMissingLine), std::string::npos);
        ASSERT_TRUE(c.m_session->logonGuest());
        ASSERT_TRUE(c.pumpConnects([&] { return c.m_events->has(BVSession::eventOpen); }, 3000));
        int64_t error = c.m_events->last(BVSession::eventOpen)->error;
        if (k.code != 0)
            EXPECT_EQ(error, k.code);
        else
            EXPECT_NE(error, 0);
        EXPECT_EQ(peer.locatorCount(), 0u);
    }
}

} // namespace
} // namespace BV::Test
