#pragma once
// One signed-in client at the local service's match-3 table: the real controller on the slot
// adapter over loopback, the service's table playing the game server and its script server on
// the game node's TLS host (the locator names it). A small stand-in for the window takes the
// controller's events, lays the dealt board on an engine model with the unscrambled colours,
// plays legal moves and reports them as the window does. Every test fails on any break the
// script server or the table counted. Everything runs on the test's thread under the client's
// runtime.

#include "core/BVObject.h"
#include "game/adapters/BVAdapterCreator.h"
#include "game/adapters/BVAdapterServices.h"
#include "game/adapters/BVAdapterSlot.h"
#include "game/adapters/BVAGameController.h"
#include "game/framework/IBVGameHost.h"
#include "games/match3/controller/BVAMatch3.h"
#include "game/match3/engine/BVMMatch3Model.h"
#include "game/match3/exchange/BVEM.h"
#include "game/match3/exchange/MState.h"
#include "model/tables/BVMTable.h"
#include "tests/service/BVServiceMatch3.h"
#include "tests/session/test_session_fixture.h"
#include "tests/support/BVCentralizedHarness.h"
#include "tests/support/BVPackPeerNode.h"
#include "tests/support/BVQuietGameView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace BV::Test::Match3 {

using namespace BV::Game::Match3;

// What the window does with the controller's events, reduced to the model and a record.
class WindowStandIn : public Common::BVObject {
public:
    WindowStandIn() : BVObject("Match3WindowStandIn") {}

    void listen(BVAMatch3* controller, int32_t steps);
    void stop();
    // "name" or "name text" for every event heard, in order.
    std::vector<std::string> heard;
    bool has(const std::string& line) const;
    size_t count(const std::string& prefix) const;

    BVAMatch3* m_controller = nullptr;
    BVMMatch3Model m_model;
    Common::BVDataPtr m_lastInfo;
    Common::BVDataPtr m_replaceInfo;
    int32_t m_boards = 0;

private:
    void onEvent(const Common::BVEventPtr& e);
};

class Match3Table : public ::testing::Test {
public:
    explicit Match3Table(const std::string& handle = "slots_m3goldbag");
    ~Match3Table() override;

    // Seated, the window created (the init sent) and the game loaded (the first offer asked).
    bool sit(bool loaded = true);
    bool loaded();
    // The client drops the table without leaving it and sits down again with a new controller.
    bool comeBack();
    bool pump(const std::function<bool()>& pred) { return client.pump(pred, 3000); }
    bool heard(const std::string& line)
    {
        return pump([&] { return window->has(line); });
    }
    void send(const char* name, Common::BVObjectPtr data = nullptr);
    // Start (doubled with the super game) up to the dealt board.
    bool start();
    // Plays one legal move and reports it as the window does.
    bool move();
    // The window's finish after the last move: its score (0 below the point-win threshold).
    bool finish();
    // Fails the test on any break either server counted.
    void expectClean();
    std::string log() { return client.log(); }
    std::vector<BVPackPeerMatch3::Request> requests(const std::string& act) const
    {
        return service->script().requests(act);
    }
    std::vector<std::string> turns() const;

    std::string m_handle;
    std::string m_language = "en";
    BVPackPeer peer;
    BVPackPeerNode node;
    BVSessionClient client{&peer};
    Common::BVRuntime::Scope scope{client.m_rt.runtime()};
    std::shared_ptr<std::atomic<int64_t>> balance = std::make_shared<std::atomic<int64_t>>(BVPackPeer::kBalance);
    std::unique_ptr<BVServiceMatch3> service;
    std::shared_ptr<BVAMatch3> game = std::make_shared<BVAMatch3>();
    std::shared_ptr<BVStubGameWindow<BVQuietGameView>> stubWindow = std::make_shared<BVStubGameWindow<BVQuietGameView>>();
    std::shared_ptr<WindowStandIn> window = std::make_shared<WindowStandIn>();
    Models::BVMTablePtr tableModel;
    std::shared_ptr<Game::BVAdapterSlot> adapter;
    bool signedIn = false;
};

} // namespace BV::Test::Match3
