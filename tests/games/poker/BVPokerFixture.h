/*
 * A test builds the fixture, calls sit() once to load the game and attach the recording seat
 * views, then alternates between pushing server messages and checking what came out. Messages go
 * in through changeState(), offer() and move(), which build markup and share push(); the recorded
 * calls wait as plain strings in the table view and in one view per seat. The client's answers are
 * read back from the peer's command log by turns(), sent() and lastTurn(). The adapter services
 * and the game host are installed process-wide, so the constructor and destructor must stay
 * paired.
 */
#pragma once
// One signed-in client at a scripted "pokers_texas" table: the real poker controller on the
// casino adapter over loopback, the scripted table playing the server. The table view and the
// seat views record every call the models make; the test pushes the server's state changes,
// offers and moves as the table sends them and reads the "turn" records the client sends.
// Everything runs on the test's thread under the client's runtime.

#include "tests/session/test_session_fixture.h"
#include "tests/support/BVCardGameParts.h"
#include "tests/support/BVCentralizedHarness.h"
#include "game/adapters/BVAdapterCasino.h"
#include "game/adapters/BVAdapterCreator.h"
#include "game/adapters/BVAdapterServices.h"
#include "game/adapters/BVAGameController.h"
#include "game/framework/IBVGameHost.h"
#include "games/poker/BVAPoker.h"
#include "games/poker/BVMPoker.h"
#include "games/poker/BVMPokerAutoturner.h"
#include "games/poker/BVMPokerConvention.h"
#include "games/poker/BVVAnimHandler.h"
#include "games/poker/IBVVPoker.h"
#include "games/poker/IBVVPokerPlace.h"
#include "model/tables/BVMPlace.h"
#include "model/tables/BVMTable.h"
#include "tests/support/BVPackPeerKinds.h"
#include "tests/support/BVPackPeerTable.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace BV::Test::Poker {

using namespace BV::Game::Poker;
using namespace BV::Game::Poker::Place;

// Each drawing call adds its name, plus some arguments, to one list, so a test can compare both
// the calls and their order. The two toggles and animHandler() are questions from the model: they
// answer from the fields and leave no line.
class RecordingPokerView : public BVQuietGameView, public IBVVPoker {
public:
    std::vector<std::string> calls;
    bool autoRebuy = false;
    bool maxLimit = false;
    // Created with the view and shared out by animHandler(), so every caller works on the same
    // handler and a test can reach it too.
    std::shared_ptr<BVVAnimHandler> queue = std::make_shared<BVVAnimHandler>();

    void cleanChips() override { calls.push_back("cleanChips"); }
    void cleanChipsAnimated() override { calls.push_back("cleanChipsAnimated"); }
    void cleanTableLabels() override { calls.push_back("cleanTableLabels"); }
    void cleanTableHighlights() override { calls.push_back("cleanTableHighlights"); }
    void buttonMove() override { calls.push_back("buttonMove"); }
    void getCardsFromDeckToPlaces() override { calls.push_back("getCardsFromDeckToPlaces"); }
    void getCardsFromDeckToField() override { calls.push_back("getCardsFromDeckToField"); }
    void openCardsOnPlaces() override { calls.push_back("openCardsOnPlaces"); }
    void cardsPropertyShadowedOnFinish() override { calls.push_back("cardsPropertyShadowedOnFinish"); }
    void tipsHide() override { calls.push_back("tipsHide"); }
    void moveChipsToField() override { calls.push_back("moveChipsToField"); }
    // The delay is dropped from the line and only the chips are kept, so 300 chips give
    // "placeChipsOnFieldWithDelay 300" whatever the timing.
    void placeChipsOnFieldWithDelay(int64_t chips, float) override
    {
        calls.push_back("placeChipsOnFieldWithDelay " + std::to_string(chips));
    }
    void placeChipsOnField() override { calls.push_back("placeChipsOnField"); }
    void drawWinPlace(IBVMPokerPlace*) override { calls.push_back("drawWinPlace"); }
    void drawWinEnd(const std::vector<IBVMPokerPlace*>&) override { calls.push_back("drawWinEnd"); }
    bool toggleAutoRebuy() const override { return autoRebuy; }
    bool toggleMaxLimit() const override { return maxLimit; }
    void showModalRebuy() override { calls.push_back("showModalRebuy"); }
    void potSet(bool zero) override { calls.push_back(std::string("potSet ") + (zero ? "1" : "0")); }
    std::shared_ptr<BVVAnimHandler> animHandler() const override { return queue; }
};

