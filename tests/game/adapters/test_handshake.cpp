// The table handshake over the real session: every arrival order of the view's loading, the
// /client_ready answer, the intention and the convention; the creator flow; replace states;
// sleep, wake and destroy.
#include "tests/game/adapters/BVAdapterFixture.h"

#include "game/adapters/BVAdapterCore.h"
#include "game/adapters/BVAdapterCreator.h"
#include "game/adapters/BVAdapterServices.h"
#include "game/adapters/BVAdapterStates.h"
#include "model/settings/BVMConvention.h"

namespace BV::Test {
namespace {

namespace S = Game::BVAdapterStates;

TEST(AdapterCreator, PicksTheClassByHandleInOrder)
{
    // The services are installed globally, so the predicates below decide for each adapter() call
    // until they are replaced at the end.
    auto services = std::make_shared<Game::BVAdapterServices>();
    services->isExternalGame = [](std::string_view h) { return h == "yahtzee"; };
    services->isCasinoGame = [](std::string_view h) { return h == "pokers_texas"; };
    // "yahtzee" is claimed here as well as by isExternalGame. That overlap is what tests the
    // order: the external class must win.
    services->isSlotGame = [](std::string_view h) { return h.substr(0, 6) == "slots_" || h == "yahtzee"; };
    services->isOfflineGame = [](std::string_view h) { return h == "offline"; };
    Game::BVAdapterServices::install(services);
    struct Case {
        const char* handle;
        const char* className;
    };
    // The last three handles match no predicate and fall through to BVAdapterStandard, so an
    // unknown handle still gets an adapter.
    for (auto [handle, className] : std::initializer_list<Case>{{"yahtzee", "BVAdapterExternal"},
                                                               {"pokers_texas", "BVAdapterCasino"},
                                                               {"slots_fruit", "BVAdapterSlot"},
                                                               {"durak2_podkidnoy", "BVAdapterStandard"},
                                                               {"pool_8", "BVAdapterStandard"},
                                                               {"unknown_game", "BVAdapterStandard"}}) {
        auto a = Game::BVAdapterCreator::adapter(handle);
        ASSERT_TRUE(a) << handle;
        EXPECT_EQ(a->className(), className) << handle;
        EXPECT_EQ(a->handle(), handle);
    }
    // An offline game gets no adapter, so a caller of adapter() must be ready for null.
    EXPECT_EQ(Game::BVAdapterCreator::adapter("offline"), nullptr);
    // Takes the test's predicates out again so that they do not decide for later tests in the same
    // process.
    Game::BVAdapterServices::install(nullptr);
}

class Handshake : public AdapterTest {};

TEST_F(Handshake, EmulatedCreationMakesTheCreatorWithoutTheServer)
{
    ASSERT_TRUE(m_signedIn);
    // Keeps the test controller from applying a convention by itself inside rootCreatorEnter, so
    // the emulated creation stops at the create screen.
    m_game->m_applyOnCreatorEnter = false;
    ASSERT_TRUE(m_adapter->emulateCreationGame(m_model, nullptr));
    // The whole list is compared, so any extra call, such as rootIntention, would fail here.
    EXPECT_EQ(m_game->m_calls, (std::vector<std::string>{"rootCreate", "rootCreatorEnter"}));
    EXPECT_TRUE(m_adapter->adapterMachine()->checkState(S::creator));
    EXPECT_TRUE(connection(S::userWaiter));
    // The intention is already 1 although the controller was not asked for it.
    EXPECT_EQ(m_adapter->intention(), 1);
    // Gives a queued command the time to reach the peer; without it the zero count below would
    // prove little.
    ASSERT_TRUE(m_client.roundTrip(m_peer));
    EXPECT_EQ(sent("/client_ready"), 0u);
    m_adapter->showGame();
    m_adapter->hideGame();
    m_adapter->hardButtonPress();
    m_adapter->gameTop();
    // The last recorded call belongs to hardButtonPress(), so the later gameTop() reached no
    // controller and left just its log line.
    EXPECT_EQ(m_game->m_calls.back(), "rootHardButton");
    EXPECT_NE(log().find("gameTop not implemented!"), std::string::npos);
}

TEST_F(Handshake, GameWithoutControllerIsRefused)
{
    ASSERT_TRUE(m_signedIn);
    auto table = std::make_shared<Models::BVMTable>("nogame", 5, 9);
    // No controller exists for this handle. createGame() reports that by returning false, and the
    // adapter stays uncreated.
    EXPECT_FALSE(m_adapter->createGame(table, nullptr));
    EXPECT_FALSE(m_adapter->isCreated());
}

TEST_F(Handshake, CreatorEntersAppliesTheConventionItselfAndChoosesASeat)
{
    // With answer 1 the user goes through the create screen and ends as a waiter who chooses a
    // seat, not as a player.
    m_game->m_intentionAnswer = 1;
    ASSERT_TRUE(create());
    ASSERT_TRUE(waitCall("rootWaiterEnter"));
    // The create screen opens once and is left again when the convention has been applied.
    EXPECT_EQ(m_game->named("rootCreatorEnter").size(), 1u);
    EXPECT_TRUE(m_game->has("rootCreatorLeave"));
    EXPECT_TRUE(connection(S::userChooserEnter));
    EXPECT_TRUE(connection(S::userWaiter));
    // The element itself travels, with its attributes and children.
    const auto text = lastSent("/apply_convention");
    EXPECT_NE(text.find("<convention bet=\"100\" private=\"0\"><row a=\"1\"/></convention>"), std::string::npos) << text;
    // The model holds the convention too, not just the sent command, so later readers find the bet
    // of 100 there.
    ASSERT_TRUE(m_model->convention()->xml());
    EXPECT_EQ(m_model->convention()->xml()->attrInt("bet"), 100);
    EXPECT_EQ(sent("/context"), 1u);
    // The table data carries the convention and the full table.
    ASSERT_TRUE(m_game->m_lastData);
    EXPECT_TRUE(m_game->m_lastData->node("convention"));
}

// The passing into creator or non-creator waits for the last of the four arrivals, whichever
// it is, including the intention answer given inside rootIntention.
TEST_F(Handshake, PassesOnlyWhenTheViewHasLoadedLast)
{
    // The test view no longer reports its loading by itself; the test does it by hand further
    // down.
    m_game->m_loadOnCreate = false;
    ASSERT_TRUE(create());
    ASSERT_TRUE(waitCall("rootIntention"));
    // Lets the other arrivals come in first, so that the loading is the one thing still awaited
    // when the checks below run.
    ASSERT_TRUE(settle());
    ASSERT_TRUE(readThrough());
    EXPECT_FALSE(m_game->has("rootCreatorEnter"));
    EXPECT_EQ(sent("/apply_convention"), 0u);
    // The handshake rests in the intention state meanwhile, and no convention may go out from
    // there.
    EXPECT_TRUE(state(S::intention));
    m_adapter->gameLoaded();
    // Checked without waiting: the last arrival makes the passing happen inside gameLoaded()
    // itself.
    EXPECT_TRUE(m_game->has("rootCreatorEnter"));
    // My id and the server flag come from the /client_ready answer, so they are set by the time of
    // the passing.
    EXPECT_EQ(m_adapter->selfId(), BVPackPeer::kUser);
    EXPECT_TRUE(m_adapter->isTheLatestServer());
}

// The view may report its loading inside rootCreate (before /client_ready is even queued) or
// any time before the answer; either way the passing comes once, with the convention marker.
TEST_F(Handshake, ViewLoadedBeforeTheAnswerPassesOnce)
{
    m_game->m_loadOnCreate = false;
    m_game->m_intentionAnswer = 1;
    // Stops the flow at the create screen, so the creator state can still be seen below.
    m_game->m_applyOnCreatorEnter = false;
    ASSERT_TRUE(create());
    m_adapter->gameLoaded(); // the answer cannot have come yet: the bus has not run
    m_adapter->gameLoaded(); // a second report changes nothing
    EXPECT_TRUE(state(S::gameLoaded));
    ASSERT_TRUE(waitCall("rootCreatorEnter"));
    // Leaves time for a wrong second passing to show up before the calls are counted.
    ASSERT_TRUE(settle());
    EXPECT_EQ(m_game->count("rootCreatorEnter"), 1u);
    EXPECT_TRUE(m_adapter->adapterMachine()->checkState(S::creator));
    EXPECT_TRUE(connection(S::userCreatorEnter));
}

TEST_F(Handshake, AnAppliedConventionAnswerWithoutConventionWaits)
{
    m_game->m_intentionAnswer = 1;
    // The convention is applied by the test itself below, with an element of another name.
    m_game->m_applyOnCreatorEnter = false;
    ASSERT_TRUE(create());
    ASSERT_TRUE(waitCall("rootCreatorEnter"));
    // The element is called settings, so the answer holds no convention. The handshake must then
    // neither ask for /context nor store anything in the model.
    m_adapter->gameApplyConvention(Common::BVData::bvDataFromString("<settings bet=\"1\"/>"));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(readThrough());
    EXPECT_EQ(sent("/context"), 0u);
    EXPECT_FALSE(m_model->convention()->xml());
    EXPECT_NE(log().find("/apply_convention answer without convention"), std::string::npos);
}

TEST_F(Handshake, PassesOnlyWhenTheIntentionIsAnsweredLast)
{
    m_game->m_intentionAnswer = 7; // refused: the handshake waits
    ASSERT_TRUE(create());
    ASSERT_TRUE(waitCall("rootIntention"));
    ASSERT_TRUE(settle());
    // A refused answer is logged but does not end the handshake, so the controller may answer
    // again later.
    EXPECT_NE(log().find("gameIntention invalid intention!"), std::string::npos);
    EXPECT_FALSE(m_game->has("rootCreatorEnter"));
    // The view has loaded and the server has answered by now, so this valid answer completes the
    // set and the passing happens within the call.
    m_adapter->gameIntention(3);
    EXPECT_TRUE(m_game->has("rootCreatorEnter"));
    ASSERT_TRUE(waitCall("rootPlayerEnter"));
    // The accepted answer was 3, yet intention() reads 0, so it must not be taken for the number
    // the controller gave.
    EXPECT_EQ(m_adapter->intention(), 0);
    EXPECT_TRUE(m_adapter->isPlayer());
}

TEST_F(Handshake, AConventionInTheAnswerLeadsToTheContextWithoutTheCreateScreen)
{
    // The configuration is copied, changed and set back before create(), because the table's
    // answer to /client_ready depends on it.
    auto k = m_table->config();
    k.convention = "<convention bet=\"50\"/>";
    m_table->setConfig(k);
    ASSERT_TRUE(create());
    ASSERT_TRUE(waitCall("rootPlayerEnter"));
    // The table already has a convention, so there is nothing to create: the screen is skipped,
    // nothing is applied and /context is asked for directly.
    EXPECT_FALSE(m_game->has("rootCreatorEnter"));
    EXPECT_EQ(sent("/apply_convention"), 0u);
    EXPECT_EQ(sent("/context"), 1u);
    EXPECT_EQ(m_model->convention()->xml()->attrInt("bet"), 50);
}

TEST_F(Handshake, WatcherIntentionRefusesAnyOtherAnswer)
{
    auto k = m_table->config();
    // The server fixes the intention at 2 here. Answer 3, which passes in the test above, must
    // then be refused.
    k.intention = 2;
    m_table->setConfig(k);
    m_game->m_intentionAnswer = 3;
    ASSERT_TRUE(create());
    ASSERT_TRUE(waitCall("rootIntention"));
    ASSERT_TRUE(settle());
    EXPECT_FALSE(m_game->has("rootCreatorEnter"));
    // The refused answer does not overwrite the server's value.
    EXPECT_EQ(m_adapter->intention(), 2);
    // A matching answer given later still passes, this time into the watcher's role.
    m_adapter->gameIntention(2);
    ASSERT_TRUE(waitCall("rootWatcherEnter"));
    EXPECT_TRUE(m_adapter->isWatcher());
}

// One row of the flag test. An empty version means that the server names none, which differs from
// naming an old one.
struct VersionCase {
    std::optional<std::string> version;
    int32_t gameId;
    bool latest;
    bool renumbering;
};

class HandshakeFlags : public AdapterTest, public ::testing::WithParamInterface<VersionCase> {
protected:
    HandshakeFlags() : AdapterTest(config()) {}
    // Static because the result is needed for the base class, before this object exists.
    // GetParam() can be used that early, since GoogleTest sets the parameter before it builds the
    // fixture.
    static BVPackPeerTable::Config config()
    {
        BVPackPeerTable::Config k;
        k.version = GetParam().version;
        k.gameId = GetParam().gameId;
        return k;
    }
};

TEST_P(HandshakeFlags, VersionAndGameIdSetTheFlags)
{
    ASSERT_TRUE(create());
    ASSERT_TRUE(waitCall("rootPlayerEnter"));
    EXPECT_EQ(m_adapter->isTheLatestServer(), GetParam().latest);
    // In these cases the renumbering follows the game id and not the version: game 3 has it with
    // both 1.2 and 1.1, games 16 and 80 do not.
    EXPECT_EQ(m_adapter->shouldChangeOrder(), GetParam().renumbering);
    EXPECT_EQ(m_adapter->gameId(), GetParam().gameId);
}

INSTANTIATE_TEST_SUITE_P(Cases, HandshakeFlags,
                         ::testing::Values(VersionCase{"1.2", 3, true, true}, VersionCase{"1.1", 3, false, true},
                                           VersionCase{std::nullopt, 16, false, false},
                                           VersionCase{"1.2", 80, true, false}),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores here, so the
                             // dot is replaced: "1.2" with game 3 becomes Version1_2Game3, and a
                             // missing version gives VersionNoneGame16.
                             std::string v = info.param.version.value_or("None");
                             for (auto& c : v)
                                 if (c == '.')
                                     c = '_';
                             return "Version" + v + "Game" + std::to_string(info.param.gameId);
                         });

TEST_F(Handshake, ClientReadyErrorGoesToTheErrorState)
{
    // The failure hits the first command of the handshake, so the controller hears of the error
    // before any role exists.
    m_table->failNext("/client_ready", 20001);
    ASSERT_TRUE(create());
    ASSERT_TRUE(waitCall("rootError"));
    EXPECT_EQ(m_game->named("rootError").front(), "rootError 20001");
    EXPECT_TRUE(m_adapter->adapterMachine()->checkState(S::error));
}

TEST_F(Handshake, ApplyConventionErrorShowsTheScreenAgainAndARetrySends)
{
    m_game->m_intentionAnswer = 1;
    // Only the next /apply_convention fails; the retry further down is answered normally.
    m_table->failNext("/apply_convention", 1);
    ASSERT_TRUE(create());
    ASSERT_TRUE(waitCall("rootCreatorLeave"));
    // The create screen is closed with error 1, the code the table gave.
    EXPECT_EQ(m_game->named("rootCreatorLeave").front(), "rootCreatorLeave 1");
    // The creator and error states hold together, which is what lets the user correct the
    // convention and send it again.
    EXPECT_TRUE(state(S::creator));
    EXPECT_TRUE(state(S::error));
    m_adapter->gameApplyConvention(Common::BVData::bvDataFromString("<convention bet=\"7\"/>"));
    ASSERT_TRUE(waitCall("rootWaiterEnter"));
    // The refused attempt counts as well: one failed and one accepted command.
    EXPECT_EQ(sent("/apply_convention"), 2u);
}

struct ReplaceCase {
    const char* state;
    bool distributed;
    std::vector<const char*> states;
};

TEST_F(Handshake, ReentryAsPlayerRestoresTheRoleAndAsksForTheStatus)
{
    auto k = m_table->config();
    // My user is already among the players, at place 2, so this is a return to the table and not a
    // first entry.
    k.players = {{BVPackPeer::kUser, 2}, {12, 1}};
    k.replaceState = "round_run";
    m_table->setConfig(k);
    ASSERT_TRUE(create());
    ASSERT_TRUE(waitCall("rootPlayerEnter"));
    EXPECT_EQ(m_game->named("rootPlayerEnter").front(), "rootPlayerEnter 0 2");
    // "round_run" alone restores both states, since a round runs inside a game.
    EXPECT_TRUE(state(S::gameRun));
    EXPECT_TRUE(state(S::roundRun));
    EXPECT_TRUE(m_adapter->isRoundRun());
    // The return also asks the lobby for the table's status. The request is awaited first and then
    // its effect on the model.
    ASSERT_TRUE(pump([&] { return m_peer.commands("/lobby/table_status").size() == 1; }));
    ASSERT_TRUE(pump([&] { return m_model->m_status == "wait"; }));
}

class DistributedReplace : public AdapterTest {
protected:
    // The second argument makes the adapter a distributed one, as isDistributed() confirms below.
    DistributedReplace() : AdapterTest(config(), true) {}
    static BVPackPeerTable::Config config()
    {
        BVPackPeerTable::Config k;
        k.players = {{BVPackPeer::kUser, 1}};
        // Two states joined by a semicolon; both must be restored, the second alongside the first.
        k.replaceState = "game_wait;voting";
        return k;
    }
};

TEST_F(DistributedReplace, GameWaitAndVotingLeaveGameReadyWithVoting)
{
    ASSERT_TRUE(create());
    ASSERT_TRUE(waitCall("rootPlayerEnter"));
    EXPECT_TRUE(m_adapter->isDistributed());
    // "game_wait" is taken over as gameReady, and the voting stays open next to it.
    EXPECT_TRUE(m_adapter->adapterMachine()->checkState(S::gameReady));
    EXPECT_TRUE(state(S::votingInProgress));
    EXPECT_FALSE(m_adapter->shouldChangeOrder());
    EXPECT_EQ(sent("/game_ready"), 0u); // taken over, not sent again
}

// Sleep before the handshake has passed: the controller is slept too, so waking creates it
// again and repeats /client_ready instead of leaving the table waiting.
TEST_F(Handshake, SleepBeforeThePassingRepeatsTheHandshakeOnWake)
{
    // With the view not loaded the handshake cannot pass, so the sleep falls in the middle of it.
    m_game->m_loadOnCreate = false;
    ASSERT_TRUE(create());
    ASSERT_TRUE(waitCall("rootIntention"));
    ASSERT_TRUE(settle());
    m_adapter->sleepGame();
    EXPECT_TRUE(m_game->has("rootSleep"));
    // The view loads at once on the second creation, so nothing holds the repeated handshake back.
    m_game->m_loadOnCreate = true;
    ASSERT_TRUE(m_adapter->wakeGame());
    ASSERT_TRUE(waitCall("rootPlayerEnter"));
    EXPECT_EQ(sent("/client_ready"), 2u);
    // Sleeping dropped the first creation, so the controller is created a second time and not
    // merely resumed.
    EXPECT_EQ(m_game->count("rootCreate"), 2u);
}

TEST_F(Handshake, SleepAndWakeAtTheTableRestoreTheRoleFromTheContext)
{
    ASSERT_TRUE(seat());
    m_adapter->sleepGame();
    EXPECT_TRUE(m_game->has("rootSleep"));
    // Sleep resets the machine completely. The role after waking must come from the server's new
    // answer, not from leftover state.
    EXPECT_TRUE(m_adapter->adapterMachine()->checkState(S::adapterDefault));
    auto k = m_table->config();
    // Set before waking, because the second handshake takes the table's state from this
    // configuration.
    k.replaceState = "game_wait";
    m_table->setConfig(k);
    // Drops the calls of the first seating, so that front() below finds the entry made after
    // waking.
    m_game->clear();
    ASSERT_TRUE(m_adapter->wakeGame());
    ASSERT_TRUE(waitCall("rootPlayerEnter"));
    EXPECT_EQ(m_game->named("rootPlayerEnter").front(), "rootPlayerEnter 0 1");
    EXPECT_TRUE(m_adapter->adapterMachine()->checkState(S::gameReady));
    // Clearing the controller's calls does not touch the sent commands: one comes from taking the
    // seat and one from waking.
    EXPECT_EQ(sent("/client_ready"), 2u);
}

TEST_F(Handshake, WakeWithoutAGameDropsTheAdapter)
{
    ASSERT_TRUE(m_signedIn);
    // With no game created there is nothing to wake, and the false result tells the caller so.
    // sleepGame() may still be called afterwards.
    EXPECT_FALSE(m_adapter->wakeGame());
    m_adapter->sleepGame();
    EXPECT_NE(log().find("Uncreated game!"), std::string::npos);
}

TEST_F(Handshake, DestroyEndsTheRoleOnceAndIgnoresLaterReplies)
{
    m_adapter->destroy(false); // before createGame: nothing happens
    EXPECT_FALSE(m_adapter->isDestroyed());
    ASSERT_TRUE(seat());
    m_table->hold("/game_accept");
    m_adapter->destroy(false);
    // Destroying at the table first ends the role and then the controller, each with error 0 and
    // each once.
    EXPECT_EQ(m_game->named("rootPlayerLeave"), std::vector<std::string>{"rootPlayerLeave 0"});
    EXPECT_EQ(m_game->named("rootDestroy"), std::vector<std::string>{"rootDestroy 0"});
    EXPECT_TRUE(m_adapter->isDestroyed());
    // A destroyed adapter also stops counting as created, so the two flags are not both true.
    EXPECT_FALSE(m_adapter->isCreated());
    // A second destroy is ignored; a repeated rootDestroy would reach a controller that has
    // already been told.
    m_adapter->destroy(false);
    EXPECT_EQ(m_game->count("rootDestroy"), 1u);
    // A table command after the drop reaches nobody.
    m_game->clear();
    ASSERT_TRUE(m_table->gameOffer());
    ASSERT_TRUE(readThrough());
    EXPECT_TRUE(m_game->m_calls.empty());
}

} // namespace
} // namespace BV::Test
