/*
 * Runs an application inside a test client and checks what the player or the server would notice:
 * where the back key goes, what is saved to files, which events are announced and what the lobby
 * and the tables can reach. A test starts with a BaseClient, whose constructor installs the view
 * templates, sets up the application and runs two frames, so the test body meets a started
 * application on its splash screen. Input arrives as events sent through the event manager, and
 * the spacing of key presses comes from a clock the test moves by hand. Results are read from the
 * modal manager, the navigator, the client's data directory or counters kept by the fixture.
 */
#include "tests/app/test_application_support.h"
#include "tests/app/test_shell_client.h"

#include "app/BVApplicationBase.h"
#include "app/BVConfig.h"
#include "game/adapters/BVAdapterServices.h"
#include "session/BVLobbySessionLink.h"
#include "lobby/rooms/BVSLobby.h"
#include "ui/templates/BVVPrefabStorage.h"
#include "app/BVVRoot.h"
#include "ui/modals/BVVModalExit.h"

#include "core/BVData.h"
#include "core/BVEventManager.h"
#include "core/BVMObject.h"
#include "session/BVSession.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using BV::Modules::BVApplication;
using BV::Modules::BVApplicationBase;
using BV::Modules::BVSession;
using BV::Test::ServiceJournal;
using BV::Test::ShellClient;
using BV::Test::TestApplication;

namespace {

// Counts back presses instead of passing them to BVVModal, so a press leaves it open. That lets a
// test tell a press the modal received from one that closed something.
struct CountingModal : BV::Views::BVVModal {
    static constexpr const char* ClassName = "CountingModal";
    CountingModal() : BVVModal(ClassName) {}
    void onHardBackButtonPress() override { ++presses; }
    int presses = 0;
};

// The callbacks set up in the constructor capture this, so the object has to stay where it was
// built; the tests keep it as a local.
struct BaseClient {
    BaseClient()
    {
        client.with([] {
            auto storage = BV::Test::installViewTemplates();
            BV::Test::addModalTemplate<CountingModal>(*storage, "CountingModal",
                                                      [](CountingModal&, const BV::Platform::BVNodePtr&) {});
            // installViewTemplates has already called create once, before CountingModal was added;
            // the call is repeated now that the storage holds the extra template.
            storage->create();
        });
        client.useApplication("durak", [this] {
            auto made = std::make_shared<TestApplication>(journal);
            // Without this flag TestApplication::onEscape only records the press, and none of the
            // back key tests would see a modal, a screen or a quit react.
            made->m_routeEscape = true;
            // A plain pointer beside the shared one that is returned: the fixture does not keep
            // the application alive, it only looks at it.
            app = made.get();
            return made;
        });
        // Replaces the platform's quit with a counter, so a test can go on after the application
        // has asked to exit.
        client.root().m_platform.quit = [this] { ++quits; };
        client.frames(2);
    }
    void send(const std::string& name, int64_t error = 0)
    {
        // Sender and payload are null here; a test that needs a payload, such as the session's
        // location, calls eventSend itself.
        client.with([&] { BV::Common::BVEventManager::manager()->eventSend(nullptr, name, nullptr, error); });
    }
    // The distance to the previous press decides between single and double, so the clock moves
    // first and the key follows. The tests use 1000 for a press of its own and 100 or 200 for the
    // second half of a double press.
    void press(int64_t after)
    {
        client.clock().advance(after);
        send(BVApplication::eventEscape);
    }

    std::shared_ptr<ServiceJournal> journal = std::make_shared<ServiceJournal>();
    ShellClient client{"durak"};
    TestApplication* app = nullptr;
    int32_t quits = 0;
};

} // namespace

