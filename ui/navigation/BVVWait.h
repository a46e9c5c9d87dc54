#pragma once
// BVVWait: the in-place wait view that a layout shows over its screen's content while the
// screen's data loads; it shows the localized text of its caption key, refreshed twice a
// second. Main thread only.

#include "ui/view/BVVObject.h"

#include "platform/scene/BVGraphics.h"
#include "ui/view/BVVSmall.h"

#include <cstdint>
#include <memory>
#include <string>

namespace BV::Views {

class BVVWait : public BVVObject {
public:
    BVVWait() : BVVObject("BVVWait") {}

    std::string m_label;
    std::shared_ptr<Platform::BVLabel> errorText, percentText;
    std::shared_ptr<BVVProgerss> m_progressLoading;
    Platform::BVNodePtr m_progressUnpacking;
    int64_t lastTime = 0;

    void onStart() override;
    void sceneUpdate() override;

private:
    bool m_refreshed = false;
};

} // namespace BV::Views
