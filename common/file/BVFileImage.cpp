/*
 * Keeps a picture both as file bytes and as a decoded texture. Each operation first calls
 * takePath, since the format taken from the path decides how save works: png and jpg encode the
 * texture, anything else writes the bytes held in m_content.
 */
#include "common/file/BVFileImage.h"

#include "platform/image/BVImageCodec.h"

namespace BV::Common::File {

void BVFileImage::takePath(const std::string& path)
{
    m_path = fullPath(path);
    // "userData/77/photo.png" gives "png"; a path without a dot becomes the format whole and
    // matches neither known one.
    size_t dot = m_path.rfind('.');
    m_format = dot == std::string::npos ? m_path : m_path.substr(dot + 1);
}

void BVFileImage::remove(const std::string& path)
{
    takePath(path);
    BVFile::remove(path);
}

bool BVFileImage::load(const std::string& path)
{
    takePath(path);
    auto bytes = readBytes(path);
    if (!bytes)
        return false;
    auto picture = Platform::BVImageCodec::decode(*bytes);
    if (!picture) {
        logErr("picture does not decode, read as absent: " + path);
        m_content.reset();
        m_image.reset();
        return false;
    }
    m_content = std::move(bytes);
    m_image = std::make_shared<Platform::BVTexture>(std::move(*picture));
    return true;
}

bool BVFileImage::save(const std::string& path)
{
    takePath(path);
    if (isPNG() || isJPG()) {
        std::optional<std::vector<uint8_t>> encoded;
        if (m_image && !m_image->isEmpty())
            encoded = isPNG() ? Platform::BVImageCodec::encodePng(*m_image) : Platform::BVImageCodec::encodeJpg(*m_image);
        // Returning before the write leaves the file already on disk as it was.
        if (!encoded) {
            logErr("no picture to save as " + m_format + ": " + path);
            return false;
        }
        m_content = std::move(encoded);
    }
    return writeBytes(path, m_content.value_or(std::vector<uint8_t>{}));
}

} // namespace BV::Common::File
