// The application's navigator: the resource read per device class and edition, screen
// resolution with downloads, the session-event routes and the location hand-over.

#include "tests/ui/BVUiFixture.h"

#include "core/BVMObject.h"
#include "core/BVResources.h"
#include "platform/scene/BVTemplate.h"
#include "ui/navigation/BVVLayout.h"
#include "ui/navigation/BVVNavigator.h"
#include "ui/navigation/BVVSceneBase.h"
#include "ui/templates/BVVDevice.h"
#include "ui/templates/BVVPrefabStorage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

using namespace BV;
using namespace BV::Views;
using Names = std::vector<std::string>;

namespace {

// An in-memory resource folder. A path that is not in the map gives nullopt, so a test makes a
// resource missing by erasing its entry, while an entry with an empty text would still count as
// found.
struct Resources : Common::BVResourceFolder {
    std::map<std::string, std::string> texts;
    std::optional<std::string> loadText(const std::string& path) override
    {
        auto it = texts.find(path);
        if (it == texts.end())
            return std::nullopt;
        return it->second;
    }
};

// A screen that keeps its context and counts the bar presses routed to it.
struct RouteScreen : BVVSceneBase {
    RouteScreen() : BVVSceneBase("RouteScreen") {}
    // One list for all the overrides, so a test can check both which calls arrived and in what
    // order.
    std::vector<std::string> calls;
    void bankButtonPress() override { calls.push_back("bank"); }
    void infoButtonPress() override { calls.push_back("info"); }
    void backButtonPress() override { calls.push_back("back"); }
    void onSleep() override { calls.push_back("sleep"); }
    void onDisconnect() override { calls.push_back("disconnect"); }
};

// The device classes differ in depth on purpose: pad has just a universal node, phone has a durak
// node beside its universal one, and a class without a node of its own falls to the universal node
// at the root. Just the phone's durak node names a lobbyScene; the others leave the navigator on
// BVSLobby.
const char* kResource = R"(<navigator>
  <pad><universal defaultScene="PadStart"/></pad>
  <phone><durak defaultScene="PhoneDurak" lobbyScene="BVSQuick"/><universal defaultScene="PhoneStart"/></phone>
  <universal defaultScene="RootStart"/>
  <targets><t name="shop" target="BVSShop" targetPath="/shop" location="shop"/></targets>
  <app app_icon="a"/>
</navigator>)";

struct RoutingFixture : Test::BVUiFixture {
    std::shared_ptr<Resources> resources = std::make_shared<Resources>();
    std::shared_ptr<BVVPrefabStorage> storage = std::make_shared<BVVPrefabStorage>();
    Platform::BVTemplatePtr layout = Platform::BVTemplate::make("Layout", [] {
        auto n = Platform::BVNode::make("Layout");
        n->addComponent<BVVLayout>();
        n->addChild("mainContentPlace");
        return n;
    });
    std::shared_ptr<BVVNavigator> nav;
    std::vector<std::string> downloads;
    std::map<std::string, Common::BVObjectPtr> rooms;

