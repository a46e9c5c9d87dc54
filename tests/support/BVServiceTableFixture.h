#pragma once
// One real client against a table of the local game service over loopback: `Service` plays the
// table "/HANDLE/1/1" and answers every record as the server would; the test's game controller
// and window stand in for the views. The client signs in as a guest; the table admits it.
#include "tests/session/test_session_fixture.h"
#include "tests/support/BVPackPeerTableJoin.h"
#include "tests/support/BVPeerPinger.h"

#include "game/adapters/BVAdapterCreator.h"
#include "game/adapters/BVAdapterServices.h"
#include "game/adapters/BVAdapterStandard.h"
#include "game/adapters/BVAGameController.h"
#include "model/tables/BVMTable.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace BV::Test {

template <class Service, class GameT, class Window>
struct BVServiceTableFixture : ::testing::Test {
    BVPackPeer peer;
    // The server's pings: a whole game outlasts the session's two minutes without one.
    BVPeerPinger pinger{peer};
    BVSessionClient client{&peer};
    Common::BVRuntime::Scope scope{client.m_rt.runtime()};
    BVPackPeerTableJoin joins{peer};
    Service service{peer, joins};
    std::shared_ptr<GameT> game = std::make_shared<GameT>();
    std::shared_ptr<Window> window = std::make_shared<Window>();
    Models::BVMTablePtr tableModel;
    std::shared_ptr<Game::BVAdapterStandard> adapter;
    bool signedIn = false;

    explicit BVServiceTableFixture(const std::string& handle)
        : tableModel(std::make_shared<Models::BVMTable>(handle, 1, 1))
    {
        auto services = std::make_shared<Game::BVAdapterServices>();
        services->session = client.m_session;
        services->isIncludedGame = [](std::string_view) { return true; };
        std::weak_ptr<Game::BVAGame> g = game;
        services->createGame = [g](const std::string&) { return Game::BVAGameController::make(g.lock()); };
        Game::BVAdapterServices::install(services);
        adapter = std::dynamic_pointer_cast<Game::BVAdapterStandard>(Game::BVAdapterCreator::adapter(handle));
        signedIn = client.signInGuest();
        joins.admit("/" + handle + "/1/1");
    }
    ~BVServiceTableFixture() override
    {
        // A record the client sent last may reach the peer after the test: the service answers
        // none once its game is being torn down.
        if constexpr (requires { service.stop(); })
            service.stop();
        if (adapter)
            adapter->destroy(true);
        Game::BVAdapterServices::install(nullptr);
    }
    bool pump(const std::function<bool()>& pred) { return client.pump(pred, 3000); }
    // The windows the stand-in view was asked to open, in order.
    std::vector<std::string>& windows() { return window->view->calls; }
};

} // namespace BV::Test
