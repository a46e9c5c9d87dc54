/*
 * Puts one adapter between a table game's controller and the server's table protocol. Calls from
 * the controller go out as requests, some of them sent by entry actions of adapter machine states;
 * replies come back to the on... handlers and server commands to the cmd... ones, which pass the
 * outcome to the controller. One class serves both controller kinds, ruled by the server or by the
 * clients, and both work on the same machine, table and voting subject. The states of the machine
 * also guard the order of calls: a request made while its state forbids it is dropped.
 */
#pragma once
// BVAdapterStandard: the adapter of every table game that is neither casino, slot nor
// external: the shared core plus the round, turn and proposal protocol of server-ruled
// games, and for client-ruled games (controllers that implement IBVGameDistributed1) the game
// packets, recovery snapshots, random numbers, shuffles and votes that the server relays.

#include "game/adapters/BVAdapterCore.h"
#include "game/framework/IBVGameCentralized1.h"

namespace BV::Game {

// Both interfaces are implemented whatever game is loaded. The controller decides which one
// counts: distributed() gives null when it is not client-ruled, and the handlers then skip their
// calls to it.
class BVAdapterStandard : public BVAdapterCore,
                          public IBVAdapterStandardCentralized,
                          public IBVAdapterStandardDistributed {
public:
    explicit BVAdapterStandard(std::string handle);

    // ---- Shared by both variant interfaces
    bool isTheLatestServer() const override { return BVAdapterCore::isTheLatestServer(); }
    // One override satisfies both interfaces, and the work stays in the core. The BVAdapterCore::
    // qualifier is required here and in the forwarders below: without it the call would resolve to
    // this same override and recurse without end.
    void gameAccept() override { BVAdapterCore::gameAccept(); }
    bool gameIsTimerRunningForPlace(IBVAdapterPlace place) const override
    {
        return BVAdapterCore::gameIsTimerRunningForPlace(place);
    }
    int32_t gameCurrentTurnTimeForPlace(IBVAdapterPlace place) const override
    {
        return BVAdapterCore::gameCurrentTurnTimeForPlace(place);
    }
    int32_t gameCurrentGameTimeForPlace(IBVAdapterPlace place) const override
    {
        return BVAdapterCore::gameCurrentGameTimeForPlace(place);
    }
    void gameVotingAccept() override;
    void gameVotingDecline() override;

    // ---- IBVAdapterStandardCentralized
    void gameRoundAccept() override;
    void gameRoundDecline() override;
    void gameTurnOfferCancel(IBVAdapterPlace place) override;
    void gameTurnMake(IBVAdapterData data) override;
    // Surrender, draw and end exist twice: the forms without arguments belong to the server-ruled
    // interface, those taking results to the client-ruled one. Dropping or adding an argument
    // therefore silently selects the other protocol.
    void gameVotingSurrender() override;
    void gameVotingDraw() override;
    void gameVotingEnd() override;

    // ---- IBVAdapterStandardDistributed
    void gameSend(IBVAdapterData data, IBVAdapterUser u) override;
    void gameSendAll(IBVAdapterData data) override;
    bool gameSetUpTurnTimerAndGameTimer(int32_t turnTime, int32_t gameTime, IBVAdapterPlace place) override
    {
        return BVAdapterCore::gameSetUpTurnTimerAndGameTimer(turnTime, gameTime, place);
    }
    bool gameSetUpCurrentTurnTimerAndGameTimer(int32_t turnTime, int32_t gameTime, IBVAdapterPlace place) override
    {
        return BVAdapterCore::gameSetUpCurrentTurnTimerAndGameTimer(turnTime, gameTime, place);
    }
    bool gameStartTimerForPlace(IBVAdapterPlace place) override { return BVAdapterCore::gameStartTimerForPlace(place); }
    void gameStopTimerForPlace(IBVAdapterPlace place) override { BVAdapterCore::gameStopTimerForPlace(place); }
    // This vote and the others that take results go through voteRequest, which drops them unless
    // the game runs and the user is a player.
    void gameVotingMiss(IBVAdapterData results) override;
    void gameVotingPlayerDrop(IBVAdapterData results) override;
    void gameVotingPlaceDrop(IBVAdapterPlace place) override;
    void gameVotingDraw(IBVAdapterData results) override;
    void gameVotingSurrender(IBVAdapterData results) override;
    void gameVotingRoundEnd(IBVAdapterData results) override;
    void gameVotingEnd(IBVAdapterData results) override;
    // Only writes a log line; no request leaves and no state changes.
    void gameVotingCustom(IBVAdapterData data, std::string subject) override;
    void gameVotingDrop() override;
    void gameSaveRecoverData(IBVAdapterData data) override;
    void gameLoadRecoverData() override;
    void gameRandom(int32_t size, int32_t max) override;
    void gameShuffle(int32_t size) override;

    // Holds lower-case text once cmdVotingRequest has stored it. The /voting_close and
    // /voting_drop commands leave it in place, so a non-empty subject does not mean a vote is
    // open; S::votingInProgress tells that.
    const std::string& votingSubject() const { return m_votingSubject; }

protected:
    void addKindStates() override;
    void onKindCommand(const std::string& suffix, const Common::BVDataPtr& cmd) override;

private:
    IBVGameCentralized1* centralized() const;
    bool playing() const;
    // ---- Entry actions and replies
    void sendRoundAccept(const Common::BVObjectPtr& arg);
    void sendRoundDecline(const Common::BVObjectPtr& arg);
    void sendTurnMake(const Common::BVObjectPtr& arg);
    void onRoundAccept(const Common::BVEventPtr& e);
    void onRoundDecline(const Common::BVEventPtr& e);
    void onTurnMake(const Common::BVEventPtr& e);
    void onSurrenderRequest(const Common::BVEventPtr& e);
    void onDrawRequest(const Common::BVEventPtr& e);
    void onDrawAccept(const Common::BVEventPtr& e);
    void onDrawDecline(const Common::BVEventPtr& e);
    bool votingReply(const Common::BVEventPtr& e, std::shared_ptr<Modules::BVSessionRequest>& r);
    using DrawCall = void (IBVGameCentralized1::*)(const BVErrorPtr&, const BVMPlacePtr&);
    // The member pointer lets one reply routine serve replies that differ in the controller method
    // to call with an error and a place.
    void drawReply(const Common::BVEventPtr& e, DrawCall call, bool opens);
    // ---- Commands
    void cmdRoundBegin(const Common::BVDataPtr& cmd);
    void cmdRoundEnd(const Common::BVDataPtr& cmd);
    void cmdTurnOffer(const Common::BVDataPtr& cmd);
    void cmdTurnMake(const Common::BVDataPtr& cmd);
    Models::BVMPlacePtr prepareTurn(const Common::BVDataPtr& user);

    // ---- Client-ruled protocol
    IBVGameDistributed1* distributed() const;
    // Registers the entry actions that turn a state's argument into a request. It has to run
    // before the first such state is added, or nothing would be sent.
    void addDistributedStates();
    void onDistributedCommand(const std::string& suffix, const Common::BVDataPtr& cmd);
    void cmdVotingRequest(const Common::BVDataPtr& cmd);
    // /voting_request with the subject and the results node; false when not allowed now.
    bool voteRequest(const char* subject, const Common::BVDataPtr& child);
    // Sends an answer to the open vote; reply is the handler for that answer's suffix.
    void voteAnswer(const char* suffix, void (BVAdapterStandard::*reply)(const Common::BVEventPtr&));
    // Fills r and closes the pending state. On false the caller must return at once, because r may
    // be null.
    bool twoStepReply(const char* state, const Common::BVEventPtr& e, std::shared_ptr<Modules::BVSessionRequest>& r);
    void sendGamePacket(const Common::BVObjectPtr& arg);
    void sendSave(const Common::BVObjectPtr& arg);
    void sendLoad(const Common::BVObjectPtr& arg);
    void sendRandom(const Common::BVObjectPtr& arg);
    void sendShuffle(const Common::BVObjectPtr& arg);
    void onGamePacket(const Common::BVEventPtr& e);
    void onSave(const Common::BVEventPtr& e);
    void onLoad(const Common::BVEventPtr& e);
    void onRandom(const Common::BVEventPtr& e);
    void onShuffle(const Common::BVEventPtr& e);
    void onVotingRequest(const Common::BVEventPtr& e);
    void onVotingAccept(const Common::BVEventPtr& e);
    void onVotingDecline(const Common::BVEventPtr& e);
    void onVotingDrop(const Common::BVEventPtr& e);
};

} // namespace BV::Game
