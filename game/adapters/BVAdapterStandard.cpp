/*
 * Drives a server-ruled table from two sides. The user's round answers and moves become states on
 * m_adapterMachine whose actions send the requests, while votes are sent directly; incoming table
 * commands change the same states and then tell the controller through its root calls. A move
 * needs the roundRun and turnOffer states that "/round_begin" and "/turn_offer" set, so those
 * commands must come first. Replies arrive in the on-handlers, which settle the states and report
 * errors to the controller. Distributed games branch off to their own states, commands and vote
 * answers.
 */
#include "game/adapters/BVAdapterStandard.h"

#include "core/BVError.h"
#include "core/BVEvent.h"
#include "game/adapters/BVAdapterStates.h"
#include "game/framework/IBVGameCentralized1.h"
#include "model/tables/BVMPlace.h"
#include "model/tables/BVMTable.h"
#include "model/users/BVMUser.h"
#include "session/BVSessionRequest.h"

namespace BV::Game {

namespace S = BVAdapterStates;
using Common::BVData;
using Common::BVDataPtr;
using Common::BVEventPtr;
using Common::BVObjectPtr;

BVAdapterStandard::BVAdapterStandard(std::string handle) : BVAdapterCore(std::move(handle), BVAdapterPolicy::standard())
{
}

// Null when there is no controller or it has no centralized side, so callers test the result. The
// pointer is borrowed from m_game: fetch it again for each use instead of storing it.
IBVGameCentralized1* BVAdapterStandard::centralized() const
{
    return m_game ? m_game->centralized() : nullptr;
}

// Gate for the user's own requests: a watcher, or a player while gameRun is not set, gets no state
// change and no send.
bool BVAdapterStandard::playing() const
{
    return !dropped() && has(S::gameRun) && isPlayer();
}

void BVAdapterStandard::addKindStates()
{
    if (m_distributed) {
        addDistributedStates();
        return;
    }
    addPlain(S::roundOffer);
    // The number is 2 for the two states whose reply handlers call doStepForState, and 1 for
    // turnMake, whose reply handler does not.
    addAction(S::roundAccept, 2, &BVAdapterStandard::sendRoundAccept);
    addAction(S::roundDecline, 2, &BVAdapterStandard::sendRoundDecline);
    addPlain(S::roundRun);
    addPlain(S::roundEnd);
    addPlain(S::turnOffer);
    addAction(S::turnMake, 1, &BVAdapterStandard::sendTurnMake);
}

// ---- Rounds

void BVAdapterStandard::gameRoundAccept()
{
    // addState leaves roundOffer standing beside roundAccept; onRoundAccept looks for it to tell a
    // live offer from one that is over.
    if (playing() && has(S::roundOffer))
        m_adapterMachine->addState(S::roundAccept);
}

void BVAdapterStandard::gameRoundDecline()
{
    if (playing() && has(S::roundOffer))
        m_adapterMachine->goToState(S::roundDecline);
}

void BVAdapterStandard::sendRoundAccept(const BVObjectPtr&)
{
    send("/round_accept", nullptr, &BVAdapterStandard::onRoundAccept);
}

void BVAdapterStandard::sendRoundDecline(const BVObjectPtr&)
{
    send("/round_decline", nullptr, &BVAdapterStandard::onRoundDecline);
}

void BVAdapterStandard::onRoundAccept(const BVEventPtr& e)
{
    auto r = accepted(e, [this](const BVErrorPtr& error) {
        // "/round_begin" removes roundOffer, so an error that comes after it concerns a finished
        // offer: it is logged, and the running round and the controller are left alone.
        if (!has(S::roundOffer)) {
            logErr("/round_accept failed after the round offer was gone");
            return;
        }
        m_adapterMachine->delState(S::roundOffer);
        m_adapterMachine->delState(S::roundAccept);
        if (auto c = centralized())
            c->rootRoundAccept(error, myPlace());
    });
    if (!r)
        return;
    m_adapterMachine->doStepForState(S::roundAccept);
}

void BVAdapterStandard::onRoundDecline(const BVEventPtr& e)
{
    auto r = accepted(e, [this](const BVErrorPtr& error) {
        // Unlike a failed accept, which just clears the offer, a failed decline moves the whole
        // machine to the error state.
        m_adapterMachine->goToState(S::error);
        if (auto c = centralized())
            c->rootRoundDecline(error, myPlace());
    });
    if (!r)
        return;
    m_adapterMachine->doStepForState(S::roundDecline);
}

// ---- Turns

void BVAdapterStandard::gameTurnOfferCancel(IBVAdapterPlace place)
{
    if (!playing() || !has(S::roundRun) || !place)
        return;
    stopClock(place);
    // Just the user's own seat holds a turnOffer state; for another seat, stopping the clock and
    // telling the controller is enough.
    if (place->m_user && place->m_user->id() == m_selfId)
        m_adapterMachine->delState(S::turnOffer);
    if (auto c = centralized())
        c->rootTurnOfferCancel(nullptr, place);
}

void BVAdapterStandard::gameTurnMake(IBVAdapterData data)
{
    if (!playing() || !has(S::roundRun) || !has(S::turnOffer) || !data)
        return;
    if (!data->isName("turn"))
        logErr("gameTurnMake only data with 'turn' name is allowed!");
    // Adding the state hands the data to sendTurnMake. It is removed at once so that the next move
    // can add it again, and the machine pointer is tested once more because it may be gone after
    // the action.
    m_adapterMachine->addState(S::turnMake, data);
    if (m_adapterMachine)
        m_adapterMachine->delState(S::turnMake);
}

void BVAdapterStandard::sendTurnMake(const BVObjectPtr& arg)
{
    auto payload = BVData::bvData("data");
    if (auto turn = std::dynamic_pointer_cast<BVData>(arg))
        payload->nodeAdd(turn);
    send("/turn_make", payload, &BVAdapterStandard::onTurnMake);
}

void BVAdapterStandard::onTurnMake(const BVEventPtr& e)
{
    auto r = accepted(e, [this](const BVErrorPtr& error) {
        if (auto c = centralized())
            c->rootTurnMake(error, nullptr, myPlace());
    });
    if (!r)
        return;
    // The offer falls here, after the reply was accepted, so a refused move leaves turnOffer set
    // and the user can move again.
    m_adapterMachine->delState(S::turnOffer);
}

// ---- Proposals

void BVAdapterStandard::gameVotingSurrender()
{
    if (!playing())
        return;
    // The voting state goes in before the send because votingReply matches the answer against it.
    m_adapterMachine->addState(S::voting);
    send("/surrender_request2", nullptr, &BVAdapterStandard::onSurrenderRequest);
}

void BVAdapterStandard::gameVotingDraw()
{
    if (!playing())
        return;
    m_adapterMachine->addState(S::voting);
    send("/draw_request", nullptr, &BVAdapterStandard::onDrawRequest);
}

void BVAdapterStandard::gameVotingEnd()
{
    if (playing())
        m_adapterMachine->addState(S::voting);
}

void BVAdapterStandard::gameVotingAccept()
{
    if (m_distributed) {
        voteAnswer("/voting_accept", &BVAdapterStandard::onVotingAccept);
        return;
    }
    if (!playing() || !has(S::votingInProgress))
        return;
    m_adapterMachine->addState(S::voting);
    if (m_votingSubject == "draw")
        send("/draw_accept", nullptr, &BVAdapterStandard::onDrawAccept);
}

void BVAdapterStandard::gameVotingDecline()
{
    if (m_distributed) {
        voteAnswer("/voting_decline", &BVAdapterStandard::onVotingDecline);
        return;
    }
    if (!playing() || !has(S::votingInProgress))
        return;
    m_adapterMachine->addState(S::voting);
    if (m_votingSubject == "draw")
        send("/draw_decline", nullptr, &BVAdapterStandard::onDrawDecline);
}

bool BVAdapterStandard::votingReply(const BVEventPtr& e, std::shared_ptr<Modules::BVSessionRequest>& r)
{
    return twoStepReply(S::voting, e, r);
}

void BVAdapterStandard::onSurrenderRequest(const BVEventPtr& e)
{
    std::shared_ptr<Modules::BVSessionRequest> r;
    if (!votingReply(e, r))
        return;
    auto c = centralized();
    // A refused request opens no vote: votingInProgress and m_votingSubject stay as they were.
    if (r->isError()) {
        if (c)
            c->rootSurrenderOffer(err(r->error()));
        return;
    }
    m_adapterMachine->addState(S::votingInProgress);
    m_votingSubject = "surrender";
    if (c)
        c->rootSurrenderOffer(nullptr);
}

// The answer to my draw request or to my vote on one: the vote runs at the table, and the
// controller hears of the answer for my seat.
void BVAdapterStandard::drawReply(const BVEventPtr& e, DrawCall call, bool opens)
{
    std::shared_ptr<Modules::BVSessionRequest> r;
    if (!votingReply(e, r))
        return;
    auto c = centralized();
    if (r->isError()) {
        if (c)
            (c->*call)(err(r->error()), myPlace());
        return;
    }
    m_adapterMachine->addState(S::votingInProgress);
    // Accept and decline pass false and keep the subject already set; gameVotingAccept and
    // gameVotingDecline read it to choose their request.
    if (opens)
        m_votingSubject = "draw";
    if (c)
        (c->*call)(nullptr, myPlace());
}

void BVAdapterStandard::onDrawRequest(const BVEventPtr& e)
{
    drawReply(e, &IBVGameCentralized1::rootDrawOffer, true);
}

void BVAdapterStandard::onDrawAccept(const BVEventPtr& e)
{
    drawReply(e, &IBVGameCentralized1::rootDrawAccept, false);
}

void BVAdapterStandard::onDrawDecline(const BVEventPtr& e)
{
    drawReply(e, &IBVGameCentralized1::rootDrawDecline, false);
}

// ---- Commands of server-ruled games

void BVAdapterStandard::onKindCommand(const std::string& suffix, const BVDataPtr& cmd)
{
    if (m_distributed) {
        onDistributedCommand(suffix, cmd);
        return;
    }
    auto c = centralized();
    if (suffix == "/round_offer") {
        m_adapterMachine->delState(S::roundEnd);
        m_adapterMachine->addState(S::roundOffer);
        if (c)
            c->rootRoundOffer();
    } else if (suffix == "/round_accept") {
        auto seat = userPlace(cmd->node("user"));
        if (seat && c)
            c->rootRoundAccept(nullptr, seat);
    } else if (suffix == "/round_decline") {
        auto seat = userPlace(cmd->node("user"));
        // The action of roundDecline is sendRoundDecline, so entering the state with it would
        // answer the server's command with a decline of our own.
        m_adapterMachine->goToStateWithoutAction(S::roundDecline);
        if (c)
            c->rootRoundDecline(nullptr, seat);
    } else if (suffix == "/round_begin") {
        cmdRoundBegin(cmd);
    } else if (suffix == "/round_end") {
        cmdRoundEnd(cmd);
    } else if (suffix == "/turn_offer") {
        cmdTurnOffer(cmd);
    } else if (suffix == "/turn_make") {
        cmdTurnMake(cmd);
    } else if (suffix == "/draw_request" || suffix == "/draw_accept" || suffix == "/draw_decline") {
        auto seat = userPlace(cmd->node("user"));
        if (!seat) {
            logErr(suffix + " of a user without a place");
            return;
        }
        // The state and subject are set before the controller test, so the machine follows the
        // vote even with no controller.
        m_adapterMachine->addState(S::votingInProgress);
        if (suffix == "/draw_request")
            m_votingSubject = "draw";
        if (!c)
            return;
        if (suffix == "/draw_request")
            c->rootDrawOffer(nullptr, seat);
        else if (suffix == "/draw_accept")
            c->rootDrawAccept(nullptr, seat);
        else
            c->rootDrawDecline(nullptr, seat);
    }
    // "/finish_request", "/finish_accept" and "/finish_decline" carry nothing to apply.
}

void BVAdapterStandard::cmdRoundBegin(const BVDataPtr& cmd)
{
    m_adapterMachine->delState(S::roundOffer);
    m_adapterMachine->delState(S::roundAccept);
    m_adapterMachine->addState(S::roundRun);
    if (auto users = cmd->node("users"))
        m_table->updateUsersDataByXmlDataWithTimeUpdate(users, true);
    // Clocks stop after the new times are in; a seat runs again when prepareTurn marks it.
    stopAllClocks();
    // Set before toXmlFull, so the controller's snapshot is taken from a table that already holds
    // this round's node.
    m_table->m_gameNode = cmd->node("game");
    if (auto c = centralized())
        c->rootRoundBegin(nullptr, m_table->toXmlFull());
}

void BVAdapterStandard::cmdRoundEnd(const BVDataPtr& cmd)
{
    m_adapterMachine->delState(S::roundRun);
    m_adapterMachine->addState(S::roundEnd);
    if (auto users = cmd->node("users"))
        m_table->updateUsersDataByXmlDataWithTimeUpdate(users, true);
    stopAllClocks();
    // The table node is nested inside "data" here, whereas cmdTurnMake renames the table node
    // itself to "data"; the controller gets two different shapes.
    auto data = BVData::bvData("data");
    data->nodeAdd(m_table->toXml());
    if (auto c = centralized())
        c->rootRoundEnd(data);
}

Models::BVMPlacePtr BVAdapterStandard::prepareTurn(const BVDataPtr& user)
{
    // The user's data and times are updated even if no seat is found; null then tells cmdTurnOffer
    // to leave this user out.
    m_table->updateUserDataByXmlDataWithTimeUpdate(user, true);
    auto seat = userPlace(user);
    if (!seat) {
        logErr("turn_offer of user " + std::to_string(user->attrInt("id")) + " without a place");
        return nullptr;
    }
    seat->m_running = true;
    // Other players' offers just start their clocks; this state is what lets gameTurnMake through.
    if (user->attrInt("id") == m_selfId)
        m_adapterMachine->addState(S::turnOffer);
    return seat;
}

void BVAdapterStandard::cmdTurnOffer(const BVDataPtr& cmd)
{
    auto c = centralized();
    // A single "user" node takes precedence over a "users" list and leads to rootTurnOffer instead
    // of rootTurnOffers.
    if (auto user = cmd->node("user")) {
        auto seat = prepareTurn(user);
        if (seat && c)
            c->rootTurnOffer(cmd, seat);
        return;
    }
    auto users = cmd->node("users");
    if (!users) {
        logErr("receiveCmdTurnOffer empty turn_offer packet!");
        return;
    }
    BVMPlaces seats;
    // With three users of whom one has no place, two seats are prepared and reported together in
    // one call, in packet order.
    for (int32_t i = 0; i < users->nodeCount(); ++i)
        if (auto seat = prepareTurn(users->node(i)))
            seats.push_back(seat);
    if (c)
        c->rootTurnOffers(cmd, seats);
}

void BVAdapterStandard::cmdTurnMake(const BVDataPtr& cmd)
{
    m_table->updateUsersDataByXmlDataWithTimeUpdate(cmd, true);
    Models::BVMPlacePtr mover;
    for (int32_t i = 0; i < cmd->nodeCount(); ++i) {
        auto user = cmd->node(i);
        // The command lists users directly, and a "turn" node marks who moved. With users 5 and 7
        // and a turn under 7, just the seat of 7 is stopped and becomes the mover.
        if (!user->node("turn"))
            continue;
        if (auto seat = userPlace(user)) {
            stopClock(seat);
            mover = seat;
        }
    }
    auto data = m_table->toXml();
    data->nameSet("data");
    auto c = centralized();
    if (!c)
        return;
    // Without a seated mover the controller still gets the updated table, through the overload
    // that takes no place.
    if (mover)
        c->rootTurnMake(nullptr, data, mover);
    else
        c->rootTurnMake(data);
}

} // namespace BV::Game
