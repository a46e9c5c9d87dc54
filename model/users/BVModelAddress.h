#pragma once
// Picture and item addresses built from server data. The image host comes from the locator
// and photo file names from photo answers, so both are checked first: a host must be a plain
// host name (with an optional port), a file name a single path segment; anything else gives
// the empty address and a log line. File names are percent-encoded into the path.

#include <cstdint>
#include <string>
#include <string_view>

namespace BV::Models {

class BVModelAddress {
public:
    // "https://" + image host + the award's or gift's picture path for the device class.
    static std::string urlAward(int32_t id);
    static std::string urlGift(int32_t id);
    // "https://" + image host + "/userpic/" + the two characters before the first "_" + "/" +
    // the file name; empty for a file name without two characters there.
    static std::string urlPhoto(std::string_view file);
    // The large avatar picture of a user on the checked image host: the stock picture of
    // number `avatar` for the device class, or (avatar 0) the uploaded photo by user id with
    // a fresh 8-character cache-breaking word. Empty without a usable image host.
    static std::string urlAvatarBig(int32_t uid, int32_t avatar);
    // The same rule with its inputs given (no check of the host).
    static std::string urlAvatarBig(std::string_view host, int32_t uid, int32_t avatar, bool phone,
                                    std::string_view random);
    // True for letters, digits, "-" and "." with an optional ":port".
    static bool isHostName(std::string_view host);
    // A file name fit for one path segment: not empty, not "." or "..", no "/", "\", "?", "#"
    // or control characters.
    static bool isFileName(std::string_view file);
    // The checked image host, or "" (logged).
    static std::string imageHost();
    // Every byte outside A-Z a-z 0-9 - . _ ~ as %XX.
    static std::string percentEncode(std::string_view text);
};

} // namespace BV::Models
