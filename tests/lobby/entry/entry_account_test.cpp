// Registration and the password reminder against the scripted peer, and the secrets of the
// entry road kept out of the log.

#include "tests/lobby/entry/BVEntryFixture.h"

#include "lobby/entry/BVSRemind.h"
#include "session/BVSession.h"

#include <gtest/gtest.h>

namespace BV::Test {
namespace {

using Account = EntryFixture;

TEST_F(Account, TheConsentSwitchUnlocksOnlyForASixCharacterLoginAndAPassword)
{
    open("BVSLogon");
    ASSERT_TRUE(press("registerButton"));
    ASSERT_TRUE(onTop("BVSRegister"));
    ASSERT_TRUE(type("Login", "a@b.c"));
    ASSERT_TRUE(type("Password", "pw"));
    EXPECT_FALSE(probe->read(at("agreeToggle") + "/Slider").interactable);
    ASSERT_TRUE(type("Login", "d"));
    EXPECT_TRUE(probe->read(at("agreeToggle") + "/Slider").interactable);
    ASSERT_TRUE(toggle("agreeToggle"));
    EXPECT_TRUE(read("registerButton").interactable);
    // Shortening the login again turns the switch off and locks the button.
    input("Login", "a@b.c");
    // Checks the button as well as the switch: consent given for the longer login must not stay in
    // force once the login is too short.
    EXPECT_FALSE(read("registerButton").interactable);
    EXPECT_FALSE(probe->read(at("agreeToggle") + "/Slider").interactable);
}

TEST_F(Account, RegistrationSignsInOrShowsTheRegistrationCode)
{
    const std::pair<int32_t, const char*> cases[] = {{0, "BVSLobby"}, {1002, "BVSError"}, {1003, "BVSError"}};
    for (auto [server, screen] : cases) {
        SCOPED_TRACE(server);
        // A client of its own per case, so stack, log and recorded commands start empty. Its
        // constructor also makes its host the current one.
        EntryClient f;
        // Zero leaves the peer's ordinary answer in place; other values script a refusal with that
        // code.
        if (server)
            f.peer.respond("/session/user/register", BVPackPeer::refuse(server));
        f.open("BVSRegister");
        ASSERT_TRUE(f.type("Login", "new.player@example.org"));
        ASSERT_TRUE(f.type("Password", "N3w-Pass"));
        ASSERT_TRUE(f.toggle("agreeToggle"));
        ASSERT_TRUE(f.press("registerButton"));
        // press() runs a scene frame but no session pass, so this looks at the bar while the
        // registration is still under way.
        EXPECT_FALSE(f.bar().backEnabled);
        ASSERT_TRUE(f.onTop(screen));
        // The server's code is translated before it is shown: 1002 becomes 10004 and 1003 becomes
        // 11011. The "#" comes from the fixture's localizer and shows which key was asked for.
        if (server == 1002) {
            EXPECT_EQ(f.read("errorText").text, "#errors.error10004");
        }
        if (server == 1003) {
            EXPECT_EQ(f.read("errorText").text, "#errors.error11011");
        }
        // Exactly one command, so a repeated request would fail here.
        ASSERT_EQ(f.peer.commands("/session/user/register").size(), 1u);
        const std::string log = f.log();
        EXPECT_EQ(log.find("N3w-Pass"), std::string::npos);
        EXPECT_EQ(log.find("new.player@example.org"), std::string::npos);
        // %2E is the percent-encoded dot, so this finds the login in an encoded request, which the
        // plain search above would miss.
        EXPECT_EQ(log.find("new%2Eplayer"), std::string::npos);
    }
}

TEST_F(Account, TheReminderShowsTheResultAndReturnsAfterTwoAndAHalfSeconds)
{
    struct Case {
        const char* name;
        int status;
        const char* body;
        const char* shown;
    };
    // Both answers carry status 200, so the body alone decides which text is shown.
    const Case cases[] = {
        {"sent", 200, "<ok/>", "Your password was sent to e-mail"},
        {"refused by the server", 200, "<error code=\"3\"/>", "Operation failed"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        EntryClient f;
        f.peer.remindAnswer(k.status, k.body);
        f.open("BVSLogon");
        ASSERT_TRUE(f.press("remindButton"));
        ASSERT_TRUE(f.onTop("BVSRemind"));
        ASSERT_TRUE(f.type("emailText", "not an address"));
        EXPECT_FALSE(f.read("remindButton").interactable);
        f.input("emailText", "reader@example.org");
        EXPECT_TRUE(f.read("remindButton").interactable);
        ASSERT_TRUE(f.press("remindButton"));
        ASSERT_TRUE(f.pump([&] { return f.read("resultText").text == k.shown; }));
        // The clock is read in the pass where the result appears, so the delay is measured from
        // the text and not from the press.
        const int64_t shownAt = f.client->m_rt.now();
        auto elapsed = [&] { return f.client->m_rt.now() - shownAt; };
        // On the manual clock (20 ms a pass): still shown just before the delay, on its way
        // back just after it.
        ASSERT_TRUE(f.pump([&] { return elapsed() >= Lobby::BVSRemind::closeDelay - 40; }));
        // The margin of 40 ms is two passes, so the wait ends before the delay is over even though
        // time moves in steps of 20.
        EXPECT_EQ(f.top(), "BVSRemind");
        EXPECT_TRUE(f.nav->noAnimPlaying());
        ASSERT_TRUE(f.pump([&] { return elapsed() >= Lobby::BVSRemind::closeDelay + 60; }));
        // Either sign of leaving will do: the screen is already gone, or it is still on top with
        // its transition running.
        EXPECT_TRUE(f.top() != "BVSRemind" || !f.nav->noAnimPlaying()) << "leaving after " << elapsed() << " ms";
        ASSERT_TRUE(f.onTop("BVSLogon"));
        EXPECT_EQ(f.log().find("reader@example.org"), std::string::npos);
        EXPECT_EQ(f.log().find("reader%40example"), std::string::npos);
    }
}

TEST_F(Account, AReminderRefusedByTheSessionFailsAtOnceAndLeavingEarlyTakesOneStepBack)
{
    open("BVSLogon");
    ASSERT_TRUE(press("remindButton"));
    ASSERT_TRUE(onTop("BVSRemind"));
    // A logon path that runs: the session refuses the reminder.
    peer.holdPath("/session/user/logon");
    // The held path leaves this logon unanswered, so the session is still busy when the reminder
    // is asked for.
    ASSERT_TRUE(client->m_session->logonGuest());
    input("emailText", "reader@example.org");
    ASSERT_TRUE(press("remindButton"));
    // Read straight after the press, with no pump: the refusal has to show within that single
    // frame, without a request going out and back.
    EXPECT_EQ(read("resultText").text, "Operation failed");
    nav->sceneBack(false);
    ASSERT_TRUE(onTop("BVSLogon"));
    // Past the 2.5 s the logon screen stays where it is.
    pump([&] { return false; }, 200);
    // The stack is compared whole, because a return still pending after the early step back would
    // act on the logon screen.
    EXPECT_EQ(stack(), (std::vector<std::string>{"BVSLogon"}));
}

} // namespace
} // namespace BV::Test

namespace BV::Test {
namespace {

TEST_F(Account, HelpOverTheReminderResultCancelsTheReturn)
{
    peer.remindAnswer(200, "<ok/>");
    open("BVSLogon");
    ASSERT_TRUE(press("remindButton"));
    ASSERT_TRUE(onTop("BVSRemind"));
    input("emailText", "reader@example.org");
    ASSERT_TRUE(press("remindButton"));
    ASSERT_TRUE(pump([&] { return read("resultText").text == "Your password was sent to e-mail"; }));
    ASSERT_TRUE(press("infoButton"));
    ASSERT_TRUE(onTop("BVSHelp"));
    nav->sceneBack(false);
    ASSERT_TRUE(onTop("BVSRemind"));
    // A condition that stays false turns pump() into a plain wait: 200 passes of 20 ms are 4000
    // ms, well past the delay.
    pump([&] { return false; }, 200);
    // The reminder is still on top, so covering it ended the countdown and coming back did not
    // start another.
    EXPECT_EQ(stack(), (std::vector<std::string>{"BVSLogon", "BVSRemind"}));
}

} // namespace
} // namespace BV::Test
