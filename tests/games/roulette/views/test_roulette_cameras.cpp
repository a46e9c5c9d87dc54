// The table's cameras on each device profile: the betting view shows the whole layout; when the
// wheel starts the spinning view frames the wheel, grown into the room above the controls, and
// the board's chips and cell sizes follow the camera's picture; with the result the betting view
// comes back as it was. The board takes no touches while the wheel spins, and the geometry
// checks pass in both views.
#include "tests/game/views/BVGameViewFixture.h"
#include "tests/support/BVCardTableViews.h"
#include "tests/support/BVModalEdges.h"
#include "tests/support/BVOnDevice.h"

#include "core/BVData.h"
#include "game/casino/BVCameraManager.h"
#include "games/roulette/BVMRoulette.h"
#include "games/roulette/BVMRouletteConvention.h"
#include "games/roulette/BVMRoulettePlace.h"
#include "games/roulette/views/BVVRoulette.h"
#include "games/roulette/views/BVVRouletteBetSpace.h"
#include "games/roulette/views/BVVRouletteWheel.h"
#include "platform/device/BVDeviceProfile.h"
#include "platform/files/BVResourceDir.h"
#include "platform/scene/BVCamera2D.h"
#include "platform/scene/BVCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace BV::Test {
namespace {

using namespace Game::Roulette;

// Shared fixture for both suites below: it seats a real table model, mounts its view and offers
// helpers that read what the current camera shows. The device profile is a constructor argument,
// so a suite can pass a named profile or one it builds itself.
struct RouletteCamerasOn : BVOnDevice<BVGameViewFixture> {
    std::shared_ptr<BVMRoulette> roulette = std::make_shared<BVMRoulette>();
    std::shared_ptr<BVVRoulette> table;

    explicit RouletteCamerasOn(const Platform::BVDeviceProfile& profile) : BVOnDevice(profile, true)
    {
        // The resources must be set before the model's layout is read through bvDataFromResource
        // further down.
        runtime.setResources(std::make_shared<Platform::BVResourceDir>(std::string(BV_SOURCE_DIR) + "/resources"));
        roulette->m_convention = std::make_shared<Convention::BVMRouletteConvention>("roulette_europe");
        seatTable<BVMRoulettePlace, BVMRoulettePlace>(*this, *roulette, {.seats = 4, .longNicks = true});
        roulette->m_desc->init(Common::BVData::bvDataFromResource("xml/roulette/roulette_europe_model"));
        roulette->stakesCreate();
        table = mountTable<BVVRoulette>(*this, roulette);
    }
    // The destructor's body runs before the members are destroyed, so the model and the view both
    // still exist while the table is left.
    ~RouletteCamerasOn() override { leaveTable(*this, *roulette); }

