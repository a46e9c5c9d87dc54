// The Yahtzee controller at the scripted dice table: the main server seats the user and begins
// the round, the scripted game node (its own WebSocket over TLS on loopback) offers the turns
// and reports the moves; the controller's events follow and its records reach the node.
#include "game/adapters/BVAGameController.h"
#include "game/adapters/BVAdapterExternal.h"
#include "game/adapters/BVAdapterServices.h"
#include "tests/game/adapters/BVAdapterFixture.h"
#include "tests/support/BVPackPeerNode.h"
#include "tests/support/BVPeerNet.h"
#include "tests/games/yahtzee/BVYahtzeeFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace BV::Test::Yahtzee {
namespace {

using Game::BVAdapterExternal;

BVPackPeerTable::Config diceTable()
{
    BVPackPeerTable::Config c;
    c.handle = "yahtzee";
    c.places = 2;
    c.gameId = 2;
    c.convention = "<convention bet=\"100\" private=\"0\" places=\"2\" double=\"1\"/>";
    return c;
}

// Made before the fixture's sign-in, which needs the node's address.
struct NodeHolder {
    BVPackPeerNode m_nodePeer;
};

// The order of the bases matters: they are built as listed, so m_nodePeer exists when the lambda
// given to AdapterTest asks for its host. As a member of this class it would be built too late.
class YahtzeeNodeTest : public NodeHolder, public AdapterTest {
protected:
    YahtzeeNodeTest()
        : AdapterTest(diceTable(), false, [this](BVPackPeer& peer) {
              std::string body = peer.locatorOk();
              const std::string from = "nodejs=\"", self = "127.0.0.1:" + std::to_string(peer.peer().port());
              body.replace(body.find(from + self), from.size() + self.size(), from + m_nodePeer.host());
              peer.locatorBody(body);
          })
    {
        auto services = Game::BVAdapterServices::current();
        services->nodeNetwork = BVPeerNet::service();
        // The factory holds the game weakly, so the services do not keep it alive after the
        // fixture lets go. m_yahtzee is already set here, since members are initialised before
        // this body runs.
        std::weak_ptr<Game::BVAGame> g = m_yahtzee;
        services->createGame = [g](const std::string&) { return Game::BVAGameController::make(g.lock()); };
        // The adapter is replaced after the services are changed, so the one the tests use is
        // created with the peer network and this factory in place.
        m_core->destroy(true);
        m_core = std::make_shared<BVAdapterExternal>("yahtzee");
        m_node.respond("/start", [](const BVPackPeerNode::Command&) { return std::string(); });
        m_events->listen();
    }
    BVAdapterExternal& external() { return dynamic_cast<BVAdapterExternal&>(*m_core); }
    bool node(const std::string& suffix, size_t count = 1)
    {
        return pump([&] { return m_node.commands(suffix).size() >= count; });
    }
    // Waits for the event (the name and its seat, as the catcher writes it).
    bool heard(const std::string& event)
    {
        // The whole list is searched on each try, so an event caught before the call counts too.
        return pump([&] { return std::find(m_events->got.begin(), m_events->got.end(), event) != m_events->got.end(); });
    }
    // Seated at place 1, the game begun on both servers and the node's round begun.
    bool playing()
    {
        // Each stage must be through before the next is pushed, and the first one that fails ends
        // the sequence with false. The model and my seat are awaited before the offer, so seat()
        // can be used once this has returned true.
        if (!create())
            return false;
        m_core->gameLoaded();
        if (!pump([&] { return m_yahtzee->yahtzee() && m_yahtzee->yahtzee()->placeMy(); }) || !settle())
            return false;
        if (!m_table->gameOffer() || !readThrough())
            return false;
        m_core->gameAccept();
        if (!settle() || !m_table->gameBegin() || !readThrough())
            return false;
        // The main server's round_begin leads the controller to join the node. The node's own
        // pushes wait for that /game_join.
        if (!m_table->push("/round_begin", "<users/><game state=\"round_run\"><external log_id=\"7\"/></game>") ||
            !node("/game_join"))
            return false;
        return m_node.push(0, m_table->path() + "/game_begin") &&
               m_node.push(0, m_table->path() + "/round_begin", places("")) &&
               heard("/event/Yahtzee/round/begin model");
    }
    std::string places(const std::string& mine, const std::string& other = "") const
    {
        // Both seats carry the same timers, and the turn markup goes after them: places("") gives
        // two seats without a turn, while an empty first argument and a turn in the second give
        // the turn to place 2 only.
        return "<places><place id=\"1\" user_id=\"" + std::to_string(BVPackPeer::kUser) +
               "\"><timer turntime=\"30\" roundtime=\"300\"/>" + mine + "</place><place id=\"2\" user_id=\"90\">" +
               "<timer turntime=\"30\" roundtime=\"300\"/>" + other + "</place></places>";
    }
    Place::BVYahtzeeSeat* seat(int32_t id) const
    {
        // The result is null for a place that is not a BVYahtzeeSeat. The model itself must exist,
        // which playing() waits for.
        return dynamic_cast<Place::BVYahtzeeSeat*>(m_yahtzee->yahtzee()->placeById(id).get());
    }

