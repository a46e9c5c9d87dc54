#include "platform/scene/BVInput.h"

namespace BV::Platform {

void BVInput::beginFrame()
{
    m_down.clear();
    m_up.clear();
    for (const auto& c : m_queue) {
        if (c.down) {
            // A key already held (auto-repeat from the host) does not go down again.
            if (m_held.insert(c.key).second)
                m_down.insert(c.key);
        } else if (m_held.erase(c.key) > 0) {
            m_up.insert(c.key);
        }
    }
    m_queue.clear();
}

} // namespace BV::Platform
