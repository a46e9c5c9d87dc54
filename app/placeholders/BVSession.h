#pragma once
// Placeholder for the server session until the session subsystem lands: it only takes part
// in the application's creation, update, stop and destruction. It never connects, and its
// timer is not started here (the real session starts it in its open and wake steps).

#include "core/BVObjectUpdate.h"

#include <cstdint>

namespace BV::Modules::Placeholder {

class BVSession : public Common::BVObjectUpdate {
public:
    BVSession() : BVObjectUpdate("BVSession") {}
    bool onCreate() override
    {
        logMsg("create (placeholder)");
        return true;
    }
    void onDestroy() override { logMsg("destroy (placeholder)"); }

    // The signed-in user's id; 0 before a logon (never signed in here).
    int32_t id() const { return m_user; }

    int32_t m_user = 0;
};

} // namespace BV::Modules::Placeholder
