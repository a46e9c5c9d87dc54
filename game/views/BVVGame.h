#pragma once
// BVVGame: the view half of a game at one open table. The game window makes it from the game's
// view template and hands it to the controller, which links itself (m_adapterHelper, a plain
// pointer the controller clears when it goes) and the model (held weakly). The model reports
// every table event through IBVVGame; each does the work common to all games (table layout by
// seat count, seat views placed relative to my seat, spectator mode, the rights to act, the
// standard modals, chat) and then runs its on… hook, which a game's own view overrides.
//
// Ownership: the view owns its layout node, its seat views and the chat sub-view; the modals it
// opens belong to the client's modal manager and are found again by template or class. The
// table's pointer input reaches the registered touch receivers (held weakly). destroy() drops
// every subscription and schedule, the seats and the layout. Main thread only.

#include "game/framework/IBVVGame.h"
#include "game/framework/IBVVGameMenus.h"
#include "game/views/BVVActiveObject.h"
#include "game/views/BVVGameModal.h"

#include "platform/scene/BVTemplate.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace BV::Views {
class BVVModalManager;
}

namespace BV::Game {

class BVVGamePlace;
class IBVVGamePlaceMy;
class BVVGameMessage;
class BVVGameChatModal;
class BVVGameChatRoom;
class BVVSlidingSubView;
class BVVGameResult;
class BVVGameRoundResult;

// Which games offer a draw or a surrender (the application fills these in for its client;
// without them neither is offered).
struct BVVGameRules {
    std::function<bool(const std::string& handle)> isDrawAvailableGame;
    std::function<bool(const std::string& handle)> isSurrenderAvailableGame;
    static BVVGameRules& current();
};

class BVVGame : public BVVActiveObject, public IBVVGame, public IBVVGameMenus {
public:
    static constexpr int32_t BVVSwipeDown = 1;
    static constexpr int32_t BVVSwipeUp = 2;
    static constexpr int32_t BVVSwipeLeft = 3;
    static constexpr int32_t BVVSwipeRight = 4;
    // The one handle whose settings panel follows the player count.
    static constexpr const char* handlePokerTexas = "pokers_texas";

    explicit BVVGame(const char* className = "BVVGame") : BVVActiveObject(className) {}

    // ---- View life cycle
    void onAwake() override;
    void onStart() override;

    // ---- IBVVGame: links and controller calls
    void setAdapterHelper(BVAGame* controller) override { m_adapterHelper = controller; }
    BVAGame* adapterHelper() const { return m_adapterHelper; }
    void setModel(const BVMGamePtr& model) override { onSetModel(model); }
    BVMGamePtr model() const { return m_model.lock(); }
    void showGame() override;
    void hideGame() override;
    void exit() override;
    void destroy() override;
    void destroyObject() override;
    void clear() override { onClear(); }

    // ---- IBVVGame: roles and people
    void enterAsCreator() override { onEnterAsCreator(); }
    void leaveAsCreator() override { onLeaveAsCreator(); }
    void enterAsWaiter() override;
    void leaveAsWaiter() override;
    void enterAsPlayer() override;
    void leaveAsPlayer() override;
    void enterAsWatcher() override;
    void leaveAsWatcher() override;
    void context(const BVMGameContextPtr& context) override { onContext(context); }
    void waiterEnter(const BVMUserPtr& user) override { onWaiterEnter(user); }
    void waiterLeave(const BVMUserPtr& user) override { onWaiterLeave(user); }
    void watcherEnter(const BVMUserPtr& user) override { onWatcherEnter(user); }
    void watcherLeave(const BVMUserPtr& user) override { onWatcherLeave(user); }
    void playerEnter(const BVMGameUserPtr& user, const BVMGamePlacePtr& place) override;
    void playerLeave(const BVMGameUserPtr& user, const BVMGamePlacePtr& place) override;
    void placeOrder(const BVPlaceOrder* order) override;
    void optionChange() override { onOptionChange(); }
    void gameMessage(const std::string& message, const std::string& title, double delay) override;

    // ---- IBVVGame: phases
    void gameBeginOffer() override;
    void gameBeginVote(const BVMGamePlacePtr& place, bool vote) override { onGameBeginVote(place, vote); }
    void gameBegin(bool begin) override;
    void gameEnd(const BVMGameResultPtr& result) override;
    void gameEndIntermediate(const BVMGameResultPtr& result) override;
    void roundBeginOffer() override;
    void roundBeginVote(const BVMGamePlacePtr& place, bool vote) override { onRoundBeginVote(place, vote); }
    void roundBegin(bool begin) override;
    void roundEnd(const BVMGameRoundResultPtr& result) override;
    void surrenderOffer() override { onSurrenderOffer(); }
    void surrenderVote(const BVMGamePlacePtr& place, bool vote) override { onSurrenderVote(place, vote); }
    void surrender(bool s) override { onSurrender(s); }
    void drawOffer(bool offer) override;
    void drawVote(const BVMGamePlacePtr& place, bool vote) override;
    void draw(bool d) override;

