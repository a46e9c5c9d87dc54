// The root's media parts: the camera, enabled at start and disabled at stop, the rendering
// of a view into a picture, the photo flow's hooks into the application (sleep switch,
// console), the on-screen log's hand-over to the debug text and what the frame views ask
// of the root (project icons, the build-target name).

#include "app/BVVRoot.h"

#include "app/BVApplication.h"
#include "app/BVConfig.h"
#include "ui/media/frame/BVVFrameViews.h"
#include "ui/media/camera/BVMedia.h"
#include "ui/media/debug/BVVDebug.h"

#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVNode.h"
#include "platform/scene/BVScene.h"
#include "platform/scene/BVSprite.h"
#include "platform/scene/BVTemplate.h"

namespace BV::Modules {

void BVVRoot::cameraStart()
{
    if (m_camera && !m_camera->isEnabled())
        m_camera->setEnabled(true);
    auto& host = Views::BVMediaHost::current();
    host.sleepEnabled = [](bool enabled) {
        if (auto app = BVApplication::app())
            enabled ? app->sleepEnable() : app->sleepDisable();
    };
    auto console = m_platform.console;
    host.console = [console](const std::string& text) {
        if (console)
            console(text);
    };
    Views::BVVDebug::install();
    Views::BVVDebug::shared().rootWrite = [this](const std::string& text) { WriteDebug(text); };
    auto& frames = Views::BVVFrameHost::current();
    frames.projectIcon = [](int32_t pid) { return Config::BVConfig::projectIconByProjectId(pid); };
    frames.targetName = [this]() -> std::optional<std::string> { return m_targetName; };
}

void BVVRoot::cameraStop()
{
    cameralastposition = {};
    if (m_camera && m_camera->isEnabled())
        m_camera->setEnabled(false);
    auto& host = Views::BVMediaHost::current();
    host.sleepEnabled = nullptr;
    host.console = nullptr;
    Views::BVVDebug::shared().rootWrite = nullptr;
    Views::BVVFrameHost::current().targetName = nullptr;
}

void BVVRoot::texturizeObject(const Platform::BVNodePtr& obj, int32_t sizeX, int32_t sizeY,
                              const std::shared_ptr<Platform::BVImageGraphic>& destination,
                              const std::shared_ptr<Platform::BVRawImage>& destination2)
{
    auto place = CameraRenderer && !CameraRenderer->children().empty() ? CameraRenderer->children().front() : nullptr;
    auto renderer = CameraRenderer ? CameraRenderer->component<Platform::BVSceneCamera>() : nullptr;
    auto tmpl = obj ? obj->sourceTemplate() : nullptr;
    auto copy = tmpl ? tmpl->build() : nullptr;
    if (!place || !renderer || !copy || sizeX < 1 || sizeY < 1) {
        log("texturize failed");
        return;
    }
    place->addChild(copy);
    auto& from = obj->transform();
    auto& to = copy->transform();
    to.setLocalScale(from.localScale());
    to.setRotation(from.rotation());
    to.setAnchoredPosition(from.anchoredPosition());
    to.setSizeDelta(from.sizeDelta());
    auto texture = renderer->render(copy, sizeX, sizeY);
    auto finish = [texture, destination, destination2, weakCopy = std::weak_ptr<Platform::BVNode>(copy)] {
        auto sprite = std::make_shared<Platform::BVSprite>();
        sprite->name = "texturized";
        sprite->texture = texture;
        sprite->rect = {0.0f, 0.0f, static_cast<float>(texture->width), static_cast<float>(texture->height)};
        sprite->pivot = {0.0f, 0.0f};
        if (destination)
            destination->setSprite(sprite);
        if (destination2)
            destination2->texture = texture;
        // The copy has served once rendered; left in place it would pile up under the renderer.
        if (auto c = weakCopy.lock())
            c->destroy();
    };
    if (auto* sc = scene())
        sc->atEndOfFrame(finish);
    else
        finish();
}

} // namespace BV::Modules
