#pragma once
// The Yahtzee table on screen against the scripted game node over loopback: a signed-in client
// seated by the main server's scripted table, the real controller with the table view built by
// a window into a scene of its own, and the node's script playing the other seats. The manual
// clock steps the session, the bus and the scene's frames together.

#include "game/adapters/BVAGameController.h"
#include "game/adapters/BVAdapterExternal.h"
#include "game/adapters/BVAdapterServices.h"
#include "games/yahtzee/BVAYahtzee.h"
#include "games/yahtzee/BVMYahtzee.h"
#include "games/yahtzee/views/BVVYahtzee.h"
#include "games/yahtzee/views/BVVYahtzeeAnimator.h"
#include "games/yahtzee/views/BVVYahtzeeBoxMy.h"
#include "games/yahtzee/views/BVVYahtzeeBoxOther.h"
#include "games/yahtzee/views/BVVYahtzeeCombination.h"
#include "games/yahtzee/views/BVVYahtzeeScoreTable.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVScene.h"
#include "platform/scene/BVSceneProbe.h"
#include "tests/support/BVQuietGameWindow.h"
#include "tests/game/adapters/BVAdapterFixture.h"
#include "tests/support/BVPackPeerNode.h"
#include "tests/support/BVPackPeerYahtzee.h"
#include "tests/support/BVPeerNet.h"
#include "tests/support/BVRecordingSounds.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace BV::Test::Yahtzee {

using namespace BV::Game::Yahtzee;

// Builds the Yahtzee table view under the scene's root, as the game window does.
class YahtzeeTestWindow : public BVQuietGameWindow {
public:
    explicit YahtzeeTestWindow(Platform::BVNodePtr place) : m_place(std::move(place)) {}
    std::string windowName() const override { return "YahtzeeTestWindow"; }
    Game::IBVVGamePtr LoadGameView() override
    {
        auto n = BVVYahtzee::registerTemplate()->build();
        m_place->addChild(n);
        view = n->component<BVVYahtzee>();
        return view;
    }
    void destroyGameView() override {}
    void goToBetterTable(const Game::BVDataPtr&) override {}

    Platform::BVNodePtr m_place;
    std::shared_ptr<BVVYahtzee> view;
};

inline BVPackPeerTable::Config yahtzeeTable(int32_t seats, int32_t mine)
{
    BVPackPeerTable::Config c;
    c.handle = "yahtzee";
    c.room = 1;
    c.id = 1;
    c.places = seats;
    c.gameId = 2;
    c.convention = "<convention bet=\"100\" private=\"0\" places=\"" + std::to_string(seats) + "\" double=\"1\"/>";
    for (int32_t id = 1, other = 0; id <= seats; ++id)
        if (id != mine)
            c.players[1002 + other++] = id;
    if (mine == 0) // every seat taken: the client comes to watch
        c.intention = 2;
    return c;
}

inline bool active(const Platform::BVComponent* c)
{
    return c && c->node() && c->node()->activeInHierarchy();
}
inline bool active(const Platform::BVNodePtr& n)
{
    return n && n->activeInHierarchy();
}

// Made before the fixture's sign-in, which needs the node's address.
struct YahtzeeNodeHolder {
    BVPackPeerNode m_nodePeer;
};

