#pragma once
// A window test's walk over the lobby's screens by mouse, against the local game service: signs in
// by the lobby road, then hands each settled look at the top screen to the test's own steps, with
// a guard that names the step it stopped at.

#include "tests/support/BVTempDir.h"
#include "tests/window/BVChildProcess.h"
#include "tests/window/BVWindowFind.h"
#include "tests/window/BVWindowFixture.h"
#include "tests/window/BVWindowMouse.h"

#include "app/BVApplicationLobbyRoad.h"
#include "host/BVHost.h"
#include "host/BVScreenShots.h"
#include "ui/navigation/BVNavigatorBase.h"
#include "ui/navigation/BVVLayout.h"
#include "ui/navigation/BVVSceneBase.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#if defined(BV_SERVICE_BIN)

namespace BV::Test {

class LobbyWalk {
public:
    std::string failure;

    virtual ~LobbyWalk() = default;

    void frame(Platform::BVScene& scene, Platform::BVWindow* window, Host::BVHost& host)
    {
        mouse.scene = &scene;
        mouse.window = window;
        if (!window || ++m_frames > 60 * 150) {
            failure = window ? "did not finish at step " + std::to_string(m_step) + " on " + top() : "no window";
            host.requestStop();
            return;
        }
        if (!m_road)
            m_road = std::make_unique<Modules::BVApplicationLobbyRoad>(scene, Modules::BVApplicationLobbyRoad::Goal::signIn);
        if (m_step == 0) {
            m_road->step();
            if (m_road->arrived() && top() == "BVSLobby")
                m_step = 1;
            return;
        }
        if (!settled())
            return;
        step(scene, window, host);
    }

protected:
    // One settled look at the top screen at `m_step` (1 once signed in); `window` is never null.
    virtual void step(Platform::BVScene& scene, Platform::BVWindow* window, Host::BVHost& host) = 0;

    static std::string top() { return Host::BVScreenShots::topScreen(); }
    static Views::BVVSceneBase* screen()
    {
        auto* nav = Views::BVNavigatorBase::navigator();
        return nav ? nav->LastSceneInStack() : nullptr;
    }
    void stop(Host::BVHost& host, const std::string& why)
    {
        failure = why;
        host.requestStop();
    }
    static void shoot(Platform::BVWindow& window, const std::string& name)
    {
        if (const char* dir = std::getenv("BV_WINDOW_SHOTS"); dir && *dir)
            window.draw(std::filesystem::path(dir) / (name + ".png"));
    }

    Mouse mouse;
    int m_step = 0, m_tries = 0;

private:
    // No transition runs, no touch is blocked, the screen shows no wait, and that for a while.
    bool settled()
    {
        auto* nav = Views::BVNavigatorBase::navigator();
        auto* s = nav ? nav->LastSceneInStack() : nullptr;
        if (!s || !nav->noAnimPlaying() || nav->touchBlocked() || (s->layout() && s->layout()->isWait())) {
            m_settled = 0;
            return false;
        }
        return ++m_settled % 40 == 0;
    }

    std::unique_ptr<Modules::BVApplicationLobbyRoad> m_road;
    int m_frames = 0, m_settled = 0;
};

// The window's options for `edition` on `device` against the local service that keeps its data in
// `data` (its own CA beside it, for its https hosts).
inline Host::BVHostOptions serviceWindowOptions(const std::string& edition, const std::string& device,
                                                const BVTempDir& data, const BVTempDir& keys)
{
    Host::BVHostOptions o;
    o.edition = edition;
    o.device = device;
    o.dataFolder = data.path();
    o.keyFolder = keys.path();
    o.resources = std::string(BV_SOURCE_DIR) + "/resources";
    o.trust = data.path().string() + ".ca.pem";
    o.window = true;
    return o;
}

// Runs the window of `edition` on `device` against a fresh local service until `walk` stops it.
inline void runLobbyWalk(LobbyWalk& walk, const std::string& device, const std::string& edition = "durak")
{
    BVTempDir data, keys;
    auto service = Child::start({BV_SERVICE_BIN, "--port", "0", "--data", data.path().string(), "--ping", "30"}, false);
    ASSERT_TRUE(service.waitFor("listening ", 30)) << service.text;
    auto o = serviceWindowOptions(edition, device, data, keys);
    o.seconds = 180; // a guard only: the walk ends the run
    Host::BVHost* running = nullptr;
    o.onFrame = [&walk, &running](Platform::BVScene& scene, Platform::BVWindow* window) {
        walk.frame(scene, window, *running);
    };
    Host::BVHost host(o);
    running = &host;
    host.run();
    service.stop();
}

} // namespace BV::Test

#endif
