// A game that is not in the build, fetched for real: the client's asset list names the
// scripted service's content server and its one game bundle; the category screen asks the
// bundle's size over loopback, a phone asks "Download 1,20 MB?", the downloading screen shows
// while the bundle comes, and the game's room opens with the game the bundle brought. Also the
// message of an outside game in its 900 x 600 frame, and an outside address handed to the
// platform's web window: the absent window of this build opens nothing, the desktop's browser
// window opens https addresses only.

#include "tests/game/window/BVGameWindowFixture.h"
#include "tests/support/BVPackPeerAssets.h"

#include "lobby/rooms/BVSCategory.h"
#include "model/tables/BVMRoom.h"
#include "platform/device/BVUrlOpener.h"
#include "platform/scene/BVNode.h"
#include "platform/web/BVWebWindow.h"
#include "ui/modals/BVVModalManager.h"
#include "ui/modals/BVVModalYesNo.h"
#include "ui/templates/BVModule.h"
#include "ui/templates/BVVPrefabStorage.h"
#include "ui/templates/BVVGameStorage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include "ui/media/assets/BVAssetStorage.h"
#include <mutex>

using BV::Lobby::BVSCategory;
using BV::Test::BVPackPeerAssets;
using BV::Test::GameWindowClient;

namespace {

// Opens the category's own road for a game of the system this edition lacks.
struct CategoryRoad : BVSCategory {
    using BVSCategory::unsupportedGame;
};

std::shared_ptr<BV::Views::BVVModalYesNo> question(GameWindowClient& w)
{
    return w.client.with([] {
        auto m = BV::Views::BVVModalManager::manager();
        return m ? m->modalGet<BV::Views::BVVModalYesNo>() : nullptr;
    });
}

// The module the game's bundle unlocks, as the client knows it: it carries the game.
void registerGameModule()
{
    auto& lib = BV::Platform::BVTemplateLibrary::current();
    const std::string name = std::string(BVPackPeerAssets::kGame) + "Module";
    if (lib.get(name))
        return;
    lib.add(name, [name] {
        auto n = BV::Platform::BVNode::make(name);
        auto module = n->addComponent<BV::Views::BVModule>();
        module->m_gameStorage = n->addComponent<BV::Views::BVVGameStorage>();
        auto gameNode = n->addChild(BVPackPeerAssets::kGame);
        auto game = gameNode->addComponent<BV::Views::BVGame>();
        game->gameName = BVPackPeerAssets::kGame;
        module->m_gameStorage->games.push_back(game);
        return n;
    });
}

// The client's last log entries, for a failure's message.
std::string logTail(GameWindowClient& w)
{
    auto& log = w.client.runtime().log();
    std::lock_guard<std::mutex> lock(log.lock);
    std::string out;
    const size_t from = log.archive.size() > 400 ? log.archive.size() - 400 : 0;
    for (size_t i = from; i < log.archive.size(); ++i)
        out += "\n" + log.archive[i];
    return out;
}

} // namespace

TEST(CategoryDownloadRoad, TheGamesBundleComesFromTheServiceAndItsRoomOpens)
{
    GameWindowClient w([](BV::Test::BVPackPeer& service) {
        BVPackPeerAssets::serve(service.peer());
        return BVPackPeerAssets::assetList(service.peer());
    });
    ASSERT_TRUE(w.signIn()) << w.topName();
    w.client.with(registerGameModule);
    auto* category = w.client.with([&] { return dynamic_cast<BVSCategory*>(w.top()); });
    ASSERT_NE(category, nullptr) << w.topName();
    const auto lobby = w.stack();
    // The edition's installed content pack, which the asset list configures (the shell's scene
    // brings none): it keeps the client's storages, and the asset storage reads its list again.
    w.client.with([&] {
        auto n = BV::Platform::BVNode::make("ContentPack");
        auto pack = n->addComponent<BV::Views::BVModule>();
        pack->m_isDefaultPack = true;
        pack->m_prefabStorage = BV::Views::BVVPrefabStorage::getInstance();
        pack->m_spriteStorage = BV::Views::BVVSpriteStorage::getInstance();
        pack->m_gameStorage = BV::Views::BVVGameStorage::getInstance();
        w.client.root().node()->addChild(n);
        pack->awake();
        // The host's version (the shell's client has none): the bundle list names it.
        w.client.app()->assets()->m_appVersion = "1.0.0";
        w.client.app()->assets()->init();
    });
    ASSERT_TRUE(w.until([&] {
        auto assets = w.client.app()->assets();
        return assets->hasAvailableAsset(BVPackPeerAssets::kGame, "game") &&
               assets->bundleVersion(BVPackPeerAssets::kGame) == 1;
    })) << logTail(w);
    const bool offered = w.client.with([&] {
        auto room = std::make_shared<BV::Models::BVMRoom>(1, BVPackPeerAssets::kGame);
        return (category->*(&CategoryRoad::unsupportedGame))(BVPackPeerAssets::kGame, room);
    });
    ASSERT_TRUE(offered);
    // The size comes from the service's bundle list; a phone asks first.
    ASSERT_TRUE(w.until([&] { return question(w) != nullptr; })) << w.topName() << logTail(w);
    auto ask = question(w);
    const std::string title = w.client.with([&] { return ask->titleLabel ? ask->titleLabel->text() : std::string(); });
    EXPECT_EQ(title, w.client.with([&] { return category->downloadQuestion(int64_t(BVPackPeerAssets::gameSize())); }));
    EXPECT_NE(title.find("1,20 MB?"), std::string::npos) << title;
    EXPECT_FALSE(w.client.with([] { return BV::Views::BVVGameStorage::isIncludedGame(BVPackPeerAssets::kGame); }));
    w.client.with([&] { ask->onYesPress(); });
    // The downloading screen, then the room once the bundle has come and brought the game.
    ASSERT_TRUE(w.until([&] { return w.topName() == "BVSDownloading"; })) << w.topName();
    ASSERT_TRUE(w.until([&] { return w.topName() == "BVSRoom" && w.nav()->noAnimPlaying(); }, 30000)) << w.topName();
    auto expect = lobby;
    expect.push_back("BVSRoom");
    EXPECT_EQ(w.stack(), expect);
    EXPECT_TRUE(w.client.with([] { return BV::Views::BVVGameStorage::isIncludedGame(BVPackPeerAssets::kGame); }));
    const std::string file = std::string(BVPackPeerAssets::kGame) + "_1";
    size_t fetched = 0;
    for (const auto& r : w.service.peer().requests())
        fetched += r.path == std::string(BVPackPeerAssets::kBase) + "/android/" + file;
    EXPECT_GE(fetched, 1u);
}