    BVPackPeerNode& m_node = m_nodePeer;
    std::shared_ptr<BVAYahtzee> m_yahtzee = std::make_shared<BVAYahtzee>();
    std::shared_ptr<YahtzeeEvents> m_events = std::make_shared<YahtzeeEvents>();
};

TEST_F(YahtzeeNodeTest, ATurnOfThrowAndCategoryGoesBetweenTheNodeAndTheSeats)
{
    ASSERT_TRUE(playing()) << log();

    // The node offers me my first throw.
    ASSERT_TRUE(m_node.push(0, m_table->path() + "/turn_offer",
                            "<places><place id=\"1\" user_id=\"" + std::to_string(BVPackPeer::kUser) +
                                "\"><timer turntime=\"30\" roundtime=\"300\"/><turn actions=\"throw\" throws=\"0\" "
                                "categories=\"aces,chance\"/></place></places>"));
    // The event is awaited before the seat is read, because the push is handled only as the client
    // is pumped.
    ASSERT_TRUE(heard("/event/Yahtzee/turn/offer/my 1")) << log();
    EXPECT_EQ(seat(1)->m_actions, "throw");
    EXPECT_EQ(seat(1)->m_categories, (std::vector<std::string>{"aces", "chance"}));

    // Holding dice 1 and 3, the others are rolled.
    m_yahtzee->gameTurnMake(BVAYahtzee::throwTurn({1, 3}));
    ASSERT_TRUE(node("/turn_make")) << log();
    // The message names the dice to roll, not the held ones, counted from zero: of 0 to 4, holding
    // 1 and 3 leaves 0,2,4.
    EXPECT_NE(m_node.commands("/turn_make").at(0).text.find(R"(<turn action="throw" dices="0,2,4"/>)"),
              std::string::npos)
        << m_node.commands("/turn_make").at(0).text;

    // The node reports my throw, then another seat's category.
    ASSERT_TRUE(m_node.push(0, m_table->path() + "/turn_make",
                            places(R"(<turn action="throw" throws="1" throw="0,2,4" dices="2,5,2,5,2" )"
                                   R"(moving_score="twos,6;fullhouse,25" moving_state="twos,0;fullhouse,0"/>)")));
    ASSERT_TRUE(heard("/event/Yahtzee/turn/make/throw/my 1")) << joined(m_events->got);
    // The dice and the scores in the report agree: three twos make 6 for twos, and three twos with
    // two fives make the full house of 25.
    EXPECT_EQ(seat(1)->m_dices, (std::vector<int32_t>{2, 5, 2, 5, 2}));
    EXPECT_EQ(seat(1)->m_movingScore.at("fullhouse"), 25);

    // Only place 2 has a turn in this report, so the event must name the category move as another
    // seat's, with seat number 2.
    ASSERT_TRUE(m_node.push(0, m_table->path() + "/turn_make",
                            places("", R"(<turn action="category" category="chance" score="17" score_total="17"/>)")));
    ASSERT_TRUE(heard("/event/Yahtzee/turn/make/category/other 2")) << joined(m_events->got);
    EXPECT_EQ(seat(2)->m_categoryLast, "chance");
    EXPECT_EQ(seat(2)->gamePlace().m_scoreGame, 17);
    // Checked last, so the log of the whole exchange is searched: the key must not have been
    // written at any point in it.
    EXPECT_EQ(log().find(BVPackPeer::key()), std::string::npos);
}

} // namespace
} // namespace BV::Test::Yahtzee
