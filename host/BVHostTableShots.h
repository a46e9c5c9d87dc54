#pragma once
// BVHostTableShots: the shots of a table during a bout. Once the host's run sits at a table with
// screenshots asked, it accepts the table's offer of a game (as the person would press its
// "Ok"), so a walked run goes on into a bout, and names a shot of the table every `everyMs`
// while the game screen is on top: DIR/BVSGame-bout-1.png, -2, ... Main thread only.

#include <cstdint>
#include <filesystem>

namespace BV::Platform {
class BVScene;
}

namespace BV::Host {

class BVHostTableShots {
public:
    BVHostTableShots(std::filesystem::path folder, int64_t everyMs) : m_folder(std::move(folder)), m_everyMs(everyMs) {}
    // Called each frame once the run sits at a table; `nowMs` a steady clock. The path of a shot
    // to take this frame, or empty.
    std::filesystem::path frame(Platform::BVScene& scene, int64_t nowMs, bool accept);

private:
    std::filesystem::path m_folder;
    int64_t m_everyMs;
    int64_t m_nextMs = -1;
    int32_t m_count = 0;
};

} // namespace BV::Host
