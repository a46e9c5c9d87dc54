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

TEST(NetUrl, LogFormIsTheAddressAsGivenWithoutQueryOrUserInfo)
{
    struct Case {
        const char* text;
        const char* logged;
    } cases[] = {
        {"https://h/p", "https://h/p"},
        {"https://h.example", "https://h.example"},
        {"HTTPS://H.Example:8443/A/b.php", "HTTPS://H.Example:8443/A/b.php"},
        {"https://u:pw@h.example/p/a.php?key=SECRET&sid=1", "https://h.example/p/a.php"},
        {"wss://user@h.example:444/sock#token=SECRET", "wss://h.example:444/sock"},
        {"https://h.example?sid=SECRET", "https://h.example"},
        {"https://a:b@c@h.example/p@q", "https://h.example/p@q"},
        {"http://[::1]:9000/p?x=1", "http://[::1]:9000/p"},
        {"http://127.0.0.1:80/", "http://127.0.0.1:80/"},
        {"not a url?key=SECRET", "unknown url"},
        {"https://u:pw@h x/?key=SECRET", "unknown url"},
        {"ftp://u:pw@h/", "unknown url"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BVUrl::forLog(c.text), c.logged) << c.text;
}
