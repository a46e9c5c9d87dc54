// One round after another at the scripted table: offers, confirmed moves into the stake table,
// the state changes with the result, the remembered stakes, the end of the win display, the
// snapshot of a table entered late, and the records the client sends.
#include "tests/games/roulette/BVRouletteFixture.h"

namespace BV::Test::Roulette {
namespace {

const std::string kBetStart = "state=\"bet_start\" history=\"\" timerspin=\"30\"";

TEST_F(RouletteTable, OfferOpensMyActionsAndTheCountdown)
{
    ASSERT_TRUE(sit());
    ASSERT_TRUE(changeState(kBetStart));
    events->take();
    ASSERT_TRUE(offer("add,del_all,spin", 30));
    EXPECT_EQ(model()->m_actions, "add,del_all,spin");
    EXPECT_EQ(model()->m_timerSpin, 30);
    EXPECT_TRUE(model()->isActionDel(true));
    EXPECT_EQ(events->take(), (std::vector<std::string>{BVER::eTurnOfferMy, std::string(BVER::eUpdateTimerSpin) + " 30"}));
    // A view's record reaches the table as the turn of the "/turn_make" request.
    auto turn = Common::BVData::bvData("turn");
    turn->attrAdd("place", "1");
    turn->attrAdd("action", "add");
    turn->attrAdd("stakes", "5:2");
    game->eventSend(BVER::eTurnSend, turn);
    ASSERT_TRUE(pump([&] { return !turns().empty(); }));
    EXPECT_EQ(turns().back(), "<turn place=\"1\" action=\"add\" stakes=\"5:2\"/>");
}

TEST_F(RouletteTable, MovesFillTheStakeTablePerSeat)
{
    ASSERT_TRUE(sit());
    ASSERT_TRUE(changeState(kBetStart));
    ASSERT_EQ(stakes(5).size(), 4u);
    events->take();
    struct Case {
        int32_t pid;
        const char* action;
        std::optional<std::string> list;
        std::vector<int32_t> at5, at17;
        std::vector<std::string> seen;
    };
    const std::string add = BVER::eStakeAddMy, other = BVER::eStakeAddOther, bal = std::string(BVER::eBalanceGame) + " -1";
    const std::vector<Case> cases{
        {1, "add", "5:2,17:1", {2, 0, 0, 0}, {1, 0, 0, 0}, {add + " 5", bal, add + " 17", bal}},
        {2, "add", "5:3", {2, 3, 0, 0}, {1, 0, 0, 0}, {other + " 5"}},
        {1, "add", "5:1", {3, 3, 0, 0}, {1, 0, 0, 0}, {add + " 5", bal}},
        // The whole own stake goes, whatever the record's amount.
        {1, "del", "5:1", {0, 3, 0, 0}, {1, 0, 0, 0}, {std::string(BVER::eStakeDel) + " 5", bal}},
        {1, "del", "5", {0, 3, 0, 0}, {1, 0, 0, 0}, {}},
        // A malformed item ends the record; what came before it stays.
        {3, "add", "5:4,17,5:9", {0, 3, 4, 0}, {1, 0, 0, 0}, {other + " 5"}},
        {1, "add", std::nullopt, {0, 3, 4, 0}, {1, 0, 0, 0}, {}},
        {1, "jump", "5:1", {0, 3, 4, 0}, {1, 0, 0, 0}, {}},
        // Positions the layout lacks and amounts that do not read change nothing.
        {1, "add", "999:1", {0, 3, 4, 0}, {1, 0, 0, 0}, {}},
        {1, "add", "5:x", {0, 3, 4, 0}, {1, 0, 0, 0}, {}},
        {1, "add", "5:-3", {0, 3, 4, 0}, {1, 0, 0, 0}, {}},
        {2, "spin", std::nullopt, {0, 3, 4, 0}, {1, 0, 0, 0}, {}},
        {1, "spin", std::nullopt, {0, 3, 4, 0}, {1, 0, 0, 0}, {BVER::eTurnMakeSpin}},
        {1, "del_all", std::nullopt, {0, 3, 4, 0}, {0, 0, 0, 0}, {std::string(BVER::eStakesDelAll) + " 1", bal}},
        {2, "del_all", std::nullopt, {0, 0, 4, 0}, {0, 0, 0, 0}, {std::string(BVER::eStakesDelAll) + " 2"}},
    };
    for (const auto& k : cases) {
        ASSERT_TRUE(move(k.pid, k.action, k.list)) << k.action;
        EXPECT_EQ(stakes(5), k.at5) << k.pid << " " << k.action << " " << k.list.value_or("");
        EXPECT_EQ(stakes(17), k.at17) << k.pid << " " << k.action << " " << k.list.value_or("");
        EXPECT_EQ(events->take(), k.seen) << k.pid << " " << k.action << " " << k.list.value_or("");
    }
    EXPECT_NE(client.log().find("!!! stakes=null !!!"), std::string::npos);
    EXPECT_NE(client.log().find("position 999"), std::string::npos);
    EXPECT_EQ(model()->stakesOther(5), 4);
    EXPECT_EQ(model()->stakesOther(17), 0);
}

TEST_F(RouletteTable, AMoveNamingASeatOutsideTheTableIsLoggedAndDropped)
{
    ASSERT_TRUE(sit());
    ASSERT_TRUE(changeState(kBetStart));
    ASSERT_TRUE(push("/turn_make", "<user id=\"" + std::to_string(kLeft) +
                                       "\" places=\"2\"><place id=\"9\"><turn action=\"add\" stakes=\"5:1\"/></place></user>"));
    EXPECT_EQ(stakes(5), (std::vector<int32_t>{0, 0, 0, 0}));
    EXPECT_NE(client.log().find("no seat 9"), std::string::npos);
    ASSERT_TRUE(changeState(kBetStart, user(7, "bet=\"4\" win=\"0\"")));
    EXPECT_EQ(model()->m_state, BVMRoulette::BVRouletteStateBetStart);
}

TEST_F(RouletteTable, BetStopTakesTheResultAndRemembersMyStakes)
{
    ASSERT_TRUE(sit());
    ASSERT_TRUE(changeState(kBetStart));
    ASSERT_TRUE(offer("add,del,del_all,spin"));
    ASSERT_TRUE(move(1, "add", "17:1,5:2"));
    ASSERT_TRUE(move(2, "add", "5:3"));
    events->take();
    ASSERT_TRUE(changeState("state=\"spin_start\" timerspin=\"20\""));
    ASSERT_TRUE(changeState("state=\"bet_stop\" history=\"37,5,17\" timerspin=\"0\"",
                            user(1, "bet=\"3\" win=\"0\"") + user(2, "bet=\"3\" win=\"0\"")));
    EXPECT_EQ(model()->m_numberLastOnRoulette, 0);
    EXPECT_EQ(model()->m_history, (std::vector<int32_t>{37, 5, 17}));
    EXPECT_TRUE(model()->m_isStakesMadeOrShowWin);
    EXPECT_EQ(model()->m_actions, "");
    EXPECT_FALSE(model()->isActionAdd(true));
    // In layout order, not in the order they were placed.
    EXPECT_EQ(model()->m_lastStakes, "5:2,17:1");
    EXPECT_EQ(model()->m_lastStakesInCoins, 3);
    EXPECT_EQ(seat(1)->m_lastBet, 3);
    // A second bet_stop says nothing new but reads the result again.
    events->take();
    ASSERT_TRUE(changeState("state=\"bet_stop\" history=\"\" timerspin=\"0\""));
    EXPECT_EQ(model()->m_numberLastOnRoulette, 0);
    EXPECT_TRUE(model()->m_history.empty());
    EXPECT_EQ(events->take(), std::vector<std::string>{});
    ASSERT_TRUE(changeState("state=\"spin_stop\"", user(1, "bet=\"3\" win=\"72\"")));
    EXPECT_EQ(seat(1)->m_lastWin, 72);
    EXPECT_EQ(model()->lastWin(), 72);

    // The end of the win display clears every stake and unblocks input.
    model()->eventSend(BVER::eShowWinEnd);
    EXPECT_EQ(stakes(5), (std::vector<int32_t>{0, 0, 0, 0}));
    EXPECT_FALSE(model()->m_isStakesMadeOrShowWin);
    EXPECT_EQ(events->take(), (std::vector<std::string>{std::string(BVER::eChangeState), std::string(BVER::eBalanceGame) + " -1"}));

    // A round without own stakes keeps the last round that had some, for "repeat".
    ASSERT_TRUE(changeState(kBetStart));
    ASSERT_TRUE(move(2, "add", "8:1"));
    ASSERT_TRUE(changeState("state=\"bet_stop\" history=\"12,37,5\""));
    EXPECT_EQ(model()->m_numberLastOnRoulette, 12);
    EXPECT_EQ(model()->m_lastStakes, "5:2,17:1");
    EXPECT_EQ(model()->m_lastStakesInCoins, 3);
}

TEST_F(RouletteTable, SeatsTakeTheirAmountsFromTheServer)
{
    ASSERT_TRUE(sit());
    ASSERT_TRUE(changeState("state=\"bet_stop\" history=\"4\"", user(2, "bet=\"6\" win=\"0\"")));
    EXPECT_EQ(seat(2)->m_bet, 6);
    EXPECT_EQ(seat(2)->m_lastBet, 6);
    // The node's own state word rules: spin_stop sets the last win while the table is in bet_stop.
    ASSERT_TRUE(push("/turn_offer", "<users>" + user(2, "bet=\"6\" win=\"54\"", "<turn state=\"spin_stop\"/>") +
                                        "</users>"));
    EXPECT_EQ(seat(2)->m_lastWin, 54);
    // An empty seat changes nothing.
    EXPECT_EQ(seat(4)->m_bet, 0);
    ASSERT_TRUE(changeState("state=\"bet_stop\" history=\"4\"", user(4, "bet=\"9\" win=\"0\"")));
    EXPECT_EQ(seat(4)->m_bet, 0);
}

TEST_F(RouletteTable, ARefusedMoveChangesNothing)
{
    ASSERT_TRUE(sit());
    ASSERT_TRUE(changeState(kBetStart));
    ASSERT_TRUE(offer("add,del,del_all,spin"));
    table->failNext("/turn_make", 409);
    auto turn = Common::BVData::bvData("turn");
    turn->attrAdd("place", "1");
    turn->attrAdd("action", "add");
    turn->attrAdd("stakes", "5:2");
    game->eventSend(BVER::eTurnSend, turn);
    ASSERT_TRUE(pump([&] { return !turns().empty(); }));
    ASSERT_TRUE(client.settle());
    EXPECT_EQ(stakes(5), (std::vector<int32_t>{0, 0, 0, 0}));
}

TEST_F(RouletteTable, AmountsInCentsDoNotOverflow)
{
    ASSERT_TRUE(sit());
    ASSERT_TRUE(model()->m_convention);
    EXPECT_EQ(model()->unitsToCents(3), 1500); // the stake is the chip price, not "bet"
    model()->m_convention->m_bet = 250000;
    EXPECT_EQ(model()->unitsToCents(int64_t{36} * 1000), int64_t{9000000000});
}

struct RouletteOnePlayer : RouletteTable {
    RouletteOnePlayer() : RouletteTable(true) {}
};

TEST_F(RouletteOnePlayer, HasOneSeatPerPosition)
{
    ASSERT_TRUE(sit(false));
    EXPECT_EQ(game->m_convention->m_placeCount, 1);
    EXPECT_EQ(stakes(1).size(), 1u);
    EXPECT_EQ(model()->m_stakes.size(), model()->m_desc->m_positions.size());
}

// The snapshot a table entered during bet_stop hands the model (as the adapter builds it from
// the "/context" answer).
Game::BVMGameContextPtr snapshot(const Models::BVMTablePtr& table, const std::string& roulette)
{
    return std::make_shared<BVMRouletteContext>(
        table, Common::BVData::bvDataFromString(
                     "<table_data><data><users><user id=\"" + std::to_string(kLeft) +
                     "\" places=\"2\"><place id=\"2\"><game bet=\"5\" win=\"0\" stakes=\"5:2,17:3\"/></place></user>"
                     "<user id=\"" + std::to_string(kRight) + "\" places=\"3\"><place id=\"3\"><game stakes=\"999:1\"/></place></user>"
                     "</users><game>" + roulette + "</game></data></table_data>"));
}

TEST_F(RouletteTable, TheSnapshotRestoresStakesStateAndResult)
{
    ASSERT_TRUE(sit());
    events->take();
    model()->context(snapshot(adapter->table(), "<roulette state=\"bet_stop\" history=\"37,8\" timerspin=\"0\"/>"));
    EXPECT_EQ(stakes(5), (std::vector<int32_t>{0, 2, 0, 0}));
    EXPECT_EQ(stakes(17), (std::vector<int32_t>{0, 3, 0, 0}));
    EXPECT_EQ(model()->m_state, BVMRoulette::BVRouletteStateBetStop);
    EXPECT_TRUE(model()->m_isResultKnown);
    EXPECT_EQ(model()->m_numberLastOnRoulette, 0);
    EXPECT_EQ(model()->m_history, (std::vector<int32_t>{37, 8}));
    EXPECT_EQ(events->take(), (std::vector<std::string>{std::string(BVER::eStakeAddOther) + " 5",
                                                        std::string(BVER::eStakeAddOther) + " 17", BVER::eChangeState}));
    EXPECT_NE(client.log().find("position 999"), std::string::npos);
}

TEST_F(RouletteTable, ASnapshotWithoutResultLeavesItUnknown)
{
    ASSERT_TRUE(sit());
    model()->context(snapshot(adapter->table(), "<roulette state=\"bet_stop\"/>"));
    EXPECT_EQ(model()->m_state, BVMRoulette::BVRouletteStateBetStop);
    EXPECT_FALSE(model()->m_isResultKnown);
}

} // namespace
} // namespace BV::Test::Roulette
