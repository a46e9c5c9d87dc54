#pragma once
// Placeholder for the news feed until the bank and news subsystem lands: created and
// destroyed with the application, an empty news table, no timer.

#include "core/BVObject.h"

namespace BV::Modules::Placeholder {

class BVNews : public Common::BVObject {
public:
    BVNews() : BVObject("BVNews") {}
    bool onCreate() override
    {
        logMsg("create (placeholder)");
        return true;
    }
    void onDestroy() override { logMsg("destroy (placeholder)"); }
};

} // namespace BV::Modules::Placeholder