// While the wait overlay is up, a lone press does nothing and a pair quits at once, without the
// exit question.
TEST(ApplicationBackKeyRouting, AWaitOverlaySwallowsSinglePressesAndQuitsOnADouble)
{
    BaseClient b;
    auto manager = b.app->modalmanager();
    b.client.with([&] { manager->modalWaitShow(); });
    ASSERT_TRUE(manager->isModalWaitShow());
    EXPECT_TRUE(b.app->isBackButtonLock());
    b.press(1000);
    EXPECT_EQ(b.quits, 0);
    // The overlay is not counted as a modal, so 0 here means that the press opened no question
    // either.
    EXPECT_EQ(manager->modalCount(), 0);
    // 200 after the previous press, so the two make a double press and quit is called exactly
    // once.
    b.press(200);
    EXPECT_EQ(b.quits, 1);
    EXPECT_TRUE(b.client.logged("application exit"));
}

// An open modal comes before both the way back and the exit question. Two modals are stacked to
// show that the one opened last receives the keys.
TEST(ApplicationBackKeyRouting, AnOpenModalGetsThePressEvenADoubleOne)
{
    BaseClient b;
    auto manager = b.app->modalmanager();
    auto navigator = b.app->navigator();
    std::shared_ptr<BV::Views::BVVModal> older;
    std::shared_ptr<CountingModal> newest;
    b.client.with([&] {
        navigator->gotoSceneNoAnim("BVSEnter");
        navigator->gotoSceneNoAnim("BVSLobby");
        older = manager->modalShow("BVVModalYesNo", nullptr, false);
        newest = manager->modalShow<CountingModal>(nullptr, false);
    });
    // Both pointers must be set before newest is dereferenced below; ASSERT leaves the test where
    // EXPECT would go on.
    ASSERT_TRUE(older && newest);
    b.press(1000);
    b.press(100);
    // The double press reaches the modal as two presses, one for each key event.
    EXPECT_EQ(newest->presses, 2);
    EXPECT_EQ(manager->modalCount(), 2);
    // The splash screen, BVSEnter and BVSLobby are all still there, so neither press went back.
    EXPECT_EQ(navigator->sceneCount(), 3);
    EXPECT_FALSE(manager->isModal("BVVModalExit"));
}

TEST(ApplicationBackKeyRouting, WithoutModalsASingleGoesBackAndAtTheRootItAsksToExit)
{
    BaseClient b;
    auto manager = b.app->modalmanager();
    auto navigator = b.app->navigator();
    ASSERT_EQ(navigator->sceneCount(), 1); // the splash screen
    b.client.with([&] { navigator->gotoSceneNoAnim("BVSEnter"); });
    // Nothing but the splash screen below: a desktop's single Escape asks, as a double press does.
    b.press(1000);
    // Still the splash screen and BVSEnter: the press asked instead of going back to the splash
    // screen.
    EXPECT_EQ(navigator->sceneCount(), 2);
    EXPECT_TRUE(manager->isModal("BVVModalExit"));
    EXPECT_EQ(manager->modalCount(), 1);
    EXPECT_TRUE(b.app->isBackButtonLock());
    // Once it is open the question takes the presses: the second half of a double press leaves
    // it open, a press of its own answers no and closes it.
    b.press(100);
    EXPECT_EQ(manager->modalCount(), 1);
    b.press(1000);
    // Closing a modal or a screen is given 30 frames to finish before the counts are read.
    b.client.frames(30);
    EXPECT_EQ(manager->modalCount(), 0);
    EXPECT_FALSE(b.app->isBackButtonLock());
    // With a screen to go back to, a single press goes back; a double press still asks.
    b.client.with([&] { navigator->gotoSceneNoAnim("BVSLobby"); });
    b.press(1000);
    b.client.frames(30);
    // Three screens became two: the press removed BVSLobby and left BVSEnter over the splash
    // screen.
    EXPECT_EQ(navigator->sceneCount(), 2);
    EXPECT_EQ(manager->modalCount(), 0);
    b.client.with([&] { navigator->gotoSceneNoAnim("BVSLobby"); });
    b.press(1000);
    // Comes 100 after a press that by itself would have gone back; as the second half of a pair it
    // brings up the exit question.
    b.press(100);
    EXPECT_TRUE(manager->isModal("BVVModalExit"));
}

