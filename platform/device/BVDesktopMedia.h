#pragma once
// The desktop computer's camera and photo gallery, standing in for a device's: the camera
// films a generated picture, and the gallery's picker answers with the first picture file of
// a folder (by name), on the next poll() of the host's frame loop, as a device's picker answers
// later on the main thread. A chosen file is bounded before it is decoded (its size, its
// format, its sides); a bad one is logged, without its path, and gives none. Main thread only.

#include "platform/media/BVCamera.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace BV::Platform {

class BVDesktopCamera final : public BVCameraService, public std::enable_shared_from_this<BVDesktopCamera> {
public:
    static constexpr const char* kDevice = "Desktop camera";
    // The sides of the generated picture stay within these, whatever size is asked for.
    static constexpr int32_t kMinSide = 16;
    static constexpr int32_t kMaxSide = 1024;

    std::vector<std::string> devices() const override { return {kDevice}; }
    std::shared_ptr<BVCameraStream> open(const std::string& device, int32_t width, int32_t height,
                                         int32_t fps) override;
    // The picture the camera films at a size (a test card, the same for the same size).
    static BVTexture picture(int32_t width, int32_t height);
};

class BVDesktopGallery final : public BVGalleryService {
public:
    static constexpr uintmax_t kMaxFileBytes = 16u * 1024u * 1024u;
    // Checked in the file's header before decoding, so a small file cannot unpack huge.
    static constexpr int32_t kMaxSide = 4096;
    // A folder holding more entries than this is looked through only this far.
    static constexpr int32_t kMaxEntries = 4096;

    explicit BVDesktopGallery(std::filesystem::path folder) : m_folder(std::move(folder)) {}

    std::string pickImage(const std::string& title, const std::vector<std::string>& mimeTypes,
                          Picked picked) override;
    std::optional<BVTexture> loadImage(const std::string& path, int32_t maxSize) override;

    // Answers the open picker with the folder's first picture, or as cancelled when the folder
    // holds none; false when no picker is open.
    bool poll();
    // The folder's first picture file of the types asked for, by name; none when it holds none.
    std::optional<std::string> firstPicture(const std::vector<std::string>& mimeTypes) const;
    const std::filesystem::path& folder() const { return m_folder; }

private:
    std::filesystem::path m_folder;
    Picked m_pending;
    std::vector<std::string> m_types;
};

} // namespace BV::Platform
