#pragma once
// BVVLayoutScaling: what layouts need of the root view to scale the interface: the root's
// reference size (taken from its canvas scaler at start), that scaler and the cutout insets. One per client,
// in its runtime; the root fills it, layouts read it.

#include "platform/scene/BVCanvas.h"

#include <memory>

namespace BV::Views {

struct BVVLayoutScaling {
    float m_widthReferenceDefault = 0.0f;
    float m_heightReferenceDefault = 0.0f;
    std::weak_ptr<Platform::BVCanvasScaler> m_scaler;
    // The screen's display cutout insets; above 10 the layouts choose their alternative bars.
    float m_cutoutHorizontal = 0.0f;
    float m_cutoutVertical = 0.0f;

    // This client's record (made empty on first use).
    static std::shared_ptr<BVVLayoutScaling> current();
};

} // namespace BV::Views
