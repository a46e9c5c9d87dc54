#pragma once
// BVContactMessage: one outcome of the contact module (presence, the contact list, private
// messages, awards and gifts), as the module posts it on its event and keeps it in the
// per-user histories.

#include "core/BVMObject.h"
#include "model/users/BVModelTypes.h"

#include <cstdint>
#include <memory>
#include <string>

namespace BV::Social {

class BVContactMessage;
using BVContactMessagePtr = std::shared_ptr<BVContactMessage>;

class BVContactMessage : public Common::BVMObject {
public:
    static constexpr int32_t typeNone = 0, typeOnline = 1, typeOffline = 2, typeInfo = 3, typeSend = 4,
                             typeUserContactAdd = 5, typeUserContactChange = 6, typeUserContactDel = 7,
                             typeUserIgnoreAdd = 8, typeUserIgnoreDel = 9, typeUserOnline = 10, typeUserOffline = 11,
                             typeUserMessage = 12, typeUserAward = 13, typeUserGift = 14, typeUserCompetition = 15;
    static constexpr const char* contextNone = "";
    static constexpr const char* contextBank = "bank";
    static constexpr const char* contextTop = "top";

    BVContactMessage() : BVMObject("BVContactMessage") {}

    // ---- Factories (stamping tick and time)
    static BVContactMessagePtr message(const std::string& room, int32_t type, const std::string& guid,
                                       const Models::BVMUserPtr& sender, const Models::BVMUserPtr& receiver,
                                       const std::string& text, const std::string& context);
    static BVContactMessagePtr message(const std::string& room, int32_t type, const std::string& guid);
    // The own user as sender: what the views hand to send().
    static BVContactMessagePtr message(const std::string& room, int32_t type, const std::string& guid,
                                       const Models::BVMUserPtr& receiver, const std::string& text,
                                       const std::string& context);
    static BVContactMessagePtr messageGift(const std::string& room, int32_t type, const std::string& guid,
                                           const Models::BVMUserPtr& sender, const Models::BVMUserPtr& receiver,
                                           const std::string& text, const std::string& context, int32_t id,
                                           int32_t period);
    static BVContactMessagePtr messageAward(const std::string& room, int32_t type, const std::string& guid,
                                            const Models::BVMUserPtr& sender, const Models::BVMUserPtr& receiver,
                                            const std::string& text, const std::string& context, int32_t id,
                                            int32_t period);

    static std::string typeToCode(int32_t type);
    static std::string relationToCode(int32_t relation);
    bool isPrivate() const { return m_type == typeUserMessage || m_type == typeSend; }
    std::string toXmlHistory() const;
    // The history line as the log keeps it: a private message's words are left out (sender,
    // receiver and the text's length stay), since the log may be uploaded to support.
    std::string toXmlLog() const;

    std::string m_room;
    int32_t m_type = typeNone;
    Models::BVMUserPtr m_sender;
    Models::BVMUserPtr m_receiver;
    int32_t m_relation = 0;
    bool m_ignore = false;
    int32_t m_new = -1;
    std::string m_guid;
    std::string m_text;
    std::string m_context;
    Models::BVMUserGiftPtr m_gift;
    Models::BVMUserAwardPtr m_award;
    int32_t m_period = 0;
    std::string m_date;
    int64_t m_tick = 0;
    std::string m_time;

private:
    std::string historyLine(bool withText) const;
};

} // namespace BV::Social
