#pragma once
// Game statistics against opponents: BVMUserGameStat groups a user's games against one
// opponent, one BVMUserGameStatElement per game id, with sums, maxima and the display orders.

#include "core/BVMObject.h"
#include "model/users/BVModelTypes.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace BV::Models {

class IBVStorage;

class BVMUserGameStatElement : public Common::BVMObject {
public:
    BVMUserGameStatElement();
    BVMUserGameStatElement(const BVMUserPtr& user, int32_t gameId);
    static BVMUserGameStatElementPtr bvGameStat();
    static BVMUserGameStatElementPtr bvGameStat(const BVMUserPtr& user, int32_t gameId);

    std::string lastGame() const;
    void setLastGame(std::string_view text);
    static int32_t Compare(const BVMUserGameStatElementPtr& a, const BVMUserGameStatElementPtr& b);

    BVMUserRef m_user;
    int32_t m_gameId = 0;
    int32_t m_gameCount = 0;
    double m_score = 0;
    double m_scoreUser = 0;
    int32_t m_power = 0;
    int32_t m_powerUser = 0;
    int64_t m_balance = 0;
    int64_t m_lastGame = 0;
};

class BVMUserGameStat : public Common::BVMObject {
public:
    BVMUserGameStat();
    BVMUserGameStat(const BVMUserPtr& user, int32_t userWith);
    static BVMUserGameStatPtr game();
    static BVMUserGameStatPtr bvGame(const BVMUserPtr& user, int32_t userWith);

    void clear();
    // A second element for a game already held is a data error: it is left out (logged).
    void gameAdd(const BVMUserGameStatElementPtr& element);
    std::string lastGame() const;
    void setLastGame(std::string_view text);
    // With game 0 by total score, else by that game's score; then game count, then last game.
    static int32_t Compare(const BVMUserGameStatPtr& a, const BVMUserGameStatPtr& b, int32_t game);

    std::weak_ptr<IBVStorage> m_storage;
    std::map<int32_t, BVMUserGameStatElementPtr> m_games;
    BVMUserRef m_user;
    BVMUserRef m_userWith;
    int32_t m_gameCount = 0;
    double m_score = 0;
    double m_scoreUser = 0;
    int32_t m_power = 0;
    int32_t m_powerUser = 0;
    int64_t m_balance = 0;
    int64_t m_lastGame = 0;
};

} // namespace BV::Models
