// The base of client-ruled games: packets, recovery data, clocks, votes with their queue and
// the fail-over chain, driven by a scripted standard adapter and read as call-order traces.
#include "game/framework/BVGameDistributedBase.h"
#include "tests/game/framework/BVFrameworkFixture.h"

#include <cmath>

using namespace BV::Test;
using BV::Common::BVData;
using BV::Game::BVDataPtr;
using BV::Game::BVErrorPtr;
using BV::Game::BVMPlacePtr;

namespace {

// The standard adapter's distributed contract, recorded as "adapter.<name> <data>".
class DistributedAdapter : public BV::Common::BVObject,
                           public BV::Game::IBVAdapterCommon,
                           public BV::Game::IBVAdapterStandardDistributed {
public:
    // The table answers the place lookups, and the trace is the one the whole fixture shares, so
    // adapter calls line up with those of hooks, model and view.
    DistributedAdapter(Trace& t, BV::Game::BVMTablePtr table) : BVObject("DistributedAdapter"), trace(t), m_table(table) {}
    Trace& trace;
    BV::Game::BVMTablePtr m_table;
    // Answered by gameFee; the commission test changes it between its rows.
    int32_t fee = 11;

    std::string handle() const override { return "durak2_podkidnoy"; }
    int32_t roomId() const override { return 3; }
    int32_t tableId() const override { return 41; }
    int32_t gameId() const override { return 98; }
    int32_t gameBet() const override { return 10000; }
    int32_t gameFee() const override { return fee; }
    // Looks a seat up by its id, not by its index in the table, and gives null for an id the table
    // lacks.
    BV::Game::IBVAdapterPlace place(int32_t pid) const override
    {
        for (auto& p : m_table->m_places)
            if (p->id() == pid)
                return p;
        return nullptr;
    }
    int32_t placeCount() const override { return static_cast<int32_t>(m_table->m_places.size()); }
    int32_t placeOccupiedCount() const override { return 0; }
    int32_t placeFreeCount() const override { return 0; }
    bool isGameRun() const override { return true; }
    bool isRoundRun() const override { return true; }
    void gameLoaded() override {}
    void gameIntention(int32_t) override {}
    void gameApplyConvention(BV::Game::IBVAdapterData) override {}
    void gamePlayerEnterToPlace() override {}
    void gamePlayerEnterToPlace(int32_t) override {}
    void gameWatcherEnter() override {}
    void gameTop() override {}
    void gameDrop() override {}

    bool isTheLatestServer() const override { return true; }
    void gameAccept() override { add("gameAccept"); }
    // Only the data is recorded; the user it is meant for does not show in the trace.
    void gameSend(BV::Game::IBVAdapterData d, BV::Game::IBVAdapterUser) override { add("gameSend", d); }
    void gameSendAll(BV::Game::IBVAdapterData d) override { add("gameSendAll", d); }
    bool gameSetUpTurnTimerAndGameTimer(int32_t t, int32_t g, BV::Game::IBVAdapterPlace) override
    {
        // Both times are written but not the place. The answer true tells the game that the clocks
        // were set.
        add("gameSetUpTurnTimerAndGameTimer " + std::to_string(t) + " " + std::to_string(g));
        return true;
    }
    bool gameSetUpCurrentTurnTimerAndGameTimer(int32_t, int32_t, BV::Game::IBVAdapterPlace) override { return true; }
    bool gameStartTimerForPlace(BV::Game::IBVAdapterPlace) override { return true; }
    void gameStopTimerForPlace(BV::Game::IBVAdapterPlace) override {}
    bool gameIsTimerRunningForPlace(BV::Game::IBVAdapterPlace) const override { return false; }
    // The fixed 9 here and the 99 below differ from the 0 that a game without an adapter answers,
    // so a test can tell whether a query got through.
    int32_t gameCurrentTurnTimeForPlace(BV::Game::IBVAdapterPlace) const override { return 9; }
    int32_t gameCurrentGameTimeForPlace(BV::Game::IBVAdapterPlace) const override { return 99; }
    void gameVotingMiss(BV::Game::IBVAdapterData d) override { add("gameVotingMiss", d); }
    void gameVotingPlayerDrop(BV::Game::IBVAdapterData d) override { add("gameVotingPlayerDrop", d); }
    void gameVotingPlaceDrop(BV::Game::IBVAdapterPlace p) override
    {
        // A missing place is written as 0, so a null argument shows up in the trace instead of
        // crashing the test.
        add("gameVotingPlaceDrop " + std::to_string(p ? p->id() : 0));
    }
    void gameVotingDraw(BV::Game::IBVAdapterData d) override { add("gameVotingDraw", d); }
    void gameVotingSurrender(BV::Game::IBVAdapterData d) override { add("gameVotingSurrender", d); }
    void gameVotingRoundEnd(BV::Game::IBVAdapterData d) override { add("gameVotingRoundEnd", d); }
    void gameVotingEnd(BV::Game::IBVAdapterData d) override { add("gameVotingEnd", d); }
    void gameVotingCustom(BV::Game::IBVAdapterData, std::string s) override { add("gameVotingCustom " + s); }
    void gameVotingAccept() override { add("gameVotingAccept"); }
    void gameVotingDecline() override { add("gameVotingDecline"); }
    void gameVotingDrop() override { add("gameVotingDrop"); }
    void gameSaveRecoverData(BV::Game::IBVAdapterData d) override { add("gameSaveRecoverData", d); }
    void gameLoadRecoverData() override { add("gameLoadRecoverData"); }
    void gameRandom(int32_t s, int32_t m) override { add("gameRandom " + std::to_string(s) + " " + std::to_string(m)); }
    void gameShuffle(int32_t s) override { add("gameShuffle " + std::to_string(s)); }

private:
    // The data is appended as its full XML text, so one string checks both the call and its
    // content. Without data the entry is the bare name with no space after it.
    void add(const std::string& s, const BV::Game::IBVAdapterData& d = nullptr)
    {
        trace.push_back("adapter." + s + (d ? " " + d->toString() : std::string()));
    }
};

// Seat p wins p x 1000 and scores p.
class WinGame : public RecordingGame {
public:
    using RecordingGame::RecordingGame;
    // A different win for each seat shows in the result data which line belongs to whom: seat 2
    // gives 2000. Without a seat the win is 0.
    int32_t onGetWinForPlace(const BV::Game::BVMGamePlacePtr& seat) override { return seat ? seat->id() * 1000 : 0; }
};

// The controller under test. Its hooks either record themselves as ctrl entries or answer from the
// public flags, so a test picks the outcome of a check by setting a flag before the call. The
// voting, clock and recovery logic that is being tested stays in the base class.
class Distributed : public BV::Game::BVGameDistributedBase {
public:
    explicit Distributed(Trace& t) : BVGameDistributedBase("Distributed"), trace(t) {}
    Trace& trace;
    // Answers onIsResponsible. With true the game end is this client's to send; the chain test
    // sets it to false so that the vote has to wait its turn.
    bool responsible = true;
    bool verify = true;
    // Answers onVerifyData, that is, whether a stored state agrees with the one this client holds.
    // Only the recovery test turns it off.
    bool dataMatches = true;

