/*
 * Drives a game controller through its root calls and its own game requests, then compares the
 * recorded trace with the expected call order. Controller hooks, model, view, window, adapter and
 * host write to one shared trace, so a single joined string proves the order across objects. Where
 * other entries would only be noise, the trace is first narrowed by prefix; a comparison without
 * that filter also proves that nothing else was recorded. Tests that need an occupied table call
 * seat first, which enters the controller as a player and empties the trace.
 */
#include "tests/game/framework/BVControllerFixture.h"

#include "model/settings/BVMConvention.h"

using namespace BV;
using namespace BV::Test;
using namespace BV::Game;

namespace {

using Central = TurnTestController<BVGameCentralizedBase>;

// Members initialise in the order they are declared. The adapter comes first because make takes
// it, and view comes last because window->lastView is the view of this game only once make has
// run.
struct CentralTest : ControllerTest {
    std::shared_ptr<StandardAdapter> adapter;
    std::shared_ptr<Central> game = make<Central>(adapter);
    std::shared_ptr<RecordingGameView> view = window->lastView;

    // Seated as a player on place 2 of three, user 5 on place 1.
    void seat()
    {
        // The table's place() takes a zero-based index, so place(1) is the seat with id 2. The
        // model's placeById takes the id itself; keep the two apart when adding cases.
        auto t = table(3, {{1, 5}, {2, modelHost->user}});
        game->rootPlayerEnter(nullptr, t, t->place(1), tableData());
        // Entering writes entries of its own. Dropping them here lets a test compare the whole
        // trace with the calls it makes itself.
        trace.clear();
    }
};

} // namespace

TEST_F(CentralTest, CreationLinksModelViewAndController)
{
    // View and model both point back to the controller as their adapter helper, and the model
    // knows its view. The sleep test below checks that both back links return to null.
    EXPECT_EQ(view->m_adapterHelper, game.get());
    EXPECT_EQ(view->m_model, game->m_model);
    EXPECT_EQ(game->m_model->view(), view);
    EXPECT_EQ(game->m_model->m_adapterHelper, game.get());
    EXPECT_TRUE(game->m_option1 && game->m_option2);
    EXPECT_EQ(game->gameHandle(), "durak2_podkidnoy");
    EXPECT_EQ(game->gameId(), 98);
}

TEST_F(CentralTest, SleepEndsContentAndDropsRequestsUntilTheNextCreate)
{
    // This copy keeps the old model alive after rootSleep, so its cleared back link can still be
    // read. It also makes the later comparison of pointers sound: a freed model could have its
    // address used again by the next one.
    auto model = game->m_model;
    game->rootSleep();
    EXPECT_EQ(joined(only(trace, {"view.", "win.", "adapter."})), "view.destroy | view.destroyObject");
    EXPECT_FALSE(game->m_model);
    EXPECT_EQ(model->m_adapterHelper, nullptr);
    EXPECT_EQ(view->m_adapterHelper, nullptr);
    EXPECT_EQ(game->gameHandle(), "");
    EXPECT_EQ(game->gameId(), 0);
    // With the content gone, requests must end quietly instead of reaching the adapter. The window
    // stays attached, because sleeping is not destroying, and the next rootCreate builds new
    // content in it.
    game->gameDrop();
    game->gameTurnMake(xml("<turn/>"));
    EXPECT_TRUE(only(trace, {"adapter."}).empty());
    EXPECT_EQ(game->window(), window);

    game->rootCreate(adapter);
    EXPECT_TRUE(game->m_model);
    EXPECT_NE(game->m_model, model);
    EXPECT_EQ(game->gameId(), 98);
}

TEST_F(CentralTest, DestroyNavigatesBackOnlyWhenNotDown)
{
    struct Case {
        bool down;
        size_t goBacks;
        bool keepsWindow;
    };
    // Destroying ends a controller, so each row makes its own. The row that expects no win.goBack
    // runs first and so leaves none in the trace for the second row's count. With down true the
    // window is kept; with false it is let go.
    for (auto c : {Case{true, 0, true}, Case{false, 1, false}}) {
        std::shared_ptr<StandardAdapter> a;
        auto g = make<Central>(a);
        g->rootDestroy(c.down);
        EXPECT_EQ(only(trace, {"win.goBack"}).size(), c.goBacks) << c.down;
        EXPECT_EQ(static_cast<bool>(g->window()), c.keepsWindow) << c.down;
        EXPECT_EQ(g->gameHandle(), "");
    }
}

