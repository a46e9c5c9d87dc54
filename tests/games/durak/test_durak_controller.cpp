// The Durak controller between real seats: the deal and its fail-over chain, the clocks a
// re-entered seat asks for, the checks of the finish and miss votes, and the registry.
#include "tests/seats/BVSeatsHarness.h"

#include "game/framework/BVGames.h"
#include "game/framework/BVMGamePlace.h"
#include "games/durak/BVADurak.h"
#include "games/durak/BVMDurak.h"
#include "ui/templates/BVVPrefabStorage.h"
#include "ui/templates/BVVGameStorage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace BV::Test {
namespace {

using Common::BVData;
using Game::Durak::BVADurak;

class ProbeDurak : public BVADurak {
public:
    // Seat 1 that never delivers its deal.
    bool silentShuffle = false;
    std::vector<std::string> records;

    void doShuffle() override
    {
        if (!silentShuffle)
            BVADurak::doShuffle();
    }
    bool verifyFinish(const Game::BVDataPtr& data) { return onVerifyFinishRequest(data); }
    bool verifyMiss(const Game::BVDataPtr& data) { return onVerifyMissRequest(data); }
    void enter(const Game::BVMTablePtr& table) { onEnterAsPlayer(nullptr, table, nullptr); }
    void analyse() { onAnalyseTableData(nullptr); }
    bool verifyData(const Game::BVDataPtr& mine, const Game::BVDataPtr& stored) { return onVerifyData(mine, stored); }
    void load(const Game::BVDataPtr& data) { onLoadRecoverData(nullptr, data); }

protected:
    Game::BVMGameContextPtr onReceive(const Game::BVErrorPtr& error, const Game::BVDataPtr& data) override
    {
        if (data)
            records.push_back(data->name());
        return BVADurak::onReceive(error, data);
    }
};

const std::string kConvention =
    "<convention bet=\"100\" private=\"0\" places=\"3\" turntime=\"30\" roundtime=\"300\" deck=\"1\" rules=\"1\"/>";

struct DurakController : ::testing::Test {
    explicit DurakController(const std::string& convention = kConvention)
        : h{3, "durak2_podkidnoy",
            [this, n = 0]() mutable {
                auto g = std::make_shared<ProbeDurak>();
                g->silentShuffle = silent[n++];
                return g;
            },
            11, convention}
    {
    }
    std::vector<bool> silent{true, false, false};
    BVSeatsHarness h;
    static std::shared_ptr<ProbeDurak> game(const std::unique_ptr<BVSeat>& s) { return s->as<ProbeDurak>(); }
    size_t count(const std::unique_ptr<BVSeat>& s, const std::string& name)
    {
        auto& r = game(s)->records;
        return static_cast<size_t>(std::count(r.begin(), r.end(), name));
    }
    bool allDealt()
    {
        return std::all_of(h.seats.begin(), h.seats.end(), [](auto& s) { return game(s)->m_state == 2; });
    }
    std::string snapshot(const std::unique_ptr<BVSeat>& s) { return game(s)->durak()->saveRecoverData()->toString(); }
};

// Seat 1 stays silent: nobody deals in the first two seconds, then seat 2 does; a deal that
// seat 1 sends late changes nothing anywhere.
TEST_F(DurakController, WithoutSeatOnesDealTheSecondSeatShufflesAfterTwoSecondsAndALateDealIsIgnored)
{
    ASSERT_TRUE(h.allSeatedAndRunning());
    h.stepExcept({}, 80); // 1.6 s of the seats' clocks
    for (auto& s : h.seats)
        EXPECT_EQ(count(s, "ShuffleDeck"), 0u) << "seat " << s->pid;
    ASSERT_TRUE(h.pumpAll([&] { return allDealt(); }));
    const std::string dealt = snapshot(h.seats.front());
    h.seats.front()->with([&] { game(h.seats.front())->gameShuffle(36); });
    ASSERT_TRUE(h.pumpAll([&] {
        return std::all_of(h.seats.begin(), h.seats.end(), [&](auto& s) { return count(s, "ShuffleDeck") == 2; });
    }));
    for (auto& s : h.seats) {
        EXPECT_EQ(count(s, "ShuffleDeck"), 2u) << "seat " << s->pid;
        EXPECT_EQ(snapshot(s), dealt) << "seat " << s->pid;
    }
}

// A seat that has just loaded the state asks for the clocks: every other player answers once,
// and its own question it leaves alone.
TEST_F(DurakController, EveryOtherPlayerAnswersATimerAskOnce)
{
    game(h.seats.front())->silentShuffle = false;
    ASSERT_TRUE(h.allSeatedAndRunning());
    ASSERT_TRUE(h.pumpAll([&] { return allDealt(); }));
    auto& asker = h.seats.front();
    asker->with([&] {
        auto ask = BVData::bvData("TimerAsk");
        ask->attrAdd("id", asker->uid);
        game(asker)->gameSendAll(ask);
    });
    ASSERT_TRUE(h.pumpAll([&] { return count(asker, "TimerSet") == 2; }));
    // Another seat's question: seat 1 answers it too, and every seat sees both answers.
    auto& other = h.seats.back();
    other->with([&] {
        auto ask = BVData::bvData("TimerAsk");
        ask->attrAdd("id", other->uid);
        game(other)->gameSendAll(ask);
    });
    ASSERT_TRUE(h.pumpAll([&] { return count(other, "TimerSet") == 4; }));
    h.stepExcept({}, 20);
    EXPECT_EQ(count(asker, "TimerSet"), 4u);
}

// The finish vote waits for my own game end and must claim my winnings to the coin; so must
// a miss vote.
TEST_F(DurakController, VotesAreCheckedAgainstMyOwnWinnings)
{
    game(h.seats.front())->silentShuffle = false;
    ASSERT_TRUE(h.allSeatedAndRunning());
    ASSERT_TRUE(h.pumpAll([&] { return allDealt(); }));
    auto& s = h.seats[1];
    s->with([&] {
        auto g = game(s);
        auto results = g->makeResultsData(false);
        ASSERT_TRUE(results && results->node("user"));
        EXPECT_FALSE(g->verifyFinish(results)) << "the game runs here";
        g->m_state = 5;
        EXPECT_TRUE(g->verifyFinish(results));
        EXPECT_TRUE(g->verifyMiss(results->node("user")));
        auto greedy = results->clone();
        greedy->node(greedy->nodeCount() - 1)->attrSet("win", greedy->node(greedy->nodeCount() - 1)->attrInt("win") + 1);
        EXPECT_FALSE(g->verifyFinish(greedy));
        EXPECT_FALSE(g->verifyMiss(greedy->node(greedy->nodeCount() - 1)));
        auto stranger = results->clone();
        stranger->node(0)->attrSet("id", 999);
        EXPECT_FALSE(g->verifyFinish(stranger));
        g->m_state = 2;
    });
}

// A stored seat gone out counts as having left the game by a miss vote only while the game
// runs on at a table without teams; the pass that ends the game and team play send no miss
// vote, so that seat still answers the end vote, and what this client knew stays.
TEST_F(DurakController, AStoredSeatGoneOutHasLeftByAMissVoteOnlyWhileTheGameRunsWithoutTeams)
{
    struct Case {
        const char* name;
        int state;
        int team;
        int misser; // of my stored seat
        bool before;
        bool after;
    };
    const Case cases[] = {
        {"running, gone out", 2, 0, 1, false, true},
        {"running, still playing", 2, 0, 0, true, false},
        {"over, gone out by the last pass", 5, 0, 1, false, false},
        {"over, left by a vote before", 5, 0, 1, true, true},
        {"team table, gone out", 2, 1, 1, false, false},
    };
    auto& s = h.seats[1];
    s->with([&] {
        auto g = game(s);
        g->m_myPlace = 2;
        for (const auto& c : cases) {
            g->m_misser = c.before;
            g->load(BVData::bvDataFromString(
                "<data id=\"4\"><RecoverData state=\"" + std::to_string(c.state) + "\" team=\"" +
                std::to_string(c.team) + "\"><player id=\"101\" place=\"1\" misser=\"0\"/><player id=\"" +
                std::to_string(s->uid) + "\" place=\"2\" misser=\"" + std::to_string(c.misser) +
                "\"/></RecoverData></data>"));
            EXPECT_EQ(g->m_state, c.state) << c.name;
            EXPECT_EQ(g->m_misser, c.after) << c.name;
        }
        g->m_misser = false;
        g->m_state = 0;
    });
}

// A stored state is mine only when it holds the same cards where mine does.
TEST_F(DurakController, AStoredStateMatchesMineByItsContent)
{
    game(h.seats.front())->silentShuffle = false;
    ASSERT_TRUE(h.allSeatedAndRunning());
    ASSERT_TRUE(h.pumpAll([&] { return allDealt(); }));
    auto& s = h.seats[1];
    s->with([&] {
        auto g = game(s);
        auto mine = g->durak()->saveRecoverData();
        EXPECT_TRUE(g->verifyData(mine, mine->clone()));
        auto swapped = mine->clone();
        auto hand = swapped->node("gameInfo")->node("user0");
        ASSERT_TRUE(hand && hand->attrStr("c0") && hand->attrStr("c1"));
        auto first = *hand->attrStr("c0");
        hand->attrSet("c0", hand->attrStr("c1"));
        hand->attrSet("c1", first);
        auto other = mine->clone();
        other->node("gameInfo")->node("user0")->attrSet("c0", *swapped->node("gameInfo.user1")->attrStr("c0"));
        EXPECT_FALSE(g->verifyData(mine, other)) << "a card of another hand";
        EXPECT_FALSE(g->verifyData(mine, BVData::bvDataFromString("<RecoverData state=\"2\"/>")));
        EXPECT_FALSE(g->verifyData(mine, nullptr));
    });
}

// The clocks of the answer reach every seat: a running clock makes its seat the active one,
// a stopped clock of the defender leaves it shining.
TEST_F(DurakController, ATimerSetRunsTheClocksItNames)
{
    game(h.seats.front())->silentShuffle = false;
    ASSERT_TRUE(h.allSeatedAndRunning());
    ASSERT_TRUE(h.pumpAll([&] { return allDealt(); }));
    auto& sender = h.seats.front();
    const int32_t defender = sender->with([&] { return game(sender)->durak()->next(); });
    const int32_t runner = defender == 1 ? 2 : 1;
    sender->with([&] {
        auto set = BVData::bvData("TimerSet");
        for (int32_t p = 1; p <= 3; ++p) {
            auto t = set->nodeAdd(BVData::bvData("timer"));
            t->attrAdd("place", p);
            t->attrAdd("gt", 200 + p);
            t->attrAdd("tt", 20 + p);
            t->attrAdd("state", p == runner ? 1 : 0);
        }
        auto bad = set->nodeAdd(BVData::bvData("timer"));
        bad->attrAdd("place", 9); // no such seat: logged and left
        game(sender)->gameSendAll(set);
    });
    ASSERT_TRUE(h.pumpAll([&] {
        return std::all_of(h.seats.begin(), h.seats.end(), [&](auto& s) { return count(s, "TimerSet") == 1; });
    }));
    for (auto& s : h.seats)
        s->with([&] {
            auto m = game(s)->durak();
            auto run = m->placeById(runner);
            auto def = m->placeById(defender);
            EXPECT_EQ(run->m_state, Game::BVMGamePlaceStateActive) << "seat " << s->pid;
            EXPECT_TRUE(game(s)->gameIsTimerRunningForPlace(run->m_place)) << "seat " << s->pid;
            EXPECT_EQ(game(s)->gameCurrentGameTimeForPlace(run->m_place), 200 + runner) << "seat " << s->pid;
            EXPECT_EQ(def->m_state, Game::BVMGamePlaceStateShine) << "seat " << s->pid;
            EXPECT_FALSE(game(s)->gameIsTimerRunningForPlace(def->m_place)) << "seat " << s->pid;
        });
}

// The game time of the seat to move runs out: that client leaves, and another seat starts the
// vote to drop the player.
struct DurakClockOut : DurakController {
    DurakClockOut()
        : DurakController("<convention bet=\"100\" private=\"0\" places=\"3\" turntime=\"1\" roundtime=\"2\" "
                          "deck=\"1\" rules=\"1\"/>")
    {
    }
};

TEST_F(DurakClockOut, WhenASeatsGameTimeRunsOutAnotherSeatVotesToDropIt)
{
    game(h.seats.front())->silentShuffle = false;
    ASSERT_TRUE(h.allSeatedAndRunning());
    ASSERT_TRUE(h.pumpAll([&] { return allDealt(); }));
    const int32_t mover = h.seats.front()->with([&] { return game(h.seats.front())->durak()->current(); });
    ASSERT_TRUE(h.pumpAll([&] { return h.relay([](BVGameRelay& r) { return r.voteOpen(); }); }, 3000));
    h.relay([&](BVGameRelay& r) {
        EXPECT_EQ(r.voteSubject(), "player_drop");
        EXPECT_NE(r.voteRequester(), h.seats[mover - 1]->uid);
    });
    // Each seat hears the mover's time run out on its own clock, which started with its own
    // deal: on a loaded machine some a few passes after the vote opened.
    auto allNamedTheMover = [&] {
        for (auto& s : h.seats)
            if (s->pid != mover && game(s)->m_exiter != mover)
                return false;
        return true;
    };
    EXPECT_TRUE(h.pumpAll(allNamedTheMover, 3000));
    for (auto& s : h.seats) {
        if (s->pid == mover)
            continue;
        EXPECT_EQ(game(s)->m_exiter, mover) << "seat " << s->pid;
    }
}

// A player who went out asks once per game to leave, however many passes follow.
TEST_F(DurakController, TheMissVoteIsSentOncePerGame)
{
    game(h.seats.front())->silentShuffle = false;
    ASSERT_TRUE(h.allSeatedAndRunning());
    ASSERT_TRUE(h.pumpAll([&] { return allDealt(); }));
    auto& s = h.seats[2];
    s->with([&] {
        auto g = game(s);
        static_cast<Game::Durak::IBVDurakHost&>(*g).gameSendMiss(s->pid);
        static_cast<Game::Durak::IBVDurakHost&>(*g).gameSendMiss(s->pid);
        EXPECT_EQ(g->m_votingsSent.size(), 1u);
    });
}

// The attacker of the last game stays with the table when its controller is made again.
TEST_F(DurakController, ANewControllerForTheTableKeepsTheLastAttacker)
{
    game(h.seats.front())->silentShuffle = false;
    ASSERT_TRUE(h.allSeatedAndRunning());
    ASSERT_TRUE(h.pumpAll([&] { return allDealt(); }));
    auto& s = h.seats[1];
    s->with([&] {
        auto old = game(s);
        const int32_t last = old->durak()->table().m_current == 2 ? 1 : 2;
        old->durak()->currentSet(last);
        old->setGameState(old->m_state);
        auto again = std::make_shared<ProbeDurak>();
        again->rootCreate(nullptr);
        again->enter(s->model);
        again->analyse();
        ASSERT_TRUE(again->durak());
        EXPECT_EQ(again->durak()->table().m_current, last);
        // Another table of this client starts from the first seat.
        auto elsewhere = std::make_shared<ProbeDurak>();
        elsewhere->rootCreate(nullptr);
        elsewhere->enter(std::make_shared<Models::BVMTable>("durak2_podkidnoy", 5, 77));
        elsewhere->analyse();
        EXPECT_EQ(elsewhere->durak()->table().m_current, 0);
        again->rootDestroy(true);
        elsewhere->rootDestroy(true);
    });
}

// Every Durak handle makes this controller through the client's registry.
TEST_F(DurakController, EveryDurakHandleMakesTheController)
{
    h.seats.front()->with([&] {
        auto storage = std::make_shared<Views::BVVGameStorage>();
        const std::vector<std::string> handles{"durak2_podkidnoy", "durak2_perevodnoy", "durak2_dozavala",
                                               "durak2_teams", "durak2_teams_p"};
        for (const auto& handle : handles) {
            auto d = std::make_shared<Views::BVGame>();
            d->gameName = handle;
            d->m_gameAdapterName = BVADurak::kClassName;
            storage->games.push_back(d);
        }
        storage->create();
        Views::BVVGameStorage::setInstance(storage);
        BVADurak::registerController();
        for (const auto& handle : handles)
            EXPECT_TRUE(std::dynamic_pointer_cast<BVADurak>(Game::BVGames::createGame(handle))) << handle;
        Views::BVVGameStorage::setInstance(nullptr);
    });
}

} // namespace
} // namespace BV::Test