    bool onCreate() override
    {
        // Model and view are set before the base's onCreate runs, so that it finds both in place.
        // WinGame is used for the model because the vote tests need a win for each seat.
        m_model = std::make_shared<WinGame>(trace);
        m_model->create();
        m_view = std::make_shared<RecordingGameView>(trace);
        return BVGameDistributedBase::onCreate();
    }

protected:
    BV::Game::BVMGameContextPtr onReceive(const BVErrorPtr&, const BVDataPtr& d) override
    {
        // Only the packet's name is recorded. The hook returns no context, and the packet test
        // shows that the model is told of the packet even then.
        add("onReceive " + (d ? d->name() : std::string("none")));
        return nullptr;
    }
    void onTurnTimeIsUpForPlace(const BVMPlacePtr& p) override { add("onTurnTimeIsUp " + std::to_string(p->id())); }
    void onGameTimeIsUpForPlace(const BVMPlacePtr& p) override { add("onGameTimeIsUp " + std::to_string(p->id())); }
    bool onIsResponsible() override { return responsible; }
    void onLoadRecoverData(const BVErrorPtr&, const BVDataPtr& d) override
    {
        // A dash marks data without an id, and "none" marks missing data, so the two cases stay
        // apart in the trace.
        add("onLoadRecoverData " + std::string(d ? d->attrStr("id").value_or("-") : "none"));
    }
    bool onVerifyData(const BVDataPtr&, const BVDataPtr&) override { return dataMatches; }
    bool onVerifyMissRequest(const BVDataPtr&) override { return verify; }
    bool onVerifyDrawRequest(const BVDataPtr&) override { return verify; }
    bool onVerifyFinishRequest(const BVDataPtr&) override { return verify; }
    void onVotingSuccessful(const std::string& s) override { add("onVotingSuccessful " + s); }
    void onVotingFailed(const std::string& s) override { add("onVotingFailed " + s); }

private:
    void add(const std::string& s) { trace.push_back("ctrl." + s); }
};

class DistributedTest : public FrameworkTest {
protected:
    // Users 5, 7 and 9 sit on seats 1, 2 and 3. The table must be declared before the adapter,
    // which is built from it.
    BV::Game::BVMTablePtr tbl = table(3, {{1, 5}, {2, 7}, {3, 9}});
    std::shared_ptr<DistributedAdapter> adapter = std::make_shared<DistributedAdapter>(trace, tbl);
    std::shared_ptr<Distributed> game = std::make_shared<Distributed>(trace);