class YahtzeeTableTest : public YahtzeeNodeHolder, public AdapterTest {
protected:
    YahtzeeTableTest(int32_t seats, int32_t mine, int32_t rounds = 1)
        : AdapterTest(yahtzeeTable(seats, mine), false,
                      [this](BVPackPeer& peer) {
                          std::string body = peer.locatorOk();
                          const std::string from = "nodejs=\"", self = "127.0.0.1:" + std::to_string(peer.peer().port());
                          body.replace(body.find(from + self), from.size() + self.size(), from + m_nodePeer.host());
                          peer.locatorBody(body);
                      }),
          m_seats(seats), m_mine(mine)
    {
        auto services = Game::BVAdapterServices::current();
        services->nodeNetwork = BVPeerNet::service();
        std::weak_ptr<Game::BVAGame> g = m_yahtzee;
        services->createGame = [g](const std::string&) { return Game::BVAGameController::make(g.lock()); };
        m_core->destroy(true);
        m_core = std::make_shared<Game::BVAdapterExternal>("yahtzee");
        m_nodePeer.respond("/start", [](const BVPackPeerNode::Command&) { return std::string(); });
        BVPackPeerYahtzee::Config script;
        script.table = m_table->path();
        script.seats = seats;
        script.mine = mine;
        script.user = BVPackPeer::kUser;
        for (int32_t i = 0; i < seats - 1; ++i)
            script.others.push_back(1002 + i);
        script.rounds = rounds;
        m_script = std::make_unique<BVPackPeerYahtzee>(m_nodePeer, script);
        m_scene.setSize(1280.0f, 800.0f);
        m_scene.setTargetFrameRate(20);
        m_window = std::make_shared<YahtzeeTestWindow>(m_scene.root());
        m_sounds = std::make_unique<BVRecordingSounds::Installed>();
    }

    // One step of the client's clock, with a frame of the scene.
    void step(int64_t ms = 20)
    {
        m_client.step(ms);
        Common::BVRuntime::Scope scope(m_client.m_rt.runtime());
        m_scene.frame();
    }
    bool until(const std::function<bool()>& pred, int maxSteps = 2000)
    {
        for (int i = 0; i < maxSteps; ++i) {
            if (pred())
                return true;
            // Network results arrive on the io thread, as the session client's pump lets them.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            step();
        }
        return pred();
    }
    void run(int64_t ms)
    {
        for (int64_t t = 0; t < ms; t += 20)
            step();
    }
    // Seated, the game begun on both servers and the node's first offer in.
    bool playing()
    {
        // The table view tells the adapter it is loaded once the scene has started it.
        if (!m_core->createGame(m_model, m_window))
            return false;
        if (!until([&] { return m_yahtzee->yahtzee() && (m_mine == 0 || m_yahtzee->yahtzee()->placeMy()); }) ||
            !settle())
            return false;
        if (!m_table->gameOffer() || !readThrough())
            return false;
        m_core->gameAccept();
        if (!settle() || !m_table->gameBegin() || !readThrough())
            return false;
        return m_table->push("/round_begin", "<users/><game state=\"round_run\"><external log_id=\"7\"/></game>") &&
               until([&] { return !m_nodePeer.commands("/game_join").empty(); });
    }
    BVVYahtzee& view() { return *m_window->view; }
    BVVYahtzeeBoxMy& boxMy() { return *view().findFirst<BVVYahtzeeBoxMy>(); }
    std::shared_ptr<BVVYahtzeeBoxOther> box(const std::string& name) { return view().find<BVVYahtzeeBoxOther>(name); }
    std::shared_ptr<BVVYahtzeeCombination> row(const std::string& category)
    {
        for (auto& r : view().findAll<BVVYahtzeeCombination>(true))
            if (r->m_category == category)
                return r;
        return nullptr;
    }
    Place::BVYahtzeeSeat* seat(int32_t id) const
    {
        return dynamic_cast<Place::BVYahtzeeSeat*>(m_yahtzee->yahtzee()->placeById(id).get());
    }
    // My turn is offered with these actions.
    bool offered(const std::string& actions)
    {
        return until([&] { return seat(m_mine) && seat(m_mine)->m_actions == actions; });
    }
    std::vector<BVPackPeerNode::Command> turns() const { return m_nodePeer.commands("/turn_make"); }

    int32_t m_seats = 2;
    int32_t m_mine = 1;
    Platform::BVScene m_scene;
    std::shared_ptr<YahtzeeTestWindow> m_window;
    std::shared_ptr<BVAYahtzee> m_yahtzee = std::make_shared<BVAYahtzee>();
    std::unique_ptr<BVPackPeerYahtzee> m_script;
    std::unique_ptr<BVRecordingSounds::Installed> m_sounds;
};

} // namespace BV::Test::Yahtzee
