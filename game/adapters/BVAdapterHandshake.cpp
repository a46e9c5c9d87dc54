// BVAdapterCore: the table handshake (/client_ready, the intention, the convention, /context and
// the table data it brings) and the seat moves of the user.

#include "game/adapters/BVAdapterCore.h"

#include "core/BVCallback.h"
#include "core/BVCommon.h"
#include "core/BVError.h"
#include "core/BVEvent.h"
#include "core/BVRuntime.h"
#include "game/adapters/BVAdapterCoreParts.h"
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

namespace {

// Cuts "round_run;voting" into its two names. An empty text gives one empty entry, and so does the
// end of a text that closes with a semicolon; this does no harm because the callers compare the
// entries with known names.
std::vector<std::string> splitStates(const std::string& text)
{
    std::vector<std::string> out;
    size_t from = 0;
    while (from <= text.size()) {
        size_t to = text.find(';', from);
        if (to == std::string::npos)
            to = text.size();
        out.push_back(text.substr(from, to - from));
        from = to + 1;
    }
    return out;
}

// The attribute's name is a parameter because the two seat requests differ: a waiter's place goes
// as "pid", a watcher's as "id".
BVDataPtr placeArg(const char* attr, int32_t pid)
{
    auto node = BVData::bvData("place");
    node->attrAddInt(attr, pid);
    return node;
}

} // namespace

// ---- The handshake

void BVAdapterCore::gameLoaded()
{
    // A call in another state, such as a second one after the handshake has moved on, is ignored.
    if (has(S::adapterDefault))
        m_adapterMachine->addState(S::gameLoaded);
}

void BVAdapterCore::sendClientReady(const BVObjectPtr&)
{
    send("/client_ready", nullptr, &BVAdapterCore::onClientReady);
}

// Takes over what the main server knows of the user and starts the choice of a role. The answer's
// convention decides the next state: with one it is already settled, without one S::noConvention
// leads on.
void BVAdapterCore::onClientReady(const BVEventPtr& e)
{
    auto r = accepted(e, [this](const BVErrorPtr& error) { handshakeFailed(error); });
    if (!r)
        return;
    auto msg = r->msg();
    auto user = msg ? msg->node("user") : nullptr;
    if (!user) {
        logErr("/client_ready answer without user");
        return;
    }
    m_adapterMachine->doStepForState(S::clientReady);
    m_gameId = user->attrInt("game_id");
    // Only the exact text "1.2" counts; a missing version compares unequal and gives false.
    m_isTheLatestServer = user->attrStr("game_version") == std::optional<std::string>("1.2");
    const auto& except = m_policy.renumberingExceptGameIds;
    // Seats are renumbered for centralized games alone, and not for game ids on the policy's
    // exception list. parseTableData and gamePlayerEnterToPlace both follow this flag, so it has
    // to be set before the context is read.
    m_shouldChangeOrder = m_policy.renumbering && !m_distributed &&
                          std::find(except.begin(), except.end(), m_gameId) == except.end();
    m_selfId = user->attrInt("id");
    m_intention = user->attrInt("intention");
    m_connectionMachine->goToState(S::userWaiter);
    // Both states are set before the game is told, because gameIntention tests them and the game
    // may answer from inside rootIntention.
    m_adapterMachine->addState(S::intention);
    auto game = m_game;
    game->rootIntention(m_intention);
    // The game may have left the table during the call, which takes the machine and the table
    // away.
    if (!m_adapterMachine || !m_table)
        return;
    if (auto convention = msg->node("convention")) {
        m_table->convention()->setXml(convention);
        m_adapterMachine->addState(S::conventionApplied);
    } else {
        m_adapterMachine->addState(S::noConvention);
    }
}

// The state is changed first, because the game may end the adapter from inside rootError.
void BVAdapterCore::handshakeFailed(const BVErrorPtr& error)
{
    m_adapterMachine->goToState(S::error);
    m_game->rootError(error);
}

