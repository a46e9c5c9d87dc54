#pragma once
// BVMUserStat: a user's statistics in one game (rate, experience, profit, results), the own
// user's star thresholds and top text, and the change flag that readers clear.

#include "core/BVData.h"
#include "core/BVMObject.h"
#include "model/users/BVModelTypes.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace BV::Models {

class BVMUserStat : public Common::BVMObject {
public:
    static constexpr int32_t resultWin = 1, resultDraw = 2, resultLose = 3;

    BVMUserStat(int32_t userId, int32_t gameId);
    static BVMUserStatPtr bvStat();
    static BVMUserStatPtr bvStat(int32_t userId, int32_t gameId);

    // One finished game: result below 0 a loss, 0 a draw, above 0 a win.
    void update(int32_t result, double rate, double profit);
    // A result node of the server ("game_id", "result", "rating_user").
    void update(const Common::BVDataPtr& node);

    int32_t m_userId = 0;
    int32_t m_gameId = 0;
    double m_rate = 0;
    double m_exp = 0;
    double m_profit = 0;
    int32_t m_win = 0;
    int32_t m_draw = 0;
    int32_t m_lose = 0;
    std::map<int32_t, double> m_silver;
    std::map<int32_t, double> m_gold;
    std::string m_top;
    bool m_change = false;

private:
    void sendStat();
};

} // namespace BV::Models
