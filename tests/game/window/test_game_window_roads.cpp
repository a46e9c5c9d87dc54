// The roads into the game screen against the scripted service on loopback: each table wish
// sends exactly its lobby request and ends seated at the table the service hands out; a table
// location creates the game without a request; refused requests unwind to the screen the user
// came from with the error screen; handles that cannot be played never make a window.

#include "tests/game/window/BVGameWindowFixture.h"

#include "core/BVData.h"
#include "lobby/rooms/BVTablePassword.h"
#include "model/settings/BVMConvention.h"
#include "game/window/BVSGame.h"
#include "model/tables/BVMTable.h"
#include "ui/navigation/BVVNavigator.h"

#include <gtest/gtest.h>

using BV::Test::BVPackPeer;
using BV::Test::BVPackPeerTableJoin;
using BV::Test::GameWindowClient;

namespace {

// Checks how the context given to the game screen turns into traffic with the service and into a
// stack of screens. A test starts a signed-in client, with the service's answers prepared where it
// needs them, opens the screen with a table or a location text, and waits with until(), since the
// answers come over a real connection. It then looks at the commands the service received, which
// sentTable() parses, and compares the stack with the one noted before the opening. A lobby answer
// only hands out a table; being seated also needs the table's handshake, which is refused without
// a recorded join.
BV::Common::BVDataPtr sentTable(const BVPackPeer::Command& c)
{
    auto cmd = BV::Common::BVData::bvDataFromString(c.text);
    // Null for text that does not parse as well as for a command without a table.
    return cmd ? cmd->node("table") : nullptr;
}

} // namespace

// The wish is read off the table: an id above zero joins that table, `quick` asks for a suitable
// one, and neither creates a new one. `watch` does not change which request is sent, only an
// attribute of the join.
TEST(GameWindowRoad, EachTableWishSendsItsOneRequestAndSeatsTheUser)
{
    struct Case {
        int32_t id;
        bool quick;
        bool watch;
        const char* path;
        const char* watchAttr; // of a join
    };
    for (const Case& c : std::initializer_list<Case>{{7, false, false, "/lobby/table_join", "no"},
                                                     {7, false, true, "/lobby/table_join", "yes"},
                                                     {0, true, false, "/lobby/table_quick", nullptr},
                                                     {0, false, false, "/lobby/table_create", nullptr}}) {
        SCOPED_TRACE(c.path + std::string(c.watch ? " watch" : ""));
        GameWindowClient w;
        // Quick play and create name no table, so the service has to be told beforehand which one
        // to hand out.
        w.joins.setQuick(GameWindowClient::kRoom, 8);
        w.joins.setCreate(GameWindowClient::kRoom, 8);
        ASSERT_TRUE(w.signIn());
        w.open(GameWindowClient::table(c.id, c.quick, c.watch));
        ASSERT_TRUE(w.until([&] { return w.seated(); })) << "on top: " << w.topName();
        // A join ends at the table asked for (7), the other two requests at the service's choice
        // (8).
        const int32_t at = c.id > 0 ? c.id : 8;
        EXPECT_EQ(w.adapter()->tableId(), at);
        EXPECT_TRUE(w.joins.joined(GameWindowClient::tablePath(at)));
        for (const char* p : {"/lobby/table_join", "/lobby/table_quick", "/lobby/table_create"}) {
            // 1 where p is the case's own path and 0 elsewhere, so a repeated request fails as
            // surely as one of the wrong kind.
            EXPECT_EQ(w.sent(p), std::string(p) == c.path ? 1u : 0u) << p;
        }
        auto sent = sentTable(w.service.commands(c.path).front());
        ASSERT_TRUE(sent);
        EXPECT_EQ(sent->attrStr("handle").value_or(""), GameWindowClient::kHandle);
        EXPECT_EQ(sent->attrInt("room"), 1);
        EXPECT_TRUE(sent->isAttr("version"));
        // The tables used here are open ones, so no key may be sent.
        EXPECT_FALSE(sent->isAttr("key"));
        // A null watchAttr marks the requests that name no table; those must not carry an id, not
        // even the 0 of the wish.
        if (c.watchAttr) {
            EXPECT_EQ(sent->attrInt("id"), c.id);
            EXPECT_EQ(sent->attrStr("watch").value_or(""), c.watchAttr);
        } else {
            EXPECT_FALSE(sent->isAttr("id"));
        }
        if (c.quick) {
            EXPECT_TRUE(sent->isNode("conditions"));
        }
        // For quick play and create the wish's id of 0 must have given way to the id from the
        // answer.
        EXPECT_EQ(w.client.with([] { return BV::Game::BVVGameWindow::table()->id(); }), at);
    }
}

