/*
 * Checks a relative path first as text and then against the file system, and joins it to the root
 * if both pass. The text checks need no disk access; the second step follows links and compares
 * the result with the root through isInside, which is why the root has to come from canonicalRoot.
 */
#include "platform/files/BVSafePath.h"

namespace BV::Platform {

namespace fs = std::filesystem;

fs::path BVSafePath::canonicalRoot(const fs::path& root)
{
    std::error_code ec;
    fs::path c = fs::canonical(root, ec);
    if (!ec)
        return c;
    fs::path a = fs::absolute(root, ec);
    return (ec ? root : a).lexically_normal();
}

// Compares whole path components, not characters, so "/data2/x" is not inside "/data".
bool BVSafePath::isInside(const fs::path& root, const fs::path& path)
{
    auto r = root.lexically_normal();
    auto p = path.lexically_normal();
    auto ri = r.begin();
    auto pi = p.begin();
    for (; ri != r.end(); ++ri, ++pi) {
        if (ri->empty() && std::next(ri) == r.end())
            break; // trailing separator of the root
        if (pi == p.end() || *ri != *pi)
            return false;
    }
    return true;
}

std::optional<fs::path> BVSafePath::resolve(const fs::path& root, std::string_view relative, std::string& reason)
{
    if (relative.empty()) {
        reason = "empty path";
        return std::nullopt;
    }
    if (relative.front() == '/') {
        reason = "absolute path";
        return std::nullopt;
    }
    for (char c : relative) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) {
            reason = "control character in path";
            return std::nullopt;
        }
        if (c == '\\') {
            reason = "backslash in path";
            return std::nullopt;
        }
    }
    size_t pos = 0;
    while (pos <= relative.size()) {
        size_t end = relative.find('/', pos);
        if (end == std::string_view::npos)
            end = relative.size();
        // Just a whole part equal to ".." is refused: "a/../b" fails, while "a..b" passes.
        if (relative.substr(pos, end - pos) == "..") {
            reason = "\"..\" in path";
            return std::nullopt;
        }
        pos = end + 1;
    }
    fs::path full = root / fs::path(std::string(relative));
    // A link inside the folder must not lead out of it.
    std::error_code ec;
    // weakly_canonical accepts a path whose last parts do not exist yet, so a file about to be
    // created can be resolved too.
    fs::path resolved = fs::weakly_canonical(full, ec);
    if (ec) {
        reason = "cannot resolve path: " + ec.message();
        return std::nullopt;
    }
    if (!isInside(root, resolved)) {
        reason = "path resolves outside the folder";
        return std::nullopt;
    }
    return full;
}

} // namespace BV::Platform
