// The backgammon table laid out on each device profile the editions use, from my seat with the
// checkers set out and as a watcher: it passes the geometry checks, the board lies on the felt
// clear of the seats, and every point is large enough to press.
#include "tests/game/views/BVGameViewFixture.h"
#include "tests/support/BVCardTableViews.h"

#include "tests/support/BVBoardTargets.h"
#include "tests/support/BVGeometryCheck.h"
#include "tests/support/BVRestingShape.h"
#include "tests/support/BVOnDevice.h"
#include "tests/support/BVTableSpots.h"
#include "tests/support/BVWindowProfile.h"

#include "games/backgammon/BVMNardi.h"
#include "games/backgammon/BVMNardiConvention.h"
#include "games/backgammon/BVMNardiPlace.h"
#include "games/backgammon/views/BVVNardi.h"
#include "games/backgammon/views/BVVNardiBoard.h"
#include "games/backgammon/views/BVVNardiCell.h"
#include "game/board/BVMBoardCell.h"
#include "game/board/BVMShashka.h"
#include "game/board/views/BVVBoardCell.h"
#include "game/board/views/BVVBoardParts.h"
#include "game/board/views/BVVShashka.h"

#include "core/BVData.h"
#include "platform/files/BVResourceDir.h"

#include <gtest/gtest.h>

#include <cmath>

namespace BV::Test {
namespace {

using namespace Game::Nardi;

// The game is a default member initialiser, so it exists before the constructor body seats and
// mounts it. The tests set the board and call enterAs themselves, because what they need in place
// before entering differs.
struct NardiTable : BVOnDevice<BVGameViewFixture> {
    std::shared_ptr<BVMNardi> game = std::make_shared<BVMNardi>();
    std::shared_ptr<BVVNardi> table;

