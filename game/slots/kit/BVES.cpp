/*
 * Keeps the slot machines' development log. Log and LogWarning stamp a line, pass it to the
 * client's log and append it to a text held by the current runtime, which log() and count() read
 * back. When enabled() is false, nothing is written.
 */
#include "game/slots/kit/BVES.h"

#include "core/BVCommon.h"
#include "core/BVRuntime.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>

namespace BV::Game::Slots {

namespace {
// The session's lines, one record per client.
struct BVESLog {
    std::string m_log;
    int32_t m_count = 0;
};

BVESLog& state()
{
    // Looked up again on every call, so the record follows whichever runtime is current; don't
    // keep the reference across a change of client.
    return *Common::BVRuntime::current().slotOr<BVESLog>([] { return std::make_shared<BVESLog>(); });
}

std::string secondsSinceStart()
{
    // Set at the first call, not at program start, so the first line reads about 0.000. All
    // clients in the process share it.
    static const auto start = std::chrono::steady_clock::now();
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", s);
    return buf;
}

std::string wallClock()
{
    const auto now = std::chrono::system_clock::now();
    // Keeps only the part below a second: 1234567 ms gives 567.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d.%03d", tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms));
    return buf;
}
} // namespace

bool BVES::enabled()
{
#if defined(BV_DEV_TOOLS)
    return true;
#else
    return false;
#endif
}

void BVES::Log(const std::string& text, bool)
{
    if (!enabled())
        return;
    const std::string line = secondsSinceStart() + "\t" + text;
    Common::BVCommon::log(std::string("BVES"), line);
    auto& s = state();
    s.m_log += "\n" + line;
    ++s.m_count;
}

// Warnings join the same text but do not raise m_count.
void BVES::LogWarning(const std::string& text)
{
    if (!enabled())
        return;
    const std::string line = wallClock() + "\t" + text;
    Common::BVCommon::log(std::string("BVES warning"), line);
    state().m_log += "\n" + line;
}

void BVES::LogTest()
{
    if (!enabled())
        return;
#if defined(NDEBUG)
    const char* debug = "false";
#else
    const char* debug = "true";
#endif
    Common::BVCommon::log(std::string("BVES"), std::string("development=true debug=") + debug +
                                                    " platform=linux web=false");
}

std::string BVES::log()
{
    return state().m_log;
}

int32_t BVES::count()
{
    return state().m_count;
}

} // namespace BV::Game::Slots
