#include "platform/credentials/BVMemoryCredentialStore.h"

namespace BV::Platform {

std::optional<std::string> BVMemoryCredentialStore::get(const std::string& name)
{
    auto it = m_entries.find(name);
    if (it == m_entries.end())
        return std::nullopt;
    return it->second;
}

bool BVMemoryCredentialStore::set(const std::string& name, const std::string& value)
{
    m_entries[name] = value;
    return true;
}

bool BVMemoryCredentialStore::remove(const std::string& name)
{
    m_entries.erase(name);
    return true;
}

} // namespace BV::Platform
