#pragma once
// BVSceneStamp: what a layout or culling pass last saw of the scene: the tree generation
// (components, activity, sibling order) and the rectangle generation (every transform and
// scene size). While both are unchanged the pass would do exactly what it did last time, so
// a quiet frame skips it whatever the number of nodes below it.

#include "platform/scene/BVComponent.h"
#include "platform/scene/BVRectTransform.h"

#include <cstdint>

namespace BV::Platform {

struct BVSceneStamp {
    uint64_t tree = ~uint64_t{0};
    uint64_t rects = ~uint64_t{0};

    bool current() const
    {
        return tree == BVComponent::treeGeneration() && rects == BVRectTransform::generation();
    }
    // Taken after the pass, so that what the pass itself changed counts as seen.
    void take()
    {
        tree = BVComponent::treeGeneration();
        rects = BVRectTransform::generation();
    }
};

} // namespace BV::Platform
