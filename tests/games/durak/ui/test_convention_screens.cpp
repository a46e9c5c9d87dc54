// The create-table and quick-play screens of Durak and Bura laid out on each device profile the
// editions use, with long Cyrillic texts and the low-balance question over a quick-play screen:
// what a person meets passes the geometry checks. In a window (under xvfb-run) each screen is
// also drawn, to be looked at; the pictures go to BV_SHOTS_DIR when it is set.
#include "tests/games/durak/ui/BVConventionFixture.h"

#include "tests/games/durak/ui/BVConventionOnDevice.h"
#include "tests/support/BVGeometryCheck.h"
#include "tests/support/BVTableShots.h"
#ifdef BV_DURAK_UI_WINDOW
#include "tests/window/BVWindowFixture.h"
#include "tests/support/BVDrawnCheck.h"
#endif

#include "games/bura/BVVBuraConvention.h"
#include "games/bura/BVVBuraConventionTemplates.h"
#include "games/bura/BVVBuraQuickConvention.h"
#include "games/durak/BVVDurakConvention.h"
#include "games/durak/BVVDurakConventionTemplates.h"
#include "games/durak/BVVDurakQuickConvention.h"

#include "ui/modals/BVVModalYesNo.h"
#include "ui/style/BVVStyle.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>