// Narrows the server's intention to the one that onContext acts on. A user admitted as a player
// may choose the default or the automatic seat, one admitted as a watcher may only watch; another
// pair is logged and leaves the intention state open for a valid choice.
void BVAdapterCore::gameIntention(int32_t choice)
{
    if (!has(S::intention) || !m_connectionMachine->findState(S::userWaiter))
        return;
    if (m_intention == playerServerIntention && choice == playerPlaceDefaultSelectIntention)
        m_intention = playerPlaceDefaultSelectIntention;
    else if (m_intention == playerServerIntention && choice == playerPlaceAutoSelectIntention)
        m_intention = m_policy.reservedPlaceIntention && m_table && m_table->m_wantToPlayOnPlace != -1
                          ? playerPlaceReservedSelectIntention
                          : playerPlaceAutoSelectIntention;
    else if (m_intention == watcherServerIntention && choice == watcherIntention)
        m_intention = watcherIntention;
    else {
        logErr("gameIntention invalid intention!");
        return;
    }
    m_adapterMachine->doStepForState(S::intention);
}

void BVAdapterCore::enterCreator(const BVObjectPtr&)
{
    // Remembers the way in: onContext finds this state and tells the game that the creator's part
    // is over.
    m_connectionMachine->addState(S::userCreatorEnter);
    if (auto game = m_game)
        game->rootCreatorEnter(m_table);
}

void BVAdapterCore::gameApplyConvention(IBVAdapterData convention)
{
    if (!has(S::creator))
        return;
    m_adapterMachine->goToState(S::applyConvention, convention);
}

void BVAdapterCore::sendApplyConvention(const BVObjectPtr& arg)
{
    // The convention element travels itself, with its attributes: only the payload root's
    // children are sent, so it goes under a root of its own.
    auto payload = BVData::bvData("data");
    if (auto convention = std::dynamic_pointer_cast<BVData>(arg))
        payload->nodeAdd(convention);
    send("/apply_convention", payload, &BVAdapterCore::onApplyConvention);
}

void BVAdapterCore::onApplyConvention(const BVEventPtr& e)
{
    auto r = accepted(e, [this](const BVErrorPtr& error) {
        // The creator state returns without its action, so gameApplyConvention lets a new attempt
        // through while the game is not told of a second creator entry. The error state is added
        // beside it, since going to it would remove the creator state again.
        m_adapterMachine->goToStateWithoutAction(S::creator);
        m_adapterMachine->addState(S::error);
        m_game->rootCreatorLeave(error);
    });
    if (!r)
        return;
    auto msg = r->msg();
    auto convention = msg ? msg->node("convention") : nullptr;
    // The table takes the convention as the server answered it, not the one that was sent.
    if (m_table)
        m_table->convention()->setXml(convention);
    if (!convention) {
        logErr("/apply_convention answer without convention");
        return;
    }
    m_adapterMachine->doStepForState(S::applyConvention);
    m_adapterMachine->goToState(S::context);
}

void BVAdapterCore::enterNonCreator(const BVObjectPtr&)
{
    // This user has no convention to set, so the context follows directly. The state lets
    // onContext tell this way in from the creator's.
    m_connectionMachine->addState(S::userNonCreatorEnter);
    m_adapterMachine->goToState(S::context);
}

void BVAdapterCore::sendContext(const BVObjectPtr&)
{
    send("/context", nullptr, &BVAdapterCore::onContext);
}

