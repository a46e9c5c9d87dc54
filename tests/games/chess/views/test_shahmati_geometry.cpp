// The chess table laid out on each device profile the editions use, from my seat as white and
// as black and as a watcher, with the pieces set out: it passes the geometry checks, the board
// lies on the felt clear of the seats, every cell and piece is large enough to press, and once
// a turned board comes to rest every piece stands on its cell. In a window (under xvfb-run)
// the table is also drawn, to be looked at.
#include "tests/game/views/BVGameViewFixture.h"
#include "tests/support/BVCardTableViews.h"

#include "tests/support/BVGeometryCheck.h"
#include "tests/support/BVOnDevice.h"
#include "tests/support/BVRestingShape.h"
#include "tests/support/BVTableSpots.h"
#include "tests/support/BVTableShots.h"
#include "tests/support/BVWindowProfile.h"

#include "games/chess/BVMShahmati.h"
#include "games/chess/BVMShahmatiConvention.h"
#include "games/chess/views/BVVShahmati.h"
#include "games/chess/views/BVVShahmatiBoard.h"
#include "game/board/BVMShashka.h"
#include "game/board/views/BVVBoardCell.h"
#include "game/board/views/BVVShashka.h"

#include "core/BVData.h"
#include "platform/files/BVResourceDir.h"

#include <gtest/gtest.h>

#include <cmath>

namespace BV::Test {
namespace {

using namespace Game::Shahmati;

const char* kStart = "0,24;1,22;2,23;3,25;4,26;5,23;6,22;7,24;8,21;9,21;10,21;11,21;12,21;13,21;14,21;15,21;"
                     "48,11;49,11;50,11;51,11;52,11;53,11;54,11;55,11;56,14;57,12;58,13;59,15;60,16;61,13;62,12;63,14";

struct ShahmatiTable : BVOnDevice<BVGameViewFixture> {
    std::shared_ptr<BVMShahmati> game = std::make_shared<BVMShahmati>();
    std::shared_ptr<BVVShahmati> table;

    explicit ShahmatiTable(const Platform::BVDeviceProfile& device) : BVOnDevice(device, true)
    {
        runtime.setResources(std::make_shared<Platform::BVResourceDir>(std::string(BV_SOURCE_DIR) + "/resources"));
        game->m_convention = std::make_shared<Convention::BVMShahmatiConvention>("shahmati");
        seatTable<BVMShahmatiPlaceMy, BVMShahmatiPlace>(*this, *game, {.seats = 2, .gameTime = 600, .longNicks = true});
        table = mountTable<BVVShahmati>(*this, game, false);
    }
    ~ShahmatiTable() override { leaveTable(*this, *game); }

