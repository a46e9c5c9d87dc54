#pragma once
// BVTempDir: a fresh folder under the system's temporary folder for one test (a data folder,
// a resources folder, a key folder), removed with everything in it when the object goes.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace BV::Test {

class BVTempDir {
public:
    BVTempDir();
    ~BVTempDir();
    BVTempDir(const BVTempDir&) = delete;
    BVTempDir& operator=(const BVTempDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(std::string_view relative) const { return m_path / relative; }

    // Creates a folder below (with parents) and gives its path.
    std::filesystem::path makeDir(std::string_view relative) const;
    // Writes a whole file below, creating folders.
    void write(std::string_view relative, std::string_view bytes) const;
    // A whole file below, or none.
    std::optional<std::string> read(std::string_view relative) const;
    bool exists(std::string_view relative) const;
    // Every regular file below, at any depth (relative paths, sorted).
    std::vector<std::string> files() const;

private:
    std::filesystem::path m_path;
};

} // namespace BV::Test
