/*
 * Sets up the state a framework test runs in and records the calls made during it. The fixture
 * owns one Trace; the game host gets a pointer to it, while views, models and seats take a
 * reference, so their entries land in one list in call order. RecordingGame passes its trace on to
 * the seats it makes. A test drives a controller or model, narrows the trace with only(), and
 * compares the joined text. The fixture's constructor installs the hosts before the test body
 * runs, and its destructor removes the game host while the trace still exists.
 */
#pragma once
// The game framework tests' client: a manual clock and running bus, a test platform over a
// temporary data folder (in-memory credential store), a model host that names the signed-in
// user and the application version, and a game host with a balance. Recorders write one
// shared trace ("view.gameBegin 1", "seat2.turnOffer", "model.onGameBegin 1"), so a test
// reads the order of calls across controller, model, seats and views.

#include "core/BVCommon.h"
#include "core/BVData.h"
#include "core/BVError.h"
#include "game/framework/BVAGame.h"
#include "game/framework/BVMGame.h"
#include "game/framework/BVMGameContext.h"
#include "game/framework/BVMGameConvention.h"
#include "game/framework/BVMGamePlace.h"
#include "game/framework/BVMGameResult.h"
#include "game/framework/BVMGameRoundResult.h"
#include "game/framework/BVMGameUser.h"
#include "game/framework/IBVGameHost.h"
#include "game/framework/IBVVGame.h"
#include "game/framework/IBVVGameConvention.h"
#include "game/framework/IBVVGamePlace.h"
#include "game/framework/IBVVGameWindow.h"
#include "game/framework/IBVAdapter.h"
#include "model/tables/BVMPlace.h"
#include "model/tables/BVMTable.h"
#include "model/users/BVMUser.h"
#include "model/users/BVModelCache.h"
#include "model/users/IBVModelHost.h"
#include "platform/device/BVPlatform.h"
#include "tests/support/BVTempDir.h"
#include "tests/support/BVTestRuntime.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace BV::Test {

using Trace = std::vector<std::string>;

std::string joined(const Trace& trace);
// The entries that start with one of the prefixes, in order.
Trace only(const Trace& trace, std::initializer_list<const char*> prefixes);
std::string seatTag(const Game::BVMGamePlacePtr& seat);

// Both answers are read from public fields at call time, so a test may change the user or version
// midway and the next call sees it.
struct FrameworkModelHost : Models::IBVModelHost {
    int32_t user = 7;
    std::string version = "3.1.0";
    int32_t userId() const override { return user; }
    std::string appVersion() const override { return version; }
};

// Stands in for the application around a game: HTTP posts are stored for the test to inspect,
// while scene, wait and tracking calls go to the trace.
struct FrameworkGameHost : Game::IBVGameHost {
    // Must point to a live Trace before a recording method runs, as those methods dereference it
    // unchecked. FrameworkTest sets it in its constructor.
    Trace* trace = nullptr;
    int64_t money = 1000000;
    std::vector<std::pair<std::string, std::string>> posts;
    // Callbacks are kept here and not called, so a test decides when a reply arrives and in what
    // order. answers[i] belongs to posts[i], since httpSendJson appends to both; clearing just one
    // of them would break that pairing.
    std::vector<HttpDone> answers;
    int64_t balance() const override { return money; }
    bool httpSendJson(const std::string& path, const std::string& json, HttpDone done) override
    {
        posts.emplace_back(path, json);
        answers.push_back(std::move(done));
        // The request counts as accepted at once, although no reply has been delivered yet.
        return true;
    }
    void modalWaitHide(bool all) override { trace->push_back(std::string("host.modalWaitHide ") + (all ? "1" : "0")); }
    // The animated flag is not written, so both ways of going back leave the same entry.
    void sceneBack(bool animated) override { trace->push_back("host.sceneBack"); }
    // Only category and action reach the entry; a test cannot check the last two arguments through
    // the trace.
    void trackEvent(const std::string& category, const std::string& action, const std::string&, int64_t) override
    {
        trace->push_back("host.track " + category + " " + action);
    }
};

// Every call as "view.<name> <args>".
class RecordingGameView : public Game::IBVVGame {
public:
    // Keeps a reference, so the trace must outlive the view.
    explicit RecordingGameView(Trace& trace) : m_trace(trace) {}
    // A plain pointer that keeps nothing alive, unlike m_model below, which holds the model for as
    // long as the view does or until setModel replaces it.
    Game::BVAGame* m_adapterHelper = nullptr;
    Game::BVMGamePtr m_model;

