/*
 * Drives a real client and controller through a debertz round by pushing scripted server commands,
 * then leaves behind what the views were asked to do and what the client sent. The base fixture
 * joins the peer, the client, the controller and the adapter and takes the table to a running
 * game, while the script keeps each user's attributes and renders them as command text. The dealt
 * fixture builds on both: its dealing step must come first, since it fills the seat order that
 * every later command is rendered from. Script attributes persist between commands, so a test
 * changes only what differs and then pushes the next move or offer.
 */
#pragma once
// One signed-in client at a scripted "debertz" table with the real controller and the standard
// adapter over loopback; the test pushes the server's round, offer, move and result commands as
// the table sends them. The table view, the seat views and the own hand view are recording
// ones: every dialog the own seat opens is a line ("betpass 2 0 4 0": seat, the three suits).
// Everything runs on the test's thread under the client's runtime.

// The session fixture first: its types name BV::Common before the card toolkit opens
// BV::Game::Common.
#include "tests/session/test_session_fixture.h"
#include "game/adapters/BVAdapterCreator.h"
#include "game/adapters/BVAdapterServices.h"
#include "game/adapters/BVAdapterStandard.h"
#include "game/adapters/BVAGameController.h"
#include "game/framework/BVMGameRoundResult.h"
#include "game/framework/BVMGameUser.h"
#include "game/framework/IBVVGameWindow.h"
#include "games/debertz/BVADebertz.h"
#include "games/debertz/BVMDebertz.h"
#include "games/debertz/BVMDebertzConvention.h"
#include "games/debertz/IBVVDebertz.h"
#include "model/tables/BVMPlace.h"
#include "model/tables/BVMTable.h"
#include "model/users/BVMUser.h"
#include "tests/support/BVPackPeerCentralized.h"
#include "tests/support/BVPackPeerTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

namespace BV::Test::Debertz {

using namespace BV::Game::Debertz;
using namespace BV::Game::Debertz::Place;
using Attrs = BVPackPeerCentralized::Attrs;

// The table view: the game view's calls do nothing, the Thousand dialogs are recorded.
class RecordingDebertzView : public Game::IBVVGame, public IBVVDebertz {
public:
    // Lines stay in the order the dialogs were opened, and nothing here empties the list, so a
    // test that wants only later dialogs clears it first.
    std::vector<std::string> calls;
    // The number is the place's id, not the user's; a null place is written as a dash.
    static std::string seat(BVMDebertzPlaceMy* p) { return p ? std::to_string(p->id()) : "-"; }
    // Starts with a space so it can follow the seat directly: seat 2 with suits 0, 4, 0 gives
    // "betpass 2 0 4 0".
    static std::string suits(int32_t a, int32_t b, int32_t c)
    {
        return " " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c);
    }
    void showBetPass(BVMDebertzPlaceMy* p, int32_t s1, int32_t s2, int32_t s3) override
    {
        calls.push_back("betpass " + seat(p) + suits(s1, s2, s3));
    }
    void showBetMake(BVMDebertzPlaceMy* p, int32_t s1, int32_t s2, int32_t s3) override
    {
        calls.push_back("bet " + seat(p) + suits(s1, s2, s3));
    }
    // The seat's m_replace is read at the moment of the call, so the line keeps that value even if
    // the seat changes later. A null place gives "replace - 0".
    void showReplace(BVMDebertzPlaceMy* p) override
    {
        calls.push_back("replace " + seat(p) + " " + std::to_string(p ? p->m_replace : 0));
    }

