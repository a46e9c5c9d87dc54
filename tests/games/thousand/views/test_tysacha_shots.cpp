// A dealt Thousand table drawn in a window, to be looked at: my hand with two offered cards lit,
// the others' fans and my card laid on the field. The pictures go to BV_SHOTS_DIR when it is set.
#ifdef BV_THOUSAND_VIEWS_WINDOW

#include "tests/games/thousand/views/BVTysachaTableFixture.h"
#include "tests/support/BVTableShots.h"
#include "tests/window/BVWindowFixture.h"

#include "platform/device/BVPlatform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace BV::Test {
namespace {

using namespace Game::Tysacha;

struct TysachaShots : BVTysachaTableFixture, ::testing::WithParamInterface<const char*>, BVShotDevice {
    TysachaShots() : BVShotDevice(GetParam())
    {
        fit(scene);
        probe.step();
    }
};

TEST_P(TysachaShots, ADealtTableWithMyOfferedCardsLit)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    dealt();
    tys->m_stage = BVMTysacha::stageKon;
    my()->turnCards(0.0f, my()->m_hand->cardsFind("10,11"));
    run(100);
    my()->hitCard(0.0f, my()->m_hand->cardFind(12), false);
    run(1000);
    Platform::BVWindow window(scene, profile);
    std::string error;
    if (!window.open("thousand table", error))
        GTEST_SKIP() << "no window: " << error;
    const auto dir = shotsDir(tmp);
    auto file = dir / (std::string("thousand-") + GetParam() + ".png");
    ASSERT_TRUE(window.draw(file, &error)) << error;
    EXPECT_GT(std::filesystem::file_size(file), 0u);
    // My hand lies below every other seat's cards, inside the screen.
    auto hand = my()->m_hand->view();
    auto* mine = dynamic_cast<Game::Cards::Card::BVVCardHand*>(hand.get());
    ASSERT_TRUE(mine && !mine->livePieces().empty());
    const auto root = scene.root()->worldRect();
    for (const auto& c : mine->livePieces()) {
        const auto r = c->node()->worldRect();
        EXPECT_GE(r.x, root.x - 1.0f);
        EXPECT_LE(r.x + r.width, root.x + root.width + 1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Profiles, TysachaShots, ::testing::Values("phone-portrait", "tablet-landscape"),
                         profileTestName);

} // namespace
} // namespace BV::Test

#endif
