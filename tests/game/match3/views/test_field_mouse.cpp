// The field pressed as the desktop window presses it: mouse downs, moves and ups through the
// window's pointer router, which sends no click after a drag.
#ifdef BV_MATCH3_FIELD_WINDOW

#include "tests/game/match3/views/BVMatch3FieldFixture.h"

#include "platform/window/BVPointerRouter.h"

namespace BV::Test::Match3Field {
namespace {

Platform::BVVector2 centreOf(FieldClient& f, int32_t x, int32_t y)
{
    auto r = f.cell(x, y)->node()->find("gem")->worldRect();
    return {r.x + r.width / 2.0f, r.y + r.height / 2.0f};
}

bool selected(FieldClient& f, int32_t x, int32_t y) { return f.cell(x, y)->m_cursor->node()->activeSelf(); }

void dragBy(FieldClient& f, Platform::BVPointerRouter& router, Platform::BVVector2 from, float dx, float dy)
{
    router.down(from);
    for (int32_t i = 1; i <= 4; ++i) {
        router.move({from.x + dx * static_cast<float>(i) / 4.0f, from.y + dy * static_cast<float>(i) / 4.0f});
        f.frames(1);
    }
    router.up({from.x + dx, from.y + dy});
}

TEST(Match3FieldMouse, ClicksSelectDragsSwapAndAClickAfterADragStillSelects)
{
    for (bool corner : {false, true}) {
        SCOPED_TRACE(corner ? "corner field" : "plain field");
        FieldClient f("phone-portrait", corner);
        f.lay(background(7, 7, {{0, 0, 4}, {1, 0, 4}, {2, 1, 4}}), std::vector<int32_t>{2, 3, 1, 3});
        Platform::BVPointerRouter router(f.scene);
        const float pitch = centreOf(f, 1, 1).x - centreOf(f, 0, 1).x;

        router.down(centreOf(f, 4, 4));
        router.up(centreOf(f, 4, 4));
        EXPECT_TRUE(selected(f, 4, 4)) << "a click selects";

        // A drag the engine refuses: there and back, then the round waits again.
        dragBy(f, router, centreOf(f, 5, 5), pitch * 0.6f, 0.0f);
        EXPECT_TRUE(MState::isSwap());
        f.frames(40);
        ASSERT_TRUE(MState::isWait());
        EXPECT_TRUE(f.cellsAtPlaces());

        router.down(centreOf(f, 5, 5));
        router.up(centreOf(f, 5, 5));
        EXPECT_TRUE(selected(f, 5, 5)) << "the first click on the gem after its drag";

        // The move the board offers, dragged upwards: a triplet in the top row.
        dragBy(f, router, centreOf(f, 2, 1), 0.0f, pitch * 0.6f);
        ASSERT_TRUE(f.runUntil(BVEM::eAnimTurnEnd, 5000));
        f.frames(2);
        EXPECT_EQ(f.listener->all(BVEM::eAnimCombStart).size(), 1u);
        EXPECT_EQ(f.screenBoard(), f.model.board().toString());
        EXPECT_TRUE(f.cellsAtPlaces());
        EXPECT_TRUE(MState::isWait());
    }
}

} // namespace
} // namespace BV::Test::Match3Field

#endif
