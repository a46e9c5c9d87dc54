/*
 * Wires a controller, a game model and a table view to each other by hand, so a test can drive the
 * view directly and then read what it asked for. The window, adapter and controller append their
 * requests to one trace owned by the fixture, in call order. The constructor installs the hosts
 * and the template storage before the first view is built; the destructor destroys the view,
 * clears the raw links and takes the game host and storage out again. A test normally calls seats,
 * then enterAs, then acts on the view and lets run or probe.step move the frames.
 */
#pragma once
// A client with a table view as the game window makes it: the scene, a modal place with the
// client's modal manager, the game views' templates, a window that builds the table view and
// records what the view asks of it, a controller and an adapter whose requests are recorded,
// and a game model of n seats. Time is the manual clock; the bus runs once per frame.

#include "tests/support/BVRecordingSounds.h"
#include "tests/ui/BVUiFixture.h"

#include "game/framework/BVAGame.h"
#include "game/framework/BVMGame.h"
#include "game/framework/BVMGameConvention.h"
#include "game/framework/BVMGamePlace.h"
#include "game/framework/BVMGameUser.h"
#include "game/framework/IBVGameHost.h"
#include "game/framework/IBVVGameWindow.h"
#include "game/framework/IBVAdapter.h"
#include "game/views/BVVGame.h"
#include "game/views/BVVGamePlace.h"
#include "game/views/BVVGameTemplates.h"

#include "model/tables/BVMPlace.h"
#include "model/users/BVMUser.h"
#include "model/users/BVModelCache.h"
#include "model/users/IBVModelHost.h"
#include "ui/modals/BVVModalManager.h"
#include "ui/templates/BVVPrefabStorage.h"
#include "ui/templates/BVVStandardTemplates.h"

#include <memory>
#include <string>
#include <vector>

namespace BV::Test {

using Trace = std::vector<std::string>;

// The window as the table view sees it: it builds the view under its "Game" node.
class ViewTestWindow : public Game::IBVVGameWindow {
public:
    ViewTestWindow(Platform::BVNodePtr place, Trace& t) : m_place(std::move(place)), trace(t) {}
    std::string windowName() const override { return "ViewTestWindow"; }
    Game::IBVVGamePtr LoadGameView() override
    {
        // Each call builds a new node under m_place and points `view` at the new component. The
        // previous node is not touched here, so the caller destroys the old view first, as
        // rebuildView does.
        auto n = Game::BVVGameTemplates::registerGameView(Game::BVVGameTemplates::gameView)->build();
        m_place->addChild(n);
        view = n->component<Game::BVVGame>();
        return view;
    }
    void destroyGameView() override {}
    // No convention view is offered; the fixture sets the model's convention itself.
    Game::IBVVGameConventionPtr LoadGameConvention() override { return nullptr; }
    void SetActiveBackload(bool) override {}
    void SetActiveFrontImage(bool) override {}
    void SetActiveNavbarLobby(bool) override {}
    // The toolbar flag and the caption keep just their last value and leave no trace entry, so a
    // test reads the state and not the number of calls.
    void SetActiveToolbarLobby(bool on) override { toolbar = on; }
    void setNavBarCaption(const std::string& c) override { caption = c; }
    void SetActiveConvention(bool) override {}
    void SetActiveGame(bool) override {}
    void prevwindow() override {}
    void goBack() override {}
    void goToBank() override { trace.push_back("window.goToBank"); }
    void goToMessages() override {}
    void goToProfile() override { trace.push_back("window.goToProfile"); }
    void goToTop() override {}
    void goToInfo() override { trace.push_back("window.goToInfo"); }
    void goToTableInfo() override { trace.push_back("window.goToTableInfo"); }
    void goToBetterTable(const Game::BVDataPtr&) override { trace.push_back("window.goToBetterTable"); }
    void openGameMenu() override {}

