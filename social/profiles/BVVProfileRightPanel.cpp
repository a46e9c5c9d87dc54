/*
 * Switches a side panel between its chat and contacts tabs and keeps the contacts view informed of
 * whether it is showing. The toggles of the options hold the current tab; switchToChat and
 * switchToContacts set them, while switchToChatUpdate reads them and brings the views in line.
 */
#include "social/profiles/BVVProfileRightPanel.h"

#include "social/chat/BVContact.h"
#include "social/chat/views/BVVChat.h"
#include "social/chat/views/BVVContacts.h"

namespace BV::Social::Profiles {

namespace {

// An absent option or toggle counts as off.
bool on(const Views::BVVSelectionPtr& o) { return o && o->m_toggle && o->m_toggle->isOn(); }

void hideNode(const Platform::BVNodePtr& n)
{
    if (n && n->activeSelf())
        n->setActive(false);
}

} // namespace

Views::BVVSelectionPtr BVVProfileRightPanel::option(const std::string& value) const
{
    // Searches by value, not position, and returns the first match; empty entries are skipped.
    for (const auto& o : m_options)
        if (o && o->m_value == value)
            return o;
    return nullptr;
}

Views::BVVSelectionPtr BVVProfileRightPanel::contactsOption() const
{
    // With three options this looks for "2". The empty check matters because size() is unsigned
    // and 0 - 1 would wrap to a huge number.
    return m_options.empty() ? nullptr : option(std::to_string(m_options.size() - 1));
}

void BVVProfileRightPanel::onAwake()
{
    BVVObject::onAwake();
    if (m_contacts)
        m_contacts->m_contactGameIsShow = true;
    if (m_header1)
        m_header1->setText(localizable("game.chat"));
    if (m_header2)
        m_header2->setText(localizable("game.info"));
    if (m_header3)
        m_header3->setText(localizable("game.contact"));
    hideNode(m_chatNotification);
    hideNode(m_contactNotification);
}

void BVVProfileRightPanel::onStart()
{
    BVVObject::onStart();
    // Neither side shows wait indicators of its own here.
    if (m_chat)
        m_chat->m_chatGame = true;
    if (m_contacts)
        m_contacts->m_contactGame = true;
}

bool BVVProfileRightPanel::isSwitchToChat() const { return on(chatOption()); }
bool BVVProfileRightPanel::isSwitchToContacts() const { return on(contactsOption()); }

void BVVProfileRightPanel::switchToChat()
{
    // Changed before the toggle, so code reacting to the toggle already finds the new state.
    if (m_contacts)
        m_contacts->m_contactGameIsShow = false;
    if (auto o = chatOption(); o && o->m_toggle)
        o->m_toggle->setIsOn(true);
}

void BVVProfileRightPanel::switchToContacts()
{
    if (m_contacts)
        m_contacts->m_contactGameIsShow = true;
    if (auto o = contactsOption(); o && o->m_toggle)
        o->m_toggle->setIsOn(true);
    // The contacts are opened and updated after the tab is on, even if that option is missing.
    if (m_contacts) {
        m_contacts->contactOpen();
        m_contacts->contactUpdate(false);
    }
}

void BVVProfileRightPanel::switchToChatUpdate()
{
    auto contact = BVContact::contact();
    // The game message mark is cleared only while the chat tab is on, so messages arriving behind
    // the contacts tab stay marked.
    if (contact && contact->m_gameMessages && isSwitchToChat())
        contact->m_gameMessages = false;
    if (!m_contacts)
        return;
    if (isSwitchToContacts()) {
        m_contacts->m_contactGameIsShow = true;
        m_contacts->contactUpdate(true);
    } else {
        m_contacts->m_contactGameIsShow = false;
    }
}

} // namespace BV::Social::Profiles
