#pragma once
// BVVModalCamera: the modal window that shows the live camera and captures a square photo;
// BVVCameraPhone: the same camera as a plain view for templates that embed it in a screen.
// Accept ends the flow with the photo, close without one; the modal then hides itself.

#include "ui/media/camera/BVVCameraView.h"
#include "ui/modals/BVVModal.h"

#include "platform/scene/BVTemplate.h"

namespace BV::Views {

class BVVModalCamera : public BVVModal, public BVVCameraView {
public:
    static constexpr const char* ClassName = "BVVModalCamera";
    BVVModalCamera() : BVVModal(ClassName) {}

    void sceneEnable() override { cameraStart(); }
    void sceneDisable() override { cameraStop(); }
    void sceneUpdate() override { cameraFrame(); }

    void onCloseButtonPress();
    void onAcceptButtonPress();

    // The window's template: live picture with its fitter, photo, and the five buttons bound
    // to their operations ("Take", "Again", "Close", "Accept", "Change").
    static Platform::BVTemplatePtr makeTemplate();

protected:
    void atEndOfFrame(std::function<void()> fn) override;
    void logCamera(const std::string& text) override { logErr(text); }
};

class BVVCameraPhone : public BVVObject, public BVVCameraView {
public:
    BVVCameraPhone() : BVVObject("BVVCameraPhone") {}

    void sceneEnable() override { cameraStart(); }
    void sceneDisable() override { cameraStop(); }
    void sceneUpdate() override { cameraFrame(); }

    void onAgainButtonPress() { ButtonAgain(); }
    void onCloseButtonPress();
    void onAcceptButtonPress();

protected:
    void atEndOfFrame(std::function<void()> fn) override;
    void logCamera(const std::string& text) override { logErr(text); }
};

} // namespace BV::Views
