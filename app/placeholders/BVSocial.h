#pragma once
// Placeholder for social sign-in until its own issue lands: created, initialised and
// destroyed with the application; no social network is reachable.

#include "core/BVObject.h"

namespace BV::Modules::Placeholder {

class BVSocial : public Common::BVObject {
public:
    BVSocial() : BVObject("BVSocial") {}
    bool onCreate() override
    {
        logMsg("create (placeholder)");
        return true;
    }
    void onDestroy() override { logMsg("destroy (placeholder)"); }

    bool initSocial() { return true; }
};

} // namespace BV::Modules::Placeholder
