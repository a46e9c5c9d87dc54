// The life of a table in the game window against the scripted service on loopback: the back
// button leaves it with one leave request and one step back; a drop by the server steps back
// without a message; another screen over the game keeps its adapter; sleep and wake keep the
// window and run the handshake again; a better table replaces the adapter without leaving.

#include "tests/game/window/BVGameWindowFixture.h"

#include "core/BVData.h"
#include "model/tables/BVMTable.h"
#include "platform/scene/BVNode.h"
#include "platform/scene/BVSceneProbe.h"
#include "ui/modals/BVVModalManager.h"

#include <gtest/gtest.h>

using BV::Test::BVPackPeer;
using BV::Test::GameWindowClient;

namespace {

// Signed in, with the user seated at table 7 by a join.
struct SeatedClient : GameWindowClient {
    std::vector<std::string> lobby;
    bool ready = false;
    SeatedClient()
    {
        if (!signIn())
            return;
        lobby = stack();
        open(table(7));
        ready = until([&] { return seated() && nav()->noAnimPlaying(); });
    }

    // The window's back button that shows, as a finger presses it.
    bool pressBack()
    {
        return client.with([&] {
            auto w = window();
            BV::Platform::BVNodePtr found;
            w->node()->visit(false, [&](const BV::Platform::BVNode& n) {
                if (!found && n.name() == "BackButton" && n.activeInHierarchy())
                    found = n.parent() ? n.parent()->find("BackButton") : nullptr;
                return !found;
            });
            BV::Platform::BVSceneProbe probe(client.scene());
            return found && probe.press(found);
        });
    }
};

BV::Common::BVDataPtr sentTable(const BVPackPeer::Command& c)
{
    auto cmd = BV::Common::BVData::bvDataFromString(c.text);
    return cmd ? cmd->node("table") : nullptr;
}

} // namespace

TEST(GameWindowTable, TheBackButtonLeavesTheTableOnceAndStepsBackOnce)
{
    SeatedClient w;
    ASSERT_TRUE(w.ready) << "on top: " << w.topName();
    ASSERT_TRUE(w.pressBack());
    ASSERT_TRUE(w.until([&] { return w.stack() == w.lobby && w.nav()->noAnimPlaying(); })) << w.topName();
    ASSERT_TRUE(w.until([&] { return !w.joins.joined(GameWindowClient::tablePath(7)); }));
    ASSERT_TRUE(w.atRest());
    // The screen the user is back on takes the back key again.
    EXPECT_TRUE(w.client.with([&] { return w.nav()->canPressBack(); }));
    EXPECT_EQ(w.client.with([] { return BV::Views::BVVModalManager::manager()->modalWaitCount(); }), 0);
    ASSERT_EQ(w.sent("/lobby/table_leave"), 1u);
    auto t = sentTable(w.service.commands("/lobby/table_leave").front());
    EXPECT_EQ(t->attrInt("id"), 7);
    EXPECT_EQ(t->attrInt("room"), 1);
    EXPECT_EQ(t->attrStr("handle").value_or(""), GameWindowClient::kHandle);
    EXPECT_EQ(t->attrStr("return").value_or(""), "1");
    EXPECT_EQ(w.sent("/lobby/lobby_return"), 0u);
}

TEST(GameWindowTable, ADropByTheServerStepsBackOnceWithoutAMessage)
{
    SeatedClient w;
    ASSERT_TRUE(w.ready) << "on top: " << w.topName();
    ASSERT_TRUE(w.service.push("/lobby/table_drop", "<table id=\"7\"/>"));
    ASSERT_TRUE(w.until([&] { return w.stack() == w.lobby && w.nav()->noAnimPlaying(); })) << w.topName();
    ASSERT_TRUE(w.atRest());
    EXPECT_EQ(w.stack(), w.lobby);
    EXPECT_EQ(w.sent("/lobby/table_leave"), 0u);
    EXPECT_EQ(w.sent("/lobby/lobby_return"), 0u);
}

TEST(GameWindowTable, AScreenOverTheGameKeepsItsAdapterAndComingBackJoinsNothing)
{
    SeatedClient w;
    ASSERT_TRUE(w.ready) << "on top: " << w.topName();
    auto* screen = w.game();
    auto adapter = w.adapter();
    w.client.with([&] { w.nav()->gotoScene("BVSHelpTopic"); });
    ASSERT_TRUE(w.until([&] { return w.topName() == "BVSHelpTopic" && w.nav()->noAnimPlaying(); }));
    EXPECT_TRUE(adapter->isCreated());
    w.client.with([&] { w.nav()->sceneBack(true); });
    ASSERT_TRUE(w.until([&] { return w.game() == screen && w.nav()->noAnimPlaying(); }));
    EXPECT_EQ(w.adapter(), adapter);
    EXPECT_TRUE(w.seated());
    ASSERT_TRUE(w.atRest());
    EXPECT_EQ(w.sent("/lobby/table_join"), 1u);
    EXPECT_EQ(w.sent("/lobby/table_leave"), 0u);
}

