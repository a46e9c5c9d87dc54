#include "session/BVPackReader.h"

#include <cstring>

namespace BV::Modules {

namespace {
constexpr std::string_view kPrefix = "<pack len=\"";
constexpr size_t kHead = 22; // prefix, 8 digits and the closing quote, with room to spare
constexpr size_t kLogClip = 256;
} // namespace

void BVPackReader::clear()
{
    m_buffer.clear();
    m_pos = 0;
    m_broken = false;
    m_why.clear();
}

BVPackReader::Result BVPackReader::broken(std::string why)
{
    m_broken = true;
    m_why = std::move(why);
    m_buffer.clear();
    m_pos = 0;
    return Result::invalid;
}

BVPackReader::Result BVPackReader::feed(std::string_view bytes, std::vector<Common::BVDataPtr>& out)
{
    if (m_broken)
        return Result::invalid;
    m_buffer.append(bytes.data(), bytes.size());
    for (;;) {
        // Terminators between packs (also one that came in a message of its own).
        while (m_pos < m_buffer.size() && m_buffer[m_pos] == '\0')
            ++m_pos;
        size_t avail = m_buffer.size() - m_pos;
        if (avail < kHead)
            break;
        const char* p = m_buffer.data() + m_pos;
        if (std::memcmp(p, kPrefix.data(), kPrefix.size()) != 0)
            return broken("pack is invalid");
        size_t len = 0;
        for (size_t i = 11; i < 19; ++i) {
            if (p[i] < '0' || p[i] > '9')
                return broken("pack is invalid");
            len = len * 10 + static_cast<size_t>(p[i] - '0');
        }
        if (len < kHead || len > m_max)
            return broken("pack is invalid");
        if (avail < len)
            break; // the rest comes with a later message
        std::string_view text(p, len);
        auto data = Common::BVData::bvDataFromString(text);
        if (!data || data->name().empty())
            return broken("pack is not xml " + std::string(text.substr(0, kLogClip)));
        out.push_back(std::move(data));
        m_pos += len;
    }
    // Keep the buffer small: drop what has been read once it is most of it.
    if (m_pos == m_buffer.size()) {
        m_buffer.clear();
        m_pos = 0;
    } else if (m_pos > 4096 && m_pos * 2 > m_buffer.size()) {
        m_buffer.erase(0, m_pos);
        m_pos = 0;
    }
    return Result::ok;
}

} // namespace BV::Modules
