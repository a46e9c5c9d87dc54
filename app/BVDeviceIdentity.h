#pragma once
// BVDeviceIdentity: the identity of this installation: the install word ("device/unique"),
// the device code ("device/code") and the device hash, settled on the first start and read
// back on every later one; and the small data-folder helpers of the application (md5hash,
// readString, writeString). A missing, short or unreadable identity file is made anew and
// logged. The device code is never logged, only its length. Main thread of one client.

#include <cstdint>
#include <optional>
#include <string>

namespace BV::Modules {

class BVDeviceIdentity {
public:
    static constexpr const char* pathUnique = "device/unique";
    static constexpr const char* pathCode = "device/code";
    // Kept words shorter than this are made anew.
    static constexpr size_t minLength = 16;

    // Log lines go out under `logName` (the application's unique name).
    explicit BVDeviceIdentity(std::string logName = "BVApplication") : m_logName(std::move(logName)) {}

    // Reads or makes the install word and the device code and works out the hash from the
    // device description texts (device, os, cpu, gpu) and the platform's device identifier.
    void establish(const std::string& device, const std::string& os, const std::string& cpu, const std::string& gpu,
                   const std::string& platformId);

    const std::string& unique() const { return m_unique; }
    const std::string& code() const { return m_code; }
    const std::string& hash() const { return m_hash; }

    // ---- Helpers
    // MD5 of the text's UTF-16 units taken one byte each (units at or above 128 as "?"), as
    // lower-case hex; only the first outputLength digits when 0 < outputLength < 32.
    static std::string md5hash(const std::string& input, int32_t outputLength);
    // The whole text of a data-folder file, or none when it (or its folder) is missing.
    static std::optional<std::string> readString(const std::string& path);
    // Writes the whole text (none as ""); true when it was written and exists afterwards.
    static bool writeString(const std::string& path, const std::optional<std::string>& data);
    // 32 hex digits as the upper-case 8-4-4-4-12 form of 36 characters.
    static std::string formatHash(const std::string& hex);

private:
    void log(const std::string& text, const char* color = nullptr) const;
    // A kept word: long enough, not too long, and only of the characters identities use.
    static bool isUsableWord(const std::string& word);

    std::string m_logName;
    std::string m_unique;
    std::string m_code;
    std::string m_hash;
};

} // namespace BV::Modules
