// The room in the window against the local game service: once the client of an edition is walked
// into the first room of its lobby, the mouse presses Create, and the game screen opens on the
// create-table screen of a new table (its settings chosen first), not on a table that has its
// settings already and asks whether to play its next game.

#include "tests/support/BVTempDir.h"
#include "tests/window/BVChildProcess.h"
#include "tests/window/BVWindowFind.h"
#include "tests/window/BVWindowFixture.h"
#include "tests/window/BVWindowMouse.h"

#include "app/BVApplicationLobbyRoad.h"
#include "game/views/BVVGameVote.h"
#include "host/BVHost.h"
#include "host/BVScreenShots.h"
#include "ui/modals/BVVModalManager.h"
#include "ui/navigation/BVNavigatorBase.h"
#include "ui/navigation/BVVLayout.h"
#include "ui/navigation/BVVSceneBase.h"

#include <memory>
#include <string>

#if defined(BV_SERVICE_BIN)

namespace BV::Test {
namespace {

bool settled()
{
    auto* nav = Views::BVNavigatorBase::navigator();
    auto* screen = nav ? nav->LastSceneInStack() : nullptr;
    return screen && nav->noAnimPlaying() && !nav->touchBlocked() && !(screen->layout() && screen->layout()->isWait());
}

class CreateDriver {
public:
    std::string failure;
    bool pressed = false;
    bool createScreen = false; // the create-table screen came
    bool asked = false;        // a table asked whether to play its next game

    void frame(Platform::BVScene& scene, Platform::BVWindow* window, Host::BVHost& host)
    {
        if (!window) {
            failure = "no window";
            host.requestStop();
            return;
        }
        mouse.scene = &scene;
        mouse.window = window;
        if (!m_road)
            m_road = std::make_unique<Modules::BVApplicationLobbyRoad>(scene, Modules::BVApplicationLobbyRoad::Goal::room);
        if (++m_frames > kMostFrames) {
            failure = pressed ? "neither the create screen nor a table's question came" : "the room was not reached";
            host.requestStop();
            return;
        }
        if (!pressed) {
            if (!m_road->arrived()) {
                m_road->step();
                return;
            }
            if (!settled() || ++m_inRoom < 60)
                return;
            pressed = mouse.click(findNamed(scene.root(), "CreateButton"));
            if (!pressed) {
                failure = "the room's Create cannot be pressed";
                host.requestStop();
            }
            return;
        }
        auto manager = Views::BVVModalManager::manager();
        if (manager && manager->isModal(Game::BVVGameVoteBegin::ClassName)) {
            asked = true;
            host.requestStop();
            return;
        }
        auto place = findNamed(scene.root(), "ConventionPlace");
        if (Host::BVScreenShots::topScreen() == "BVSGame" && place && !place->children().empty() && settled() &&
            ++m_onCreate > 30) {
            createScreen = true;
            host.requestStop();
        }
    }

private:
    static constexpr int32_t kMostFrames = 60 * 120;

    Mouse mouse;
    std::unique_ptr<Modules::BVApplicationLobbyRoad> m_road;
    int32_t m_frames = 0;
    int32_t m_inRoom = 0;
    int32_t m_onCreate = 0;
};

// The host's window run of `edition` against the service, driven by `frame`.
template <class Driver>
void runWindow(Driver& d, const std::string& edition = "durak")
{
    BVTempDir data, keys;
    auto service = Child::start({BV_SERVICE_BIN, "--port", "0", "--data", data.path().string(), "--ping", "30"}, false);
    ASSERT_TRUE(service.waitFor("listening ", 30)) << service.text;
    Host::BVHostOptions o;
    o.edition = edition;
    o.dataFolder = data.path();
    o.keyFolder = keys.path();
    o.resources = std::string(BV_SOURCE_DIR) + "/resources";
    o.trust = data.path().string() + ".ca.pem";
    o.window = true;
    o.seconds = 200; // a guard only: the driver ends the run
    Host::BVHost* running = nullptr;
    o.onFrame = [&d, &running](Platform::BVScene& scene, Platform::BVWindow* window) {
        d.frame(scene, window, *running);
    };
    Host::BVHost host(o);
    running = &host;
    host.run();
    service.stop();
}

// An edition, by the first room of its lobby.
class RoomWindow : public testing::TestWithParam<const char*> {};

TEST_P(RoomWindow, CreateOpensTheCreateScreenOfANewTable)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    CreateDriver d;
    runWindow(d, GetParam());
    ASSERT_TRUE(d.pressed) << d.failure;
    EXPECT_FALSE(d.asked) << "Create sat the user at a table that asks whether to play its next game";
    EXPECT_TRUE(d.createScreen) << d.failure;
}

INSTANTIATE_TEST_SUITE_P(Editions, RoomWindow,
                         testing::Values("durak", "tysacha", "pref", "joker", "debertz", "devatka", "domino", "shashki",
                                         "shahmati", "nardi"));

} // namespace
} // namespace BV::Test

#endif