    explicit NardiTable(const Platform::BVDeviceProfile& device) : BVOnDevice(device, true)
    {
        // Resources come first and the convention precedes the seating and the mounting, so that
        // the view is built over a game that is already complete. Long nicknames make the seats as
        // demanding on space as they get here.
        runtime.setResources(std::make_shared<Platform::BVResourceDir>(std::string(BV_SOURCE_DIR) + "/resources"));
        game->m_convention = std::make_shared<Convention::BVMNardiConvention>("nardik");
        seatTable<Place::BVMNardiPlaceMy, Place::BVMNardiPlace>(*this, *game, {.seats = 2, .gameTime = 600, .longNicks = true});
        table = mountTable<BVVNardi>(*this, game, false);
    }
    // The destructor body runs before the members are destroyed, so the game and the view are both
    // still alive while the table is left.
    ~NardiTable() override { leaveTable(*this, *game); }
};

struct NardiGeometry : NardiTable, ::testing::WithParamInterface<const char*> {
    // The profile found by name is dereferenced at once, so the instantiation lists may hold only
    // names that byName knows.
    NardiGeometry() : NardiTable(*Platform::BVDeviceProfile::byName(GetParam())) {}
};

// A short desktop's window draws an upright phone under 300 units wide: the seats make room and
// no seat's badge lies over the board or the panel.
struct NardiInAShortWindow : NardiTable, ::testing::WithParamInterface<ShortDesktop> {
    NardiInAShortWindow() : NardiTable(inAShortDesktop(GetParam())) {}
};

TEST_P(NardiInAShortWindow, TheSeatsLeaveTheBoardClear)
{
    adapter->gameRun = adapter->roundRun = true;
    auto start = Common::BVData::bvData("board");
    // This is the full starting position: 2+5+3+5, fifteen checkers a side, so the stacks are
    // measured at their opening height.
    start->fromString(R"(<board white="24:2,13:5,8:3,6:5" black="1:2,12:5,17:3,19:5"/>)");
    game->parseBoard(start);
    enterAs(Game::BVAGame::playerType, 1);
    run(200);
    ASSERT_TRUE(table->m_board);
    // The helper returns its findings as text, so comparing with an empty string prints the
    // offenders when the check fails.
    EXPECT_EQ(spotsOffTheFelt(gamePlace), "");
    const auto board = table->m_board->node()->worldRect();
    // A board shrunk to almost nothing would also be clear of the seats, so its width gets a floor
    // of 200 units.
    EXPECT_GE(board.width, 200.0f);
}

INSTANTIATE_TEST_SUITE_P(Desktops, NardiInAShortWindow, ::testing::ValuesIn(kShortDesktops),
                         [](const ::testing::TestParamInfo<ShortDesktop>& i) { return shortDesktopName(i.param); });

TEST_P(NardiGeometry, TheSetOutBoardFromBothSides)
{
    adapter->gameRun = adapter->roundRun = true;
    auto start = Common::BVData::bvData("board");
    start->fromString(R"(<board white="24:2,13:5,8:3,6:5" black="1:2,12:5,17:3,19:5"/>)");
    for (auto joinType : {Game::BVAGame::playerType, Game::BVAGame::watcherType}) {
        // The position is parsed again for each way of joining, so the watcher's pass does not
        // rest on what the player's pass left behind.
        game->parseBoard(start);
        enterAs(joinType, joinType == Game::BVAGame::playerType ? 1 : 0);
        run(200);
        ASSERT_TRUE(table->m_board) << joinType;
        EXPECT_EQ(check(gamePlace), "") << joinType;
        EXPECT_EQ(spotsOffTheFelt(gamePlace), "") << joinType;
        EXPECT_EQ(cellsTooSmall(*table->m_board, scale), "") << joinType << ": every cell a target a finger presses";
    }
}

TEST_P(NardiGeometry, ATurnedBoardRestsWithEveryCheckerOnItsCellAndTheNumbersUpright)
{
    adapter->gameRun = adapter->roundRun = true;
    auto start = Common::BVData::bvData("board");
    start->fromString(R"(<board white="24:2,13:5,8:3,6:5" black="1:2,12:5,17:3,19:5"/>)");
    game->parseBoard(start);
    // The colours are set before entering, so the board is first laid out with me as colour 1; the
    // turn below then has a side to turn from.
    game->seatMy()->m_color = 1;
    dynamic_cast<Place::BVNardiSeat*>(game->placeAt(1).get())->m_color = 2;
    enterAs(Game::BVAGame::playerType, 1);
    run(200);
    ASSERT_TRUE(table->m_board);
    // The model is moved to the next round first, with the count raised and the colours exchanged.
    // onRoundEnd comes after, because the view has to find the new side when it decides how the
    // board lies.
    game->m_partiya = 1;
    game->seatMy()->m_color = 2;
    dynamic_cast<Place::BVNardiSeat*>(game->placeAt(1).get())->m_color = 1;
    table->onRoundEnd(nullptr);
    auto board = table->m_board->node();
    // Each checker's rectangle is paired with the name of its cell's parent node. Two samples
    // therefore differ when a checker slides and also when it passes to another cell.
    auto measure = [&] {
        NamedRects out;
        for (const auto& c : *table->m_board->m_cells)
            for (const auto& v : c->shashkas())
                if (auto p = std::dynamic_pointer_cast<Game::Board::BVVShashka>(v))
                    out.emplace_back(c->node()->parent()->name(), p->node()->worldRect());
        return out;
    };
    // The counter is shared by every call of until, so it bounds the whole wait and not one phase.
    // If the bound is hit, the failed comparison still increments it to 1001, and the check after
    // the wait reports that.
    int32_t frames = 0;
    auto until = [&](auto&& done) {
        while (!done() && frames++ < 1000)
            run(20);
    };
    // For the first 250 frames, 5000 units of time at 20 a step, the board counts as busy even
    // with no tween running. A quiet moment before a turn or a move begins is then not mistaken
    // for rest.
    restingShape(until, [&] { return tweenRunning(board) || frames < 250; }, measure, sameRects);
    EXPECT_LT(frames, 1000) << "the board never came to rest";
    // A half turn may be reported as 180 or -180, so only its size is compared.
    EXPECT_NEAR(std::fabs(board->transform().rotation()), 180.0f, 0.01f);
    // Every checker stands inside its cell.
    std::string off;
    // The test is on the checker's centre, with the cell's edges counted as inside. Names of stray
    // cells are gathered first, so one failure lists them all.
    for (const auto& c : *table->m_board->m_cells) {
        const auto cell = c->node()->worldRect();
        for (const auto& v : c->shashkas()) {
            auto p = std::dynamic_pointer_cast<Game::Board::BVVShashka>(v);
            const auto centre = Game::Board::worldCentreOf(p->node());
            if (centre.x < cell.x || centre.x > cell.x + cell.width || centre.y < cell.y || centre.y > cell.y + cell.height)
                off += c->node()->parent()->name() + "\n";
        }
    }
    EXPECT_EQ(off, "");
    auto numbers = table->m_board->razmetka_1_12;
    ASSERT_TRUE(numbers);
    EXPECT_TRUE(numbers->activeInHierarchy());
    EXPECT_EQ(numbers->parent()->name(), "Desk");
    // The numbers are turned by 180 inside a board that is itself turned by 180, which adds up to
    // a full circle and leaves them readable.
    EXPECT_NEAR(std::fabs(numbers->transform().rotation()), 180.0f, 0.01f) << "turned back with the board: upright";
    // Once the board is turned, black's tray has to be the cell held by the reversed set, so its
    // parent's name is checked and not just its position.
    EXPECT_EQ(table->m_board->blackBearOffCell()->node()->parent()->name(), "RevCell 25");
    EXPECT_EQ(check(gamePlace), "");
    EXPECT_EQ(spotsOffTheFelt(gamePlace), "");
}

INSTANTIATE_TEST_SUITE_P(Profiles, NardiGeometry,
                         ::testing::Values("phone-portrait", "phone-landscape", "tablet-portrait", "tablet-landscape"),
                         BV::Test::profileTestName);

} // namespace
} // namespace BV::Test

