#pragma once
// Handlers: an operation of a receiver that takes an event (BVAction) or any object (BVMethod).
//
// Two handlers compare equal exactly when they name the same member function of the same
// class, which is how a subscription is found again to remove it. The receiver itself is
// not part of the handler: callbacks keep it, weakly. A handler made from a free function
// or lambda needs no receiver and equals only its own copies.

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <typeinfo>

namespace BV::Common {

class BVObject;
class BVEvent;
using BVObjectPtr = std::shared_ptr<BVObject>;
using BVEventPtr = std::shared_ptr<BVEvent>;

// Whether `p` points at exactly a T. A template on T, so that the object's type is complete
// where it is used.
template <class T, class B>
bool isExactly(const B* p)
{
    return p && typeid(*p) == typeid(T);
}

template <class Arg>
class BVHandler {
public:
    using Invoke = std::function<void(BVObject* receiver, const Arg& arg)>;

    BVHandler() = default;

    template <class T>
    static BVHandler of(void (T::*member)(const Arg&))
    {
        static_assert(sizeof(member) <= 16, "member pointer too large");
        BVHandler h;
        h.m_needsReceiver = true;
        h.m_type = &typeid(T);
        std::memcpy(h.m_key.data(), &member, sizeof(member));
        h.m_invoke = [member](BVObject* receiver, const Arg& arg) {
            // The receiver is nearly always exactly a T: its type's name decides that without
            // the full cast, which every delivery of a busy event would pay.
            T* self = nullptr;
            if (isExactly<T>(receiver))
                self = static_cast<T*>(receiver);
            else
                self = dynamic_cast<T*>(receiver);
            if (self)
                (self->*member)(arg);
        };
        return h;
    }

    template <class F>
    static BVHandler fn(F&& f)
    {
        static std::atomic<uint64_t> s_next{0};
        BVHandler h;
        h.m_type = &typeid(F);
        uint64_t id = ++s_next;
        std::memcpy(h.m_key.data(), &id, sizeof(id));
        h.m_invoke = [f = std::forward<F>(f)](BVObject*, const Arg& arg) { f(arg); };
        return h;
    }

    explicit operator bool() const { return static_cast<bool>(m_invoke); }
    bool needsReceiver() const { return m_needsReceiver; }

    // Calls with the receiver; a member handler without a receiver is skipped.
    void operator()(BVObject* receiver, const Arg& arg) const
    {
        if (!m_invoke || (m_needsReceiver && !receiver))
            return;
        m_invoke(receiver, arg);
    }

    bool operator==(const BVHandler& o) const
    {
        if (!m_invoke || !o.m_invoke)
            return !m_invoke && !o.m_invoke;
        return *m_type == *o.m_type && m_key == o.m_key;
    }

private:
    Invoke m_invoke;
    const std::type_info* m_type = nullptr;
    std::array<unsigned char, 16> m_key{};
    bool m_needsReceiver = false;
};

using BVAction = BVHandler<BVEventPtr>;  // an event handler
using BVMethod = BVHandler<BVObjectPtr>; // an object handler

} // namespace BV::Common
