#pragma once
// Walking the children of an answer node, shared by the request cache's reply handlers.

#include "core/BVData.h"

#include <cstdint>

namespace BV::Models {

// Calls `f(index, child)` for every child of `node`; nothing when there is no node.
template <class F>
void eachChild(const Common::BVDataPtr& node, F&& f)
{
    if (!node)
        return;
    for (int32_t i = 0; i < node->nodeCount(); ++i)
        if (auto child = node->node(i))
            f(i, child);
}

} // namespace BV::Models
