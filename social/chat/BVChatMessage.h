#pragma once
// BVChatMessage: one outcome of a chat room (an answer or a push), as the room posts it on its
// event and records it in the room histories.

#include "core/BVMObject.h"
#include "model/users/BVModelTypes.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace BV::Social {

class BVChatMessage;
using BVChatMessagePtr = std::shared_ptr<BVChatMessage>;

class BVChatMessage : public Common::BVMObject {
public:
    static constexpr int32_t typeNone = 0, typeEnter = 1, typeLeave = 2, typeInfo = 3, typeSend = 4,
                             typeRoomDel = 5, typeUserAdd = 6, typeUserDel = 7, typeRoomMessage = 8,
                             typeRoomInvite = 9, typeUserMessage = 10, typeRoomGift = 11, typeUserGift = 12;

    BVChatMessage() : BVMObject("BVChatMessage") {}

    // ---- Factories (each stamps m_tick and m_time)
    static BVChatMessagePtr bvMessage(const std::string& room, int32_t type, const std::string& guid);
    static BVChatMessagePtr bvMessage(const std::string& room, int32_t type, const std::string& guid,
                                      const Models::BVMUserPtr& sender, const Models::BVMUserPtr& receiver,
                                      const std::string& text, int32_t gift);
    // The own user as sender: what the views compose.
    static BVChatMessagePtr bvMessage(const std::string& room, int32_t type, const std::string& guid,
                                      const std::string& text);
    static BVChatMessagePtr bvMessage(const std::string& room, int32_t type, const std::string& guid,
                                      const Models::BVMUserPtr& sender, const Models::BVMUserPtr& receiver,
                                      const std::string& text);
    // An invitation: the path is kept and the gift is 0.
    static BVChatMessagePtr bvMessage(const std::string& room, int32_t type, const std::string& guid,
                                      const Models::BVMUserPtr& sender, const Models::BVMUserPtr& receiver,
                                      const std::string& text, int32_t gift, const std::optional<std::string>& path);

    static std::string typeToCode(int32_t type);
    // A message between two people, not to the whole room.
    bool isPersonal() const { return m_type == typeSend || m_type == typeUserMessage || m_type == typeUserGift; }
    std::string toXmlHistory() const;
    // The history line as the log keeps it: a personal message's text is left out (its length
    // stays), since the log may be uploaded to support.
    std::string toXmlLog() const;

    std::string m_room;
    int32_t m_type = typeNone;
    std::string m_guid;
    Models::BVMUserPtr m_sender;
    Models::BVMUserPtr m_receiver;
    std::string m_text;
    int32_t m_gift = 0;
    std::optional<std::string> m_path;
    int64_t m_tick = 0;
    std::string m_time;

private:
    std::string historyLine(bool withText) const;
};

} // namespace BV::Social
