#pragma once
// Screen transitions: a component on a layout's view that the navigator steps every update
// for one push or back step. The moving kinds slide the layout's main content place (and its
// background) by one width of the parent linearly; BVVAnimNoAnim only lets its time run.

#include "platform/scene/BVComponent.h"
#include "platform/scene/BVGeometry.h"

#include <functional>
#include <memory>

namespace BV::Views {

class BVVLayout;

class BVVAnimBase : public Platform::BVComponent {
public:
    using OnAnimFin = std::function<void(int)>;
    explicit BVVAnimBase(const char* name = "BVVAnimBase") : BVComponent(name) {}

    float curTime = 0.0f;
    float length = 1.0f;
    OnAnimFin onAnimFin;

    void bvStart();
    void bvStop() { onBvStop(); }
    // True once the progress reaches 1.
    bool bvUpdate(float dt);

    virtual void onBvStart() {}
    virtual void onBvStop() {}
    virtual void onBvUpdate(float) {}

protected:
    std::shared_ptr<BVVLayout> m_layout;
};

class BVVAnimNoAnim : public BVVAnimBase {
public:
    BVVAnimNoAnim() : BVVAnimBase("BVVAnimNoAnim") {}
};

// The moving kinds: `from` and `to` are the x of the start and end in widths (-1, 0, 1).
class BVVAnimMove : public BVVAnimBase {
public:
    BVVAnimMove(const char* name, float from, float to) : BVVAnimBase(name), m_from(from), m_to(to) {}
    void onBvStart() override;
    void onBvUpdate(float t) override;
    void onBvStop() override;

    Platform::BVVector2 startPosition, endPosition, startBGPosition, endBGPosition;

private:
    void place(float t);
    float m_from, m_to;
};

struct BVVAnimFromRightToCenter : BVVAnimMove {
    BVVAnimFromRightToCenter() : BVVAnimMove("BVVAnimFromRightToCenter", 1.0f, 0.0f) {}
};
struct BVVAnimFromCenterToRight : BVVAnimMove {
    BVVAnimFromCenterToRight() : BVVAnimMove("BVVAnimFromCenterToRight", 0.0f, 1.0f) {}
};
struct BVVAnimFromLeftToCenter : BVVAnimMove {
    BVVAnimFromLeftToCenter() : BVVAnimMove("BVVAnimFromLeftToCenter", -1.0f, 0.0f) {}
};
struct BVVAnimFromCenterToLeft : BVVAnimMove {
    BVVAnimFromCenterToLeft() : BVVAnimMove("BVVAnimFromCenterToLeft", 0.0f, -1.0f) {}
};

enum class BVVAnimKind { NoAnim, FromRightToCenter, FromCenterToRight, FromLeftToCenter, FromCenterToLeft };

} // namespace BV::Views