    void setOut(int32_t myColor, int32_t joinType)
    {
        adapter->gameRun = adapter->roundRun = true;
        game->seatMy()->m_color = myColor;
        dynamic_cast<BVShahmatiSeat*>(game->placeAt(1).get())->m_color = 3 - myColor;
        game->m_board->clean();
        auto board = Common::BVData::bvData("board");
        board->attrAdd("set", kStart);
        game->placePosition(board);
        enterAs(joinType, joinType == Game::BVAGame::playerType ? 1 : 0);
        run(200);
    }
    // Each cell or piece smaller than a finger presses, one line each.
    std::string tooSmall() const
    {
        std::string out;
        const float least = BVGeometryCheck::minTargetPx / scale;
        auto small = [&](const Platform::BVNodePtr& n, const std::string& what) {
            const auto r = n->worldRect();
            if (r.width < least - 0.5f || r.height < least - 0.5f)
                out += what + " " + std::to_string(r.width * scale) + " px\n";
        };
        for (const auto& c : *table->m_board->m_cells) {
            small(c->node(), "cell " + c->node()->parent()->name());
            for (const auto& p : c->shashkas())
                if (auto v = std::dynamic_pointer_cast<Game::Board::BVVShashka>(p))
                    small(v->node(), "piece on " + c->node()->parent()->name());
        }
        return out;
    }
    // Each piece whose rectangle is not its cell's.
    std::string offTheirCells() const
    {
        std::string out;
        for (const auto& c : *table->m_board->m_cells)
            for (const auto& p : c->shashkas()) {
                auto v = std::dynamic_pointer_cast<Game::Board::BVVShashka>(p);
                const auto a = v->node()->worldRect(), b = c->node()->worldRect();
                if (std::fabs(a.x - b.x) > 0.5f || std::fabs(a.y - b.y) > 0.5f || std::fabs(a.width - b.width) > 0.5f)
                    out += "piece on " + c->node()->parent()->name() + "\n";
            }
        return out;
    }
};

struct ShahmatiGeometry : ShahmatiTable, ::testing::WithParamInterface<const char*> {
    ShahmatiGeometry() : ShahmatiTable(*Platform::BVDeviceProfile::byName(GetParam())) {}
};

TEST_P(ShahmatiGeometry, TheSetOutBoardFromEachSide)
{
    struct Case {
        int32_t color, joinType;
    };
    for (auto [color, joinType] : std::initializer_list<Case>{{1, Game::BVAGame::playerType},
                                                             {2, Game::BVAGame::playerType},
                                                             {2, Game::BVAGame::watcherType}}) {
        setOut(color, joinType);
        ASSERT_TRUE(table->m_board) << color << "/" << joinType;
        EXPECT_EQ(table->m_board->m_rotate, color == 2);
        EXPECT_EQ(check(gamePlace), "") << color << "/" << joinType;
        EXPECT_EQ(spotsOffTheFelt(gamePlace), "") << color << "/" << joinType;
        EXPECT_EQ(tooSmall(), "") << color << "/" << joinType;
        table->onLeaveAsPlayer();
    }
}

TEST_P(ShahmatiGeometry, ATurnedBoardRestsWithEveryPieceOnItsCell)
{
    setOut(1, Game::BVAGame::playerType);
    game->m_partiya = 1;
    game->seatMy()->m_color = 2;
    dynamic_cast<BVShahmatiSeat*>(game->placeAt(1).get())->m_color = 1;
    table->onRoundEnd(nullptr);
    auto board = table->m_board->node();
    auto measure = [&] {
        NamedRects out;
        for (const auto& c : *table->m_board->m_cells)
            out.emplace_back(c->node()->parent()->name(), c->node()->worldRect());
        return out;
    };
    int32_t frames = 0;
    auto until = [&](auto&& done) {
        while (!done() && frames++ < 1000)
            run(20);
    };
    restingShape(until, [&] { return tweenRunning(board) || frames < 150; }, measure, sameRects);
    EXPECT_LT(frames, 1000) << "the board never came to rest";
    EXPECT_NEAR(std::fabs(board->transform().rotation()), 180.0f, 0.01f);
    EXPECT_EQ(offTheirCells(), "");
    EXPECT_EQ(check(gamePlace), "");
}

INSTANTIATE_TEST_SUITE_P(Profiles, ShahmatiGeometry,
                         ::testing::Values("phone-portrait", "phone-landscape", "tablet-portrait", "tablet-landscape"),
                         BV::Test::profileTestName);

// A short desktop's window draws an upright phone under 300 units wide: the seats make room, no
// seat's badge lies over the board or the panel, and the board keeps a side a mouse can still aim
// its cells in.
struct ShahmatiInAShortWindow : ShahmatiTable, ::testing::WithParamInterface<ShortDesktop> {
    ShahmatiInAShortWindow() : ShahmatiTable(inAShortDesktop(GetParam())) {}
};

TEST_P(ShahmatiInAShortWindow, TheSeatsLeaveTheBoardClear)
{
    for (int32_t color : {1, 2}) {
        setOut(color, Game::BVAGame::playerType);
        ASSERT_TRUE(table->m_board) << color;
        EXPECT_EQ(spotsOffTheFelt(gamePlace), "") << color;
        const auto board = table->m_board->node()->worldRect();
        EXPECT_GE(std::min(board.width, board.height), 200.0f) << color;
        table->onLeaveAsPlayer();
    }
}

INSTANTIATE_TEST_SUITE_P(Desktops, ShahmatiInAShortWindow, ::testing::ValuesIn(kShortDesktops),
                         [](const ::testing::TestParamInfo<ShortDesktop>& i) { return shortDesktopName(i.param); });

} // namespace
} // namespace BV::Test

#ifdef BV_CHESS_VIEWS_WINDOW
#include "tests/window/BVWindowFixture.h"
#include "tests/support/BVDrawnCheck.h"

#include <filesystem>

namespace BV::Test {
namespace {

struct ShahmatiTableShots : ShahmatiGeometry {};

// Drawn to be looked at; the pictures go to BV_SHOTS_DIR when it is set.
TEST_P(ShahmatiTableShots, TheBoardFromBothSides)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    const auto dir = shotsDir(tmp);
    Platform::BVWindow window(scene, profile);
    std::string error;
    if (!window.open("chess", error))
        GTEST_SKIP() << "no window: " << error;
    for (int32_t color : {1, 2}) {
        setOut(color, Game::BVAGame::playerType);
        // A chosen piece with its destinations lit, and the last move's marks.
        auto& b = *game->m_board;
        if (color == 1) {
            b.queueMove(12, 28);
            run(3000);
            b.pathAddWithId("52", 44, 1);
            b.pathAddWithId("52", 36, 1);
            b.activateShashkas();
            b.stepNextShashka(52);
        }
        probe.step(3);
        auto file = dir / ("shahmati-table-" + std::to_string(color) + "-" + GetParam() + ".png");
        ASSERT_TRUE(window.draw(file, &error)) << error;
        EXPECT_GT(std::filesystem::file_size(file), 0u);
        // The board and every piece on it drawn on the screen, from this side.
        EXPECT_TRUE(drawnOnScreen(scene, table->m_board->node(), "the board")) << color;
        int32_t pieces = 0;
        for (const auto& c : *table->m_board->m_cells)
            for (const auto& p : c->shashkas())
                if (auto v = std::dynamic_pointer_cast<Game::Board::BVVShashka>(p)) {
                    ++pieces;
                    EXPECT_TRUE(drawnOnScreen(scene, v->node(), "the piece on " + c->node()->parent()->name()))
                        << color;
                }
        EXPECT_GE(pieces, 30) << color;
        table->onLeaveAsPlayer();
        b.dropPath();
    }
}

INSTANTIATE_TEST_SUITE_P(Profiles, ShahmatiTableShots, ::testing::Values("phone-portrait", "tablet-landscape"),
                         BV::Test::profileTestName);

} // namespace
} // namespace BV::Test
#endif
