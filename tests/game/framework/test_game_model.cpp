/*
 * Drives a recording game model through entering, events, seat reordering, leaving, delayed clears
 * and the quality query, and compares the exact text left in a shared trace. The model, its seats
 * and its view write into that one trace, so a joined string proves the order between them as well
 * as the calls. Most tests start with enter(), which builds the seats from a table and then
 * empties the trace, leaving just the tested event to compare. Delays are given in seconds, while
 * rt.run moves the test clock in milliseconds.
 */
#include "tests/game/framework/BVFrameworkFixture.h"

using namespace BV;
using namespace BV::Test;
using namespace BV::Game;

namespace {

// GoogleTest builds a new fixture for every TEST_F, so seats, trace and controller settings don't
// carry over from one test to the next.
struct GameModelTest : FrameworkTest {
    std::shared_ptr<BVAGame> controller = std::make_shared<BVAGame>();
    std::shared_ptr<RecordingGame> game = std::make_shared<RecordingGame>(trace);
    std::shared_ptr<RecordingGameView> view = std::make_shared<RecordingGameView>(trace);

    GameModelTest()
    {
        // The model gets a raw pointer here and doesn't own the controller; the fixture's
        // shared_ptr keeps it alive.
        game->m_adapterHelper = controller.get();
        game->m_convention = std::make_shared<BVMGameConvention>("durak2_podkidnoy");
        game->setView(view);
    }
    // The destructor body runs before the members are destroyed, so the model no longer points at
    // the controller while it is torn down.
    ~GameModelTest() override { game->m_adapterHelper = nullptr; }

    // Enters as a player at a table of `count` places with users on the seated ones.
    void enter(int32_t count, const std::map<int32_t, int32_t>& seated)
    {
        auto ctx = std::make_shared<BVMGameContext>();
        ctx->m_table = table(count, seated);
        game->enterAsPlayer(ctx);
        // Entering itself writes to the trace. Dropping those entries lets a test compare its own
        // event exactly; a test about entering has to call enterAsPlayer directly.
        trace.clear();
    }
    // Lists user ids in seat order, with 0 for an empty seat: users 5 and 7 on places 1 and 2 of
    // three give {5, 7, 0}.
    std::vector<int32_t> users() const
    {
        std::vector<int32_t> out;
        for (auto& s : game->m_places)
            out.push_back(s->m_user ? s->m_user->id() : 0);
        return out;
    }
};

} // namespace

// A seat that an event is about gets the form without an argument, while the others are told which
// seat it is. For turnOffer(s2), seat 2 records a plain onTurnOffer and seats 1 and 3 record "#2";
// the hook and the view follow with "#2".
TEST_F(GameModelTest, EventsReachSeatsInOrderThenTheHookThenTheView)
{
    enter(3, {{1, 5}, {2, 7}});
    struct Case {
        const char* name;
        std::function<void()> run;
        const char* want;
    };
    auto s2 = game->placeById(2);
    // The cases share one table and run in this order, so playerLeave, which concerns the user of
    // seat 2, comes after the cases that use the full table. For turnOffers the two named seats
    // get a single offer and seat 2 the list form, and the view sees the list in the caller's
    // order, #3 before #1. drawOffer goes past the seats to hook and view, and turnOfferCancel
    // with a seat is expected to leave no entry.
    const std::initializer_list<Case> cases{
        {"gameBegin", [&] { game->gameBegin(true); },
         "seat1.onGameBegin 1 | seat2.onGameBegin 1 | seat3.onGameBegin 1 | model.onGameBegin 1 | view.gameBegin 1"},
        {"turnOffer", [&] { game->turnOffer(s2); },
         "seat1.onTurnOffer #2 | seat2.onTurnOffer | seat3.onTurnOffer #2 | model.onTurnOffer #2 | view.turnOffer #2"},
        {"turnOffers", [&] { game->turnOffers({game->placeById(3), game->placeById(1)}); },
         "seat1.onTurnOffer | seat2.onTurnOffers | seat3.onTurnOffer | model.onTurnOffers | view.turnOffers #3 #1"},
        {"turnMake seat", [&] { game->turnMake(false, s2); },
         "seat1.onTurnMake 0 #2 | seat2.onTurnMake 0 | seat3.onTurnMake 0 #2 | model.onTurnMake 0 #2 | view.turnMake 0 #2"},
        {"turnMake", [&] { game->turnMake(true); },
         "seat1.onTurnMake 1 | seat2.onTurnMake 1 | seat3.onTurnMake 1 | model.onTurnMake 1 | view.turnMake 1"},
        {"receive", [&] { game->receive(nullptr, xml("<move/>")); },
         "seat1.onReceive | seat2.onReceive | seat3.onReceive | model.onReceive | view.receive"},
        {"drawOffer", [&] { game->drawOffer(false); }, "model.onDrawOffer | view.drawOffer 0"},
        {"turnOfferCancel", [&] { game->turnOfferCancel(true, s2); }, ""},
        {"playerLeave", [&] { game->playerLeave(s2->m_user, s2); },
         "seat2.onPlayerLeave | model.onPlayerLeave #2 | view.playerLeave #2"},
    };
    for (const auto& c : cases) {
        trace.clear();
        c.run();
        EXPECT_EQ(joined(trace), c.want) << c.name;
    }
}

