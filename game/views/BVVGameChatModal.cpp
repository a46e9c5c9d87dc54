/*
 * Runs the tab logic of a table's side panel. On waking it lets the registered fillers put panes
 * and views in place, then derives the page on screen from which selector toggle is on. The
 * switchTo methods only turn a toggle on; the pages follow when the toggle's change handler calls
 * switchToChatUpdate, which also passes the new state to the contacts pane and the room. Selector
 * values are index texts: "0" is the chat, "1" the information, and the last one the contacts.
 * Pages inside the information tab are switched separately, through showPage.
 */
#include "game/views/BVVGameChatModal.h"

#include "core/BVRuntime.h"
#include "game/views/BVVGameChatRoom.h"
#include "ui/modals/BVVModalManager.h"
#include "ui/style/BVVStyle.h"

#include <map>

namespace BV::Game {

namespace {
// Held by the current runtime. The map keeps the area fillers sorted by area name, so they run in
// that order whatever the order they were added in.
struct FillerSlot {
    BVVGameChatModal::Filler filler;
    std::map<std::string, BVVGameChatModal::Filler> areas;
};
std::shared_ptr<FillerSlot> fillerSlot()
{
    return Common::BVRuntime::current().slotOr<FillerSlot>([] { return std::make_shared<FillerSlot>(); });
}
} // namespace

void BVVGameChatModal::setFiller(Filler filler) { fillerSlot()->filler = std::move(filler); }

void BVVGameChatModal::addFiller(const std::string& area, Filler filler)
{
    auto slot = fillerSlot();
    // An empty function is erased, not stored, so fillPanes can call every area entry without
    // testing it.
    if (filler)
        slot->areas[area] = std::move(filler);
    else
        slot->areas.erase(area);
}

void BVVGameChatModal::fillPanes()
{
    if (m_filled)
        return;
    // Set before the fillers run: a filler that calls fillPanes again returns at once instead of
    // recursing.
    m_filled = true;
    auto slot = fillerSlot();
    // Copies: a filler may replace the fillers.
    auto f = slot->filler;
    auto areas = slot->areas;
    if (f)
        f(*this);
    for (auto& [area, fill] : areas)
        fill(*this);
}

void BVVGameChatModal::onAwake()
{
    BVVModal::onAwake();
    // Must come before the lines below, because the fillers are what can set m_contacts and the
    // other members tested here.
    fillPanes();
    if (m_contacts)
        m_contacts->setGameShown(false);
    if (m_header1)
        m_header1->setText(localizable("game.chat", ""));
    if (m_header2)
        m_header2->setText(localizable("game.info", ""));
    if (m_header3)
        m_header3->setText(localizable("game.contact", ""));
    if (m_chatNotification)
        m_chatNotification->setActive(false);
    if (m_contactNotification)
        m_contactNotification->setActive(false);
    showTabPages();
}

void BVVGameChatModal::onStart()
{
    BVVModal::onStart();
    for (auto* pane : {&m_chat, &m_contacts, &Competition, &Top, &Top2})
        if (*pane)
            (*pane)->setGameMode(true);
}

bool BVVGameChatModal::isSwitchToChat() const
{
    for (auto& s : m_sels)
        if (s.value == "0")
            return s.toggle && s.toggle->isOn();
    return false;
}

bool BVVGameChatModal::isSwitchToContacts() const
{
    // The contacts tab is the last selector: with three selectors its value is "2". With no
    // selectors the loop has nothing to match and the answer is false.
    auto last = std::to_string(static_cast<int32_t>(m_sels.size()) - 1);
    for (auto& s : m_sels)
        if (s.value == last)
            return s.toggle && s.toggle->isOn();
    return false;
}

void BVVGameChatModal::switchOn(const std::string& value)
{
    for (auto& s : m_sels)
        if (s.value == value && s.toggle)
            s.toggle->setIsOn(true);
}

void BVVGameChatModal::switchToChat()
{
    if (m_contacts)
        m_contacts->setGameShown(false);
    switchOn("0");
}

void BVVGameChatModal::switchToContacts()
{
    // The pane learns that it is on screen before its tab turns on, and is opened and refreshed
    // only after that.
    if (m_contacts)
        m_contacts->setGameShown(true);
    switchOn(std::to_string(static_cast<int32_t>(m_sels.size()) - 1));
    if (m_contacts) {
        m_contacts->contactOpen();
        m_contacts->contactUpdate(false);
    }
}

void BVVGameChatModal::switchToTop()
{
    // Without a top page the request goes to onNoTopPage, if set, and the tabs stay as they are.
    if (!topTab) {
        if (onNoTopPage)
            onNoTopPage();
        return;
    }
    if (m_contacts)
        m_contacts->setGameShown(false);
    switchOn("1");
    showTopTab();
}

void BVVGameChatModal::showTabPages()
{
    // Before any tab is on, the chat's page shows.
    bool contacts = isSwitchToContacts();
    bool info = false;
    // Contacts win over information, so just one of the three pages is active. With two selectors,
    // "1" is also the last value and counts as contacts.
    for (auto& s : m_sels)
        if (s.value == "1" && s.toggle && s.toggle->isOn())
            info = !contacts;
    if (chatPage)
        chatPage->setActive(!contacts && !info);
    if (infoPage)
        infoPage->setActive(info);
    if (contactsPage)
        contactsPage->setActive(contacts);
    markTabs(contacts ? 2 : info ? 1 : 0);
}

void BVVGameChatModal::markTabs(int32_t shown)
{
    // The tab of the page on screen stands out; the chat's while no tab is on yet.
    for (size_t i = 0; i < m_sels.size(); ++i) {
        // Matched by position in m_sels, not by the value text, so selectors must be stored in tab
        // order.
        auto& s = m_sels[i];
        auto n = s.toggle ? s.toggle->node() : nullptr;
        auto image = n ? n->component<Platform::BVImageGraphic>() : nullptr;
        if (image)
            image->setColor(static_cast<int32_t>(i) == shown ? Views::Style::primary : Views::Style::surfaceRaised);
    }
}

int32_t BVVGameChatModal::markedTab() const
{
    for (size_t i = 0; i < m_sels.size(); ++i) {
        auto n = m_sels[i].toggle ? m_sels[i].toggle->node() : nullptr;
        auto image = n ? n->component<Platform::BVImageGraphic>() : nullptr;
        if (image && image->color() == Views::Style::primary)
            return static_cast<int32_t>(i);
    }
    return -1;
}

void BVVGameChatModal::switchToChatUpdate()
{
    // Pages are brought in line first; the room and the contacts pane are then told what is on
    // screen. A context that is not a chat room casts to null and is skipped.
    showTabPages();
    // The table's room is the panel's context: the chat tab on screen reads its game messages.
    if (auto room = std::dynamic_pointer_cast<BVVGameChatRoom>(context()); room && room->gameMessages() && isSwitchToChat())
        room->setGameMessages(false);
    bool contacts = isSwitchToContacts();
    if (m_contacts)
        m_contacts->setGameShown(contacts);
    if (contacts && m_contacts)
        m_contacts->contactUpdate(true);
}

void BVVGameChatModal::showPage(const Platform::BVNodePtr& page, const Platform::BVNodePtr& marker)
{
    // Page and marker are passed separately because the competition page serves two markers. Nodes
    // the panel lacks are null and skipped.
    for (auto& p : {tableInfoTab, competitionTab, topTab, top2Tab})
        if (p)
            p->setActive(p == page);
    for (auto& m : {tableInfoSelection, competitionTopSelection, competitionProgressSelection, topSelection,
                    top2Selection})
        if (m)
            m->setActive(m == marker);
}

void BVVGameChatModal::showTopTab() { showPage(topTab, topSelection); }
void BVVGameChatModal::showTop2Tab() { showPage(top2Tab, top2Selection); }
void BVVGameChatModal::showCompetitionTopTab() { showPage(competitionTab, competitionTopSelection); }
void BVVGameChatModal::showCompetitionProgressTab() { showPage(competitionTab, competitionProgressSelection); }
void BVVGameChatModal::showTableInfoTab() { showPage(tableInfoTab, tableInfoSelection); }

void BVVGameChatModal::onCloseTouch()
{
    if (auto m = modalManager())
        m->modalHide<BVVGameChatModal>(true);
}

} // namespace BV::Game