    // The two setters store their argument and write no entry, so linking a view to its controller
    // and model leaves the trace unchanged.
    void setAdapterHelper(Game::BVAGame* c) override { m_adapterHelper = c; }
    void setModel(const Game::BVMGamePtr& m) override { m_model = m; }
    void showGame() override { add("showGame"); }
    void hideGame() override { add("hideGame"); }
    void exit() override { add("exit"); }
    void destroy() override { add("destroy"); }
    void destroyObject() override { add("destroyObject"); }
    void enterAsCreator() override { add("enterAsCreator"); }
    void leaveAsCreator() override { add("leaveAsCreator"); }
    void enterAsWaiter() override { add("enterAsWaiter"); }
    void leaveAsWaiter() override { add("leaveAsWaiter"); }
    void enterAsPlayer() override { add("enterAsPlayer"); }
    void leaveAsPlayer() override { add("leaveAsPlayer"); }
    void enterAsWatcher() override { add("enterAsWatcher"); }
    void leaveAsWatcher() override { add("leaveAsWatcher"); }
    void context(const Game::BVMGameContextPtr&) override { add("context"); }
    void waiterEnter(const Game::BVMUserPtr&) override { add("waiterEnter"); }
    void waiterLeave(const Game::BVMUserPtr&) override { add("waiterLeave"); }
    void watcherEnter(const Game::BVMUserPtr&) override { add("watcherEnter"); }
    void watcherLeave(const Game::BVMUserPtr&) override { add("watcherLeave"); }
    void playerEnter(const Game::BVMGameUserPtr&, const Game::BVMGamePlacePtr& p) override
    {
        add("playerEnter " + seatTag(p));
    }
    void playerLeave(const Game::BVMGameUserPtr&, const Game::BVMGamePlacePtr& p) override
    {
        add("playerLeave " + seatTag(p));
    }
    // Tells a null order from a given one by the pointer alone: an order that is present but empty
    // is still written as "placeOrder map".
    void placeOrder(const Game::BVPlaceOrder* order) override { add(order ? "placeOrder map" : "placeOrder none"); }
    void optionChange() override { add("optionChange"); }
    // Just the first string is recorded; the second one and the number are dropped.
    void gameMessage(const std::string& m, const std::string& t, double) override { add("gameMessage " + m); }
    void gameBeginOffer() override { add("gameBeginOffer"); }
    // The flag brings its own leading space, so a yes from seat 2 reads "view.gameBeginVote #2 1".
    void gameBeginVote(const Game::BVMGamePlacePtr& p, bool v) override { add("gameBeginVote " + seatTag(p) + b(v)); }
    void gameBegin(bool v) override { add("gameBegin" + b(v)); }
    void gameEnd(const Game::BVMGameResultPtr&) override { add("gameEnd"); }
    void gameEndIntermediate(const Game::BVMGameResultPtr&) override { add("gameEndIntermediate"); }
    void roundBeginOffer() override { add("roundBeginOffer"); }
    void roundBeginVote(const Game::BVMGamePlacePtr& p, bool v) override
    {
        add("roundBeginVote " + seatTag(p) + b(v));
    }
    void roundBegin(bool v) override { add("roundBegin" + b(v)); }
    void roundEnd(const Game::BVMGameRoundResultPtr&) override { add("roundEnd"); }
    void surrenderOffer() override { add("surrenderOffer"); }
    void surrenderVote(const Game::BVMGamePlacePtr& p, bool v) override { add("surrenderVote " + seatTag(p) + b(v)); }
    void surrender(bool v) override { add("surrender" + b(v)); }
    void drawOffer(bool v) override { add("drawOffer" + b(v)); }
    void drawVote(const Game::BVMGamePlacePtr& p, bool v) override { add("drawVote " + seatTag(p) + b(v)); }
    void draw(bool v) override { add("draw" + b(v)); }
    // Writes the seats in list order, so seats 1 and 3 give "view.turnOffers #1 #3". An empty list
    // leaves the bare word, and a null seat in the list appears as "#none".
    void turnOffers(const Game::BVMGamePlaces& ps) override
    {
        std::string s = "turnOffers";
        for (auto& p : ps)
            s += " " + seatTag(p);
        add(s);
    }
    void turnOffer(const Game::BVMGamePlacePtr& p) override { add("turnOffer " + seatTag(p)); }
    // The two overloads stay apart in the trace: this one gives "view.turnMake 1", the one with a
    // seat gives "view.turnMake 1 #2".
    void turnMake(bool v) override { add("turnMake" + b(v)); }
    void turnMake(bool v, const Game::BVMGamePlacePtr& p) override { add("turnMake" + b(v) + " " + seatTag(p)); }
    void receive(const Game::BVDataPtr&) override { add("receive"); }
    void turnTimeIsUpForPlace(const Game::BVMGamePlacePtr& p) override { add("turnTimeIsUp " + seatTag(p)); }
    void gameTimeIsUpForPlace(const Game::BVMGamePlacePtr& p) override { add("gameTimeIsUp " + seatTag(p)); }
    void votingStarted(const std::string& s) override { add("votingStarted " + s); }
    void votingAccept(const std::string& s, const Game::BVMGamePlacePtr& p) override
    {
        add("votingAccept " + s + " " + seatTag(p));
    }
    void votingSuccessful(const std::string& s) override { add("votingSuccessful " + s); }
    void votingFailed(const std::string& s) override { add("votingFailed " + s); }
    // The data is left out, so the entry shows that recovery was loaded and with which flag, not
    // what was loaded.
    void loadRecoverData(const Game::BVDataPtr&, bool i) override { add("loadRecoverData" + b(i)); }

private:
    // Starts with a space so that callers can append it straight to a word or a seat tag.
    static std::string b(bool v) { return v ? " 1" : " 0"; }
    void add(const std::string& s) { m_trace.push_back("view." + s); }
    Trace& m_trace;
};

