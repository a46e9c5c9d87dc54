/*
 * Builds the history records and orders opponents by profit. The factories without arguments give
 * records with zero ids or no user, to be filled later.
 */
#include "model/users/BVMUserHistory.h"

#include "model/users/BVMUser.h"
#include "model/users/BVModelOrder.h"

namespace BV::Models {

// The object's id is the game, not the user.
BVMUserHistory::BVMUserHistory(int32_t userId, int32_t gameId)
    : BVMObject("BVMUserHistory", gameId), m_userId(userId), m_gameId(gameId)
{
}

BVMUserHistoryPtr BVMUserHistory::bvHistory()
{
    return std::make_shared<BVMUserHistory>(0, 0);
}

BVMUserHistoryPtr BVMUserHistory::bvHistory(int32_t userId, int32_t gameId)
{
    return std::make_shared<BVMUserHistory>(userId, gameId);
}

BVMUserHistoryAlt::BVMUserHistoryAlt(const BVMUserPtr& user)
    : BVMObject("BVMUserHistoryAlt", user ? user->id() : 0), m_user(user)
{
}

BVMUserHistoryAltPtr BVMUserHistoryAlt::bvHistory(const BVMUserPtr& user)
{
    return std::make_shared<BVMUserHistoryAlt>(user);
}

BVMUserHistoryAltPtr BVMUserHistoryAlt::bvHistory()
{
    return std::make_shared<BVMUserHistoryAlt>(nullptr);
}

int32_t BVMUserHistoryAlt::Compare(const BVMUserHistoryAltPtr& a, const BVMUserHistoryAltPtr& b)
{
    // Profits 50 and 20 put 50 first.
    return Order::largerFirst(a->m_profit, b->m_profit);
}

} // namespace BV::Models
