/*
 * Turns the adapter's turn calls into a hook call on the game followed by a model update. The hook
 * runs before the test for a model, so a controller without one still gets its turns. Table places
 * are translated to model seats on the way, and an offer or a turn whose place has no seat is
 * logged and kept from the model.
 */
#include "game/framework/BVGameTurnBase.h"

#include "game/framework/BVMGame.h"
#include "game/framework/IBVGameCasinoCentralized1.h"
#include "game/framework/IBVGameCentralized1.h"
#include "game/framework/IBVGameExternal1.h"
#include "game/framework/IBVGameSlotCentralized1.h"

namespace BV::Game {

template <class Contract>
void BVGameTurnBase<Contract>::rootTurnOffer(const BVDataPtr& data, const BVMPlacePtr& place)
{
    onTurnOffer(nullptr, data, place);
    if (!m_model)
        return;
    if (auto seat = seatOf(place))
        m_model->turnOffer(seat);
    else
        logErr("rootTurnOffer: no seat for the place");
}

template <class Contract>
void BVGameTurnBase<Contract>::rootTurnOffers(const BVDataPtr& data, const BVMPlaces& places)
{
    onTurnOffers(nullptr, data, places);
    if (m_model)
        m_model->turnOffers(seatsOf(places));
}

template <class Contract>
void BVGameTurnBase<Contract>::rootTurnOfferCancel(const BVErrorPtr& error, const BVMPlacePtr& place)
{
    onTurnOfferCancel(error, place);
    // A missing seat is passed on as null here; BVMGame::turnOfferCancel uses neither argument and
    // just refreshes the seat timers.
    if (m_model)
        m_model->turnOfferCancel(!isError(error), seatOf(place));
}

template <class Contract>
void BVGameTurnBase<Contract>::rootTurnMake(const BVErrorPtr& error, const BVDataPtr& data, const BVMPlacePtr& place)
{
    onTurnMake(error, data, place);
    // A turn without a place ends after the hook and is not logged as an error.
    if (!m_model || !place)
        return;
    if (auto seat = seatOf(place))
        m_model->turnMake(!isError(error), seat);
    else
        logErr("rootTurnMake: no seat for the place");
}

template <class Contract>
void BVGameTurnBase<Contract>::rootTurnMake(const BVDataPtr& data)
{
    onTurnMake(nullptr, data);
    // This form carries no error argument, so the model is told of a successful turn.
    if (m_model)
        m_model->turnMake(true);
}

template class BVGameTurnBase<IBVGameCentralized1>;
template class BVGameTurnBase<IBVGameExternal1>;
template class BVGameTurnBase<IBVGameCasinoCentralized1>;
template class BVGameTurnBase<IBVGameSlotCentralized1>;

} // namespace BV::Game