// A seat view of either kind: every poker call is a line.
class RecordingPokerSeat : public BVQuietSeatView, public IBVVPokerPlaceMy {
public:
    std::vector<std::string> calls;
    // Not owned: setAutoturner() just stores the pointer it is given, and it stays null until that
    // call.
    BVMPokerAutoturner* autoturner = nullptr;
    void rec(std::string s) { calls.push_back(std::move(s)); }
    static std::string n(int64_t v) { return std::to_string(v); }

    // The view holds its model under a more general type, so the cast finds the poker side of it;
    // the result is null when there is no model or it is not a poker place.
    IBVMPokerPlace* pokerPlace() const override { return dynamic_cast<IBVMPokerPlace*>(m_model.get()); }
    // These two are left silent on purpose of the log: they add no line, so expected lists need
    // not account for them.
    void updateState() override {}
    void balanceSet() override {}
    void onPokerGameNoGame() override { rec("onPokerGameNoGame"); }
    void onPokerGameBegin() override { rec("onPokerGameBegin"); }
    void onPokerGameShop() override { rec("onPokerGameShop"); }
    void onPokerGameFinish() override { rec("onPokerGameFinish"); }
    void smallBlind() override { rec("smallBlind"); }
    void bigBlind() override { rec("bigBlind"); }
    // Several moves share their text with a button: fold() and enableFoldButton() both write
    // "fold", and call(200) and enableCallButtonWithCall(200) both write "call 200". Call take()
    // between the steps when a test must tell them apart.
    void fold() override { rec("fold"); }
    void check() override { rec("check"); }
    void bet(int64_t b) override { rec("bet " + n(b)); }
    void call(int64_t b) override { rec("call " + n(b)); }
    void raise(int64_t b) override { rec("raise " + n(b)); }
    void allin(int64_t b) override { rec("allin " + n(b)); }
    void setCoins() override { rec("setCoins"); }
    void resetCoins() override { rec("resetCoins"); }
    void inWait() override { rec("inWait"); }
    void outWait() override { rec("outWait"); }
    void setCurrentTime(int32_t ms) override { rec("time " + std::to_string(ms)); }
    void getCardsFromDeck() override { rec("getCardsFromDeck"); }
    void openCards() override { rec("openCards"); }
    void turnOfferShow(bool s) override { rec(std::string("turnOfferShow ") + (s ? "1" : "0")); }
    void cleanChips() override { rec("cleanChips"); }
    void clear() override { rec("clear"); }
    bool isProb() const override { return false; }
    void setAutoturner(BVMPokerAutoturner* a) override { autoturner = a; }
    void disableAllButtons() override { rec("disableAllButtons"); }
    void enableAllInButton() override { rec("allIn"); }
    void enableAllInButton2() override { rec("allIn2"); }
    void enableFoldButton() override { rec("fold"); }
    void enableFoldButton2() override { rec("fold2"); }
    void enableCheckButton() override { rec("check"); }
    // A range and a list entry get different words: limits of 200 and 5000 give "betMinMax 200
    // 5000", while a single offered amount gives "betList 200". The raise buttons follow the same
    // pattern.
    void enableBetButtonWithMinBetWithMaxBet(int64_t a, int64_t b) override { rec("betMinMax " + n(a) + " " + n(b)); }
    void enableBetButtonWithBet(int64_t b) override { rec("betList " + n(b)); }
    void enableCallButtonWithCall(int64_t c) override { rec("call " + n(c)); }
    void enableRaiseButtonWithMinRaiseWithMaxRaise(int64_t a, int64_t b) override
    {
        rec("raiseMinMax " + n(a) + " " + n(b));
    }
    void enableRaiseButtonWithRaise(int64_t r) override { rec("raiseList " + n(r)); }
    void enableSetCoinsButton() override { rec("setCoinsButton"); }
    void enableResetCoinsButton() override { rec("resetCoinsButton"); }
    void enableInWaitButton() override { rec("inWait"); }
    void enableOutWaitButton() override { rec("outWait"); }
    void togglesHide() override { rec("togglesHide"); }
    void togglesShowWithDelay(float) override { rec("togglesShow"); }
    // The button lines only, in order.
    std::vector<std::string> take()
    {
        // Hands over everything recorded since the last take, seat calls as well as buttons. A
        // moved-from vector has no promised content, so clear() makes it empty before the next
        // call is recorded.
        auto out = std::move(calls);
        calls.clear();
        return out;
    }
};

class PokerWindow : public BVStubGameWindow<RecordingPokerView> {
public:
    // Counts the requests to open the bank; nothing is opened, so a test compares the number
    // before and after.
    int32_t banks = 0;
    void goToBank() override { ++banks; }
};

class PokerHost : public Game::IBVGameHost {
public:
    // Read afresh at each balance() call, so a test can change it in the middle of a game.
    int64_t m_balance = 1000000;
    int64_t balance() const override { return m_balance; }
};

