// The lobby and category screens against the scripted service: the tree from the navigator
// resource, the first-start detours pushed after the lobby's own push, the user counts asked
// and pushed, and cell presses.
#include "lobby/rooms/BVLobbyTemplates.h"
#include "lobby/rooms/BVSLobby.h"
#include "lobby/rooms/BVVCategoryCell.h"
#include "ui/modals/BVVModalExit.h"
#include "ui/modals/BVVModalYesNo.h"
#include "model/tables/BVMCategory.h"
#include "tests/lobby/rooms/BVRoomScreenFixture.h"

namespace BV::Test {
namespace {

using Lobby::BVLobbySource;
using Lobby::BVSCategory;
using Lobby::BVSLobby;

// In virt the dots give a space's place in the tree, so the room durak2_podkidnoy.1 lies under
// "cards" and adds to that cell's count instead of getting a lobby cell. That leaves four lobby
// cells: cards, bura.1, site and bad.
constexpr const char* kSpaces = R"(<navigator><phone><durak>
    <space virt="lobby" absl="lobby" type="house" title="main"/>
    <space virt="lobby.cards" absl="cards" type="point" title="cards"/>
    <space virt="lobby.cards.durak" absl="durak2_podkidnoy.1" type="room"/>
    <space virt="lobby.bura" absl="bura.1" type="room"/>
    <space virt="lobby.site" absl="https://games.example/" type="url"/>
    <space virt="lobby.bad" absl="http://games.example/" type="url"/>
    %TUNNEL%
</durak></phone></navigator>)";

// Stands in for the session's server link and records what the lobby asks of it. Opened addresses
// and shutdowns are kept as data, so a test can also show that nothing was opened or ended.
struct BrowserServer : BalanceServer {
    using BalanceServer::BalanceServer;
    void openUrl(const std::string& url) override { opened.push_back(url); }
    // Counts the call and reports success in one step, since the raised counter is above zero.
    bool shutdown() override { return ++shutdowns > 0; }
    // The value is already percent-encoded. NavigationBackByUserAndPage expects it to reach the
    // web target exactly so, neither decoded nor encoded again.
    std::optional<std::string> infoUrlParam() const override { return "sid%3Dx"; }
    std::vector<std::string> opened;
    int32_t shutdowns = 0;
};

class LobbyScreenTest : public RoomScreenTest {
protected:
    std::shared_ptr<BVLobbySource> source = std::make_shared<BVLobbySource>();
    std::shared_ptr<BrowserServer> browser = std::make_shared<BrowserServer>(client.m_session);

