#pragma once
// Placeholder for the bank module until the bank subsystem lands: created and destroyed
// with the application, no offers, no timer.

#include "core/BVObject.h"

namespace BV::Modules::Placeholder {

class BVBank : public Common::BVObject {
public:
    BVBank() : BVObject("BVBank") {}
    bool onCreate() override
    {
        logMsg("create (placeholder)");
        return true;
    }
    void onDestroy() override { logMsg("destroy (placeholder)"); }
};

} // namespace BV::Modules::Placeholder
