#pragma once
// BVVSlotBigwin: the big-win show. On "/event/slot/anim/bigwin" it shows itself with the amount,
// plays its animator's "bigwin" state and the big-win sound, and when that state has played
// through hides itself and sends "/event/slot/anim/bigwin/end" (the pay lines and the passive
// display wait for it). Without an animator or that state the show ends at once, so nothing
// waits on a clip the template lacks. Main thread only.

#include "platform/engine/BVAnimator.h"
#include "platform/scene/BVGraphics.h"
#include "ui/view/BVVObject.h"

#include <cstdint>
#include <memory>
#include <string>

namespace BV::Game::Slots {

class BVWSlot;

class BVVSlotBigwin : public Views::BVVObject {
public:
    BVVSlotBigwin() : BVVObject("BVVSlotBigwin") {}

    static constexpr const char* stateBigwin = "bigwin";

    void onAnimBigwin(const Common::BVEventPtr& e);
    void onAnimEnd();
    bool isAnim() const { return m_isAnim; }

    std::shared_ptr<Platform::BVAnimator> m_animator;
    std::weak_ptr<BVWSlot> m_slot;
    std::shared_ptr<Platform::BVLabel> m_txtWin;
    bool m_isAnim = false;

protected:
    void onCreate() override;
    void onRetire() override;
    // The big-win sound and the amount's text, as each machine family has them.
    virtual void playSound();
    virtual std::string winText(int64_t win) const;
};

} // namespace BV::Game::Slots