    Platform::BVTemplatePtr screen(const std::string& name)
    {
        // The layout pointer is captured by value, so the template keeps the layout alive by
        // itself. The node is called "Screen" for each template; tests tell screens apart by the
        // layout nodes that names() reads.
        return Platform::BVTemplate::make(name, [l = layout] {
            auto n = Platform::BVNode::make("Screen");
            n->addComponent<RouteScreen>();
            n->addComponent<BVVSceneLayout>()->m_layout = l;
            return n;
        });
    }
    // The resources, the storage instance and the host callbacks are all in place before
    // createNavigator() runs. BVSShop and BVSCards are left out of the storage, which is what lets
    // the download tests ask for them.
    RoutingFixture()
    {
        runtime.setResources(resources);
        resources->texts["xml/navigator"] = kResource;
        storage->sceneAppLoad = screen("BVSAppLoad");
        storage->sceneNotFound = screen("BVSNotFound");
        storage->sceneDownloading = screen("BVSDownloading");
        for (const char* s : {"BVSEnter", "BVSLogon", "BVSLogonLast", "BVSLobby", "BVSQuick", "BVSRoom", "BVSGame",
                              "BVSError", "BVSFatal", "BVSUpdate", "BVSBank", "BVSHelpTopic"})
            storage->scenes.push_back(screen(s));
        storage->create();
        BVVPrefabStorage::setInstance(storage);
        nav = BVNavigatorBase::install<BVVNavigator>(node("NavigatorPlace", nullptr, 1000.0f, 800.0f));
        nav->host.targetName = "durak";
        nav->host.version = "1.2";
        // Two assets can be fetched: the screen BVSShop and the game durak2_teams. A name refused
        // here and absent from the storage, such as "Nothing", ends on the not-found screen.
        nav->host.hasAsset = [](const std::string& kind, const std::string& name) {
            return (kind == "scene" && name == "BVSShop") || (kind == "game" && name == "durak2_teams");
        };
        // Records the request and finishes nothing. A test plays the end of the download itself by
        // sending "event/assetstorage/load".
        nav->host.download = [this](const std::string& kind, const std::string& name) {
            downloads.push_back(kind + " " + name);
        };
        nav->host.isIncludedGame = [](const std::string& h) { return h != "durak2_teams"; };
        // rfind with position 0 is a prefix test: "slots_maya" passes, "durak2_podkidnoy" does
        // not.
        nav->host.isTunnelGame = [](const std::string& h) { return h.rfind("slots_", 0) == 0; };
        // An unknown path, such as "/durak2_podkidnoy/99", gives null, which stands for a room
        // that the lobby tree does not have.
        nav->host.roomByPath = [this](const std::string& path) {
            auto it = rooms.find(path);
            return it != rooms.end() ? it->second : nullptr;
        };
        rooms["/durak2_podkidnoy/5"] = navigatorText("room 5");
        rooms["/slots_maya/1"] = navigatorText("slot room");
        nav->createNavigator();
        probe.step();
    }
    void device(BVVDevice::Type type)
    {
        BVVDevice d;
        d.type = type;
        BVVDevice::setCurrent(d);
    }
    // Runs from the bottom of the stack to the top, so front() is the screen opened first and
    // back() is the one in front.
    Names names() const
    {
        Names out;
        for (auto& l : nav->layouts())
            out.push_back(l->node()->name());
        return out;
    }
    // The cast is unchecked. It holds because the storage is filled through screen(), which puts a
    // RouteScreen on each node; a template made another way would break it.
    RouteScreen* top() const { return static_cast<RouteScreen*>(nav->LastSceneInStack()); }
    // Runs frames after the event, so a test can look at the finished stack straight away.
    void send(const std::string& name, int64_t error = 0, Common::BVObjectPtr data = nullptr)
    {
        bus->eventSend(nullptr, name, data, error);
        settle();
    }
    void settle() { probe.step(40, 10); }
    // Searches the whole archive, so a match may come from any earlier moment of the same test.
    bool logged(const std::string& text)
    {
        auto& a = runtime.log().archive;
        return std::any_of(a.begin(), a.end(), [&](const std::string& e) { return e.find(text) != std::string::npos; });
    }
    // Gives -1 when the top screen has no context or one of another type, so a missing context
    // cannot pass for an error code.
    int64_t code() const
    {
        auto v = std::dynamic_pointer_cast<Common::BVMObject>(top()->context());
        return v ? v->id() : -1;
    }
    std::string text() const
    {
        auto v = std::dynamic_pointer_cast<Common::BVMObject>(top()->context());
        return v ? v->key() : std::string("-");
    }
};

} // namespace

TEST_F(RoutingFixture, ResourceNodeFollowsTheDeviceClassAndTheEdition)
{
    struct Case { BVVDevice::Type type; const char* target; const char* defaultScene; const char* lobby; };
    // Pad has no durak node, so its universal one answers. Phone finds durak directly, but nardi
    // falls to the phone's universal node. Pc has no node at all and reaches the root one,
    // RootStart.
    for (auto c : std::initializer_list<Case>{{BVVDevice::Type::Pad, "durak", "PadStart", "BVSLobby"},
                                              {BVVDevice::Type::Phone, "durak", "PhoneDurak", "BVSQuick"},
                                              {BVVDevice::Type::Phone, "nardi", "PhoneStart", "BVSLobby"},
                                              {BVVDevice::Type::Pc, "durak", "RootStart", "BVSLobby"}}) {
        device(c.type);
        nav->host.targetName = c.target;
        // The same navigator is initialised again for each case, so a value left over from the
        // previous case would show up here.
        ASSERT_TRUE(nav->init()) << c.defaultScene;
        EXPECT_EQ(nav->defaultScene(), c.defaultScene);
        EXPECT_EQ(nav->lobbyScene(), c.lobby);
        ASSERT_TRUE(nav->dataOther());
        EXPECT_EQ(nav->dataOther()->name(), "app");
    }
    EXPECT_EQ(nav->target("shop"), "BVSShop");
    EXPECT_EQ(nav->targetPath("shop"), "/shop");
    EXPECT_EQ(nav->version(), "v.1.2");
    EXPECT_EQ(names().front(), "BVSAppLoad"); // the splash screen drives the start
    // The device class is set through a static call and would otherwise stay at Pc, the last case
    // of the loop.
    device(BVVDevice::Type::Unknown);
}

