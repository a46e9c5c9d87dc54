/*
 * Tests seats on their own: their first state, votes, timers, view binding, scores and delayed
 * clears. The fixture makes seats through the game's placeNew and adds them to its list without
 * entering a table, so a test calls create() itself when it needs the starting state. A recording
 * view writes into the same trace as the seat hooks, which lets a test check the order between
 * seat and view.
 */
#include "tests/game/framework/BVFrameworkFixture.h"

using namespace BV;
using namespace BV::Test;
using namespace BV::Game;

namespace {

// A seat view that records its calls as "sv<id>.<name>".
class RecordingSeatView : public IBVVGamePlace {
public:
    // Keeps a reference to the fixture's trace, so the view must not be used after the fixture is
    // gone.
    explicit RecordingSeatView(Trace& t) : trace(t) {}
    BVMGamePlacePtr m_model;
    BVMGamePlacePtr model() const override { return m_model; }
    void setModel(const BVMGamePlacePtr& p) override
    {
        m_model = p;
        add("setModel");
    }
    void update() override { add("update"); }
    void setScoreGame(int32_t s) override { add("setScoreGame " + std::to_string(s)); }
    void setScoreRound(int32_t s) override { add("setScoreRound " + std::to_string(s)); }
    void create() override { add("create"); }
    void destroy() override { add("destroy"); }
    // Methods with an empty body leave no entry, so they don't show up in the exact comparisons
    // below.
    void enterAsCreator() override {}
    void leaveAsCreator() override {}
    void enterAsWaiter() override {}
    void leaveAsWaiter() override {}
    void enterAsPlayer() override {}
    void leaveAsPlayer() override {}
    void enterAsWatcher() override {}
    void leaveAsWatcher() override {}
    void playerEnter() override { add("playerEnter"); }
    void playerLeaveBefore() override { add("playerLeaveBefore"); }
    void playerLeave() override { add("playerLeave"); }
    void gameBeginOffer() override {}
    void gameBeginVote(bool) override {}
    void gameBegin(bool) override { add("gameBegin"); }
    void gameEnd() override { add("gameEnd"); }
    void roundBeginOffer() override {}
    void roundBeginVote(bool) override {}
    void roundBegin(bool) override {}
    void roundEnd() override {}
    void surrenderOffer() override {}
    void surrenderVote(bool) override {}
    void surrender(bool) override {}
    void drawOffer() override {}
    void drawVote(bool) override {}
    void draw(bool) override {}
    void turnOffer() override { add("turnOffer"); }
    // The different text tells this overload from the one for the seat's own turn.
    void turnOffer(const BVMGamePlacePtr&) override { add("turnOffer other"); }
    void turnOffers(const BVMGamePlaces&) override {}
    void turnMake(bool) override {}
    void turnMake(bool, const BVMGamePlacePtr&) override {}
    void receive(const BVDataPtr&) override {}
    void turnTimeIsUpForPlace() override {}
    void gameTimeIsUpForPlace() override {}
    void votingStarted(const std::string&) override {}
    void votingAccept(const std::string&) override {}
    void votingSuccessful(const std::string&) override {}
    void votingFailed(const std::string&) override {}
    void loadRecoverData(const BVDataPtr&, bool) override {}

private:
    // Entries carry the plain prefix "sv.", which the filters below rely on; they don't tell one
    // view from another.
    void add(const std::string& s) { trace.push_back("sv." + s); }
    Trace& trace;
};

// A seated controller state for the seats' joining rules, without an adapter.
struct SeatTest : FrameworkTest {
    std::shared_ptr<BVAGame> controller = std::make_shared<BVAGame>();
    std::shared_ptr<RecordingGame> game = std::make_shared<RecordingGame>(trace);

    SeatTest()
    {
        game->m_adapterHelper = controller.get();
        game->m_convention = std::make_shared<BVMGameConvention>("durak2_podkidnoy");
    }
    // Clears the raw controller pointer before the members are destroyed.
    ~SeatTest() override { game->m_adapterHelper = nullptr; }
    // Makes a seat for place pid and adds it to the game; uid 0 means an empty seat. create()
    // isn't called, so the state isn't yet set from the user and the joining rules.
    BVMGamePlacePtr seat(int32_t pid, int32_t uid = 0)
    {
        auto place = std::make_shared<Models::BVMPlace>(pid, uid ? Models::BVMUser::bvUser(uid) : nullptr);
        auto s = game->placeNew(place);
        game->m_places.push_back(s);
        return s;
    }
};

} // namespace

