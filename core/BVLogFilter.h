#pragma once
// BVLogFilter: keeps secrets out of log entries, which leave the device with support uploads.
//
// By name: the value after a secret name is replaced by "***" in query parameters and
// pairs (name=value, name: value, "name": "value") and in XML attributes (name="value").
// Names compare without case, "_" and "-": password, passwd, pass, psw, pwd, and any name
// ending in password, passwd, token or secret; key, sessionkey, extkey, externalkey,
// privatekey, apikey; sid, sessionid; hsh; sgn, sign, signature; devicecode, quick,
// quickcode, quickkey; authorization, proxyauthorization (to the end of the line); code,
// except a plain integer value (error codes stay readable); login, when its value (plain or
// URL-encoded) is an e-mail address, as the logon screen keeps such a login out of the log.
// By value: every occurrence of a registered secret value is replaced by "***".

#include <string>
#include <string_view>
#include <vector>

namespace BV::Common {

class BVLogFilter {
public:
    static constexpr std::string_view kMask = "***";

    static bool isSecretName(std::string_view name);
    static std::string redactNames(std::string_view text);
    // secrets: longest first, so a value that contains another is masked whole.
    static void redactValues(std::string& text, const std::vector<std::string>& secrets);
    // A pack dump with the words people write to each other masked: the values of the XML
    // attributes "text", "message" and "context" (chat lines, private messages and their
    // context) become "***". The pack traces pass through it before they are logged.
    static std::string redactMessageTexts(std::string_view pack);
    // A pack dump with the poker seats' hole cards masked: in each request of the pack that
    // belongs to a poker table (its path begins "/pokers", or it carries the table's "pokers"
    // node, as a snapshot answer does), the values of the "deal" and "b5" attributes of its
    // "cards" elements become "***". The other games' dealt cards stay in the trace.
    static std::string redactHoleCards(std::string_view pack);
    // What the pack traces log: both of the above.
    static std::string redactPack(std::string_view pack);
};

} // namespace BV::Common
