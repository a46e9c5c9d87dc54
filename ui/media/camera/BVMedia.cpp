/*
 * Runs the photo flow as stateless functions that report over the client's bus. The gallery path
 * turns sleep off, waits for the picker's answer, and ends in imageUploaded or Close, which both
 * turn sleep on again after sending their event. The sleep switch and console are hooks in a
 * runtime slot, and an unset hook is skipped.
 */
#include "ui/media/camera/BVMedia.h"

#include "ui/modals/BVVModalManager.h"

#include "platform/media/BVCamera.h"
#include "platform/media/BVMediaServices.h"

#include "core/BVEventManager.h"
#include "core/BVRuntime.h"

namespace BV::Views {

BVMediaHost& BVMediaHost::current()
{
    return *Common::BVRuntime::current().slotOr<BVMediaHost>([] { return std::make_shared<BVMediaHost>(); });
}

void BVMedia::send(const char* name, const Common::BVObjectPtr& data)
{
    // Without a bus the event is dropped.
    if (auto* bus = Common::BVEventManager::manager())
        bus->eventSend(nullptr, name, data, 0);
}

void BVMedia::console(const std::string& text)
{
    if (auto& c = BVMediaHost::current().console)
        c(text);
}

void BVMedia::sleepEnabled(bool enabled)
{
    if (auto& s = BVMediaHost::current().sleepEnabled)
        s(enabled);
}

std::vector<std::string> BVMedia::galleryTypes()
{
    return {"image/png", "image/jpeg"};
}

void BVMedia::takePhoto()
{
    send(eventCameraOpen, nullptr);
    if (auto manager = BVVModalManager::manager())
        manager->modalShow("BVVModalCamera", nullptr, true);
}

// Both arguments are ignored; the size limit is always 1024.
void BVMedia::uploadPhoto(const Common::BVEventPtr&, int32_t)
{
    PickImage(kGalleryMaxSize);
}

void BVMedia::PickImage(int32_t maxSize)
{
    // Must come before the picker opens. Each way out of the callback passes through a call that
    // turns sleep on again.
    sleepEnabled(false);
    auto gallery = Platform::BVMediaServices::current().gallery;
    if (!gallery) {
        Close();
        return;
    }
    // The callback holds the service weakly, so a pending pick does not keep it alive; if it is
    // gone by then, the flow closes.
    std::weak_ptr<Platform::BVGalleryService> weak = gallery;
    std::string permission = gallery->pickImage(kGalleryTitle, galleryTypes(), [weak, maxSize](std::optional<std::string> path) {
        console("Image path: " + path.value_or(""));
        auto g = weak.lock();
        // A missing or empty path counts as no choice and closes the flow.
        if (!path || path->empty() || !g) {
            Close();
            return;
        }
        auto picture = g->loadImage(*path, maxSize);
        if (!picture) {
            console("Couldn't load texture from " + *path);
            Close();
            return;
        }
        imageUploaded(std::make_shared<Platform::BVTexture>(std::move(*picture)));
    });
    console("Permission result: " + permission);
}

void BVMedia::WriteResult(const std::vector<std::string>& paths)
{
    if (paths.empty())
        return;
    // The URL form is only for the console text; loading takes the plain path. Only the first path
    // is used.
    std::string url = "file://" + paths.front();
    auto gallery = Platform::BVMediaServices::current().gallery;
    auto picture = gallery ? gallery->loadImage(paths.front(), 0) : std::nullopt;
    if (!picture) {
        console("Couldn't load texture from " + url);
        Close();
        return;
    }
    imageUploaded(std::make_shared<Platform::BVTexture>(std::move(*picture)));
}

void BVMedia::imageUploaded(std::shared_ptr<const Platform::BVTexture> texture)
{
    send(eventCameraTake, std::make_shared<BVMediaPicture>(std::move(texture)));
    sleepEnabled(true);
}

// A null sprite still sends the take event, with a picture whose texture is null, so listeners
// must test it.
void BVMedia::imageUploaded(const Platform::BVSpritePtr& sprite)
{
    imageUploaded(sprite ? sprite->texture : nullptr);
}

void BVMedia::Close()
{
    send(eventCameraClose, nullptr);
    sleepEnabled(true);
}

} // namespace BV::Views
