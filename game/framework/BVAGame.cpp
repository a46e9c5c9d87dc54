/*
 * Drives one game's model and view from the calls of its root adapter, and passes the game's
 * requests back to that adapter. Most root calls go first to an on... hook and then to the model,
 * which is generally left alone on an error. Before a game there is a creator stage, where a
 * convention is chosen or taken from the table and sent; entering a role then reads the table's
 * data and seats the model. Window, model, view and adapter may each be absent, so they are tested
 * before use.
 */
#include "game/framework/BVAGame.h"

#include "core/BVData.h"
#include "core/BVError.h"
#include "game/framework/BVMGame.h"
#include "game/framework/BVMGameContext.h"
#include "game/framework/BVMGameConvention.h"
#include "game/framework/BVMGamePlace.h"
#include "game/framework/BVMGameResult.h"
#include "game/framework/BVMGameRoundResult.h"
#include "game/framework/BVMGameUser.h"
#include "game/framework/IBVGameHost.h"
#include "game/framework/IBVVGame.h"
#include "game/framework/IBVVGameConvention.h"
#include "game/framework/IBVVGameWindow.h"
#include "game/framework/IBVAdapter.h"
#include "model/settings/BVMConvention.h"
#include "model/tables/BVMPlace.h"
#include "model/tables/BVMTable.h"
#include "model/users/BVMUser.h"

#include <algorithm>

