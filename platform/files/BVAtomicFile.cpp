/*
 * Writes a file through a temporary one that is renamed into place, and clears away temporaries
 * whose writer has died. The pid in the temporary name links the two: write() builds the name and
 * writerOf() parses it, so its format must change in both together.
 */
#include "platform/files/BVAtomicFile.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace BV::Platform {

namespace fs = std::filesystem;

namespace {

bool writeAll(int fd, const uint8_t* data, size_t size)
{
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        // A write may take fewer bytes than asked, so the loop moves on by what was taken; an
        // interrupted one is retried.
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// ".NAME.tmpPID-N", as write() names its temporary file: the writer's pid, or 0.
pid_t writerOf(const std::string& name)
{
    if (name.size() < 2 || name[0] != '.')
        return 0;
    // The last match counts, so a target whose own name holds ".tmp" still parses:
    // ".a.tmp.tmp412-7" leaves "412-7", pid 412.
    const size_t tmp = name.rfind(".tmp");
    if (tmp == std::string::npos || tmp == 0)
        return 0;
    const std::string rest = name.substr(tmp + 4);
    const size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string::npos || dash + 1 == rest.size())
        return 0;
    for (size_t i = 0; i < rest.size(); ++i)
        if (i != dash && (rest[i] < '0' || rest[i] > '9'))
            return 0;
    // Nine digits fit a 32-bit pid_t, so the conversion below cannot overflow.
    if (dash > 9)
        return 0;
    return static_cast<pid_t>(std::stol(rest.substr(0, dash)));
}

} // namespace

size_t BVAtomicFile::removeStale(const fs::path& folder)
{
    size_t removed = 0;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->is_symlink(ec))
            continue;
        const pid_t pid = writerOf(it->path().filename().string());
        // Signal 0 only asks whether the process exists. ESRCH alone proves it gone; EPERM means
        // it runs under another user. Pid 0 must not reach kill(), where it means the caller's own
        // process group.
        if (pid <= 0 || pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH)
            continue;
        std::error_code rm;
        if (fs::remove(it->path(), rm))
            ++removed;
    }
    return removed;
}

bool BVAtomicFile::write(const fs::path& path, const uint8_t* data, size_t size, uint32_t mode, std::string& error)
{
    static std::atomic<uint64_t> s_counter{0};
    fs::path folder = path.parent_path();
    fs::path tmp = folder / ("." + path.filename().string() + ".tmp" + std::to_string(::getpid()) + "-" +
                             std::to_string(++s_counter));
    // O_EXCL makes a name clash an error instead of overwriting another file. The umask may still
    // clear bits of `mode`.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, static_cast<mode_t>(mode));
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    // Flushed before the rename, or a crash could leave the target's name on incomplete content.
    bool ok = writeAll(fd, data, size) && ::fsync(fd) == 0;
    if (!ok)
        error = std::strerror(errno);
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = std::strerror(errno);
    }
    if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
        ok = false;
        error = std::strerror(errno);
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }
    // The rename itself reaches the disk with the folder's entry.
    int dfd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The target is already replaced here, so failing to open the folder does not fail the write.
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

} // namespace BV::Platform
