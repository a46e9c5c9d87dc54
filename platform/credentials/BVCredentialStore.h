#pragma once
// BVCredentialStore: the protected storage of secrets (the remembered password, external
// keys) by entry name. Values never go to the log. The product uses the encrypted store; tests
// use the in-memory one. There is no plain-file form. Main thread of one client.

#include <optional>
#include <string>

namespace BV::Platform {

class BVCredentialStore {
public:
    virtual ~BVCredentialStore() = default;
    // The entry's value, or none when it is not stored.
    virtual std::optional<std::string> get(const std::string& name) = 0;
    // Stores or replaces an entry; false when it could not be kept.
    virtual bool set(const std::string& name, const std::string& value) = 0;
    // Forgets an entry; true when it is not stored afterwards.
    virtual bool remove(const std::string& name) = 0;
};

} // namespace BV::Platform
