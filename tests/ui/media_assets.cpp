/*
 * Drives the asset storage from init through download, retry, caching and module registration,
 * with a test peer serving the bundle list and the bundle files over HTTP. The asset list is a
 * local file that carries the peer's addresses, so a test writes it with assetList() before
 * calling initialised(). Transfers run on network threads while the storage moves on in update(),
 * so tests wait with until(), which runs frames and updates in turn. Results are read from the
 * events the listener records, and those pile up until a test clears them.
 */
#include "tests/ui/BVMediaFixture.h"

#include "ui/media/assets/BVAssetStorage.h"
#include "ui/media/assets/BVBundleRequest.h"
#include "ui/modals/BVVModal.h"
#include "ui/templates/BVModule.h"
#include "ui/templates/BVVCurrent.h"
#include "ui/templates/BVVPrefabStorage.h"
#include "ui/templates/BVVGameStorage.h"
#include "ui/templates/BVVSpriteStorage.h"

#include "platform/net/BVNetService.h"
#include "platform/scene/BVTemplate.h"

#include "core/BVData.h"
#include "core/BVEvent.h"
#include "core/BVObject.h"

#include "tests/peer/BVPeerBundles.h"
#include "tests/support/BVPeerNet.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <initializer_list>
#include <thread>

using namespace BV::Views;
using BV::Common::BVData;
using BV::Common::BVEventPtr;
using BV::Platform::BVNode;
using BV::Platform::BVTemplateLibrary;
using BV::Test::BVPeer;
using BV::Test::BVPeerBundles;
using BV::Test::BVPeerNet;

namespace {

// A module template the client carries; a bundle only unlocks it.
void registerModule(const std::string& name, const std::string& sceneName)
{
    // Both names are captured by value because the factory runs after registerModule has returned.
    // The inner scene factory takes its own copy for the same reason: it may run after the outer
    // one has finished.
    BVTemplateLibrary::current().add(name, [name, sceneName] {
        auto n = BVNode::make(name);
        auto m = n->addComponent<BVModule>();
        m->m_prefabStorage = n->addComponent<BVVPrefabStorage>();
        m->m_gameStorage = n->addComponent<BVVGameStorage>();
        m->m_spriteStorage = n->addComponent<BVVSpriteStorage>();
        m->m_prefabStorage->scenes = {BV::Platform::BVTemplate::make(sceneName, [sceneName] {
            return BVNode::make(sceneName);
        })};
        return n;
    });
}

// A client with a default pack in its scene, three module templates ready to be unlocked and a
// listener for the init, load and size events. storage stays null until makeStorage(), so code
// that uses it needs that call first.
struct Assets : BV::Test::BVMediaFixture {
    std::unique_ptr<BVPeer> peer = BVPeerNet::tlsPeer();
    std::shared_ptr<BV::Platform::BVNetService> service = BVPeerNet::service();
    std::shared_ptr<BV::Test::BVMediaListener> listener = std::make_shared<BV::Test::BVMediaListener>();
    std::shared_ptr<BVAssetStorage> storage;

    Assets()
    {
        BV::Platform::BVNetService::install(runtime, service);
        auto n = BVNode::make("Default");
        auto pack = n->addComponent<BVModule>();
        // The default pack has the same three storages as a module but is flagged and put under
        // the scene root by hand.
        pack->m_isDefaultPack = true;
        pack->m_prefabStorage = n->addComponent<BVVPrefabStorage>();
        pack->m_gameStorage = n->addComponent<BVVGameStorage>();
        pack->m_spriteStorage = n->addComponent<BVVSpriteStorage>();
        scene.root()->addChild(n);
        registerModule("lobbyModule", "BVSLobby2");
        registerModule("cardsModule", "BVSCards");
        registerModule("durakModule", "BVSDurak");
        for (auto* e : {BVAssetStorage::eventInit, BVAssetStorage::eventLoad, BVAssetStorage::eventSize})
            listener->listen(e);
    }
    ~Assets() override
    {
        // The storage goes first, while the network service it uses is still installed and
        // running.
        if (storage)
            storage->destroy();
        BV::Platform::BVNetService::release(runtime);
        service->shutdown();
    }

