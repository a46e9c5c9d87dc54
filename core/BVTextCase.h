#pragma once
// BVTextCase: upper- and lower-casing of UTF-8 text for ASCII and Cyrillic letters, the same
// on every device whatever the process locale (which is never read).

#include <string>
#include <string_view>

namespace BV::Common {

class BVTextCase {
public:
    static std::string upper(std::string_view text);
    static std::string lower(std::string_view text);
    static char32_t upper(char32_t cp);
    static char32_t lower(char32_t cp);
};

} // namespace BV::Common
