#pragma once
// BVCommon: static helpers of the client: the millisecond clock, the log and its archive,
// conversions that never fail, formatting, tables and codecs. State that the helpers keep
// (log archive, switches) belongs to the calling thread's client (BVRuntime).

#include <cstdint>
#include <optional>
#include <string>

namespace BV::Common {

class BVCommon {
public:
    // ---- Clock
    // Local time in ms since 0001-01-01, from this client's clock.
    static int64_t now();

    // ---- Log
    static void log(const std::optional<std::string>& name, const std::optional<std::string>& data,
                    const std::optional<std::string>& color);
    static void log(const std::optional<std::string>& name, const std::optional<std::string>& data);
    static void log(const std::optional<std::string>& data);
    static void logAdd(const std::optional<std::string>& name, const std::optional<std::string>& data,
                       const std::optional<std::string>& color);
    static std::string logHistory();
    static std::string logHistory(int32_t maxCount, int32_t maxSize);
    static void logFlush();
};

} // namespace BV::Common
