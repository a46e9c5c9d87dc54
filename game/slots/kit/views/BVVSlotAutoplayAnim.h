#pragma once
// BVVSlotAutoplayAnim: the glow on the autoplay toggle: it pulses while the toggle is on and is
// fully transparent at once when it goes off. Main thread only.

#include "game/casino/BVAnimColor.h"
#include "platform/scene/BVControls.h"

#include <memory>

namespace BV::Game::Slots {

class BVVSlotAutoplayAnim : public Casino::BVBacklight {
public:
    BVVSlotAutoplayAnim() = default;

    void initBackLight() override;
    void sceneUpdate() override;
    bool scenePerFrame() const override { return true; }

    std::weak_ptr<Platform::BVToggle> m_toggle;
    bool m_isAnim = false;
};

} // namespace BV::Game::Slots