TEST_F(GameModelTest, WithoutAViewEventsStillReachSeatsAndHook)
{
    // The view is removed before entering, so the entry path runs without a view too, not just
    // gameBegin.
    game->setView(nullptr);
    enter(2, {{1, 5}});
    game->gameBegin(false);
    EXPECT_EQ(joined(trace), "seat1.onGameBegin 0 | seat2.onGameBegin 0 | model.onGameBegin 0");
}

// placeAt counts from 0 and placeById from 1, so the user on table place 2 is found at placeAt(1).
// With three seats, index 3 and ids 0 and 4 are just out of range and give null.
TEST_F(GameModelTest, EnteringBuildsSeatsFromTheTable)
{
    auto ctx = std::make_shared<BVMGameContext>();
    ctx->m_table = table(3, {{2, modelHost->user}});
    game->enterAsPlayer(ctx);
    // Seat entries are filtered out here. The context is handed on before the entering event, and
    // in both steps the model's hook comes before the view.
    EXPECT_EQ(joined(only(trace, {"model.", "view."})),
              "model.onContext | view.context | model.onEnterAsPlayer | view.enterAsPlayer");
    ASSERT_EQ(game->placeCount(), 3);
    EXPECT_EQ(game->placeMy(), game->placeAt(1));
    EXPECT_EQ(game->playerCount(), 1);
    EXPECT_FALSE(game->placeAt(3));
    EXPECT_FALSE(game->placeById(0));
    EXPECT_FALSE(game->placeById(4));
    EXPECT_FALSE(game->placeByUserId(99));
    EXPECT_TRUE(logged("Player with ID 99 NOT FOUND!!!"));
}

// The order swaps places 1 and 3 and doesn't mention place 2, which stays where it is. Users {5,
// 0, me} become {me, 0, 5}, the seats are renumbered to match their new positions, and the
// controller's m_myPlace moves to 1.
TEST_F(GameModelTest, PlaceOrderRenumbersAndFindsMySeat)
{
    enter(3, {{1, 5}, {3, modelHost->user}});
    BVPlaceOrder order{{3, 1}, {1, 3}};
    game->placeOrder(&order);
    EXPECT_EQ(users(), (std::vector<int32_t>{modelHost->user, 0, 5}));
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(game->placeAt(i)->id(), i + 1);
    EXPECT_EQ(controller->m_myPlace, 1);
    EXPECT_EQ(joined(trace), "model.onPlaceOrder map | view.placeOrder map");

    trace.clear();
    // A null order moves nobody but is still announced to the hook and the view.
    game->placeOrder(nullptr);
    EXPECT_EQ(users(), (std::vector<int32_t>{modelHost->user, 0, 5}));
    EXPECT_EQ(joined(trace), "model.onPlaceOrder none | view.placeOrder none");
}

TEST_F(GameModelTest, AnOrderThatWouldLoseOrDoubleASeatIsRefused)
{
    enter(3, {{1, 5}, {2, 6}, {3, 7}});
    // The orders fail in different ways: one maps place 3 to 1 without saying where 1 goes, one
    // uses 2 as the target twice, and the last two name places 4 and 0, which a table of three
    // doesn't have. Unlike a null order, a refused one reaches neither hook nor view, and the
    // seats keep their users.
    for (BVPlaceOrder order : {BVPlaceOrder{{3, 1}}, BVPlaceOrder{{1, 2}, {2, 2}}, BVPlaceOrder{{4, 1}, {1, 4}},
                               BVPlaceOrder{{1, 0}, {0, 1}}}) {
        trace.clear();
        game->placeOrder(&order);
        EXPECT_EQ(users(), (std::vector<int32_t>{5, 6, 7}));
        EXPECT_TRUE(trace.empty()) << joined(trace);
    }
    EXPECT_TRUE(logged("placeOrder"));
}

TEST_F(GameModelTest, AWaiterWhoCanPaySeesEveryEmptySeatJoinable)
{
    controller->m_waiter = true;
    struct Case {
        int64_t money;
        BVMGamePlaceState want;
    };
    for (auto c : {Case{1000000, BVMGamePlaceStateEmptyJoin}, Case{100, BVMGamePlaceStateEmpty}}) {
        // Money has to be set before entering, because the state of the empty seat is decided
        // while the seats are built.
        gameHost->money = c.money;
        auto ctx = std::make_shared<BVMGameContext>();
        ctx->m_table = table(2, {{1, 5}});
        game->enterAsWaiter(ctx);
        EXPECT_EQ(game->placeAt(0)->m_state, BVMGamePlaceStateOccupy);
        EXPECT_EQ(game->placeAt(1)->m_state, c.want) << c.money;
        // Leaving drops the seats, so the second case builds its own with the lower amount.
        game->leaveAsWaiter();
        EXPECT_EQ(game->placeCount(), 0);
    }
}

