// The player search in the window, by the mouse and the keyboard, against the local game
// service: the lobby bar's chat button opens the communication screen, its "Find players" tab
// shows the search form, a nick typed and Find pressed lists that player, and a click on the
// found row opens the player's profile.

#include "tests/window/BVLobbyWalk.h"
#include "tests/window/BVWindowFind.h"
#include "tests/window/BVWindowMouse.h"

#include "app/BVApplicationLobbyRoad.h"
#include "host/BVScreenShots.h"
#include "model/users/BVMUser.h"
#include "social/tops/BVVUserFind.h"
#include "social/views/BVVUser.h"
#include "ui/navigation/BVNavigatorBase.h"
#include "ui/navigation/BVVLayout.h"
#include "ui/navigation/BVVSceneBase.h"

#include <SDL.h>

#include <cstdlib>

#if defined(BV_SERVICE_BIN)

namespace BV::Test {
namespace {

using Platform::BVNodePtr;

// Walks the player search as a chain of numbered steps, where a call of step() handles the current
// one and returns, so the host can process a click or typed text before the next step looks for
// its effect. A step that finds its target not ready stays where it is and counts a try, or stops
// the host with a reason. What was seen on the way is kept in the public strings, which the test
// compares once the walk has ended.
class SearchDriver : public LobbyWalk {
public:
    std::string form;   // the find tab's search field, as it shows ("" when none)
    std::string found;  // the nicks of the found rows, comma separated
    std::string opened; // what the row's click opened
    // Taken from the user the opened screen carries as its context; "" when that context is no
    // user.
    std::string openedNick;

    void step(Platform::BVScene& scene, Platform::BVWindow* window, Host::BVHost& host) override
    {
        auto root = scene.root();
        // Looked up afresh on each call, and null while no search page is found, so the later
        // steps test it before use.
        auto find = root->componentInChildren<Social::BVVUserFind>(false);
        switch (m_step) {
        case 1:
            if (mouse.click(findNamed(root, "contactsButtonSimple")))
                m_step = 2;
            else if (++m_tries > 20)
                stop(host, "the lobby bar's chat button takes no click");
            return;
        case 2:
            if (mouse.click(findNamed(root, "findTabButton")))
                m_step = 3;
            else if (++m_tries > 20)
                stop(host, "no \"Find players\" tab that takes a click on " + top());
            return;
        case 3: // the form, and the nick typed into it
            // The click stands last in the chain, so it is tried only on a field that is shown. It
            // must come before the typing step, and there is no second try here.
            if (!find || !find->Nick || !shown(find->Nick) || !mouse.click(find->Nick->node())) {
                shoot(*window, "search-form");
                stop(host, "the \"Find players\" page shows no search field");
                return;
            }
            form = "shown";
            m_step = 4;
            return;
        case 4: {
            // Typing is sent as an SDL text event addressed to this window. SDL copies the event
            // into its queue, so the local one may go out of scope at once.
            SDL_Event e{};
            e.type = SDL_TEXTINPUT;
            e.text.windowID = window->windowId();
            SDL_strlcpy(e.text.text, "Vera", sizeof(e.text.text));
            SDL_PushEvent(&e);
            m_step = 5;
            return;
        }
        case 5:
            // The pushed text reaches the field only when the queue is handled, so Find waits
            // until the field really reads "Vera".
            if (!find || find->Nick->text() != "Vera") {
                if (++m_tries > 10)
                    stop(host, "the search field took no typing: \"" + (find ? find->Nick->text() : "") + "\"");
                return;
            }
            // Searched under the find page and not the root, so a button of the same name
            // elsewhere cannot be hit.
            if (!mouse.click(findNamed(find->node(), "FindButton")))
                stop(host, "Find takes no click");
            else
                m_step = 6;
            return;
        case 6: { // the found rows
            std::shared_ptr<Social::BVVUser> vera;
            // Rebuilt on each look, so it holds the rows of the latest one. Two rows would read
            // "X,Vera", which fails the test's exact comparison with "Vera".
            found.clear();
            for (const auto& u : find ? find->node()->componentsInChildren<Social::BVVUser>(false)
                                      : std::vector<std::shared_ptr<Social::BVVUser>>{}) {
                auto user = u->user();
                if (!user)
                    continue;
                const std::string nick = user->nick().value_or("");
                found += (found.empty() ? "" : ",") + nick;
                if (nick == "Vera")
                    vera = u;
            }
            // The rows depend on the service's answer, so a missing one is looked for again before
            // the walk gives up.
            if (!vera) {
                if (++m_tries > 40) {
                    shoot(*window, "search-results");
                    stop(host, "no row found for \"Vera\"");
                }
                return;
            }
            shoot(*window, "search-results");
            auto touch = vera->touchButton ? vera->touchButton : vera->node();
            if (!mouse.click(touch))
                stop(host, "the found row takes no click");
            else
                m_step = 7;
            // Cleared so that the limit in the next step counts only the looks made while waiting
            // for the profile.
            m_tries = 0;
            return;
        }
        case 7: { // the profile
            opened = top();
            auto* screen = Views::BVNavigatorBase::navigator()->LastSceneInStack();
            auto user = screen ? std::dynamic_pointer_cast<Models::BVMUser>(screen->context()) : nullptr;
            // Still being on the communication screen means the click has not taken effect yet.
            // Whatever other screen comes on top ends the walk, and the test judges whether it is
            // the right one.
            if (opened == "BVSCommunication") {
                if (++m_tries > 20)
                    stop(host, "the found row's click opened nothing");
                return;
            }
            openedNick = user ? user->nick().value_or("") : std::string();
            shoot(*window, "search-profile");
            host.requestStop();
            return;
        }
        }
    }

};

TEST(SearchWindow, APlayerFoundByNickOpensTheirProfile)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    SearchDriver d;
    runLobbyWalk(d, "phone-portrait");
    // Checked first, because after a stopped walk the strings below are only partly filled.
    ASSERT_TRUE(d.failure.empty()) << d.failure << " (found: " << d.found << ")";
    EXPECT_EQ(d.form, "shown");
    EXPECT_EQ(d.found, "Vera");
    EXPECT_EQ(d.opened, "BVSUserInfo");
    EXPECT_EQ(d.openedNick, "Vera");
}

} // namespace
} // namespace BV::Test

#endif