TEST(GameWindowTable, SleepAndWakeKeepTheWindowAndRunTheHandshakeAgain)
{
    SeatedClient w;
    ASSERT_TRUE(w.ready) << "on top: " << w.topName();
    auto window = w.window();
    const std::string ready = GameWindowClient::tablePath(7) + "/client_ready";
    ASSERT_EQ(w.sent(ready), 1u);
    w.client.with([&] { w.game()->onSleepTry(); });
    EXPECT_TRUE(w.client.logged("rootSleep"));
    w.client.with([&] { w.game()->onWake(); });
    ASSERT_TRUE(w.until([&] { return w.sent(ready) == 2 && w.seated(); }));
    EXPECT_EQ(w.window(), window);
    EXPECT_EQ(w.sent("/lobby/table_join"), 1u);
}

TEST(GameWindowTable, ABetterTableReplacesTheAdapterAndJoinsTheNewTableLater)
{
    SeatedClient w;
    ASSERT_TRUE(w.ready) << "on top: " << w.topName();
    w.joins.setBest(GameWindowClient::kRoom, 8);
    auto old = w.adapter();
    w.client.with([&] { w.window()->goToBetterTable(BV::Common::BVData::bvData("conditions")); });
    ASSERT_TRUE(w.until([&] { return w.adapter() && w.adapter() != old; }));
    // The new table's game comes with the found event, 100 ms after the answer.
    EXPECT_FALSE(w.adapter()->isCreated());
    ASSERT_TRUE(w.until([&] { return w.seated(); }));
    EXPECT_EQ(w.adapter()->tableId(), 8);
    EXPECT_EQ(w.client.with([] { return BV::Game::BVVGameWindow::table()->id(); }), 8);
    EXPECT_TRUE(old->isDestroyed());
    // The old table is not left with the lobby: the server moves the user.
    EXPECT_EQ(w.sent("/lobby/table_leave"), 0u);
    auto t = sentTable(w.service.commands("/lobby/table_best").front());
    ASSERT_TRUE(t && t->node("conditions"));
    EXPECT_EQ(t->node("conditions")->attrInt("id"), 7);
}

TEST(GameWindowTable, ABetterTableSearchNamesTheFreePlaces)
{
    struct Case {
        int32_t free;
        const char* want;
    };
    SeatedClient w;
    ASSERT_TRUE(w.ready) << "on top: " << w.topName();
    // The service finds nothing better: the user stays.
    w.service.respond("/lobby/table_best", BVPackPeer::refuse(3));
    size_t n = 0;
    for (const Case& c : std::initializer_list<Case>{{3, "1,2,3"}, {1, "1"}, {0, "1"}}) {
        w.client.with([&] {
            BV::Game::BVVGameWindow::table()->m_placeFree = c.free;
            w.window()->goToBetterTable(BV::Common::BVData::bvData("conditions"));
        });
        ++n;
        ASSERT_TRUE(w.until([&] { return w.sent("/lobby/table_best") == n; }));
        auto t = sentTable(w.service.commands("/lobby/table_best").back());
        ASSERT_TRUE(t && t->node("conditions"));
        EXPECT_EQ(t->node("conditions")->attrStr("free").value_or(""), c.want) << c.free;
        EXPECT_EQ(t->node("conditions")->attrInt("places"), 2);
    }
    ASSERT_TRUE(w.atRest()); // the refusals are in
    EXPECT_TRUE(w.seated());
    EXPECT_EQ(w.adapter()->tableId(), 7);
}

TEST(GameWindowTable, ATableLeftIsJoinedAgainFromTheSameScreen)
{
    SeatedClient w;
    ASSERT_TRUE(w.ready) << "on top: " << w.topName();
    ASSERT_TRUE(w.pressBack());
    ASSERT_TRUE(w.until([&] { return w.stack() == w.lobby && w.nav()->noAnimPlaying(); })) << w.topName();
    ASSERT_TRUE(w.until([&] { return !w.joins.joined(GameWindowClient::tablePath(7)); }));
    w.open(GameWindowClient::table(7));
    ASSERT_TRUE(w.until([&] { return w.seated() && w.nav()->noAnimPlaying(); })) << "on top: " << w.topName();
    EXPECT_EQ(w.sent("/lobby/table_join"), 2u);
    ASSERT_TRUE(w.pressBack());
    ASSERT_TRUE(w.until([&] { return w.stack() == w.lobby && w.nav()->noAnimPlaying(); })) << w.topName();
    // The device back key works on the screens after the game as before it.
    w.client.with([&] { w.nav()->gotoScene("BVSHelpTopic"); });
    ASSERT_TRUE(w.until([&] { return w.topName() == "BVSHelpTopic" && w.nav()->noAnimPlaying(); }));
    w.run(700);
    w.client.with([&] { w.client.app()->onEscape(true, false); });
    EXPECT_TRUE(w.until([&] { return w.stack() == w.lobby && w.nav()->noAnimPlaying(); })) << w.topName();
}