#ifdef BV_BACKGAMMON_VIEWS_WINDOW
#include "tests/window/BVWindowFixture.h"
#include "tests/support/BVDrawnCheck.h"

#include "game/board/views/BVVBoardDice.h"
#include "games/backgammon/views/BVVNardiFirstDice.h"

#include <filesystem>

namespace BV::Test {
namespace {

// The empty subclass gives the drawn tests a suite name of their own, which lets them run on a
// different list of profiles from the geometry tests.
struct NardiShots : NardiGeometry {};

// Drawn to be looked at; the pictures go to BV_SHOTS_DIR when it is set.
TEST_P(NardiShots, TheBoardTheDiceTheCubeAndTheDuel)
{
    // A machine without a display, or one where the window cannot open, skips the test instead of
    // failing it.
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    const auto dir = shotsDir(tmp);
    Platform::BVWindow window(scene, profile);
    std::string error;
    if (!window.open("backgammon", error))
        GTEST_SKIP() << "no window: " << error;
    // An ASSERT inside a lambda leaves only the lambda, so after a failed picture the test carries
    // on with its next checks. The name is joined with the profile, as in
    // "nardi-table-phone-portrait.png".
    auto shoot = [&](const std::string& name) {
        probe.step(3);
        auto file = dir / (name + "-" + GetParam() + ".png");
        ASSERT_TRUE(window.draw(file, &error)) << error;
        EXPECT_GT(std::filesystem::file_size(file), 0u);
    };
    adapter->gameRun = adapter->roundRun = true;
    auto start = Common::BVData::bvData("board");
    start->fromString(R"(<board white="24:2,13:5,8:3,6:5" black="1:2,12:5,17:3,19:5"/>)");
    game->parseBoard(start);
    enterAs(Game::BVAGame::playerType, 1);
    run(200);
    // The stake has to be set before the cube is updated, since the cube shows twice its value: a
    // stake of 2 gives the "4" looked for below.
    game->m_stake = 2;
    table->updateDoublingCube();
    table->rollDices(53);
    run(1000);
    // The path from 13 to 8 is five points, matching the 5 of the roll. The path is added before
    // the checkers are activated, and the touch follows, so the picture shows a checker picked up
    // with somewhere to go.
    game->m_board->pathAdd("13", 8);
    game->m_board->activateShashkas();
    probe.step();
    if (auto c = game->m_board->cell(13); c && c->shashka())
        if (auto v = std::dynamic_pointer_cast<Game::Board::BVVShashka>(c->shashka()->view()))
            v->onTouch();
    shoot("nardi-table");
    EXPECT_TRUE(drawnOnScreen(scene, table->m_board->node(), "the board"));
    for (const auto& die : {table->m_dice1, table->m_dice2})
        EXPECT_TRUE(drawnOnScreen(scene, die ? die->node() : nullptr, "a die"));
    ASSERT_TRUE(table->m_board->backDaveText);
    EXPECT_TRUE(drawnText(scene, table->m_board->backDaveText->node(), "4")) << "the cube at twice the stake";
    // Both seats are offered the first roll before either result arrives, and the results 5 and 3
    // differ, so the duel has a winner.
    table->firstDiceWindowOfferToTheMyPlace(game->placeAt(0));
    table->firstDiceWindowOfferToThePlace(game->placeAt(1));
    table->firstDiceWindowTurnToTheMyPlaceWithRetry(5, game->placeAt(0), false);
    table->firstDiceWindowTurnToThePlaceWithRetry(3, game->placeAt(1), false);
    run(3500);
    shoot("nardi-duel");
    ASSERT_TRUE(table->m_firstDice);
    EXPECT_TRUE(drawnOnScreen(scene, table->m_firstDice->node(), "the first-roll window"));
    // The next round from the black side: the board turned, its numbers upright.
    run(4000);
    game->m_partiya = 1;
    game->seatMy()->m_color = 2;
    dynamic_cast<Place::BVNardiSeat*>(game->placeAt(1).get())->m_color = 1;
    table->onRoundEnd(nullptr);
    // The turn is given the same 5000 units of time that the resting check above allows as its
    // minimum.
    run(5000);
    shoot("nardi-turned");
    EXPECT_TRUE(drawnOnScreen(scene, table->m_board->node(), "the turned board"));
}

INSTANTIATE_TEST_SUITE_P(Profiles, NardiShots, ::testing::Values("phone-portrait", "phone-landscape", "tablet-landscape"),
                         BV::Test::profileTestName);

} // namespace
} // namespace BV::Test
#endif
