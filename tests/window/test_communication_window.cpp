// The communication screen in the window, by the mouse: the lobby bar's chat button opens it, each
// of its four tabs lies on the screen, takes a click and shows its own page, and Escape goes back
// to the lobby. A phone held upright and a tablet held sideways, against the local game service.

#include "tests/window/BVLobbyWalk.h"
#include "tests/window/BVWindowFind.h"
#include "tests/window/BVWindowMouse.h"

#include "app/BVApplicationLobbyRoad.h"
#include "core/BVCommon.h"
#include "host/BVScreenShots.h"
#include "social/chat/views/BVSCommunication.h"
#include "ui/navigation/BVNavigatorBase.h"
#include "ui/navigation/BVVLayout.h"
#include "ui/navigation/BVVSceneBase.h"

#include <cstdlib>

#if defined(BV_SERVICE_BIN)

namespace BV::Test {
namespace {

using Platform::BVNodePtr;

class TabsDriver : public LobbyWalk {
public:
    std::string report;
    std::vector<int32_t> shown; // the tab shown after each tab's click
    bool back = false;

    void step(Platform::BVScene& scene, Platform::BVWindow* window, Host::BVHost& host) override
    {
        switch (m_step) {
        case 1: // the lobby bar's chat button, there while no message waits
            if (top() != "BVSLobby")
                return;
            if (mouse.click(findNamed(scene.root(), "contactsButtonSimple"))) {
                m_step = 3;
                return;
            }
            if (++m_tries > 20) {
                auto b = findNamed(scene.root(), "BVVNavBarLobby");
                std::string seen;
                for (auto& c : b ? b->children() : std::vector<BVNodePtr>{})
                    seen += " " + c->name() + (c->activeSelf() ? "" : "(hidden)");
                if (auto c = findNamed(scene.root(), "contactsButtonSimple")) {
                    const auto r = Platform::boundsOf(c->worldCorners());
                    auto over = Platform::BVPointerRouter::hit(scene, {r.x + r.width / 2, r.y + r.height / 2});
                    seen += "; its middle " + std::to_string(r.x) + "," + std::to_string(r.y) + " " +
                            std::to_string(r.width) + "x" + std::to_string(r.height) + " is under " +
                            (over ? over->path() : std::string("nothing"));
                }
                failure = "the lobby's bar has no chat button that takes a click; its parts:" + seen;
                host.requestStop();
            }
            return;
        case 3:
        case 4:
        case 5:
        case 6: {
            auto* nav = Views::BVNavigatorBase::navigator();
            auto* screen = nav ? dynamic_cast<Social::BVSCommunication*>(nav->LastSceneInStack()) : nullptr;
            if (!screen)
                return;
            if (m_clicked) {
                shown.push_back(screen->shownTab());
                m_clicked = false;
                if (++m_step == 7)
                    if (const char* dir = std::getenv("BV_WINDOW_SHOTS"); dir && *dir)
                        window->draw(std::filesystem::path(dir) / ("communication-" + device + ".png"));
                return;
            }
            static const char* const tabs[] = {"chatTabButton", "contactTabButton", "findTabButton", "reportTabButton"};
            const char* name = tabs[m_step - 3];
            auto tab = findNamed(screen->node(), name);
            if (!tab) {
                failure = std::string("no ") + name;
                return;
            }
            const auto r = Platform::boundsOf(tab->worldCorners());
            const auto s = scene.rootRect();
            if (r.x < s.x - 0.5f || r.x + r.width > s.x + s.width + 0.5f)
                report += std::string(name) + " from x=" + std::to_string(r.x) + " to " + std::to_string(r.x + r.width) +
                          " on a window " + std::to_string(s.width) + " wide\n";
            if (!mouse.click(tab)) {
                report += std::string(name) + " takes no click\n";
                shown.push_back(-1);
                ++m_step;
                return;
            }
            m_clicked = true;
            return;
        }
        case 7:
            pressEscape(*window);
            m_step = 8;
            return;
        case 8:
            back = top() == "BVSLobby";
            host.requestStop();
            return;
        }
    }

    std::string device;

private:
    bool m_clicked = false;
};

class CommunicationWindow : public ::testing::TestWithParam<const char*> {};

// The lobby's bar had no chat button while no message waited; held upright in the window the tabs
// had a fixed width each and the last ran past the right edge.
TEST_P(CommunicationWindow, EveryTabLiesOnTheScreenAndShowsItsPageOnAClick)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    TabsDriver d;
    d.device = GetParam();
    runLobbyWalk(d, GetParam());
    ASSERT_TRUE(d.failure.empty()) << d.failure;
    EXPECT_EQ(d.report, "");
    EXPECT_EQ(d.shown, (std::vector<int32_t>{0, 1, 2, 3})) << "the tab shown after each tab's click";
    EXPECT_TRUE(d.back) << "Escape did not go back to the lobby";
}

INSTANTIATE_TEST_SUITE_P(Devices, CommunicationWindow, ::testing::Values("phone-portrait", "tablet-landscape"),
                         [](const auto& info) {
                             std::string n = info.param;
                             for (auto& c : n)
                                 if (c == '-')
                                     c = '_';
                             return n;
                         });

} // namespace
} // namespace BV::Test

#endif
