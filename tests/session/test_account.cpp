// Account flows: the last-account lookup, the password reminder, the link counters over many
// sign-ins, the polling query, and secrets kept out of the log.

#include "tests/session/test_session_fixture.h"

#include "core/BVCallback.h"
#include "core/BVCommon.h"
#include "core/BVData.h"
#include "core/BVError.h"
#include "core/BVRuntime.h"
#include "model/users/BVMUser.h"
#include "model/users/BVModelCache.h"
#include "session/BVSessionRequest.h"

#include <gtest/gtest.h>

namespace BV::Test {
namespace {

using Common::BVCommon;
using Common::BVData;
using Common::BVError;
using Modules::BVSession;
using Modules::BVSessionRequest;

using Counter = BVAnswerCounter;

bool idleClosed(BVSessionClient& c)
{
    return !c.m_session->machine()->pathIsRun() && !c.m_session->isOpen();
}

// The lookup's answer: the account element straight inside the answer, no "ok" around it.
BVPackPeer::Responder lastAnswer(const std::string& user)
{
    return [user](const BVPackPeer::Command& cmd) {
        return "<msg_rtc id=\"" + std::to_string(cmd.id) + "\" path=\"" + cmd.path + "\">" + user + "</msg_rtc>";
    };
}

std::string account(int32_t id, const std::string& login, const std::string& password, const std::string& nick)
{
    return "<user id=\"" + std::to_string(id) + "\" login=\"" + BVCommon::urlEncode(login) + "\" password=\"" +
           BVCommon::urlEncode(password) + "\" nick=\"" + BVCommon::urlEncode(nick) + "\" avatar=\"6\"/>";
}

TEST(Account, TheLastAccountOfTheDeviceIsFoundAndRemembered)
{
    BVPackPeer peer;
    peer.respond("/session/user/last", lastAnswer(account(88, "former", "F0rmerPass", "Former")));
    BVSessionClient c(&peer);
    c.m_host->m_last = BVTestSessionHost::Remembered{12, "other", "0therPass", "Other", 1};
    {
        Common::BVRuntime::Scope scope(c.m_rt.runtime());
        ASSERT_TRUE(c.m_session->lastGcid(c.m_host->m_code, "G:7"));
    }
    ASSERT_TRUE(c.pump([&] { return c.m_events->has(BVSession::eventLast) && idleClosed(c); }));
    auto last = *c.m_events->last(BVSession::eventLast);
    EXPECT_EQ(last.error, 0);
    auto user = std::dynamic_pointer_cast<Models::BVMUser>(last.data);
    ASSERT_TRUE(user);
    EXPECT_EQ(user->id(), 88);
    EXPECT_EQ(user->nick(), "Former");
    EXPECT_EQ(user->login(), "former");
    EXPECT_EQ(user->avatar(), 6);
    EXPECT_EQ(user->enterLast(), "");
    {
        // A model of its own: the lookup puts nobody in the client's user table.
        Common::BVRuntime::Scope scope(c.m_rt.runtime());
        EXPECT_FALSE(Models::BVModelCache::current()->userFind(88));
    }
    ASSERT_TRUE(c.m_host->m_last);
    EXPECT_EQ(c.m_host->m_last->uid, 88);
    EXPECT_EQ(c.m_host->m_last->password, "F0rmerPass");
    EXPECT_EQ(c.m_host->m_last->avatar, 6);
    EXPECT_TRUE(c.m_events->has(BVSession::eventLastTry));

    // One HTTP pack to the proxy, with the device code and the scrambled game-services id.
    auto sent = peer.commands("/session/user/last");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0].http);
    EXPECT_EQ(sent[0].kind, "cmd_ctr");
    ASSERT_EQ(sent[0].attrs.size(), 2u);
    EXPECT_EQ(sent[0].attrs[0], std::make_pair(std::string("quick"), BVCommon::urlEncode(c.m_host->m_code)));
    EXPECT_EQ(sent[0].attrs[1].first, "gcid");
    EXPECT_EQ(BVCommon::xorDecode3(BVCommon::urlDecode(sent[0].attrs[1].second), c.m_host->m_code), "G:7");
    EXPECT_FALSE(c.m_session->isOpen());
    EXPECT_EQ(c.m_session->id(), 0);
    // The session stays closed and can sign in.
    ASSERT_TRUE(c.signInGuest());
}

