#pragma once
// BVVActiveObject: a table object that can be touched. It hit-tests its own rectangle, reports
// its touches to the table view that owns it (m_owner, not owned: the view outlives the objects
// on its table) and recognises a tap: an end within 999 ms and under 50 units on each axis of
// where the touch began.

#include "game/views/BVVGameObject.h"

#include <cstdint>
#include <optional>

namespace BV::Game {

class BVVGame;

class BVVActiveObject : public BVVGameObject {
public:
    static constexpr int64_t tapMaxMs = 999;
    static constexpr float tapMaxMove = 50.0f;

    explicit BVVActiveObject(const char* className = "BVVActiveObject") : BVVGameObject(className) {}

    bool hitTest(BVVPoint3 point) override;
    bool hitTestAux(BVVPoint3 point) override;
    void touchesBegan(Platform::BVVector2 point) override;
    void touchesMoved(Platform::BVVector2 point) override;
    void touchesEnded(Platform::BVVector2 point) override;
    void touchesCancelled(Platform::BVVector2 point) override;
    using BVVGameObject::touchesBegan;
    using BVVGameObject::touchesCancelled;
    using BVVGameObject::touchesEnded;
    using BVVGameObject::touchesMoved;

    // ---- Gesture hooks, in slot order; empty here
    virtual void restore() {}
    virtual void onTouch() {}
    virtual void swipeUp() {}
    virtual void swipeDown() {}
    virtual void swipeRight() {}
    virtual void swipeLeft() {}
    virtual void click() {}

    // The scale from reference units to the scene's units: the canvas's factor above this node.
    float uiScale() const;

    BVVGame* m_owner = nullptr;
    int32_t m_index = 0;
    bool m_active = true;
    int64_t m_now = 0;
    Platform::BVVector2 m_lastTouch{};

protected:
    bool hitLocal(Platform::BVVector2 scenePoint) const;
    // A scene point in the node's local space (that of its localRect); none for a node scaled to nothing.
    std::optional<Platform::BVVector2> localPoint(Platform::BVVector2 scenePoint) const;
};

} // namespace BV::Game
