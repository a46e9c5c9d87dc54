#pragma once
// BVFile: one file of the client's data folder, as bytes. Callers make one object per file
// operation: set the content and save, or load and take the content. Paths are relative to
// the data folder ("userData/uid"); the folder refuses any path that could leave it. Saves
// replace the whole file atomically. A missing or unreadable file loads as absent. The data
// folder is the calling client's (BVPlatform::current()). Main thread only.

#include "core/BVObjectUpdate.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace BV::Platform {
class BVDataFolder;
}

namespace BV::Common::File {

class BVFile : public BVObjectUpdate {
public:
    BVFile() : BVObjectUpdate("BVFile") {}

    // ---- Static helpers
    // The folder of the path and the file exist.
    static bool isExist(const std::string& path);
    // Deletes the folder of the path (the part before its last "/") with everything in it;
    // false when that folder does not exist. A path without "/" names the data folder itself,
    // which is never deleted (answers true).
    static bool deleteDir(const std::string& path);
    // A file name built from outside data (handles, rooms, photo names) may hold only
    // A-Z a-z 0-9 _ . - and is not "." or "..".
    static bool isSafeName(std::string_view name);

    // ---- File operations
    virtual void remove(const std::string& path);
    virtual bool load(const std::string& path);
    virtual bool save(const std::string& path);

    const std::optional<std::vector<uint8_t>>& content() const { return m_content; }
    void contentSet(std::optional<std::vector<uint8_t>> content) { m_content = std::move(content); }
    // The full path of the last operation.
    const std::string& path() const { return m_path; }

protected:
    explicit BVFile(const char* className) : BVObjectUpdate(className) {}
    // The calling client's data folder; logs when there is none.
    static std::shared_ptr<Platform::BVDataFolder> folder();
    static std::string fullPath(const std::string& path);
    // The whole file; none without a data folder or such a file (both logged). Every load
    // starts here.
    static std::optional<std::vector<uint8_t>> readBytes(const std::string& path);
    // Writes the whole file; true when it was written and exists afterwards.
    static bool writeBytes(const std::string& path, const std::vector<uint8_t>& bytes);

    std::optional<std::vector<uint8_t>> m_content;
    std::string m_path;
};

} // namespace BV::Common::File
