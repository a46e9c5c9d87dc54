#pragma once
// BVPeerPinger: the server's ping on a pack peer, as a deployed server sends it: every interval
// of real time, a "/lobby/ping" with a growing timer value to the client on the WebSocket.
// The client's session measures the time since the last ping on its own clock, which in tests
// is a manual one that runs ahead of real time: a frame moves it 16 to 20 ms after a real pause
// of 0.2 to 2 ms, so up to 80 times as fast. One second between pings is then at most 80 s of
// the client's clock, well below its two minutes without a ping, however fast the frames go.

#include "tests/support/BVPackPeer.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace BV::Test {

class BVPeerPinger {
public:
    static constexpr int64_t kIntervalMs = 1000;

    explicit BVPeerPinger(BVPackPeer& peer, int64_t intervalMs = kIntervalMs)
        : m_thread([this, &peer, intervalMs] {
              int64_t value = 0;
              std::unique_lock<std::mutex> lock(m_mutex);
              while (!m_cv.wait_for(lock, std::chrono::milliseconds(intervalMs), [this] { return m_stop; }))
                  if (peer.peer().wsCount() > 0)
                      peer.push("/lobby/ping", "<timer value=\"" + std::to_string(++value) + "\"/>");
          })
    {
    }
    ~BVPeerPinger()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_cv.notify_all();
        m_thread.join();
    }
    BVPeerPinger(const BVPeerPinger&) = delete;
    BVPeerPinger& operator=(const BVPeerPinger&) = delete;

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_stop = false;
    std::thread m_thread; // last: it reads the members above
};

} // namespace BV::Test
