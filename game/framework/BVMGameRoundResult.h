/*
 * Holds a round's rows as five parallel lists that add() extends together; a reader given an index
 * out of range returns none, 0 or an empty string.
 */
#pragma once
// BVMGameRoundResult: the end-of-round record, one row per user in the order added.

#include "game/framework/BVGameTypes.h"
#include "game/framework/BVMGameObject.h"

#include <cstdint>
#include <string>
#include <vector>

namespace BV::Game {

class BVMGameRoundResult : public BVMGameObject {
public:
    BVMGameRoundResult();
    static BVMGameRoundResultPtr result();

    void add(const BVMUserPtr& user, int32_t roundscore, const std::string& roundresult, int32_t gamescore,
             const std::string& gameresult);
    int32_t count() const { return static_cast<int32_t>(m_users.size()); }
    BVMUserPtr user(int32_t i) const;
    int32_t roundScore(int32_t i) const;
    std::string roundResult(int32_t i) const;
    int32_t gameScore(int32_t i) const;
    std::string gameResult(int32_t i) const;

    // Code that fills these directly must keep their lengths equal, because count() looks at
    // m_users alone.
    std::vector<BVMUserPtr> m_users;
    std::vector<int32_t> m_roundScores;
    std::vector<std::string> m_roundResults;
    std::vector<int32_t> m_gameScores;
    std::vector<std::string> m_gameResults;
};

} // namespace BV::Game