    // Feeds the model a state change in the nested form onChangeState parses, then lets the scene
    // run on, so that callers measure rectangles after the view has reacted.
    void state(const char* name)
    {
        roulette->onChangeState(Common::BVData::bvDataFromString(
            std::string("<data><game><roulette state=\"") + name + "\"/></game></data>"));
        run(60);
    }
    // Name of the current camera's node. With no camera it gives "none", so a failed comparison
    // prints a readable name instead of stopping on a null pointer.
    std::string shot() const
    {
        auto* cam = table->camera();
        return cam && cam->node() ? cam->node()->name() : std::string("none");
    }
    // Rectangle as the current camera shows it, so one path gives different sizes in the two
    // views. A path that finds nothing gives a default rectangle.
    Platform::BVRect rectOf(const char* path) const
    {
        auto n = table->m_content->find(path);
        return n ? n->worldRect() : Platform::BVRect{};
    }
};

// The lookup's result is dereferenced at once, so each name given to the suite must be one byName
// knows.
struct RouletteCameras : RouletteCamerasOn, ::testing::WithParamInterface<const char*> {
    RouletteCameras() : RouletteCamerasOn(*Platform::BVDeviceProfile::byName(GetParam())) {}
};

// Half a unit of slack on each edge absorbs rounding: with an outer span of 0 to 100, an inner one
// of -0.4 to 100.4 passes and one starting at -0.6 fails.
bool inside(const Platform::BVRect& r, const Platform::BVRect& in)
{
    return r.x >= in.x - 0.5f && r.y >= in.y - 0.5f && r.x + r.width <= in.x + in.width + 0.5f &&
           r.y + r.height <= in.y + in.height + 0.5f;
}

// A gap on one axis is enough, and touching edges count as apart. If a ends at 100, b may start at
// 99.6 (100 <= 100.1) but not at 99.4 (100 > 99.9).
bool apart(const Platform::BVRect& a, const Platform::BVRect& b)
{
    return a.x + a.width <= b.x + 0.5f || b.x + b.width <= a.x + 0.5f || a.y + a.height <= b.y + 0.5f ||
           b.y + b.height <= a.y + 0.5f;
}

// Measures the betting view first and keeps the numbers as the baseline: the spinning view is
// judged by its growth over them, and the returned layout must match them again.
TEST_P(RouletteCameras, TheWheelFillsTheSpinningViewAndTheLayoutComesBackWithTheResult)
{
    enterAs(Game::BVAGame::playerType, 1);
    roulette->m_state = BVMRoulette::BVRouletteStateBetStart;
    // Both seats stake 5 on position 18, so its cell holds my chip and another seat's. Seat 1 is
    // the one entered above, hence its turn goes in as mine.
    for (auto [pid, pos] : {std::pair{1, 18}, {2, 18}}) {
        auto place = Common::BVData::bvDataFromString("<place id=\"" + std::to_string(pid) +
                                                      "\"><turn action=\"add\" stakes=\"" + std::to_string(pos) +
                                                      ":5\"/></place>");
        pid == 1 ? roulette->onTurnMakeMy(place) : roulette->onTurnMakeOther(place);
    }
    run(60);
    ASSERT_TRUE(table->m_cameraManager && Game::Casino::CameraManager::getInstance() == table->m_cameraManager);
    // The tablet profiles run through here too and must also get the mobile set.
    EXPECT_EQ(table->m_cameraManager->cameras.lock(), table->m_cameraManager->mobileCameras.lock()) << "a phone's";
    EXPECT_EQ(shot(), "BetView");
    const auto viewport = rectOf("Table");
    const auto wheelBet = rectOf("Table/Clip/World/Wheel");
    const auto boardBet = rectOf("Table/Clip/World/Board");
    const float cellBet = table->widthTableCellInScreenPixels();
    const float rowBet = table->heightTableCellInScreenPixels();
    // A column's step is the cell's width plus one unit: a cell 20 wide gives a step of 21.
    EXPECT_NEAR(cellBet, table->space(7)->node()->worldRect().width + 1.0f, 0.5f) << "a column's step";
    EXPECT_GT(rowBet, 10.0f);
    EXPECT_TRUE(inside(boardBet, viewport)) << "the betting view shows the whole board";
    EXPECT_EQ(check(gamePlace), "") << "betting";

    // Kept to tell later whether the spinning view still holds this very node or a newly drawn
    // one.
    const auto chipBet = table->space(18)->m_chipStack->m_chipMy;
    ASSERT_TRUE(chipBet);
    state("spin_start");
    EXPECT_EQ(shot(), "SpinView");
    const auto wheelSpin = rectOf("Table/Clip/World/Wheel");
    // A wheel 200 wide in the betting view must be over 230 wide here.
    EXPECT_GT(wheelSpin.width, wheelBet.width * 1.15f) << "the spinning view frames the wheel";
    EXPECT_TRUE(inside(wheelSpin, viewport)) << "the wheel whole in the view";
    // The table's scene shows only in the spinning view's room, clear of the controls.
    const auto room = table->camera()->viewport(), clip = rectOf("Table/Clip");
    EXPECT_NEAR(clip.y, room.y, 0.5f);
    EXPECT_NEAR(clip.height, room.height, 0.5f);
    for (const char* over : {"Buttons", "Coins", "Panels"})
        EXPECT_TRUE(apart(clip, rectOf(over))) << "the table's scene shows under the " << over;
    for (const char* over : {"Buttons", "Coins", "Panels"})
        EXPECT_TRUE(apart(wheelSpin, rectOf(over))) << "the grown wheel under the " << over;
    // The cells and the chips on them are where the camera shows them now.
    const float zoom = table->camera()->zoom();
    // The slack is 5% of the betting size, not of the zoomed one: a cell of 20 at zoom 1.5 must
    // measure 30, give or take 1.
    EXPECT_NEAR(table->widthTableCellInScreenPixels(), cellBet * zoom, 0.05f * cellBet);
    EXPECT_NEAR(table->heightTableCellInScreenPixels(), rowBet * zoom, 0.05f * rowBet);
    auto chip = table->space(18)->m_chipStack->m_chipMy;
    ASSERT_TRUE(chip);
    const auto at = table->screenPointOf(table->space(18)->node());
    ASSERT_TRUE(at);
    const auto cr = chip->worldRect();
    // The chip's centre may lie off the cell's point by 30% of the chip's size, so 6 for a chip 20
    // wide.
    EXPECT_NEAR(cr.x + cr.width / 2.0f, at->x, 0.3f * cr.width) << "my chip over its cell";
    EXPECT_NEAR(cr.y + cr.height / 2.0f, at->y, 0.3f * cr.height);
    EXPECT_FALSE(table->m_worldGroup->blocksRaycasts) << "the board takes touches in part";
    // The chips grow with the table's scene: a switch of views redraws none (a win display
    // would start again from its stake).
    run(3000);
    EXPECT_TRUE(table->space(18)->m_chipStack->m_chipMy == chipBet) << "my chips redrawn by the camera";
    EXPECT_EQ(check(gamePlace), "") << "spinning";

    state("bet_stop");
    EXPECT_EQ(shot(), "SpinView") << "the ball rolls in the spinning view";
    // The result is shown by a direct call, with the model handed to the sequence first.
    table->m_winSequence->m_model = roulette;
    table->m_winSequence->showResult();
    run(10);
    EXPECT_EQ(shot(), "BetView") << "the result brings the layout back";
    const auto wheelBack = rectOf("Table/Clip/World/Wheel");
    EXPECT_NEAR(wheelBack.x, wheelBet.x, 0.5f);
    EXPECT_NEAR(wheelBack.width, wheelBet.width, 0.5f);
    EXPECT_NEAR(table->widthTableCellInScreenPixels(), cellBet, 0.01f);
    EXPECT_TRUE(table->m_worldGroup->blocksRaycasts);
}

// A desktop computer's window uses the desktop set: its spinning view frames the wheel too,
// with more of the table around it than a phone's.
struct RouletteDesktopCameras : RouletteCamerasOn {
    // Changes a copy of the tablet profile: only the mobile flag differs.
    static Platform::BVDeviceProfile desktop()
    {
        auto p = Platform::BVDeviceProfile::tabletLandscape();
        p.mobile = false;
        return p;
    }
    RouletteDesktopCameras() : RouletteCamerasOn(desktop()) {}
};

TEST_F(RouletteDesktopCameras, TheDesktopSetFramesTheWheelWithTheTableAround)
{
    enterAs(Game::BVAGame::playerType, 1);
    run(60);
    auto manager = table->m_cameraManager;
    ASSERT_TRUE(manager);
    ASSERT_EQ(manager->cameras.lock(), manager->desktopCameras.lock());
    // The set not chosen still exists but is switched off.
    EXPECT_FALSE(manager->mobileCameras.lock()->activeSelf());
    const auto wheelBet = rectOf("Table/Clip/World/Wheel");
    state("spin_start");
    ASSERT_EQ(shot(), "SpinView");
    // The mobile set's spinning camera is also called SpinView, so the name alone does not tell
    // the sets apart; the parent does.
    EXPECT_EQ(table->camera()->node()->parent(), manager->desktopCameras.lock());
    const auto wheelSpin = rectOf("Table/Clip/World/Wheel"), room = table->camera()->viewport();
    EXPECT_GT(wheelSpin.width, wheelBet.width * 1.15f);
    // The shorter side limits a round wheel: in a room of 800 x 600 it must stay under 510.
    EXPECT_LT(wheelSpin.width, 0.85f * std::min(room.width, room.height)) << "the table around it";
    EXPECT_TRUE(inside(wheelSpin, room));
    EXPECT_EQ(check(gamePlace), "") << "spinning";
}

// The generator is needed because GoogleTest allows only letters, digits and underscores in these
// names, and the profiles' names have hyphens.
INSTANTIATE_TEST_SUITE_P(Profiles, RouletteCameras,
                         ::testing::Values("phone-portrait", "phone-landscape", "tablet-portrait", "tablet-landscape"),
                         [](const auto& info) { return BV::Test::profileTestName(info); });

} // namespace
} // namespace BV::Test
