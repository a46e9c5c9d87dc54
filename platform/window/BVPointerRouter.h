#pragma once
// BVPointerRouter: turns one pointer (a mouse) into the scene's pointer events, as a touch
// would reach them: the topmost graphic under the pointer that takes raycasts picks the node
// (text that is empty or belongs to nothing a pointer acts on lets the touch through), and
// the handlers on the first node from there up that has any get down, up and click; a move
// past the drag threshold starts a drag on the first drag handler from the picked node up; a
// wheel turn is a short drag there. A move gives pointer exit and enter as the pointer leaves a
// handler's node for another, and a drag released over a handler's node drops there. A press on an input field gives it the focus. Positions
// are in root coordinates (UI units, y up). Every position seen is kept as the touch input's
// pointer, for what follows the mouse unpressed. Holds nodes weakly. Main thread only.

#include "platform/scene/BVControls.h"
#include "platform/scene/BVScene.h"

#include <memory>

namespace BV::Platform {

class BVPointerRouter {
public:
    explicit BVPointerRouter(BVScene& scene) : m_scene(scene) {}

    // Screen pixels per UI unit, for the drag threshold (which is in the screen's pixels; the
    // window's pixels are the screen's).
    void setPixelsPerUnit(float ppu) { m_pixelsPerUnit = ppu > 0.0f ? ppu : 1.0f; }

    void down(BVVector2 p, BVPointerEvent::Button button = BVPointerEvent::Button::Left);
    void move(BVVector2 p);
    void up(BVVector2 p, BVPointerEvent::Button button = BVPointerEvent::Button::Left);
    // `delta` in UI units the content should move (a wheel turned down moves it up).
    void wheel(BVVector2 p, BVVector2 delta);

    bool isPressed() const { return m_pressed.lock() != nullptr; }
    bool isDragging() const { return m_dragging; }
    // The node the pointer is over (the one that had the last pointer enter), or null.
    BVNodePtr hovered() const { return m_hovered.lock(); }

    // The node of the topmost raycast graphic under `p` that takes touches, or null.
    static BVNodePtr hit(const BVScene& scene, BVVector2 p);
    // The first node from `n` up that carries an enabled pointer handler, or null.
    static BVNodePtr handlerNode(const BVNodePtr& n);

private:
    void focus(const BVNodePtr& target);
    // Pointer exit on the node left, pointer enter on the one come to, then a move there.
    void hover(BVVector2 p);

    BVScene& m_scene;
    float m_pixelsPerUnit = 1.0f;
    std::weak_ptr<BVNode> m_pressed;
    std::weak_ptr<BVComponent> m_dragTarget;
    std::weak_ptr<BVNode> m_hovered;
    BVPointerEvent m_event;
    bool m_dragging = false;
};

} // namespace BV::Platform
