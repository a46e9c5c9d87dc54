/*
 * Keeps the cache's timer running from onCreate() until onDestroy(), which stops it before
 * logging.
 */
#include "app/placeholders/BVStorage.h"

namespace BV::Modules::Placeholder {

bool BVStorage::onCreate()
{
    logMsg("create... (placeholder)");
    start(100, 50);
    logMsg("create ok");
    return true;
}

void BVStorage::onDestroy()
{
    stop();
    logMsg("destroy (placeholder)");
}

} // namespace BV::Modules::Placeholder
