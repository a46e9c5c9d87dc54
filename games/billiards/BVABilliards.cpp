/*
 * Controls a billiards table: it reads incoming records into the model's seats and passes boards,
 * offers and results on as BVEB events. A turn made locally arrives as eTurnSend and leaves
 * through gameTurnMake; results come back through onTurnMake and readResult. Seats are updated
 * before the matching event goes out, so listeners find them current. The last offer is kept in
 * m_userTurnOffer, from which the snooker break is counted at the next one.
 */
#include "games/billiards/BVABilliards.h"

#include "core/BVData.h"
#include "core/BVError.h"
#include "core/BVEvent.h"
#include "game/framework/BVGames.h"
#include "games/billiards/BVBilliardsFreeBall.h"
#include "games/billiards/BVEB.h"
#include "games/billiards/BVMBilliards.h"
#include "games/billiards/BVMBilliardsConvention.h"
#include "games/billiards/BVMBilliardsPlace.h"
#include "model/tables/BVMPlace.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

namespace BV::Game::Billiards {

void BVABilliards::registerController()
{
    BVGames::registerController(kClassName, [] { return std::make_shared<BVABilliards>(); });
}

// Null until the model is built, or if it is of another type, so callers check the result.
std::shared_ptr<BVMBilliards> BVABilliards::billiards() const
{
    return std::dynamic_pointer_cast<BVMBilliards>(m_model);
}

bool BVABilliards::onCreate()
{
    logMsg("billiards: create " + gameHandle());
    eventSign(BVEB::eTurnSend, &BVABilliards::onTurnSend);
    // The controller owns m_freeBall, so a strong pointer in the callback would form a cycle and
    // neither would be freed. shared_from_this needs a shared owner, which the factory's
    // make_shared provides.
    std::weak_ptr<BVABilliards> self = std::static_pointer_cast<BVABilliards>(shared_from_this());
    m_freeBall = std::make_shared<BVBilliardsFreeBall>([self]() -> int32_t {
        auto c = self.lock();
        auto m = c ? c->billiards() : nullptr;
        auto* seat = m ? dynamic_cast<BVMBilliardsPlace*>(m->placeMy().get()) : nullptr;
        // The seat is looked up afresh at each call, so the callback may exist before the model
        // does; until there is a seat of the player's own it gives 0.
        return seat ? seat->userId() : 0;
    });
    m_freeBall->create();
    buildModelAndView(std::make_shared<BVMBilliards>());
    return BVGameCentralizedBase::onCreate();
}

void BVABilliards::onDestroy()
{
    // Undoes the subscription made in onCreate before anything is torn down, so a late eTurnSend
    // does not reach a half-destroyed controller.
    eventUnsign(BVEB::eTurnSend, &BVABilliards::onTurnSend);
    if (m_freeBall)
        m_freeBall->destroy();
    m_freeBall = nullptr;
    BVGameCentralizedBase::onDestroy();
}

void BVABilliards::onAnalyseTableData(const BVDataPtr& data)
{
    BVGameCentralizedBase::onAnalyseTableData(data);
    // Sent after the base has handled the same data; a record without a board sends no event.
    if (auto board = data ? data->node("data.game.board") : nullptr)
        eventSend(BVEB::eBoardData, board);
}

BVMGameConventionPtr BVABilliards::onConventionReceive(const BVDataPtr& data)
{
    auto convention = std::make_shared<BVMBilliardsConvention>(gameHandle());
    // Options that do not read are none: the table keeps the ones it had.
    if (!convention->loadConvention(data))
        return nullptr;
    return convention;
}

BVMGameContextPtr BVABilliards::onContextReceive(const BVDataPtr& data)
{
    return std::make_shared<BVMBilliardsContext>(nullptr, data);
}

void BVABilliards::onEnterAsCreator(const BVErrorPtr& error, const BVMTablePtr& table, const BVDataPtr& data)
{
    logMsg("billiards: entered as the table's creator");
    BVGameCentralizedBase::onEnterAsCreator(error, table, data);
}

void BVABilliards::onGameEnd(const BVErrorPtr&, const BVDataPtr&) { eventSend(BVEB::eGameEnd); }

void BVABilliards::onRoundBegin(const BVErrorPtr&, const BVDataPtr& data)
{
    // Forgetting the last offer keeps the first offer of the new round from being compared with a
    // score of the previous one.
    m_userTurnOffer = nullptr;
    auto m = billiards();
    if (!m || !data)
        return;
    if (auto users = data->node("users"))
        for (int32_t i = 0; i < users->nodeCount(); ++i) {
            // A seat is matched by the node's position, not by user id. A node that is skipped
            // still uses up its index, so the users after it keep their seats.
            auto user = users->node(i);
            if (!user || !user->isName("user"))
                continue;
            if (auto* seat = m->seatAt(i))
                seat->updatePlaceModelByXmlData(user);
        }
    if (auto board = data->node("game.board"))
        eventSend(BVEB::eBoardData, board);
}

void BVABilliards::onTurnOffer(const BVErrorPtr&, const BVDataPtr& data, const BVMPlacePtr&)
{
    auto m = billiards();
    auto user = data ? data->node("user") : nullptr;
    // A record without a turn is dropped whole: no seat changes, and the remembered offer stays.
    if (!m || !user || !user->node("turn"))
        return;
    const int32_t uid = user->attrInt("id");
    auto place = m->placeByUserId(uid);
    auto* seat = dynamic_cast<BVMBilliardsPlace*>(place.get());
    // Must come before the break is counted, which uses the seat's m_scoreGame as it stands after
    // this record.
    if (seat)
        seat->updatePlaceModelByXmlData(user);
    // An offer to another player ends the visit and clears every seat's break. An offer to the
    // same player adds the points gained since the last one: with a break of 8, a remembered score
    // of 20 and a new score of 27, the break becomes 8 + 27 - 20 = 15.
    if (seat && m->handle() == "snooker" && m_userTurnOffer) {
        if (m_userTurnOffer->attrInt("id") != uid) {
            for (int32_t i = 0; i < m->placeCount(); ++i)
                if (auto* s = m->seatAt(i))
                    s->m_break = 0;
        } else if (m_userTurnOffer->isAttr("info.score")) {
            // The scores are the server's: their difference is counted wide, and a break the
            // counter cannot hold stays at its end.
            const int64_t visit = int64_t{seat->m_break} + seat->m_scoreGame - m_userTurnOffer->attrInt("info.score");
            // The sum is made in 64 bits, where three 32-bit values cannot overflow, and is
            // narrowed only after clamping.
            const int64_t held = std::clamp<int64_t>(visit, std::numeric_limits<int32_t>::min(),
                                                     std::numeric_limits<int32_t>::max());
            if (held != visit)
                logErr("snooker break " + std::to_string(visit) + " out of range: held at " + std::to_string(held));
            seat->m_break = static_cast<int32_t>(held);
        }
    }
    // Stored after the comparison above, which still needs the previous offer. It is kept for
    // every game, though only snooker reads it here.
    m_userTurnOffer = user;
    auto turn = user->node("turn");
    const int32_t inHand = turn->attrInt("cue_ball_in_hand");
    // The player's own event goes out before the general one and carries the turn record, while
    // eTurnOffer carries the whole user record.
    if (seat && seat->isMyPlace() && (inHand == 1 || inHand == 2 || turn->isAttr("id")))
        eventSend(BVEB::eTurnOfferMy, turn);
    eventSend(BVEB::eTurnOffer, user);
}

// An error is logged but does not stop the reading, so whatever seat data came with it is still
// applied. This form also plays the turns in the record; the one without a place only refreshes
// the seats.
void BVABilliards::onTurnMake(const BVErrorPtr& error, const BVDataPtr& data, const BVMPlacePtr&)
{
    if (isError(error))
        logErr("onTurnMake error=" + std::to_string(error ? error->id() : 0));
    readResult(data, true);
}

void BVABilliards::onTurnMake(const BVErrorPtr& error, const BVDataPtr& data)
{
    if (isError(error))
        logErr("onTurnMake error=" + std::to_string(error ? error->id() : 0));
    readResult(data, false);
}

void BVABilliards::readResult(const BVDataPtr& data, bool withTurns)
{
    auto m = billiards();
    if (!data || !m)
        return;
    for (int32_t i = 0; i < data->nodeCount(); ++i) {
        auto user = data->node(i);
        if (!user || !user->isName("user"))
            continue;
        // As at the start of a round, the node's position picks the seat, so the order of nodes in
        // the record matters.
        auto* seat = m->seatAt(i);
        if (!seat)
            continue;
        seat->updatePlaceModelByXmlData(user);
        // Each listed seat loses its fault mark, with or without a turn, and before its turn is
        // handled, so a mark set while handling the turn survives.
        seat->m_isFault = false;
        if (withTurns && user->node("turn")) {
            // The seat handles the turn first; the call after it announces the turn to listeners.
            seat->turnMakeUser(user);
            turnMakeUser(user);
        }
    }
}

void BVABilliards::turnMakeUser(const BVDataPtr& u)
{
    auto m = billiards();
    if (!u || !u->node("turn"))
        return;
    // The new maximum break is stored and eModelChange sent before eTurnMake, so listeners to the
    // turn already find it in the model.
    if (m && u->node("break")) {
        m->m_maxBreak = u->attrInt("break.count");
        eventSend(BVEB::eModelChange, m);
    }
    eventSend(BVEB::eTurnMake, u);
}

void BVABilliards::onTurnSend(const Common::BVEventPtr& event)
{
    // The event must carry a BVData record; anything else is logged and no turn is sent.
    auto turn = event ? event->dataAs<Common::BVData>() : nullptr;
    if (!turn) {
        logErr("billiards turn/send without a turn record");
        return;
    }
    gameTurnMake(turn);
}

} // namespace BV::Game::Billiards
