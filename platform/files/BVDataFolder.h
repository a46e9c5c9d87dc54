#pragma once
// BVDataFolder: the client's persistent data folder. Every file is named by a path relative
// to it ("device/code", "userData/uid"); a path that could leave the folder is refused with a
// logged error. Saves are atomic: a temporary file in the same folder is written, flushed to
// disk and renamed over the old one, so a crash or a full disk never leaves half a file. A
// missing or unreadable file reads as absent and is logged. Main thread of one client.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace BV::Platform {

class BVDataFolder {
public:
    // Largest file that is read; a larger one reads as absent (a corrupt file).
    static constexpr uint64_t kMaxReadBytes = 64ull * 1024 * 1024;

    // Creates the folder when it is missing; an unusable folder is logged and every write
    // then fails with a logged error.
    explicit BVDataFolder(const std::filesystem::path& root);

    // The folder as text, without a trailing "/" (full paths are this + "/" + relative).
    const std::string& rootText() const { return m_rootText; }
    const std::filesystem::path& root() const { return m_root; }
    bool isWritable() const { return m_writable; }

    // The full path of a relative one, or none (logged) when it is refused.
    std::optional<std::filesystem::path> resolve(std::string_view relative) const;

    // The folder part of a relative path (before its last "/"; "" for the data folder itself).
    static std::string folderOf(std::string_view relative);

    bool folderExists(std::string_view relative) const;
    bool fileExists(std::string_view relative) const;
    // The whole file, or none when it is missing, refused or unreadable.
    std::optional<std::vector<uint8_t>> read(std::string_view relative) const;
    // Replaces the whole file atomically, creating missing folders; false (logged) on failure.
    bool write(std::string_view relative, const std::vector<uint8_t>& bytes) const;
    bool write(std::string_view relative, std::string_view bytes) const;
    // Deletes the file when it exists; true when it is gone afterwards.
    bool remove(std::string_view relative) const;
    // Deletes a folder below the data folder with everything in it; false when it does not
    // exist, is refused, or is the data folder itself.
    bool removeFolder(std::string_view relativeFolder) const;

private:
    void logError(const std::string& text) const;

    std::filesystem::path m_root;
    std::string m_rootText;
    bool m_writable = false;
};

} // namespace BV::Platform
