/*
 * Draws one seat at the table and keeps it in step with its seat model, which it holds weakly.
 * Waking builds the clocks, glows, base and score boxes from templates, creation wires up the user
 * badge, and the start begins the periodic refresh and shows whoever already sits there. Later
 * calls about games and rounds redraw through update(), adjust what that redraw leaves where
 * needed, then call the matching hook. update() draws nothing before the start or without a model.
 * My own seat adds action buttons that pass their presses on to the table view.
 */
#include "game/views/BVVGamePlace.h"

#include "game/views/BVVGame.h"
#include "game/views/BVVGameUser.h"

#include "game/framework/BVMGame.h"
#include "game/framework/BVMGamePlace.h"
#include "game/framework/BVMGameUser.h"
#include "game/framework/IBVGameHost.h"

#include "model/tables/BVMPlace.h"
#include "model/users/BVMUser.h"
#include "ui/media/sound/ISounds.h"

#include "core/BVEvent.h"

namespace BV::Game {

using Platform::BVNodePtr;
using Platform::BVTemplatePtr;

namespace {

// Hangs the built node under the given parent and returns its T, looked for on the root first and
// then among the descendants. A missing template, parent or build result gives null, so a seat can
// do without a part and callers must test what they get.
template <class T>
std::shared_ptr<T> instantiateUnder(const BVTemplatePtr& tmpl, const BVNodePtr& place)
{
    if (!tmpl || !place)
        return nullptr;
    auto n = tmpl->build();
    if (!n)
        return nullptr;
    place->addChild(n);
    auto t = n->component<T>();
    return t ? t : n->componentInChildren<T>(true);
}

void showNode(const BVNodePtr& n, bool on)
{
    if (n)
        n->setActive(on);
}

// Switches the whole node that carries the component, not the component alone. A null component or
// one without a node is ignored, which lets callers pass optional parts unchecked.
template <class C>
void showComponent(const std::shared_ptr<C>& c, bool on)
{
    if (auto n = c ? c->node() : nullptr)
        n->setActive(on);
}

} // namespace

// Returns null when the template or node is missing or the built tree holds no seat view; the key
// is stored only on success.
std::shared_ptr<BVVGamePlace> BVVGamePlace::place(const BVTemplatePtr& tmpl, const BVNodePtr& game,
                                                  const std::string& key)
{
    auto seat = instantiateUnder<BVVGamePlace>(tmpl, game);
    if (seat)
        seat->m_align = key;
    return seat;
}

// ---- Life cycle

void BVVGamePlace::onAwake()
{
    BVVGameObject::onAwake();
    // Each clock is optional: without its template or parent node the pointer is null, and
    // update() and onTimer() skip it.
    m_timerTurn = instantiateUnder<BVVGamePlaceTimer>(placeTimerTurnTemplate, placeTimerTurnPlace);
    m_timerGame = instantiateUnder<BVVGamePlaceTimer>(placeTimerGameTemplate, placeTimerGamePlace);
    m_timerSingle = instantiateUnder<BVVGamePlaceTimer>(placeTimerSingleTemplate, placeTimerSinglePlace);
    m_isShine = false;
    if (placeShineTemplate) {
        // The flag follows the template, not the glows actually built, so setState() still has to
        // cope with single glows being null.
        m_isShine = true;
        m_shineRed = instantiateUnder<BVVGamePlaceShine>(placeShineTemplate, placeShinePlace);
        m_shineGreen = instantiateUnder<BVVGamePlaceShine>(placeShineTemplate, placeShinePlace);
        m_shineBlue = instantiateUnder<BVVGamePlaceShine>(placeShineTemplate, placeShinePlace);
        m_shineYellow = instantiateUnder<BVVGamePlaceShine>(placeShineTemplate, placeShinePlace);
        m_shineWhite = instantiateUnder<BVVGamePlaceShine>(placeShineTemplate, placeShinePlace);
        if (m_shineRed)
            m_shineRed->setShineRed();
        if (m_shineGreen)
            m_shineGreen->setShineGreen();
        if (m_shineBlue)
            m_shineBlue->setShineBlue();
        if (m_shineYellow)
            m_shineYellow->setShineYellow();
        if (m_shineWhite)
            m_shineWhite->setShineWhite();
    }
    m_placeBase = instantiateUnder<BVVGamePlaceBase>(placeBaseTemplate, placeBasePlace);
    if (placeScoreTemplate) {
        m_score = instantiateUnder<BVVGamePlaceScore>(placeScoreTemplate, placeScorePlace);
        if (m_score) {
            // These share the labels of the score box. Clearing them keeps template text from
            // showing before the first score arrives.
            m_scoreGameLabel = m_score->m_label1;
            m_scoreRoundLabel = m_score->m_label2;
            m_scoreOrderLabel = m_score->m_label3;
            for (auto& l : {m_scoreGameLabel, m_scoreRoundLabel, m_scoreOrderLabel})
                if (l)
                    l->setText("");
        }
    }
}

void BVVGamePlace::onCreate()
{
    BVVGameObject::onCreate();
    if (m_placeBase && m_placeBase->m_user) {
        // The badge gets its link to this seat and its final nick label before create() runs, so
        // create() already finds both in place.
        m_placeBase->m_user->m_place = this;
        // The badge's own label is destroyed and its pointer cleared, so nothing goes on using the
        // dead node. If the badge has no label, the flag has no effect and an override label is
        // still installed.
        if (m_nickControlledByPlace && m_placeBase->m_user->m_nick) {
            if (auto n = m_placeBase->m_user->m_nick->node())
                n->destroy();
            m_placeBase->m_user->m_nick = nullptr;
        } else if (m_overrideNick) {
            m_placeBase->m_user->m_nick = m_overrideNick;
        }
        m_placeBase->m_user->create();
    }
}

void BVVGamePlace::onStart()
{
    BVVGameObject::onStart();
    auto n = node();
    // The unique id keeps the event name distinct between seats whose nodes share a name. Signing
    // and scheduling must use the same string, or the ticks would not reach onTimer().
    std::string name = "BVVGamePlaceUpdate" + (n ? n->name() : std::string()) + std::to_string(uniqueId());
    eventSign(name, &BVVGamePlace::onTimer);
    eventSchedule(name, 0, refreshMs, refreshMs);
    if (m_placeBase && m_placeBase->m_joinButton) {
        // The join button stays hidden and dead until update() finds the seat empty and the view
        // in spectator mode.
        showComponent(m_placeBase->m_joinButton, false);
        showNode(m_placeBase->m_joinNoButton, false);
        m_placeBase->m_joinButton->setInteractable(false);
        auto token = this->token();
        // The handler keeps a raw this, so it tests the token first and drops a click that comes
        // after the token has expired.
        m_placeBase->m_joinButton->onClick.add([token, this] {
            if (!token.expired())
                join();
        });
    }
    // A user may have sat down before the view started, when update() still returned early, so the
    // entry is played now. Otherwise the badge is reset and the empty seat drawn.
    auto m = model();
    if (m && m->m_user)
        playerEnter();
    else {
        if (m_placeBase && m_placeBase->m_user)
            m_placeBase->m_user->reset();
        update();
    }
}

void BVVGamePlace::onSetModel(const BVMGamePlacePtr& model)
{
    m_model = model;
    // Runs only if the model does not point here yet. The shared pointer comes from the node's
    // component list because a raw this carries no ownership; without a node the model's view
    // stays as it was.
    if (model && model->view().get() != static_cast<IBVVGamePlace*>(this)) {
        // The model holds its view weakly: the seat view's node owns it.
        auto n = node();
        for (auto& c : n ? n->components() : std::vector<std::shared_ptr<Platform::BVComponent>>{})
            if (c.get() == static_cast<Platform::BVComponent*>(this))
                model->setView(std::dynamic_pointer_cast<IBVVGamePlace>(c));
    }
}

void BVVGamePlace::destroy()
{
    // The hook runs first, while model and parts are still there. Clicks, events and schedules are
    // cut next so that none of them calls into a half-dismantled seat, and the node goes last.
    onDestroy();
    if (m_placeBase && m_placeBase->m_joinButton)
        m_placeBase->m_joinButton->onClick.clear();
    eventUnsignAll();
    eventUnscheduleAll();
    if (auto m = model()) {
        // Another view may have taken over the model by now, so only a link that still points here
        // is cleared.
        if (m->view().get() == static_cast<IBVVGamePlace*>(this))
            m->setView(nullptr);
        onSetModel(nullptr);
    }
    if (m_placeBase && m_placeBase->m_user) {
        m_placeBase->m_user->destroy();
        m_placeBase->m_user = nullptr;
    }
    if (auto n = node()) {
        n->setName("to be destroyed");
        n->setParent(nullptr);
        n->destroy();
    }
}

// ---- Events

void BVVGamePlace::playerEnter()
{
    auto m = model();
    if (m_game && m)
        m_game->playerAdd(m);
    // Lifts any dimming left on the seat; update() below sets the alpha again from the current
    // state.
    if (mainViewCanvasGroup)
        mainViewCanvasGroup->setAlpha(1.0f);
    if (m && m->m_user && m->m_user->m_user) {
        // The seat follows one user at a time. The old subscription must go before the name is
        // overwritten, since the name is needed to unsign it. User id 42 gives
        // "/event/user/post_update/42".
        if (!m_userEvent.empty())
            eventUnsign(m_userEvent, &BVVGamePlace::onUserEventUpdate);
        m_userEvent = "/event/user/post_update/" + std::to_string(m->m_user->m_user->id());
        eventSign(m_userEvent, &BVVGamePlace::onUserEventUpdate);
    }
    // The badge takes its user before update(), which reads the badge's model to decide on the
    // avatar frame.
    if (m_placeBase && m_placeBase->m_user)
        m_placeBase->m_user->setModel(m ? m->m_user : nullptr);
    update();
    onPlayerEnter();
}

void BVVGamePlace::playerLeaveBefore()
{
    // Works from the stored name, not from the model's user, so it does not matter whether that
    // user is still set. Emptying the name makes a second call do nothing.
    if (!m_userEvent.empty()) {
        eventUnsign(m_userEvent, &BVVGamePlace::onUserEventUpdate);
        m_userEvent.clear();
    }
}

void BVVGamePlace::playerLeave()
{
    auto m = model();
    if (m_game && m)
        m_game->playerDel(m->id());
    // The badge is emptied before the redraw, so update() does not work with the user who is
    // leaving.
    if (m_placeBase && m_placeBase->m_user)
        m_placeBase->m_user->setModel(nullptr);
    update();
    onPlayerLeave();
}

void BVVGamePlace::gameBeginOffer()
{
    update();
    onGameBeginOffer();
}

void BVVGamePlace::gameBeginVote(bool vote)
{
    update();
    onGameBeginVote(vote);
}

void BVVGamePlace::gameBegin(bool begin)
{
    update();
    // The order label is left out: only the game and round scores follow the start and end of a
    // game.
    for (auto& l : {m_scoreGameLabel, m_scoreRoundLabel})
        showComponent(l, begin);
    onGameBegin(begin);
}

void BVVGamePlace::gameEnd()
{
    update();
    for (auto& l : {m_scoreGameLabel, m_scoreRoundLabel})
        showComponent(l, false);
    onGameEnd();
    // A warning started by onTimer() could otherwise play on after the game.
    stopTimeoutSound();
}

void BVVGamePlace::roundBeginOffer()
{
    update();
    onRoundBeginOffer();
}

void BVVGamePlace::roundBeginVote(bool vote)
{
    // The redraw must come first, because setState() could undo the glow chosen here. Yellow and
    // white go dark and green shines whatever the value of vote, which only the hook receives. The
    // next update() draws from the model's state again.
    update();
    if (m_shineYellow) {
        m_shineYellow->setStateLight();
        showComponent(m_shineYellow, false);
    }
    if (m_shineWhite)
        showComponent(m_shineWhite, false);
    if (m_shineGreen) {
        m_shineGreen->setStateShine();
        showComponent(m_shineGreen, true);
    }
    onRoundBeginVote(vote);
}

void BVVGamePlace::roundBegin(bool begin)
{
    update();
    onRoundBegin(begin);
}

void BVVGamePlace::roundEnd()
{
    update();
    onRoundEnd();
    stopTimeoutSound();
}

void BVVGamePlace::setScoreGame(int32_t score)
{
    if (m_scoreGameLabel)
        m_scoreGameLabel->setText(std::to_string(score));
}

void BVVGamePlace::setScoreRound(int32_t score)
{
    if (m_scoreRoundLabel)
        m_scoreRoundLabel->setText(std::to_string(score));
}

void BVVGamePlace::setScoreOrder(int32_t score)
{
    if (m_scoreOrderLabel)
        m_scoreOrderLabel->setText(std::to_string(score));
}

// ---- Drawing

std::shared_ptr<BVVGamePlaceShine> BVVGamePlace::glowOf(int32_t light) const
{
    switch (light) {
    case BVMGamePlaceLightWhite:
        return m_shineWhite;
    case BVMGamePlaceLightRed:
        return m_shineRed;
    case BVMGamePlaceLightYellow:
        return m_shineYellow;
    case BVMGamePlaceLightGreen:
        return m_shineGreen;
    case BVMGamePlaceLightBlue:
        return m_shineBlue;
    // An unknown light gives null, which setState() draws as no glow at all.
    default:
        return nullptr;
    }
}

void BVVGamePlace::setState(int32_t state, int32_t light)
{
    // Values outside the range leave the drawing untouched. The test relies on None being the
    // lowest state value and MissEmpty the highest.
    if (state < BVMGamePlaceStateNone || state > BVMGamePlaceStateMissEmpty)
        return;
    std::vector<std::shared_ptr<BVVGamePlaceShine>> all{m_shineRed, m_shineGreen, m_shineBlue, m_shineYellow,
                                                        m_shineWhite};
    // Visits all five glows so that at most one stays visible; passing null hides them all.
    auto showOnly = [&](const std::shared_ptr<BVVGamePlaceShine>& one) {
        for (auto& g : all)
            showComponent(g, g && g == one);
    };
    float opacity = 1.0f;
    if (m_isShine) {
        switch (state) {
        case BVMGamePlaceStateNone:
            showOnly(nullptr);
            break;
        case BVMGamePlaceStateLight:
        case BVMGamePlaceStateActive:
        case BVMGamePlaceStateShine:
            showOnly(glowOf(light));
            // Hidden glows take the sub-state as well. With a red light and the Active state, only
            // red is visible but every existing glow is set active.
            for (auto& g : all)
                if (g) {
                    if (state == BVMGamePlaceStateLight)
                        g->setStateLight();
                    else if (state == BVMGamePlaceStateActive)
                        g->setStateActive();
                    else
                        g->setStateShine();
                }
            break;
        case BVMGamePlaceStateOccupyVote:
            // This state is drawn in yellow regardless of the light passed in.
            showOnly(m_shineYellow);
            if (m_shineYellow)
                m_shineYellow->setStateActive();
            break;
        default: // Empty, EmptyJoin, Occupy, Miss, MissEmpty
            showOnly(nullptr);
            if (m_shineWhite)
                m_shineWhite->setStateLight();
            break;
        }
    }
    // Dimming works without glows too: both miss states halve the alpha, and the others put it
    // back to full.
    if (state == BVMGamePlaceStateMiss || state == BVMGamePlaceStateMissEmpty)
        opacity = 0.5f;
    if (mainViewCanvasGroup)
        mainViewCanvasGroup->setAlpha(opacity);
}

float BVVGamePlace::opacity() const { return mainViewCanvasGroup ? mainViewCanvasGroup->alpha() : 1.0f; }

void BVVGamePlace::update()
{
    // Calls that arrive before the start are dropped; onStart() makes up for them with a redraw of
    // its own.
    if (!isStarted())
        return;
    auto m = model();
    if (!m)
        return;
    setState(m->m_state, m->m_light);
    // A model without its place data counts as having no turn or game limit.
    int32_t turnSetting = m->m_place ? m->m_place->m_turnTime : 0;
    int32_t gameSetting = m->m_place ? m->m_place->m_gameTime : 0;
    if (m_timerTurn) {
        showComponent(m_timerTurn, turnSetting != 0);
        m_timerTurn->setCurrentTime(m->turnTime());
    }
    if (m_timerGame) {
        // The single clock stands in for the pair when there is no turn limit. With turn 30 and
        // game 300 the turn and game clocks show; with turn 0 and game 300 the single one shows
        // alone, or the game clock if there is no single one.
        showComponent(m_timerGame, gameSetting != 0 && (turnSetting != 0 || !m_timerSingle));
        m_timerGame->setCurrentTime(m->gameTime());
    }
    if (m_timerSingle) {
        showComponent(m_timerSingle, turnSetting == 0);
        m_timerSingle->setCurrentTime(m->gameTime());
    }
    bool seated = m->m_user && m->m_user->m_user;
    // An empty seat ends here. A spectator gets a working join button and full opacity, overriding
    // the alpha setState() has just chosen; anyone else gets the plain marker.
    if (!seated) {
        if (m_placeBase) {
            showNode(m_placeBase->m_avatarFrame, false);
            if (spectator && mainViewCanvasGroup)
                mainViewCanvasGroup->setAlpha(1.0f);
            showComponent(m_placeBase->m_joinButton, spectator);
            if (m_placeBase->m_joinButton)
                m_placeBase->m_joinButton->setInteractable(spectator);
            showNode(m_placeBase->m_joinNoButton, !spectator);
        }
        return;
    }
    if (m_timerTurn)
        m_timerTurn->setTime(turnSetting);
    if (m_timerGame)
        m_timerGame->setTime(gameSetting);
    if (m_timerSingle)
        m_timerSingle->setTime(gameSetting);
    if (m_placeBase) {
        showComponent(m_placeBase->m_joinButton, false);
        if (m_placeBase->m_joinButton)
            m_placeBase->m_joinButton->setInteractable(false);
        showNode(m_placeBase->m_joinNoButton, false);
        auto& u = m_placeBase->m_user;
        // The frame depends on the badge's own model, so the badge must have been given its user
        // before this redraw.
        showNode(m_placeBase->m_avatarFrame, u && u->m_model && u->m_model->m_user);
    }
    // start() and stop() only set a flag on the clock; the time shown comes from the model at each
    // refresh.
    m_running = m->m_state == BVMGamePlaceStateActive;
    for (auto& t : {m_timerTurn, m_timerGame, m_timerSingle})
        if (t) {
            if (m_running)
                t->start();
            else
                t->stop();
        }
    // Only my seat starts the warning, so only my seat silences it here. Without the test, another
    // seat's redraw would cut it off during my turn.
    if (!m_running && m_timerGame && isMyPlace())
        stopTimeoutSound();
    if (m_scoreGameLabel)
        setScoreGame(m->m_scoreGame);
    if (m_scoreRoundLabel)
        setScoreRound(m->m_scoreRound);
}

void BVVGamePlace::stopTimeoutSound() const
{
    // Needs a current host; a host without sounds is passed over.
    if (auto s = IBVGameHost::current()->sounds())
        s->stopTimeout();
}

void BVVGamePlace::onTimer(const Common::BVEventPtr&)
{
    auto m = model();
    // Ticks go on between games and on a seat without a model, and those end here.
    if (!m || !m->m_game || !m->m_game->isGameRun())
        return;
    if (m_timerTurn)
        m_timerTurn->setCurrentTime(m->turnTime());
    if (m_timerGame) {
        m_timerGame->setCurrentTime(m->gameTime());
        if (isMyPlace()) {
            double s = static_cast<double>(m->gameTime()) + m->turnTime();
            int32_t gameSetting = m->m_place ? m->m_place->m_gameTime : 0;
            bool longClock = gameSetting > 30;
            auto sounds = IBVGameHost::current()->sounds();
            // Near zero the warning is stopped and not started again. The early return skips the
            // end of the method, so the single clock is refreshed here too.
            if (s < (longClock ? 0.7 : 0.6)) {
                if (sounds)
                    sounds->stopTimeout();
                if (m_timerSingle)
                    m_timerSingle->setCurrentTime(m->gameTime());
                return;
            }
            // Reached on each tick inside the window, so playTimeout() is called repeatedly while
            // the time runs down.
            if (s < (longClock ? 15.6 : 6.6) && sounds)
                sounds->playTimeout(longClock ? 15.0f : 6.0f, 1.0f);
        }
    }
    if (m_timerSingle)
        m_timerSingle->setCurrentTime(m->gameTime());
}

// ---- Further operations

void BVVGamePlace::updateUserModel()
{
    // Passes the model's user, or null without a model, to the badge but does not redraw; the
    // avatar frame follows at the next update().
    auto m = model();
    if (m_placeBase && m_placeBase->m_user)
        m_placeBase->m_user->setModel(m ? m->m_user : nullptr);
}

bool BVVGamePlace::isMyPlace() const
{
    auto m = model();
    return m && m->m_place && m->m_place->isMyPlace();
}

void BVVGamePlace::join()
{
    auto n = node();
    if (!m_game || !n)
        return;
    const std::string& name = n->name();
    int32_t position = 0;
    // The position is read from the node's name, so renaming seat nodes changes where the user
    // sits: "Place3" asks for 4, while a name without the prefix or without digits after it asks
    // for 1.
    if (name.rfind("Place", 0) == 0)
        position = std::atoi(name.c_str() + 5);
    m_game->gamePlayerEnterToPlace(position + 1);
}

void BVVGamePlace::onUserEventUpdate(const Common::BVEventPtr&) { onUserUpdate(); }

// ---- My seat

void BVVGamePlaceMy::onAwake()
{
    // The base class has to build m_placeBase first. If that is not a my-seat base or lacks the
    // empty button, no button is taken over or bound, and the other methods find them null.
    BVVGamePlace::onAwake();
    m_placeBaseMy = std::dynamic_pointer_cast<BVVGamePlaceBaseMy>(m_placeBase);
    if (!m_placeBaseMy || !m_placeBaseMy->m_buttonEmpty)
        return;
    m_buttonEmpty = m_placeBaseMy->m_buttonEmpty;
    m_buttonWhite = m_placeBaseMy->m_buttonWhite;
    m_buttonRed = m_placeBaseMy->m_buttonRed;
    m_buttonYellow = m_placeBaseMy->m_buttonYellow;
    m_buttonGreen = m_placeBaseMy->m_buttonGreen;
    m_buttonBack = m_placeBaseMy->m_buttonBack;
    m_buttonEmptyLabel = m_placeBaseMy->m_buttonEmptyLabel;
    m_buttonWhiteLabel = m_placeBaseMy->m_buttonWhiteLabel;
    m_buttonRedLabel = m_placeBaseMy->m_buttonRedLabel;
    m_buttonYellowLabel = m_placeBaseMy->m_buttonYellowLabel;
    m_buttonGreenLabel = m_placeBaseMy->m_buttonGreenLabel;
    auto token = this->token();
    // Calling through a member pointer keeps virtual dispatch, so a subclass that overrides a
    // touch handler still gets the press. Buttons that are missing are skipped.
    auto bind = [&](const std::shared_ptr<Platform::BVButton>& b, void (BVVGamePlaceMy::*fn)()) {
        if (b)
            b->onClick.add([token, this, fn] {
                if (!token.expired())
                    (this->*fn)();
            });
    };
    bind(m_buttonEmpty, &BVVGamePlaceMy::onButtonEmptyTouch);
    bind(m_buttonWhite, &BVVGamePlaceMy::onButtonWhiteTouch);
    bind(m_buttonRed, &BVVGamePlaceMy::onButtonRedTouch);
    bind(m_buttonYellow, &BVVGamePlaceMy::onButtonYellowTouch);
    bind(m_buttonGreen, &BVVGamePlaceMy::onButtonGreenTouch);
}

void BVVGamePlaceMy::update()
{
    BVVGamePlace::update();
    if (!m_placeBaseMy || !isStarted())
        return;
    // While actions are allowed, only the empty button and the backing are hidden; the coloured
    // buttons are not shown from here. Otherwise, or with no table view, the coloured ones go and
    // the empty button takes their place.
    if (m_game && m_game->canPerformActions()) {
        showComponent(m_buttonEmpty, false);
        showComponent(m_buttonBack, false);
    } else {
        for (auto& b : {m_buttonWhite, m_buttonRed, m_buttonYellow, m_buttonGreen})
            showComponent(b, false);
        showComponent(m_buttonBack, true);
        showComponent(m_buttonEmpty, true);
    }
}

namespace {

void title(const std::shared_ptr<Platform::BVButton>& b, const std::shared_ptr<Platform::BVLabel>& l,
           const std::string& t)
{
    // The text is written only if the button exists along with its label.
    if (b && l)
        l->setText(t);
}

} // namespace

void BVVGamePlaceMy::buttonTitleEmpty(const std::string& t) { title(m_buttonEmpty, m_buttonEmptyLabel, t); }
void BVVGamePlaceMy::buttonTitleWhite(const std::string& t) { title(m_buttonWhite, m_buttonWhiteLabel, t); }
void BVVGamePlaceMy::buttonTitleRed(const std::string& t) { title(m_buttonRed, m_buttonRedLabel, t); }
void BVVGamePlaceMy::buttonTitleYellow(const std::string& t) { title(m_buttonYellow, m_buttonYellowLabel, t); }
void BVVGamePlaceMy::buttonTitleGreen(const std::string& t) { title(m_buttonGreen, m_buttonGreenLabel, t); }

void BVVGamePlaceMy::onButtonEmptyTouch()
{
    // The press carries this seat along as its sender and is dropped when no table view is set.
    // The coloured buttons work the same way.
    if (m_game)
        m_game->onButtonEmptyTouch(this);
}

void BVVGamePlaceMy::onButtonWhiteTouch()
{
    if (m_game)
        m_game->onButtonWhiteTouch(this);
}

void BVVGamePlaceMy::onButtonRedTouch()
{
    if (m_game)
        m_game->onButtonRedTouch(this);
}

void BVVGamePlaceMy::onButtonGreenTouch()
{
    if (m_game)
        m_game->onButtonGreenTouch(this);
}

void BVVGamePlaceMy::onButtonYellowTouch()
{
    if (m_game)
        m_game->onButtonYellowTouch(this);
}

} // namespace BV::Game
