#include "host/BVHostLogFile.h"

#include <system_error>

namespace BV::Host {

BVHostLogFile::BVHostLogFile(std::filesystem::path folder, uint64_t maxBytes)
    : m_path(std::move(folder) / kName), m_maxBytes(maxBytes)
{
}

BVHostLogFile::~BVHostLogFile()
{
    if (m_file)
        std::fclose(m_file);
}

bool BVHostLogFile::open()
{
    std::error_code ec;
    std::filesystem::create_directories(m_path.parent_path(), ec);
    m_file = std::fopen(m_path.c_str(), "ab");
    if (!m_file)
        return false;
    // The log tells what the user did: for the user alone, as the data folder's other files.
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::replace, ec);
    const auto size = std::filesystem::file_size(m_path, ec);
    m_size = ec ? 0 : size;
    return true;
}

bool BVHostLogFile::write(const std::string& line)
{
    std::lock_guard lock(m_lock);
    if (!m_file && !open())
        return false;
    const uint64_t bytes = line.size() + 1;
    if (m_size > 0 && m_size + bytes > m_maxBytes) {
        // The full file becomes the previous one in a single rename; the old previous goes.
        std::fclose(m_file);
        m_file = nullptr;
        std::error_code ec;
        std::filesystem::rename(m_path, previousPath(), ec);
        if (ec)
            std::filesystem::remove(m_path, ec);
        if (!open())
            return false;
    }
    std::string out = line;
    out += '\n';
    const bool ok = std::fwrite(out.data(), 1, out.size(), m_file) == out.size() && std::fflush(m_file) == 0;
    m_size += out.size();
    return ok;
}

} // namespace BV::Host
