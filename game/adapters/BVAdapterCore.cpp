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
    return *Common::BVRuntime::current().slotOr<AdapterClock>([] { return std::make_shared<AdapterClock>(); });
}

// The last entry of a comma list of seat ids.
int32_t lastPlaceOf(const std::optional<std::string>& places)
{
    if (!places)
        return 0;
    auto cut = places->rfind(',');
    return Common::BVCommon::stringToInt(cut == std::string::npos ? std::string_view(*places)
                                                          : std::string_view(*places).substr(cut + 1));
}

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

BVDataPtr placeArg(const char* attr, int32_t pid)
{
    auto node = BVData::bvData("place");
    node->attrAddInt(attr, pid);
    return node;
}

} // namespace

BVErrorPtr BVAdapterCore::err(int64_t code)
{
    return std::make_shared<Common::BVError>(code);
}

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
    return !m_adapterMachine || m_adapterMachine->checkState(S::gameDrop);
}

bool BVAdapterCore::has(const char* state) const
{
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
    return m_connectionMachine && m_connectionMachine->findState(S::userWaiter);
}

void BVAdapterCore::addActionOf(const char* state, int32_t steps, const Common::BVMethod& action)
{
    m_adapterMachine->addStableStateToLibrary(state, Common::BVCallback::bvCallback(self(), action), steps);
}

void BVAdapterCore::addPlain(const char* state, int32_t steps)
{
    m_adapterMachine->addStableStateToLibrary(state, steps);
}

void BVAdapterCore::buildLibraries()
{
    auto& m = *m_adapterMachine;
    m.clear();
    auto sDefault = m.addStableStateToLibrary(S::adapterDefault);
    auto sLoaded = m.addStableStateToLibrary(S::gameLoaded);
    addAction(S::clientReady, 2, &BVAdapterCore::sendClientReady);
    auto sReady = m.addStableStateToLibrary(S::clientReady);
    auto sIntention = m.addStableStateToLibrary(S::intention, 2);
    auto sNoConvention = m.addStableStateToLibrary(S::noConvention);
    addAction(S::creator, 1, &BVAdapterCore::enterCreator);
    m.addUnstableStateToLibrary(std::vector<Common::BVStableStatePtr>{sDefault, sLoaded, sReady, sIntention, sNoConvention},
                                m.addStableStateToLibrary(S::creator));
    addAction(S::applyConvention, 2, &BVAdapterCore::sendApplyConvention);
    auto sApplied = m.addStableStateToLibrary(S::conventionApplied);
    addAction(S::nonCreator, 1, &BVAdapterCore::enterNonCreator);
    m.addUnstableStateToLibrary(std::vector<Common::BVStableStatePtr>{sDefault, sLoaded, sReady, sIntention, sApplied},
                                m.addStableStateToLibrary(S::nonCreator));
    addAction(S::context, 2, &BVAdapterCore::sendContext);
    addAction(S::waiterToPlayer, 2, &BVAdapterCore::sendWaiterToPlayer);
    addAction(S::waiterToWatcher, 2, &BVAdapterCore::sendWaiterToWatcher);
    addAction(S::watcherToPlayer, 2, &BVAdapterCore::sendWatcherToPlayer);
    addAction(S::playerToWatcher, 2, &BVAdapterCore::sendPlayerToWatcher);
    addAction(S::gameReady, 2, &BVAdapterCore::sendGameReady);
    addPlain(S::gameOffer);
    addAction(S::gameAccept, 2, &BVAdapterCore::sendGameAccept);
    addPlain(S::gameRun);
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
    return m_table->lastPlaceForPlayerWithId(user->attrInt("id"));
}

bool BVAdapterCore::ownsPlace(const BVMPlacePtr& place) const
{
    return place && m_table && std::find(m_table->m_places.begin(), m_table->m_places.end(), place) != m_table->m_places.end();
}

void BVAdapterCore::stopClock(const BVMPlacePtr& place)
{
    if (place)
        place->m_running = false;
}

void BVAdapterCore::stopAllClocks()
{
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
    for (auto& p : m_table->m_places) {
        p->clearAllTimers();
        p->setUpTurnTimerAndGameTimer(m_table->m_turnTime, m_table->m_gameTime);
    }
}

void BVAdapterCore::armClock()
{
    eventSign(timerEvent, &BVAdapterCore::onTimer);
    eventSchedule(std::string(timerEvent), 0, timerPeriod, timerPeriod);
    adapterClock().time = Common::BVRuntime::current().now();
}

