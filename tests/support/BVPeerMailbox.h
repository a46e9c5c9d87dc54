#pragma once
// BVPeerMailbox: hands values from a network thread to the test thread, with a bounded wait.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>

namespace BV::Test {

template <class T>
class BVPeerMailbox {
public:
    void push(T value)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_items.push_back(std::move(value));
        }
        m_cv.notify_all();
    }

    // The next value, or nothing when none arrived within timeoutMs.
    std::optional<T> pop(int64_t timeoutMs = 5000)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (!m_cv.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return !m_items.empty(); }))
            return std::nullopt;
        T v = std::move(m_items.front());
        m_items.pop_front();
        return v;
    }

    size_t size() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_items.size();
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_cv;
    std::deque<T> m_items;
};

} // namespace BV::Test
