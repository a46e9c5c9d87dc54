// The poker quick-play and create-table screens laid out on each device profile the editions use, with long
// Cyrillic texts: what a person meets passes the geometry checks.
#include "tests/game/conventions/BVConventionPages.h"

#include "tests/games/durak/ui/BVConventionOnDevice.h"
#include "tests/support/BVGeometryCheck.h"
#include "tests/support/BVTableShots.h"

#include "games/poker/views/BVVPokerConvention.h"
#include "games/poker/views/BVVPokerQuickConvention.h"

#include <gtest/gtest.h>

namespace BV::Test {
namespace {

// Lays out the poker quick-play and create screens once per device profile and runs the geometry
// check on each. The texts here replace the short ones with long Cyrillic lines, so that labels
// are measured near their widest. They live in a function-local static, built on the first call,
// so the returned reference stays valid for every fixture.
const BVConventionOnDevice::Texts& longTexts()
{
    static const BVConventionOnDevice::Texts texts{
        {"games.pokers_texas", "Техасский холдем"},
        {"games.pokers_texas_unl", "Техасский холдем без лимита ставок"},
        {"games.pokers_texas_lim", "Техасский холдем с лимитом ставок"},
        {"game.game_convention_players", "Количество игроков"},
        {"game.game_join", "Играть"},
        {"poker.poker_type", "Тип торговли за столом"},
        {"poker.poker_type_limit", "Лимит"},
        {"poker.poker_type_pot", "Лимит банка"},
        {"poker.poker_type_nolimit", "Без лимита"},
        {"poker.poker_blind", "Блайнды"},
        {"poker.poker_conv_time", "Время на ход"},
        {"game.game_convention_create", "Создать стол"},
        {"game.game_convention_private", "Закрытый стол с паролем для друзей"},
        {"game.game_convention_password", "Пароль стола"}};
    return texts;
}

struct PokerQuickOnDevice : BVConventionOnDevice {
    PokerQuickOnDevice() : BVConventionOnDevice(longTexts()) {}
};

TEST_P(PokerQuickOnDevice, TheQuickAndCreateScreensFit)
{
    // These two entries have long titles of their own in the texts above, so each is checked with
    // a different heading.
    for (const char* key : {"unl", "lim"}) {
        quickOf<Game::Poker::BVVPokerQuickConvention>()(*this, "pokers_texas", key);
        ASSERT_TRUE(screen) << key;
        // The check answers with text, and an empty answer means it found nothing to report;
        // otherwise the failure prints what it found.
        EXPECT_EQ(check(screen), "") << key;
        close();
    }
    createOf<Game::Poker::BVVPokerConvention>()(*this, "pokers_texas");
    ASSERT_TRUE(screen);
    EXPECT_EQ(check(screen), "") << "create";
    close();
}

// Profile keys contain hyphens, which gtest doesn't accept in test names, so the names come from
// profileTestName.
INSTANTIATE_TEST_SUITE_P(Profiles, PokerQuickOnDevice,
                         ::testing::Values("phone-portrait", "phone-landscape", "tablet-portrait", "tablet-landscape"),
                         BV::Test::profileTestName);

} // namespace
} // namespace BV::Test
