/*
 * Models one game table on the client: it owns the seats, and spreads each event from the
 * controller over them. An event usually goes to the seats first, then to the model's own hook,
 * then to the view, so hook and view find the seats already updated. Seats are built from the
 * table by context(), which the waiter, player and watcher entries call, and each leave ends in
 * destroy(). Seat ids count from 1 and must match the positions in m_places, because placeById
 * indexes by them. The last part asks a server for move qualities and hands the best one on after
 * a delay.
 */
#include "game/framework/BVMGame.h"

#include "core/BVCommon.h"
#include "game/framework/BVAGame.h"
#include "game/framework/BVGameClear.h"
#include "game/framework/BVMGameContext.h"
#include "game/framework/BVMGameConvention.h"
#include "game/framework/BVMGamePlace.h"
#include "game/framework/BVMGameUser.h"
#include "game/framework/IBVGameHost.h"
#include "game/framework/IBVVGame.h"
#include "model/tables/BVMPlace.h"
#include "model/tables/BVMTable.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>

namespace BV::Game {

namespace {
// Delay in milliseconds between the arrival of a quality answer and the call of onSerialize.
constexpr int64_t kSerializeDelayMs = 2000;
}

BVMGame::BVMGame(const char* className) : BVMActiveObject(className) {}

BVMGame::~BVMGame()
{
    // Seats are shared and may outlive the model, while their m_game is a plain pointer; it is
    // reset only if it still names this model.
    for (auto& seat : m_places)
        if (seat && seat->m_game == this)
            seat->m_game = nullptr;
}

void BVMGame::setView(const IBVVGamePtr& view)
{
    onSetView(view);
}

void BVMGame::onSetView(const IBVVGamePtr& view)
{
    m_view = view;
}

// ---- Queries

int32_t BVMGame::gameId() const
{
    // Without a controller helper the queries fall back to 0 or false, so a view may ask before
    // one is attached.
    return m_adapterHelper ? m_adapterHelper->gameId() : 0;
}

bool BVMGame::isGameRun() const
{
    return m_adapterHelper && m_adapterHelper->isGameRun();
}

bool BVMGame::isRoundRun() const
{
    return m_adapterHelper && m_adapterHelper->isRoundRun();
}

bool BVMGame::isGameOption() const
{
    return m_adapterHelper && m_adapterHelper->m_option1;
}

bool BVMGame::isGameOption2() const
{
    return m_adapterHelper && m_adapterHelper->m_option2;
}

bool BVMGame::canEnter() const
{
    if (!m_adapterHelper)
        return false;
    // Joining takes three things: being a watcher or waiter, no game in progress, and a convention
    // whose balance check passes. Without a convention the answer is no.
    bool mayJoin = m_adapterHelper->m_joinType == BVAGame::watcherType || m_adapterHelper->m_waiter;
    return mayJoin && !isGameRun() && m_convention && m_convention->checkBalance();
}

int32_t BVMGame::userCount() const
{
    return static_cast<int32_t>(std::count_if(m_places.begin(), m_places.end(), [](const auto& s) { return s->m_user; }));
}

BVMGamePlacePtr BVMGame::placeAt(int32_t i) const
{
    // Takes a position counted from 0 and answers null outside the list, so callers may pass
    // computed indexes.
    return i >= 0 && i < placeCount() ? m_places[i] : nullptr;
}

BVMGamePlacePtr BVMGame::placeById(int32_t pid) const
{
    // Takes an id counted from 1: id 3 reads m_places[2], and 0 or an id above the seat count
    // gives null. It does not compare ids, so it relies on each seat's id being its position plus
    // one.
    return pid > 0 && pid <= placeCount() ? m_places[pid - 1] : nullptr;
}

BVMGamePlacePtr BVMGame::placeByUserId(int32_t uid) const
{
    // Empty seats are passed over; an unknown user is logged and answered with null, so callers
    // must test the result.
    for (const auto& seat : m_places)
        if (seat->m_user && seat->m_user->id() == uid)
            return seat;
    logMsg("Player with ID " + std::to_string(uid) + " NOT FOUND!!!");
    return nullptr;
}

BVMGamePlacePtr BVMGame::placeMy() const
{
    for (const auto& seat : m_places)
        if (seat->isMyPlace())
            return seat;
    return nullptr;
}

void BVMGame::printPlacesAndUserIds() const
{
    logMsg("Places at the table now are:");
    for (const auto& seat : m_places) {
        std::string id = std::to_string(seat->id());
        std::string score = std::to_string(seat->m_scoreGame);
        if (seat->m_user)
            logMsg("Place with id = " + id + " is occupied by user = " + std::to_string(seat->m_user->id()) +
                   " and his score is " + score);
        else
            logMsg("Place with id = " + id + " is empty and his score is " + score);
    }
}

BVMGamePlacePtr BVMGame::own(const BVMGamePlacePtr& place, const char* what) const
{
    // Compares the pointers, not the ids: a seat kept from before a rebuild is refused even if a
    // current seat has the same id. Null is refused as well. The single-seat events go through
    // here before they change anything.
    if (place && std::find(m_places.begin(), m_places.end(), place) != m_places.end())
        return place;
    logErr(std::string(what) + ": the seat is not at this table");
    return nullptr;
}

// ---- Life cycle

bool BVMGame::create()
{
    logMsg(uniqueName() + " create...");
    bool created = BVObject::create(true, true);
    if (created)
        logMsg(uniqueName() + " created...");
    return created;
}

void BVMGame::destroy()
{
    // Makes a second call, or one before create(), do nothing, so the leave methods can call
    // destroy() without checking.
    if (!isCreate() || isDestroy())
        return;
    logMsg(uniqueName() + " destroy...");
    // The seats move to a local list first, so code that runs while they are destroyed finds the
    // model without seats instead of half-destroyed ones. The clear() is needed because a
    // moved-from vector has no guaranteed content.
    auto seats = std::move(m_places);
    m_places.clear();
    for (auto& seat : seats)
        seat->destroy();
    BVObject::destroy(); // onDestroy, then the subscriptions and schedules go
    // The view goes last, after the seats and the model's own teardown.
    if (auto v = view())
        v->destroy();
    logMsg(uniqueName() + " destroyed...");
}

void BVMGame::clear()
{
    // A delayed clear that is still waiting is withdrawn first, so the model is not cleared a
    // second time later on.
    detail::clearCancel(*this, Common::BVAction::of(&BVMGame::onClearEvent));
    onClear();
}

void BVMGame::clear(double delay)
{
    // The delayed path runs through onClearEvent and onClearSchedule back into clear(), so both
    // forms end in the same onClear.
    detail::clearLater(*this, Common::BVAction::of(&BVMGame::onClearEvent), delay);
}

void BVMGame::onClearEvent(const Common::BVEventPtr&)
{
    onClearSchedule();
}

void BVMGame::onClearSchedule()
{
    clear();
}

BVMGamePlacePtr BVMGame::placeNew(const BVMPlacePtr& place)
{
    BVMGamePlacePtr seat;
    if (!place) {
        logErr("The place on table is null while you are building game place!");
        // A null table place still produces a seat; leaving it out would shift all later seats and
        // break the match between id and position.
        seat = std::make_shared<BVMGamePlace>();
    } else if (place->isMyPlace()) {
        // The player's own place gets a seat of its own class, chosen once at building time.
        seat = std::make_shared<BVMGamePlaceMy>(place->id(), place, place->m_user);
    } else {
        seat = std::make_shared<BVMGamePlace>(place->id(), place, place->m_user);
    }
    // A plain back pointer without ownership, so seat and model do not keep each other alive.
    seat->m_game = this;
    return seat;
}

// ---- Events

#define BV_GAME_VIEW(call)                                                                                           \
    if (auto v = view())                                                                                             \
    v->call

// Unlike the other entries this one does not call context(), so it builds no seats; the context
// goes only to the hook.
void BVMGame::enterAsCreator(const BVMGameContextPtr& context)
{
    create();
    for (auto& s : m_places)
        s->enterAsCreator();
    onEnterAsCreator(context);
    BV_GAME_VIEW(enterAsCreator());
}

void BVMGame::leaveAsCreator()
{
    for (auto& s : m_places)
        s->leaveAsCreator();
    onLeaveAsCreator();
    BV_GAME_VIEW(leaveAsCreator());
    // Destroying comes last, so the seats, hook and view above still see the complete table while
    // leaving.
    destroy();
}

void BVMGame::enterAsWaiter(const BVMGameContextPtr& ctx)
{
    create();
    // Builds the seats, so it must come before the loop that tells them about the entry.
    context(ctx);
    for (auto& s : m_places)
        s->enterAsWaiter();
    // A waiter who can pay may pick any free seat, also while a game runs.
    if (m_convention && m_convention->checkBalance())
        for (auto& s : m_places)
            if (!s->m_user)
                s->m_state = BVMGamePlaceStateEmptyJoin;
    // The hook and the view run after the free seats were marked, so they can already show them as
    // open to join.
    onEnterAsWaiter(ctx);
    BV_GAME_VIEW(enterAsWaiter());
}

void BVMGame::leaveAsWaiter()
{
    for (auto& s : m_places)
        s->leaveAsWaiter();
    onLeaveAsWaiter();
    BV_GAME_VIEW(leaveAsWaiter());
    destroy();
}

void BVMGame::enterAsPlayer(const BVMGameContextPtr& ctx)
{
    create();
    context(ctx);
    for (auto& s : m_places)
        s->enterAsPlayer();
    onEnterAsPlayer(ctx);
    BV_GAME_VIEW(enterAsPlayer());
}

void BVMGame::leaveAsPlayer()
{
    for (auto& s : m_places)
        s->leaveAsPlayer();
    onLeaveAsPlayer();
    BV_GAME_VIEW(leaveAsPlayer());
    destroy();
}

void BVMGame::enterAsWatcher(const BVMGameContextPtr& ctx)
{
    create();
    context(ctx);
    for (auto& s : m_places)
        s->enterAsWatcher();
    onEnterAsWatcher(ctx);
    BV_GAME_VIEW(enterAsWatcher());
}

void BVMGame::leaveAsWatcher()
{
    for (auto& s : m_places)
        s->leaveAsWatcher();
    onLeaveAsWatcher();
    BV_GAME_VIEW(leaveAsWatcher());
    destroy();
}

void BVMGame::context(const BVMGameContextPtr& context)
{
    if (!m_places.empty()) {
        // An entry without the leave before it: the old seats go first, so none is doubled.
        logErr("context: seats were still built; they are rebuilt");
        auto seats = std::move(m_places);
        m_places.clear();
        for (auto& seat : seats)
            seat->destroy();
    }
    // A missing context or table leaves the model without seats; the hook and the view are still
    // told.
    auto table = context ? context->m_table : nullptr;
    if (table)
        for (int32_t i = 0; i < table->placeCount(); ++i)
            m_places.push_back(placeNew(table->place(i)));
    // A separate loop, so that every seat is in the list before the first one is created and can
    // look up the others.
    for (auto& s : m_places)
        s->create();
    onContext(context);
    BV_GAME_VIEW(context(context));
}

void BVMGame::waiterEnter(const BVMUserPtr& user)
{
    onWaiterEnter(user);
    BV_GAME_VIEW(waiterEnter(user));
}

void BVMGame::waiterLeave(const BVMUserPtr& user)
{
    onWaiterLeave(user);
    BV_GAME_VIEW(waiterLeave(user));
}

void BVMGame::watcherEnter(const BVMUserPtr& user)
{
    onWatcherEnter(user);
    BV_GAME_VIEW(watcherEnter(user));
}

void BVMGame::watcherLeave(const BVMUserPtr& user)
{
    onWatcherLeave(user);
    BV_GAME_VIEW(watcherLeave(user));
}

void BVMGame::playerEnter(const BVMGameUserPtr& user, const BVMGamePlacePtr& place)
{
    // From here on the checked seat is used; a foreign seat ends the event before the seat, hook
    // or view hears of it.
    auto seat = own(place, "playerEnter");
    if (!seat)
        return;
    seat->playerEnter(user);
    onPlayerEnter(user, seat);
    BV_GAME_VIEW(playerEnter(user, seat));
}

void BVMGame::playerLeave(const BVMGameUserPtr& user, const BVMGamePlacePtr& place)
{
    auto seat = own(place, "playerLeave");
    if (!seat)
        return;
    seat->playerLeave(user);
    onPlayerLeave(user, seat);
    BV_GAME_VIEW(playerLeave(user, seat));
}

void BVMGame::placeOrder(const BVPlaceOrder* order)
{
    // Without an order the seats stay as they are, and only the hook and the view are told.
    if (order) {
        std::set<int32_t> ids;
        std::set<int32_t> positions;
        for (const auto& [id, position] : *order) {
            // The set's insert reports a position used twice, such as 1 to 2 and 3 to 2. All
            // entries are checked before any seat moves, so a bad order changes nothing, and the
            // hook and view are not told.
            if (!placeById(id) || position < 1 || position > placeCount() || !positions.insert(position).second) {
                logErr("placeOrder: seat " + std::to_string(id) + " to position " + std::to_string(position) +
                       " does not fit the table; the seats keep their order");
                return;
            }
            ids.insert(id);
        }
        // The named seats must move among their own positions, or an unnamed seat would be lost.
        if (ids != positions) {
            // The order 1 to 3 and 3 to 1 passes, since both sets are {1, 3}. The order 1 to 3
            // alone fails: it would overwrite the third seat and leave the first one in the list
            // twice.
            logErr("placeOrder: the order is not a permutation of the seats it names; the seats keep their order");
            return;
        }
        // placeById keeps reading the old list while the copy is filled. With seats A, B, C and
        // the order 1 to 3, 3 to 1, the copy becomes C, B, A.
        auto copy = m_places;
        for (const auto& [id, position] : *order)
            copy[position - 1] = placeById(id);
        m_places.clear();
        // Reset first, so the value stays 0 when no seat belongs to the player.
        if (m_adapterHelper)
            m_adapterHelper->m_myPlace = 0;
        for (size_t i = 0; i < copy.size(); ++i) {
            // Gives each seat the id of its new position, which keeps placeById correct after the
            // move.
            copy[i]->setId(static_cast<int32_t>(i) + 1);
            m_places.push_back(copy[i]);
            if (copy[i]->isMyPlace() && m_adapterHelper)
                m_adapterHelper->m_myPlace = copy[i]->id();
        }
    }
    onPlaceOrder(order);
    BV_GAME_VIEW(placeOrder(order));
}

void BVMGame::optionChange()
{
    onOptionChange();
    BV_GAME_VIEW(optionChange());
}

void BVMGame::gameMessage(const std::string& message, const std::string& title, double delay)
{
    // A message is purely for display: neither the seats nor a hook hear of it.
    BV_GAME_VIEW(gameMessage(message, title, delay));
}

void BVMGame::gameBeginOffer()
{
    for (auto& s : m_places)
        s->gameBeginOffer();
    onGameBeginOffer();
    BV_GAME_VIEW(gameBeginOffer());
}

void BVMGame::gameBeginVote(const BVMGamePlacePtr& place, bool vote)
{
    auto seat = own(place, "gameBeginVote");
    if (!seat)
        return;
    seat->gameBeginVote(vote);
    onGameBeginVote(seat, vote);
    BV_GAME_VIEW(gameBeginVote(seat, vote));
}

void BVMGame::gameBegin(bool begin)
{
    for (auto& s : m_places)
        s->gameBegin(begin);
    onGameBegin(begin);
    BV_GAME_VIEW(gameBegin(begin));
}

void BVMGame::gameEnd(const BVMGameResultPtr& result)
{
    for (auto& s : m_places)
        s->gameEnd();
    onGameEnd(result);
    BV_GAME_VIEW(gameEnd(result));
}

void BVMGame::roundBeginOffer()
{
    for (auto& s : m_places)
        s->roundBeginOffer();
    onRoundBeginOffer();
    BV_GAME_VIEW(roundBeginOffer());
}

void BVMGame::roundBeginVote(const BVMGamePlacePtr& place, bool vote)
{
    auto seat = own(place, "roundBeginVote");
    if (!seat)
        return;
    seat->roundBeginVote(vote);
    onRoundBeginVote(seat, vote);
    BV_GAME_VIEW(roundBeginVote(seat, vote));
}

void BVMGame::roundBegin(bool begin)
{
    for (auto& s : m_places)
        s->roundBegin(begin);
    onRoundBegin(begin);
    BV_GAME_VIEW(roundBegin(begin));
}

void BVMGame::roundEnd(const BVMGameRoundResultPtr& result)
{
    for (auto& s : m_places)
        s->roundEnd();
    onRoundEnd(result);
    BV_GAME_VIEW(roundEnd(result));
}

void BVMGame::surrenderOffer()
{
    for (auto& s : m_places)
        s->surrenderOffer();
    onSurrenderOffer();
    BV_GAME_VIEW(surrenderOffer());
}

void BVMGame::surrenderVote(const BVMGamePlacePtr& place, bool vote)
{
    auto seat = own(place, "surrenderVote");
    if (!seat)
        return;
    seat->surrenderVote(vote);
    onSurrenderVote(seat, vote);
    BV_GAME_VIEW(surrenderVote(seat, vote));
}

void BVMGame::surrender(bool surrender)
{
    for (auto& s : m_places)
        s->surrender(surrender);
    onSurrender(surrender);
    BV_GAME_VIEW(surrender(surrender));
}

void BVMGame::drawOffer(bool offer)
{
    // The flag is not given to the seats or the hook; only the view can tell a failed offer from a
    // good one.
    for (auto& s : m_places)
        s->drawOffer();
    onDrawOffer();
    BV_GAME_VIEW(drawOffer(offer));
}

void BVMGame::drawVote(const BVMGamePlacePtr& place, bool vote)
{
    auto seat = own(place, "drawVote");
    if (!seat)
        return;
    seat->drawVote(vote);
    onDrawVote(seat, vote);
    BV_GAME_VIEW(drawVote(seat, vote));
}

void BVMGame::draw(bool draw)
{
    for (auto& s : m_places)
        s->draw(draw);
    onDraw(draw);
    BV_GAME_VIEW(draw(draw));
}

void BVMGame::turnOffers(const BVMGamePlaces& places)
{
    for (auto& s : m_places) {
        // Every seat refreshes its timer first, whether or not the turn is its own.
        s->timerUpdate();
        // An offered seat gets its own turnOffer(), the others get the list of who may move. With
        // seats 1 and 3 offered at a table of three, only seat 2 gets turnOffers.
        if (std::find(places.begin(), places.end(), s) != places.end())
            s->turnOffer();
        else
            s->turnOffers(places);
    }
    onTurnOffers(places);
    BV_GAME_VIEW(turnOffers(places));
}

void BVMGame::turnOffer(const BVMGamePlacePtr& place)
{
    for (auto& s : m_places) {
        s->timerUpdate();
        // Seats are matched by id here. With a null place none matches, so every seat takes the
        // branch for a turn that is not its own.
        if (place && s->id() == place->id())
            s->turnOffer();
        else
            s->turnOffer(place);
    }
    onTurnOffer(place);
    BV_GAME_VIEW(turnOffer(place));
}

void BVMGame::turnOfferCancel(bool, const BVMGamePlacePtr&)
{
    // A cancelled offer only refreshes the timers; there is no hook or view call, and both
    // arguments are unused.
    for (auto& s : m_places)
        s->timerUpdate();
}

void BVMGame::turnMake(bool make)
{
    // This form names no seat, so all seats are told the same; the overload with a place separates
    // the mover from the others.
    for (auto& s : m_places) {
        s->timerUpdate();
        s->turnMake(make);
    }
    onTurnMake(make);
    BV_GAME_VIEW(turnMake(make));
}

void BVMGame::turnMake(bool make, const BVMGamePlacePtr& place)
{
    for (auto& s : m_places) {
        s->timerUpdate();
        // The seat that moved gets the short form, while the others also learn whose turn it was.
        if (place && s->id() == place->id())
            s->turnMake(make);
        else
            s->turnMake(make, place);
    }
    onTurnMake(make, place);
    BV_GAME_VIEW(turnMake(make, place));
}

void BVMGame::receive(const BVErrorPtr& error, const BVDataPtr& data)
{
    // The error goes to the hook alone; seats and view get just the data, so a game that must
    // react to a failure does it in onReceive.
    for (auto& s : m_places)
        s->receive(data);
    onReceive(error, data);
    BV_GAME_VIEW(receive(data));
}

void BVMGame::turnTimeIsUpForPlace(const BVMGamePlacePtr& place)
{
    auto seat = own(place, "turnTimeIsUpForPlace");
    if (!seat)
        return;
    // The seat is told before the hook and the view, so both can read its state after the timeout.
    seat->turnTimeIsUpForPlace();
    onTurnTimeIsUpForPlace(seat);
    BV_GAME_VIEW(turnTimeIsUpForPlace(seat));
}

void BVMGame::gameTimeIsUpForPlace(const BVMGamePlacePtr& place)
{
    auto seat = own(place, "gameTimeIsUpForPlace");
    if (!seat)
        return;
    seat->gameTimeIsUpForPlace();
    onGameTimeIsUpForPlace(seat);
    BV_GAME_VIEW(gameTimeIsUpForPlace(seat));
}

void BVMGame::votingStarted(const std::string& subject)
{
    for (auto& s : m_places)
        s->votingStarted(subject);
    onVotingStarted(subject);
    BV_GAME_VIEW(votingStarted(subject));
}

void BVMGame::votingAccept(const std::string& subject, const BVMGamePlacePtr& place)
{
    auto seat = own(place, "votingAccept");
    if (!seat)
        return;
    // Only the voting seat is told of an accept, whereas start, success and failure of a vote go
    // to all seats.
    seat->votingAccept(subject);
    onVotingAccept(subject, seat);
    BV_GAME_VIEW(votingAccept(subject, seat));
}

void BVMGame::votingSuccessful(const std::string& subject)
{
    for (auto& s : m_places)
        s->votingSuccessful(subject);
    onVotingSuccessful(subject);
    BV_GAME_VIEW(votingSuccessful(subject));
}

void BVMGame::votingFailed(const std::string& subject)
{
    for (auto& s : m_places)
        s->votingFailed(subject);
    onVotingFailed(subject);
    BV_GAME_VIEW(votingFailed(subject));
}

void BVMGame::saveRecoverData(const BVErrorPtr& error, int32_t sid)
{
    // Saving concerns the game's own code only, so unlike loading it touches neither seats nor
    // view.
    onSaveRecoverData(error, sid);
}

void BVMGame::loadRecoverData(const BVErrorPtr& error, const BVDataPtr& data, bool immediate)
{
    // The seats restore themselves before the hook runs, so game code can build on their recovered
    // state. The error is passed to the hook only.
    for (auto& s : m_places)
        s->loadRecoverData(data, immediate);
    onLoadRecoverData(error, data, immediate);
    BV_GAME_VIEW(loadRecoverData(data, immediate));
}

void BVMGame::random(const BVErrorPtr& error, const std::string& data)
{
    onRandom(error, data);
}

void BVMGame::shuffle(const BVErrorPtr& error, const std::string& data)
{
    onShuffle(error, data);
}

#undef BV_GAME_VIEW

// ---- Quality query

void BVMGame::serialize(const std::string& turn, const std::string& path)
{
    // The answer may come after the model is gone. The callback holds it weakly, so a pending
    // request does not keep it alive and a late answer is dropped.
    std::weak_ptr<BVObject> weak = weak_from_this();
    IBVGameHost::current()->httpSendJson(path, turn, [weak](const std::string& body) {
        if (auto self = std::dynamic_pointer_cast<BVMGame>(weak.lock()))
            self->onQualities(body);
    });
}

void BVMGame::onQualities(const std::string& answer)
{
    logWrn(answer);
    // With exceptions switched off, malformed text gives a discarded value, which the next test
    // catches together with a missing or wrongly typed list.
    auto json = nlohmann::json::parse(answer, nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains("qualities") || !json["qualities"].is_array()) {
        logErr("qualities: the answer is not an object with a \"qualities\" list");
        return;
    }
    std::string best;
    double bestValue = 0.0;
    for (const auto& entry : json["qualities"]) {
        if (!entry.is_object() || !entry.contains("context") || !entry["context"].is_string() ||
            !entry.contains("qvalue") || !entry["qvalue"].is_number()) {
            logErr("qualities: an entry without a text \"context\" and a number \"qvalue\" is skipped");
            // One bad entry does not spoil the answer; the remaining ones still compete.
            continue;
        }
        double value = entry["qvalue"].get<double>();
        // The comparison is strict and starts from 0, so the first of equal values wins and values
        // of 0 or less are never chosen. For 0.2, 0.7, 0.7 the second entry is taken; an empty
        // list leaves the text empty.
        if (value > bestValue) {
            bestValue = value;
            best = entry["context"].get<std::string>();
        }
    }
    // Kept in a member because onSerialize runs later, from an event that does not carry the text.
    m_tenzor = best;
    std::string name = uniqueName() + "/serialize";
    // The event name contains the model's unique name, which keeps the events of several models
    // apart.
    eventSign(name, Common::BVAction::of(&BVMGame::onSerializeEvent));
    eventSchedule(name, 1, kSerializeDelayMs, kSerializeDelayMs);
}

void BVMGame::onSerializeEvent(const Common::BVEventPtr&)
{
    // The handler is signed anew for each answer, so it removes itself here, using the same name
    // that onQualities built.
    eventUnsign(uniqueName() + "/serialize", Common::BVAction::of(&BVMGame::onSerializeEvent));
    onSerialize(m_tenzor);
    // Cleared only after the hook has had the text, so no old choice remains for a later round.
    m_tenzor.clear();
}

} // namespace BV::Game
