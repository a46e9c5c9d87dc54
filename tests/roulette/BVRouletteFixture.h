/*
 * Puts one roulette client and its scripted table into a known state, then lets a test push table
 * messages and inspect what came of them. Construction fills the config, builds the table,
 * installs the services and host, obtains the adapter and signs in; sit() then opens the game and
 * takes the seat. After that changeState(), offer() and move() each build an XML payload and send
 * it through push(), which reads the client through before returning. Results come from three
 * sides: the model, the event recorder and the commands the peer received.
 */
#pragma once
// One signed-in client at a scripted "roulette_europe" table: the real roulette controller on
// the casino adapter over loopback, the scripted table playing the server, the shipped layout
// read from the repository's resources. The test pushes the table's state changes, offers and
// moves, reads the model, the events it announced and the "turn" records the client sent.

#include "tests/session/test_session_fixture.h"
#include "tests/support/BVCardGameParts.h"
#include "tests/support/BVCentralizedHarness.h"
#include "tests/support/BVQuietGameView.h"
#include "core/BVEvent.h"
#include "game/adapters/BVAdapterCasino.h"
#include "game/adapters/BVAdapterCreator.h"
#include "game/adapters/BVAdapterServices.h"
#include "game/adapters/BVAGameController.h"
#include "game/framework/IBVGameHost.h"
#include "game/framework/BVMGameConvention.h"
#include "games/roulette/BVARoulette.h"
#include "games/roulette/BVMRoulette.h"
#include "games/roulette/BVMRoulettePlace.h"
#include "model/tables/BVMTable.h"
#include "platform/files/BVResourceDir.h"
#include "tests/support/BVPackPeerTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace BV::Test::Roulette {

using namespace BV::Game::Roulette;

// The balance is a plain field, so a test sets it directly; writing it announces nothing by
// itself.
class RouletteHost : public Game::IBVGameHost {
public:
    int64_t m_balance = 1000000;
    int64_t balance() const override { return m_balance; }
};

// Every model event as "name value" (the value of a number event, else the name alone).
class RouletteEvents : public Common::BVObject {
public:
    RouletteEvents() : BVObject("RouletteEvents") {}
    void listen()
    {
        // Only the names in this list are recorded; an event left out of it never shows up in
        // take().
        for (const char* name : {BVER::eTurnOfferMy, BVER::eChangeState, BVER::eStakeAddMy, BVER::eStakeAddOther,
                                 BVER::eStakesDelAll, BVER::eStakeDel, BVER::eUpdateTimerSpin, BVER::eBalanceGame,
                                 BVER::eTurnMakeSpin})
            eventSign(name, &RouletteEvents::on);
    }
    void on(const Common::BVEventPtr& e)
    {
        // The cast yields null for an event without a BVRouletteValue, which is then stored as its
        // bare name; a value of 30 is stored as the name, a space and "30".
        auto v = e->dataAs<BVRouletteValue>();
        seen.push_back(e->m_name + (v ? " " + std::to_string(v->m_value) : std::string()));
    }
    std::vector<std::string> take()
    {
        // A moved-from vector has no guaranteed content, so the clear is what makes the next
        // take() start empty and return just the later events.
        auto out = std::move(seen);
        seen.clear();
        return out;
    }
    std::vector<std::string> seen;
};

// These are user ids, not seat numbers; uidOf() maps seats to them.
inline constexpr int32_t kMe = BVPackPeer::kUser;
inline constexpr int32_t kLeft = 78;
inline constexpr int32_t kRight = 79;

struct RouletteTable : ::testing::Test {
    // `oneplay`: a one-seat table; `setup` edits the table before the client enters it.
    explicit RouletteTable(bool oneplay = false, const std::function<void(BVPackPeerTable::Config&)>& setup = {})
    {
        config.handle = "roulette_europe";
        config.gameId = 70;
        config.places = oneplay ? 1 : 4;
        config.convention = std::string("<convention places=\"4\" chcn=\"1\" chpr=\"500\" bet=\"700\" turntime=\"0\" "
                                        "roundtime=\"0\" observe=\"1\" oneplay=\"") +
                            (oneplay ? "1" : "0") + "\" hidebet=\"0\" timebet=\"30\"/>";
        // Runs after the defaults and before the table and table model are built from the config,
        // so edits to handle, room or id reach both.
        if (setup)
            setup(config);
        table = std::make_unique<BVPackPeerTable>(peer, config);
        client.m_rt.runtime().setResources(
            std::make_shared<Platform::BVResourceDir>(std::filesystem::path(BV_SOURCE_DIR) / "resources"));
        auto services = std::make_shared<Game::BVAdapterServices>();
        services->session = client.m_session;
        services->isIncludedGame = [](std::string_view) { return true; };
        services->isCasinoGame = [](std::string_view h) { return h == "roulette_europe"; };
        // The installed services hold this lambda, so it takes the game weakly and does not
        // prolong its life.
        std::weak_ptr<Game::BVAGame> g = game;
        services->createGame = [g](const std::string&) { return Game::BVAGameController::make(g.lock()); };
        // Services and host are in place before the adapter is requested and the client signs in.
        Game::BVAdapterServices::install(services);
        Game::IBVGameHost::install(host);
        tableModel = std::make_shared<Models::BVMTable>(config.handle, config.room, config.id);
        // Null when the creator returns another kind of adapter; sit() reports that as false.
        adapter = std::dynamic_pointer_cast<Game::BVAdapterCasino>(Game::BVAdapterCreator::adapter(config.handle));
        signedIn = client.signInGuest();
        // Recording starts after sign-in, so events announced during it are not in the list.
        events->create();
        events->listen();
    }
    ~RouletteTable() override
    {
        // The adapter goes first, while services and host are still installed; clearing them
        // afterwards keeps the next test from finding this fixture's objects.
        if (adapter)
            adapter->destroy(true);
        Game::BVAdapterServices::install(nullptr);
        Game::IBVGameHost::install(nullptr);
    }

