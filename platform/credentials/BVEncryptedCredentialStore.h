#pragma once
// BVEncryptedCredentialStore: the product's credential store. All entries live in one file,
// encrypted and authenticated with AES-256-GCM under a 256-bit key kept in a separate key
// file (mode 0600) outside the data folder. The key file is made from the system's secure
// random generator on first use. Every save encrypts with a fresh IV and replaces the store
// file atomically. A corrupt or tampered store reads as empty and is logged; a refused or
// unreadable key makes the store unusable (reads none, writes fail), never a plain file.
// Main thread of one client.

#include "platform/credentials/BVCredentialStore.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>

namespace BV::Platform {

class BVEncryptedCredentialStore final : public BVCredentialStore {
public:
    static constexpr size_t kKeySize = 32;
    static constexpr size_t kIvSize = 12;
    static constexpr size_t kTagSize = 16;

    // `dataFolder`, when given, is where the key file must not lie.
    BVEncryptedCredentialStore(std::filesystem::path storeFile, std::filesystem::path keyFile,
                               std::filesystem::path dataFolder = {});
    ~BVEncryptedCredentialStore() override;

    std::optional<std::string> get(const std::string& name) override;
    bool set(const std::string& name, const std::string& value) override;
    bool remove(const std::string& name) override;

    // The key is in hand (after the first access).
    bool isUsable();

private:
    bool open();
    bool loadKey();
    void loadStore();
    bool saveStore();
    void clearEntries();

    std::filesystem::path m_storeFile;
    std::filesystem::path m_keyFile;
    std::filesystem::path m_dataFolder;
    std::array<uint8_t, kKeySize> m_key{};
    std::map<std::string, std::string> m_entries;
    bool m_opened = false;
    bool m_usable = false;
};

} // namespace BV::Platform
