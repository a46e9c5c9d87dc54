#pragma once
// BVRoutine: a routine that waits a frame or some seconds of the scaled game clock between its
// steps, written as a coroutine: `co_yield BVWait::frame();`, `co_yield BVWait::seconds(0.5f);`.
// BVEngineTime starts it (it runs to its first wait at once) and resumes it; the routine is
// destroyed unresumed once its owner is gone or it is stopped, so its body never runs for a dead
// owner. Main thread only.

#include <coroutine>
#include <cstdint>
#include <utility>

namespace BV::Platform {

struct BVWait {
    enum class Kind : int32_t { Frame = 0, Seconds };
    Kind kind = Kind::Frame;
    double duration = 0.0; // seconds
    static BVWait frame() { return {Kind::Frame, 0.0}; }
    static BVWait seconds(double s) { return {Kind::Seconds, s}; }
};

class BVRoutine {
public:
    struct promise_type {
        BVWait wait;
        bool failed = false;
        BVRoutine get_return_object() { return BVRoutine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(BVWait w) noexcept
        {
            wait = w;
            return {};
        }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { failed = true; }
    };
    using Handle = std::coroutine_handle<promise_type>;

    BVRoutine() = default;
    explicit BVRoutine(Handle h) : m_handle(h) {}
    BVRoutine(BVRoutine&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
    BVRoutine& operator=(BVRoutine&& o) noexcept
    {
        if (this != &o) {
            reset();
            m_handle = std::exchange(o.m_handle, {});
        }
        return *this;
    }
    BVRoutine(const BVRoutine&) = delete;
    BVRoutine& operator=(const BVRoutine&) = delete;
    ~BVRoutine() { reset(); }

    bool valid() const { return static_cast<bool>(m_handle); }
    bool done() const { return !m_handle || m_handle.done(); }
    // Runs to the next wait or the end; false once finished (or when it threw).
    bool resume()
    {
        if (done())
            return false;
        m_handle.resume();
        return !m_handle.done() && !m_handle.promise().failed;
    }
    bool failed() const { return m_handle && m_handle.promise().failed; }
    BVWait wait() const { return m_handle ? m_handle.promise().wait : BVWait{}; }
    void reset()
    {
        if (m_handle)
            m_handle.destroy();
        m_handle = {};
    }

private:
    Handle m_handle;
};

} // namespace BV::Platform
