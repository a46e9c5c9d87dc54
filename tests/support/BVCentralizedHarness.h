#pragma once
// One signed-in client at a scripted table of a centralized (server-ruled) game: the real
// controller, the standard adapter over loopback, the scripted table playing the server, and
// the game window the test gives. Everything runs on the test's thread under the client's
// runtime. The game's fixture adds its recording views and its commands.

#include "tests/support/BVQuietGameWindow.h"
#include "tests/session/test_session_fixture.h"
#include "game/adapters/BVAdapterCreator.h"
#include "game/adapters/BVAdapterServices.h"
#include "game/adapters/BVAdapterStandard.h"
#include "game/adapters/BVAGameController.h"
#include "game/framework/BVMGameRoundResult.h"
#include "game/framework/IBVVGame.h"
#include "model/tables/BVMTable.h"
#include "tests/support/BVPackPeerTable.h"

#include <gtest/gtest.h>

#include "tests/support/BVQuietGameView.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace BV::Test {

// A game window that hands out the game's recording view and does nothing else.
template <class View>
class BVStubGameWindow : public BVQuietGameWindow {
public:
    std::shared_ptr<View> view = std::make_shared<View>();
    std::string windowName() const override { return "BVVGameWindow(1)"; }
    Game::IBVVGamePtr LoadGameView() override { return view; }
    void destroyGameView() override {}
};

template <class Controller, class Window>
struct BVCentralizedHarness : ::testing::Test {
    explicit BVCentralizedHarness(BVPackPeerTable::Config config) : m_config(config)
    {
        table = std::make_unique<BVPackPeerTable>(peer, config);
        game = std::make_shared<Controller>();
        auto services = std::make_shared<Game::BVAdapterServices>();
        services->session = client.m_session;
        services->isIncludedGame = [](std::string_view) { return true; };
        std::weak_ptr<Game::BVAGame> g = game;
        services->createGame = [g](const std::string&) { return Game::BVAGameController::make(g.lock()); };
        Game::BVAdapterServices::install(services);
        tableModel = std::make_shared<Models::BVMTable>(config.handle, config.room, config.id);
        adapter = std::dynamic_pointer_cast<Game::BVAdapterStandard>(Game::BVAdapterCreator::adapter(config.handle));
        signedIn = client.signInGuest();
    }
    ~BVCentralizedHarness() override
    {
        if (adapter)
            adapter->destroy(true);
        Game::BVAdapterServices::install(nullptr);
    }

    // Seated at the table, the game begun.
    bool begin()
    {
        if (!signedIn || !adapter || !adapter->createGame(tableModel, window))
            return false;
        adapter->gameLoaded();
        if (!pump([&] { return state("state_adapter_game_ready"); }) || !client.settle())
            return false;
        table->gameOffer();
        if (!pump([&] { return state("state_adapter_game_offer"); }))
            return false;
        adapter->gameAccept();
        if (!client.settle())
            return false;
        table->gameBegin();
        return pump([&] { return state("state_adapter_game_run"); });
    }
    // Enters a table whose context says the game runs (a returning player).
    bool enter()
    {
        if (!signedIn || !adapter || !adapter->createGame(tableModel, window))
            return false;
        adapter->gameLoaded();
        return pump([&] {
                   auto m = game->m_model;
                   return m && m->placeCount() == m_config.places && state("state_adapter_game_run");
               }) &&
               client.settle();
    }
    bool pump(const std::function<bool()>& pred) { return client.pump(pred, 2000); }
    bool state(const char* name) const
    {
        return adapter && adapter->adapterMachine() && adapter->adapterMachine()->findState(name);
    }
    // Every command pushed so far has been handled.
    bool through() { return client.readThrough(peer); }
    std::vector<std::string> turns() const
    {
        std::vector<std::string> out;
        for (const auto& c : peer.commands(table->path() + "/turn_make"))
            out.push_back(c.text);
        return out;
    }
    // The "turn" element of the last record sent, as written.
    std::string lastTurn() const
    {
        auto list = turns();
        if (list.empty())
            return {};
        const auto& t = list.back();
        auto at = t.find("<turn");
        auto end = at == std::string::npos ? at : t.find("/>", at);
        return at == std::string::npos || end == std::string::npos ? t : t.substr(at, end + 2 - at);
    }
    // Waits until the client has sent `count` records.
    bool sent(size_t count)
    {
        return pump([&] { return turns().size() >= count; });
    }

    BVPackPeerTable::Config m_config;
    BVPackPeer peer;
    BVSessionClient client{&peer};
    Common::BVRuntime::Scope scope{client.m_rt.runtime()};
    std::unique_ptr<BVPackPeerTable> table;
    std::shared_ptr<Controller> game;
    std::shared_ptr<Window> window = std::make_shared<Window>();
    Models::BVMTablePtr tableModel;
    std::shared_ptr<Game::BVAdapterStandard> adapter;
    bool signedIn = false;
};

} // namespace BV::Test