TEST(Account, ALookupWithoutACompleteAccountFailsWithOne)
{
    struct Case {
        const char* name;
        std::string quick;
        std::optional<std::string> answer; // none: the peer's default "ok" answer
        bool sent;
    };
    const Case cases[] = {
        {"an empty nick", "DEVICE-1", account(88, "former", "F0rmerPass", ""), true},
        {"no id", "DEVICE-1", account(0, "former", "F0rmerPass", "Former"), true},
        {"an error answer", "DEVICE-1", std::string("<error code=\"4\"/>"), true},
        {"an empty device code", "", std::nullopt, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        BVPackPeer peer;
        if (k.answer)
            peer.respond("/session/user/last", lastAnswer(*k.answer));
        BVSessionClient c(&peer);
        c.m_host->m_last = BVTestSessionHost::Remembered{12, "other", "0therPass", "Other", 1};
        {
            Common::BVRuntime::Scope scope(c.m_rt.runtime());
            ASSERT_TRUE(c.m_session->lastQuick(k.quick));
        }
        ASSERT_TRUE(c.pump([&] { return c.m_events->has(BVSession::eventLast) && idleClosed(c); }));
        auto last = *c.m_events->last(BVSession::eventLast);
        EXPECT_EQ(last.error, 1);
        EXPECT_FALSE(last.data);
        ASSERT_TRUE(c.m_host->m_last);
        EXPECT_EQ(c.m_host->m_last->uid, 12); // untouched
        EXPECT_EQ(peer.commands("/session/user/last").empty(), !k.sent);
        EXPECT_TRUE(c.m_events->has(BVSession::eventLocator));
    }
}

TEST(Account, TheLookupStartsOnlyFromAClosedIdleSession)
{
    BVPackPeer peer;
    BVSessionClient c(&peer);
    peer.holdPath("/session/user/logon");
    Common::BVRuntime::Scope scope(c.m_rt.runtime());
    ASSERT_TRUE(c.m_session->logonGuest());
    EXPECT_FALSE(c.m_session->lastQuick("DEVICE-1"));
    EXPECT_FALSE(c.m_session->remind("who@example.org"));
    peer.answerPath("/session/user/logon");
    c.m_session->close();
    ASSERT_TRUE(c.pump([&] { return idleClosed(c); }));
    ASSERT_TRUE(c.signInGuest());
    EXPECT_FALSE(c.m_session->lastQuick("DEVICE-1"));
}

struct RemindCase {
    const char* name;
    std::string email;
    int32_t status;
    std::string body;
    int64_t code;
};

TEST(Account, ThePasswordReminderReportsWhatTheServerSaid)
{
    const RemindCase cases[] = {
        {"accepted", "who+1@example.org", 200, "<ok/>", 0},
        {"an error element", "who+1@example.org", 200, "<error code=\"3\"/>", 1},
        {"an HTTP failure", "who+1@example.org", 500, "broken", 1},
        {"no address", "", 200, "<ok/>", 1},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        BVPackPeer peer;
        auto& cgi = peer.authPeer();
        BVPeer::Answer answer = BVPeer::Answer::of(k.status, k.body);
        cgi.answer("/passremind.php", answer);
        BVSessionClient c(&peer);
        {
            Common::BVRuntime::Scope scope(c.m_rt.runtime());
            ASSERT_TRUE(c.m_session->remind(k.email));
        }
        ASSERT_TRUE(c.pump([&] { return c.m_events->has(BVSession::eventRemind) && idleClosed(c); }));
        EXPECT_TRUE(c.m_events->has(BVSession::eventRemindTry));
        EXPECT_EQ(c.m_events->last(BVSession::eventRemind)->error, k.code);
        auto requests = cgi.requests();
        if (k.email.empty()) {
            EXPECT_TRUE(requests.empty());
            continue;
        }
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].method, "POST");
        EXPECT_EQ(requests[0].target, "/passremind.php?RemindPasswd&email=" + BVCommon::urlEncode(k.email));
        auto body = BVData::bvDataFromString(requests[0].body);
        ASSERT_TRUE(body);
        EXPECT_EQ(BVCommon::urlDecode(body->attrStr("email")), k.email);
        std::string log = c.log();
        EXPECT_EQ(log.find(k.email), std::string::npos);
        EXPECT_EQ(log.find(BVCommon::urlEncode(k.email)), std::string::npos);
    }
}