    void setAdapterHelper(Game::BVAGame*) override {}
    void setModel(const Game::BVMGamePtr&) override {}
    void showGame() override {}
    void hideGame() override {}
    void exit() override {}
    void destroy() override {}
    void destroyObject() override {}
    void enterAsCreator() override {}
    void leaveAsCreator() override {}
    void enterAsWaiter() override {}
    void leaveAsWaiter() override {}
    void enterAsPlayer() override {}
    void leaveAsPlayer() override {}
    void enterAsWatcher() override {}
    void leaveAsWatcher() override {}
    void context(const Game::BVMGameContextPtr&) override {}
    void waiterEnter(const Game::BVMUserPtr&) override {}
    void waiterLeave(const Game::BVMUserPtr&) override {}
    void watcherEnter(const Game::BVMUserPtr&) override {}
    void watcherLeave(const Game::BVMUserPtr&) override {}
    void playerEnter(const Game::BVMGameUserPtr&, const Game::BVMGamePlacePtr&) override {}
    void playerLeave(const Game::BVMGameUserPtr&, const Game::BVMGamePlacePtr&) override {}
    void placeOrder(const Game::BVPlaceOrder*) override {}
    void optionChange() override {}
    void gameMessage(const std::string&, const std::string&, double) override {}
    void gameBeginOffer() override {}
    void gameBeginVote(const Game::BVMGamePlacePtr&, bool) override {}
    void gameBegin(bool) override {}
    void gameEnd(const Game::BVMGameResultPtr&) override {}
    void gameEndIntermediate(const Game::BVMGameResultPtr&) override {}
    void roundBeginOffer() override {}
    void roundBeginVote(const Game::BVMGamePlacePtr&, bool) override {}
    void roundBegin(bool) override {}
    // Keeps only the latest round's result; lastResult is null until a first round ends.
    void roundEnd(const Game::BVMGameRoundResultPtr& r) override { lastResult = r; }
    Game::BVMGameRoundResultPtr lastResult;
    void surrenderOffer() override {}
    void surrenderVote(const Game::BVMGamePlacePtr&, bool) override {}
    void surrender(bool) override {}
    void drawOffer(bool) override {}
    void drawVote(const Game::BVMGamePlacePtr&, bool) override {}
    void draw(bool) override {}
    void turnOffers(const Game::BVMGamePlaces&) override {}
    void turnOffer(const Game::BVMGamePlacePtr&) override {}
    void turnMake(bool) override {}
    void turnMake(bool, const Game::BVMGamePlacePtr&) override {}
    void receive(const Game::BVDataPtr&) override {}
    void turnTimeIsUpForPlace(const Game::BVMGamePlacePtr&) override {}
    void gameTimeIsUpForPlace(const Game::BVMGamePlacePtr&) override {}
    void votingStarted(const std::string&) override {}
    void votingAccept(const std::string&, const Game::BVMGamePlacePtr&) override {}
    void votingSuccessful(const std::string&) override {}
    void votingFailed(const std::string&) override {}
    void loadRecoverData(const Game::BVDataPtr&, bool) override {}
};

// A seat view: counts its label refreshes and records what it is asked to show.
class RecordingSeatView : public Game::IBVVGamePlace, public IBVVDebertzPlace {
public:
    // Refreshes are only counted and leave no line in calls, so the exact list of shown things
    // does not depend on how often the labels were redrawn.
    int32_t updates = 0;
    std::vector<std::string> calls;
    Game::BVMGamePlacePtr m_model;
    void updateDebertz() override { ++updates; }
    void hideTerz() override { calls.push_back("hide"); }
    void declareCombo(int32_t combo, int32_t card) override
    {
        calls.push_back("combo " + std::to_string(combo) + " " + std::to_string(card));
    }
    // The delay is written in rounded tenths, so 1.5 becomes "bella 15" and tests compare whole
    // numbers instead of floats.
    void declareBella(float delay) override { calls.push_back("bella " + std::to_string(int(delay * 10 + 0.5f))); }
    // A missing card is written as -1, which keeps it apart from 0, the id the script deals to the
    // other players' hands.
    void replaceBegin(const Card::BVMCardPtr& trump, const Card::BVMCardPtr& my) override
    {
        calls.push_back("replace " + std::to_string(trump ? trump->id() : -1) + " " + std::to_string(my ? my->id() : -1));
    }

