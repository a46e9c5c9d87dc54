// The table's debugging replays, which exist only in builds with the developer tools: the pool
// rack with the sample shot replayed to its end, and the sample result on the bus as the
// controller's turn/make.
#include "games/billiards/BVBilliardsDebug.h"

#if BV_DEV_TOOLS

#include "core/BVData.h"
#include "core/BVEvent.h"
#include "games/billiards/BVBilliardsWire.h"
#include "games/billiards/BVEB.h"
#include "tests/support/BVTestRuntime.h"

#include <gtest/gtest.h>

namespace BV::Test::Billiards {
namespace {

using namespace BV::Game::Billiards;

TEST(BilliardsDebug, TheSampleShotBreaksThePoolRackAndEnds)
{
    BVTestRuntime rt;
    BVBilliardsReplay replay{16, 233.68f, 116.84f, 7.5946f, false};
    Debug::test1(replay, 10.0);
    EXPECT_TRUE(replay.isDrawHit());
    double t = 10.0;
    while (replay.update(t) && t < 30)
        t += 1.0 / 60;
    EXPECT_FALSE(replay.update(t)) << "the sample shot's showing ends";
    struct Spot {
        int32_t id;
        float x, y;
    };
    // The balls the shot moved stand where its last events leave them; the rest stay racked.
    for (const Spot s : {Spot{16, 65.115f, 62.005f}, Spot{1, 58.371f, 58.394f}, Spot{5, 14.761f, 20.590f},
                         Spot{8, 45.166f, 58.420f}, Spot{15, 31.912f, 58.420f}}) {
        const auto& b = replay.m_balls[static_cast<size_t>(s.id - 1)];
        EXPECT_TRUE(b.active && b.m_isGame) << s.id;
        EXPECT_NEAR(b.x, s.x, 1e-3) << s.id;
        EXPECT_NEAR(b.y, s.y, 1e-3) << s.id;
    }
}

class TurnMakes : public Common::BVObject {
public:
    TurnMakes() : BVObject("TurnMakes") {}
    void on(const Common::BVEventPtr& e) { seen.push_back(e->dataAs<Common::BVData>()); }
    std::vector<Common::BVDataPtr> seen;
};

TEST(BilliardsDebug, TheSampleResultGoesOutAsTheControllersTurnMake)
{
    BVTestRuntime rt;
    auto listener = std::make_shared<TurnMakes>();
    listener->create();
    listener->eventSign(BVEB::eTurnMake, &TurnMakes::on);
    auto sender = std::make_shared<TurnMakes>();
    sender->create();
    Debug::test2(*sender);
    rt.tick();
    ASSERT_EQ(listener->seen.size(), 1u);
    const auto& u = listener->seen.front();
    ASSERT_TRUE(u && u->isName("user"));
    EXPECT_EQ(joinCollision(u->node("turn.collision")), Debug::hitData);
    EXPECT_EQ(u->attrStr("turn.cue.data").value_or(""), "181.000000000000,150");
}

} // namespace
} // namespace BV::Test::Billiards

#endif
