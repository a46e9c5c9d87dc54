/*
 * Looks up the current runtime's camera and gallery services, filling an empty slot with recording
 * ones, so later callers get the same set.
 */
#include "platform/media/BVMediaServices.h"

#include "platform/media/BVCamera.h"

#include "core/BVRuntime.h"

namespace BV::Platform {

BVMediaServices& BVMediaServices::current()
{
    auto s = Common::BVRuntime::current().slotOr<BVMediaServices>([] {
        auto m = std::make_shared<BVMediaServices>();
        m->camera = std::make_shared<BVRecordingCamera>();
        m->gallery = std::make_shared<BVRecordingGallery>();
        return m;
    });
    return *s;
}

} // namespace BV::Platform
