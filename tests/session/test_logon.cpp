// Logon: every variant against the peer, the answer taken over, the server codes mapped per
// variant, the failure forms, and secrets kept out of the log.

#include "tests/session/test_session_fixture.h"

#include "core/BVCommon.h"
#include "core/BVData.h"
#include "core/BVError.h"
#include "core/BVMObject.h"
#include "core/BVRuntime.h"
#include "model/users/BVMUser.h"
#include "model/users/BVMUserStat.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

namespace BV::Test {
namespace {

using Common::BVCommon;
using Common::BVData;
using Common::BVError;
using Modules::BVSession;

// Returns a marker instead of an empty string when the attribute is missing, so a check can tell
// the two apart. The guest row expects guest="" and would fail if the attribute were not sent at
// all, and the social sign-in expects the marker itself for "token". If a name occurs twice, the
// first value wins.
std::string attrOf(const BVPackPeer::Command& c, const std::string& name)
{
    for (const auto& [n, v] : c.attrs)
        if (n == name)
            return v;
    return "<absent>";
}

// One row describes a sign-in for two suites: LogonVariants runs it to success, and LogonCodes
// runs it against refusals. A new row therefore also needs a branch for its credentials in the
// LogonVariants test, which picks them by name.
struct Variant {
    const char* name;
    const char* word;      // "/event/session/logon/" + word
    const char* action;    // the request's action
    // Kept apart from action because the two differ in most rows: guest sends "logon_guest" but is
    // tracked as "login_guest", while external uses "logon_external" for both.
    const char* trackFail; // usage action of a failure
    std::function<bool(BVSessionClient&)> start;
    // The position carries the meaning: codeCases() pairs element j with server code 1001 + j, so
    // the three values must stay in this order.
    int64_t codes[3];      // what 1001, 1002 and 1003 become
};

// GoogleTest finds this overload by the argument's namespace and prints the name in failure
// messages; without it the parameter would be dumped as raw bytes.
void PrintTo(const Variant& v, std::ostream* os)
{
    *os << v.name;
}

const char* kGcid = "G:1234567890";

// Builds a new vector on each call. CodeCase refers to a row by its index here, so reordering rows
// changes which variant an index means, though codeCases() follows along because it is generated
// from the same list.
std::vector<Variant> variants()
{
    using E = BVError;
    // Read the codes across a row: for quick, server codes 1001 and 1002 both become
    // errorSessionLogonQuick and 1003 becomes errorUserBlock. Guest has no errorUserBlock, and
    // only brisvane and last, the two password variants, turn 1002 into errorSessionLoginPassword.
    return {
        {"guest", "guest", "logon_guest", "login_guest", [](BVSessionClient& c) { return c.m_session->logonGuest(); },
         {E::errorSessionLogonGuest, E::errorSessionLogonGuest, E::errorSessionLogonGuest}},
        {"quick", "quick", "logon_quick", "login_quick",
         [](BVSessionClient& c) { return c.m_session->logonQuick(c.m_host->m_code); },
         {E::errorSessionLogonQuick, E::errorSessionLogonQuick, E::errorUserBlock}},
        {"gamecenter", "gamecenter", "logon_gamecenter", "login_gamecenter",
         [](BVSessionClient& c) { return c.m_session->logonGameCenter(c.m_host->m_code, kGcid); },
         {E::errorSessionLogonGamecenter, E::errorSessionLogonGamecenter, E::errorUserBlock}},
        {"brisvane", "brisvane", "logon_brisvane", "login_brisvane",
         [](BVSessionClient& c) { return c.m_session->logonBrisvane("player", "Pa55 word&"); },
         {E::errorSessionLogonBrisvane, E::errorSessionLoginPassword, E::errorUserBlock}},
        {"last", "last", "logon_last", "login_last",
         [](BVSessionClient& c) { return c.m_session->logonLast("player", "Pa55 word&"); },
         {E::errorSessionLogonLast, E::errorSessionLoginPassword, E::errorUserBlock}},
        {"external", "external", "logon_external", "logon_external",
         [](BVSessionClient& c) { return c.m_session->logonExternal("EXT-KEY-0042-secret"); },
         {E::errorSessionLogonExternal, E::errorSessionLogonExternal, E::errorUserBlock}},
    };
}

// Holds nothing but the parameter. Each test body makes its own peer and client, so no state
// passes from one variant to the next.
class LogonVariants : public ::testing::TestWithParam<Variant> {};

TEST_P(LogonVariants, SignInSendsTheVariantsCredentialsAndTakesTheAnswer)
{
    const auto& v = GetParam();
    BVPackPeer peer;
    BVSessionClient c(&peer);
    // Set for each row, though only the gamecenter row passes the id to its starter and has the
    // gcid attribute checked.
    c.m_host->m_gcid = kGcid;
    // A starter only begins the sign-in and returns whether it could; the exchange with the peer
    // happens while pump() runs, until the session becomes valid.
    ASSERT_TRUE(v.start(c));
    ASSERT_TRUE(c.pump([&] { return c.m_session->isValid(); }));

    auto logons = peer.commands("/session/user/logon");
    // Fatal on purpose: the next line takes element 0, and a second logon command would mean the
    // request was repeated.
    ASSERT_EQ(logons.size(), 1u);
    const auto& cmd = logons[0];
    EXPECT_EQ(cmd.kind, "cmd_ctr");
    EXPECT_FALSE(cmd.http); // travels on the socket
    EXPECT_EQ(attrOf(cmd, "action"), v.action);
    const std::string code = c.m_host->m_code;
    // The branches below compare the attributes as they were sent, so the expected values are
    // URL-encoded here too. The password has a space and an ampersand, which makes an encoding
    // step left out show up as a mismatch.
    std::string name = v.name;
    if (name == "guest") {
        EXPECT_EQ(attrOf(cmd, "guest"), "");
    } else if (name == "quick") {
        EXPECT_EQ(attrOf(cmd, "quick"), BVCommon::urlEncode(code));
    } else if (name == "gamecenter") {
        EXPECT_EQ(attrOf(cmd, "quick"), BVCommon::urlEncode(code));
        // The order counts: the id first goes through xorEncode3 with the code, and the result is
        // then URL-encoded for the attribute.
        EXPECT_EQ(attrOf(cmd, "gcid"), BVCommon::urlEncode(BVCommon::xorEncode3(kGcid, code, 4)));
    } else if (name == "brisvane" || name == "last") {
        EXPECT_EQ(attrOf(cmd, "login"), "player");
        EXPECT_EQ(attrOf(cmd, "password"), BVCommon::urlEncode("Pa55 word&"));
    } else if (name == "external") {
        EXPECT_EQ(attrOf(cmd, "secret"), BVCommon::urlEncode("EXT-KEY-0042-secret"));
    }
    // Besides its attributes the command carries a data body. It is parsed here, and the session
    // code in it is compared in plain form, unlike the quick attribute above.
    auto sent = BVData::bvDataFromString(cmd.text);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->attrStr("session.code").value_or(""), code);
    EXPECT_EQ(sent->attrStr("session.project").value_or(""), "51");
    EXPECT_EQ(sent->attrStr("session.language").value_or(""), "2"); // from the locator

