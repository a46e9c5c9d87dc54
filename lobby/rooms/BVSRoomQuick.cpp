/*
 * Runs the table list of one room: it enters the room on the server, keeps the table models in
 * step with the pushes and turns presses into game, balance or table screens. Opening sends an
 * enter or info request; its answer fills m_room and redraws through update(), and later pushes
 * change m_room first and the list view after it. m_proom holds the filters and the selection,
 * m_infoTable the table in the panel. m_isInRoom tells whether pushes are applied, m_isInRoomYet
 * whether the server is still owed a leave. Creation must precede opening, which uses m_proom
 * unchecked.
 */
#include "lobby/rooms/BVSRoomQuick.h"

#include "core/BVCommon.h"
#include "core/BVEvent.h"
#include "core/BVRuntime.h"
#include "session/BVLobbySessionLink.h"
#include "lobby/rooms/BVLobbyWire.h"
#include "lobby/rooms/BVSLobby.h"
#include "lobby/rooms/BVPMFilter.h"
#include "lobby/rooms/BVPMRoom.h"
#include "lobby/rooms/BVPMTablesQuick.h"
#include "lobby/rooms/BVVBigTable.h"
#include "lobby/rooms/BVVQuickCollection.h"
#include "ui/screens/IBVRoomPanels.h"
#include "lobby/rooms/BVVTableInfo.h"
#include "model/tables/BVMCompetition.h"
#include "model/tables/BVMRoom.h"
#include "model/tables/BVMTable.h"
#include "model/users/BVMUser.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVScrollView.h"
#include "ui/media/frame/BVVFrameViews.h"
#include "ui/modals/BVVModalManager.h"
#include "ui/navigation/BVNavigatorBase.h"
#include "ui/navigation/BVVLayout.h"
#include "ui/templates/BVVGameStorage.h"
#include "model/settings/BVMConvention.h"

