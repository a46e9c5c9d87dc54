// The poker quick-play screens of both entries and the create-table screen drawn in a window
// with the shipped English texts, to be looked at; the pictures go to BV_SHOTS_DIR when it is set.
#include "tests/game/conventions/BVConventionPages.h"

#include "tests/games/durak/ui/BVConventionOnDevice.h"
#include "tests/support/BVShippedTexts.h"
#include "tests/support/BVTableShots.h"

#include "games/poker/views/BVVPokerConvention.h"
#include "games/poker/views/BVVPokerQuickConvention.h"

#include <gtest/gtest.h>

#ifdef BV_POKER_VIEWS_WINDOW
#include "tests/window/BVWindowFixture.h"

#include <filesystem>

namespace BV::Test {
namespace {

const BVConventionOnDevice::Texts& noTexts()
{
    static const BVConventionOnDevice::Texts none;
    return none;
}

struct CreateAndQuickPokerShots : BVConventionOnDevice {
    CreateAndQuickPokerShots() : BVConventionOnDevice(noTexts()) { runtime.setLocalize(shippedEnglishLocalize()); }
};

TEST_P(CreateAndQuickPokerShots, EveryScreenDrawn)
{
    std::unique_ptr<Platform::BVWindow> window;
    openShotWindow(window, scene, profile, "poker");
    if (!window)
        return;
    const auto dir = shotsDir(tmp);
    for (const char* key : {"unl", "lim"}) {
        quickOf<Game::Poker::BVVPokerQuickConvention>()(*this, "pokers_texas", key);
        ASSERT_TRUE(screen) << key;
        probe.step(3);
        ASSERT_TRUE(drawnTo(*window, dir / (std::string("poker-quick-") + key + "-" + GetParam() + ".png")));
        close();
    }
    createOf<Game::Poker::BVVPokerConvention>()(*this, "pokers_texas");
    ASSERT_TRUE(screen);
    probe.step(3);
    ASSERT_TRUE(drawnTo(*window, dir / (std::string("poker-create-") + GetParam() + ".png")));
    close();
}

INSTANTIATE_TEST_SUITE_P(Profiles, CreateAndQuickPokerShots, ::testing::Values("phone-portrait", "tablet-landscape"),
                         BV::Test::profileTestName);

} // namespace
} // namespace BV::Test
#endif
