#pragma once
// The camera view's behaviour, shared by the camera modal and the camera view that
// templates embed in a screen: live mode (the stream runs, take-photo shown), review mode
// after a capture (again and accept shown), camera switching, and the per-frame turn of the
// live picture. The fields are set by the view template. A camera that is missing or
// refuses leaves only close. Main thread only.

#include "platform/media/BVCamera.h"
#include "platform/media/BVMediaViews.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVSprite.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace BV::Views {

class BVVCameraView {
public:
    static constexpr const char* cameraTakeEvent = "/event/user/camera/take";
    static constexpr int32_t kAskWidth = 256;
    static constexpr int32_t kAskHeight = 256;
    static constexpr int32_t kAskFps = 12;

    virtual ~BVVCameraView() = default;

    std::shared_ptr<Platform::BVRawImage> cameraImage;
    std::shared_ptr<Platform::BVAspectRatioFitter> cameraFitter;
    std::shared_ptr<Platform::BVImageGraphic> capturedImage;
    std::shared_ptr<Platform::BVButton> takePhotoButton, againButton, closeButton, acceptButton, changeCameraButton;
    std::shared_ptr<Platform::BVCameraStream> webcamTexture;
    int32_t currentCameraNumber = -1;
    Platform::BVSpritePtr capturedSprite;

    void ButtonAgain();
    void onChangeCameraPress();
    void onTakePhotoPress();

protected:
    // The view's hooks call these.
    void cameraStart();
    void cameraStop();
    void cameraFrame();
    // Runs fn once the current frame has ended (at once outside a scene).
    virtual void atEndOfFrame(std::function<void()> fn) = 0;
    virtual void logCamera(const std::string& text) = 0;

private:
    static void show(const std::shared_ptr<Platform::BVButton>& b, bool on);
    static void show(const std::shared_ptr<Platform::BVComponent>& c, bool on);
    std::vector<std::string> devices() const;
    void fitRatio();
    void capture();

    // fn after the frame, unless this view has gone by then.
    void later(std::function<void()> fn);

    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    // Moves on with each start, so that end-of-frame steps of an earlier session drop out.
    uint64_t m_session = 0;
};

} // namespace BV::Views