// A seat that writes its hooks as "seat<id>.<hook>".
class RecordingSeat : public Game::BVMGamePlace {
public:
    // A null place is allowed: the seat then gets id 0 and no user. Otherwise the id and user are
    // read from the place once, at construction.
    RecordingSeat(Trace& trace, const Game::BVMPlacePtr& place)
        : BVMGamePlace(place ? place->id() : 0, place, place ? place->m_user : nullptr, "RecordingSeat"),
          m_trace(trace)
    {
    }
    void onGameBegin(bool begin) override { add(std::string("onGameBegin") + (begin ? " 1" : " 0")); }
    void onTurnOffer() override { add("onTurnOffer"); }
    // Naming the other seat shows who was told about whom: "seat1.onTurnOffer #2" means seat 1 was
    // called with seat 2.
    void onTurnOffer(const Game::BVMGamePlacePtr& p) override { add("onTurnOffer " + seatTag(p)); }
    // The seats are not listed here, unlike in the view's turnOffers, so check the list there.
    void onTurnOffers(const Game::BVMGamePlaces&) override { add("onTurnOffers"); }
    void onTurnMake(bool make) override { add(std::string("onTurnMake") + (make ? " 1" : " 0")); }
    void onTurnMake(bool make, const Game::BVMGamePlacePtr& p) override
    {
        // The flag has a space on both sides here because a seat tag follows it, as in
        // "seat1.onTurnMake 1 #2".
        add(std::string("onTurnMake") + (make ? " 1 " : " 0 ") + seatTag(p));
    }
    void onPlayerEnter(const Game::BVMGameUserPtr&) override { add("onPlayerEnter"); }
    void onPlayerLeave(const Game::BVMGameUserPtr&) override { add("onPlayerLeave"); }
    void onReceive(const Game::BVDataPtr&) override { add("onReceive"); }
    void onClear() override { add("onClear"); }

private:
    // The id is part of the prefix, so only(trace, {"seat2."}) picks out one seat's hooks and does
    // not catch those of seat 20.
    void add(const std::string& s) { m_trace.push_back("seat" + std::to_string(id()) + "." + s); }
    Trace& m_trace;
};

