#pragma once
// BVVSlotLevels: the row of level indicators (seven by default) that shows the machine's
// current level, the level of the current coin. A rise plays the new indicator's "anim" on
// top of the others; a fall to level 1 walks down one indicator at a time with the level
// sound at each step. Bet changes and level settings follow the model without animation.
// The walk's delayed steps end with the view. Main thread only.

#include "ui/view/BVVObject.h"

#include "platform/engine/BVAnimator.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVNode.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace BV::Game::Slots {

class BVMSlotModel;
class BVWSlot;

class BVVSlotLevels : public Views::BVVObject {
public:
    BVVSlotLevels() : BVVObject("BVVSlotLevels") {}

    // A row of `count` indicators under `parent`, each a lamp with the five states; the machine
    // places the node.
    static Platform::BVNodePtr build(const Platform::BVNodePtr& parent, const std::string& name, int32_t count = 7);

    void setLevel(int32_t num, bool anim);
    void animLevelToFirst();
    int32_t levelCurrent() const { return m_level; }

    std::shared_ptr<BVMSlotModel> m_model;
    int32_t m_levels = 7;
    int32_t m_level = 0;
    std::weak_ptr<BVWSlot> m_slot;
    // Indicator i plays on entry i - 1.
    std::vector<std::shared_ptr<Platform::BVAnimator>> m_animators;

protected:
    void onCreate() override;
    void onRetire() override;

private:
    std::shared_ptr<Platform::BVAnimator> usable(int32_t i) const;
    void onLevelAnim(const Common::BVEventPtr& e);
    void onLevelFollow(const Common::BVEventPtr& e);
    std::shared_ptr<bool> m_calls = std::make_shared<bool>(true);
};

// One indicator's look, from its animator's state: lit on the current level, dimmer below it,
// dark above it, and rising to lit while it plays a step up or the walk's step.
class BVVSlotLevelLamp : public Platform::BVComponent {
public:
    BVVSlotLevelLamp() : BVComponent("BVVSlotLevelLamp") {}
    static constexpr float clipSeconds = 0.4f;

    std::shared_ptr<Platform::BVImageGraphic> m_image;
    std::shared_ptr<Platform::BVAnimator> m_animator;

    void sceneAwake() override;
    void sceneLateUpdate() override;
};

} // namespace BV::Game::Slots
