/*
 * Holds the parts in which the external, casino and slot controllers differ from their shared
 * bases, mainly how each finds its adapter and which extra requests it can send. The slot
 * controller also works as a bridge to its screen through events: table data, turn offers and made
 * turns go out as events, and a turn sent by the screen comes back through onTurnSend to the
 * adapter. Its turn handlers walk the user nodes of the server data and pass on only those that
 * belong to the player's own seat.
 */
#include "core/BVData.h"
#include "core/BVEvent.h"
#include "game/framework/BVGameCentralizedCasino.h"
#include "game/framework/BVGameCentralizedSlot.h"
#include "game/framework/BVGameExternalBase.h"
#include "game/framework/BVMGame.h"
#include "game/framework/BVMGamePlace.h"
#include "game/framework/IBVAdapterExtras.h"
#include "game/framework/IBVGameHost.h"
#include "model/tables/BVMPlace.h"

namespace BV::Game {

// ---- External

void BVGameExternalBase::sendTestCmd(const std::string& command)
{
    // The test calls belong to a separate interface, so an external adapter that does not
    // implement it ignores them.
    if (auto a = std::dynamic_pointer_cast<IBVAdapterExternalTest>(root()))
        a->sendTestCmd(command);
}

void BVGameExternalBase::sendGameJoinEx()
{
    if (auto a = std::dynamic_pointer_cast<IBVAdapterExternalTest>(root()))
        a->sendGameJoinEx();
}

// ---- Casino

std::shared_ptr<IBVAdapterCasinoCentralized> BVGameCentralizedCasino::root() const
{
    return std::dynamic_pointer_cast<IBVAdapterCasinoCentralized>(rootAdapter());
}

void BVGameCentralizedCasino::gameTurnMake(const BVDataPtr& data)
{
    if (auto a = root())
        a->gameTurnMake(data);
}

void BVGameCentralizedCasino::gamePlaceJoin(const BVDataPtr& data)
{
    // Joining and leaving places is a further interface beside the casino adapter's own, so this
    // needs a second cast after root().
    if (auto a = std::dynamic_pointer_cast<IBVAdapterCasinoPlaces>(root()))
        a->gamePlaceJoin(data);
}

void BVGameCentralizedCasino::gamePlaceLeave(const BVDataPtr& data)
{
    if (auto a = std::dynamic_pointer_cast<IBVAdapterCasinoPlaces>(root()))
        a->gamePlaceLeave(data);
}

// ---- Slot

std::shared_ptr<IBVAdapterSlotCentralized> BVGameCentralizedSlot::root() const
{
    return std::dynamic_pointer_cast<IBVAdapterSlotCentralized>(rootAdapter());
}

bool BVGameCentralizedSlot::onCreate()
{
    // The subscription is made only once the base has been created, so a failed creation leaves no
    // handler behind.
    if (!BVGameTurnBase::onCreate())
        return false;
    eventSign(eventTurnSend, &BVGameCentralizedSlot::onTurnSend);
    return true;
}

void BVGameCentralizedSlot::onDestroy()
{
    // The handler is removed before the base is torn down, mirroring the order in onCreate.
    eventUnsign(eventTurnSend, &BVGameCentralizedSlot::onTurnSend);
    BVGameTurnBase::onDestroy();
}

void BVGameCentralizedSlot::onHardButton()
{
    logMsg("onHardButton");
    IBVGameHost::current()->sceneBack(false);
}

void BVGameCentralizedSlot::onAnalyseTableData(const BVDataPtr& data)
{
    logMsg("onAnalyseTableData " + dataForLog(data));
    eventSend(eventContext, data);
}

void BVGameCentralizedSlot::onTurnSend(const Common::BVEventPtr& event)
{
    // A missing event, or a payload that is not BVData, becomes null data, and the request is
    // still sent.
    gameTurnMake(event ? std::dynamic_pointer_cast<Common::BVData>(event->m_data) : nullptr);
}

void BVGameCentralizedSlot::gameTurnMake(const BVDataPtr& data)
{
    if (auto a = root())
        a->gameTurnMake(data);
}

void BVGameCentralizedSlot::onTurnOffers(const BVErrorPtr&, const BVDataPtr& data, const BVMPlaces& places)
{
    auto users = data ? data->node("users") : nullptr;
    if (!users || !m_model)
        return;
    for (int32_t i = 0; i < users->nodeCount(); ++i) {
        auto user = users->node(i);
        auto place = user->node("place");
        if (!user->isName("user") || !place)
            continue;
        // Users and offered places are paired by index, and a skipped node still uses up its
        // index: the node at index 1 always goes with places[1].
        if (i >= static_cast<int32_t>(places.size()) || !places[i]) {
            logErr("turn offer: no offered seat for user " + std::to_string(i));
            continue;
        }
        auto seat = m_model->placeById(places[i]->id());
        if (!seat || !(place->isNode("turn") || place->isNode("bonus")))
            continue;
        // A slot table has one player, so an offer for someone else's seat ends the whole walk,
        // not just this entry.
        if (!seat->isMyPlace()) {
            logErr("Only one player in slot");
            return;
        }
        eventSend(eventTurnOffer, place);
    }
}

void BVGameCentralizedSlot::onTurnMake(const BVErrorPtr& error, const BVDataPtr& data, const BVMPlacePtr& place)
{
    if (isError(error)) {
        logErr("ERROR in BVASlotTemplate::onTurnMake");
        return;
    }
    if (!data || !m_model)
        return;
    for (int32_t i = 0; i < data->nodeCount(); ++i) {
        auto user = data->node(i);
        auto node = user->node("place");
        if (!user->isName("user") || !node || !node->isNode("turn"))
            continue;
        // The node's id counts from 1 and placeAt from 0, so id 1 selects index 0; a missing or
        // foreign number gives no seat and the entry is skipped.
        auto seat = m_model->placeAt(node->attrInt("id") - 1);
        // Only the user whose seat matches the place of this turn goes on to the screen.
        if (!seat || !place || seat->id() != place->id())
            continue;
        if (!seat->isMyPlace()) {
            logErr("Only one player in slot");
            return;
        }
        eventSend(eventTurnRecv, node);
    }
}

} // namespace BV::Game
