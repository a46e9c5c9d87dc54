/*
 * Finds a text resource by trying a few file names under one root and returns the contents of the
 * first that exists. The constructor stores the root in canonical form, which BVSafePath::resolve
 * relies on for its inside check. Nothing is cached, so each loadText call goes back to the disk.
 */
#include "platform/files/BVResourceDir.h"

#include "platform/files/BVSafePath.h"

#include "core/BVCommon.h"

#include <fstream>
#include <iterator>

namespace BV::Platform {

namespace fs = std::filesystem;

namespace {
const char* kLogName = "BVResourceDir";
}

BVResourceDir::BVResourceDir(const fs::path& root) : m_root(BVSafePath::canonicalRoot(root))
{
    std::error_code ec;
    // A missing folder is just logged; construction still succeeds.
    if (!fs::is_directory(m_root, ec))
        Common::BVCommon::log(kLogName, "resources folder is missing: " + m_root.string(), "red");
}

std::optional<std::string> BVResourceDir::loadText(const std::string& path)
{
    for (const char* ext : {"", ".xml", ".txt"}) {
        std::string reason;
        auto full = BVSafePath::resolve(m_root, path + ext, reason);
        if (!full) {
            Common::BVCommon::log(kLogName, "resource path refused: " + reason + ": \"" + path + "\"", "red");
            return std::nullopt;
        }
        std::error_code ec;
        // A name that is no regular file moves on to the next suffix, whereas a refusal, a size
        // error or an oversized file ends the search.
        if (!fs::is_regular_file(*full, ec))
            continue;
        auto size = fs::file_size(*full, ec);
        if (ec || size > kMaxBytes) {
            Common::BVCommon::log(kLogName, "resource unreadable or too large: " + path + ext, "red");
            return std::nullopt;
        }
        std::ifstream in(*full, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad()) {
            Common::BVCommon::log(kLogName, "resource unreadable: " + path + ext, "red");
            return std::nullopt;
        }
        if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0)
            text.erase(0, 3);
        return text;
    }
    Common::BVCommon::log(kLogName, "resource absent: " + path);
    return std::nullopt;
}

} // namespace BV::Platform
