/*
 * Stores end-of-game and end-of-round records as parallel lists, where one index names the same
 * user's row in each list. add() appends to all lists of its record at once, and the readers share
 * rowOf(), which turns a bad index into an empty value. Points are kept apart from the rows, by
 * user id, so they can be set before or after the rows are added.
 */
#include "game/framework/BVMGameResult.h"

#include "game/framework/BVMGameRoundResult.h"
#include "game/framework/BVMGame.h"
#include "game/framework/BVMGamePlace.h"
#include "game/framework/BVMGameUser.h"
#include "model/users/BVMUser.h"

#include <algorithm>
#include <cctype>

namespace BV::Game {

namespace {
template <class T>
T rowOf(const std::vector<T>& list, int32_t i)
{
    // The sign is tested before indexing, and T{} gives a null pointer, 0 or an empty string: with
    // two rows, i = 2 and i = -1 both read as empty.
    return i >= 0 && i < static_cast<int32_t>(list.size()) ? list[i] : T{};
}

std::string lower(std::string s)
{
    // The unsigned char parameter matters, since std::tolower is undefined for negative char
    // values.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}
} // namespace

BVMGameResult::BVMGameResult() : BVMGameObject("BVMGameResult") {}

void BVMGameResult::add(const BVMUserPtr& user, int32_t cash, double rateAfter, double rateBefore,
                        const std::string& result, const std::string& reason)
{
    m_users.push_back(user);
    m_cashes.push_back(cash);
    m_ratesAfter.push_back(rateAfter);
    m_ratesBefore.push_back(rateBefore);
    m_results.push_back(result);
    m_reasons.push_back(reason);
}

BVMUserPtr BVMGameResult::user(int32_t i) const { return rowOf(m_users, i); }
int32_t BVMGameResult::cash(int32_t i) const { return rowOf(m_cashes, i); }

void BVMGameResult::setPointsOfSeats(const BVMGame& game)
{
    // Seats without a signed user are skipped, so those users keep no entry. A repeated call
    // overwrites the earlier score.
    for (int32_t i = 0; i < game.placeCount(); ++i)
        if (auto seat = game.placeAt(i); seat && seat->m_user && seat->m_user->m_user)
            setPoints(seat->m_user->m_user->id(), seat->m_scoreGame);
}

std::optional<int32_t> BVMGameResult::points(int32_t i) const
{
    auto u = user(i);
    // No value means that the row has no user or no points were set, which differs from a real
    // score of 0.
    if (!u)
        return std::nullopt;
    auto it = m_points.find(u->id());
    return it == m_points.end() ? std::nullopt : std::optional<int32_t>(it->second);
}
double BVMGameResult::rateAfter(int32_t i) const { return rowOf(m_ratesAfter, i); }
double BVMGameResult::rateBefore(int32_t i) const { return rowOf(m_ratesBefore, i); }
std::string BVMGameResult::result(int32_t i) const { return rowOf(m_results, i); }
std::string BVMGameResult::reason(int32_t i) const { return rowOf(m_reasons, i); }

std::string BVMGameResult::localizedResult(int32_t i) const
{
    // These three reasons take precedence over the result: reason "LEAVE" with result "Lose" gives
    // "game.game_result_leave", while any other reason gives "game.game_result_lose".
    std::string reason = lower(this->reason(i));
    if (reason == "surrender_offer" || reason == "time_expired" || reason == "leave")
        return "game.game_result_" + reason;
    return "game.game_result_" + lower(result(i));
}

BVMGameRoundResult::BVMGameRoundResult() : BVMGameObject("BVMGameRoundResult") {}

BVMGameRoundResultPtr BVMGameRoundResult::result()
{
    // Each call makes a new, empty record for the caller to fill with add().
    return std::make_shared<BVMGameRoundResult>();
}

void BVMGameRoundResult::add(const BVMUserPtr& user, int32_t roundscore, const std::string& roundresult,
                             int32_t gamescore, const std::string& gameresult)
{
    m_users.push_back(user);
    m_roundScores.push_back(roundscore);
    m_roundResults.push_back(roundresult);
    m_gameScores.push_back(gamescore);
    m_gameResults.push_back(gameresult);
}

BVMUserPtr BVMGameRoundResult::user(int32_t i) const { return rowOf(m_users, i); }
int32_t BVMGameRoundResult::roundScore(int32_t i) const { return rowOf(m_roundScores, i); }
std::string BVMGameRoundResult::roundResult(int32_t i) const { return rowOf(m_roundResults, i); }
int32_t BVMGameRoundResult::gameScore(int32_t i) const { return rowOf(m_gameScores, i); }
std::string BVMGameRoundResult::gameResult(int32_t i) const { return rowOf(m_gameResults, i); }

} // namespace BV::Game
