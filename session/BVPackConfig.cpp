/*
 * Keeps one process-wide pack configuration behind a mutex: set() checks and replaces it whole,
 * get() returns a copy that later changes do not touch.
 */
#include "session/BVPackConfig.h"

#include "common/http/BVHttp.h"

#include <mutex>

namespace BV::Modules {

namespace {
std::mutex& lock()
{
    static std::mutex m;
    return m;
}
BVPackConfig& current()
{
    static BVPackConfig c;
    return c;
}
} // namespace

BVPackConfig BVPackConfig::get()
{
    std::lock_guard<std::mutex> l(lock());
    return current();
}

bool BVPackConfig::set(BVPackConfig config)
{
    if (config.signFiller.size() != 16 || config.clientId.size() != 6 || config.maxPackBytes < 64)
        return false;
    std::lock_guard<std::mutex> l(lock());
    // Must come before the move, which may leave config.clientId empty.
    Common::Http::BVHttp::clientIdSet(config.clientId); // the HTTP wrappers send it too
    current() = std::move(config);
    return true;
}

} // namespace BV::Modules
