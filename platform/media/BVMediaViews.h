#pragma once
// Small engine components the media views stand on: a raw-image view that shows a picture
// as it is, an aspect-ratio fitter, and the scene camera that renders views into pictures.
// The headless camera has no rasterizer: what it renders is a blank picture of the asked
// size, and it records what it was asked to render. Main thread only.

#include "platform/image/BVTexture.h"
#include "platform/scene/BVComponent.h"
#include "platform/scene/BVNode.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace BV::Platform {

class BVRawImage : public BVComponent {
public:
    BVRawImage() : BVComponent("BVRawImage") {}
    std::shared_ptr<const BVTexture> texture;
    // The tint the picture is drawn with (alpha 0: not seen).
    float color[4] = {1.0f, 1.0f, 1.0f, 1.0f};
};

// Width over height. With `FitInParent`, while enabled, the node stretches over its parent and
// its offsets keep it the largest rectangle of that ratio inside it, centred; with `None` it
// only holds the ratio for whoever reads it.
class BVAspectRatioFitter : public BVComponent {
public:
    enum class Mode : int32_t { None = 0, FitInParent };
    BVAspectRatioFitter() : BVComponent("BVAspectRatioFitter") {}
    float aspectRatio = 1.0f;
    Mode mode = Mode::None;
    void sceneLayout() override;
};

struct BVVector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    bool operator==(const BVVector3&) const = default;
};

class BVSceneCamera : public BVComponent {
public:
    BVSceneCamera() : BVComponent("BVSceneCamera") {}

    // A 32-bit picture of width x height of what the camera sees of `root`.
    std::shared_ptr<BVTexture> render(const BVNodePtr& root, int32_t width, int32_t height);
    // Names of the nodes rendered so far, oldest first.
    const std::vector<std::string>& rendered() const { return m_rendered; }

private:
    std::vector<std::string> m_rendered;
};

} // namespace BV::Platform
