// The failure, notice, help and bug report screens: what each shows for each context, its
// buttons, and the bug report's uploads.

#include "tests/lobby/entry/BVEntryFixture.h"

#include "ui/screens/BVSBugReport.h"
#include "lobby/entry/BVSFailures.h"
#include "lobby/entry/BVSHelp.h"
#include "lobby/entry/BVSNotices.h"
#include "ui/screens/BVContextTextCode.h"
#include "model/users/BVMUser.h"
#include "platform/scene/BVControls.h"
#include "ui/view/BVVSmall.h"

#include <gtest/gtest.h>

namespace BV::Test {
namespace {

using Screens = EntryFixture;
using Views::BVContextCode;
using Views::BVContextText;

TEST_F(Screens, FailureScreensShowTheirContext)
{
    // A null context makes the screen fall back on its own text: BVSError shows "Error",
    // BVSEmergency the text of 10007.
    struct Case {
        const char* screen;
        Common::BVObjectPtr context;
        const char* text;
        const char* caption;
    };
    // Only these keys have words. A key without words is shown with a leading "#", so code 10005
    // appears as "#errors.error10005".
    texts = {{"errors.errorBan", "You are banned"}, {"enter.titleKill", "Killed"}, {"errors.errorKill", "Gone"}};
    // The caption can follow the context too: errors.errorKill turns the fatal screen's caption
    // into "Killed" through enter.titleKill, while a plain code leaves "Fatal Error".
    const Case cases[] = {
        {"BVSError", BVContextCode::make(10005), "#errors.error10005", "Error"},
        {"BVSError", BVContextText::make("errors.errorBan"), "You are banned", "Error"},
        {"BVSError", nullptr, "Error", "Error"},
        {"BVSFatal", BVContextText::make("errors.errorKill"), "Gone", "Killed"},
        {"BVSFatal", BVContextCode::make(13001), "#errors.error13001", "Fatal Error"},
        {"BVSFatal", nullptr, "Fatal Error", "Fatal Error"},
        {"BVSEmergency", BVContextCode::make(10007), "#errors.error10007", "Under maintenance"},
        {"BVSEmergency", nullptr, "#errors.error10007", "Under maintenance"},
        {"BVSBan", nullptr, "Fatal Error", "Fatal Error"},
        {"BVSTimeout", BVContextText::make("errors.errorBan"), "You are banned", "Fatal Error"},
        {"BVSNotAvailable", nullptr, "Not available now", "Not available"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.screen);
        open("BVSEnter");
        open(k.screen, k.context);
        EXPECT_EQ(read("errorText").text, k.text);
        EXPECT_EQ(bar().caption, k.caption);
        // Everything above the entry screen is removed and the change settles before the next row,
        // so its texts are not read from the old screen.
        nav->scenePopTo({"BVSEnter"});
        settle();
    }
}

TEST_F(Screens, TheFatalScreenShowsItsKindAndClosesOnlyWhenItCanGoBack)
{
    // Opened as the only screen, the fatal screen has nothing to go back to, so it offers no close
    // button.
    open("BVSFatal", BVContextText::make("errors.errorKill"));
    EXPECT_FALSE(read("closeButton").activeSelf);
    // The stack is emptied so that the same screen can be opened again, this time above the entry
    // screen.
    nav->onStop();
    settle();
    open("BVSEnter");
    open("BVSFatal", BVContextText::make("errors.errorKill"));
    EXPECT_TRUE(read("Kill").activeSelf);
    EXPECT_FALSE(read("Ban").activeSelf);
    EXPECT_EQ(read("closeButtonLabel").text, "Close");
    EXPECT_FALSE(bar().backShown);
    ASSERT_TRUE(read("closeButton").activeSelf);
    ASSERT_TRUE(press("closeButton"));
    ASSERT_TRUE(onTop("BVSEnter"));
}

TEST_F(Screens, CloseDuringATransitionDoesNothing)
{
    open("BVSEnter");
    open("BVSFatal");
    // No pump follows, so the transition to BVSError is still running when the close is touched.
    nav->gotoScene("BVSError");
    // Index 1 is the fatal screen, above the entry screen at 0. It is fetched by position because
    // BVSError may already count as the top one.
    auto* fatal = dynamic_cast<Lobby::BVSCloseable*>(nav->layouts()[1]->scene());
    ASSERT_NE(fatal, nullptr);
    fatal->onCloseTouch();
    settle();
    // A close that took effect would have removed a screen, so all three must still be there.
    EXPECT_EQ(stack(), (std::vector<std::string>{"BVSEnter", "BVSFatal", "BVSError"}));
}

TEST_F(Screens, TheUpdateScreenOpensOnlyASecureStoreAddress)
{
    host->m_updateUrl = std::nullopt;
    open("BVSUpdate");
    EXPECT_FALSE(read("closeButton").activeSelf);
    // rfind with position 0 matches only at the start, so a result of 0 means that the text begins
    // with these words.
    EXPECT_EQ(read("contextLabel").text.rfind("The version of the app", 0), 0u);
    // The button can be pressed for each address, but the http one must not reach the host: three
    // presses leave two entries in m_opened, which gathers them over all rounds.
    for (const char* url : {"http://example.org/app", "https://example.org/app", "market://details?id=x"}) {
        host->m_updateUrl = url;
        nav->onStop();
        open("BVSUpdate");
        ASSERT_TRUE(press("closeButton"));
    }
    EXPECT_EQ(host->m_opened, (std::vector<std::string>{"https://example.org/app", "market://details?id=x"}));
}

TEST_F(Screens, BalanceNoticesNameTheirThresholdAndSkipThemselvesAfterTheBank)
{
    const std::pair<const char*, const char*> cases[] = {{"BVSBalance", "25.00"}, {"BVSHello", "100.00"}};
    for (auto [screen, amount] : cases) {
        SCOPED_TRACE(screen);
        open("BVSEnter");
        open(screen);
        EXPECT_NE(read("WebViewLabel").text.find(amount), std::string::npos) << read("WebViewLabel").text;
        EXPECT_NE(read("CommentLabel").text.find("right bottom"), std::string::npos);
        ASSERT_TRUE(press("TopUpButton"));
        ASSERT_TRUE(onTop("BVSBank"));
        // The stack was entry, notice, bank. Going back once lands on the entry screen, so the
        // notice in between has dropped out.
        nav->sceneBack(false);
        ASSERT_TRUE(onTop("BVSEnter"));
        nav->onStop();
        settle();
    }
}

TEST_F(Screens, DownloadProgressShowsTheBarThenUnpacking)
{
    open("BVSDownloading");
    EXPECT_FALSE(read("m_progressLoading").activeSelf);
    // The host gives the progress as text, and the screen adds the percent sign. Before a value
    // arrives the bar is hidden.
    host->m_progress = "37.5";
    settle();
    EXPECT_EQ(read("percentText").text, "37.5%");
    EXPECT_TRUE(read("m_progressLoading").activeSelf);
    auto* s = topScene();
    auto bar = s->node() ? s->findFirst<Views::BVVProgerss>() : nullptr;
    ASSERT_NE(bar, nullptr);
    // At "100" the loading bar gives way to the unpacking part and the percentage is cleared, so
    // "100%" does not stay on the screen.
    host->m_progress = "100";
    settle();
    EXPECT_FALSE(read("m_progressLoading").activeSelf);
    EXPECT_TRUE(read("m_progressUnpacking").activeSelf);
    EXPECT_EQ(read("percentText").text, "");
}

TEST_F(Screens, AFailedWebPageGoesBackAndShowsTheFatalScreen)
{
    open("BVSEnter");
    open("BVSDownloadingWeb");
    auto* web = dynamic_cast<Lobby::BVSDownloadingWeb*>(topScene());
    ASSERT_NE(web, nullptr);
    // An empty progress is how the page reports failure; it is set by hand on the open screen.
    web->m_progress = "";
    ASSERT_TRUE(onTop("BVSFatal"));
    // The web screen is gone from the stack, so closing the fatal screen would not lead back to
    // the failed page.
    EXPECT_EQ(stack(), (std::vector<std::string>{"BVSEnter", "BVSFatal"}));
    EXPECT_EQ(read("errorText").text, "#errors.error13001");
}

TEST_F(Screens, HelpFollowsTheTopicOfTheScreenBelowOrTheGame)
{
    open("BVSEnter");
    ASSERT_TRUE(press("InfoButton"));
    ASSERT_TRUE(onTop("BVSHelp"));
    // The words are set while a help screen is already open, so it is closed and opened again to
    // pick them up.
    texts = {{"help.titleHelp", "About the game"}, {"help.text_durak_teams", "Teams of two"}};
    nav->sceneBack(true);
    settle();
    open("BVSHelp");
    EXPECT_EQ(read("HeaderLabel").text, "About the game");
    // The info button is off here, so help cannot be opened on top of help.
    EXPECT_FALSE(bar().infoEnabled);
    // The text key is built from the game's name without its digit: "durak2_teams" leads to
    // "help.text_durak_teams". A running game takes precedence over the topic of the screen below.
    host->m_game = "durak2_teams";
    nav->sceneBack(true);
    open("BVSHelp");
    EXPECT_EQ(read("WebViewLabel").text, "Teams of two");
}

TEST_F(Screens, TheTopicScreenHidesTheGameEntryOutsideAGameAndShowsATopicInPlace)
{
    texts = {{"help.titleRules", "Terms"}, {"help.textRules", "Be kind"}};
    open("BVSEnter");
    open("BVSHelpTopic");
    EXPECT_FALSE(read("Game").activeSelf);
    auto* topic = dynamic_cast<Lobby::BVSHelpTopic*>(topScene());
    ASSERT_NE(topic, nullptr);
    // The topic replaces the texts of the screen already open; the reads below follow without any
    // navigation.
    topic->showHelp2(4);
    EXPECT_EQ(read("HeaderLabel").text, "Terms");
    EXPECT_EQ(read("WebViewLabel").text, "Be kind");
}

// The entry screen is opened first, so the report has a screen to go back to. The description and
// the address are the fields that the uploads below carry.
struct BugReport : EntryFixture {
    void fill(const std::string& description)
    {
        open("BVSEnter");
        open("BVSBugReport");
        input("m_description", description);
        input("m_email", "reader@example.org");
    }
};

TEST_F(BugReport, AProblemReportUploadsTheLogThenTheReportAndForgetsTheDescription)
{
    // A secret that went through the main log path before the report.
    client->m_session->logonBrisvane("someone", "P4ss-Secret");
    fill("The cards froze");
    ASSERT_TRUE(press("m_send"));
    // The order is fixed: the log goes first and the report second, because the report names the
    // log by its id, GUID-LOG-1.
    ASSERT_EQ(host->m_uploads.size(), 2u);
    EXPECT_EQ(host->m_uploads[0].rfind("log:all:", 0), 0u);
    EXPECT_EQ(host->m_uploads[0].find("P4ss-Secret"), std::string::npos);
    // The fields are kind, address, log id and description, joined by colons. A complaint adds the
    // user's id at the end.
    EXPECT_EQ(host->m_uploads[1], "problem:reader@example.org:GUID-LOG-1:The cards froze");
    EXPECT_TRUE(read("m_after").activeSelf);
    // This state is static and outlives the screen, so a finished report has to empty it.
    EXPECT_TRUE(Views::BVBugReportForm::keptScreen().empty());
    ASSERT_TRUE(press("m_exit"));
    EXPECT_TRUE(read("m_before").activeSelf);
    EXPECT_EQ(read("m_description").text, "");
}

TEST_F(BugReport, AFailedLogUploadShowsTheErrorAndKeepsTheDescription)
{
    host->m_logError = 1;
    fill("The cards froze");
    ASSERT_TRUE(press("m_send"));
    ASSERT_TRUE(onTop("BVSError"));
    // One upload means that the report was not sent after its log had failed.
    EXPECT_EQ(host->m_uploads.size(), 1u);
    nav->sceneBack(false);
    ASSERT_TRUE(onTop("BVSBugReport"));
    EXPECT_EQ(read("m_footer").text, "Error");
    ASSERT_TRUE(press("m_exit"));
    // The exit brings the form back with its text, so the user can send it again without retyping.
    EXPECT_EQ(read("m_description").text, "The cards froze");
}

TEST_F(BugReport, AComplaintNamesTheUserAndAFailedOneBecomesAProblemReport)
{
    texts = {{"bugreport.complaint1", "About "}, {"bugreport.complaint2", "!"}};
    fill("Rude in chat");
    auto* screen = dynamic_cast<Views::BVSBugReport*>(topScene());
    ASSERT_NE(screen, nullptr);
    screen->complaint({321, "Rude"});
    // The header is put together from the two texts around the nick: "About " + "Rude" + "!".
    EXPECT_EQ(read("m_header").text, "About Rude!");
    host->m_reportError = 5;
    ASSERT_TRUE(press("m_send"));
    EXPECT_EQ(host->m_uploads.back(), "complaint:reader@example.org:GUID-LOG-1:Rude in chat:321");
    ASSERT_TRUE(onTop("BVSError"));
    EXPECT_EQ(read("errorText").text, "#errors.error5");
    // The failed complaint has let go of its user, so the next send from this form is a problem
    // report.
    EXPECT_FALSE(screen->form().complaintUser());
}

// The view is tried on a bare node with only the button it controls. 5 and 6 characters are the
// two sides of the limit.
TEST_F(BugReport, TheViewHoldsItsSendButtonUntilSixCharacters)
{
    auto n = Platform::BVNode::make("Report");
    auto send = n->addChild("m_send")->addComponent<Platform::BVButton>();
    auto view = n->addComponent<Views::BVVBugReport>();
    scene->root()->addChild(n);
    probe->step();
    const std::pair<const char*, bool> cases[] = {{"12345", false}, {"123456", true}};
    for (auto [text, on] : cases) {
        view->onEdit(text);
        EXPECT_EQ(send->interactable(), on) << text;
    }
}

} // namespace
} // namespace BV::Test
