#pragma once
// Layout: a layout element's minimum and preferred sizes, and the groups that stack their
// active children vertically or horizontally in the layout phase (after the tweens, before
// culling), sizing their own node to fit when asked.

#include "platform/scene/BVComponent.h"
#include "platform/scene/BVGeometry.h"
#include "platform/scene/BVSceneStamp.h"

#include <cstdint>

namespace BV::Platform {

class BVLayoutElement : public BVComponent {
public:
    BVLayoutElement() : BVComponent("BVLayoutElement") {}
    float minWidth = -1.0f;  // below 0: not set
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
};

class BVLayoutGroup : public BVComponent {
public:
    enum class Axis : int32_t { Vertical = 0, Horizontal };
    BVLayoutGroup() : BVComponent("BVLayoutGroup") {}
    explicit BVLayoutGroup(Axis a) : BVComponent("BVLayoutGroup"), axis(a) {}
    Axis axis = Axis::Vertical;
    float spacing = 0.0f;
    float padding[4] = {0.0f, 0.0f, 0.0f, 0.0f}; // left, bottom, right, top
    // The group's node takes the stacked size along the axis (a content size fitter).
    bool fitContent = true;
    void sceneLayout() override;

private:
    // A frame in which nothing the stacking reads changed skips it (a list of 10,000 rows
    // is not stacked again every frame). Children with layout elements are read each time.
    struct Seen {
        Axis axis;
        float spacing;
        float padding[4];
        bool fitContent;
        bool operator==(const Seen&) const = default;
    };
    BVSceneStamp m_stamp;
    Seen m_seen{};
    bool m_elements = true;
};

// Places its active children in cells of one size, left to right and then down from the top,
// `columns` a row (0: as many as the node's width holds). With fitContent the node takes the
// height of its rows.
class BVGridLayoutGroup : public BVComponent {
public:
    BVGridLayoutGroup() : BVComponent("BVGridLayoutGroup") {}
    BVVector2 cellSize{100.0f, 100.0f};
    BVVector2 spacing{0.0f, 0.0f};
    float padding[4] = {0.0f, 0.0f, 0.0f, 0.0f}; // left, bottom, right, top
    int32_t columns = 0;
    bool fitContent = true;
    // Columns the current width gives (at least 1).
    int32_t columnCount() const;
    void sceneLayout() override;

private:
    struct Seen {
        BVVector2 cellSize;
        BVVector2 spacing;
        float padding[4];
        int32_t columns;
        bool fitContent;
        bool operator==(const Seen&) const = default;
    };
    BVSceneStamp m_stamp;
    Seen m_seen{};
};

} // namespace BV::Platform