    // Opening the stream truncates the file, so each call replaces the previous list. The stream
    // closes on return, so the text is complete before init() reads it. With urls false the root
    // element carries no bundle addresses.
    void assetList(const std::string& children, bool urls = true)
    {
        std::ofstream out(tmp.makeDir("res/xml") / "assets.xml");
        out << "<assets";
        if (urls)
            out << " bundles_url=\"" << peer->httpUrl("/content") << "\" bundles_xml_url=\""
                << peer->httpUrl("/bundles.xml") << "\"";
        out << ">" << children << "</assets>";
    }
    // The element is the bundle name, the attribute an asset in it and the value its kind: asking
    // for scene BVSLobby2 therefore downloads bundle "lobby".
    static std::string lobbyList() { return "<lobby BVSLobby2=\"Scene\"/>"; }

    std::shared_ptr<BVAssetStorage> makeStorage()
    {
        // A second call in one test acts as a restart: the old storage is destroyed, and the new
        // one works with the files the first left behind.
        if (storage)
            storage->destroy();
        storage = std::make_shared<BVAssetStorage>();
        // The version decides which rows of the bundle list apply, so it is set before init.
        storage->m_appVersion = "2.5";
        storage->m_packRoot = scene.root();
        storage->create();
        storage->start(50, 500);
        return storage;
    }

