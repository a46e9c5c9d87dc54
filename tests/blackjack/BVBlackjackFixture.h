/*
 * Builds one running client against a scripted peer and gives tests short calls to drive it.
 * Construction installs the adapter services and the game host, gets the casino adapter for the
 * table's handle and signs in; sit() must then succeed before a test touches the models. Each push
 * helper sends one message and reads the client through it, so models and event log are current
 * when it returns true. The log is drained with take(), while sent() looks the other way, into the
 * peer's record of commands.
 */
#pragma once
// One signed-in client at a scripted "blackjack_sixdeck" table: the real blackjack controller
// on the casino adapter over loopback, the scripted table playing the dealer. The test pushes
// the table's state messages, offers and turns, reads the models, the events they announced
// and the records the client sent.

#include "tests/session/test_session_fixture.h"
#include "tests/support/BVBlackjackScript.h"
#include "tests/support/BVCardGameParts.h"
#include "tests/support/BVCentralizedHarness.h"
#include "tests/support/BVPackPeerTable.h"
#include "tests/support/BVQuietGameView.h"
#include "core/BVData.h"
#include "core/BVEvent.h"
#include "game/adapters/BVAdapterCasino.h"
#include "game/adapters/BVAdapterCreator.h"
#include "game/adapters/BVAdapterServices.h"
#include "game/adapters/BVAGameController.h"
#include "game/framework/BVMGameConvention.h"
#include "game/framework/IBVGameHost.h"
#include "games/blackjack/BVABlackjack.h"
#include "games/blackjack/BVMBlackjack.h"
#include "games/blackjack/BVMBlackjackPlace.h"
#include "model/tables/BVMTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace BV::Test::Blackjack {

using namespace BV::Game::Blackjack;

class BlackjackHost : public Game::IBVGameHost {
public:
    // A constant, so bets and wins at the table do not change the balance this host reports.
    int64_t balance() const override { return 1000000; }
};

// Every table event as "name value" (the number it carries, else the name alone).
class BlackjackEvents : public Common::BVObject {
public:
    BlackjackEvents() : BVObject("BlackjackEvents") {}
    void listen()
    {
        for (const char* name :
             {BVEB::ePlaceLeave, BVEB::eTurnOfferMy, BVEB::eChangeState, BVEB::eErrorTurn, BVEB::eBetAdd,
              BVEB::eBetDel, BVEB::eBetClear, BVEB::eHit, BVEB::eStand, BVEB::eDoubleDown, BVEB::eInsurance,
              BVEB::eSplit, BVEB::eTurnOfferGame, BVEB::eTurnOfferBet, BVEB::eDeckShuffle, BVEB::eBalanceGame})
            eventSign(name, &BlackjackEvents::on);
    }
    void on(const Common::BVEventPtr& e)
    {
        // The payload's type picks the suffix: a value adds its number, a place adds its id, and
        // anything else leaves the bare name.
        auto v = e->dataAs<BVBlackjackValue>();
        auto seat = e->dataAs<BVMBlackjackPlace>();
        seen.push_back(e->m_name + (v ? " " + std::to_string(v->m_value) : std::string()) +
                       (seat ? " " + std::to_string(seat->id()) : std::string()));
    }
    std::vector<std::string> take()
    {
        // A moved-from vector is valid but its content is unspecified; the clear() makes sure the
        // next batch starts empty.
        auto out = std::move(seen);
        seen.clear();
        return out;
    }
    std::vector<std::string> seen;
};

inline constexpr int32_t kMe = BVPackPeer::kUser;
inline constexpr int32_t kLeft = 78;
inline constexpr int32_t kRight = 79;

// Same format as BlackjackEvents::on writes, so an expected entry compares with the log as a plain
// string.
inline std::string ev(const char* name, int64_t v) { return std::string(name) + " " + std::to_string(v); }

struct BlackjackTable : ::testing::Test {
    BlackjackTable()
    {
        config.handle = "blackjack_sixdeck";
        config.gameId = 71;
        config.places = 3;
        config.convention = "<convention places=\"3\" chcn=\"2\" chpr=\"500\" bet=\"700\" turntime=\"0\" "
                            "roundtime=\"30\" observe=\"1\" oneplay=\"0\" hidebet=\"0\" timebet=\"30\"/>";
        table = std::make_unique<BVPackPeerTable>(peer, config);
        auto services = std::make_shared<Game::BVAdapterServices>();
        services->session = client.m_session;
        services->isIncludedGame = [](std::string_view) { return true; };
        services->isCasinoGame = [](std::string_view h) { return h == "blackjack_sixdeck"; };
        // Held weakly, so the installed services do not keep the game alive past the fixture.
        std::weak_ptr<Game::BVAGame> g = game;
        services->createGame = [g](const std::string&) { return Game::BVAGameController::make(g.lock()); };
        Game::BVAdapterServices::install(services);
        Game::IBVGameHost::install(host);
        tableModel = std::make_shared<Models::BVMTable>(config.handle, config.room, config.id);
        // Null when the handle yields another kind of adapter; sit() and the destructor both test
        // for it.
        adapter = std::dynamic_pointer_cast<Game::BVAdapterCasino>(Game::BVAdapterCreator::adapter(config.handle));
        // Kept as a flag because gtest's ASSERT macros cannot be used in a constructor; sit()
        // reports the failure instead. Listening starts after this, so the log holds nothing from
        // the sign-in.
        signedIn = client.signInGuest();
        events->create();
        events->listen();
    }
    ~BlackjackTable() override
    {
        // Runs in the destructor body, while the game, window and client members still exist and
        // the services and host are still installed.
        if (adapter)
            adapter->destroy(true);
        Game::BVAdapterServices::install(nullptr);
        Game::IBVGameHost::install(nullptr);
    }