    // Seated at `pid` (my user is 7), with the given table data.
    void enter(int32_t pid = 2, const std::string& data = "<table><convention/></table>")
    {
        // The content must exist before a player can enter it, so rootCreate comes first. pid is a
        // seat id that the adapter looks up. The trace is emptied at the end, and a test that puts
        // a new object into game can call this again.
        game->rootCreate(adapter);
        game->rootPlayerEnter(nullptr, tbl, adapter->place(pid), xml(data));
        trace.clear();
    }
    void begin()
    {
        // Comes after enter, since it starts a game for a seat already taken, and drops the trace
        // entries of the start.
        game->rootGameBegin(nullptr, xml("<data/>"));
        trace.clear();
    }
    Trace adapterCalls() const { return only(trace, {"adapter."}); }
};

TEST_F(DistributedTest, PacketsGoToTheHookThenTheModelAndRequestsNeedTheAdapter)
{
    enter();
    game->rootReceive(nullptr, xml("<Turn c=\"5\"/>"));
    EXPECT_EQ(joined(only(trace, {"ctrl.", "model."})), "ctrl.onReceive Turn | model.onReceive");

    trace.clear();
    game->gameSendAll(xml("<Turn c=\"5\"/>"));
    game->gameShuffle(36);
    EXPECT_EQ(joined(adapterCalls()), "adapter.gameSendAll <Turn c=\"5\"/> | adapter.gameShuffle 36");

    // Without an adapter the requests are dropped and the queries answer 0.
    Distributed alone(trace);
    trace.clear();
    alone.gameSendAll(xml("<Turn/>"));
    EXPECT_EQ(alone.gameCurrentTurnTimeForPlace(adapter->place(1)), 0);
    EXPECT_FALSE(alone.gameStartTimerForPlace(adapter->place(1)));
    EXPECT_TRUE(adapterCalls().empty());
}

TEST_F(DistributedTest, TimeUpTellsTheModelFirstForGameTimeAndTheHookFirstForTurnTime)
{
    enter();
    game->rootGameTimeIsUpForPlace(adapter->place(3));
    game->rootTurnTimeIsUpForPlace(adapter->place(3));
    // The view entries stand for the model's step here. The two clocks use opposite orders: game
    // time reaches the view before the hook, turn time the hook before the view. A game that reads
    // the view's state in these hooks depends on this.
    EXPECT_EQ(joined(only(trace, {"ctrl.", "view."})),
              "view.gameTimeIsUp #3 | ctrl.onGameTimeIsUp 3 | ctrl.onTurnTimeIsUp 3 | view.turnTimeIsUp #3");
}

TEST_F(DistributedTest, ALateSeatSavesOnlyOnceItsStateIsConfirmed)
{
    // Table data that already carries a saved state means that this seat joins a running game. The
    // id 5 is remembered, but m_recovered stays false until the state has been compared.
    enter(2, "<table><convention/><data id=\"5\"><RecoverData v=\"1\"/></data></table>");
    EXPECT_FALSE(game->m_recovered);
    EXPECT_EQ(game->m_recoverID, 5);

    // A seat that is behind must not overwrite the stored state with its own, so the save is held
    // back without an adapter call.
    game->gameSaveRecoverData(xml("<RecoverData v=\"2\"/>"));
    EXPECT_TRUE(adapterCalls().empty()) << joined(trace);

    // The id I loaded changes nothing; another id makes me load.
    game->rootSaveRecoverData(nullptr, 5);
    EXPECT_TRUE(adapterCalls().empty());
    game->rootSaveRecoverData(nullptr, 6);
    EXPECT_EQ(joined(adapterCalls()), "adapter.gameLoadRecoverData");

    // A stored state that disagrees with mine leaves me behind; one that agrees lets me save.
    game->dataMatches = false;
    game->rootLoadRecoverData(nullptr, xml("<table><data id=\"6\"><RecoverData v=\"2\"/></data></table>"));
    EXPECT_FALSE(game->m_recovered);
    game->dataMatches = true;
    trace.clear();
    // The same data as before is loaded again; only the answer of the comparison has changed, so
    // the comparison alone decides whether the seat counts as recovered.
    game->rootLoadRecoverData(nullptr, xml("<table><data id=\"6\"><RecoverData v=\"2\"/></data></table>"));
    EXPECT_TRUE(game->m_recovered);
    EXPECT_EQ(joined(only(trace, {"ctrl.", "view."})), "ctrl.onLoadRecoverData 6 | view.loadRecoverData 1");

    trace.clear();
    game->gameSaveRecoverData(xml("<RecoverData v=\"3\"/>"));
    EXPECT_EQ(joined(adapterCalls()), "adapter.gameSaveRecoverData <RecoverData v=\"3\"/>");

    // In step now: another seat's save holds the state I have, so there is nothing to load.
    trace.clear();
    // The id 7 is as new to this seat as 6 was earlier. It causes no load this time, because
    // m_recovered is now true.
    game->rootSaveRecoverData(nullptr, 7);
    EXPECT_TRUE(adapterCalls().empty()) << joined(trace);
    EXPECT_TRUE(game->m_recovered);
}

TEST_F(DistributedTest, AWatcherNeverSaves)
{
    // The enter helper seats a player, so the watcher's entry is written out here.
    game->rootCreate(adapter);
    game->rootWatcherEnter(nullptr, tbl, xml("<table><convention/></table>"));
    game->rootGameBegin(nullptr, xml("<data/>"));
    trace.clear();
    game->gameSaveRecoverData(xml("<RecoverData/>"));
    EXPECT_TRUE(adapterCalls().empty());
}

TEST_F(DistributedTest, AVoteRefusedBecauseAnotherRunsIsSentAgainWithFreshResults)
{
    enter();
    begin();
    game->gameSendDraw();
    // The refusal says that another vote is running, so the draw moves from the sent list to the
    // queue instead of being lost.
    game->rootVotingRequestApproved(error(BV::Game::BVGameDistributedBase::errorGameVotingAlreadyActivated));
    EXPECT_EQ(game->m_votingsQueued.size(), 1u);

    // Another seat's finish vote runs and closes; then my draw goes out again.
    game->rootVotingFinish(xml("<result/>"));
    trace.clear();
    // Closing with 1 means success for the other seat's vote. The order matters: the wait is
    // hidden and the success hook runs before the queued draw goes out. Its results are built anew
    // at that moment, which gives 1000, 2000 and 3000 for the three seats.
    game->rootVotingClose(1);
    EXPECT_EQ(joined(only(trace, {"adapter.", "ctrl.", "host."})),
              "host.modalWaitHide 1 | ctrl.onVotingSuccessful game_end | adapter.gameVotingDraw "
              "<result><user id=\"5\" score=\"0\" win=\"1000\"/><user id=\"7\" score=\"0\" win=\"2000\"/>"
              "<user id=\"9\" score=\"0\" win=\"3000\"/></result>");
    EXPECT_TRUE(game->m_votingsQueued.empty());
    // The draw is back among the sent votes, so the next answer from the server finds it there.
    EXPECT_EQ(game->m_votingsSent.size(), 1u);

    // Any other refusal drops the vote.
    game->rootVotingRequestApproved(error(BV::Game::BVGameDistributedBase::errorGameVotingIncorrectSubject));
    // The code is an error but not the one for a running vote, so the draw is not queued again;
    // sending it later would meet the same refusal.
    EXPECT_TRUE(game->m_votingsSent.empty());
    EXPECT_TRUE(game->m_votingsQueued.empty());
    EXPECT_TRUE(logged("errorGameVotingIncorrectSubject"));
}

// The game's vote entry points for a draw and a surrender are its send operations.
TEST_F(DistributedTest, VotingDrawAndSurrenderSendTheirVotes)
{
    struct Case {
        // A pointer to the member function lets one loop run both entry points.
        void (BV::Game::BVGameDistributedBase::*vote)();
        const char* sent;
    };
    // The draw row ends its tag, so the result must have children and no attributes. The surrender
    // row leaves the tag open and accepts any result element.
    for (auto [vote, sent] : std::initializer_list<Case>{
             {&BV::Game::BVGameDistributedBase::gameVotingDraw, "adapter.gameVotingDraw <result>"},
             {&BV::Game::BVGameDistributedBase::gameVotingSurrender, "adapter.gameVotingSurrender <result"}}) {
        game = std::make_shared<Distributed>(trace); // a game of its own for each vote
        enter();
        begin();
        trace.clear();
        (game.get()->*vote)();
        const auto calls = adapterCalls();
        ASSERT_FALSE(calls.empty()) << sent;
        EXPECT_EQ(calls[0].rfind(sent, 0), 0u) << calls[0];
    }
}

TEST_F(DistributedTest, AConfirmedMisserRecordsVotesButAnswersNoneUntilTheNextGame)
{
    enter();
    begin();
    // The argument is a seat id. Only that seat's own line is sent, here user 7 with the win of
    // seat 2, and not the results of the whole table.
    game->gameSendMiss(2);
    EXPECT_EQ(joined(adapterCalls()), "adapter.gameVotingMiss <user id=\"7\" score=\"0\" win=\"2000\"/>");
    // Approval only means that the vote has started, so m_missTry is set and m_misser is not
    // expected yet. The close with 1 makes the miss final.
    game->rootVotingRequestApproved(nullptr);
    EXPECT_TRUE(game->m_missTry);
    game->rootVotingClose(1);
    EXPECT_TRUE(game->m_misser);

    trace.clear();
    // The subject is still recorded, so this client can follow the vote to its close, but it sends
    // neither accept nor decline. A new game lifts this again.
    game->rootVotingDraw(xml("<result/>"));
    EXPECT_EQ(game->m_subject, "draw");
    EXPECT_TRUE(adapterCalls().empty());

    game->rootGameBegin(nullptr, xml("<data/>"));
    EXPECT_FALSE(game->m_misser);
}

TEST_F(DistributedTest, OtherSeatsVotesAreAnsweredByTheVerifyHooks)
{
    enter();
    begin();
    struct Case {
        bool verify;
        const char* answer;
        const char* model;
    } cases[] = {{true, "adapter.gameVotingAccept", "view.votingAccept miss #3"},
                 {false, "adapter.gameVotingDecline", "view.votingFailed miss"}};
    for (const auto& c : cases) {
        trace.clear();
        game->verify = c.verify;
        // User 9 sits on seat 3, which is why the view's entry names #3. The answer goes to the
        // adapter first and the view hears of it afterwards. The first vote is not closed before
        // the second row starts.
        game->rootVotingMiss(xml("<user id=\"9\" score=\"1\" win=\"0\"/>"));
        EXPECT_EQ(joined(only(trace, {"adapter.", "view.voting"})), std::string(c.answer) + " | " + c.model);
    }
    // Draws tell the model nothing until the close.
    trace.clear();
    game->verify = true;
    game->rootVotingDraw(xml("<result/>"));
    EXPECT_EQ(joined(only(trace, {"adapter.", "view.voting"})), "adapter.gameVotingAccept");
    // Closing with 0 is a failed vote. The hook and the view are told the subject, which is
    // cleared afterwards so that the next vote starts without one.
    game->rootVotingClose(0);
    EXPECT_EQ(joined(only(trace, {"ctrl.", "view.voting"})), "ctrl.onVotingFailed draw | view.votingFailed draw");
    EXPECT_TRUE(game->m_subject.empty());
}

TEST_F(DistributedTest, ARoundEndVoteThatSucceedsEndsTheRoundWithNoData)
{
    enter();
    begin();
    game->gameSendRoundEnd();
    game->rootVotingRequestApproved(nullptr);
    trace.clear();
    // The vote itself carries the decision, so the round ends on the close, in model and view,
    // without a rootRoundEnd from the server.
    game->rootVotingClose(1);
    EXPECT_EQ(joined(only(trace, {"model.onRoundEnd", "view.roundEnd"})), "model.onRoundEnd | view.roundEnd");
}

TEST_F(DistributedTest, ResultsWithCommissionUseTheTableFeeOrElevenPercent)
{
    enter();
    begin();
    struct Case {
        int32_t fee;
        const char* wins;
    } cases[] = {{0, "890 1780 2670"}, {5, "950 1900 2850"}, {11, "890 1780 2670"}};
    for (const auto& c : cases) {
        // Seat 2 wins 2000: a fee of 5 leaves 2000 - 100 = 1900, and 11 leaves 2000 - 220 = 1780.
        // A fee of 0 also gives 1780, because it is read as no fee known and replaced by eleven
        // percent, not as play without commission.
        adapter->fee = c.fee;
        auto r = game->makeResultsData(true);
        std::string wins;
        for (int32_t i = 0; i < r->nodeCount(); ++i)
            wins += (i ? " " : "") + r->node(i)->attrStr("win").value_or("");
        EXPECT_EQ(wins, c.wins) << c.fee;
    }
    // Without commission the win of seat 3 stays whole, although the adapter's fee is still 11
    // from the last row.
    EXPECT_EQ(game->makeResultsData(false)->node(2)->attrStr("win"), "3000");
}

TEST_F(DistributedTest, TheChainLetsPlaceTwoSendTheGameEndTwoSecondsLaterUnlessAStateIsSaved)
{
    struct Case {
        int32_t place;
        bool saveBetween;
        // The wait is (place - 1) x 2000, so place 3 sends after 4000. In the last row a save
        // falls before place 2's turn and cancels the sending.
        int64_t sentAfter; // -1: never
    } cases[] = {{1, false, 0}, {2, false, 2000}, {3, false, 4000}, {2, true, -1}};
    for (const auto& c : cases) {
        trace.clear();
        auto g = std::make_shared<Distributed>(trace);
        // A client that is not responsible does not send the end at once but arms the chain, so
        // that one client after another gets its chance.
        g->responsible = false;
        g->rootCreate(adapter);
        g->rootPlayerEnter(nullptr, tbl, adapter->place(c.place), xml("<table><convention/></table>"));
        g->rootGameBegin(nullptr, xml("<data/>"));
        trace.clear();
        g->gameSendGameEnd();
        // Even place 1 sends nothing inside the call itself; its turn comes with a later bus
        // update.
        EXPECT_TRUE(adapterCalls().empty());
        const int64_t start = rt.now();
        int64_t sentAt = -1;
        // Time moves in bus periods. The limit of 14000 lies beyond the twelve seconds after which
        // the chain closes by itself, so -1 at the end means that the vote was never sent.
        for (int64_t t = 0; t <= 14000 && sentAt < 0; t += BVTestRuntime::kBusPeriod) {
            // The save falls on one exact step, so 1005 must be a multiple of kBusPeriod. With a
            // period that steps over it the save would never run and the last row would fail.
            if (c.saveBetween && t == 1005)
                g->gameSaveRecoverData(xml("<RecoverData/>"));
            rt.tick();
            for (const auto& e : adapterCalls())
                if (e.rfind("adapter.gameVotingEnd", 0) == 0)
                    sentAt = rt.now() - start;
        }
        if (c.sentAfter < 0) {
            EXPECT_EQ(sentAt, -1) << c.place;
        } else {
            // Each delivery comes at the first bus update once it is due.
            EXPECT_GE(sentAt, c.sentAfter) << c.place;
            // A delivery may slip by up to one bus period, and a later place waits for more of
            // them, so the slack grows with the place.
            EXPECT_LE(sentAt, c.sentAfter + c.place * BVTestRuntime::kBusPeriod) << c.place;
        }
        // The chain has to be at rest in both outcomes, whether the vote was sent or a save called
        // it off.
        EXPECT_FALSE(g->m_responsibles->isCounting()) << c.place;
        // The rows share the adapter, the trace and the runtime's clock, so this game is ended
        // before the next one starts.
        g->rootDestroy(true);
    }
}

TEST_F(DistributedTest, TheChainClosesItselfAfterTwelveSeconds)
{
    auto chain = std::make_shared<BV::Game::BVGameCommandChain>(9); // no such place: nobody acts
    int32_t runs = 0;
    chain->reaction = [&] { ++runs; };
    chain->subject = "shuffle";
    chain->vote();
    rt.tick();
    // The check at 11900 comes just before the limit, and the further 200 carry the chain past
    // 12000. The reaction must not have run by then, because place 9 never reaches the head of the
    // list.
    rt.run(11900);
    EXPECT_TRUE(chain->isCounting());
    rt.run(200);
    EXPECT_FALSE(chain->isCounting());
    EXPECT_EQ(runs, 0);

    // Armed again after some deliveries: the list starts again.
    auto second = std::make_shared<BV::Game::BVGameCommandChain>(2);
    second->reaction = [&] { ++runs; };
    second->vote();
    rt.tick(); // head 1
    rt.run(1000);
    second->vote(); // back to [0..6]; the next delivery removes 0 again, so place 2 waits one more step
    // This is 2100 after the first vote, when place 2 would have acted if the list had not started
    // again. The count must therefore still be 0.
    rt.run(1100);
    EXPECT_EQ(runs, 0);
    // One more step brings place 2 to the head. The count of 1 also shows that arming twice does
    // not make the reaction run twice.
    rt.run(2000);
    EXPECT_EQ(runs, 1);
    chain->destroy();
    second->destroy();
}

} // namespace
