#pragma once
// The script machine over the local service on loopback: the service's table and its script
// node, the session signed in by the test, and the machine opened by its table in a game window
// under the navigation bar, its bus heard.
#include "tests/service/BVServiceSlots.h"
#include "tests/session/test_session_fixture.h"
#include "tests/game/slots/kit/BVSlotKitFixture.h"
#include "tests/support/BVPackPeerTableJoin.h"
#include "tests/support/BVPeerNet.h"
#include "tests/support/BVQuietGameWindow.h"

#include "game/adapters/BVAdapterCore.h"
#include "game/adapters/BVAdapterCreator.h"
#include "game/adapters/BVAdapterServices.h"
#include "game/adapters/BVAGameController.h"
#include "game/framework/IBVGameHost.h"
#include "game/slots/kit/BVASlotTemplate.h"
#include "game/slots/kit/BVES.h"
#include "game/slots/kit/BVVSlotTemplate.h"
#include "game/slots/script/BVWSlot.h"
#include "model/tables/BVMTable.h"
#include "platform/files/BVResourceDir.h"
#include "platform/scene/BVScene.h"
#include "ui/bars/BVVNavBars.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <thread>

namespace BV::Test::SlotBonus {

// The game window: the script machine's view under its game place.
class ScriptWindow : public BVQuietGameWindow {
public:
    ScriptWindow(Platform::BVScene& scene, std::string name) : m_name(std::move(name))
    {
        auto window = scene.root()->addChild("Window");
        window->addChild("NavBar")->addComponent<Views::BVVNavBarLobby>();
        place = window->addChild("GamePlace");
        place->transform().setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        place->transform().setSizeDelta({0.0f, 0.0f});
    }
    std::string windowName() const override { return m_name; }
    Game::IBVVGamePtr LoadGameView() override
    {
        auto t = Game::Slots::BVVSlotTemplate::registerTemplate("BVVSlotTemplateScript",
                                                               Game::Slots::BVWSlot::registerTemplate());
        viewNode = t->build();
        place->addChild(viewNode);
        view = viewNode->component<Game::Slots::BVVSlotTemplate>();
        return view;
    }
    void destroyGameView() override
    {
        if (viewNode)
            viewNode->destroy();
        viewNode = nullptr;
        view = nullptr;
    }

    Platform::BVNodePtr place, viewNode;
    std::shared_ptr<Game::Slots::BVVSlotTemplate> view;

private:
    std::string m_name;
};

struct RoadHost : Game::IBVGameHost {
    std::weak_ptr<Modules::BVSession> session;
    int32_t userId() const override { return BVPackPeer::kUser; }
    int64_t balance() const override
    {
        auto s = session.lock();
        return s ? s->balance() : 0;
    }
};

// No line pays, no scatter: a loss.
constexpr const char* kLoss = "3,4,5,6,7,8,9,1,2,6,4,5,6,7,8";

struct SlotRoadFixture : ::testing::Test {
    BVPackPeer peer;
    std::unique_ptr<BVPeer> node = BVPeerNet::tlsPeer();
    BVPackPeerTableJoin joins{peer};
    std::unique_ptr<BVServiceSlots> service;
    BVSessionClient client{&peer};
    Common::BVRuntime::Scope scope{client.m_rt.runtime()};
    Platform::BVScene scene;
    std::shared_ptr<Game::Slots::BVASlotTemplate> game = std::make_shared<Game::Slots::BVASlotTemplate>();
    std::shared_ptr<ScriptWindow> window;
    std::shared_ptr<RoadHost> host = std::make_shared<RoadHost>();
    std::shared_ptr<SlotKit::Listener> heard;
    std::string handle;
    Models::BVMTablePtr tableModel;
    std::shared_ptr<Game::BVAdapterCore> adapter;

    SlotRoadFixture(std::string machine, const std::string& windowName)
        : window(std::make_shared<ScriptWindow>(scene, windowName)), handle(std::move(machine)),
          tableModel(std::make_shared<Models::BVMTable>(handle, 1, 1))
    {
    }
    ~SlotRoadFixture() override
    {
        if (adapter)
            adapter->destroy(true);
        Game::BVAdapterServices::install(nullptr);
        Game::IBVGameHost::install(nullptr);
    }

    // The machine's table served under `config` (its balance and model filled in here), the
    // locator naming the script node, the game services and host installed, the table's adapter
    // made and `events` heard on the bus; nobody signed in yet.
    void serve(BVServiceSlots::Config config, std::initializer_list<const char*> events)
    {
        config.balance = std::make_shared<std::atomic<int64_t>>(BVPackPeer::kBalance);
        config.model = BVServiceSlots::modelText(BV_SOURCE_DIR, handle);
        service = std::make_unique<BVServiceSlots>(peer, joins, handle, *node, config);
        joins.admit(service->path());
        std::string body = peer.locatorOk();
        const std::string from = "nodejs=\"", self = "127.0.0.1:" + std::to_string(peer.peer().port());
        if (auto at = body.find(from + self); at != std::string::npos)
            body.replace(at, from.size() + self.size(), from + "127.0.0.1:" + std::to_string(node->port()));
        peer.locatorBody(body);
        scene.setSize(720.0f, 1280.0f);
        client.m_rt.runtime().setResources(
            std::make_shared<Platform::BVResourceDir>(std::filesystem::path(BV_SOURCE_DIR) / "resources"));
        Game::Slots::BVWSlot::autoplayFlag() = false;
        auto services = std::make_shared<Game::BVAdapterServices>();
        services->session = client.m_session;
        services->isIncludedGame = [](std::string_view) { return true; };
        services->isSlotGame = [](std::string_view h) { return h.substr(0, 6) == "slots_"; };
        std::weak_ptr<Game::BVAGame> g = game;
        services->createGame = [g](const std::string&) { return Game::BVAGameController::make(g.lock()); };
        Game::BVAdapterServices::install(services);
        host->session = client.m_session;
        Game::IBVGameHost::install(host);
        adapter = Game::BVAdapterCreator::adapter(handle);
        heard = scene.root()->addChild("Heard")->addComponent<SlotKit::Listener>();
        heard->scene = &scene;
        for (const char* e : events)
            heard->hear(e);
    }

    // Signed in at the table with the machine's script started (`serve` hearing its end); false,
    // with the failure reported, when any of it did not come.
    bool seat()
    {
        if (!client.signInGuest() || !adapter || !adapter->createGame(tableModel, window)) {
            ADD_FAILURE() << "no seat at the table";
            return false;
        }
        if (!pump([&] { return heard->count(Game::Slots::BVES::eScriptInitEnd) == 1; })) {
            ADD_FAILURE() << "the script never started; violations: " << service->violations().size();
            return false;
        }
        return machine() != nullptr;
    }

    // Steps of 20 ms of the client's clock (a short real wait for the sockets in each).
    bool pump(const std::function<bool()>& pred, int steps = 3000)
    {
        for (int i = 0; i < steps; ++i) {
            if (pred())
                return true;
            step();
        }
        return pred();
    }
    void step()
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        client.step();
        scene.frame();
    }
    std::shared_ptr<Game::Slots::BVWSlot> machine() const
    {
        return window->view ? std::dynamic_pointer_cast<Game::Slots::BVWSlot>(window->view->m_slot) : nullptr;
    }
};

} // namespace BV::Test::SlotBonus
