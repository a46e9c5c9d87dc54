/*
 * Builds chat messages and writes them as one-line XML elements for the history or the log. All
 * factories end in stamped, which reads the local clock, so a message carries the time it was
 * built here and not one from the server. Both writers share historyLine and differ only in
 * whether it puts out the text or its length.
 */
#include "social/chat/BVChatMessage.h"

#include "core/BVCommon.h"
#include "core/BVText.h"
#include "model/users/BVMUser.h"

namespace BV::Social {

namespace {

BVChatMessagePtr stamped(const std::string& room, int32_t type, const std::string& guid)
{
    auto m = std::make_shared<BVChatMessage>();
    m->m_room = room;
    m->m_type = type;
    m->m_guid = guid;
    m->m_tick = Common::BVCommon::nowUtc();
    m->m_time = Common::BVCommon::nowUtcDateTime();
    return m;
}

// A missing user is written as 0, so the sender and receiver attributes are present in each line.
std::string idOf(const Models::BVMUserPtr& u)
{
    return std::to_string(u ? u->id() : 0);
}

} // namespace

BVChatMessagePtr BVChatMessage::bvMessage(const std::string& room, int32_t type, const std::string& guid)
{
    return stamped(room, type, guid);
}

BVChatMessagePtr BVChatMessage::bvMessage(const std::string& room, int32_t type, const std::string& guid,
                                          const Models::BVMUserPtr& sender, const Models::BVMUserPtr& receiver,
                                          const std::string& text, int32_t gift)
{
    auto m = stamped(room, type, guid);
    m->m_sender = sender;
    m->m_receiver = receiver;
    m->m_text = text;
    m->m_gift = gift;
    return m;
}

BVChatMessagePtr BVChatMessage::bvMessage(const std::string& room, int32_t type, const std::string& guid,
                                          const std::string& text)
{
    // The receiver stays null, so for a personal message the caller has to set m_receiver before
    // BVChat::send, which otherwise writes 0 as the receiver's id.
    return bvMessage(room, type, guid, Models::BVMUser::bvMe(), nullptr, text, 0);
}

BVChatMessagePtr BVChatMessage::bvMessage(const std::string& room, int32_t type, const std::string& guid,
                                          const Models::BVMUserPtr& sender, const Models::BVMUserPtr& receiver,
                                          const std::string& text)
{
    return bvMessage(room, type, guid, sender, receiver, text, 0);
}

BVChatMessagePtr BVChatMessage::bvMessage(const std::string& room, int32_t type, const std::string& guid,
                                          const Models::BVMUserPtr& sender, const Models::BVMUserPtr& receiver,
                                          const std::string& text, int32_t gift,
                                          const std::optional<std::string>& path)
{
    auto m = bvMessage(room, type, guid, sender, receiver, text, 0);
    m->m_path = path;
    return m;
}

std::string BVChatMessage::typeToCode(int32_t type)
{
    switch (type) {
    case typeEnter: return "chat.enter";
    case typeLeave: return "chat.leave";
    case typeInfo: return "chat.info";
    case typeSend: return "chat.send";
    case typeRoomDel: return "chat.room.del";
    case typeUserAdd: return "chat.user.add";
    case typeUserDel: return "chat.user.del";
    case typeRoomMessage: return "chat.user.room.message";
    case typeRoomInvite: return "chat.user.room.invite";
    case typeUserMessage: return "chat.user.personal.message";
    case typeRoomGift: return "chat.user.room.gift";
    case typeUserGift: return "chat.user.personal.gift";
    // typeNone and numbers outside the list share this code, so a line can be written for any
    // type.
    default: return "chat.unknown";
    }
}

std::string BVChatMessage::historyLine(bool withText) const
{
    std::string s = "<chat_history_message room=\"" + m_room + "\" code=\"" + typeToCode(m_type) + "\" guid=\"" +
                    m_guid + "\" tick=\"" + std::to_string(m_tick) + "\" time=\"" + m_time + "\" sender=\"" +
                    idOf(m_sender) + "\" receiver=\"" + idOf(m_receiver) + "\" ";
    // Encoding keeps quotes and line breaks in the text from ending the attribute or the line. The
    // length counts UTF-16 units, the measure used when an outgoing text is cut.
    if (withText)
        s += "text=\"" + Common::BVCommon::urlEncode(m_text) + "\" ";
    else
        s += "length=\"" + std::to_string(Common::BVText::utf16Length(m_text)) + "\" ";
    // Gift and path are optional: a gift of 0 or less and an unset path leave their attributes out
    // altogether.
    if (m_gift >= 1)
        s += "gift=\"" + std::to_string(m_gift) + "\" ";
    if (m_path)
        s += "path=\"" + *m_path + "\" ";
    return s + "/>";
}

std::string BVChatMessage::toXmlHistory() const
{
    return historyLine(true);
}

std::string BVChatMessage::toXmlLog() const
{
    // A room message "Hi" is logged with text="Hi", a personal one with length="2" instead.
    return historyLine(!isPersonal());
}

} // namespace BV::Social
