/*
 * Names an offer by product id, else by its free amounts, with "free.points" when both are zero.
 */
#include "model/users/BVMBuy.h"

namespace BV::Models {

std::string BVMBuy::purchase() const
{
    if (!m_productId.empty())
        return m_productId;
    if (m_amountAI < 1)
        return "free.points";
    if (m_amount < 1)
        return "free.aigames";
    return "free.points.aigames";
}

} // namespace BV::Models
