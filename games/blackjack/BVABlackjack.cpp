/*
 * Joins the casino adapter's callbacks and the views' place events to the blackjack model. An
 * offer goes straight to the model, while a made turn takes two passes: the seats are first
 * refreshed from the records, then the turns are played on them. A refusal ends early with a
 * message and an error event. Place records from the views go the other way, to gamePlaceJoin and
 * gamePlaceLeave.
 */
#include "games/blackjack/BVABlackjack.h"

#include "game/casino/BVACasinoImpl.h"
#include "game/framework/BVMGameUser.h"

#include "core/BVCommon.h"
#include "core/BVData.h"
#include "core/BVError.h"
#include "core/BVEvent.h"
#include "game/framework/BVGames.h"
#include "game/framework/IBVVGame.h"
#include "games/blackjack/BVMBlackjack.h"
#include "games/blackjack/BVMBlackjackConvention.h"
#include "games/blackjack/BVMBlackjackPlace.h"
#include "model/tables/BVMPlace.h"

// The one instantiation behind the header's extern template declaration. It needs the model,
// convention and context as complete types, so their includes must stay above it.
template class BV::Game::Casino::BVACasino<BV::Game::Blackjack::BVMBlackjack,
                                           BV::Game::Blackjack::Convention::BVMBlackjackConvention, ::BVMBlackjackContext>;

namespace BV::Game::Blackjack {

BVABlackjack::BVABlackjack() : BVABlackjackBase(kClassName, "blackjack", BVEB::eTurnSend) {}

void BVABlackjack::registerController()
{
    BVGames::registerController(kClassName, [] { return std::make_shared<BVABlackjack>(); });
}

bool BVABlackjack::onCreate()
{
    eventSign(BVEB::ePlaceJoinSend, &BVABlackjack::onPlaceJoinSend);
    eventSign(BVEB::ePlaceLeaveSend, &BVABlackjack::onPlaceLeaveSend);
    return BVABlackjackBase::onCreate();
}

void BVABlackjack::onDestroy()
{
    eventUnsign(BVEB::ePlaceJoinSend, &BVABlackjack::onPlaceJoinSend);
    eventUnsign(BVEB::ePlaceLeaveSend, &BVABlackjack::onPlaceLeaveSend);
    BVABlackjackBase::onDestroy();
}

void BVABlackjack::onPlaceJoinSend(const Common::BVEventPtr& event)
{
    if (auto d = recordOf(event))
        gamePlaceJoin(d);
    else
        logFor("place/join/send without a place record");
}

void BVABlackjack::onPlaceLeaveSend(const Common::BVEventPtr& event)
{
    if (auto d = recordOf(event))
        gamePlaceLeave(d);
    else
        logFor("place/leave/send without a place record");
}

void BVABlackjack::onTurnOffers(const BVErrorPtr&, const BVDataPtr& data, const BVMPlaces&)
{
    if (auto m = model())
        m->onTurnOffer(data);
}

std::optional<std::string> BVABlackjack::errorMessageKey(int64_t id)
{
    // There are three outcomes: no value means silence, a key names a text, and an empty string
    // makes the caller show the bare id. Long ids starting with 7 are judged by their last three
    // digits, so 7022 becomes 022 and reads as no money. A plain 22 stays "22" and matches
    // nothing.
    const std::string whole = std::to_string(id);
    const std::string cut = whole.size() > 3 && whole.front() == '7' ? whole.substr(whole.size() - 3) : whole;
    if (cut == "001" || cut == "002" || whole == "9002025")
        return std::nullopt;
    if (whole == "9001005" || cut == "022" || cut == "050" || cut == "053")
        return std::string("blackjack.game.nomoney");
    return std::string();
}

void BVABlackjack::modalShow(const std::string& txt)
{
    // The text is kept and logged even when no view is there to show it.
    m_lastMessage = txt;
    logMsg("blackjack message: " + txt);
    // The table view's message modal, shown for its few seconds.
    if (m_view)
        m_view->gameMessage(txt, std::string(), 0.01);
}

void BVABlackjack::limitShow(int64_t valueInCents)
{
    // Whole units only: the integer division turns 12345 cents into 123.
    modalShow(localizable("blackjack.game.limit_max") + " " + Common::BVCommon::moneyFormattedPokerShort(valueInCents / 100));
}

void BVABlackjack::onTurnMake(const BVErrorPtr& error, const BVDataPtr& data, const BVMPlacePtr& place)
{
    auto m = model();
    if (!m)
        return;
    if (error && error->isError()) {
        const int64_t id = error->id();
        if (auto key = errorMessageKey(id))
            modalShow(key->empty() ? "Error id=" + std::to_string(id) : localizable(*key));
        // Sent for silent ids as well, because the views wait for it whether or not a message
        // appeared.
        m->eventSend(BVEB::eErrorTurn, std::make_shared<BVBlackjackValue>(id));
        return;
    }
    if (!data) {
        logMsg("onTurnMake data = null", "red");
        return;
    }
    // All seats are refreshed before any turn is played, since the model's onTurnMake reads seat
    // fields such as m_split and the card lists.
    for (int32_t i = 0; i < data->nodeCount(); ++i) {
        auto user = data->node(i);
        auto node = user && user->isName("user") ? user->node("place") : nullptr;
        if (auto* seat = node ? m->seatAt(node->attrInt("id")) : nullptr)
            seat->updatePlaceModelByXmlData(node, false);
    }
    auto mover = place ? m->placeById(place->id()) : nullptr;
    for (int32_t i = 0; i < data->nodeCount(); ++i) {
        auto user = data->node(i);
        auto node = user && user->isName("user") ? user->node("place") : nullptr;
        if (!node || !node->node("turn"))
            continue;
        auto* seat = m->seatAt(node->attrInt("id"));
        if (!seat)
            continue;
        // One user may hold several boxes, so seats are matched by user id and not by place. If
        // the mover, its user or the seat's user is unknown, the turn is played anyway; only a
        // seat known to belong to somebody else is passed over.
        const auto moverUser = mover ? mover->m_user : nullptr;
        const bool same = moverUser && seat->m_user && moverUser->id() == seat->m_user->id();
        if (!mover || !moverUser || !seat->m_user || same)
            m->onTurnMake(node);
    }
}

} // namespace BV::Game::Blackjack
