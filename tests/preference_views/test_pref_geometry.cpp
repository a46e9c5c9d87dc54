// The Preference table and its windows laid out on each device profile the editions use: what a
// person meets passes the geometry checks, and every window's panel keeps the style's margin
// from the safe area's edges, on a narrow phone held upright too.
#include "tests/preference_views/BVPrefViewFixture.h"
#include "tests/support/BVTableSpots.h"

#include "game/views/BVVGameModalParts.h"

namespace BV::Test {
namespace {

using namespace Game::Pref;

struct PrefGeometry : PrefTableFixture, ::testing::WithParamInterface<const char*> {
    PrefGeometry() : PrefTableFixture(*Platform::BVDeviceProfile::byName(GetParam()), {}) {}
};

TEST_P(PrefGeometry, EveryWindow)
{
    enter();
    everyWindow([&](const char* name) {
        EXPECT_GT(mgr->modalCount(), 0) << name;
        EXPECT_EQ(check(modalPlace), "") << name;
    });
}

TEST_P(PrefGeometry, TheTableFromBothSides)
{
    adapter->roundRun = true;
    pref->m_state = BVPrefStateGame;
    for (auto joinType : {Game::BVAGame::playerType, Game::BVAGame::watcherType}) {
        enterAs(joinType, joinType == Game::BVAGame::playerType ? 1 : 0);
        EXPECT_EQ(check(gamePlace), "") << joinType;
        EXPECT_EQ(spotsOffTheFelt(gamePlace), "") << joinType;
    }
}

INSTANTIATE_TEST_SUITE_P(Profiles, PrefGeometry,
                         ::testing::Values("phone-portrait", "phone-landscape", "tablet-portrait", "tablet-landscape"));

// The windows' shared frame on a phone narrower and shorter than a panel: a panel of the
// content width and of more rows than the height holds still keeps the margins, and the
// edge check sees a panel that does not.
struct NarrowFrame : BVGameViewFixture {};

TEST_F(NarrowFrame, APanelWiderAndTallerThanThePhoneKeepsTheMargins)
{
    namespace Parts = Game::ModalParts;
    namespace Style = Views::Style;
    scene.setSize(400.0f, 560.0f);
    auto f = Parts::frame("Window");
    modalPlace->addChild(f.root);
    for (int i = 0; i < 9; ++i) {
        auto r = Parts::row(f.panel, ("Row" + std::to_string(i)).c_str());
        auto b = r->addChild("Button");
        b->transform().setSizeDelta({Style::contentWidth - 2.0f * Style::padding, Style::buttonHeight});
    }
    probe.step(3);
    EXPECT_EQ(panelsOffTheEdges(modalPlace), "");
    const auto panel = f.panel->worldRect();
    EXPECT_LE(panel.width, 400.0f - 2.0f * Style::padding + 0.5f);
    EXPECT_LE(panel.height, 560.0f - 2.0f * Style::padding + 0.5f);

    // Without the fit the panel runs over both sides, and the check says so.
    f.panel->component<Parts::PanelFit>()->setEnabled(false);
    f.panel->transform().setLocalScale({1.0f, 1.0f});
    probe.step(2);
    const auto off = panelsOffTheEdges(modalPlace);
    EXPECT_NE(off.find("left"), std::string::npos) << off;
    EXPECT_NE(off.find("top"), std::string::npos) << off;
}

} // namespace
} // namespace BV::Test
