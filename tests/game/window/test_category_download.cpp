// A game that is not in the build, from the lobby's category screen: its bundle's size is
// asked, a phone asks "Download 12,34 MB?", a desktop and a cached bundle do not ask; the
// downloading screen shows until the bundle is loaded, then the game's room opens.

#include "tests/game/window/BVGameWindowFixture.h"

#include "core/BVEvent.h"
#include "core/BVObject.h"
#include "lobby/rooms/BVSCategory.h"
#include "lobby/rooms/BVSLobby.h"
#include "model/tables/BVMRoom.h"
#include "ui/modals/BVVModalManager.h"
#include "ui/modals/BVVModalYesNo.h"
#include "ui/templates/BVVPrefabStorage.h"
#include "ui/templates/BVVGameStorage.h"

#include <gtest/gtest.h>

using BV::Lobby::BVSCategory;
using BV::Test::GameWindowClient;

namespace {

// Drives the category screen's download steps with the asset storage replaced by hooks worked by
// hand, so no bundle is really fetched. The constructor signs in and swaps the lobby source's
// hooks for lambdas that record a call or read the `cached` and `pc` flags; a test sets these
// flags before start(). From there control goes back and forth: the screen calls a hook, the test
// answers with storageSends(), and until() runs frames until the screen has reacted. The phone
// test also registers the game before it reports the bundle as loaded.
struct DownloadClient : GameWindowClient {
    std::vector<std::string> asked, downloaded;
    bool cached = false, pc = false;
    std::shared_ptr<BV::Common::BVObject> sender;
    bool ready = false;

    DownloadClient()
    {
        // A fatal gtest assertion cannot be used in a constructor, so the result is kept for the
        // test to assert.
        ready = signIn();
        client.with([&] {
            auto source = BV::Lobby::BVLobbySource::current();
            source->hasCachedGame = [this](const std::string&) { return cached; };
            source->getSizeGame = [this](const std::string& h) { asked.push_back(h); };
            source->downloadGame = [this](const std::string& h) { downloaded.push_back(h); };
            source->isPc = [this] { return pc; };
            sender = std::make_shared<BV::Common::BVObject>("AssetStorageStandIn");
            sender->create();
        });
    }
    BVSCategory* category() { return dynamic_cast<BVSCategory*>(top()); }
    void start()
    {
        client.with([&] {
            auto* c = category();
            // downloadGame() takes no arguments: the room tells it which game to ask for, so it is
            // set first.
            c->m_downloadRoom = std::make_shared<BV::Models::BVMRoom>(1, "nardid");
            c->downloadGame();
        });
    }
    // What the asset storage sends when its query or download ends.
    void storageSends(const char* name, const std::string& text)
    {
        client.with([&] { sender->eventDelay(name, BV::Views::BVVModalText::make(text)); });
    }
    std::shared_ptr<BV::Views::BVVModalYesNo> question()
    {
        // Null without a manager or an open question, so until() can poll it before the question
        // exists.
        return client.with([] {
            auto m = BV::Views::BVVModalManager::manager();
            return m ? m->modalGet<BV::Views::BVVModalYesNo>() : nullptr;
        });
    }
};

} // namespace

TEST(CategoryDownload, APhoneAsksWithTheSizeThenDownloadsAndOpensTheRoom)
{
    DownloadClient d;
    ASSERT_TRUE(d.ready);
    const auto lobby = d.stack();
    d.start();
    EXPECT_EQ(d.asked, (std::vector<std::string>{"nardid"}));
    EXPECT_TRUE(d.downloaded.empty());
    // The size travels as text, in bytes: 12345678 is 12 whole millions and 34 hundredths, hence
    // "12,34 MB?".
    d.storageSends(BVSCategory::eventAssetSize, "12345678");
    ASSERT_TRUE(d.until([&] { return d.question() != nullptr; }));
    auto ask = d.question();
    EXPECT_EQ(d.client.with([&] { return ask->titleLabel ? ask->titleLabel->text() : std::string(); }),
              d.client.with([&] { return d.category()->localizable("enter.download", "Download "); }) + "12,34 MB?");
    EXPECT_TRUE(d.downloaded.empty());
    d.client.with([&] { ask->onYesPress(); });
    ASSERT_TRUE(d.until([&] { return d.topName() == "BVSDownloading" && d.nav()->noAnimPlaying(); })) << d.topName();
    EXPECT_EQ(d.downloaded, (std::vector<std::string>{"nardid"}));
    // The loaded bundle brings the game.
    d.client.with([] {
        auto storage = BV::Views::BVVGameStorage::getInstance();
        auto game = std::make_shared<BV::Views::BVGame>();
        game->gameName = "nardid";
        storage->games.push_back(game);
        storage->m_games.reset();
        storage->create();
    });
    d.storageSends(BVSCategory::eventAssetLoad, "");
    ASSERT_TRUE(d.until([&] { return d.topName() == "BVSRoom" && d.nav()->noAnimPlaying(); })) << d.topName();
    // The downloading screen must be gone from the stack, not merely covered by the room.
    auto expect = lobby;
    expect.push_back("BVSRoom");
    EXPECT_EQ(d.stack(), expect);
}

TEST(CategoryDownload, ADesktopOrACachedBundleDoesNotAsk)
{
    for (bool cached : {false, true}) {
        SCOPED_TRACE(cached ? "cached" : "desktop");
        DownloadClient d;
        ASSERT_TRUE(d.ready);
        // One exemption at a time: the first pass is a desktop without the bundle, the second a
        // phone that has it.
        d.pc = !cached;
        d.cached = cached;
        d.start();
        if (!cached) {
            EXPECT_EQ(d.asked.size(), 1u);
            d.storageSends(BVSCategory::eventAssetSize, "5000000");
        } else {
            EXPECT_TRUE(d.asked.empty());
        }
        ASSERT_TRUE(d.until([&] { return d.topName() == "BVSDownloading" && d.nav()->noAnimPlaying(); })) << d.topName();
        EXPECT_EQ(d.question(), nullptr);
        // The cached bundle goes through downloadGame once too; only the size query is skipped for
        // it.
        EXPECT_EQ(d.downloaded.size(), 1u);
    }
}

TEST(CategoryDownload, TheSizeQuestionShowsTwoDigitsOfHundredths)
{
    DownloadClient d;
    ASSERT_TRUE(d.ready);
    struct Case {
        int64_t bytes;
        const char* tail;
    };
    // The hundredths are cut, not rounded, and keep a leading zero: 999999 bytes is 0,99 and
    // 5012345 is 5,01. A negative size counts as zero.
    for (const Case& c : std::initializer_list<Case>{
             {12345678, "12,34 MB?"}, {5012345, "5,01 MB?"}, {999999, "0,99 MB?"}, {0, "0,00 MB?"}, {-4, "0,00 MB?"}}) {
        auto text = d.client.with([&] { return d.category()->downloadQuestion(c.bytes); });
        // Guards the subtraction below: with a shorter text the unsigned difference would wrap and
        // substr would throw.
        ASSERT_GE(text.size(), std::string(c.tail).size());
        EXPECT_EQ(text.substr(text.size() - std::string(c.tail).size()), c.tail) << c.bytes;
    }
}