void BVAdapterCore::onContext(const BVEventPtr& e)
{
    auto r = accepted(e, [this](const BVErrorPtr& error) { handshakeFailed(error); });
    if (!r)
        return;
    auto msg = r->msg();
    if (!msg || !msg->node("table")) {
        logErr("/context answer without table");
        return;
    }
    m_adapterMachine->doStepForState(S::context);
    const std::string path = tablePath();
    // The commands are signed before the table is parsed and before the game is called, so those
    // that follow the context find their handler. The adapter's own kind adds its commands last,
    // through onCommandsSubscribed.
    auto subscribe = [&](const std::vector<std::string>& list) {
        for (const auto& suffix : list)
            eventSign(path + suffix, &BVAdapterCore::onCommand);
    };
    subscribe(m_policy.commandsFirst);
    subscribe(m_distributed ? m_policy.commandsDistributed : m_policy.commandsCentralized);
    subscribe(m_policy.commandsLast);
    onCommandsSubscribed();

    auto game = m_game;
    auto& c = *m_connectionMachine;
    // True means that the user is still a waiter and has to take a role by the intention; false
    // means a return to a table where the role is already known.
    if (parseTableData(msg)) {
        if (!c.findState(S::userWaiter))
            logErr("receiveMsgContext  We have to be a waiters!");
        // delState tells whether the state was there, which is how the two ways in are told apart.
        // The leave state is set before the game is called, because that call may take the machine
        // away; it is tested before c is used again.
        if (c.delState(S::userCreatorEnter)) {
            c.addState(S::userCreatorLeave);
            game->rootCreatorLeave(nullptr);
        } else if (c.delState(S::userNonCreatorEnter)) {
            c.addState(S::userNonCreatorLeave);
        }
        if (!m_connectionMachine)
            return;
        switch (m_intention) {
        case playerPlaceDefaultSelectIntention:
            c.delState(S::userCreatorLeave);
            c.delState(S::userNonCreatorLeave);
            c.addState(S::userChooserEnter);
            game->rootWaiterEnter(nullptr, m_table, tableData());
            break;
        case playerPlaceAutoSelectIntention:
            // No certain place is asked for; -1 stands for that throughout the seat moves.
            gamePlayerEnterToPlace(-1);
            break;
        case watcherIntention:
            gameWatcherEnter();
            break;
        case playerPlaceReservedSelectIntention:
            if (m_policy.reservedPlaceIntention)
                gamePlayerEnterToPlace(m_table->m_wantToPlayOnPlace);
            break;
        default:
            break;
        }
        return;
    }
    // On a return no seat request is sent: parseTableData has already set the role, and the old
    // intention must not let a waiter's move through later.
    m_intention = 0;
    if (isPlayer())
        game->rootPlayerEnter(nullptr, m_table, myPlace(), tableData());
    else if (isWatcher())
        game->rootWatcherEnter(nullptr, m_table, tableData());
    tableStatus();
}

