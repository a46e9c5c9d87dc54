#pragma once
// BVEvent: one event of the bus: name, 64-bit error code (0 = success), sender, data, info.
// Made only through the bvEvent factories. Handlers read the fields directly.

#include "core/BVObject.h"

#include <cstdint>
#include <memory>
#include <string>

namespace BV::Common {

class BVEvent : public BVObject {
    struct Tag {};

public:
    explicit BVEvent(Tag) : BVObject("BVEvent") {}

    static BVEventPtr bvEvent(const std::string& name, int64_t error = 0, const BVObjectPtr& sender = nullptr,
                              const BVObjectPtr& data = nullptr, const BVObjectPtr& info = nullptr);

    bool isOk() const { return m_error == 0; }
    bool isError() const { return m_error != 0; }
    bool isDelay() const { return m_delay; }

    // Typed view of the payload; null when absent or of another type.
    template <class T>
    std::shared_ptr<T> dataAs() const { return std::dynamic_pointer_cast<T>(m_data); }
    template <class T>
    std::shared_ptr<T> infoAs() const { return std::dynamic_pointer_cast<T>(m_info); }
    template <class T>
    std::shared_ptr<T> senderAs() const { return std::dynamic_pointer_cast<T>(m_sender.lock()); }

    std::string m_name;
    int64_t m_error = 0;
    // Weak: an event kept by a schedule must not keep its owner alive.
    std::weak_ptr<BVObject> m_sender;
    BVObjectPtr m_data;
    BVObjectPtr m_info;
    bool m_delay = false;
};

} // namespace BV::Common
