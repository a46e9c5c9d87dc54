// A person at the local service's match-3 table in the window, by mouse clicks alone: the host's
// own run takes the seat at the super-game table; the person clicks Start, the dealt board comes
// from the script server into the window's engine, and the window's Leave button then ends the
// round on both servers before the table is left and the service frees the seat. Every press
// goes through SDL's queue where the button is drawn. BV_WINDOW_SHOTS=DIR keeps the table with
// its first board as a picture.

#include "game/match3/engine/BVMMatch3Model.h"
#include "game/match3/exchange/MState.h"
#include "game/match3/views/BVVMatch3Cell.h"
#include "games/match3/window/BVWMatch3.h"

#include "tests/support/BVTableShots.h"
#include "tests/window/BVWindowMouse.h"
#include "tests/window/BVWindowLeave.h"

#include "game/views/BVVGame.h"

#include <cstdlib>
#include <optional>
#include <string>

#if defined(BV_SERVICE_BIN)

namespace BV::Test {
namespace {

namespace M = Game::Match3;

// A run at a match-3 table of the local service, shot as match3-NAME-DEVICE under BV_WINDOW_SHOTS;
// it ends once the window's Exit took its click and the game screen has gone.
struct Match3Run {
    KeptTableRun r;
    bool leaving = false; // Exit clicked

    Match3Run(const char* device, double seconds, const std::string& name)
    {
        r.edition = "match3";
        r.device = device;
        r.seconds = seconds;
        if (const char* dir = std::getenv("BV_WINDOW_SHOTS"))
            r.player.shots = dir;
        r.player.shotName = "match3-" + name + r.device;
        // The table is left once the game server settled the round: the game screen goes.
        r.before = [this](Platform::BVScene&, Platform::BVWindow*) {
            const std::string top = Host::BVScreenShots::topScreen();
            if (leaving && !top.empty() && top != "BVSGame")
                r.player.finished = true;
        };
        r.player.afterResult = [](Platform::BVScene&, Host::BVHost&) { return true; };
    }

    // The window's Exit, clicked where it is drawn.
    bool clickExit(M::BVWMatch3& w)
    {
        if (!r.player.mouse.click(findNamed(w.node(), "Exit")))
            return false;
        leaving = true;
        return true;
    }
};

// The window's Start where it is offered (shown and enabled).
bool startable(const M::BVWMatch3& w)
{
    return w.m_buttonStart && shown(w.m_buttonStart) && w.m_buttonStart->isInteractable();
}

// The middle of the gem drawn in the cell at (x, y), where a drag of it starts or ends.
std::optional<Platform::BVVector2> gemCentre(const Platform::BVNodePtr& root, int32_t x, int32_t y)
{
    for (auto& c : root->componentsInChildren<M::BVVMatch3Cell>(false))
        if (c->posX() == x && c->posY() == y && c->node())
            if (auto gem = c->node()->find("gem")) {
                const auto rect = gem->worldRect();
                return Platform::BVVector2{rect.x + rect.width / 2.0f, rect.y + rect.height / 2.0f};
            }
    return std::nullopt;
}

class Match3TableWindow : public testing::TestWithParam<const char*> {};

TEST_P(Match3TableWindow, APersonStartsARoundByMouseAndLeavesByTheWindowsButton)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    Match3Run m3(GetParam(), 120, "");
    auto& r = m3.r;
    enum Stage { ToStart, ToBoard, ToLeave, Leaving } stage = ToStart;
    std::string emptyBoard;
    int waited = 0, shownFrames = 0;
    r.player.move = [&](Game::BVVGame& g) {
        auto root = g.node();
        auto w = root ? root->componentInChildren<M::BVWMatch3>(false) : nullptr;
        if (!w || !w->model())
            return false;
        if (++waited > 3000) {
            r.player.failure = "stuck at stage " + std::to_string(stage);
            return false;
        }
        if (stage == ToStart && startable(*w)) {
            emptyBoard = w->model()->board().toString(false);
            if (!r.player.mouse.click(w->m_buttonStart->node()))
                return false;
            stage = ToBoard;
            waited = 0;
            return true;
        }
        if (stage == ToBoard && w->model()->board().toString(false) != emptyBoard) {
            // The round's balance and texts drawn before the picture and the leave.
            if (++shownFrames < 90)
                return false;
            r.player.shoot(*r.player.mouse.window, "board");
            stage = ToLeave;
            return true;
        }
        if (stage == ToLeave) {
            if (!m3.clickExit(*w))
                return false;
            stage = Leaving;
            waited = 0;
            return true;
        }
        return false;
    };
    ASSERT_TRUE(r.run("slots_m3goldbag2"));
    EXPECT_EQ(r.player.failure, "");
    EXPECT_EQ(stage, Leaving);
    EXPECT_TRUE(r.player.finished) << "the table was not left";
    // The escaped round settled with no points before the seat went.
    EXPECT_TRUE(r.service.waitFor("service: /slots_m3goldbag2/1/1 settled ", 10));
    EXPECT_TRUE(r.service.waitFor(" 5000 0 0", 10));
    EXPECT_TRUE(r.seatFreed("/slots_m3goldbag2/1/1"));
    EXPECT_FALSE(r.service.waitFor("match-3 violation", 1));
}

// The person plays a whole round by dragging gems, each move one the board offers; the script
// server replays every move, the round is settled with its points, and the person leaves
// between rounds (no escape then).
TEST_P(Match3TableWindow, APersonPlaysARoundByDraggingGemsAndLeavesBetweenRounds)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    Match3Run m3(GetParam(), 240, "round-");
    auto& r = m3.r;
    enum Stage { ToStart, Playing, ToSettle, Leaving } stage = ToStart;
    int waited = 0, moves = 0, lastStep = -1;
    r.player.move = [&](Game::BVVGame& g) {
        auto root = g.node();
        auto w = root ? root->componentInChildren<M::BVWMatch3>(false) : nullptr;
        auto* m = w ? w->model() : nullptr;
        if (!m)
            return false;
        if (++waited > 4000) {
            r.player.failure = "stuck at stage " + std::to_string(stage) + " after " + std::to_string(moves) + " moves";
            return false;
        }
        const bool canStart = startable(*w);
        if (stage == ToStart && canStart) {
            if (!r.player.mouse.click(w->m_buttonStart->node()))
                return false;
            stage = Playing;
            waited = 0;
            return true;
        }
        if (stage == Playing && M::MState::isWait() && m->step() > 0 && m->step() != lastStep) {
            const auto s = m->possibleMove();
            if (!s)
                return false;
            const auto from = gemCentre(root, s->fx, s->fy), to = gemCentre(root, s->sx, s->sy);
            if (!from || !to) {
                r.player.failure = "no gem on the screen at a move's cell";
                return false;
            }
            lastStep = m->step();
            r.player.mouse.drag(*from, *to);
            ++moves;
            waited = 0;
            return true;
        }
        if (stage == Playing && m->step() == 0) {
            stage = ToSettle;
            waited = 0;
        }
        // Settled: the start button is offered again (auto is off).
        if (stage == ToSettle && canStart && M::MState::isNoGame()) {
            r.player.shoot(*r.player.mouse.window, "settled");
            if (!m3.clickExit(*w))
                return false;
            stage = Leaving;
            return true;
        }
        return false;
    };
    ASSERT_TRUE(r.run("slots_m3goldbag2"));
    EXPECT_EQ(r.player.failure, "");
    EXPECT_EQ(stage, Leaving);
    EXPECT_EQ(moves, 5);
    EXPECT_TRUE(r.player.finished) << "the table was not left";
    EXPECT_TRUE(r.service.waitFor("service: /slots_m3goldbag2/1/1 settled ", 10));
    EXPECT_TRUE(r.seatFreed("/slots_m3goldbag2/1/1"));
    EXPECT_FALSE(r.service.waitFor("match-3 violation", 1)) << r.service.text;
}