// Reads a table answer into the model and, when the table is marked "replace", restores the user's
// role and the game's states from it. True means that no role was restored, which includes an
// answer without a table. onContext acts on the result; the seat moves use just the update.
bool BVAdapterCore::parseTableData(const BVDataPtr& reply)
{
    auto node = reply ? reply->node("table") : nullptr;
    if (!node || !m_table || !m_adapterMachine) {
        logErr("parseTableData without a table");
        return true;
    }
    auto users = node->node("users");
    if (users && m_shouldChangeOrder) {
        int32_t i = 0;
        for (int32_t k = 0; k < users->nodeCount(); ++k) {
            auto user = users->node(k);
            if (!user->isName("user"))
                continue;
            // Users are counted from 1 in the order of the list, and other nodes are skipped
            // without being counted. Two users on places 5 and 2 thus become 1 and 2. This must
            // happen before the model reads the node.
            ++i;
            logMsg("parseTableData  CHANGED user - " + std::to_string(user->attrInt("id")) + " place " +
                   std::to_string(lastPlaceOf(user->attrStr("places"))) + " -> " + std::to_string(i));
            if (!user->attrSet("places", i))
                user->attrAddInt("places", i);
        }
    }
    if (!m_distributed)
        resetBudgets();
    m_table->updateTableModelByXmlData(node);
    if (users)
        m_table->updateUsersDataByXmlDataWithTimeUpdate(users, !m_distributed);
    if (!m_distributed)
        resetBudgets();
    if (m_policy.parse == BVAdapterPolicy::Parse::Casino) {
        // A casino table runs whether or not the user came back to it.
        for (const auto& s : splitStates(node->attrStr("game.state").value_or("")))
            if (s == "round_run") {
                // The table is saved before the game starts to run, the same order as on a return
                // below.
                m_table->saveTableToFile();
                m_adapterMachine->goToState(S::gameRun);
            }
    }
    if (!node->attrBool("replace"))
        return true;

    // The role comes from the table's own lists, and a user found among the players is not looked
    // for among the watchers.
    if (m_table->playerById(m_selfId))
        m_connectionMachine->goToState(S::userPlayerEnter);
    else if (m_table->watcherById(m_selfId))
        m_connectionMachine->goToState(S::userWatcherEnter);
    // The casino states were handled above, for newcomers too; the empty text keeps the loop below
    // from starting the game a second time.
    const auto states = m_policy.parse == BVAdapterPolicy::Parse::Casino ? std::string()
                                                                         : node->attrStr("game.state").value_or("");
    for (const auto& s : splitStates(states)) {
        // A returning player is put back to ready without the state's action, since this restores
        // a state and is no new announcement.
        if ((s == "user_wait" || s == "game_wait") && isPlayer())
            m_adapterMachine->goToStateWithoutAction(S::gameReady);
        if (s == "round_wait" || s == "round_run") {
            if (isPlayer())
                m_table->saveTableToFile();
            // Going to a state replaces the others, so the states that belong beside it are added
            // afterwards. With "round_run;voting" a centralized game gets game_run and round_run,
            // a distributed one game_run and the vote in progress.
            m_adapterMachine->goToState(S::gameRun);
        }
        if (s == "round_run" && !m_distributed)
            m_adapterMachine->addState(S::roundRun);
        if (s == "voting" && m_distributed)
            m_adapterMachine->addState(S::votingInProgress);
    }
    onTableReentry(node);
    return false;
}

// The result is never null: without a table it is an empty "table_data". A centralized game gets
// the whole table, a distributed one its stored data, and that only while the game runs.
BVDataPtr BVAdapterCore::tableData() const
{
    auto data = BVData::bvData("table_data");
    if (!m_table)
        return data;
    if (auto convention = m_table->convention() ? m_table->convention()->xml() : nullptr)
        data->nodeAdd(convention);
    if (!m_distributed)
        data->nodeAdd(m_table->toXmlFull());
    else if (m_table->m_data && has(S::gameRun))
        data->nodeAdd(m_table->m_data);
    return data;
}

// ---- Seat moves of the user

void BVAdapterCore::gamePlayerEnterToPlace(int32_t pid)
{
    if (dropped() || isPlayer())
        return;
    // In a renumbered game the places the game shows are not the server's, so a chosen number
    // would point at another seat. Place 3 is therefore sent as -1.
    if (m_shouldChangeOrder) {
        logMsg("gamePlayerEnterToPlace CHANGED user - " + std::to_string(m_selfId) + " place " + std::to_string(pid) +
               " -> -1");
        pid = -1;
    }
    const bool reserved = m_policy.reservedPlaceIntention && m_intention == playerPlaceReservedSelectIntention;
    // A waiter may sit down only with a player's intention; a watcher needs none, because his
    // intention was cleared when he took that role.
    if (isWaiter() && (m_intention == playerPlaceDefaultSelectIntention || m_intention == playerPlaceAutoSelectIntention ||
                       reserved))
        m_adapterMachine->goToState(S::waiterToPlayer, placeArg("pid", pid));
    else if (isWatcher())
        m_adapterMachine->goToState(S::watcherToPlayer, placeArg("id", pid));
}

