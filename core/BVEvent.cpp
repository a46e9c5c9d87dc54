/*
 * Builds an event and fills its fields; m_delay keeps its default, false.
 */
#include "core/BVEvent.h"

namespace BV::Common {

BVEventPtr BVEvent::bvEvent(const std::string& name, int64_t error, const BVObjectPtr& sender,
                            const BVObjectPtr& data, const BVObjectPtr& info)
{
    auto e = std::make_shared<BVEvent>(Tag{});
    e->m_name = name;
    e->m_error = error;
    // Stored weakly: this does not keep the sender alive.
    e->m_sender = sender;
    e->m_data = data;
    e->m_info = info;
    return e;
}

} // namespace BV::Common
