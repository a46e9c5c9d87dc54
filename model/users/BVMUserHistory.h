#pragma once
// A user's recent games in one game (BVMUserHistory with its BVMUserGame entries, as the
// history answer delivers them) and the totals against one opponent (BVMUserHistoryAlt).

#include "core/BVMObject.h"
#include "model/users/BVModelTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace BV::Models {

class BVMUserGame : public Common::BVMObject {
public:
    BVMUserGame() : BVMObject("BVMUserGame") {}

    std::weak_ptr<BVMUserHistory> m_history;
    std::string m_logId;
    int32_t m_gameId = 0;
    std::string m_date;
    std::string m_time;
    int32_t m_bet = 0;
    int32_t m_win = 0;
    int32_t m_result = 0;
    double m_rate_before = 0;
    double m_rate_after = 0;
    std::vector<BVMUserRef> m_users;
    std::vector<BVMUserRef> m_winners;
};

class BVMUserHistory : public Common::BVMObject {
public:
    BVMUserHistory(int32_t userId, int32_t gameId);
    static BVMUserHistoryPtr bvHistory();
    static BVMUserHistoryPtr bvHistory(int32_t userId, int32_t gameId);

    int32_t m_userId = 0;
    int32_t m_gameId = 0;
    std::vector<BVMUserGamePtr> m_games;
};

class BVMUserHistoryAlt : public Common::BVMObject {
public:
    static constexpr int32_t resultWin = 1, resultDraw = 2, resultLose = 3;

    explicit BVMUserHistoryAlt(const BVMUserPtr& user);
    static BVMUserHistoryAltPtr bvHistory(const BVMUserPtr& user);
    static BVMUserHistoryAltPtr bvHistory();
    // Larger profit first; equal profits tie.
    static int32_t Compare(const BVMUserHistoryAltPtr& a, const BVMUserHistoryAltPtr& b);

    BVMUserRef m_user;
    double m_profit = 0;
    double m_rate = 0;
    int32_t m_win = 0;
    int32_t m_draw = 0;
    int32_t m_lose = 0;
};

} // namespace BV::Models