// The users behind places 1, 2 and 3, in that order; uidOf() holds the same mapping and must
// change with them.
inline constexpr int32_t kMe = BVPackPeer::kUser;
inline constexpr int32_t kLeft = 78;
inline constexpr int32_t kRight = 79;

struct PokerTable : ::testing::Test {
    // With `service`, the local service's poker table deals the hands instead of the test.
    explicit PokerTable(int32_t typeBet = 3, bool service = false)
    {
        // The handle has to match the one isCasinoGame accepts below, and it is also the first
        // part of the path that turns() searches.
        config.handle = "pokers_texas";
        config.gameId = Game::Poker::BVAPoker::kGameId;
        config.places = 6;
        // Everything here is fixed except typebet, which comes from the constructor argument so
        // that a test can choose the betting type.
        config.convention = "<convention places=\"6\" chcn=\"50\" chpr=\"100\" bet=\"5000\" fee=\"10\" turntime=\"20\" "
                            "roundtime=\"0\" observe=\"1\" ante=\"2\" minplaces=\"2\" typebet=\"" +
                            std::to_string(typeBet) + "\"/>";
        table = std::make_unique<BVPackPeerTable>(peer, config);
        auto services = std::make_shared<Game::BVAdapterServices>();
        services->session = client.m_session;
        services->isIncludedGame = [](std::string_view) { return true; };
        services->isCasinoGame = [](std::string_view h) { return h == "pokers_texas"; };
        // The installed services outlive this constructor, so their lambda holds the game weakly
        // and does not add an owner. Once the fixture's game is gone, lock() gives null.
        std::weak_ptr<Game::BVAGame> g = game;
        services->createGame = [g](const std::string&) { return Game::BVAGameController::make(g.lock()); };
        Game::BVAdapterServices::install(services);
        Game::IBVGameHost::install(host);
        if (service) {
            kinds = std::make_unique<BVPackPeerKinds>(peer);
            // The room and id are replaced before tableModel is built from them, so the model and
            // the path in turns() name the same table.
            config.room = BVPackPeerKinds::kRoom;
            config.id = BVPackPeerKinds::kTable;
        }
        tableModel = std::make_shared<Models::BVMTable>(config.handle, config.room, config.id);
        // The cast gives null if the creator returns another kind of adapter; sit() checks for
        // that and fails instead of crashing.
        adapter = std::dynamic_pointer_cast<Game::BVAdapterCasino>(Game::BVAdapterCreator::adapter(config.handle));
        // A constructor cannot return a result, so the outcome is kept here and sit() reports it.
        signedIn = client.signInGuest();
    }
    ~PokerTable() override
    {
        // The adapter goes first, while the services and the host are still installed. Both are
        // then reset to null so that the next test does not find this fixture's objects.
        if (adapter)
            adapter->destroy(true);
        Game::BVAdapterServices::install(nullptr);
        Game::IBVGameHost::install(nullptr);
    }

    // Seated on place 1, then the others on 2 and 3, every seat with its recording view.
    bool sit()
    {
        if (!signedIn || !adapter || !adapter->createGame(tableModel, window))
            return false;
        adapter->gameLoaded();
        // Loading finishes over several messages, so this waits for the model, then my seat, then
        // a running game, and lets the client settle. The order inside the condition matters,
        // because seatMy() may be called only on an existing model.
        if (!pump([&] { return model() && model()->seatMy() && adapter->isGameRun(); }) || !client.settle())
            return false;
        // The first player starts a casino table; the others sit down after.
        if (!kinds && (!table->playerAdd(kLeft, 2) || !table->playerAdd(kRight, 3) || !through()))
            return false;
        // The views are attached after the seating, so calls made while the players sat down are
        // not in their lists. Each view is shared between the seat and the map, which keeps it
        // readable by place id.
        for (const auto& s : model()->m_places) {
            auto v = std::make_shared<RecordingPokerSeat>();
            views[s->id()] = v;
            s->setView(v);
        }
        return through();
    }
    bool pump(const std::function<bool()>& pred) { return client.pump(pred, 2000); }
    bool through() { return client.readThrough(peer); }
    // The client reads through the peer before this returns, so a test can check the views on the
    // next line. False means that either the push or the reading failed.
    bool push(const std::string& suffix, const std::string& payload) { return table->push(suffix, payload) && through(); }

