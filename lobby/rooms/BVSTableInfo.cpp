/*
 * Shows the page of one table and lets the user watch or join it. Opening picks the table model
 * and, as a rule, enters its room first; the enter's answer then asks for the table's details.
 * Until those details arrive, m_isInTableInfo keeps pushes and reload() without effect; afterwards
 * a push for this table changes m_table and redraws the page from it. A table that is deleted or
 * has id 0 leaves an empty page. Watching and joining note the choice in the model and hand it to
 * "BVSGame", after a password step for private tables.
 */
#include "lobby/rooms/BVSTableInfo.h"

#include "core/BVEvent.h"
#include "session/BVLobbySessionLink.h"
#include "lobby/rooms/BVLobbyWire.h"
#include "lobby/rooms/BVVBigTable.h"
#include "lobby/rooms/BVVTableInfo.h"
#include "ui/screens/IBVRoomPanels.h"
#include "model/tables/BVMCompetition.h"
#include "model/tables/BVMTable.h"
#include "model/users/BVMUser.h"
#include "platform/scene/BVGraphics.h"
#include "ui/modals/BVVModalManager.h"
#include "ui/navigation/BVNavigatorBase.h"
#include "ui/navigation/BVVLayout.h"
#include "ui/templates/BVVSpriteStorage.h"

#include <string_view>

