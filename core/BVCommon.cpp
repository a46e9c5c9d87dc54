#include "core/BVCommon.h"

#include "core/BVRuntime.h"

namespace BV::Common {

int64_t BVCommon::now()
{
    return BVRuntime::current().now();
}

void BVCommon::log(const std::optional<std::string>& name, const std::optional<std::string>& data,
                   const std::optional<std::string>& color)
{
    if (!BVRuntime::current().log().enabled)
        return;
    logAdd(name, data ? data : std::optional<std::string>("null"), color);
}

void BVCommon::log(const std::optional<std::string>& name, const std::optional<std::string>& data)
{
    log(name, data, std::nullopt);
}

void BVCommon::log(const std::optional<std::string>& data)
{
    log(std::nullopt, data, std::nullopt);
}

void BVCommon::logAdd(const std::optional<std::string>& name, const std::optional<std::string>& data,
                      const std::optional<std::string>& color)
{
    auto& st = BVRuntime::current().log();
    if (!st.enabled)
        return;
    std::string entry = "[]: " + name.value_or("") + "\n" + data.value_or("") + "\n\n";
    std::lock_guard lock(st.lock);
    st.archive.push_back(std::move(entry));
    while (st.max >= 1 && st.archive.size() > static_cast<size_t>(st.max))
        st.archive.pop_front();
}

std::string BVCommon::logHistory()
{
    return logHistory(0, 0);
}

std::string BVCommon::logHistory(int32_t, int32_t)
{
    auto& st = BVRuntime::current().log();
    std::lock_guard lock(st.lock);
    std::string out;
    for (auto& e : st.archive)
        out += e;
    return out.empty() ? "empty log" : out;
}

void BVCommon::logFlush() {}

} // namespace BV::Common
