#pragma once
// BVPackConfig: the deployment values of the pack transport that must match the proxy: the
// pack signature routine and its filler, the client identification value of the HTTP
// transport ("X-Tovk"), and the reader's size limit. Set once at start-up; every client of
// the process reads the same values.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace BV::Modules {

struct BVPackConfig {
    // (len, seq, sid, key) -> 16 upper-case hex digits; len and seq as 8 zero-padded digits,
    // sid exactly 8 and key exactly 128 characters (checked before it is called).
    using Sign = std::function<std::string(const std::string& len, const std::string& seq, const std::string& sid,
                                           const std::string& key)>;

    Sign sign;                                 // null: the built-in placeholder routine
    std::string signFiller = "0000000000000000"; // 16 characters: before a logon
    std::string clientId = "client";           // 6 characters, sent as "X-Tovk"
    size_t maxPackBytes = 4 * 1024 * 1024;     // a declared pack length above it ends the connection

    static BVPackConfig get();
    // Refused (false) when the filler is not 16 characters or the client value not 6.
    static bool set(BVPackConfig config);
};

} // namespace BV::Modules
