#pragma once
// BVVLobbyTiming: the engine timing a table takes over from the lobby. The lobby's values are
// read once, at the first take-over since the last give-back (a second take-over would read the
// table's own), and given back exactly as they were, the frame rate's "no target" of -1 included.

#include <cstdint>

namespace BV::Game {

class BVVLobbyTiming {
public:
    // What a give-back puts back: the frame rate alone, or the game clock's scale and step too.
    enum class Keep { FrameRate, FrameRateAndClock };

    struct Timing {
        float timeScale = 1.0f;
        float fixedDeltaTime = 0.02f;
        int32_t targetFrameRate = -1;
    };

    explicit BVVLobbyTiming(Keep keep) : m_keep(keep) {}

    // The lobby's timing, read now when nothing is kept yet.
    const Timing& take();
    // Puts back what `Keep` names (nothing when nothing was taken) and forgets it.
    void giveBack();
    bool taken() const { return m_taken; }
    const Timing& lobby() const { return m_lobby; }

private:
    Keep m_keep;
    Timing m_lobby;
    bool m_taken = false;
};

} // namespace BV::Game
