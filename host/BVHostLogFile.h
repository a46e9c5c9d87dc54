#pragma once
// BVHostLogFile: the run's full log in the data folder, one line an entry, as the log wrote it
// (its masking already applied: secrets and message texts never reach the file). Bounded: past
// the size limit the file is renamed over the previous one ("bv_host.log.1") and a new one is
// begun, so a run keeps at most twice the limit. Each entry is one append of a whole line,
// flushed at once, so a crash or a full disk leaves at most that line unfinished. Any thread.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>

namespace BV::Host {

class BVHostLogFile {
public:
    static constexpr const char* kName = "bv_host.log";
    static constexpr uint64_t kMaxBytes = 4u << 20;

    explicit BVHostLogFile(std::filesystem::path folder, uint64_t maxBytes = kMaxBytes);
    ~BVHostLogFile();
    BVHostLogFile(const BVHostLogFile&) = delete;
    BVHostLogFile& operator=(const BVHostLogFile&) = delete;

    // Appends the line and a line break; false once the file cannot be written.
    bool write(const std::string& line);
    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path previousPath() const { return m_path.string() + ".1"; }

private:
    bool open();

    std::filesystem::path m_path;
    uint64_t m_maxBytes;
    std::mutex m_lock;
    std::FILE* m_file = nullptr;
    uint64_t m_size = 0;
};

} // namespace BV::Host
