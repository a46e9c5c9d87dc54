/*
 * Runs a whole client against a peer service with three two-seat tables and drives it frame by
 * frame, from start through sign-in to the game window. The constructors differ in profile and
 * resources and share setUp, which prepares tables, configuration and the game list. Time passes
 * only as until, run and signIn draw frames, each paced against the peers' traffic. The accessors
 * go down from the navigator to the top scene, the game window and its adapter, and give null or
 * false where a link is absent. The client's own state is reached inside client.with, which these
 * helpers nest.
 */
#include "tests/game/window/BVGameWindowFixture.h"

#include "app/BVApplicationLobbyRoad.h"
#include "games/durak/BVADurak.h"
#include "model/tables/BVMTable.h"
#include "platform/scene/BVSceneProbe.h"
#include "session/BVSession.h"
#include "ui/modals/BVVModalManager.h"
#include "ui/navigation/BVVLayout.h"
#include "ui/templates/BVVPrefabStorage.h"
#include "ui/templates/BVVGameStorage.h"

#include "tests/peer/BVPeerTraffic.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace BV::Test {

GameWindowClient::GameWindowClient() { setUp(); }

GameWindowClient::GameWindowClient(const Platform::BVDeviceProfile& profile)
    : client("durak", profile), m_profile(profile)
{
    setUp();
}

// The asset list is made from service and written to resources while client is being initialised,
// so both members must be declared before client.
GameWindowClient::GameWindowClient(const std::function<std::string(BVPackPeer&)>& assetList)
    : client("durak", Platform::BVDeviceProfile::phonePortrait(), resourcesWith(assetList(service)))
{
    setUp();
}

std::filesystem::path GameWindowClient::resourcesWith(const std::string& assetList)
{
    std::filesystem::copy(ShellClient::repoResources(), resources.path(), std::filesystem::copy_options::recursive);
    // Written after the copy on purpose: the copy has no overwrite option and would throw on
    // meeting an existing assets.xml.
    resources.write("xml/assets.xml", assetList);
    return resources.path();
}

void GameWindowClient::setUp()
{
    for (int32_t id : {7, 8, 9}) {
        BVPackPeerTable::Config k;
        k.handle = kHandle;
        k.room = 1;
        k.id = id;
        k.places = 2;
        k.convention = "<convention bet=\"100\" private=\"0\" places=\"2\" turntime=\"30\" roundtime=\"300\"/>";
        tables.push_back(std::make_unique<BVPackPeerTable>(service, k));
        tables.back()->admitOnly(joins.admission());
        // Only table 9 is locked. Its key here and the last flag of its lobby description below
        // must agree, or the lobby would show one thing and the join demand another.
        joins.addTable(tables.back()->path(), id == 9 ? kKey : "");
        lobby.setTable(kRoom, id, {BVPackPeerLobby::desc(2, "", 100, id == 9)});
    }
    std::filesystem::create_directories(client.dataPath());
    // The document has to be in the data directory before the first frame, so that the client can
    // find it as it starts. The temporary stream closes at the end of the statement, which flushes
    // the file.
    std::ofstream(client.dataPath() / "app.global.config") << service.globalDocument();
    client.frame();
    client.with([&] {
        // The controller is registered under the class name that the game entry below refers to,
        // and the entry's gameName is the same handle that the tables carry.
        Game::Durak::BVADurak::registerController();
        auto storage = std::make_shared<Views::BVVGameStorage>();
        auto game = std::make_shared<Views::BVGame>();
        game->gameName = kHandle;
        game->m_gameAdapterName = Game::Durak::BVADurak::kClassName;
        storage->games.push_back(game);
        // The entry goes into the list before create, and the storage becomes the shared instance
        // only once it is filled.
        storage->create();
        Views::BVVGameStorage::setInstance(storage);
    });
}

GameWindowClient::~GameWindowClient() = default;

BVClockPace GameWindowClient::pace()
{
    // Both values are passed as functions, so the pace reads them afresh. The first captures this,
    // so the pace must not outlive the fixture.
    return BVClockPace([this] { return client.clock().now(); }, [] { return peerFramesWritten(); });
}

