#pragma once
// BVPMTablesQuick3: the three-column table grid of a room, split by stake: position p is
// column p mod 3 and row p div 3. A fill keeps the best m_capacity rows of each column;
// single additions are not limited. Main thread.

#include "lobby/rooms/BVPMTablesQuick.h"

namespace BV::Lobby {

class BVPMTablesQuick3 : public BVPMTablesQuick {
public:
    static constexpr int32_t m_capacity = 50;

    explicit BVPMTablesQuick3(BVPMRoom* owner);

    // 0 below 50,000, 1 up to 200,000 inclusive, 2 above (bets in hundredths).
    static int32_t columnForBet(int32_t bet);

    void fill(std::vector<Models::BVMTablePtr>& tables) override;
    int32_t addToPresentationModel(const Models::BVMTablePtr& table) override;
};

} // namespace BV::Lobby