namespace BV::Game {

namespace {
// These values only select a branch in enterRole and leaveRole; m_joinType uses its own constants,
// and a waiter has 0 there.
enum Role { roleWaiter, rolePlayer, roleWatcher };
// The result modals have six rows.
constexpr size_t kMaxResults = 6;
} // namespace

BVAGame::BVAGame(const char* className) : BVObject(className) {}

BVAGame::~BVAGame()
{
    // The model's pointer back is cleared only if it still names this controller, since another
    // one may have taken the model over.
    if (m_model && m_model->m_adapterHelper == this)
        m_model->m_adapterHelper = nullptr;
    // The scene may keep the view a little longer; it must not reach a controller that is gone.
    if (m_view)
        m_view->setAdapterHelper(nullptr);
}

// ---- Life cycle

bool BVAGame::onCreate()
{
    // Nothing is wired when the base refuses, so a failed create leaves the model and view without
    // a pointer to this controller.
    if (!BVObject::onCreate())
        return false;
    m_option1 = true;
    m_option2 = true;
    if (m_model)
        m_model->m_adapterHelper = this;
    if (m_view) {
        m_view->setAdapterHelper(this);
        m_view->setModel(m_model);
    }
    // The model gets the view last, when the view already has its controller and model and can
    // answer whatever setView sets off.
    if (m_model)
        m_model->setView(m_view);
    return true;
}

// Replaces any earlier pair and loads the new view through the window; without a window m_view
// stays null. The two are not joined here, that is onCreate's work, so this must run before it.
void BVAGame::buildModelAndView(const BVMGamePtr& model)
{
    if (m_view) {
        logMsg("onCreate% view is not null");
        if (auto w = window())
            w->destroyGameView();
        m_view = nullptr;
    }
    // The member is emptied before destroy(), so a call that comes back during the teardown finds
    // no model instead of a half-destroyed one.
    if (auto old = std::move(m_model)) {
        logMsg("onCreate% model is not null");
        m_model = nullptr;
        old->destroy();
        // This comes after destroy(), which may still need the controller.
        if (old->m_adapterHelper == this)
            old->m_adapterHelper = nullptr;
    }
    m_model = model;
    if (auto w = window())
        m_view = w->LoadGameView();
}

// Takes down the model first, then the create-table screen, then the view. Each is moved to a
// local first, which keeps it alive through its own teardown while the member already reads null.
void BVAGame::onDestroy()
{
    if (auto model = std::move(m_model)) {
        m_model = nullptr;
        model->destroy();
        if (model->m_adapterHelper == this)
            model->m_adapterHelper = nullptr;
    }
    if (auto screen = std::move(m_conventionView)) {
        m_conventionView = nullptr;
        screen->hide();
        screen->destroy();
    }
    if (auto view = std::move(m_view)) {
        m_view = nullptr;
        view->destroy();
        view->destroyObject();
        // The view loses its controller only after both destroy calls, so they can still reach it.
        view->setAdapterHelper(nullptr);
    }
    BVObject::onDestroy();
}

// The shared end of rootSleep and rootDestroy. The adapter is released after destroy(), so the
// teardown can still use it, and the event subscriptions and schedules go last.
void BVAGame::detach(const char* what)
{
    auto w = window();
    logMsg(std::string(what) + " " + (w ? w->windowName() : std::string("(no window)")));
    destroy();
    m_root.reset();
    eventUnsignAll();
    eventUnscheduleAll();
}

void BVAGame::rootView(const IBVVGameWindowPtr& window)
{
    m_window = window;
}

void BVAGame::rootSleep()
{
    detach("rootSleep");
}

void BVAGame::rootDestroy(bool down)
{
    detach(down ? "rootDestroy down" : "rootDestroy");
    // With `down` set the window is neither sent back nor released; otherwise it goes back once
    // the game has been torn down, and is then let go.
    if (!down) {
        if (auto w = window())
            w->goBack();
        m_window.reset();
    }
}

void BVAGame::rootShow()
{
    if (m_view)
        m_view->showGame();
}

void BVAGame::rootHide()
{
    if (m_view)
        m_view->hideGame();
}

void BVAGame::rootHardButton()
{
    onHardButton();
}

// The adapter is stored and the previous table's id, place and convention are cleared before
// create(), because the hooks it runs may read them.
void BVAGame::rootCreate(const std::shared_ptr<IBVAdapterCommon>& adapter)
{
    m_root = adapter;
    m_myId = 0;
    m_myPlace = 0;
    m_convention = nullptr;
    create(true, true);
}

void BVAGame::rootIntention(int32_t intention)
{
    // The number received is not passed on as it is: onIntention translates it, and the adapter
    // gets the answer.
    if (auto adapter = rootAdapter())
        adapter->gameIntention(onIntention(intention));
}

// ---- Hooks with a base behaviour

void BVAGame::onHardButton()
{
    // The view handles the exit when there is one; without it the host's scene goes back, so the
    // button still works before a view is loaded.
    logMsg("onHardButton");
    if (m_view)
        m_view->exit();
    else
        IBVGameHost::current()->sceneBack(false);
}

// Reads only the "convention" node. If it is missing or does not read, m_convention keeps its
// earlier value, for instance the one gameApplyConvention set for a creator.
void BVAGame::onParseTableData(const BVDataPtr& data)
{
    logMsg("onParseTableData " + dataForLog(data));
    auto node = data ? data->node("convention") : nullptr;
    if (!node)
        return;
    if (auto convention = onConventionReceive(node))
        m_convention = convention;
    else
        logErr("onParseTableData: the convention does not read; the table keeps its settings");
}

void BVAGame::onAnalyseTableData(const BVDataPtr& data)
{
    logMsg("onAnalyseTableData " + dataForLog(data));
}

// Intention 1 gives 3, and any other number, such as 0 or 2, gives 2.
int32_t BVAGame::onIntention(int32_t intention)
{
    return intention == 1 ? 3 : 2;
}

// Null means that the settings do not read. A game that keeps this base version therefore gets the
// error branch in onParseTableData and the choice screen in rootCreatorEnter.
BVMGameConventionPtr BVAGame::onConventionReceive(const BVDataPtr&)
{
    return nullptr;
}

// Null is a valid answer: enterRole then makes a context that holds just the table.
BVMGameContextPtr BVAGame::onContextReceive(const BVDataPtr&)
{
    return nullptr;
}

void BVAGame::onEnterAsCreator(const BVErrorPtr&, const BVMTablePtr&, const BVDataPtr&)
{
    auto w = window();
    m_conventionView = w ? w->LoadGameConvention() : nullptr;
    if (m_conventionView)
        m_conventionView->create(this);
    else
        logErr("onEnterAsCreator: no create-table screen");
}

void BVAGame::onLeaveAsCreator(const BVErrorPtr& error)
{
    if (!m_conventionView)
        return;
    // A refused convention brings the same screen back, with its object kept for another try; only
    // a leave without an error hides and destroys it.
    if (isError(error)) {
        m_conventionView->showConvention();
        return;
    }
    auto screen = std::move(m_conventionView);
    m_conventionView = nullptr;
    screen->hide();
    screen->destroy();
}

// Turns the user nodes into result rows, highest cash first. Missing data gives an empty result
// and never null, so rootGameEnd can hand it straight to the model.
BVMGameResultPtr BVAGame::onGameResultReceive(const BVDataPtr& data)
{
    auto result = std::make_shared<BVMGameResult>();
    if (!data)
        return result;
    std::vector<BVDataPtr> users;
    for (int32_t i = 0; i < data->nodeCount(); ++i) {
        auto user = data->node(i);
        // Both parts are needed for a row: the id finds the user and the "result" node holds the
        // figures. One bad node costs its own row only.
        if (!user->isNode("result") || !user->isAttr("id")) {
            logErr("game result: a user node without \"id\" or \"result\" is skipped");
            continue;
        }
        users.push_back(user);
    }
    // Equal sums keep the order of the data: cash of 50, 120 and 50 becomes 120, the first 50, the
    // second 50.
    std::stable_sort(users.begin(), users.end(), [](const BVDataPtr& a, const BVDataPtr& b) {
        return a->attrInt("result.cash") > b->attrInt("result.cash");
    });
    // The cut has to follow the sort, or it would drop users by their position in the data; of
    // eight users the two with the least cash go.
    if (users.size() > kMaxResults) {
        logErr("game result: " + std::to_string(users.size()) + " users; the six highest are kept");
        users.resize(kMaxResults);
    }
    for (const auto& user : users)
        result->add(Models::BVMUser::bvUser(user->attrInt("id")), user->attrInt("result.cash"),
                    user->attrDouble("result.rate_after"), user->attrDouble("result.rate_before"),
                    user->attrStr("result.result").value_or(""), user->attrStr("result.reason").value_or(""));
    return result;
}

// The base ignores the data and gives a default result; a game with round figures reads them in
// its own version.
BVMGameRoundResultPtr BVAGame::onRoundResultReceive(const BVDataPtr&)
{
    return BVMGameRoundResult::result();
}

// Without an adapter no game counts as running. The public isGameRun asks through this hook, so a
// game's own answer reaches those callers too.
bool BVAGame::onIsGameRun()
{
    auto adapter = rootAdapter();
    return adapter && adapter->isGameRun();
}

bool BVAGame::onIsRoundRun()
{
    auto adapter = rootAdapter();
    return adapter && adapter->isRoundRun();
}

// ---- Creator

void BVAGame::rootCreatorEnter(const BVMTablePtr& t)
{
    auto w = window();
    // A table that brings settings skips the choice: they are read and sent at once, and the
    // screen is only the fallback.
    auto preset = t && t->convention() ? t->convention()->xml() : nullptr;
    if (preset) {
        m_conventionView = w ? w->LoadGameConvention() : nullptr;
        if (m_conventionView) {
            m_conventionView->create(this);
            // The screen is made but kept hidden, so that onLeaveAsCreator has one to show if the
            // settings sent are refused.
            m_conventionView->hide();
        }
        if (auto convention = onConventionReceive(preset)) {
            gameApplyConvention(convention);
            return;
        }
        // The settings that came with the table do not read: let the creator choose.
        logErr("rootCreatorEnter: the table's convention does not read");
        // The window is switched from the backload to the convention before the screen shows, the
        // reverse of what gameApplyConvention does.
        if (w) {
            w->SetActiveBackload(false);
            w->SetActiveConvention(true);
        }
        if (m_conventionView)
            m_conventionView->showConvention();
        return;
    }
    if (w) {
        w->SetActiveToolbarLobby(false);
        w->SetActiveBackload(false);
    }
    // The hook loads the create-table screen before the model hears that the creator has entered.
    onEnterAsCreator(nullptr, t, nullptr);
    if (m_model)
        m_model->enterAsCreator(nullptr);
}

void BVAGame::rootCreatorLeave(const BVErrorPtr& e)
{
    // The hook needs the error to choose between showing the screen again and destroying it. The
    // model is told of the leave in both cases.
    onLeaveAsCreator(e);
    if (m_model)
        m_model->leaveAsCreator();
    if (isError(e))
        logMsg("rootCreatorLeave Root declined convention!");
}

void BVAGame::gameApplyConvention(const BVMGameConventionPtr& convention)
{
    // This test comes before any change, so a null convention leaves the window, the current
    // convention and the adapter as they were.
    if (!convention) {
        logErr("gameApplyConvention: no convention");
        return;
    }
    // The backload stays up while the answer is awaited; enterRole or rootGameMessage takes it
    // down.
    if (auto w = window()) {
        w->SetActiveConvention(false);
        w->SetActiveBackload(true);
    }
    m_convention = convention;
    // The same saved data is first stored through the convention and then sent, so what is
    // remembered matches what the table was asked for.
    auto data = convention->saveConvention(false);
    convention->storeConvention(data);
    if (auto adapter = rootAdapter())
        adapter->gameApplyConvention(data);
}

// ---- Roles

void BVAGame::enterRole(int32_t role, const BVErrorPtr& error, const BVMTablePtr& table, const BVMPlacePtr& place,
                        const BVDataPtr& data)
{
    if (role == rolePlayer)
        logMsg("rootPlayerEnter table " + std::to_string(table ? table->id() : 0) + " place " +
               std::to_string(place ? place->id() : 0) + " " + dataForLog(data));
    // The identity fields are set before any hook runs, because the hooks and the model may ask
    // who the user is and where they sit. Only a player with a place gets a place id; a waiter or
    // watcher has 0.
    m_myId = IBVGameHost::current()->userId();
    m_waiter = role == roleWaiter;
    m_myPlace = role == rolePlayer && place ? place->id() : 0;
    m_joinType = role == rolePlayer ? playerType : role == roleWatcher ? watcherType : 0;
    // A refusal may come without a place, so its absence is reported only when the entry
    // succeeded.
    if (role == rolePlayer && !place && !isError(error))
        logErr("rootPlayerEnter: no place");

    BVMGameContextPtr context;
    if (data) {
        // The convention is read first, since the context, the filter and the model below may all
        // depend on it.
        onParseTableData(data);
        context = onContextReceive(data);
        if (context)
            context->m_table = table;
        // The joined table's conditions become the current filter. The convention may also be one
        // set earlier, when this data brought none that reads.
        if (m_convention)
            BVMGameConvention::setCurrentFilter(m_convention->saveConditions());
        else
            logErr("enter: the table data carries no convention");
        // The model needs the convention before enterAsPlayer or its siblings run further down.
        if (m_model)
            m_model->m_convention = m_convention;
        if (m_convention)
            m_convention->m_table = table;
    }
    // This happens for errors as well; otherwise a refused entry would leave the backload up.
    if (auto w = window())
        w->SetActiveBackload(false);
    switch (role) {
    case roleWaiter: onEnterAsWaiter(error, table, data); break;
    case rolePlayer: onEnterAsPlayer(error, table, data); break;
    default: onEnterAsWatcher(error, table, data); break;
    }
    // The hook above has already been given the error. The model is not entered, and the table
    // data is not analysed.
    if (isError(error))
        return;
    if (m_model) {
        // The seats come from the context's table; a game that gives no context still seats.
        if (!context) {
            context = std::make_shared<BVMGameContext>();
            context->m_table = table;
        }
        switch (role) {
        case roleWaiter: m_model->enterAsWaiter(context); break;
        case rolePlayer: m_model->enterAsPlayer(context); break;
        default: m_model->enterAsWatcher(context); break;
        }
    }
    // Runs last, so a game can apply the table's state to a model that is already seated. The data
    // may be null here.
    onAnalyseTableData(data);
}

void BVAGame::leaveRole(int32_t role, const BVErrorPtr& error)
{
    switch (role) {
    case roleWaiter: onLeaveAsWaiter(error); break;
    case rolePlayer: onLeaveAsPlayer(error); break;
    default: onLeaveAsWatcher(error); break;
    }
    // A refused leave goes to the hook only: the model stays in its role and the place and join
    // type are kept.
    if (isError(error))
        return;
    if (m_model) {
        switch (role) {
        case roleWaiter: m_model->leaveAsWaiter(); break;
        case rolePlayer: m_model->leaveAsPlayer(); break;
        default: m_model->leaveAsWatcher(); break;
        }
    }
    IBVGameHost::current()->modalWaitHide(true);
    m_waiter = false;
    // A waiter's leave must not erase a seat: if the user entered as a player at place 3 and the
    // waiter's leave comes afterwards, m_myPlace stays 3.
    if (role != roleWaiter) {
        m_joinType = 0;
        m_myPlace = 0;
    }
}

void BVAGame::rootWaiterEnter(const BVErrorPtr& error, const BVMTablePtr& table, const BVDataPtr& data)
{
    enterRole(roleWaiter, error, table, nullptr, data);
}

void BVAGame::rootWaiterLeave(const BVErrorPtr& error)
{
    leaveRole(roleWaiter, error);
}

void BVAGame::rootPlayerEnter(const BVErrorPtr& error, const BVMTablePtr& table, const BVMPlacePtr& place,
                              const BVDataPtr& data)
{
    enterRole(rolePlayer, error, table, place, data);
}

void BVAGame::rootPlayerLeave(const BVErrorPtr& error)
{
    leaveRole(rolePlayer, error);
}

void BVAGame::rootWatcherEnter(const BVErrorPtr& error, const BVMTablePtr& table, const BVDataPtr& data)
{
    enterRole(roleWatcher, error, table, nullptr, data);
}

void BVAGame::rootWatcherLeave(const BVErrorPtr& error)
{
    leaveRole(roleWatcher, error);
}

// ---- Seat changes of others

BVMGamePlacePtr BVAGame::seatOf(const BVMPlacePtr& place) const
{
    // A seat can come back only when there is a model, so callers that hold one use m_model
    // without testing it again.
    return m_model && place ? m_model->placeById(place->id()) : nullptr;
}

// Places without a seat are logged and left out, so the result may be shorter than the input and
// its indexes need not match.
BVMGamePlaces BVAGame::seatsOf(const BVMPlaces& places) const
{
    BVMGamePlaces seats;
    for (const auto& place : places) {
        if (auto seat = seatOf(place))
            seats.push_back(seat);
        else
            logErr("no seat for place " + std::to_string(place ? place->id() : 0));
    }
    return seats;
}

void BVAGame::doPlayerAdd(const BVErrorPtr& error, const BVMPlacePtr& place, const BVPlaceOrder* order)
{
    // The order is applied before the seat is looked up, so the newcomer is placed by the new
    // arrangement. doPlayerDel does the opposite.
    if (order && m_model)
        m_model->placeOrder(order);
    onPlayerEnter(error, place ? place->m_user : nullptr, place);
    if (isError(error) || !m_model)
        return;
    auto seat = seatOf(place);
    if (!seat || !place->m_user) {
        logErr("player add: no seat or no user for place " + std::to_string(place ? place->id() : 0));
        return;
    }
    const int32_t uid = place->m_user->id();
    // A player who moves is first taken off the old seat: user 7 at place 2 who arrives at place 4
    // leaves 2 and then enters 4. Games that allow several places per player skip this.
    if (!severalPlacesPerPlayer())
        for (const auto& other : m_model->m_places)
            if (other != seat && other->m_user && other->m_user->id() == uid)
                m_model->playerLeave(other->m_user, other);
    m_model->playerEnter(std::make_shared<BVMGameUser>(uid), seat);
}

void BVAGame::doPlayerDel(const BVErrorPtr& error, const BVMPlacePtr& place, const BVPlaceOrder* order)
{
    onPlayerLeave(error, place ? place->m_user : nullptr, place);
    if (isError(error) || !m_model)
        return;
    // The user comes from the model's seat and not from `place`, so the leave names whoever the
    // model has there.
    if (auto seat = seatOf(place))
        m_model->playerLeave(seat->m_user, seat);
    else
        logErr("player delete: no seat for place " + std::to_string(place ? place->id() : 0));
    // The new order waits until the player has left, because the seat has to be found under the
    // old one.
    if (order)
        m_model->placeOrder(order);
}

void BVAGame::rootPlayerAdd(const BVErrorPtr& error, const BVMPlacePtr& place, const BVPlaceOrder* order)
{
    doPlayerAdd(error, place, order);
}

void BVAGame::rootPlayerDel(const BVErrorPtr& error, const BVMPlacePtr& place, const BVPlaceOrder* order)
{
    doPlayerDel(error, place, order);
}

// These two calls carry no error, so they take the success path of the same helpers.
void BVAGame::rootPlayerAddToPlace(const BVMPlacePtr& place, const BVPlaceOrder* order)
{
    doPlayerAdd(nullptr, place, order);
}

void BVAGame::rootPlayerDelFromPlace(const BVMPlacePtr& place, const BVPlaceOrder* order)
{
    doPlayerDel(nullptr, place, order);
}

// Waiters and watchers hold no seat, so their coming and going reaches the hooks and not the
// model.
void BVAGame::rootWaiterAdd(const BVMUserPtr& waiter) { onWaiterEnter(nullptr, waiter); }
void BVAGame::rootWaiterDel(const BVMUserPtr& waiter) { onWaiterLeave(nullptr, waiter); }
void BVAGame::rootWatcherAdd(const BVMUserPtr& watcher) { onWatcherEnter(nullptr, watcher); }
void BVAGame::rootWatcherDel(const BVMUserPtr& watcher) { onWatcherLeave(nullptr, watcher); }

// ---- Game and round phases

void BVAGame::rootGameOffer(const BVErrorPtr& error)
{
    // The hook hears of a failed offer too; the model hears only of one that succeeded.
    onGameBeginOffer(error);
    if (!isError(error) && m_model)
        m_model->gameBeginOffer();
}

void BVAGame::rootGameAccept(const BVErrorPtr& error, const BVMPlacePtr& place)
{
    // Unlike the round votes below, a failed accept stops before the hook.
    if (isError(error))
        return;
    onGameBeginVote(nullptr, place, true);
    if (auto seat = seatOf(place))
        m_model->gameBeginVote(seat, true);
}

void BVAGame::rootGameBegin(const BVErrorPtr& error, const BVDataPtr& data)
{
    onGameBegin(error, data);
    // The model is told in both cases, with false for a failed start, so it can leave the offer
    // stage either way.
    if (m_model)
        m_model->gameBegin(!isError(error));
}

void BVAGame::rootGameEnd(const BVDataPtr& data)
{
    // The hook sees the raw data before it is turned into rows, and the model gets the finished
    // result last.
    onGameEnd(nullptr, data);
    auto result = onGameResultReceive(data);
    if (m_model)
        m_model->gameEnd(result);
    IBVGameHost::current()->trackEvent("game", "game_end", "", 0);
}

void BVAGame::rootRoundOffer()
{
    onRoundBeginOffer(nullptr);
    if (m_model)
        m_model->roundBeginOffer();
}

void BVAGame::rootRoundAccept(const BVErrorPtr& error, const BVMPlacePtr& place)
{
    // The hook receives the error with the vote, while the model counts only votes that went
    // through.
    onRoundBeginVote(error, place, true);
    if (isError(error))
        return;
    if (auto seat = seatOf(place))
        m_model->roundBeginVote(seat, true);
}

void BVAGame::rootRoundDecline(const BVErrorPtr& error, const BVMPlacePtr& place)
{
    // Same path as an accept, with false as the vote.
    onRoundBeginVote(error, place, false);
    if (isError(error))
        return;
    if (auto seat = seatOf(place))
        m_model->roundBeginVote(seat, false);
}

void BVAGame::rootRoundBegin(const BVErrorPtr& error, const BVDataPtr& data)
{
    logMsg("rootRoundBegin");
    onRoundBegin(error, data);
    if (m_model)
        m_model->roundBegin(!isError(error));
}

void BVAGame::rootRoundEnd(const BVDataPtr& data)
{
    // The same order as at a game's end: hook, result, model.
    onRoundEnd(nullptr, data);
    auto result = onRoundResultReceive(data);
    if (m_model)
        m_model->roundEnd(result);
}

void BVAGame::rootTop(const BVErrorPtr&, const BVDataPtr&) {}

void BVAGame::rootError(const BVErrorPtr& error)
{
    if (isError(error))
        logErr("rootError " + std::to_string(error->id()));
}

void BVAGame::rootGameMessage(const std::string& message, const std::string& title, double delay)
{
    // The backload comes down first, since a message may arrive while an answer to
    // gameApplyConvention is still awaited.
    if (auto w = window())
        w->SetActiveBackload(false);
    if (m_model)
        m_model->gameMessage(message, title, delay);
}

// ---- Queries and requests

std::string BVAGame::gameHandle() const
{
    auto adapter = rootAdapter();
    return adapter ? adapter->handle() : std::string();
}

// This and the numeric queries below give 0 when there is no adapter, so 0 must not be taken for a
// real id.
int32_t BVAGame::roomId() const
{
    auto adapter = rootAdapter();
    return adapter ? adapter->roomId() : 0;
}

int32_t BVAGame::gameId() const
{
    auto adapter = rootAdapter();
    return adapter ? adapter->gameId() : 0;
}

int32_t BVAGame::gameTable() const
{
    auto adapter = rootAdapter();
    return adapter ? adapter->tableId() : 0;
}

int32_t BVAGame::gameBet() const
{
    auto adapter = rootAdapter();
    return adapter ? adapter->gameBet() : 0;
}

int32_t BVAGame::gameFee() const
{
    auto adapter = rootAdapter();
    return adapter ? adapter->gameFee() : 0;
}

bool BVAGame::isGameRun()
{
    return onIsGameRun();
}

bool BVAGame::isRoundRun()
{
    return onIsRoundRun();
}

// This and the requests that follow are dropped silently when no adapter is attached, as after
// detach.
void BVAGame::gamePlayerEnterToPlace()
{
    if (auto adapter = rootAdapter())
        adapter->gamePlayerEnterToPlace();
}

void BVAGame::gamePlayerEnterToPlace(int32_t pid)
{
    if (auto adapter = rootAdapter())
        adapter->gamePlayerEnterToPlace(pid);
}

void BVAGame::gameWatcherEnter()
{
    if (auto adapter = rootAdapter())
        adapter->gameWatcherEnter();
}

void BVAGame::gameDrop()
{
    if (auto adapter = rootAdapter())
        adapter->gameDrop();
}

void BVAGame::gameLoaded()
{
    if (auto adapter = rootAdapter())
        adapter->gameLoaded();
}

// ---- Window operations

void BVAGame::startReplace()
{
    if (auto w = window())
        w->SetActiveFrontImage(true);
}

// Ends what startReplace began and also closes the wait modal, which startReplace does not open
// itself.
void BVAGame::finishReplace()
{
    IBVGameHost::current()->modalWaitHide(true);
    if (auto w = window())
        w->SetActiveFrontImage(false);
}

void BVAGame::goToBetterTable()
{
    logMsg("goToBetterTable");
    // With no convention yet, an empty "conditions" node is sent, so the window gets a node in
    // either case.
    auto conditions = m_convention ? m_convention->saveConditions() : Common::BVData::bvData("conditions");
    if (auto w = window())
        w->goToBetterTable(conditions);
}

std::string BVAGame::dataForLog(const BVDataPtr& data)
{
    if (!data)
        return "(none)";
    // The key is deleted from a clone, because the caller goes on to use the original data. A
    // convention is looked for both as the node itself and among its direct children.
    auto copy = data->clone();
    if (copy->isName("convention"))
        copy->attrDel("key");
    for (int32_t i = 0; i < copy->nodeCount(); ++i)
        if (auto child = copy->node(i); child->isName("convention"))
            child->attrDel("key");
    return copy->toString();
}

} // namespace BV::Game