TEST_F(SeatTest, CreationStateFollowsTheUserAndWhetherICanJoin)
{
    struct Case {
        int32_t uid;
        int32_t joinType;
        bool waiter;
        int64_t money;
        BVMGamePlaceState want;
    };
    // A user makes the seat occupied. An empty seat is joinable with join type 2, or for a waiter
    // even with join type 0, provided there is enough money: the same join type 2 that passes with
    // 1000000 fails with 9999. Join type 1 without waiting doesn't qualify.
    for (auto c : std::initializer_list<Case>{{5, 2, false, 1000000, BVMGamePlaceStateOccupy},
                                              {0, 2, false, 1000000, BVMGamePlaceStateEmptyJoin},
                                              {0, 0, true, 1000000, BVMGamePlaceStateEmptyJoin},
                                              {0, 1, false, 1000000, BVMGamePlaceStateEmpty},
                                              {0, 2, false, 9999, BVMGamePlaceStateEmpty}}) {
        // The controller and the money must be set before create(), which settles the state from
        // them.
        controller->m_joinType = c.joinType;
        controller->m_waiter = c.waiter;
        gameHost->money = c.money;
        auto s = seat(1, c.uid);
        s->create();
        EXPECT_EQ(s->m_state, c.want) << c.uid << " " << c.joinType << " " << c.waiter << " " << c.money;
        EXPECT_EQ(static_cast<bool>(s->m_user), c.uid != 0);
        if (s->m_user) {
            EXPECT_EQ(s->m_user->id(), c.uid);
        }
    }
}

TEST_F(SeatTest, MySeatIsTheOwnSeatClass)
{
    // placeNew picks the class by comparing the place's user with the host's own user id, so user
    // 5 on the same place gets the ordinary seat.
    EXPECT_TRUE(std::dynamic_pointer_cast<BVMGamePlaceMy>(BVMGame().placeNew(
        std::make_shared<Models::BVMPlace>(2, Models::BVMUser::bvUser(modelHost->user)))));
    auto other = BVMGame().placeNew(std::make_shared<Models::BVMPlace>(2, Models::BVMUser::bvUser(5)));
    EXPECT_FALSE(std::dynamic_pointer_cast<BVMGamePlaceMy>(other));
    EXPECT_EQ(other->id(), 2);
    // A null place still gives a seat, with id 0, and a log line; callers don't get a null pointer
    // back.
    auto none = BVMGame().placeNew(nullptr);
    EXPECT_EQ(none->id(), 0);
    EXPECT_TRUE(logged("The place on table is null while you are building game place!"));
}

TEST_F(SeatTest, VotesAndBeginningsMoveStateAndLight)
{
    auto s = seat(1, 5);
    s->create();
    // A "no" to beginning the game leaves the seat occupied and unlit, while a "yes" makes it
    // shine green.
    s->gameBeginVote(false);
    EXPECT_EQ(s->m_state, BVMGamePlaceStateOccupy);
    EXPECT_EQ(s->m_light, BVMGamePlaceLightNone);
    s->gameBeginOffer();
    EXPECT_EQ(s->m_state, BVMGamePlaceStateOccupyVote);
    s->gameBeginVote(true);
    EXPECT_EQ(s->m_state, BVMGamePlaceStateShine);
    EXPECT_EQ(s->m_light, BVMGamePlaceLightGreen);
    // Beginning the game ends the vote display: the state goes back to occupied and the light to
    // white.
    s->gameBegin(true);
    EXPECT_EQ(s->m_state, BVMGamePlaceStateOccupy);
    EXPECT_EQ(s->m_light, BVMGamePlaceLightWhite);
    // A round vote differs from a game vote here: even a "no" makes the seat shine green.
    s->roundBeginVote(false);
    EXPECT_EQ(s->m_state, BVMGamePlaceStateShine);
    EXPECT_EQ(s->m_light, BVMGamePlaceLightGreen);

    // A seat out of the deal keeps Miss through the round steps; the game steps replace it.
    s->m_state = BVMGamePlaceStateMiss;
    s->roundBeginOffer();
    s->roundBeginVote(true);
    s->roundBegin(true);
    EXPECT_EQ(s->m_state, BVMGamePlaceStateMiss);
    s->gameEnd();
    EXPECT_EQ(s->m_state, BVMGamePlaceStateOccupy);
}

TEST_F(SeatTest, TimerUpdateReadsTheRunningFlagOfEveryPlace)
{
    auto running = seat(1, 5);
    auto standing = seat(2, 6);
    auto empty = seat(3);
    // The flag sits on the table place, not on the seat; timerUpdate copies its meaning into the
    // seat's state and light.
    running->m_place->m_running = true;
    for (auto& s : game->m_places)
        s->timerUpdate();
    EXPECT_EQ(running->m_state, BVMGamePlaceStateActive);
    EXPECT_EQ(running->m_light, BVMGamePlaceLightGreen);
    EXPECT_TRUE(running->isTurn());
    // A seat whose place isn't running gets the light state and a white light whether or not
    // someone sits there.
    for (auto& s : {standing, empty}) {
        EXPECT_EQ(s->m_state, BVMGamePlaceStateLight);
        EXPECT_EQ(s->m_light, BVMGamePlaceLightWhite);
    }
}

