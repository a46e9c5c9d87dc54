// The checkers table laid out on each device profile the editions use, from my seat with the
// pieces set out and as a watcher: it passes the geometry checks, the board lies on the felt
// clear of the seats, and every cell is large enough to press.
#include "tests/game/views/BVGameViewFixture.h"
#include "tests/support/BVCardTableViews.h"

#include "tests/support/BVBoardTargets.h"
#include "tests/support/BVGeometryCheck.h"
#include "tests/support/BVOnDevice.h"
#include "tests/support/BVTableSpots.h"
#include "tests/support/BVTableShots.h"

#include "games/checkers/BVMShashki.h"
#include "games/checkers/BVMShashkiConvention.h"
#include "games/checkers/views/BVVShashki.h"
#include "games/checkers/views/BVVShashkiBoard.h"
#include "game/board/views/BVVBoardCell.h"

#include "core/BVData.h"
#include "platform/files/BVResourceDir.h"

#include <gtest/gtest.h>

namespace BV::Test {
namespace {

using namespace Game::Shashki;

const char* kStart = R"(<board><chip set="1,3,5,7,8,10,12,14,17,19,21,23" color="2"/>)"
                     R"(<chip set="40,42,44,46,49,51,53,55,56,58,60,62" color="1"/></board>)";

struct ShashkiGeometry : BVOnDevice<BVGameViewFixture>, ::testing::WithParamInterface<const char*> {
    std::shared_ptr<BVMShashki> game = std::make_shared<BVMShashki>();
    std::shared_ptr<BVVShashki> table;

    ShashkiGeometry() : BVOnDevice(GetParam(), true)
    {
        runtime.setResources(std::make_shared<Platform::BVResourceDir>(std::string(BV_SOURCE_DIR) + "/resources"));
        game->m_convention = std::make_shared<Convention::BVMShashkiConvention>("shashki");
        seatTable<BVMShashkiPlaceMy, BVMShashkiPlace>(*this, *game, {.seats = 2, .gameTime = 600, .longNicks = true});
        table = mountTable<BVVShashki>(*this, game, false);
    }
    ~ShashkiGeometry() override { leaveTable(*this, *game); }
};

TEST_P(ShashkiGeometry, TheSetOutBoardFromBothSides)
{
    adapter->gameRun = adapter->roundRun = true;
    auto chips = Common::BVData::bvData("board");
    chips->fromString(kStart);
    for (auto joinType : {Game::BVAGame::playerType, Game::BVAGame::watcherType}) {
        game->m_board->clean();
        game->placeChips(chips);
        enterAs(joinType, joinType == Game::BVAGame::playerType ? 1 : 0);
        run(200);
        ASSERT_TRUE(table->m_board) << joinType;
        EXPECT_EQ(check(gamePlace), "") << joinType;
        EXPECT_EQ(spotsOffTheFelt(gamePlace), "") << joinType;
        EXPECT_EQ(cellsTooSmall(*table->m_board, scale), "") << joinType << ": every cell a target a finger presses";
    }
}

INSTANTIATE_TEST_SUITE_P(Profiles, ShashkiGeometry,
                         ::testing::Values("phone-portrait", "phone-landscape", "tablet-portrait", "tablet-landscape"),
                         BV::Test::profileTestName);

} // namespace
} // namespace BV::Test
