/*
 * Fills the panel from the shared table model and redraws it as events arrive. createTableInfo
 * stores the table and, once onStart has run, doCreateTableInfo signs the update event, parses the
 * settings and draws. The handlers bring the model or m_convention up to date where needed, then
 * redraw through reload or reloadConvention. clearTableInfo leads back to the room summary and has
 * to unsign while m_table is still set, because the event names are built from it. Parts are
 * looked up by name and absent ones are skipped, so panels with different parts share this code.
 */
#include "lobby/rooms/BVVTableInfo.h"

#include "core/BVCommon.h"
#include "core/BVEvent.h"
#include "session/BVLobbySessionLink.h"
#include "lobby/rooms/BVLobbyWire.h"
#include "lobby/rooms/BVSRoomQuick.h"
#include "lobby/rooms/BVVBigTable.h"
#include "lobby/rooms/IBVNavbarSegue.h"
#include "model/tables/BVMTable.h"
#include "model/tables/BVTableText.h"
#include "model/users/BVMUser.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVScrollView.h"
#include "ui/templates/BVVSpriteStorage.h"

namespace BV::Lobby {

using Common::BVData;
using Common::BVEventPtr;
using Models::BVMTablePtr;
using Platform::BVNodePtr;

namespace {

constexpr const char* kOrdinary = "table_icon_status_ordinary";

std::string statusCode(const Models::BVMTable& t)
{
    return t.statusCode();
}

// The first node named `name` (in lower case) at or below `root`, parts without a component
// (places) included.
BVNodePtr nodeNamed(const BVNodePtr& root, const std::string& name)
{
    if (!root)
        return nullptr;
    const std::string want = Views::BVVObject::lower(name);
    BVNodePtr found;
    // The visitor returns true to go on and false to stop, so the first match ends the walk. The
    // walk hands out const nodes, hence the cast.
    root->visit(true, [&](const Platform::BVNode& n) {
        if (Views::BVVObject::lower(n.name()) != want)
            return true;
        found = std::const_pointer_cast<Platform::BVNode>(n.shared_from_this());
        return false;
    });
    return found;
}

// Out of the scene now rather than at the frame's end, so a successor can take the place at once.
void removeAtOnce(const BVNodePtr& n)
{
    if (!n)
        return;
    // The views are retired while the branch still hangs together; only then is its top node
    // detached.
    for (const auto& view : n->componentsInChildren<Views::BVVObject>(true))
        view->retire(false);
    n->setParent(nullptr);
}

void labelText(const BVNodePtr& root, const char* name, const std::string& text)
{
    // A missing root, node or label is skipped without a log, since sections may lack some of
    // these parts.
    auto n = root ? root->find(name) : nullptr;
    if (auto l = n ? n->component<Platform::BVLabel>() : nullptr)
        l->setText(text);
}

} // namespace

// ---- Cells

void BVVTableInfoCell::setCaption(const std::string& text)
{
    labelText(node(), "Caption", text);
}

void BVVTableInfoCell::setValue(const std::string& text)
{
    labelText(node(), "Value", text);
}

void BVVTableInfoSectionCell::setCaption(const std::string& text)
{
    labelText(node(), "Caption", text);
}

void BVVTableInfoSectionCell::setCaptionAdd(const std::string& text)
{
    labelText(node(), "CaptionAdd", text);
}

void BVVTableInfoSectionCell::setButtonEnabled(bool on)
{
    auto n = node() ? node()->find("Button") : nullptr;
    if (auto b = n ? n->component<Platform::BVButton>() : nullptr)
        b->setInteractable(on);
}

BVNodePtr BVVTableInfoSectionCell::cellPlace() const
{
    return node() ? node()->find("CellPlace") : nullptr;
}

size_t BVVTableInfoSectionCell::rowCount() const
{
    auto place = cellPlace();
    return place ? place->children().size() : 0;
}

void BVVTableInfoSectionCell::clearRows()
{
    auto place = cellPlace();
    // The loop ends only because removeAtOnce detaches the node at once, which makes the child
    // list one shorter per pass. A removal put off to the frame's end would keep it spinning.
    while (place && !place->children().empty()) {
        auto last = place->children().back(); // held: leaving its parent drops the parent's hold
        removeAtOnce(last);
    }
}

void BVVTableInfoSectionCell::setUsers(const std::vector<Models::BVMUserPtr>& users,
                                       const Platform::BVTemplatePtr& badge)
{
    // Clearing comes before the checks, so a section without a badge template ends up empty
    // instead of keeping the previous table's badges.
    clearRows();
    auto place = cellPlace();
    if (!place || !badge)
        return;
    for (const auto& user : users) {
        // Null users and badges that fail to build are passed over, so rowCount() can be smaller
        // than the number of users.
        auto b = user ? badge->build() : nullptr;
        if (!b)
            continue;
        place->addChild(b);
        if (auto view = b->component<Views::BVVObject>())
            view->context(user);
    }
}

void BVVTableInfoSectionCell::setRows(const std::optional<Models::BVConventionRows>& rows,
                                      const Platform::BVTemplatePtr& row)
{
    // Absent settings also clear the section: passing no rows is a way to empty it.
    clearRows();
    auto place = cellPlace();
    if (!place || !rows || !row)
        return;
    for (const auto& [label, value] : rows->rows()) {
        auto r = row->build();
        if (!r)
            continue;
        place->addChild(r);
        auto cell = r->component<BVVTableInfoCell>();
        // A row without a cell view is logged but stays in the section, blank as far as this
        // method goes, and counts in rowCount().
        if (!cell) {
            logErr("setting row without a cell view");
            continue;
        }
        cell->setCaption(label);
        cell->setValue(value);
    }
}

void BVVTableInfoSectionCell::showUsers(const Models::BVMTablePtr& table, IBVNavbarSegue* scene,
                                        const std::string& caption, const std::vector<Models::BVMUserPtr>& users,
                                        const Platform::BVTemplatePtr& badge, bool enabled)
{
    m_table = table;
    m_scene = scene;
    setCaption(caption);
    setUsers(users, badge);
    setButtonEnabled(enabled);
}

bool BVVTableInfo::canJoin(const Models::BVMTable& table)
{
    auto server = Modules::BVLobbySessionLink::current();
    // Without a session the balance counts as 0, so only a table with no bet can be joined. The
    // comparison includes equality: with one free place, a bet of 100 and a balance of 100 the
    // answer is true, with a balance of 99 it is false.
    return table.m_placeFree > 0 && (server ? server->balance() : 0) >= table.m_bet;
}

void BVVTableInfoSectionCell::onJoinTouch()
{
    if (m_scene)
        m_scene->onJoin();
}

void BVVTableInfoSectionCell::onWatchTouch()
{
    if (m_scene)
        m_scene->onWatch();
}

void BVVTableInfoSectionCell::onTableInfoTouch()
{
    if (m_scene)
        m_scene->onTableInfo();
}

// ---- Shared drawing

void BVVTableInfo::reloadBigTable(const Views::BVVObject& owner, std::shared_ptr<BVVBigTable>& big,
                                  const Platform::BVTemplatePtr& tmpl, IBVNavbarSegue* scene)
{
    // An existing big table is reused and just gets the current screen below; place and template
    // matter only for the first build.
    if (!big) {
        auto place = nodeNamed(owner.node(), "bigTablePlace");
        if (!place || !tmpl)
            return;
        auto n = tmpl->build();
        if (!n)
            return;
        place->addChild(n);
        // The view may sit on the template's top node or deeper inside it. destroyBigTable allows
        // for both by climbing back up.
        big = n->component<BVVBigTable>();
        if (!big)
            big = n->componentInChildren<BVVBigTable>(true);
        if (!big) {
            owner.logErr("big table template without a big table view");
            n->setParent(nullptr);
            return;
        }
    }
    big->m_scene = scene;
}

void BVVTableInfo::destroyBigTable(std::shared_ptr<BVVBigTable>& big)
{
    if (!big)
        return;
    auto n = big->node();
    // The template's top node, not only the view's own node.
    for (auto up = n ? n->parent() : nullptr; up && lower(up->name()) != "bigtableplace"; up = up->parent())
        n = up;
    big->m_scene = nullptr;
    removeAtOnce(n);
    big = nullptr;
}

std::string BVVTableInfo::statusSprite(const Models::BVMTable& table)
{
    // Codes are compared as text. Code "1" and unlisted codes fall through to the ordinary sprite,
    // which setStatus also uses to choose the text colour.
    const std::string code = statusCode(table);
    if (code == "5")
        return "table_icon_status_club";
    if (code == "9")
        return "table_icon_status_vip_gold";
    if (code == "10")
        return "table_icon_status_vip_platinum";
    if (code == "3")
        return "table_icon_status_vip";
    return kOrdinary;
}

std::string BVVTableInfo::statusName(const std::optional<Models::BVConventionRows>& convention)
{
    if (!convention || convention->rows().empty())
        return {};
    // The status line is the value of the first settings row: from "Gold, +5%" this takes "Gold".
    return Models::TableText::split(convention->rows().front().second, ',').front();
}

std::optional<std::string> BVVTableInfo::statusBonus(const std::optional<Models::BVConventionRows>& convention)
{
    if (!convention || convention->rows().empty())
        return std::nullopt;
    auto parts = Models::TableText::split(convention->rows().front().second, ',');
    // A line without a comma has no bonus, and heading() then falls back to the plain caption.
    if (parts.size() < 2)
        return std::nullopt;
    std::string bonus = parts[1];
    // Drops the leading spaces: " +5%" becomes "+5%". A part made only of spaces becomes an empty
    // string, which still counts as a bonus because the optional holds a value.
    bonus.erase(0, bonus.find_first_not_of(' '));
    return bonus;
}

// ---- Panel

BVVTableInfo::~BVVTableInfo()
{
    // The callback in sendTableInfo captures a bare `this` and is tied to m_answers, so this
    // receiver must not outlive the panel. After onRetire it is already null.
    if (m_answers)
        m_answers->destroy();
}

Platform::BVNodePtr BVVTableInfo::part(const std::string& name) const
{
    // Finds a part through a component, so a bare node without one is not found here; nodeNamed
    // covers such nodes.
    auto c = find<Platform::BVComponent>(name);
    return c ? c->node() : nullptr;
}

std::shared_ptr<BVVTableInfoSectionCell> BVVTableInfo::section(const char* name) const
{
    return find<BVVTableInfoSectionCell>(name);
}

IBVNavbarSegue* BVVTableInfo::segue() const
{
    // The conversion to the interface needs the full BVSRoomQuick type, which the header only
    // declares in advance.
    return m_scene;
}

void BVVTableInfo::setLabel(const std::string& name, const std::string& text)
{
    if (auto label = find<Platform::BVLabel>(name))
        label->setText(text);
}

void BVVTableInfo::switchViewToTableInfo(bool on)
{
    // The two views take turns: one call shows one and hides the other.
    if (auto n = part("tableInfoView"))
        n->setActive(on);
    if (auto n = part("roomInfoView"))
        n->setActive(!on);
}

std::string BVVTableInfo::roomUpdateEvent() const
{
    return m_table ? "/" + m_table->handle() + "/" + std::to_string(m_table->room()) + "/room_update" : std::string();
}

// ---- Life cycle

void BVVTableInfo::onStart()
{
    // onRetire drops the receiver, so a panel that is started again gets a new one here.
    if (!m_answers) {
        m_answers = std::make_shared<Common::BVObject>("BVVTableInfoAnswers");
        m_answers->create();
    }
    switchViewToTableInfo(false);
    std::string room = localizable("tableinfo.roomInfoLabel", "Room info");
    if (!m_gameName.empty())
        room += " - " + localizable("games." + m_gameName, "");
    setLabel("roomInfoLabel", room);
    setLabel("roomInfoTableCreateInvitationLabel",
             localizable("tableinfo.TableTextInvitation", "Please select table to view it"));
    setLabel("roomInfoTableCreateInvitationLabel2",
             localizable("tableinfo.TableTextInvitation2", "Please select table to view it"));
    setLabel("roomInfoPlayersLabel", localizable("tableinfo.players", "Players"));
    setLabel("roomInfoWatchersLabel", localizable("tableinfo.watchers", "Watchers"));
    setLabel("roomInfoConventionLabel", localizable("tableinfo.convention", "Convention"));
    if (auto loader = nodeNamed(node(), "tableInfoLoader"))
        loader->setActive(false);
    m_isDeletedTable = m_isInTableInfo = false;
    m_convention.reset();
    m_started = true;
    // createTableInfo may run before the start, in which case it only stores the table. It is
    // drawn here, after the labels and flags have been reset.
    if (m_table)
        doCreateTableInfo();
    // This signature is separate from unsignUpdate and stays when the selection changes, which is
    // why onTableStatus compares table ids itself.
    eventSign("event/table/status", &BVVTableInfo::onTableStatus);
}

void BVVTableInfo::onRetire()
{
    clearTableInfo();
    if (m_answers)
        m_answers->destroy();
    m_answers = nullptr;
}

void BVVTableInfo::createTableInfo(const BVMTablePtr& table, BVSRoomQuick* scene)
{
    switchViewToTableInfo(false);
    m_isDeletedTable = m_isInTableInfo = false;
    // The previous table's pushes must not reach the new one (in a game each table has its own).
    unsignUpdate();
    // Replaced only after unsignUpdate, which builds the old event names from the old table.
    m_table = table;
    if (table)
        setLabel("roomInfoLabel", localizable("tableinfo.table", "table") + " " + std::to_string(table->id()) + " - " +
                                      localizable("games." + m_gameName, ""));
    if (auto n = part("roomInfoTableCreateInvitationLabel"))
        n->setActive(false);
    m_scene = scene;
    if (m_started)
        doCreateTableInfo();
}

void BVVTableInfo::doCreateTableInfo()
{
    // A table with id 0 is treated like no table. The deleted flag set here stays until the next
    // createTableInfo.
    if (!m_table || m_table->id() == 0) {
        m_isDeletedTable = true;
        clearTableInfo();
        return;
    }
    signUpdate();
    m_convention = m_table->convention()->toDictionary(m_table->handle());
    // Only a panel with a settings section asks for missing settings. Drawing does not wait for
    // the answer: the panel appears with what the model holds, and onTableInfo later redraws the
    // settings part.
    if (section("conventionCell") && m_table->convention()->isCleaned())
        sendTableInfo();
    // Has to be set before reload(), which returns at once while it is false.
    m_isInTableInfo = true;
    switchViewToTableInfo(true);
    reload();
}

void BVVTableInfo::signUpdate()
{
    if (!m_table)
        return;
    // In a game the table's own event is followed, otherwise the room's event, which also carries
    // changes of other tables.
    if (BVLobbyWire::isGame())
        eventSign(m_table->path() + "/table_update", &BVVTableInfo::onTableUpdate);
    else
        eventSign(roomUpdateEvent(), &BVVTableInfo::onRoomUpdate);
}

void BVVTableInfo::unsignUpdate()
{
    if (!m_table)
        return;
    // Both events are unsigned whichever one signUpdate chose, so the result does not depend on
    // what isGame() says now.
    eventUnsign(roomUpdateEvent(), &BVVTableInfo::onRoomUpdate);
    eventUnsign(m_table->path() + "/table_update", &BVVTableInfo::onTableUpdate);
}

void BVVTableInfo::clearTableInfo()
{
    // Must come before m_table is cleared: without a table unsignUpdate does nothing, and the old
    // signature would remain.
    unsignUpdate();
    m_table = nullptr;
    destroyBigTable(m_bigTable);
    for (const char* name : {"playersCell", "watcherCell", "conventionCell"})
        if (auto cell = section(name)) {
            // The sections hold the table and its badges themselves, so they have to let go of
            // them separately from the panel.
            cell->clearRows();
            cell->m_table = nullptr;
        }
    if (auto view = part("tableInfoView"))
        if (auto scroll = view->componentInChildren<Platform::BVScrollView>(true)) {
            // Movement is stopped before the position is set, so a scroll still running does not
            // carry over to the next table.
            scroll->stopMovement();
            scroll->setVerticalNormalizedPosition(1.0f);
        }
    switchViewToTableInfo(false);
    setLabel("roomInfoLabel",
             localizable("tableinfo.roomInfoLabel", "Room info") + " - " + localizable("games." + m_gameName, ""));
    if (auto n = part("roomInfoTableCreateInvitationLabel"))
        n->setActive(true);
    if (auto loader = nodeNamed(node(), "tableInfoLoader"))
        loader->setActive(false);
    m_isInTableInfo = false;
}

// ---- Server

void BVVTableInfo::sendTableInfo()
{
    auto server = Modules::BVLobbySessionLink::current();
    // Needs m_answers, so requests go out only between onStart and onRetire.
    if (!server || !m_table || !m_answers)
        return;
    auto data = BVData::bvData("data");
    auto t = data->nodeAdd("table");
    t->attrAdd("id", m_table->id());
    t->attrAdd("room", m_table->room());
    t->attrAdd("handle", m_table->handle());
    server->sendServer("/lobby/table_info2", data, m_answers,
                       Common::BVAction::fn([this](const BVEventPtr& e) { onTableInfo(e); }));
}

void BVVTableInfo::onTableInfo(const BVEventPtr& e)
{
    if (!m_table) {
        logErr("m_table == null!");
        return;
    }
    int64_t error = 0;
    auto msg = BVLobbyWire::answerOf(e, error);
    auto node = msg ? msg->node("table") : nullptr;
    // An answer without a table node is taken to mean that the table is gone, and the panel
    // returns to the room summary.
    if (!node) {
        m_isDeletedTable = true;
        clearTableInfo();
        return;
    }
    // The selection may change while a request is under way: an answer for table 12 that arrives
    // when 15 is selected is dropped.
    if (node->attrInt("id") != m_table->id()) {
        logWrn("Incorrect table id!");
        return;
    }
    // Updates the shared model in place. The settings are parsed after it, since m_convention is a
    // separate parsed result and does not follow the model.
    m_table->updateTableModelByXmlData(node);
    m_convention = m_table->convention()->toDictionary(m_table->handle());
    m_isInTableInfo = true;
    reloadConvention();
}

void BVVTableInfo::onRoomUpdate(const BVEventPtr& e)
{
    if (!m_isInTableInfo || !m_table)
        return;
    auto cmd = BVLobbyWire::commandOf(e);
    auto change = cmd ? cmd->node(0) : nullptr;
    auto node = change ? change->node(0) : nullptr;
    // The push nests as command, change, table. A missing level gives a null node and ends here,
    // as do added tables and changes to tables other than the selected one.
    if (!node || change->isName("table_add") || node->attrInt("id") != m_table->id())
        return;
    if (change->isName("table_set")) {
        reload(); // the room has updated the shared table from the same push
    } else if (change->isName("table_del")) {
        m_isDeletedTable = true;
        clearTableInfo();
    }
}

void BVVTableInfo::onTableUpdate(const BVEventPtr& e)
{
    if (!m_isInTableInfo || !m_table || (e && e->m_error != 0))
        return;
    // Unlike onRoomUpdate, this applies the push to the model itself before drawing. No id check
    // is needed, as the event name is built from this table's path.
    BVLobbyWire::applyTableUpdate(*m_table, BVLobbyWire::commandOf(e));
    reload();
}

void BVVTableInfo::onTableStatus(const BVEventPtr& e)
{
    if (!m_table) {
        logErr("m_table == null!");
        return;
    }
    auto given = e ? e->dataAs<Models::BVMTable>() : nullptr;
    if (!given) {
        logErr("table status without a table");
        return;
    }
    // A room screen's panel stays signed on under a running game: another table's status
    // must not be written into the room's model of this one.
    if (given->id() != m_table->id()) {
        logWrn("table status of table " + std::to_string(given->id()) + " ignored");
        return;
    }
    // Only the status is copied; the rest of the sent table is ignored. The settings are parsed
    // again because the heading and bonus are read from them.
    m_table->m_status = given->m_status;
    m_convention = m_table->convention()->toDictionary(m_table->handle());
    m_isInTableInfo = true;
    reloadConvention();
}

// ---- Drawing

std::string BVVTableInfo::heading(const char* vipKey) const
{
    const std::string id = std::to_string(m_table->id());
    // The status name appears only for a code other than "1" with a bonus in the status line. With
    // "Gold, +5%" and id 42 the result is "Gold", the text for vipKey and "42", joined without
    // separators, so any spacing must come from the localized text. Callers make sure that m_table
    // is set.
    if (statusCode(*m_table) != "1" && statusBonus(m_convention))
        return statusName(m_convention) + localizable(vipKey, "Convention") + id;
    return localizable("tableinfo.convention3", "Convention") + id;
}

void BVVTableInfo::reload()
{
    if (!m_isInTableInfo)
        return;
    // Runs before the deleted check so that a big table exists and can be given a null model,
    // rather than keep showing the old table.
    reloadBigTable();
    if (m_isDeletedTable || !m_table) {
        if (m_bigTable)
            m_bigTable->setTableModel(nullptr);
        return;
    }
    if (m_bigTable)
        m_bigTable->setTableModel(m_table);
    reloadPlayers();
    reloadWatchers();
    // A panel may show settings as a full section or just as a caption label; either one is enough
    // to redraw them.
    if (section("conventionCell") || find<Platform::BVLabel>("conventionCaption"))
        reloadConvention();
}

void BVVTableInfo::reloadBigTable()
{
    reloadBigTable(*this, m_bigTable, m_bigTableTemplate, segue());
}

void BVVTableInfo::reloadPlayers()
{
    auto cell = section("playersCell");
    if (!cell)
        return;
    // The button follows canJoin at the time of drawing, so a later change of balance shows only
    // after the next reload.
    cell->showUsers(m_table, segue(), heading("tableinfo.convention4"), m_table->m_players, m_userTemplate,
                    canJoin(*m_table));
}

void BVVTableInfo::reloadWatchers()
{
    auto cell = section("watcherCell");
    if (!cell)
        return;
    // Here the button follows the table's m_observe flag; balance and free places play no part.
    cell->showUsers(m_table, segue(), localizable("tableinfo.watchers", "Watchers"), m_table->m_watchers,
                    m_userTemplate, m_table->m_observe);
}

void BVVTableInfo::setStatus()
{
    if (!m_table)
        return;
    const std::string sprite = statusSprite(*m_table);
    auto icon = find<Platform::BVImageGraphic>("m_status");
    if (icon) {
        icon->setSprite(Views::BVVSpriteStorage::sprite("statusTable", sprite));
        icon->setColor({1.0f, 1.0f, 1.0f, 1.0f});
    }
    if (auto text = find<Platform::BVLabel>("m_statusText")) {
        // Without a bonus the text reads "+0/0%". The paler, partly transparent colour needs both
        // the icon and the ordinary sprite; a panel without the icon gets the second colour even
        // for an ordinary table.
        text->setText(statusBonus(m_convention).value_or("+0/0%"));
        text->setColor(icon && sprite == kOrdinary ? Platform::BVColor{218 / 255.0f, 209 / 255.0f, 192 / 255.0f, 200 / 255.0f}
                                                   : Platform::BVColor{206 / 255.0f, 177 / 255.0f, 81 / 255.0f, 1.0f});
    }
}

// Draws the settings for a panel without a settings section: status and heading only, no rows.
void BVVTableInfo::reloadConvention2()
{
    setStatus();
    setLabel("conventionCaption", heading("tableinfo.convention2"));
}

void BVVTableInfo::reloadConvention()
{
    if (!m_table)
        return;
    auto cell = section("conventionCell");
    if (!cell) {
        reloadConvention2();
        return;
    }
    setStatus();
    // The section is bound again on each redraw, because clearTableInfo removes its table and its
    // touches go to whatever screen is set here.
    cell->m_table = m_table;
    cell->m_scene = segue();
    cell->setCaption(heading("tableinfo.convention2"));
    cell->setRows(m_convention, m_rowTemplate);
}

} // namespace BV::Lobby
