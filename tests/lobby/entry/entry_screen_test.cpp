// The entry screen's buttons by platform and device, and the social logon screen: consent,
// the network's sign-in, the token handed only to the session.

#include "tests/lobby/entry/BVEntryFixture.h"

#include "lobby/entry/BVEntryRun.h"
#include "lobby/entry/BVSLogonSocial.h"
#include "ui/screens/BVContextTextCode.h"
#include "ui/templates/BVVDevice.h"

#include <gtest/gtest.h>

namespace BV::Test {
namespace {

using Entry = EntryFixture;

// One client serves all rows, so the platform is changed on the same host, and each row checks the
// hidden buttons as well as the shown one.
TEST_F(Entry, TheButtonsFollowThePlatform)
{
    struct Case {
        const char* platform;
        bool googlePlay, gameCenter, quick, reg;
    };
    const Case cases[] = {
        {"and", true, false, false, false},
        {"ios", false, true, false, false},
        {"osx", false, false, false, true},
        {"win", false, false, true, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.platform);
        host->m_platform = k.platform;
        // Stopping the navigator drops the previous row's entry screen, so the next one is opened
        // anew under the new platform word.
        nav->onStop();
        open("BVSEnter");
        EXPECT_EQ(read("GooglePlayButton").activeSelf, k.googlePlay);
        EXPECT_EQ(read("GameCenterButton").activeSelf, k.gameCenter);
        EXPECT_EQ(read("QuickButton").activeSelf, k.quick);
        EXPECT_EQ(read("RegisterButton").activeSelf, k.reg);
        EXPECT_EQ(read("GooglePlayLabel").text, "Play via Google Play");
    }
}

// The remembered account would normally make the entry screen move on at once. Here the portrait
// tablet has to hold it back.
TEST_F(Entry, ATabletInPortraitAsksForTheOrientationInsteadOfMovingOn)
{
    remember("former@example.org", "F0rmer-Pass", "Former");
    Views::BVVDevice d;
    d.type = Views::BVVDevice::Type::Pad;
    d.orientation = Views::BVVDevice::Orientation::Portrait;
    // The device must be set before the screen opens, and the recorder below must listen by then
    // too, or the single navigation event would be missed.
    Views::BVVDevice::setCurrent(d);
    std::vector<std::string> words;
    auto recorder = std::make_shared<BVEventRecorder>();
    recorder->create();
    recorder->listen({Views::BVNavigatorBase::eventNavigation});
    open("BVSEnter");
    EXPECT_EQ(top(), "BVSEnter");
    ASSERT_EQ(recorder->count(Views::BVNavigatorBase::eventNavigation), 1u);
    EXPECT_EQ(Views::textOf(recorder->last(Views::BVNavigatorBase::eventNavigation)->data), std::optional<std::string>("rotate"));
    // The run is not marked as started while the screen waits for the tablet to be turned.
    EXPECT_FALSE(Lobby::BVEntryRun::current().started);
    recorder->destroy();
}

TEST_F(Entry, TheSocialScreenNeedsConsentAndHandsTheTokenOnlyToTheSession)
{
    open("BVSEnter");
    // The entry screen's lookup of the device's account ends first.
    ASSERT_TRUE(pump([&] { return !client->m_session->machine()->pathIsRun(); }));
    open("BVSLogonSocial");
    EXPECT_FALSE(read("logonButtonVK").interactable);
    ASSERT_TRUE(toggle("AgreeToggle"));
    ASSERT_TRUE(press("logonButtonVK"));
    // The press asks the host for the network's sign-in once. The logon itself waits for the
    // event, whose last argument is 1 for a cancelled sign-in and 0 for a successful one.
    EXPECT_EQ(host->m_authVK, 1);
    EXPECT_FALSE(bar().backEnabled);
    // A cancelled sign-in gives the back button back and starts no logon.
    client->m_rt.bus()->eventSend(nullptr, Lobby::BVSLogonSocial::eventAuthVK, nullptr, 1);
    EXPECT_TRUE(bar().backEnabled);
    client->m_rt.bus()->eventSend(nullptr, Lobby::BVSLogonSocial::eventAuthVK, nullptr, 0);
    // The authentication host does not take the token here: the social logon's own code.
    ASSERT_TRUE(onTop("BVSError"));
    EXPECT_EQ(read("errorText").text, "#errors.error10017");
    // The token is searched for after the failed logon, so the error path is covered by the check
    // too.
    EXPECT_EQ(log().find(host->m_tokenVK), std::string::npos);
}

// The word "ok" as context stands in for the consent switch and unlocks that network's button. The
// zero count shows that VK's sign-in is not started along with it.
TEST_F(Entry, ASocialScreenPushedWithANetworkWordConsentsAtOnce)
{
    open("BVSEnter");
    open("BVSLogonSocial", Views::BVContextText::make("ok"));
    EXPECT_TRUE(read("logonButtonOK").interactable);
    EXPECT_TRUE(host->m_social);
    EXPECT_EQ(host->m_authVK, 0);
}

// The switch was on before the rules opened, so the disabled buttons after the return show that
// the consent was withdrawn and has to be given again.
TEST_F(Entry, ReadingTheRulesTakesTheConsentBack)
{
    open("BVSEnter");
    open("BVSLogonSocial");
    ASSERT_TRUE(toggle("AgreeToggle"));
    ASSERT_TRUE(press("rulesButton"));
    ASSERT_TRUE(onTop("BVSRules"));
    nav->sceneBack(false);
    ASSERT_TRUE(onTop("BVSLogonSocial"));
    EXPECT_FALSE(read("logonButtonVK").interactable);
    EXPECT_FALSE(read("logonButtonFB").interactable);
}

} // namespace
} // namespace BV::Test
