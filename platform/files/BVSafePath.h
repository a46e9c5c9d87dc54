#pragma once
// BVSafePath: joins a relative path onto a folder and refuses any that could leave it: empty,
// absolute, with a ".." part, a backslash, a control character, or resolving (through
// symbolic links) outside the folder. The caller logs the reason.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace BV::Platform {

class BVSafePath {
public:
    // `root` must be canonical (see canonicalRoot). On refusal `reason` says why.
    static std::optional<std::filesystem::path> resolve(const std::filesystem::path& root, std::string_view relative,
                                                        std::string& reason);
    // The folder's canonical form when it exists, else its absolute, normalised form.
    static std::filesystem::path canonicalRoot(const std::filesystem::path& root);
    // True when `path` is `root` or lies below it (both canonical or normalised).
    static bool isInside(const std::filesystem::path& root, const std::filesystem::path& path);
};

} // namespace BV::Platform
