// The external adapter between the scripted main server and the scripted game node (its own
// WebSocket over TLS on loopback): the handshake across both, the node's game, its failures.
#include "core/BVRuntime.h"
#include "game/adapters/BVAdapterExternal.h"
#include "game/adapters/BVAdapterServices.h"
#include "game/adapters/node/BVExternalConnection.h"
#include "model/tables/BVMPlace.h"
#include "model/tables/BVMTable.h"
#include "tests/game/adapters/BVAdapterFixture.h"
#include "tests/support/BVPackPeerNode.h"
#include "tests/support/BVPeerNet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace BV::Test {
namespace {

using Game::BVAdapterExternal;

// Runs the external adapter against two scripted servers, the main one through m_table and m_peer
// and the game node through m_node, and checks which of them hears what and in which order. The
// handshake greets the node with /start before the main server gets /client_ready. A game then
// begins on the main server, which names the log id the client joins the node with; tests of a
// running game reach that point through playing(). Counts of recorded calls and node commands run
// from the start of a test, so a repeat is awaited as number 2.
BVPackPeerTable::Config diceTable()
{
    BVPackPeerTable::Config c;
    c.handle = "yahtzee";
    c.places = 2;
    c.gameId = 2;
    c.convention = "<convention bet=\"100\" private=\"0\" places=\"2\"/>";
    return c;
}

// Made before the fixture's sign-in, which needs the node's address.
struct NodeHolder {
    BVPackPeerNode m_nodePeer;
};

// NodeHolder comes first in the base list because bases are built in that order: the node must
// exist before AdapterTest is built with a callback that asks for its host.
class ExternalTest : public NodeHolder, public AdapterTest {
protected:
    // The locator names the node's host; the node is reached over TLS with the test CA.
    ExternalTest()
        : AdapterTest(diceTable(), false, [this](BVPackPeer& peer) {
              std::string body = peer.locatorOk();
              const std::string from = "nodejs=\"", self = "127.0.0.1:" + std::to_string(peer.peer().port());
              // Swaps the peer's own address for the node's in the nodejs attribute. If the text
              // were not found, replace would throw std::out_of_range rather than pass the body on
              // unchanged.
              body.replace(body.find(from + self), from.size() + self.size(), from + m_nodePeer.host());
              peer.locatorBody(body);
          })
    {
        auto services = Game::BVAdapterServices::current();
        services->nodeNetwork = BVPeerNet::service();
        services->showError = [this](const std::string& scene, int64_t code) {
            m_errors.push_back(scene + " " + std::to_string(code));
        };
        // Made again so that its connection reaches the node through the test network.
        m_core->destroy(true);
        m_core = std::make_shared<BVAdapterExternal>("yahtzee");
        // The default answer to the greeting; a test that wants another calls respond or hold on
        // /start before create().
        m_node.respond("/start", [](const BVPackPeerNode::Command&) { return std::string(); });
    }
    BVAdapterExternal& external() { return dynamic_cast<BVAdapterExternal&>(*m_core); }
    bool node(const std::string& suffix, size_t count = 1)
    {
        return pump([&] { return m_node.commands(suffix).size() >= count; });
    }
    // A node command, then the client reads until the controller heard `call` `count` times.
    bool nodePush(const std::string& suffix, const std::string& children, const std::string& call, size_t count)
    {
        return m_node.push(0, m_table->path() + suffix, children) && waitCall(call, count);
    }
    // Seated (any seat), the game offered, accepted, begun, the round begun on both servers.
    bool playing()
    {
        if (!create() || !waitCall("rootPlayerEnter") || !settle())
            return false;
        if (!m_table->gameOffer() || !waitCall("rootGameOffer"))
            return false;
        m_core->gameAccept();
        if (!settle() || !m_table->gameBegin() || !readThrough())
            return false;
        // The log id reaches the client in the main server's round_begin. /game_join is awaited
        // before the node begins the game, so the node has heard from the client by then.
        if (!m_table->push("/round_begin", "<users/><game state=\"round_run\"><external log_id=\"4242\"/></game>") ||
            !node("/game_join"))
            return false;
        return nodePush("/game_begin", "", "rootGameBegin", 1);
    }