TEST_F(CentralTest, IntentionIsAnsweredAtOnce)
{
    // Intention 1 is answered with 3, while 2 and 0 are both answered with 2. The trace is
    // compared unfiltered right after the call, so the answer must come from inside rootIntention
    // and be its only recorded effect.
    for (auto [in, out] : std::initializer_list<std::pair<int, const char*>>{{1, "3"}, {2, "2"}, {0, "2"}}) {
        trace.clear();
        game->rootIntention(in);
        EXPECT_EQ(joined(trace), std::string("adapter.gameIntention ") + out);
    }
}

TEST_F(CentralTest, EnteringARoleInOrder)
{
    struct Case {
        const char* name;
        std::function<void(const BVMTablePtr&)> enter;
        // The join type is 0 for a waiter, 1 for a player and 2 for a watcher. A waiter therefore
        // shares 0 with a controller that has left, and only m_waiter tells the two apart. The
        // place is 0 for the roles without a seat.
        int32_t joinType, myPlace;
        bool waiter;
        const char* hook;
    };
    const std::initializer_list<Case> cases{
        {"waiter", [&](auto t) { game->rootWaiterEnter(nullptr, t, tableData()); }, 0, 0, true, "ctrl.onEnterAsWaiter"},
        {"player", [&](auto t) { game->rootPlayerEnter(nullptr, t, t->place(1), tableData()); }, 1, 2, false,
         "ctrl.onEnterAsPlayer"},
        {"watcher", [&](auto t) { game->rootWatcherEnter(nullptr, t, tableData()); }, 2, 0, false,
         "ctrl.onEnterAsWatcher"},
    };
    for (const auto& c : cases) {
        trace.clear();
        // A new table is built for each role, so the check on m_convention->m_table proves that
        // this entry replaced the table of the one before.
        auto t = table(3, {{1, 5}, {2, modelHost->user}});
        c.enter(t);
        EXPECT_EQ(game->m_myId, modelHost->user) << c.name;
        EXPECT_EQ(game->m_joinType, c.joinType) << c.name;
        EXPECT_EQ(game->m_myPlace, c.myPlace) << c.name;
        EXPECT_EQ(game->m_waiter, c.waiter) << c.name;
        ASSERT_TRUE(game->m_convention) << c.name;
        EXPECT_EQ(game->m_convention->m_table, t);
        EXPECT_EQ(game->m_model->m_convention, game->m_convention);
        EXPECT_EQ(game->m_model->placeCount(), 3) << c.name;
        // These six steps fix the entry order: the table data is parsed before the role's hook
        // runs, the hook runs before the model and the view hear of the entry, and the analysis
        // comes last, when both have been told. A game's hooks can rely on that order.
        auto steps = only(trace, {"ctrl.", "win.", "model.onEnter", "view.enter"});
        // This has to be an ASSERT, since the lines below index the list up to 5.
        ASSERT_EQ(steps.size(), 6u) << joined(trace);
        EXPECT_EQ(steps[0], "ctrl.onParseTableData");
        EXPECT_EQ(steps[1], "win.SetActiveBackload 0");
        EXPECT_EQ(steps[2], c.hook);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. The role's own ending and any arguments stay open, as they differ between rows.
        EXPECT_EQ(steps[3].rfind("model.onEnterAs", 0), 0u) << steps[3];
        EXPECT_EQ(steps[4].rfind("view.enterAs", 0), 0u) << steps[4];
        EXPECT_EQ(steps[5], "ctrl.onAnalyseTableData");
        EXPECT_TRUE(BVMGameConvention::currentFilter());
        // Leave again, so the next entry finds an empty model.
        if (c.joinType == 1)
            game->rootPlayerLeave(nullptr);
        else if (c.waiter)
            game->rootWaiterLeave(nullptr);
        else
            game->rootWatcherLeave(nullptr);
        EXPECT_EQ(game->m_joinType, 0);
        EXPECT_FALSE(game->m_waiter);
        EXPECT_EQ(game->m_model->placeCount(), 0);
    }
}

TEST_F(CentralTest, ARefusedEntryRunsTheHookButNotTheModel)
{
    auto t = table(3);
    // With an error the hook still runs and receives the code, but no parse step appears and the
    // model gets no places. Leaving with an error below stops after the hook in the same way.
    game->rootPlayerEnter(error(int32_t(9001013)), t, t->place(0), nullptr);
    EXPECT_EQ(joined(trace), "win.SetActiveBackload 0 | ctrl.onEnterAsPlayer e9001013");
    EXPECT_EQ(game->m_model->placeCount(), 0);
    trace.clear();
    game->rootPlayerLeave(error(int32_t(1)));
    EXPECT_EQ(joined(trace), "ctrl.onLeaveAsPlayer e1");
}

