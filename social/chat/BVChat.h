#pragma once
// BVChat: one chat room as the client sees it: enters a named room of the game server, keeps
// its member list, takes the room's pushes, sends the user's messages and posts every outcome
// as a BVChatMessage on eventName(). Several rooms may live at once, one object per room.
//
// The history of every room entered since start is class-wide and belongs to this client's
// runtime (BVChatHistory), so a room entered again shows its earlier messages. All traffic
// goes through the client's session (BVSocialLink); answers and pushes reach the object only
// while it lives and is subscribed. Main thread only.

#include "core/BVData.h"
#include "core/BVObject.h"
#include "model/users/BVModelTypes.h"
#include "social/chat/BVChatMessage.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace BV::Social {

class BVChat;
using BVChatPtr = std::shared_ptr<BVChat>;
using BVChatList = std::deque<BVChatMessagePtr>;

// The class-wide history: room name to its messages, oldest first.
struct BVChatHistory {
    std::map<std::string, BVChatList> rooms;
    static std::shared_ptr<BVChatHistory> current();
};

class BVChat : public Common::BVObject {
public:
    static constexpr int32_t kHistoryLength = 50000;

    BVChat();
    static BVChatPtr bvChat();
    static BVChatPtr chat(const std::string& name, const std::string& password);

    bool onCreate() override;
    void onDestroy() override;

    // ---- Opening and closing
    bool open(const std::string& name, const std::string& password);
    bool open(int32_t roomId);
    bool isOpen() const { return !m_name.empty(); }
    bool isEnter() const { return m_enter; }
    bool isInfo() const { return m_info; }
    bool close();

    // ---- Events
    std::string eventName() const;
    std::string eventName(const std::string& name) const;

    // ---- Requests
    bool enter();
    bool info();
    bool leave();
    bool send(const BVChatMessagePtr& message);

    // ---- Messages and members
    BVChatMessagePtr receive();
    Models::BVMUserPtr user(int32_t id) const;
    static void historyClear();
    void messageToHistory(const BVChatMessagePtr& message);

    const std::string& name() const { return m_name; }
    const BVChatList& history() const { return m_history; }
    const std::map<int32_t, Models::BVMUserPtr>& users() const { return m_users; }
    int64_t sleepTime() const { return m_sleep; }
    void historyLength(int32_t cap) { m_historyLength = cap; }

    // ---- Answers, pushes and session events (subscribed by the object itself)
    void onEnter(const Common::BVEventPtr& e);
    void onInfo(const Common::BVEventPtr& e);
    void onLeave(const Common::BVEventPtr& e);
    void onSend(const Common::BVEventPtr& e);
    void onUserAdd(const Common::BVEventPtr& e);
    void onUserDel(const Common::BVEventPtr& e);
    void onRoomMessage(const Common::BVEventPtr& e);
    void onRoomGift(const Common::BVEventPtr& e);
    void onUserMessage(const Common::BVEventPtr& e);
    void onUserGift(const Common::BVEventPtr& e);
    void onRoomDel(const Common::BVEventPtr& e);
    void onSessionSleep(const Common::BVEventPtr& e);
    void onSessionWake(const Common::BVEventPtr& e);
    void onSessionOpen(const Common::BVEventPtr& e) {}
    void onSessionClose(const Common::BVEventPtr& e);

private:
    bool sendServer(const std::string& path, const Common::BVDataPtr& data, void (BVChat::*answer)(const Common::BVEventPtr&));
    void pushesSign(bool on);
    void fillUsers(const Common::BVDataPtr& answer);
    // A push's element when it is a push (not an answer) for this room; null otherwise.
    Common::BVDataPtr pushFor(const Common::BVEventPtr& e, const char* node) const;
    // The decoded text of a received message, or its invitation (text and path).
    void readText(const std::string& raw, std::string& text, std::optional<std::string>& path) const;
    void pushMessage(const Common::BVEventPtr& e, int32_t type, bool personal, bool gift);
    void trim(BVChatList& list) const;
    void post(const BVChatMessagePtr& m, int64_t error);

    std::string m_name;
    std::string m_password;
    int64_t m_sleep = 0;
    bool m_enter = false;
    BVChatList m_receive;
    BVChatList m_history;
    int32_t m_historyLength = kHistoryLength;
    std::map<int32_t, Models::BVMUserPtr> m_users;
    bool m_info = false;
    bool m_infoRun = false;
};

} // namespace BV::Social
