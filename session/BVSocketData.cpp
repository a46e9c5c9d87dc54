/*
 * Copies message bytes into m_data and replaces it only on success, so a refused load leaves the
 * earlier bytes in place; 5 bytes loaded with the zero byte make 6.
 */
#include "session/BVSocketData.h"

namespace BV::Modules {

bool BVSocketData::load(const std::optional<std::string>& data, int32_t length, bool end)
{
    if (!data || length < 1 || static_cast<size_t>(length) > data->size())
        return false;
    std::string bytes = data->substr(0, static_cast<size_t>(length));
    if (end)
        bytes.push_back('\0');
    m_data = std::move(bytes);
    return true;
}

bool BVSocketData::loadBytes(const std::optional<std::string>& data)
{
    if (!data)
        return false;
    std::string bytes = *data;
    bytes.push_back('\0');
    m_data = std::move(bytes);
    return true;
}

} // namespace BV::Modules