TEST(Account, AFailedLinkIsRetriedAfterNineSessionsAndThenCountsAsDone)
{
    BVPackPeer peer;
    peer.respond("/session/user/link", [](const BVPackPeer::Command& cmd) { return BVPackPeer::error(cmd, 5); });
    BVSessionClient c(&peer);
    std::string file = "user.link.quick." + BVCommon::urlEncode(c.m_host->m_code);
    std::vector<std::string> counters;
    for (int i = 0; i < 12; ++i) {
        ASSERT_TRUE(c.signInGuest()) << i;
        ASSERT_TRUE(c.settle());
        counters.push_back(c.m_host->readString(file).value_or("none"));
        ASSERT_TRUE(c.m_session->shutdown());
        ASSERT_TRUE(c.pump([&] { return idleClosed(c); }));
    }
    const std::vector<std::string> want = {"-9", "-8", "-7", "-6", "-5", "-4", "-3", "-2", "-1", "0", "0", "0"};
    EXPECT_EQ(counters, want);
    EXPECT_EQ(peer.commands("/session/user/link").size(), 1u);
}

TEST(Account, TheLinkCounterKeepsItsFileInTheDataFolder)
{
    BVPackPeer peer;
    BVSessionClient c(&peer);
    // A device code with characters a file name must not carry as they are.
    c.m_host->m_code = "../code/with slash";
    ASSERT_TRUE(c.signInGuest());
    ASSERT_TRUE(c.settle());
    std::string file = "user.link.quick." + BVCommon::urlEncode(c.m_host->m_code);
    EXPECT_EQ(file.find('/'), std::string::npos);
    EXPECT_EQ(c.m_host->readString(file).value_or(""), "77");
}

TEST(Account, APushTokenIsSentOnlyWhenThereIsOne)
{
    BVPackPeer peer;
    auto& auth = peer.authPeer();
    auth.answer("/social/push.php", BVPeer::Answer::of(200, "<ok/>"));
    BVSessionClient c(&peer);
    ASSERT_TRUE(c.signInGuest());
    ASSERT_TRUE(c.settle());
    EXPECT_TRUE(auth.requests().empty());
    EXPECT_NE(c.log().find("token query failed - no token"), std::string::npos);
}