    // ---- IBVVGame: turns, votes, recovery
    void turnOffers(const BVMGamePlaces& places) override { onTurnOffers(places); }
    void turnOffer(const BVMGamePlacePtr& place) override;
    void turnMake(bool make) override { onTurnMake(make); }
    void turnMake(bool make, const BVMGamePlacePtr& place) override { onTurnMake(make, place); }
    void receive(const BVDataPtr& data) override { onReceive(data); }
    void turnTimeIsUpForPlace(const BVMGamePlacePtr& place) override { onTurnTimeIsUpForPlace(place); }
    void gameTimeIsUpForPlace(const BVMGamePlacePtr& place) override { onGameTimeIsUpForPlace(place); }
    void votingStarted(const std::string& s) override { onVotingStarted(s); }
    void votingAccept(const std::string& s, const BVMGamePlacePtr& place) override { onVotingAccept(s, place); }
    void votingSuccessful(const std::string& s) override { onVotingSuccessful(s); }
    void votingFailed(const std::string& s) override { onVotingFailed(s); }
    void loadRecoverData(const BVDataPtr& data, bool immediate) override { onLoadRecoverData(data, immediate); }

    // ---- Queries and requests
    // The seat view of a seat of the table; none (logged) for a seat that is not there.
    std::shared_ptr<BVVGamePlace> place(int32_t pid) const;
    IBVVGamePlaceMy* placeMy() const;
    virtual void gameDrop();
    bool canPerformActions() const { return m_canPerformActions; }
    bool canOpenBankMenu() const override { return true; }
    bool canOpenChatMenu() const override { return true; }
    bool canOpenTopMenu() const override;
    bool canOpenProfileMenu() const override { return true; }
    bool canOpenBetterTableMenu() const override { return false; }
    virtual void onButtonEmptyTouch(BVVGamePlace* seat) { exit(); }
    virtual void onButtonWhiteTouch(BVVGamePlace* seat) {}
    virtual void onButtonRedTouch(BVVGamePlace* seat) {}
    virtual void onButtonGreenTouch(BVVGamePlace* seat) {}
    virtual void onButtonYellowTouch(BVVGamePlace* seat) {}
    void playerAdd(const BVMGamePlacePtr& place);
    void playerDel(int32_t id);
    virtual void gamePlayerEnterToPlace(int32_t pid);
    void onAdd(const BVMGameUserPtr& user);

    // ---- Menus the game window opens (after asking canOpen…)
    void openGameMenu() override;
    void openBankMenu() override;
    void openChatMenu() override;
    void openTopMenu() override;
    void openProfileMenu() override;
    void openProfileMenu(const BVMUserPtr& user);
    void openBetterTableMenu() override;

    // ---- Operations the modals call back
    virtual void gameAccept();
    virtual void gameRoundAccept();
    virtual void gameVotingDraw();
    virtual void gameVotingSurrender();
    virtual void gameDrawAccept();
    virtual void gameDrawDecline();
    virtual void decline();
    virtual void gameWatcherEnter();

    // ---- Modals
    std::shared_ptr<BVVGameModal> modalCreate(const Platform::BVTemplatePtr& tmpl, bool unique);
    void modalDestroy(const std::string& name);
    std::shared_ptr<BVVGameModal> modalFind(const std::string& name) const;
    std::shared_ptr<BVVGameModal> modalFind(const Platform::BVTemplatePtr& tmpl) const;
    virtual std::shared_ptr<BVVGameMessage> modalGameMessage(const std::string& message, const std::string& title,
                                                             double delay);
    virtual std::shared_ptr<BVVGameModal> modalGameMenu();
    virtual std::shared_ptr<BVVGameModal> modalGameBegin();
    virtual std::shared_ptr<BVVGameModal> modalGameEnd(const BVMGameResultPtr& result);
    virtual std::shared_ptr<BVVGameModal> modalRoundBegin();
    virtual std::shared_ptr<BVVGameModal> modalRoundEnd(const BVMGameRoundResultPtr& result);
    virtual std::shared_ptr<BVVGameModal> modalVotingSurrender();
    virtual std::shared_ptr<BVVGameModal> modalVotingDraw();
    virtual std::shared_ptr<BVVGameModal> modalVotingDrawAccept();
    virtual std::shared_ptr<BVVGameModal> modalVotingExit();
    virtual std::shared_ptr<Views::BVVModal> modalBankMenu();
    virtual std::shared_ptr<Views::BVVModal> modalProfileMenu(const BVMUserPtr& user);
    virtual std::shared_ptr<Views::BVVModal> modalProfileMenu();
    void modalHideAll();
    void modalHideAll(const std::string& className);
    void modalHideAllExcept(const std::string& className);
    std::shared_ptr<BVVGameChatModal> chatPanel() const;
    // Whether the modal limit leaves room for a menu, profile or bank modal.
    bool withinModalLimit() const;

