/*
 * Keeps a billiards table's model: it makes the seats, loads the table parameters on creation and
 * resets the break at each clear and round start. Views learn of those resets through
 * eModelChange, which carries the model itself.
 */
#include "games/billiards/BVMBilliards.h"

#include "game/framework/BVAGame.h"
#include "games/billiards/BVEB.h"
#include "games/billiards/BVMBilliardsParam.h"
#include "games/billiards/BVMBilliardsPlace.h"
#include "model/tables/BVMPlace.h"

namespace BV::Game::Billiards {

std::string BVMBilliards::handle() const { return m_adapterHelper ? m_adapterHelper->gameHandle() : std::string{}; }

// Null when the place is absent or is not a billiards seat, so callers must check; the pointer
// carries no ownership.
BVMBilliardsPlace* BVMBilliards::seatAt(int32_t i) const { return dynamic_cast<BVMBilliardsPlace*>(placeAt(i).get()); }

BVMGamePlacePtr BVMBilliards::placeNew(const BVMPlacePtr& place)
{
    auto seat = place ? std::make_shared<BVMBilliardsPlace>(place->id(), place, place->m_user)
                      : std::make_shared<BVMBilliardsPlace>();
    seat->m_game = this;
    return seat;
}

bool BVMBilliards::onCreate()
{
    clear();
    m_param = std::make_shared<BVMBilliardsParam>();
    m_param->create();
    // A failed init is only logged and creation still succeeds, so m_param being set does not
    // prove that parameters were found.
    if (!m_param->init(handle(), std::static_pointer_cast<BVMGame>(shared_from_this())))
        logErr("billiards: the table \"" + handle() + "\" has no table parameters; its balls cannot be shown");
    return true;
}

void BVMBilliards::onDestroy() { clear(); }

void BVMBilliards::onClear()
{
    m_maxBreak = 147;
    eventSend(BVEB::eModelChange, shared_from_this());
}

void BVMBilliards::onRoundBegin(bool)
{
    m_maxBreak = 147;
    eventSend(BVEB::eModelChange, shared_from_this());
}

void BVMBilliards::onGameEnd(const BVMGameResultPtr&) { clear(1.5); }

} // namespace BV::Game::Billiards
