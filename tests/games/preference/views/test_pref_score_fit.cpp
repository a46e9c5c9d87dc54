// The Preference score sheet with the widest figures a long game writes on it, on each device and
// in the window shapes of a desktop: every figure fits its cell at a readable size.
#include "tests/games/preference/views/BVPrefViewFixture.h"
#include "tests/support/BVTableShots.h"
#include "tests/support/BVWindowProfile.h"

#include "games/preference/views/BVVPrefModals.h"

#include "ui/style/BVVStyle.h"

#if defined(BV_PREF_VIEWS_WINDOW)
#include "platform/window/BVWindow.h"
#include "tests/window/BVWindowFixture.h"
#endif

namespace BV::Test {
namespace {

using Shape = DesktopShape;

std::string shapeName(const ::testing::TestParamInfo<Shape>& info) { return desktopShapeName(info.param); }

struct PrefScoreFit : PrefTableFixture, ::testing::WithParamInterface<Shape> {
    PrefScoreFit() : PrefTableFixture(profileOf(GetParam()), std::filesystem::path(BV_SOURCE_DIR) / "resources") {}

    // Each shown text of the open window drawn below the smallest text size, in device pixels.
    std::string smallTexts()
    {
        std::string out;
        for (const auto& l : modalPlace->componentsInChildren<Platform::BVLabel>(false)) {
            auto n = l->node();
            if (!n || !n->activeInHierarchy() || l->text().empty())
                continue;
            const float px = l->textLayout().fontSize * n->lossyScale().y * scale;
            if (px < Views::Style::textMin - 0.05f)
                out += n->path() + " \"" + l->text() + "\": " + std::to_string(px) + " px\n";
        }
        return out;
    }
};

TEST_P(PrefScoreFit, TheWidestFiguresFitTheirCellsReadably)
{
    enter();
    pref->m_state = Game::Pref::BVPrefStateGame;
    for (int32_t i = 0; i < pref->placeCount(); ++i)
        if (auto* seat = pref->seatAt(i)) {
            seat->m_scoreGame = -12345;
            seat->m_pulya = 999;
            seat->m_mountain = 9999;
            seat->m_whistLeft = 99999;
            seat->m_whistRight = -9999;
        }
    table->pulyaCreate();
    run(300);
    ASSERT_GT(mgr->modalCount(), 0);
    if (table->m_pulya)
        table->m_pulya->updatePulya();
    EXPECT_EQ(check(modalPlace), "");
    EXPECT_EQ(smallTexts(), "");
#if defined(BV_PREF_VIEWS_WINDOW)
    // To be looked at: the sheet as drawn, in BV_SHOTS_DIR when it is set.
    if (!haveDisplay())
        return;
    Platform::BVWindow window(scene, profile);
    std::string error;
    if (window.open("score sheet", error)) {
        EXPECT_TRUE(window.draw(shotsDir(tmp) / ("pref-score-" + desktopShapeName(GetParam()) + ".png"), &error))
            << error;
    }
#endif
}

INSTANTIATE_TEST_SUITE_P(Shapes, PrefScoreFit,
                         ::testing::Values(Shape{"phone-portrait"}, Shape{"phone-landscape"},
                                           Shape{"tablet-portrait"}, Shape{"tablet-landscape"},
                                           Shape{"phone-portrait", 1280.0f, 1024.0f},
                                           Shape{"tablet-portrait", 1280.0f, 1024.0f},
                                           Shape{"phone-portrait", 1280.0f, 689.0f},
                                           Shape{"tablet-portrait", 1280.0f, 689.0f},
                                           Shape{"phone-landscape", 1280.0f, 689.0f},
                                           Shape{"phone-portrait", 1280.0f, 644.0f}),
                         shapeName);

} // namespace
} // namespace BV::Test