    Game::BVMGamePlacePtr model() const override { return m_model; }
    void setModel(const Game::BVMGamePlacePtr& p) override { m_model = p; }
    void update() override {}
    void setScoreGame(int32_t) override {}
    void setScoreRound(int32_t) override {}
    void create() override {}
    void destroy() override {}
    void enterAsCreator() override {}
    void leaveAsCreator() override {}
    void enterAsWaiter() override {}
    void leaveAsWaiter() override {}
    void enterAsPlayer() override {}
    void leaveAsPlayer() override {}
    void enterAsWatcher() override {}
    void leaveAsWatcher() override {}
    void playerEnter() override {}
    void playerLeaveBefore() override {}
    void playerLeave() override {}
    void gameBeginOffer() override {}
    void gameBeginVote(bool) override {}
    void gameBegin(bool) override {}
    void gameEnd() override {}
    void roundBeginOffer() override {}
    void roundBeginVote(bool) override {}
    void roundBegin(bool) override {}
    void roundEnd() override {}
    void surrenderOffer() override {}
    void surrenderVote(bool) override {}
    void surrender(bool) override {}
    void drawOffer() override {}
    void drawVote(bool) override {}
    void draw(bool) override {}
    void turnOffer() override {}
    void turnOffer(const Game::BVMGamePlacePtr&) override {}
    void turnOffers(const Game::BVMGamePlaces&) override {}
    void turnMake(bool) override {}
    void turnMake(bool, const Game::BVMGamePlacePtr&) override {}
    void receive(const Game::BVDataPtr&) override {}
    void turnTimeIsUpForPlace() override {}
    void gameTimeIsUpForPlace() override {}
    void votingStarted(const std::string&) override {}
    void votingAccept(const std::string&) override {}
    void votingSuccessful(const std::string&) override {}
    void votingFailed(const std::string&) override {}
    void loadRecoverData(const Game::BVDataPtr&, bool) override {}
};

// A hand view: the card properties it is asked to set ("active 1 1 7,8": value, modify, batch).
class RecordingHandView : public Card::IBVVCardCollection, public Card::IBVVCardProperties {
public:
    std::vector<std::string> calls;
    // A null set is written as "all", so a call without a batch reads differently from one that
    // names its cards.
    static std::string batch(const Set& s) { return s ? s->toString() : "all"; }
    // The unnamed float is left out of the line, so a test cannot see its value here.
    void cardsPropertyActive(const Set& cards, bool active, bool modify, float) override
    {
        calls.push_back(std::string("active ") + (active ? "1 " : "0 ") + (modify ? "1 " : "0 ") + batch(cards));
    }
    void cardsPropertyShadowed(const Set& cards, bool shadowed, bool modify) override
    {
        calls.push_back(std::string("shadow ") + (shadowed ? "1 " : "0 ") + (modify ? "1 " : "0 ") + batch(cards));
    }
    void setDelay(float) override {}
    void clean() override {}
    void cleanImmediate() override {}
    void restore() override {}
};

// Hands out the same view on every load, and destroying the view does nothing, so its recorded
// calls can still be read after the adapter has let go of it. A test that wants another view must
// replace the member before the adapter creates the game.
class DebertzWindow : public Game::IBVVGameWindow {
public:
    std::shared_ptr<RecordingDebertzView> view = std::make_shared<RecordingDebertzView>();
    std::string windowName() const override { return "BVVGameWindow(1)"; }
    Game::IBVVGamePtr LoadGameView() override { return view; }
    void destroyGameView() override {}
    Game::IBVVGameConventionPtr LoadGameConvention() override { return nullptr; }
    void SetActiveBackload(bool) override {}
    void SetActiveFrontImage(bool) override {}
    void SetActiveNavbarLobby(bool) override {}
    void SetActiveToolbarLobby(bool) override {}
    void setNavBarCaption(const std::string&) override {}
    void SetActiveConvention(bool) override {}
    void SetActiveGame(bool) override {}
    void prevwindow() override {}
    void goBack() override {}
    void goToBank() override {}
    void goToMessages() override {}
    void goToProfile() override {}
    void goToTop() override {}
    void goToInfo() override {}
    void goToTableInfo() override {}
    void goToBetterTable(const Common::BVDataPtr&) override {}
    void openGameMenu() override {}
};

