/*
 * Runs the contacts view: a list of people and the conversation with the chosen one. Events of the
 * contact module arrive in onContactEvent, which updates the cells, adds a line to the
 * conversation or marks a sender whose conversation is not on show. The choice changes only in
 * userCurrent; a user without a cell waits in m_userShow until addUser has made the cell and can
 * choose it. Typed text goes to the module, and its line appears when the module reports the
 * message back. contactOpen subscribes to the module; contactClose, also run by onRetire,
 * unsubscribes.
 */
#include "social/chat/views/BVVContacts.h"

#include "core/BVCommon.h"
#include "core/BVEvent.h"
#include "core/BVRuntime.h"
#include "session/BVLobbySessionLink.h"
#include "model/users/BVMUser.h"
#include "platform/net/BVUrl.h"
#include "platform/scene/BVNode.h"
#include "platform/scene/BVScene.h"
#include "social/chat/views/BVVSmileText.h"
#include "ui/modals/BVVModalManager.h"
#include "ui/modals/BVVModalYesNo.h"
#include "ui/navigation/BVNavigatorBase.h"
#include "ui/navigation/BVVLayout.h"
#include "ui/navigation/BVVSceneBase.h"

#include <algorithm>
#include <vector>

namespace BV::Social {

using Models::BVMUser;
using Models::BVMUserPtr;

// ---- The gift panel's seat

namespace {
struct GiftPanelSlot {
    IBVVContactsGiftPanel::Maker maker;
};
// The maker is kept in a slot of the current runtime, not in a static, so make finds only what
// setMaker stored under the same runtime.
std::shared_ptr<GiftPanelSlot> giftSlot()
{
    return Common::BVRuntime::current().slotOr<GiftPanelSlot>([] { return std::make_shared<GiftPanelSlot>(); });
}
} // namespace

void IBVVContactsGiftPanel::setMaker(Maker maker) { giftSlot()->maker = std::move(maker); }

namespace {
struct LineItemSlot {
    BVVContactsLineItem maker;
};
std::shared_ptr<LineItemSlot> lineItemSlot()
{
    return Common::BVRuntime::current().slotOr<LineItemSlot>([] { return std::make_shared<LineItemSlot>(); });
}
} // namespace

void setContactsLineItem(BVVContactsLineItem maker) { lineItemSlot()->maker = std::move(maker); }

// Without a registered maker or a place the line simply gets no item; callers need not check
// first.
void makeContactsLineItem(BVVContactsMessage& line, const Platform::BVNodePtr& place, bool award)
{
    if (auto& maker = lineItemSlot()->maker; maker && place)
        maker(line, place, award);
}

std::shared_ptr<IBVVContactsGiftPanel> IBVVContactsGiftPanel::make()
{
    auto s = giftSlot();
    return s->maker ? s->maker() : nullptr;
}

// ---- One line

void BVVContactsMessage::setMessage(const BVContactMessagePtr& message)
{
    // A line from the history carries its date; a new one only its tick.
    if (!show(message, [&message] {
            return message->m_date.empty() ? Common::BVCommon::timeFromMilliseconds(message->m_tick) : message->m_date;
        }))
        return;
    // These hooks run after show has filled the line. makeLine calls setMessage as soon as the
    // line is built and placed, so a hook assigned later misses the message.
    if (m_gift && message->m_gift)
        m_gift(message->m_gift);
    if (m_award && message->m_award)
        m_award(message->m_award);
}

// ---- Holder

void BVVContactsUserCellHolder::mark(bool& flag, bool on)
{
    // The flag is stored before the cell is looked up: with no cell yet, the needTurnOn flags wait
    // and onSetItem applies them.
    flag = on;
    if (auto c = std::dynamic_pointer_cast<BVVContactsUserCell>(m_cell)) {
        c->m_marks.highlight(needTurnOnHighlightSelection);
        c->m_marks.setNotify(needTurnOnNotification);
    }
}

BVMUserPtr BVVContactsUserCellHolder::user() const
{
    return std::dynamic_pointer_cast<BVMUser>(context());
}

void BVVContactsUserCellHolder::onSetItem(Common::BVObjectPtr context)
{
    // The base handles the item first, so the marks below go to the cell as the base leaves it.
    BVVChatUserCellHolder::onSetItem(context);
    if (auto c = std::dynamic_pointer_cast<BVVContactsUserCell>(m_cell)) {
        c->m_marks.highlight(needTurnOnHighlightSelection);
        c->m_marks.setNotify(needTurnOnNotification);
    }
}

// ---- The view

void BVVContacts::onAwake()
{
    wireInput<BVVContacts>(m_input, node());
    interactable();
    if (m_caption)
        m_caption->setText(localizable("chat.contacts_caption", "Contacts"));
    if (m_captionHistory)
        m_captionHistory->setText(localizable("chat.chat_captionHistory", "Choose a player to conversate"));
    // With false and nobody chosen, captions leaves the history text set just above; with a user
    // already chosen it replaces it with that user's nick.
    captions(false);
    panelTexts();
    m_giftPanel = IBVVContactsGiftPanel::make();
    if (m_giftPanel)
        m_giftPanel->prepare(*this);
}

void BVVContacts::onStart()
{
    // The cells come first, because userCurrent chooses only a user who has one and otherwise just
    // notes it in m_userShow.
    addUsers();
    if (m_userShow)
        userCurrent(m_userShow);
    if (m_needUpdate)
        contactUpdate(false);
    interactable();
    if (m_caption)
        m_caption->setText(localizable("chat.contacts_caption", "Contacts"));
    captions(true);
    closePanelSmiles();
    if (m_giftPanel)
        m_giftPanel->start(*this);
}

void BVVContacts::onRetire()
{
    contactClose();
    // m_followedUser holds the event name given at subscription, so the right one is dropped
    // without asking the user object again.
    if (!m_followedUser.empty())
        eventUnsign(m_followedUser, &BVVContacts::onUserUpdate);
}

void BVVContacts::setGiftUser()
{
    if (m_giftPanel)
        m_giftPanel->setGiftUser(*this);
}

// Brings the input, its buttons and its placeholder in line with whether somebody is chosen; it
// has to run after each change of m_userCurrent.
void BVVContacts::interactable()
{
    const bool on = m_userCurrent != nullptr;
    if (m_input)
        m_input->setInteractable(on);
    for (const auto& b : {m_sendButton, m_giftButton, m_smileButton})
        if (b)
            b->setInteractable(on);
    if (m_inputPlaceholder)
        m_inputPlaceholder->setText(on ? localizable("chat.chat_place", "Type your message here")
                                       : localizable("chat.contacts_place", "Choose a player to conversate"));
    // Ids up to 10 cannot be deleted from here: 10 hides the button, 11 shows it. Testing "on"
    // first keeps a null user from being read.
    if (m_deleteButton)
        m_deleteButton->setActive(on && m_userCurrent->id() > 10);
}

void BVVContacts::captions(bool started)
{
    const std::string nick = m_userCurrent ? " - " + chatNick(m_userCurrent) : std::string();
    // Before the start an empty choice leaves the history caption alone. The gift caption is
    // written only for a chosen user, so it keeps its last text when the choice is dropped.
    if (m_captionHistory && (started || m_userCurrent))
        m_captionHistory->setText(m_userCurrent
                                      ? localizable("chat.contact_captionHistory", "Conversation") + nick
                                      : localizable("chat.chat_captionHistory", "Choose a player to conversate"));
    if (m_giftCaption && m_userCurrent)
        m_giftCaption->setText(localizable("chat.contact_captionGift", "Gift") + nick);
    if (m_deleteButton)
        m_deleteButton->setActive(m_userCurrent && m_userCurrent->id() > 10);
}

// Notes whom to show and subscribes to the module; the switch itself happens later, once the user
// has a cell.
void BVVContacts::contactOpen(const BVMUserPtr& user)
{
    m_userShow = user;
    m_contact = BVContact::contact();
    if (!m_contact)
        return;
    if (!user) {
        // With nobody asked for, the sender of the last message is preferred if still marked, then
        // the first marked contact met, then that last sender anyway. If A wrote last but is read
        // and B is marked, B is picked; with no marks at all, A is. If the last sender is the
        // player, nobody is picked.
        auto last = m_contact->m_lastMessageFrom;
        if (last && last != BVMUser::bvMe()) {
            BVMUserPtr pick;
            if (last->notify())
                pick = last;
            if (!pick)
                for (const auto& [id, u] : m_contact->m_usersContact)
                    if (u && u->notify()) {
                        pick = u;
                        break;
                    }
            m_userShow = pick ? pick : last;
        }
    }
    // m_following keeps a repeated contactOpen from subscribing twice. While the module is not
    // open nothing is signed, so contactOpen has to be called again once it is.
    if (m_contact->isOpen() && !m_following) {
        m_following = eventSign(m_contact->eventName(), &BVVContacts::onContactEvent);
    }
}

void BVVContacts::contactClose()
{
    if (m_contact && m_following)
        eventUnsign(m_contact->eventName(), &BVVContacts::onContactEvent);
    m_following = false;
}

void BVVContacts::contactUpdate(bool force)
{
    // This stands before the start check, so a forced update, or a chosen user whose relation has
    // become Nobody, drops the choice even in a view that has not started.
    if (force || (m_userCurrent && m_userCurrent->relation() == BVMUser::relationNobody))
        userCurrent(nullptr);
    if (!isStarted()) {
        m_needUpdate = true;
        return;
    }
    m_needUpdate = false;
    if (!m_contact)
        return;
    if (m_contact->isOnline()) {
        // A user asked for (waiting for its cell) is not overridden by the module's choice.
        if (!m_userCurrent && !m_userShow) {
            if (m_contact->m_lastMessageFrom) {
                auto last = m_contact->m_lastMessageFrom;
                // Cleared before use so that the last sender is taken once and does not win again
                // on the next update; the local copy keeps the user alive.
                m_contact->m_lastMessageFrom = nullptr;
                userCurrent(last);
            } else {
                userCurrent(m_contact->m_userCurrent);
            }
        }
        // If userCurrent found no cell for the user, it only parked it in m_userShow; this call
        // makes the cell, and addUser then completes the choice.
        addUsers();
        return;
    }
    // Remembers whether this call opened the wait. When info() returns false it is closed here,
    // but a wait that somebody else had opened is left alone; after a successful request the
    // typeInfo event closes it.
    bool shown = false;
    auto manager = Views::BVVModalManager::manager();
    if (!m_contactGame && manager && !manager->isModalWaitShow()) {
        manager->modalWaitShow();
        shown = true;
    }
    if (!m_contact->info() && shown && manager)
        hideWaits();
}

// Switches the conversation to a user, or to nobody for null. A user without a cell is only
// parked, and choosing the current one again does nothing. For null the shown lines stay, so a
// caller that wants them gone clears them itself, as the contact deletion event does.
void BVVContacts::userCurrent(const BVMUserPtr& user)
{
    if (user && !m_users.count(user)) {
        m_userShow = user; // chosen when its cell is added
        return;
    }
    if (user == m_userCurrent)
        return;
    // The previous user's updates are dropped before the new subscription, so the captions follow
    // one user at a time.
    if (!m_followedUser.empty()) {
        eventUnsign(m_followedUser, &BVVContacts::onUserUpdate);
        m_followedUser.clear();
    }
    m_userCurrent = user;
    if (user)
        user->setNotify(false);
    if (m_userShow && user && m_userShow->id() == user->id())
        m_userShow = nullptr;
    if (m_contact)
        m_contact->m_userCurrent = user;
    // All rows lose the highlight first, so only the chosen one carries it afterwards.
    for (auto& [u, h] : m_users)
        if (h)
            h->turnOffHighlightSelection();
    if (user) {
        if (auto h = m_users[user]) {
            h->turnOnHighlightSelection();
            h->turnOffNotification();
        }
        // addMessages clears too, but only after its check for m_contact; clearing here removes
        // the old conversation even when there is no module.
        clearMessages();
        addMessages();
        m_followedUser = user->eventUpdate();
        eventSign(m_followedUser, &BVVContacts::onUserUpdate);
    }
    interactable();
    captions(isStarted());
    setGiftUser();
}

void BVVContacts::onUserUpdate(const Common::BVEventPtr&)
{
    // The captions contain the nick, which may have changed with the user's update.
    captions(true);
}

// ---- Contact list

void BVVContacts::addUsers()
{
    if (!m_contact)
        m_contact = BVContact::contact();
    if (!m_contact)
        return;
    const auto& contacts = m_contact->m_usersContact;
    const auto& ignored = m_contact->m_usersIgnore;
    for (auto it = m_users.begin(); it != m_users.end();) {
        const int32_t id = it->first ? it->first->id() : 0;
        // A cell goes only when its user is in neither map; an ignored person keeps a row. The
        // iterator comes from erase, as the old one is invalid after it.
        if (!contacts.count(id) && !ignored.count(id)) {
            if (it->second)
                it->second->DestroyAnimated();
            it = m_users.erase(it);
        } else {
            ++it;
        }
    }
    auto me = BVMUser::bvMe();
    std::vector<std::pair<BVMUserPtr, float>> order;
    // The user asked for goes first and may turn up again from the contacts; the second entry does
    // no harm, because addUser makes no second cell.
    if (m_userShow)
        order.emplace_back(m_userShow, m_userShow->online() ? 1.0f : m_alphaOffline);
    // Contacts are listed online first, and within that as friend, neutral, enemy: an online enemy
    // comes before an offline friend. Ignored people follow all of them, again online first.
    const int32_t relations[] = {BVMUser::relationFriend, BVMUser::relationNeutral, BVMUser::relationEnemy};
    for (bool online : {true, false})
        for (int32_t r : relations)
            for (const auto& [id, u] : contacts)
                if (u && u != me && u->online() == online && u->relation() == r && !ignored.count(id))
                    order.emplace_back(u, online ? 1.0f : m_alphaOffline);
    for (bool online : {true, false})
        for (const auto& [id, u] : ignored)
            if (u && u != me && u->online() == online)
                order.emplace_back(u, online ? 1.0f : m_alphaOffline);
    for (const auto& [u, alpha] : order) {
        // The loops above have filtered their users already, so this test matters for m_userShow:
        // the player itself, or somebody with relation Nobody who is not ignored, gets no cell.
        if (u == me || (u->relation() == BVMUser::relationNobody && !ignored.count(u->id())))
            continue;
        if (auto h = addUser(u))
            h->alphaTo(alpha, 0.0f, 0.0f);
    }
    m_needUpdate = false;
}

std::shared_ptr<BVVContactsUserCellHolder> BVVContacts::contactUserCell(const BVMUserPtr& user)
{
    if (!m_holderTemplate || !m_usersPlace)
        return nullptr;
    auto holder = makeHolder<BVVContactsUserCellHolder>(m_holderTemplate, m_usersPlace, m_commonUserCell);
    if (!holder)
        return nullptr;
    // The press delegates are in place before setItem binds the user. toView holds the node
    // weakly, so a press that outlives the view does nothing.
    holder->onShortCellTouch = toView<BVVContacts>(node(), &BVVContacts::onUserShortPress);
    holder->onLongCellTouch = toView<BVVContacts>(node(), &BVVContacts::onUserLongPress);
    holder->setItem(user);
    return holder;
}

// Returns the holder only when a new one was made. Null therefore also means that the cell exists
// already, which addUsers relies on to set the alpha of new rows only.
std::shared_ptr<BVVContactsUserCellHolder> BVVContacts::addUser(const BVMUserPtr& user)
{
    if (!user)
        return nullptr;
    if (m_users.count(user)) {
        // Its cell exists: a user asked for is chosen now.
        if (m_userShow && m_userShow->id() == user->id())
            userCurrent(user);
        return nullptr;
    }
    auto holder = contactUserCell(user);
    if (!holder)
        return nullptr;
    // Must be stored before userCurrent is called below: without an entry in m_users the user
    // would be parked again instead of chosen.
    m_users[user] = holder;
    if (user->notify()) {
        holder->turnOnNotification();
        toTop(user);
    } else {
        holder->turnOffNotification();
    }
    if (m_userShow && m_userShow->id() == user->id())
        userCurrent(user);
    return holder;
}

// Only the cell goes; m_userCurrent is left as it is, so a caller that ends the conversation must
// also call userCurrent with null.
void BVVContacts::delUser(const BVMUserPtr& user) { dropMember(m_users, user); }

void BVVContacts::clearUsers() { dropMembers(m_users); }

void BVVContacts::toTop(const BVMUserPtr& user)
{
    auto it = m_users.find(user);
    if (it == m_users.end() || !it->second || !m_usersPlace)
        return;
    if (auto n = it->second->node())
        n->setSiblingIndex(0);
}

// ---- Conversation

void BVVContacts::addMessages()
{
    if (!m_userCurrent || !m_contact)
        return;
    clearMessages();
    auto it = m_contact->m_historyUser.find(m_userCurrent->id());
    if (it == m_contact->m_historyUser.end() || it->second.empty()) {
        logMsg("addMessages: no history with " + std::to_string(m_userCurrent->id()));
        return;
    }
    const auto& list = it->second;
    // Only the tail of the history is looked at. With a look of 100, a list of 250 starts at index
    // 150 and one of 40 at 0; the size test also keeps the unsigned subtraction from wrapping.
    size_t from = list.size() > kHistoryLook ? list.size() - kHistoryLook : 0;
    for (size_t i = from; i < list.size(); ++i) {
        const auto& m = list[i];
        if (m && (m->m_type == BVContactMessage::typeUserMessage || m->m_type == BVContactMessage::typeUserAward ||
                  m->m_type == BVContactMessage::typeUserGift || m->m_type == BVContactMessage::typeUserCompetition))
            addMessage(m);
    }
}

// Takes a message only if the chosen user sent or receives it. With user 25 chosen, a message from
// 25 or one to 25 is taken, and one from 30 to 31 is refused. False means that no line was added.
bool BVVContacts::addMessage(const BVContactMessagePtr& message)
{
    if (!m_userCurrent || !message)
        return false;
    if (!message->m_sender) {
        logWrn("addMessage: a message without sender is not shown");
        return false;
    }
    const int32_t id = m_userCurrent->id();
    const bool fromIt = message->m_sender->id() == id;
    if (!fromIt && !(message->m_receiver && message->m_receiver->id() == id))
        return false;
    // Refusals come before makeRoom, so a repeated or foreign message never pushes out an old
    // line. A repeat is recognised by its pointer, not by its text.
    if (hasLine(m_messages, message))
        return false;
    makeRoom(m_messages, kLines);
    if (m_contact)
        m_contact->receive(message->m_sender);
    const bool mine = message->m_sender == BVMUser::bvMe() || (m_contact && m_contact->m_user == message->m_sender);
    Platform::BVTemplatePtr t;
    switch (message->m_type) {
    case BVContactMessage::typeUserAward:
        t = m_contactsAwardMessageToAllCell;
        if (m_contact)
            m_contact->receiveAwards();
        break;
    case BVContactMessage::typeUserGift:
        // A gift from the chosen user is reported to the module as received; one sent to that user
        // only gets the other template.
        if (fromIt) {
            t = m_contactsGiftMessageToAllCell;
            if (m_contact)
                m_contact->receiveGifts();
        } else {
            t = m_contactsMyGiftMessageToAllCell;
        }
        break;
    case BVContactMessage::typeUserCompetition: t = m_contactsCompetitionMessageCell; break;
    default: t = mine ? m_contactsMyMessageToAllCell : m_contactsUserMessageToAllCell; break;
    }
    // A kind whose template is not set falls back to the plain user message line.
    auto view = m_instantiateMessage(t ? t : m_contactsUserMessageToAllCell, message);
    // Kept even if the view is null: the message still counts towards kLines, and hasLine refuses
    // it the next time.
    m_messages.emplace_back(message, view);
    return true;
}

std::shared_ptr<BVVContactsMessage> BVVContacts::m_instantiateMessage(const Platform::BVTemplatePtr& tmpl,
                                                                      const BVContactMessagePtr& message)
{
    auto view = makeLine<BVVContactsMessage>(tmpl, m_historyPlace, message);
    if (!view)
        return nullptr;
    view->setUserButtonShortPress1Delegate(toView<BVVContacts>(node(), &BVVContacts::onUserShortPress1));
    // An inactive view adds the line without scrolling.
    if (isActiveAndEnabled())
        scrollToBottom();
    return view;
}

void BVVContacts::scrollToBottom()
{
    scrollHistoryDown();
}

void BVVContacts::delMessage(const BVContactMessagePtr& message, const std::shared_ptr<BVVContactsMessage>& view)
{
    dropLine(m_messages, message, view);
}

void BVVContacts::clearMessages() { dropLines(m_messages); }

// ---- Module events

BVMUserPtr BVVContacts::partner() const
{
    if (m_contactGame && !m_contactGameIsShow)
        return nullptr;
    return m_userCurrent;
}

// Also accepts the chosen user when partner() is null, so awards and gifts from that user become
// lines even while the game's contacts are hidden.
bool BVVContacts::isPartnerOrCurrent(const BVMUserPtr& u) const
{
    auto p = partner();
    return u && ((p && p->id() == u->id()) || (m_userCurrent && m_userCurrent->id() == u->id()));
}

// Marks the sender's row and moves it to the top, making the cell first if needed. The player's
// own messages are never marked, and a sender who gets no cell from addUsers is passed over.
void BVVContacts::notice(const BVMUserPtr& sender)
{
    if (!sender || sender == BVMUser::bvMe() || (m_contact && sender == m_contact->m_user))
        return;
    if (!m_users.count(sender))
        addUsers();
    auto it = m_users.find(sender);
    if (it == m_users.end() || !it->second)
        return;
    it->second->turnOnNotification();
    toTop(sender);
    if (m_usersPlace) {
        // The list's vertical offset returns to 0 and x is kept, because the marked row is now the
        // first child.
        auto p = m_usersPlace->transform().anchoredPosition();
        m_usersPlace->transform().setAnchoredPosition({p.x, 0.0f});
    }
}

void BVVContacts::onContactEvent(const Common::BVEventPtr& e)
{
    auto m = e ? e->dataAs<BVContactMessage>() : nullptr;
    if (!m)
        return;
    const auto& sender = m->m_sender;
    auto me = m_contact ? m_contact->m_user : nullptr;
    // The player may be known as bvMe or as the module's own user; either counts as own.
    const bool own = sender && (sender == BVMUser::bvMe() || sender == me);
    switch (m->m_type) {
    case BVContactMessage::typeOffline:
        clearUsers();
        clearMessages();
        break;
    case BVContactMessage::typeInfo:
        // Ends the wait that contactUpdate opened for info(). In game mode it opened none, so none
        // is closed.
        if (!m_contactGame)
            hideWaits();
        addUsers();
        break;
    case BVContactMessage::typeOnline: addUsers(); break;
    case BVContactMessage::typeUserContactAdd: addUser(sender); break;
    case BVContactMessage::typeUserContactDel:
        delUser(sender);
        if (sender && m_userCurrent && sender->id() == m_userCurrent->id()) {
            clearMessages();
            userCurrent(nullptr);
        }
        break;
    case BVContactMessage::typeUserOnline:
        // addUsers leaves an existing cell untouched, so the cell goes first and a new one is made
        // with the alpha of the new state. The user's online() must already hold that state.
        delUser(sender);
        addUsers();
        toTop(sender);
        break;
    case BVContactMessage::typeUserOffline:
        delUser(sender);
        addUsers();
        break;
    case BVContactMessage::typeUserMessage: {
        auto p = partner();
        const bool fromPartner = sender && p && sender->id() == p->id();
        const bool ownToCurrent = own && m_userCurrent && m->m_receiver && m->m_receiver->id() == m_userCurrent->id();
        // The player's own text gets its line here, when the module reports it, not at sending. An
        // own text to somebody else than the chosen user is neither shown nor marked.
        if (fromPartner || ownToCurrent) {
            if (sender)
                sender->setNotify(false);
            if (m_contact)
                m_contact->receive(sender);
            addMessage(m);
        } else if (!own) {
            notice(sender);
        }
        break;
    }
    case BVContactMessage::typeUserAward:
        // False for a null sender, so the sender is used below only when there is one.
        if (isPartnerOrCurrent(sender)) {
            sender->setNotify(false);
            if (m_contact)
                m_contact->receiveAwards();
            addMessage(m);
        } else {
            notice(sender);
        }
        break;
    case BVContactMessage::typeUserGift:
        if (isPartnerOrCurrent(sender)) {
            sender->setNotify(false);
            if (m_contact)
                m_contact->receiveGifts();
            addMessage(m);
        } else if (own && isPartnerOrCurrent(m->m_receiver)) {
            addMessage(m);
        } else {
            notice(sender);
        }
        break;
    // On arrival this kind only marks the sender's row, even for the chosen user; its line comes
    // from the history in addMessages.
    case BVContactMessage::typeUserCompetition:
        if (sender && !m_users.count(sender))
            addUsers();
        if (auto it = m_users.find(sender); it != m_users.end() && it->second) {
            it->second->turnOnNotification();
            toTop(sender);
        }
        break;
    default: break;
    }
}

// ---- Input

void BVVContacts::onTextEditEnd(const std::string&)
{
    onTextEditEnd();
}

void BVVContacts::onTextEditEnd()
{
    if (!m_input || !m_userCurrent || m_input->text().empty())
        return;
    if (m_contact)
        m_contact->send(BVContactMessage::message(std::to_string(m_userCurrent->id()), BVContactMessage::typeUserMessage, "", m_userCurrent, m_input->text(),
                                                  BVContactMessage::contextNone));
    // Emptied after the send, so a second end of edit for the same text finds nothing to send.
    setInput("");
}

void BVVContacts::validateInput(const std::string& text)
{
    // setInput changes the field this filter listens to; the flag keeps such a change from being
    // filtered again.
    if (m_filtering || !m_input)
        return;
    if (!m_userCurrent) {
        // Nobody to write to: nothing typed is kept.
        if (!text.empty())
            setInput("");
        return;
    }
    if (text.find('\n') == std::string::npos)
        return;
    // Typing or pasting "hi", a line feed and "you" sends "hiyou". A line feed alone leaves an
    // empty text: the input is cleared and nothing is sent.
    const std::string kept = withoutLineFeeds(text);
    setInput(kept);
    if (!kept.empty())
        onTextEditEnd();
}

void BVVContacts::onTextAddSmile(const std::string& code)
{
    if (m_input && m_userCurrent)
        setInput(m_input->text() + " " + code + " ");
}

// ---- Presses

void BVVContacts::onUserShortPress(const BVMUserPtr& user)
{
    // The first press on a row chooses the user, and a press on the row already chosen opens the
    // user's info.
    if (user && m_userCurrent && user->id() == m_userCurrent->id()) {
        onUserLongPress(user);
        return;
    }
    userCurrent(user);
}

void BVVContacts::onUserLongPress(const BVMUserPtr& user)
{
    const bool self = user && (user == BVMUser::bvMe() || (m_contact && user == m_contact->m_user));
    logMsg(std::string("onUserLongPress: ") + (self ? "BVVModalProfile" : "BVVModalUserInfo") + " for " +
           (user ? std::to_string(user->id()) : std::string("nobody")));
    openUserInfo(user, self);
}

// Gives the link of a service message, or nothing. Only senders with ids up to 9 qualify, and only
// the first link tag is looked at; if that one fails, later ones are not tried.
std::optional<std::string> BVVContacts::systemLink(const BVContactMessagePtr& message)
{
    if (!message || !message->m_sender || message->m_sender->id() > 9)
        return std::nullopt;
    const std::string& t = message->m_text;
    const std::string open = "<link=\"";
    size_t at = t.find(open);
    if (at == std::string::npos)
        return std::nullopt;
    // The opening mark is 7 characters long, so a tag at position 4 has its address from position
    // 11 up to the next quote. A closing bracket before that quote means a broken tag; with no
    // bracket at all, find gives npos, which is not below end.
    size_t from = at + open.size();
    size_t end = t.find('"', from);
    if (end == std::string::npos || t.find('>', from) < end)
        return std::nullopt;
    std::string link = t.substr(from, end - from);
    auto url = Platform::BVUrl::parse(link);
    if (!url || url->scheme != "https")
        return std::nullopt;
    return link;
}

void BVVContacts::onUserShortPress1(const BVContactMessagePtr& message)
{
    auto link = systemLink(message);
    if (!link)
        return;
    // Without a current lobby session the press does nothing.
    if (auto server = Modules::BVLobbySessionLink::current())
        server->openUrl(*link);
}

void BVVContacts::onUserShortPress2(const BVContactMessagePtr& message)
{
    if (m_input && message)
        setInput(m_input->text() + chatQuote(chatNick(message->m_sender), message->m_text));
}

void BVVContacts::onDeleteContactPress()
{
    auto manager = Views::BVVModalManager::manager();
    if (!manager)
        return;
    auto modal = manager->modalShow<Views::BVVModalYesNo>(nullptr, true);
    if (!modal)
        return;
    // Distinct yes and no texts: equal ones would leave only the no button.
    modal->setLabes(localizable("chat.contact_del_title", "Delete contact"), localizable("chat.contact_del_yes", "Delete"),
                    localizable("chat.contact_del_no", "Cancel"), localizable("chat.contact_del_desc", "Delete this contact?"));
    // The contact deleted is the one chosen when yes is pressed, since doDeleteContact reads
    // m_userCurrent only then.
    modal->onYesPressDelegate = toView<BVVContacts>(node(), &BVVContacts::doDeleteContact);
}

void BVVContacts::doDeleteContact()
{
    if (!m_userCurrent || !m_contact)
        return;
    auto m = BVContactMessage::message(std::to_string(m_userCurrent->id()), BVContactMessage::typeUserContactDel, "",
                                       m_userCurrent, "", "");
    m->m_relation = m_userCurrent->relation();
    m_contact->send(m);
    // The row goes at once, without waiting for the module. The conversation and the choice are
    // cleared when the typeUserContactDel event names this user.
    delUser(m_userCurrent);
    addUsers();
}

} // namespace BV::Social
