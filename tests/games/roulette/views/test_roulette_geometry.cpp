// The roulette table laid out on each device profile the editions use: a round with stakes of
// mine and of other seats on the board passes the geometry checks from my seat and as a
// watcher: every cell, chip and button large enough to press, on screen and uncovered, every
// text fitting its place.
#include "tests/game/views/BVGameViewFixture.h"
#include "tests/support/BVCardTableViews.h"
#include "tests/support/BVOnDevice.h"
#include "tests/support/BVTableSpots.h"

#include "core/BVData.h"
#include "games/roulette/BVMRoulette.h"
#include "games/roulette/BVMRouletteConvention.h"
#include "games/roulette/BVMRoulettePlace.h"
#include "games/roulette/views/BVVRoulette.h"
#include "games/roulette/views/BVVRouletteBetSpace.h"
#include "games/roulette/views/BVVRouletteWheel.h"
#include "platform/files/BVResourceDir.h"

#include <gtest/gtest.h>

#include <algorithm>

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

// A short desktop's window holds the phone upright at 286 x 620, the table 286 x 444 between the
// host's bars (268 x 414 on a display 644 high): every betting cell, chip and button lies on the
// screen, large enough for a pointer and clear of every seat, and so does the wheel.
// The window's upright phone only.
struct RouletteShortWindowGeometry : RouletteGeometry {};

TEST_P(RouletteShortWindowGeometry, InAShortUprightWindowTheBoardIsClearOfTheSeats)
{
    enterAs(Game::BVAGame::playerType, 1);
    round();
    for (auto [w, h] : {std::pair{286.0f, 444.0f}, std::pair{268.0f, 414.0f}}) {
        scene.setSize(w, h);
        run(300);
        std::vector<std::pair<std::string, Platform::BVRect>> seats;
        auto safe = firstNamed(gamePlace, "SafeArea");
        ASSERT_TRUE(safe);
        for (const auto& layout : safe->children())
            if (layout->activeInHierarchy() && layout->name().rfind("Layout", 0) == 0)
                for (const auto& marker : layout->children())
                    for (const auto& seat : marker->children())
                        if (seat->activeInHierarchy())
                            seats.push_back({marker->name(), seat->worldRect()});
        std::vector<std::pair<std::string, Platform::BVNodePtr>> parts;
        for (int32_t id = 1; id <= 49; ++id)
            if (auto* space = table->space(id))
                parts.push_back({"cell " + std::to_string(id), space->node()});
        for (const char* name : {"Spin", "Clear", "Repeat", "Wheel"})
            parts.push_back({name, firstNamed(table->m_content, name)});
        std::string found;
        for (const auto& [what, n] : parts) {
            ASSERT_TRUE(n) << what;
            const auto r = n->worldRect();
            if (r.x < -0.5f || r.y < -0.5f || r.x + r.width > w + 0.5f || r.y + r.height > h + 0.5f)
                found += what + " " + TableSpots::text(r) + " off the screen\n";
            // The board's 14 columns leave a cell less than a finger here, but one a pointer hits.
            if (std::min(r.width, r.height) < 12.0f)
                found += what + " " + TableSpots::text(r) + " too small to press\n";
            for (const auto& [seat, b] : seats)
                if (TableSpots::overlap(r, b))
                    found += seat + " over " + what + "\n";
        }
        EXPECT_EQ(found, "") << w << " x " << h;
    }
}

INSTANTIATE_TEST_SUITE_P(Profiles, RouletteGeometry,
                         ::testing::Values("phone-portrait", "phone-landscape", "tablet-portrait", "tablet-landscape"),
                         [](const auto& info) { return BV::Test::profileTestName(info); });
INSTANTIATE_TEST_SUITE_P(Profiles, RouletteShortWindowGeometry, ::testing::Values("phone-portrait"),
                         [](const auto& info) { return BV::Test::profileTestName(info); });

} // namespace
} // namespace BV::Test