TEST(Account, ThePollingQueryCarriesTheWaitingRequestsAndPassesTheAnswersOn)
{
    BVPackPeer peer;
    BVSessionClient c(&peer);
    {
        Common::BVRuntime::Scope scope(c.m_rt.runtime());
        EXPECT_FALSE(c.m_session->sessionQuery()); // only while open
    }
    ASSERT_TRUE(c.signInGuest());
    ASSERT_TRUE(c.settle());
    auto request = BVSessionRequest::bvRequest("cmd_cts", "/test/q", BVData::bvData("data"));
    auto counter = std::make_shared<Counter>();
    counter->create();
    {
        Common::BVRuntime::Scope scope(c.m_rt.runtime());
        request->cb(Common::BVCallback::bvCallback(counter, Common::BVAction::of(&Counter::onAnswer)));
        ASSERT_TRUE(c.m_session->sendServer(request));
        int32_t id = request->id();
        peer.respond("/session/query", [id](const BVPackPeer::Command& cmd) {
            return BVPackPeer::ok(cmd, "<msg_stc id=\"" + std::to_string(id) + "\" path=\"/test/q\"><done/></msg_stc>");
        });
        ASSERT_TRUE(c.m_session->sessionQuery());
        EXPECT_EQ(c.m_session->serverWaitCount(), 0u);
        // A query out without answer is not sent twice.
        ASSERT_TRUE(c.m_session->sessionQuery());
    }
    ASSERT_TRUE(c.pump([&] { return counter->m_calls > 0; }));
    EXPECT_EQ(counter->m_error, 0);
    auto queries = peer.commands("/session/query");
    ASSERT_EQ(queries.size(), 1u);
    EXPECT_TRUE(queries[0].http);
    EXPECT_NE(queries[0].text.find("<query wait=\"0\"><cmd_cts id=\""), std::string::npos);
    EXPECT_TRUE(peer.commands("/test/q").empty()); // it went inside the query only
    EXPECT_EQ(c.m_events->last(BVSession::eventQuery)->error, 0);
    EXPECT_TRUE(c.m_session->isValid());

    peer.respond("/session/query", [](const BVPackPeer::Command& cmd) { return BVPackPeer::error(cmd, 2); });
    {
        Common::BVRuntime::Scope scope(c.m_rt.runtime());
        ASSERT_TRUE(c.m_session->sessionQuery());
    }
    ASSERT_TRUE(c.pump([&] { return idleClosed(c); }));
    EXPECT_EQ(c.m_events->last(BVSession::eventQuery)->error, BVError::errorSessionLost);
    EXPECT_EQ(c.m_events->last(BVSession::eventLost)->error, BVError::errorSessionLost);
}

TEST(Account, AccountSecretsStayOutOfTheLog)
{
    BVPackPeer peer;
    auto& cgi = peer.authPeer();
    cgi.answer("/passremind.php", BVPeer::Answer::of(200, "<ok/>"));
    peer.respond("/session/user/last", lastAnswer(account(88, "former", "F0rmer-Pass", "Former")));
    BVSessionClient c(&peer);
    const std::string email = "secret.person@example.org";
    const std::vector<std::string> secrets = {c.m_host->m_code, email, "F0rmer-Pass", "R3gister-Pass", "S4ve-Pass",
                                              BVPackPeer::key()};
    Common::BVRuntime::Scope scope(c.m_rt.runtime());
    ASSERT_TRUE(c.m_session->lastQuick(c.m_host->m_code));
    ASSERT_TRUE(c.pump([&] { return c.m_events->has(BVSession::eventLast) && idleClosed(c); }));
    ASSERT_TRUE(c.m_session->remind(email));
    ASSERT_TRUE(c.pump([&] { return c.m_events->has(BVSession::eventRemind) && idleClosed(c); }));
    EXPECT_EQ(c.m_events->last(BVSession::eventRemind)->error, 0);
    ASSERT_TRUE(c.m_session->registrationBrisvane("newcomer", "R3gister-Pass", "Newcomer"));
    ASSERT_TRUE(c.pump([&] { return c.m_session->isValid(); }));
    ASSERT_TRUE(c.m_session->profileSave({}, std::string("S4ve-Pass"), {}, 0, {}, 0, 0, -1, {}));
    ASSERT_TRUE(c.pump([&] { return c.m_events->has(BVSession::eventProfileSave); }));
    std::string log = Common::BVCommon::logHistory();
    EXPECT_NE(log.find("last uid=88"), std::string::npos);
    EXPECT_NE(log.find("remind password ok"), std::string::npos);
    EXPECT_NE(log.find("registration query newcomer"), std::string::npos);
    EXPECT_NE(log.find("profile save..."), std::string::npos);
    for (const auto& s : secrets) {
        EXPECT_EQ(log.find(s), std::string::npos) << s;
        EXPECT_EQ(log.find(BVCommon::urlEncode(s)), std::string::npos) << s;
    }
}

} // namespace
} // namespace BV::Test
