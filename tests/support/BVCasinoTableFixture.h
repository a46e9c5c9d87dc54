#pragma once
// One signed-in client at a scripted casino table: the real controller `Controller` on the casino
// adapter over loopback, the scripted table playing the server, `Host` giving the balance and
// `Events` recording what the model announced. A table's own fixture fills `config` and then
// calls `open`; the members and the seating are the same for every casino table.

#include "tests/session/test_session_fixture.h"
#include "tests/support/BVCardGameParts.h"
#include "tests/support/BVCentralizedHarness.h"
#include "tests/support/BVPackPeerTable.h"
#include "tests/support/BVQuietGameView.h"
#include "game/adapters/BVAdapterCasino.h"
#include "game/adapters/BVAdapterCreator.h"
#include "game/adapters/BVAdapterServices.h"
#include "game/adapters/BVAGameController.h"
#include "game/framework/IBVGameHost.h"
#include "model/tables/BVMTable.h"
#include "platform/files/BVResourceDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace BV::Test::Casino {

inline constexpr int32_t kMe = BVPackPeer::kUser;
inline constexpr int32_t kLeft = 78;
inline constexpr int32_t kRight = 79;

template <class Controller, class Host, class Events>
struct BVCasinoTableFixture : ::testing::Test {
    ~BVCasinoTableFixture() override
    {
        if (adapter)
            adapter->destroy(true);
        BV::Game::BVAdapterServices::install(nullptr);
        BV::Game::IBVGameHost::install(nullptr);
    }

    // Seated on place 1, then (`others`) two more players on places 2 and 3.
    bool sit(bool others = true)
    {
        if (!signedIn || !adapter || !adapter->createGame(tableModel, window))
            return false;
        adapter->gameLoaded();
        if (!pump([&] { return model() && model()->placeMy() && adapter->isGameRun(); }) || !client.settle())
            return false;
        if (others && (!table->playerAdd(kLeft, 2) || !table->playerAdd(kRight, 3)))
            return false;
        return through();
    }
    bool pump(const std::function<bool()>& pred) { return client.pump(pred, 2000); }
    bool through() { return client.readThrough(peer); }
    bool push(const std::string& suffix, const std::string& payload) { return table->push(suffix, payload) && through(); }

    auto model() const { return game->model(); }
    auto seat(int32_t pid) const { return model() ? model()->seatAt(pid) : nullptr; }
    static int32_t uidOf(int32_t pid) { return pid == 1 ? kMe : (pid == 2 ? kLeft : kRight); }

    BVPackPeerTable::Config config;
    BVPackPeer peer;
    BVSessionClient client{&peer};
    Common::BVRuntime::Scope scope{client.m_rt.runtime()};
    std::unique_ptr<BVPackPeerTable> table;
    std::shared_ptr<Controller> game = std::make_shared<Controller>();
    std::shared_ptr<BVStubGameWindow<BVQuietGameView>> window = std::make_shared<BVStubGameWindow<BVQuietGameView>>();
    std::shared_ptr<Host> host = std::make_shared<Host>();
    std::shared_ptr<Events> events = std::make_shared<Events>();
    Models::BVMTablePtr tableModel;
    std::shared_ptr<BV::Game::BVAdapterCasino> adapter;
    bool signedIn = false;

protected:
    // Opens the scripted table `config` names and signs in; `shippedResources` reads the
    // repository's resources first (a table whose layout is a shipped file).
    void open(bool shippedResources = false)
    {
        table = std::make_unique<BVPackPeerTable>(peer, config);
        if (shippedResources)
            client.m_rt.runtime().setResources(
                std::make_shared<Platform::BVResourceDir>(std::filesystem::path(BV_SOURCE_DIR) / "resources"));
        auto services = std::make_shared<BV::Game::BVAdapterServices>();
        services->session = client.m_session;
        services->isIncludedGame = [](std::string_view) { return true; };
        services->isCasinoGame = [h = config.handle](std::string_view handle) { return handle == h; };
        std::weak_ptr<BV::Game::BVAGame> g = game;
        services->createGame = [g](const std::string&) { return BV::Game::BVAGameController::make(g.lock()); };
        BV::Game::BVAdapterServices::install(services);
        BV::Game::IBVGameHost::install(host);
        tableModel = std::make_shared<Models::BVMTable>(config.handle, config.room, config.id);
        adapter = std::dynamic_pointer_cast<BV::Game::BVAdapterCasino>(BV::Game::BVAdapterCreator::adapter(config.handle));
        signedIn = client.signInGuest();
        events->create();
        events->listen();
    }
};

} // namespace BV::Test::Casino