    // Frames of the client until pred holds; the network works meanwhile on its own threads.
    template <class Pred>
    bool until(Pred pred)
    {
        // The deadline uses real time, because the fixture's own clock moves only when a frame is
        // stepped and would say nothing about a stuck transfer.
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!pred()) {
            // pred is tested before the deadline, so a condition that already holds returns true
            // without running a frame.
            if (std::chrono::steady_clock::now() > end)
                return false;
            probe.step(1, 50);
            // The bus pump on the scene root updates only the bus, so the storage is updated by
            // hand here. The short sleep gives the network threads time to work.
            storage->update();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // True only when an init event came with error 0. An init event left from an earlier run
    // satisfies the wait at once, so a test that calls this again clears listener->got first. The
    // && keeps last() from being read when no event arrived.
    bool initialised()
    {
        makeStorage()->init();
        return until([&] { return listener->count(BVAssetStorage::eventInit) > 0; }) &&
               listener->last(BVAssetStorage::eventInit)->error == 0;
    }
    // Tells only that a load event came, whether it succeeded or failed; the caller checks its
    // error.
    bool loaded()
    {
        return until([&] { return listener->count(BVAssetStorage::eventLoad) > 0; });
    }
    // Counts exact path matches since the peer was made, so a test that loops has to compare with
    // the count from before.
    size_t bundleRequests(const std::string& path)
    {
        size_t n = 0;
        for (auto& r : peer->requests())
            n += r.path == path;
        return n;
    }
};

} // namespace

// Parts compare as numbers, not text: 2.10 is above 2.9 because 10 > 9, and 2.50 is above 2.5. A
// missing part counts as 0, so 2.5 equals 2.5.0.
TEST(AssetVersions, CompareAsDottedIntegers)
{
    struct Case {
        const char* a;
        const char* b;
        int32_t want;
    };
    // One unreadable part turns the whole version into 0: "1.a" is below "0.1", which it would not
    // be if its leading 1 still counted.
    for (auto c : std::initializer_list<Case>{{"2.10", "2.9", 1},
                                              {"2.9", "2.10", -1},
                                              {"2.5", "2.5.0", 0},
                                              {"2.50", "2.5", 1},
                                              {"3", "2.99", 1},
                                              {"x", "0", 0},
                                              {"1.a", "0.1", -1}})
        EXPECT_EQ(BVAssetStorage::compareVersions(c.a, c.b), c.want) << c.a << " vs " << c.b;
}

// The newest row that is not above the application version wins, whatever the order of the rows:
// for 2.5, row 2.4 beats 2.1, and row 2.50 is too new. A row without a version is ignored.
TEST(AssetVersions, BundleVersionForTheApplicationVersion)
{
    struct Case {
        const char* app;
        const char* entries;
        int32_t want;
    };
    // Rows that lack the bundle depend on order: 2.4 without b listed before 2.1 gives 0, listed
    // after it the 3 from 2.1 stays. A row equal to the application version but without b does not
    // block 2.4, which still gives 7.
    for (auto c : std::initializer_list<Case>{
             {"2.5", R"(<e v="2.4" b="7"/><e v="2.1" b="3"/>)", 7},
             {"2.5", R"(<e v="2.1" b="3"/><e v="2.4" b="7"/>)", 7},
             {"2.5", R"(<e v="2.4"/><e v="2.1" b="3"/>)", 0},
             {"2.5", R"(<e v="2.1" b="3"/><e v="2.4"/>)", 3},
             {"2.5", R"(<e v="2.50" b="9"/>)", 0},
             {"2.5", R"(<e v="2.4" b="7"/><e v="2.5" b="8"/>)", 8},
             {"2.5", R"(<e v="2.5"/><e v="2.4" b="7"/>)", 7},
             {"2.10", R"(<e v="2.9" b="4"/><e v="2.2" b="1"/>)", 4},
             {"2.10", R"(<e v="2.11" b="5"/><e v="2.2" b="1"/>)", 1},
             {"2.5", R"(<e b="6"/>)", 0},
         }) {
        // The lookup needs only the version and the parsed list, so the storage is neither created
        // nor started.
        BVAssetStorage s;
        s.m_appVersion = c.app;
        s.m_bundles = BVData::bvData();
        ASSERT_TRUE(s.m_bundles->fromString(std::string("<bundles><android>") + c.entries + "</android></bundles>"));
        EXPECT_EQ(s.bundleVersion("b"), c.want) << c.app << " " << c.entries;
    }
    // With no bundle list loaded at all the version is 0, the same answer as for an unknown
    // bundle.
    BVAssetStorage none;
    EXPECT_EQ(none.bundleVersion("b"), 0);
}

// No assets.xml is written, yet the init event carries error 0. The storage then knows no assets,
// and asking for a scene records no load event, not even a failed one.
TEST_F(Assets, MissingAssetListIsStillASuccess)
{
    ASSERT_TRUE(initialised());
    EXPECT_TRUE(logged("init failed but it's ok"));
    EXPECT_FALSE(storage->hasAvailableAsset("BVSLobby2", "scene"));
    storage->downloadScene("BVSLobby2");
    EXPECT_EQ(listener->count(BVAssetStorage::eventLoad), 0u);
}

// The asset list is good, but the bundle list stops before its closing tags.
TEST_F(Assets, BundleListThatDoesNotParseFailsTheInit)
{
    assetList(lobbyList());
    peer->answer("/bundles.xml", BVPeer::Answer::of(200, "<bundles><android>"));
    EXPECT_FALSE(initialised());
    // Tells a reported failure from a time-out, since initialised() returns false for both.
    EXPECT_EQ(listener->last(BVAssetStorage::eventInit)->error, 1);
    EXPECT_TRUE(logged("load bundles is not ok"));
    EXPECT_EQ(storage->bundleVersion("lobby"), 0);
}

// Row 2.4 applies to application 2.5, so version 7 is wanted and the file is requested as lobby_7,
// the bundle name and version joined. The peer holds back everything from byte 32768 on, which
// freezes the download after two ranges.
TEST_F(Assets, ModuleDownloadsInRangesIsCachedAndRegistered)
{
    assetList(lobbyList());
    BVPeerBundles::Bundle b{"lobby", 7, 40000};
    BVPeerBundles::serve(*peer, "/bundles.xml", "/content", {R"(v="2.4" lobby="7")"}, {b});
    BVPeerBundles::serveFile(*peer, "/content/android/lobby_7", BVPeerBundles::document(b), 32 * 1024);
    ASSERT_TRUE(initialised());
    EXPECT_TRUE(storage->hasAvailableAsset("BVSLobby2", "scene"));
    EXPECT_FALSE(storage->hasCachedScene("BVSLobby2"));

    storage->downloadScene("BVSLobby2");
    EXPECT_EQ(storage->progress(), "0");
    // Two of three ranges in: the progress the downloading screen shows is real.
    ASSERT_TRUE(until([&] { return peer->heldCount() == 1; }));
    // 32768 of about 40000 bytes is 81 percent, rounded down. This is a separate wait because the
    // held request can reach the peer before the client has counted the second range.
    ASSERT_TRUE(until([&] { return storage->progress() == std::optional<std::string>("81"); }))
        << storage->progress().value_or("none");
    EXPECT_EQ(listener->count(BVAssetStorage::eventLoad), 0u);
    peer->release();
    ASSERT_TRUE(loaded());
    auto* got = listener->last(BVAssetStorage::eventLoad);
    EXPECT_EQ(got->error, 0);
    // The event names the bundle, not the scene that was asked for.
    EXPECT_EQ(got->text, "lobby");
    // 40 KB in ranges of 16 KB: three requests, and progress went through the middle.
    EXPECT_EQ(bundleRequests("/content/android/lobby_7"), 3u);
    EXPECT_TRUE(logged("download 81%"));
    EXPECT_NE(storage->getAsset("lobbyModule"), nullptr);
    // The scene is found by its lower-case name, so the lookup ignores case.
    EXPECT_TRUE(BVVPrefabStorage::getInstance()->scene("bvslobby2"));
    EXPECT_TRUE(storage->hasCachedScene("BVSLobby2"));

    // A new run takes it from the cache.
    listener->got.clear();
    // initialised() builds a new storage over the same cache. Without the clear above, both waits
    // would be met by the events of the first run.
    ASSERT_TRUE(initialised());
    storage->downloadScene("BVSLobby2");
    ASSERT_TRUE(loaded());
    EXPECT_EQ(listener->last(BVAssetStorage::eventLoad)->error, 0);
    // Still three requests, so the second run fetched nothing from the peer.
    EXPECT_EQ(bundleRequests("/content/android/lobby_7"), 3u);
}

// Each case breaks one thing only. For the wrong version and the wrong name the listed size is
// taken from the served document, so the size matches and cannot be the cause of the refusal; in
// the size case the list says 5 bytes too many.
TEST_F(Assets, BundleThatDoesNotMatchItsListIsRefusedAfterBoundedRetries)
{
    struct Case {
        const char* why;
        BVPeerBundles::Bundle served;
        std::string listSize;
    };
    BVPeerBundles::Bundle right{"lobby", 7, 100};
    BVPeerBundles::Bundle wrongVersion{"lobby", 8, 100};
    for (auto c : std::initializer_list<Case>{
             {"version", wrongVersion, std::to_string(BVPeerBundles::document(wrongVersion).size())},
             {"size", right, std::to_string(BVPeerBundles::document(right).size() + 5)},
             {"name", {"other", 7, 100}, std::to_string(BVPeerBundles::document({"other", 7, 100}).size())},
         }) {
        listener->got.clear();
        assetList(lobbyList());
        peer->answer("/bundles.xml", BVPeer::Answer::of(200, R"(<bundles><android><e v="2.5" lobby="7"/></android>)"
                                                             R"(<sizes lobby_7=")" + c.listSize + R"("/></bundles>)"));
        BVPeerBundles::serveFile(*peer, "/content/android/lobby_7", BVPeerBundles::document(c.served));
        // The peer keeps its request log through the loop, so each case counts from here.
        size_t before = bundleRequests("/content/android/lobby_7");
        ASSERT_TRUE(initialised()) << c.why;
        storage->downloadScene("BVSLobby2");
        ASSERT_TRUE(loaded()) << c.why;
        EXPECT_EQ(listener->last(BVAssetStorage::eventLoad)->error, 1) << c.why;
        // The first attempt plus the retries. A document this small fits in one range, so an
        // attempt is one request.
        EXPECT_EQ(bundleRequests("/content/android/lobby_7") - before, 1u + BVAssetStorage::kRetries) << c.why;
        EXPECT_EQ(storage->getAsset("lobbyModule"), nullptr) << c.why;
        EXPECT_FALSE(storage->hasCachedScene("BVSLobby2")) << c.why;
        // After giving up, the storage holds no request.
        EXPECT_EQ(storage->m_request, nullptr) << c.why;
    }
}

TEST_F(Assets, FailedTransferIsRetriedThenSucceeds)
{
    assetList(lobbyList());
    BVPeerBundles::Bundle b{"lobby", 7, 10};
    BVPeerBundles::serve(*peer, "/bundles.xml", "/content", {R"(v="2.5" lobby="7")"}, {});
    // Shared between the test and the handler stored in the peer, and atomic because the handler
    // may run on another thread.
    auto calls = std::make_shared<std::atomic<int>>(0);
    peer->handle("/content/android/lobby_7", [calls, doc = BVPeerBundles::document(b)](const BVPeer::Request&) {
        return ++*calls == 1 ? BVPeer::Answer::of(503, "busy") : BVPeer::Answer::of(200, doc);
    });
    ASSERT_TRUE(initialised());
    storage->downloadScene("BVSLobby2");
    ASSERT_TRUE(loaded());
    EXPECT_EQ(listener->last(BVAssetStorage::eventLoad)->error, 0);
    // One refused and one good transfer: the retry stopped as soon as it succeeded.
    EXPECT_EQ(calls->load(), 2);
}

// The game's bundle lists modules as dependencies, and each module is traced to the bundle that
// holds it: lobbyModule to "lobby", cardsModule to "cards". One downloadGame call therefore brings
// in three bundles.
TEST_F(Assets, GameWaitsForItsMissingModulesAndEndsWithOneLoadEvent)
{
    assetList(lobbyList() + R"(<cards BVSCards="Scene" cardsModule="Module"/>)"
                            R"(<durak durak2_podkidnoy="Game"><dependencies lobbyModule="" cardsModule=""/></durak>)"
                            R"(<lobbymod lobbyModule="Module"/>)");
    // The lobby module is named by its own bundle "lobby" here.
    assetList(R"(<lobby BVSLobby2="Scene" lobbyModule="Module"/><cards BVSCards="Scene" cardsModule="Module"/>)"
              R"(<durak durak2_podkidnoy="Game"><dependencies lobbyModule="" cardsModule=""/></durak>)");
    BVPeerBundles::serve(*peer, "/bundles.xml", "/content", {R"(v="2.5" lobby="1" cards="2" durak="3")"},
                         {{"lobby", 1}, {"cards", 2}, {"durak", 3}});
    ASSERT_TRUE(initialised());
    storage->downloadGame("durak2_podkidnoy");
    ASSERT_TRUE(until([&] { return storage->getAsset("durakModule") != nullptr; }));
    // Extra frames let the load event reach the listener, and would also show a surplus one for a
    // dependency.
    probe.step(2, 50);
    EXPECT_EQ(listener->count(BVAssetStorage::eventLoad), 1u);
    EXPECT_EQ(listener->last(BVAssetStorage::eventLoad)->text, "durak");
    EXPECT_NE(storage->getAsset("lobbyModule"), nullptr);
    EXPECT_NE(storage->getAsset("cardsModule"), nullptr);
    EXPECT_TRUE(storage->m_downloadQueue.empty());
}

// The size arrives as an event with the number as text. It is the size of the whole bundle
// document, not of its 500-byte content.
TEST_F(Assets, SizeComesFromTheBundleList)
{
    assetList(lobbyList());
    BVPeerBundles::Bundle b{"lobby", 7, 500};
    BVPeerBundles::serve(*peer, "/bundles.xml", "/content", {R"(v="2.5" lobby="7")"}, {b});
    ASSERT_TRUE(initialised());
    storage->getSizeScene("BVSLobby2");
    ASSERT_TRUE(until([&] { return listener->count(BVAssetStorage::eventSize) > 0; }));
    EXPECT_EQ(listener->last(BVAssetStorage::eventSize)->text, std::to_string(BVPeerBundles::document(b).size()));
}

// Bundle names become part of cache paths, so a name with "../" in it is turned down.
TEST_F(Assets, BundleNameThatCouldLeaveTheCacheIsRefused)
{
    assetList(lobbyList());
    BVPeerBundles::serve(*peer, "/bundles.xml", "/content", {R"(v="2.5")"}, {});
    ASSERT_TRUE(initialised());
    storage->downloadSpritePack("../../etc");
    // No frame has run since the call, so the refusal is reported before downloadSpritePack
    // returns.
    ASSERT_EQ(listener->count(BVAssetStorage::eventLoad), 1u);
    EXPECT_EQ(listener->last(BVAssetStorage::eventLoad)->error, 1);
    EXPECT_FALSE(storage->hasCachedSpritePack("../../etc"));
}
