/*
 * Counts finished games into one user's record for one game, from a signed result or from a server
 * node. Both ways set the change flag and end in sendStat, which has the owning user send the
 * statistics event.
 */
#include "model/users/BVMUserStat.h"

#include "model/users/BVMUser.h"

namespace BV::Models {

BVMUserStat::BVMUserStat(int32_t userId, int32_t gameId)
    : BVMObject("BVMUserStat", gameId), m_userId(userId), m_gameId(gameId)
{
}

BVMUserStatPtr BVMUserStat::bvStat()
{
    return std::make_shared<BVMUserStat>(0, 0);
}

BVMUserStatPtr BVMUserStat::bvStat(int32_t userId, int32_t gameId)
{
    return std::make_shared<BVMUserStat>(userId, gameId);
}

void BVMUserStat::update(int32_t result, double rate, double profit)
{
    if (result < 0)
        ++m_lose;
    else if (result == 0)
        ++m_draw;
    else
        ++m_win;
    m_rate = rate;
    m_profit += profit;
    m_change = true;
    sendStat();
}

void BVMUserStat::update(const Common::BVDataPtr& node)
{
    if (!node || !node->isAttr("game_id"))
        return;
    const int32_t game = node->attrInt("game_id");
    // A record for game 3 ignores a node for game 5; one made with game 0 takes any game from 1
    // up.
    if (game < 1 || (m_gameId >= 1 && game != m_gameId)) {
        logMsg("result for game " + std::to_string(game) + " ignored by game " + std::to_string(m_gameId));
        return;
    }
    switch (node->attrInt("result")) {
    case resultWin:
        ++m_win;
        m_change = true;
        break;
    case resultDraw:
        ++m_draw;
        m_change = true;
        break;
    case resultLose:
        ++m_lose;
        m_change = true;
        break;
    // An unknown result counts no game, but the rating below is still taken.
    default:
        break;
    }
    const double rate = node->attrDouble("rating_user");
    if (rate != m_rate)
        m_change = true;
    m_rate = rate;
    if (m_change)
        sendStat();
}

void BVMUserStat::sendStat()
{
    if (m_userId < 1)
        return;
    auto owner = BVMUser::bvUser(m_userId);
    owner->eventSend(owner->eventStat(), owner, 0);
}

} // namespace BV::Models
