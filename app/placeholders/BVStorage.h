#pragma once
// Placeholder for the request cache until the data model subsystem lands: it is created,
// runs its own timer (100 ms after 50 ms, as the real cache does) with nothing to send, and
// is destroyed.

#include "core/BVObjectUpdate.h"

namespace BV::Modules::Placeholder {

class BVStorage : public Common::BVObjectUpdate {
public:
    BVStorage() : BVObjectUpdate("BVStorage") {}

    bool onCreate() override;
    void onDestroy() override;
};

} // namespace BV::Modules::Placeholder
