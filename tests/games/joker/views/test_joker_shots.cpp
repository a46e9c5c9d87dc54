// A dealt Joker table drawn in a window, to be looked at: my hand with two offered cards lit, the
// others' fans and my lead on the field in front of my seat. The pictures go to BV_SHOTS_DIR when it
// is set.
#ifdef BV_JOKER_VIEWS_WINDOW

#include "tests/games/joker/views/BVJokerViewFixture.h"
#include "tests/support/BVTableShots.h"
#include "tests/window/BVWindowFixture.h"

#include "game/cards/hands/BVVCardHand.h"
#include "platform/device/BVPlatform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace BV::Test {
namespace {

using namespace Game::Joker;

struct JokerShots : ::testing::WithParamInterface<const char*>, BVJokerViewFixture, BVShotDevice {
    JokerShots() : BVShotDevice(GetParam())
    {
        fit(scene);
        probe.step();
    }
};

TEST_P(JokerShots, ADealtTableWithMyOfferedCardsLit)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    seated();
    my()->offerCards(0.0f, my()->m_hand->cardsFind("44,52,31"));
    run(100);
    my()->turnCard(0.0f, my()->m_hand->cardFind(31));
    run(1000);
    Platform::BVWindow window(scene, profile);
    std::string error;
    if (!window.open("joker table", error))
        GTEST_SKIP() << "no window: " << error;
    const auto dir = shotsDir(tmp);
    auto file = dir / (std::string("joker-") + GetParam() + ".png");
    ASSERT_TRUE(window.draw(file, &error)) << error;
    EXPECT_GT(std::filesystem::file_size(file), 0u);
    // The others' cards show at a size beside their seats.
    for (int32_t i = 1; i < 3; ++i) {
        auto* fan = dynamic_cast<Game::Cards::Card::BVVCardHandFan*>(joker->seatAt(i)->m_hand->view().get());
        ASSERT_TRUE(fan) << i;
        ASSERT_FALSE(fan->livePieces().empty()) << i;
        EXPECT_GT(fan->livePieces().front()->node()->worldRect().width, 0.0f) << i;
    }
    // My card lies on the field, below its middle, towards my seat.
    auto led = joker->fieldCardAt(0);
    ASSERT_TRUE(led);
    auto ledView = std::dynamic_pointer_cast<Game::Cards::Card::BVVCard>(led->view());
    ASSERT_TRUE(ledView);
    EXPECT_LT(ledView->node()->transform().anchoredPosition().y, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Profiles, JokerShots, ::testing::Values("phone-portrait", "tablet-landscape"),
                         profileTestName);

} // namespace
} // namespace BV::Test

#endif