// The question is opened by a real press, then answered by calling the modal's handler directly.
TEST(ApplicationExitConfirmation, YesClosesItAndDisablesTheTopScreensBackButton)
{
    BaseClient b;
    auto manager = b.app->modalmanager();
    auto navigator = b.app->navigator();
    b.client.with([&] { navigator->gotoSceneNoAnim("BVSEnter"); });
    b.press(1000);
    auto exit = manager->modalGet<BV::Views::BVVModalExit>();
    ASSERT_TRUE(exit);
    b.client.with([&] { exit->onYesPress(); });
    EXPECT_EQ(manager->modalCount(), 0);
    EXPECT_FALSE(b.app->isBackButtonLock());
    // The screens made by installViewTemplates carry a RecordingLayout, so the cast succeeds for
    // the top one; on another layout it gives null and the ASSERT ends the test.
    auto layout = std::dynamic_pointer_cast<BV::Test::RecordingLayout>(navigator->layouts().back());
    ASSERT_TRUE(layout);
    // Comparing the whole list also fails on a second or a different bar command.
    EXPECT_EQ(layout->calls, std::vector<std::string>{"disableBack"});
}

// Follows the block through one animated change of screen: off before it, on after the first
// frame, off again once the transition is over.
TEST(ApplicationNavigator, TransitionsBlockTheRootsTouchesUntilTheyEnd)
{
    BaseClient b;
    auto navigator = b.app->navigator();
    auto block = b.client.root().BlockInterface;
    ASSERT_TRUE(block);
    EXPECT_FALSE(block->activeSelf());
    // gotoScene and not gotoSceneNoAnim as in the other tests, because the touch block is tied to
    // a running transition.
    b.client.with([&] { navigator->gotoScene("BVSEnter"); });
    b.client.frame();
    EXPECT_TRUE(navigator->touchBlocked());
    EXPECT_TRUE(block->activeSelf());
    b.client.frames(30);
    EXPECT_FALSE(navigator->touchBlocked());
    EXPECT_FALSE(block->activeSelf());
}

// The version is the application's only once it starts, after the navigator's init: the entry
// screens' version line still reads it.
TEST(ApplicationNavigator, TheVersionLineCarriesTheEditionsVersion)
{
    const auto before = BV::Config::BVConfig::settings();
    BV::Config::BVConfigSettings settings = *before;
    settings.version = "3.1";
    // Has to precede BaseClient, whose constructor already starts the application with the
    // settings of that moment.
    BV::Config::BVConfig::setSettings(settings);
    BaseClient b;
    // Put back before the first check, so a failing ASSERT cannot leave version 3.1 behind for
    // later tests.
    BV::Config::BVConfig::setSettings(*before);
    ASSERT_EQ(b.app->version(), "3.1");
    // rfind with position 0 can match only at the very start, so a result of 0 means "begins
    // with". The short line must begin with 3.1, the long one with v.3.1.
    EXPECT_EQ(b.app->navigator()->versionShort().rfind(b.app->version(), 0), 0u) << b.app->navigator()->versionShort();
    EXPECT_EQ(b.app->navigator()->version().rfind("v." + b.app->version(), 0), 0u) << b.app->navigator()->version();
}