namespace BV::Lobby {

using Common::BVData;
using Common::BVDataPtr;
using Common::BVEventPtr;
using Models::BVMRoom;
using Models::BVMTable;
using Models::BVMTablePtr;

namespace {

constexpr const char* kApplyQuick = "/game/quick/apply_quick_convention";

// The time of the last low-balance detour, one per client.
struct DetourSlot {
    int64_t at = 0;
};

const char* const kMarkers[] = {"tableInfoSelection", "absoluteSelection", "progressSelection", "topSelection",
                                "top2Selection"};
const char* const kTabs[] = {"tableInfoTab", "competitionTab", "topTab", "top2Tab"};

// The template may hold each of these a second time with "2" after the name; updateButtonsStatus
// switches both sets together.
const char* const kButtons[] = {"WatchButton", "WatchPassButton", "WatchLockButton",
                                "JoinButton",  "JoinPassButton",  "JoinLockButton"};

} // namespace

// Covers a screen deleted without OnBVSceneDestroy, which otherwise has already destroyed the
// receiver and cleared the pointer.
BVSRoomQuick::~BVSRoomQuick()
{
    if (m_answers)
        m_answers->destroy();
}

Common::BVAction BVSRoomQuick::answer(void (BVSRoomQuick::*handler)(const BVEventPtr&))
{
    // m_answers lives no longer than this screen, and the session skips a receiver that is gone.
    return Common::BVAction::fn([this, handler](const BVEventPtr& e) { (this->*handler)(e); });
}

int64_t BVSRoomQuick::wasInRoom()
{
    auto s = Common::BVRuntime::current().slot<DetourSlot>();
    return s ? s->at : 0;
}

void BVSRoomQuick::wasInRoom(int64_t at)
{
    Common::BVRuntime::current().slotOr<DetourSlot>([] { return std::make_shared<DetourSlot>(); })->at = at;
}

// With no session this is 0, so doOpen leads to the balance screen for any table with a positive
// bet, unless the player only watches.
int64_t BVSRoomQuick::balance() const
{
    auto server = Modules::BVLobbySessionLink::current();
    return server ? server->balance() : 0;
}

// ---- Template parts (each may be missing)

void BVSRoomQuick::showPart(const std::string& name, bool on)
{
    if (auto part = find<Platform::BVComponent>(name))
        if (auto n = part->node())
            n->setActive(on);
}

void BVSRoomQuick::setLabel(const std::string& name, const std::string& text)
{
    if (auto label = find<Platform::BVLabel>(name))
        label->setText(text);
}

void BVSRoomQuick::setAlpha(const std::string& name, float alpha)
{
    if (auto g = find<Platform::BVGraphic>(name))
        g->setAlpha(alpha);
}

// ---- Life cycle

void BVSRoomQuick::OnBVSceneCreate()
{
    // The receiver must exist before the first request or deferred step. OnBVSceneDestroy clears
    // it, so a screen created again gets a new one.
    if (!m_answers) {
        m_answers = std::make_shared<Common::BVObject>("BVSRoomAnswers");
        m_answers->create();
    }
    if (layout())
        layout()->waitShow("wait.Waiting");
    setCaption("");
    setLabel("Filter1ButtonLabel", localizable("filters.FilterPlacesAll", "any places"));
    setLabel("Filter2ButtonLabel", localizable("filters.FilterNardidMarsAll", "all types"));
    setLabel("Filter3ButtonLabel", localizable("filters.FilterBetsAll", "any bet"));
    setLabel("CreateButtonLabel", localizable("quick.CreateButtonLabel", "create"));
    setLabel("OrdersButtonLabel", localizable("quick.OrdersButtonLabel", "orders"));
    setLabel("PlayQuickButtonLabel", localizable("quick.PlayQuickButtonLabel", "play"));
    for (const char* k : {"WatchButtonLabel", "WatchPassButtonLabel", "WatchLockButtonLabel"})
        setLabel(k, localizable("quick.WatchButtonLabel", "watch"));
    for (const char* k : {"JoinButtonLabel", "JoinPassButtonLabel", "JoinLockButtonLabel"})
        setLabel(k, localizable("quick.JoinButtonLabel", "join"));
    setLabel("CollectionInvitationLabel",
             localizable("quick.CollectionTextInvitation", "There are no suitable tables here, please cteate your own"));
    setLabel("CollectionInvitationCreateButtonLabel", localizable("quick.CollectionTableCreateButton", "Create table"));
    // The invitation stays hidden until a server answer has shown whether the list is really
    // empty.
    showPart("CollectionInvitationLabel", false);
    showPart("CollectionInvitationCreateButton", false);
    updateButtonsStatus(nullptr);
    // An empty room stands in until OnBVSceneOpen reads the context, so the code in between has a
    // model to work on.
    if (!m_room)
        m_room = std::make_shared<BVMRoom>();
    if (!m_proom)
        m_proom = std::make_shared<BVPMRoom>(m_sortByColumns ? threeColumns : oneColumn);
    makeCollection();
    m_tableInfo = find<BVVTableInfo>("TableInfo");
    // 1 means that opening enters the room and hiding leaves it. -1 is set before going to a table
    // from which the player returns: hiding then sends no leave, and the next opening only asks
    // for the tables and sets 1 again. 0 is the state after destruction, turned into 1 here.
    if (m_segueWithServerNotification == 0)
        m_segueWithServerNotification = 1;
    m_isInRoom = false;
    m_isInRoomYet = false;
    // True stands for the layout of a narrow window. The first resize of a wide window therefore
    // changes the anchors, while that of a narrow one leaves the template's own.
    m_correctAspectRatio = true;
    m_applying = false;
    // The wrapper keeps the template's anchors unless the screen follows the window's shape.
    if (node()->component<Views::BVVWindowChange>())
        OnBVSceneResize();
}

// The order matters: the room is chosen first, as the rest depends on it, and both early
// departures come before the room request and the subscription, so a screen about to be left
// neither enters the room nor listens to it.
void BVSRoomQuick::OnBVSceneOpen()
{
    // The context may be a room model, which is then shared with whoever passed it, or data
    // carrying the room's path. Anything else, null included, gives an empty room.
    if (auto room = std::dynamic_pointer_cast<BVMRoom>(context()))
        m_room = room;
    else if (auto path = std::dynamic_pointer_cast<BVData>(context()); path && path->data())
        m_room = std::make_shared<BVMRoom>(*path->data());
    else
        m_room = std::make_shared<BVMRoom>();
    auto server = Modules::BVLobbySessionLink::current();
    m_proom->setRoom(m_room, server ? server->userId() : 0);

    const int64_t now = Common::BVCommon::now();
    // The time is stored before the push, so a player who comes back within kBalanceDetourMs
    // reaches the room instead of meeting the same detour again.
    if (balance() < kLowBalance && now - wasInRoom() > kBalanceDetourMs) {
        wasInRoom(now);
        pushLater("BVSBalance", nullptr);
        return;
    }
    if (leaveUnsupportedGame())
        return;

    m_isInRoom = false;
    // Only a fresh enter starts from cleaned models. After a visit to a table they are kept, so
    // the list and the selection are still there when the info answer arrives.
    if (m_segueWithServerNotification == 1) {
        m_room->clean();
        m_proom->clean();
    }
    setCaption(localizable("games." + m_room->m_handle, ""));
    if (m_tableInfo)
        m_tableInfo->m_gameName = m_room->m_handle;
    Common::BVCommon::log("BVSRoom", m_room->m_path);
    // A layout that already shows its wait needs no second one on top; waitsHide() later removes
    // both kinds.
    if (!layout() || !layout()->isWait())
        if (auto manager = Views::BVVModalManager::manager())
            manager->modalWaitShow("wait.Waiting");
    // Draws the list before the answer, unforced, so that it does not invite the player to create
    // a table merely because none has arrived yet.
    if (m_segueWithServerNotification == 1)
        update(false);
    updateButtonsStatus(nullptr);
    if (m_segueWithServerNotification == 1)
        sendRoomEnter();
    else
        sendRoomInfo();
    // The -1 of a table visit counts for one opening only; from here on hiding the screen leaves
    // the room again.
    m_segueWithServerNotification = 1;
    // The event name contains the room's path, so this has to follow the choice of m_room. A push
    // that arrives before the answer is dropped by the m_isInRoom test.
    subscribe();
    if (auto empty = findFirst<BVVBigEmptyTable>())
        empty->start(m_room);

    // The numbered buttons are filled only from a list of exactly three keys; index 0 belongs to
    // PlayQuick1ButtonLabel.
    if (m_room->m_quicks && m_room->m_quicks->size() == 3)
        for (size_t i = 0; i < 3; ++i) {
            const std::string& key = (*m_room->m_quicks)[i];
            const std::string label = "PlayQuick" + std::to_string(i + 1) + "ButtonLabel";
            // A key of one character or none marks a button without a game. The button component
            // is looked for on the label's parent node.
            if (key.size() <= 1)
                if (auto l = find<Platform::BVLabel>(label))
                    if (auto n = l->node(); n && n->parent())
                        if (auto b = n->parent()->component<Platform::BVButton>())
                            b->setInteractable(false);
            setLabel(label, localizable("games." + m_room->m_handle + "_" + key, ""));
        }
}

// Prefers the list of the edition's template under CellCollectionPlace and falls back to a bare
// view on the screen's own node. An existing list is kept, so a repeated call changes nothing.
void BVSRoomQuick::makeCollection()
{
    if (m_collection || !node())
        return;
    auto placeHolder = find<Platform::BVComponent>("CellCollectionPlace");
    auto place = placeHolder ? placeHolder->node() : nullptr;
    if (m_collectionTemplate && place)
        if (auto n = m_collectionTemplate->build()) {
            place->addChild(n);
            m_collection = n->component<BVVQuickCollection>();
            // A scroll view on the viewport moves the list, unless it already moves another node.
            if (auto scroll = place->component<Platform::BVScrollView>(); scroll && !scroll->content)
                scroll->content = n;
        }
    // From here on the list exists even if the template is missing or holds no list component;
    // only the case with a template is logged.
    if (!m_collection) {
        if (m_collectionTemplate)
            logErr("room list: no list view under CellCollectionPlace");
        m_collection = node()->addChild("QuickCollection")->addComponent<BVVQuickCollection>();
    }
    // This is a plain pointer back to the screen, so OnBVSceneDestroy has to clear it in case the
    // view lives longer.
    m_collection->m_scene = this;
    m_collection->m_cellCollectionPlace = place;
}

// Sleeping and hiding drop every subscription, so opening, waking and reconnecting each call this
// again.
void BVSRoomQuick::subscribe()
{
    eventSign(roomUpdateEvent(), &BVSRoomQuick::onRoomUpdate);
    eventSign("/game/quick/apply_quick_convention", &BVSRoomQuick::onApplyQuickConvention);
}

// A room with path "/a/b" listens to "/a/b/room_update".
std::string BVSRoomQuick::roomUpdateEvent() const
{
    return (m_room ? m_room->m_path : std::string()) + "/room_update";
}

// With -1 no leave is sent here and m_isInRoomYet stays true, so OnBVSceneDestroy still sends it
// if the player never comes back to the list.
void BVSRoomQuick::OnBVSceneHideBegin()
{
    m_isInRoom = false;
    if (m_segueWithServerNotification == 1)
        sendRoomLeave();
    if (m_tableInfo)
        m_tableInfo->unsignUpdate();
    if (auto competition = find<Views::IBVRoomCompetition>("Competition"); competition && competition->hasCompetition())
        competition->unsignUpdate();
    eventUnsignAll();
}

void BVSRoomQuick::OnBVSceneDestroy()
{
    waitsHide();
    // Does nothing if hiding has already sent the leave, because that cleared m_isInRoomYet.
    sendRoomLeave();
    if (m_room)
        m_room->clean();
    if (m_proom)
        m_proom->clean();
    if (m_collection) {
        m_collection->destroyList();
        m_collection->m_scene = nullptr;
    }
    m_collection = nullptr;
    m_isInRoom = false;
    m_isInRoomYet = false;
    m_segueWithServerNotification = 0;
    hideTableInfo();
    eventUnsignAll();
    if (m_answers)
        m_answers->destroy();
    m_answers = nullptr;
}

// m_isInRoomYet is left alone: sleeping does not leave the room, so the leave is still owed
// afterwards.
void BVSRoomQuick::onSleep()
{
    m_isInRoom = false;
    eventUnsignAll();
}

// Asks for the tables without entering again. Pushes stay ignored until the info answer has
// brought the models up to date.
void BVSRoomQuick::onWake()
{
    m_isInRoom = false;
    if (auto manager = Views::BVVModalManager::manager())
        manager->modalWaitShow("wait.SessionWake");
    subscribe();
    sendRoomInfo();
}

// An enter request that was still unanswered is sent once more, since without its answer the
// screen would go on waiting. In every other case asking for the tables is enough.
void BVSRoomQuick::onReconnect()
{
    if (!m_isInRoomYet || m_enterAnswered) {
        onWake();
        return;
    }
    m_isInRoom = false;
    if (auto manager = Views::BVVModalManager::manager())
        manager->modalWaitShow("wait.SessionWake");
    subscribe();
    sendRoomEnter();
}

// Switches the wrapper between two layouts only when the window crosses the 16:9 ratio. 1024 by
// 768 gives 1.33 and stretches it over the parent's width; 2400 by 1080 gives 2.22 and centres it
// with a width of 2048. The vertical anchors and pivot are kept.
void BVSRoomQuick::OnBVSceneResize()
{
    auto holder = find<Platform::BVComponent>("WrapperPlace");
    auto wrapper = holder ? holder->node() : nullptr;
    auto parent = wrapper ? wrapper->parent() : nullptr;
    // Changing the transform may report a resize again; m_applying stops such a nested call.
    if (m_applying || !parent)
        return;
    const auto rect = parent->worldRect();
    // A parent that has not been laid out yet may have no height, and the ratio would divide by
    // zero.
    if (rect.height == 0.0f)
        return;
    const float ratio = rect.width / rect.height;
    auto& t = wrapper->transform();
    m_applying = true;
    if (ratio < 1.777777f && !m_correctAspectRatio) {
        t.setAnchors({0.0f, t.anchorMin().y}, {1.0f, t.anchorMax().y});
        t.setPivot({0.5f, t.pivot().y});
        t.setSizeDelta({0.0f, 0.0f});
        m_correctAspectRatio = true;
    } else if (ratio >= 1.777777f && m_correctAspectRatio) {
        t.setAnchors({0.5f, t.anchorMin().y}, {0.5f, t.anchorMax().y});
        t.setPivot({0.5f, t.pivot().y});
        t.setSizeDelta({2048.0f, 0.0f});
        m_correctAspectRatio = false;
    }
    m_applying = false;
}

// On the last scene there is nothing to go back to at once, so the screen asks to leave and goes
// back when the answer comes. m_inDeathProcess swallows further presses until then.
void BVSRoomQuick::onNavbarBackButtonPress()
{
    if (m_inDeathProcess)
        return;
    if (navigator() && !navigator()->isLastScene()) {
        BVVSceneBase::onNavbarBackButtonPress();
        return;
    }
    m_inDeathProcess = true;
    if (layout())
        layout()->waitShow("wait.waiting");
    sendRoomLeaveAndWait();
}

// ---- Requests

BVDataPtr BVSRoomQuick::roomPayload(bool enter, bool leave) const
{
    return BVLobbyWire::roomPayload(m_room->id(), m_room->m_handle, enter, leave);
}

// m_isInRoomYet is set before the answer, so a player who goes away while the request is under way
// still sends a leave.
void BVSRoomQuick::sendRoomEnter()
{
    m_isInRoomYet = true;
    m_enterAnswered = false;
    if (auto server = Modules::BVLobbySessionLink::current())
        server->sendServer("/lobby/room_enter", roomPayload(true, false), m_answers, answer(&BVSRoomQuick::onRoomEnter));
}

void BVSRoomQuick::sendRoomInfo()
{
    if (auto server = Modules::BVLobbySessionLink::current())
        server->sendServer("/lobby/room_info2", roomPayload(false, false), m_answers, answer(&BVSRoomQuick::onRoomInfo));
}

// The flag is cleared before sending, so hiding and then destroying the screen sends one leave for
// one enter. No receiver is given, as the screen may be gone when the answer arrives.
void BVSRoomQuick::sendRoomLeave()
{
    if (!m_isInRoomYet || !m_room)
        return;
    m_isInRoomYet = false;
    if (auto server = Modules::BVLobbySessionLink::current())
        server->sendServer("/lobby/room_leave", roomPayload(false, true), nullptr, {});
}

void BVSRoomQuick::sendRoomLeaveAndWait()
{
    // Cleared first so that the hide and destroy steps that follow do not send a second leave.
    m_isInRoomYet = false;
    auto server = Modules::BVLobbySessionLink::current();
    if (server && m_room)
        server->sendServer("/lobby/room_leave", roomPayload(false, true), m_answers, answer(&BVSRoomQuick::onRoomLeave));
}

void BVSRoomQuick::waitsHide()
{
    if (auto manager = Views::BVVModalManager::manager(); manager && manager->isModalWaitShow())
        manager->modalWaitHide(true);
    if (layout())
        layout()->waitHide();
}

void BVSRoomQuick::onRoomEnter(const BVEventPtr& e)
{
    m_enterAnswered = true;
    waitsHide();
    int64_t error = 0;
    auto msg = BVLobbyWire::answerOf(e, error);
    if (!msg) {
        logErr("onRoomEnter " + std::to_string(error));
        // Going back ends this screen: nothing of it is touched afterwards.
        if (auto* nav = navigator()) {
            auto code = BVData::bvData("error");
            code->attrAdd("code", kErrorRoomEnter);
            nav->sceneBack(true);
            nav->gotoScene("BVSError", code);
        }
        return;
    }
    // The models are filled before m_isInRoom lets pushes through, so that a push changes a
    // complete list.
    m_room->updateTableModelsByData(msg->node("tables"));
    m_isInRoom = true;
    m_isInRoomYet = true;
    update(true);
    if (auto competition = find<Views::IBVRoomCompetition>("Competition"))
        competition->createCompetition(std::make_shared<Models::BVMCompetition>(m_room->m_handle, 20), true);
}

// The tables lie under "room.tables" here and directly under "tables" in the enter answer. A
// failed request keeps the screen open, but m_isInRoom stays as it was, false after an opening or
// a wake, so pushes remain ignored.
void BVSRoomQuick::onRoomInfo(const BVEventPtr& e)
{
    waitsHide();
    int64_t error = 0;
    auto msg = BVLobbyWire::answerOf(e, error);
    if (!msg) {
        logErr("onRoomInfo " + std::to_string(error));
        update(false);
        return;
    }
    m_room->updateTableModelsByData(msg->node("room.tables"));
    m_isInRoom = true;
    update(true);
}

// The answer is not examined: even a failed leave lets the player go back.
void BVSRoomQuick::onRoomLeave(const BVEventPtr&)
{
    logMsg("We left and can go back!");
    m_inDeathProcess = false;
    if (navigator())
        navigator()->sceneBack(false);
}

// ---- The list

void BVSRoomQuick::update(bool force)
{
    if (!m_proom || !m_collection)
        return;
    m_collection->resetFilters();
    updateFiltersNames();
    m_collection->update();
    updateFiltersNames();
    // A remembered selection whose table no longer exists clears the panel. With nothing selected
    // the panel is left as it is.
    if (m_proom->isAnySelect()) {
        if (auto t = m_proom->tableSelect())
            showTableInfo(t, force);
        else
            hideTableInfo();
    }
    // Only a forced call follows a successful server answer; before that an empty list says
    // nothing about the room.
    if (force)
        updateTextInvintations();
    else {
        showPart("CollectionInvitationLabel", false);
        showPart("CollectionInvitationCreateButton", false);
    }
}

// Applies one change to the room model and then passes it on to the list, the buttons and the
// invitation. Only the first change of the command and the first table in it are read.
void BVSRoomQuick::onRoomUpdate(const BVEventPtr& e)
{
    if (!m_isInRoom)
        return;
    auto cmd = BVLobbyWire::commandOf(e);
    auto change = cmd ? cmd->node(0) : nullptr;
    // A "table_add" is skipped on purpose of order: the table joins the list with the first other
    // change that names it, through the branch for unknown tables below.
    if (!change || change->isName("table_add"))
        return;
    auto node = change->node(0);
    if (!node) {
        logErr("room update without a table");
        return;
    }
    const auto tid = m_room->tableIdOf(node);
    if (!tid)
        return;
    const int32_t id = *tid;
    auto table = m_room->table(id);
    if (change->isName("table_del")) {
        if (!table)
            return;
        // The local pointer keeps the table alive after the erase, so the list can still find and
        // remove its cell.
        m_room->m_tables.erase(id);
        if (m_collection)
            m_collection->deleteTable(table);
    } else {
        // Must be read before the model update, which creates a missing table and would make every
        // table look known.
        const bool known = table != nullptr;
        bool freeChanged = false;
        table = m_room->updateTableModelByData(node, freeChanged);
        if (!table)
            return;
        if (m_collection) {
            if (known)
                m_collection->updateTable(table, freeChanged);
            else
                m_collection->addTable(table);
        }
        // Free places or the bet may have changed, and with them whether the join button is
        // locked.
        if (m_proom->isSelect(table))
            updateButtonsStatus(table);
    }
    updateTextInvintations();
}

// Both parts are hidden first, so a list with tables returns with no invitation left over. The
// text follows the balance: 2499 gives the first one, 2500 the second and 10000 the plain one. The
// button's caption changes only below 2500.
void BVSRoomQuick::updateTextInvintations()
{
    showPart("CollectionInvitationLabel", false);
    showPart("CollectionInvitationCreateButton", false);
    if (m_proom && m_proom->m_presentationTables && m_proom->m_presentationTables->count() > 0)
        return;
    const int64_t b = balance();
    const char* text = b < 2500    ? "quick.CollectionTextInvitationBalance"
                       : b < 10000 ? "quick.CollectionTextInvitationBalance2"
                                   : "quick.CollectionTextInvitation";
    setLabel("CollectionInvitationLabel", localizable(text, ""));
    showPart("CollectionInvitationLabel", true);
    setLabel("CollectionInvitationCreateButtonLabel",
             localizable(b < 2500 ? "quick.CollectionTableCreateButtonBalance" : "quick.CollectionTableCreateButton",
                         "Create table"));
    showPart("CollectionInvitationCreateButton", true);
}

void BVSRoomQuick::updateFiltersNames()
{
    if (!m_proom)
        return;
    // The template counts from 1 while m_filters counts from 0, so filter 0 writes to
    // Filter1ButtonLabel.
    for (size_t i = 0; i < 3 && i < m_proom->m_filters.size(); ++i) {
        auto& f = m_proom->m_filters[i];
        const std::string n = std::to_string(i + 1);
        setAlpha("Filter" + n + "Shine", f->isFilter() ? 1.0f : 0.0f);
        setLabel("Filter" + n + "ButtonLabel", f->getName());
    }
}

// A long touch drops the filter and a short one changes it. The choice is saved before the list is
// redrawn, and the invitation is checked last because a filter can empty the list.
void BVSRoomQuick::onFilterButtonTouch(int32_t index, bool isLong)
{
    if (!m_proom || index < 0 || index >= static_cast<int32_t>(m_proom->m_filters.size()))
        return;
    auto f = m_proom->m_filters[static_cast<size_t>(index)];
    if (isLong)
        m_proom->dropFilter(f);
    else
        m_proom->changeFilter(f);
    m_proom->saveFilter();
    if (m_collection)
        m_collection->update();
    updateFiltersNames();
    updateTextInvintations();
}

// ---- Selection, panel and buttons

void BVSRoomQuick::select(const BVMTablePtr& table)
{
    if (m_proom && m_proom->rememberSelection(table))
        showTableInfo(table, false);
}

// Without force the table already in the panel is not built again. Server answers pass force, as
// the data may have changed under the same id.
void BVSRoomQuick::showTableInfo(const BVMTablePtr& table, bool force)
{
    if (!force && m_infoTable && table && m_infoTable->id() == table->id())
        return;
    m_infoTable = table;
    if (m_tableInfo)
        m_tableInfo->createTableInfo(table, this);
    updateButtonsStatus(table);
}

void BVSRoomQuick::hideTableInfo()
{
    // Cleared before updateButtonsStatus, which reads m_infoTable to decide whether the table's
    // page can be opened.
    m_infoTable = nullptr;
    if (m_tableInfo)
        m_tableInfo->clearTableInfo();
    updateButtonsStatus(nullptr);
}

// Hides every button and then shows one for watching and one for joining in each set. A private
// table with a free place and a bet of 500 shows WatchPassButton, if it may be observed, and at a
// balance of 300 JoinLockButton: the lock wins over the password.
void BVSRoomQuick::updateButtonsStatus(const BVMTablePtr& table)
{
    for (const char* suffix : {"", "2"})
        for (const char* b : kButtons)
            showPart(std::string(b) + suffix, false);
    // The table's own page opens only for the table the panel shows: without one its button is
    // drawn disabled instead of taking a press that does nothing.
    if (auto info = find<Platform::BVButton>("TableInfoButton"))
        info->setInteractable(m_infoTable != nullptr);
    if (!table)
        return;
    const bool lock = table->m_placeFree == 0 || balance() < table->m_bet;
    for (const std::string suffix : {"", "2"}) {
        const std::string pass = table->m_private ? "Pass" : "";
        showPart(table->m_observe ? "Watch" + pass + "Button" + suffix : "WatchLockButton" + suffix, true);
        showPart(lock ? "JoinLockButton" + suffix : "Join" + pass + "Button" + suffix, true);
    }
}

// ---- Opening tables

void BVSRoomQuick::updateLocationInfo()
{
    // The table's page returns to this list, so the coming hide must not leave the room.
    m_segueWithServerNotification = -1;
    if (auto me = Models::BVMUser::bvMe())
        me->setLocation("showTableInfo");
}

// A private table opens only from the password window's callback, which ends in the same doOpen as
// an ordinary table.
void BVSRoomQuick::open(const BVMTablePtr& table)
{
    if (!table)
        return;
    if (!table->m_private) {
        doOpen(table);
        return;
    }
    if (!BVLobbyWire::askPassword(table, m_answers, [this](const BVMTablePtr& t) { doOpen(t); }))
        logErr("open: no table password window");
}

void BVSRoomQuick::doOpen(const BVMTablePtr& table)
{
    if (!table || !navigator())
        return;
    // A balance equal to the bet is enough, and a watcher needs none.
    if (balance() >= table->m_bet || table->m_wantToWatch)
        navigator()->gotoScene("BVSGame", table);
    else
        navigator()->gotoScene("BVSBalance");
}

void BVSRoomQuick::onWatch()
{
    auto table = m_proom ? m_proom->tableSelect() : nullptr;
    if (!table || !table->m_observe)
        return;
    // Set before the password is asked, so the push that may follow hides this screen without
    // leaving the room.
    if (table->m_private)
        m_segueWithServerNotification = -1;
    table->m_wantToWatch = true;
    open(table);
}

void BVSRoomQuick::onJoin()
{
    auto table = m_proom ? m_proom->tableSelect() : nullptr;
    if (!table)
        return;
    if (table->m_private)
        m_segueWithServerNotification = -1;
    // The flag stays on the shared table model, so joining has to undo what an earlier press on
    // watching left there.
    table->m_wantToWatch = false;
    open(table);
}

void BVSRoomQuick::onTableInfo()
{
    if (!m_infoTable || !navigator())
        return;
    updateLocationInfo();
    navigator()->gotoScene("BVSTableInfo", m_infoTable);
}

void BVSRoomQuick::onCreateTouch()
{
    if (!navigator())
        return;
    if (balance() < kLowBalance) {
        navigator()->gotoScene("BVSBalance");
        return;
    }
    auto table = std::make_shared<BVMTable>(m_room->m_handle, m_room->id(), 0);
    table->m_wantToQuickPlay = false;
    navigator()->gotoScene("BVSGame", table);
}

// Differs from onCreateTouch only at a low balance, where it leads to the bank; the check comes
// first because onCreateTouch would go to the balance screen.
void BVSRoomQuick::onCreateTouch2()
{
    if (navigator() && balance() < kLowBalance) {
        navigator()->gotoScene("BVSBank");
        return;
    }
    onCreateTouch();
}

void BVSRoomQuick::onOrdersTouch()
{
    if (navigator())
        navigator()->gotoScene("BVSNotAvailable");
}

void BVSRoomQuick::onQuickPlay()
{
    if (!navigator())
        return;
    if (balance() < kLowBalance) {
        navigator()->gotoScene("BVSBalance");
        return;
    }
    auto table = std::make_shared<BVMTable>(m_room->m_handle, m_room->id(), 0);
    // The table starts from the settings read from file, unlike the quick buttons with an index,
    // which take theirs from the room's list.
    table->readTableFromFile();
    table->m_wantToQuickPlay = true;
    navigator()->gotoScene("BVSGame", table);
}

// Opens the settings view for one of the room's quick keys, with index counted from 0. No game
// starts here: the view works on the new table, and the screen moves on when the apply event
// arrives.
void BVSRoomQuick::onQuickPlay(int32_t index)
{
    if (!m_room || !m_room->m_quicks || index < 0 || index >= static_cast<int32_t>(m_room->m_quicks->size()) ||
        !navigator())
        return;
    if (balance() < kLowBalance) {
        navigator()->gotoScene("BVSBalance");
        return;
    }
    auto table = std::make_shared<BVMTable>(m_room->m_handle, m_room->id(), 0);
    table->convention()->setXml(BVData::bvData((*m_room->m_quicks)[static_cast<size_t>(index)]));
    auto game = Views::BVVGameStorage::getGameDescription(m_room->m_handle);
    auto manager = Views::BVVModalManager::manager();
    auto place = manager ? manager->modalPlace() : nullptr;
    // Checked before the open view is closed, so a game without such settings leaves the present
    // view in place.
    if (!game || !game->GameQuickConventionView || !place) {
        logErr("onQuickPlay: no quick-play settings for " + m_room->m_handle);
        return;
    }
    closeQuickView();
    m_quickView = game->GameQuickConventionView->build();
    if (!m_quickView)
        return;
    place->addChild(m_quickView);
    if (auto view = m_quickView->component<Views::BVVObject>())
        view->create(table);
}

// A view with its own object is retired through it; any other is just taken off its parent.
// Clearing the pointer gives the back key its usual meaning again.
void BVSRoomQuick::closeQuickView()
{
    if (!m_quickView)
        return;
    if (auto view = m_quickView->component<Views::BVVObject>())
        view->retire(true);
    else
        m_quickView->setParent(nullptr);
    m_quickView = nullptr;
}

// The event's data becomes the context of the game screen. An event with an error leaves the view
// open.
void BVSRoomQuick::onApplyQuickConvention(const BVEventPtr& e)
{
    if (!e || e->m_error != 0)
        return;
    closeQuickView();
    if (navigator())
        navigator()->gotoScene("BVSGame", e->m_data);
}

// While the settings view is open the first press closes only that view; the next one acts on the
// screen.
void BVSRoomQuick::onHardBackButtonPress()
{
    if (m_quickView) {
        closeQuickView();
        return;
    }
    BVVSceneBase::onHardBackButtonPress();
}

void BVSRoomQuick::showTops()
{
    if (navigator())
        navigator()->gotoScene("BVSTop");
}

// ---- Tabs

void BVSRoomQuick::switchTab(const char* marker, const char* tab)
{
    // A null marker leaves the markers untouched. Names are compared by content, as equal literals
    // need not share an address.
    if (marker)
        for (const char* m : kMarkers)
            showPart(m, std::string_view(m) == marker);
    for (const char* t : kTabs)
        showPart(t, std::string_view(t) == tab);
}

// The owner doubles as the sign that the list was opened, so coming back to the tab does not
// request it again.
void BVSRoomQuick::openTops(const char* name)
{
    auto tops = find<Views::IBVRoomTops>(name);
    if (!tops || tops->owner())
        return;
    tops->owner(this);
    tops->topOpen(m_room ? m_room->m_handle : std::string(), true);
}

// Leaves the markers and the tabs of the top lists as they are, unlike showTableInfoTab, which
// sets them all.
void BVSRoomQuick::showInfoTab()
{
    showPart("tableInfoTab", true);
    showPart("competitionTab", false);
}

void BVSRoomQuick::showCompetitionTab()
{
    showPart("competitionTab", true);
    showPart("tableInfoTab", false);
    showPart("topTab", false);
}

void BVSRoomQuick::showTableInfoTab()
{
    switchTab("tableInfoSelection", "tableInfoTab");
}

void BVSRoomQuick::showTopTab()
{
    switchTab("topSelection", "topTab");
    openTops("TopRate");
}

void BVSRoomQuick::showTop2Tab()
{
    switchTab("top2Selection", "top2Tab");
    openTops("TopWin");
}

// Shares competitionTab with showProgressTab; only the marker differs.
void BVSRoomQuick::showAbsoluteTab()
{
    switchTab("absoluteSelection", "competitionTab");
}

void BVSRoomQuick::showProgressTab()
{
    switchTab("progressSelection", "competitionTab");
}

// ---- Deferred pushes

void BVSRoomQuick::later(std::function<void()> step)
{
    // After OnBVSceneDestroy there is no receiver left, and the step is dropped.
    if (!m_answers)
        return;
    // m_answers ends with the screen: a step still waiting then finds it gone and does nothing.
    std::weak_ptr<Common::BVObject> guard = m_answers;
    m_answers->callbackDelay(Common::BVAction::fn([guard, step = std::move(step)](const BVEventPtr&) {
                                 auto alive = guard.lock();
                                 if (alive && !alive->isDestroy())
                                     step();
                             }),
                             nullptr);
}

// The name and the context are copied into the step, while the navigator is looked up only when it
// runs.
void BVSRoomQuick::pushLater(const std::string& name, const Common::BVObjectPtr& context)
{
    later([this, name, context] {
        if (navigator())
            navigator()->gotoScene(name, context);
    });
}

// True means that the departure is under way and the opening must stop. The screen stays for a
// game that is in the build, can be downloaded or is not in the application's game table, and also
// when no source can tell.
bool BVSRoomQuick::leaveUnsupportedGame()
{
    auto source = BVLobbySource::current();
    const std::string& handle = m_room->m_handle;
    if (!source || !source->isImplementedGame || Views::BVVGameStorage::isIncludedGame(handle) ||
        !source->isImplementedGame(handle) || (source->canDownloadGame && source->canDownloadGame(handle)))
        return false;
    logErr("game is not supported: " + handle);
    m_isInRoom = true;
    m_isInRoomYet = true;
    auto data = BVData::bvData("data");
    auto room = data->nodeAdd("room");
    room->attrAdd("currency", "all");
    room->attrAdd("type", "all");
    if (auto server = Modules::BVLobbySessionLink::current())
        server->sendServer("/lobby/lobby_return", data, nullptr, {});
    // This runs inside the push that is opening the room, so the stack is changed only afterwards.
    // The pop names both forms of the lobby, as either may lie at the bottom.
    later([this] {
        if (navigator())
            navigator()->scenePopTo({"BVSLobby", "BVSQuick"});
    });
    return true;
}

} // namespace BV::Lobby
