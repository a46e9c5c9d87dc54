#pragma once
// BVAGame: the base of every game controller. One controller exists per open table; the
// table's adapter creates it through the registry (BVGames), owns it and drives it with the
// root* calls. Each root* call runs the controller's own on* hook for the concrete game, then
// the matching operation of the game model, which passes the event to its seats and view.
// The model and view call back through the game* requests, which go to the adapter.
//
// Ownership: the controller owns its model, its view and the create-table screen and ends them
// in onDestroy; it holds the adapter and the window weakly (both outlive it), so after sleep
// or destroy every request is dropped. Main thread only.

#include "core/BVObject.h"
#include "game/framework/BVGameTypes.h"

#include <cstdint>
#include <memory>
#include <string>

namespace BV::Game {

class BVAGame : public Common::BVObject {
public:
    static constexpr int32_t playerType = 1;
    static constexpr int32_t watcherType = 2;

    explicit BVAGame(const char* className = "BVAGame");
    ~BVAGame() override;

    // ---- State
    int32_t m_myId = 0;
    int32_t m_myPlace = 0;
    bool m_waiter = false;
    int32_t m_joinType = 0;
    BVMGamePtr m_model;
    IBVVGamePtr m_view;
    BVMGameConventionPtr m_convention;
    IBVVGameConventionPtr m_conventionView;
    std::weak_ptr<IBVAdapterCommon> m_root;
    std::weak_ptr<IBVVGameWindow> m_window;
    bool m_option1 = false;
    bool m_option2 = false;

    IBVVGameWindowPtr window() const { return m_window.lock(); }
    std::shared_ptr<IBVAdapterCommon> rootAdapter() const { return m_root.lock(); }

    // ---- Life cycle (BVObject)
    bool onCreate() override;
    void onDestroy() override;

    // ---- Hooks for the concrete game
    virtual void onHardButton();
    virtual void onParseTableData(const BVDataPtr& data);
    virtual void onAnalyseTableData(const BVDataPtr& data);
    virtual int32_t onIntention(int32_t intention);
    virtual BVMGameConventionPtr onConventionReceive(const BVDataPtr& data);
    virtual BVMGameContextPtr onContextReceive(const BVDataPtr& data);
    virtual void onEnterAsCreator(const BVErrorPtr& error, const BVMTablePtr& table, const BVDataPtr& data);
    virtual void onLeaveAsCreator(const BVErrorPtr& error);
    virtual void onEnterAsWaiter(const BVErrorPtr& error, const BVMTablePtr& table, const BVDataPtr& data) {}
    virtual void onLeaveAsWaiter(const BVErrorPtr& error) {}
    virtual void onEnterAsPlayer(const BVErrorPtr& error, const BVMTablePtr& table, const BVDataPtr& data) {}
    virtual void onLeaveAsPlayer(const BVErrorPtr& error) {}
    virtual void onEnterAsWatcher(const BVErrorPtr& error, const BVMTablePtr& table, const BVDataPtr& data) {}
    virtual void onLeaveAsWatcher(const BVErrorPtr& error) {}
    virtual void onWaiterEnter(const BVErrorPtr& error, const BVMUserPtr& user) {}
    virtual void onWaiterLeave(const BVErrorPtr& error, const BVMUserPtr& user) {}
    virtual void onPlayerEnter(const BVErrorPtr& error, const BVMUserPtr& user, const BVMPlacePtr& place) {}
    // A player may hold several seats (boxes) at once; otherwise a new seat replaces the old.
    virtual bool severalPlacesPerPlayer() const { return false; }
    virtual void onPlayerLeave(const BVErrorPtr& error, const BVMUserPtr& user, const BVMPlacePtr& place) {}
    virtual void onWatcherEnter(const BVErrorPtr& error, const BVMUserPtr& user) {}
    virtual void onWatcherLeave(const BVErrorPtr& error, const BVMUserPtr& user) {}
    virtual void onGameBeginOffer(const BVErrorPtr& error) {}
    virtual void onGameBeginVote(const BVErrorPtr& error, const BVMPlacePtr& place, bool vote) {}
    virtual void onGameBegin(const BVErrorPtr& error, const BVDataPtr& data) {}
    virtual void onGameEnd(const BVErrorPtr& error, const BVDataPtr& data) {}
    virtual BVMGameResultPtr onGameResultReceive(const BVDataPtr& data);
    virtual void onRoundBeginOffer(const BVErrorPtr& error) {}
    virtual void onRoundBeginVote(const BVErrorPtr& error, const BVMPlacePtr& place, bool vote) {}
    virtual void onRoundBegin(const BVErrorPtr& error, const BVDataPtr& data) {}
    virtual void onRoundEnd(const BVErrorPtr& error, const BVDataPtr& data) {}
    virtual BVMGameRoundResultPtr onRoundResultReceive(const BVDataPtr& data);

