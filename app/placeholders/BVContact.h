#pragma once
// Placeholder for the contact list until the chat and contacts subsystem lands: offline,
// no user; it remembers which user the application reopened it for, and loads nothing.

#include "core/BVObjectUpdate.h"

#include <cstdint>

namespace BV::Modules::Placeholder {

class BVContact : public Common::BVObjectUpdate {
public:
    BVContact() : BVObjectUpdate("BVContact") {}

    bool reopen(int32_t uid, bool online1)
    {
        m_uid = uid;
        m_online = online1;
        return true;
    }
    bool info() { return false; }
    bool close()
    {
        m_uid = 0;
        m_online = false;
        return true;
    }
    bool onCreate() override
    {
        logMsg("create (placeholder)");
        return true;
    }
    void onDestroy() override
    {
        close();
        logMsg("destroy (placeholder)");
    }

    int32_t m_uid = 0;
    bool m_online = false;
};

} // namespace BV::Modules::Placeholder
