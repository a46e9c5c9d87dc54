#pragma once
// BVAdapterCore: the part every adapter kind shares, steered by its BVAdapterPolicy: the
// adapter and connection machines, the table handshake, the reading of table data, seat
// moves and table updates, the game offer and end, sleep, wake and destroy, and the 250 ms
// seat clock. The public adapter classes (BVAdapterStandard and its siblings) derive from
// it and add their kind's protocol.
//
// The window owns the adapter; the adapter owns the controller and both machines and only
// refers to the table and the window. Main thread only: replies, commands and the clock
// tick come from the bus update. Replies and commands that arrive once the controller is
// gone are ignored; destroy drops every subscription and schedule.

#include "core/BVData.h"
#include "core/BVObject.h"
#include "core/BVStateMachine.h"
#include "game/adapters/BVAdapterPolicy.h"
#include "game/adapters/IBVAdapterController.h"
#include "game/framework/IBVAdapter.h"
#include "model/tables/BVTableTypes.h"
#include "model/users/BVModelTypes.h"

#include <cstdint>
#include <map>
#include <functional>
#include <memory>
#include <string>

namespace BV::Modules {
class BVSessionRequest;
}

namespace BV::Game {


class BVAdapterCore : public Common::BVObject, public IBVAdapter, public IBVAdapterCommon {
public:
    static constexpr int32_t playerServerIntention = 1;
    static constexpr int32_t watcherServerIntention = 2;
    static constexpr int32_t playerPlaceDefaultSelectIntention = 1;
    static constexpr int32_t playerPlaceAutoSelectIntention = 3;
    static constexpr int32_t watcherIntention = 2;
    // Take the table's wanted place (BVMTable m_wantToPlayOnPlace); casino tables only.
    static constexpr int32_t playerPlaceReservedSelectIntention = 4;
    static constexpr int64_t errorGameCantBeginGame = 9100001;
    static constexpr int64_t errorGameCantBeginRound = 9100002;
    static constexpr const char* timerEvent = "adapter_game_timer";
    static constexpr int64_t timerPeriod = 250;

    BVAdapterCore(std::string handle, BVAdapterPolicy policy);
    ~BVAdapterCore() override;
    using Common::BVObject::destroy;

    // ---- IBVAdapter
    bool createGame(IBVAdapterTable table, IBVAdapterWindow view) override;
    bool emulateCreationGame(IBVAdapterTable table, IBVAdapterWindow view) override;
    bool isCreated() const override { return m_game != nullptr; }
    void showGame() override;
    void hideGame() override;
    void sleepGame() override;
    bool wakeGame() override;
    void hardButtonPress() override;
    void destroy(bool down) override;
    bool isDestroyed() const override;

    // ---- IBVAdapterCommon
    std::string handle() const override;
    int32_t roomId() const override;
    int32_t tableId() const override;
    int32_t gameId() const override { return m_gameId; }
    int32_t gameBet() const override;
    int32_t gameFee() const override;
    IBVAdapterPlace place(int32_t pid) const override;
    int32_t placeCount() const override;
    int32_t placeOccupiedCount() const override;
    int32_t placeFreeCount() const override;
    bool isGameRun() const override;
    bool isRoundRun() const override;
    void gameLoaded() override;
    void gameIntention(int32_t intention) override;
    void gameApplyConvention(IBVAdapterData convention) override;
    void gamePlayerEnterToPlace() override { gamePlayerEnterToPlace(-1); }
    void gamePlayerEnterToPlace(int32_t pid) override;
    void gameWatcherEnter() override;
    void gameTop() override;
    void gameDrop() override { destroy(false); }

