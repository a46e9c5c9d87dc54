/*
 * Lets a test drive a real controller base and compare, in order, what it asked of its
 * surroundings. The adapter, window, screen and controller hooks all write to one shared trace,
 * each with its own prefix, so the log shows how calls interleave across them.
 * ControllerTest::make wires a fresh adapter and controller to the fixture's window, creates the
 * controller and empties the log, after which a test feeds in events and reads the entries. The
 * doubles hold the trace by reference, so the fixture's trace must outlive them.
 */
#pragma once
// Controller tests: a scripted adapter of each kind, a recording window and create-table
// screen, and a test game for each controller base that builds a recording model and takes
// its view from the window, writing its hooks as "ctrl.<hook>".

#include "game/framework/BVGameCentralizedBase.h"
#include "game/framework/BVGameCentralizedCasino.h"
#include "game/framework/BVGameCentralizedSlot.h"
#include "game/framework/BVGameExternalBase.h"
#include "game/framework/IBVAdapterExtras.h"
#include "tests/game/framework/BVFrameworkFixture.h"

namespace BV::Test {

// The table queries and requests every adapter kind has, recorded as "adapter.<name>".
class ScriptedAdapterBase : public Common::BVObject, public Game::IBVAdapterCommon {
public:
    explicit ScriptedAdapterBase(Trace& t) : BVObject("ScriptedAdapter"), trace(t) {}
    Trace& trace;
    // Set by the test to choose what isGameRun and isRoundRun answer. Requests such as gameDrop do
    // not change them: the adapter logs and has no game state of its own.
    bool gameRun = false;
    bool roundRun = false;

