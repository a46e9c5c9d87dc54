/*
 * Binds one chat room to a view of members and messages and sends what is typed. A room comes in
 * by name through chatOpen() or as an existing object through chatConnect(); both sign
 * onChatEvent() and enter the room if needed, and from then on the room's events fill and change
 * the two lists. chatUpdate() fills lists that are still empty and asks for fresh room
 * information, but waits until the view has started. When m_chatGame is set, the view shows no
 * waiting notices and retires without leaving the room.
 */
#include "social/chat/views/BVVChat.h"

#include "core/BVCommon.h"
#include "core/BVEvent.h"
#include "core/BVText.h"
#include "model/users/BVMUser.h"
#include "platform/scene/BVNode.h"
#include "platform/scene/BVScene.h"
#include "social/chat/views/BVVSmileText.h"
#include "social/views/BVVUser.h"
#include "ui/media/frame/BVVFrameViews.h"
#include "ui/modals/BVVModalManager.h"
#include "ui/navigation/BVNavigatorBase.h"
#include "ui/navigation/BVVLayout.h"
#include "ui/navigation/BVVSceneBase.h"

#include <algorithm>
#include <vector>

namespace BV::Social {

using Models::BVMUser;
using Models::BVMUserPtr;

// A user without a nick is shown by the id, so only a null user gives an empty name.
std::string chatNick(const BVMUserPtr& user)
{
    if (!user)
        return std::string();
    if (user->nick())
        return *user->nick();
    return std::to_string(user->id());
}

// The limit counts UTF-16 units, not bytes: 40 units are quoted whole, while 41 are cut to 40 and
// followed by "...". The closing line feed puts the user's answer on its own line.
std::string chatQuote(const std::string& nick, const std::string& text)
{
    std::u16string units = Common::BVText::toUtf16(text);
    std::string shown = units.size() > 40 ? Common::BVText::fromUtf16(units.substr(0, 40)) + "..." : text;
    return "[" + nick + "]: \"" + shown + "\"\n";
}

// ---- One line

void BVVChatMessage::setMessage(const BVChatMessagePtr& message)
{
    // The function refers to the message by reference, so it is valid only while this call runs.
    show(message, [&message] { return Common::BVCommon::timeFromMilliseconds(message->m_tick); });
}

// ---- Member cell and holder

void BVVChatUserCell::setUser(const BVMUserPtr& user)
{
    if (UserView)
        UserView->setUser(user, false);
}

void BVVChatUserCell::setUserButtonShortPressDelegate(std::function<void(const BVMUserPtr&)> d)
{
    if (UserView)
        UserView->setUserButtonShortPressDelegate(std::move(d));
}

void BVVChatUserCell::setUserButtonLongPressDelegate(std::function<void(const BVMUserPtr&)> d)
{
    if (UserView)
        UserView->setUserButtonLongPressDelegate(std::move(d));
}

void BVVChatUserCellHolder::onSetItem(Common::BVObjectPtr context)
{
    m_cellChat = std::dynamic_pointer_cast<BVVChatUserCell>(m_cell);
    if (!m_cellChat)
        return;
    // The game id goes to the badge before the user does, so that it is in place when setUser()
    // runs.
    if (m_cellChat->UserView)
        m_cellChat->UserView->m_gameId = m_gameId;
    m_cellChat->setUser(std::dynamic_pointer_cast<BVMUser>(context));
    m_cellChat->setUserButtonShortPressDelegate(onShortCellTouch);
    m_cellChat->setUserButtonLongPressDelegate(onLongCellTouch);
}

// Removes the holder softly: the cell retires at once, then the empty holder shrinks to height
// zero so that the list closes up gradually.
void BVVChatUserCellHolder::DestroyAnimated()
{
    // The cull callbacks go first, so that none can act on the cell once it is being retired.
    if (CullListner)
        CullListner->onCullStateChanged.clear();
    if (m_cell) {
        m_cell->retire(true);
        m_cell = nullptr;
        m_cellChat = nullptr;
    }
    auto n = node();
    if (!n)
        return;
    // The shrinking takes 0.5 after a delay of 0.2. If no tween can be made, the node is destroyed
    // straight away, as no end callback would come to do it.
    auto tween = Views::BVVLayoutPrefHeightTween::Begin(n, 0.5f, 0.0f);
    if (!tween) {
        n->destroy();
        return;
    }
    tween->delay = 0.2f;
    // A weak reference keeps the callback from holding the node alive, and it does nothing if the
    // node has gone before the tween ends.
    std::weak_ptr<Platform::BVNode> w = n;
    tween->addFinished("scaleEnd", [w] {
        if (auto at = w.lock())
            at->destroy(); // scaleEnd
    });
}

// ---- The view

void BVVChat::onAwake()
{
    wireInput<BVVChat>(m_input, node());
    if (m_inputPlaceholder)
        m_inputPlaceholder->setText(localizable("chat.chat_place", "Type your message here"));
    if (m_caption)
        m_caption->setText(localizable("chat.chat_caption", "In chat"));
    if (m_captionHistory)
        m_captionHistory->setText(localizable("chat.chat_captionHistory", "History"));
    panelTexts();
}

void BVVChat::onStart()
{
    // An opening that came before the start was only noted in m_needUpdate; it is carried out
    // here.
    if (m_needUpdate)
        chatUpdate();
    closePanelSmiles();
}

void BVVChat::onRetire()
{
    if (!m_chatGame) {
        chatClose();
        return;
    }
    // A game chat shows the table's room, which the game view keeps for the table's life:
    // closing the panel must not take the user out of it.
    if (!m_chat)
        return;
    // These are the steps of chatClose() without leave(). The event is unsigned before m_chat is
    // dropped, because the event name comes from it.
    clearUsers();
    clearMessages();
    eventUnsign(m_chat->eventName(), &BVVChat::onChatEvent);
    m_chat = nullptr;
    m_chatName.clear();
}

void BVVChat::chatOpen(const std::string& name, const std::string& password)
{
    // A view holds one room at a time, so another name closes the present one, while the same name
    // keeps the chat and falls through to the refresh.
    if (m_chat && m_chatName != name)
        chatClose();
    logMsg("chatOpen: room " + name + (password.empty() ? " without password" : " with password"), "blue");
    if (!m_chat) {
        m_chat = BVChat::bvChat();
        m_chatName = name;
    }
    // On a repeated opening the room is open already, so the handler is not signed a second time.
    if (!m_chat->isOpen() && m_chat->open(name, password))
        eventSign(m_chat->eventName(), &BVVChat::onChatEvent);
    // The waiting notice goes up before the requests are made; the enter, leave and info events
    // take it down through waitsHide().
    if (!m_chat->isEnter()) {
        if (!m_chatGame)
            if (auto* nav = Views::BVNavigatorBase::navigator())
                if (auto* top = nav->LastSceneInStack(); top && top->layout())
                    top->layout()->waitShow("wait.Waiting");
        m_chat->enter();
        m_chat->info();
    }
    chatUpdate();
}

void BVVChat::chatConnect(const BVChatPtr& chat)
{
    // Rooms are compared by name, not by object, so a different object for the same room leaves
    // the present binding alone. A null chat also keeps what is bound.
    if (m_chat && chat && m_chat->name() != chat->name())
        chatClose();
    if (!m_chat && chat) {
        m_chat = chat;
        m_chatName = chat->name();
    }
    logMsg("chatConnect: " + (node() ? node()->name() : std::string()) + " to room " + m_chatName, "blue");
    // This path never opens a room itself: a closed one stays bound, but without the handler, and
    // nothing is shown yet.
    if (!m_chat || !m_chat->isOpen())
        return;
    eventSign(m_chat->eventName(), &BVVChat::onChatEvent);
    if (!m_chat->isEnter()) {
        if (!m_chatGame)
            if (auto m = Views::BVVModalManager::manager())
                m->modalWaitShow();
        m_chat->enter();
        m_chat->info();
    }
    chatUpdate();
}

void BVVChat::chatClose()
{
    if (!m_chat)
        return;
    logMsg("chatClose: room " + m_chatName, "blue");
    // The lists are emptied first, and the chat object is kept until leave() and eventUnsign()
    // have used it. The handler is still signed during leave(), so a leave event raised there
    // reaches onChatEvent(), which finds the lists empty.
    clearUsers();
    clearMessages();
    m_chat->leave();
    eventUnsign(m_chat->eventName(), &BVVChat::onChatEvent);
    m_chat = nullptr;
    m_chatName.clear();
}

// Refreshes the bound room without opening or entering it; a view with no room stays as it is.
void BVVChat::chatReopen()
{
    if (!m_chat)
        return;
    logMsg("chatReopen: room " + m_chatName, "blue");
    chatUpdate();
}

void BVVChat::chatUpdate()
{
    // Before the start the request is only remembered, and onStart() repeats it. Several early
    // calls end in one update.
    if (!isStarted()) {
        m_needUpdate = true;
        return;
    }
    m_needUpdate = false;
    if (!m_chat)
        return;
    if (m_chat->isEnter()) {
        // Only empty lists are filled, so a refresh does not rebuild lines and cells already
        // shown.
        if (m_messages.empty())
            addMessages();
        if (m_users.empty())
            addUsers();
    }
    if (m_chatGame)
        return;
    auto manager = Views::BVVModalManager::manager();
    // Remembers whether a notice was up before this call. If info() fails, only a notice raised
    // here is taken down; one that someone else raised is left to its owner. When info() succeeds,
    // the typeInfo event hides it.
    const bool wasUp = manager && manager->isModalWaitShow();
    if (manager && !wasUp)
        manager->modalWaitShow();
    if (!m_chat->info() && !wasUp)
        waitsHide();
}

void BVVChat::waitsHide()
{
    if (!m_chatGame)
        hideWaits();
}

// An event whose data is not a chat message is ignored. Entering and leaving affect both lists,
// information only the members, and the remaining types add or remove a single entry.
void BVVChat::onChatEvent(const Common::BVEventPtr& e)
{
    auto message = e ? e->dataAs<BVChatMessage>() : nullptr;
    if (!message)
        return;
    switch (message->m_type) {
    case BVChatMessage::typeEnter:
        waitsHide();
        addUsers();
        addMessages();
        break;
    case BVChatMessage::typeLeave:
        waitsHide();
        clearUsers();
        clearMessages();
        break;
    case BVChatMessage::typeInfo:
        waitsHide();
        addUsers();
        break;
    case BVChatMessage::typeUserAdd:
        addUser(message->m_sender);
        break;
    case BVChatMessage::typeUserDel:
        delUser(message->m_sender);
        break;
    case BVChatMessage::typeRoomMessage:
        addMessage(message);
        break;
    default: break;
    }
}

// ---- Members

std::shared_ptr<BVVChatUserCellHolder> BVVChat::chatCommonUserCell(const BVMUserPtr& user)
{
    // Without a template or a place no cell can be made; the null result tells addUser() not to
    // record the member, so a later call can try again.
    if (!m_holderTemplate || !m_usersPlace)
        return nullptr;
    auto holder = makeHolder<BVVChatUserCellHolder>(m_holderTemplate, m_usersPlace, m_commonUserCell);
    if (!holder)
        return nullptr;
    // onSetItem() hands the game id and both delegates to the cell, so all three are set before
    // the item.
    holder->m_gameId = m_gameId;
    // A member's cell opens its profile on either press.
    std::function<void(const BVMUserPtr&)> longPress = toView<BVVChat>(node(), &BVVChat::onUserLongPress);
    holder->onShortCellTouch = longPress;
    holder->onLongCellTouch = longPress;
    holder->setItem(user);
    return holder;
}

bool BVVChat::addUser(const BVMUserPtr& user)
{
    // Members are keyed by their user object, so a repeated add event makes no second cell.
    if (!user || m_users.count(user))
        return false;
    auto holder = chatCommonUserCell(user);
    if (!holder)
        return false;
    m_users[user] = holder;
    return true;
}

// Rebuilds the list from the room in fixed groups: the user's own cell, friends, neutral users,
// enemies, then those with relationNobody. Within a group the order of users() is kept. A member
// added later by an event is not sorted in until the next rebuild.
void BVVChat::addUsers()
{
    clearUsers();
    if (!m_chat)
        return;
    auto me = BVMUser::bvMe();
    std::vector<BVMUserPtr> groups[5];
    for (const auto& [id, u] : m_chat->users()) {
        if (!u)
            continue;
        if (u == me)
            groups[0].push_back(u);
        else if (u->relation() == BVMUser::relationFriend)
            groups[1].push_back(u);
        else if (u->relation() == BVMUser::relationNeutral)
            groups[2].push_back(u);
        else if (u->relation() == BVMUser::relationEnemy)
            groups[3].push_back(u);
        else if (u->relation() == BVMUser::relationNobody)
            groups[4].push_back(u);
    }
    for (const auto& g : groups)
        for (const auto& u : g)
            addUser(u);
}

void BVVChat::delUser(const BVMUserPtr& user) { dropMember(m_users, user); }

void BVVChat::clearUsers() { dropMembers(m_users); }

// ---- Messages

void BVVChat::addMessages()
{
    // Clearing first lets the enter event call this again without doubling lines.
    clearMessages();
    if (!m_chat)
        return;
    const auto& history = m_chat->history();
    if (history.empty()) {
        logMsg("addMessages: no history in room " + m_chatName);
        return;
    }
    // Only the last kHistoryLook entries are looked at, and the limit counts entries of every
    // type, so fewer lines than that may appear. A shorter history starts at 0, which also avoids
    // an unsigned wrap in the subtraction.
    size_t from = history.size() > kHistoryLook ? history.size() - kHistoryLook : 0;
    for (size_t i = from; i < history.size(); ++i)
        if (history[i] && history[i]->m_type == BVChatMessage::typeRoomMessage)
            addMessage(history[i]);
}

bool BVVChat::addMessage(const BVChatMessagePtr& message)
{
    if (!message)
        return false;
    if (!message->m_sender) {
        logWrn("addMessage: a message without sender is not shown");
        return false;
    }
    // The same message can come from the history and from an event, so one that already has a line
    // is refused before room is made for it.
    if (hasLine(m_messages, message))
        return false;
    // Room is made before the new line joins, so that the limit kLines holds with it counted.
    makeRoom(m_messages, kLines);
    // The user's own messages are told apart by comparing user objects, and the choice decides
    // only which template is used.
    auto view = message->m_sender == BVMUser::bvMe() ? chatCommonMyMessageToAllCell(message)
                                                      : chatCommonUserMessageToAllCell(message);
    m_messages.emplace_back(message, view);
    return true;
}

std::shared_ptr<BVVChatMessage> BVVChat::chatCommonUserMessageToAllCell(const BVChatMessagePtr& message)
{
    return m_instantiateMessage(m_chatUserMessageToAllCell, message);
}

std::shared_ptr<BVVChatMessage> BVVChat::chatCommonMyMessageToAllCell(const BVChatMessagePtr& message)
{
    return m_instantiateMessage(m_chatMyMessageToAllCell, message);
}

std::shared_ptr<BVVChatMessage> BVVChat::m_instantiateMessage(const Platform::BVTemplatePtr& tmpl,
                                                              const BVChatMessagePtr& message)
{
    auto view = makeLine<BVVChatMessage>(tmpl, m_historyPlace, message);
    if (!view)
        return nullptr;
    // The three presses differ: one puts the sender's nick into the input, one quotes the message,
    // and the long one opens the sender's profile.
    view->setUserButtonShortPressDelegate(toView<BVVChat>(node(), &BVVChat::onUserShortPress));
    view->setUserButtonShortPress1Delegate(toView<BVVChat>(node(), &BVVChat::onUserShortPress1));
    view->setUserButtonLongPressDelegate(toView<BVVChat>(node(), &BVVChat::onUserLongPress));
    if (m_historyScroll)
        m_historyScroll->setVerticalNormalizedPosition(1.0f);
    // An inactive or disabled view makes no scroll request for its new line.
    if (isActiveAndEnabled())
        scrollToBottom();
    return view;
}

void BVVChat::scrollToBottom()
{
    // A newer request replaces the pending one: the history scrolls once a frame at most.
    ++m_scrollToken;
    scrollHistoryDown([](BVVTalkView& v) { ++static_cast<BVVChat&>(v).m_scrolls; });
}

void BVVChat::delMessage(const BVChatMessagePtr& message, const std::shared_ptr<BVVChatMessage>& view)
{
    dropLine(m_messages, message, view);
}

void BVVChat::clearMessages() { dropLines(m_messages); }

// ---- Input

void BVVChat::send(const std::string& text)
{
    if (!m_chat)
        return;
    // The sent text is not added to the history here; it appears once the room reports it as a
    // typeRoomMessage.
    m_chat->send(BVChatMessage::bvMessage(m_chatName, BVChatMessage::typeRoomMessage, "", text));
}

void BVVChat::onTextEditEnd(const std::string&)
{
    // This build is never the web build, where only the Return key ends an edit.
    onTextEditEnd();
}

void BVVChat::onTextEditEnd()
{
    // An empty input sends nothing, so ending an edit without text leaves no blank line in the
    // room.
    if (!m_input || m_input->text().empty())
        return;
    send(m_input->text());
    setInput("");
}

// Treats a typed line feed as the command to send: "hi" with a line feed becomes "hi" in the input
// and is then sent. A lone line feed leaves nothing, so it is removed and not sent. Text without a
// line feed, or any change while m_filtering is set, passes untouched.
void BVVChat::validateInput(const std::string& text)
{
    if (m_filtering || !m_input || text.find('\n') == std::string::npos)
        return;
    const std::string kept = withoutLineFeeds(text);
    setInput(kept);
    if (!kept.empty())
        onTextEditEnd();
}

void BVVChat::onTextAddSmile(const std::string& code)
{
    // The spaces keep the code from joining its neighbours into another emoticon: "hi" with ":-)"
    // becomes "hi :-) ".
    if (m_input)
        m_input->setText(m_input->text() + " " + code + " ");
}

void BVVChat::onUserShortPress(const BVMUserPtr& user)
{
    // The text is appended, so several members can be addressed in turn; a user without a nick and
    // with id 7 adds "[7] - ".
    if (m_input && user)
        m_input->setText(m_input->text() + "[" + chatNick(user) + "] - ");
}

void BVVChat::onUserShortPress1(const BVChatMessagePtr& message)
{
    if (!m_input || !message)
        return;
    // The quotation ends in a line feed, which is kept here: it is not typed.
    setInput(m_input->text() + chatQuote(chatNick(message->m_sender), message->m_text));
}

void BVVChat::onUserLongPress(const BVMUserPtr& user)
{
    // This name serves unless the member cell's template names another screen. To read it, a cell
    // is built from the template without being attached anywhere, and its badge is asked for
    // m_userInfoScreen; an empty name keeps the default.
    std::string screen = "BVSUserInfo";
    if (m_commonUserCell)
        if (auto n = m_commonUserCell->build())
            if (auto badge = n->componentInChildren<BVVUser>(true); badge && !badge->m_userInfoScreen.empty())
                screen = badge->m_userInfoScreen;
    if (auto* nav = Views::BVNavigatorBase::navigator())
        nav->gotoScene(screen, user);
}

} // namespace BV::Social
