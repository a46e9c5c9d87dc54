/*
 * Keeps game results per opponent and ranks them. Elements hold the figures of one game; gameAdd()
 * files them by game id and folds them into the totals of the opponent's record. The totals are
 * not recomputed, so an element changed after it was added does not reach them; clear() and adding
 * again does. Both Compare functions put the larger value first and use later keys only to break
 * ties.
 */
#include "model/users/BVMUserGameStat.h"

#include "model/users/BVMUser.h"
#include "model/users/BVModelCache.h"
#include "model/users/BVModelDate.h"
#include "model/users/BVModelOrder.h"

#include <algorithm>

namespace BV::Models {

using Order::largerFirst;

namespace {

void setDate(int64_t& field, std::string_view text)
{
    // Text that does not parse leaves the earlier date in place.
    if (auto date = BVModelDate::parse(text))
        field = *date;
}

} // namespace

BVMUserGameStatElement::BVMUserGameStatElement() : BVMObject("BVMUserGameStatElement") {}

BVMUserGameStatElement::BVMUserGameStatElement(const BVMUserPtr& user, int32_t gameId)
    : BVMObject("BVMUserGameStatElement", gameId), m_user(user), m_gameId(gameId)
{
}

BVMUserGameStatElementPtr BVMUserGameStatElement::bvGameStat()
{
    return std::make_shared<BVMUserGameStatElement>();
}

BVMUserGameStatElementPtr BVMUserGameStatElement::bvGameStat(const BVMUserPtr& user, int32_t gameId)
{
    return std::make_shared<BVMUserGameStatElement>(user, gameId);
}

std::string BVMUserGameStatElement::lastGame() const
{
    return BVModelDate::text(m_lastGame);
}

void BVMUserGameStatElement::setLastGame(std::string_view text)
{
    setDate(m_lastGame, text);
}

int32_t BVMUserGameStatElement::Compare(const BVMUserGameStatElementPtr& a, const BVMUserGameStatElementPtr& b)
{
    // A nonzero result decides at once. Equal scores with 3 and 8 games put the element with 8
    // first.
    if (int32_t c = largerFirst(a->m_score, b->m_score))
        return c;
    if (int32_t c = largerFirst(a->m_gameCount, b->m_gameCount))
        return c;
    return largerFirst(a->m_lastGame, b->m_lastGame);
}

BVMUserGameStat::BVMUserGameStat() : BVMObject("BVMUserGameStat"), m_storage(BVModelCache::current()->storageRef()) {}

// The opponent's id is also the object's id; below 1 there is no opponent user.
BVMUserGameStat::BVMUserGameStat(const BVMUserPtr& user, int32_t userWith)
    : BVMObject("BVMUserGameStat", userWith), m_storage(BVModelCache::current()->storageRef()), m_user(user),
      m_userWith(userWith < 1 ? nullptr : BVMUser::bvUser(userWith))
{
}

BVMUserGameStatPtr BVMUserGameStat::game()
{
    return std::make_shared<BVMUserGameStat>();
}

BVMUserGameStatPtr BVMUserGameStat::bvGame(const BVMUserPtr& user, int32_t userWith)
{
    // Returns the record the user already holds for this opponent. A new one is not added to the
    // user here, so the caller has to do that.
    if (user)
        if (auto found = user->userGameFind(userWith))
            return found;
    return std::make_shared<BVMUserGameStat>(user, userWith);
}

void BVMUserGameStat::clear()
{
    m_games.clear();
    m_gameCount = 0;
    m_score = 0;
    m_scoreUser = 0;
    m_power = 0;
    m_powerUser = 0;
    m_balance = 0;
    // The smallest date lets the next gameAdd() take over any date through max(). The user and the
    // opponent are kept.
    m_lastGame = BVModelDate::kSmallest;
}

void BVMUserGameStat::gameAdd(const BVMUserGameStatElementPtr& element)
{
    if (!element)
        return;
    // emplace() keeps the first element, and returning here keeps the second out of the totals.
    if (!m_games.emplace(element->m_gameId, element).second) {
        logMsg("game " + std::to_string(element->m_gameId) + " listed twice against user " + std::to_string(id()));
        return;
    }
    // Counts, scores and balance add up, while powers and the date take the maximum: 3 and 4 games
    // give 7, powers 10 and 6 give 10.
    m_gameCount += element->m_gameCount;
    m_score += element->m_score;
    m_scoreUser += element->m_scoreUser;
    m_balance += element->m_balance;
    m_power = std::max(m_power, element->m_power);
    m_powerUser = std::max(m_powerUser, element->m_powerUser);
    m_lastGame = std::max(m_lastGame, element->m_lastGame);
}

std::string BVMUserGameStat::lastGame() const
{
    return BVModelDate::text(m_lastGame);
}

void BVMUserGameStat::setLastGame(std::string_view text)
{
    setDate(m_lastGame, text);
}

int32_t BVMUserGameStat::Compare(const BVMUserGameStatPtr& a, const BVMUserGameStatPtr& b, int32_t game)
{
    const auto score = [game](const BVMUserGameStatPtr& g) {
        if (game == 0)
            return g->m_score;
        // An opponent without this game scores 0, which ranks above a negative score.
        auto it = g->m_games.find(game);
        return it == g->m_games.end() ? 0.0 : it->second->m_score;
    };
    if (int32_t c = largerFirst(score(a), score(b)))
        return c;
    // The tie-breakers use the totals over all games, even when one game was chosen.
    if (int32_t c = largerFirst(a->m_gameCount, b->m_gameCount))
        return c;
    return largerFirst(a->m_lastGame, b->m_lastGame);
}

} // namespace BV::Models
