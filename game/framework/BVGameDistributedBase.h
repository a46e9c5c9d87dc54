#pragma once
// BVGameDistributedBase: the base of the controllers of client-ruled games. Every seat runs the
// full rules; moves travel as game packets relayed by the server to every seat, the sender
// included; the seats keep the clocks themselves; a seat that follows the game from its start
// (or has loaded a state that matches its own) stores the state on the server after each
// change; the server hands out random numbers and shuffles; and round and game ends, misses,
// drops, draws and surrenders are settled by votes that every seat checks against its own copy
// of the game. When the seat responsible for a step does not act, the fail-over chain lets the
// next seats act in turn.
//
// Requests go to the attached adapter read as the standard adapter's distributed contract;
// without one they are dropped (queries answer false and 0). Main thread only.

#include "game/framework/BVAGame.h"
#include "game/framework/BVGameCommandChain.h"
#include "game/framework/IBVGameDistributed1.h"

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace BV::Game {

class IBVAdapterStandardDistributed;

class BVGameDistributedBase : public BVAGame, public IBVGameDistributed1 {
public:
    static constexpr int32_t errorGameVotingIncorrectSuggestion = 9011001;
    static constexpr int32_t errorGameVotingIncorrectSubject = 9011002;
    static constexpr int32_t errorGameVotingAlreadyActivated = 9011003;
    static constexpr int32_t errorGameVotingNotActivated = 9011004;
    static constexpr int32_t errorGameVotingNotInvolved = 9011005;
    static constexpr int32_t errorGameVotingAlreadyVoted = 9011006;
    static constexpr int32_t errorGameCantVote = 9002031;

    // A queued or sent vote: its subject and the place it concerns, if any.
    using Voting = std::pair<std::string, std::optional<int32_t>>;

    explicit BVGameDistributedBase(const char* className = "BVGameDistributedBase");
    ~BVGameDistributedBase() override;

    // ---- State
    bool m_misser = false;
    std::deque<Voting> m_votingsQueued;
    std::deque<Voting> m_votingsSent;
    std::shared_ptr<BVGameCommandChain> m_responsibles;
    std::map<const BVMGamePlace*, int32_t> m_placesUids;
    std::string m_subject;
    bool m_missTry = false;
    bool m_recovered = false;
    int32_t m_recoverID = 0;
    BVDataPtr m_currentGameState;
    int32_t m_exiter = 0;

    // The attached adapter's distributed contract, or none.
    std::shared_ptr<IBVAdapterStandardDistributed> root() const;

    // ---- Base calls it extends
    void rootPlayerEnter(const BVErrorPtr& error, const BVMTablePtr& table, const BVMPlacePtr& place,
                         const BVDataPtr& data) override;
    void rootPlayerLeave(const BVErrorPtr& error) override;
    void rootGameBegin(const BVErrorPtr& error, const BVDataPtr& data) override;
    void onAnalyseTableData(const BVDataPtr& data) override;
    bool onIsRoundRun() override;
    void onDestroy() override;

    // ---- The adapter's calls
    void rootReceive(const BVErrorPtr& error, const BVDataPtr& data) override;
    void rootTurnTimeIsUpForPlace(const BVMPlacePtr& place) override;
    void rootGameTimeIsUpForPlace(const BVMPlacePtr& place) override;
    void rootVotingRequestApproved(const BVErrorPtr& error) override;
    void rootVotingMiss(const BVDataPtr& data) override;
    void rootVotingPlayerDrop(const BVDataPtr& data) override;
    void rootVotingPlaceDrop(const BVMPlacePtr& place) override;
    void rootVotingDraw(const BVDataPtr& data) override;
    void rootVotingSurrender(const BVDataPtr& data) override;
    void rootVotingFinish(const BVDataPtr& data) override;
    void rootVotingRoundEnd(const BVDataPtr& data) override;
    void rootVotingRoundBegin() override;
    void rootVotingCustom(const BVDataPtr& data) override;
    void rootVotingAccept(const BVErrorPtr& error, const BVMPlacePtr& place) override;
    void rootVotingDecline(const BVErrorPtr& error, const BVMPlacePtr& place) override;
    void rootVotingClose(int32_t result) override;
    void rootVotingDrop(const BVErrorPtr& error) override;
    void rootSaveRecoverData(const BVErrorPtr& error, int32_t sid) override;
    void rootLoadRecoverData(const BVErrorPtr& error, const BVDataPtr& data) override;
    void rootRandom(const BVErrorPtr& error, const std::string& data) override;
    void rootShuffle(const BVErrorPtr& error, const std::string& data) override;

    // ---- Requests
    void gameAccept() override;
    void gameSend(const BVDataPtr& data, const BVMUserPtr& user);
    void gameSendAll(const BVDataPtr& data);
    bool gameSetUpTurnTimerAndGameTimer(int32_t turnTime, int32_t gameTime, const BVMPlacePtr& place);
    bool gameSetUpCurrentTurnTimerAndGameTimer(int32_t turnTime, int32_t gameTime, const BVMPlacePtr& place);
    bool gameStartTimerForPlace(const BVMPlacePtr& place);
    void gameStopTimerForPlace(const BVMPlacePtr& place);
    bool gameIsTimerRunningForPlace(const BVMPlacePtr& place);
    int32_t gameCurrentTurnTimeForPlace(const BVMPlacePtr& place);
    int32_t gameCurrentGameTimeForPlace(const BVMPlacePtr& place);
    void gameSaveRecoverData(const BVDataPtr& data);
    void gameLoadRecoverData();
    void gameRandom(int32_t size, int32_t max);
    void gameShuffle(int32_t size);
    void gameRoundAccept() override;
    void gameRoundDecline() override;

    // ---- Votes
    void gameSendMiss(int32_t pid) { onSendMiss(pid); }
    void gameSendPlayerDrop(int32_t pid) { onSendPlayerDrop(pid); }
    void gameSendPlaceDrop(int32_t pid) { onSendPlaceDrop(pid); }
    void gameSendDraw() { onSendDraw(); }
    void gameVotingDraw() { onSendDraw(); }
    void gameDraw() override { onSendDraw(); }
    void gameSendSurrender() { onSendSurrender(); }
    void gameVotingSurrender() { onSendSurrender(); }
    void gameSurrender() override { onSendSurrender(); }
    void gameSendRoundEnd();
    void gameSendGameEnd();
    void onPlayerDrop() { onSendPlayerDrop(m_exiter); }
    bool gameIsMiss() const { return m_misser; }
    // Direct requests, without the queue.
    void gameVotingMiss(const BVDataPtr& results);
    void gameVotingPlayerDrop(const BVDataPtr& results);
    void gameVotingPlaceDrop(const BVMPlacePtr& place);
    void gameVotingRoundEnd(const BVDataPtr& results);
    void gameVotingEnd(const BVDataPtr& results);
    void gameVotingCustom(const BVDataPtr& data, const std::string& subject);
    void gameVotingAccept() override;
    void gameVotingDecline() override;
    void gameVotingDrop();

    // The vote results: a "result" node with one "user" per seat {id, score, win}; with
    // commission every win is multiplied by 1 - fee / 100 (fee 11 below 1), truncated.
    BVDataPtr makeResultsData(bool commission);
    BVDataPtr makeRoundResultsData(bool commission) { return makeResultsData(commission); }
    // The user id a seat had at the last game begin or table entry; 0 when unknown.
    int32_t placeUid(const BVMGamePlacePtr& seat) const;

protected:
    // ---- Hooks of the concrete game (empty unless said)
    virtual BVMGameContextPtr onReceive(const BVErrorPtr& error, const BVDataPtr& data) = 0;
    virtual void onTurnTimeIsUpForPlace(const BVMPlacePtr& place) {}
    virtual void onGameTimeIsUpForPlace(const BVMPlacePtr& place) {}
    // True: this seat sends the round and game end votes at once.
    virtual bool onIsResponsible() { return true; }
    virtual void onLoadRecoverData(const BVErrorPtr& error, const BVDataPtr& data) {}
    virtual void onRandom(const BVErrorPtr& error, const std::string& data) {}
    virtual void onShuffle(const BVErrorPtr& error, const std::string& data) {}
    virtual void onVotingStarted(const std::string& subject);
    virtual void onVotingAccept(const std::string& subject, const BVMPlacePtr& place);
    virtual void onVotingSuccessful(const std::string& subject);
    virtual void onVotingFailed(const std::string& subject);
    virtual bool onVerifyData(const BVDataPtr& newdata, const BVDataPtr& olddata) { return true; }
    virtual bool onVerifyMissRequest(const BVDataPtr& data) { return false; }
    virtual bool onVerifyPlayerDropRequest(const BVDataPtr& data) { return false; }
    virtual bool onVerifyPlaceDropRequest(int32_t pid) { return false; }
    virtual bool onVerifyDrawRequest(const BVDataPtr& data) { return false; }
    virtual bool onVerifySurrenderRequest(const BVDataPtr& data) { return false; }
    virtual bool onVerifyFinishRequest(const BVDataPtr& data) { return false; }
    virtual bool onVerifyRoundEndRequest(const BVDataPtr& data) { return false; }
    virtual void onSendMiss(int32_t pid);
    virtual void onSendPlayerDrop(int32_t pid);
    virtual void onSendPlaceDrop(int32_t pid);
    virtual void onSendDraw();
    virtual void onSendSurrender();
    virtual void onSendRoundEnd();
    virtual void onSendGameEnd();

    void updatePlacesUids();

private:
    BVDataPtr userNode(int32_t pid);
    // Another seat's vote: record the subject, ask the hook, answer, tell the model.
    void answerVote(const std::string& subject, bool accept, const BVMGamePlacePtr& seat);
    void revote();
    void armChain(const std::string& subject, void (BVGameDistributedBase::*send)());
};

} // namespace BV::Game
