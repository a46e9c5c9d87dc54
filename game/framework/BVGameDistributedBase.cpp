/*
 * Runs a client-ruled table, where the seats themselves agree on misses, drops, draws and round or
 * game ends by voting through the adapter. A vote of mine is noted in m_votingsSent and then sent;
 * the adapter's answer takes it out in order, and a vote refused because another is running waits
 * in m_votingsQueued until that one closes or is dropped. m_subject names the vote in progress and
 * ties later accepts, declines and the close to it. A second strand keeps the stored game state:
 * m_recovered tells whether this seat's own state may be saved for the table.
 */
#include "game/framework/BVGameDistributedBase.h"

#include "core/BVData.h"
#include "core/BVError.h"
#include "game/framework/BVMGame.h"
#include "game/framework/BVMGamePlace.h"
#include "game/framework/BVMGameUser.h"
#include "game/framework/IBVGameHost.h"
#include "game/framework/IBVAdapter.h"
#include "model/tables/BVMPlace.h"
#include "model/users/BVMUser.h"

#include <cmath>

namespace BV::Game {

using Common::BVData;

namespace {

// A missing error is logged as 0.
std::string codeOf(const BVErrorPtr& error)
{
    return std::to_string(error ? error->id() : 0);
}

const char* votingErrorName(int32_t code)
{
    // The names serve the log only; a code outside the list still gets a usable text, as callers
    // print the number beside it.
    switch (code) {
    case BVGameDistributedBase::errorGameVotingIncorrectSuggestion: return "errorGameVotingIncorrectSuggestion";
    case BVGameDistributedBase::errorGameVotingIncorrectSubject: return "errorGameVotingIncorrectSubject";
    case BVGameDistributedBase::errorGameVotingAlreadyActivated: return "errorGameVotingAlreadyActivated";
    case BVGameDistributedBase::errorGameVotingNotActivated: return "errorGameVotingNotActivated";
    case BVGameDistributedBase::errorGameVotingNotInvolved: return "errorGameVotingNotInvolved";
    case BVGameDistributedBase::errorGameVotingAlreadyVoted: return "errorGameVotingAlreadyVoted";
    case BVGameDistributedBase::errorGameCantVote: return "errorGameCantVote";
    default: return "error";
    }
}

} // namespace

BVGameDistributedBase::BVGameDistributedBase(const char* className) : BVAGame(className) {}

BVGameDistributedBase::~BVGameDistributedBase() = default;

std::shared_ptr<IBVAdapterStandardDistributed> BVGameDistributedBase::root() const
{
    // Null when the adapter is gone or is not of the distributed kind. The requests below rest on
    // this: without it they send nothing, and those with a result answer false or 0.
    return std::dynamic_pointer_cast<IBVAdapterStandardDistributed>(rootAdapter());
}

// ---- Base calls

void BVGameDistributedBase::rootPlayerEnter(const BVErrorPtr& error, const BVMTablePtr& table,
                                            const BVMPlacePtr& place, const BVDataPtr& data)
{
    BVAGame::rootPlayerEnter(error, table, place, data);
    logMsg("rootPlayerEnter: a fail-over chain for place " + std::to_string(m_myPlace));
    // The chain is bound to one place for its whole life, so entering a seat needs a new one. The
    // old chain is destroyed rather than just released, because its onDestroy is what cancels the
    // countdown and drops the reaction.
    if (m_responsibles)
        m_responsibles->destroy();
    m_responsibles = std::make_shared<BVGameCommandChain>(m_myPlace);
}

void BVGameDistributedBase::rootPlayerLeave(const BVErrorPtr& error)
{
    BVAGame::rootPlayerLeave(error);
    logMsg("rootPlayerLeave " + codeOf(error));
    // A leave that failed keeps the chain, since the seat is still held and may yet have to act
    // for another.
    if (!isError(error) && m_responsibles) {
        m_responsibles->destroy();
        m_responsibles = nullptr;
    }
}

void BVGameDistributedBase::rootGameBegin(const BVErrorPtr& error, const BVDataPtr& data)
{
    // Being voted a misser lasts for one game; from here this seat answers votes again.
    m_misser = false;
    BVAGame::rootGameBegin(error, data);
    updatePlacesUids();
    // A seat present at the start has followed the whole game, so its state counts as good and
    // gameSaveRecoverData may store it.
    m_recovered = true;
    m_recoverID = 0;
}

void BVGameDistributedBase::onAnalyseTableData(const BVDataPtr& data)
{
    BVAGame::onAnalyseTableData(data);
    // A "data" node means that a stored game came with the table. This seat has not proved that it
    // follows that game, so it may not store states until rootLoadRecoverData finds its own state
    // equal to the stored one. The kept state is dropped so that one from an earlier game can't
    // pass that check.
    if (auto stored = data ? data->node("data") : nullptr) {
        m_recoverID = stored->attrInt("id");
        onLoadRecoverData(nullptr, stored);
        if (m_model)
            m_model->loadRecoverData(nullptr, stored, false);
        m_recovered = false;
        m_currentGameState = nullptr;
    }
    updatePlacesUids();
}

bool BVGameDistributedBase::onIsRoundRun()
{
    // Rounds have no running state of their own here: a round counts as running for as long as the
    // game does.
    return onIsGameRun();
}

void BVGameDistributedBase::onDestroy()
{
    // The keys are raw seat pointers, so they are dropped before the base ends the model that
    // holds the seats.
    m_placesUids.clear();
    if (m_responsibles) {
        m_responsibles->destroy();
        m_responsibles = nullptr;
    }
    BVAGame::onDestroy();
}

void BVGameDistributedBase::updatePlacesUids()
{
    // Takes a snapshot of who sits where, at game begin and when table data is analysed. Results
    // read users from it, so a player who leaves in mid-game is still named with the seat's score.
    // The map is rebuilt from nothing because its keys are plain pointers that keep no seat alive.
    m_placesUids.clear();
    if (!m_model)
        return;
    for (const auto& seat : m_model->m_places) {
        if (!seat)
            continue;
        // An empty seat is recorded as user 0, the same answer placeUid gives for a seat it does
        // not know.
        int32_t uid = seat->m_user && seat->m_user->m_user ? seat->m_user->m_user->id() : 0;
        m_placesUids[seat.get()] = uid;
    }
}

int32_t BVGameDistributedBase::placeUid(const BVMGamePlacePtr& seat) const
{
    auto it = m_placesUids.find(seat.get());
    return it == m_placesUids.end() ? 0 : it->second;
}

// ---- Packets, clocks, recovery data, random numbers

void BVGameDistributedBase::rootReceive(const BVErrorPtr& error, const BVDataPtr& data)
{
    logMsg("rootReceive " + codeOf(error) + " " + (data ? data->toString() : std::string()));
    onReceive(error, data);
    if (m_model)
        m_model->receive(error, data);
}

void BVGameDistributedBase::rootTurnTimeIsUpForPlace(const BVMPlacePtr& place)
{
    onTurnTimeIsUpForPlace(place);
    if (m_model)
        m_model->turnTimeIsUpForPlace(seatOf(place));
}

void BVGameDistributedBase::rootGameTimeIsUpForPlace(const BVMPlacePtr& place)
{
    // The model learns first: the hook may act on the seat's new state.
    if (m_model)
        m_model->gameTimeIsUpForPlace(seatOf(place));
    onGameTimeIsUpForPlace(place);
}

void BVGameDistributedBase::rootSaveRecoverData(const BVErrorPtr& error, int32_t sid)
{
    logMsg("rootSaveRecoverData " + std::to_string(sid) + " error " + codeOf(error));
    // Nothing to do when the saved id is the one this seat loaded, or when its state is already
    // good. A seat that joined with stored id 41 ignores a save of 41, but a save of 42 makes it
    // load the table's state again. The model hears of saves only in that last case.
    if (sid == m_recoverID || m_recovered)
        return;
    logMsg("rootSaveRecoverData: my state is old, loading the stored one");
    gameLoadRecoverData();
    if (m_model)
        m_model->saveRecoverData(error, sid);
}

void BVGameDistributedBase::rootLoadRecoverData(const BVErrorPtr& error, const BVDataPtr& data)
{
    logMsg("rootLoadRecoverData " + codeOf(error) + " " + (data ? data->toString() : std::string()));
    BVDataPtr stored = data ? data->node("data") : nullptr;
    BVDataPtr state = stored ? stored->node("RecoverData") : nullptr;
    // The check runs before the hook and the model load the data, so it compares the state this
    // seat worked out by itself with the stored one. If they agree, the seat has caught up and may
    // store states again. Without a kept state there is nothing to compare and the flag stays as
    // it was.
    if (m_currentGameState && !m_recovered && state && onVerifyData(m_currentGameState, state))
        m_recovered = true;
    onLoadRecoverData(error, stored);
    if (m_model)
        m_model->loadRecoverData(error, stored, true);
}

void BVGameDistributedBase::rootRandom(const BVErrorPtr& error, const std::string& data)
{
    logMsg("rootRandom " + codeOf(error) + " " + data);
    onRandom(error, data);
    if (m_model)
        m_model->random(error, data);
}

void BVGameDistributedBase::rootShuffle(const BVErrorPtr& error, const std::string& data)
{
    logMsg("rootShuffle " + codeOf(error) + " " + data);
    onShuffle(error, data);
    if (m_model)
        m_model->shuffle(error, data);
}

void BVGameDistributedBase::gameAccept()
{
    if (auto r = root())
        r->gameAccept();
}

void BVGameDistributedBase::gameSend(const BVDataPtr& data, const BVMUserPtr& user)
{
    if (auto r = root())
        r->gameSend(data, user);
}

void BVGameDistributedBase::gameSendAll(const BVDataPtr& data)
{
    if (auto r = root())
        r->gameSendAll(data);
}

bool BVGameDistributedBase::gameSetUpTurnTimerAndGameTimer(int32_t turnTime, int32_t gameTime,
                                                           const BVMPlacePtr& place)
{
    auto r = root();
    return r && r->gameSetUpTurnTimerAndGameTimer(turnTime, gameTime, place);
}

bool BVGameDistributedBase::gameSetUpCurrentTurnTimerAndGameTimer(int32_t turnTime, int32_t gameTime,
                                                                  const BVMPlacePtr& place)
{
    auto r = root();
    return r && r->gameSetUpCurrentTurnTimerAndGameTimer(turnTime, gameTime, place);
}

bool BVGameDistributedBase::gameStartTimerForPlace(const BVMPlacePtr& place)
{
    auto r = root();
    // False covers both a missing adapter and an adapter that did not start the timer.
    return r && r->gameStartTimerForPlace(place);
}

void BVGameDistributedBase::gameStopTimerForPlace(const BVMPlacePtr& place)
{
    if (auto r = root())
        r->gameStopTimerForPlace(place);
}

bool BVGameDistributedBase::gameIsTimerRunningForPlace(const BVMPlacePtr& place)
{
    auto r = root();
    return r && r->gameIsTimerRunningForPlace(place);
}

int32_t BVGameDistributedBase::gameCurrentTurnTimeForPlace(const BVMPlacePtr& place)
{
    auto r = root();
    return r ? r->gameCurrentTurnTimeForPlace(place) : 0;
}

int32_t BVGameDistributedBase::gameCurrentGameTimeForPlace(const BVMPlacePtr& place)
{
    auto r = root();
    return r ? r->gameCurrentGameTimeForPlace(place) : 0;
}

void BVGameDistributedBase::gameSaveRecoverData(const BVDataPtr& data)
{
    // Kept even when it is not sent on: a seat that is still catching up needs it for the
    // comparison in rootLoadRecoverData.
    m_currentGameState = data;
    // Only a seat that followed the game stores it: a late seat would overwrite the table's
    // state with its own guess.
    if (m_joinType != playerType || !m_recovered)
        return;
    if (auto r = root())
        r->gameSaveRecoverData(data);
    if (m_responsibles)
        m_responsibles->closeVoting();
}

void BVGameDistributedBase::gameLoadRecoverData()
{
    if (auto r = root())
        r->gameLoadRecoverData();
}

void BVGameDistributedBase::gameRandom(int32_t size, int32_t max)
{
    if (auto r = root())
        r->gameRandom(size, max);
}

void BVGameDistributedBase::gameShuffle(int32_t size)
{
    if (auto r = root())
        r->gameShuffle(size);
}

void BVGameDistributedBase::gameRoundAccept()
{
    // The start of a round is itself a vote here, so the answer to a round offer is an ordinary
    // vote answer.
    gameVotingAccept();
}

void BVGameDistributedBase::gameRoundDecline()
{
    gameVotingDecline();
}

// ---- Results

BVDataPtr BVGameDistributedBase::makeResultsData(bool commission)
{
    auto result = BVData::bvData("result");
    double factor = 1.0;
    if (commission) {
        // The fee is a percentage, and a fee below 1 counts as 11. With fee 10 a win of 55 becomes
        // 49.5 and is cut to 49; a loss of 55 becomes -49, as the cut goes toward zero. The votes
        // sent from this source pass false and report full amounts.
        int32_t fee = gameFee();
        factor = 1.0 - static_cast<double>(fee >= 1 ? fee : 11) / 100.0;
    }
    // Without a model the answer is an empty "result" node, never null; onSendSurrender adds its
    // attribute without checking.
    if (!m_model)
        return result;
    for (const auto& seat : m_model->m_places) {
        if (!seat)
            continue;
        auto user = result->nodeAdd(BVData::bvData("user"));
        user->attrAdd("id", placeUid(seat));
        user->attrAdd("score", seat->m_scoreGame);
        double win = static_cast<double>(m_model->getWinForPlace(seat)) * factor;
        user->attrAdd("win", static_cast<int64_t>(std::trunc(win)));
    }
    return result;
}

BVDataPtr BVGameDistributedBase::userNode(int32_t pid)
{
    // One seat's entry in the same form as in the results, without commission. An unknown seat
    // still gives a complete node, with id, score and win all 0.
    auto user = BVData::bvData("user");
    auto seat = m_model ? m_model->placeById(pid) : nullptr;
    user->attrAdd("id", seat ? placeUid(seat) : 0);
    user->attrAdd("score", seat ? seat->m_scoreGame : 0);
    user->attrAdd("win", seat && m_model ? m_model->getWinForPlace(seat) : 0);
    return user;
}

// ---- My votes

void BVGameDistributedBase::onSendMiss(int32_t pid)
{
    auto seat = m_model ? m_model->placeById(pid) : nullptr;
    if (m_model)
        m_model->onSendMissBefore(seat);
    // Noted before the request goes out, because rootVotingRequestApproved knows a vote only by
    // its order in this list. The number is the seat the vote is about, which revote needs to send
    // it again; votes about the whole table carry none.
    m_votingsSent.emplace_back("miss", pid);
    if (auto r = root())
        r->gameVotingMiss(userNode(pid));
    if (m_model)
        m_model->onSendMissAfter(seat);
}

void BVGameDistributedBase::onSendPlayerDrop(int32_t pid)
{
    auto seat = m_model ? m_model->placeById(pid) : nullptr;
    if (m_model)
        m_model->onSendPlayerDropBefore(seat);
    m_votingsSent.emplace_back("player_drop", pid);
    if (auto r = root())
        r->gameVotingPlayerDrop(userNode(pid));
    if (m_model)
        m_model->onSendPlayerDropAfter(seat);
}

void BVGameDistributedBase::onSendPlaceDrop(int32_t pid)
{
    auto seat = m_model ? m_model->placeById(pid) : nullptr;
    if (m_model)
        m_model->onSendPlaceDropBefore(seat);
    m_votingsSent.emplace_back("place_drop", pid);
    // This vote names a table place instead of a user's results, so the place is looked up through
    // the common adapter interface.
    if (auto r = root()) {
        auto common = rootAdapter();
        r->gameVotingPlaceDrop(common ? common->place(pid) : nullptr);
    }
    if (m_model)
        m_model->onSendPlaceDropAfter(seat);
}

void BVGameDistributedBase::onSendDraw()
{
    if (m_model)
        m_model->onSendDrawBefore();
    m_votingsSent.emplace_back("draw", std::nullopt);
    if (auto r = root())
        r->gameVotingDraw(makeResultsData(false));
    if (m_model)
        m_model->onSendDrawAfter();
}

void BVGameDistributedBase::onSendSurrender()
{
    auto seat = m_model ? m_model->placeById(m_myPlace) : nullptr;
    if (m_model)
        m_model->onSendSurrenderBefore(seat);
    m_votingsSent.emplace_back("surrender", m_myPlace);
    if (auto r = root()) {
        auto results = makeResultsData(false);
        // The results list every seat, so this attribute is what tells the others which place
        // gives up.
        results->attrAdd("surrender", m_myPlace);
        r->gameVotingSurrender(results);
    }
    if (m_model)
        m_model->onSendSurrenderAfter(seat);
}

void BVGameDistributedBase::onSendRoundEnd()
{
    if (m_model)
        m_model->onSendRoundEndBefore();
    m_votingsSent.emplace_back("round_end", std::nullopt);
    if (auto r = root())
        r->gameVotingRoundEnd(makeRoundResultsData(false));
    if (m_model)
        m_model->onSendRoundEndAfter();
}

void BVGameDistributedBase::onSendGameEnd()
{
    if (m_model)
        m_model->onSendGameEndBefore();
    m_votingsSent.emplace_back("game_end", std::nullopt);
    if (auto r = root())
        r->gameVotingEnd(makeResultsData(false));
    if (m_model)
        m_model->onSendGameEndAfter();
}

void BVGameDistributedBase::armChain(const std::string& subject, void (BVGameDistributedBase::*send)())
{
    // The chain exists only after entering as a player and until leaving; without one nobody
    // stands in from this client.
    if (!m_responsibles)
        return;
    // The controller owns the chain and the chain keeps the reaction. A strong pointer in it would
    // close a ring and keep the controller alive, so the reaction locks a weak one and does
    // nothing once the controller is gone.
    std::weak_ptr<BVGameDistributedBase> me =
        std::static_pointer_cast<BVGameDistributedBase>(self());
    // There is one chain per controller, so a new step replaces the subject and reaction of a step
    // still counting.
    m_responsibles->subject = subject;
    m_responsibles->reaction = [me, send]() {
        if (auto game = me.lock())
            ((*game).*send)();
    };
    m_responsibles->vote();
}

void BVGameDistributedBase::gameSendRoundEnd()
{
    // The responsible seat sends at once. The others only arm their chains, so that a silent
    // responsible seat does not hold up the table and a working one is not joined by several equal
    // votes.
    if (onIsResponsible())
        onSendRoundEnd();
    else
        armChain("round_end", &BVGameDistributedBase::onSendRoundEnd);
}

void BVGameDistributedBase::gameSendGameEnd()
{
    if (onIsResponsible())
        onSendGameEnd();
    else
        armChain("game_end", &BVGameDistributedBase::onSendGameEnd);
}

void BVGameDistributedBase::gameVotingMiss(const BVDataPtr& results)
{
    // The gameVoting* requests pass on ready-made data and note nothing in m_votingsSent. The
    // onSend* methods are the ones that note the vote and call the model before and after it.
    if (auto r = root())
        r->gameVotingMiss(results);
}

void BVGameDistributedBase::gameVotingPlayerDrop(const BVDataPtr& results)
{
    if (auto r = root())
        r->gameVotingPlayerDrop(results);
}

void BVGameDistributedBase::gameVotingPlaceDrop(const BVMPlacePtr& place)
{
    if (auto r = root())
        r->gameVotingPlaceDrop(place);
}

void BVGameDistributedBase::gameVotingRoundEnd(const BVDataPtr& results)
{
    if (auto r = root())
        r->gameVotingRoundEnd(results);
}

void BVGameDistributedBase::gameVotingEnd(const BVDataPtr& results)
{
    if (auto r = root())
        r->gameVotingEnd(results);
}

void BVGameDistributedBase::gameVotingCustom(const BVDataPtr& data, const std::string& subject)
{
    if (auto r = root())
        r->gameVotingCustom(data, subject);
}

void BVGameDistributedBase::gameVotingAccept()
{
    if (auto r = root())
        r->gameVotingAccept();
}

void BVGameDistributedBase::gameVotingDecline()
{
    if (auto r = root())
        r->gameVotingDecline();
}

void BVGameDistributedBase::gameVotingDrop()
{
    if (auto r = root())
        r->gameVotingDrop();
}

void BVGameDistributedBase::rootVotingRequestApproved(const BVErrorPtr& error)
{
    if (m_votingsSent.empty()) {
        logWrn("rootVotingRequestApproved: no vote of mine is waiting");
        return;
    }
    // The answer carries no subject, so it is taken to belong to the oldest vote sent.
    Voting pair = m_votingsSent.front();
    m_votingsSent.pop_front();
    if (isError(error)) {
        const int32_t code = error->id();
        logWrn("vote " + pair.first + " refused: " + votingErrorName(code) + " " + std::to_string(code));
        // Only this refusal is worth another try, since it passes when the running vote ends;
        // after other errors the vote is given up. m_subject is left alone because it still names
        // the vote that is running.
        if (code == errorGameVotingAlreadyActivated)
            m_votingsQueued.push_back(std::move(pair));
        return;
    }
    m_subject = pair.first;
    // Remembers that the running miss vote is my own: if it succeeds, rootVotingClose turns this
    // into m_misser.
    if (m_subject == "miss")
        m_missTry = true;
    onVotingStarted(m_subject);
    if (m_model)
        m_model->votingStarted(m_subject);
}

// ---- Other seats' votes

void BVGameDistributedBase::answerVote(const std::string& subject, bool accept, const BVMGamePlacePtr& seat)
{
    // Without an adapter the model is not told either, so it does not act on an answer that was
    // never sent.
    if (!root()) {
        logWrn("vote " + subject + ": no adapter to answer it");
        return;
    }
    if (accept)
        gameVotingAccept();
    else
        gameVotingDecline();
    // For votes about a seat the model learns my own answer here, together with the seat
    // concerned. For other subjects it hears from rootVotingAccept, rootVotingDecline and
    // rootVotingClose.
    const bool aboutSeat = subject == "miss" || subject == "player_drop" || subject == "place_drop";
    if (!aboutSeat || !m_model)
        return;
    if (accept)
        m_model->votingAccept(subject, seat);
    else
        m_model->votingFailed(subject);
}

void BVGameDistributedBase::rootVotingMiss(const BVDataPtr& data)
{
    // The subject is set even when a misser then stays silent, because the vote goes on without
    // this seat and its close must still be reported under the right name.
    m_subject = "miss";
    if (m_misser)
        return;
    bool accept = onVerifyMissRequest(data);
    int32_t uid = data ? data->attrInt("id") : 0;
    answerVote(m_subject, accept, m_model ? m_model->placeByUserId(uid) : nullptr);
}

void BVGameDistributedBase::rootVotingPlayerDrop(const BVDataPtr& data)
{
    m_subject = "player_drop";
    if (m_misser)
        return;
    bool accept = onVerifyPlayerDropRequest(data);
    int32_t uid = data ? data->attrInt("id") : 0;
    answerVote(m_subject, accept, m_model ? m_model->placeByUserId(uid) : nullptr);
}

void BVGameDistributedBase::rootVotingPlaceDrop(const BVMPlacePtr& place)
{
    m_subject = "place_drop";
    if (m_misser)
        return;
    // The request names a place, not a user, so the check gets the place id, or 0 when there is
    // none.
    int32_t pid = place ? place->id() : 0;
    bool accept = onVerifyPlaceDropRequest(pid);
    answerVote(m_subject, accept, seatOf(place));
}

void BVGameDistributedBase::rootVotingDraw(const BVDataPtr& data)
{
    m_subject = "draw";
    if (!m_misser)
        answerVote(m_subject, onVerifyDrawRequest(data), nullptr);
}

void BVGameDistributedBase::rootVotingSurrender(const BVDataPtr& data)
{
    m_subject = "surrender";
    if (!m_misser)
        answerVote(m_subject, onVerifySurrenderRequest(data), nullptr);
}

void BVGameDistributedBase::rootVotingFinish(const BVDataPtr& data)
{
    // The same word as onSendGameEnd uses, so the hooks and the model see one subject whether the
    // vote is mine or another seat's.
    m_subject = "game_end";
    if (!m_misser)
        answerVote(m_subject, onVerifyFinishRequest(data), nullptr);
}

void BVGameDistributedBase::rootVotingRoundEnd(const BVDataPtr& data)
{
    m_subject = "round_end";
    if (!m_misser)
        answerVote(m_subject, onVerifyRoundEndRequest(data), nullptr);
}

void BVGameDistributedBase::rootVotingRoundBegin()
{
    // Unlike the other requests this one is not answered here: it becomes a round offer, and
    // gameRoundAccept or gameRoundDecline sends the answer later. The subject links the accepts
    // and the close that follow to the round.
    m_subject = "round_begin";
    BVAGame::rootRoundOffer();
}

void BVGameDistributedBase::rootVotingCustom(const BVDataPtr& data)
{
    // Only logged: no answer is sent and m_subject does not change.
    logMsg("rootVotingCustom " + (data ? data->toString() : std::string()));
}

void BVGameDistributedBase::rootVotingAccept(const BVErrorPtr& error, const BVMPlacePtr& place)
{
    if (isError(error)) {
        logWrn(std::string("rootVotingAccept: ") + votingErrorName(error->id()) + " " + codeOf(error));
        return;
    }
    onVotingAccept(m_subject, place);
    if (m_model)
        m_model->votingAccept(m_subject, seatOf(place));
    // Each accept of a round start is also passed on as a round accept. The error is null because
    // failed answers have already returned above.
    if (m_subject == "round_begin")
        BVAGame::rootRoundAccept(nullptr, place);
}

void BVGameDistributedBase::rootVotingDecline(const BVErrorPtr& error, const BVMPlacePtr&)
{
    if (isError(error)) {
        logWrn(std::string("rootVotingDecline: ") + votingErrorName(error->id()) + " " + codeOf(error));
        return;
    }
    // One decline already counts as failure for the model, while m_subject stays set until the
    // close. The close then reports the failure again, so the model's votingFailed must bear being
    // called more than once for one vote.
    if (m_model)
        m_model->votingFailed(m_subject);
}

void BVGameDistributedBase::rootVotingClose(int32_t result)
{
    IBVGameHost::current()->modalWaitHide(true);
    // A copy, so that every step below works with the same subject even if a hook or the model
    // changes m_subject by starting something new.
    const std::string subject = m_subject;
    // Only 1 means that the vote passed; any other value is handled as a failure.
    if (result == 1) {
        onVotingSuccessful(subject);
        if (m_model)
            m_model->votingSuccessful(subject);
        // My own miss vote has passed: from now on this seat leaves other seats' votes unanswered
        // until the next game begins.
        if (m_missTry)
            m_misser = true;
        // These two subjects lead straight on to a round phase, after the hook and the model have
        // heard of the success. Other subjects end with the notice.
        if (subject == "round_begin")
            BVAGame::rootRoundBegin(nullptr, nullptr);
        else if (subject == "round_end")
            BVAGame::rootRoundEnd(nullptr);
    } else {
        onVotingFailed(subject);
        if (m_model)
            m_model->votingFailed(subject);
    }
    // Cleared before revote, so that nothing the next vote sets is wiped and its result is not
    // mixed up with this one.
    m_missTry = false;
    m_subject.clear();
    // One waiting vote goes out per close, as a second would be refused while the first is
    // running.
    if (!m_votingsQueued.empty())
        revote();
}

void BVGameDistributedBase::rootVotingDrop(const BVErrorPtr& error)
{
    logMsg("rootVotingDrop " + codeOf(error));
    IBVGameHost::current()->modalWaitHide(true);
    // A dropped vote has no result: neither the hooks nor the model are told and m_misser stays as
    // it was. It does free the way for a waiting vote, as a close does.
    m_missTry = false;
    m_subject.clear();
    if (!m_votingsQueued.empty())
        revote();
}

void BVGameDistributedBase::revote()
{
    // The pair is copied and removed first, because sending may put a vote back in the queue. A
    // draw refused during a miss vote waits here, goes out through onSendDraw after the close, and
    // joins the end of the queue if it is refused again. Going through onSend* also rebuilds the
    // results from the current scores and runs the model's before and after calls once more.
    Voting pair = m_votingsQueued.front();
    m_votingsQueued.pop_front();
    const std::string& s = pair.first;
    const int32_t pid = pair.second.value_or(0);
    if (s == "miss")
        onSendMiss(pid);
    else if (s == "player_drop")
        onSendPlayerDrop(pid);
    else if (s == "place_drop")
        onSendPlaceDrop(pid);
    else if (s == "draw")
        onSendDraw();
    else if (s == "surrender")
        onSendSurrender();
    else if (s == "round_end")
        onSendRoundEnd();
    else if (s == "game_end")
        onSendGameEnd();
    else
        logWrn("revote: dropped the vote " + s);
}

void BVGameDistributedBase::onVotingStarted(const std::string& subject)
{
    // The onVoting* bodies only log. The model does not depend on them, as the root* methods
    // notify it themselves.
    logMsg("onVotingStarted " + subject);
}

void BVGameDistributedBase::onVotingAccept(const std::string& subject, const BVMPlacePtr& place)
{
    logMsg("onVotingAccept " + subject + " place " + std::to_string(place ? place->id() : 0));
}

void BVGameDistributedBase::onVotingSuccessful(const std::string& subject)
{
    logMsg("onVotingSuccessful " + subject);
}

void BVGameDistributedBase::onVotingFailed(const std::string& subject)
{
    logMsg("onVotingFailed " + subject);
}

} // namespace BV::Game
