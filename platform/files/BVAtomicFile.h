#pragma once
// BVAtomicFile: replaces a whole file so that readers see the old or the new content, never
// a mix: a temporary file in the same folder is written, flushed and renamed over the target.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace BV::Platform {

class BVAtomicFile {
public:
    // The folder must exist. `mode` is the new file's permission bits. On failure the
    // temporary file is removed, the old file stays and `error` says why.
    static bool write(const std::filesystem::path& path, const uint8_t* data, size_t size, uint32_t mode,
                      std::string& error);
    // Removes the temporary files under `folder` (its subfolders too, links not followed) that
    // a write of a process no longer running left behind (a crash or a kill during a save);
    // gives how many. Those of running processes are theirs and stay.
    static size_t removeStale(const std::filesystem::path& folder);
};

} // namespace BV::Platform
