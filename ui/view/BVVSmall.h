#pragma once
// Small layout and display components: the two-page snapping pager, the progress bar, the
// text underline, the parent-height fitter, opacity helpers for any node, zebra row
// backgrounds and the window-resize callback type. Main thread only.

#include "ui/view/BVVObject.h"

#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVLayout.h"
#include "platform/scene/BVScrollView.h"

#include <functional>
#include <memory>

namespace BV::Views {

class Pager : public Platform::BVComponent {
public:
    Pager() : BVComponent("Pager") {}
    std::shared_ptr<Platform::BVScrollView> m_scroll; // the horizontal scroll view beside it
    float startPosition = 0.0f;
    void onBeginDrag();
    void onEndDrag();
    void onValueChange(Platform::BVVector2) {}
    // Binds the three handlers to the scroll view (the template's job).
    void bind();
    ~Pager() override;

private:
    int64_t m_keys[3] = {0, 0, 0};
};

class BVVProgerss : public Platform::BVComponent {
public:
    BVVProgerss() : BVComponent("BVVProgerss") {}
    std::shared_ptr<Platform::BVImageGraphic> m_progress;
    void setProgress(float progress);
};

class Underline : public Platform::BVComponent {
public:
    Underline() : BVComponent("Underline") {}
    int32_t underlineStart = 0;
    int32_t underlineEnd = 0;
    void sceneStart() override;
    void sceneUpdate() override;
    Platform::BVNodePtr line() const { return m_line; }

private:
    std::shared_ptr<Platform::BVLabel> m_text;
    Platform::BVNodePtr m_line;
    std::shared_ptr<Platform::BVImageGraphic> m_lineImage;
};

class BVVParrentSizeFitter : public BVVObject {
public:
    BVVParrentSizeFitter() : BVVObject("BVVParrentSizeFitter") {}
    std::shared_ptr<Platform::BVLayoutElement> m_layoutElement;
    void sceneUpdate() override;
};

struct BVVRectTransformAlphaExtension {
    static float setAlpha(const Platform::BVNodePtr& node, float alpha);
    static float setAlpha(const std::shared_ptr<Platform::BVGraphic>& graphic, float alpha);
    static float getAlpha(const Platform::BVNodePtr& node);
    static float getAlpha(const std::shared_ptr<Platform::BVGraphic>& graphic);
};

class BVVCellBack : public Platform::BVComponent {
public:
    BVVCellBack() : BVComponent("BVVCellBack") {}
    void sceneStart() override;
};

using OnWindowResize = std::function<void()>;

} // namespace BV::Views