// ---- IBVAdapter

bool BVAdapterCore::prepare(const IBVAdapterTable& table, const IBVAdapterWindow& view)
{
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
    eventUnsignAll();
    eventUnscheduleAll();
    m_table = table;
    m_view = view;
    m_distributed = m_game->distributed() != nullptr;
    buildLibraries();
    clearAllClocks();
    return true;
}

bool BVAdapterCore::attach()
{
    auto me = std::dynamic_pointer_cast<IBVAdapterCommon>(self());
    m_game->rootCreate(me);
    return m_game != nullptr;
}

bool BVAdapterCore::createGame(IBVAdapterTable table, IBVAdapterWindow view)
{
    if (!m_adapterMachine || !m_connectionMachine)
        return true;
    if (!prepare(table, view))
        return false;
    armClock();
    if (attach() && m_adapterMachine)
        m_adapterMachine->addState(S::clientReady);
    return true;
}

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
    eventUnsignAll();
    eventUnscheduleAll();
    // Also before the handshake has passed: a controller that is not slept here would be
    // created again on wake while the machines wait for a /client_ready that never goes.
    if (!m_table || !m_game || !m_adapterMachine) {
        logMsg("Uncreated game!");
        return;
    }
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
        if (m_adapterMachine)
            m_adapterMachine->goToState(S::gameDrop);
        return false;
    }
    armClock();
    if (attach() && m_adapterMachine)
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
    m_adapterMachine->goToState(S::gameDrop);
    if (!m_game)
        return;
    auto game = m_game;
    auto& c = *m_connectionMachine;
    if (c.findState(S::userWaiter)) {
        if (c.delState(S::userCreatorEnter))
            game->rootCreatorLeave(nullptr);
        else if (!c.findState(S::userNonCreatorEnter) && c.findState(S::userChooserEnter))
            game->rootWaiterLeave(nullptr);
    } else if (isPlayer()) {
        game->rootPlayerLeave(nullptr);
    } else if (isWatcher()) {
        game->rootWatcherLeave(nullptr);
    }
    game->rootDestroy(down);
    m_game.reset();
    m_gameId = 0;
    m_table.reset();
    m_view.reset();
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
    return m_table ? m_table->handle() : m_handle;
}

int32_t BVAdapterCore::roomId() const
{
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
    return isGameRun() && has(S::roundRun);
}

// ---- The handshake

void BVAdapterCore::gameLoaded()
{
    if (has(S::adapterDefault))
        m_adapterMachine->addState(S::gameLoaded);
}

void BVAdapterCore::sendClientReady(const BVObjectPtr&)
{
    send("/client_ready", nullptr, &BVAdapterCore::onClientReady);
}

void BVAdapterCore::onClientReady(const BVEventPtr& e)
{
    auto r = accepted(e, [this](const BVErrorPtr& error) {
        m_adapterMachine->goToState(S::error);
        m_game->rootError(error);
    });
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
    m_isTheLatestServer = user->attrStr("game_version") == std::optional<std::string>("1.2");
    const auto& except = m_policy.renumberingExceptGameIds;
    m_shouldChangeOrder = m_policy.renumbering && !m_distributed &&
                          std::find(except.begin(), except.end(), m_gameId) == except.end();
    m_selfId = user->attrInt("id");
    m_intention = user->attrInt("intention");
    m_connectionMachine->goToState(S::userWaiter);
    m_adapterMachine->addState(S::intention);
    auto game = m_game;
    game->rootIntention(m_intention);
    if (!m_adapterMachine || !m_table)
        return;
    if (auto convention = msg->node("convention")) {
        m_table->convention()->setXml(convention);
        m_adapterMachine->addState(S::conventionApplied);
    } else {
        m_adapterMachine->addState(S::noConvention);
    }
}

void BVAdapterCore::gameIntention(int32_t choice)
{
    if (!has(S::intention) || !m_connectionMachine->findState(S::userWaiter))
        return;
    if (m_intention == playerServerIntention && choice == playerPlaceDefaultSelectIntention)
        m_intention = playerPlaceDefaultSelectIntention;
    else if (m_intention == playerServerIntention && choice == playerPlaceAutoSelectIntention)
        m_intention = playerPlaceAutoSelectIntention;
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
        m_adapterMachine->goToStateWithoutAction(S::creator);
        m_adapterMachine->addState(S::error);
        m_game->rootCreatorLeave(error);
    });
    if (!r)
        return;
    auto msg = r->msg();
    auto convention = msg ? msg->node("convention") : nullptr;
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
    m_connectionMachine->addState(S::userNonCreatorEnter);
    m_adapterMachine->goToState(S::context);
}