    // ---- Shared by the variant interfaces
    bool isTheLatestServer() const { return m_isTheLatestServer; }
    void gameAccept();
    bool gameSetUpTurnTimerAndGameTimer(int32_t turnTime, int32_t gameTime, IBVAdapterPlace place);
    bool gameSetUpCurrentTurnTimerAndGameTimer(int32_t turnTime, int32_t gameTime, IBVAdapterPlace place);
    bool gameStartTimerForPlace(IBVAdapterPlace place);
    void gameStopTimerForPlace(IBVAdapterPlace place);
    bool gameIsTimerRunningForPlace(IBVAdapterPlace place) const;
    int32_t gameCurrentTurnTimeForPlace(IBVAdapterPlace place) const;
    int32_t gameCurrentGameTimeForPlace(IBVAdapterPlace place) const;

    // ---- Read access for owners and tests
    const IBVAdapterControllerPtr& game() const { return m_game; }
    const Models::BVMTablePtr& table() const { return m_table; }
    const Common::BVStateMachinePtr& adapterMachine() const { return m_adapterMachine; }
    const Common::BVStateMachinePtr& connectionMachine() const { return m_connectionMachine; }
    int32_t intention() const { return m_intention; }
    int32_t selfId() const { return m_selfId; }
    bool shouldChangeOrder() const { return m_shouldChangeOrder; }
    bool isDistributed() const { return m_distributed; }
    bool isPlayer() const;
    bool isWatcher() const;
    bool isWaiter() const;
    // The table's context node read into the table: true for a fresh entry, false when the
    // server's table says "replace".
    bool parseTableData(const Common::BVDataPtr& reply);
    // The "table_data" node handed to the controller's enter calls.
    Common::BVDataPtr tableData() const;
    // One clock tick (the "adapter_game_timer" handler's work).
    void timerTick();
    // Time of the previous tick, shared by the standard adapters of a client.
    static int64_t g_time();

protected:
    // ---- Hooks of the kinds
    // Adds the kind's states between the game states and the voting states.
    virtual void addKindStates();
    virtual void onKindCommand(const std::string& suffix, const Common::BVDataPtr& cmd) {}
    // A command the kind handles in place of the shared handling; true when it did.
    virtual bool onKindCommandFirst(const std::string& suffix, const Common::BVDataPtr& cmd) { return false; }
    // The node states of the handshake's passing sets (nodeSteps policies), in order.
    virtual std::vector<Common::BVStableStatePtr> addNodeStates() { return {}; }
    // A table taken over again ("replace"), after the shared reading of its states.
    virtual void onTableReentry(const Common::BVDataPtr& table) {}
    // The table's commands were just subscribed (the "/context" answer came).
    virtual void onCommandsSubscribed() {}
    // Ends the adapter's part in the table once its machine is in the drop state: the
    // controller leaves its role and is destroyed, and everything is forgotten.
    void exitGame(bool down);

    // ---- Helpers for the kinds
    // An error argument for a root* call.
    static BVErrorPtr err(int64_t code);
    // A request of a protocol this adapter does not carry yet: logged, nothing sent.
    void notCarried(const char* op) const;
    bool dropped() const;
    bool has(const char* state) const;
    template <class T>
    bool send(const std::string& suffix, const Common::BVDataPtr& payload, void (T::*reply)(const Common::BVEventPtr&))
    {
        return sendPath(tablePath() + suffix, payload, Common::BVAction::of(reply));
    }
    bool sendPath(const std::string& path, const Common::BVDataPtr& payload, const Common::BVAction& reply);
    std::string tablePath() const;
    static std::shared_ptr<Modules::BVSessionRequest> request(const Common::BVEventPtr& e);
    // An answer while the controller and the machine are still there: a failed one runs
    // `failed` with its error and gives none, a good one gives its request.
    std::shared_ptr<Modules::BVSessionRequest> accepted(const Common::BVEventPtr& e,
                                                        const std::function<void(const BVErrorPtr&)>& failed);
    Models::BVMPlacePtr myPlace() const;
    Models::BVMPlacePtr userPlace(const Common::BVDataPtr& user) const;
    bool ownsPlace(const Models::BVMPlacePtr& place) const;
    void stopClock(const Models::BVMPlacePtr& place);
    void stopAllClocks();
    void clearAllClocks();
    void resetBudgets();
    void tableStatus();
    void armClock();
    template <class T>
    void addAction(const char* state, int32_t steps, void (T::*action)(const Common::BVObjectPtr&))
    {
        addActionOf(state, steps, Common::BVMethod::of(action));
    }
    void addActionOf(const char* state, int32_t steps, const Common::BVMethod& action);
    void addPlain(const char* state, int32_t steps = 1);

