/*
 * Carries the casino adapter's roulette offers and moves into the table model. The place node
 * inside a user node first refreshes its seat; if it also holds a turn for the right seat, it goes
 * on to the model, which keeps the stakes and sends the events. Nothing is stored here, and a
 * missing model or record ends the call.
 */
#include "games/roulette/BVARoulette.h"

#include "game/casino/BVACasinoImpl.h"
#include "core/BVData.h"
#include "core/BVEvent.h"
#include "game/framework/BVGames.h"
#include "games/roulette/BVMRoulette.h"
#include "games/roulette/BVMRouletteConvention.h"
#include "games/roulette/BVMRoulettePlace.h"
#include "model/tables/BVMPlace.h"

// The header declares this instantiation extern, so other units link against this copy; it sits
// here because the full model and convention types are included above.
template class BV::Game::Casino::BVACasino<BV::Game::Roulette::BVMRoulette,
                                           BV::Game::Roulette::Convention::BVMRouletteConvention, ::BVMRouletteContext>;

namespace BV::Game::Roulette {

BVARoulette::BVARoulette() : BVARouletteBase(kClassName, "roulette", BVER::eTurnSend) {}

void BVARoulette::registerController()
{
    BVGames::registerController(kClassName, [] { return std::make_shared<BVARoulette>(); });
}

void BVARoulette::onTurnOffers(const BVErrorPtr&, const BVDataPtr& data, const BVMPlaces& places)
{
    auto m = model();
    auto users = data ? data->node("users") : nullptr;
    if (!m || !users)
        return;
    // User node i belongs to places[i], so a skipped entry still uses up its index, and the loop
    // ends with the shorter list.
    for (int32_t i = 0; i < users->nodeCount() && i < static_cast<int32_t>(places.size()); ++i) {
        auto user = users->node(i);
        auto place = user && user->isName("user") ? user->node("place") : nullptr;
        if (!place || !places[static_cast<size_t>(i)])
            continue;
        auto s = m->placeById(places[static_cast<size_t>(i)]->id());
        auto* seat = dynamic_cast<BVMRoulettePlace*>(s.get());
        if (!seat)
            continue;
        seat->updatePlaceModelByXmlData(place);
        // The seat is already updated at this point, because the model sends the offer's events
        // from inside this call.
        if (seat->isMyPlace() && place->node("turn") && place->isAttr("turn.actions"))
            m->onTurnOfferForActions(place);
    }
}

void BVARoulette::onTurnMake(const BVErrorPtr& error, const BVDataPtr& data, const BVMPlacePtr& place)
{
    if (error)
        return;
    if (!data) {
        logMsg("onTurnMake data = null", "red");
        return;
    }
    auto m = model();
    if (!m)
        return;
    auto mover = place ? m->placeById(place->id()) : nullptr;
    // The first pass refreshes the seats the record names, and the second applies the move, so
    // listeners to the move's events read seats that are up to date.
    for (int32_t i = 0; i < data->nodeCount(); ++i) {
        auto user = data->node(i);
        auto node = user && user->isName("user") ? user->node("place") : nullptr;
        if (!node)
            continue;
        if (auto* seat = m->seatAt(node->attrInt("id")))
            seat->updatePlaceModelByXmlData(node);
    }
    for (int32_t i = 0; i < data->nodeCount(); ++i) {
        auto user = data->node(i);
        auto node = user && user->isName("user") ? user->node("place") : nullptr;
        if (!node || !node->node("turn"))
            continue;
        auto* seat = m->seatAt(node->attrInt("id"));
        // Only the mover's turn is applied; when no mover is found, the record does no more than
        // refresh seats.
        if (!seat || !mover || seat != mover.get())
            continue;
        if (seat->isMyPlace())
            m->onTurnMakeMy(node);
        else
            m->onTurnMakeOther(node);
    }
}

} // namespace BV::Game::Roulette