void BVAdapterCore::sendContext(const BVObjectPtr&)
{
    send("/context", nullptr, &BVAdapterCore::onContext);
}

void BVAdapterCore::onContext(const BVEventPtr& e)
{
    auto r = accepted(e, [this](const BVErrorPtr& error) {
        m_adapterMachine->goToState(S::error);
        m_game->rootError(error);
    });
    if (!r)
        return;
    auto msg = r->msg();
    if (!msg || !msg->node("table")) {
        logErr("/context answer without table");
        return;
    }
    m_adapterMachine->doStepForState(S::context);
    const std::string path = tablePath();
    auto subscribe = [&](const std::vector<std::string>& list) {
        for (const auto& suffix : list)
            eventSign(path + suffix, &BVAdapterCore::onCommand);
    };
    subscribe(m_policy.commandsFirst);
    subscribe(m_distributed ? m_policy.commandsDistributed : m_policy.commandsCentralized);
    subscribe(m_policy.commandsLast);

    auto game = m_game;
    auto& c = *m_connectionMachine;
    if (parseTableData(msg)) {
        if (!c.findState(S::userWaiter))
            logErr("receiveMsgContext  We have to be a waiters!");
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
            gamePlayerEnterToPlace(-1);
            break;
        case watcherIntention:
            gameWatcherEnter();
            break;
        default:
            break;
        }
        return;
    }
    m_intention = 0;
    if (isPlayer())
        game->rootPlayerEnter(nullptr, m_table, myPlace(), tableData());
    else if (isWatcher())
        game->rootWatcherEnter(nullptr, m_table, tableData());
    tableStatus();
}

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
    if (!node->attrBool("replace"))
        return true;

    if (m_table->playerById(m_selfId))
        m_connectionMachine->goToState(S::userPlayerEnter);
    else if (m_table->watcherById(m_selfId))
        m_connectionMachine->goToState(S::userWatcherEnter);
    const auto states = node->attrStr("game.state").value_or("");
    for (const auto& s : splitStates(states)) {
        if ((s == "user_wait" || s == "game_wait") && isPlayer())
            m_adapterMachine->goToStateWithoutAction(S::gameReady);
        if (s == "round_wait" || s == "round_run") {
            if (isPlayer())
                m_table->saveTableToFile();
            m_adapterMachine->goToState(S::gameRun);
        }
        if (s == "round_run" && !m_distributed)
            m_adapterMachine->addState(S::roundRun);
        if (s == "voting" && m_distributed)
            m_adapterMachine->addState(S::votingInProgress);
    }
    return false;
}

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
    if (m_shouldChangeOrder) {
        logMsg("gamePlayerEnterToPlace CHANGED user - " + std::to_string(m_selfId) + " place " + std::to_string(pid) +
               " -> -1");
        pid = -1;
    }
    if (isWaiter() && (m_intention == playerPlaceDefaultSelectIntention || m_intention == playerPlaceAutoSelectIntention))
        m_adapterMachine->goToState(S::waiterToPlayer, placeArg("pid", pid));
    else if (isWatcher())
        m_adapterMachine->goToState(S::watcherToPlayer, placeArg("id", pid));
}

