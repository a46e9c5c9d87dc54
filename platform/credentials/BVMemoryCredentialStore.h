#pragma once
// BVMemoryCredentialStore: a credential store that lives only in memory (tests).

#include "platform/credentials/BVCredentialStore.h"

#include <map>

namespace BV::Platform {

class BVMemoryCredentialStore final : public BVCredentialStore {
public:
    std::optional<std::string> get(const std::string& name) override;
    bool set(const std::string& name, const std::string& value) override;
    bool remove(const std::string& name) override;

    size_t size() const { return m_entries.size(); }

private:
    std::map<std::string, std::string> m_entries;
};

} // namespace BV::Platform