    // Seated on place 1, then (`others`) two more players on places 2 and 3.
    bool sit(bool others = true)
    {
        if (!signedIn || !adapter || !adapter->createGame(tableModel, window))
            return false;
        adapter->gameLoaded();
        if (!pump([&] { return model() && model()->placeMy() && adapter->isGameRun(); }) || !client.settle())
            return false;
        // With `others` false places 2 and 3 get no player from here, which leaves them to the
        // test or to its dealer.
        if (others && (!table->playerAdd(kLeft, 2) || !table->playerAdd(kRight, 3)))
            return false;
        return through();
    }
    bool pump(const std::function<bool()>& pred) { return client.pump(pred, 2000); }
    bool through() { return client.readThrough(peer); }
    // False means that the push failed, and then nothing is read, or that the client did not read
    // through; check it before looking at the models.
    bool push(const std::string& suffix, const std::string& payload) { return table->push(suffix, payload) && through(); }
    bool state(const std::string& blackjack, const std::vector<BJSeat>& seats = {})
    {
        return push("/change_state", bjState(blackjack, seats));
    }
    bool offer(const std::vector<BJSeat>& seats) { return push("/turn_offer", bjOffer(seats)); }
    bool turn(const std::vector<BJSeat>& seats) { return push("/turn_make", bjTurn(seats)); }

    std::shared_ptr<BVMBlackjack> model() const { return game->model(); }
    // Null until the game has a model, so call it after sit().
    BVMBlackjackPlace* seat(int32_t pid) const { return model() ? model()->seatAt(pid) : nullptr; }
    // Place 1 is kMe and 2 is kLeft; any other number gives kRight, so pass only 1 to 3.
    static int32_t uidOf(int32_t pid) { return pid == 1 ? kMe : (pid == 2 ? kLeft : kRight); }
    static BJSeat at(int32_t pid) { return BJSeat{pid, uidOf(pid)}; }

    // The records the client sent on the table's suffix, each as its element.
    std::vector<std::string> sent(const std::string& suffix) const
    {
        std::vector<std::string> out;
        for (const auto& c : peer.commands(table->path() + suffix)) {
            // The record is the first element inside the request's own.
            auto open = c.text.find('>');
            // For `<x id="1"><data><turn place="1"/></data></x>` the search lands on `<data>`,
            // skips its 6 characters and cuts `<turn place="1"/>`, the 2 added below keeping the
            // closing mark. A failed search passes npos along to the end, and the whole text is
            // returned.
            auto from = open == std::string::npos ? open : c.text.find('<', open);
            if (from != std::string::npos && c.text.compare(from, 6, "<data>") == 0)
                from += 6;
            auto end = from == std::string::npos ? from : c.text.find("/>", from);
            out.push_back(end == std::string::npos ? c.text : c.text.substr(from, end + 2 - from));
        }
        return out;
    }

    BVPackPeerTable::Config config;
    // Declaration order matters from here on: the client takes the peer's address and the scope
    // takes the client's runtime. Members are destroyed in reverse, so the game objects go first,
    // then the scope, the client and the peer.
    BVPackPeer peer;
    BVSessionClient client{&peer};
    Common::BVRuntime::Scope scope{client.m_rt.runtime()};
    std::unique_ptr<BVPackPeerTable> table;
    std::shared_ptr<BVABlackjack> game = std::make_shared<BVABlackjack>();
    std::shared_ptr<BVStubGameWindow<BVQuietGameView>> window = std::make_shared<BVStubGameWindow<BVQuietGameView>>();
    std::shared_ptr<BlackjackHost> host = std::make_shared<BlackjackHost>();
    std::shared_ptr<BlackjackEvents> events = std::make_shared<BlackjackEvents>();
    Models::BVMTablePtr tableModel;
    std::shared_ptr<Game::BVAdapterCasino> adapter;
    bool signedIn = false;
};

} // namespace BV::Test::Blackjack
