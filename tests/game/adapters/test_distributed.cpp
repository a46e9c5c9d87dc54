// The standard adapter's protocol of client-ruled games over the real session against the
// scripted table: packets, snapshots, random numbers and shuffles, and votes in both server
// layouts.
#include "tests/game/adapters/BVAdapterFixture.h"

#include "game/adapters/BVAdapterStates.h"
#include "model/tables/BVMPlace.h"
#include "model/users/BVMUser.h"

namespace BV::Test {
namespace {

// Exchanges the commands of a client-ruled game with a scripted table and checks both directions.
// Outgoing: a test calls the adapter, lets the traffic settle and looks at the last command the
// peer got. Incoming: it pushes a command through m_table and waits for the call recorded in
// m_game. The version picks the server layout, 1.2 by default and 1.1 in OlderServer, which
// changes where a vote request is read from.
BVPackPeerTable::Config twoPlayers(std::optional<std::string> version = "1.2")
{
    BVPackPeerTable::Config k;
    k.players = {{11, 1}};
    k.version = std::move(version);
    return k;
}

class Distributed : public AdapterTest {
protected:
    explicit Distributed(std::optional<std::string> version = "1.2") : AdapterTest(twoPlayers(version), true) {}
    static Common::BVDataPtr xml(const std::string& s) { return Common::BVData::bvDataFromString(s); }
    std::string path(const std::string& suffix) const { return m_table->path() + suffix; }
    // Answers the suffix with these children of the ok node.
    void answer(const std::string& suffix, const std::string& inner)
    {
        // The text is captured by copy because the peer runs the handler later, after this call
        // has returned.
        m_peer.respond(path(suffix), [inner](const BVPackPeer::Command& c) -> std::optional<std::string> {
            return BVPackPeer::ok(c, inner);
        });
    }
    // Requests on the suffix fail with the code.
    void fail(const std::string& suffix, int32_t code)
    {
        m_peer.respond(path(suffix), [code](const BVPackPeer::Command& c) -> std::optional<std::string> {
            return BVPackPeer::error(c, code);
        });
    }
    bool sentWith(const std::string& suffix, const std::string& part) const
    {
        // Looks at the newest command on the path only, so a test must settle or wait before
        // asking.
        return lastSent(suffix).find(part) != std::string::npos;
    }
};

// Runs the same fixture against the layout in which the vote's data and votes stand directly in
// the command, without a user node around them.
class OlderServer : public Distributed {
protected:
    OlderServer() : Distributed("1.1") {}
};

TEST_F(Distributed, PacketsTravelInsideDataAndComeBackAsTheFirstChild)
{
    ASSERT_TRUE(begin());
    m_adapter->gameSendAll(xml("<Turn card=\"5\"/>"));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(sentWith("/game", "<data><Turn card=\"5\"/></data>")) << lastSent("/game");

    m_adapter->gameSend(xml("<TimerAsk/>"), Models::BVMUser::bvUser(11));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(sentWith("/game", "<data id=\"11\"><TimerAsk/></data>")) << lastSent("/game");

    m_game->clear();
    // The data wrapper is taken off on the way in: the controller gets code 0 and the Turn element
    // alone.
    ASSERT_TRUE(m_table->push("/game", "<data><Turn card=\"7\" player=\"0\"/></data>"));
    ASSERT_TRUE(waitCall("rootReceive"));
    EXPECT_EQ(m_game->named("rootReceive"), (std::vector<std::string>{"rootReceive 0 <Turn card=\"7\" player=\"0\"/>"}));

    // My own packet refused: the controller hears the code, with no packet.
    m_game->clear();
    fail("/game", 9001);
    m_adapter->gameSendAll(xml("<Turn card=\"6\"/>"));
    ASSERT_TRUE(waitCall("rootReceive"));
    EXPECT_EQ(m_game->named("rootReceive"), (std::vector<std::string>{"rootReceive 9001 none"}));
}

TEST_F(Distributed, ASleptAdapterHearsNoneOfItsTablesCommands)
{
    ASSERT_TRUE(begin());
    m_adapter->sleepGame();
    ASSERT_TRUE(m_game->has("rootSleep"));
    // Drops the rootSleep call, which would otherwise break the check for an empty list.
    m_game->clear();
    ASSERT_TRUE(m_table->push("/game", "<data><Turn card=\"7\" player=\"0\"/></data>"));
    ASSERT_TRUE(m_table->push("/voting_request", "<user><data subject=\"DRAW\"><result/></data></user>"));
    // No call is expected, so there is none to wait for; both commands must have been read before
    // an empty list proves anything.
    ASSERT_TRUE(readThrough());
    ASSERT_TRUE(settle());
    std::string heard;
    for (const auto& c : m_game->m_calls)
        heard += c + " | ";
    EXPECT_TRUE(m_game->m_calls.empty()) << heard;
}

TEST_F(Distributed, SnapshotsAreSavedAnnouncedAndLoadedOneAtATime)
{
    ASSERT_TRUE(begin());
    m_adapter->gameSaveRecoverData(xml("<RecoverData v=\"1\"/>"));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(sentWith("/save", "<data><RecoverData v=\"1\"/></data>")) << lastSent("/save");

    ASSERT_TRUE(m_table->push("/save", "<data id=\"4\"/>"));
    ASSERT_TRUE(waitCall("rootSaveRecoverData"));
    EXPECT_TRUE(m_game->has("rootSaveRecoverData 0 4"));

    // A second /load while the first is unanswered is not sent.
    m_peer.holdPath(path("/load"));
    m_adapter->gameLoadRecoverData();
    m_adapter->gameLoadRecoverData();
    // Waiting for one request and then reading through gives a second one time to arrive, so the
    // exact count of 1 below means it was not sent.
    ASSERT_TRUE(pump([&] { return sent("/load") >= 1; }));
    ASSERT_TRUE(readThrough());
    auto held = m_peer.commands(path("/load"));
    ASSERT_EQ(held.size(), 1u);
    m_peer.send(BVPackPeer::ok(held.front(), "<data id=\"4\"><RecoverData v=\"1\"/></data>"));
    ASSERT_TRUE(waitCall("rootLoadRecoverData"));
    // Unlike a game packet, the snapshot reaches the controller with its data node, so the id 4
    // stays with it.
    EXPECT_NE(m_game->named("rootLoadRecoverData").front().find("<data id=\"4\"><RecoverData v=\"1\"/></data>"),
              std::string::npos)
        << m_game->named("rootLoadRecoverData").front();
    EXPECT_FALSE(state(Game::BVAdapterStates::loadRecoverData));
}

TEST_F(Distributed, ShufflesAndRandomNumbersHandTheArrayOverUnparsed)
{
    ASSERT_TRUE(begin());
    answer("/shuffle", "<data array=\"3,1,2,0\"/>");
    answer("/random", "");
    m_adapter->gameShuffle(4);
    ASSERT_TRUE(waitCall("rootShuffle"));
    EXPECT_TRUE(m_game->has("rootShuffle 0 3,1,2,0"));
    EXPECT_TRUE(sentWith("/shuffle", "<data size=\"4\"/>"));

    // An answer without data removes the state and tells nobody.
    m_adapter->gameRandom(3, 6);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(sentWith("/random", "<data size=\"3\" max=\"6\"/>"));
    EXPECT_FALSE(m_game->has("rootRandom"));
    EXPECT_FALSE(state(Game::BVAdapterStates::random));

    fail("/shuffle", 9002);
    m_adapter->gameShuffle(36);
    // The earlier success is still in the record, so the failure is the second call. It carries
    // the code and an empty array, which is why the expected text ends in a space.
    ASSERT_TRUE(waitCall("rootShuffle", 2));
    EXPECT_TRUE(m_game->has("rootShuffle 9002 "));
}

TEST_F(Distributed, MyVoteIsApprovedOrRefusedAndARefusalIsNeverReadAsSuccess)
{
    ASSERT_TRUE(begin());
    // An ok reply is not enough for approval: an error node inside it counts as a refusal, with
    // its code if it has one and 1 if not. A failed request hands its own code on.
    struct Case {
        std::optional<int32_t> fail;
        std::string inner;
        const char* expected;
    } cases[] = {{std::nullopt, "", "rootVotingRequestApproved 0"},
                 {9011003, "", "rootVotingRequestApproved 9011003"},
                 {std::nullopt, "<error/>", "rootVotingRequestApproved 1"},
                 {std::nullopt, "<error code=\"9011002\"/>", "rootVotingRequestApproved 9011002"}};
    for (const auto& c : cases) {
        m_game->clear();
        if (c.fail)
            fail("/voting_request", *c.fail);
        else
            answer("/voting_request", c.inner);
        m_adapter->gameVotingDraw(xml("<result/>"));
        ASSERT_TRUE(waitCall("rootVotingRequestApproved")) << c.expected;
        EXPECT_EQ(m_game->named("rootVotingRequestApproved").front(), c.expected);
        EXPECT_TRUE(sentWith("/voting_request", "<data subject=\"draw\"><result/></data>"));
        // Only the approved case leaves the vote open.
        EXPECT_EQ(state(Game::BVAdapterStates::votingInProgress), std::string(c.expected) == "rootVotingRequestApproved 0");
        // Closes the vote before the next case starts; the controller hears the close after a
        // refused request too.
        ASSERT_TRUE(m_table->push("/voting_close", "<data result=\"0\"/>"));
        ASSERT_TRUE(waitCall("rootVotingClose"));
    }

    // A place drop names the seat; a seat of another table sends nothing.
    size_t before = sent("/voting_request");
    // This seat has the same id 1 as the table's own seat below but is another object, so the
    // refusal cannot rest on the id.
    m_adapter->gameVotingPlaceDrop(std::make_shared<Models::BVMPlace>(1, nullptr));
    m_adapter->gameVotingPlaceDrop(m_model->placeById(1));
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent("/voting_request"), before + 1);
    EXPECT_TRUE(sentWith("/voting_request", "<data subject=\"place_drop\"><place id=\"1\"/></data>"));
}

TEST_F(Distributed, AServerVoteIsPutToMeOnceAndMyAnswerCarriesItsSubject)
{
    ASSERT_TRUE(begin());
    ASSERT_TRUE(m_table->push("/voting_request", "<user><data subject=\"DRAW\"><result/></data></user>"));
    ASSERT_TRUE(waitCall("rootVotingDraw"));
    EXPECT_TRUE(m_game->has("rootVotingDraw <result/>"));
    m_adapter->gameVotingAccept();
    ASSERT_TRUE(settle());
    // The subject came as DRAW and goes back in lower case.
    EXPECT_TRUE(sentWith("/voting_accept", "<data subject=\"draw\"/>")) << lastSent("/voting_accept");
    // My answer is also reported to the controller, with code 0 and my seat 2.
    EXPECT_TRUE(m_game->has("rootVotingAccept 0 2"));

    // Others' answers and the close.
    ASSERT_TRUE(m_table->push("/voting_decline", BVPackPeerTable::user(11)));
    ASSERT_TRUE(m_table->push("/voting_close", "<data result=\"1\"/>"));
    // The commands are handled in the order sent, so once the close is heard the decline has been
    // too; user 11 shows up there as seat 1.
    ASSERT_TRUE(waitCall("rootVotingClose"));
    EXPECT_TRUE(m_game->has("rootVotingDecline 0 1"));
    EXPECT_TRUE(m_game->has("rootVotingClose 1"));
    EXPECT_FALSE(state(Game::BVAdapterStates::votingInProgress));

    // A vote that lists my id among the votes cast is not put to me again.
    m_game->clear();
    ASSERT_TRUE(m_table->push("/voting_request",
                              "<user><data subject=\"finish\"><result/></data><votes><user id=\"" +
                                  std::to_string(BVPackPeer::kUser) + "\"/></votes></user>"));
    ASSERT_TRUE(readThrough());
    EXPECT_FALSE(m_game->has("rootVotingFinish"));
    EXPECT_FALSE(state(Game::BVAdapterStates::votingInProgress));

    // An unknown subject is logged.
    ASSERT_TRUE(m_table->push("/voting_request", "<user><data subject=\"coffee\"/></user>"));
    ASSERT_TRUE(readThrough());
    EXPECT_NE(log().find("invalid voting subject!"), std::string::npos);
}

TEST_F(OlderServer, TheVoteRequestIsReadFromTheCommandItself)
{
    ASSERT_TRUE(begin());
    // My id is among the votes here as well, yet the vote is put to me: this layout does not apply
    // the check that keeps such a 1.2 request back.
    ASSERT_TRUE(m_table->push("/voting_request", "<data subject=\"surrender\"><result surrender=\"1\"/></data>"
                                                 "<votes><user id=\"" + std::to_string(BVPackPeer::kUser) +
                                                     "\"/></votes>"));
    ASSERT_TRUE(waitCall("rootVotingSurrender"));
    EXPECT_TRUE(m_game->has("rootVotingSurrender <result surrender=\"1\"/>"));
}

TEST_F(Distributed, AWatcherSendsPacketsForAllButNeitherTargetedPacketsNorVotes)
{
    auto k = m_table->config();
    // Table and controller are both set to intention 2 before create; the requests below come
    // after rootWatcherEnter, so they are made as a watcher.
    k.intention = 2;
    m_table->setConfig(k);
    m_game->m_intentionAnswer = 2;
    ASSERT_TRUE(create());
    ASSERT_TRUE(waitCall("rootIntention"));
    ASSERT_TRUE(settle());
    m_adapter->gameIntention(2);
    ASSERT_TRUE(waitCall("rootWatcherEnter"));
    ASSERT_TRUE(settle());
    m_adapter->gameSendAll(xml("<Hello/>"));
    m_adapter->gameSend(xml("<Hello/>"), Models::BVMUser::bvUser(11));
    m_adapter->gameShuffle(36);
    ASSERT_TRUE(settle());
    // Three requests were made and one went out: the packet for all. The one aimed at user 11 and
    // the shuffle were dropped.
    EXPECT_EQ(sent("/game"), 1u);
    EXPECT_EQ(sent("/shuffle"), 0u);
}

} // namespace
} // namespace BV::Test
