#include "games/bura/BVMBuraDeck.h"

#include "games/bura/BVBuraRecords.h"
#include "games/bura/BVMBura.h"

namespace BV::Game::Bura {

bool BVMBuraDeck::shuffleCheck(const BV::Common::BVDataPtr& node)
{
    std::string error;
    const auto order = buraReadShuffle(node, error);
    if (!order) {
        logErr(error);
        return false;
    }
    const int32_t handSize = m_model ? m_model->table().m_maxCardsInHand : 3;
    // The trump is not known before the deal, so only three cards of one suit count.
    for (int32_t g = 0; g < 4; ++g) {
        const auto end = order->end() - 3 * g;
        const BVBuraCards group(end - 3, end);
        if (BVBuraTable::isInCombo(group, 0, handSize) != 0)
            return false;
    }
    return true;
}

} // namespace BV::Game::Bura
