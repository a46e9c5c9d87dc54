// The Bura controller's own decisions at a real two-seat table: the votes it accepts, the
// clocks it hands to a reloaded seat, and the registry entry of its handles.
#include "game/framework/BVGames.h"
#include "games/bura/BVABura.h"
#include "tests/seats/BVSeatsHarness.h"
#include "game/framework/BVMGameConvention.h"
#include "game/framework/BVMGamePlace.h"
#include "game/framework/BVMGameRoundResult.h"
#include "game/framework/BVMGameUser.h"
#include "ui/templates/BVVPrefabStorage.h"
#include "ui/templates/BVVGameStorage.h"

#include "tests/games/bura/BVBuraFixture.h"

namespace BV::Test::Bura {
namespace {

using BV::Common::BVData;

class BuraController : public ::testing::Test {
protected:
    BVSeatsHarness h{2, "bura", [] { return std::make_shared<BVABura>(); }, 5,
                     "<convention bet=\"100\" private=\"0\" maxscore=\"4\"/>"};
    std::shared_ptr<BVABura> game(size_t i) { return h.seats[i]->as<BVABura>(); }

    void SetUp() override
    {
        ASSERT_TRUE(h.allSeatedAndRunning());
        ASSERT_TRUE(h.pumpAll([&] { return game(0)->m_state == 2 && game(1)->m_state == 2; })) << "the deal";
    }
    // Runs f on seat i's client.
    template <class F>
    auto on(size_t i, F&& f)
    {
        return h.seats[i]->with(std::forward<F>(f));
    }
    bool seatLogged(size_t i, const std::string& text)
    {
        return on(i, [&] { return logged(text); });
    }
    static BV::Common::BVDataPtr results(const std::vector<std::string>& users, int32_t surrender = 0)
    {
        std::string text = "<result";
        if (surrender)
            text += " surrender=\"" + std::to_string(surrender) + "\"";
        text += ">";
        for (const auto& u : users)
            text += u;
        return xml(text + "</result>");
    }
};

TEST_F(BuraController, ARoundEndVoteIsCheckedAgainstTheOwnGameScores)
{
    auto g = game(0);
    on(0, [&] {
        EXPECT_FALSE(g->onVerifyRoundEndRequest(results({"<user id=\"100\" score=\"0\"/>", "<user id=\"101\" score=\"0\"/>"})));
        EXPECT_TRUE(logged("Game is not yet over"));
        g->setState(4);
        g->m_model->placeById(1)->m_scoreGame = 2;
        struct Case {
            std::vector<std::string> users;
            bool accept;
        };
        for (const auto& c : std::initializer_list<Case>{
                 {{"<user id=\"100\" score=\"2\"/>", "<user id=\"101\" score=\"0\"/>"}, true},
                 {{"<user id=\"100\" score=\"2\"/>", "<user id=\"101\" score=\"2\"/>"}, false},
                 {{"<user id=\"100\" score=\"0\"/>", "<user id=\"101\" score=\"0\"/>"}, false},
                 {{"<user id=\"100\" score=\"9\" total=\"2\"/>", "<user id=\"101\" score=\"0\" total=\"0\"/>"}, true}})
            EXPECT_EQ(g->onVerifyRoundEndRequest(results(c.users)), c.accept) << c.users[0] << c.users[1];
        // While every own game score is 0, a missing total reads as 0 and matches.
        g->m_model->placeById(1)->m_scoreGame = 0;
        EXPECT_TRUE(g->onVerifyRoundEndRequest(results({"<user id=\"100\" score=\"4\"/>", "<user id=\"101\" score=\"6\"/>"})));
    });
}

// A seat that lost its state loads the stored snapshot: it holds the table of the others again
// and asks for the clocks, which a seat still in the round sends.
TEST_F(BuraController, ASeatThatReloadsHoldsTheTableAgainAndGetsTheClocks)
{
    ASSERT_TRUE(h.pumpAll([&] { return h.relay([](auto& r) { return r.snapshotId(); }) > 0; }));
    h.stepExcept({}, 20);
    auto late = game(1);
    on(1, [&] {
        late->setState(0);
        late->gameLoadRecoverData();
    });
    ASSERT_TRUE(h.pumpAll([&] { return seatLogged(1, "rootReceive 0 <TimerSet"); }));
    EXPECT_EQ(late->m_state, 2);
    EXPECT_FALSE(late->m_misser);
    EXPECT_EQ(on(1, [&] { return late->bura()->buildRecoverData()->toString(); }),
              on(0, [&] { return game(0)->bura()->buildRecoverData()->toString(); }));
}

// A seat back at the table, not yet in step, that is handed a stored state older than a move
// it has already applied: the stale state does not put it in step, so the next "/save" makes it
// load again and it holds the table of the others; once a load matches its own state it is in
// step.
TEST_F(BuraController, AStoredStateOlderThanWhatTheSeatAppliedDoesNotPutItInStep)
{
    ASSERT_TRUE(h.pumpAll([&] { return h.relay([](auto& r) { return r.snapshotId(); }) > 0; }));
    h.stepExcept({}, 20);
    auto late = game(1);
    const std::string old = on(1, [&] { return late->bura()->buildRecoverData()->toString(); });
    // One move, applied at both seats.
    const int32_t next = on(0, [&] { return game(0)->bura()->table().m_next; });
    ASSERT_GE(next, 0);
    on(static_cast<size_t>(next), [&] {
        auto model = game(static_cast<size_t>(next))->bura();
        for (const auto& e : model->table().m_avail)
            if (e.size() < 5) {
                model->turn(list(e));
                return;
            }
    });
    ASSERT_TRUE(h.pumpAll([&] {
        return on(1, [&] { return late->bura()->buildRecoverData()->toString(); }) != old &&
               on(0, [&] { return game(0)->bura()->buildRecoverData()->toString(); }) ==
                   on(1, [&] { return late->bura()->buildRecoverData()->toString(); });
    })) << "the move";
    h.stepExcept({}, 20);
    const int32_t stored = h.relay([](auto& r) { return r.snapshotId(); });
    on(1, [&] {
        late->m_recovered = false;
        late->rootLoadRecoverData(nullptr, xml("<table><data id=\"" + std::to_string(stored - 1) + "\">" + old +
                                                   "</data></table>"));
        EXPECT_FALSE(late->m_recovered) << "a stale state put me in step";
        EXPECT_NE(late->bura()->buildRecoverData()->toString(), old) << "a stale state set me back";
        late->rootSaveRecoverData(nullptr, stored);
    });
    ASSERT_TRUE(h.pumpAll([&] { return on(1, [&] { return late->m_recovered; }); })) << "not in step again";
    EXPECT_EQ(on(1, [&] { return late->bura()->buildRecoverData()->toString(); }),
              on(0, [&] { return game(0)->bura()->buildRecoverData()->toString(); }));
}

TEST_F(BuraController, TheTableOptionsReachTheRulesAndTheClocks)
{
    auto g = game(0);
    on(0, [&] {
        const auto& t = g->bura()->table();
        EXPECT_EQ(t.m_maxScore, 4);
        EXPECT_EQ(t.m_maxCardsInHand, 3);
        EXPECT_EQ(g->bura()->m_bet, 100);
        // The seat not to move keeps the full clock of the options.
        const auto idle = g->m_model->placeById(g->bura()->next() == 1 ? 2 : 1)->m_place;
        EXPECT_EQ(g->gameCurrentGameTimeForPlace(idle), g->m_convention->m_timeGame);
    });
}

// The round result: per seat its user, this round's penalty and the game score.
TEST_F(BuraController, TheRoundResultListsThePenaltiesAndGameScores)
{
    auto g = game(0);
    on(0, [&] {
        auto seat = g->m_model->placeById(2);
        seat->m_scoreOrder = 4;
        seat->m_scoreGame = 6;
        auto result = g->onRoundResultReceive(nullptr);
        ASSERT_EQ(result->count(), 2);
        EXPECT_EQ(result->user(1), seat->m_user->m_user);
        EXPECT_EQ(result->roundScore(1), 4);
        EXPECT_EQ(result->gameScore(1), 6);
        EXPECT_EQ(result->roundResult(1), "");
        EXPECT_EQ(result->roundScore(0), 0);
    });
}

TEST_F(BuraController, MissesAreDeclinedDrawsAndDropsAccepted)
{
    auto g = game(0);
    EXPECT_FALSE(g->onVerifyMissRequest(xml("<user id=\"101\"/>")));
    EXPECT_TRUE(g->onVerifyDrawRequest(results({})));
    EXPECT_TRUE(g->onVerifyPlayerDropRequest(xml("<user id=\"101\"/>")));
    EXPECT_TRUE(g->onVerifyPlaceDropRequest(2));
}

TEST_F(BuraController, ASurrenderIsValuedAsTheGameEndItMakes)
{
    auto g = game(0);
    on(0, [&] {
        auto model = g->bura();
        auto t = model->table();
        t.m_seats[1].scoreGame = std::max(t.m_seats[1].scoreGame, t.m_maxScore);
        const int32_t pot = t.winForSeat(0, model->m_bet);
        ASSERT_GT(pot, 0);
        ASSERT_EQ(t.winForSeat(1, model->m_bet), 0);
        const auto before = model->table();
        const std::string whole = "<user id=\"100\" win=\"" + std::to_string(pot) + "\"/>";
        EXPECT_TRUE(g->onVerifySurrenderRequest(results({whole, "<user id=\"101\" win=\"0\"/>"}, 2)));
        EXPECT_FALSE(g->onVerifySurrenderRequest(results({"<user id=\"100\" win=\"0\"/>",
                                                          "<user id=\"101\" win=\"" + std::to_string(pot) + "\"/>"}, 2)));
        EXPECT_TRUE(logged("User 100 wants 0 instead of " + std::to_string(pot)));
        // The valuation leaves the table and the state as they were.
        EXPECT_EQ(model->table(), before);
        EXPECT_EQ(g->m_state, 2);
        EXPECT_FALSE(g->onVerifyFinishRequest(results({whole, "<user id=\"101\" win=\"0\"/>"})));
    });
}

TEST_F(BuraController, ATimerAskIsAnsweredByAnotherPlayingSeatOnly)
{
    auto ask = [&](size_t from, int32_t id) {
        on(from, [&] {
            auto record = BVData::bvData("TimerAsk");
            record->attrAdd("id", id);
            game(from)->onReceive(nullptr, record);
        });
    };
    ask(0, 100); // its own question
    game(0)->m_joinType = BV::Game::BVAGame::watcherType;
    ask(0, 101); // a watcher's seat
    game(0)->m_joinType = BV::Game::BVAGame::playerType;
    ask(1, 100); // seat 2 hears user 100 ask: it answers
    auto answers = [&] {
        return on(0, [&] {
            const auto log = BV::Common::BVCommon::logHistory();
            int n = 0;
            for (size_t at = log.find("rootReceive 0 <TimerSet"); at != std::string::npos;
                 at = log.find("rootReceive 0 <TimerSet", at + 1))
                ++n;
            return n;
        });
    };
    ASSERT_TRUE(h.pumpAll([&] { return answers() > 0; }));
    h.stepExcept({}, 50);
    EXPECT_EQ(answers(), 1) << "only seat 2 answered";
}

TEST_F(BuraController, ATimerSetCountsOnlyWhileTheRoundRuns)
{
    auto g = game(0);
    on(0, [&] {
        auto place = g->m_model->placeById(1)->m_place;
        g->gameStopTimerForPlace(place);
        const auto set = xml("<TimerSet><timer place=\"1\" gt=\"40\" tt=\"12\" state=\"1\"/></TimerSet>");
        g->setState(4);
        g->onReceive(nullptr, set);
        EXPECT_FALSE(g->gameIsTimerRunningForPlace(place));
        g->setState(2);
        g->onReceive(nullptr, set);
        EXPECT_TRUE(g->gameIsTimerRunningForPlace(place));
        EXPECT_EQ(g->gameCurrentGameTimeForPlace(place), 40);
        EXPECT_EQ(g->gameCurrentTurnTimeForPlace(place), 12);
    });
}

// Another seat out of game time is put to a drop vote through the fail-over chain; the turn
// time running out does nothing in Bura.
TEST_F(BuraController, AnotherSeatOutOfGameTimeIsPutToADropVote)
{
    auto g = game(0);
    on(0, [&] {
        g->onGameTimeIsUpForPlace(g->m_model->placeById(2)->m_place);
        EXPECT_EQ(g->m_exiter, 2);
        ASSERT_TRUE(g->m_responsibles);
        EXPECT_EQ(g->m_responsibles->subject, "playerDrop");
    });
    ASSERT_TRUE(h.pumpAll([&] { return h.relay([](auto& r) { return r.voteOpen(); }); }));
    EXPECT_EQ(h.relay([](auto& r) { return r.voteSubject(); }), "player_drop");
}

TEST_F(BuraController, TheOwnGameTimeRunningOutLeavesTheGame)
{
    auto g = game(0);
    on(0, [&] { g->onGameTimeIsUpForPlace(g->m_model->placeById(1)->m_place); });
    EXPECT_FALSE(g->m_model) << "the table let its controller go";
    EXPECT_EQ(g->m_exiter, 0) << "no drop vote against itself";
}

// Seat 1's shuffle goes unanswered: nobody deals in the first two seconds, then seat 2 asks
// and deals; seat 3, two seconds later in the chain, never has to.
TEST(BuraShuffle, WhenSeatOneDoesNotShuffleTheSecondSeatTakesOver)
{
    BVSeatsHarness h{3, "bura", [] { return std::make_shared<BVABura>(); }};
    h.seats[0]->table->hold("/shuffle");
    ASSERT_TRUE(h.allSeatedAndRunning());
    auto dealt = [&] {
        for (auto& s : h.seats)
            if (s->as<BVABura>()->m_state != 2)
                return false;
        return true;
    };
    auto acted = [&](size_t k) {
        const std::string line = "chain shuffle: place " + std::to_string(k + 1) + " acts";
        return h.seats[k]->with([&] { return logged(line); });
    };
    // Nobody has dealt by the time seat 2's turn in the chain comes.
    ASSERT_TRUE(h.pumpAll([&] { return acted(1) || dealt(); }));
    EXPECT_TRUE(acted(1));
    EXPECT_FALSE(dealt());
    ASSERT_TRUE(h.pumpAll(dealt));
    // Seat 3's chain ends with the dealt deck, or with its own turn: then it must not have acted.
    auto& third = *h.seats[2];
    ASSERT_TRUE(h.pumpAll([&] {
        return third.with([&] { return !third.as<BVABura>()->m_responsibles->isCounting(); });
    }));
    EXPECT_FALSE(acted(2));
    EXPECT_EQ(h.seats[2]->as<BVABura>()->bura()->table(), h.seats[1]->as<BVABura>()->bura()->table());
}

// The doubling flag of the rules goes on across games, so a controller made again for the
// same table takes it over; a stored snapshot would still override it.
TEST_F(BuraController, TheDoublingFlagStaysWithTheTableWhenTheControllerIsMadeAgain)
{
    auto g = game(0);
    on(0, [&] {
        auto model = g->bura();
        model->doubleSet(true);
        g->saveRecoverData(model->buildRecoverData());
        auto fresh = std::make_shared<BVABura>();
        fresh->create();
        ASSERT_FALSE(fresh->bura()->table().m_double);
        fresh->m_root = g->m_root;
        fresh->m_convention = g->m_convention;
        fresh->onAnalyseTableData(BVData::bvData("table"));
        EXPECT_TRUE(fresh->bura()->table().m_double);
        fresh->destroy();
    });
}

TEST(BuraRegistry, TheBuraHandlesMakeTheBuraController)
{
    BV::Test::BVTestRuntime rt;
    auto storage = std::make_shared<BV::Views::BVVGameStorage>();
    for (const char* handle : {"bura", "bkozel2"}) {
        auto g = std::make_shared<BV::Views::BVGame>();
        g->gameName = handle;
        g->m_gameAdapterName = BVABura::kClassName;
        storage->games.push_back(g);
    }
    storage->create();
    BV::Views::BVVGameStorage::setInstance(storage);
    BVABura::registerController();
    for (const char* handle : {"bura", "bkozel2"})
        EXPECT_TRUE(std::dynamic_pointer_cast<BVABura>(BV::Game::BVGames::createGame(handle))) << handle;
    BV::Views::BVVGameStorage::setInstance(nullptr);
}

} // namespace
} // namespace BV::Test::Bura