bool GameWindowClient::until(const std::function<bool()>& pred, int64_t wallMs)
{
    // The limit is real time, apart from the client's clock, so a condition that never comes true
    // still ends the wait.
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(wallMs);
    auto paced = pace();
    // The condition is tried before any frame is drawn: if it already holds, the call returns true
    // with the client untouched.
    while (!client.with(pred)) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        paced.before(16);
        client.frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void GameWindowClient::run(int64_t ms)
{
    auto paced = pace();
    // Time goes in whole frames of 16 ms, rounded up: run(100) draws 7 frames, which is 112 ms,
    // and run(0) draws none.
    for (int64_t t = 0; t < ms; t += 16) {
        paced.before(16);
        client.frame(16);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

bool GameWindowClient::atRest(int64_t wallMs)
{
    return until([&] {
        auto app = client.app();
        auto s = app ? app->session() : nullptr;
        auto m = Views::BVVModalManager::manager();
        // Rest means a session with nothing waiting, queried or open at a table on either the
        // server or the proxy side, and no modal waiting. Having no session is not rest, while
        // having no modal manager is no obstacle.
        return s && s->serverWaitCount() == 0 && s->serverQueryCount() == 0 && s->serverTableCount() == 0 &&
               s->proxyWaitCount() == 0 && s->proxyQueryCount() == 0 && s->proxyTableCount() == 0 &&
               (!m || m->modalWaitCount() == 0);
    }, wallMs);
}

bool GameWindowClient::signIn()
{
    std::unique_ptr<Modules::BVApplicationLobbyRoad> road;
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    auto paced = pace();
    while (true) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        paced.before(16);
        client.frame();
        bool done = client.with([&] {
            // Made on the first pass, inside the client and after a frame has been drawn, then
            // kept across passes because it carries the progress of the sign-in.
            if (!road)
                road = std::make_unique<Modules::BVApplicationLobbyRoad>(
                    client.scene(), Modules::BVApplicationLobbyRoad::Goal::signIn);
            // A tablet held upright starts on the layout choice: a person there keeps the
            // upright layout, as the device is held.
            if (topName() == "BVSRotate" && nav()->noAnimPlaying()) {
                Platform::BVNodePtr upright;
                top()->node()->visit(false, [&](const Platform::BVNode& n) {
                    if (n.name() != "m_buttonPhonePort")
                        return true;
                    // The visitor hands out const nodes, but press needs a mutable one. Returning
                    // false ends the search at this button.
                    upright = std::const_pointer_cast<Platform::BVNode>(n.shared_from_this());
                    return false;
                });
                if (upright)
                    Platform::BVSceneProbe(client.scene()).press(upright);
                return false;
            }
            road->step();
            // Arrival alone is not enough: callers get the client back only when the last
            // transition has finished.
            return road->arrived() && nav()->noAnimPlaying();
        });
        if (done)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

Views::BVNavigatorBase* GameWindowClient::nav()
{
    return client.with([] { return Views::BVNavigatorBase::navigator(); });
}

Views::BVVSceneBase* GameWindowClient::top()
{
    auto* n = nav();
    return n ? client.with([n] { return n->LastSceneInStack(); }) : nullptr;
}

std::string GameWindowClient::topName()
{
    auto* s = top();
    std::string name = s && s->node() ? s->node()->name() : "";
    // A node named "BVSRotate scene" is reported as "BVSRotate". A name that is nothing but the
    // suffix is left whole.
    const std::string suffix = " scene";
    if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        name.erase(name.size() - suffix.size());
    return name;
}

std::vector<std::string> GameWindowClient::stack()
{
    std::vector<std::string> names;
    client.with([&] {
        auto* n = nav();
        if (!n)
            return;
        // Names keep their " scene" suffix here, unlike in topName. A layout without a node gives
        // an empty string, so the positions still match the navigator's list.
        for (const auto& l : n->layouts())
            names.push_back(l && l->node() ? l->node()->name() : std::string());
    });
    return names;
}

Game::BVSGame* GameWindowClient::game()
{
    // Null both when there is no scene and when the top one is not a game.
    return dynamic_cast<Game::BVSGame*>(top());
}

std::shared_ptr<Game::BVVGameWindow> GameWindowClient::window()
{
    auto* g = game();
    return g ? g->gameWindow() : nullptr;
}

std::shared_ptr<Game::BVAdapterCore> GameWindowClient::adapter()
{
    auto w = window();
    return w ? std::dynamic_pointer_cast<Game::BVAdapterCore>(w->adapter()) : nullptr;
}

bool GameWindowClient::seated()
{
    auto a = adapter();
    // Watching counts as seated too.
    return a && (a->isPlayer() || a->isWatcher());
}

int64_t GameWindowClient::errorOnTop()
{
    auto* s = top();
    auto data = s ? std::dynamic_pointer_cast<Common::BVData>(s->context()) : nullptr;
    // 0 stands for no error scene on top, and also for one whose context is not a BVData.
    return topName() == "BVSError" && data ? data->attrInt("code") : 0;
}

void GameWindowClient::open(const Common::BVObjectPtr& context)
{
    // The navigator is used unchecked, so it must exist before this call, as it does after signIn.
    client.with([&] { nav()->gotoScene("BVSGame", context); });
}

std::shared_ptr<Models::BVMTable> GameWindowClient::table(int32_t id, bool quick, bool watch)
{
    // Room 1 is the room setUp gives its tables, and only ids 7, 8 and 9 have a peer behind them.
    // The object only describes a table; nothing is joined until it is passed on, for instance to
    // open.
    auto t = std::make_shared<Models::BVMTable>(kHandle, 1, id);
    t->m_wantToQuickPlay = quick;
    t->m_wantToWatch = watch;
    return t;
}

} // namespace BV::Test