    Platform::BVNodePtr m_place;
    Trace& trace;
    std::shared_ptr<Game::BVVGame> view;
    bool toolbar = false;
    std::string caption;
};

// Answers questions about the table with fixed ids and with public fields that a test may change
// between steps. The requests it records carry the prefix "adapter." in the trace.
class ViewTestAdapter : public Common::BVObject, public Game::IBVAdapterCommon {
public:
    explicit ViewTestAdapter(Trace& t) : BVObject("ViewTestAdapter"), trace(t) {}
    Trace& trace;
    bool gameRun = false;
    bool roundRun = false;
    // Starts equal to the handle of the convention the fixture gives the model. Changing it later
    // does not change that convention.
    std::string handleName = "durak2_podkidnoy";
    int32_t freePlaces = 0;
    std::string handle() const override { return handleName; }
    int32_t roomId() const override { return 3; }
    // The chat tests rely on this id: entering the table is expected to trace "chat.open 41".
    int32_t tableId() const override { return 41; }
    int32_t gameId() const override { return 98; }
    int32_t gameBet() const override { return 100; }
    int32_t gameFee() const override { return 0; }
    // The adapter knows of no seats, whatever seats() has put in the model. freePlaces is set by
    // hand and does not follow the model either.
    Game::IBVAdapterPlace place(int32_t) const override { return nullptr; }
    int32_t placeCount() const override { return 0; }
    int32_t placeOccupiedCount() const override { return 0; }
    int32_t placeFreeCount() const override { return freePlaces; }
    bool isGameRun() const override { return gameRun; }
    bool isRoundRun() const override { return roundRun; }
    void gameLoaded() override { trace.push_back("adapter.gameLoaded"); }
    void gameIntention(int32_t) override {}
    void gameApplyConvention(Game::IBVAdapterData) override {}
    void gamePlayerEnterToPlace() override { trace.push_back("adapter.gamePlayerEnterToPlace"); }
    // The seat number becomes part of the entry, as in "adapter.gamePlayerEnterToPlace 3", so
    // count() tells this overload from the one without a seat.
    void gamePlayerEnterToPlace(int32_t pid) override
    {
        trace.push_back("adapter.gamePlayerEnterToPlace " + std::to_string(pid));
    }
    void gameWatcherEnter() override { trace.push_back("adapter.gameWatcherEnter"); }
    void gameTop() override {}
    void gameDrop() override { trace.push_back("adapter.gameDrop"); }
};

// A controller whose game requests are recorded.
class ViewTestController : public Game::BVAGame {
public:
    explicit ViewTestController(Trace& t) : BVAGame("ViewTestController"), trace(t) {}
    Trace& trace;
    // These overrides only record: they do not call the base class, so a request changes nothing
    // in the model or the view by itself.
    void gameAccept() override { trace.push_back("ctrl.gameAccept"); }
    void gameSurrender() override { trace.push_back("ctrl.gameSurrender"); }
    void gameDraw() override { trace.push_back("ctrl.gameDraw"); }
    void gameRoundAccept() override { trace.push_back("ctrl.gameRoundAccept"); }
    void gameVotingAccept() override { trace.push_back("ctrl.gameVotingAccept"); }
    void gameVotingDecline() override { trace.push_back("ctrl.gameVotingDecline"); }
};

// User 100 is the one seats() puts on seat 1, so by default "me" is the player of the first seat.
struct ViewModelHost : Models::IBVModelHost {
    int32_t user = 100;
    int32_t userId() const override { return user; }
};

struct ViewGameHost : Game::IBVGameHost {
    int64_t money = 1000000;
    int32_t user = 100;
    // Kept under its concrete type so that tests can read and clear what was played, while
    // sounds() hands out the same object as an interface.
    std::shared_ptr<BVRecordingSounds> recorded = std::make_shared<BVRecordingSounds>();
    int32_t userId() const override { return user; }
    int64_t balance() const override { return money; }
    std::shared_ptr<Views::ISounds> sounds() const override { return recorded; }
};

struct BVGameViewFixture : BVUiFixture {
    // Declared before the adapter, controller and window, which hold references to it. Members are
    // destroyed in reverse order, so the trace outlives the fixture's own hold on them.
    Trace trace;
    Platform::BVNodePtr gamePlace, modalPlace;
    std::shared_ptr<Views::BVVPrefabStorage> storage = std::make_shared<Views::BVVPrefabStorage>();
    std::shared_ptr<Views::BVVModalManager> mgr;
    std::shared_ptr<ViewModelHost> modelHost = std::make_shared<ViewModelHost>();
    std::shared_ptr<ViewGameHost> gameHost = std::make_shared<ViewGameHost>();
    std::shared_ptr<ViewTestWindow> window;
    std::shared_ptr<ViewTestAdapter> adapter = std::make_shared<ViewTestAdapter>(trace);
    std::shared_ptr<ViewTestController> controller = std::make_shared<ViewTestController>(trace);
    std::shared_ptr<Game::BVMGame> model = std::make_shared<Game::BVMGame>();
    std::shared_ptr<Game::BVVGame> view;

