#pragma once
// BVCalendar: proleptic Gregorian fields of a time in ms since 0001-01-01 00:00, and the
// fixed English date texts built from them (never the process locale).

#include <cstdint>
#include <string>

namespace BV::Common {

class BVCalendar {
public:
    struct Fields {
        int64_t year = 1;
        int32_t month = 1;   // 1..12
        int32_t day = 1;     // 1..31
        int32_t weekday = 1; // 0 = Sunday
        int32_t hour = 0;
        int32_t minute = 0;
        int32_t second = 0;
    };

    static Fields fields(int64_t ms);
    // "Friday, 18 December 2026 09:33:57"
    static std::string longDateTime(int64_t ms);
    // "2026-12-18"
    static std::string isoDate(int64_t ms);
    // "09:33:57"
    static std::string timeOfDay(int64_t ms);
};

} // namespace BV::Common