// The convention holds both the settings and the filters, and the request must separate them. The
// filters become attributes of `conditions`, so places is "2,3" there and not the settings' "2".
// The settings go into a nested `convention` without the filters and without betMax, while deck
// shows that an ordinary setting survives.
TEST(GameWindowRoad, QuickPlaySendsTheFiltersAsConditionsAndTheSettingsWithoutThem)
{
    GameWindowClient w;
    w.joins.setQuick(GameWindowClient::kRoom, 8);
    ASSERT_TRUE(w.signIn());
    auto t = GameWindowClient::table(0, true);
    w.client.with([&] {
        t->convention()->setXml(BV::Common::BVData::bvDataFromString(
            "<convention places=\"2\" betMax=\"500\" deck=\"1\"><filters places=\"2,3\" bet=\"100\"/></convention>"));
    });
    w.open(t);
    ASSERT_TRUE(w.until([&] { return w.seated(); })) << "on top: " << w.topName();
    auto sent = sentTable(w.service.commands("/lobby/table_quick").front());
    ASSERT_TRUE(sent && sent->node("conditions"));
    auto conditions = sent->node("conditions");
    EXPECT_FALSE(conditions->isAttr("id"));
    EXPECT_EQ(conditions->attrStr("places").value_or(""), "2,3");
    EXPECT_EQ(conditions->attrStr("bet").value_or(""), "100");
    auto convention = conditions->node("convention");
    ASSERT_TRUE(convention);
    EXPECT_FALSE(convention->isNode("filters"));
    EXPECT_FALSE(convention->isAttr("betMax"));
    EXPECT_EQ(convention->attrStr("deck").value_or(""), "1");
}

TEST(GameWindowRoad, ATableLocationCreatesTheGameWithoutALobbyRequest)
{
    GameWindowClient w;
    // The server seated the user there itself (a logon answer names the table).
    w.joins.admit(GameWindowClient::tablePath(8));
    ASSERT_TRUE(w.signIn());
    // The context is the text "/durak2_podkidnoy/1/8" instead of a table; its last part is the
    // table's id.
    w.open(BV::Views::navigatorText(GameWindowClient::tablePath(8)));
    ASSERT_TRUE(w.until([&] { return w.seated(); })) << "on top: " << w.topName();
    EXPECT_EQ(w.adapter()->tableId(), 8);
    for (const char* p : {"/lobby/table_join", "/lobby/table_quick", "/lobby/table_create"}) {
        EXPECT_EQ(w.sent(p), 0u) << p;
    }
}

TEST(GameWindowRoad, TheServiceRefusesTheHandshakeOfATableNotJoined)
{
    // No admit() here, unlike the test above, so the service has no join on record for table 8
    // when the handshake comes.
    GameWindowClient w;
    ASSERT_TRUE(w.signIn());
    const std::string ready = GameWindowClient::tablePath(8) + "/client_ready";
    w.open(BV::Views::navigatorText(GameWindowClient::tablePath(8)));
    // The handshake is counted before its refusal is back. Without the wait for rest that follows,
    // the user would be unseated merely because the answer was pending, and the checks would prove
    // nothing.
    ASSERT_TRUE(w.until([&] { return w.sent(ready) == 1; }));
    ASSERT_TRUE(w.atRest()); // the refusal is in
    EXPECT_FALSE(w.seated());
    EXPECT_FALSE(w.joins.joined(GameWindowClient::tablePath(8)));
}

TEST(GameWindowRoad, ARefusedRequestUnwindsToWhereTheUserCameFromWithItsCode)
{
    struct Case {
        int32_t id;
        bool quick;
        const char* failing;
        int64_t code;
    };
    // The service refuses with the same 3 in each case; the code shown depends on the request that
    // failed.
    for (const Case& c : std::initializer_list<Case>{{7, false, "/lobby/table_join", 20002},
                                                     {0, true, "/lobby/table_quick", 101128},
                                                     {0, false, "/lobby/table_create", 20001}}) {
        SCOPED_TRACE(c.failing);
        GameWindowClient w;
        w.service.respond(c.failing, BVPackPeer::refuse(3));
        ASSERT_TRUE(w.signIn());
        auto below = w.stack();
        w.open(GameWindowClient::table(c.id, c.quick));
        ASSERT_TRUE(w.until([&] { return w.errorOnTop() != 0 && w.nav()->noAnimPlaying(); }))
            << "on top: " << w.topName();
        EXPECT_EQ(w.errorOnTop(), c.code);
        // The game screen must have left the stack: only the error screen may lie over what was
        // there before.
        below.push_back("BVSError");
        EXPECT_EQ(w.stack(), below);
        // No table was joined, so there is none to leave.
        EXPECT_EQ(w.sent("/lobby/table_leave"), 0u);
    }
}