TEST_F(SeatTest, ClocksAreFullBudgetsUnlessARoundRuns)
{
    auto s = seat(1, 5);
    s->m_place->setUpTurnTimerAndGameTimer(20, 60);
    // The turn clock has been reduced, but no round runs, so turnTime still reports the full 20.
    // The total is 20 + 60 = 80.
    s->m_place->reduceCurrentTurnTimer(5000);
    EXPECT_EQ(s->turnTime(), 20);
    EXPECT_EQ(s->gameTime(), 60);
    EXPECT_DOUBLE_EQ(s->totalTime(), 80.0);
    EXPECT_EQ(s->initialTurnTime(), 20);
    // A seat whose timers were never set up reports 0.
    EXPECT_EQ(seat(2)->turnTime(), 0);
}

TEST_F(SeatTest, ViewBindsToTheSeatAndLeavingClearsTheUser)
{
    auto s = seat(1, 5);
    auto view = std::make_shared<RecordingSeatView>(trace);
    s->setView(view);
    EXPECT_EQ(view->m_model, s);
    // Binding the same view again must not call setModel a second time, so the trace holds one
    // entry.
    s->setView(view); // already bound: not bound again
    EXPECT_EQ(only(trace, {"sv.setModel"}).size(), 1u);
    trace.clear();
    // The seat drops its pointer when the player leaves; this copy keeps the user object alive for
    // the checks below.
    auto user = s->m_user;
    s->playerLeave(user);
    EXPECT_FALSE(s->m_user);
    // The leaving user is reset as well: its id becomes 0 and its link to the seat is cut, so
    // other holders of the object no longer reach the seat through it.
    EXPECT_EQ(user->id(), 0);
    EXPECT_EQ(user->m_place, nullptr);
    EXPECT_EQ(s->m_state, BVMGamePlaceStateEmpty);
    EXPECT_EQ(s->m_light, BVMGamePlaceLightWhite);
    // The view is told before the hook and again after it, so it can act on both sides of the
    // departure.
    EXPECT_EQ(joined(trace), "sv.playerLeaveBefore | seat1.onPlayerLeave | sv.playerLeave");

    // A departure from an empty seat still reaches the hook and the view.
    trace.clear();
    s->playerLeave(nullptr);
    EXPECT_EQ(joined(trace), "sv.playerLeaveBefore | seat1.onPlayerLeave | sv.playerLeave");

    trace.clear();
    // Entering links both ways: the seat holds the user, and the user's m_place points back to the
    // seat as a raw pointer.
    s->playerEnter(std::make_shared<BVMGameUser>(8));
    EXPECT_EQ(s->m_user->m_place, s.get());
    EXPECT_EQ(s->m_state, BVMGamePlaceStateOccupy);
    // destroy() cuts the links to user, view and game, although s itself still keeps the seat
    // object alive.
    s->destroy();
    EXPECT_FALSE(s->m_user);
    EXPECT_FALSE(s->view());
    EXPECT_EQ(s->m_game, nullptr);
}

TEST_F(SeatTest, ScoresTellTheView)
{
    auto s = seat(1, 5);
    auto view = std::make_shared<RecordingSeatView>(trace);
    s->setView(view);
    // Binding the view has already written entries; they are dropped so that the setters stand
    // alone in the comparison.
    trace.clear();
    s->setScoreGame(12);
    s->setScoreRound(-3);
    // A changed state reaches the view as a general update, while scores have calls of their own.
    // Negative scores pass through unchanged.
    s->setState(BVMGamePlaceStateMiss);
    EXPECT_EQ(joined(trace), "sv.setScoreGame 12 | sv.setScoreRound -3 | sv.update");
}

TEST_F(SeatTest, DelayedClearRunsOnceAfterTheLastDelay)
{
    auto s = seat(1, 5);
    // This clear would be due at 100 ms. The one made at 50 ms replaces it and is due at 1550, so
    // nothing has run at 1450 and one clear has run by 1650.
    s->clear(0.1);
    rt.run(50);
    s->clear(1.5);
    rt.run(1400);
    EXPECT_TRUE(only(trace, {"seat1.onClear"}).empty());
    rt.run(200);
    EXPECT_EQ(only(trace, {"seat1.onClear"}).size(), 1u);
    // Three more seconds show that the clear doesn't repeat and that the replaced one doesn't turn
    // up late.
    rt.run(3000);
    EXPECT_EQ(only(trace, {"seat1.onClear"}).size(), 1u);
}
