/*
 * Connects the shared camera behaviour to two hosts, a modal window and an embedded view. It
 * builds the modal's node tree, gives both hosts their end-of-frame hook through the scene of
 * their node, and passes the result to BVMedia. The modal also asks its manager to hide it, while
 * the embedded view only reports to BVMedia.
 */
#include "ui/media/camera/BVVModalCamera.h"

#include "ui/media/camera/BVMedia.h"
#include "ui/modals/BVVModalManager.h"

#include "platform/scene/BVNode.h"
#include "platform/scene/BVScene.h"

namespace BV::Views {

namespace {

void endOfFrame(const Platform::BVNodePtr& n, std::function<void()> fn)
{
    // Without a node or a scene there is no frame to wait for, so fn runs before this returns and
    // the camera steps become synchronous.
    auto* scene = n ? n->scene() : nullptr;
    if (scene)
        scene->atEndOfFrame(std::move(fn));
    else
        fn();
}

// A button child whose click calls `press` on the window's camera view (held weakly).
std::shared_ptr<Platform::BVButton> button(const Platform::BVNodePtr& n, const char* name,
                                           void (*press)(BVVModalCamera&))
{
    auto child = n->addChild(name);
    child->transform().setSizeDelta({120.0f, 60.0f});
    auto b = child->addComponent<Platform::BVButton>();
    // The click handler lives in a button below this node, so a strong pointer here would close an
    // ownership loop and keep the window alive.
    std::weak_ptr<Platform::BVNode> w = n;
    b->onClick.add([w, press] {
        if (auto at = w.lock())
            if (auto m = at->component<BVVModalCamera>())
                press(*m);
    });
    return b;
}

} // namespace

Platform::BVTemplatePtr BVVModalCamera::makeTemplate()
{
    return Platform::BVTemplate::make(ClassName, [] {
        auto n = Platform::BVNode::make(ClassName);
        n->transform().setSizeDelta({600.0f, 800.0f});
        auto m = n->addComponent<BVVModalCamera>();
        // The builder sets no visibility; ButtonAgain picks it when cameraStart runs. Close is
        // touched by neither ButtonAgain nor capture, so it stays available in both modes.
        auto live = n->addChild("Live");
        live->transform().setSizeDelta({512.0f, 512.0f});
        m->cameraImage = live->addComponent<Platform::BVRawImage>();
        m->cameraFitter = live->addComponent<Platform::BVAspectRatioFitter>();
        auto photo = n->addChild("Photo");
        photo->transform().setSizeDelta({512.0f, 512.0f});
        m->capturedImage = photo->addComponent<Platform::BVImageGraphic>();
        m->takePhotoButton = button(n, "Take", [](BVVModalCamera& c) { c.onTakePhotoPress(); });
        m->againButton = button(n, "Again", [](BVVModalCamera& c) { c.ButtonAgain(); });
        m->closeButton = button(n, "Close", [](BVVModalCamera& c) { c.onCloseButtonPress(); });
        m->acceptButton = button(n, "Accept", [](BVVModalCamera& c) { c.onAcceptButtonPress(); });
        m->changeCameraButton = button(n, "Change", [](BVVModalCamera& c) { c.onChangeCameraPress(); });
        return n;
    });
}

void BVVModalCamera::atEndOfFrame(std::function<void()> fn)
{
    endOfFrame(node(), std::move(fn));
}

void BVVModalCamera::onCloseButtonPress()
{
    BVMedia::Close();
    // Without a manager only the media flow is closed.
    if (auto m = modalManager())
        m->modalHide(ClassName);
}

void BVVModalCamera::onAcceptButtonPress()
{
    BVMedia::imageUploaded(capturedSprite);
    if (auto m = modalManager())
        m->modalHide(ClassName);
}

void BVVCameraPhone::atEndOfFrame(std::function<void()> fn)
{
    endOfFrame(node(), std::move(fn));
}

void BVVCameraPhone::onCloseButtonPress()
{
    BVMedia::Close();
}

void BVVCameraPhone::onAcceptButtonPress()
{
    // The photo is handed over before the flow is closed.
    BVMedia::imageUploaded(capturedSprite);
    BVMedia::Close();
}

} // namespace BV::Views
