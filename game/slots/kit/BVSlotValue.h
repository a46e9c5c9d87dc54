#pragma once
// The boxed values that ride on slot events: an int, a long, a bool or a text as the event's
// data object, and the readers that take them back (a default for anything else).

#include "core/BVObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace BV::Game::Slots {

template <class T>
class BVSlotValue : public Common::BVObject {
public:
    explicit BVSlotValue(T value) : BVObject("BVSlotValue"), m_value(std::move(value)) {}
    T m_value;
};

using BVSlotInt = BVSlotValue<int32_t>;
using BVSlotLong = BVSlotValue<int64_t>;
using BVSlotBool = BVSlotValue<bool>;
using BVSlotText = BVSlotValue<std::string>;

template <class T>
std::shared_ptr<BVSlotValue<T>> slotBox(T value)
{
    return std::make_shared<BVSlotValue<T>>(std::move(value));
}

// The value an event's data carries, or `otherwise` when it carries none of that kind.
template <class T>
T slotUnbox(const Common::BVObjectPtr& data, T otherwise = T{})
{
    if (auto v = std::dynamic_pointer_cast<BVSlotValue<T>>(data))
        return v->m_value;
    return otherwise;
}

} // namespace BV::Game::Slots