    // The identity answers are fixed, so tests can expect exact values. The bet of 10000 agrees
    // with the default convention in ControllerTest::tableData.
    std::string handle() const override { return "durak2_podkidnoy"; }
    int32_t roomId() const override { return 3; }
    int32_t tableId() const override { return 41; }
    int32_t gameId() const override { return 98; }
    int32_t gameBet() const override { return 10000; }
    int32_t gameFee() const override { return 11; }
    // The adapter knows no places, and the three counts below say the same; change them together,
    // or a controller that loops over the count will get null places.
    Game::IBVAdapterPlace place(int32_t) const override { return nullptr; }
    int32_t placeCount() const override { return 0; }
    int32_t placeOccupiedCount() const override { return 0; }
    int32_t placeFreeCount() const override { return 0; }
    bool isGameRun() const override { return gameRun; }
    bool isRoundRun() const override { return roundRun; }
    void gameLoaded() override { add("gameLoaded"); }
    void gameIntention(int32_t i) override { add("gameIntention " + std::to_string(i)); }
    // Null data is logged as the name followed by a space, so an expected entry for that case
    // needs the trailing space.
    void gameApplyConvention(Game::IBVAdapterData c) override { add("gameApplyConvention " + (c ? c->toString() : "")); }
    void gamePlayerEnterToPlace() override { add("gamePlayerEnterToPlace"); }
    // The two overloads stay apart in the log by the number: place 5 gives
    // "adapter.gamePlayerEnterToPlace 5", the other form just the name.
    void gamePlayerEnterToPlace(int32_t pid) override { add("gamePlayerEnterToPlace " + std::to_string(pid)); }
    void gameWatcherEnter() override { add("gameWatcherEnter"); }
    void gameTop() override { add("gameTop"); }
    void gameDrop() override { add("gameDrop"); }

protected:
    // Queries do not pass through here, so a test's expected log lists requests alone and does not
    // break when a controller asks for a value more often.
    void add(const std::string& s) { trace.push_back("adapter." + s); }
};

// The requests of the standard (centralized) and the external kinds have the same names.
template <class Variant>
class ScriptedTurnAdapter : public ScriptedAdapterBase, public Variant {
public:
    using ScriptedAdapterBase::ScriptedAdapterBase;
    bool isTheLatestServer() const override { return true; }
    void gameAccept() override { add("gameAccept"); }
    void gameRoundAccept() override { add("gameRoundAccept"); }
    void gameRoundDecline() override { add("gameRoundDecline"); }
    // The place is left out of the entry, so a test can tell that a cancel was sent but not for
    // which place.
    void gameTurnOfferCancel(Game::IBVAdapterPlace) override { add("gameTurnOfferCancel"); }
    void gameTurnMake(Game::IBVAdapterData d) override { add("gameTurnMake " + (d ? d->toString() : "")); }
    // No timer runs and both times are 0, for whatever place is asked.
    bool gameIsTimerRunningForPlace(Game::IBVAdapterPlace) const override { return false; }
    int32_t gameCurrentTurnTimeForPlace(Game::IBVAdapterPlace) const override { return 0; }
    int32_t gameCurrentGameTimeForPlace(Game::IBVAdapterPlace) const override { return 0; }
    void gameVotingSurrender() override { add("gameVotingSurrender"); }
    void gameVotingDraw() override { add("gameVotingDraw"); }
    void gameVotingEnd() override { add("gameVotingEnd"); }
    void gameVotingAccept() override { add("gameVotingAccept"); }
    void gameVotingDecline() override { add("gameVotingDecline"); }
};
using StandardAdapter = ScriptedTurnAdapter<Game::IBVAdapterStandardCentralized>;

// Adds the test command interface to the turn requests, so one object can be reached both as the
// external adapter and as IBVAdapterExternalTest.
class ExternalAdapter : public ScriptedTurnAdapter<Game::IBVAdapterExternal>, public Game::IBVAdapterExternalTest {
public:
    using ScriptedTurnAdapter::ScriptedTurnAdapter;
    void sendTestCmd(const std::string& c) override { add("sendTestCmd " + c); }
    void sendGameJoinEx() override { add("sendGameJoinEx"); }
};

// The slot and casino kinds share turns and timers but have no accept, round or voting requests,
// hence a template apart from ScriptedTurnAdapter.
template <class Variant>
class ScriptedSpinAdapter : public ScriptedAdapterBase, public Variant {
public:
    using ScriptedAdapterBase::ScriptedAdapterBase;
    void gameTurnMake(Game::IBVAdapterData d) override { add("gameTurnMake " + (d ? d->toString() : "")); }
    bool gameIsTimerRunningForPlace(Game::IBVAdapterPlace) const override { return false; }
    int32_t gameCurrentTurnTimeForPlace(Game::IBVAdapterPlace) const override { return 0; }
    int32_t gameCurrentGameTimeForPlace(Game::IBVAdapterPlace) const override { return 0; }
};
using SlotAdapter = ScriptedSpinAdapter<Game::IBVAdapterSlotCentralized>;

// Joining and leaving a place belongs to the casino kind alone, through a second interface beside
// the spin adapter.
class CasinoAdapter : public ScriptedSpinAdapter<Game::IBVAdapterCasinoCentralized>,
                      public Game::IBVAdapterCasinoPlaces {
public:
    using ScriptedSpinAdapter::ScriptedSpinAdapter;
    // Data is required here: unlike gameTurnMake, there is no branch for null.
    void gamePlaceJoin(const Game::BVDataPtr& d) override { add("gamePlaceJoin " + d->toString()); }
    void gamePlaceLeave(const Game::BVDataPtr& d) override { add("gamePlaceLeave " + d->toString()); }
};

class RecordingConventionScreen : public Game::IBVVGameConvention {
public:
    explicit RecordingConventionScreen(Trace& t) : trace(t) {}
    // Null until create() is called, then the controller that opened the screen. It is a plain
    // pointer that keeps nothing alive, so read it while the controller exists.
    Game::BVAGame* controller = nullptr;
    void create(Game::BVAGame* c) override
    {
        controller = c;
        trace.push_back("conv.create");
    }
    void showConvention() override { trace.push_back("conv.showConvention"); }
    void hide() override { trace.push_back("conv.hide"); }
    void destroy() override { trace.push_back("conv.destroy"); }
    Trace& trace;
};

// Stands in for the window: it builds the recording view and screen on request, and logs
// navigation without going anywhere.
class RecordingWindow : public Game::IBVVGameWindow {
public:
    explicit RecordingWindow(Trace& t) : trace(t) {}
    Trace& trace;
    // The view from the latest LoadGameView; a further load replaces it. destroyGameView just
    // logs, so a test can still inspect the view after that.
    std::shared_ptr<RecordingGameView> lastView;
    std::shared_ptr<RecordingConventionScreen> lastScreen;
    // The conditions of the last goToBetterTable call, kept because the log entry carries the name
    // alone.
    Common::BVDataPtr betterConditions;

