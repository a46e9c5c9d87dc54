// The roulette table laid out on each device profile the editions use: a round with stakes of
// mine and of other seats on the board passes the geometry checks from my seat and as a
// watcher: every cell, chip and button large enough to press, on screen and uncovered, every
// text fitting its place.
#include "tests/game_views/BVGameViewFixture.h"
#include "tests/support/BVCardTableViews.h"
#include "tests/support/BVOnDevice.h"
#include "tests/support/BVTableSpots.h"

#include "core/BVData.h"
#include "games/roulette/BVMRoulette.h"
#include "games/roulette/BVMRouletteConvention.h"
#include "games/roulette/BVMRoulettePlace.h"
#include "games/roulette/views/BVVRoulette.h"
#include "games/roulette/views/BVVRouletteWheel.h"
#include "platform/files/BVResourceDir.h"

#include <gtest/gtest.h>

namespace BV::Test {
namespace {

using namespace Game::Roulette;

struct RouletteGeometry : BVOnDevice<BVGameViewFixture>, ::testing::WithParamInterface<const char*> {
    std::shared_ptr<BVMRoulette> roulette = std::make_shared<BVMRoulette>();
    std::shared_ptr<BVVRoulette> table;

    RouletteGeometry() : BVOnDevice(GetParam(), true)
    {
        runtime.setResources(std::make_shared<Platform::BVResourceDir>(std::string(BV_SOURCE_DIR) + "/resources"));
        roulette->m_convention = std::make_shared<Convention::BVMRouletteConvention>("roulette_europe");
        seatTable<BVMRoulettePlace, BVMRoulettePlace>(*this, *roulette, {.seats = 4, .longNicks = true});
        roulette->m_desc->init(Common::BVData::bvDataFromResource("xml/roulette/roulette_europe_model"));
        roulette->stakesCreate();
        table = mountTable<BVVRoulette>(*this, roulette);
    }
    ~RouletteGeometry() override { leaveTable(*this, *roulette); }

    void round()
    {
        roulette->m_state = BVMRoulette::BVRouletteStateBetStart;
        roulette->m_history = {17, 37, 4, 21, 30, 9, 12, 36, 1, 2};
        for (auto [pid, pos, amount] : {std::tuple{1, 18, 250}, {2, 18, 30}, {3, 46, 5}, {1, 1, 1}, {4, 45, 500}}) {
            auto place = Common::BVData::bvDataFromString("<place id=\"" + std::to_string(pid) +
                                                          "\"><turn action=\"add\" stakes=\"" + std::to_string(pos) +
                                                          ":" + std::to_string(amount) + "\"/></place>");
            pid == 1 ? roulette->onTurnMakeMy(place) : roulette->onTurnMakeOther(place);
        }
        table->m_winSequence->m_model = roulette;
        table->m_winSequence->fillHistory();
        table->m_winSequence->fillResult(17, true);
    }
};

TEST_P(RouletteGeometry, ARoundWithStakesFromMySeatAndWatching)
{
    enterAs(Game::BVAGame::playerType, 1);
    round();
    EXPECT_EQ(check(gamePlace), "");
    enterAs(Game::BVAGame::watcherType, 0);
    EXPECT_EQ(check(gamePlace), "") << "watching";
}

INSTANTIATE_TEST_SUITE_P(Profiles, RouletteGeometry,
                         ::testing::Values("phone-portrait", "phone-landscape", "tablet-portrait", "tablet-landscape"),
                         [](const auto& info) { return BV::Test::profileTestName(info); });

} // namespace
} // namespace BV::Test