// The other players; the user takes the free seat.
constexpr int32_t kLeft = 3001;
// Seated only at the table of three; with any other place count the config lists the left player
// alone.
constexpr int32_t kRight = 3002;

// At three places the others sit at 1 and 3, which leaves 2 for the user.
inline BVPackPeerTable::Config debertzTable(int32_t places = 3)
{
    BVPackPeerTable::Config k;
    k.handle = "debertz";
    k.room = 1;
    k.id = 7;
    k.gameId = 1;
    k.places = places;
    k.turnTime = 20;
    k.gameTime = 300;
    if (places == 3)
        k.players = {{kLeft, 1}, {kRight, 3}};
    else
        k.players = {{kLeft, 1}};
    // The place count is spliced in from the argument so that the settings agree with k.places.
    // The turn and round times are literals that repeat k.turnTime and k.gameTime, so a change to
    // one needs the same change to the other.
    k.convention = R"(<convention bet="10000" places=")" + std::to_string(places) +
                   R"(" turntime="20" roundtime="300" kharkov="1" score_party="301" gredy="0" multi_hang="1" )"
                   R"(responsibility="1" replace="1" score_game="12" party="2" other_mine="1" mars="1"/>)";
    return k;
}

// The controller, counting the round accepts it asks the adapter for.
class ProbeDebertz : public BVADebertz {
public:
    // Counted before the call is passed on, so the count rises whatever the base controller then
    // does; the accept still takes its real path.
    int32_t roundAccepts = 0;
    void gameRoundAccept() override
    {
        ++roundAccepts;
        BVADebertz::gameRoundAccept();
    }
};

// Thirteen ids to a suit, counted from 0, with suits counted from 1: the jack of hearts is cd(4,
// 11) = 3 * 13 + 10 = 49. The ace is 14, not 1, so the ace of spades is 13 and the two of clubs
// follows at 14; a value of 1 would fall on the ace of the suit before.
inline constexpr int32_t cd(int32_t suit, int32_t value)
{
    return (suit - 1) * 13 + value - 1;
}

// Comma-separated without spaces, the form of the "deal" attribute: {49, 47} gives "49,47", and an
// empty list gives an empty string.
inline std::string ids(const std::vector<int32_t>& list)
{
    std::string out;
    for (int32_t id : list)
        out += (out.empty() ? "" : ",") + std::to_string(id);
    return out;
}

// The same form as ids() for a hand whose cards are not told: zeros(3) gives "0,0,0", and zeros(0)
// an empty string.
inline std::string zeros(size_t count)
{
    std::string out;
    for (size_t i = 0; i < count; ++i)
        out += i ? ",0" : "0";
    return out;
}

struct DebertzTest : ::testing::Test {
    // The table is attached to the peer before the client signs in, and the services are installed
    // before the adapter is asked for. The sign-in's outcome is only stored, because a fatal
    // assertion cannot be used in a constructor; begin() and enter() return false when it failed.
    explicit DebertzTest(BVPackPeerTable::Config config = debertzTable())
    {
        table = std::make_unique<BVPackPeerTable>(peer, config);
        game = std::make_shared<ProbeDebertz>();
        auto services = std::make_shared<Game::BVAdapterServices>();
        services->session = client.m_session;
        services->isIncludedGame = [](std::string_view) { return true; };
        // The services are installed globally, so the factory holds the controller weakly; a
        // strong capture would keep it alive for as long as the services are held. The factory
        // ignores the name it is given and wraps this one controller, which is why the test can
        // read the counts from game.
        std::weak_ptr<Game::BVAGame> g = game;
        services->createGame = [g](const std::string&) { return Game::BVAGameController::make(g.lock()); };
        Game::BVAdapterServices::install(services);
        tableModel = std::make_shared<Models::BVMTable>(config.handle, config.room, config.id);
        adapter = std::dynamic_pointer_cast<Game::BVAdapterStandard>(Game::BVAdapterCreator::adapter(config.handle));
        signedIn = client.signInGuest();
    }
    ~DebertzTest() override
    {
        // The adapter goes first, while the peer, the client and the runtime scope still stand,
        // since members are destroyed only after this body. The services are then cleared so that
        // the next test does not find this client's session.
        if (adapter)
            adapter->destroy(true);
        Game::BVAdapterServices::install(nullptr);
    }