TEST_F(RoutingFixture, MissingOrEditionlessResourceFailsTheStart)
{
    resources->texts["version/build"] = "77";
    // The text parses, but it has neither a nardi node nor a universal one to fall back on. The
    // second init() below fails for a different reason: there is no text at all.
    resources->texts["xml/navigator"] = "<navigator><durak/></navigator>";
    nav->host.targetName = "nardi";
    EXPECT_FALSE(nav->init());
    // The build text is appended to the host's version, 1.2 and 77 giving 1.2.77, even though
    // init() has just failed.
    EXPECT_EQ(nav->versionShort(), "1.2.77");
    resources->texts.erase("xml/navigator");
    EXPECT_FALSE(nav->init());
    EXPECT_TRUE(logged("init failed"));
    EXPECT_EQ(nav->sceneCount(), 0);
}

TEST_F(RoutingFixture, SessionCreationErrorsOpenTheErrorScreenWithTheirCode)
{
    ASSERT_TRUE(nav->init());
    nav->gotoSceneNoAnim("BVSLogon");
    send("/event/session/create", 10001);
    EXPECT_EQ(names().back(), "BVSError");
    EXPECT_EQ(code(), 10001);
    // Returns to BVSLogon before the next error. The screen that tried decides the code for an
    // unknown error, so each case has to start from the same one.
    nav->sceneBack(true);
    send("/event/session/create", 10002); // unknown: by the screen that tried
    EXPECT_EQ(code(), 10005);
    nav->sceneBack(true);
    // This code leads to the update screen instead of the error screen.
    send("/event/session/create", 10008);
    EXPECT_EQ(names().back(), "BVSUpdate");
    nav->sceneBack(true);
    // Zero means success, which opens nothing: the logon screen stays on top.
    send("/event/session/create", 0);
    EXPECT_EQ(names().back(), "BVSLogon");
}

TEST_F(RoutingFixture, LostAndBlockedSessionsEndOnTheFatalScreenAboveTheEntry)
{
    ASSERT_TRUE(nav->init());
    for (auto s : {"BVSEnter", "BVSLobby", "BVSRoom"})
        nav->gotoSceneNoAnim(s);
    // The stack is BVSAppLoad, BVSEnter, BVSLobby, BVSRoom at this point. The block removes the
    // lobby and the room and puts BVSFatal directly on BVSEnter.
    send("/event/session/block");
    EXPECT_EQ(names(), (Names{"BVSAppLoad", "BVSEnter", "BVSFatal"}));
    EXPECT_EQ(text(), "errors.errorBlock");
    EXPECT_TRUE(logged("block - fatal"));
}

TEST_F(RoutingFixture, SessionAndBarEventsReachTheTopScreen)
{
    ASSERT_TRUE(nav->init());
    nav->gotoSceneNoAnim("BVSLobby");
    send("/event/session/sleep");
    send("/event/session/sleep", 5); // with an error: not forwarded
    // Unlike sleep, a disconnect is forwarded even with an error.
    send("/event/session/disconnect", 5);
    bus->eventSend(nullptr, BVNavigatorBase::eventNavigation, navigatorText("bank"), 0);
    // Neither this nor albumAdd below adds to the list, since RouteScreen records just the five
    // handlers it overrides.
    bus->eventSend(nullptr, BVNavigatorBase::eventNavigation, navigatorText("option1"), 0);
    bus->eventSend(nullptr, BVNavigatorBase::eventNavbar, navigatorText("albumAdd"), 0);
    bus->eventSend(nullptr, BVNavigatorBase::eventNavbar, navigatorText("back"), 0);
    EXPECT_EQ(top()->calls, (std::vector<std::string>{"sleep", "disconnect", "bank", "back"}));
}

TEST_F(RoutingFixture, LocationHandOverOpensLobbyRoomAndGame)
{
    ASSERT_TRUE(nav->init());
    nav->gotoSceneNoAnim("BVSLogon");
    send("/event/session/location", 0, navigatorText("/durak2_podkidnoy"));
    EXPECT_EQ(names(), (Names{"BVSAppLoad", "BVSLogon", "BVSLobby"}));
    // One hand-over opens two screens: the room found under "/durak2_podkidnoy/5", then the game,
    // whose context keeps the full path.
    nav->location("/durak2_podkidnoy/5/123");
    settle();
    EXPECT_EQ(names(), (Names{"BVSAppLoad", "BVSLogon", "BVSLobby", "BVSRoom", "BVSGame"}));
    EXPECT_EQ(text(), "/durak2_podkidnoy/5/123");
    // From a game back down to the lobby, then a slot table: no room screen below the game.
    nav->scenePopTo({"BVSLobby"});
    settle();
    // The slots_ prefix makes this a tunnel game, so BVSGame lands directly on the lobby although
    // its room "/slots_maya/1" is known.
    nav->location("/slots_maya/1/7");
    settle();
    EXPECT_EQ(names(), (Names{"BVSAppLoad", "BVSLogon", "BVSLobby", "BVSGame"}));
}

