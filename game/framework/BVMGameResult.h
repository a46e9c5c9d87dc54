#pragma once
// BVMGameResult: the end-of-game record, one row per user in the order added (the controller
// adds them by winnings, highest first). An intermediate record is a running game's standing.

#include "game/framework/BVGameTypes.h"
#include "game/framework/BVMGameObject.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace BV::Game {

class BVMGame;

class BVMGameResult : public BVMGameObject {
public:
    BVMGameResult();

    void add(const BVMUserPtr& user, int32_t cash, double rateAfter, double rateBefore, const std::string& result,
             const std::string& reason);
    int32_t count() const { return static_cast<int32_t>(m_users.size()); }
    // Row readers; a row out of range reads as none, 0 or "".
    BVMUserPtr user(int32_t i) const;
    int32_t cash(int32_t i) const;
    double rateAfter(int32_t i) const;
    double rateBefore(int32_t i) const;
    std::string result(int32_t i) const;
    std::string reason(int32_t i) const;
    // The localization key of row i's result text.
    std::string localizedResult(int32_t i) const;
    // A game that counts points gives each user's final points; the result shows them by the money.
    void setPoints(int32_t userId, int32_t points) { m_points[userId] = points; }
    // Each seated user's game score from the table's seats.
    void setPointsOfSeats(const BVMGame& game);
    std::optional<int32_t> points(int32_t i) const;

    std::vector<BVMUserPtr> m_users;
    std::vector<int32_t> m_cashes;
    std::vector<double> m_ratesAfter;
    std::vector<double> m_ratesBefore;
    std::vector<std::string> m_results;
    std::vector<std::string> m_reasons;
    bool m_isIntermediate = false;
    std::map<int32_t, int32_t> m_points; // by user id
};

} // namespace BV::Game
