#pragma once
// Shadow and outline effects of a graphic on the same node: a copy of it in the effect colour
// offset by the distance (a shadow), or around it at that distance (an outline). Switched by
// enabling the component. The two are separate kinds, so a lookup of one never finds the
// other. Main thread only.

#include "platform/scene/BVComponent.h"
#include "platform/scene/BVGeometry.h"

namespace BV::Platform {

class BVGraphicEffect : public BVComponent {
public:
    explicit BVGraphicEffect(std::string typeName) : BVComponent(std::move(typeName)) {}
    bool scenePerFrame() const override { return false; }

    BVColor effectColor{0.0f, 0.0f, 0.0f, 0.5f};
    BVVector2 effectDistance{1.0f, -1.0f};
    bool useGraphicAlpha = true;
};

class BVShadow : public BVGraphicEffect {
public:
    BVShadow() : BVGraphicEffect("BVShadow") {}
};

class BVOutline : public BVGraphicEffect {
public:
    BVOutline() : BVGraphicEffect("BVOutline") {}
};

} // namespace BV::Platform
