#pragma once
// Placeholder for the asset-bundle storage until the views and media subsystem lands: no
// asset list and no bundle addresses, so init() reports success at once. Its timer runs as
// the real storage's does (the application starts it) with nothing to do.

#include "core/BVObjectUpdate.h"

namespace BV::Modules::Placeholder {

class BVAssetStorage : public Common::BVObjectUpdate {
public:
    static constexpr const char* eventInitTry = "event/assetstorage/init/try";
    static constexpr const char* eventInit = "event/assetstorage/init";

    BVAssetStorage() : BVObjectUpdate("BVAssetStorage") {}
    bool onCreate() override
    {
        logMsg("create (placeholder)");
        return true;
    }
    void onDestroy() override { logMsg("destroy (placeholder)"); }

    virtual bool init();
    bool isDlc() const { return false; }
};

} // namespace BV::Modules::Placeholder