    // ---- Placement, spectator mode, rights
    std::shared_ptr<BVVGamePlace> relativePlayerPlacer(int32_t pid) const;
    std::shared_ptr<BVVGamePlace> relativePlayerPlacer(int32_t pid,
                                                       const std::vector<std::shared_ptr<BVVGamePlace>>& places) const;
    // The position of a seat at the table as drawn from my side (0 at the bottom).
    int32_t relativePosition(int32_t pid) const;
    void spectateCheck();
    void setCanPerformActions(bool can);
    void showToolbar();
    void hideToolbar();
    bool isSpectator() const { return m_spectator; }

    // ---- Chat
    void chatCreate() { onChatCreate(); }
    void chatHide(bool hide) {}
    void onChat(const Common::BVEventPtr& e);

    // ---- Navigation-bar events
    void onEventNavbarHeaderTouch(const Common::BVEventPtr& e) { openGameMenu(); }
    void onEventNavbarBackTouch(const Common::BVEventPtr& e) { exit(); }
    void onEventNavbarBankTouch(const Common::BVEventPtr& e);

    // ---- Touch routing of the table (positions in screen units; ids: 0 first touch, -1 mouse)
    void onPointerDown(int32_t pointerId, Platform::BVVector2 screen);
    void onPointerUp(int32_t pointerId, Platform::BVVector2 screen);
    void onPointerCancel(int32_t pointerId, Platform::BVVector2 screen);
    void onPointerMove(int32_t pointerId, Platform::BVVector2 screen);
    void touchesBegan(Platform::BVVector2 p) override;
    void touchesMoved(Platform::BVVector2 p) override;
    void touchesEnded(Platform::BVVector2 p) override;
    void touchesCancelled(Platform::BVVector2 p) override;
    void touchesBegan(BVVActiveObject* o, Platform::BVVector2 p) override;
    void touchesMoved(BVVActiveObject* o, Platform::BVVector2 p) override;
    void touchesEnded(BVVActiveObject* o, Platform::BVVector2 p) override;
    void touchesCancelled(BVVActiveObject* o, Platform::BVVector2 p) override;
    bool isTouchesAvailable();
    // The table object under a point in reference units, or none.
    std::shared_ptr<BVVGameObject> hitTest(Platform::BVVector2 position) const;
    std::shared_ptr<BVVGameObject> hitTestAux(Platform::BVVector2 position) const;
    Platform::BVNodePtr addSubview(const Platform::BVNodePtr& object);
    int32_t indexOfSubview(const Platform::BVNodePtr& view) const { return 0; }
    void insertSubview(const Platform::BVNodePtr& object, int32_t index);
    void bringSubviewToFront(const Platform::BVNodePtr& object) override;
    using BVVObject::bringSubviewToFront;

