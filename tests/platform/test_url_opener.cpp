// The one address opener: only https addresses with a host and store links pass, the rest are
// refused before any opener sees them; the recording opener logs addresses without their query.

#include "platform/device/BVUrlOpener.h"
#include "tests/support/BVTestRuntime.h"

#include "core/BVCommon.h"

#include <gtest/gtest.h>

namespace BV::Platform {
namespace {

// Checks the address filter by itself and then the whole opening path. The first test runs a table
// of addresses through the static check, with no opener installed by the test. The second installs
// a recording opener, sends one refused and two accepted addresses through open(), and compares
// the return values, what the opener received and what the log kept.
TEST(UrlOpener, OnlyHttpsAndStoreLinksPass)
{
    struct Case {
        const char* url;
        bool allowed;
    };
    for (const auto& k : std::initializer_list<Case>{{"https://pay.example.test/order?id=1", true},
                                                    {"HTTPS://pay.example.test/", false},
                                                    {"market://details?id=app", true},
                                                    {"market:", false},
                                                    {"http://pay.example.test/", false},
                                                    {"http://127.0.0.1/", false},
                                                    {"javascript:alert(1)", false},
                                                    {"file:///etc/passwd", false},
                                                    {"https://", false},
                                                    {"https://user@pay.example.test/", false},
                                                    {"https://pay.example.test/a b", false},
                                                    {"https://pay.example.test/\n", false},
                                                    {"", false},
                                                    {"intent://x", false}})
        EXPECT_EQ(BVUrlOpener::allowed(k.url), k.allowed) << k.url;
}

TEST(UrlOpener, RefusedAddressesNeverReachTheOpener)
{
    BV::Test::BVTestRuntime rt;
    // Kept here as well as installed, so that m_opened can be read afterwards.
    auto opener = std::make_shared<BVRecordingUrlOpener>();
    BVUrlOpener::install(opener);
    EXPECT_FALSE(BVUrlOpener::open("http://pay.example.test/"));
    EXPECT_TRUE(BVUrlOpener::open("https://pay.example.test/order?token=secret"));
    EXPECT_TRUE(BVUrlOpener::open("market://details?id=app"));
    // The opener must get the query whole; only the log drops it.
    EXPECT_EQ(opener->m_opened,
              (std::vector<std::string>{"https://pay.example.test/order?token=secret", "market://details?id=app"}));
    const std::string log = Common::BVCommon::logHistory();
    EXPECT_NE(log.find("open https://pay.example.test/order"), std::string::npos);
    EXPECT_NE(log.find("refused http://pay.example.test/"), std::string::npos);
    EXPECT_EQ(log.find("token=secret"), std::string::npos);
    // The installed opener is static state, so it is cleared before the next test.
    BVUrlOpener::install(nullptr);
}

} // namespace
} // namespace BV::Platform
