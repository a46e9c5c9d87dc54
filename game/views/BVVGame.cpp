/*
 * Runs a game's table view: it builds the layout for the role joined, seats the model's places in
 * it, turns game phases into modals and toolbar changes, keeps the chat and spreads touches over
 * the active objects. Entering goes through enterRole, which picks a layout by seat count, and
 * then enter, which creates chat and seats and refreshes them. Seats are rotated so that the
 * user's own is at position 0. Role, place and run state come from m_adapterHelper, which may be
 * null. The handlers share m_canPerformActions for acting and m_offerer for a pending draw offer.
 */
#include "game/views/BVVGame.h"

#include "game/views/BVVGameChatModal.h"
#include "game/views/BVVGameChatRoom.h"
#include "game/views/BVVGamePlace.h"
#include "game/views/BVVSelf.h"
#include "game/views/BVVSlidingSubView.h"

#include "game/framework/BVAGame.h"
#include "game/framework/BVMGame.h"
#include "game/framework/BVMGameConvention.h"
#include "game/framework/BVMGamePlace.h"
#include "game/framework/BVMGameResult.h"
#include "game/framework/BVMGameUser.h"
#include "game/framework/IBVGameHost.h"
#include "game/framework/IBVVGameWindow.h"

#include "model/users/BVMUser.h"
#include "ui/media/frame/BVVFrameViews.h"
#include "ui/media/sound/ISounds.h"
#include "ui/modals/BVVModalManager.h"

#include "core/BVEvent.h"
#include "core/BVRuntime.h"

#include <algorithm>
#include <charconv>