namespace BV::Lobby {

using Common::BVData;
using Common::BVDataPtr;
using Common::BVEventPtr;
using Models::BVMTable;
using Models::BVMTablePtr;

namespace {

// updateButtonsStatus() hides what is listed here before showing its choice, so a button missing
// from the list would stay visible once shown.
const char* const kButtons[] = {"WatchButton", "WatchPassButton", "WatchLockButton",
                                "JoinButton",  "JoinPassButton",  "JoinLockButton"};
const char* const kTabs[] = {"competitionTab", "topTab", "top2Tab"};
// Four markers serve three pages, because the absolute and progress views share "competitionTab".
const char* const kMarkers[] = {"absoluteSelection", "progressSelection", "topSelection", "top2Selection"};

} // namespace

BVSTableInfo::~BVSTableInfo()
{
    // Null when OnBVSceneDestroy() has already run or the create hook never did.
    if (m_answers)
        m_answers->destroy();
}

// The action holds a bare pointer to the screen, so it has to be sent with m_answers as its
// receiver, as both requests here do.
Common::BVAction BVSTableInfo::answer(void (BVSTableInfo::*handler)(const BVEventPtr&))
{
    // m_answers lives no longer than this screen, and the session skips a receiver that is gone.
    return Common::BVAction::fn([this, handler](const BVEventPtr& e) { (this->*handler)(e); });
}

// Switches the component's whole node. A name the template lacks is passed over, so a template may
// leave out buttons, markers or pages.
void BVSTableInfo::showPart(const std::string& name, bool on)
{
    if (auto part = find<Platform::BVComponent>(name))
        if (auto n = part->node())
            n->setActive(on);
}

void BVSTableInfo::setLabel(const std::string& name, const std::string& text)
{
    if (auto label = find<Platform::BVLabel>(name))
        label->setText(text);
}

// Writes the place into the user's own model, where OnBVSceneOpen() reads it to choose its first
// request.
void BVSTableInfo::location(const char* where)
{
    if (auto me = Models::BVMUser::bvMe())
        me->setLocation(std::string(where));
}

// ---- Life cycle

void BVSTableInfo::OnBVSceneCreate()
{
    // The receiver must exist before OnBVSceneOpen() sends anything; one left from an earlier
    // create is kept.
    if (!m_answers) {
        m_answers = std::make_shared<Common::BVObject>("BVSTableInfoAnswers");
        m_answers->create();
    }
    if (layout())
        layout()->waitShow("wait.Waiting");
    setCaption("");
    // With no table, the title and button calls below draw empty captions and no buttons.
    m_table = nullptr;
    m_convention.reset();
    m_isInTableInfo = m_isDeletedTable = false;
    for (const char* k : {"WatchButtonLabel", "WatchPassButtonLabel", "WatchLockButtonLabel"})
        setLabel(k, localizable("quick.WatchButtonLabel", "watch"));
    for (const char* k : {"JoinButtonLabel", "JoinPassButtonLabel", "JoinLockButtonLabel"})
        setLabel(k, localizable("quick.JoinButtonLabel", "join"));
    reloadTitle();
    updateButtonsStatus();
}

void BVSTableInfo::OnBVSceneOpen()
{
    m_isInTableInfo = m_isDeletedTable = false;
    m_convention.reset();
    // Sources in order: a table model in the context, copied so that this screen updates and
    // cleans its own object; the table kept from before; a data node in the context; a blank
    // model. After this m_table is never null.
    if (auto given = std::dynamic_pointer_cast<BVMTable>(context()))
        m_table = std::make_shared<BVMTable>(*given);
    else if (!m_table) {
        auto path = std::dynamic_pointer_cast<BVData>(context());
        m_table = path && path->data() ? std::make_shared<BVMTable>(*path->data()) : std::make_shared<BVMTable>();
    }
    // Id 0 names no table, so nothing is requested or subscribed.
    if (m_table->id() == 0) {
        m_isDeletedTable = true;
        clearTableInfo();
        return;
    }
    // The layout's wait from OnBVSceneCreate() may still be up; a second one is not laid over it.
    if (!layout() || !layout()->isWait())
        if (auto manager = Views::BVVModalManager::manager())
            manager->modalWaitShow("wait.Waiting");
    setCaption(localizable("tableinfo.title", "") + " " + std::to_string(m_table->id()));
    reloadTitle();
    updateButtonsStatus();
    auto me = Models::BVMUser::bvMe();
    // In this place the room enter is skipped. Without a user model the enter is sent too.
    if (me && me->location() == "showTableInfo")
        sendTableInfo();
    else
        sendRoomEnter();
    subscribe();
}

void BVSTableInfo::OnBVSceneClose()
{
    if (auto competition = find<Views::IBVRoomCompetition>("Competition"); competition && competition->hasCompetition())
        competition->unsignUpdate();
}

void BVSTableInfo::OnBVSceneDestroy()
{
    waitsHide();
    // Comes before the receiver goes, and unsubscribes while m_table can still supply the event
    // names.
    clearTableInfo();
    eventUnsignAll();
    if (m_answers)
        m_answers->destroy();
    // Lets a later OnBVSceneCreate() make a fresh receiver and keeps the destructor from
    // destroying this one twice.
    m_answers = nullptr;
}

// For handle "chess" and room 3 the name is "/chess/3/room_update". It follows the model's current
// values, so unsubscribe before they change.
std::string BVSTableInfo::roomUpdateEvent() const
{
    return m_table ? "/" + m_table->handle() + "/" + std::to_string(m_table->room()) + "/room_update" : std::string();
}

std::string BVSTableInfo::tableUpdateEvent() const
{
    return m_table ? m_table->path() + "/table_update" : std::string();
}

void BVSTableInfo::subscribe()
{
    if (!m_table || m_table->id() == 0)
        return;
    // In a game the table's own pushes carry who sits and watches; the room's are the lobby's.
    if (BVLobbyWire::isGame())
        eventSign(tableUpdateEvent(), &BVSTableInfo::onTableUpdate);
    else
        eventSign(roomUpdateEvent(), &BVSTableInfo::onRoomUpdate);
}

// Drops both events whichever one subscribe() chose, so callers need not know. Call it before
// m_table is cleaned or released, since the names are built from it.
void BVSTableInfo::unsubscribe()
{
    eventUnsign(roomUpdateEvent(), &BVSTableInfo::onRoomUpdate);
    eventUnsign(tableUpdateEvent(), &BVSTableInfo::onTableUpdate);
}

// Takes down both kinds of wait, the modal one and the layout's, because either may have been
// raised on opening.
void BVSTableInfo::waitsHide()
{
    if (auto manager = Views::BVVModalManager::manager(); manager && manager->isModalWaitShow())
        manager->modalWaitHide(true);
    if (layout())
        layout()->waitHide();
}

void BVSTableInfo::refresh()
{
    if (auto manager = Views::BVVModalManager::manager())
        manager->modalWaitShow("wait.SessionWake");
    reloadTitle();
    updateButtonsStatus();
}

// ---- Requests and answers

void BVSTableInfo::sendRoomEnter()
{
    if (auto server = Modules::BVLobbySessionLink::current())
        server->sendServer("/lobby/room_enter", BVLobbyWire::roomPayload(m_table->room(), m_table->handle(), true, false),
                           m_answers, answer(&BVSTableInfo::onRoomEnter));
}

// Needs m_table set; the callers see to that. Id, room and handle together tell the server which
// table is meant.
void BVSTableInfo::sendTableInfo()
{
    auto data = BVData::bvData("data");
    auto t = data->nodeAdd("table");
    t->attrAdd("id", m_table->id());
    t->attrAdd("room", m_table->room());
    t->attrAdd("handle", m_table->handle());
    if (auto server = Modules::BVLobbySessionLink::current())
        server->sendServer("/lobby/table_info2", data, m_answers, answer(&BVSTableInfo::onTableInfo));
}

void BVSTableInfo::onRoomEnter(const BVEventPtr& e)
{
    waitsHide();
    int64_t error = 0;
    if (!BVLobbyWire::answerOf(e, error))
        logErr("onRoomEnter " + std::to_string(error));
    // The table is asked for either way: a refused enter still leaves its page readable.
    if (m_table)
        sendTableInfo();
}

void BVSTableInfo::onTableInfo(const BVEventPtr& e)
{
    // The answer may come after clearTableInfo() has released the table.
    if (!m_table) {
        logErr("m_table == null!");
        return;
    }
    waitsHide();
    int64_t error = 0;
    auto msg = BVLobbyWire::answerOf(e, error);
    auto node = msg ? msg->node("table") : nullptr;
    // An answer without a table node counts as a deleted table. The model is cleaned but kept,
    // unlike in clearTableInfo(), and the unsubscribing comes first because it needs the model's
    // names.
    if (!node) {
        logErr("onTableInfo " + std::to_string(error));
        m_isDeletedTable = true;
        unsubscribe();
        m_table->clean();
        setLabel("Caption", "");
        setLabel("CaptionAdd", "");
        reloadBigTable();
        if (m_bigTable)
            m_bigTable->setTableModel(nullptr);
        updateButtonsStatus();
        return;
    }
    // Order matters: the settings are read from the updated model, and reload() returns at once
    // unless the flag is already up.
    m_table->updateTableModelByXmlData(node);
    m_isInTableInfo = true;
    m_convention = m_table->convention()->toDictionary(m_table->handle());
    reload();
    if (auto competition = find<Views::IBVRoomCompetition>("Competition"))
        competition->createCompetition(std::make_shared<Models::BVMCompetition>(m_table->handle(), 20), true);
    // This list is filled with the first details; "TopWin" waits until its tab is opened.
    openTops("TopRate");
}

void BVSTableInfo::onRoomUpdate(const BVEventPtr& e)
{
    if (!m_isInTableInfo || !m_table)
        return;
    waitsHide();
    // The command's first child is the kind of change, and that child's first child is the table.
    // Pushes cover the whole room: with table 57 on the page, a "table_set" for table 58 is
    // ignored.
    auto cmd = BVLobbyWire::commandOf(e);
    auto change = cmd ? cmd->node(0) : nullptr;
    auto node = change ? change->node(0) : nullptr;
    if (!node || change->isName("table_add") || node->attrInt("id") != m_table->id())
        return;
    // "desc2" is preferred when present; otherwise "desc" is used, with an empty text if that is
    // absent as well.
    if (change->isName("table_set")) {
        if (auto desc2 = node->attrStr("desc2"))
            m_table->updateTableModelByStringData2(*desc2, node->attrStr("status"), "");
        else
            m_table->updateTableModelByStringData(node->attrStr("desc").value_or(""), node->attrStr("status"));
        reload();
    } else if (change->isName("table_del")) {
        m_isDeletedTable = true;
        // Also lowers m_isInTableInfo, so later pushes stop at the check above.
        clearTableInfo();
    }
}

void BVSTableInfo::onTableUpdate(const BVEventPtr& e)
{
    if (!m_isInTableInfo || !m_table)
        return;
    waitsHide();
    // A push carrying an error ends the waits but leaves the model and the page as they were.
    if (e && e->m_error != 0)
        return;
    BVLobbyWire::applyTableUpdate(*m_table, BVLobbyWire::commandOf(e));
    reload();
}

// ---- Drawing

void BVSTableInfo::reload()
{
    if (!m_isInTableInfo)
        return;
    reloadTitle();
    reloadBigTable();
    if (m_isDeletedTable || !m_table) {
        if (m_bigTable)
            m_bigTable->setTableModel(nullptr);
    } else {
        if (m_bigTable)
            m_bigTable->setTableModel(m_table);
        reloadPlayers();
        reloadWatchers();
        reloadConvention();
    }
    updateButtonsStatus();
}

void BVSTableInfo::reloadBigTable()
{
    BVVTableInfo::reloadBigTable(*this, m_bigTable, m_bigTableTemplate, this);
}

void BVSTableInfo::reloadPlayers()
{
    auto cell = find<BVVTableInfoSectionCell>("playersCell");
    if (!cell || !m_table)
        return;
    cell->showUsers(m_table, this, localizable("tableinfo.players", "Players"), m_table->m_players, m_userTemplate,
                    BVVTableInfo::canJoin(*m_table));
}

void BVSTableInfo::reloadWatchers()
{
    auto cell = find<BVVTableInfoSectionCell>("watcherCell");
    if (!cell || !m_table)
        return;
    // The last argument is the same condition that decides between the watch button and its lock;
    // the players' section likewise gets the one for joining.
    cell->showUsers(m_table, this, localizable("tableinfo.watchers", "Watchers"), m_table->m_watchers,
                    m_userTemplate, m_table->m_observe);
}

void BVSTableInfo::setStatus()
{
    if (!m_table)
        return;
    if (auto icon = find<Platform::BVImageGraphic>("m_status")) {
        icon->setSprite(Views::BVVSpriteStorage::sprite("statusTable", BVVTableInfo::statusSprite(*m_table)));
        icon->setColor({1.0f, 1.0f, 1.0f, 1.0f});
    }
    // A bonus of "+5/10%" with the name "Cup" reads "+5/10%  Cup"; without a bonus the name is
    // left out too.
    auto bonus = BVVTableInfo::statusBonus(m_convention);
    setLabel("m_statusText", bonus ? *bonus + "  " + BVVTableInfo::statusName(m_convention) : "+0/0%");
}

void BVSTableInfo::reloadConvention()
{
    if (!m_table)
        return;
    setStatus();
    auto cell = find<BVVTableInfoSectionCell>("conventionCell");
    if (!cell)
        return;
    // The settings section opens nothing here: this is the table's page already.
    cell->m_table = m_table;
    cell->m_scene = nullptr;
    cell->setCaption(localizable("games." + m_table->handle(), ""));
    cell->setRows(m_convention, m_rowTemplate);
}

void BVSTableInfo::reloadTitle()
{
    // A model without a status text gets empty captions even when its id is valid. For id 57 the
    // second caption is "table 57"; in the first, any space before the number comes from the
    // localized text.
    if (m_table && m_table->id() != 0 && !m_table->m_status.empty()) {
        setLabel("Caption", localizable("tableinfo.convention3", "Convention") + std::to_string(m_table->id()));
        setLabel("CaptionAdd", localizable("tableinfo.table", "table") + " " + std::to_string(m_table->id()));
    } else {
        setLabel("Caption", "");
        setLabel("CaptionAdd", "");
    }
}

void BVSTableInfo::updateButtonsStatus()
{
    for (const char* b : kButtons)
        showPart(b, false);
    if (!m_table || m_table->id() == 0)
        return;
    // No joining or watching another table from inside a game.
    if (BVLobbyWire::isGame()) {
        showPart("WatchLockButton", true);
        showPart("JoinLockButton", true);
        return;
    }
    // A private table that can be watched but not joined shows "WatchPassButton" and
    // "JoinLockButton".
    const bool lock = !BVVTableInfo::canJoin(*m_table);
    const std::string pass = m_table->m_private ? "Pass" : "";
    showPart(m_table->m_observe ? "Watch" + pass + "Button" : "WatchLockButton", true);
    showPart(lock ? "JoinLockButton" : "Join" + pass + "Button", true);
}

// Unsubscribes before cleaning, because the event names come from the model. The title and buttons
// are redrawn last, when m_table is null, which is what empties them. m_isDeletedTable is left to
// the caller.
void BVSTableInfo::clearTableInfo()
{
    if (m_table) {
        unsubscribe();
        m_table->clean();
    }
    m_isInTableInfo = false;
    m_table = nullptr;
    BVVTableInfo::destroyBigTable(m_bigTable);
    // The cells hold the table themselves and would otherwise keep the released model alive.
    for (const char* name : {"playersCell", "watcherCell", "conventionCell"})
        if (auto cell = find<BVVTableInfoSectionCell>(name)) {
            cell->clearRows();
            cell->m_table = nullptr;
        }
    reloadTitle();
    updateButtonsStatus();
}

// ---- Tabs

void BVSTableInfo::switchTab(const char* marker, const char* tab)
{
    // Compared as text, since equal literals need not share an address.
    for (const char* m : kMarkers)
        showPart(m, std::string_view(m) == marker);
    for (const char* t : kTabs)
        showPart(t, std::string_view(t) == tab);
}

void BVSTableInfo::openTops(const char* name)
{
    auto tops = find<Views::IBVRoomTops>(name);
    // The owner doubles as the mark of a list already filled, so reopening a tab does not load it
    // again. With no table the mark is not set, and a later call can still fill the list.
    if (!tops || tops->owner() || !m_table)
        return;
    tops->owner(this);
    tops->topOpen(m_table->handle(), true);
}

void BVSTableInfo::showCompetitionTab()
{
    showPart("competitionTab", true);
    showPart("topTab", false);
}

void BVSTableInfo::showAbsoluteTab()
{
    switchTab("absoluteSelection", "competitionTab");
}

void BVSTableInfo::showProgressTab()
{
    switchTab("progressSelection", "competitionTab");
}

void BVSTableInfo::showTopTab()
{
    switchTab("topSelection", "topTab");
}

void BVSTableInfo::showTop2Tab()
{
    switchTab("top2Selection", "top2Tab");
    openTops("TopWin");
}

// ---- Opening the table

void BVSTableInfo::onWatch()
{
    if (!m_table || !m_table->m_observe)
        return;
    if (m_table->m_private)
        updateLocationWatchPass();
    else
        updateLocationWatch();
    // The choice travels inside the model, so it must be set before open().
    m_table->m_wantToWatch = true;
    open(m_table);
}

void BVSTableInfo::onJoin()
{
    if (!m_table)
        return;
    if (m_table->m_private)
        updateLocationPlayPass();
    else
        updateLocationPlay();
    // Clears the wish an earlier onWatch() may have left in the same model.
    m_table->m_wantToWatch = false;
    open(m_table);
}

void BVSTableInfo::open(const BVMTablePtr& table)
{
    if (!table)
        return;
    // A private table reaches doOpen() only through the password step's callback, with the table
    // that callback supplies. If the step cannot start, the screen stays where it is.
    if (!table->m_private)
        doOpen(table);
    else if (!BVLobbyWire::askPassword(table, m_answers, [this](const BVMTablePtr& t) { doOpen(t); }))
        logErr("open: no table password window");
    updateButtonsStatus();
}

void BVSTableInfo::doOpen(const BVMTablePtr& table)
{
    if (navigator())
        navigator()->gotoScene("BVSGame", table);
}

} // namespace BV::Lobby
