#include "core/BVGameRows.h"

#include "core/BVCommon.h"

namespace BV::Common {

namespace {

// Keeps empty pieces, and gives one empty piece for the empty text (a field count).
std::vector<std::string> splitAtCommas(std::string_view text)
{
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(',', start);
        if (at == std::string_view::npos) {
            out.emplace_back(text.substr(start));
            return out;
        }
        out.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
}

} // namespace

BVCustomText::BVCustomText(const std::optional<std::string>& custom)
    : whole(custom.value_or("")), parts(splitAtCommas(whole))
{
}

int32_t BVCustomText::num(size_t n) const
{
    return BVCommon::stringToInt(f(n));
}

std::string firstOfList(const std::string& text)
{
    return text.substr(0, text.find(','));
}

} // namespace BV::Common
