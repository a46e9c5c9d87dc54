/*
 * Reads, writes and deletes files addressed by paths relative to one root folder. The constructor
 * creates and resolves the root, finds out whether it can be written and clears temporaries of
 * dead writers. The file operations turn their path into a full one through resolve(), which logs
 * a refusal, so callers just get false or an empty optional. Writing also needs the flag set by
 * the constructor and goes through BVAtomicFile.
 */
#include "platform/files/BVDataFolder.h"

#include "platform/files/BVAtomicFile.h"
#include "platform/files/BVSafePath.h"

#include "core/BVCommon.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace BV::Platform {

namespace fs = std::filesystem;

namespace {

const char* kLogName = "BVDataFolder";

std::string errnoText()
{
    return std::strerror(errno);
}

} // namespace

BVDataFolder::BVDataFolder(const fs::path& root)
{
    std::error_code ec;
    // The error is not examined here: the directory check below decides, whether the folder is new
    // or was there before.
    fs::create_directories(root, ec);
    m_root = BVSafePath::canonicalRoot(root);
    m_rootText = m_root.string();
    // Drops trailing slashes but keeps a lone "/".
    while (m_rootText.size() > 1 && m_rootText.back() == '/')
        m_rootText.pop_back();
    if (!fs::is_directory(m_root, ec)) {
        logError("data folder is not usable: " + m_rootText + (ec ? " (" + ec.message() + ")" : ""));
        return;
    }
    // Adding or renaming an entry in a folder takes both write and search permission on it.
    if (::access(m_root.c_str(), W_OK | X_OK) != 0) {
        logError("data folder is not writable: " + m_rootText + " (" + errnoText() + ")");
        return;
    }
    m_writable = true;
    // Runs after the permission check because it deletes files.
    if (const size_t stale = BVAtomicFile::removeStale(m_root))
        Common::BVCommon::log(kLogName, "removed " + std::to_string(stale) + " temporary files of unfinished saves");
}

void BVDataFolder::logError(const std::string& text) const
{
    Common::BVCommon::log(kLogName, text, "red");
}

std::optional<fs::path> BVDataFolder::resolve(std::string_view relative) const
{
    std::string reason;
    auto full = BVSafePath::resolve(m_root, relative, reason);
    if (!full)
        logError("path refused: " + reason + ": \"" + std::string(relative) + "\"");
    return full;
}

std::string BVDataFolder::folderOf(std::string_view relative)
{
    // "a/b/c.dat" gives "a/b"; a bare "c.dat" gives an empty string, which folderExists() takes as
    // the root.
    size_t slash = relative.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(relative.substr(0, slash));
}

bool BVDataFolder::folderExists(std::string_view relative) const
{
    // Tests the folder part, not the path itself: "saves/a.dat" asks whether "saves" is there.
    std::string folder = folderOf(relative);
    if (folder.empty())
        return fs::is_directory(m_root);
    auto full = resolve(folder);
    std::error_code ec;
    return full && fs::is_directory(*full, ec);
}

bool BVDataFolder::fileExists(std::string_view relative) const
{
    if (!folderExists(relative))
        return false;
    auto full = resolve(relative);
    std::error_code ec;
    return full && fs::is_regular_file(*full, ec);
}

std::optional<std::vector<uint8_t>> BVDataFolder::read(std::string_view relative) const
{
    auto full = resolve(relative);
    if (!full)
        return std::nullopt;
    // Only a missing file is plainly absent; anything else standing at the path is a fault
    // worth naming. A fifo or device is never opened: reading one could block the main thread.
    std::error_code ec;
    auto st = fs::status(*full, ec);
    // Tested before `ec`, which a missing file may set too. status() follows links, so a dangling
    // link also ends up here and is told apart by the second look.
    if (st.type() == fs::file_type::not_found) {
        std::error_code linkEc;
        bool link = fs::is_symlink(fs::symlink_status(*full, linkEc));
        Common::BVCommon::log(kLogName, "file absent: " + std::string(relative) + (link ? " (broken link)" : ""));
        return std::nullopt;
    }
    if (ec) {
        logError("file unreadable: " + std::string(relative) + " (" + ec.message() + ")");
        return std::nullopt;
    }
    if (st.type() != fs::file_type::regular) {
        logError("file unreadable: " + std::string(relative) +
                 (st.type() == fs::file_type::directory ? " (is a directory)" : " (not a regular file)"));
        return std::nullopt;
    }
    int fd = ::open(full->c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        logError("file unreadable: " + std::string(relative) + " (" + errnoText() + ")");
        return std::nullopt;
    }
    // Asks the open descriptor, since the path may have come to name another file after the status
    // check.
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        // Logged before close(), which could overwrite errno.
        logError("file unreadable: " + std::string(relative) + " (" + errnoText() + ")");
        ::close(fd);
        return std::nullopt;
    }
    // Refuses an oversized file before memory is reserved for it; a file of exactly the limit
    // passes.
    if (static_cast<uint64_t>(info.st_size) > kMaxReadBytes) {
        ::close(fd);
        logError("file too large: " + std::string(relative));
        return std::nullopt;
    }
    std::vector<uint8_t> out;
    out.reserve(static_cast<size_t>(info.st_size));
    uint8_t buf[16384];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            logError("file unreadable: " + std::string(relative) + " (" + errnoText() + ")");
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0)
            break;
        // The file can grow after fstat(), so the limit is checked again on the bytes actually
        // read. The size above only sets the reserve; the end of the file ends the loop.
        if (out.size() + static_cast<size_t>(n) > kMaxReadBytes) {
            logError("file too large: " + std::string(relative));
            ::close(fd);
            return std::nullopt;
        }
        out.insert(out.end(), buf, buf + n);
    }
    ::close(fd);
    return out;
}