    IBVAdapterControllerPtr m_game;
    int32_t m_gameId = 0;
    Models::BVMTablePtr m_table;
    std::weak_ptr<IBVVGameWindow> m_view;
    Common::BVStateMachinePtr m_adapterMachine;
    Common::BVStateMachinePtr m_connectionMachine;
    int32_t m_intention = 0;
    int32_t m_selfId = 0;
    std::string m_votingSubject;
    bool m_isTheLatestServer = true;
    bool m_shouldChangeOrder = false;
    bool m_distributed = false;
    std::string m_handle;
    BVAdapterPolicy m_policy;

private:
    bool prepare(const IBVAdapterTable& table, const IBVAdapterWindow& view);
    void buildLibraries();
    bool attach();
    // ---- Entry actions
    void sendClientReady(const Common::BVObjectPtr& arg);
    void enterCreator(const Common::BVObjectPtr& arg);
    void sendApplyConvention(const Common::BVObjectPtr& arg);
    void enterNonCreator(const Common::BVObjectPtr& arg);
    void sendContext(const Common::BVObjectPtr& arg);
    void sendWaiterToPlayer(const Common::BVObjectPtr& arg);
    void sendWaiterToWatcher(const Common::BVObjectPtr& arg);
    void sendWatcherToPlayer(const Common::BVObjectPtr& arg);
    void sendPlayerToWatcher(const Common::BVObjectPtr& arg);
    void sendGameReady(const Common::BVObjectPtr& arg);
    void sendGameAccept(const Common::BVObjectPtr& arg);
    // ---- Replies
    void onClientReady(const Common::BVEventPtr& e);
    // A handshake step refused: the error state, and the controller hears the code.
    void handshakeFailed(const BVErrorPtr& error);
    void onApplyConvention(const Common::BVEventPtr& e);
    void onContext(const Common::BVEventPtr& e);
    // The reply that takes me out of the waiters, to `role` by the adapter step `state`: a
    // refusal goes to the seat chooser while it is open, else to `enterFailed`. The request,
    // or null when the move did not come through.
    std::shared_ptr<Modules::BVSessionRequest> leaveWaiters(const Common::BVEventPtr& e, const char* state,
                                                            const char* role,
                                                            const std::function<void(const BVErrorPtr&)>& enterFailed);
    void onWaiterToPlayer(const Common::BVEventPtr& e);
    void onWaiterToWatcher(const Common::BVEventPtr& e);
    void onWatcherToPlayer(const Common::BVEventPtr& e);
    void onPlayerToWatcher(const Common::BVEventPtr& e);
    bool switchRole(const Common::BVEventPtr& e, const char* state, bool toPlayer);
    void onGameReady(const Common::BVEventPtr& e);
    void onGameAccept(const Common::BVEventPtr& e);
    void onTableStatus(const Common::BVEventPtr& e);
    // ---- Commands and clock
    void onCommand(const Common::BVEventPtr& e);
    void onTimer(const Common::BVEventPtr& e);
    void cmdPlayerToWatcher(const Common::BVDataPtr& cmd);
    void cmdTableUpdate(const Common::BVDataPtr& cmd);
    void cmdGameOffer();
    void cmdGameAccept(const Common::BVDataPtr& cmd);
    void cmdGameBegin();
    void cmdGameEnd(const Common::BVDataPtr& cmd);
    bool notifies(int32_t uid) const;
    void playerAdd(const Common::BVDataPtr& user);
    void playerDel(const Common::BVDataPtr& user);
};

} // namespace BV::Game