    auto& s = *c.m_session;
    // From here on the session must hold what the peer answered, so the expected values are the
    // peer's own constants and the fixed texts of its standard answer.
    EXPECT_EQ(s.id(), BVPackPeer::kUser);
    EXPECT_EQ(s.key(), BVPackPeer::key());
    EXPECT_EQ(s.sid(), BVPackPeer::kSid);
    EXPECT_EQ(s.hsh(), BVPackPeer::kHsh);
    EXPECT_EQ(s.balance(), BVPackPeer::kBalance);
    EXPECT_EQ(s.version(), "2.0");
    EXPECT_EQ(s.regtime(), "10:11:12");
    EXPECT_EQ(s.localCity(), 12);
    EXPECT_EQ(s.isGuest(), name == "guest");
    EXPECT_EQ(c.m_events->last(std::string(BVSession::eventLogon) + "/" + v.word)->error, 0);
    // Tracks are compared as one string that ends in the error code, so the 0 here stands for
    // success; the failure suites look for the mapped code in the same place.
    EXPECT_NE(std::find(c.m_host->m_tracks.begin(), c.m_host->m_tracks.end(), "app/enter/0"), c.m_host->m_tracks.end());
}

INSTANTIATE_TEST_SUITE_P(All, LogonVariants, ::testing::ValuesIn(variants()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Logon, GuestSignInReportsInOrder)
{
    BVPackPeer peer;
    BVSessionClient c(&peer);
    ASSERT_TRUE(c.signInGuest());
    // The list serves as both filter and expected order. Events outside it are ignored, but one of
    // these arriving twice, late or not at all makes the two lists differ.
    std::vector<std::string> want = {"/event/session/logon/guest", "/event/session/logon", "/event/session/create",
                                     "/event/session/open", "/event/session/location"};
    std::vector<std::string> got;
    for (const auto& n : c.m_events->names())
        if (std::find(want.begin(), want.end(), n) != want.end())
            got.push_back(n);
    EXPECT_EQ(got, want);
    // This event is not in the list above, so its place at the very front is checked on its own.
    EXPECT_EQ(c.m_events->names().front(), BVSession::eventCreateTry);
    auto location = c.m_events->last(BVSession::eventLocation);
    ASSERT_TRUE(location);
    // The event's data is a base pointer; the cast gives null if the payload is of another type,
    // which the next assertion catches before key() is called.
    auto text = std::dynamic_pointer_cast<Common::BVMObject>(location->data);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->key(), "/durak/5/9");
    // A guest without login and password leaves no remembered account.
    EXPECT_FALSE(c.m_host->m_last);
    EXPECT_TRUE(c.m_session->isActive());
}

// The game services' sign-in learns the account's login from the answer: an e-mail login
// stays out of the log (the frame log of that answer too), as the logon screen keeps it.
TEST(Logon, AnEmailLoginInTheGameServicesAnswerStaysOutOfTheLog)
{
    BVPackPeer peer;
    peer.respond("/session/user/logon", [](const BVPackPeer::Command& cmd) {
        std::string answer = BVPackPeer::logonOk();
        const std::string plain = "login=\"player\"";
        // Swaps the login in the peer's standard answer for an encoded e-mail address. If that
        // answer no longer held the plain text, find() would return npos and replace() would
        // throw, so the test cannot pass on an unchanged answer.
        answer.replace(answer.find(plain), plain.size(), "login=\"" + BVCommon::urlEncode("bob.k@mail.ru") + "\"");
        const std::string kind = BVPackPeer::answerKind(cmd.kind);
        return "<" + kind + " id=\"" + std::to_string(cmd.id) + "\" path=\"" + cmd.path + "\">" + answer + "</" +
               kind + ">";
    });
    BVSessionClient c(&peer);
    c.m_host->m_gcid = kGcid;
    ASSERT_TRUE(c.m_session->logonGameCenter(c.m_host->m_code, kGcid));
    ASSERT_TRUE(c.pump([&] { return c.m_session->isValid(); }));
    const std::string log = c.log();
    // Needed before the negative check: with frame logging off, the log would lack the address for
    // the wrong reason.
    EXPECT_NE(log.find("read: "), std::string::npos); // the frame log is on
    // Looks for the start of the address only, because the at sign may be logged encoded and a
    // search for the whole address would then miss it.
    EXPECT_EQ(log.find("bob.k"), std::string::npos);
    EXPECT_NE(log.find("login=\"***\""), std::string::npos);
}

// The counterpart of the guest case, where m_last stays unset: an account sign-in hands the host
// the user id, nick and password, the password as it was typed.
TEST(Logon, AccountSignInIsRemembered)
{
    BVPackPeer peer;
    BVSessionClient c(&peer);
    ASSERT_TRUE(c.m_session->logonBrisvane("player", "Pa55word!"));
    ASSERT_TRUE(c.pump([&] { return c.m_session->isValid(); }));
    ASSERT_TRUE(c.m_host->m_last);
    EXPECT_EQ(c.m_host->m_last->uid, BVPackPeer::kUser);
    EXPECT_EQ(c.m_host->m_last->nick, "Player One");
    EXPECT_EQ(c.m_host->m_last->password, "Pa55word!");
}

TEST(Logon, AccountSignInFillsTheOwnUserOfTheDataModel)
{
    BVPackPeer peer;
    peer.respond("/session/user/logon", [](const BVPackPeer::Command& cmd) {
        std::string ok = BVPackPeer::logonOk();
        // Five is the length of "</ok>", so the new elements go in just before that closing tag
        // and become its last children. This relies on logonOk() ending in exactly that tag.
        ok.insert(ok.size() - 5, "<rates><game game=\"1\" fun=\"12.5\" win=\"3\"/></rates><awards/><gifts/>");
        return "<msg_rtc id=\"" + std::to_string(cmd.id) + "\" path=\"" + cmd.path + "\">" + ok + "</msg_rtc>";
    });
    BVSessionClient c(&peer);
    ASSERT_TRUE(c.m_session->logonBrisvane("player", "Pa55word!"));
    ASSERT_TRUE(c.pump([&] { return c.m_session->isValid(); }));
    // bvMe() takes no argument, so the client's runtime has to be the current one while the user
    // model is read; the scope keeps it so until the test ends.
    Common::BVRuntime::Scope scope(c.m_rt.runtime());
    auto own = Models::BVMUser::bvMe();
    ASSERT_EQ(own->id(), BVPackPeer::kUser);
    EXPECT_EQ(own->login(), "player");
    EXPECT_EQ(own->password(), "Pa55word!");
    EXPECT_EQ(own->nick(), "Player One");
    EXPECT_EQ(own->enterFirst(), BVCommon::localDateTime("2020-01-02 10:11:12"));
    ASSERT_TRUE(own->enterLast());
    EXPECT_FALSE(own->enterLast()->empty());
    EXPECT_EQ(own->avatar(), 3);
    EXPECT_EQ(own->color(), "FF0000");
    EXPECT_EQ(own->rating(), 250);
    EXPECT_EQ(own->countryGeo(), 7);
    EXPECT_EQ(own->cityGeo(), 12);
    EXPECT_TRUE(own->online());
    // Statistics, awards and gifts come after the logon is reported.
    EXPECT_EQ(own->stat(1)->m_rate, 12.5);
    // The argument 1 is the game attribute of the rates element inserted above, and 3 is its win
    // value.
    EXPECT_EQ(own->stat(1)->m_win, 3);
    EXPECT_TRUE(own->awardList());
    EXPECT_TRUE(own->giftList());
}

// element is placed into the peer's logon answer, and location is the key the location event must
// then carry.
struct LocationCase {
    const char* name;
    std::string element;
    std::string location;
};

void PrintTo(const LocationCase& k, std::ostream* os)
{
    *os << k.name;
}

class LogonLocation : public ::testing::TestWithParam<LocationCase> {};

TEST_P(LogonLocation, IsBuiltFromTheAnswer)
{
    BVPackPeer peer;
    BVSessionClient c(&peer);
    // The handler is stored in the peer and runs later, during pumping, so it captures its own
    // copy of the text.
    std::string element = GetParam().element;
    peer.respond("/session/user/logon", [element](const BVPackPeer::Command& cmd) {
        std::string ok = BVPackPeer::logonOk(element);
        return "<msg_rtc id=\"" + std::to_string(cmd.id) + "\" path=\"" + cmd.path + "\">" + ok + "</msg_rtc>";
    });
    ASSERT_TRUE(c.signInGuest());
    auto location = c.m_events->last(BVSession::eventLocation);
    // Asserted for the cases without a usable location too: the event is still reported then, with
    // an empty key.
    ASSERT_TRUE(location);
    auto text = std::dynamic_pointer_cast<Common::BVMObject>(location->data);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->key(), GetParam().location);
}