TEST_F(CentralTest, ThePasswordOfTheTableNeverReachesTheLog)
{
    auto t = table(2);
    // The key attribute is URL-encoded: %24 stands for a dollar sign, so the password reads
    // Pa$$word9. The log is searched for both spellings, since either would give the password
    // away.
    game->rootPlayerEnter(nullptr, t, t->place(0), tableData(R"(<convention bet="10000" key="Pa%24%24word9"/>)"));
    EXPECT_FALSE(logged("Pa%24%24word9"));
    EXPECT_FALSE(logged("Pa$$word9"));
    // Proves that the entry was logged at all; otherwise the two checks above would also pass on
    // an empty log.
    EXPECT_TRUE(logged("rootPlayerEnter table 41 place 1"));
    EXPECT_EQ(game->m_convention->m_password, "Pa$$word9");
}

TEST_F(CentralTest, CreatorWithSettingsAppliesThemAtOnce)
{
    auto t = table(2);
    // Bet, places and turntime come from here and return unchanged in the applied element. The
    // other attributes expected below, such as chcn and roundtime, are missing here and so show
    // the convention's default values.
    t->convention()->setXml(xml(R"(<convention bet="50000" places="2" turntime="50"/>)"));
    game->rootCreatorEnter(t);
    // The settings screen is created even though the settings are already known, and is hidden at
    // once. It must exist, because a refused leave brings it back, as the steps below show.
    EXPECT_EQ(joined(trace), "win.LoadGameConvention | conv.create | conv.hide | win.SetActiveConvention 0 | "
                             "win.SetActiveBackload 1 | adapter.gameApplyConvention <convention places=\"2\" "
                             "chcn=\"1\" chpr=\"10000\" bet=\"50000\" turntime=\"50\" roundtime=\"60\" observe=\"1\"/>");
    EXPECT_TRUE(tmp.exists("data/app.3.1.0.game.durak2_podkidnoy.convention"));

    trace.clear();
    // An error on leaving shows the settings screen again, while the model is told of the leave
    // even so. Only the leave without an error hides and destroys the screen and clears
    // m_conventionView.
    game->rootCreatorLeave(error(int32_t(9001020)));
    EXPECT_EQ(joined(only(trace, {"conv.", "model."})), "conv.showConvention | model.onLeaveAsCreator");
    trace.clear();
    game->rootCreatorLeave(nullptr);
    EXPECT_EQ(joined(only(trace, {"conv."})), "conv.hide | conv.destroy");
    EXPECT_FALSE(game->m_conventionView);
}

TEST_F(CentralTest, CreatorWithoutSettingsShowsTheScreen)
{
    game->rootCreatorEnter(table(2));
    // Without settings on the table nothing is sent to the adapter. The screen stays visible, and
    // the model and view enter as creator at once, unlike in the test above.
    EXPECT_EQ(joined(trace), "win.SetActiveToolbarLobby 0 | win.SetActiveBackload 0 | win.LoadGameConvention | "
                             "conv.create | model.onEnterAsCreator | view.enterAsCreator");
}

TEST_F(CentralTest, CreatorWithUnreadableSettingsLetsTheUserChoose)
{
    auto t = table(2);
    // The bet is no number, so the settings fail to load and nothing may be applied. The screen,
    // created and then hidden as for readable settings, is shown again so that the user can
    // choose.
    t->convention()->setXml(xml(R"(<convention bet="lots"/>)"));
    game->rootCreatorEnter(t);
    EXPECT_TRUE(only(trace, {"adapter."}).empty());
    EXPECT_EQ(joined(only(trace, {"conv."})), "conv.create | conv.hide | conv.showConvention");
    EXPECT_TRUE(logged("rootCreatorEnter: the table's convention does not read"));
}

