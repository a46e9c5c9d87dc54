#include "core/BVPath.h"

namespace BV::Common {

BVStatePtr BVPath::stateTo(const BVStatePtr& from) const
{
    for (const auto& [start, target] : m_statesLibrary)
        if (start == from)
            return target;
    return nullptr;
}

} // namespace BV::Common
