/*
 * Runs a durak table for one client: it creates the model and view, starts the deal, passes clock
 * states between clients and checks the results others claim. The model calls back through a raw
 * host pointer, which is cleared whenever the model is replaced or the controller destroyed. The
 * last attacker is saved per table on each state change and put back when table data is read.
 * Finish, miss and snapshot votes are answered by comparing the claim with this client's own model
 * or data.
 */
#include "games/durak/BVADurak.h"
#include "games/durak/BVVDurakView.h"

#include "games/durak/BVDurakRecords.h"
#include "games/durak/BVDurakTable.h"
#include "games/durak/BVMDurak.h"
#include "games/durak/BVMDurakConvention.h"

#include "game/framework/BVGames.h"
#include "game/framework/BVMGameContext.h"
#include "game/framework/BVMGamePlace.h"
#include "game/framework/BVMGameResult.h"
#include "game/framework/BVMGameUser.h"
#include "game/framework/IBVVGame.h"
#include "game/framework/IBVVGamePlace.h"
#include "model/tables/BVMPlace.h"
#include "model/tables/BVMTable.h"
#include "model/users/BVMUser.h"

#include "core/BVRuntime.h"

#include <algorithm>

namespace BV::Game::Durak {

using Convention::BVMDurakConvention;

namespace {
// The last attacker (position) of each table this client is at. The model keeps it from one
// game to the next; a controller made again for the table (a new game window) starts from it
// as the model it replaces would have.
struct Carried {
    // Weak, so remembering an attacker doesn't keep a closed table alive; carriedFor drops the
    // entry once the table is gone.
    std::weak_ptr<Models::BVMTable> table;
    int32_t current = 0;
};
// Per client (a slot of its runtime), so seats of several clients in one process keep apart.
struct CarriedTables {
    std::vector<Carried> all;
};
std::vector<Carried>& carried()
{
    return ::BV::Common::BVRuntime::current().slotOr<CarriedTables>([] { return std::make_shared<CarriedTables>(); })->all;
}
// Null when nothing has been saved for the table yet. The result points into the vector, so it
// must not be kept across a later push_back or another lookup, either of which can move the
// entries.
Carried* carriedFor(const Models::BVMTable* table)
{
    auto& all = carried();
    all.erase(std::remove_if(all.begin(), all.end(), [](const Carried& c) { return c.table.expired(); }), all.end());
    for (auto& c : all)
        if (c.table.lock().get() == table)
            return &c;
    return nullptr;
}
} // namespace

BVADurak::BVADurak() : BVGameDistributedOf("BVADurak") {}

void BVADurak::registerController()
{
    BVGames::registerController(kClassName, [] { return std::make_shared<BVADurak>(); });
}

std::shared_ptr<BVMDurak> BVADurak::durak() const
{
    return std::dynamic_pointer_cast<BVMDurak>(m_model);
}

// ---- Life cycle

bool BVADurak::onCreate()
{
    // The first attacker of the next game follows from the last one: a model made again for
    // the same table keeps it.
    std::optional<int32_t> current;
    if (auto old = durak())
        current = old->table().m_current;
    // The old model may still be held elsewhere, so it's cut off from this controller before the
    // new model takes over.
    if (auto old = durak())
        old->m_host = nullptr;
    auto model = std::make_shared<BVMDurak>();
    model->m_host = this;
    BVVDurakView::registerTemplate();
    buildModelAndView(model);
    // The optional tells "no earlier model" apart from an attacker at position 0, which is a valid
    // value to carry over.
    if (current)
        model->currentSet(*current);
    return BVGameDistributedBase::onCreate();
}

// The host pointer is raw and the model is shared, so a model that outlives the controller would
// otherwise call into freed memory.
void BVADurak::onDestroy()
{
    if (auto model = durak())
        model->m_host = nullptr;
    BVGameDistributedBase::onDestroy();
}

// Turns a seat id into the table's place object. Null when there is no model, no such seat or no
// place on it; the clock methods then do nothing.
BVMPlacePtr BVADurak::tablePlace(int32_t placeId) const
{
    auto seat = m_model ? m_model->placeById(placeId) : nullptr;
    return seat ? seat->m_place : nullptr;
}

void BVADurak::onEnterAsPlayer(const BVErrorPtr&, const BVMTablePtr& table, const BVDataPtr&)
{
    m_table = table;
}

void BVADurak::onEnterAsWatcher(const BVErrorPtr&, const BVMTablePtr& table, const BVDataPtr&)
{
    m_table = table;
}

// The state is stored even when there is no table or model yet; only the saving of the attacker
// needs both. An existing entry is updated in place, so a table has a single entry.
void BVADurak::setGameState(int32_t state)
{
    m_state = state;
    auto table = m_table.lock();
    auto model = durak();
    if (!table || !model)
        return;
    if (auto c = carriedFor(table.get()))
        c->current = model->table().m_current;
    else
        carried().push_back({table, model->table().m_current});
}

void BVADurak::onAnalyseTableData(const BVDataPtr& data)
{
    // A stored game, when the table data carries one, sets the attacker again below.
    auto table = m_table.lock();
    // The lookup runs only when both the table and the model exist. It comes before the base call
    // so that data read there has the last word.
    if (auto c = table && durak() ? carriedFor(table.get()) : nullptr)
        durak()->currentSet(c->current);
    BVGameDistributedBase::onAnalyseTableData(data);
    auto model = durak();
    auto options = std::dynamic_pointer_cast<BVMDurakConvention>(m_convention);
    if (!model || !options)
        return;
    model->applyOptions(*options);
    for (int32_t i = 0; i < model->placeCount(); ++i) {
        auto seat = model->placeAt(i);
        if (!seat || !seat->m_place)
            continue;
        // The place's own limits and its running timers are both set from the convention, so a
        // full turn means the same to the model and the clocks.
        seat->m_place->m_turnTime = options->m_timeTurn;
        seat->m_place->m_gameTime = options->m_timeGame;
        seat->m_place->setUpCurrentTurnTimerAndGameTimer(options->m_timeTurn, options->m_timeGame);
        gameSetUpTurnTimerAndGameTimer(options->m_timeTurn, options->m_timeGame, seat->m_place);
        if (auto view = seat->view())
            view->update();
    }
}

// ---- The deal

void BVADurak::onGameBegin(const BVErrorPtr& error, const BVDataPtr&)
{
    if (isError(error))
        return;
    // The guard in gameSendMiss holds for one game, so it's released here for the next.
    m_missSent = false;
    // The client at place 1 shuffles straight away; the other places hand doShuffle to the
    // "shuffle" vote instead.
    if (m_myPlace == 1) {
        doShuffle();
        return;
    }
    chainVote("shuffle", &BVADurak::doShuffle);
}

void BVADurak::doShuffle()
{
    // In state 2 the game is already running, so a shuffle that comes through the vote late must
    // not deal again.
    if (m_state == 2)
        return;
    auto options = std::dynamic_pointer_cast<BVMDurakConvention>(m_convention);
    // Without a convention of the durak type, deck option 1 is used. The option is not a card
    // count; deckSizeOf turns it into one.
    const int32_t deck = options ? options->m_deck : 1;
    gameShuffle(BVDurakTable::deckSizeOf(deck));
}

// ---- Clocks

void BVADurak::gameStartTimerForPlace(int32_t placeId)
{
    if (auto place = tablePlace(placeId))
        BVGameDistributedBase::gameStartTimerForPlace(place);
}

void BVADurak::gameStopTimerForPlace(int32_t placeId)
{
    if (auto place = tablePlace(placeId))
        BVGameDistributedBase::gameStopTimerForPlace(place);
}

// Handles the two clock messages and ignores other names. Both are dealt with here by side effect,
// so null is returned in every case.
BVMGameContextPtr BVADurak::onReceive(const BVErrorPtr& error, const BVDataPtr& data)
{
    if (isError(error) || !data)
        return nullptr;
    if (data->isName("TimerAsk"))
        answerTimerAsk(data);
    else if (data->isName("TimerSet"))
        applyTimerSet(data);
    return nullptr;
}

// Answers another client's request for the clocks. The client's own request is skipped, as are
// requests before state 2 and those reaching a client that is not playing.
void BVADurak::answerTimerAsk(const BVDataPtr& data)
{
    if (data->attrInt("id") == m_myId || m_state <= 1 || m_joinType != playerType || !m_model)
        return;
    const int32_t fullTurn = m_convention ? m_convention->m_timeTurn : 0;
    auto set = BVData::bvData("TimerSet");
    for (int32_t i = 0; i < m_model->placeCount(); ++i) {
        auto seat = m_model->placeAt(i);
        if (!seat || !seat->m_place)
            continue;
        const bool running = gameIsTimerRunningForPlace(seat->m_place);
        const int32_t left = gameCurrentTurnTimeForPlace(seat->m_place);
        auto timer = set->nodeAdd(BVData::bvData("timer"));
        timer->attrAdd("place", seat->id());
        timer->attrAdd("gt", gameCurrentGameTimeForPlace(seat->m_place));
        // A running clock sends what is left, with anything below 1 sent as 0; a stopped one sends
        // the full turn. With a turn of 30, a running seat with 12 left sends 12, one at -1 sends
        // 0 and a stopped seat sends 30.
        timer->attrAdd("tt", running ? (left >= 1 ? left : 0) : fullTurn);
        timer->attrAdd("state", running ? 1 : 0);
    }
    BVGameDistributedBase::gameSendAll(set);
}

// Takes over the clocks and seat lights from another client's answer. The lights depend on this
// client's own table as well as the message, so it's applied only while the game runs in state 2.
void BVADurak::applyTimerSet(const BVDataPtr& data)
{
    auto model = durak();
    if (m_state != 2 || !model)
        return;
    const auto& table = model->table();
    for (int32_t i = 0; i < data->nodeCount(); ++i) {
        auto timer = data->node(i);
        if (!timer || !timer->isName("timer"))
            continue;
        auto seat = model->placeById(timer->attrInt("place"));
        if (!seat) {
            logErr("TimerSet: no seat " + timer->attrStr("place").value_or(""));
            continue;
        }
        // Seat ids start at 1 and table positions at 0: place 3 in the message is m_seats[2], and
        // that 2 is compared with m_next.
        const int32_t position = seat->id() - 1;
        // A game score above 0 marks a seat that has gone out. It's tested before the sent state,
        // so such a seat's clock is stopped even if the message says it runs.
        if (position < kMaxSeats && table.m_seats[position].scoreGame > 0) {
            seat->m_state = seat->isOccupy() ? BVMGamePlaceStateMiss : BVMGamePlaceStateMissEmpty;
            gameStopTimerForPlace(seat->id());
        } else if (timer->attrInt("state") < 1) {
            seat->m_light = BVMGamePlaceLightGreen;
            // With its clock stopped, the seat at m_next shines: red when m_takes is set, yellow
            // otherwise. Other stopped seats just turn green.
            if (position == table.m_next) {
                seat->m_state = BVMGamePlaceStateShine;
                seat->m_light = table.m_takes != 0 ? BVMGamePlaceLightRed : BVMGamePlaceLightYellow;
            }
            gameStopTimerForPlace(seat->id());
        } else {
            seat->m_state = BVMGamePlaceStateActive;
            seat->m_light = position == table.m_next ? BVMGamePlaceLightYellow : BVMGamePlaceLightGreen;
            gameStartTimerForPlace(seat->id());
        }
        // The received times are written after the clock was started or stopped, so they are the
        // last values set. A seat that has gone out is left without them.
        if (!(position < kMaxSeats && table.m_seats[position].scoreGame > 0) && seat->m_place)
            gameSetUpCurrentTurnTimerAndGameTimer(timer->attrInt("tt"), timer->attrInt("gt"), seat->m_place);
        if (auto view = seat->view())
            view->update();
    }
}

// ---- Snapshots and votes

void BVADurak::onLoadRecoverData(const BVErrorPtr& error, const BVDataPtr& data)
{
    // An error, missing data and data without a stored game all end up as null here, and the
    // current state is then left alone.
    auto stored = !isError(error) && data ? data->node("RecoverData") : nullptr;
    if (!stored)
        return;
    m_state = stored->attrInt("state");
    if (m_state < 2)
        return;
    // A seat stored as gone out left by a miss vote only when it went out while the game ran
    // on at a table without teams: the pass that ends the game sends none, nor does team play,
    // so the server still asks that seat the end vote, and the flag this client already has
    // stays.
    if (m_state != 2 || stored->attrInt("team") != 0)
        return;
    for (int32_t i = 0; i < stored->nodeCount(); ++i) {
        auto player = stored->node(i);
        // Only this client's own entry counts. The test against 0 keeps an entry without a place
        // number from matching a client that has no place itself.
        if (player && player->isName("player") && player->attrInt("place") != 0 &&
            player->attrInt("place") == m_myPlace)
            m_misser = player->attrInt("misser") != 0;
    }
}

bool BVADurak::onIsResponsible()
{
    auto model = durak();
    return model && m_myPlace == model->current();
}

void BVADurak::gameSendMiss(int32_t placeId)
{
    // Once per game: the passes after mine would otherwise ask again while my vote runs.
    if (m_missSent || m_misser)
        return;
    // Set before the base call, so a second request arriving while the first is being sent is
    // already turned away.
    m_missSent = true;
    BVGameDistributedBase::gameSendMiss(placeId);
}

// An empty result means the user has no seat here, which the vote checks must tell apart from a
// seated user whose win is 0.
std::optional<int32_t> BVADurak::winForUser(int32_t uid) const
{
    auto seat = m_model ? m_model->placeByUserId(uid) : nullptr;
    if (!seat)
        return std::nullopt;
    return m_model->getWinForPlace(seat);
}

// Agrees to end the game only in state 5 and only if each listed user's win equals the one this
// client's model gives. The responsibles' voting is closed first, whatever the answer turns out to
// be.
bool BVADurak::onVerifyFinishRequest(const BVDataPtr& data)
{
    if (m_responsibles)
        m_responsibles->closeVoting();
    if (m_state != 5) {
        logMsg("Game is not yet over");
        return false;
    }
    if (!data)
        return false;
    for (int32_t i = 0; i < data->nodeCount(); ++i) {
        auto user = data->node(i);
        if (!user || !user->isName("user"))
            continue;
        const int32_t uid = user->attrInt("id");
        const auto mine = winForUser(uid);
        const int32_t claimed = user->attrInt("win");
        // One mismatch refuses the whole request: if a user claims 10 and the model here gives 0,
        // the remaining users are not looked at.
        if (!mine || *mine != claimed) {
            m_model->printPlacesAndUserIds();
            logMsg("User " + std::to_string(uid) + " wants " + std::to_string(claimed) + " instead of " +
                   (mine ? std::to_string(*mine) : std::string("no seat")));
            return false;
        }
    }
    return true;
}

bool BVADurak::onVerifyMissRequest(const BVDataPtr& data)
{
    // The request may be the user node itself or a node that contains it.
    auto user = data ? (data->isName("user") ? data : data->node("user")) : nullptr;
    if (!user)
        return false;
    // The seat serves only the log line, where 0 stands for a user with no seat; the decision
    // rests on the win alone.
    auto seat = m_model ? m_model->placeByUserId(user->attrInt("id")) : nullptr;
    const auto mine = winForUser(user->attrInt("id"));
    const int32_t claimed = user->attrInt("win");
    if (mine && *mine == claimed)
        return true;
    logMsg("EPIC VOTING FAIL !!!!! The guy " + std::to_string(seat ? seat->id() : 0) + " wants " +
           std::to_string(claimed) + " instead of " + (mine ? std::to_string(*mine) : std::string("no seat")));
    return false;
}

// Compares two snapshots, each either a RecoverData node or a wrapper around one. If either is
// absent the answer is false, so two missing snapshots do not count as equal.
bool BVADurak::onVerifyData(const BVDataPtr& newdata, const BVDataPtr& olddata)
{
    auto mine = newdata ? (newdata->isName("RecoverData") ? newdata : newdata->node("RecoverData")) : nullptr;
    auto stored = olddata ? (olddata->isName("RecoverData") ? olddata : olddata->node("RecoverData")) : nullptr;
    const bool same = mine && stored && BVDurakRecords::sameRecoverData(*mine, *stored);
    logMsg(std::string("onVerifyData") + (same ? "True" : "False") + " " + (newdata ? newdata->toString() : "") +
           " - " + (olddata ? olddata->toString() : ""));
    return same;
}

void BVADurak::onVotingSuccessful(const std::string& subject)
{
    BVGameDistributedBase::onVotingSuccessful(subject);
    // Checked after the base class has handled the vote. With m_missTry set, the standings so far
    // go to the view while the controller carries on.
    if (m_missTry)
        onIntermediate();
}

void BVADurak::onIntermediate()
{
    auto results = makeResultsData(true);
    if (!results || !m_model)
        return;
    auto result = std::make_shared<BVMGameResult>();
    for (int32_t i = 0; i < results->nodeCount(); ++i) {
        auto user = results->node(i);
        if (!user || !user->isName("user"))
            continue;
        auto seat = m_model->placeByUserId(user->attrInt("id"));
        // A user whose seat can't be found is still added, with a null user, so that the win stays
        // in the result.
        result->add(seat && seat->m_user ? seat->m_user->m_user : nullptr, user->attrInt("win"), 0, 0, "", "");
    }
    if (m_view)
        m_view->gameEndIntermediate(result);
}

} // namespace BV::Game::Durak