namespace BV::Game {

using Platform::BVNodePtr;
using Platform::BVTemplatePtr;
using Platform::BVVector2;

BVVGameRules& BVVGameRules::current()
{
    auto& rt = Common::BVRuntime::current();
    // The factory runs when the runtime's slot has no rules yet. The returned reference outlives
    // the local pointer only as long as that slot holds the object.
    auto s = rt.slotOr<BVVGameRules>([] { return std::make_shared<BVVGameRules>(); });
    return *s;
}

namespace {

// The parts of a template's name between "_" separators.
std::vector<std::string> nameParts(const std::string& name)
{
    // "Table_4_B" gives "Table", "4" and "B". A name without a separator, even an empty one, gives
    // one part, so calling back() on the result is valid.
    std::vector<std::string> out;
    size_t from = 0;
    for (;;) {
        size_t at = name.find('_', from);
        out.push_back(name.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos)
            return out;
        from = at + 1;
    }
}

int32_t seatCountOf(const std::string& name)
{
    auto parts = nameParts(name);
    int32_t n = 0;
    // from_chars leaves n alone when it finds no digits, so "Table" and "Table_x" give 0 while
    // "Table_4" gives 4.
    if (parts.size() > 1)
        std::from_chars(parts[1].data(), parts[1].data() + parts[1].size(), n);
    return n;
}

std::string upper(std::string s)
{
    // toupper is undefined for negative values, hence the unsigned char parameter.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

} // namespace

// ---- Life cycle

void BVVGame::onAwake()
{
    BVVActiveObject::onAwake();
    m_fieldObjects.clear();
    m_activeObjects.emplace();
    // Layouts are filed under the seat count in their name. If two carry the same count, the later
    // one replaces the earlier.
    for (auto& t : placeWTemplates)
        if (t)
            m_placeWTemplates[seatCountOf(t->name())] = t;
    for (auto& t : placePTemplates)
        if (t)
            m_placePTemplates[seatCountOf(t->name())] = t;
    for (auto& t : placeViewTemplates)
        if (t)
            m_placeViewTemplates[upper(nameParts(t->name()).back())] = t;
}

void BVVGame::onStart()
{
    BVVActiveObject::onStart();
    if (m_adapterHelper)
        m_adapterHelper->gameLoaded();
    auto& rules = BVVGameRules::current();
    auto handle = gameHandle();
    // A rule that was not supplied counts as a no; the test also keeps an empty function from
    // being called.
    m_drawAvailable = rules.isDrawAvailableGame && rules.isDrawAvailableGame(handle);
    m_surrenderAvailable = rules.isSurrenderAvailableGame && rules.isSurrenderAvailableGame(handle);
}

void BVVGame::showGame()
{
    if (isChatPanel && m_chatSubview)
        m_chatSubview->showSubview2();
    spectateCheck();
    onShowGame();
}

void BVVGame::hideGame()
{
    if (m_chat)
        m_chat->setGameMessages(false);
    onHideGame();
}

void BVVGame::destroy()
{
    if (m_destroyed)
        return;
    // Set before the teardown starts, so a destroy called again from one of the steps below
    // returns at once.
    m_destroyed = true;
    logMsg(uniqueName() + " destroy...");
    if (m_chat)
        m_chat->setGameMessages(false);
    // Events and scheduled calls go first, so none arrives while the chat, seats and layout are
    // being taken apart.
    eventUnsignAll();
    eventUnscheduleAll();
    chatDestroy();
    placesDestroy();
    if (m_window) {
        // m_window is emptied before the layout is destroyed, so code that runs during its
        // destruction finds no window instead of a dying one.
        auto layout = std::move(m_window);
        m_window = nullptr;
        layout->setParent(nullptr);
        layout->destroy();
    }
    m_players.clear();
    if (auto m = modalManager())
        m->modalHideAll();
    // The hook runs last, when seats, layout and chat are already gone.
    onDestroy();
    logMsg(uniqueName() + " destroyed...");
}

void BVVGame::destroyObject()
{
    // Destroys the scene node itself, whereas destroy takes down what the view holds.
    if (auto n = node())
        n->destroy();
}

// ---- Roles

bool BVVGame::enterRole(bool player)
{
    auto m = model();
    // A team game uses the key 22 instead of its seat count, so its layout's name has 22 as the
    // second part, as in "Table_22".
    int32_t key = m && m->m_convention && m->m_convention->m_teamplay ? 22 : (m ? m->placeCount() : 0);
    auto& map = player ? m_placePTemplates : m_placeWTemplates;
    if (auto it = map.find(key); it != map.end() && it->second) {
        if (auto layout = it->second->build()) {
            if (m_window) {
                // The old layout goes only once the new one is built. Its seats go first because
                // their nodes hang under its markers.
                placesDestroy();
                m_window->setParent(nullptr);
                m_window->destroy();
            }
            (layoutPlace ? layoutPlace : node())->addChild(layout);
            m_window = layout;
        }
    }
    // A layout kept from an earlier role is enough to carry on with; entering fails only when
    // there is none at all.
    if (!m_window) {
        logErr("Could not load game scene " + std::to_string(key));
        return false;
    }
    enter();
    return true;
}

void BVVGame::enter()
{
    onChatCreate();
    if (m_adapterHelper)
        m_adapterHelper->finishReplace();
    // The seats must exist before spectateCheck at the end, which pushes the spectator flag into
    // each of them.
    placesCreate();
    auto m = model();
    std::string caption = localizable("games." + gameHandle(), "");
    if (m && m->m_convention)
        caption += " " + m->m_convention->betToString();
    if (auto w = gameWindow())
        w->setNavBarCaption(caption);
    spectateCheck();
}

void BVVGame::enterAsWaiter()
{
    if (enterRole(false))
        onEnterAsWaiter();
}

void BVVGame::enterAsPlayer()
{
    if (enterRole(true))
        onEnterAsPlayer();
}

void BVVGame::enterAsWatcher()
{
    if (enterRole(false))
        onEnterAsWatcher();
}

void BVVGame::leaveAsWaiter()
{
    // Leaving a role closes the chat but leaves layout and seats standing; the next enterRole
    // replaces or reuses them.
    chatDestroy();
    onLeaveAsWaiter();
}

void BVVGame::leaveAsPlayer()
{
    chatDestroy();
    onLeaveAsPlayer();
}

void BVVGame::leaveAsWatcher()
{
    chatDestroy();
    onLeaveAsWatcher();
}

// ---- Seat views

void BVVGame::placesCreate()
{
    if (!m_window) {
        logErr("TEMPLATE VIEW WAS NOT LOADED!!!!!!! UNABLE TO DISPLAY GAME VIEW!");
        return;
    }
    if (m_placeViewTemplates.empty())
        return;
    auto m = model();
    if (!m)
        return;
    int32_t n = m->placeCount();
    // Indexed by position on screen, not by seat id. A position without a view still gets a null
    // entry, since dropping it would shift the ones after it.
    std::vector<std::shared_ptr<BVVGamePlace>> list;
    for (int32_t i = 0; i < n; ++i) {
        auto marker = Views::BVVTemplate::place(m_window, i);
        std::string key = marker ? marker->upperContext() : std::string();
        auto it = m_placeViewTemplates.find(key);
        if (!marker || it == m_placeViewTemplates.end()) {
            // A marker that names no seat template leaves that position without a seat view.
            logErr("no seat template for Place" + std::to_string(i) + " '" + key + "'");
            list.push_back(nullptr);
            continue;
        }
        auto seat = BVVGamePlace::place(it->second, node(), key);
        if (!seat) {
            list.push_back(nullptr);
            continue;
        }
        // Set before create runs below, so the seat already knows its table there.
        seat->m_game = this;
        // relativePlayerPlacer finds a seat by this name later on, so the two spellings must stay
        // the same.
        seat->node()->setName("Place" + std::to_string(i));
        seat->node()->setParent(marker->node());
        list.push_back(seat);
    }
    for (auto& seatModel : m->m_places) {
        if (!seatModel)
            continue;
        // Matches a model seat to its screen position. With four seats and the user on 3, seat 1
        // takes entry 2 of the list.
        auto seat = relativePlayerPlacer(seatModel->id(), list);
        if (!seat)
            continue;
        seat->setModel(seatModel);
        seat->create();
        m_places[seatModel->id()] = seat;
    }
}

void BVVGame::placesDestroy()
{
    // The map is moved out first, so a seat that reaches back to the table while being destroyed
    // cannot disturb this loop or find itself still listed.
    auto places = std::move(m_places);
    m_places.clear();
    for (auto& [id, seat] : places)
        if (seat)
            seat->destroy();
    // m_players points at the same seat views and would otherwise keep destroyed ones alive.
    m_players.clear();
}

int32_t BVVGame::relativePosition(int32_t pid) const
{
    auto m = model();
    int32_t n = m ? m->placeCount() : 0;
    if (n <= 0)
        return 0;
    // A user without a seat looks at the table from seat 1.
    int32_t mine = myPlace();
    if (mine == 0)
        mine = 1;
    // Rotates the ids so that the user's seat is 0: with four seats and the user on 3, seat 3
    // gives 0, seat 4 gives 1 and seat 1 gives 2. The second modulo keeps an id out of range from
    // giving a negative position.
    return ((pid - mine + n) % n + n) % n;
}

std::shared_ptr<BVVGamePlace> BVVGame::relativePlayerPlacer(int32_t pid) const
{
    return find<BVVGamePlace>("Place" + std::to_string(relativePosition(pid)));
}

std::shared_ptr<BVVGamePlace> BVVGame::relativePlayerPlacer(
    int32_t pid, const std::vector<std::shared_ptr<BVVGamePlace>>& places) const
{
    // Used while placesCreate is still matching seats, before they are entered in m_places; the
    // overload above searches by node name instead.
    auto at = static_cast<size_t>(relativePosition(pid));
    return at < places.size() ? places[at] : nullptr;
}

std::shared_ptr<BVVGamePlace> BVVGame::place(int32_t pid) const
{
    auto it = m_places.find(pid);
    if (it == m_places.end()) {
        logErr("place - no seat " + std::to_string(pid) + " at the table");
        return nullptr;
    }
    return it->second;
}

IBVVGamePlaceMy* BVVGame::placeMy() const
{
    for (auto& [id, seat] : m_places)
        if (seat && seat->isMyPlace())
            return dynamic_cast<IBVVGamePlaceMy*>(seat.get());
    // Null also results when the user's seat view does not implement IBVVGamePlaceMy. The pointer
    // is not owned and ends with the seat, so it must not be kept across placesDestroy.
    return nullptr;
}

void BVVGame::playerAdd(const BVMGamePlacePtr& p)
{
    if (!p)
        return;
    // A seat the table does not have would take another seat's view.
    if (!m_places.count(p->id())) {
        // Positions wrap round: at four seats an id of 5 would land where seat 1 sits.
        logErr("playerAdd - no seat " + std::to_string(p->id()) + " at the table");
        return;
    }
    if (auto seat = relativePlayerPlacer(p->id()))
        m_players[p->id()] = seat;
}

void BVVGame::playerDel(int32_t id) { m_players.erase(id); }

void BVVGame::onAdd(const BVMGameUserPtr& user)
{
    if (!user || !user->m_user)
        return;
    // Both maps are created with the first user added, so until then they are absent rather than
    // empty.
    if (!m_users)
        m_users.emplace();
    if (!m_flags)
        m_flags.emplace();
    (*m_users)[user->m_user->id()] = user->m_user->nick().value_or("");
    (*m_flags)[user->m_user->id()] = user->m_user->countryGeo();
}

// ---- People

void BVVGame::playerEnter(const BVMGameUserPtr& user, const BVMGamePlacePtr& place)
{
    onPlayerEnter(user, place);
}

void BVVGame::playerLeave(const BVMGameUserPtr& user, const BVMGamePlacePtr& place)
{
    onPlayerLeave(user, place);
}

void BVVGame::placeOrder(const BVPlaceOrder* order)
{
    // Positions depend on the user's own seat, so a new order can move all the others. The views
    // are therefore rebuilt instead of being moved one by one.
    placesDestroy();
    placesCreate();
    // No null test is needed, because placesCreate enters only seats that exist.
    for (auto& [id, seat] : m_places)
        seat->updateUserModel();
    spectateCheck();
    onPlaceOrder(order);
}

void BVVGame::gameMessage(const std::string& message, const std::string& title, double delay)
{
    modalGameMessage(message, title, delay);
}

// ---- Phases

void BVVGame::gameBeginOffer()
{
    modalGameBegin();
    onGameBeginOffer();
}

void BVVGame::gameBegin(bool begin)
{
    modalHideAll();
    if (begin) {
        // Only a player may act; for a waiter or watcher the flag is left as it was.
        if (joinType() == BVAGame::playerType) {
            m_canPerformActions = true;
            hideToolbar();
        }
    } else {
        setCanPerformActions(false);
    }
    onGameBegin(begin);
}

void BVVGame::gameEnd(const BVMGameResultPtr& result)
{
    spectateCheck();
    // Raised before clear and the result modal, so code run from them already sees the game as
    // ended.
    m_endFlag = true;
    clear();
    modalGameEnd(result);
    auto m = model();
    // With fewer entries in m_players than seats, say 3 of 4, the flag is lowered again before
    // onGameEnd runs.
    if (m && static_cast<int32_t>(m_players.size()) < m->placeCount())
        m_endFlag = false;
    onGameEnd(result);
}

void BVVGame::roundBeginOffer()
{
    modalRoundBegin();
    onRoundBeginOffer();
}

void BVVGame::roundBegin(bool begin)
{
    // A watcher keeps the last round's result on screen when the next round starts; for the others
    // it is hidden with the rest.
    if (joinType() == BVAGame::watcherType)
        modalHideAllExcept("BVVGameRoundResult");
    else
        modalHideAll();
    if (begin) {
        if (joinType() == BVAGame::playerType) {
            m_canPerformActions = true;
            hideToolbar();
        }
    } else {
        setCanPerformActions(false);
    }
    onRoundBegin(begin);
}

void BVVGame::roundEnd(const BVMGameRoundResultPtr& result)
{
    clear();
    // A draw offer still waiting for an answer ends with the round, so its wait indicator is taken
    // down too.
    if (m_offerer) {
        m_offerer = false;
        if (auto m = modalManager())
            m->modalWaitHide(true);
    }
    modalRoundEnd(result);
    onRoundEnd(result);
}

void BVVGame::drawOffer(bool offer)
{
    // m_offerer tells the two sides apart: the one who offered gets a wait indicator, the other
    // gets the voting window. A withdrawn offer only clears the flag.
    if (!offer) {
        m_offerer = false;
    } else if (m_offerer) {
        if (auto m = modalManager())
            m->modalWaitShow("wait.Waiting");
    } else {
        modalVotingDrawAccept();
    }
    onDrawOffer();
}

void BVVGame::drawVote(const BVMGamePlacePtr& place, bool vote)
{
    // Only a refusal changes anything on screen. A vote in favour leaves the wait or the voting
    // window up until draw reports the outcome.
    if (!vote) {
        if (m_offerer) {
            m_offerer = false;
            if (auto m = modalManager())
                m->modalWaitHide(true);
        } else {
            modalDestroy("BVVGameVoteDrawAccept");
        }
    }
    onDrawVote(place, vote);
}

void BVVGame::draw(bool d)
{
    // The outcome closes the offer on either side whatever it is; d itself goes only to the hook.
    if (m_offerer) {
        m_offerer = false;
        if (auto m = modalManager())
            m->modalWaitHide(true);
    } else {
        modalDestroy("BVVGameVoteDrawAccept");
    }
    onDraw(d);
}

void BVVGame::turnOffer(const BVMGamePlacePtr& p)
{
    auto& rules = BVVGameRules::current();
    // Worked out again at each turn: where the rules allow a draw, it can be offered only while
    // the turn is the user's own.
    m_drawAvailable = rules.isDrawAvailableGame && rules.isDrawAvailableGame(gameHandle()) && p && p->isMyPlace();
    onTurnOffer(p);
}

// ---- Queries and requests

void BVVGame::exit()
{
    // Leaving while the user can act asks through the exit vote; otherwise the game is dropped
    // straight away.
    if (m_canPerformActions)
        modalVotingExit();
    else
        gameDrop();
}

void BVVGame::gameDrop()
{
    if (m_adapterHelper)
        m_adapterHelper->gameDrop();
}

bool BVVGame::canOpenTopMenu() const
{
    if (!isChatPanel)
        return false;
    auto panel = chatPanel();
    return panel && panel->Top;
}

void BVVGame::gamePlayerEnterToPlace(int32_t pid)
{
    auto m = model();
    // Without a convention, or when the balance check fails, the request is dropped and the
    // adapter never hears of it.
    if (m && m->m_convention && m->m_convention->checkBalance() && m_adapterHelper)
        m_adapterHelper->gamePlayerEnterToPlace(pid);
}

void BVVGame::spectateCheck()
{
    // Derives the flag from role and run state, overwriting what gameBegin or roundBegin set
    // directly.
    setCanPerformActions(joinType() != BVAGame::watcherType && isGameRun());
    auto m = model();
    bool waiter = m_adapterHelper && m_adapterHelper->m_waiter;
    // True only for a watcher who is not waiting, with no game running and a balance that passes
    // the convention's check.
    m_spectator = !waiter && !isGameRun() && joinType() == BVAGame::watcherType && m && m->m_convention &&
                  m->m_convention->checkBalance();
    for (auto& [id, seat] : m_places) {
        seat->spectator = m_spectator;
        seat->update();
    }
}

void BVVGame::setCanPerformActions(bool can)
{
    m_canPerformActions = can;
    // The toolbar shows only to a player who cannot act, and only if m_doesShowToolbar allows it.
    // Watchers and waiters end up in the other branch, where it is hidden.
    if (!can && joinType() == BVAGame::playerType && m_doesShowToolbar)
        showToolbar();
    else
        hideToolbar();
}

void BVVGame::showToolbar()
{
    if (auto w = gameWindow())
        w->SetActiveToolbarLobby(true);
}

void BVVGame::hideToolbar()
{
    if (auto w = gameWindow())
        w->SetActiveToolbarLobby(false);
}

void BVVGame::onEventNavbarBankTouch(const Common::BVEventPtr&)
{
    if (auto w = gameWindow())
        w->goToBank();
}

// ---- Chat

void BVVGame::onChatCreate()
{
    if (!m_window || !gameChatModalTemplate)
        return;
    // My avatar's touch opens the game menu, with or without a chat room.
    if (!eventIsSign("/event/game/info"))
        eventSign("/event/game/info", &BVVGame::onEventNavbarHeaderTouch);
    // An open room is kept when the role changes without leaving, while the panel over it is built
    // anew below on each entry.
    if (!m_chat) {
        m_chat = BVVGameChatRoom::make();
        if (!m_chat)
            return;
        m_chat->open(m_adapterHelper ? m_adapterHelper->gameTable() : 0);
        m_chat->enter();
        m_chat->info();
    }
    if (m_chatSubview) {
        m_chatSubview->stop();
        m_chatSubview->destroy();
    }
    m_chatSubview = std::make_shared<BVVSlidingSubView>(m_chat, gameChatModalTemplate);
    m_chatSubview->create();
    if (m_adapterHelper) {
        m_chatSubview->m_gameId = m_adapterHelper->gameId();
        m_chatSubview->m_handle = m_adapterHelper->gameHandle();
    }
    if (isChatPanel)
        m_chatSubview->showSubview2();
    // The event's name comes from the room, so chatDestroy has to unsign while m_chat still
    // exists.
    eventSign(m_chat->eventName(), &BVVGame::onChat);
}

void BVVGame::chatDestroy()
{
    // The panel is moved out of the member before it is stopped, so calls made meanwhile find no
    // panel.
    if (auto sub = std::move(m_chatSubview)) {
        m_chatSubview = nullptr;
        sub->stop();
        sub->destroy();
    }
    if (m_chat) {
        eventUnsign(m_chat->eventName(), &BVVGame::onChat);
        m_chat->close();
        m_chat = nullptr;
    }
}

void BVVGame::onChat(const Common::BVEventPtr& e)
{
    // The user's own messages, and events after the room is closed, end here.
    if (!m_chat || !e || !m_chat->isOthersRoomMessage(e->m_data))
        return;
    auto panel = chatPanel();
    // While the panel reports isSwitchToChat, a message neither plays a sound nor marks the room
    // as having new ones. Without the fixed panel the picker lights up even then.
    if (!isChatPanel) {
        if (m_chatSubview)
            m_chatSubview->lightenPicker();
        if (panel && panel->isSwitchToChat())
            return;
    } else if (panel && panel->isSwitchToChat()) {
        return;
    }
    m_chat->setGameMessages(true);
    if (auto s = IBVGameHost::current()->sounds())
        s->playMessage(0.0f, 1.0f);
}

// ---- Touch routing

void BVVGame::onPointerDown(int32_t pointerId, BVVector2 screen)
{
    // Only pointers 0 and -1 drive the table, so a further finger cannot mix its touches with the
    // first one's.
    if (pointerId != 0 && pointerId != -1)
        return;
    m_isPressed = true;
    float s = uiScale();
    // Screen units are brought to reference units: at a scale of 2, (200, 100) becomes (100, 50).
    // BVVActiveObject::hitTest multiplies them back.
    touchesBegan({screen.x / s, screen.y / s});
}

void BVVGame::onPointerUp(int32_t pointerId, BVVector2 screen)
{
    if (pointerId != 0 && pointerId != -1)
        return;
    m_isPressed = false;
    float s = uiScale();
    touchesEnded({screen.x / s, screen.y / s});
}

void BVVGame::onPointerCancel(int32_t pointerId, BVVector2 screen)
{
    if (pointerId != 0 && pointerId != -1)
        return;
    m_isPressed = false;
    float s = uiScale();
    touchesCancelled({screen.x / s, screen.y / s});
}

void BVVGame::onPointerMove(int32_t pointerId, BVVector2 screen)
{
    // Pointer 0 counts only between its press and release, while -1 reports moves without a press
    // as well.
    if (!(pointerId == -1 || (pointerId == 0 && m_isPressed)))
        return;
    float s = uiScale();
    touchesMoved({screen.x / s, screen.y / s});
}

void BVVGame::touchesBegan(BVVector2 p)
{
    // Replaces the base behaviour instead of extending it, so the table records no touch start of
    // its own and does not recognise taps on itself.
    for (auto& o : activeObjects())
        o->touchesBegan(p);
}

void BVVGame::touchesMoved(BVVector2 p)
{
    for (auto& o : activeObjects())
        o->touchesMoved(p);
}

void BVVGame::touchesEnded(BVVector2 p)
{
    for (auto& o : activeObjects())
        o->touchesEnded(p);
}

void BVVGame::touchesCancelled(BVVector2 p)
{
    for (auto& o : activeObjects())
        o->touchesCancelled(p);
}

// The second half of the route: an object that got a touch reports it here through m_owner, and
// all active objects then learn which one it was.
void BVVGame::touchesBegan(BVVActiveObject* obj, BVVector2 p)
{
    for (auto& o : activeObjects())
        o->touchesBegan(obj, p);
}

void BVVGame::touchesMoved(BVVActiveObject* obj, BVVector2 p)
{
    for (auto& o : activeObjects())
        o->touchesMoved(obj, p);
}

void BVVGame::touchesEnded(BVVActiveObject* obj, BVVector2 p)
{
    for (auto& o : activeObjects())
        o->touchesEnded(obj, p);
}

void BVVGame::touchesCancelled(BVVActiveObject* obj, BVVector2 p)
{
    for (auto& o : activeObjects())
        o->touchesCancelled(obj, p);
}

bool BVVGame::isTouchesAvailable() { return isGameRun(); }

namespace {

// Picks the object with the highest sibling index among the enabled ones that pass the test. The
// list is walked backwards and only a greater index wins, so of indexes 2, 5, 5 the last is
// chosen. An index counts within its own parent only.
template <class Test>
std::shared_ptr<BVVGameObject> pick(const BVNodePtr& layer, Test test)
{
    if (!layer)
        return nullptr;
    std::vector<std::shared_ptr<BVVGameObject>> objects;
    layer->visit(false, [&](const Platform::BVNode& at) {
        for (auto& c : at.components())
            if (auto g = std::dynamic_pointer_cast<BVVGameObject>(c); g && g->isActiveAndEnabled())
                objects.push_back(g);
        return true;
    });
    std::shared_ptr<BVVGameObject> best;
    int32_t bestIndex = 0;
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        if (!test(**it))
            continue;
        int32_t index = (*it)->node()->siblingIndex();
        if (!best || index > bestIndex) {
            best = *it;
            bestIndex = index;
        }
    }
    return best;
}

} // namespace

std::shared_ptr<BVVGameObject> BVVGame::hitTest(BVVector2 position) const
{
    return pick(m_gameLayer, [&](BVVGameObject& g) { return g.hitTest({position.x, position.y, 0.0f}); });
}

std::shared_ptr<BVVGameObject> BVVGame::hitTestAux(BVVector2 position) const
{
    return pick(m_gameLayer, [&](BVVGameObject& g) { return g.hitTestAux({position.x, position.y, 0.0f}); });
}

BVNodePtr BVVGame::addSubview(const BVNodePtr& object)
{
    if (m_gameLayer && object)
        m_gameLayer->addChild(object);
    // Comes back even when there is no layer to add it to, so a returned node is no proof that it
    // was attached.
    return object;
}

void BVVGame::insertSubview(const BVNodePtr& object, int32_t index)
{
    if (!m_gameLayer || !object)
        return;
    // Added first, because the index is a place among the layer's children.
    m_gameLayer->addChild(object);
    object->setSiblingIndex(index);
}

void BVVGame::bringSubviewToFront(const BVNodePtr& object)
{
    // The layer may be this view's own node. Looking up its component below could then find this
    // view again and recurse without end, so the base handles that case.
    if (!m_gameLayer || m_gameLayer == node()) {
        BVVObject::bringSubviewToFront(object);
        return;
    }
    if (auto holder = m_gameLayer->component<BVVGameObject>())
        holder->bringSubviewToFront(object);
    else if (object)
        object->setSiblingIndex(m_gameLayer->childCount() - 1);
}

// ---- The controller's values

int32_t BVVGame::joinType() const { return m_adapterHelper ? m_adapterHelper->m_joinType : 0; }
// 0 stands for no seat, which relativePosition relies on.
int32_t BVVGame::myPlace() const { return m_adapterHelper ? m_adapterHelper->m_myPlace : 0; }
bool BVVGame::isGameRun() const { return m_adapterHelper && m_adapterHelper->isGameRun(); }
bool BVVGame::isRoundRun() const { return m_adapterHelper && m_adapterHelper->isRoundRun(); }
std::string BVVGame::gameHandle() const { return m_adapterHelper ? m_adapterHelper->gameHandle() : std::string(); }
IBVVGameWindowPtr BVVGame::gameWindow() const { return m_adapterHelper ? m_adapterHelper->window() : nullptr; }
std::shared_ptr<Views::BVVModalManager> BVVGame::modalManager() const { return Views::BVVModalManager::manager(); }
// Makes a new BVVGameRef on each call, so two of them for the same table have different addresses.
std::shared_ptr<BVVGameRef> BVVGame::ref() const { return std::make_shared<BVVGameRef>(selfOf(this)); }

} // namespace BV::Game
