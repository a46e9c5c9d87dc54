// The local service's roulette table with a real client: the house's player sits at place 2 and
// stakes once a round, my stakes are taken, a spin draws the wheel's number into the history and
// the round's end pays the winning positions; what the server would refuse is refused with the
// casino's error node, and the client keeps its table as it was.
#include "tests/games/roulette/BVRouletteFixture.h"
#include "tests/service/BVServiceRoulette.h"

#include "model/tables/BVMPlace.h"

#include <algorithm>
#include <atomic>
#include <chrono>

namespace BV::Test::Roulette {
namespace {

struct RouletteService : RouletteTable {
    // The scripted table stands elsewhere; the client sits at the service's.
    RouletteService() : RouletteTable(false, [](BVPackPeerTable::Config& k) { k.id = 29; })
    {
        BVServiceRoulette::Config c;
        c.pauseSeconds = 0.0;
        c.seed = 7;
        c.balance = money;
        service = std::make_unique<BVServiceRoulette>(peer, c);
        tableModel = std::make_shared<Models::BVMTable>("roulette_europe", 1, 1);
    }
    bool betting()
    {
        return pump([&] {
            return model() && model()->m_state == BVMRoulette::BVRouletteStateBetStart && model()->isActionAdd(true);
        });
    }
    void send(const std::string& action, const std::string& stakes = {})
    {
        auto turn = Common::BVData::bvData("turn");
        turn->attrAdd("place", "1");
        turn->attrAdd("action", action);
        if (!stakes.empty())
            turn->attrAdd("stakes", stakes);
        game->eventSend(BVER::eTurnSend, turn);
    }
    size_t sent() const { return peer.commands("/roulette_europe/1/1/turn_make").size(); }
    // The next round: the wheel's pause is over.
    void later() { service->tick(std::chrono::steady_clock::now() + std::chrono::hours(1)); }
    // The client's balance as the service keeps it, in cents.
    std::shared_ptr<std::atomic<int64_t>> money = std::make_shared<std::atomic<int64_t>>(100000);
    std::unique_ptr<BVServiceRoulette> service;
};

TEST_F(RouletteService, PlaysARoundFromStakesToTheWinnings)
{
    ASSERT_TRUE(sit(false));
    ASSERT_TRUE(betting());
    // The house's player is seated and has staked.
    ASSERT_TRUE(seat(BVServiceRoulette::kHousePlace));
    ASSERT_TRUE(pump([&] { return seat(2)->m_bet == 1; }));
    EXPECT_EQ(model()->m_timerSpin, 30);

    send("add", "18:2");
    ASSERT_TRUE(pump([&] { return model()->stakesMy(18) == 2; }));
    send("add", "46:3");
    ASSERT_TRUE(pump([&] { return model()->stakesMy(46) == 3 && seat(1)->m_bet == 5; }));
    send("spin");
    ASSERT_TRUE(pump([&] { return model()->m_state == BVMRoulette::BVRouletteStateBetStop; }));
    ASSERT_EQ(service->drawn().size(), 1u);
    const int32_t n = service->drawn().back();
    EXPECT_EQ(model()->m_numberLastOnRoulette, n);
    ASSERT_EQ(model()->m_history.size(), 1u);
    EXPECT_EQ(model()->m_history.front(), n == 0 ? 37 : n);
    EXPECT_EQ(model()->m_lastStakes, "18:2,46:3");
    later();
    const std::vector<int32_t> reds{1, 3, 5, 7, 9, 12, 14, 16, 18, 19, 21, 23, 25, 27, 30, 32, 34, 36};
    const bool red = std::find(reds.begin(), reds.end(), n) != reds.end();
    const int32_t win = (n == 17 ? 72 : 0) + (red ? 6 : 0);
    ASSERT_TRUE(pump([&] { return model()->m_state == BVMRoulette::BVRouletteStateBetStart; }));
    EXPECT_EQ(seat(1)->m_lastWin, win) << "number " << n;
    EXPECT_EQ(seat(1)->m_lastBet, 5);
    // The next round offers again, from no stakes.
    ASSERT_TRUE(pump([&] { return seat(1)->m_bet == 0 && !model()->m_actions.empty(); }));
}

TEST_F(RouletteService, EverySeatsClockHoldsWhatIsLeftOfTheBettingTime)
{
    ASSERT_TRUE(sit(false));
    ASSERT_TRUE(betting());
    ASSERT_TRUE(seat(BVServiceRoulette::kHousePlace));
    // A round's clock is the betting time; each seat's clock starts from it.
    for (int32_t pid : {1, BVServiceRoulette::kHousePlace}) {
        auto place = seat(pid)->m_place;
        ASSERT_TRUE(place) << pid;
        EXPECT_EQ(place->m_gameTime, 30) << pid;
        // Whole seconds of what is left: 30, or 29 once the first has begun.
        EXPECT_GE(place->currentGameTime(), 29) << pid;
        EXPECT_LE(place->currentGameTime(), 30) << pid;
    }
    // Twelve seconds on, the next move says what is left to every seat it names.
    service->tick(std::chrono::steady_clock::now() + std::chrono::seconds(12));
    send("add", "18:1");
    ASSERT_TRUE(pump([&] { return model()->stakesMy(18) == 1; }));
    const int32_t left = seat(1)->m_place->currentGameTime();
    EXPECT_GE(left, 16);
    EXPECT_LE(left, 18);
    // The spin stops the clocks at nothing left.
    send("spin");
    ASSERT_TRUE(pump([&] { return model()->m_state == BVMRoulette::BVRouletteStateBetStop; }));
    EXPECT_EQ(seat(BVServiceRoulette::kHousePlace)->m_place->currentGameTime(), 0);
}

TEST_F(RouletteService, TheCountdownSpinsWhenNobodyDoes)
{
    ASSERT_TRUE(sit(false));
    ASSERT_TRUE(betting());
    EXPECT_TRUE(service->drawn().empty());
    later();
    ASSERT_TRUE(pump([&] { return model()->m_state == BVMRoulette::BVRouletteStateBetStop; }));
    ASSERT_EQ(service->drawn().size(), 1u);
    EXPECT_EQ(model()->m_numberLastOnRoulette, service->drawn().back());
    later();
    ASSERT_TRUE(pump([&] { return model()->m_state == BVMRoulette::BVRouletteStateBetStart; }));
}

TEST_F(RouletteService, RefusesWhatTheServerWouldAndTheClientKeepsItsTable)
{
    ASSERT_TRUE(sit(false));
    ASSERT_TRUE(betting());
    send("add", "18:100");
    ASSERT_TRUE(pump([&] { return model()->stakesMy(18) == 100; }));
    struct Case {
        const char* action;
        const char* stakes;
    };
    const Case cases[] = {
        {"add", "18:1"},      // over the position's limit
        {"add", "50:1"},      // no such position
        {"add", "5:x"},       // an amount that does not read
        {"add", "5"},         // an item without its amount
        {"add", "5:1,99:1"},  // one bad item refuses the whole record
        {"del", "6:1"},       // nothing there to take back
        {"jump", "5:1"},      // no such move
    };
    for (const auto& c : cases) {
        const size_t before = sent();
        send(c.action, c.stakes);
        ASSERT_TRUE(pump([&] { return sent() == before + 1; })) << c.action << " " << c.stakes;
        ASSERT_TRUE(client.settle());
        EXPECT_EQ(model()->stakesMy(18), 100) << c.stakes;
        EXPECT_EQ(model()->stakesMy(5), 0) << c.stakes;
        EXPECT_EQ(model()->stakesMy(6), 0) << c.stakes;
        EXPECT_EQ(seat(1)->m_bet, 100) << c.stakes;
    }
    // Each answer was a refusal the controller knew as one: none came back as a move without data.
    EXPECT_EQ(client.log().find("onTurnMake data = null"), std::string::npos);
    // A good record still goes through after them.
    send("add", "5:1");
    ASSERT_TRUE(pump([&] { return model()->stakesMy(5) == 1; }));
    send("del_all");
    ASSERT_TRUE(pump([&] { return model()->stakesMy(5) == 0 && model()->stakesMy(18) == 0; }));
    // Deleting all of nothing is refused as well.
    const size_t before = sent();
    send("del_all");
    ASSERT_TRUE(pump([&] { return sent() == before + 1; }));
    ASSERT_TRUE(client.settle());
    EXPECT_EQ(client.log().find("onTurnMake data = null"), std::string::npos);
}

TEST_F(RouletteService, KeepsTheBalanceAStakeAtATimeAndPaysTheWinAtTheRoundsEnd)
{
    ASSERT_TRUE(sit(false));
    ASSERT_TRUE(betting());
    const int64_t start = money->load();
    // Taken when staked, given back when taken back (one chip unit is the table's 500).
    struct Step {
        const char* action;
        const char* stakes;
        int64_t balance;
    };
    const Step steps[] = {
        {"add", "18:2", start - 1000},
        {"del", "18:2", start},
        {"add", "18:1,46:3", start - 2000},
        {"del_all", "", start},
        {"add", "18:1,46:1", start - 1000},
    };
    for (const auto& st : steps) {
        const size_t before = sent();
        send(st.action, st.stakes);
        ASSERT_TRUE(pump([&] { return sent() == before + 1; })) << st.action << " " << st.stakes;
        ASSERT_TRUE(client.settle());
        EXPECT_EQ(money->load(), st.balance) << st.action << " " << st.stakes;
    }
    // A stake above what is left is refused and takes nothing.
    const int64_t kept = money->load();
    money->store(400);
    send("add", "5:1");
    ASSERT_TRUE(client.settle());
    EXPECT_EQ(model()->stakesMy(5), 0);
    EXPECT_EQ(money->load(), 400);
    money->store(kept);
    // The round's end pays the win; the next round takes nothing by itself.
    send("spin");
    ASSERT_TRUE(pump([&] { return model()->m_state == BVMRoulette::BVRouletteStateBetStop; }));
    EXPECT_EQ(money->load(), kept) << "nothing paid before the round's end";
    const int32_t n = service->drawn().back();
    const std::vector<int32_t> reds{1, 3, 5, 7, 9, 12, 14, 16, 18, 19, 21, 23, 25, 27, 30, 32, 34, 36};
    const bool red = std::find(reds.begin(), reds.end(), n) != reds.end();
    const int64_t win = (n == 17 ? 36 : 0) + (red ? 2 : 0);
    later();
    ASSERT_TRUE(pump([&] { return model()->m_state == BVMRoulette::BVRouletteStateBetStart; }));
    EXPECT_EQ(money->load(), kept + win * 500) << "number " << n;
    EXPECT_EQ(seat(1)->m_lastWin, win);
}

} // namespace
} // namespace BV::Test::Roulette