TEST(GameWindowRoad, APrivateJoinCarriesTheKeyThatNeverReachesTheLog)
{
    GameWindowClient w;
    ASSERT_TRUE(w.signIn());
    // The password screen is where a private table's road comes from.
    auto t = GameWindowClient::table(9);
    t->m_private = true;
    // The password is set as typed; the join sends it url-encoded, where '#' becomes %23, which
    // gives kKey.
    BV::Lobby::BVTablePassword::set(*t, "Secret#42");
    w.client.with([&] { w.nav()->gotoScene("BVSTablePassword", t); });
    ASSERT_TRUE(w.until([&] { return w.topName() == "BVSTablePassword" && w.nav()->noAnimPlaying(); }));
    w.open(t);
    ASSERT_TRUE(w.until([&] { return w.seated(); })) << "on top: " << w.topName();
    auto sent = sentTable(w.service.commands("/lobby/table_join").front());
    EXPECT_EQ(sent->attrStr("key").value_or(""), GameWindowClient::kKey);
    // The session logs its packs: the join's own pack is among the lines searched.
    EXPECT_TRUE(w.client.logged("table_join"));
    for (const auto& line : w.client.logs()) {
        EXPECT_EQ(line.find(GameWindowClient::kKey), std::string::npos) << line;
        // The plain word begins both the typed and the encoded form, so this also catches a line
        // that holds only part of the key.
        EXPECT_EQ(line.find("Secret"), std::string::npos) << line;
    }

    // A wrong key is refused and the user is back on the password screen with the error.
    GameWindowClient other;
    ASSERT_TRUE(other.signIn());
    auto wrong = GameWindowClient::table(9);
    BV::Lobby::BVTablePassword::set(*wrong, "guess");
    other.client.with([&] { other.nav()->gotoScene("BVSTablePassword", wrong); });
    ASSERT_TRUE(other.until([&] { return other.topName() == "BVSTablePassword" && other.nav()->noAnimPlaying(); }));
    other.open(wrong);
    ASSERT_TRUE(other.until([&] { return other.errorOnTop() != 0 && other.nav()->noAnimPlaying(); }));
    // The same code as for the refused join of table 7 above.
    EXPECT_EQ(other.errorOnTop(), 20002);
    auto names = other.stack();
    // size() is unsigned, so with fewer than two entries the index below would wrap. The error
    // screen is the last entry, and the screen the user came from is the one before it.
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(names[names.size() - 2], "BVSTablePassword");
}

TEST(GameWindowRoad, HandlesThatCannotBePlayedMakeNoWindow)
{
    GameWindowClient w;
    ASSERT_TRUE(w.signIn());
    const auto lobby = w.stack();

    // A handle the system does not know: the not-available screen instead of the game.
    auto unknown = std::make_shared<BV::Models::BVMTable>("chess960", 1, 4);
    w.open(unknown);
    ASSERT_TRUE(w.until([&] { return w.topName() == "BVSNotAvailable" && w.nav()->noAnimPlaying(); }));
    auto expect = lobby;
    expect.push_back("BVSNotAvailable");
    EXPECT_EQ(w.stack(), expect);
    // Back to the lobby first, so that the second half starts from the same stack and can be
    // compared with it.
    w.client.with([&] { w.nav()->sceneBack(true); });
    ASSERT_TRUE(w.until([&] { return w.stack() == lobby; }));

    // A known game this build does not carry: the lobby hears of the return, the user is back.
    w.open(std::make_shared<BV::Models::BVMTable>("bura", 1, 4));
    // The request and the restored stack are waited for together, as the test relies on no order
    // between them.
    ASSERT_TRUE(w.until([&] { return w.sent("/lobby/lobby_return") == 1 && w.stack() == lobby; }));
    auto room = BV::Common::BVData::bvDataFromString(w.service.commands("/lobby/lobby_return").front().text);
    ASSERT_TRUE(room && room->node("room"));
    EXPECT_EQ(room->node("room")->attrStr("currency").value_or(""), "all");
    EXPECT_EQ(room->node("room")->attrStr("type").value_or(""), "all");
}

