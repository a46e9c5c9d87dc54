/*
 * Creates contact messages and turns them into the one-line XML records used for history and log.
 * The factories all end in the longest message() overload, which stamps the creation time, so new
 * fields common to all messages belong there. The gift and award factories attach the record that
 * BVContact::buy() later reads. Both XML forms come from historyLine() and differ in whether the
 * text is written out or only its length.
 */
#include "social/chat/BVContactMessage.h"

#include "core/BVCommon.h"
#include "core/BVText.h"
#include "model/users/BVMAward.h"
#include "model/users/BVMGift.h"
#include "model/users/BVMUser.h"
#include "model/users/BVMUserAward.h"
#include "model/users/BVMUserGift.h"

namespace BV::Social {

using Common::BVCommon;

// The other overloads and the gift and award factories all come through here. Fields not set below
// keep their defaults from the class, such as m_new at -1 and m_relation at 0.
BVContactMessagePtr BVContactMessage::message(const std::string& room, int32_t type, const std::string& guid,
                                              const Models::BVMUserPtr& sender, const Models::BVMUserPtr& receiver,
                                              const std::string& text, const std::string& context)
{
    auto m = std::make_shared<BVContactMessage>();
    m->m_room = room;
    m->m_type = type;
    m->m_guid = guid;
    m->m_sender = sender;
    m->m_receiver = receiver;
    m->m_text = text;
    m->m_context = context;
    // The number and the readable time are taken in two separate calls, so they can differ
    // slightly.
    m->m_tick = BVCommon::nowUtc();
    m->m_time = BVCommon::nowUtcDateTime();
    return m;
}

BVContactMessagePtr BVContactMessage::message(const std::string& room, int32_t type, const std::string& guid)
{
    return message(room, type, guid, nullptr, nullptr, "", contextNone);
}

BVContactMessagePtr BVContactMessage::message(const std::string& room, int32_t type, const std::string& guid,
                                              const Models::BVMUserPtr& receiver, const std::string& text,
                                              const std::string& context)
{
    // The sender is the own user, looked up at the moment of the call.
    return message(room, type, guid, Models::BVMUser::bvMe(), receiver, text, context);
}

BVContactMessagePtr BVContactMessage::messageGift(const std::string& room, int32_t type, const std::string& guid,
                                                  const Models::BVMUserPtr&, const Models::BVMUserPtr& receiver,
                                                  const std::string& text, const std::string& context, int32_t id,
                                                  int32_t period)
{
    // The unnamed sender parameter is not used; the own user is put in as sender, as buy() also
    // does with ownId().
    auto m = message(room, type, guid, Models::BVMUser::bvMe(), receiver, text, context);
    // The lookup by id may yield null. The message is returned all the same, and buy() then
    // refuses it, so a caller learns of an unknown id there.
    m->m_gift = Models::BVMUserGift::gift(id);
    if (m->m_gift && receiver)
        m->m_gift->setUserTo(receiver);
    m->m_period = period;
    return m;
}

BVContactMessagePtr BVContactMessage::messageAward(const std::string& room, int32_t type, const std::string& guid,
                                                   const Models::BVMUserPtr&, const Models::BVMUserPtr& receiver,
                                                   const std::string& text, const std::string& context, int32_t id,
                                                   int32_t period)
{
    auto m = message(room, type, guid, Models::BVMUser::bvMe(), receiver, text, context);
    // As with gifts, a null record is left in the message for buy() to refuse. That check looks at
    // m_award only if the type is typeUserAward, so the caller has to pass that type.
    m->m_award = Models::BVMUserAward::award(id);
    if (m->m_award && receiver)
        m->m_award->setUserTo(receiver);
    m->m_period = period;
    return m;
}

std::string BVContactMessage::typeToCode(int32_t type)
{
    // The mapping goes one way: typeOnline and typeUserOnline share a code, as do typeOffline and
    // typeUserOffline, so the type cannot be recovered from the text.
    switch (type) {
    case typeOnline: return "contact.online";
    case typeOffline: return "contact.offline";
    case typeInfo: return "contact.info";
    case typeSend: return "contact.send";
    case typeUserContactAdd: return "contact.add";
    case typeUserContactChange: return "contact.change";
    case typeUserContactDel: return "contact.del";
    case typeUserIgnoreAdd: return "contact.ignore";
    case typeUserIgnoreDel: return "contact.unignore";
    case typeUserOnline: return "contact.online";
    case typeUserOffline: return "contact.offline";
    case typeUserMessage: return "contact.message";
    case typeUserAward: return "contact.award";
    case typeUserGift: return "contact.gift";
    case typeUserCompetition: return "contact.ompetition";
    default: return "contact.unknown";
    }
}

std::string BVContactMessage::relationToCode(int32_t relation)
{
    switch (relation) {
    case 0: return "relation.nobody";
    case 1: return "relation.self";
    case 2: return "relation.neutral";
    case 3: return "relation.friend";
    case 4: return "relation.enemy";
    case 5: return "relation.ignore";
    default: return "relation.unknown";
    }
}

std::string BVContactMessage::historyLine(bool withText) const
{
    // A missing user is written as 0, so the sender and receiver attributes are present on each
    // line.
    auto id = [](const Models::BVMUserPtr& u) { return std::to_string(u ? u->id() : 0); };
    // The guid is the server's text: encoded, as the message text is, so it cannot end its attribute.
    std::string s = "<contact_history_message room=\"" + m_room + "\" code=\"" + typeToCode(m_type) + "\" guid=\"" +
                    BVCommon::urlEncode(m_guid) + "\" tick=\"" + std::to_string(m_tick) + "\" time=\"" + m_time +
                    "\" relation=\"" + relationToCode(m_relation) + "\" sender=\"" + id(m_sender) + "\" receiver=\"" +
                    id(m_receiver) + "\" ";
    // The length counts UTF-16 units, not bytes: "hi" gives 2, and an emoji outside the basic
    // plane also gives 2.
    if (withText)
        s += "text=\"" + BVCommon::urlEncode(m_text) + "\" ";
    else
        s += "length=\"" + std::to_string(Common::BVText::utf16Length(m_text)) + "\" ";
    // The pair is the id of the inner award, a dot, and the id of this record. Inner id 7 in
    // record 31 gives "7.31", and a record without an inner award gives "0.31". Gifts are written
    // the same way.
    if (m_award)
        s += "award=\"" + std::to_string(m_award->m_award ? m_award->m_award->id() : 0) + "." +
             std::to_string(m_award->id()) + "\" ";
    if (m_gift)
        s += "gift=\"" + std::to_string(m_gift->m_gift ? m_gift->m_gift->id() : 0) + "." +
             std::to_string(m_gift->id()) + "\" ";
    return s + "/>";
}

std::string BVContactMessage::toXmlHistory() const
{
    return historyLine(true);
}

std::string BVContactMessage::toXmlLog() const
{
    // For typeUserMessage and typeSend the text is replaced by its length; for other types the
    // line equals the history form.
    return historyLine(!isPrivate());
}

} // namespace BV::Social