void BVAdapterCore::gameWatcherEnter()
{
    if (dropped() || isWatcher())
        return;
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

void BVAdapterCore::onWaiterToPlayer(const BVEventPtr& e)
{
    auto r = request(e);
    if (!m_game || !r || !m_adapterMachine)
        return;
    auto game = m_game;
    auto mine = myPlace();
    auto& c = *m_connectionMachine;
    if (r->isError()) {
        m_adapterMachine->goToState(S::error);
        if (c.findState(S::userChooserEnter))
            game->rootWaiterLeave(err(r->error()));
        else
            game->rootPlayerEnter(err(r->error()), m_table, mine, nullptr);
        return;
    }
    m_adapterMachine->doStepForState(S::waiterToPlayer);
    if (c.delState(S::userChooserEnter))
        game->rootWaiterLeave(nullptr);
    if (!m_connectionMachine)
        return;
    c.goToState(S::userPlayerEnter);
    m_intention = 0;
    auto msg = r->msg();
    if (auto user = msg ? msg->node("user") : nullptr)
        m_table->updateUserDataByXmlDataWithTimeUpdate(user, !m_distributed);
    if (!m_distributed)
        stopClock(mine);
    game->rootPlayerEnter(nullptr, m_table, mine, tableData());
    if (m_adapterMachine)
        m_adapterMachine->goToState(S::gameReady);
}

void BVAdapterCore::onWaiterToWatcher(const BVEventPtr& e)
{
    auto r = request(e);
    if (!m_game || !r || !m_adapterMachine)
        return;
    auto game = m_game;
    auto& c = *m_connectionMachine;
    if (r->isError()) {
        m_adapterMachine->goToState(S::error);
        if (c.findState(S::userChooserEnter))
            game->rootWaiterLeave(err(r->error()));
        else
            game->rootWatcherEnter(err(r->error()), m_table, nullptr);
        return;
    }
    m_adapterMachine->doStepForState(S::waiterToWatcher);
    if (c.delState(S::userChooserEnter))
        game->rootWaiterLeave(nullptr);
    if (!m_connectionMachine)
        return;
    c.goToState(S::userWatcherEnter);
    m_intention = 0;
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
    if (r->isError()) {
        m_adapterMachine->goToState(S::error);
        leave(err(r->error()));
        return false;
    }
    m_adapterMachine->doStepForState(state);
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
    if (switchRole(e, S::watcherToPlayer, true) && m_adapterMachine)
        m_adapterMachine->goToState(S::gameReady);
}

void BVAdapterCore::onPlayerToWatcher(const BVEventPtr& e)
{
    switchRole(e, S::playerToWatcher, false);
}

void BVAdapterCore::tableStatus()
{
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
    if (!msg || msg->node("error"))
        return;
    m_table->m_status = msg->attrStr("table.status").value_or("");
    eventSend("event/table/status", m_table);
}

// ---- Game offer and begin

void BVAdapterCore::sendGameReady(const BVObjectPtr&)
{
    send("/game_ready", nullptr, &BVAdapterCore::onGameReady);
}

void BVAdapterCore::onGameReady(const BVEventPtr& e)
{
    auto r = accepted(e, [this](const BVErrorPtr& error) {
        m_adapterMachine->goToState(S::error);
        m_game->rootGameOffer(error);
    });
    if (!r)
        return;
    m_adapterMachine->doStepForState(S::gameReady);
}

void BVAdapterCore::gameAccept()
{
    if (has(S::gameOffer) && isPlayer())
        m_adapterMachine->addState(S::gameAccept);
}

void BVAdapterCore::sendGameAccept(const BVObjectPtr&)
{
    send("/game_accept", nullptr, &BVAdapterCore::onGameAccept);
}

void BVAdapterCore::onGameAccept(const BVEventPtr& e)
{
    auto r = accepted(e, [this](const BVErrorPtr& error) {
        m_adapterMachine->goToStateWithoutAction(S::gameReady);
        m_game->rootGameAccept(error, myPlace());
    });
    if (!r)
        return;
    m_adapterMachine->doStepForState(S::gameAccept);
}

// ---- Commands

void BVAdapterCore::onCommand(const BVEventPtr& e)
{
    auto r = request(e);
    if (!r || !m_game || !m_table || !m_adapterMachine)
        return;
    auto cmd = r->cmd();
    if (!cmd || !cmd->isName("cmd_stc"))
        return;
    const std::string path = tablePath();
    if (e->m_name.size() < path.size() || e->m_name.compare(0, path.size(), path) != 0)
        return;
    const std::string suffix = e->m_name.substr(path.size());
    if (suffix == "/table_update")
        cmdTableUpdate(cmd);
    else if (suffix == "/player_to_watcher")
        cmdPlayerToWatcher(cmd);
    else if (suffix == "/game_offer")
        cmdGameOffer();
    else if (suffix == "/game_accept")
        cmdGameAccept(cmd);
    else if (suffix == "/game_begin")
        cmdGameBegin();
    else if (suffix == "/game_end")
        cmdGameEnd(cmd);
    else
        onKindCommand(suffix, cmd);
}

void BVAdapterCore::cmdPlayerToWatcher(const BVDataPtr& cmd)
{
    auto game = m_game;
    if (!isPlayer())
        logErr("receiveCmdPlayerToWatcher  I'am not a player!");
    game->rootPlayerLeave(nullptr);
    if (!m_connectionMachine)
        return;
    m_connectionMachine->goToState(S::userWatcherEnter);
    m_intention = 0;
    parseTableData(cmd);
    game->rootWatcherEnter(nullptr, m_table, tableData());
}

bool BVAdapterCore::notifies(int32_t uid) const
{
    if (uid == m_selfId)
        return false;
    if ((isWaiter() && m_connectionMachine->findState(S::userChooserEnter)) || isPlayer() || isWatcher())
        return true;
    logMsg("gameNotification We will not notify the game about this event!");
    return false;
}

void BVAdapterCore::cmdTableUpdate(const BVDataPtr& cmd)
{
    bool players = false;
    auto game = m_game;
    for (int32_t i = 0; i < cmd->nodeCount() && m_table && m_game; ++i) {
        auto child = cmd->node(i);
        auto user = child->node("user");
        const std::string& kind = child->name();
        if (kind != "waiter_add" && kind != "waiter_del" && kind != "watcher_add" && kind != "watcher_del" &&
            kind != "player_add" && kind != "player_del")
            continue;
        if (!user) {
            logErr("table_update " + kind + " without user");
            continue;
        }
        const int32_t uid = user->attrInt("id");
        if (kind == "waiter_add") {
            auto u = m_table->waiterAdd(uid);
            if (u && notifies(uid))
                game->rootWaiterAdd(u);
        } else if (kind == "waiter_del") {
            auto u = m_table->waiterDel(uid);
            if (u && notifies(uid))
                game->rootWaiterDel(u);
        } else if (kind == "watcher_add") {
            auto u = m_table->watcherAdd(uid);
            if (u && notifies(uid))
                game->rootWatcherAdd(u);
        } else if (kind == "watcher_del") {
            auto u = m_table->watcherDel(uid);
            if (u && notifies(uid))
                game->rootWatcherDel(u);
        } else if (kind == "player_add") {
            players = true;
            playerAdd(user);
        } else {
            players = true;
            playerDel(user);
        }
    }
    if (players)
        tableStatus();
}

void BVAdapterCore::playerAdd(const BVDataPtr& user)
{
    const int32_t uid = user->attrInt("id");
    const int32_t pid = lastPlaceOf(user->attrStr("places"));
    auto seat = m_table->placeById(pid);
    if (m_shouldChangeOrder) {
        for (const auto& p : m_table->m_places)
            if (!p->m_user) {
                seat = p;
                break;
            }
        logMsg("playerAdd CHANGED user - " + std::to_string(uid) + " place " + std::to_string(pid) + " -> " +
               std::to_string(seat ? seat->id() : 0));
    }
    if (!seat) {
        logErr("player_add of user " + std::to_string(uid) + " to unknown place " + std::to_string(pid));
        return;
    }
    if (!m_distributed)
        stopClock(seat);
    m_table->playerAdd(uid, seat->id());
    m_table->updateUserDataByXmlDataWithTimeUpdate(user, false);
    if (notifies(uid))
        m_game->rootPlayerAddToPlace(seat, nullptr);
}

void BVAdapterCore::playerDel(const BVDataPtr& user)
{
    const int32_t uid = user->attrInt("id");
    auto seat = m_table->lastPlaceForPlayerWithId(uid);
    if (!seat) {
        logErr("player_del of user " + std::to_string(uid) + " who holds no place");
        return;
    }
    auto game = m_game;
    BVPlaceOrder order;
    const int32_t count = m_table->placeCount();
    if (m_shouldChangeOrder && seat->id() >= 1 && seat->id() < count) {
        auto next = m_table->place(seat->id());
        if (next && next->m_user) {
            int32_t n = 1;
            for (const auto& p : m_table->m_places)
                order[p->id()] = p == seat ? count : n++;
        }
    }
    if (!m_distributed)
        stopClock(seat);
    if (notifies(uid))
        game->rootPlayerDelFromPlace(seat, order.empty() ? nullptr : &order);
    if (!m_table || !m_adapterMachine)
        return;
    m_table->playerDelFromPlace(uid, seat);
    if (!order.empty())
        m_table->changeOrder(&order);
    // Both offers are read before either is cancelled: going back to game_ready drops the
    // round offer's state, and the controller must hear of both.
    const bool gameOffered = has(S::gameOffer);
    const bool roundOffered = !m_distributed && has(S::roundOffer);
    if (gameOffered) {
        m_adapterMachine->goToStateWithoutAction(S::gameReady);
        game->rootGameBegin(err(errorGameCantBeginGame), nullptr);
    }
    if (roundOffered && m_adapterMachine) {
        m_adapterMachine->delState(S::roundOffer);
        m_adapterMachine->delState(S::roundAccept);
        if (auto c = game->centralized())
            c->rootRoundBegin(err(errorGameCantBeginRound), nullptr);
    }
}

void BVAdapterCore::cmdGameOffer()
{
    m_adapterMachine->addState(S::gameOffer);
    m_game->rootGameOffer(nullptr);
}

void BVAdapterCore::cmdGameAccept(const BVDataPtr& cmd)
{
    auto seat = userPlace(cmd->node("user"));
    if (!seat) {
        logErr("game_accept of a user without a place");
        return;
    }
    m_game->rootGameAccept(nullptr, seat);
}

void BVAdapterCore::cmdGameBegin()
{
    m_table->saveTableToFile();
    m_adapterMachine->goToState(S::gameRun);
    m_game->rootGameBegin(nullptr, nullptr);
}

void BVAdapterCore::cmdGameEnd(const BVDataPtr& cmd)
{
    for (auto& p : m_table->m_places)
        p->clearCurrentTimers();
    m_adapterMachine->goToState(S::gameEnd);
    auto users = cmd->node("users");
    if (users)
        m_table->updateUsersDataByXmlDataWithTimeUpdate(users, false);
    for (auto& p : m_table->m_places)
        p->setUpCurrentTurnTimerAndGameTimer(m_table->m_turnTime, m_table->m_gameTime);
    for (int32_t i = 0; users && i < users->nodeCount(); ++i) {
        auto node = users->node(i);
        auto player = m_table->playerById(node->attrInt("id"));
        auto result = node->node("result");
        if (!player || !result)
            continue;
        const auto word = result->attrStr("result").value_or("");
        const int32_t value = word == "win" ? 1 : word == "lose" ? -1 : 0;
        if (auto stat = player->stat(m_gameId))
            stat->update(value, result->attrDouble("rate_after"), 0);
    }
    m_game->rootGameEnd(m_table->toXml());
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
    const int32_t elapsed = static_cast<int32_t>(static_cast<uint32_t>(now) - static_cast<uint32_t>(clock.time));
    clock.time = now;
    if (dropped() || !has(S::gameRun) || !m_table)
        return;
    auto table = m_table;
    auto game = m_game;
    auto distributed = m_distributed ? game->distributed() : nullptr;
    const auto places = table->m_places;
    for (const auto& p : places) {
        if (!p->m_running)
            continue;
        p->reduceCurrentTurnTimer(elapsed);
        if (!m_distributed) {
            if (p->currentTurnTime() == 0)
                p->reduceCurrentGameTimer(elapsed);
            continue;
        }
        if (p->currentTurnTime() == 0) {
            if (distributed)
                distributed->rootTurnTimeIsUpForPlace(p);
            p->reduceCurrentGameTimer(elapsed);
        }
        if (p->currentGameTime() == 0) {
            p->m_running = false;
            if (distributed)
                distributed->rootGameTimeIsUpForPlace(p);
        }
        if (m_table != table)
            return;
    }
}

namespace {
std::string clockLine(const char* op, const BVMPlacePtr& p)
{
    return std::string(op) + " place - " + std::to_string(p->id()) + " turn " + std::to_string(p->currentTurnTime()) +
           " game " + std::to_string(p->currentGameTime());
}
} // namespace

bool BVAdapterCore::gameSetUpTurnTimerAndGameTimer(int32_t turnTime, int32_t gameTime, IBVAdapterPlace place)
{
    if (dropped() || !ownsPlace(place))
        return false;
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
    place->setCurrentTurnTime(place->m_turnTime);
    place->m_running = true;
    logMsg(clockLine("gameStartTimerForPlace", place));
    return true;
}

void BVAdapterCore::gameStopTimerForPlace(IBVAdapterPlace place)
{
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
    return ownsPlace(place) ? place->currentTurnTime() : -1;
}

int32_t BVAdapterCore::gameCurrentGameTimeForPlace(IBVAdapterPlace place) const
{
    return ownsPlace(place) ? place->currentGameTime() : -1;
}

} // namespace BV::Game
