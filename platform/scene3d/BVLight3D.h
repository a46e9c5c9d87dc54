#pragma once
// BVLight3D: a light of the 3D world: directional (along its node's +z) or a point, with a
// colour and an intensity. Main thread only.

#include "platform/scene/BVComponent.h"
#include "platform/scene/BVGeometry.h"

namespace BV::Platform {

class BVLight3D : public BVComponent {
public:
    enum class Type : int32_t { Directional = 0, Point };
    BVLight3D() : BVComponent("BVLight3D") {}
    bool scenePerFrame() const override { return false; }

    Type type = Type::Directional;
    BVColor color{1.0f, 1.0f, 1.0f, 1.0f};
    float intensity = 1.0f;
    float range = 10.0f; // a point light's reach
};

} // namespace BV::Platform
