#include "lobby/rooms/BVVTableInfo.h"

#include "core/BVCommon.h"
#include "core/BVEvent.h"
#include "lobby/rooms/BVLobbyServer.h"
#include "lobby/rooms/BVLobbyWire.h"
#include "lobby/rooms/BVSRoomQuick.h"
#include "model/tables/BVMTable.h"
#include "model/tables/BVTableText.h"
#include "model/users/BVMUser.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"

namespace BV::Lobby {

using Common::BVData;
using Common::BVEventPtr;
using Models::BVMTablePtr;

namespace {

std::string statusCode(const Models::BVMTable& t)
{
    return t.m_status.substr(0, t.m_status.find(':'));
}

} // namespace

BVVTableInfo::~BVVTableInfo()
{
    if (m_answers)
        m_answers->destroy();
}

Platform::BVNodePtr BVVTableInfo::part(const std::string& name) const
{
    auto c = find<Platform::BVComponent>(name);
    return c ? c->node() : nullptr;
}

void BVVTableInfo::setLabel(const std::string& name, const std::string& text)
{
    if (auto label = find<Platform::BVLabel>(name))
        label->setText(text);
}

void BVVTableInfo::switchViewToTableInfo(bool on)
{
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
    setLabel("roomInfoPlayersLabel", localizable("tableinfo.players", "Players"));
    setLabel("roomInfoWatchersLabel", localizable("tableinfo.watchers", "Watchers"));
    setLabel("roomInfoConventionLabel", localizable("tableinfo.convention", "Convention"));
    m_isDeletedTable = m_isInTableInfo = false;
    m_convention.reset();
    m_started = true;
    if (m_table)
        doCreateTableInfo();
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
    unsignUpdate();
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
    if (!m_table || m_table->id() == 0) {
        m_isDeletedTable = true;
        clearTableInfo();
        return;
    }
    signUpdate();
    m_convention = m_table->convention()->toDictionary(m_table->handle());
    if (part("conventionCell") && m_table->convention()->isCleaned())
        sendTableInfo();
    m_isInTableInfo = true;
    switchViewToTableInfo(true);
    reload();
}

void BVVTableInfo::signUpdate()
{
    if (!m_table)
        return;
    if (BVLobbyWire::isGame())
        eventSign(m_table->path() + "/table_update", &BVVTableInfo::onTableUpdate);
    else
        eventSign(roomUpdateEvent(), &BVVTableInfo::onRoomUpdate);
}

void BVVTableInfo::unsignUpdate()
{
    if (!m_table)
        return;
    eventUnsign(roomUpdateEvent(), &BVVTableInfo::onRoomUpdate);
    eventUnsign(m_table->path() + "/table_update", &BVVTableInfo::onTableUpdate);
}

void BVVTableInfo::onTableUpdate(const BVEventPtr& e)
{
    if (!m_isInTableInfo || !m_table || (e && e->m_error != 0))
        return;
    BVLobbyWire::applyTableUpdate(*m_table, BVLobbyWire::commandOf(e));
    reload();
}

void BVVTableInfo::clearTableInfo()
{
    unsignUpdate();
    m_table = nullptr;
    for (const char* section : {"playersCell", "watcherCell", "conventionCell"})
        if (auto place = part(section) ? part(section)->find("CellPlace") : nullptr)
            while (!place->children().empty()) {
                auto last = place->children().back(); // held: leaving its parent drops the parent's hold
                last->setParent(nullptr);
            }
    switchViewToTableInfo(false);
    setLabel("roomInfoLabel",
             localizable("tableinfo.roomInfoLabel", "Room info") + " - " + localizable("games." + m_gameName, ""));
    if (auto n = part("roomInfoTableCreateInvitationLabel"))
        n->setActive(true);
    m_isInTableInfo = false;
}

// ---- Server

void BVVTableInfo::sendTableInfo()
{
    auto server = BVLobbyServer::current();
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
    if (!node) {
        m_isDeletedTable = true;
        clearTableInfo();
        return;
    }
    if (node->attrInt("id") != m_table->id()) {
        logWrn("Incorrect table id!");
        return;
    }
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
    if (!node || change->isName("table_add") || node->attrInt("id") != m_table->id())
        return;
    if (change->isName("table_set")) {
        reload(); // the room has updated the shared table from the same push
    } else if (change->isName("table_del")) {
        m_isDeletedTable = true;
        clearTableInfo();
    }
}

// ---- Drawing

std::string BVVTableInfo::statusName() const
{
    if (!m_convention || m_convention->rows().empty())
        return {};
    return Models::TableText::split(m_convention->rows().front().second, ',').front();
}

std::optional<std::string> BVVTableInfo::statusBonus() const
{
    if (!m_convention || m_convention->rows().empty())
        return std::nullopt;
    auto parts = Models::TableText::split(m_convention->rows().front().second, ',');
    if (parts.size() < 2)
        return std::nullopt;
    std::string bonus = parts[1];
    bonus.erase(0, bonus.find_first_not_of(' '));
    return bonus;
}

std::string BVVTableInfo::heading(const char* vipKey) const
{
    const std::string id = std::to_string(m_table->id());
    if (statusCode(*m_table) != "1" && statusBonus())
        return statusName() + localizable(vipKey, "Convention") + id;
    return localizable("tableinfo.convention3", "Convention") + id;
}

void BVVTableInfo::reload()
{
    if (!m_isInTableInfo || !m_table)
        return;
    reloadPlayers();
    reloadWatchers();
    reloadConvention();
}

void BVVTableInfo::fillSection(const char* section, const std::vector<Models::BVMUserPtr>& users,
                               const std::string& caption, bool button)
{
    auto cell = part(section);
    if (!cell)
        return;
    if (auto label = cell->find("Caption"))
        if (auto l = label->component<Platform::BVLabel>())
            l->setText(caption);
    if (auto b = cell->find("Button"))
        if (auto c = b->component<Platform::BVButton>())
            c->setInteractable(button);
    auto place = cell->find("CellPlace");
    if (!place)
        return;
    while (!place->children().empty()) {
        auto last = place->children().back();
        last->setParent(nullptr);
    }
    for (const auto& user : users) {
        auto badge = m_userTemplate ? m_userTemplate->build() : nullptr;
        if (!badge || !user)
            continue;
        place->addChild(badge);
        if (auto view = badge->component<Views::BVVObject>())
            view->context(user);
    }
}

void BVVTableInfo::reloadPlayers()
{
    auto server = BVLobbyServer::current();
    const bool join = m_table->m_placeFree > 0 && (server ? server->balance() : 0) >= m_table->m_bet;
    fillSection("playersCell", m_table->m_players, heading("tableinfo.convention4"), join);
}

void BVVTableInfo::reloadWatchers()
{
    fillSection("watcherCell", m_table->m_watchers, localizable("tableinfo.watchers", "Watchers"),
                m_table->m_observe);
}

void BVVTableInfo::setStatus()
{
    if (m_table)
        setLabel("m_statusText", statusBonus().value_or("+0/0%"));
}

void BVVTableInfo::reloadConvention()
{
    if (!m_table)
        return;
    setStatus();
    auto cell = part("conventionCell");
    if (!cell) {
        setLabel("conventionCaption", heading("tableinfo.convention2"));
        return;
    }
    if (auto label = cell->find("Caption"))
        if (auto l = label->component<Platform::BVLabel>())
            l->setText(heading("tableinfo.convention2"));
    auto place = cell->find("CellPlace");
    if (!place)
        return;
    while (!place->children().empty()) {
        auto last = place->children().back();
        last->setParent(nullptr);
    }
    if (!m_convention || !m_rowTemplate)
        return;
    for (const auto& [label, value] : m_convention->rows()) {
        auto row = m_rowTemplate->build();
        if (!row)
            continue;
        place->addChild(row);
        if (auto c = row->find("Caption"))
            if (auto l = c->component<Platform::BVLabel>())
                l->setText(label);
        if (auto v = row->find("Value"))
            if (auto l = v->component<Platform::BVLabel>())
                l->setText(value);
    }
}

} // namespace BV::Lobby