    std::shared_ptr<BVMPoker> model() const { return game->poker(); }
    BVMPokerPlaceBase* seat(int32_t pid) const { return model() ? model()->seatById(pid) : nullptr; }
    BVMPokerPlaceMy* my() const { return model() ? model()->seatMy() : nullptr; }
    RecordingPokerView& view() { return *window->view; }
    // Only for places that sit() gave a view: for another id the map lookup yields an empty
    // pointer, which must not be dereferenced.
    RecordingPokerSeat& seatView(int32_t pid) { return *views[pid]; }
    // Needs a model with my seat in it, so call it after sit() has succeeded.
    BVMPokerAutoturner& autoturner() { return *my()->autoturner(); }

    // Every place other than 1 and 2 maps to kRight, so only places 1 to 3 are meaningful here.
    static int32_t uidOf(int32_t pid) { return pid == 1 ? kMe : (pid == 2 ? kLeft : kRight); }
    // A user node with its place node: `game` and `cards` attributes and any extra children.
    static std::string user(int32_t pid, const std::string& game, const std::string& cards = {},
                            const std::string& extra = {})
    {
        // The game and cards texts are pasted into their tags as they are, so callers write whole
        // attributes such as stat="game" bet="200". With empty cards the node is left out
        // altogether, rather than sent without attributes.
        return "<user id=\"" + std::to_string(uidOf(pid)) + "\" places=\"" + std::to_string(pid) +
               "\" rating_game=\"1500.5\"><place id=\"" + std::to_string(pid) + "\"><game " + game + "/>" +
               (cards.empty() ? "" : "<cards " + cards + "/>") + extra + "</place></user>";
    }
    bool changeState(const std::string& pokers, const std::string& users)
    {
        return push("/change_state", "<users>" + users + "</users><game><pokers " + pokers + "/></game>");
    }
    // An offer to my seat of the comma list of actions and the amounts.
    bool offer(const std::string& actions, const std::string& amounts = {}, const std::string& game = "stat=\"game\"")
    {
        // For example, actions "fold,call" with amounts call="200" become one turn node inside
        // place 1. Unlike a move, the user node is wrapped in a users node.
        return push("/turn_offer", "<users>" + user(1, game, {}, "<turn actions=\"" + actions + "\" " + amounts + "/>") +
                                       "</users>");
    }
    bool move(int32_t pid, const std::string& action, int64_t coins = 0, const std::string& game = "stat=\"game\"")
    {
        // The coins attribute is written for every action, so a fold carries coins="0".
        return push("/turn_make", user(pid, game, {},
                                       "<turn action=\"" + action + "\" coins=\"" + std::to_string(coins) + "\"/>"));
    }
    std::vector<std::string> turns() const
    {
        std::vector<std::string> out;
        const std::string path = "/" + config.handle + "/" + std::to_string(config.room) + "/" + std::to_string(config.id);
        for (const auto& c : peer.commands(path + "/turn_make")) {
            // Cuts from "<turn" to the first "/>" after it, the 2 keeping that ending in the
            // result. A command without such a node is kept whole, so there is one entry per
            // command and the count in sent() stays right.
            auto at = c.text.find("<turn");
            auto end = at == std::string::npos ? at : c.text.find("/>", at);
            out.push_back(at == std::string::npos || end == std::string::npos ? c.text
                                                                             : c.text.substr(at, end + 2 - at));
        }
        return out;
    }
    bool sent(size_t count)
    {
        // The count is a total since the start of the test, not the number of new turns: after two
        // earlier turns, wait for the next with sent(3). More turns than asked also pass, so check
        // the size of turns() where extras matter.
        return pump([&] { return turns().size() >= count; }) && client.settle();
    }
    std::string lastTurn() const
    {
        // An empty string means that no turn has been sent yet.
        auto t = turns();
        return t.empty() ? std::string() : t.back();
    }

    BVPackPeerTable::Config config;
    // The order of these members matters: the client takes the peer's address and the scope takes
    // the client's runtime, so each must be built after the one it uses. Destruction runs the
    // other way round.
    BVPackPeer peer;
    BVSessionClient client{&peer};
    Common::BVRuntime::Scope scope{client.m_rt.runtime()};
    std::unique_ptr<BVPackPeerTable> table;
    std::shared_ptr<BVAPoker> game = std::make_shared<BVAPoker>();
    std::shared_ptr<PokerWindow> window = std::make_shared<PokerWindow>();
    std::shared_ptr<PokerHost> host = std::make_shared<PokerHost>();
    Models::BVMTablePtr tableModel;
    std::shared_ptr<Game::BVAdapterCasino> adapter;
    std::map<int32_t, std::shared_ptr<RecordingPokerSeat>> views;
    // Null when the test scripts the table itself; sit() uses this to decide whether it must seat
    // the other two players.
    std::unique_ptr<BVPackPeerKinds> kinds;
    bool signedIn = false;
};

} // namespace BV::Test::Poker
