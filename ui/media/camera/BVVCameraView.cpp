/*
 * Runs a camera stream from the view's enable, disable and update hooks. cameraStart opens the
 * first device and plays it, cameraFrame then copies its picture and turn to the screen, and
 * cameraStop halts it. Taking a photo and changing the device are put off to the end of the frame,
 * and each such step compares the session number it was queued with to m_session before acting. A
 * capture leaves its result in capturedSprite.
 */
#include "ui/media/camera/BVVCameraView.h"

#include "ui/media/camera/BVCameraCapture.h"

#include "platform/media/BVMediaServices.h"
#include "platform/scene/BVNode.h"

namespace BV::Views {

void BVVCameraView::show(const std::shared_ptr<Platform::BVButton>& b, bool on)
{
    if (b && b->node())
        b->node()->setActive(on);
}

void BVVCameraView::show(const std::shared_ptr<Platform::BVComponent>& c, bool on)
{
    if (c && c->node())
        c->node()->setActive(on);
}

std::vector<std::string> BVVCameraView::devices() const
{
    auto camera = Platform::BVMediaServices::current().camera;
    return camera ? camera->devices() : std::vector<std::string>{};
}

void BVVCameraView::later(std::function<void()> fn)
{
    // The queued steps capture a bare this, so the weak token is what keeps fn from running on a
    // destroyed view.
    std::weak_ptr<bool> alive = m_alive;
    atEndOfFrame([alive, fn = std::move(fn)] {
        if (alive.lock())
            fn();
    });
}

void BVVCameraView::ButtonAgain()
{
    // Only visibility changes here: capture() leaves the stream playing, so going back to live
    // mode needs no restart. cameraStart uses the same call to set the first layout.
    show(std::static_pointer_cast<Platform::BVComponent>(capturedImage), false);
    show(againButton, false);
    show(acceptButton, false);
    show(takePhotoButton, true);
    show(changeCameraButton, devices().size() > 1);
}

void BVVCameraView::fitRatio()
{
    // A height of 0 would divide by zero, so the fitter keeps its old ratio then. A 640 by 480
    // stream gives about 1.33.
    if (cameraFitter && webcamTexture && webcamTexture->height() > 0)
        cameraFitter->aspectRatio =
            static_cast<float>(webcamTexture->width()) / static_cast<float>(webcamTexture->height());
}

void BVVCameraView::cameraStart()
{
    ++m_session;
    ButtonAgain();
    auto list = devices();
    auto camera = Platform::BVMediaServices::current().camera;
    if (!list.empty() && camera) {
        show(changeCameraButton, list.size() > 1);
        currentCameraNumber = 0;
        webcamTexture = camera->open(list.front(), kAskWidth, kAskHeight, kAskFps);
    }
    if (!webcamTexture) {
        if (!list.empty())
            logCamera("camera " + list.front() + " refused to open");
        currentCameraNumber = -1;
        if (takePhotoButton)
            takePhotoButton->setInteractable(false);
        show(changeCameraButton, false);
        return;
    }
    webcamTexture->play();
    if (cameraImage)
        cameraImage->texture = webcamTexture->frame();
    fitRatio();
}

void BVVCameraView::cameraStop()
{
    // Moving the number on here makes a photo or device change still waiting for the end of the
    // frame do nothing.
    ++m_session;
    if (webcamTexture)
        webcamTexture->stop();
}

void BVVCameraView::cameraFrame()
{
    if (!webcamTexture || !cameraImage || !cameraImage->node())
        return;
    cameraImage->texture = webcamTexture->frame();
    cameraImage->node()->transform().setRotation(
        static_cast<float>(BVCameraCapture::turnOf(webcamTexture->rotationAngle())));
}

void BVVCameraView::onChangeCameraPress()
{
    auto list = devices();
    if (!webcamTexture || list.empty())
        return;
    webcamTexture->stop();
    uint64_t session = m_session;
    later([this, session, list] {
        if (session != m_session || !webcamTexture)
            return;
        // Steps through the list taken at the press and wraps at its end: with two devices 0 goes
        // to 1, then 1 goes to 0. The index therefore stays inside that list.
        currentCameraNumber = currentCameraNumber + 1 >= static_cast<int32_t>(list.size()) ? 0 : currentCameraNumber + 1;
        webcamTexture->setDevice(list[static_cast<size_t>(currentCameraNumber)]);
        webcamTexture->play();
        // The ratio is read one step after play(), from the size the stream reports by then.
        later([this, session] {
            if (session == m_session)
                fitRatio();
        });
    });
}

void BVVCameraView::onTakePhotoPress()
{
    if (!webcamTexture)
        return;
    uint64_t session = m_session;
    later([this, session] {
        if (session == m_session)
            capture();
    });
}

void BVVCameraView::capture()
{
    auto frame = webcamTexture ? webcamTexture->frame() : nullptr;
    if (!frame)
        return;
    auto texture = std::make_shared<Platform::BVTexture>(BVCameraCapture::capture(*frame, webcamTexture->rotationAngle()));
    auto sprite = std::make_shared<Platform::BVSprite>();
    sprite->name = "captured";
    sprite->texture = texture;
    // The rectangle spans the whole texture, in pixels.
    sprite->rect = {0.0f, 0.0f, static_cast<float>(texture->width), static_cast<float>(texture->height)};
    sprite->pivot = {0.0f, 0.0f};
    capturedSprite = sprite;
    if (capturedImage)
        capturedImage->setSprite(capturedSprite);
    show(std::static_pointer_cast<Platform::BVComponent>(capturedImage), true);
    show(againButton, true);
    show(acceptButton, true);
    show(takePhotoButton, false);
    show(changeCameraButton, false);
}

} // namespace BV::Views