// Leaving already destroys the view, so a later destroy() must add nothing to the trace. The model
// stays usable: entering again builds two new seats.
TEST_F(GameModelTest, LeavingDestroysOnceAndTheModelCanEnterAgain)
{
    enter(2, {{1, 5}});
    game->leaveAsPlayer();
    EXPECT_EQ(joined(only(trace, {"model.", "view."})), "model.onLeaveAsPlayer | view.leaveAsPlayer | view.destroy");
    trace.clear();
    game->destroy();
    EXPECT_TRUE(trace.empty());
    enter(2, {});
    EXPECT_EQ(game->placeCount(), 2);
}

// The second call replaces the first delay. The first clear would be due at 500 ms; the second is
// made at 300 and due at 1800. Nothing has run at 1700, and one clear has run by 1900. A clear()
// without a delay then runs at once, which makes two.
TEST_F(GameModelTest, TwoDelayedClearsEndInOneClear)
{
    game->clear(0.5);
    rt.run(300);
    game->clear(1.5);
    rt.run(1400);
    EXPECT_TRUE(only(trace, {"model.onClear"}).empty());
    rt.run(200);
    EXPECT_EQ(only(trace, {"model.onClear"}).size(), 1u);
    game->clear();
    EXPECT_EQ(only(trace, {"model.onClear"}).size(), 2u);
}

TEST_F(GameModelTest, QualityQueryKeepsTheBestContextAndHandsItOnTwoSecondsLater)
{
    struct Case {
        const char* answer;
        const char* want; // "" for no continuation at all
    };
    // On a tie the earlier context wins, so b beats c at 0.9. Values of 0 and below never win, yet
    // the model still continues, with an empty context. Entries that aren't objects or whose
    // context isn't text are skipped, while an answer without a usable list stops the continuation
    // altogether.
    for (auto c : std::initializer_list<Case>{
             {R"({"qualities":[{"context":"a","qvalue":0.5},{"context":"b","qvalue":0.9},{"context":"c","qvalue":0.9}]})",
              "model.onSerialize b"},
             {R"({"qualities":[{"context":"a","qvalue":0},{"context":"b","qvalue":-1}]})", "model.onSerialize "},
             {R"({"qualities":[{"context":5,"qvalue":1},"x",{"context":"ok","qvalue":0.1}]})", "model.onSerialize ok"},
             {R"([1,2])", ""},
             {R"({"qualities":"none"})", ""},
             {"not json", ""},
             {"", ""}}) {
        trace.clear();
        // Old callbacks are dropped so that the size check and back() below refer to this case's
        // request.
        gameHost->answers.clear();
        game->serialize(R"({"turn":1})", "/quality");
        ASSERT_EQ(gameHost->answers.size(), 1u);
        EXPECT_EQ(gameHost->posts.back().first, "/quality");
        // Calling the stored callback plays the server's answer; the two-second wait counts from
        // here, so nothing may show at 1900 ms and the result must be there at 2100.
        gameHost->answers.back()(c.answer);
        rt.run(1900);
        EXPECT_TRUE(only(trace, {"model.onSerialize"}).empty()) << c.answer;
        rt.run(200);
        EXPECT_EQ(joined(only(trace, {"model.onSerialize"})), c.want) << c.answer;
        EXPECT_EQ(game->m_tenzor, "");
    }
    EXPECT_TRUE(logged("qualities: the answer is not an object"));
}

TEST_F(GameModelTest, QueriesForwardToTheController)
{
    // These answers come from a model that has entered no table: entering depends on the
    // controller's join type, the option flag follows m_option1, and the game id is 0.
    EXPECT_TRUE(game->canEnter() == false);
    controller->m_joinType = BVAGame::watcherType;
    EXPECT_TRUE(game->canEnter());
    EXPECT_FALSE(game->isGameOption());
    controller->m_option1 = true;
    EXPECT_TRUE(game->isGameOption());
    EXPECT_EQ(game->gameId(), 0);
    EXPECT_EQ(game->getWinForPlace(nullptr), 0);
}

TEST_F(GameModelTest, APendingClearDiesWithTheModel)
{
    enter(2, {{1, 5}});
    // The model and seat 1 each have their own pending clear. Leaving must cancel both, or a
    // callback would run for a table that has been left; 2000 ms is well past the one second they
    // were given.
    game->clear(1.0);
    game->placeById(1)->clear(1.0);
    game->leaveAsPlayer();
    rt.run(2000);
    EXPECT_TRUE(only(trace, {"model.onClear", "seat1.onClear"}).empty()) << joined(trace);
}