bool BVDataFolder::write(std::string_view relative, std::string_view bytes) const
{
    return write(relative, std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

bool BVDataFolder::write(std::string_view relative, const std::vector<uint8_t>& bytes) const
{
    if (!m_writable) {
        logError("write refused, data folder is not writable: " + std::string(relative));
        return false;
    }
    auto full = resolve(relative);
    if (!full)
        return false;
    // False for a path that ends in a slash, which would leave the atomic write no target name.
    if (!full->has_filename()) {
        logError("path names no file: \"" + std::string(relative) + "\"");
        return false;
    }
    fs::path folder = full->parent_path();
    std::error_code ec;
    fs::create_directories(folder, ec);
    // `ec` is tested rather than the call's result, which is also false when the folder already
    // existed.
    if (ec || !fs::is_directory(folder)) {
        logError("cannot create folder for " + std::string(relative) + (ec ? " (" + ec.message() + ")" : ""));
        return false;
    }
    // The folder may have been created through a link: check again before writing.
    if (!BVSafePath::isInside(m_root, BVSafePath::canonicalRoot(folder))) {
        logError("path refused: folder resolves outside the data folder: \"" + std::string(relative) + "\"");
        return false;
    }
    std::string why;
    // Owner-only access. As the file is replaced, not rewritten, permission bits set on the old
    // one are not kept.
    if (!BVAtomicFile::write(*full, bytes.data(), bytes.size(), 0600, why)) {
        logError("cannot write " + std::string(relative) + " (" + why + ")");
        return false;
    }
    return true;
}

bool BVDataFolder::remove(std::string_view relative) const
{
    auto full = resolve(relative);
    if (!full)
        return false;
    std::error_code ec;
    // Nothing at the path counts as success; a folder or other special file is left alone and
    // gives false. The link test lets a dangling link be deleted.
    if (!fs::is_regular_file(*full, ec) && !fs::is_symlink(*full, ec))
        return !fs::exists(*full, ec);
    // False without an error means the file vanished in between, which is the result wanted.
    if (!fs::remove(*full, ec) && ec) {
        logError("cannot delete " + std::string(relative) + " (" + ec.message() + ")");
        return false;
    }
    return true;
}

bool BVDataFolder::removeFolder(std::string_view relativeFolder) const
{
    auto full = resolve(relativeFolder);
    if (!full)
        return false;
    std::error_code ec;
    // Links are resolved first, so one leading back to the root is caught too. isInside() takes
    // its arguments the other way round from write(): it asks whether the root lies within the
    // target, which refuses the root's parents, as deleting one would take the root along.
    fs::path resolved = fs::weakly_canonical(*full, ec);
    if (ec || resolved.lexically_normal() == m_root.lexically_normal() ||
        BVSafePath::isInside(resolved, m_root)) {
        logError("refused to delete the data folder itself: \"" + std::string(relativeFolder) + "\"");
        return false;
    }
    // Unlike remove(), a folder that is not there gives false.
    if (!fs::is_directory(*full, ec))
        return false;
    // With a trailing slash the path stands for the link's target, so the slash is taken off
    // before asking: "a/link/" is tested as "a/link".
    if (fs::is_symlink(fs::symlink_status(full->has_filename() ? *full : full->parent_path(), ec))) {
        // Delete the link, never what it points at.
        return fs::remove(full->has_filename() ? *full : full->parent_path(), ec);
    }
    // Links met inside are deleted, not followed. A failure midway can leave the folder partly
    // emptied.
    fs::remove_all(*full, ec);
    if (ec) {
        logError("cannot delete folder " + std::string(relativeFolder) + " (" + ec.message() + ")");
        return false;
    }
    return true;
}

} // namespace BV::Platform