    // A shorter name for the node of the base. It is bound after the bases are built, which is why
    // the locator callback uses m_nodePeer.
    BVPackPeerNode& m_node = m_nodePeer;
    std::vector<std::string> m_errors;
};

TEST_F(ExternalTest, ClientReadyWaitsForTheNodesGreeting)
{
    m_node.hold("/start");
    ASSERT_TRUE(create());
    ASSERT_TRUE(node("/start")) << log();
    // Gives the client the chance to send /client_ready too early; the zero below would mean
    // little without it.
    settle();
    EXPECT_EQ(sent("/client_ready"), 0u);
    const auto start = m_node.commands("/start").at(0);
    EXPECT_NE(start.text.find("session_key=\"" + BVPackPeer::key() + "\""), std::string::npos);
    ASSERT_TRUE(m_node.answer(start.id));
    ASSERT_TRUE(waitCall("rootPlayerEnter")) << log();
    EXPECT_EQ(sent("/client_ready"), 1u);
    EXPECT_EQ(sent("/context"), 1u); // the table has its settings: no creator road
    EXPECT_EQ(log().find(BVPackPeer::key()), std::string::npos);
}

TEST_F(ExternalTest, AClosingGreetingShowsItsMessageAndDropsTheTableLater)
{
    m_node.respond("/start", [](const BVPackPeerNode::Command&) {
        return std::string("<message msg_en=\"Closed\" title_en=\"Node\" msg_ru=\"x\" title_ru=\"y\" stop=\"1\"/>");
    });
    ASSERT_TRUE(create());
    ASSERT_TRUE(waitCall("rootGameMessage"));
    // The message holds two languages; the English text and title are the ones handed on.
    EXPECT_EQ(m_game->named("rootGameMessage").at(0), "rootGameMessage Closed|Node|0");
    EXPECT_EQ(sent("/client_ready"), 0u);
    EXPECT_FALSE(m_game->has("rootDestroy"));
    // The 200 ms on top carry the clock past the delay, so the postponed drop is due by the check
    // below.
    m_client.m_rt.run(BVAdapterExternal::startStopDelay + 200);
    EXPECT_TRUE(m_game->has("rootDestroy"));
}

TEST_F(ExternalTest, TheNodesGameReachesTheController)
{
    ASSERT_TRUE(playing());
    EXPECT_EQ(external().logId(), 4242);
    const auto join = m_node.commands("/game_join").at(0);
    EXPECT_NE(join.text.find("log_id=\"4242\""), std::string::npos);

    const std::string two = "<places><place id=\"1\" user_id=\"77\"><timer turntime=\"20\" roundtime=\"200\"/></place>"
                            "<place id=\"2\" user_id=\"90\"><timer turntime=\"20\" roundtime=\"200\"/></place></places>";
    const std::string mine = "<places><place id=\"1\" user_id=\"77\"><timer turntime=\"20\" roundtime=\"200\"/></place></places>";
    ASSERT_TRUE(nodePush("/round_begin", "<places/>", "rootRoundBegin", 1));
    ASSERT_TRUE(nodePush("/turn_offer", two, "rootTurnOffers", 1));
    EXPECT_EQ(m_game->count("rootTurnOffer"), 0u); // two seats: the list only
    // With my seat alone in the list the controller hears both the list and the single offer.
    ASSERT_TRUE(nodePush("/turn_offer", mine, "rootTurnOffers", 2));
    EXPECT_EQ(m_game->count("rootTurnOffer"), 1u);

    auto turn = Common::BVData::bvData("turn");
    turn->attrAddStr("dice", "1,2,3,4,5");
    external().gameTurnMake(turn);
    ASSERT_TRUE(node("/turn_make"));
    ASSERT_TRUE(nodePush("/turn_make", "<places><place id=\"1\" user_id=\"77\"><turn/></place></places>",
                         "rootTurnMake", 1));
    EXPECT_EQ(m_game->named("rootTurnMake").back(), "rootTurnMake 0 1");
    ASSERT_TRUE(nodePush("/round_end", "<places/>", "rootRoundEnd", 1));
}

TEST_F(ExternalTest, PingsAreAnsweredOnceTheContextCame)
{
    ASSERT_TRUE(create() && waitCall("rootPlayerEnter") && settle());
    // 8000000000 does not fit in 32 bits, so the echo below shows that the value comes back whole.
    // The second ping is addressed by the game's handle instead of the table's path, and it is
    // answered too.
    ASSERT_TRUE(m_node.push(0, m_table->path() + "/ping", "<timer value=\"8000000000\"/>"));
    ASSERT_TRUE(m_node.push(0, "yahtzee/ping", "<timer value=\"9\"/>"));
    ASSERT_TRUE(node("/pong", 2));
    EXPECT_NE(m_node.commands("/pong").at(0).text.find("value=\"8000000000\""), std::string::npos);
}

TEST_F(ExternalTest, ALostNodeEndsTheTableWithTheErrorScreen)
{
    ASSERT_TRUE(playing());
    ASSERT_TRUE(m_node.raw(0, "<nonsense len=\"00000030\" seq=\"1\"></nonsense>"));
    // The broken stream ends the link; the unanswered request then runs into the time-out.
    external().gameVotingDraw();
    ASSERT_TRUE(pump([&] { return !external().connection()->isConnect(); }));
    m_client.m_rt.run(Game::BVExternalConnection::timerPeriod * 360);
    ASSERT_TRUE(pump([&] { return !m_errors.empty(); }));
    EXPECT_EQ(m_errors.front(), "BVSError 1");
    EXPECT_TRUE(m_game->has("rootDestroy"));
    // The table ends without a leave command to the node, unlike the player's own departure in the
    // next test.
    EXPECT_TRUE(m_node.commands("/table_leave").empty());
}

TEST_F(ExternalTest, APlayerWhoLeavesARunningGameIsReleasedByTheNodeOrAfterTheWait)
{
    // The node's answer is held back so that the wait ends by time: rootDestroy is put off until
    // leaveWait has passed, then comes once with code 0.
    m_node.hold("/table_leave");
    ASSERT_TRUE(playing());
    m_core->destroy(true);
    ASSERT_TRUE(node("/table_leave"));
    EXPECT_FALSE(m_game->has("rootDestroy"));
    m_client.m_rt.run(BVAdapterExternal::leaveWait + 200);
    EXPECT_EQ(m_game->named("rootDestroy"), std::vector<std::string>{"rootDestroy 0"});
    EXPECT_TRUE(m_errors.empty()); // he left: no error screen
}

} // namespace
} // namespace BV::Test

