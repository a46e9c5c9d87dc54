/*
 * Sends the try event, then the result event, and reports success.
 */
#include "app/placeholders/BVAssetStorage.h"

namespace BV::Modules::Placeholder {

bool BVAssetStorage::init()
{
    eventSend(eventInitTry);
    eventSend(eventInit, self(), 0);
    return true;
}

} // namespace BV::Modules::Placeholder
