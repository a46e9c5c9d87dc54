// The standard adapter's protocol of client-ruled games: game packets relayed to every seat,
// recovery snapshots stored on and loaded from the server, random numbers and shuffles, and
// votes that the server collects and closes.

#include "game/adapters/BVAdapterStandard.h"

#include "core/BVError.h"
#include "core/BVEvent.h"
#include "game/adapters/BVAdapterStates.h"
#include "game/framework/IBVGameDistributed1.h"
#include "model/tables/BVMPlace.h"
#include "model/tables/BVMTable.h"
#include "model/users/BVMUser.h"
#include "session/BVSessionRequest.h"

#include <cctype>

namespace BV::Game {

namespace S = BVAdapterStates;
using Common::BVData;
using Common::BVDataPtr;
using Common::BVEventPtr;
using Common::BVObjectPtr;

namespace {

// Works on its own copy, byte by byte. The cast to unsigned char is needed because std::tolower is
// undefined for negative values, which a plain char can hold for non-ASCII bytes.
std::string lower(std::string s)
{
    for (auto& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A payload root holding one child; only the root's children travel.
BVDataPtr dataWith(const BVDataPtr& child)
{
    // A null child gives an empty root, not a null one. Attributes set on this root do not travel
    // by themselves; a caller that needs them wraps the root once more.
    auto data = BVData::bvData("data");
    if (child)
        data->nodeAdd(child);
    return data;
}

} // namespace

// Null when no game is attached or its controller is not client-ruled, so callers test the result
// before using it.
IBVGameDistributed1* BVAdapterStandard::distributed() const
{
    return m_game ? m_game->distributed() : nullptr;
}

void BVAdapterStandard::addDistributedStates()
{
    // States registered with 1 are added and deleted in one go by their callers. Those with 2 stay
    // until the reply arrives, when twoStepReply does the remaining step and deletes them;
    // meanwhile has() on the state blocks a second request.
    addAction(S::saveRecoverData, 1, &BVAdapterStandard::sendSave);
    addAction(S::loadRecoverData, 2, &BVAdapterStandard::sendLoad);
    addAction(S::random, 2, &BVAdapterStandard::sendRandom);
    addAction(S::shuffle, 2, &BVAdapterStandard::sendShuffle);
    addAction(S::gamePacket, 1, &BVAdapterStandard::sendGamePacket);
}

// ---- Packets

void BVAdapterStandard::gameSend(IBVAdapterData data, IBVAdapterUser u)
{
    if (dropped() || !isPlayer() || !data)
        return;
    auto payload = dataWith(data);
    // With a user the packet is addressed by this id; without one the attribute is absent. It
    // survives the trip because sendGamePacket wraps the payload again, giving root, data with id,
    // then the packet.
    if (u)
        payload->attrAdd("id", u->id());
    // Adding the state runs sendGamePacket, and deleting it at once frees it for the next packet.
    // Packets thus do not wait for each other's replies.
    m_adapterMachine->addState(S::gamePacket, payload);
    m_adapterMachine->delState(S::gamePacket);
}

void BVAdapterStandard::gameSendAll(IBVAdapterData data)
{
    // A watcher's packet for everybody goes out too.
    if (dropped() || !data)
        return;
    m_adapterMachine->addState(S::gamePacket, dataWith(data));
    m_adapterMachine->delState(S::gamePacket);
}

void BVAdapterStandard::sendGamePacket(const BVObjectPtr& arg)
{
    send("/game", dataWith(std::dynamic_pointer_cast<BVData>(arg)), &BVAdapterStandard::onGamePacket);
}

void BVAdapterStandard::onGamePacket(const BVEventPtr& e)
{
    auto r = request(e);
    // Success is not reported to the controller; only an error is, with a null packet. Incoming
    // packets take the other path, the /game command.
    if (!m_game || !r || !r->isError())
        return;
    if (auto d = distributed())
        d->rootReceive(err(r->error()), nullptr);
}

// ---- Recovery snapshots

void BVAdapterStandard::gameSaveRecoverData(IBVAdapterData data)
{
    // Snapshots are taken only from a player and only while the game runs; otherwise the call is
    // dropped without a callback.
    if (dropped() || !has(S::gameRun) || !isPlayer() || !data)
        return;
    m_adapterMachine->addState(S::saveRecoverData, dataWith(data));
    m_adapterMachine->delState(S::saveRecoverData);
}

void BVAdapterStandard::sendSave(const BVObjectPtr& arg)
{
    send("/save", dataWith(std::dynamic_pointer_cast<BVData>(arg)), &BVAdapterStandard::onSave);
}

void BVAdapterStandard::onSave(const BVEventPtr& e)
{
    auto r = request(e);
    // A successful reply is silent here, since the snapshot's id reaches the controller with the
    // /save command. A failure is reported with id 0.
    if (!m_game || !r || !r->isError())
        return;
    if (auto d = distributed())
        d->rootSaveRecoverData(err(r->error()), 0);
}

// Unlike saving, loading has no player check, so a watcher can also ask for the snapshot.
void BVAdapterStandard::gameLoadRecoverData()
{
    // One /load at a time: the state completes only with its reply.
    if (dropped() || !has(S::gameRun) || has(S::loadRecoverData))
        return;
    m_adapterMachine->addState(S::loadRecoverData);
}

void BVAdapterStandard::sendLoad(const BVObjectPtr&)
{
    send("/load", nullptr, &BVAdapterStandard::onLoad);
}

bool BVAdapterStandard::twoStepReply(const char* state, const BVEventPtr& e,
                                     std::shared_ptr<Modules::BVSessionRequest>& r)
{
    r = request(e);
    if (!m_game || !r || !m_adapterMachine)
        return false;
    // The state is closed before the caller looks at the result, on success and error alike. A
    // controller that calls gameRandom again from inside rootRandom is therefore not turned away
    // by the has(S::random) check.
    m_adapterMachine->doStepForState(state);
    m_adapterMachine->delState(state);
    return true;
}

void BVAdapterStandard::onLoad(const BVEventPtr& e)
{
    std::shared_ptr<Modules::BVSessionRequest> r;
    if (!twoStepReply(S::loadRecoverData, e, r))
        return;
    auto d = distributed();
    if (r->isError()) {
        if (d)
            d->rootLoadRecoverData(err(r->error()), nullptr);
        return;
    }
    auto msg = r->msg();
    // The snapshot is the first child of the reply, whatever its name. Without one the table keeps
    // the data it had.
    auto snapshot = msg && msg->nodeCount() > 0 ? msg->node(0) : nullptr;
    if (!snapshot) {
        logWrn("/load answered without a snapshot");
        return;
    }
    // Stored before the controller is called, because the controller is handed tableData() and not
    // the reply's node. The table is updated even when no client-ruled controller is there.
    m_table->m_data = snapshot;
    if (d)
        d->rootLoadRecoverData(nullptr, tableData());
}

// ---- Random numbers and shuffles

void BVAdapterStandard::gameRandom(int32_t size, int32_t max)
{
    // One request at a time: a call made while an earlier one waits for its reply is dropped, not
    // queued. A running game is not required, unlike for snapshots and votes.
    if (dropped() || !isPlayer() || has(S::random))
        return;
    auto payload = BVData::bvData("data");
    // Both numbers are attributes of the payload, so sendRandom has to wrap it. With size 5 and
    // max 10 the server gets a data node with size=5 and max=10 under the root.
    payload->attrAdd("size", size);
    payload->attrAdd("max", max);
    m_adapterMachine->addState(S::random, payload);
}

void BVAdapterStandard::gameShuffle(int32_t size)
{
    if (dropped() || !isPlayer() || has(S::shuffle))
        return;
    auto payload = BVData::bvData("data");
    payload->attrAdd("size", size);
    m_adapterMachine->addState(S::shuffle, payload);
}

void BVAdapterStandard::sendRandom(const BVObjectPtr& arg)
{
    send("/random", dataWith(std::dynamic_pointer_cast<BVData>(arg)), &BVAdapterStandard::onRandom);
}

void BVAdapterStandard::sendShuffle(const BVObjectPtr& arg)
{
    send("/shuffle", dataWith(std::dynamic_pointer_cast<BVData>(arg)), &BVAdapterStandard::onShuffle);
}

void BVAdapterStandard::onRandom(const BVEventPtr& e)
{
    std::shared_ptr<Modules::BVSessionRequest> r;
    if (!twoStepReply(S::random, e, r))
        return;
    auto d = distributed();
    if (!d)
        return;
    // An error goes to the controller with an empty string in place of the numbers.
    if (r->isError()) {
        d->rootRandom(err(r->error()), {});
        return;
    }
    auto msg = r->msg();
    // The numbers are passed on as the text of the array attribute, unparsed; a data node lacking
    // that attribute gives an empty string.
    if (auto data = msg ? msg->node("data") : nullptr)
        d->rootRandom(nullptr, data->attrStr("array").value_or(""));
}

void BVAdapterStandard::onShuffle(const BVEventPtr& e)
{
    std::shared_ptr<Modules::BVSessionRequest> r;
    if (!twoStepReply(S::shuffle, e, r))
        return;
    auto d = distributed();
    if (!d)
        return;
    if (r->isError()) {
        d->rootShuffle(err(r->error()), {});
        return;
    }
    auto msg = r->msg();
    if (auto data = msg ? msg->node("data") : nullptr)
        d->rootShuffle(nullptr, data->attrStr("array").value_or(""));
}

// ---- Votes of mine

bool BVAdapterStandard::voteRequest(const char* subject, const BVDataPtr& child)
{
    // Nothing is added or sent when a check fails, so a false result leaves the machine untouched.
    if (dropped() || !has(S::gameRun) || !isPlayer())
        return false;
    auto payload = BVData::bvData("data");
    payload->attrAdd("subject", subject);
    if (child)
        payload->nodeAdd(child);
    // S::voting marks a request whose reply is pending and is closed by twoStepReply. The vote
    // itself is tracked by S::votingInProgress, which starts only when the server approves.
    m_adapterMachine->addState(S::voting);
    send("/voting_request", dataWith(payload), &BVAdapterStandard::onVotingRequest);
    return true;
}

// These subject texts are part of the protocol: cmdVotingRequest compares against the same words,
// so both ends have to change together.
void BVAdapterStandard::gameVotingMiss(IBVAdapterData results) { voteRequest("voting_miss", results); }
void BVAdapterStandard::gameVotingPlayerDrop(IBVAdapterData results) { voteRequest("player_drop", results); }
void BVAdapterStandard::gameVotingDraw(IBVAdapterData results) { voteRequest("draw", results); }
void BVAdapterStandard::gameVotingSurrender(IBVAdapterData results) { voteRequest("surrender", results); }
void BVAdapterStandard::gameVotingRoundEnd(IBVAdapterData results) { voteRequest("round_end", results); }
// Ending the game travels as "finish", not "end"; a round's end has its own subject.
void BVAdapterStandard::gameVotingEnd(IBVAdapterData results) { voteRequest("finish", results); }

void BVAdapterStandard::gameVotingPlaceDrop(IBVAdapterPlace place)
{
    if (!ownsPlace(place)) {
        logWrn("gameVotingPlaceDrop: not a seat of this table");
        return;
    }
    // The seat travels as an id, not as an object. Seat 3 becomes a place node with id=3, and the
    // receiving side finds its own seat through placeById(3).
    auto seat = BVData::bvData("place");
    seat->attrAdd("id", place->id());
    voteRequest("place_drop", seat);
}

void BVAdapterStandard::gameVotingCustom(IBVAdapterData, std::string subject)
{
    logMsg("gameVotingCustom " + subject + ": custom votes are not sent");
}

void BVAdapterStandard::voteAnswer(const char* suffix, void (BVAdapterStandard::*reply)(const BVEventPtr&))
{
    // An answer needs an open vote. Once S::votingInProgress is gone, a late answer is dropped
    // here without a request.
    if (dropped() || !has(S::gameRun) || !has(S::votingInProgress) || !isPlayer())
        return;
    auto payload = BVData::bvData("data");
    payload->attrAdd("subject", m_votingSubject);
    m_adapterMachine->addState(S::voting);
    send(suffix, dataWith(payload), reply);
}

void BVAdapterStandard::gameVotingDrop()
{
    voteAnswer("/voting_drop", &BVAdapterStandard::onVotingDrop);
}

// A refusal can come as a session error or as a normal reply whose first node is named "error".
// Both leave S::votingInProgress unset and reach the controller through the same call that reports
// approval.
void BVAdapterStandard::onVotingRequest(const BVEventPtr& e)
{
    std::shared_ptr<Modules::BVSessionRequest> r;
    if (!twoStepReply(S::voting, e, r))
        return;
    auto d = distributed();
    auto msg = r->msg();
    auto first = msg && msg->nodeCount() > 0 ? msg->node(0) : nullptr;
    if (r->isError() || (first && first->isName("error"))) {
        // A refusal named only by an "error" node still reaches the controller as a failure:
        // with code 0 it would read as an approval.
        int64_t code = r->isError() ? r->error() : first->error();
        if (code == 0)
            code = Common::BVError::errorUnknown;
        if (d)
            d->rootVotingRequestApproved(err(code));
        return;
    }
    m_adapterMachine->addState(S::votingInProgress);
    if (d)
        d->rootVotingRequestApproved(nullptr);
}

void BVAdapterStandard::onVotingAccept(const BVEventPtr& e)
{
    std::shared_ptr<Modules::BVSessionRequest> r;
    if (!twoStepReply(S::voting, e, r))
        return;
    // The reply concerns this user's own vote, hence myPlace(). Votes of others arrive as commands
    // and are matched to a seat by user id. The vote stays open until the server closes or drops
    // it.
    if (auto d = distributed())
        d->rootVotingAccept(r->isError() ? err(r->error()) : nullptr, myPlace());
}

void BVAdapterStandard::onVotingDecline(const BVEventPtr& e)
{
    std::shared_ptr<Modules::BVSessionRequest> r;
    if (!twoStepReply(S::voting, e, r))
        return;
    if (auto d = distributed())
        d->rootVotingDecline(r->isError() ? err(r->error()) : nullptr, myPlace());
}

void BVAdapterStandard::onVotingDrop(const BVEventPtr& e)
{
    std::shared_ptr<Modules::BVSessionRequest> r;
    if (!twoStepReply(S::voting, e, r))
        return;
    m_adapterMachine->delState(S::votingInProgress);
    if (auto d = distributed())
        d->rootVotingDrop(r->isError() ? err(r->error()) : nullptr);
}

// ---- Commands

void BVAdapterStandard::onDistributedCommand(const std::string& suffix, const BVDataPtr& cmd)
{
    auto d = distributed();
    if (suffix == "/game") {
        // Undoes the sender's wrapping: the packet itself is the first child of the data node.
        auto data = cmd->node("data");
        auto packet = data && data->nodeCount() > 0 ? data->node(0) : nullptr;
        if (!packet) {
            logWrn("/game without a packet");
            return;
        }
        if (d)
            d->rootReceive(nullptr, packet);
    } else if (suffix == "/save") {
        if (d)
            d->rootSaveRecoverData(nullptr, cmd->attrInt("data.id"));
    } else if (suffix == "/voting_request") {
        cmdVotingRequest(cmd);
    } else if (suffix == "/voting_accept" || suffix == "/voting_decline") {
        // The command names a user, while the controller counts votes by seat. If no seat is found
        // the vote is logged and not passed on.
        auto seat = m_table->lastPlaceForPlayerWithId(cmd->attrInt("user.id"));
        if (!seat) {
            logErr(suffix + " of a user without a place");
            return;
        }
        if (!d)
            return;
        if (suffix == "/voting_accept")
            d->rootVotingAccept(nullptr, seat);
        else
            d->rootVotingDecline(nullptr, seat);
    } else if (suffix == "/voting_close") {
        // Deleted whether or not a client-ruled controller is attached, so that later answers are
        // refused by voteAnswer.
        m_adapterMachine->delState(S::votingInProgress);
        if (d)
            d->rootVotingClose(cmd->attrInt("data.result"));
    } else if (suffix == "/voting_drop") {
        m_adapterMachine->delState(S::votingInProgress);
        if (d)
            d->rootVotingDrop(nullptr);
    }
}

void BVAdapterStandard::cmdVotingRequest(const BVDataPtr& cmd)
{
    BVDataPtr node = cmd;
    // On the latest server the request sits one level deeper, under "user" or, if that is missing,
    // under "server". Otherwise the command itself holds the data node.
    if (m_isTheLatestServer) {
        node = cmd->node("user");
        if (!node)
            node = cmd->node("server");
    }
    auto data = node ? node->node("data") : nullptr;
    if (!data) {
        logWrn("/voting_request without data");
        return;
    }
    if (m_isTheLatestServer) {
        // This check comes before any state is touched, so a vote already answered is not opened
        // again. With own id 42 and votes from 17 and 42, the loop stops at the second node and
        // the command is ignored.
        if (auto votes = node->node("votes")) {
            for (int32_t i = 0; i < votes->nodeCount(); ++i)
                if (votes->node(i)->attrInt("id") == m_selfId) {
                    logMsg("/voting_request " + data->attrStr("subject").value_or("") + ": already voted!");
                    return;
                }
        }
    }
    // The state and the subject are set before the controller is called. It may answer from inside
    // its callback, and voteAnswer needs both.
    m_adapterMachine->addState(S::votingInProgress);
    // Lower case lets "Draw" match "draw" below, and it is also the form voteAnswer sends back.
    m_votingSubject = lower(data->attrStr("subject").value_or(""));
    auto d = distributed();
    if (!d) {
        logWrn("/voting_request for a controller that is not client-ruled");
        return;
    }
    // Null when the request has no results, and handed to the controller as such.
    auto first = data->nodeCount() > 0 ? data->node(0) : nullptr;
    const std::string& s = m_votingSubject;
    // All subjects sent by the vote methods above are handled, plus "round_begin", which none of
    // them sends and which brings no results.
    if (s == "voting_miss")
        d->rootVotingMiss(first);
    else if (s == "player_drop")
        d->rootVotingPlayerDrop(first);
    else if (s == "place_drop")
        d->rootVotingPlaceDrop(first ? m_table->placeById(first->attrInt("id")) : nullptr);
    else if (s == "draw")
        d->rootVotingDraw(first);
    else if (s == "surrender")
        d->rootVotingSurrender(first);
    else if (s == "finish")
        d->rootVotingFinish(first);
    else if (s == "round_end")
        d->rootVotingRoundEnd(first);
    else if (s == "round_begin")
        d->rootVotingRoundBegin();
    else
        logWrn("/voting_request " + s + ": invalid voting subject!");
}

} // namespace BV::Game