    // Seated at the table, the game begun.
    bool begin()
    {
        // Each step that fails returns false, so the test stops at its own assertion and does not
        // push commands at a table that never loaded.
        if (!signedIn || !adapter || !adapter->createGame(tableModel, window))
            return false;
        adapter->gameLoaded();
        // The offer waits for the ready state and for the client to settle, so it reaches an
        // adapter that has finished loading.
        if (!pump([&] { return state("state_adapter_game_ready"); }) || !client.settle())
            return false;
        table->gameOffer();
        if (!pump([&] { return state("state_adapter_game_offer"); }))
            return false;
        adapter->gameAccept();
        // Lets the accept go through before the server's begin is pushed, which keeps the two in
        // the order of a real table.
        if (!client.settle())
            return false;
        table->gameBegin();
        return pump([&] { return state("state_adapter_game_run"); });
    }
    // Enters a table whose context says the game runs (a returning player).
    bool enter(int32_t seats = 3)
    {
        // Unlike begin(), no offer or begin is pushed here: the run state has to come from the
        // table's own context, so that context must be set up before this call.
        if (!signedIn || !adapter || !adapter->createGame(tableModel, window))
            return false;
        adapter->gameLoaded();
        // The model is tested first because the condition is polled before one exists. The seat
        // count must match too, so a table of two needs enter(2).
        return pump([&] { return model() && model()->placeCount() == seats && state("state_adapter_game_run"); }) &&
               client.settle();
    }
    bool pump(const std::function<bool()>& pred) { return client.pump(pred, 2000); }
    bool state(const char* name) const
    {
        // Each pointer is tested in turn, as this is polled while the adapter's machine may not
        // exist yet.
        return adapter && adapter->adapterMachine() && adapter->adapterMachine()->findState(name);
    }
    bool through() { return client.readThrough(peer); }
    std::shared_ptr<BVMDebertz> model() const { return game->debertz(); }
    BVMDebertzPlaceBase* seatOf(int32_t uid) const
    {
        // Null when there is no model, when the user has no seat or when the place is of another
        // type. Callers in the dealt fixture use the result unchecked, so they may ask only for
        // seated users.
        auto m = model();
        return m ? dynamic_cast<BVMDebertzPlaceBase*>(m->placeByUserId(uid).get()) : nullptr;
    }
    BVMDebertzPlaceMy* my() const { return model() ? model()->seatMy() : nullptr; }
    std::vector<std::string> turns() const
    {
        // Collects every record the peer holds for this table's turn path, so the list grows over
        // the whole test.
        std::vector<std::string> out;
        for (const auto& c : peer.commands(table->path() + "/turn_make"))
            out.push_back(c.text);
        return out;
    }
    // The "turn" element of the last record sent, as written.
    std::string lastTurn() const
    {
        // Empty when nothing was sent yet.
        auto list = turns();
        if (list.empty())
            return {};
        const auto& t = list.back();
        auto at = t.find("<turn");
        auto end = at == std::string::npos ? at : t.find("/>", at);
        // The added 2 takes in the closing slash and bracket: an element that starts at 3 with its
        // close at 14 is cut as 13 characters. If no such element is found the whole record is
        // returned, so a failed comparison shows what was sent.
        return at == std::string::npos || end == std::string::npos ? t : t.substr(at, end + 2 - at);
    }
    bool sent(size_t count)
    {
        // The count is cumulative: after a first move has been sent, waiting for the second takes
        // sent(2), as sent(1) holds at once.
        return pump([&] { return turns().size() >= count; });
    }
    std::vector<std::string>& windows() { return window->view->calls; }