TEST(CategoryOutside, TheOutsideGamesMessageHasItsFrameWithinTheScreen)
{
    GameWindowClient w;
    ASSERT_TRUE(w.signIn()) << w.topName();
    auto* category = w.client.with([&] { return dynamic_cast<BVSCategory*>(w.top()); });
    ASSERT_NE(category, nullptr) << w.topName();
    w.client.with([&] { category->showExternalModal(); });
    ASSERT_TRUE(w.until([&] { return question(w) != nullptr; }));
    auto ask = question(w);
    w.run(100);
    w.client.with([&] {
        auto frame = ask->frame->node()->localRect();
        auto screen = ask->frame->node()->parent()->localRect(); // the safe area
        EXPECT_FLOAT_EQ(frame.width, std::min(900.0f, screen.width - 32.0f));
        EXPECT_FLOAT_EQ(frame.height, std::min(600.0f, screen.height - 32.0f));
        EXPECT_EQ(ask->titleLabel->text(), category->localizable("lobby.modalExternalTitle", "Delete gift"));
        EXPECT_EQ(ask->yesButtonLabel->text(), category->localizable("lobby.modalExternalNo", "Close"));
    });
}

TEST(CategoryOutside, AnOutsideAddressGoesToThePlatformsWebWindow)
{
    struct Case {
        const char* name;
        bool browser;      // the desktop host's window instead of the absent one
        const char* path;  // the category's last outside address
        bool opened;       // the system's browser got it
    };
    const Case cases[] = {
        {"absent window", false, "https://games.example.invalid/play", false},
        {"browser, https", true, "https://games.example.invalid/play", true},
        {"browser, plain http", true, "http://games.example.invalid/play", false},
        {"browser, no address", true, "", false},
    };
    GameWindowClient w;
    ASSERT_TRUE(w.signIn()) << w.topName();
    auto* category = w.client.with([&] { return dynamic_cast<BVSCategory*>(w.top()); });
    ASSERT_NE(category, nullptr) << w.topName();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w.client.with([&] {
            auto opener = std::make_shared<BV::Platform::BVRecordingUrlOpener>();
            BV::Platform::BVUrlOpener::install(opener);
            auto absent = std::make_shared<BV::Platform::BVAbsentWebWindow>();
            if (c.browser)
                BV::Platform::BVWebWindow::install(std::make_shared<BV::Platform::BVBrowserWebWindow>());
            else
                BV::Platform::BVWebWindow::install(absent);
            category->m_externalPath = c.path;
            category->showExternalModal1();
            EXPECT_EQ(opener->m_opened.size(), c.opened ? 1u : 0u);
            if (c.opened) {
                EXPECT_EQ(opener->m_opened.front(), c.path);
            }
            if (!c.browser) {
                EXPECT_EQ(absent->m_asked, std::vector<std::string>{c.path});
            }
            BV::Platform::BVWebWindow::install(nullptr);
            BV::Platform::BVUrlOpener::install(nullptr);
        });
    }
}
