#pragma once
// BVFileImage: a picture file of the data folder, stored as PNG or JPG by the path's
// extension ("png" and "jpg" in lower case are the known formats; any other writes the raw
// content). A file that does not decode loads as absent (logged).

#include "common/file/BVFile.h"

#include "platform/image/BVTexture.h"

#include <memory>

namespace BV::Common::File {

class BVFileImage : public BVFile {
public:
    BVFileImage() : BVFile("BVFileImage") {}

    void remove(const std::string& path) override;
    bool load(const std::string& path) override;
    bool save(const std::string& path) override;

    bool isPNG() const { return m_format == "png"; }
    bool isJPG() const { return m_format == "jpg"; }
    void setPNG() { m_format = "png"; }
    void setJPG() { m_format = "jpg"; }
    const std::string& format() const { return m_format; }

    const std::shared_ptr<Platform::BVTexture>& contentImage() const { return m_image; }
    void contentImageSet(std::shared_ptr<Platform::BVTexture> image) { m_image = std::move(image); }

protected:
    // m_path and m_format from a relative path.
    void takePath(const std::string& path);

    std::shared_ptr<Platform::BVTexture> m_image;
    std::string m_format;
};

} // namespace BV::Common::File
