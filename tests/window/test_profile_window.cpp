// The own profile in the window, against the local game service: the lobby bar's profile
// button opens it, headed by the player's nick (not the login), with the login and the
// player's location each said to be what they are.

#include "tests/window/BVLobbyWalk.h"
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

class ProfileDriver : public LobbyWalk {
public:
    std::string opened;                  // the screen the bar's profile button opened
    std::string heading, login, location; // what the own profile's page says

    void step(Platform::BVScene& scene, Platform::BVWindow* window, Host::BVHost& host) override
    {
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

};

TEST(ProfileWindow, TheOwnProfileIsHeadedByTheNickAndSaysWhatItsLinesAre)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    ProfileDriver d;
    runLobbyWalk(d, "phone-portrait");
    ASSERT_TRUE(d.failure.empty()) << d.failure;
    EXPECT_EQ(d.opened, "BVSProfile");
    EXPECT_EQ(d.heading, "Player One");
    EXPECT_EQ(d.login, "Login: player");
    EXPECT_EQ(d.location, "Location: Australia");
}

} // namespace
} // namespace BV::Test

#endif