    std::string windowName() const override { return "BVVGameWindow(1)"; }
    Game::IBVVGamePtr LoadGameView() override
    {
        // Logged before the view is made, so the request comes ahead of anything the view itself
        // writes to the trace.
        add("LoadGameView");
        lastView = std::make_shared<RecordingGameView>(trace);
        return lastView;
    }
    void destroyGameView() override { add("destroyGameView"); }
    Game::IBVVGameConventionPtr LoadGameConvention() override
    {
        add("LoadGameConvention");
        lastScreen = std::make_shared<RecordingConventionScreen>(trace);
        return lastScreen;
    }
    // Flags are logged as 1 or 0, for example "win.SetActiveBackload 1". The std::string wrapper
    // is needed: a literal plus the char pointer from the conditional would not compile.
    void SetActiveBackload(bool a) override { add(std::string("SetActiveBackload ") + (a ? "1" : "0")); }
    void SetActiveFrontImage(bool a) override { add(std::string("SetActiveFrontImage ") + (a ? "1" : "0")); }
    void SetActiveNavbarLobby(bool a) override { add(std::string("SetActiveNavbarLobby ") + (a ? "1" : "0")); }
    void SetActiveToolbarLobby(bool a) override { add(std::string("SetActiveToolbarLobby ") + (a ? "1" : "0")); }
    void setNavBarCaption(const std::string& c) override { add("setNavBarCaption " + c); }
    void SetActiveConvention(bool a) override { add(std::string("SetActiveConvention ") + (a ? "1" : "0")); }
    void SetActiveGame(bool a) override { add(std::string("SetActiveGame ") + (a ? "1" : "0")); }
    void prevwindow() override { add("prevwindow"); }
    void goBack() override { add("goBack"); }
    void goToBank() override { add("goToBank"); }
    void goToMessages() override { add("goToMessages"); }
    void goToProfile() override { add("goToProfile"); }
    void goToTop() override { add("goToTop"); }
    void goToInfo() override { add("goToInfo"); }
    void goToTableInfo() override { add("goToTableInfo"); }
    void goToBetterTable(const Common::BVDataPtr& c) override
    {
        // Shares the caller's data instead of copying it, so a later change to that object shows
        // here too.
        betterConditions = c;
        add("goToBetterTable");
    }
    void openGameMenu() override { add("openGameMenu"); }

private:
    void add(const std::string& s) { trace.push_back("win." + s); }
};

// A concrete controller over any base: builds its model and view, reads the convention and
// context, and records its hooks.
template <class Base>
class TestController : public Base {
public:
    explicit TestController(Trace& t) : Base("TestController"), trace(t) {}
    Trace& trace;

