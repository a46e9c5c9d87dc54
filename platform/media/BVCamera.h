#pragma once
// The device cameras and the photo gallery, as the engine offers them: a list of cameras by
// name, a live stream (size, rotation angle, the current frame as pixels) and a gallery
// picker that answers with a file path and loads a picture file. The recording
// implementations have fixed cameras with fixed pixel buffers and a gallery whose answer a
// test gives. Reached through the client's BVMediaServices. Main thread only.

#include "platform/image/BVTexture.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace BV::Platform {

class BVCameraStream {
public:
    virtual ~BVCameraStream() = default;
    // Points the stream at another camera of the list (takes effect at the next play()).
    virtual void setDevice(const std::string& name) = 0;
    virtual const std::string& device() const = 0;
    virtual void play() = 0;
    virtual void stop() = 0;
    virtual bool isPlaying() const = 0;
    // The size delivered, which may differ from the size asked for.
    virtual int32_t width() const = 0;
    virtual int32_t height() const = 0;
    // Degrees the picture must turn to stand upright: 0, 90, 180 or 270.
    virtual int32_t rotationAngle() const = 0;
    // The current frame, rows from the bottom up; null while there is none.
    virtual std::shared_ptr<const BVTexture> frame() const = 0;
};

class BVCameraService {
public:
    virtual ~BVCameraService() = default;
    virtual std::vector<std::string> devices() const = 0;
    // A stream on the named camera, or null when the camera refuses.
    virtual std::shared_ptr<BVCameraStream> open(const std::string& device, int32_t width, int32_t height,
                                                 int32_t fps) = 0;
};

class BVGalleryService {
public:
    using Picked = std::function<void(std::optional<std::string> path)>;
    virtual ~BVGalleryService() = default;
    // Opens the picker for one picture of the given types; the answer comes later, on the
    // main thread; no path when the user cancelled. Returns the permission answer.
    virtual std::string pickImage(const std::string& title, const std::vector<std::string>& mimeTypes,
                                  Picked picked) = 0;
    // The picture file, its longer side scaled down to maxSize; none when it cannot be read.
    virtual std::optional<BVTexture> loadImage(const std::string& path, int32_t maxSize) = 0;
};

// ---- Recording implementations

struct BVRecordingCameraDevice {
    std::string name;
    std::shared_ptr<const BVTexture> frame;
    int32_t rotation = 0;
    bool refuses = false; // open() answers null
};

class BVRecordingCamera final : public BVCameraService, public std::enable_shared_from_this<BVRecordingCamera> {
public:
    std::vector<BVRecordingCameraDevice> cameras;

    std::vector<std::string> devices() const override;
    std::shared_ptr<BVCameraStream> open(const std::string& device, int32_t width, int32_t height,
                                         int32_t fps) override;

    // Every stream opened so far, oldest first. A stream holds its camera service weakly: once
    // the service is gone it plays nothing.
    std::vector<std::shared_ptr<BVCameraStream>> streams;
    const BVRecordingCameraDevice* find(const std::string& name) const;
};

class BVRecordingGallery final : public BVGalleryService {
public:
    std::string pickImage(const std::string& title, const std::vector<std::string>& mimeTypes,
                          Picked picked) override;
    std::optional<BVTexture> loadImage(const std::string& path, int32_t maxSize) override;

    // ---- Test side
    // Answers the open picker; false when none is open.
    bool answer(std::optional<std::string> path);
    bool isOpen() const { return static_cast<bool>(m_pending); }
    std::string lastTitle;
    std::vector<std::string> lastMimeTypes;
    std::string permission = "Granted";
    // Picture files by path (encoded bytes, decoded by the image codecs).
    std::map<std::string, std::vector<uint8_t>> files;

private:
    Picked m_pending;
};

} // namespace BV::Platform
