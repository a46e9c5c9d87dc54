#pragma once
// Placeholder for usage tracking and support uploads until their own issue lands: no
// tracker or support address is known (they arrive with the locator answer), so nothing is
// posted and a log upload never answers, as with an unknown address.

#include "core/BVObject.h"

#include <string>

namespace BV::Modules::Placeholder {

class BVTracker : public Common::BVObject {
public:
    BVTracker() : BVObject("BVTracker") {}
    bool onCreate() override
    {
        logMsg("create (placeholder)");
        return true;
    }
    void onDestroy() override { logMsg("destroy (placeholder)"); }

    void trackInstall() {}
    void trackShutdown() {}
    void sendLogToSupport(const std::string& lines, const Common::BVCallbackPtr& callback)
    {
        logMsg("send log to support, sending " + lines + "...");
    }
};

} // namespace BV::Modules::Placeholder
