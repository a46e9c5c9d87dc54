#pragma once
// BVCollation: the one order in which the client sorts texts people read (game captions,
// names): letters compare without case, "ё" with "е", Latin before Cyrillic; texts that are
// equal so compare by their code points. The same on every device, whatever the process
// locale (which is never read).

#include <string_view>

namespace BV::Common {

class BVCollation {
public:
    // Below 0, 0 or above 0 as a sorts before, with or after b.
    static int compare(std::string_view a, std::string_view b);
    static bool less(std::string_view a, std::string_view b) { return compare(a, b) < 0; }
};

} // namespace BV::Common