    explicit BVGameViewFixture(float width = 1080.0f, float height = 1920.0f)
    {
        scene.setSize(width, height);
        // Both hosts go in before LoadGameView runs below, so that they can already be found while
        // the first view is being built.
        Models::BVModelCache::current()->hostSet(modelHost);
        Game::IBVGameHost::install(gameHost);
        gamePlace = node("Game", nullptr, width, height);
        modalPlace = node("ModalPlace", nullptr, width, height);
        for (auto& n : {gamePlace, modalPlace}) {
            // Anchors on opposite corners with a zero size delta stretch each place over its
            // parent, instead of fixing it at the size passed to node().
            n->transform().setAnchors({0, 0}, {1, 1});
            n->transform().setSizeDelta({0, 0});
        }
        // The waits come from the standard modal templates.
        Views::BVVStandardTemplates::fill(*storage);
        // The storage is filled and made current before the modal manager is created and before
        // any modal can be asked for.
        Views::BVVPrefabStorage::setInstance(storage);
        mgr = std::make_shared<Views::BVVModalManager>(modalPlace);
        mgr->create();
        window = std::make_shared<ViewTestWindow>(gamePlace, trace);
        controller->m_window = window;
        controller->m_root = std::static_pointer_cast<Game::IBVAdapterCommon>(adapter);
        model->m_convention = std::make_shared<Game::BVMGameConvention>("durak2_podkidnoy");
        model->m_convention->m_bet = 100;
        // The window returns the interface, and the tests need the concrete view. The cast gives
        // null for any other type, and the result is dereferenced just below.
        view = std::dynamic_pointer_cast<Game::BVVGame>(window->LoadGameView());
        controller->m_view = view;
        controller->m_model = model;
        // The view and the model receive the controller as a raw pointer, which does not keep it
        // alive; the destructor clears both.
        view->setAdapterHelper(controller.get());
        view->setModel(model);
        model->setView(view);
        model->m_adapterHelper = controller.get();
        // One frame passes before the test body, so that bus events left over from the linking do
        // not arrive in the middle of it.
        probe.step();
    }
    ~BVGameViewFixture() override
    {
        // The view is destroyed while its link to the controller is still set, and only then are
        // the raw pointers cleared, so none is left dangling if the view or the model is held
        // elsewhere.
        view->destroy();
        view->setAdapterHelper(nullptr);
        model->m_adapterHelper = nullptr;
        // A test may already have destroyed the manager; this avoids doing it twice.
        if (!mgr->isDestroy())
            mgr->destroy();
        Game::IBVGameHost::install(nullptr);
        Views::BVVPrefabStorage::setInstance(nullptr);
    }

    // A new table view from the window, linked as the controller links it.
    void rebuildView()
    {
        // The old view goes first, so that two live views never share the "Game" node. Model,
        // seats, controller and trace carry over, and the model's helper pointer still names the
        // same controller.
        view->destroy();
        view = std::dynamic_pointer_cast<Game::BVVGame>(window->LoadGameView());
        controller->m_view = view;
        view->setAdapterHelper(controller.get());
        view->setModel(model);
        model->setView(view);
        probe.step();
    }
    // n seats; `users` of them (from seat 1 on) taken by users 100, 101, ...
    void seats(int32_t n, int32_t users, const std::string& nick = "player")
    {
        // Seats are numbered from 1, so seat i is found at m_places[i - 1], provided the list was
        // empty before.
        for (int32_t i = 1; i <= n; ++i) {
            auto place = std::make_shared<Models::BVMPlace>(i);
            Models::BVMUserPtr user;
            // With seats(4, 2), seats 1 and 2 get users 100 and 101, named "player1" and
            // "player2", while seats 3 and 4 keep a null user and get no game user.
            if (i <= users) {
                user = std::make_shared<Models::BVMUser>(99 + i);
                user->setNick(nick + std::to_string(i));
                place->m_user = user;
            }
            auto seat = std::make_shared<Game::BVMGamePlace>(i, place, user);
            seat->m_game = model.get();
            if (user) {
                auto gu = std::make_shared<Game::BVMGameUser>(user->id());
                gu->setUser(user);
                seat->setUser(gu);
            }
            // Appends to the list, so a test that seats a table again clears m_places first.
            model->m_places.push_back(seat);
        }
    }
    void enterAs(int32_t joinType, int32_t myPlace)
    {
        // The role and seat are stored before the view enters, so code that reads them from the
        // controller during entry sees the new values. Any type other than playerType enters as a
        // watcher.
        controller->m_joinType = joinType;
        controller->m_myPlace = myPlace;
        if (joinType == Game::BVAGame::playerType)
            view->enterAsPlayer();
        else
            view->enterAsWatcher();
        probe.step();
    }
    // Steps the clock in frames of `ms` until `total` has passed.
    void run(int64_t total, int64_t ms = 20)
    {
        // Rounds up to whole frames: run(300) makes 15 steps of 20 ms, and run(50) makes 3, which
        // is 60 ms. `ms` must be positive for the loop to end.
        for (int64_t t = 0; t < total; t += ms)
            probe.step(1, ms);
    }
    // Matches whole entries, not prefixes.
    size_t count(const std::string& entry) const { return static_cast<size_t>(std::count(trace.begin(), trace.end(), entry)); }
};

} // namespace BV::Test