    // The order of these members matters: the client is built on the peer and the scope on the
    // client's runtime. Destruction runs backwards, so the adapter, the controller and the table
    // go while the scope is still open, and the peer goes last.
    BVPackPeer peer;
    BVSessionClient client{&peer};
    Common::BVRuntime::Scope scope{client.m_rt.runtime()};
    std::unique_ptr<BVPackPeerTable> table;
    std::shared_ptr<ProbeDebertz> game;
    std::shared_ptr<DebertzWindow> window = std::make_shared<DebertzWindow>();
    Models::BVMTablePtr tableModel;
    std::shared_ptr<Game::BVAdapterStandard> adapter;
    bool signedIn = false;
};

// The server's side of a Debertz round: each user's "game" and "cards" attributes as the
// server reports them, and the commands built from them in the seats' order.
struct DebertzScript {
    struct Seat {
        Attrs game;
        Attrs cards;
    };
    // The order in which users are written into commands; a user with attributes but no entry here
    // appears in neither users() nor move().
    std::vector<int32_t> order;
    std::map<int32_t, Seat> seats;

    // Overwrites in place, so an attribute keeps its position and never appears twice in one
    // element; a new name goes to the end.
    static void put(Attrs& list, const std::string& name, const std::string& value)
    {
        for (auto& [n, v] : list)
            if (n == name) {
                v = value;
                return;
            }
        list.emplace_back(name, value);
    }
    // Setting an attribute creates the user's entry if there was none, but does not add the user
    // to the order.
    void set(int32_t uid, const std::string& name, const std::string& value) { put(seats[uid].game, name, value); }
    void card(int32_t uid, const std::string& name, const std::string& value) { put(seats[uid].cards, name, value); }
    void drop(int32_t uid, const std::string& name)
    {
        // Removes the attribute altogether, which is different from sending it empty; a name that
        // is not there changes nothing.
        auto& c = seats[uid].cards;
        c.erase(std::remove_if(c.begin(), c.end(), [&](const auto& p) { return p.first == name; }), c.end());
    }
    std::string user(int32_t uid, const std::optional<Attrs>& turn = std::nullopt) const
    {
        // Looked up without inserting, as the method is const; an unknown user is written with
        // bare game and cards elements.
        const auto it = seats.find(uid);
        const Seat s = it == seats.end() ? Seat{} : it->second;
        std::string out = "<user id=\"" + std::to_string(uid) + "\"><timer turntime=\"20\" roundtime=\"300\"/>";
        out += "<game" + BVPackPeerCentralized::attrs(s.game) + "/>";
        out += "<cards" + BVPackPeerCentralized::attrs(s.cards) + "/>";
        // No turn at all writes no element, while an empty attribute list still writes a bare turn
        // element.
        if (turn)
            out += "<turn" + BVPackPeerCentralized::attrs(*turn) + "/>";
        return out + "</user>";
    }
    std::string users() const
    {
        std::string out = "<users>";
        for (int32_t uid : order)
            out += user(uid);
        return out + "</users>";
    }
    std::string move(int32_t mover, const Attrs& turn) const
    {
        std::string out;
        // The turn goes inside the mover's element only, so a mover outside the order leaves the
        // command without one. The users stand side by side here, without the enclosing element
        // that users() adds.
        for (int32_t uid : order)
            out += user(uid, uid == mover ? std::optional<Attrs>(turn) : std::nullopt);
        return out;
    }
};

// Dealt at a table: six cards each, the user's J, 9, A, 10 of hearts and K, 7 of spades; the
// six of clubs lies open. The user's seat and hand have recording views.
struct DebertzDeal : DebertzTest {
    explicit DebertzDeal(BVPackPeerTable::Config config = debertzTable()) : DebertzTest(std::move(config)) {}

