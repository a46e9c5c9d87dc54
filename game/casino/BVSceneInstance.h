#pragma once
// The one manager of a kind in a client's table scene (its cameras, its sounds, its debug
// holder): kept in the client's runtime, not in a process-wide static, and held weakly, so a
// manager that is gone with its scene is not reached. A later manager replaces the earlier.

#include "core/BVRuntime.h"

#include <memory>

namespace BV::Game::Casino {

template <class T>
class BVSceneInstance {
public:
    static std::shared_ptr<T> get()
    {
        auto s = Common::BVRuntime::current().slot<Slot>();
        return s ? s->instance.lock() : nullptr;
    }
    static void set(const std::shared_ptr<T>& instance)
    {
        Common::BVRuntime::current().slotOr<Slot>([] { return std::make_shared<Slot>(); })->instance = instance;
    }

private:
    struct Slot {
        std::weak_ptr<T> instance;
    };
};

} // namespace BV::Game::Casino
