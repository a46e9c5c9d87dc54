#pragma once
// BVVMatch3Cell: one gem of a match-3 board on screen. It shows its colour and feature through
// its state animator and overlays, moves for swaps, falls and refills (the field drives these),
// plays its disappear animation and reports its own end through onDestroy before its node goes.
// The cell calls back into its field only through IBVVMatch3Field. Main thread only.

#include "platform/scene/BVGeometry.h"
#include "ui/view/BVVObject.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace BV::Platform {
class BVAnimator;
class BVImageGraphic;
} // namespace BV::Platform

namespace BV::Game::Match3 {

class IBVVMatch3Field;

class BVVMatch3Cell : public Views::BVVObject {
public:
    static constexpr float TIME_SWAP = 0.14f;
    // Seconds of the disappear clips of the cell template (a gem, a lightning, a chest).
    static constexpr float kDisappearTime = 0.3f;
    static constexpr float kChestOpenTime = 1.0f;

    BVVMatch3Cell() : BVVObject("BVVMatch3Cell") {}

    // ---- Set in the view template
    std::shared_ptr<Views::BVVObject> m_cursor;
    std::shared_ptr<Views::BVVObject> m_line;
    std::shared_ptr<Views::BVVObject> m_freezing; // optional
    // Null: the cell moves itself.
    std::shared_ptr<Views::BVVObject> m_obj;
    Callback onDestroy;

    void onAwake() override;
    void onStart() override;
    void sceneDestroy() override;

    // ---- Content and place
    Views::BVVObject* obj() { return m_obj ? m_obj.get() : this; }
    void setContent(int32_t color, int32_t feature);
    void setNext(int32_t color, int32_t feature, int32_t x, int32_t y);
    void setPosition(int32_t x, int32_t y);
    int32_t posX() const { return m_posX; }
    int32_t posY() const { return m_posY; }
    int32_t color() const { return m_color; }
    int32_t feature() const { return m_feature; }
    int32_t posNextX() const { return m_posNextX; }
    int32_t posNextY() const { return m_posNextY; }
    int32_t colorNext() const { return m_colorNext; }
    int32_t featureNext() const { return m_featureNext; }
    bool isFeature() const { return m_feature > 0; }
    bool isFeatureLine() const { return m_feature == 1 || m_feature == 2; }
    bool isFeatureBomb() const { return m_feature == 3; }
    bool isFeatureLightning() const { return m_feature == 4; }
    bool isFeatureChest() const { return m_feature == 5; }
    bool isFeatureFreezing() const { return m_feature == 6; }
    IBVVMatch3Field* field() const { return m_field; }
    void fieldSet(IBVVMatch3Field* field) { m_field = field; }

    // ---- Looks
    void normal();
    void select(bool isCursor);
    void glow();
    void featureShow();
    void resetGlow();
    void resetSelect();
    void resetBomb();
    void resetColor();
    void resetColorAndGlowAndSelect();
    void resetColorAndGlowAndSelectAndBomb();

    // ---- Ends
    void disappear();
    void disappear(float delay);
    void destroy();
    void destroyWithDelay(float delay);
    // The node is gone or going: the cell takes no part in the board any more.
    bool isGone() const;

    // ---- Input and moves
    void click();
    void scale(float x, float y, float duration, float delay, int32_t method);
    void move(float x, float y, float duration, float delay, int32_t method);
    void swapTo(int32_t x, int32_t y);
    void unswapTo(int32_t x, int32_t y);
    void scaleAnim(int32_t count);
    // Drops a pending move-end action (a swap's or a fall's), so that a later move of another
    // kind does not run it again.
    void moveEndClear();

    // ---- Places in the cells' container (its pivot is the centre of cell (0, 0))
    // A node's place: its pivot point from its parent's pivot point, whatever its anchors.
    static Platform::BVVector2 localOf(const Platform::BVNodePtr& n);
    static void localSet(const Platform::BVNodePtr& n, Platform::BVVector2 place);
    // Moves the node to a place over `duration` (its anchors stay).
    static void moveLocal(Views::BVVObject& v, Platform::BVVector2 place, float duration, float delay, int32_t method);

    std::string toString() const;

    const std::shared_ptr<Platform::BVAnimator>& animator() const { return m_animator; }

private:
    void setParam(const char* name, int32_t value);
    void resetParam(const char* name);
    void setShown(const std::shared_ptr<Views::BVVObject>& v, bool on);
    void playOn(const std::shared_ptr<Views::BVVObject>& v, const std::string& state);
    // The gem's picture for what the animator now holds.
    void look();
    void onClipEnd(const std::string& state);

    IBVVMatch3Field* m_field = nullptr;
    std::shared_ptr<Platform::BVAnimator> m_animator;
    std::shared_ptr<Platform::BVImageGraphic> m_image;
    std::shared_ptr<Platform::BVImageGraphic> m_bombImage;
    int32_t m_color = 0;
    int32_t m_feature = 0;
    int32_t m_posX = 0;
    int32_t m_posY = 0;
    int32_t m_posNextX = 0;
    int32_t m_posNextY = 0;
    int32_t m_colorNext = 0;
    int32_t m_featureNext = 0;
    bool m_destroyed = false;
};

} // namespace BV::Game::Match3
