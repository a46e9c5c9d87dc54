/*
 * Keeps a seat's state, light, scores and user in step with its game's events and passes each
 * event on to a view it holds weakly. Apart from an early view call in playerLeave() and
 * gameEnd(), an event changes the seat's own fields, then runs a virtual hook, then calls the view
 * if it is still alive, so the view sees what the hook did. Resting states come from m_user and
 * canEnter(), which needs m_game: an unoccupied seat with no game linked rests as Empty, not
 * EmptyJoin. timerUpdate() turns the table place's running flag into the Active state that
 * isTurn() reads.
 */
#include "game/framework/BVMGamePlace.h"

#include "game/framework/BVGameClear.h"
#include "game/framework/BVMGame.h"
#include "game/framework/BVMGameUser.h"
#include "game/framework/IBVVGamePlace.h"
#include "model/tables/BVMPlace.h"
#include "model/users/BVMUser.h"

namespace BV::Game {

BVMGamePlace::BVMGamePlace(const char* className) : BVMGameObject(className) {}

BVMGamePlace::BVMGamePlace(int32_t id, const BVMPlacePtr& place, const BVMUserPtr& user, const char* className)
    : BVMGameObject(className)
{
    // An id of 0 or less is not stored, and the place's own id wins over the argument: id 3 with a
    // place of id 5 makes seat 5.
    if (id > 0)
        setId(id);
    if (place) {
        m_place = place;
        setId(place->id());
    }
    if (user) {
        m_user = std::make_shared<BVMGameUser>(user->id());
        m_user->m_place = this;
    }
}

BVMGamePlace::~BVMGamePlace()
{
    // The user holds a raw pointer to its seat and may be shared beyond this object's life, so the
    // pointer is taken back here, but only while it still names this seat and not a later one.
    if (m_user && m_user->m_place == this)
        m_user->m_place = nullptr;
}

void BVMGamePlace::setView(const IBVVGamePlacePtr& view)
{
    if (view) {
        auto me = std::static_pointer_cast<BVMGamePlace>(self());
        // A view that already shows this seat is not bound again. A null view skips the binding
        // and goes straight to onSetView(), which drops the link.
        if (view->model() != me)
            view->setModel(me);
    }
    onSetView(view);
}

void BVMGamePlace::onSetView(const IBVVGamePlacePtr& view)
{
    // The link is weak: something else must own the view, and view() returns null once that owner
    // lets go.
    m_view = view;
}

void BVMGamePlace::setPlace(const BVMPlacePtr& place)
{
    m_place = place;
    // A null place unlinks the old one but keeps the last id.
    if (place)
        setId(place->id());
}

void BVMGamePlace::setUser(const BVMGameUserPtr& user)
{
    m_user = user;
}

int32_t BVMGamePlace::gameId() const
{
    return m_game ? m_game->gameId() : 0;
}

void BVMGamePlace::setState(BVMGamePlaceState state)
{
    m_state = state;
    if (auto v = view())
        v->update();
}

void BVMGamePlace::setLight(BVMGamePlaceLight light)
{
    m_light = light;
    if (auto v = view())
        v->update();
}

void BVMGamePlace::setScoreGame(int32_t score)
{
    m_scoreGame = score;
    if (auto v = view())
        v->setScoreGame(score);
}

void BVMGamePlace::setScoreRound(int32_t score)
{
    m_scoreRound = score;
    if (auto v = view())
        v->setScoreRound(score);
}

bool BVMGamePlace::isOccupy() const
{
    return m_place && m_user;
}

bool BVMGamePlace::isMyPlace() const
{
    return m_place && m_place->isMyPlace();
}

bool BVMGamePlace::canEnter() const
{
    return m_game && m_game->canEnter() && !m_user;
}

int32_t BVMGamePlace::turnTime() const
{
    if (!m_place)
        return 0;
    // The condition is the whole && test, so a seat without a game reads the full time, as does
    // one between rounds.
    return m_game && m_game->isRoundRun() ? m_place->currentTurnTime() : m_place->m_turnTime;
}

int32_t BVMGamePlace::gameTime() const
{
    if (!m_place)
        return 0;
    return m_game && m_game->isRoundRun() ? m_place->currentGameTime() : m_place->m_gameTime;
}

int32_t BVMGamePlace::initialTurnTime() const
{
    return m_place ? m_place->m_turnTime : 0;
}

int32_t BVMGamePlace::initialGameTime() const
{
    return m_place ? m_place->m_gameTime : 0;
}

BVMGamePlaceState BVMGamePlace::restingState() const
{
    if (m_user)
        return BVMGamePlaceStateOccupy;
    return canEnter() ? BVMGamePlaceStateEmptyJoin : BVMGamePlaceStateEmpty;
}

// ---- Life cycle

bool BVMGamePlace::create()
{
    if (m_user)
        m_user->onCreate();
    // Set before the hook, so that onCreate() can replace the resting state and the view is
    // created with the final one.
    m_state = restingState();
    bool created = onCreate();
    if (auto v = view())
        v->create();
    return created;
}

void BVMGamePlace::destroy()
{
    // The hook runs first, while the user, the view and the game are still linked. The local copy
    // below keeps the user alive through its own destroy(), even if that call leads to m_user
    // being reset.
    onDestroy();
    if (auto user = m_user) {
        user->destroy();
        m_user.reset();
    }
    if (auto v = view())
        v->destroy();
    eventUnsignAll();
    eventUnscheduleAll();
    // Goes through the virtual hook rather than resetting m_view, so a subclass that overrides
    // onSetView() also learns that the view is gone.
    onSetView(nullptr);
    m_game = nullptr;
}

void BVMGamePlace::clear()
{
    // The action has to be the same one that clear(delay) passes, as it is what ties an immediate
    // clear to a scheduled one.
    detail::clearCancel(*this, Common::BVAction::of(&BVMGamePlace::onClearEvent));
    onClear();
}

void BVMGamePlace::clear(double delay)
{
    detail::clearLater(*this, Common::BVAction::of(&BVMGamePlace::onClearEvent), delay);
}

void BVMGamePlace::onClearEvent(const Common::BVEventPtr&)
{
    // A delayed clear arrives here and passes through the overridable onClearSchedule() to
    // clear(), which ends in onClear().
    onClearSchedule();
}

void BVMGamePlace::onClearSchedule()
{
    clear();
}

void BVMGamePlace::timerUpdate()
{
    // Overwrites whatever state the seat had, Occupy and Miss included: Active while the place's
    // clock runs, Light otherwise or without a place.
    m_state = m_place && m_place->m_running ? BVMGamePlaceStateActive : BVMGamePlaceStateLight;
    onTimerUpdate();
    // The default hook has already refreshed the view through setLight(); this call covers an
    // override that leaves the light alone.
    if (auto v = view())
        v->update();
}

void BVMGamePlace::onTimerUpdate()
{
    setLight(m_place && m_place->m_running ? BVMGamePlaceLightGreen : BVMGamePlaceLightWhite);
}

// ---- Seat events: own step, hook, view

#define BV_SEAT_EVENT(hook, viewCall)                                                                          \
    hook;                                                                                                            \
    if (auto v = view())                                                                                             \
        v->viewCall;                                                                                                 \
    (void)0

// The macro expands to several statements, so it must stand in a braced body and never as the lone
// branch of an if. The view is looked up after the hook, so a view the hook has just set gets the
// call.
void BVMGamePlace::enterAsCreator() { BV_SEAT_EVENT(onEnterAsCreator(), enterAsCreator()); }
void BVMGamePlace::leaveAsCreator() { BV_SEAT_EVENT(onLeaveAsCreator(), leaveAsCreator()); }
void BVMGamePlace::enterAsWaiter() { BV_SEAT_EVENT(onEnterAsWaiter(), enterAsWaiter()); }
void BVMGamePlace::leaveAsWaiter() { BV_SEAT_EVENT(onLeaveAsWaiter(), leaveAsWaiter()); }
void BVMGamePlace::enterAsPlayer() { BV_SEAT_EVENT(onEnterAsPlayer(), enterAsPlayer()); }
void BVMGamePlace::leaveAsPlayer() { BV_SEAT_EVENT(onLeaveAsPlayer(), leaveAsPlayer()); }
void BVMGamePlace::enterAsWatcher() { BV_SEAT_EVENT(onEnterAsWatcher(), enterAsWatcher()); }
void BVMGamePlace::leaveAsWatcher() { BV_SEAT_EVENT(onLeaveAsWatcher(), leaveAsWatcher()); }

void BVMGamePlace::playerEnter(const BVMGameUserPtr& user)
{
    // The same user entering again is not destroyed and relinked; only the state, hook and view
    // steps run.
    if (user && user != m_user) {
        if (auto old = m_user) {
            logErr("seat " + std::to_string(id()) + " already holds user " + std::to_string(old->id()) +
                   "; the new user replaces it");
            old->destroy();
            m_user.reset();
        }
        m_user = user;
        user->m_place = this;
    }
    m_state = BVMGamePlaceStateOccupy;
    BV_SEAT_EVENT(onPlayerEnter(user), playerEnter());
}

void BVMGamePlace::playerLeave(const BVMGameUserPtr& user)
{
    // The view gets this call while m_user is still set, its last chance to read who is leaving.
    if (auto v = view())
        v->playerLeaveBefore();
    if (auto current = m_user) {
        current->destroy();
        m_user.reset();
    }
    // Must follow the reset of m_user, because canEnter() is false while the seat holds a user.
    m_state = canEnter() ? BVMGamePlaceStateEmptyJoin : BVMGamePlaceStateEmpty;
    m_light = BVMGamePlaceLightWhite;
    BV_SEAT_EVENT(onPlayerLeave(user), playerLeave());
}

void BVMGamePlace::gameBeginOffer()
{
    m_state = BVMGamePlaceStateOccupyVote;
    BV_SEAT_EVENT(onGameBeginOffer(), gameBeginOffer());
}

void BVMGamePlace::gameBeginVote(bool vote)
{
    // Only a yes changes the display; after a no the seat keeps the state that gameBeginOffer()
    // gave it.
    if (vote) {
        m_state = BVMGamePlaceStateShine;
        m_light = BVMGamePlaceLightGreen;
    }
    BV_SEAT_EVENT(onGameBeginVote(vote), gameBeginVote(vote));
}

void BVMGamePlace::gameBegin(bool begin)
{
    // The offer and vote display ends here whether or not the game begins, so begin matters only
    // to the hook and the view.
    m_state = restingState();
    m_light = BVMGamePlaceLightWhite;
    BV_SEAT_EVENT(onGameBegin(begin), gameBegin(begin));
}

void BVMGamePlace::gameEnd()
{
    m_state = restingState();
    // Redraws the resting state before the hook runs; the view's gameEnd() follows after it.
    if (auto v = view())
        v->update();
    BV_SEAT_EVENT(onGameEnd(), gameEnd());
}

void BVMGamePlace::roundBeginOffer()
{
    // A seat marked Miss keeps that mark through the round's offer, vote and begin. gameBegin(),
    // gameEnd() and timerUpdate() have no such guard and replace it.
    if (m_state != BVMGamePlaceStateMiss)
        m_state = BVMGamePlaceStateOccupyVote;
    BV_SEAT_EVENT(onRoundBeginOffer(), roundBeginOffer());
}

void BVMGamePlace::roundBeginVote(bool vote)
{
    if (m_state != BVMGamePlaceStateMiss) {
        m_state = BVMGamePlaceStateShine;
        m_light = BVMGamePlaceLightGreen;
    }
    BV_SEAT_EVENT(onRoundBeginVote(vote), roundBeginVote(vote));
}

void BVMGamePlace::roundBegin(bool begin)
{
    if (m_state != BVMGamePlaceStateMiss)
        m_state = BVMGamePlaceStateOccupy;
    BV_SEAT_EVENT(onRoundBegin(begin), roundBegin(begin));
}

// From here on the events have no step of their own: state, light and scores stay as they are
// unless a hook changes them.
void BVMGamePlace::roundEnd() { BV_SEAT_EVENT(onRoundEnd(), roundEnd()); }
void BVMGamePlace::surrenderOffer() { BV_SEAT_EVENT(onSurrenderOffer(), surrenderOffer()); }
void BVMGamePlace::surrenderVote(bool vote) { BV_SEAT_EVENT(onSurrenderVote(vote), surrenderVote(vote)); }
void BVMGamePlace::surrender(bool s) { BV_SEAT_EVENT(onSurrender(s), surrender(s)); }
void BVMGamePlace::drawOffer() { BV_SEAT_EVENT(onDrawOffer(), drawOffer()); }
void BVMGamePlace::drawVote(bool vote) { BV_SEAT_EVENT(onDrawVote(vote), drawVote(vote)); }
void BVMGamePlace::draw(bool d) { BV_SEAT_EVENT(onDraw(d), draw(d)); }
void BVMGamePlace::turnOffer() { BV_SEAT_EVENT(onTurnOffer(), turnOffer()); }
void BVMGamePlace::turnOffer(const BVMGamePlacePtr& place) { BV_SEAT_EVENT(onTurnOffer(place), turnOffer(place)); }
void BVMGamePlace::turnOffers(const BVMGamePlaces& places)
{
    BV_SEAT_EVENT(onTurnOffers(places), turnOffers(places));
}
void BVMGamePlace::turnMake(bool make) { BV_SEAT_EVENT(onTurnMake(make), turnMake(make)); }
void BVMGamePlace::turnMake(bool make, const BVMGamePlacePtr& place)
{
    BV_SEAT_EVENT(onTurnMake(make, place), turnMake(make, place));
}
void BVMGamePlace::receive(const BVDataPtr& data) { BV_SEAT_EVENT(onReceive(data), receive(data)); }
void BVMGamePlace::turnTimeIsUpForPlace() { BV_SEAT_EVENT(onTurnTimeIsUpForPlace(), turnTimeIsUpForPlace()); }
void BVMGamePlace::gameTimeIsUpForPlace() { BV_SEAT_EVENT(onGameTimeIsUpForPlace(), gameTimeIsUpForPlace()); }
void BVMGamePlace::votingStarted(const std::string& s) { BV_SEAT_EVENT(onVotingStarted(s), votingStarted(s)); }
void BVMGamePlace::votingAccept(const std::string& s) { BV_SEAT_EVENT(onVotingAccept(s), votingAccept(s)); }
void BVMGamePlace::votingSuccessful(const std::string& s)
{
    BV_SEAT_EVENT(onVotingSuccessful(s), votingSuccessful(s));
}
void BVMGamePlace::votingFailed(const std::string& s) { BV_SEAT_EVENT(onVotingFailed(s), votingFailed(s)); }
// The hook comes first, so a subclass can restore its fields before the view gets the same data.
void BVMGamePlace::loadRecoverData(const BVDataPtr& data, bool immediate)
{
    BV_SEAT_EVENT(onLoadRecoverData(data, immediate), loadRecoverData(data, immediate));
}

#undef BV_SEAT_EVENT

} // namespace BV::Game