// The one-step table: every dragged move is a round of its own, paid at once; leaving between
// moves still closes the open game on both servers before the seat goes.
TEST_P(Match3TableWindow, OnTheOneStepTableEveryMoveIsARoundAndTheLeaveClosesTheGame)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    Match3Run m3(GetParam(), 240, "onestep-");
    auto& r = m3.r;
    enum Stage { ToStart, Playing, ToLeave, Leaving } stage = ToStart;
    int waited = 0, moves = 0;
    std::string before; // the board when the last move was dragged
    r.player.move = [&](Game::BVVGame& g) {
        auto root = g.node();
        auto w = root ? root->componentInChildren<M::BVWMatch3>(false) : nullptr;
        auto* m = w ? w->model() : nullptr;
        if (!m)
            return false;
        if (++waited > 4000) {
            r.player.failure = "stuck at stage " + std::to_string(stage) + " after " + std::to_string(moves) + " moves";
            return false;
        }
        if (stage == ToStart && startable(*w)) {
            if (!r.player.mouse.click(w->m_buttonStart->node()))
                return false;
            stage = Playing;
            waited = 0;
            return true;
        }
        // A move is over once it changed the board and the round's reply put it back to waiting.
        const bool moved = before.empty() || m->board().toString(false) != before;
        if (stage == Playing && moved && M::MState::isWait() && m->step() == 1) {
            if (moves == 3) {
                stage = ToLeave;
                return false;
            }
            const auto s = m->possibleMove();
            const auto from = s ? gemCentre(root, s->fx, s->fy) : std::nullopt;
            const auto to = s ? gemCentre(root, s->sx, s->sy) : std::nullopt;
            if (!from || !to)
                return false;
            before = m->board().toString(false);
            r.player.mouse.drag(*from, *to);
            ++moves;
            waited = 0;
            return true;
        }
        if (stage == ToLeave) {
            r.player.shoot(*r.player.mouse.window, "moves");
            if (!m3.clickExit(*w))
                return false;
            stage = Leaving;
            return true;
        }
        return false;
    };
    ASSERT_TRUE(r.run("slots_m3dragon"));
    EXPECT_EQ(r.player.failure, "");
    EXPECT_EQ(stage, Leaving);
    EXPECT_EQ(moves, 3);
    EXPECT_TRUE(r.player.finished) << "the table was not left";
    // Three moves paid with their rounds, then the escaped game's close.
    EXPECT_TRUE(r.service.waitFor(
        [](const std::string& t) {
            size_t n = 0;
            for (size_t at = t.find("/slots_m3dragon/1/1 settled "); at != std::string::npos;
                 at = t.find("/slots_m3dragon/1/1 settled ", at + 1))
                ++n;
            return n >= 4;
        },
        10))
        << r.service.text;
    EXPECT_TRUE(r.seatFreed("/slots_m3dragon/1/1"));
    EXPECT_FALSE(r.service.waitFor("match-3 violation", 1)) << r.service.text;
}

INSTANTIATE_TEST_SUITE_P(Devices, Match3TableWindow, testing::Values("phone-portrait", "tablet-landscape"),
                         profileTestName);

} // namespace
} // namespace BV::Test

#endif