TEST(GameWindowRoad, TheBackKeyDoesNothingWhileNoWindowExists)
{
    for (bool withContext : {true, false}) {
        SCOPED_TRACE(withContext ? "unknown game" : "no table");
        GameWindowClient w;
        ASSERT_TRUE(w.signIn());
        const auto lobby = w.stack();
        // Everything here happens in one go, with no frames run in between: the game screen is
        // caught while it is still the last scene, before the not-available screen takes its
        // place.
        w.client.with([&] {
            w.nav()->gotoScene("BVSGame", withContext ? std::make_shared<BV::Models::BVMTable>("chess960", 1, 4)
                                                      : nullptr);
            auto* game = dynamic_cast<BV::Game::BVSGame*>(w.nav()->LastSceneInStack());
            // In a lambda a fatal assertion ends only the lambda, which is enough to keep a null
            // pointer from being used below.
            ASSERT_TRUE(game);
            EXPECT_FALSE(game->gameWindow());
            game->onHardBackButtonPress();
            game->onNavbarBackButtonPress();
        });
        // The back presses must not have taken a screen away or stopped the redirect: exactly one
        // screen lies over the lobby afterwards.
        ASSERT_TRUE(w.until([&] { return w.topName() == "BVSNotAvailable" && w.nav()->noAnimPlaying(); }));
        auto expect = lobby;
        expect.push_back("BVSNotAvailable");
        EXPECT_EQ(w.stack(), expect);
    }
}

TEST(GameWindowRoad, LocationsOfTheWrongShapeLeaveTheUserOnAWorkingScreen)
{
    // A table location has three parts: handle, room and table id. The first text has two, the
    // second four, and the last is no path at all.
    for (const char* location : {"/durak2_podkidnoy/1", "/durak2_podkidnoy/1/7/2", "no table"}) {
        SCOPED_TRACE(location);
        GameWindowClient w;
        ASSERT_TRUE(w.signIn());
        const auto lobby = w.stack();
        w.open(BV::Views::navigatorText(location));
        ASSERT_TRUE(w.until([&] { return w.topName() == "BVSNotAvailable" && w.nav()->noAnimPlaying(); }))
            << "on top: " << w.topName();
        EXPECT_TRUE(w.client.logged("names no table"));
        for (const char* p : {"/lobby/table_join", "/lobby/table_quick", "/lobby/table_create"}) {
            EXPECT_EQ(w.sent(p), 0u) << p;
        }
        // The user must not be stuck: one step back gives the lobby's stack as it was.
        w.client.with([&] { w.nav()->sceneBack(true); });
        EXPECT_TRUE(w.until([&] { return w.stack() == lobby; }));
    }
}

TEST(GameWindowRoad, BadTableAnswersAreLoggedAndTheUserIsBackWhereTheyCameFrom)
{
    struct Case {
        const char* path;
        int32_t id;
        bool quick;
        const char* answer; // inside the ok element
        int64_t code;
    };
    // Each answer is an ok that names no usable table: another id than the 7 asked for, a negative
    // id, no id, no table at all, and an id far above 2147483647, the largest int32_t.
    for (const Case& c : std::initializer_list<Case>{
             {"/lobby/table_join", 7, false, "<table id=\"99\" room=\"1\" handle=\"durak2_podkidnoy\"/>", 20002},
             {"/lobby/table_quick", 0, true, "<table id=\"-3\"/>", 101128},
             {"/lobby/table_quick", 0, true, "<table room=\"1\"/>", 101128},
             {"/lobby/table_create", 0, false, "", 20001},
             {"/lobby/table_create", 0, false, "<table id=\"99999999999999\"/>", 20001}}) {
        SCOPED_TRACE(std::string(c.path) + " " + c.answer);
        GameWindowClient w;
        const std::string inner = c.answer;
        // The reply is built anew for each command, because ok() takes the command it answers.
        w.service.respond(c.path, [inner](const BVPackPeer::Command& cmd) { return BVPackPeer::ok(cmd, inner); });
        ASSERT_TRUE(w.signIn());
        w.open(GameWindowClient::table(c.id, c.quick));
        ASSERT_TRUE(w.until([&] { return w.errorOnTop() != 0 && w.nav()->noAnimPlaying(); }))
            << "on top: " << w.topName();
        // These are the codes of the refused requests above: a broken answer ends like a refusal,
        // and only the log tells the two apart.
        EXPECT_EQ(w.errorOnTop(), c.code);
        EXPECT_TRUE(w.client.logged("the answer"));
        w.client.with([&] { w.nav()->sceneBack(true); });
        EXPECT_TRUE(w.until([&] { return w.topName() == "BVSLobby" && w.nav()->noAnimPlaying(); }));
    }
}