// The counter lives in a file whose path holds the version and the user id, so another version or
// user counts from the start.
TEST(ApplicationSession, OpeningCountsTheLaunchesPerVersionAndUser)
{
    BaseClient b;
    std::string path = b.app->launchCountPath(0);
    EXPECT_EQ(path, "userData" + b.app->version() + "/0/launchCount");

    b.send("/event/session/open", 0);
    EXPECT_EQ(b.app->launchCount(), 1);
    EXPECT_EQ(b.client.dir().read("data/" + path), "1");
    // The session names no user here, so the contact module has nobody to open.
    EXPECT_FALSE(b.app->contact()->isOpen());

    // Changing the file between two openings shows that the count is read from disk again: 41
    // becomes 42, where a number kept in memory would give 2.
    b.client.dir().write("data/" + path, "41");
    b.send("/event/session/open", 0);
    EXPECT_EQ(b.app->launchCount(), 42);
    EXPECT_EQ(b.client.dir().read("data/" + path), "42");

    // An error leaves counter and contacts alone; a close takes the contacts offline.
    b.send("/event/session/open", 10002);
    EXPECT_EQ(b.client.dir().read("data/" + path), "42");
    b.send("/event/session/close", 10006);
    EXPECT_FALSE(b.app->contact()->isOnline());

    // Text that is no number counts as 0.
    b.client.dir().write("data/" + path, "many");
    b.send("/event/session/open", 0);
    EXPECT_EQ(b.app->launchCount(), 1);
}

// The files store the opposite of the switch: "1" means off, and other content or no file means
// on.
TEST(ApplicationUser, SoundAndOptionAreOnUnlessTheirFileHolds1)
{
    BaseClient b;
    struct Case {
        std::optional<std::string> content;
        bool on;
    };
    const Case cases[] = {{std::nullopt, true}, {"1", false}, {"0", true}, {"2", true}, {"text", true}, {"", true}};
    for (const auto& c : cases) {
        // A case without content needs the file gone, since the previous case may have left one;
        // remove accepts a file that does not exist.
        if (c.content)
            b.client.dir().write("data/userData/user0/sound", *c.content);
        else
            std::filesystem::remove(b.client.dataPath() / "userData/user0/sound");
        EXPECT_EQ(b.client.with([&] { return b.app->sound(); }), c.on) << c.content.value_or("(none)");
    }
    b.client.with([&] {
        b.app->setSound(true);
        b.app->setOption(false);
    });
    // Switching on writes "0" and switching off writes "1", matching what the getters read.
    EXPECT_EQ(b.client.dir().read("data/userData/user0/sound"), "0");
    EXPECT_EQ(b.client.dir().read("data/userData/user0/option"), "1");
    EXPECT_FALSE(b.client.with([&] { return b.app->option(); }));
}

TEST(ApplicationThemes, UnlistedThemesFallBackToTheDefaultsAndAreAnnounced)
{
    BaseClient b;
    // The probe is in place before the first setter runs, so all three announcements are counted.
    auto probe = b.client.probe({BVApplicationBase::eventThemeChange});
    b.client.with([] {
        BVApplicationBase::setTheme("red", "wood");
        BVApplicationBase::setThemeGradient("dark");
        BVApplicationBase::setThemeColorForUser("blue", 7);
    });
    // Three setters give three events, although unknown names end up as the defaults.
    EXPECT_EQ(probe->count(BVApplicationBase::eventThemeChange), 3);
    EXPECT_EQ(b.client.with([] { return BVApplicationBase::themeColor(); }), "ui_theme_color_default");
    EXPECT_EQ(b.client.with([] { return BVApplicationBase::themeArt(); }), "ui_theme_art_3");
    EXPECT_EQ(b.client.dir().read("data/userData/themeColor"), "ui_theme_color_default");
    EXPECT_EQ(b.client.dir().read("data/userData/themeArt"), "ui_theme_art_3");
    // The variant with a user id writes into that user's own directory, apart from the shared
    // themeColor file.
    EXPECT_EQ(b.client.dir().read("data/userData/user7/themeColor"), "ui_theme_color_default");
    EXPECT_EQ(BVApplicationBase::themeColorSprite(), nullptr);
}

