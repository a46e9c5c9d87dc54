#pragma once
// BVVChat: the view of one chat room: its members, its last messages (at most 30, one view a
// line), an input with send and a smile panel. It binds a room object of the chat module,
// follows the room's event and shows what the room reports; it never talks to the server
// itself, and a line it sends shows only when the room reports it back. Unbinding (chatClose,
// or the node's destruction) leaves the room and drops the subscription. Main thread only.
//
// BVVChatMessage shows one line; BVVChatUserCell and its lazy holder BVVChatUserCellHolder
// show one member. The contacts view derives its cells and holders from these.

#include "model/users/BVModelTypes.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVScrollView.h"
#include "platform/scene/BVTemplate.h"
#include "social/chat/BVChat.h"
#include "social/chat/views/BVVChatLines.h"
#include "social/chat/views/BVVTalkView.h"
#include "social/views/BVVUserCell.h"
#include "ui/view/BVVObject.h"
#include "ui/view/BVVScrollCell.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace BV::Social {

class BVVSmileText;
class BVVUser;

class BVVChatMessage : public BVVMessageLine<BVChatMessage> {
public:
    BVVChatMessage() : BVVMessageLine("BVVChatMessage") {}

    void setMessage(const BVChatMessagePtr& message);
};

class BVVChatUserCell : public BVVUserCell {
public:
    BVVChatUserCell() : BVVUserCell("BVVChatUserCell") {}
    explicit BVVChatUserCell(const char* className) : BVVUserCell(className) {}

    void setUser(const Models::BVMUserPtr& user);
    void setUserButtonShortPressDelegate(std::function<void(const Models::BVMUserPtr&)> d);
    void setUserButtonLongPressDelegate(std::function<void(const Models::BVMUserPtr&)> d);
    void setItem(Common::BVObjectPtr) override {}
};

class BVVChatUserCellHolder : public Views::BVVScrollCellHolder {
public:
    BVVChatUserCellHolder() : BVVScrollCellHolder("BVVChatUserCellHolder") {}
    explicit BVVChatUserCellHolder(const char* className) : BVVScrollCellHolder(className) {}

    void onSetItem(Common::BVObjectPtr context) override;
    // The row collapses (the rows below slide up), then the holder is destroyed.
    void DestroyAnimated();

    std::function<void(const Models::BVMUserPtr&)> onShortCellTouch, onLongCellTouch;
    int32_t m_gameId = 0;
    std::shared_ptr<BVVChatUserCell> m_cellChat;
};

class BVVChat : public BVVTalkView {
public:
    static constexpr size_t kLines = 30;
    static constexpr size_t kHistoryLook = 100;
    BVVChat() : BVVTalkView("BVVChat") {}

    void onAwake() override;
    void onStart() override;
    void onRetire() override;

    // ---- Room binding
    void chatOpen(const std::string& name, const std::string& password);
    void chatConnect(const BVChatPtr& chat);
    void chatClose();
    void chatReopen();
    void chatUpdate();
    const BVChatPtr& chat() const { return m_chat; }

    // ---- Lists
    bool addUser(const Models::BVMUserPtr& user);
    void addUsers();
    void delUser(const Models::BVMUserPtr& user);
    void clearUsers();
    bool addMessage(const BVChatMessagePtr& message);
    void addMessages();
    void delMessage(const BVChatMessagePtr& message, const std::shared_ptr<BVVChatMessage>& view);
    void clearMessages();
    std::shared_ptr<BVVChatUserCellHolder> chatCommonUserCell(const Models::BVMUserPtr& user);
    std::shared_ptr<BVVChatMessage> m_instantiateMessage(const Platform::BVTemplatePtr& tmpl, const BVChatMessagePtr& message);
    std::shared_ptr<BVVChatMessage> chatCommonUserMessageToAllCell(const BVChatMessagePtr& message);
    std::shared_ptr<BVVChatMessage> chatCommonMyMessageToAllCell(const BVChatMessagePtr& message);

    // ---- Input and presses
    void onTextEditEnd(const std::string& text);
    void onTextEditEnd();
    // The input's filter: a line feed is never kept, it sends.
    void validateInput(const std::string& text);
    void onTextAddSmile(const std::string& code);
    void onUserShortPress(const Models::BVMUserPtr& user);
    void onUserShortPress1(const BVChatMessagePtr& message);
    void onUserLongPress(const Models::BVMUserPtr& user);

    void onChatEvent(const Common::BVEventPtr& e);

    // ---- Editor data
    Platform::BVTemplatePtr m_chatUserMessageToAllCell, m_chatMyMessageToAllCell;
    int32_t m_gameId = 0;

    bool m_chatGame = false;
    BVChatPtr m_chat;
    std::string m_chatName;
    std::map<Models::BVMUserPtr, std::shared_ptr<BVVChatUserCellHolder>> m_users;
    std::deque<std::pair<BVChatMessagePtr, std::shared_ptr<BVVChatMessage>>> m_messages;
    // Frames in which the history scrolled to its bottom (at most one scroll a frame).
    int32_t scrolls() const { return m_scrolls; }

private:
    void send(const std::string& text);
    void waitsHide();
    void scrollToBottom();

    int64_t m_scrollToken = 0;
    int32_t m_scrolls = 0;
};

// The quotation a short press on a line adds to an input (shared with the contacts view).
std::string chatQuote(const std::string& nick, const std::string& text);
// The nick to show for a user (its id while the profile is not in).
std::string chatNick(const Models::BVMUserPtr& user);

} // namespace BV::Social