    DebertzScript script;
    // As ids these are 49, 47, 52, 48, 12 and 6, sent in this order and not sorted.
    std::vector<int32_t> mine = {cd(4, 11), cd(4, 9), cd(4, 14), cd(4, 10), cd(1, 13), cd(1, 7)};
    // cd(2, 6) is 13 + 5 = 18.
    const int32_t open = cd(2, 6);
    std::shared_ptr<RecordingSeatView> myView = std::make_shared<RecordingSeatView>();
    std::shared_ptr<RecordingSeatView> leftView = std::make_shared<RecordingSeatView>();
    std::shared_ptr<RecordingHandView> myHand = std::make_shared<RecordingHandView>();
    const int32_t me = BVPackPeer::kUser;

    // A failed assertion here ends only this method, not the test that called it, so a test whose
    // later steps rely on the deal has to check for a fatal failure itself.
    void dealt()
    {
        ASSERT_TRUE(begin());
        auto m = model();
        ASSERT_TRUE(m && my());
        // The order is taken from the model's seats, not written down, so the same code serves
        // tables of two and three; seats without a user are passed over.
        for (int32_t i = 0; i < m->placeCount(); ++i)
            if (auto* s = m->seatAt(i); s && s->m_user)
                script.order.push_back(s->m_user->id());
        for (int32_t uid : script.order) {
            // Only the user's own cards are named; the other hands are sent as six zeros, so the
            // client learns their size and nothing more.
            script.card(uid, "deal", uid == me ? ids(mine) : zeros(6));
            script.set(uid, "scoreparty", "0");
            script.set(uid, "stat", "choice");
        }
        // Views are attached after begin(), when the seats have their users, and before the round
        // is pushed, so the calls made during the deal are recorded as well.
        my()->setView(myView);
        seatOf(kLeft)->setView(leftView);
        my()->m_hand->setView(myHand);
        ASSERT_TRUE(table->push("/round_begin", script.users() + "<game><debertz card_open=\"" +
                                                    std::to_string(open) + "\"/></game>"));
        // Waits for both the trump state and the six cards in hand, so a test does not start on a
        // hand that is still being filled.
        ASSERT_TRUE(pump([&] { return m->m_state == BVMDebertz::stateTrump && my()->m_hand->cardCountNoGap() == 6; }));
    }
    void moved(int32_t uid, const Attrs& turn)
    {
        // Renders the script as it stands now, so changes to stats, cards or the turn flag must be
        // made before this call. It returns once the client has read through what the peer sent.
        ASSERT_TRUE(table->push("/turn_make", script.move(uid, turn)));
        ASSERT_TRUE(through());
    }
    void offered(const Attrs& turn)
    {
        // An offer carries the user's own element only, with the turn inside; the other seats are
        // not written.
        ASSERT_TRUE(table->push("/turn_offer", script.user(me, turn)));
        ASSERT_TRUE(through());
    }
    // Every user's turn flag off but this one's.
    void turnTo(int32_t uid)
    {
        // A user outside the order turns every flag off, which leaves nobody to move.
        for (int32_t u : script.order)
            script.set(u, "turn", u == uid ? "1" : "0");
    }
    // Hearts named by left: the fres card is the queen of clubs; nine ids for every hand.
    void trumpHearts()
    {
        // The script is brought to the state after the move first, because moved() sends every
        // seat's attributes along with the turn.
        for (int32_t u : script.order)
            script.set(u, "stat", u == kLeft ? "game" : "vist");
        // The whole hand is sent again, not just the new cards: the six dealt ids followed by 31,
        // 32 and 33, the six, seven and eight of the third suit.
        script.card(me, "deal", ids(mine) + "," + ids({cd(3, 6), cd(3, 7), cd(3, 8)}));
        for (int32_t u : script.order)
            if (u != me)
                script.card(u, "deal", zeros(9));
        // The turn passes to the first seat in the order, whoever named the trump.
        turnTo(script.order.front());
        // The queen of clubs is cd(2, 12) = 13 + 11 = 24.
        moved(kLeft, {{"action", "suit"}, {"suit", "4"}, {"card_fres", std::to_string(cd(2, 12))}});
    }
    // The user must be seated, as the seat is used without a check.
    std::string handOf(int32_t uid) { return seatOf(uid)->m_hand->toString(); }
};

} // namespace BV::Test::Debertz