TEST(ApplicationRunPrint, TheSessionsLifeReachesTheRunCommandAndNothingElseDoes)
{
    BaseClient b;
    std::vector<std::string> lines;
    b.client.with([&] { b.app->runPrint([&](const std::string& line) { lines.push_back(line); }); });
    b.send(BVSession::eventOpen, 0);
    b.send(BVSession::eventLost, 10003);
    b.send(BVSession::eventStatusUpdate, 0); // not part of the session's life
    b.client.with([] {
        // The location travels as text inside a BVMObject. The second event has no payload and
        // still prints its line, with nothing after the space.
        auto text = std::make_shared<BV::Common::BVMObject>("BVMObject", std::string("RU/Moscow"));
        BV::Common::BVEventManager::manager()->eventSend(nullptr, BVSession::eventLocation, text, 0);
        BV::Common::BVEventManager::manager()->eventSend(nullptr, BVSession::eventLocation, nullptr, 0);
    });
    b.send(BVSession::eventClose, 10006);
    EXPECT_EQ(lines, (std::vector<std::string>{"/event/session/open (error 0)", "/event/session/lost (error 10003)",
                                                "/event/session/location RU/Moscow", "/event/session/location ",
                                                "/event/session/close (error 10006)"}));

    // Without a printer nothing is printed; a stopped application reports nothing.
    b.client.with([&] { b.app->runPrint(nullptr); });
    b.send(BVSession::eventLost, 1);
    EXPECT_EQ(lines.size(), 5u);
    // A printer is set again before the stop, so the silence that follows is due to the stop and
    // not to a missing printer.
    b.client.with([&] { b.app->runPrint([&](const std::string& line) { lines.push_back(line); }); });
    b.client.with([&] { b.app->stop(); });
    b.send(BVSession::eventLost, 1);
    b.send(BVSession::eventOpen, 0);
    EXPECT_EQ(lines.size(), 5u);
}

TEST(ApplicationGameServices, TheTablesAdaptersReachThisClientsSessionAndKindChecks)
{
    BaseClient c;
    c.client.with([&] {
        auto services = BV::Game::BVAdapterServices::current();
        // The adapters hold the session weakly, hence lock; it must be the very object the
        // application owns.
        EXPECT_EQ(services->session.lock(), c.app->session());
        EXPECT_TRUE(BV::Game::BVAdapterServices::check(services->isExternalGame, "yahtzee"));
        EXPECT_TRUE(BV::Game::BVAdapterServices::check(services->isCasinoGame, "pokers_texas"));
        EXPECT_FALSE(BV::Game::BVAdapterServices::check(services->isCasinoGame, "durak2_podkidnoy"));
        EXPECT_TRUE(services->createGame != nullptr);
    });
}

TEST(ApplicationGameServices, TheLobbyReachesTheSessionAndTheNavigatorsResource)
{
    BaseClient c;
    c.client.with([&] {
        auto server = BV::Modules::BVLobbySessionLink::current();
        // ASSERT returns from the lambda only, not from the test, which is enough because every
        // later check is inside the lambda too.
        ASSERT_NE(server, nullptr);
        EXPECT_EQ(server->balance(), c.app->session()->balance());
        auto source = BV::Lobby::BVLobbySource::current();
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(source->settings.targetName, c.app->targetName());
        EXPECT_TRUE(source->isImplementedGame("durak2_podkidnoy"));
        EXPECT_FALSE(source->isImplementedGame("no_such_game"));
    });
}

TEST(ApplicationGameServices, TheLobbyScreensAreInTheTemplateStorageBesideTheEntryRoad)
{
    BaseClient c;
    c.client.with([&] {
        auto storage = BV::Views::BVVPrefabStorage::getInstance();
        ASSERT_NE(storage, nullptr);
        auto has = [&](const std::string& name) {
            // Empty slots in the list are skipped, so they count as no match.
            for (auto& t : storage->scenes)
                if (t && t->name() == name)
                    return true;
            return false;
        };
        EXPECT_TRUE(has("BVSEnter"));
        EXPECT_TRUE(has("BVSLobby"));
        // BVSCategory is not among the screens installViewTemplates adds, so finding it shows that
        // the storage was extended after that call.
        EXPECT_TRUE(has("BVSCategory"));
    });
}