// A game model that builds recording seats and writes its hooks as "model.<hook>".
class RecordingGame : public Game::BVMGame {
public:
    explicit RecordingGame(Trace& trace) : BVMGame("RecordingGame"), m_trace(trace) {}
    // Makes seats that write to the model's own trace, which is how seat and model hooks end up in
    // one order.
    Game::BVMGamePlacePtr placeNew(const Game::BVMPlacePtr& place) override
    {
        auto seat = std::make_shared<RecordingSeat>(m_trace, place);
        // A plain back pointer: it does not keep the game alive, so a seat held on its own must
        // not use it after the game is gone.
        seat->m_game = this;
        return seat;
    }
    void onContext(const Game::BVMGameContextPtr&) override { add("onContext"); }
    void onEnterAsPlayer(const Game::BVMGameContextPtr&) override { add("onEnterAsPlayer"); }
    void onEnterAsWatcher(const Game::BVMGameContextPtr&) override { add("onEnterAsWatcher"); }
    void onEnterAsWaiter(const Game::BVMGameContextPtr&) override { add("onEnterAsWaiter"); }
    void onLeaveAsPlayer() override { add("onLeaveAsPlayer"); }
    void onEnterAsCreator(const Game::BVMGameContextPtr&) override { add("onEnterAsCreator"); }
    void onLeaveAsCreator() override { add("onLeaveAsCreator"); }
    void onPlayerEnter(const Game::BVMGameUserPtr&, const Game::BVMGamePlacePtr& p) override
    {
        add("onPlayerEnter " + seatTag(p));
    }
    void onPlayerLeave(const Game::BVMGameUserPtr&, const Game::BVMGamePlacePtr& p) override
    {
        add("onPlayerLeave " + seatTag(p));
    }
    void onPlaceOrder(const Game::BVPlaceOrder* order) override { add(order ? "onPlaceOrder map" : "onPlaceOrder none"); }
    void onGameBeginOffer() override { add("onGameBeginOffer"); }
    // No flag in this entry, whereas the round and draw votes add one: expect
    // "model.onGameBeginVote #1" for a yes and for a no.
    void onGameBeginVote(const Game::BVMGamePlacePtr& p, bool v) override { add("onGameBeginVote " + seatTag(p)); }
    void onGameBegin(bool begin) override { add(std::string("onGameBegin") + (begin ? " 1" : " 0")); }
    void onGameEnd(const Game::BVMGameResultPtr&) override { add("onGameEnd"); }
    void onRoundBeginOffer() override { add("onRoundBeginOffer"); }
    void onRoundBeginVote(const Game::BVMGamePlacePtr& p, bool v) override
    {
        add("onRoundBeginVote " + seatTag(p) + (v ? " 1" : " 0"));
    }
    void onRoundBegin(bool begin) override { add(std::string("onRoundBegin") + (begin ? " 1" : " 0")); }
    void onRoundEnd(const Game::BVMGameRoundResultPtr&) override { add("onRoundEnd"); }
    void onSurrenderOffer() override { add("onSurrenderOffer"); }
    void onDrawOffer() override { add("onDrawOffer"); }
    void onDrawVote(const Game::BVMGamePlacePtr& p, bool v) override { add("onDrawVote " + seatTag(p) + (v ? " 1" : " 0")); }
    void onTurnOffers(const Game::BVMGamePlaces&) override { add("onTurnOffers"); }
    void onTurnOffer(const Game::BVMGamePlacePtr& p) override { add("onTurnOffer " + seatTag(p)); }
    void onTurnMake(bool make) override { add(std::string("onTurnMake") + (make ? " 1" : " 0")); }
    void onTurnMake(bool make, const Game::BVMGamePlacePtr& p) override
    {
        add(std::string("onTurnMake") + (make ? " 1 " : " 0 ") + seatTag(p));
    }
    // Neither the error nor the data is written, so a failed receive and a good one look alike in
    // the trace.
    void onReceive(const Game::BVErrorPtr&, const Game::BVDataPtr&) override { add("onReceive"); }
    void onClear() override { add("onClear"); }
    void onSerialize(const std::string& tenzor) override { add("onSerialize " + tenzor); }

private:
    void add(const std::string& s) { m_trace.push_back("model." + s); }
    Trace& m_trace;
};

// Members are built in declaration order and destroyed in reverse, and the code relies on it: the
// temporary folder must exist before the platform takes a path in it, and the platform before its
// Install. Moving a member can break setup or teardown.
class FrameworkTest : public ::testing::Test {
protected:
    BVTestRuntime rt;
    BVTempDir tmp;
    std::shared_ptr<Platform::BVPlatform> platform = Platform::BVPlatform::makeForTests(tmp / "data");
    // Declared after the platform it installs, so at teardown it is destroyed while that member
    // still holds the platform.
    Platform::BVPlatform::Install install{platform};
    std::shared_ptr<FrameworkModelHost> modelHost = std::make_shared<FrameworkModelHost>();
    std::shared_ptr<FrameworkGameHost> gameHost = std::make_shared<FrameworkGameHost>();
    Trace trace;

    // The hosts and the filter are set through static access points, outside the fixture object,
    // so each test has to put its own in place. Clearing the filter keeps a choice made by an
    // earlier test from reaching this one.
    FrameworkTest()
    {
        Models::BVModelCache::current()->hostSet(modelHost);
        gameHost->trace = &trace;
        Game::IBVGameHost::install(gameHost);
        Game::BVMGameConvention::setCurrentFilter(nullptr);
    }
    // A destructor body runs before members are destroyed, so the game host is uninstalled while
    // the trace it points to is still there.
    ~FrameworkTest() override { Game::IBVGameHost::install(nullptr); }

    // A table of `count` places; `seated` maps a place id to the user sitting there.
    static Game::BVMTablePtr table(int32_t count, const std::map<int32_t, int32_t>& seated = {});
    // A substring search over the whole log history: text logged earlier matches too, so pass
    // something specific to the call under test.
    static bool logged(const std::string& text) { return Common::BVCommon::logHistory().find(text) != std::string::npos; }
    static Common::BVDataPtr xml(const std::string& text) { return Common::BVData::bvDataFromString(text); }
    static Game::BVErrorPtr error(int32_t code) { return std::make_shared<Common::BVError>(code); }
};

} // namespace BV::Test