namespace BV::Test {
namespace {

TEST_F(ExternalTest, AClosingGameEndShowsItsMessageAndDropsTheTableAfterTheMainGameEnd)
{
    ASSERT_TRUE(playing());
    ASSERT_TRUE(m_node.push(0, m_table->path() + "/game_end",
                            "<message msg_en=\"Bye\" title_en=\"End\" msg_ru=\"a\" title_ru=\"b\" stop=\"1\"/>"));
    // Waits until the drop is pending, so that the offer pushed next meets a closing table.
    ASSERT_TRUE(pump([&] { return state("state_adapter_game_drop_wait"); }));
    ASSERT_TRUE(m_table->gameOffer() && readThrough());
    EXPECT_EQ(m_game->count("rootGameOffer"), 1u); // the table is closing: no new game
    // The node's stop does not drop the table by itself: after the main server's game end the
    // message is shown, the node is sent a /game_end with server_game_end inside, and the drop
    // follows once gameEndDropDelay has passed.
    ASSERT_TRUE(m_table->gameEnd({{BVPackPeer::kUser, "win"}}));
    ASSERT_TRUE(waitCall("rootGameEnd"));
    EXPECT_EQ(m_game->named("rootGameMessage").back(), "rootGameMessage Bye|End|40");
    ASSERT_TRUE(node("/game_end"));
    EXPECT_NE(m_node.commands("/game_end").at(0).text.find("<server_game_end>"), std::string::npos);
    EXPECT_FALSE(m_game->has("rootDestroy"));
    m_client.m_rt.run(BVAdapterExternal::gameEndDropDelay + 200);
    EXPECT_TRUE(m_game->has("rootDestroy"));
}

TEST_F(ExternalTest, APlayerWhoWatchesDuringAGameTellsTheNodeFirst)
{
    ASSERT_TRUE(playing());
    m_node.hold("/player_to_watcher");
    m_core->gameWatcherEnter();
    ASSERT_TRUE(node("/player_to_watcher"));
    // While the node's answer is held the main server must hear nothing; settling lets a premature
    // request show up.
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent("/player_to_watcher"), 0u);
    ASSERT_TRUE(m_node.answer(m_node.commands("/player_to_watcher").at(0).id));
    ASSERT_TRUE(pump([&] { return sent("/player_to_watcher") == 1; }));
    ASSERT_TRUE(waitCall("rootWatcherEnter"));
}

TEST_F(ExternalTest, TheTestCommandsExistOnlyWithTheDeveloperTools)
{
    // The cast gives null when the adapter does not implement the test interface, which is what a
    // build without BV_DEV_TOOLS expects.
    auto test = std::dynamic_pointer_cast<Game::IBVAdapterExternalTest>(m_core);
#if defined(BV_DEV_TOOLS)
    ASSERT_TRUE(test);
    ASSERT_TRUE(create() && waitCall("rootPlayerEnter") && settle());
    test->sendTestCmd("roll_test");
    ASSERT_TRUE(node("/roll_test"));
    // The node knows the socket's user from its join: the key stays out of the command.
    EXPECT_NE(m_node.commands("/roll_test").at(0).text.find("user_id="), std::string::npos);
    EXPECT_EQ(m_node.commands("/roll_test").at(0).text.find(BVPackPeer::key()), std::string::npos);
    EXPECT_EQ(log().find(BVPackPeer::key()), std::string::npos);
#else
    EXPECT_FALSE(test);
#endif
}

TEST_F(ExternalTest, AWakeRepeatsTheFreshOrderOverTheOpenNode)
{
    ASSERT_TRUE(create() && waitCall("rootPlayerEnter") && settle());
    m_core->sleepGame();
    EXPECT_TRUE(m_game->has("rootSleep"));
    EXPECT_TRUE(external().connection()->isConnect()); // the node stays open
    ASSERT_TRUE(m_core->wakeGame());
    // Waking repeats the handshake over the node link that sleepGame left open, so /start,
    // /client_ready and /context each reach 2.
    ASSERT_TRUE(node("/start", 2));
    ASSERT_TRUE(pump([&] { return sent("/client_ready") == 2 && sent("/context") == 2; }));
    const auto starts = m_node.commands("/start");
    const auto readies = m_peer.commands(m_table->path() + "/client_ready");
    // The wait for /start passes with two or more; this makes the number exact, so a third
    // greeting fails the test.
    EXPECT_EQ(starts.size(), 2u);
    EXPECT_EQ(readies.size(), 2u);
}

} // namespace
} // namespace BV::Test