TEST_F(CentralTest, OrderMapsComeBeforeAnArrivalAndAfterADeparture)
{
    seat();
    auto t = table(3, {{1, 5}, {2, modelHost->user}, {3, 9}});
    // The same map is passed to both calls, but its place in the sequence differs. On arrival the
    // model gets the order before seat 3 is filled; on departure the seat is emptied first and the
    // order follows. In both cases the controller's hook runs first, then the seat, then the
    // model.
    BVPlaceOrder order{{1, 1}, {2, 2}, {3, 3}};
    game->rootPlayerAddToPlace(t->place(2), &order);
    EXPECT_EQ(joined(only(trace, {"model.", "ctrl.", "seat3."})),
              "model.onPlaceOrder map | ctrl.onPlayerEnter | seat3.onPlayerEnter | model.onPlayerEnter #3");
    EXPECT_EQ(game->m_model->placeById(3)->m_user->id(), 9);
    trace.clear();
    game->rootPlayerDelFromPlace(t->place(2), &order);
    EXPECT_EQ(joined(only(trace, {"model.", "ctrl.", "seat3."})),
              "ctrl.onPlayerLeave | seat3.onPlayerLeave | model.onPlayerLeave #3 | model.onPlaceOrder map");
    EXPECT_FALSE(game->m_model->placeById(3)->m_user);
}

TEST_F(CentralTest, ASeatChangeForASeatTheTableLacksIsLoggedAndChangesNothing)
{
    seat();
    // Seat 7 is not among the table's three, so user 9 has nowhere to sit; the last call passes no
    // place at all. The filter below leaves out the ctrl entries, so this test does not settle
    // whether the hooks run.
    auto stranger = std::make_shared<Models::BVMPlace>(7, Models::BVMUser::bvUser(9));
    game->rootPlayerAdd(nullptr, stranger, nullptr);
    game->rootPlayerDel(nullptr, stranger, nullptr);
    game->rootPlayerAdd(nullptr, nullptr, nullptr);
    EXPECT_TRUE(only(trace, {"model.", "view."}).empty()) << joined(trace);
    EXPECT_TRUE(logged("player add: no seat or no user for place 7"));
    // The two players seated by seat() are still there, so neither the add nor the removal touched
    // another seat.
    EXPECT_EQ(game->m_model->playerCount(), 2);
}

TEST_F(CentralTest, WaitersAndWatchersReachOnlyTheHooks)
{
    seat();
    auto u = Models::BVMUser::bvUser(11);
    game->rootWaiterAdd(u);
    game->rootWaiterDel(u);
    game->rootWatcherAdd(u);
    game->rootWatcherDel(u);
    // The unfiltered trace proves that the model, the view and the adapter hear nothing of people
    // without a seat.
    EXPECT_EQ(joined(trace), "ctrl.onWaiterEnter | ctrl.onWaiterLeave | ctrl.onWatcherEnter | ctrl.onWatcherLeave");
}

TEST_F(CentralTest, PhasesInOrder)
{
    seat();
    auto t = table(3, {{1, 5}, {2, modelHost->user}});
    struct Case {
        const char* name;
        std::function<void()> run;
        const char* want;
    };
    // An error usually reaches the hook and stops there. The two begin steps differ: the model is
    // told as well, with 0 for failure, so it can react to a start that did not happen. A failed
    // accept reaches neither hook nor model. The rows share one controller, so each starts from
    // the state the earlier ones left behind.
    const std::initializer_list<Case> cases{
        {"offer", [&] { game->rootGameOffer(nullptr); }, "ctrl.onGameBeginOffer | model.onGameBeginOffer"},
        {"offer error", [&] { game->rootGameOffer(error(int32_t(5))); }, "ctrl.onGameBeginOffer e5"},
        {"accept", [&] { game->rootGameAccept(nullptr, t->place(0)); }, "ctrl.onGameBeginVote | model.onGameBeginVote #1"},
        {"accept error", [&] { game->rootGameAccept(error(int32_t(5)), t->place(0)); }, ""},
        {"begin", [&] { game->rootGameBegin(nullptr, nullptr); }, "ctrl.onGameBegin | model.onGameBegin 1"},
        {"begin error", [&] { game->rootGameBegin(error(int32_t(9100001)), nullptr); },
         "ctrl.onGameBegin e9100001 | model.onGameBegin 0"},
        {"round offer", [&] { game->rootRoundOffer(); }, "ctrl.onRoundBeginOffer | model.onRoundBeginOffer"},
        {"round accept", [&] { game->rootRoundAccept(nullptr, t->place(1)); },
         "ctrl.onRoundBeginVote yes | model.onRoundBeginVote #2 1"},
        {"round decline", [&] { game->rootRoundDecline(nullptr, t->place(1)); },
         "ctrl.onRoundBeginVote no | model.onRoundBeginVote #2 0"},
        {"round decline error", [&] { game->rootRoundDecline(error(int32_t(3)), t->place(1)); },
         "ctrl.onRoundBeginVote e3 no"},
        {"round begin error", [&] { game->rootRoundBegin(error(int32_t(9100002)), nullptr); },
         "ctrl.onRoundBegin e9100002 | model.onRoundBegin 0"},
        {"round end", [&] { game->rootRoundEnd(xml("<data/>")); }, "ctrl.onRoundEnd | model.onRoundEnd"},
        {"game end", [&] { game->rootGameEnd(xml("<data/>")); }, "ctrl.onGameEnd | model.onGameEnd | host.track game game_end"},
        {"message", [&] { game->rootGameMessage("hello", "t", 1.0); }, "win.SetActiveBackload 0 | view.gameMessage hello"},
        {"error", [&] { game->rootError(error(int32_t(9001003))); }, ""},
    };
    for (const auto& c : cases) {
        trace.clear();
        c.run();
        EXPECT_EQ(joined(only(trace, {"ctrl.", "model.", "host.", "win.", "view.gameMessage"})), c.want) << c.name;
    }
    // The rootError row expects an empty trace, so the log is the only place where its effect can
    // be seen.
    EXPECT_TRUE(logged("rootError 9001003"));
}

