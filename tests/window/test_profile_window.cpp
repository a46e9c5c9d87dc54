// The own profile in the window, against the local game service: the lobby bar's profile
// button opens it, headed by the player's nick (not the login), with the login and the
// player's location each said to be what they are.

#include "tests/window/BVWindowFind.h"
#include "tests/window/BVWindowMouse.h"

#include "app/BVApplicationLobbyRoad.h"
#include "host/BVScreenShots.h"
#include "model/users/BVMUser.h"
#include "ui/navigation/BVNavigatorBase.h"
#include "ui/navigation/BVVLayout.h"
#include "ui/navigation/BVVSceneBase.h"


#include <cstdlib>

#if defined(BV_SERVICE_BIN)

namespace BV::Test {
namespace {

using Platform::BVNodePtr;

class ProfileDriver {
public:
    std::string failure;
    std::string opened;                  // the screen the bar's profile button opened
    std::string heading, login, location; // what the own profile's page says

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
        auto root = scene.root();
        switch (m_step) {
        case 1:
            if (mouse.click(findNamed(root, "profileButton")))
                m_step = 2;
            else if (++m_tries > 20)
                stop(host, "no profile button");
            return;
        case 2: { // the page as it reads
            opened = top();
            auto textOf = [&](const char* name) {
                auto n = findNamed(root, name);
                auto l = n ? n->component<Platform::BVLabel>() : nullptr;
                return l && n->activeInHierarchy() ? l->text() : std::string("<none>");
            };
            heading = textOf("nickHeading");
            login = textOf("loginCaption") + " " + textOf("loginLabel");
            location = textOf("locationCaption") + " " + textOf("countryGeoLabel");
            if (heading.empty() && ++m_tries < 20)
                return;
            shoot(*window, "own-profile");
            host.requestStop();
            return;
        }
        }
    }

private:
    std::string top() const { return Host::BVScreenShots::topScreen(); }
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
    std::unique_ptr<Modules::BVApplicationLobbyRoad> m_road;
    int m_step = 0, m_frames = 0, m_settled = 0, m_tries = 0;
};

TEST(ProfileWindow, TheOwnProfileIsHeadedByTheNickAndSaysWhatItsLinesAre)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    BVTempDir data, keys;
    auto service = Child::start({BV_SERVICE_BIN, "--port", "0", "--data", data.path().string(), "--ping", "30"}, false);
    ASSERT_TRUE(service.waitFor("listening ", 30)) << service.text;
    ProfileDriver d;
    Host::BVHostOptions o;
    o.edition = "durak";
    o.device = "phone-portrait";
    o.dataFolder = data.path();
    o.keyFolder = keys.path();
    o.resources = std::string(BV_SOURCE_DIR) + "/resources";
    o.trust = data.path().string() + ".ca.pem";
    o.window = true;
    o.seconds = 180; // a guard only: the driver ends the run
    Host::BVHost* running = nullptr;
    o.onFrame = [&d, &running](Platform::BVScene& scene, Platform::BVWindow* window) {
        d.frame(scene, window, *running);
    };
    Host::BVHost host(o);
    running = &host;
    host.run();
    service.stop();
    ASSERT_TRUE(d.failure.empty()) << d.failure;
    EXPECT_EQ(d.opened, "BVSProfile");
    EXPECT_EQ(d.heading, "Player One");
    EXPECT_EQ(d.login, "Login: player");
    EXPECT_EQ(d.location, "Location: Australia");
}

} // namespace
} // namespace BV::Test

#endif
