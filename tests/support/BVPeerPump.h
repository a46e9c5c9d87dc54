#pragma once
// Helpers for transport tests: step the client's frames (bus updates on the manual clock)
// until a condition holds, while the network works on its own threads; and a recorder of
// bus events.

#include "core/BVEvent.h"
#include "core/BVObject.h"
#include "tests/support/BVTestRuntime.h"

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace BV::Test {

// Steps frames until pred() holds or wallMs of real time pass waiting for the network.
template <class Pred>
bool pumpUntil(BVTestRuntime& rt, Pred pred, const std::function<void()>& frame = {}, int64_t wallMs = 5000)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(wallMs);
    for (;;) {
        rt.tick();
        if (frame)
            frame();
        if (pred())
            return true;
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

class BVPeerRecorder : public Common::BVObject {
public:
    BVPeerRecorder() : BVObject("BVPeerRecorder") {}
    void listen(const std::string& name) { eventSign(name, &BVPeerRecorder::on); }
    void on(const Common::BVEventPtr& e) { events.emplace_back(e->m_name, e->m_error); }
    size_t count(const std::string& name) const
    {
        size_t n = 0;
        for (const auto& e : events)
            n += e.first == name;
        return n;
    }
    std::vector<std::pair<std::string, int64_t>> events;
};

} // namespace BV::Test