    // Seated on place 1, then (`others`) two more players on places 2 and 3.
    bool sit(bool others = true)
    {
        // A failed sign-in or missing adapter surfaces here, so tests should assert the result of
        // sit().
        if (!signedIn || !adapter || !adapter->createGame(tableModel, window))
            return false;
        adapter->gameLoaded();
        // The other players join only once my seat is set, the game runs and the client has
        // settled.
        if (!pump([&] { return model() && model()->placeMy() && adapter->isGameRun(); }) || !client.settle())
            return false;
        if (others && (!table->playerAdd(kLeft, 2) || !table->playerAdd(kRight, 3)))
            return false;
        return through();
    }
    bool pump(const std::function<bool()>& pred) { return client.pump(pred, 2000); }
    bool through() { return client.readThrough(peer); }
    bool push(const std::string& suffix, const std::string& payload) { return table->push(suffix, payload) && through(); }

    std::shared_ptr<BVMRoulette> model() const { return game->model(); }
    BVMRoulettePlace* seat(int32_t pid) const { return model() ? model()->seatAt(pid) : nullptr; }
    // The seat's entries of the position, in seat order.
    std::vector<int32_t> stakes(int32_t pos) const
    {
        // Gives a copy; no model and no entry for the position both come back as an empty list.
        auto* s = model() ? model()->stakes(pos) : nullptr;
        return s ? *s : std::vector<int32_t>{};
    }

    // Any seat other than 1 or 2 maps to kRight, so only seats 1 to 3 have ids of their own.
    static int32_t uidOf(int32_t pid) { return pid == 1 ? kMe : (pid == 2 ? kLeft : kRight); }
    static std::string user(int32_t pid, const std::string& game, const std::string& extra = {})
    {
        // An empty `game` drops that element entirely, and `extra` lands inside the place after
        // it. Seat 2 gives user id 78 with place id 2.
        return "<user id=\"" + std::to_string(uidOf(pid)) + "\" places=\"" + std::to_string(pid) + "\"><place id=\"" +
               std::to_string(pid) + "\">" + (game.empty() ? "" : "<game " + game + "/>") + extra + "</place></user>";
    }
    bool changeState(const std::string& roulette, const std::string& users = {})
    {
        return push("/change_state", "<users>" + users + "</users><game><roulette " + roulette + "/></game>");
    }
    bool offer(const std::string& actions, int32_t timerspin = 30)
    {
        return push("/turn_offer", "<users>" +
                                       user(1, "bet=\"0\" win=\"0\"",
                                            "<turn actions=\"" + actions + "\" timerspin=\"" +
                                                std::to_string(timerspin) + "\" state=\"bet_start\"/>") +
                                       "</users>");
    }
    bool move(int32_t pid, const std::string& action, const std::optional<std::string>& list = std::nullopt)
    {
        // An absent list omits the stakes attribute, while an empty string sends it empty.
        return push("/turn_make",
                    user(pid, "bet=\"0\" win=\"0\"",
                         "<turn action=\"" + action + "\"" + (list ? " stakes=\"" + *list + "\"" : std::string()) + "/>"));
    }
    std::vector<std::string> turns() const
    {
        std::vector<std::string> out;
        const std::string path = "/" + config.handle + "/" + std::to_string(config.room) + "/" + std::to_string(config.id);
        for (const auto& c : peer.commands(path + "/turn_make")) {
            // With the tag at 5 and its closing "/>" at 20, 20 + 2 - 5 = 17 characters are kept,
            // closing included. A command without either mark is returned whole, so a failed
            // comparison shows its text.
            auto at = c.text.find("<turn");
            auto end = at == std::string::npos ? at : c.text.find("/>", at);
            out.push_back(at == std::string::npos || end == std::string::npos ? c.text
                                                                             : c.text.substr(at, end + 2 - at));
        }
        return out;
    }

    BVPackPeerTable::Config config;
    BVPackPeer peer;
    // Declared after the peer it points to, so it is destroyed before it; the scope below in turn
    // needs this client's runtime.
    BVSessionClient client{&peer};
    Common::BVRuntime::Scope scope{client.m_rt.runtime()};
    std::unique_ptr<BVPackPeerTable> table;
    std::shared_ptr<BVARoulette> game = std::make_shared<BVARoulette>();
    std::shared_ptr<BVStubGameWindow<BVQuietGameView>> window = std::make_shared<BVStubGameWindow<BVQuietGameView>>();
    std::shared_ptr<RouletteHost> host = std::make_shared<RouletteHost>();
    std::shared_ptr<RouletteEvents> events = std::make_shared<RouletteEvents>();
    Models::BVMTablePtr tableModel;
    std::shared_ptr<Game::BVAdapterCasino> adapter;
    bool signedIn = false;
};

} // namespace BV::Test::Roulette
