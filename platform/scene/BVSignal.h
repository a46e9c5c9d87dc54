#pragma once
// BVSignal: the listener list of a control's event (click, value changed). Listeners are
// called in the order added, on a copy of the list, so a listener may add or remove others.
// add() returns a key for remove(); main thread only.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace BV::Platform {

template <class... Args>
class BVSignal {
public:
    using Fn = std::function<void(Args...)>;
    int64_t add(Fn fn)
    {
        m_list.emplace_back(++m_next, std::move(fn));
        return m_next;
    }
    void remove(int64_t key) { std::erase_if(m_list, [key](const auto& e) { return e.first == key; }); }
    void clear() { m_list.clear(); }
    size_t size() const { return m_list.size(); }
    void operator()(Args... args) const
    {
        auto copy = m_list;
        for (auto& e : copy)
            e.second(args...);
    }

private:
    std::vector<std::pair<int64_t, Fn>> m_list;
    int64_t m_next = 0;
};

} // namespace BV::Platform