    // ---- The adapter's calls
    void rootView(const IBVVGameWindowPtr& window);
    void rootSleep();
    void rootShow();
    void rootHide();
    void rootHardButton();
    void rootCreate(const std::shared_ptr<IBVAdapterCommon>& adapter);
    void rootDestroy(bool down);
    void rootIntention(int32_t intention);
    void rootCreatorEnter(const BVMTablePtr& t);
    void rootCreatorLeave(const BVErrorPtr& e);
    void rootWaiterEnter(const BVErrorPtr& error, const BVMTablePtr& table, const BVDataPtr& data);
    void rootWaiterLeave(const BVErrorPtr& error);
    virtual void rootPlayerEnter(const BVErrorPtr& error, const BVMTablePtr& table, const BVMPlacePtr& place,
                                 const BVDataPtr& data);
    virtual void rootPlayerLeave(const BVErrorPtr& error);
    void rootWatcherEnter(const BVErrorPtr& error, const BVMTablePtr& table, const BVDataPtr& data);
    void rootWatcherLeave(const BVErrorPtr& error);
    void rootPlayerAdd(const BVErrorPtr& error, const BVMPlacePtr& place, const BVPlaceOrder* order);
    void rootPlayerDel(const BVErrorPtr& error, const BVMPlacePtr& place, const BVPlaceOrder* order);
    void rootWaiterAdd(const BVMUserPtr& waiter);
    void rootWaiterDel(const BVMUserPtr& waiter);
    void rootPlayerAddToPlace(const BVMPlacePtr& place, const BVPlaceOrder* order);
    void rootPlayerDelFromPlace(const BVMPlacePtr& place, const BVPlaceOrder* order);
    void rootWatcherAdd(const BVMUserPtr& watcher);
    void rootWatcherDel(const BVMUserPtr& watcher);
    virtual void rootGameOffer(const BVErrorPtr& error);
    void rootGameAccept(const BVErrorPtr& error, const BVMPlacePtr& place);
    virtual void rootGameBegin(const BVErrorPtr& error, const BVDataPtr& data);
    void rootGameEnd(const BVDataPtr& data);
    // The round phases: the centralized and external contracts hand these to the adapter.
    virtual void rootRoundOffer();
    virtual void rootRoundAccept(const BVErrorPtr& error, const BVMPlacePtr& place);
    virtual void rootRoundDecline(const BVErrorPtr& error, const BVMPlacePtr& place);
    virtual void rootRoundBegin(const BVErrorPtr& error, const BVDataPtr& data);
    virtual void rootRoundEnd(const BVDataPtr& data);
    void rootTop(const BVErrorPtr& error, const BVDataPtr& top);
    void rootError(const BVErrorPtr& error);
    // Hides the loading screen and shows the game's message (delay in seconds).
    void rootGameMessage(const std::string& message, const std::string& title, double delay);

    virtual bool onIsGameRun();
    virtual bool onIsRoundRun();

    // ---- Queries and requests (dropped, or the default answer, without an adapter)
    std::string gameHandle() const;
    int32_t roomId() const;
    int32_t gameId() const;
    int32_t gameTable() const;
    int32_t gameBet() const;
    int32_t gameFee() const;
    bool isGameRun();
    bool isRoundRun();
    void gamePlayerEnterToPlace();
    void gamePlayerEnterToPlace(int32_t pid);
    void gameWatcherEnter();
    void gameApplyConvention(const BVMGameConventionPtr& convention);
    void gameDrop();
    void gameLoaded();
    virtual void gameAccept() {}
    virtual void gameSurrender() {}
    virtual void gameDraw() {}
    virtual void gameRoundAccept() {}
    virtual void gameRoundDecline() {}
    virtual void gameVotingAccept() {}
    virtual void gameVotingDecline() {}

    // ---- Window operations
    void startReplace();
    void finishReplace();
    void goToBetterTable();

protected:
    // What a concrete game's onCreate does before the base's: ends a view or model left from
    // before (logged), keeps the game's new model and takes the game view from the window.
    void buildModelAndView(const BVMGamePtr& model);
    // The seat changes of other users, with the renumbering applied around them.
    void doPlayerAdd(const BVErrorPtr& error, const BVMPlacePtr& place, const BVPlaceOrder* order);
    void doPlayerDel(const BVErrorPtr& error, const BVMPlacePtr& place, const BVPlaceOrder* order);
    // The model's seat for a table place (same id), or none.
    BVMGamePlacePtr seatOf(const BVMPlacePtr& place) const;
    BVMGamePlaces seatsOf(const BVMPlaces& places) const;
    // The table data as it may be logged: the convention's "key" attribute removed.
    static std::string dataForLog(const BVDataPtr& data);

private:
    void enterRole(int32_t role, const BVErrorPtr& error, const BVMTablePtr& table, const BVMPlacePtr& place,
                   const BVDataPtr& data);
    void leaveRole(int32_t role, const BVErrorPtr& error);
    void detach(const char* what);
};

} // namespace BV::Game
