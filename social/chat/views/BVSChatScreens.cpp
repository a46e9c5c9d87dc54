// The chat, contacts and communication screens.

#include "social/chat/views/BVSChat.h"
#include "social/chat/views/BVSCommunication.h"
#include "social/chat/views/BVSContacts.h"

#include "ui/screens/BVSBugReport.h"
#include "ui/screens/BVContextTextCode.h"
#include "model/users/BVMUser.h"
#include "platform/scene/BVNode.h"
#include "platform/scene/BVTemplate.h"
#include "social/chat/BVContact.h"
#include "social/chat/views/BVVChat.h"
#include "social/chat/views/BVVContacts.h"

#include <tuple>

namespace BV::Social {

namespace {

// The view of type T made from `tmpl` under `place` (the screen's node without a place).
template <class T>
std::shared_ptr<T> make(const Platform::BVTemplatePtr& tmpl, const Platform::BVNodePtr& place, const Platform::BVNodePtr& screen)
{
    // A missing template or a failed build gives null, and the screens then run without that view:
    // each later use tests the pointer first.
    if (!tmpl)
        return nullptr;
    auto n = tmpl->build();
    if (!n)
        return nullptr;
    if (auto parent = place ? place : screen)
        parent->addChild(n);
    // The view may sit on the template's root or deeper, so the root is asked first and its
    // children only when it has none.
    auto v = n->component<T>();
    return v ? v : n->componentInChildren<T>(true);
}

} // namespace

// ---- Chat screen

void BVSChat::OnBVSceneCreate()
{
    setCaption(localizable("chat.titleChat", "Chat"));
    m_chatView = make<BVVChat>(m_chatTemplate, m_chatPlace, node());
}

// Opening again is harmless to the binding: chatOpen() finds the same room name, keeps its chat
// and only refreshes.
void BVSChat::OnBVSceneOpen()
{
    if (m_chatView)
        m_chatView->chatOpen("1", "");
}

void BVSChat::onWake()
{
    if (m_chatView)
        m_chatView->chatReopen();
}

// The room is left here and not on closing, so a screen that is merely covered keeps its place in
// the room. The view is released after chatClose(), which needs it.
void BVSChat::OnBVSceneDestroy()
{
    if (m_chatView)
        m_chatView->chatClose();
    m_chatView = nullptr;
}

// ---- Contacts screen

void BVSContacts::OnBVSceneCreate()
{
    disableContactsButton();
    setCaption(localizable("contact.titleContact", "Contact"));
    turnOffMessageNotification();
    m_contactView = make<BVVContacts>(m_contactTemplate, m_contactPlace, node());
    // A context that is not a user casts to null, so the view is opened without a chosen user.
    if (m_contactView)
        m_contactView->contactOpen(std::dynamic_pointer_cast<Models::BVMUser>(context()));
}

void BVSContacts::OnBVSceneOpen()
{
    if (m_contactView)
        m_contactView->contactUpdate(false);
}

void BVSContacts::onWake()
{
    if (m_contactView)
        m_contactView->contactUpdate(false);
}

// ---- Communication screen

void BVSCommunication::OnBVSceneCreate()
{
    setCaption(localizable("contact.titleCommunication", "Contact"));
    // This text stays when a branch below opens the contacts view directly; the branches that
    // press a tab replace it with that tab's own caption.
    if (headerLabel)
        headerLabel->setText(localizable("contact.tabContactFull", "Contacts"));
    turnOffMessageNotification();
    m_chatView = make<BVVChat>(chatViewTemplate, chatViewPlace, node());
    m_contactView = make<BVVContacts>(contactViewTemplate, contactViewPlace, node());
    // The search view comes from the search area; without it the tab stays empty.
    auto& lib = Platform::BVTemplateLibrary::current();
    // A template set on the screen wins, then the library is asked for the first name and, failing
    // that, for the second.
    auto findTemplate = findViewTemplate ? findViewTemplate : lib.get(findTemplateName);
    if (!findTemplate)
        findTemplate = lib.get(findTemplateOther);
    // Unlike make(), this has no fallback to the screen's node: without findViewPlace nothing is
    // built.
    if (findTemplate && findViewPlace)
        if (auto n = findTemplate->build())
            findViewPlace->addChild(n);
    m_reportView = make<Views::BVVBugReport>(reportViewTemplate, reportViewPlace, node());

    // The first matching reason picks the start: a pending complaint, a user, a known word,
    // something unread, and last the common room. With the word "find" and unread messages
    // together, the search tab opens, because the word is tested earlier.
    auto contact = BVContact::contact();
    auto user = std::dynamic_pointer_cast<Models::BVMUser>(context());
    auto word = Views::textOf(context());
    if (contact && contact->m_userComplaint) {
        reportTabPress();
        if (m_reportView)
            m_reportView->complaint({contact->m_userComplaint->id(), contact->m_userComplaint->nick().value_or("")});
        // The complaint lives in the shared contact module, so it is cleared once taken; otherwise
        // the next creation of this screen would start on the same report.
        contact->m_userComplaint = nullptr;
    } else if (user) {
        if (m_contactView)
            m_contactView->contactOpen(user);
    } else if (word && *word == "bugreport") {
        reportTabPress();
    } else if (word && *word == "find") {
        findTabPress();
    } else if (contact && (contact->hasMessages() || contact->hasGifts() || contact->hasAwards())) {
        // No tab press happens here, so m_shown keeps -1 and the pages stay as the template has
        // them.
        if (m_contactView)
            m_contactView->contactOpen(nullptr);
    } else {
        chatTabPress();
    }
    // Each tab its own fallback: one shared word would leave four tabs alike.
    const std::tuple<std::shared_ptr<Platform::BVLabel>, const char*, const char*> labels[] = {
        {chatLabel, "contact.tabChat", "Chat"}, {contactLabel, "contact.tabContact", "Contacts"},
        {findLabel, "contact.tabFind", "Find"}, {reportLabel, "contact.tabReport", "Report"}};
    for (const auto& [l, key, fallback] : labels)
        if (l)
            l->setText(localizable(key, fallback));
}

void BVSCommunication::OnBVSceneOpen()
{
    // The room is opened whichever tab is shown, so its lines and members are there when the user
    // turns to the chat tab.
    if (m_chatView)
        m_chatView->chatOpen("1", "");
    if (m_contactView)
        m_contactView->contactUpdate(false);
}

void BVSCommunication::onWake()
{
    if (m_chatView)
        m_chatView->chatReopen();
    if (m_contactView)
        m_contactView->contactUpdate(false);
}

void BVSCommunication::OnBVSceneDestroy()
{
    if (m_chatView)
        m_chatView->chatClose();
    m_chatView = nullptr;
}

// Shows one page with its mark and hides the other three. With tab 2 only findTab and
// findSelection become active; nodes the template lacks are skipped. The order of both arrays is
// the tab numbering that shownTab() reports, so they must change together.
void BVSCommunication::showTab(int32_t tab)
{
    m_shown = tab;
    const Platform::BVNodePtr pages[] = {chatTab, contactTab, findTab, reportTab};
    const Platform::BVNodePtr marks[] = {chatSelection, contactSelection, findSelection, reportSelection};
    for (int32_t i = 0; i < 4; ++i) {
        if (pages[i])
            pages[i]->setActive(i == tab);
        if (marks[i])
            marks[i]->setActive(i == tab);
    }
}

void BVSCommunication::chatTabPress()
{
    // Leaving the contacts tab closes its view, so that it stops following the contact module
    // while hidden. The search and report tabs do the same.
    showTab(0);
    if (m_contactView)
        m_contactView->contactClose();
    if (headerLabel)
        headerLabel->setText(localizable("contact.tabChatFull", "Chat"));
}

void BVSCommunication::contactTabPress()
{
    showTab(1);
    if (headerLabel)
        headerLabel->setText(localizable("contact.tabContactFull", "Contacts"));
    if (m_contactView) {
        // The other tabs close this view, so it is opened again before it is asked to update.
        m_contactView->contactOpen(nullptr);
        m_contactView->contactUpdate(true);
    }
}

void BVSCommunication::findTabPress()
{
    showTab(2);
    if (m_contactView)
        m_contactView->contactClose();
    if (headerLabel)
        headerLabel->setText(localizable("contact.tabFindFull", "Find players"));
}

void BVSCommunication::reportTabPress()
{
    showTab(3);
    if (m_contactView)
        m_contactView->contactClose();
    if (headerLabel)
        headerLabel->setText(localizable("contact.tabReportFull", "Report a problem"));
}

void BVSCommunication::onNavbarMessageButtonPress()
{
    auto contact = BVContact::contact();
    // On the chat tab already, the message button brings the private messages: a press that
    // would switch to the tab shown would do nothing.
    const bool onChat = chatTab && chatTab->activeInHierarchy();
    // Visibility is read from the node and not from m_shown, which is still -1 before the first
    // tab press. With nothing unread, a press on the search tab leads to the chat, while a press
    // on the chat tab leads to the contacts.
    if (onChat || (contact && (contact->hasMessages() || contact->hasAwards() || contact->hasGifts())))
        contactTabPress();
    else
        chatTabPress();
}

} // namespace BV::Social
