// The session object: state queries, proxy choice, addresses, the session description, and
// several clients in one process.

#include "tests/session/test_session_fixture.h"

#include "core/BVData.h"
#include "core/BVRuntime.h"

#include <gtest/gtest.h>
#include <set>

namespace BV::Test {
namespace {

using Common::BVData;
using Modules::BVSession;

TEST(Session, AFreshSessionIsClosed)
{
    BVSessionClient c(nullptr);
    auto& s = *c.m_session;
    EXPECT_FALSE(s.isOpen());
    EXPECT_FALSE(s.isLogon());
    // A session that has never been opened already counts as expired, so this flag alone does not
    // mean that a signed-in session ran out.
    EXPECT_TRUE(s.isExpire());
    EXPECT_FALSE(s.isProxySelect());
    EXPECT_EQ(s.proxyUrlHttp(), "");
    EXPECT_EQ(s.info(), nullptr);
    EXPECT_EQ(s.machine()->stateCurrent().value_or(""), BVSession::m_stClose);
    EXPECT_FALSE(s.photoUrlUpload());
    // Shutting down a session that is not open is refused with false and not reported as done.
    EXPECT_FALSE(s.shutdown());
}

// Builds a config document with n proxies whose host names carry their index, so an expected index
// can be read off an address: proxies(3) lists p0, p1 and p2 in that order.
std::string proxies(int n)
{
    std::string text = "<ok><config><connect>";
    for (int i = 0; i < n; ++i)
        text += "<proxy cgi=\"https://p" + std::to_string(i) + ".example.com/c\" sock=\"wss://p" + std::to_string(i) +
                ".example.com/s\"/>";
    return text + "</connect></config></ok>";
}

TEST(Session, ProxyChoiceAvoidsTheCurrentProxy)
{
    BVSessionClient c(nullptr);
    auto& s = *c.m_session;
    // With no proxy list loaded there is nothing to choose from, and -1 says so.
    EXPECT_EQ(s.proxySelect(), -1);
    ASSERT_TRUE(s.locatorConfig(BVData::bvDataFromString(proxies(1))));
    // With one proxy there is no other to move to, so the current one is chosen again each time.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(s.proxySelect(), 0);

    BVSessionClient d(nullptr);
    auto& t = *d.m_session;
    ASSERT_TRUE(t.locatorConfig(BVData::bvDataFromString(proxies(3))));
    // Choosing by address pair gives the index in the list, here 1 for p1, and leaves the loop
    // below with a current proxy to move away from.
    ASSERT_EQ(t.proxySelect("https://p1.example.com/c", "wss://p1.example.com/s"), 1);
    std::set<int32_t> seen;
    // Each of the 200 rounds must leave the current index and stay within 0 to 2; the set then
    // shows that no index was left out.
    for (int i = 0; i < 200; ++i) {
        int32_t before = t.proxyId();
        int32_t id = t.proxySelect();
        EXPECT_NE(id, before);
        EXPECT_GE(id, 0);
        EXPECT_LT(id, 3);
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 3u);
    // An address pair that is not in the list gives -1 and also drops the selection made before,
    // so the session ends up with no proxy.
    EXPECT_EQ(t.proxySelect("https://p9.example.com/c", "wss://p9.example.com/s"), -1);
    EXPECT_FALSE(t.isProxySelect());
}

TEST(Session, AddressesFollowTheDeviceClass)
{
    BVSessionClient c(nullptr);
    // The host starts as a phone, so an ipad path here means the flag is read after the session
    // was created. The host part of these addresses is empty because a client with a null peer
    // gets no global document.
    c.m_host->m_phone = false;
    EXPECT_EQ(c.m_session->urlAward(7), "https:///apple/award/ipad/award_7_240.png?");
    c.m_host->m_phone = true;
    EXPECT_EQ(c.m_session->urlGift(3), "https:///apple/gift/iphone/gift_3_120.png?");
    EXPECT_EQ(c.m_session->photoUrlDel("K", "1,2"), "https:///tools/adduserpic.php?DelUserpic&images=1,2&key=K");
}

TEST(Session, RatingLevels)
{
    BVSessionClient c(nullptr);
    auto& s = *c.m_session;
    s.setRating(250);
    EXPECT_EQ(s.level(), 2);
    EXPECT_EQ(s.levelNext(), 3);
    EXPECT_EQ(s.levelNextProgress(), 17);
    // At the top level, 30, the next level stays 30 and the progress is 0.
    s.setRating(1150000);
    EXPECT_EQ(s.level(), 30);
    EXPECT_EQ(s.levelNext(), 30);
    EXPECT_EQ(s.levelNextProgress(), 0);
    // The level follows the rating down as well: 30 falls back to 11.
    s.setRating(200000);
    EXPECT_EQ(s.level(), 11);
}

TEST(Session, ADescriptionExistsOnlyForAValidSession)
{
    BVPackPeer peer;
    BVSessionClient c(&peer);
    EXPECT_EQ(c.m_session->info(), nullptr);
    ASSERT_TRUE(c.signInGuest());
    auto info = c.m_session->info();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->attrInt("id"), BVPackPeer::kUser);
    EXPECT_EQ(info->attrStr("proxy.sock").value_or(""), peer.proxySock());
    EXPECT_EQ(info->attrStr("session.sid").value_or(""), BVPackPeer::kSid);
    EXPECT_TRUE(info->isNode("locator.resp.ok"));
    EXPECT_TRUE(c.m_session->infoUrlParam("ctx"));
}

TEST(Session, TheServerPingIsAnsweredAndKeepsTheSessionAlive)
{
    BVPackPeer peer;
    BVSessionClient c(&peer);
    ASSERT_TRUE(c.signInGuest());
    // The value has to come back unchanged in the pong, so a number that is easy to find in the
    // text is sent.
    ASSERT_TRUE(peer.push("/lobby/ping", "<timer value=\"42\"/>"));
    ASSERT_TRUE(c.pump([&] { return !peer.commands("/lobby/pong").empty(); }));
    auto pong = peer.commands("/lobby/pong")[0];
    EXPECT_NE(pong.text.find("<timer value=\"42\"/>"), std::string::npos);
}

TEST(Session, AKickCommandClosesTheSession)
{
    BVPackPeer peer;
    BVSessionClient c(&peer);
    ASSERT_TRUE(c.signInGuest());
    ASSERT_TRUE(peer.push("/lobby/user_kill", ""));
    ASSERT_TRUE(c.pump([&] { return !c.m_session->isOpen(); }));
    // Two events are expected: one gives the reason, the other reports the closing itself.
    EXPECT_TRUE(c.m_events->has(BVSession::eventUserKill));
    EXPECT_TRUE(c.m_events->has(BVSession::eventClose));
}

TEST(Session, TwoClientsSignInAgainstOnePeer)
{
    BVPackPeer peer;
    BVSessionClient a(&peer);
    BVSessionClient b(&peer);
    ASSERT_TRUE(a.signInGuest());
    ASSERT_TRUE(b.signInGuest());
    EXPECT_TRUE(a.m_session->isValid());
    EXPECT_TRUE(b.m_session->isValid());
    // Both clients talk to the same peer, so its record holds one logon from each, and both
    // sockets are still connected.
    EXPECT_EQ(peer.commands("/session/user/logon").size(), 2u);
    EXPECT_EQ(peer.peer().wsCount(), 2u);
    // Each client keeps its own host table and log.
    EXPECT_EQ(a.m_session->getUrlImg(), b.m_session->getUrlImg());
    EXPECT_NE(a.m_session.get(), b.m_session.get());
}

} // namespace
} // namespace BV::Test