    // The model and view are handed over before the base's own onCreate runs, so the base finds
    // them in place.
    bool onCreate() override
    {
        // "this->" is needed because the member comes from a base that depends on the template
        // parameter; without it the name would not be found.
        this->buildModelAndView(std::make_shared<RecordingGame>(trace));
        return Base::onCreate();
    }
    Game::BVMGameConventionPtr onConventionReceive(const Game::BVDataPtr& data) override
    {
        auto c = std::make_shared<Game::BVMGameConvention>(this->gameHandle());
        // A convention that does not load comes back as null, which lets a test drive the
        // controller's refusal path with bad data.
        return c->loadConvention(data) ? c : nullptr;
    }
    Game::BVMGameContextPtr onContextReceive(const Game::BVDataPtr& data) override
    {
        return std::make_shared<Game::BVMGameContext>(nullptr, data);
    }
    void onParseTableData(const Game::BVDataPtr& d) override
    {
        // The hook is logged first and the base called after, so entries caused by the base's work
        // follow the hook's own.
        add("onParseTableData");
        Base::onParseTableData(d);
    }
    void onAnalyseTableData(const Game::BVDataPtr& d) override
    {
        add("onAnalyseTableData");
        Base::onAnalyseTableData(d);
    }
    // This hook and those below replace the base's version without calling it, so default
    // behaviour in the base does not run for them.
    void onEnterAsWaiter(const Game::BVErrorPtr& e, const Game::BVMTablePtr&, const Game::BVDataPtr&) override
    {
        add("onEnterAsWaiter" + err(e));
    }
    void onEnterAsPlayer(const Game::BVErrorPtr& e, const Game::BVMTablePtr&, const Game::BVDataPtr&) override
    {
        add("onEnterAsPlayer" + err(e));
    }
    void onEnterAsWatcher(const Game::BVErrorPtr& e, const Game::BVMTablePtr&, const Game::BVDataPtr&) override
    {
        add("onEnterAsWatcher" + err(e));
    }
    void onLeaveAsPlayer(const Game::BVErrorPtr& e) override { add("onLeaveAsPlayer" + err(e)); }
    void onLeaveAsWaiter(const Game::BVErrorPtr& e) override { add("onLeaveAsWaiter" + err(e)); }
    void onLeaveAsWatcher(const Game::BVErrorPtr& e) override { add("onLeaveAsWatcher" + err(e)); }
    // The waiter and watcher hooks for other users drop the error, so their entries read the same
    // on success and failure.
    void onWaiterEnter(const Game::BVErrorPtr&, const Game::BVMUserPtr&) override { add("onWaiterEnter"); }
    void onWaiterLeave(const Game::BVErrorPtr&, const Game::BVMUserPtr&) override { add("onWaiterLeave"); }
    void onWatcherEnter(const Game::BVErrorPtr&, const Game::BVMUserPtr&) override { add("onWatcherEnter"); }
    void onWatcherLeave(const Game::BVErrorPtr&, const Game::BVMUserPtr&) override { add("onWatcherLeave"); }
    void onPlayerEnter(const Game::BVErrorPtr& e, const Game::BVMUserPtr&, const Game::BVMPlacePtr&) override
    {
        add("onPlayerEnter" + err(e));
    }
    void onPlayerLeave(const Game::BVErrorPtr& e, const Game::BVMUserPtr&, const Game::BVMPlacePtr&) override
    {
        add("onPlayerLeave" + err(e));
    }
    void onGameBeginOffer(const Game::BVErrorPtr& e) override { add("onGameBeginOffer" + err(e)); }
    void onGameBeginVote(const Game::BVErrorPtr& e, const Game::BVMPlacePtr&, bool) override
    {
        // The vote itself is not written here, unlike in onRoundBeginVote.
        add("onGameBeginVote" + err(e));
    }
    void onGameBegin(const Game::BVErrorPtr& e, const Game::BVDataPtr&) override { add("onGameBegin" + err(e)); }
    void onGameEnd(const Game::BVErrorPtr& e, const Game::BVDataPtr&) override { add("onGameEnd" + err(e)); }
    void onRoundBeginOffer(const Game::BVErrorPtr& e) override { add("onRoundBeginOffer" + err(e)); }
    void onRoundBeginVote(const Game::BVErrorPtr& e, const Game::BVMPlacePtr&, bool v) override
    {
        // Error first, then the vote: an error with id 7 and a yes give "ctrl.onRoundBeginVote e7
        // yes"; without an error it is "ctrl.onRoundBeginVote yes".
        add("onRoundBeginVote" + err(e) + (v ? " yes" : " no"));
    }
    void onRoundBegin(const Game::BVErrorPtr& e, const Game::BVDataPtr&) override { add("onRoundBegin" + err(e)); }
    void onRoundEnd(const Game::BVErrorPtr& e, const Game::BVDataPtr&) override { add("onRoundEnd" + err(e)); }

protected:
    // Gives an empty string for no error, so success entries are the bare hook name and need no
    // special case in the callers.
    static std::string err(const Game::BVErrorPtr& e) { return e ? " e" + std::to_string(e->id()) : ""; }
    void add(const std::string& s) { trace.push_back("ctrl." + s); }
};

// Holds the turn hooks apart from TestController, which can then also wrap a base that has no such
// hooks.
template <class Base>
class TurnTestController : public TestController<Base> {
public:
    using TestController<Base>::TestController;
    void onTurnOffer(const Game::BVErrorPtr&, const Game::BVDataPtr&, const Game::BVMPlacePtr&) override
    {
        this->add("onTurnOffer");
    }
    void onTurnOffers(const Game::BVErrorPtr& e, const Game::BVDataPtr& d, const Game::BVMPlaces& p) override
    {
        this->add("onTurnOffers");
        // Unlike onTurnOffer, this passes on to the base, so the base's handling of a set of
        // offers is part of what a test sees.
        Base::onTurnOffers(e, d, p);
    }
    void onTurnOfferCancel(const Game::BVErrorPtr& e, const Game::BVMPlacePtr&) override
    {
        this->add("onTurnOfferCancel" + this->err(e));
    }
    // The form with a place logs the error and then runs the base. The form without one, below,
    // logs "onTurnMake data" and stops there, so the log shows which of the two was reached.
    void onTurnMake(const Game::BVErrorPtr& e, const Game::BVDataPtr& d, const Game::BVMPlacePtr& p) override
    {
        this->add("onTurnMake" + this->err(e));
        Base::onTurnMake(e, d, p);
    }
    void onTurnMake(const Game::BVErrorPtr& e, const Game::BVDataPtr&) override { this->add("onTurnMake data"); }
};

// The window is made with the inherited trace, which is ready by then because base classes are
// constructed first.
struct ControllerTest : FrameworkTest {
    std::shared_ptr<RecordingWindow> window = std::make_shared<RecordingWindow>(trace);

    // A created controller of the base over the adapter; the trace starts empty.
    template <class Controller, class Adapter>
    std::shared_ptr<Controller> make(std::shared_ptr<Adapter>& adapter)
    {
        // The adapter argument is an output: whatever it held is replaced, and the test uses it
        // afterwards to set gameRun or pass the adapter on.
        adapter = std::make_shared<Adapter>(trace);
        auto c = std::make_shared<Controller>(trace);
        // The window has to be set before rootCreate, because creation builds the view and the
        // view comes from the window.
        c->m_window = window;
        c->rootCreate(adapter);
        // Creation writes entries of its own; clearing them lets a test compare the log from its
        // first action on.
        trace.clear();
        return c;
    }
    // Wraps a convention in the smallest table a test needs: one user with id 5 and an empty game
    // node. Pass another convention string to change the settings, or an empty one to leave that
    // element out.
    static Common::BVDataPtr tableData(const std::string& convention = R"(<convention bet="10000" places="3"/>)")
    {
        return xml("<table_data>" + convention +
                   R"(<data><users><user id="5" places="1"/></users><game/></data></table_data>)");
    }
};

} // namespace BV::Test
