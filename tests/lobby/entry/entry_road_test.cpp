// The entry road end to end through the probe against the scripted pack peer: from the
// splash to the entry screen, each way of signing in to the lobby, and each failure to the
// screen and code it must show.

#include "tests/lobby/entry/BVEntryFixture.h"

#include "lobby/entry/BVEntryRun.h"
#include "lobby/entry/BVSAppLoad.h"
#include "platform/scene/BVTemplate.h"
#include "session/BVSession.h"

#include <gtest/gtest.h>

namespace BV::Test {
namespace {

using Road = EntryFixture;

// The hand-over needs both the finished fade and the open application. The test holds the second
// back, shows that the fade alone moves nothing, then supplies it through the host's flag and the
// event.
TEST_F(Road, TheSplashHandsOverToTheEntryScreenOnceTheApplicationIsOpen)
{
    host->m_open = false;
    open("BVSAppLoad");
    ASSERT_TRUE(pump([&] {
        // The cast gives null while another screen, or none, is on top, so the predicate stays
        // false until the splash is there.
        auto* s = dynamic_cast<Lobby::BVSAppLoad*>(topScene());
        return s && s->m_animFinished;
    }));
    // This predicate never holds: the pump only lets rounds pass in which an early hand-over would
    // show, and its result is dropped.
    pump([&] { return false; }, 10);
    EXPECT_EQ(stack(), (std::vector<std::string>{"BVSAppLoad"}));
    EXPECT_NE(log().find("application is not start"), std::string::npos);
    host->m_open = true;
    // The flag is raised before the event goes out, so a listener that asks the host on the event
    // finds it open.
    client->m_rt.bus()->eventSend(nullptr, Lobby::BVSAppLoad::eventApplicationOpen, nullptr, 0);
    ASSERT_TRUE(onTop("BVSEnter"));
    EXPECT_TRUE(Lobby::BVEntryRun::current().animPassed);
    // The entry screen sits directly on the splash: no way back from it.
    EXPECT_FALSE(bar().backShown);
    EXPECT_TRUE(bar().rotateShown);
}

TEST_F(Road, TheFadeAdvancesAtMostSixteenMillisecondsAFrame)
{
    open("BVSAppLoad");
    auto* s = dynamic_cast<Lobby::BVSAppLoad*>(topScene());
    ASSERT_NE(s, nullptr);
    float before = s->m_animTime;
    // A frame of 0.2 seconds is 12.5 times the cap, so m_animTime must grow by 0.016 and not by
    // 0.2. One long frame therefore cannot swallow the fade.
    s->animSpash(0.2f);
    EXPECT_FLOAT_EQ(s->m_animTime - before, 0.016f);
}

// One row of the sign-in table. The platform word must reach the host before the splash opens,
// because the entry screen offers its buttons by it.
struct Way {
    const char* name;
    const char* platform;
    const char* button;  // on the entry screen
    const char* screen;  // the logon screen it opens
    bool consent;        // a consent switch unlocks the logon button
    const char* action;  // what the logon command carries
};

const Way kWays[] = {
    {"own account", "and", "LoginButton", "BVSLogon", false, "login=\"reader%40example%2Eorg\""},
    {"quick account", "win", "QuickButton", "BVSLogonQuick", true, "quick="},
    {"game service", "and", "GooglePlayButton", "BVSLogonGooglePlay", true, "quick="},
};

// The login goes in before the password, because ending the password edit with both fields filled
// starts the logon. A failed ASSERT leaves only this helper; the calling test runs on.
void fillAccount(EntryClient& f)
{
    ASSERT_TRUE(f.type("login", "reader@example.org"));
    ASSERT_TRUE(f.type("password", "Secr3t-Pass"));
}

TEST_F(Road, EachWayOfSigningInReachesTheLobby)
{
    for (const auto& w : kWays) {
        SCOPED_TRACE(w.name);
        // Each row has its own client, so the commands and the log checked below hold this row's
        // traffic alone.
        EntryClient f;
        f.host->m_platform = w.platform;
        f.open("BVSAppLoad");
        ASSERT_TRUE(f.onTop("BVSEnter"));
        ASSERT_TRUE(f.read(w.button).activeSelf);
        ASSERT_TRUE(f.press(w.button));
        ASSERT_TRUE(f.onTop(w.screen));
        if (w.consent) {
            EXPECT_FALSE(f.read("logonButton").interactable);
            ASSERT_TRUE(f.toggle("AgreeToggle"));
            EXPECT_TRUE(f.read("logonButton").interactable);
        } else {
            fillAccount(f);
            // The password field shows bullets, never the password.
            EXPECT_EQ(f.read("password").text.find("Secr3t"), std::string::npos);
            EXPECT_FALSE(f.read("password").text.empty());
        }
        ASSERT_TRUE(f.press("logonButton"));
        // Read straight after the press, before any further pump, while the logon is still under
        // way.
        EXPECT_FALSE(f.bar().backEnabled);
        ASSERT_TRUE(f.onTop("BVSLobby"));
        auto sent = f.peer.commands("/session/user/logon");
        ASSERT_FALSE(sent.empty());
        // The latest logon command is checked and their number is left open, since typing the
        // password can already start the own account's logon.
        EXPECT_NE(sent.back().text.find(w.action), std::string::npos) << sent.back().text;
        EXPECT_EQ(f.log().find("Secr3t-Pass"), std::string::npos);
        EXPECT_EQ(f.log().find("reader@example.org"), std::string::npos);
    }
}

// Nothing is pressed before BVSLogonLast: the splash leads to the entry screen, which finds the
// stored account and moves on.
TEST_F(Road, TheRememberedAccountSignsInFromTheLastAccountScreen)
{
    remember("former@example.org", "F0rmer-Pass", "Former");
    open("BVSAppLoad");
    // The first entry screen of the run moves on by itself, without animation.
    ASSERT_TRUE(onTop("BVSLogonLast"));
    EXPECT_EQ(read("nickText").text, "Former");
    // remember() was given a login, a password and a nick but no date, which the screen shows as
    // "unknown".
    EXPECT_EQ(read("dateText").text, "unknown");
    ASSERT_TRUE(press("logonButton"));
    ASSERT_TRUE(onTop("BVSLobby"));
    auto sent = peer.commands("/session/user/logon");
    // Exactly one command: reaching the screen signs nobody in, only the press does.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].text.find("former%40example%2Eorg"), std::string::npos);
    EXPECT_EQ(log().find("F0rmer-Pass"), std::string::npos);
    EXPECT_EQ(log().find("former@example.org"), std::string::npos);
}

TEST_F(Road, LeavingTheLastAccountScreenShowsItsButtonWithoutMovingOnAgain)
{
    remember("former@example.org", "F0rmer-Pass", "Former");
    open("BVSAppLoad");
    ASSERT_TRUE(onTop("BVSLogonLast"));
    ASSERT_TRUE(press("leaveButton"));
    ASSERT_TRUE(onTop("BVSEnter"));
    // The account is still remembered, so a second automatic move would happen within these
    // rounds.
    pump([&] { return false; }, 20);
    EXPECT_EQ(top(), "BVSEnter");
    EXPECT_TRUE(read("LogonLastButton").activeSelf);
}

TEST_F(Road, TheServerFindsTheLastAccountOfTheDevice)
{
    // Nothing is remembered on the device in this test, so the nick "Former" can come only from
    // this answer.
    peer.respond("/session/user/last", BVPackPeer::lastAccount(88, "former", "F0rmer-Pass", "Former"));
    open("BVSAppLoad");
    // The pump stops as soon as the entry screen is on top, so the wait word is read before the
    // screen moves on to the last account.
    ASSERT_TRUE(pump([&] { return top() == "BVSEnter"; }));
    EXPECT_EQ(bar().wait, std::optional<std::string>("wait.SessionOpen"));
    ASSERT_TRUE(onTop("BVSLogonLast"));
    EXPECT_EQ(read("nickText").text, "Former");
}

struct Failure {
    const char* name;
    const char* screen;   // the logon screen
    int32_t serverCode;   // the server's answer code
    const char* shown;    // the error text's key
};

// The shown code depends on the way of signing in as well as on the server's answer: 1002 becomes
// 10005 for the own account, 10014 for the game service and 10016 for the last account.
TEST_F(Road, EachFailedLogonShowsTheCodeOfItsKind)
{
    const Failure cases[] = {
        {"own account, unknown", "BVSLogon", 1001, "#errors.error10005"},
        {"own account, wrong password", "BVSLogon", 1002, "#errors.error10005"},
        {"own account, blocked", "BVSLogon", 1003, "#errors.error11011"},
        {"quick", "BVSLogonQuick", 1001, "#errors.error10005"},
        {"game service", "BVSLogonGooglePlay", 1002, "#errors.error10014"},
        {"last account", "BVSLogonLast", 1002, "#errors.error10016"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        EntryClient f;
        f.peer.respond("/session/user/logon", BVPackPeer::refuse(k.serverCode));
        // The names are compared as std::string, by content; two const char* would compare their
        // addresses.
        if (std::string(k.screen) == "BVSLogonLast")
            f.remember("former@example.org", "F0rmer-Pass", "Former");
        f.open(k.screen);
        if (std::string(k.screen) == "BVSLogon")
            fillAccount(f);
        else if (std::string(k.screen) != "BVSLogonLast") {
            ASSERT_TRUE(f.toggle("AgreeToggle"));
        }
        ASSERT_TRUE(f.press("logonButton"));
        ASSERT_TRUE(f.onTop("BVSError"));
        EXPECT_EQ(f.read("errorText").text, k.shown);
        // Closing the error gives back a usable logon screen.
        f.nav->sceneBack(false);
        ASSERT_TRUE(f.onTop(k.screen));
        EXPECT_TRUE(f.bar().backEnabled);
    }
}

TEST_F(Road, VersionAndMaintenanceFailuresShowTheirOwnScreenAlone)
{
    const std::pair<const char*, const char*> cases[] = {{"10008", "BVSUpdate"}, {"10007", "BVSEmergency"}};
    for (auto [code, screen] : cases) {
        SCOPED_TRACE(code);
        EntryClient f;
        // The locator's whole answer is the error element, for example <error code="10008"/>, and
        // that code alone picks the screen.
        f.peer.locatorBody(std::string("<error code=\"") + code + "\"/>");
        f.open("BVSLogon");
        fillAccount(f);
        ASSERT_TRUE(f.press("logonButton"));
        ASSERT_TRUE(f.onTop(screen));
        // The extra rounds give a second error screen time to appear; the exact stack below then
        // rules it out.
        f.pump([&] { return false; }, 20);
        EXPECT_EQ(f.stack(), (std::vector<std::string>{"BVSLogon", screen}));
    }
}

// The length is judged when the logon is tried, not by the button, which stays usable with "abc"
// typed. Ending the password edit with this login must not send a command either.
TEST_F(Road, ALoginOfThreeCharactersIsNotSent)
{
    open("BVSLogon");
    ASSERT_TRUE(type("login", "abc"));
    ASSERT_TRUE(type("password", "pw"));
    EXPECT_TRUE(read("logonButton").interactable);
    ASSERT_TRUE(press("logonButton"));
    // The press gives up at once: a logon started would have taken the back button away.
    EXPECT_TRUE(bar().backEnabled);
    EXPECT_EQ(top(), "BVSLogon");
    EXPECT_TRUE(peer.commands("/session/user/logon").empty());
}

} // namespace
} // namespace BV::Test

namespace BV::Test {
namespace {

TEST_F(Road, WithoutTheFadeTheSplashHandsOverAsSoonAsTheApplicationIsOpen)
{
    auto& lib = Platform::BVTemplateLibrary::current();
    auto splash = lib.get("BVSAppLoad");
    // The wrapper builds the usual splash and switches its fade off before the node is handed
    // over. It has its own name, so the registered BVSAppLoad stays as it is.
    lib.add("BVSAppLoadPlain", [splash] {
        auto n = splash->build();
        n->component<Lobby::BVSAppLoad>()->m_animEnable = false;
        return n;
    });
    open("BVSAppLoadPlain");
    ASSERT_TRUE(pump([&] { return top() == "BVSEnter"; }, 5));
}

TEST_F(Road, FinishingThePasswordEditStartsTheLogon)
{
    open("BVSLogon");
    ASSERT_TRUE(type("login", "reader@example.org"));
    // Typing ends the edit: both fields are filled, so the logon starts without a press.
    ASSERT_TRUE(type("password", "Secr3t-Pass"));
    ASSERT_TRUE(onTop("BVSLobby"));
}

// With no account the date stays empty, unlike the "unknown" of an account without a date, and the
// logon button is hidden instead of disabled.
TEST_F(Road, TheLastAccountScreenWithoutAnAccountOffersNoLogon)
{
    open("BVSLogonLast");
    EXPECT_EQ(read("nickText").text, "");
    EXPECT_EQ(read("dateText").text, "");
    EXPECT_FALSE(read("logonButton").activeSelf);
    EXPECT_TRUE(read("AvatarPlace").children.empty());
}

} // namespace
} // namespace BV::Test
