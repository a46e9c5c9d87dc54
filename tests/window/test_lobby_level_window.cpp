// The lobby bar's level as a person reads it in the window before and after a table: the walk
// seats the person at a Durak table of the local service, the person plays it to its result
// with the mouse (the table's user nodes of the game's end carry no ratings), leaves by the
// result's button and the bar's back arrow, goes back from the room to the lobby, and the
// lobby's bar reads the same level as before.

#include "tests/window/BVWindowMouse.h"
#include "tests/window/BVWindowCards.h"

#include "game/views/BVVGamePlace.h"
#include "games/durak/BVMDurak.h"
#include "games/durak/BVVDurak.h"
#include "games/durak/BVVDurakPlace.h"
#include "host/BVScreenShots.h"
#include "ui/bars/BVVToolBars.h"

#include <string>

#if defined(BV_SERVICE_BIN)

namespace BV::Test {
namespace {

// The level text of the lobby bar on screen, empty when none shows.
std::string barLevel(const Platform::BVNodePtr& root)
{
    for (const auto& bar : root->componentsInChildren<Views::BVVToolBarLobby>(false))
        if (shown(bar) && bar->ratingText && shown(bar->ratingText) && !bar->ratingText->text().empty())
            return bar->ratingText->text();
    return {};
}

TEST(LobbyLevelWindow, TheBarKeepsTheLevelAfterAFinishedTable)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    TableRun r;
    Stillness s;
    Leave leave;
    leave.mouse = &r.player.mouse;
    std::string before, after, backTo;
    bool seated = false;
    r.before = [&](Platform::BVScene& scene, Platform::BVWindow*) {
        // The lobby before any table: the level as the bar shows it.
        if (Host::BVScreenShots::topScreen() == "BVSGame")
            seated = true;
        else if (!seated)
            if (auto l = barLevel(scene.root()); !l.empty())
                before = l;
    };
    // A card I may play to its one place, else the seat's green or red button.
    r.player.move = [&](Game::BVVGame& g) {
        auto* view = dynamic_cast<Game::Durak::BVVDurak*>(&g);
        auto m = view ? view->durak() : nullptr;
        auto* seat = view ? dynamic_cast<Game::Durak::BVVDurakPlaceMy*>(view->placeMy()) : nullptr;
        if (!m || !seat || !seat->m_hand)
            return false;
        const int still = s.see(m->saveRecoverData()->toString()) + 1;
        if (still < 30)
            return false;
        if (still % 150 == 0)
            s.tries = 0;
        if (still > 1800) {
            r.player.failure = "the game stands still: " + buttonsShown(*seat);
            return false;
        }
        if (s.tries < 2)
            for (auto& w : seat->m_hand->pieces())
                if (flickToItsOnePlace(r.player, *view, m->getAvail(), w.lock())) {
                    ++s.tries;
                    return true;
                }
        if (clickGreenOrRed(r.player, *seat)) {
            ++s.tries;
            ++r.player.buttons;
            return true;
        }
        return false;
    };
    int frames = 0, waitUntil = 0;
    bool left = false;
    r.player.afterResult = [&](Platform::BVScene& scene, Host::BVHost& host) {
        if (!left) {
            left = leave(scene, host);
            if (left && !leave.failure.empty())
                r.player.failure = leave.failure;
            return left && !leave.failure.empty();
        }
        ++frames;
        if (frames < waitUntil)
            return false;
        const std::string top = Host::BVScreenShots::topScreen();
        if (top == "BVSRoom") { // the room has no lobby bar: back by its bar's arrow
            if (auto back = findNamed(scene.root(), "backButton"); back && r.player.mouse.click(back))
                waitUntil = frames + 120;
            else if (frames > 600)
                r.player.failure = "the room's back arrow takes no click";
            return !r.player.failure.empty();
        }
        backTo = top;
        after = barLevel(scene.root());
        if (after.empty() && frames > waitUntil + 600)
            r.player.failure = "no bar level shown after the table (on " + top + ")";
        return !after.empty() || !r.player.failure.empty();
    };
    ASSERT_TRUE(r.run("")) << r.service.text;
    ASSERT_TRUE(r.player.failure.empty()) << r.player.failure;
    ASSERT_TRUE(r.player.finished) << "no result: " << r.player.flicks << " flicks, " << r.player.buttons << " buttons";
    EXPECT_EQ(before, "Level 2");
    EXPECT_EQ(after, before) << "back on " << backTo;
}

} // namespace
} // namespace BV::Test

#endif
