#pragma once
// BVGameCommandChain: the fail-over chain of a client-ruled table. When the seat responsible
// for a step (the shuffle, a round or game end, a player's drop) does not act, the next seats
// act in turn: armed with vote(), place p runs the reaction (p - 1) x 2 s after the first
// delivery, unless a saved game state or the game itself closes the chain first; it closes by
// itself when its list runs out. Its timer is a schedule of the client's bus. Main thread.

#include "core/BVObject.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace BV::Game {

class BVGameCommandChain : public Common::BVObject {
public:
    static constexpr int64_t kStepMs = 2000;

    explicit BVGameCommandChain(int32_t pid);
    ~BVGameCommandChain() override;

    std::string subject;
    std::function<void()> reaction;
    int32_t place = 0;
    std::vector<int32_t> m_responsibles;

    // Arms the chain with places 0 to 6 (seven deliveries, the first at the bus's next update).
    // Arming it again while it counts restarts the list and keeps the two-second rhythm.
    void vote();
    void voteWithResponsibles(const std::vector<int32_t>& responsibles);
    // Empties the subject and cancels the countdown; false when none ran.
    bool closeVoting();
    bool isCounting();

    void onTimeout(const Common::BVEventPtr& event);
    void onDestroy() override;

private:
    std::string timeoutEvent() const;
    bool m_signed = false;
};

} // namespace BV::Game
