// The one-seat table's model side without a server: the seat's delayed clear and its score,
// the fixed settings and their wire form, the context, and the development log's silence.
#include "tests/support/BVTempDir.h"
#include "tests/support/BVTestRuntime.h"

#include "core/BVCommon.h"
#include "core/BVData.h"
#include "game/framework/IBVGameHost.h"
#include "game/slots/kit/BVES.h"
#include "game/slots/kit/BVMSlotTemplate.h"
#include "platform/device/BVPlatform.h"

#include <gtest/gtest.h>

namespace BV::Test {
namespace {

using Game::Slots::BVES;
using Game::Slots::BVMSlotTemplate;
using Game::Slots::Convention::BVMSlotTemplateConvention;
using Game::Slots::Context::BVMSlotTemplateContext;
using Game::Slots::Place::BVMSlotTemplatePlaceMy;

// Members are built in this order and destroyed in reverse: the platform needs the folder's path,
// and the install ends before the platform, the folder and the runtime go.
struct SlotModelTest : ::testing::Test {
    BVTestRuntime rt;
    BVTempDir tmp;
    std::shared_ptr<Platform::BVPlatform> platform = Platform::BVPlatform::makeForTests(tmp / "data");
    Platform::BVPlatform::Install install{platform};
};

TEST_F(SlotModelTest, ALeavingPlayerClearsTheSeatATenthOfASecondLater)
{
    auto model = std::make_shared<BVMSlotTemplate>();
    // The cast proves that the model makes the player's own seat type, even from null data.
    auto seat = std::dynamic_pointer_cast<BVMSlotTemplatePlaceMy>(model->placeNew(nullptr));
    ASSERT_TRUE(seat);
    EXPECT_EQ(seat->id(), 0);
    ASSERT_TRUE(seat->create());
    EXPECT_EQ(seat->m_gameSlotTemplate, model.get());
    seat->setScoreGame(5);
    seat->playerLeave(nullptr);
    EXPECT_EQ(seat->m_scoreGame, 5) << "not at once";
    // The runs add up: after 60 ms the 100 ms delay is still pending, after 60 + 80 = 140 ms it
    // has passed.
    rt.run(60);
    EXPECT_EQ(seat->m_scoreGame, 5);
    rt.run(80);
    EXPECT_EQ(seat->m_scoreGame, 0);

    seat->setScoreGame(7);
    seat->playerEnter(nullptr);
    EXPECT_EQ(seat->m_scoreGame, 7);
    // 20 ms is far short of the leaving delay, so this clear can't be a delayed one.
    rt.run(20);
    EXPECT_EQ(seat->m_scoreGame, 0) << "a player sitting down clears it at the next update";
    seat->destroy();
}

TEST_F(SlotModelTest, TheSettingsAreFixedAndTheirElementEndsWithTheTeamAttributes)
{
    BVMSlotTemplateConvention c("slots_paradise");
    EXPECT_EQ(c.m_placesList, std::vector<int32_t>{1});
    EXPECT_EQ(c.m_betsList, std::vector<int32_t>{100});
    EXPECT_EQ(c.m_timesList, std::vector<std::string>{"Normal"});
    EXPECT_EQ(c.m_timeTurnList, std::vector<int32_t>{0});
    EXPECT_EQ(c.m_timeGameList, std::vector<int32_t>{0});
    EXPECT_TRUE(c.displayableFields().empty());
    // Both filter values must give the same element, so each check runs for both.
    for (bool filter : {false, true}) {
        auto data = c.saveConvention(filter);
        ASSERT_TRUE(data);
        const std::string text = data->toString();
        EXPECT_NE(text.find(R"(chpr="100" bet="100")"), std::string::npos) << text;
        const std::string tail = R"( swapsides="1" insurance="0" team_size="1" teams=""/>)";
        // Fatal, since for a shorter text the unsigned subtraction below would wrap and substr
        // would throw.
        ASSERT_GE(text.size(), tail.size());
        EXPECT_EQ(text.substr(text.size() - tail.size()), tail) << text;
        EXPECT_EQ(text.find("filters"), std::string::npos) << "never filtered";
    }
    // The server's element replaces the constructor's values.
    ASSERT_TRUE(c.loadConvention(Common::BVData::bvDataFromString(R"(<convention places="1" bet="500" chpr="500"/>)")));
    // The bet was 100 from the constructor, as the saved element showed.
    EXPECT_EQ(c.m_bet, 500);

    BVMSlotTemplateContext context;
    context.load(nullptr, Common::BVData::bvDataFromString("<table_data><data/></table_data>"));
    EXPECT_TRUE(context.m_data);
}

TEST_F(SlotModelTest, TheDevelopmentLogWritesOnlyWithTheDeveloperToolsAndPerClient)
{
    BVES::Log("first <turn_offer> line", true);
    BVES::LogWarning("a warning");
    BVES::LogTest();
    // Comparing with enabled() lets the test hold whether the tools are on or off.
    const bool logged = Common::BVCommon::logHistory().find("first <turn_offer> line") != std::string::npos;
    EXPECT_EQ(logged, BVES::enabled());
    // Three calls were made but one is counted: neither the warning nor LogTest adds to the count.
    EXPECT_EQ(BVES::count(), BVES::enabled() ? 1 : 0);
    {
        // The second runtime lives beside the fixture's own until the block ends, so the zero
        // count comes from separate storage, not from a cleared log.
        BVTestRuntime other;
        EXPECT_EQ(BVES::count(), 0) << "another client has its own lines";
        EXPECT_TRUE(BVES::log().empty());
    }
}

} // namespace
} // namespace BV::Test
