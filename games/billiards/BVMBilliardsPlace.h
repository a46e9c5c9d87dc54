#pragma once
// BVMBilliardsPlace: what the billiards rules add to a seat: the snooker break of the current
// visit, the pool group (solids or stripes) with its pocketed balls, whether the pool table is
// still open, and the foul of the seat's last turn.

#include "game/framework/BVMGamePlace.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace BV::Game::Billiards {

class BVMBilliards;

class BVMBilliardsPlace : public BVMGamePlace {
public:
    BVMBilliardsPlace();
    BVMBilliardsPlace(int32_t id, const BVMPlacePtr& place, const BVMUserPtr& user);

    BVMBilliards* billiards() const;
    int32_t userId() const;

    bool onCreate() override;
    void onGameBegin(bool begin) override;
    // A seat's "user" element of an offer, a round begin or a result (while the game runs).
    void updatePlaceModelByXmlData(const BVDataPtr& data);
    // The turn of a result for this seat.
    void turnMakeUser(const BVDataPtr& u);

    bool isSolidsCount() const { return !m_solids.empty(); }
    bool isStripesCount() const { return !m_stripes.empty(); }
    size_t ballsCount() const { return std::max(m_solids.size(), m_stripes.size()); }
    bool isSolids() const;
    bool isStripes() const;
    bool isCount() const { return isSolidsCount() || isStripesCount(); }

    int32_t m_maxBreak = 147;
    int32_t m_break = 0;
    bool m_isFault = false;
    int32_t m_faultReason = 0;
    int32_t m_faultData = 0;
    int32_t m_faultSnooker = 0;
    std::optional<std::string> m_faultPlace;
    bool m_isTableOpen = false;
    std::vector<int32_t> m_stripes;
    std::vector<int32_t> m_solids;

private:
    // The last seat with a user other than this seat's user.
    BVMBilliardsPlace* other() const;
    bool group(bool solids) const;
};

// The foul's message key and whether its penalty points follow; none for other reasons.
struct BVBilliardsFault {
    const char* key = nullptr;
    bool withPoints = false;
    bool snookerNote = false;
};
BVBilliardsFault faultMessage(int32_t reason);

} // namespace BV::Game::Billiards
