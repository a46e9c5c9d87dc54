#pragma once
// BVApplicationUpdator: the screen watcher. Every update it compares the root view's device
// class, screen class, orientation, scale and logical size with what it saw last; after a
// change it schedules "/event/application/screen" once, 750 ms after the last change it
// saw, so screens re-lay themselves out once per burst. Owned by the application; its
// schedule goes with it. Main thread only.

#include "app/BVVRoot.h"

#include "core/BVObjectUpdate.h"

namespace BV::Modules {

class BVApplicationUpdator : public Common::BVObjectUpdate {
public:
    static constexpr int64_t screenEventDelay = 750;

    BVApplicationUpdator() : BVObjectUpdate("BVApplicationUpdator") {}

    bool onCreate() override;
    bool onStart() override { return true; }
    void onUpdate(int64_t now) override;
    void onScreen(const Common::BVEventPtr& e);

    BVVRoot::BVTType m_type = BVVRoot::BVTTypeUnknown;
    BVVRoot::BVTScreen m_screen = BVVRoot::BVTScreenUnknown;
    BVVRoot::BVTOrientation m_orientation = BVVRoot::BVTOrientationUnknown;
    float m_scale = 1.0f;
    float m_width = 0.0f;
    float m_height = 0.0f;
};

} // namespace BV::Modules