    // ---- Hooks a game's view overrides
    virtual void onSetModel(const BVMGamePtr& model) { m_model = model; }
    virtual void onDestroy() {}
    virtual void onShowGame() {}
    virtual void onHideGame() {}
    virtual void onClear() {}
    virtual void onOptionChange() {}
    virtual void onContext(const BVMGameContextPtr& context) {}
    virtual void onEnterAsCreator() {}
    virtual void onLeaveAsCreator() {}
    virtual void onEnterAsWaiter() {}
    virtual void onLeaveAsWaiter() {}
    virtual void onEnterAsPlayer() {}
    virtual void onLeaveAsPlayer() {}
    virtual void onEnterAsWatcher() {}
    virtual void onLeaveAsWatcher() {}
    virtual void onWaiterEnter(const BVMUserPtr& user) {}
    virtual void onWaiterLeave(const BVMUserPtr& user) {}
    virtual void onPlayerEnter(const BVMGameUserPtr& user, const BVMGamePlacePtr& place) {}
    virtual void onPlayerLeave(const BVMGameUserPtr& user, const BVMGamePlacePtr& place) {}
    virtual void onWatcherEnter(const BVMUserPtr& user) {}
    virtual void onWatcherLeave(const BVMUserPtr& user) {}
    virtual void onPlaceOrder(const BVPlaceOrder* order) {}
    virtual void onGameBeginOffer() {}
    virtual void onGameBeginVote(const BVMGamePlacePtr& place, bool vote) {}
    virtual void onGameBegin(bool begin) {}
    virtual void onGameEnd(const BVMGameResultPtr& result) {}
    virtual void onGameEndIntermediate(const BVMGameResultPtr& result) {}
    virtual void onRoundBeginOffer() {}
    virtual void onRoundBeginVote(const BVMGamePlacePtr& place, bool vote) {}
    virtual void onRoundBegin(bool begin) {}
    virtual void onRoundEnd(const BVMGameRoundResultPtr& result) {}
    virtual void onSurrenderOffer() {}
    virtual void onSurrenderVote(const BVMGamePlacePtr& place, bool vote) {}
    virtual void onSurrender(bool surrender) {}
    virtual void onDrawOffer() {}
    virtual void onDrawVote(const BVMGamePlacePtr& place, bool vote) {}
    virtual void onDraw(bool draw) {}
    virtual void onTurnOffers(const BVMGamePlaces& places) {}
    virtual void onTurnOffer(const BVMGamePlacePtr& place) {}
    virtual void onTurnMake(bool make) {}
    virtual void onTurnMake(bool make, const BVMGamePlacePtr& place) {}
    virtual void onReceive(const BVDataPtr& data) {}
    virtual void onTurnTimeIsUpForPlace(const BVMGamePlacePtr& place) {}
    virtual void onGameTimeIsUpForPlace(const BVMGamePlacePtr& place) {}
    virtual void onVotingStarted(const std::string& subject) {}
    virtual void onVotingAccept(const std::string& subject, const BVMGamePlacePtr& place) {}
    virtual void onVotingSuccessful(const std::string& subject) {}
    virtual void onVotingFailed(const std::string& subject) {}
    virtual void onLoadRecoverData(const BVDataPtr& data, bool immediate) {}
    virtual bool setAvailablePlaces(const Common::BVObjectPtr& card) { return true; }
    virtual void restoreField() {}
    virtual bool onSwipe(BVVActiveObject* object, int32_t direction) { return false; }
    virtual bool onDrag(BVVActiveObject* object, const Common::BVObjectPtr& place, BVVActiveObject* target)
    {
        return false;
    }
    virtual bool onClick(BVVActiveObject* object) { return false; }
    virtual void onChatCreate();
    virtual void onOpenChatMenu();
    virtual void onOpenTopMenu();
    virtual void onOpenProfileMenu() { modalProfileMenu(); }

    // ---- Template fields
    std::vector<Platform::BVTemplatePtr> placeWTemplates, placePTemplates, placeViewTemplates;
    Platform::BVTemplatePtr modalGameMenuTemplate, modalGameMessageTemplate, modalGameVoteBeginTemplate,
        modalGameResultTemplate, modalGameVoteRoundTemplate, modalGameRoundResultTemplate,
        modalGameVoteSurrenderTemplate, modalGameVoteDrawTemplate, modalGameVoteDrawAcceptTemplate,
        modalGameVoteExitTemplate, gameChatModalTemplate;
    bool isChatPanel = false;
    Platform::BVNodePtr m_gameLayer;
    // Where the table layouts go (the view's safe area); the view itself when unset.
    Platform::BVNodePtr layoutPlace;
    bool m_doesShowToolbar = true;

    // ---- Run-time fields
    std::map<int32_t, Platform::BVTemplatePtr> m_placeWTemplates, m_placePTemplates;
    std::map<std::string, Platform::BVTemplatePtr> m_placeViewTemplates;
    std::map<int32_t, std::shared_ptr<BVVGamePlace>> m_players;
    std::shared_ptr<BVVGameChatRoom> m_chat;
    Platform::BVNodePtr m_window;
    std::map<int32_t, std::shared_ptr<BVVGamePlace>> m_places;
    std::optional<std::map<int32_t, std::string>> m_users;
    std::optional<std::map<int32_t, int32_t>> m_flags;
    std::vector<std::weak_ptr<BVVGameObject>> m_fieldObjects;
    bool m_isPressed = false;
    bool m_endFlag = false;
    bool m_offerer = false;
    std::shared_ptr<BVVSlidingSubView> m_chatSubview;
    bool m_canPerformActions = false;
    bool m_drawAvailable = false;
    bool m_surrenderAvailable = false;

protected:
    // The controller's values, or their defaults without one.
    int32_t joinType() const;
    int32_t myPlace() const;
    bool isGameRun() const;
    bool isRoundRun() const;
    std::string gameHandle() const;
    IBVVGameWindowPtr gameWindow() const;
    std::shared_ptr<Views::BVVModalManager> modalManager() const;
    std::shared_ptr<BVVGameRef> ref() const;
    // Loads the layout for the role and runs enter(); false when no layout can be had.
    bool enterRole(bool player);
    void enter();
    void placesCreate();
    void placesDestroy();
    void chatDestroy();
    template <class T>
    std::shared_ptr<T> openTimed(const Platform::BVTemplatePtr& tmpl, bool hideOthers);

private:
    BVAGame* m_adapterHelper = nullptr;
    std::weak_ptr<BVMGame> m_model;
    bool m_spectator = false;
    bool m_destroyed = false;
};

} // namespace BV::Game
