#pragma once
// BVVSlotLevels: the row of level indicators (seven by default) that shows the machine's
// current level, the level of the current coin. A rise plays the new indicator's "anim" on
// top of the others; a fall to level 1 walks down one indicator at a time with the level
// sound at each step. Bet changes and level settings follow the model without animation.
// The walk's delayed steps end with the view. Main thread only.

#include "ui/view/BVVObject.h"

#include "platform/engine/BVAnimator.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace BV::Game::Slots {

class BVMSlotModel;
class BVWSlot;

class BVVSlotLevels : public Views::BVVObject {
public:
    BVVSlotLevels() : BVVObject("BVVSlotLevels") {}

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

} // namespace BV::Game::Slots
