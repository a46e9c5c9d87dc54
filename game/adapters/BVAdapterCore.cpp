// BVAdapterCore: the machines' states, sending, the seats, the adapter interface (create,
// sleep, wake, destroy), its queries and the seat clocks. The handshake and the user's seat
// moves are in BVAdapterHandshake.cpp, the game offer and the table's commands in
// BVAdapterCommands.cpp.

#include "game/adapters/BVAdapterCore.h"

#include "core/BVCallback.h"
#include "core/BVCommon.h"
#include "core/BVError.h"
#include "core/BVEvent.h"
#include "core/BVRuntime.h"
#include "game/adapters/BVAdapterServices.h"
#include "game/adapters/BVAdapterStates.h"
#include "game/framework/IBVGameCentralized1.h"
#include "game/framework/IBVGameDistributed1.h"
#include "model/settings/BVMConvention.h"
#include "model/tables/BVMPlace.h"
#include "model/tables/BVMTable.h"
#include "model/users/BVMUser.h"
#include "model/users/BVMUserStat.h"
#include "session/BVSession.h"
#include "session/BVSessionRequest.h"

#include <algorithm>

namespace BV::Game {

namespace S = BVAdapterStates;
using Common::BVData;
using Common::BVDataPtr;
using Common::BVEventPtr;
using Common::BVObjectPtr;
using Models::BVMPlacePtr;

namespace {

// The clock's previous tick, one per client.
struct AdapterClock {
    int64_t time = 0;
};

AdapterClock& adapterClock()
{
    // Created on first use in the current runtime. The returned reference relies on the runtime's
    // slot keeping the object.
    return *Common::BVRuntime::current().slotOr<AdapterClock>([] { return std::make_shared<AdapterClock>(); });
}

} // namespace

BVErrorPtr BVAdapterCore::err(int64_t code)
{
    return std::make_shared<Common::BVError>(code);
}

// The base class is initialised before the members, so policy.className is read before the policy
// is moved. The body has to use m_policy, as the parameter is spent by then.
BVAdapterCore::BVAdapterCore(std::string handle, BVAdapterPolicy policy)
    : BVObject(policy.className), m_handle(std::move(handle)), m_policy(std::move(policy))
{
    logMsg(std::string(m_policy.className) + " for handle " + m_handle);
    m_adapterMachine = std::make_shared<Common::BVStateMachine>("Adapter StateMachine");
    m_connectionMachine = std::make_shared<Common::BVStateMachine>("Connection StateMachine");
}

BVAdapterCore::~BVAdapterCore() = default;

int64_t BVAdapterCore::g_time()
{
    return adapterClock().time;
}

// ---- State helpers

void BVAdapterCore::notCarried(const char* op) const
{
    logMsg(std::string(op) + " is not carried by this adapter");
}

bool BVAdapterCore::dropped() const
{
    // True in two phases: during the teardown, when the machine stands in gameDrop, and
    // afterwards, when exitGame() has released the machine.
    return !m_adapterMachine || m_adapterMachine->checkState(S::gameDrop);
}

bool BVAdapterCore::has(const char* state) const
{
    // Answers false once the machine is gone, so callers may ask at any time without a test of
    // their own.
    return m_adapterMachine && m_adapterMachine->findState(state);
}

bool BVAdapterCore::isPlayer() const
{
    return m_connectionMachine && m_connectionMachine->checkState(S::userPlayerEnter);
}

bool BVAdapterCore::isWatcher() const
{
    return m_connectionMachine && m_connectionMachine->checkState(S::userWatcherEnter);
}

bool BVAdapterCore::isWaiter() const
{
    // Searches with findState() because userWaiter can stand together with further states, such as
    // the creator or chooser ones that exitGame() looks for beside it.
    return m_connectionMachine && m_connectionMachine->findState(S::userWaiter);
}

void BVAdapterCore::addActionOf(const char* state, int32_t steps, const Common::BVMethod& action)
{
    // The callback is bound to this adapter. A state registered with 2 steps is used for a request
    // and its answer: entering sends, and the answer's handler takes a step.
    m_adapterMachine->addStableStateToLibrary(state, Common::BVCallback::bvCallback(self(), action), steps);
}

void BVAdapterCore::addPlain(const char* state, int32_t steps)
{
    m_adapterMachine->addStableStateToLibrary(state, steps);
}

// Rebuilds both libraries from nothing for a new game. m_distributed must already be set, since
// addKindStates() reads it.
void BVAdapterCore::buildLibraries()
{
    auto& m = *m_adapterMachine;
    m.clear();
    auto sDefault = m.addStableStateToLibrary(S::adapterDefault);
    auto sLoaded = m.addStableStateToLibrary(S::gameLoaded);
    // With a game node its states are part of the path to both roles; otherwise the list is empty
    // and adds nothing to the sets below.
    const auto node = m_policy.nodeSteps ? addNodeStates() : std::vector<Common::BVStableStatePtr>{};
    addAction(S::clientReady, 2, &BVAdapterCore::sendClientReady);
    // Fetched by name after the registration above, because passing() needs the state objects
    // while addActionOf() returns none.
    auto sReady = m.addStableStateToLibrary(S::clientReady);
    auto sIntention = m.addStableStateToLibrary(S::intention, 2);
    auto sNoConvention = m.addStableStateToLibrary(S::noConvention);
    addAction(S::creator, 1, &BVAdapterCore::enterCreator);
    // Builds the states passed on the way to a role, in the order default, loaded, node states,
    // ready, intention, last. The two paths differ in the last one: noConvention for the creator,
    // conventionApplied for the non-creator.
    auto passing = [&](const Common::BVStableStatePtr& last) {
        std::vector<Common::BVStableStatePtr> set{sDefault, sLoaded};
        set.insert(set.end(), node.begin(), node.end());
        set.insert(set.end(), {sReady, sIntention, last});
        return set;
    };
    m.addUnstableStateToLibrary(passing(sNoConvention), m.addStableStateToLibrary(S::creator));
    addAction(S::applyConvention, 2, &BVAdapterCore::sendApplyConvention);
    auto sApplied = m.addStableStateToLibrary(S::conventionApplied);
    addAction(S::nonCreator, 1, &BVAdapterCore::enterNonCreator);
    m.addUnstableStateToLibrary(passing(sApplied), m.addStableStateToLibrary(S::nonCreator));
    addAction(S::context, 2, &BVAdapterCore::sendContext);
    addAction(S::waiterToPlayer, 2, &BVAdapterCore::sendWaiterToPlayer);
    addAction(S::waiterToWatcher, 2, &BVAdapterCore::sendWaiterToWatcher);
    addAction(S::watcherToPlayer, 2, &BVAdapterCore::sendWatcherToPlayer);
    addAction(S::playerToWatcher, 2, &BVAdapterCore::sendPlayerToWatcher);
    addAction(S::gameReady, 2, &BVAdapterCore::sendGameReady);
    addPlain(S::gameOffer);
    addAction(S::gameAccept, 2, &BVAdapterCore::sendGameAccept);
    addPlain(S::gameRun);
    // Each kind of adapter puts its own states in here through the override; the base version
    // knows the distributed ones.
    addKindStates();
    addPlain(S::voting, 2);
    addPlain(S::votingInProgress);
    addPlain(S::gameEnd);
    addPlain(S::gameDrop);
    addPlain(S::error);

    auto& c = *m_connectionMachine;
    c.clear();
    for (const char* s : {S::userDefault, S::userWaiter, S::userCreatorEnter, S::userCreatorLeave, S::userNonCreatorEnter,
                          S::userNonCreatorLeave, S::userChooserEnter, S::userChooserLeave, S::userPlayerEnter, S::userPlayerLeave,
                          S::userWatcherEnter, S::userWatcherLeave})
        c.addStableStateToLibrary(s);
    // Started last, when the states to start in are in the libraries.
    m.startState(S::adapterDefault);
    c.startState(S::userDefault);
}

void BVAdapterCore::addKindStates()
{
    // The distributed states; the centralized ones belong to the standard adapter.
    if (!m_distributed)
        return;
    addPlain(S::saveRecoverData);
    addPlain(S::loadRecoverData, 2);
    addPlain(S::random, 2);
    addPlain(S::shuffle, 2);
    addPlain(S::gamePacket);
}

// ---- Sending

std::string BVAdapterCore::tablePath() const
{
    return m_table ? m_table->path() : std::string();
}

bool BVAdapterCore::sendPath(const std::string& path, const BVDataPtr& payload, const Common::BVAction& reply)
{
    // The session is held weakly by the services, so it is locked for this one call; without a
    // session the request is dropped and false is returned.
    auto session = BVAdapterServices::current()->session.lock();
    if (!session) {
        logErr("no session for " + path);
        return false;
    }
    return session->sendServer(path, payload, self(), reply);
}

std::shared_ptr<Modules::BVSessionRequest> BVAdapterCore::request(const BVEventPtr& e)
{
    return e ? e->dataAs<Modules::BVSessionRequest>() : nullptr;
}

// Common gate of the answer handlers. A null result tells the handler to stop, either because the
// adapter was torn down before the answer came or because the request failed, and then failed()
// has already run.
std::shared_ptr<Modules::BVSessionRequest> BVAdapterCore::accepted(const BVEventPtr& e,
                                                                   const std::function<void(const BVErrorPtr&)>& failed)
{
    auto r = request(e);
    if (!m_game || !r || !m_adapterMachine)
        return nullptr;
    if (r->isError()) {
        failed(err(r->error()));
        return nullptr;
    }
    return r;
}

// ---- Seats

BVMPlacePtr BVAdapterCore::myPlace() const
{
    return m_table ? m_table->lastPlaceForPlayerWithId(m_selfId) : nullptr;
}

BVMPlacePtr BVAdapterCore::userPlace(const BVDataPtr& user) const
{
    if (!user || !m_table)
        return nullptr;
    // For a user with several places this is the last one, so code that needs a certain seat must
    // go by place id.
    return m_table->lastPlaceForPlayerWithId(user->attrInt("id"));
}

bool BVAdapterCore::ownsPlace(const BVMPlacePtr& place) const
{
    // Compares the pointers, not the ids, so a place kept from an earlier table is refused even if
    // its number exists here. The controller's clock calls rely on this test.
    return place && m_table && std::find(m_table->m_places.begin(), m_table->m_places.end(), place) != m_table->m_places.end();
}

void BVAdapterCore::stopClock(const BVMPlacePtr& place)
{
    if (place)
        place->m_running = false;
}

void BVAdapterCore::stopAllClocks()
{
    // Halts the countdown but leaves the remaining times as they are, unlike clearAllClocks().
    if (m_table)
        for (auto& p : m_table->m_places)
            p->m_running = false;
}

void BVAdapterCore::clearAllClocks()
{
    if (m_table)
        for (auto& p : m_table->m_places)
            p->clearAllTimers();
}

void BVAdapterCore::resetBudgets()
{
    // Needs a table, without a test of its own. Old timers are cleared before the table's turn and
    // game times are set as new budgets.
    for (auto& p : m_table->m_places) {
        p->clearAllTimers();
        p->setUpTurnTimerAndGameTimer(m_table->m_turnTime, m_table->m_gameTime);
    }
}

void BVAdapterCore::armClock()
{
    eventSign(timerEvent, &BVAdapterCore::onTimer);
    eventSchedule(std::string(timerEvent), 0, timerPeriod, timerPeriod);
    // The time base is reset to now, so the first tick after a create or wake does not charge the
    // time that went by before it.
    adapterClock().time = Common::BVRuntime::current().now();
}

// ---- IBVAdapter

bool BVAdapterCore::prepare(const IBVAdapterTable& table, const IBVAdapterWindow& view)
{
    // Nothing of the adapter changes until a game has been created: an unknown table, an excluded
    // game, a missing factory or a null game leaves the old state untouched.
    if (!table)
        return false;
    const auto services = BVAdapterServices::current();
    if (!BVAdapterServices::check(services->isIncludedGame, table->handle()) || !services->createGame)
        return false;
    auto game = services->createGame(table->handle());
    if (!game)
        return false;
    m_game = std::move(game);
    m_game->rootView(view);
    // Drops the subscriptions and schedules of an earlier game. armClock() therefore has to follow
    // prepare(), never precede it.
    eventUnsignAll();
    eventUnscheduleAll();
    m_table = table;
    m_view = view;
    // Learned from the new game and needed by buildLibraries() in the next line.
    m_distributed = m_game->distributed() != nullptr;
    buildLibraries();
    clearAllClocks();
    return true;
}

bool BVAdapterCore::attach()
{
    auto me = std::dynamic_pointer_cast<IBVAdapterCommon>(self());
    m_game->rootCreate(me);
    // The controller may destroy the adapter while it is being created, so callers go on just when
    // the game is still there.
    return m_game != nullptr;
}

bool BVAdapterCore::createGame(IBVAdapterTable table, IBVAdapterWindow view)
{
    // The result is false just when prepare() refuses the table; a call on a torn-down adapter
    // does nothing and returns true.
    if (!m_adapterMachine || !m_connectionMachine)
        return true;
    if (!prepare(table, view))
        return false;
    armClock();
    // With a game node "/client_ready" waits for its greeting.
    if (attach() && m_adapterMachine && !m_policy.nodeSteps)
        m_adapterMachine->addState(S::clientReady);
    return true;
}

// Brings the game straight to the creator's stage without the server: no "/client_ready" is sent
// and no clock is armed. Intention and waiter state are set before the creator state, whose action
// enterCreator() runs on entry.
bool BVAdapterCore::emulateCreationGame(IBVAdapterTable table, IBVAdapterWindow view)
{
    if (!m_adapterMachine || !m_connectionMachine)
        return true;
    if (!prepare(table, view))
        return false;
    if (!attach() || !m_adapterMachine)
        return true;
    m_intention = playerPlaceDefaultSelectIntention;
    m_connectionMachine->goToState(S::userWaiter);
    m_adapterMachine->goToState(S::creator);
    return true;
}

void BVAdapterCore::showGame()
{
    if (m_game)
        m_game->rootShow();
}

void BVAdapterCore::hideGame()
{
    if (m_game)
        m_game->rootHide();
}

void BVAdapterCore::hardButtonPress()
{
    if (m_game)
        m_game->rootHardButton();
}

void BVAdapterCore::sleepGame()
{
    // Events go first, so neither a tick nor a command meets the machines while they restart.
    eventUnsignAll();
    eventUnscheduleAll();
    // Also before the handshake has passed: a controller that is not slept here would be
    // created again on wake while the machines wait for a /client_ready that never goes.
    if (!m_table || !m_game || !m_adapterMachine) {
        logMsg("Uncreated game!");
        return;
    }
    // Both machines return to their start states but keep their libraries, and table and game
    // stay. That is why wakeGame() can attach again without prepare().
    m_adapterMachine->restartMachine();
    m_adapterMachine->startState(S::adapterDefault);
    m_connectionMachine->restartMachine();
    m_connectionMachine->startState(S::userDefault);
    clearAllClocks();
    m_game->rootSleep();
}

bool BVAdapterCore::wakeGame()
{
    if (!m_table || !m_game || !m_adapterMachine) {
        logMsg("Uncreated game!");
        // A wake without a created game ends in gameDrop, after which dropped() and isDestroyed()
        // answer true.
        if (m_adapterMachine)
            m_adapterMachine->goToState(S::gameDrop);
        return false;
    }
    armClock();
    // With a game node the wake repeats the fresh order: node, greeting, then "/client_ready".
    if (attach() && m_adapterMachine && !m_policy.nodeSteps)
        m_adapterMachine->addState(S::clientReady);
    return true;
}

void BVAdapterCore::destroy(bool down)
{
    if (!m_adapterMachine || m_adapterMachine->checkState(S::gameDrop))
        return;
    clearAllClocks();
    eventUnsignAll();
    eventUnscheduleAll();
    // Entered before exitGame(), so a controller that calls destroy() again from one of the leave
    // calls returns at the test above, and its clock requests are refused.
    m_adapterMachine->goToState(S::gameDrop);
    exitGame(down);
}

void BVAdapterCore::exitGame(bool down)
{
    clearAllClocks();
    eventUnsignAll();
    eventUnscheduleAll();
    if (!m_game || !m_connectionMachine)
        return;
    // Holds the controller through the calls below, since m_game is released before this method
    // ends.
    auto game = m_game;
    auto& c = *m_connectionMachine;
    if (c.findState(S::userWaiter)) {
        // delState() also reports whether the state was there, so a creator gets
        // rootCreatorLeave(). Otherwise a waiter hears rootWaiterLeave() if the chooser was
        // entered and no non-creator entry is open; in the remaining cases no leave call is made.
        if (c.delState(S::userCreatorEnter))
            game->rootCreatorLeave(nullptr);
        else if (!c.findState(S::userNonCreatorEnter) && c.findState(S::userChooserEnter))
            game->rootWaiterLeave(nullptr);
    } else if (isPlayer()) {
        game->rootPlayerLeave(nullptr);
    } else if (isWatcher()) {
        game->rootWatcherLeave(nullptr);
    }
    // Table and machines are still in place during this call, so the controller can query the
    // adapter one last time.
    game->rootDestroy(down);
    m_game.reset();
    m_gameId = 0;
    m_table.reset();
    m_view.reset();
    // Without the machines late answers and commands are ignored, because accepted() and
    // onCommand() test for them.
    m_adapterMachine.reset();
    m_connectionMachine.reset();
    m_intention = 0;
    m_selfId = 0;
    m_isTheLatestServer = true;
    m_shouldChangeOrder = false;
}

bool BVAdapterCore::isDestroyed() const
{
    return !m_adapterMachine || m_adapterMachine->checkState(S::gameDrop);
}

// ---- IBVAdapterCommon queries

std::string BVAdapterCore::handle() const
{
    // Before a table is set and after the teardown the handle given to the constructor is
    // reported.
    return m_table ? m_table->handle() : m_handle;
}

int32_t BVAdapterCore::roomId() const
{
    // Like the numeric queries that follow, this reports 0 when there is no table, so 0 does not
    // prove that a table exists.
    return m_table ? m_table->room() : 0;
}

int32_t BVAdapterCore::tableId() const
{
    return m_table ? m_table->id() : 0;
}

int32_t BVAdapterCore::gameBet() const
{
    return m_table ? m_table->m_bet : 0;
}

int32_t BVAdapterCore::gameFee() const
{
    return m_table ? m_table->m_fee : 0;
}

IBVAdapterPlace BVAdapterCore::place(int32_t pid) const
{
    return m_table ? m_table->placeById(pid) : nullptr;
}

int32_t BVAdapterCore::placeCount() const
{
    return m_table ? m_table->placeCount() : 0;
}

int32_t BVAdapterCore::placeOccupiedCount() const
{
    return m_table ? m_table->m_placeOccupied : 0;
}

int32_t BVAdapterCore::placeFreeCount() const
{
    return m_table ? m_table->m_placeFree : 0;
}

bool BVAdapterCore::isGameRun() const
{
    return !dropped() && has(S::gameRun);
}

bool BVAdapterCore::isRoundRun() const
{
    // With roundIsGame a running game counts as a running round, since no separate roundRun state
    // is needed.
    return isGameRun() && (m_policy.roundIsGame || has(S::roundRun));
}


// ---- Seat clocks

void BVAdapterCore::onTimer(const BVEventPtr&)
{
    timerTick();
}

void BVAdapterCore::timerTick()
{
    const int64_t now = Common::BVRuntime::current().now();
    auto& clock = adapterClock();
    // Unsigned subtraction keeps the result right when the low 32 bits wrap: a last tick at
    // 4294967290 and a new one at 10 give 16.
    const int32_t elapsed = static_cast<int32_t>(static_cast<uint32_t>(now) - static_cast<uint32_t>(clock.time));
    // Stored before the early return, so time spent outside gameRun is not charged to a seat when
    // the game begins.
    clock.time = now;
    if (dropped() || !has(S::gameRun) || !m_table)
        return;
    // Table and game are held and the list of places is copied, because the controller calls below
    // may tear the adapter down or rearrange the places during the loop.
    auto table = m_table;
    auto game = m_game;
    auto distributed = m_distributed ? game->distributed() : nullptr;
    const auto places = table->m_places;
    for (const auto& p : places) {
        if (!p->m_running)
            continue;
        p->reduceCurrentTurnTimer(elapsed);
        if (!m_distributed) {
            // The tick that brings the turn time to 0 also charges its full elapsed time to the
            // game budget. In this branch the controller is not told and the clock keeps running.
            if (p->currentTurnTime() == 0)
                p->reduceCurrentGameTimer(elapsed);
            continue;
        }
        // Repeats on every tick while the clock runs with no turn time left, so the controller can
        // hear of the same expired turn several times.
        if (p->currentTurnTime() == 0) {
            if (distributed)
                distributed->rootTurnTimeIsUpForPlace(p);
            p->reduceCurrentGameTimer(elapsed);
        }
        if (p->currentGameTime() == 0) {
            // Stopped before the call, so a clock the controller starts again inside it stays
            // running.
            p->m_running = false;
            if (distributed)
                distributed->rootGameTimeIsUpForPlace(p);
        }
        // A controller call has destroyed the adapter or replaced the table; the remaining places
        // belong to the old one.
        if (m_table != table)
            return;
    }
}

namespace {
std::string clockLine(const char* op, const BVMPlacePtr& p)
{
    // Gives lines such as "gameStartTimerForPlace place - 2 turn 30 game 120".
    return std::string(op) + " place - " + std::to_string(p->id()) + " turn " + std::to_string(p->currentTurnTime()) +
           " game " + std::to_string(p->currentGameTime());
}
} // namespace

bool BVAdapterCore::gameSetUpTurnTimerAndGameTimer(int32_t turnTime, int32_t gameTime, IBVAdapterPlace place)
{
    if (dropped() || !ownsPlace(place))
        return false;
    // Sets the place's budgets, from which gameStartTimerForPlace() takes the turn time; the next
    // method sets the current values that timerTick() counts down.
    place->setUpTurnTimerAndGameTimer(turnTime, gameTime);
    logMsg(clockLine("gameSetUpTurnTimerAndGameTimer", place));
    return true;
}

bool BVAdapterCore::gameSetUpCurrentTurnTimerAndGameTimer(int32_t turnTime, int32_t gameTime, IBVAdapterPlace place)
{
    if (dropped() || !ownsPlace(place))
        return false;
    place->setUpCurrentTurnTimerAndGameTimer(turnTime, gameTime);
    logMsg(clockLine("gameSetUpCurrentTurnTimerAndGameTimer", place));
    return true;
}

bool BVAdapterCore::gameStartTimerForPlace(IBVAdapterPlace place)
{
    if (dropped() || !has(S::gameRun) || !ownsPlace(place))
        return false;
    // Every start grants a full turn time again, while the game time continues from what earlier
    // turns left of it.
    place->setCurrentTurnTime(place->m_turnTime);
    place->m_running = true;
    logMsg(clockLine("gameStartTimerForPlace", place));
    return true;
}

void BVAdapterCore::gameStopTimerForPlace(IBVAdapterPlace place)
{
    // Stopping asks for no running game, unlike starting; the remaining times stay readable
    // afterwards.
    if (!ownsPlace(place))
        return;
    place->m_running = false;
    logMsg(clockLine("gameStopTimerForPlace", place));
}

bool BVAdapterCore::gameIsTimerRunningForPlace(IBVAdapterPlace place) const
{
    return ownsPlace(place) && place->m_running;
}

int32_t BVAdapterCore::gameCurrentTurnTimeForPlace(IBVAdapterPlace place) const
{
    // -1 marks a place that is not at this table, which keeps it apart from 0, a turn time that is
    // used up.
    return ownsPlace(place) ? place->currentTurnTime() : -1;
}

int32_t BVAdapterCore::gameCurrentGameTimeForPlace(IBVAdapterPlace place) const
{
    return ownsPlace(place) ? place->currentGameTime() : -1;
}

} // namespace BV::Game
