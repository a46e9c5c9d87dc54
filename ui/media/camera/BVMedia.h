#pragma once
// BVMedia: the way into the photo flow of the profile and album screens: the camera modal
// or the device gallery. The flow ends with exactly one of "/event/user/camera/take" (data:
// the picture, a BVMediaPicture) or "/event/user/camera/close" (no data) on the client's bus.
// While the gallery is in front the application's sleep is off, so that leaving for the
// picker and coming back does not run the sleep and wake paths. Main thread only.

#include "platform/image/BVTexture.h"
#include "platform/scene/BVSprite.h"

#include "core/BVObject.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace BV::Views {

// The picture that "/event/user/camera/take" carries.
class BVMediaPicture : public Common::BVObject {
public:
    explicit BVMediaPicture(std::shared_ptr<const Platform::BVTexture> t)
        : BVObject("BVMediaPicture"), texture(std::move(t))
    {
    }
    std::shared_ptr<const Platform::BVTexture> texture;
};

// What the application lends the flow (a slot of the client's runtime): its sleep switch
// and the platform console, where picker answers go. File paths are written there only,
// never to the log that support uploads.
struct BVMediaHost {
    std::function<void(bool enabled)> sleepEnabled;
    std::function<void(const std::string&)> console;
    static BVMediaHost& current();
};

class BVMedia : public Common::BVObject {
public:
    static constexpr const char* eventCameraOpen = "/event/user/camera/open";
    static constexpr const char* eventCameraTake = "/event/user/camera/take";
    static constexpr const char* eventCameraClose = "/event/user/camera/close";
    static constexpr const char* kGalleryTitle = "Select an image";
    static constexpr int32_t kGalleryMaxSize = 1024;

    static void takePhoto();
    static void uploadPhoto(const Common::BVEventPtr& evnt, int32_t dimension);
    static void PickImage(int32_t maxSize);
    static void WriteResult(const std::vector<std::string>& paths);
    static void imageUploaded(std::shared_ptr<const Platform::BVTexture> texture);
    static void imageUploaded(const Platform::BVSpritePtr& sprite);
    static void Close();
    // The picture types the gallery offers: those the image codecs read.
    static std::vector<std::string> galleryTypes();

private:
    static void send(const char* name, const Common::BVObjectPtr& data);
    static void console(const std::string& text);
    static void sleepEnabled(bool enabled);
};

} // namespace BV::Views