TEST_F(CentralTest, GameResultsAreOrderedByCashStableAndAtMostSix)
{
    // Users 2 and 3 tie at 300 and keep their order in the document; user 1 with 0 comes last. The
    // indexes 0, 1 and 2 thus hold the ids 2, 3 and 1, and the rates and result of user 1 are read
    // at index 2, which shows that they moved along with the user.
    auto result = game->onGameResultReceive(xml(
        R"(<data><user id="1"><result cash="0" rate_before="10.5" rate_after="9" result="lose" reason=""/></user>)"
        R"(<user id="2"><result cash="300" result="win"/></user><user id="3"><result cash="300" result="win"/></user></data>)"));
    ASSERT_EQ(result->count(), 3);
    EXPECT_EQ(result->user(0)->id(), 2);
    EXPECT_EQ(result->user(1)->id(), 3);
    EXPECT_EQ(result->user(2)->id(), 1);
    EXPECT_DOUBLE_EQ(result->rateBefore(2), 10.5);
    EXPECT_DOUBLE_EQ(result->rateAfter(2), 9.0);
    EXPECT_EQ(result->result(2), "lose");

    std::string many = "<data>";
    // Eight users get cash from 10 to 80. Sorted from the highest and cut to six, ids 8 to 3
    // remain, so index 5 holds id 3 with 30.
    for (int i = 1; i <= 8; ++i)
        many += "<user id=\"" + std::to_string(i) + "\"><result cash=\"" + std::to_string(i * 10) + "\"/></user>";
    // A user without a result child must not stop the others from being read.
    many += "<user id=\"99\"/></data>";
    result = game->onGameResultReceive(xml(many));
    ASSERT_EQ(result->count(), 6);
    EXPECT_EQ(result->user(0)->id(), 8);
    EXPECT_EQ(result->user(5)->id(), 3);
    EXPECT_TRUE(logged("the six highest are kept"));
    // Missing data gives an empty result object, not a null pointer, so callers can ask for its
    // count directly.
    EXPECT_EQ(game->onGameResultReceive(nullptr)->count(), 0);
}