void BVAdapterCore::gameWatcherEnter()
{
    if (dropped() || isWatcher())
        return;
    // A waiter must have chosen to watch, while a player may leave the seat for watching without
    // an intention.
    if (isWaiter() && m_intention == watcherIntention)
        m_adapterMachine->goToState(S::waiterToWatcher);
    else if (isPlayer())
        m_adapterMachine->goToState(S::playerToWatcher);
}

void BVAdapterCore::gameTop()
{
    if (!dropped())
        logMsg("gameTop not implemented!");
}

void BVAdapterCore::sendWaiterToPlayer(const BVObjectPtr& arg)
{
    auto payload = BVData::bvData("data");
    if (auto place = std::dynamic_pointer_cast<BVData>(arg))
        payload->nodeAdd(place);
    send("/waiter_to_player", payload, &BVAdapterCore::onWaiterToPlayer);
}

void BVAdapterCore::sendWaiterToWatcher(const BVObjectPtr&)
{
    send("/waiter_to_watcher", nullptr, &BVAdapterCore::onWaiterToWatcher);
}

void BVAdapterCore::sendWatcherToPlayer(const BVObjectPtr& arg)
{
    auto payload = BVData::bvData("data");
    if (auto place = std::dynamic_pointer_cast<BVData>(arg))
        payload->nodeAdd(place);
    send("/watcher_to_player", payload, &BVAdapterCore::onWatcherToPlayer);
}

void BVAdapterCore::sendPlayerToWatcher(const BVObjectPtr&)
{
    send("/player_to_watcher", nullptr, &BVAdapterCore::onPlayerToWatcher);
}

// The common end of waiting for both roles. On success the waiter's states give way to the new
// role and the request is returned, so the caller can read its data; null means that the caller
// has nothing left to do.
std::shared_ptr<Modules::BVSessionRequest>
BVAdapterCore::leaveWaiters(const BVEventPtr& e, const char* state, const char* role,
                            const std::function<void(const BVErrorPtr&)>& enterFailed)
{
    auto r = request(e);
    if (!m_game || !r || !m_adapterMachine)
        return nullptr;
    auto game = m_game;
    auto& c = *m_connectionMachine;
    if (r->isError()) {
        m_adapterMachine->goToState(S::error);
        // The error goes to the view that the user has open: the seat chooser if it was entered,
        // otherwise the role he was trying to enter.
        if (c.findState(S::userChooserEnter))
            game->rootWaiterLeave(err(r->error()));
        else
            enterFailed(err(r->error()));
        return nullptr;
    }
    m_adapterMachine->doStepForState(state);
    if (c.delState(S::userChooserEnter))
        game->rootWaiterLeave(nullptr);
    // rootWaiterLeave may have ended the adapter, and c would then refer to a machine that is
    // gone.
    if (!m_connectionMachine)
        return nullptr;
    c.goToState(role);
    m_intention = 0;
    return r;
}

void BVAdapterCore::onWaiterToPlayer(const BVEventPtr& e)
{
    auto game = m_game;
    auto mine = myPlace();
    auto r = leaveWaiters(e, S::waiterToPlayer, S::userPlayerEnter, [&](const BVErrorPtr& error) {
        game->rootPlayerEnter(error, m_table, mine, nullptr);
    });
    if (!r)
        return;
    auto msg = r->msg();
    if (m_policy.casinoPlayers) {
        // The table keeps running: game_ready goes beside game_run instead of replacing it.
        parseTableData(msg);
        // A table that others already play at runs: the context's round_run was overtaken by
        // the seat request, and only the first player's own arrival starts a table.
        if (m_adapterMachine && !has(S::gameRun) && m_table && m_table->m_placeOccupied > 1) {
            m_table->saveTableToFile();
            m_adapterMachine->goToState(S::gameRun);
        }
        game->rootPlayerEnter(nullptr, m_table, mine, tableData());
        if (m_adapterMachine)
            m_adapterMachine->addState(S::gameReady);
        return;
    }
    if (auto user = msg ? msg->node("user") : nullptr)
        m_table->updateUserDataByXmlDataWithTimeUpdate(user, !m_distributed);
    // The update above brings the user's times as well; his clock must not run before a turn is
    // his.
    if (!m_distributed)
        stopClock(mine);
    game->rootPlayerEnter(nullptr, m_table, mine, tableData());
    if (m_adapterMachine)
        m_adapterMachine->goToState(S::gameReady);
}