namespace BV::Test {
namespace {

using namespace Game;

// One row of the table both suites walk: `name` labels failures and picture files, and `open` must
// leave the built screen in the fixture's `screen`, which the tests then check and close.
struct Screen {
    const char* name;
    std::function<void(BVConventionFixture&)> open;
};

// Built once and shared by every parameterized run, so the entries hold no fixture of their own
// and get the current one as an argument. A new entry here is at once checked for geometry and, in
// window builds, drawn.
const std::vector<Screen>& screens()
{
    static const std::vector<Screen> all{
        {"durak-create",
         [](BVConventionFixture& f) {
             f.createScreen<Durak::BVVDurakConvention>(Durak::BVVDurakConventionTemplates::convention(),
                                                       "durak2_podkidnoy");
         }},
        {"durak-quick",
         [](BVConventionFixture& f) {
             // Handle and key together choose the room's title: "durak2_perevodnoy" with "p4" goes
             // with the text "games.durak2_perevodnoy_p4" below. Quick screens hang under the
             // modal place, create screens under the game place.
             f.quickScreen<Durak::BVVDurakQuickConvention>(Durak::BVVDurakConventionTemplates::quickConvention(),
                                                           "durak2_perevodnoy", "p4");
         }},
        {"bura-create",
         [](BVConventionFixture& f) {
             f.createScreen<Bura::BVVBuraConvention>(Bura::BVVBuraConventionTemplates::convention(), "bura");
         }},
        {"bura-quick",
         [](BVConventionFixture& f) {
             f.quickScreen<Bura::BVVBuraQuickConvention>(Bura::BVVBuraConventionTemplates::quickConvention(), "bura",
                                                         "p2");
         }},
    };
    return all;
}

// Long Cyrillic texts where the screens show words.
const BVConventionOnDevice::Texts& longTexts()
{
    // The fixture's localizer keeps a reference to this map, so it is static and outlives every
    // test. A key missing here shows the caller's fallback, or nothing at all when there is none,
    // and the layout is then measured without its long text.
    static const BVConventionOnDevice::Texts texts{
        {"games.durak2_podkidnoy", "Дурак подкидной"},
        {"games.durak2_perevodnoy_p4", "Дурак переводной на четверых"},
        {"games.bura", "Бура"},
        {"games.bura_p2", "Бура вдвоём"},
        {"game.game_convention_players", "Количество игроков"},
        {"game.game_convention_bet", "Ставка за игру"},
        {"game.game_convention_time", "Время на партию и на ход"},
        {"game.game_convention_private", "Закрытый стол с паролем для друзей"},
        {"game.game_convention_password", "Пароль стола"},
        {"game.game_convention_create", "Создать стол"},
        {"game.game_will_exit", "Выход из-за стола через"},
        {"game.game_join", "Играть"},
        {"durak.durak_convention_gametype", "Колода карт"},
        {"durak.durak_convention_priority", "Подкидывать по очереди"},
        {"durak.durak_convention_neighbours", "Подкидывают только соседи"},
        {"durak.durak_convention_neighbours_on", "Соседи"},
        {"durak.durak_convention_neighbours_off", "Все"},
        {"bura.bura_convention_maxscore", "Игра до штрафных очков"},
        {"bura.bura_convention_facedown", "Ходить в закрытую"},
        {"bank.bankLowBalance", "Недостаточно монет"},
        {"errors.error20003", "На вашем счёте недостаточно монет для этой ставки. Пополнить счёт?"},
        {"lobby.modalExternalYes", "Пополнить"},
        {"lobby.modalExternalNo", "Нет"}};
    return texts;
}

struct ScreensOnDevice : BVConventionOnDevice {
    // GoogleTest builds the fixture without arguments, so the texts are bound here. The base reads
    // GetParam() while constructing and dereferences the profile found, so each parameter must be
    // a name that byName() knows.
    ScreensOnDevice() : BVConventionOnDevice(longTexts()) {}
};

TEST_P(ScreensOnDevice, EveryConventionScreenFits)
{
    // All screens share one fixture, so close() has to run after each: it destroys the node and
    // clears `screen`, which makes the assertion below speak of the current entry and not of the
    // one before. A geometry failure doesn't stop the loop, so the remaining screens are still
    // reported.
    for (const auto& s : screens()) {
        s.open(*this);
        ASSERT_TRUE(screen) << s.name;
        EXPECT_EQ(check(screen), "") << s.name;
        close();
    }
}

TEST_P(ScreensOnDevice, LowBalanceQuestionOverTheQuickScreenFits)
{
    // The balance is emptied before the screen is created, so the bet change below meets an
    // account with no money.
    host->money = 0;
    auto s = quickScreen<Durak::BVVDurakQuickConvention>(Durak::BVVDurakConventionTemplates::quickConvention(),
                                                         "durak2_podkidnoy", "p2");
    s->onBetChange();
    // The question needs some steps to come up; the assertion after them keeps the geometry check
    // from passing on the quick screen alone.
    probe.step(20);
    ASSERT_TRUE(mgr->isModal<Views::BVVModalYesNo>());
    // Checked from the modal place, where quickScreen() put the screen, and not from `screen`,
    // which would limit the check to the quick screen's own nodes.
    EXPECT_EQ(check(modalPlace), "");
    close();
}

// Each name runs both tests above, eight runs in all. A profile of the tablet kind is laid out at
// scale 2, so its scene is half the pixel size each way; a phone's scene equals its pixel size.
INSTANTIATE_TEST_SUITE_P(Profiles, ScreensOnDevice,
                         ::testing::Values("phone-portrait", "phone-landscape", "tablet-portrait", "tablet-landscape"));

#ifdef BV_DURAK_UI_WINDOW
// A suite of its own, so that drawing has its own, shorter list of profiles; the tests of
// ScreensOnDevice are not repeated for it.
struct ConventionShots : ScreensOnDevice {};

TEST_P(ConventionShots, EveryConventionScreenDrawn)
{
    // Without a display, or when the window can't open, the run counts as skipped and not as
    // failed.
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    const auto dir = shotsDir(tmp);
    // The window draws the fixture's scene, and as a local it is gone before the fixture tears
    // that scene down.
    Platform::BVWindow window(scene, profile);
    std::string error;
    if (!window.open("conventions", error))
        GTEST_SKIP() << "no window: " << error;
    for (const auto& s : screens()) {
        s.open(*this);
        probe.step(3);
        // The profile is part of the name, as in "durak-create-phone-portrait.png", so the runs
        // don't overwrite each other's pictures.
        auto file = dir / (std::string(s.name) + "-" + GetParam() + ".png");
        ASSERT_TRUE(window.draw(file, &error)) << error;
        // A size above zero only proves that something was written; the two checks after it look
        // at the screen itself, so they must come before close().
        EXPECT_GT(std::filesystem::file_size(file), 0u);
        EXPECT_TRUE(drawnOnScreen(scene, screen, s.name));
        EXPECT_GE(drawnTexts(scene, screen), 3u) << s.name << ": its title, options and buttons";
        close();
    }
}

// The name generator labels each run by its profile; the suite above has none, so its runs are
// numbered from 0.
INSTANTIATE_TEST_SUITE_P(Profiles, ConventionShots, ::testing::Values("phone-portrait", "tablet-landscape"),
                         profileTestName);
#endif

} // namespace
} // namespace BV::Test
