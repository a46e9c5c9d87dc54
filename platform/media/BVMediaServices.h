#pragma once
// The client's camera and gallery services (a slot of its runtime). Until the host or a test
// installs others, a client has a recording camera service without cameras and a recording
// gallery. Main thread only.

#include <memory>

namespace BV::Platform {

class BVCameraService;
class BVGalleryService;

struct BVMediaServices {
    std::shared_ptr<BVCameraService> camera;
    std::shared_ptr<BVGalleryService> gallery;

    // The calling client's services (made on first use).
    static BVMediaServices& current();
};

} // namespace BV::Platform