TEST_F(CentralTest, TurnCallsHandTheModelItsSeats)
{
    seat();
    auto t = table(3, {{1, 5}, {2, modelHost->user}});
    struct Case {
        const char* name;
        std::function<void()> run;
        const char* want;
    };
    // Seats are handed on in the order given, so place(1) and place(0) arrive as #2 #1. A failed
    // turn reaches the model with 0 and its seat, after the hook has seen the error. The draw and
    // surrender rows never reach a controller hook, even with an error, while an offer cancel
    // reaches only the hook and a finish offer neither hook nor model.
    const std::initializer_list<Case> cases{
        {"offers 2 1", [&] { game->rootTurnOffers(xml("<cmd/>"), {t->place(1), t->place(0)}); },
         "ctrl.onTurnOffers | model.onTurnOffers | view.turnOffers #2 #1"},
        {"offer", [&] { game->rootTurnOffer(xml("<cmd/>"), t->place(0)); }, "ctrl.onTurnOffer | model.onTurnOffer #1 | view.turnOffer #1"},
        {"make data", [&] { game->rootTurnMake(xml("<data/>")); }, "ctrl.onTurnMake data | model.onTurnMake 1 | view.turnMake 1"},
        {"make failed", [&] { game->rootTurnMake(error(int32_t(9002025)), nullptr, t->place(1)); },
         "ctrl.onTurnMake e9002025 | model.onTurnMake 0 #2 | view.turnMake 0 #2"},
        {"cancel", [&] { game->rootTurnOfferCancel(nullptr, t->place(0)); }, "ctrl.onTurnOfferCancel"},
        {"draw refused", [&] { game->rootDrawOffer(error(int32_t(9002015)), nullptr); }, "model.onDrawOffer | view.drawOffer 0"},
        {"draw vote with error", [&] { game->rootDrawDecline(error(int32_t(1)), t->place(0)); },
         "model.onDrawVote #1 0 | view.drawVote #1 0"},
        {"surrender refused", [&] { game->rootSurrenderOffer(error(int32_t(9002011))); },
         "model.onSurrenderOffer | view.surrenderOffer"},
        {"finish", [&] { game->rootFinishOffer(nullptr, t->place(0)); }, ""},
    };
    for (const auto& c : cases) {
        trace.clear();
        c.run();
        EXPECT_EQ(joined(only(trace, {"ctrl.", "model.", "view."})), c.want) << c.name;
    }
}

TEST_F(CentralTest, RequestsGoToTheStandardAdapterOnly)
{
    game->gameTurnMake(xml("<turn a=\"1\"/>"));
    game->gameSurrender();
    game->gameDraw();
    game->gameRoundAccept();
    game->gameVotingDecline();
    game->gamePlayerEnterToPlace(3);
    EXPECT_EQ(joined(trace), "adapter.gameTurnMake <turn a=\"1\"/> | adapter.gameVotingSurrender | "
                             "adapter.gameVotingDraw | adapter.gameRoundAccept | adapter.gameVotingDecline | "
                             "adapter.gamePlayerEnterToPlace 3");
    // These adapters are accepted by rootCreate but do not serve the standard requests, so a turn
    // and an accept must vanish without a trace entry. The same controller is created again for
    // each of them.
    for (auto other : std::vector<std::shared_ptr<ScriptedAdapterBase>>{std::make_shared<SlotAdapter>(trace),
                                                                       std::make_shared<CasinoAdapter>(trace),
                                                                       std::make_shared<ExternalAdapter>(trace)}) {
        game->rootCreate(other);
        // Creating content records calls of its own, which would hide whether the requests below
        // stayed silent.
        trace.clear();
        game->gameTurnMake(xml("<turn/>"));
        game->gameAccept();
        EXPECT_TRUE(trace.empty()) << joined(trace);
    }
}

TEST_F(CentralTest, RoundResultComesFromTheOccupiedSeats)
{
    seat();
    // The scores are put straight into the model, and the call below passes no data, so the result
    // can come only from the seats. Seat 1 reports 5 for the round and 10 + 5 = 15 for the game.
    // Seat 3 is empty and is left out, hence a count of 2.
    game->m_model->placeById(1)->m_scoreRound = 5;
    game->m_model->placeById(1)->m_scoreGame = 10;
    game->m_model->placeById(2)->m_scoreRound = -2;
    auto result = game->onRoundResultReceive(nullptr);
    ASSERT_EQ(result->count(), 2);
    EXPECT_EQ(result->user(0)->id(), 5);
    EXPECT_EQ(result->roundScore(0), 5);
    EXPECT_EQ(result->gameScore(0), 15);
    EXPECT_EQ(result->roundScore(1), -2);
    EXPECT_EQ(result->gameResult(1), "");
}

TEST_F(CentralTest, WindowOperations)
{
    seat();
    game->startReplace();
    game->finishReplace();
    game->goToBetterTable();
    game->rootHardButton();
    EXPECT_EQ(joined(trace), "win.SetActiveFrontImage 1 | host.modalWaitHide 1 | win.SetActiveFrontImage 0 | "
                             "win.goToBetterTable | view.exit");
    ASSERT_TRUE(window->betterConditions);
    EXPECT_TRUE(window->betterConditions->isName("conditions"));
    // Awake, the hard button went to the view as an exit. Asleep there is no view to ask, so the
    // same button makes the host go back a scene.
    game->rootSleep();
    trace.clear();
    game->rootHardButton();
    EXPECT_EQ(joined(trace), "host.sceneBack");
}
