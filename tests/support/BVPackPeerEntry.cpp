// The answers the entry road's screens ask for: the device's last account, refused logons and
// registrations, and the password reminder of the authentication host.

#include "tests/support/BVPackPeer.h"

#include "core/BVCommon.h"

namespace BV::Test {

BVPackPeer::Responder BVPackPeer::lastAccount(int32_t id, const std::string& login, const std::string& password,
                                              const std::string& nick)
{
    using Common::BVCommon;
    const std::string user = "<user id=\"" + std::to_string(id) + "\" login=\"" + BVCommon::urlEncode(login) +
                             "\" password=\"" + BVCommon::urlEncode(password) + "\" nick=\"" +
                             BVCommon::urlEncode(nick) + "\" avatar=\"6\"/>";
    // The account element straight inside the answer, no "ok" around it.
    return [user](const Command& c) -> std::optional<std::string> {
        return "<msg_rtc id=\"" + std::to_string(c.id) + "\" path=\"" + c.path + "\">" + user + "</msg_rtc>";
    };
}

BVPackPeer::Responder BVPackPeer::refuse(int32_t code)
{
    return [code](const Command& c) -> std::optional<std::string> { return error(c, code); };
}

void BVPackPeer::remindAnswer(int status, const std::string& body)
{
    authPeer().answer("/passremind.php", BVPeer::Answer::of(status, body));
}

} // namespace BV::Test