// The path is built from the left and stops at the first gap. Handle "nardi" with room 3 gives
// "/nardi/3"; with an empty room, table 8 is dropped as well and "/nardi" remains; without a
// handle, room 3 counts for nothing and the key is empty.
INSTANTIATE_TEST_SUITE_P(
    Forms, LogonLocation,
    ::testing::Values(LocationCase{"HandleAndRoom", "<location handle=\"nardi\" room=\"3\"/>", "/nardi/3"},
                      LocationCase{"EmptyRoom", "<location handle=\"nardi\" room=\"\" table=\"8\"/>", "/nardi"},
                      LocationCase{"NoHandle", "<location room=\"3\"/>", ""}, LocationCase{"NoLocation", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct CodeCase {
    // Index of the row in variants(); it is used without a range check, so it must be below the
    // number of rows.
    size_t variant;
    int32_t server;
    int64_t client;
};

// "quick_1002": the variant and the server's code.
std::string nameOf(const CodeCase& k)
{
    return std::string(variants()[k.variant].name) + "_" + std::to_string(k.server);
}

void PrintTo(const CodeCase& k, std::ostream* os)
{
    *os << nameOf(k);
}

class LogonCodes : public ::testing::TestWithParam<CodeCase> {};

TEST_P(LogonCodes, ServerRefusalIsMappedPerVariant)
{
    const auto& k = GetParam();
    // A copy, not a reference: variants() returns a temporary vector, and a reference to one of
    // its elements would dangle after this statement.
    const auto v = variants()[k.variant];
    BVPackPeer peer;
    BVSessionClient c(&peer);
    int32_t server = k.server;
    peer.respond("/session/user/logon",
                 [server](const BVPackPeer::Command& cmd) { return BVPackPeer::error(cmd, server); });
    ASSERT_TRUE(v.start(c));
    // Waits for the open event because a failed sign-in reports it too, with the error in it; the
    // session never becomes valid here, so isValid() cannot end the wait.
    ASSERT_TRUE(c.pump([&] { return c.m_events->has(BVSession::eventOpen); }));
    // The same client code must show in four events: the variant's own logon event, the general
    // logon event, create and open.
    EXPECT_EQ(c.m_events->last(std::string(BVSession::eventLogon) + "/" + v.word)->error, k.client);
    EXPECT_EQ(c.m_events->last(BVSession::eventLogon)->error, k.client);
    EXPECT_EQ(c.m_events->last(BVSession::eventCreate)->error, k.client);
    EXPECT_EQ(c.m_events->last(BVSession::eventOpen)->error, k.client);
    // For guest refused with 1004 this gives "auth/login_guest/1004": the mapped client code goes
    // into the track, not the server's.
    std::string track = std::string("auth/") + v.trackFail + "/" + std::to_string(k.client);
    EXPECT_NE(std::find(c.m_host->m_tracks.begin(), c.m_host->m_tracks.end(), track), c.m_host->m_tracks.end());
    // The open event arrives before the machine has finished closing, so the state and the close
    // event are checked only once no path is running.
    ASSERT_TRUE(c.pump([&] { return !c.m_session->machine()->pathIsRun(); }));
    EXPECT_FALSE(c.m_session->isOpen());
    EXPECT_EQ(c.m_session->id(), 0);
    EXPECT_TRUE(c.m_session->key().empty());
    EXPECT_FALSE(c.m_events->has(BVSession::eventShutdown)); // never valid: only "close"
    EXPECT_TRUE(c.m_events->has(BVSession::eventClose));
}

// Makes four cases per variant. For quick (index 1), j = 2 gives server code 1003 with
// errorUserBlock, and the test is named "quick_1003".
std::vector<CodeCase> codeCases()
{
    std::vector<CodeCase> out;
    auto vs = variants();
    for (size_t i = 0; i < vs.size(); ++i) {
        for (int j = 0; j < 3; ++j)
            out.push_back({i, 1001 + j, vs[i].codes[j]});
        // 1004 stands for codes outside the per-variant table: it must reach the client unchanged.
        out.push_back({i, 1004, 1004});
    }
    return out;
}

// GoogleTest requires unique parameter names of letters, digits and underscores; variant plus
// server code meets that as long as no pair repeats.
INSTANTIATE_TEST_SUITE_P(Table, LogonCodes, ::testing::ValuesIn(codeCases()),
                         [](const auto& info) { return nameOf(info.param); });

struct BadAnswer {
    const char* name;
    std::string inner; // inside the answer element
    const char* kind;  // answer element name
};

void PrintTo(const BadAnswer& k, std::ostream* os)
{
    *os << k.name;
}

class LogonBadAnswers : public ::testing::TestWithParam<BadAnswer> {};

// The common rule for malformed answers: the sign-in ends with errorUnknown in both the open event
// and the variant's event, and with 1 in the track, instead of hanging or opening a half-filled
// session.
TEST_P(LogonBadAnswers, FailTheSignInWithOne)
{
    const auto& k = GetParam();
    BVPackPeer peer;
    BVSessionClient c(&peer);
    std::string inner = k.inner;
    std::string kind = k.kind;
    peer.respond("/session/user/logon", [inner, kind](const BVPackPeer::Command& cmd) {
        return "<" + kind + " id=\"" + std::to_string(cmd.id) + "\" path=\"" + cmd.path + "\">" + inner + "</" + kind +
               ">";
    });
    ASSERT_TRUE(c.m_session->logonGuest());
    ASSERT_TRUE(c.pump([&] { return c.m_events->has(BVSession::eventOpen); }));
    EXPECT_EQ(c.m_events->last(BVSession::eventOpen)->error, BVError::errorUnknown);
    EXPECT_EQ(c.m_events->last("/event/session/logon/guest")->error, BVError::errorUnknown);
    EXPECT_NE(std::find(c.m_host->m_tracks.begin(), c.m_host->m_tracks.end(), "auth/login_guest/1"),
              c.m_host->m_tracks.end());
    EXPECT_FALSE(c.m_session->isOpen());
}

// The first three rows have the ok element but lack a sid, lack a user, or have user id 0. NoOk
// has complete data without the ok wrapper, WrongKind sends such data in another element kind, and
// ErrorWithoutCode is a refusal with no code to map.
INSTANTIATE_TEST_SUITE_P(
    Forms, LogonBadAnswers,
    ::testing::Values(
        BadAnswer{"NoSid", "<ok><session hsh=\"H9a8B7c6\" key=\"k\"/><user id=\"5\"/></ok>", "msg_rtc"},
        BadAnswer{"NoUser", "<ok><session hsh=\"H9a8B7c6\" sid=\"s\" key=\"k\"/></ok>", "msg_rtc"},
        BadAnswer{"ZeroUser", "<ok><session hsh=\"h\" sid=\"s\" key=\"k\"/><user id=\"0\"/></ok>", "msg_rtc"},
        BadAnswer{"NoOk", "<session hsh=\"h\" sid=\"s\" key=\"k\"/><user id=\"5\"/>", "msg_rtc"},
        BadAnswer{"WrongKind", "<session hsh=\"h\" sid=\"s\" key=\"k\"/><user id=\"5\"/>", "msg_stc"},
        BadAnswer{"ErrorWithoutCode", "<error/>", "msg_rtc"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Logon, StartersRefuseBadArgumentsAndBusyMachines)
{
    BVPackPeer peer;
    BVSessionClient c(&peer);
    // An empty login or an empty password is refused by the return value alone; the machine stays
    // idle, which is why the guest sign-in below can start.
    EXPECT_FALSE(c.m_session->logonBrisvane("", "pw"));
    EXPECT_FALSE(c.m_session->logonLast("login", ""));
    EXPECT_FALSE(c.m_session->machine()->pathIsRun());
    ASSERT_TRUE(c.m_session->logonGuest());
    // The argument is not empty, so this refusal comes from the running guest path. The checks
    // after it show that the refused call neither replaced that path nor stopped it from
    // finishing.
    EXPECT_FALSE(c.m_session->logonQuick("x"));
    EXPECT_TRUE(c.m_session->machine()->pathIsRun(BVSession::m_ptLogonGuest));
    ASSERT_TRUE(c.pump([&] { return c.m_session->isValid(); }));
}

// Two steps: the social token goes over HTTP to the auth peer, which answers with an external key,
// and the session then signs in over the socket with that key like the external variant.
TEST(Logon, SocialSecretIsExchangedAndSignsIn)
{
    BVPackPeer peer;
    auto& auth = peer.authPeer();
    auth.answer("/auth/index.php", BVPeer::Answer::of(200, "<ok><user external_key=\"XK-77-0123456789abcdef\"/></ok>"));
    BVSessionClient c(&peer);
    ASSERT_TRUE(c.m_session->logonSecret("vk", "vk-token-abcdef123456", "9001"));
    ASSERT_TRUE(c.pump([&] { return c.m_session->isValid(); }));

    auto requests = auth.requests();
    ASSERT_EQ(requests.size(), 1u);
    auto body = BVData::bvDataFromString(requests[0].body);
    ASSERT_TRUE(body);
    EXPECT_EQ(body->attrStr("user.token").value_or(""), "vk-token-abcdef123456");
    EXPECT_EQ(body->attrStr("user.social").value_or(""), "vk");
    EXPECT_EQ(body->attrStr("user.project").value_or(""), "51");
    auto logon = peer.commands("/session/user/logon");
    ASSERT_EQ(logon.size(), 1u);
    // The key from the HTTP answer is what travels as the secret. The social token itself must not
    // reach the logon command, hence the check for the absent marker below.
    EXPECT_EQ(attrOf(logon[0], "secret"), BVCommon::urlEncode("XK-77-0123456789abcdef"));
    EXPECT_EQ(attrOf(logon[0], "action"), "logon_external");
    EXPECT_EQ(attrOf(logon[0], "token"), "<absent>");
    // The track names the social network passed to logonSecret(), while the event carries the
    // external variant's name.
    EXPECT_NE(std::find(c.m_host->m_tracks.begin(), c.m_host->m_tracks.end(), "auth/login_vk/0"),
              c.m_host->m_tracks.end());
    EXPECT_EQ(c.m_events->last("/event/session/logon/external")->error, 0);
}

TEST(Logon, SocialSecretRefusedFailsTheSignInWithOne)
{
    BVPackPeer peer;
    auto& auth = peer.authPeer();
    // HTTP status 200 and an ok element are not enough: an empty key counts as a refusal, and no
    // logon command may follow.
    auth.answer("/auth/index.php", BVPeer::Answer::of(200, "<ok><user external_key=\"\"/></ok>"));
    BVSessionClient c(&peer);
    ASSERT_TRUE(c.m_session->logonSecret("vk", "vk-token-abcdef123456", "9001"));
    ASSERT_TRUE(c.pump([&] { return c.m_events->has(BVSession::eventOpen); }));
    EXPECT_EQ(c.m_events->last(BVSession::eventOpen)->error, BVError::errorUnknown);
    EXPECT_TRUE(peer.commands("/session/user/logon").empty());
}

TEST(Logon, ExistingSessionTakesLocatorAndProxyFromItsContext)
{
    BVPackPeer peer;
    BVSessionClient c(&peer);
    // Wraps the peer's usual locator answer in a record, as if the locator had already been asked.
    auto record = BVData::bvDataFromString("<locator><reqv/><resp>" + peer.locatorOk() + "</resp></locator>");
    ASSERT_TRUE(record);
    ASSERT_TRUE(c.m_session->logonSession(peer.proxyHttp(), peer.proxySock(), 77, BVPackPeer::key(),
                                          BVPackPeer::kSid, BVPackPeer::kHsh, record));
    ASSERT_TRUE(c.pump([&] { return c.m_session->isValid(); }));
    // Both counts at zero prove that the record and the given proxies replaced the lookups that
    // otherwise come before the logon.
    EXPECT_EQ(peer.globalCount(), 0u);
    EXPECT_EQ(peer.locatorCount(), 0u);
    auto logon = peer.commands("/session/user/logon");
    ASSERT_EQ(logon.size(), 1u);
    EXPECT_EQ(attrOf(logon[0], "action"), "logon_session");
    EXPECT_EQ(attrOf(logon[0], "sid"), BVPackPeer::kSid);
    EXPECT_EQ(attrOf(logon[0], "id"), "77");
}

TEST(Logon, ExistingSessionWithAProxyTheLocatorDoesNotListFails)
{
    BVPackPeer peer;
    auto record = BVData::bvDataFromString("<locator><reqv/><resp>" + peer.locatorOk() + "</resp></locator>");
    // Runs once with a null record and once with a valid one that lacks the given proxy; both must
    // end in errorSessionEmergency. The client is new each time but the peer is shared, so the
    // empty command list covers both runs.
    for (auto locator : {Common::BVDataPtr(), record}) {
        BVSessionClient c(&peer);
        ASSERT_TRUE(c.m_session->logonSession("http://127.0.0.1:2/other", "ws://127.0.0.1:2/other", 77,
                                              BVPackPeer::key(), BVPackPeer::kSid, BVPackPeer::kHsh, locator));
        ASSERT_TRUE(c.pump([&] { return c.m_events->has(BVSession::eventOpen); }));
        EXPECT_EQ(c.m_events->last(BVSession::eventOpen)->error, BVError::errorSessionEmergency);
        EXPECT_TRUE(peer.commands("/session/user/logon").empty());
    }
}

TEST(Logon, RegistrationTakesTheAnswerAndMapsRefusals)
{
    // The peer outlives both clients. The first registers against the standard answer and is
    // destroyed at the end of its block, before the refusal is set up for the second.
    BVPackPeer peer;
    {
        BVSessionClient c(&peer);
        ASSERT_TRUE(c.m_session->registrationBrisvane("newbie", "S3cret pass", "New Bie"));
        ASSERT_TRUE(c.pump([&] { return c.m_session->isValid(); }));
        auto reg = peer.commands("/session/user/register");
        ASSERT_EQ(reg.size(), 1u);
        EXPECT_EQ(attrOf(reg[0], "password"), BVCommon::urlEncode("S3cret pass"));
        EXPECT_EQ(attrOf(reg[0], "nick"), BVCommon::urlEncode("New Bie"));
        EXPECT_FALSE(c.m_session->isGuest());
        EXPECT_FALSE(c.m_events->has(BVSession::eventRegister)); // sent on failure only
    }
    peer.respond("/session/user/register", [](const BVPackPeer::Command& cmd) { return BVPackPeer::error(cmd, 1002); });
    BVSessionClient c(&peer);
    // An empty nick is accepted by the starter, so the failure comes from the server's 1002, which
    // maps to the password error as in the brisvane logon.
    ASSERT_TRUE(c.m_session->registrationBrisvane("newbie", "S3cret pass", ""));
    ASSERT_TRUE(c.pump([&] { return c.m_events->has(BVSession::eventOpen); }));
    EXPECT_EQ(c.m_events->last(BVSession::eventRegister)->error, BVError::errorSessionLoginPassword);
    EXPECT_EQ(c.m_events->last(BVSession::eventOpen)->error, BVError::errorSessionLoginPassword);
}

TEST(Logon, SecretsStayOutOfTheLog)
{
    BVPackPeer peer;
    auto& auth = peer.authPeer();
    auth.answer("/auth/index.php", BVPeer::Answer::of(200, "<ok><user external_key=\"XK-77-0123456789abcdef\"/></ok>"));
    BVSessionClient c(&peer);
    c.m_host->m_gcid = kGcid;
    c.m_host->m_token = "push-token-0123456789";
    // Collects the session's own secrets, the password, the device code and the tokens. Anything
    // secret that a later sign-in adds has to be listed here to be looked for.
    const std::vector<std::string> secrets = {
        BVPackPeer::key(), BVPackPeer::kSid, BVPackPeer::kHsh, "Pa55word!", c.m_host->m_code,
        "vk-token-abcdef123456", "XK-77-0123456789abcdef", "push-token-0123456789"};

    // The archive keeps the last 800 entries: look at it after every sign-in.
    auto check = [&](const char* phase) {
        std::string history;
        {
            // logHistory() reads through the current runtime, so the client's runtime is entered
            // for just this call.
            Common::BVRuntime::Scope scope(c.m_rt.runtime());
            history = BVCommon::logHistory();
        }
        // Shows that the history does cover a sign-in; an empty history would pass the searches
        // below. A failed ASSERT leaves only this lambda, not the whole test.
        ASSERT_NE(history.find("logon ok"), std::string::npos) << phase;
        for (const auto& s : secrets) {
            EXPECT_EQ(history.find(s), std::string::npos) << phase << ": " << s;
            // A secret with special characters would slip past the plain search once encoded, so
            // both forms are looked for.
            EXPECT_EQ(history.find(BVCommon::urlEncode(s)), std::string::npos) << phase << ": " << s;
        }
    };
    // shutdown() only starts the closing. The wait until no path runs is needed because a starter
    // refuses while the machine is busy, and the next sign-in uses the same session.
    auto signOut = [&] {
        ASSERT_TRUE(c.m_session->shutdown());
        ASSERT_TRUE(c.pump([&] { return !c.m_session->machine()->pathIsRun(); }));
    };

    ASSERT_TRUE(c.m_session->logonSecret("vk", "vk-token-abcdef123456", "9001"));
    ASSERT_TRUE(c.pump([&] { return c.m_session->isValid(); }));
    check("social");
    signOut();
    ASSERT_TRUE(c.m_session->logonBrisvane("player", "Pa55word!"));
    ASSERT_TRUE(c.pump([&] { return c.m_session->isValid(); }));
    check("account");
    signOut();
    ASSERT_TRUE(c.m_session->logonGameCenter(c.m_host->m_code, kGcid));
    ASSERT_TRUE(c.pump([&] { return c.m_session->isValid(); }));
    check("game services");
    signOut();
    // The last sign-in takes the session key, sid and hsh as arguments, so they could also leak
    // from the caller's side and not just from an answer.
    auto record = BVData::bvDataFromString("<locator><reqv/><resp>" + peer.locatorOk() + "</resp></locator>");
    ASSERT_TRUE(c.m_session->logonSession(peer.proxyHttp(), peer.proxySock(), 77, BVPackPeer::key(),
                                          BVPackPeer::kSid, BVPackPeer::kHsh, record));
    ASSERT_TRUE(c.pump([&] { return c.m_session->isValid(); }));
    check("existing session");
}

TEST(Logon, TheDeviceCodeStaysOutOfTheLogInEveryForm)
{
    BVPackPeer peer;
    BVSessionClient c(&peer);
    // The application loads or makes its code after the session exists, and its summary
    // carries the code URL-encoded, so the device attribute holds it encoded twice.
    const std::string code = "LATE-CODE-7d41/c0ffee+99";
    // Set after the client is built, so hiding the code cannot rely on a value read when the
    // session was created.
    c.m_host->m_code = code;
    c.m_host->m_summary = BVCommon::urlEncode("[durak_and,51].[and,1.0].[" + code + "].[partner1]");
    const std::string once = BVCommon::urlEncode(code);
    // With usual percent-encoding the slash in the code goes from "/" to "%2F" to "%252F", so each
    // form is a different string and needs its own search.
    const std::vector<std::string> forms = {code, once, BVCommon::urlEncode(once)};
    // Guards the test data: if encoding left the code unchanged, the three forms would be one and
    // the same.
    ASSERT_NE(once, code);

    auto check = [&](const char* phase) {
        std::string history;
        {
            Common::BVRuntime::Scope scope(c.m_rt.runtime());
            history = BVCommon::logHistory();
        }
        ASSERT_NE(history.find("logon ok"), std::string::npos) << phase;
        for (const auto& form : forms)
            EXPECT_EQ(history.find(form), std::string::npos) << phase << ": " << form;
    };
    auto signOut = [&] {
        ASSERT_TRUE(c.m_session->shutdown());
        ASSERT_TRUE(c.pump([&] { return !c.m_session->machine()->pathIsRun(); }));
    };
    // A guest sign-in sends the code to the locator and the logon, and links it afterwards.
    ASSERT_TRUE(c.signInGuest());
    // The link command is sent after the session is already valid, so the test lets the client
    // settle before it looks at the peer and the log.
    ASSERT_TRUE(c.settle());
    // Proves that the link really went out, so the log check that follows covers this command as
    // well.
    EXPECT_FALSE(peer.commands("/session/user/link").empty());
    check("guest");
    signOut();
    // Unlike the guest case, the code is now a direct argument and travels as the logon's quick
    // attribute.
    ASSERT_TRUE(c.m_session->logonQuick(code));
    ASSERT_TRUE(c.pump([&] { return c.m_session->isValid(); }));
    ASSERT_TRUE(c.settle());
    check("quick");
}

} // namespace
} // namespace BV::Test