TEST_F(RoutingFixture, LocationsOpenOnlyRoutedScreensAndAnEmptyOneKeepsTheScreen)
{
    ASSERT_TRUE(nav->init());
    nav->gotoSceneNoAnim("BVSLobby");
    nav->location("");
    EXPECT_EQ(names().back(), "BVSLobby");
    // BVSHelpTopic and BVSBank are in the storage, so being registered is not enough for a
    // location to open a screen.
    for (auto refused : {"BVSHelpTopic", "BVSBank", "anything"}) {
        nav->location(refused);
        EXPECT_EQ(names().back(), "BVSLobby") << refused;
    }
    EXPECT_TRUE(logged("location 'BVSBank' refused"));
    nav->location("BVSError"); // a screen routing itself opens
    settle();
    EXPECT_EQ(names().back(), "BVSError");
    nav->location("/durak2_podkidnoy/99"); // no such room in the lobby tree: only the lobby
    settle();
    EXPECT_EQ(names().back(), "BVSLobby");
}

TEST_F(RoutingFixture, ScreenDownloadShowsTheDownloadingScreenAndResumesTheLatestRequest)
{
    ASSERT_TRUE(nav->init());
    nav->gotoScene("BVSShop");
    settle();
    EXPECT_EQ(names().back(), "BVSDownloading");
    EXPECT_EQ(downloads, (std::vector<std::string>{"scene BVSShop"}));
    EXPECT_EQ(nav->pendingScene, "BVSShop");
    // The download registers the screen; its completion replaces the downloading screen.
    storage->scenes.push_back(screen("BVSShop"));
    // create() follows each change to the scene list, and it has to run before the completion
    // event looks for the new screen.
    storage->create();
    send("event/assetstorage/load");
    EXPECT_EQ(names(), (Names{"BVSAppLoad", "BVSShop"}));
    send("event/assetstorage/load"); // no request pending: nothing
    EXPECT_EQ(names(), (Names{"BVSAppLoad", "BVSShop"}));
}

TEST_F(RoutingFixture, GameOfAHandleNotInstalledIsDownloadedFirst)
{
    ASSERT_TRUE(nav->init());
    // SceneNomByName returns a template and opens nothing. BVSGame itself is registered; it is the
    // handle in the path, durak2_teams, that is not included and so starts a download.
    EXPECT_EQ(nav->SceneNomByName("BVSGame", navigatorText("/durak2_teams/1/2"), 1), storage->sceneDownloading);
    EXPECT_EQ(downloads, (std::vector<std::string>{"game durak2_teams"}));
    EXPECT_EQ(nav->pendingScene, "BVSGame");
    // The storage is asked in lower case and must still give the template registered as BVSGame.
    EXPECT_EQ(nav->SceneNomByName("BVSGame", navigatorText("/durak2_podkidnoy/1/2"), 1), storage->scene("bvsgame"));
    EXPECT_EQ(nav->SceneNomByName("Nothing", nullptr, 1), storage->sceneNotFound);
}

TEST_F(RoutingFixture, OnlyTheLatestDownloadRequestIsResumedAndALookupResumesNothing)
{
    ASSERT_TRUE(nav->init());
    // Replaces the fixture's callback so that any unregistered screen can be downloaded, which
    // BVSCards and BVSAlbum need.
    nav->host.hasAsset = [](const std::string& kind, const std::string&) { return kind == "scene"; };
    nav->gotoSceneNoAnim("BVSLobby");
    nav->gotoScene("BVSShop");
    nav->gotoScene("BVSCards"); // replaces the first request
    settle();
    EXPECT_EQ(nav->pendingScene, "BVSCards");
    storage->scenes.push_back(screen("BVSShop"));
    storage->scenes.push_back(screen("BVSCards"));
    storage->create();
    send("event/assetstorage/load");
    // BVSShop is registered by now too, but its request was replaced, so it does not open. A
    // downloading screen stays below BVSCards, because the completion replaces just the top one.
    EXPECT_EQ(names(), (Names{"BVSAppLoad", "BVSLobby", "BVSDownloading", "BVSCards"}));

    // A plain lookup that needs a download becomes the pending request; its end opens nothing.
    EXPECT_EQ(nav->SceneNomByName("BVSAlbum", nullptr, 0), storage->sceneDownloading);
    send("event/assetstorage/load");
    EXPECT_EQ(names().back(), "BVSCards");
    EXPECT_EQ(nav->sceneCount(), 4);
}
