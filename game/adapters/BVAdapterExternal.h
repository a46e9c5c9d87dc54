#pragma once
// BVAdapterExternal: the adapter of the game played on a game node: the adapter core under
// the external policy for the main server (seats, game offer and begin, rounds, game end),
// and the node's own session over a BVExternalConnection that it owns (greeting, game join,
// turns, votes, pings, closing messages). The node connection lives as long as the adapter;
// its answers and commands arrive on the main thread from the connection's update. A player
// who leaves a running game is released when the node has answered "/table_leave", or after
// a bounded wait when it does not.
#include "game/adapters/BVAdapterCore.h"
#include "game/framework/IBVAdapterExtras.h"

#include <memory>
#include <string>

namespace BV::Game {

class BVExternalConnection;
class BVExternalRequest;
class IBVGameExternal1;

class BVAdapterExternal : public BVAdapterCore,
                          public IBVAdapterExternal
#if defined(BV_DEV_TOOLS)
    ,
                          public IBVAdapterExternalTest
#endif
{
public:
    // How long a leaving player waits for the node's "/table_leave" answer.
    static constexpr int64_t leaveWait = 5000;
    static constexpr int64_t startStopDelay = 8000;
    static constexpr int64_t gameEndDropDelay = 10000;
    static constexpr const char* dropEvent = "adapter_drop_delay";
    static constexpr const char* leaveEvent = "adapter_leave_wait";

    explicit BVAdapterExternal(std::string handle);
    ~BVAdapterExternal() override;

    // ---- IBVAdapter / IBVAdapterCommon differences
    void destroy(bool down) override;
    void gameLoaded() override;
    void gameWatcherEnter() override;

    // ---- IBVAdapterExternal
    bool isTheLatestServer() const override { return BVAdapterCore::isTheLatestServer(); }
    void gameAccept() override { BVAdapterCore::gameAccept(); }
    void gameRoundAccept() override;
    void gameRoundDecline() override;
    void gameTurnOfferCancel(IBVAdapterPlace place) override;
    void gameTurnMake(IBVAdapterData data) override;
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
    void gameVotingSurrender() override;
    void gameVotingDraw() override;
    void gameVotingEnd() override;
    void gameVotingAccept() override;
    void gameVotingDecline() override;

#if defined(BV_DEV_TOOLS)
    // ---- Developer test commands (builds with the developer tools only)
    void sendTestCmd(const std::string& cmd) override;
    void sendGameJoinEx() override { _sendGameJoinEx(); }
    void httpSendTestCmd(const std::string& cmd);
    void sendTestGameEnd(const BVDataPtr& players);
    void testContext();
    void testSend();
    void _socketConnect();
    void socketClose();
    void _sendGameJoinEx();
#endif

    // ---- For owners and tests
    const std::shared_ptr<BVExternalConnection>& connection() const { return m_connection; }
    int32_t logId() const { return m_logId; }
    const std::string& votingSubject() const { return m_votingSubject; }

protected:
    std::vector<Common::BVStableStatePtr> addNodeStates() override;
    void addKindStates() override;
    bool onKindCommandFirst(const std::string& suffix, const Common::BVDataPtr& cmd) override;
    void onKindCommand(const std::string& suffix, const Common::BVDataPtr& cmd) override;
    void onTableReentry(const Common::BVDataPtr& table) override;
    void onCommandsSubscribed() override;

private:
    IBVGameExternal1* external() const;
    std::string sessionKey() const;
    bool sendNode(const std::string& suffix, const Common::BVDataPtr& payload,
                  void (BVAdapterExternal::*reply)(const Common::BVEventPtr&));
    static std::shared_ptr<BVExternalRequest> nodeRequest(const Common::BVEventPtr& e);
    // The node's end of the table: the adapter exits and the error screen shows.
    void failTable(int64_t code);
    void leaveNow(bool down);
    void scheduleDrop(int64_t delay);
    void onDropDelay(const Common::BVEventPtr& e);
    void onLeaveWait(const Common::BVEventPtr& e);
    // ---- Node steps of the handshake and the game
    void openSocket(const Common::BVObjectPtr& arg);
    void onSocketConnect(const Common::BVEventPtr& e);
    void onLost(const Common::BVEventPtr& e);
    void sendStart(const Common::BVObjectPtr& arg);
    void onStart(const Common::BVEventPtr& e);
    void sendGameJoin(const Common::BVObjectPtr& arg);
    void onGameJoin(const Common::BVEventPtr& e);
    void sendTurnMake(const Common::BVObjectPtr& arg);
    void onTurnMake(const Common::BVEventPtr& e);
    void sendContextEx(const Common::BVObjectPtr& arg);
    void onContextEx(const Common::BVEventPtr& e);
    void sendPlayerToWatcherEx(const Common::BVObjectPtr& arg);
    void onPlayerToWatcherEx(const Common::BVEventPtr& e);
    void onTableLeave(const Common::BVEventPtr& e);
    void onVote(const Common::BVEventPtr& e);
    void onLogged(const Common::BVEventPtr& e);
    void onPong(const Common::BVEventPtr& e);
    // ---- Node commands
    void onNodeCommand(const Common::BVEventPtr& e);
    void nodeTurnOffer(const Common::BVDataPtr& cmd);
    void nodeTurnMake(const Common::BVDataPtr& cmd);
    void nodeRoundBegin(const Common::BVDataPtr& cmd);
    void nodeRoundEnd(const Common::BVDataPtr& cmd);
    void nodeGameEnd(const Common::BVDataPtr& cmd);
    void drawCommand(const std::string& suffix, const Common::BVDataPtr& cmd);
    // ---- Main-server game commands
    void cmdRoundBegin(const Common::BVDataPtr& cmd);
    void cmdTurnMake(const Common::BVDataPtr& cmd);
    void cmdGameEnd(const Common::BVDataPtr& cmd);
    void sendRoundAccept(const Common::BVObjectPtr& arg);
    void sendRoundDecline(const Common::BVObjectPtr& arg);
    void onRoundAccept(const Common::BVEventPtr& e);
    void onRoundDecline(const Common::BVEventPtr& e);
    // The message and title of a node "message" node in the application's language.
    std::pair<std::string, std::string> messageOf(const Common::BVDataPtr& message) const;
#if defined(BV_DEV_TOOLS)
    Common::BVDataPtr testGame() const;
    void onTestAnswer(const Common::BVEventPtr& e);
#endif

    std::shared_ptr<BVExternalConnection> m_connection;
    int32_t m_logId = 0;
    std::string m_dropMessage;
    std::string m_dropTitle;
};

} // namespace BV::Game
