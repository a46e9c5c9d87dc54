#pragma once
// Calendar dates of the user records: "yyyy-MM-dd" texts read with invariant rules and kept as
// the local time of the day's start in ms since 0001-01-01 (the clock's scale), so they compare
// with BVCommon::now(). The smallest date (0001-01-01) is 0.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace BV::Models {

class BVModelDate {
public:
    static constexpr int64_t kSmallest = 0;

    // Exactly four digits, "-", two digits, "-", two digits, forming a real day; else none.
    static std::optional<int64_t> parse(std::string_view text);
    static std::string text(int64_t date);
    // The text up to its first blank (a date with a time keeps the date).
    static std::string_view beforeBlank(std::string_view text);
};

} // namespace BV::Models