void BVAdapterCore::onWaiterToWatcher(const BVEventPtr& e)
{
    auto game = m_game;
    auto r = leaveWaiters(e, S::waiterToWatcher, S::userWatcherEnter,
                          [&](const BVErrorPtr& error) { game->rootWatcherEnter(error, m_table, nullptr); });
    if (!r)
        return;
    parseTableData(r->msg());
    game->rootWatcherEnter(nullptr, m_table, tableData());
}

// The answer to a switch between watching and playing: the old role ends, the table is read
// again and the new role begins. False when it did not come through.
bool BVAdapterCore::switchRole(const BVEventPtr& e, const char* state, bool toPlayer)
{
    auto r = request(e);
    if (!m_game || !r || !m_adapterMachine)
        return false;
    auto game = m_game;
    auto leave = [&](const BVErrorPtr& error) {
        if (toPlayer)
            game->rootWatcherLeave(error);
        else
            game->rootPlayerLeave(error);
    };
    // A refused switch is reported as a failed leave of the old role, and the role in the
    // connection machine stays as it was.
    if (r->isError()) {
        m_adapterMachine->goToState(S::error);
        leave(err(r->error()));
        return false;
    }
    m_adapterMachine->doStepForState(state);
    // The order is fixed: the game leaves the old role while it is still set, then the new role is
    // set, the table is read, and the game enters with the seat and data found after that reading.
    leave(nullptr);
    if (!m_connectionMachine)
        return false;
    m_connectionMachine->goToState(toPlayer ? S::userPlayerEnter : S::userWatcherEnter);
    m_intention = 0;
    parseTableData(r->msg());
    if (toPlayer)
        game->rootPlayerEnter(nullptr, m_table, myPlace(), tableData());
    else
        game->rootWatcherEnter(nullptr, m_table, tableData());
    return true;
}

void BVAdapterCore::onWatcherToPlayer(const BVEventPtr& e)
{
    if (!switchRole(e, S::watcherToPlayer, true) || !m_adapterMachine)
        return;
    // At a casino table game_ready is added beside a running game_run; elsewhere it replaces the
    // states before it.
    if (m_policy.casinoPlayers)
        m_adapterMachine->addState(S::gameReady);
    else
        m_adapterMachine->goToState(S::gameReady);
}

void BVAdapterCore::onPlayerToWatcher(const BVEventPtr& e)
{
    switchRole(e, S::playerToWatcher, false);
}

void BVAdapterCore::tableStatus()
{
    // Asked on a return to the table, and only where the policy wants it.
    if (!m_policy.tableStatusQuery || !m_table)
        return;
    auto payload = BVData::bvData("data");
    auto t = payload->nodeAdd("table");
    t->attrAddInt("id", m_table->id());
    t->attrAddInt("room", m_table->room());
    t->attrAddStr("handle", m_table->handle());
    sendPath("/lobby/table_status", payload, Common::BVAction::of(&BVAdapterCore::onTableStatus));
}

void BVAdapterCore::onTableStatus(const BVEventPtr& e)
{
    if (!m_table) {
        logErr("m_table == null!");
        return;
    }
    auto r = request(e);
    if (!r || r->isError())
        return;
    auto msg = r->msg();
    // An answer may carry an "error" node although the request itself succeeded; the old status is
    // kept then too.
    if (!msg || msg->node("error"))
        return;
    // The status is stored before the event goes out, so listeners read the new value from the
    // table; a missing attribute gives an empty status.
    m_table->m_status = msg->attrStr("table.status").value_or("");
    eventSend("event/table/status", m_table);
}

} // namespace BV::Game
