#pragma once
// Canvas components: the canvas (scale factor, reference pixels per unit), its scaler to a
// reference resolution, the canvas group (opacity of a subtree) and the rectangular mask
// that clips and culls the graphics below it. Main thread only.

#include "platform/scene/BVComponent.h"
#include "platform/scene/BVGeometry.h"
#include "platform/scene/BVSceneStamp.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace BV::Platform {

class BVGraphic;

class BVCanvas : public BVComponent {
public:
    // ScreenOverlay: the canvas's subtree is drawn after, and hit before, everything else.
    enum class RenderMode { InTree, ScreenOverlay };
    BVCanvas() : BVComponent("BVCanvas") {}
    RenderMode renderMode() const { return m_renderMode; }
    void setRenderMode(RenderMode mode);
    float scaleFactor() const { return m_scaleFactor; }
    void setScaleFactor(float f) { m_scaleFactor = f; }
    float referencePixelsPerUnit() const { return m_referencePixelsPerUnit; }
    void setReferencePixelsPerUnit(float v) { m_referencePixelsPerUnit = v; }

private:
    RenderMode m_renderMode = RenderMode::InTree;
    float m_scaleFactor = 1.0f;
    float m_referencePixelsPerUnit = 100.0f;
};

// Scales the canvas on its node so that a reference resolution fits the screen: the width
// ratio and the height ratio mixed logarithmically by `match` (0 width, 1 height).
class BVCanvasScaler : public BVComponent {
public:
    BVCanvasScaler() : BVComponent("BVCanvasScaler") {}
    BVVector2 referenceResolution{2048.0f, 1152.0f};
    float match = 0.0f;
    // The scale factor for a screen of that many pixels; also applied to the canvas.
    float apply(float screenWidth, float screenHeight);
};

class BVCanvasGroup : public BVComponent {
public:
    BVCanvasGroup() : BVComponent("BVCanvasGroup") {}
    float alpha() const { return m_alpha; }
    void setAlpha(float a) { m_alpha = a; }
    bool interactable = true;
    bool blocksRaycasts = true;

private:
    float m_alpha = 1.0f;
};

// Clips its descendants to its node's world rectangle and reports each graphic below it
// entering (culled false) and leaving (culled true) that rectangle, in the culling phase.
class BVRectMask : public BVComponent {
public:
    BVRectMask() : BVComponent("BVRectMask") {}
    void sceneCull() override;
    BVRect clipRect() const;
    int32_t culledCount() const { return m_culledCount; }

private:
    int32_t m_culledCount = 0;
    // While no rectangle and nothing of the tree changed, every graphic is where the last
    // pass found it: a quiet frame does not walk the list below the mask.
    BVSceneStamp m_stamp;
};

} // namespace BV::Platform
