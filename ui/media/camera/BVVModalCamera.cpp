#include "ui/media/camera/BVVModalCamera.h"

#include "ui/media/camera/BVMedia.h"
#include "ui/modals/BVVModalManager.h"

#include "platform/scene/BVNode.h"
#include "platform/scene/BVScene.h"

namespace BV::Views {

namespace {

void endOfFrame(const Platform::BVNodePtr& n, std::function<void()> fn)
{
    auto* scene = n ? n->scene() : nullptr;
    if (scene)
        scene->atEndOfFrame(std::move(fn));
    else
        fn();
}

} // namespace

void BVVModalCamera::atEndOfFrame(std::function<void()> fn)
{
    endOfFrame(node(), std::move(fn));
}

void BVVModalCamera::onCloseButtonPress()
{
    BVMedia::Close();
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
    BVMedia::imageUploaded(capturedSprite);
    BVMedia::Close();
}

} // namespace BV::Views