    LobbyScreenTest()
    {
        Modules::BVLobbySessionLink::install(browser);
        // Must match the <durak> element under <phone> in the navigator documents of these tests.
        source->settings.targetName = "durak";
        // Any count but 1 here keeps the first-launch greeting out of the other tests;
        // FirstLaunchGreeting sets 1 itself.
        source->launchCount = 5;
        navigatorDocument("");
        BVLobbySource::install(source);
        auto& lib = Platform::BVTemplateLibrary::current();
        auto layout = lib.get("Layout");
        // The inner factory runs long after this constructor, when a screen is pushed, so it
        // captures layout and make by value. Only the outer lambda, called just below, may hold
        // lib by reference.
        auto screen = [&lib, layout](const char* name, auto make) {
            lib.add(name, [layout, make] {
                auto n = Platform::BVNode::make("Lobby");
                make(n);
                n->addComponent<Views::BVVSceneLayout>()->m_layout = layout;
                // These two children are looked up by name: cells appear under GridLayOutGroup and
                // the user total in the label of m_playersCount. Renaming either breaks the
                // lookups in the tests.
                n->addChild("GridLayOutGroup")->addComponent<Platform::BVLabel>();
                n->addChild("m_playersCount")->addComponent<Platform::BVLabel>();
                return n;
            });
        };
        screen("BVSLobby", [](const Platform::BVNodePtr& n) { n->addComponent<BVSLobby>(); });
        screen("BVSCategory", [](const Platform::BVNodePtr& n) { n->addComponent<BVSCategory>(); });
        // The captured pointer refers to a string literal, so it stays valid in the stored
        // factory.
        for (const char* plain : {"BVSDownloadingWeb", "BVSFatal"})
            lib.add(plain, [layout, plain] {
                auto n = Platform::BVNode::make(std::string(plain) + " scene");
                n->addComponent<PlainScreen>();
                n->addComponent<Views::BVVSceneLayout>()->m_layout = layout;
                return n;
            });
        lib.add("BVSHello", [layout] {
            auto n = Platform::BVNode::make("Hello");
            n->addComponent<PlainScreen>();
            n->addComponent<Views::BVVSceneLayout>()->m_layout = layout;
            return n;
        });
        // Clears whatever the base fixture left on the stack, so that openLobby can count from an
        // empty one.
        nav->onStop();
    }
    // Rebuilds the navigator with extra spaces in place of the marker. Call it before openLobby;
    // the installed source is the same shared object, so a later lobby sees the new document.
    void navigatorDocument(const std::string& tunnel)
    {
        std::string doc = kSpaces;
        // 8 is the length of "%TUNNEL%"; change both together. An empty argument just removes the
        // marker.
        doc.replace(doc.find("%TUNNEL%"), 8, tunnel);
        source->navigator = Common::BVData::bvDataFromString(doc);
    }
    // Null when the top screen is no category. The lobby passes the cast as well, so this returns
    // either. The raw pointer is good only while that screen is on the stack, so fetch it again
    // after navigation.
    BVSCategory* category() const { return dynamic_cast<BVSCategory*>(nav->LastSceneInStack()); }
    // Pushes the lobby and says how many screens the push itself left.
    int32_t openLobby()
    {
        nav->gotoSceneNoAnim("BVSLobby");
        // Counted before any frame runs. A detour pushed inside the lobby's own creation would
        // make this 2, while one that waits for an update shows up only in a later sceneCount().
        int32_t during = nav->sceneCount();
        frame();
        return during;
    }
};

// Follows the counts from the request to the cells: 120 + 30 gives 150, and a push of 31 for bura
// gives 120 + 31 = 151.
TEST_F(LobbyScreenTest, TreeCellsAndCounts)
{
    // Set before the lobby opens, so the answer to its first request already carries these
    // numbers.
    lobby.setUsers("durak2_podkidnoy.1", 120);
    lobby.setUsers("bura.1", 30);
    EXPECT_EQ(openLobby(), 1);
    auto* l = category();
    ASSERT_TRUE(l);
    ASSERT_TRUE(BVSLobby::lobby());
    EXPECT_EQ(l->m_gridKeys.size(), 12u); // four cells and eight empty ones in a 3 x 4 grid
    EXPECT_EQ(l->m_gridKeys[0], "cards");
    EXPECT_EQ(l->m_gridKeys[1], "bura.1");
    ASSERT_TRUE(until([&] { return l->m_total == 150; }));
    auto asked = peer.commands("/lobby/point_info");
    // One request covers both rooms, although one of them is nested under "cards". The paths are
    // joined with ";", bura first, and the dot of the key becomes a slash.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked[0].text.find(R"(<point path="/bura/1;/durak2_podkidnoy/1"/>)"), std::string::npos)
        << asked[0].text;
    // The category's counter is the sum over the rooms below it, here the single durak room.
    EXPECT_EQ(l->m_menuElems["cards"].counter, 120);

    lobby.setUsers("bura.1", 31);
    ASSERT_TRUE(lobby.pushLobbyUpdate());
    ASSERT_TRUE(until([&] { return l->m_total == 151; }));

    // A deeper category shows its own cells with the counts it was given.
    l->onCellPress("cards");
    frame();
    auto* cards = category();
    // The press must have pushed a new screen, not refilled the lobby; otherwise the next check
    // would read the lobby's own cells.
    ASSERT_NE(cards, l);
    EXPECT_EQ(cards->m_menuElems["durak2_podkidnoy.1"].counter, 120);
    cards->onCellPress("durak2_podkidnoy.1");
    frame();
    EXPECT_TRUE(room());
}

// The quick screen leaves out the plain room and the point titled "main", and pads with empty keys
// after the quick cell and after "cards", so that each of the two takes a row of three.
TEST_F(LobbyScreenTest, QuickLobbyLaysOutRows)
{
    // The quick space's "+p2" suffix ends up in its key: absl durak2_podkidnoy.1 becomes
    // durak2_podkidnoy.1p2, which keeps it apart from the ordinary room of the same game.
    source->navigator = Common::BVData::bvDataFromString(R"(<navigator><phone><durak>
        <space virt="lobby" absl="lobby" type="house" title="main"/>
        <space virt="lobby.r" absl="bura.1" type="room"/>
        <space virt="lobby.q+p2" absl="durak2_podkidnoy.1" type="quick"/>
        <space virt="lobby.cards" absl="cards" type="point"/>
        <space virt="lobby.home" absl="home" type="point" title="main"/>
        <space virt="lobby.bank" absl="bank" type="bank"/>
    </durak></phone></navigator>)");
    auto& lib = Platform::BVTemplateLibrary::current();
    auto layout = lib.get("Layout");
    lib.add("BVSQuick", [layout] {
        auto n = Platform::BVNode::make("Quick");
        n->addComponent<Lobby::BVSQuick>();
        n->addComponent<Views::BVVSceneLayout>()->m_layout = layout;
        return n;
    });
    nav->gotoSceneNoAnim("BVSQuick");
    frame();
    auto* q = category();
    ASSERT_TRUE(q);
    // Five keys visited, seven empty cells to fill the 3 x 4 grid.
    std::vector<std::string> want{"durak2_podkidnoy.1p2", "", "", "cards", "", "", "bank"};
    // resize fills with empty strings, so the expected list has 7 + 7 = 14 entries. The filler is
    // reckoned from the five keys visited, 12 - 5 = 7, not from the seven entries already laid
    // out.
    want.resize(want.size() + 7);
    EXPECT_EQ(q->m_gridKeys, want);
    EXPECT_TRUE(q->m_menuElems["bank"].special);
    // count() is used because operator[] would insert the very key whose absence is checked.
    EXPECT_FALSE(q->m_menuElems.count("bura.1"));
}

TEST_F(LobbyScreenTest, DeviceBackAsksToLeave)
{
    // The modal's template has to be in the storage before create() is called, and both before the
    // lobby is asked to show it.
    storage->modals.push_back(Platform::BVTemplate::make("BVVModalExit", [] {
        auto n = Platform::BVNode::make("BVVModalExit");
        n->addComponent<Views::BVVModalExit>();
        return n;
    }));
    storage->create();
    openLobby();
    auto* l = category();
    ASSERT_TRUE(l);
    l->onHardBackButtonPress();
    l->onHardBackButtonPress(); // one window at a time
    frame();
    EXPECT_EQ(modals->modalCount(), 1);
    EXPECT_TRUE(modals->isModal<Views::BVVModalExit>());
    // The lobby is still there beneath the question; the press alone leaves nothing.
    EXPECT_EQ(nav->sceneCount(), 1);
}

// The same key that asks about leaving on the lobby itself only steps back here, and no exit
// window may appear.
TEST_F(LobbyScreenTest, DeviceBackFromADeeperCategoryGoesBackToTheLobby)
{
    storage->modals.push_back(Platform::BVTemplate::make("BVVModalExit", [] {
        auto n = Platform::BVNode::make("BVVModalExit");
        n->addComponent<Views::BVVModalExit>();
        return n;
    }));
    storage->create();
    openLobby();
    auto* l = category();
    ASSERT_TRUE(l);
    l->onCellPress("cards");
    frame();
    auto* cards = category();
    ASSERT_NE(cards, l);
    // The press waits until the push animation is over, so the test covers a settled screen and
    // not a press in the middle of a transition.
    ASSERT_TRUE(until([&] { return nav->noAnimPlaying(); }));
    cards->onHardBackButtonPress();
    // Both conditions are needed: the top screen must be the first lobby object again, and the
    // transition must have ended, before the stack is counted.
    ASSERT_TRUE(until([&] { return nav->noAnimPlaying() && category() == l; }));
    EXPECT_EQ(modals->modalCount(), 0);
    EXPECT_EQ(nav->sceneCount(), 1);
}

// Only the https address gets through. The http cell comes second, so the recorded list and
// m_externalPath would both show it if it had been accepted.
TEST_F(LobbyScreenTest, OutsideAddressesAreChecked)
{
    openLobby();
    auto* l = category();
    ASSERT_TRUE(l);
    l->onCellPress("site");
    l->onCellPress("bad");
    EXPECT_EQ(browser->opened, std::vector<std::string>{"https://games.example/"});
    EXPECT_EQ(l->m_externalPath, "https://games.example/");
    EXPECT_TRUE(logged("refused address"));
}

// Pins the threshold from both sides: 2499 leads to the balance screen and 2500 straight to a
// table.
TEST_F(LobbyScreenTest, InstantTunnelByBalance)
{
    // The expected game handle is the last part of virt; absl is set to "t" so that the two can't
    // be confused.
    navigatorDocument(R"(<space virt="lobby.durak2_podkidnoy" absl="t" type="instant_tunnel"/>)");
    browser->m_balance = 2499;
    // The low-balance screen found while the lobby is created waits for the next update.
    EXPECT_EQ(openLobby(), 1);
    ASSERT_TRUE(until([&] { return nav->sceneCount() == 2; }));
    EXPECT_EQ(top(), "BVSBalance scene");
    // Empties the stack so that the second half starts afresh with only the balance changed.
    nav->onStop();

    browser->m_balance = 2500;
    EXPECT_EQ(openLobby(), 1);
    ASSERT_TRUE(until([&] { return nav->sceneCount() == 2; }));
    EXPECT_EQ(top(), "BVSGame scene");
    // The game screen's context is the table itself. Were it of another type, the cast would give
    // null and the assertion below would stop the test.
    auto table = std::dynamic_pointer_cast<Models::BVMTable>(nav->LastSceneInStack()->context());
    ASSERT_TRUE(table);
    EXPECT_EQ(table->handle(), "durak2_podkidnoy");
    EXPECT_EQ(table->room(), 1);
}

// The greeting needs both a launch count of 1 and a balance below 10000: 9999 shows it, 10000 does
// not.
TEST_F(LobbyScreenTest, FirstLaunchGreeting)
{
    source->launchCount = 1;
    browser->m_balance = 9999;
    openLobby();
    ASSERT_TRUE(until([&] { return nav->sceneCount() == 2; }));
    EXPECT_EQ(top(), "BVSHello scene");
    nav->onStop();

    browser->m_balance = 10000;
    openLobby();
    // Detours arrive on a later update, so a count taken right after the push would prove nothing.
    // A few frames give an unwanted greeting the chance to appear.
    for (int i = 0; i < 5; ++i)
        frame();
    EXPECT_EQ(nav->sceneCount(), 1);
}

TEST_F(LobbyScreenTest, UpdateYesOpensTheAddressAndEndsTheApplicationASecondLater)
{
    storage->modals.push_back(Platform::BVTemplate::make("BVVModalYesNo", [] {
        auto n = Platform::BVNode::make("BVVModalYesNo");
        n->addComponent<Views::BVVModalYesNo>();
        return n;
    }));
    storage->create();
    source->versionUpToDate = false;
    source->updateUrl = "https://store.example/durak";
    // Holds the time of each quit call, so that both the delay and the number of calls can be
    // checked.
    std::vector<int64_t> quits;
    source->quit = [&] { quits.push_back(Common::BVCommon::now()); };
    openLobby();
    auto ask = modals->modalGet<Views::BVVModalYesNo>();
    ASSERT_TRUE(ask && ask->onYesPressDelegate);
    // Read before the press, so the measured span can't come out shorter than the real delay.
    const int64_t pressed = Common::BVCommon::now();
    ask->onYesPressDelegate();
    EXPECT_EQ(browser->opened, std::vector<std::string>{"https://store.example/durak"});
    nav->onStop(); // the lobby going away does not stop the end
    // Ends at the first quit, after 1000 frames or after three times the delay, whichever comes
    // first. A quit that never happens therefore fails the assertion below instead of hanging the
    // run.
    for (int i = 0; i < 1000 && quits.empty() && Common::BVCommon::now() - pressed < 3 * BVSLobby::kQuitDelayMs; ++i)
        frame();
    ASSERT_EQ(quits.size(), 1u);
    EXPECT_GE(quits[0] - pressed, BVSLobby::kQuitDelayMs);
    EXPECT_LT(quits[0] - pressed, BVSLobby::kQuitDelayMs + 500);
    // Keeps the loop running after the first quit to show that the timer doesn't fire again.
    for (int i = 0; i < 200; ++i)
        frame();
    EXPECT_EQ(quits.size(), 1u);

    // A plain address from the server is not opened.
    BVSLobby::updateAndQuit("http://store.example/durak");
    EXPECT_EQ(browser->opened.size(), 1u);
    EXPECT_TRUE(logged("update address refused"));
}

// Walks one lobby through the outcomes of the navigation bar's back key in turn: nothing for a
// social user, shutdown outside a web page, the parent page on the web, and the error screen when
// that page can't be shown.
TEST_F(LobbyScreenTest, NavigationBackByUserAndPage)
{
    bool social = true;
    source->isSocial = [&] { return social; };
    std::vector<std::string> shown;
    std::optional<std::string> answer = "7";
    source->webParentTarget = "portal";
    // Captures answer by reference, so resetting it later changes what the same callback returns.
    source->showWebTarget = [&](const std::string& target, const std::string& info) {
        shown.push_back(target + " " + info);
        return answer;
    };
    openLobby();
    auto* l = category();
    ASSERT_TRUE(l);
    l->onNavbarBackButtonPress();
    EXPECT_EQ(browser->shutdowns, 0) << "a social-network user stays";
    EXPECT_TRUE(shown.empty());

    social = false;
    l->onNavbarBackButtonPress();
    EXPECT_EQ(browser->shutdowns, 1) << "outside a web page the back key ends the session";
    EXPECT_TRUE(shown.empty());

    source->settings.web = true;
    l->onNavbarBackButtonPress();
    frame();
    // The first word is webParentTarget and the rest is the server's infoUrlParam().
    EXPECT_EQ(shown, std::vector<std::string>{"portal sid%3Dx"});
    EXPECT_EQ(top(), "BVSDownloadingWeb scene");
    nav->sceneBack(false);
    frame();

    // An empty answer means the parent target wasn't shown, and the lobby then goes to the fatal
    // screen instead of the downloading one.
    answer.reset();
    l = category();
    ASSERT_TRUE(l);
    l->onNavbarBackButtonPress();
    frame();
    EXPECT_EQ(top(), "BVSFatal scene");
    auto code = std::dynamic_pointer_cast<Common::BVData>(nav->LastSceneInStack()->context());
    ASSERT_TRUE(code);
    EXPECT_EQ(code->attrInt("code"), 13001);
    // Still 1 from the non-web step: neither web outcome ends the session.
    EXPECT_EQ(browser->shutdowns, 1);
}

// Only the room cell's template is registered, so the bura cell uses that view while the category
// beside it falls back to the plain one.
TEST_F(LobbyScreenTest, CellsComeFromTheEditionsCellViewsWhenItHasThem)
{
    Platform::BVTemplateLibrary::current().add("BVVCategoryCollectionRoomCell", [] {
        auto n = Platform::BVNode::make("RoomCell");
        auto cell = n->addComponent<Lobby::BVVCategoryCollectionRoomCell>();
        cell->CaptionText = n->addChild("Caption")->addComponent<Platform::BVLabel>();
        auto badge = n->addChild("Badge");
        // The count label sits inside the badge node, so hiding the badge hides the number too.
        cell->iconCount = badge->addComponent<Views::BVVObject>();
        cell->count = badge->addChild("Count")->addComponent<Platform::BVLabel>();
        return n;
    });
    Common::BVRuntime::current().setLocalize([](const std::string& key, const std::optional<std::string>& fallback) {
        // The caption key is made from the game handle without the room number: bura.1 asks for
        // "games.bura".
        return key == "games.bura" ? std::string("Bura") : fallback.value_or("");
    });
    lobby.setUsers("bura.1", 30);
    openLobby();
    auto* l = category();
    ASSERT_TRUE(l);
    // Looks the cell up anew on each call. The grid is redrawn when counts arrive, so a view kept
    // from before would belong to the old drawing.
    auto view = [&] {
        auto n = l->node()->find("GridLayOutGroup/bura.1");
        return n ? n->component<Lobby::BVVCategoryCollectionRoomCell>() : nullptr;
    };
    ASSERT_TRUE(view());
    EXPECT_EQ(view()->CaptionText->text(), "Bura");
    ASSERT_TRUE(until([&] { return l->m_total == 30; }));
    ASSERT_TRUE(view()) << "redrawn with the counts";
    EXPECT_EQ(view()->count->text(), "30");
    // Other kinds keep the plain cell.
    EXPECT_TRUE(l->node()->find("GridLayOutGroup/cards/count"));

    view()->onButtonPress();
    ASSERT_TRUE(until([&] { return room(); }));
}

// Uses the application's own templates in place of hand-made ones, and checks for each kind the
// view class, its caption and its counter.
TEST_F(LobbyScreenTest, TheApplicationsCellViewsDrawEachKindAndTakeATouch)
{
    Lobby::BVLobbyTemplates::fill(*storage);
    Common::BVRuntime::current().setLocalize([](const std::string& key, const std::optional<std::string>& fallback) {
        if (key == "lobby.cards")
            return std::string("Cards");
        if (key == "games.bura")
            return std::string("Bura");
        return fallback.value_or("");
    });
    lobby.setUsers("durak2_podkidnoy.1", 120);
    lobby.setUsers("bura.1", 30);
    openLobby();
    auto* l = category();
    ASSERT_TRUE(l);
    ASSERT_TRUE(until([&] { return l->m_total == 150; }));
    auto cell = [&](const std::string& key) {
        auto n = l->node()->find("GridLayOutGroup/" + key);
        return n ? n->component<Lobby::BVVCategoryCell>() : nullptr;
    };
    struct Case {
        const char* key;
        const char* kind;
        const char* caption;
        const char* count;
    };
    for (const auto& c : {Case{"cards", "BVVCategoryCollectionCategoryCell", "Cards", "120"},
                          Case{"bura.1", "BVVCategoryCollectionRoomCell", "Bura", "30"}}) {
        auto view = cell(c.key);
        ASSERT_TRUE(view) << c.key;
        EXPECT_EQ(view->className(), c.kind);
        ASSERT_TRUE(view->CaptionText && view->count && view->iconCount) << c.key;
        EXPECT_EQ(view->CaptionText->text(), c.caption);
        EXPECT_EQ(view->count->text(), c.count) << "the counter sits in its badge";
        EXPECT_TRUE(view->iconCount->node()->activeSelf());
    }
    // A touch on the cell is the cell's press: the room cell opens its room.
    ASSERT_TRUE(probe.press(cell("bura.1")->node()));
    ASSERT_TRUE(until([&] { return room(); }));
}

// Counts near the 32-bit limit sum without overflow (a stop under the sanitizer) and show
// clamped: the category, its cell and the lobby's total.
TEST_F(LobbyScreenTest, UserSumsNearTheLimitShowClamped)
{
    // Adds a second room under "cards", so the category's own sum passes the limit and not just
    // the lobby's total.
    navigatorDocument(R"(<space virt="lobby.cards.durak2" absl="durak2_podkidnoy.2" type="room"/>)");
    Lobby::BVLobbyTemplates::fill(*storage);
    openLobby();
    auto* l = category();
    ASSERT_TRUE(l);
    // The update is pushed only after the lobby has sent its first request for counts.
    ASSERT_TRUE(until([&] { return !peer.commands("/lobby/point_info").empty(); }));
    frame();
    ASSERT_TRUE(peer.push("/lobby/lobby_update",
                          R"(<handle_set><point info="durak2_podkidnoy.1:2147483647,1;durak2_podkidnoy.2:1,1;bura.1:5"/></handle_set>)"));
    // 2147483647 + 1 + 5 = 2147483653. The figure after each comma takes no part in the sum.
    ASSERT_TRUE(until([&] { return l->m_total == 2147483653LL; }));
    // The stored counter keeps the exact sum, one above the 32-bit maximum; only the text shown is
    // clamped.
    EXPECT_EQ(l->m_menuElems["cards"].counter, 2147483648LL);
    auto n = l->node()->find("GridLayOutGroup/cards");
    auto view = n ? n->component<Lobby::BVVCategoryCell>() : nullptr;
    ASSERT_TRUE(view && view->count);
    EXPECT_EQ(view->count->text(), "2147483647");
    EXPECT_TRUE(view->iconCount->node()->activeSelf());
    auto total = l->node()->find("m_playersCount")->component<Platform::BVLabel>();
    EXPECT_NE(total->text().find("2147483647"), std::string::npos) << total->text();
}

// A game of the system that this edition lacks and cannot fetch ends on the error screen,
// for a room cell as for a started game; one it can fetch opens as usual.
TEST_F(LobbyScreenTest, AGameNeitherBuiltInNorOfferedEndsOnTheErrorScreen)
{
    source->isImplementedGame = [](const std::string&) { return true; };
    bool downloadable = false;
    source->canDownloadGame = [&downloadable](const std::string&) { return downloadable; };
    openLobby();
    auto* l = category();
    ASSERT_TRUE(l);
    // The baseline for both halves: the error adds one screen, while a game waiting for its bundle
    // adds none.
    const int32_t screens = nav->sceneCount();
    l->onCellPress("bura.1");
    frame();
    EXPECT_FALSE(room());
    EXPECT_EQ(nav->sceneCount(), screens + 1);
    auto err = std::dynamic_pointer_cast<Common::BVData>(nav->LastSceneInStack()->context());
    ASSERT_TRUE(err);
    // The code travels in the context of the pushed screen, which is how this test tells the error
    // apart from any other screen.
    EXPECT_EQ(err->attrInt("code"), 20008);
    EXPECT_TRUE(logged("Game is not supported!"));

    // Returns to the lobby, so that the second press starts from the same stack as the first.
    nav->sceneBack(true);
    frame();
    // A game offered as a bundle is fetched first: its size is asked, the room waits for it.
    downloadable = true;
    std::vector<std::string> asked;
    source->getSizeGame = [&asked](const std::string& h) { asked.push_back(h); };
    l->onCellPress("bura.1");
    frame();
    // The size is asked once and by game handle, without the room number of the pressed cell.
    EXPECT_EQ(asked, (std::vector<std::string>{"bura"}));
    EXPECT_FALSE(room());
    EXPECT_EQ(nav->sceneCount(), screens);
}

} // namespace
} // namespace BV::Test
