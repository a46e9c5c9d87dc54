#pragma once
// BVResourceDir: the text resources shipped with the application, read from the host's
// resources folder. A resource is addressed by a path without extension ("xml/navigator"):
// the path as given is tried first, then with ".xml", then with ".txt". Paths that could
// leave the folder are refused and logged; a byte-order mark is dropped.

#include "core/BVResources.h"

#include <filesystem>
#include <optional>
#include <string>

namespace BV::Platform {

class BVResourceDir final : public Common::BVResourceFolder {
public:
    static constexpr uint64_t kMaxBytes = 32ull * 1024 * 1024;

    explicit BVResourceDir(const std::filesystem::path& root);

    std::optional<std::string> loadText(const std::string& path) override;
    const std::filesystem::path& root() const { return m_root; }

private:
    std::filesystem::path m_root;
};

} // namespace BV::Platform
