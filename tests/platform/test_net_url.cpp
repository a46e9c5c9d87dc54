#include "platform/net/BVUrl.h"

#include <gtest/gtest.h>

using BV::Platform::BVUrl;

TEST(NetUrl, ParsesSchemeHostPortAndTarget)
{
    struct Case {
        const char* text;
        const char* scheme;
        const char* host;
        uint16_t port;
        const char* target;
    } cases[] = {
        {"http://127.0.0.1:8080/a/b?x=1", "http", "127.0.0.1", 8080, "/a/b?x=1"},
        {"HTTPS://Example.COM", "https", "example.com", 443, "/"},
        {"wss://h.example/sock#frag", "wss", "h.example", 443, "/sock"},
        {"ws://[::1]:9000/p", "ws", "::1", 9000, "/p"},
        {"http://localhost?q", "http", "localhost", 80, "/?q"},
    };
    for (const auto& c : cases) {
        auto url = BVUrl::parse(c.text);
        ASSERT_TRUE(url) << c.text;
        EXPECT_EQ(url->scheme, c.scheme) << c.text;
        EXPECT_EQ(url->host, c.host) << c.text;
        EXPECT_EQ(url->port, c.port) << c.text;
        EXPECT_EQ(url->target, c.target) << c.text;
    }
}

TEST(NetUrl, RejectsMalformedAddresses)
{
    for (const char* text : {"", "127.0.0.1/x", "ftp://h/", "http://", "http://:80/", "http://h:0/", "http://h:65536/",
                             "http://h:12ab/", "http://h:/", "http://[::1/", "http://[zz]/", "http://h x/",
                             "http://h/\r\nX: y", "http://a%2f/"}) {
        std::string why;
        EXPECT_FALSE(BVUrl::parse(text, &why)) << text;
        EXPECT_FALSE(why.empty()) << text;
    }
}

TEST(NetUrl, PlainSchemesOnlyForLoopbackHosts)
{
    for (const char* ok : {"http://127.0.0.1/", "http://127.5.6.7:1/", "ws://localhost/", "ws://[::1]/",
                           "https://example.com/", "wss://10.1.2.3/"})
        EXPECT_TRUE(BVUrl::checked(ok)) << ok;
    for (const char* bad : {"http://example.com/", "ws://10.0.0.1/", "http://128.0.0.1/", "http://[::2]/",
                            "http://localhost.example.com/"}) {
        std::string why;
        EXPECT_FALSE(BVUrl::checked(bad, &why)) << bad;
        EXPECT_NE(why.find("loopback"), std::string::npos) << bad;
    }
}

TEST(NetUrl, LogFormDropsQueryAndUserInfo)
{
    EXPECT_EQ(BVUrl::forLog("https://u:pw@h.example/p/a.php?key=SECRET&sid=1"), "https://h.example:443/p/a.php");
    EXPECT_EQ(BVUrl::forLog("not a url?key=SECRET"), "unknown url");
}
