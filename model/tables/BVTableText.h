#pragma once
// Splitting of the tables' wire texts. split() keeps empty pieces and gives one empty piece for
// an empty text (a field count); list() gives no piece for an empty text (an id list).

#include "core/BVNumberText.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace BV::Models::TableText {

// A table id, bet or term as the server and the terms file give it: decimal digits within
// 0 .. 2^31 - 1, nothing else. A clamped or defaulted value could merge two tables into one
// row or open a table of another stake, so anything else is refused by the caller.
inline std::optional<int32_t> count(std::optional<std::string_view> text)
{
    if (!text)
        return std::nullopt;
    auto v = Common::BVNumberText::parseInt32(*text, Common::BVNumberFormat{});
    if (!v || *v < 0)
        return std::nullopt;
    return v;
}

inline std::vector<std::string> split(std::string_view text, char separator)
{
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            out.emplace_back(text.substr(start));
            return out;
        }
        out.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
}

inline std::vector<std::string> list(std::string_view text, char separator)
{
    return text.empty() ? std::vector<std::string>{} : split(text, separator);
}

} // namespace BV::Models::TableText
