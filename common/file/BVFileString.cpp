/*
 * Moves text between memory and the byte file, cleaning it on load and writing it unchanged on
 * save.
 */
#include "common/file/BVFileString.h"

#include "core/BVText.h"

namespace BV::Common::File {

bool BVFileString::load(const std::string& path)
{
    m_path = fullPath(path);
    m_contentStr.reset();
    auto bytes = readBytes(path);
    if (!bytes)
        return false;
    std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    // The mark is cut before sanitizing, so it never becomes part of the content.
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    m_contentStr = BVText::sanitize(text);
    return true;
}

bool BVFileString::save(const std::string& path)
{
    m_path = fullPath(path);
    const std::string& text = m_contentStr ? *m_contentStr : std::string();
    return writeBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
}

} // namespace BV::Common::File
