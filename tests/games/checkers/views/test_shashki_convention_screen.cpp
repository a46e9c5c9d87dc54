// The checkers create-table screens: the stored choices shown at the start, the clock texts
// (minutes without a leading zero at the start, two digits once chosen), the handlers, the
// corners game's own groups, and the geometry on each device profile.

#include "tests/game/conventions/BVConventionPages.h"
#include "tests/games/durak/ui/BVConventionOnDevice.h"
#include "tests/support/BVGeometryCheck.h"
#include "tests/support/BVTableShots.h"

#include "game/conventions/BVVConventionChoice.h"
#include "games/checkers/BVMShashkiConvention.h"
#include "games/checkers/views/BVVShashkiConvention.h"
#include "games/checkers/views/BVVShashkiQuickConvention.h"

#include <gtest/gtest.h>

namespace BV::Test {
namespace {

using Game::Shashki::Convention::BVMShashkiConvention;
using Game::Shashki::Convention::BVVShashkiConvention;
using Game::Shashki::Convention::BVVUgolkiConvention;

// Drives the create-table and quick-play pages and compares each page's widgets with the
// convention model behind it. A test builds a page for a game handle, moves a selection, calls the
// matching handler and then reads the model's fields or its saved text. The device suite below
// builds the same pages with long Russian texts and passes each one to the geometry check, closing
// it before the next is built. The window suite, compiled only under its macro, draws three of the
// pages to PNG files and checks what was drawn.
struct ShashkiScreen : BVConventionFixture {
    std::shared_ptr<BVVShashkiConvention> open(const std::string& handle)
    {
        // Both pages come back as the base page type, so a test can look for the corners game's
        // groups on either of them. A handle other than "ugolki" gets the plain page.
        if (handle == "ugolki")
            return createScreen<BVVUgolkiConvention>(BVVUgolkiConvention::convention(), handle);
        return createScreen<BVVShashkiConvention>(BVVShashkiConvention::convention(), handle);
    }
};

TEST_F(ShashkiScreen, TheClockReadsMinutesThenTwoDigitsOnceChosen)
{
    auto s = open("shashki");
    ASSERT_TRUE(s && s->shashki());
    ASSERT_TRUE(s->m_timeGameShashki && s->m_timeGameDropdownShashki);
    // The defaults take the first preset: a 180 s game.
    EXPECT_EQ(s->m_timeGameShashki->text(), "3:00");
    EXPECT_EQ(s->m_timeTurnShashki->text(), "0:03");
    // The dropdown's value is an index into the presets listed below, so 0 is 3m +3s, 1 is 10m +5s
    // and 2 is 30m +5s.
    EXPECT_EQ(s->m_timeGameDropdownShashki->value(), 0);
    EXPECT_EQ(s->m_timeGameDropdownShashki->options(), (std::vector<std::string>{"3m +3s", "10m +5s", "30m +5s"}));

    // One step goes from index 0 to 1, which writes 600 s and 5 s to the model and rewrites both
    // texts. The turn text now pads its minutes as well, so 5 s reads 00:05.
    s->m_timeGameDropdownShashki->stepOn(); // the user's step chooses the next preset
    EXPECT_EQ(s->shashki()->m_timeGame, 600);
    EXPECT_EQ(s->shashki()->m_timeTurn, 5);
    EXPECT_EQ(s->m_timeGameShashki->text(), "10:00");
    EXPECT_EQ(s->m_timeTurnShashki->text(), "00:05");
    EXPECT_EQ(s->m_timeTurnDropdownShashki->value(), 1) << "both choices show one preset";
    // Stepping the turn dropdown has to carry the game clock with it, as the two form one preset.
    // Back at index 0 the game text is 03:00, not the 3:00 shown at the start, because the preset
    // has now been chosen.
    s->m_timeTurnDropdownShashki->stepBack();
    EXPECT_EQ(s->m_timeGameShashki->text(), "03:00");
    EXPECT_EQ(s->m_timeGameDropdownShashki->value(), 0);
}

TEST_F(ShashkiScreen, TheStoredChoicesAreShown)
{
    // A separate model with the same handle does the storing, and it must do so before the page is
    // opened, since the page takes its first values from the store.
    BVMShashkiConvention stored("shashki");
    stored.useDefault();
    // 1800 s with 5 s a turn is the third preset, so the page has to find index 2 from the two
    // stored numbers.
    stored.m_timeGame = 1800;
    stored.m_timeTurn = 5;
    stored.m_color = 2;
    stored.m_colorChange = true;
    ASSERT_TRUE(stored.storeConvention(stored.saveConvention(false)));
    auto s = open("shashki");
    ASSERT_TRUE(s && s->shashki());
    EXPECT_EQ(s->m_timeGameShashki->text(), "30:00");
    EXPECT_EQ(s->m_timeGameDropdownShashki->value(), 2);
    EXPECT_EQ(s->m_vyborCvetaSelectable->selectedValue(), "2");
    // The group holds strings, not a bool: a stored true selects "1", while "2" stands for no
    // change of colour.
    EXPECT_EQ(s->m_changeColorSelectable->selectedValue(), "1");
}

TEST_F(ShashkiScreen, GroupsWriteTheOptions)
{
    auto s = open("ugolki");
    ASSERT_TRUE(s && s->shashki());
    EXPECT_EQ(s->m_vyborCvetaSelectable->selectedValue(), "1");
    EXPECT_EQ(s->m_changeColorSelectable->selectedValue(), "2");
    // These two groups belong to the corners page alone, so they are asserted before they are
    // dereferenced.
    ASSERT_TRUE(s->m_layoutSelectable && s->m_limitationSelectable);
    EXPECT_EQ(s->m_layoutSelectable->selectedValue(), "1");
    EXPECT_EQ(s->m_limitationSelectable->selectedValue(), "0");

    // The selection is set before its handler is called: the handler receives just a bool, so the
    // value itself has to come from the group.
    s->m_vyborCvetaSelectable->setSelected("2");
    s->onVyborCvetaChange(true);
    s->m_changeColorSelectable->setSelected("1");
    s->onChangeColorChange(true);
    s->m_layoutSelectable->setSelected("3");
    s->onLayoutChange(true);
    s->m_limitationSelectable->setSelected("1");
    s->onLimitationChange(true);
    auto& m = *s->shashki();
    EXPECT_EQ(m.m_color, 2);
    EXPECT_TRUE(m.m_colorChange);
    EXPECT_EQ(m.m_layout, 3);
    EXPECT_EQ(m.m_limitation, 1);
    const auto text = m.saveConvention(false)->toString();
    // The search is for one unbroken run of attributes, so their order counts as well as their
    // values. The limitation is written as house="50" when the model's field is 1, and the colour
    // change as swapsides="1".
    EXPECT_NE(text.find(R"(color="2" swapsides="1" config="3" house="50")"), std::string::npos) << text;

    auto russian = open("shashki");
    EXPECT_FALSE(russian->m_layoutSelectable) << "the layout is the corners game's";
    EXPECT_FALSE(russian->m_limitationTitle);
}

TEST_F(ShashkiScreen, QuickPlayTakesItsPresetsAndTheUsersChoice)
{
    using Game::Shashki::BVVShashkiQuickConvention;
    // The last argument names the preset: "m30" ends as 1800 s and 5 s in the model and as the
    // single selected value "1800+5", game seconds before turn seconds.
    auto s = quickScreen<BVVShashkiQuickConvention>(BVVShashkiQuickConvention::registerTemplate(), "shashki", "m30");
    ASSERT_TRUE(s && s->m_model);
    auto& m = as<BVMShashkiConvention>(*s->m_model);
    EXPECT_EQ(m.m_timeGame, 1800);
    EXPECT_EQ(m.m_timeTurn, 5);
    EXPECT_EQ(s->m_timeSelectable->selectedValues(), std::vector<std::string>{"1800+5"});
    EXPECT_EQ(*m.filter("color"), (std::vector<std::string>{"1", "2"}));
    // On the quick page the layout group exists for both games and is switched off by its node,
    // unlike the create page, where the pointer stays null.
    EXPECT_FALSE(s->m_layoutSelectable->node()->activeSelf()) << "the layout is the corners game's";

    // The corners game turns the groups round: its time group is hidden and its layout group
    // shown, with layout "1" in the filter. The model still carries a game time, 60 s.
    auto u = quickScreen<BVVShashkiQuickConvention>(BVVShashkiQuickConvention::registerTemplate(), "ugolki", "any");
    ASSERT_TRUE(u && u->m_model);
    EXPECT_FALSE(u->m_timeSelectable->node()->activeSelf());
    EXPECT_TRUE(u->m_layoutSelectable->node()->activeSelf());
    EXPECT_EQ(*as<BVMShashkiConvention>(*u->m_model).filter("config"), std::vector<std::string>{"1"});
    EXPECT_EQ(u->m_model->m_timeGame, 60);
}

TEST_F(ShashkiScreen, QuickPlayColoursAndClocksFollowTheSidesRules)
{
    using Game::Shashki::BVVShashkiQuickConvention;
    auto s = quickScreen<BVVShashkiQuickConvention>(BVVShashkiQuickConvention::registerTemplate(), "shashki", "m3");
    ASSERT_TRUE(s && s->m_model);
    auto& m = as<BVMShashkiConvention>(*s->m_model);
    // The times and colours are what gets selected; the other three fields are what the model must
    // then hold.
    struct Case {
        std::vector<std::string> times, colours;
        int32_t game, turn, color;
    };
    // With 180+3 and 1800+5 both selected the model takes 180 and 3. Colour "1" alone gives 2, and
    // both colours give 1. The second case runs on the same page, so its selections must replace
    // those of the first.
    for (const auto& c : std::vector<Case>{{{"180+3", "1800+5"}, {"1"}, 180, 3, 2}, {{"600+5"}, {"1", "2"}, 600, 5, 1}}) {
        s->m_timeSelectable->setSelected(c.times);
        s->onTimeChange(true);
        s->m_colorSelectable->setSelected(c.colours);
        s->onColorChange(true);
        EXPECT_EQ(m.m_timeGame, c.game);
        EXPECT_EQ(m.m_timeTurn, c.turn);
        EXPECT_EQ(m.m_color, c.color) << "one value: the other colour; both: the smaller";
    }
}

const BVConventionOnDevice::Texts& longTexts()
{
    // The table is built on the first call and lives until the program ends, so the returned
    // reference stays valid for each fixture constructed from it.
    static const BVConventionOnDevice::Texts texts{
        {"games.shashki", "Русские шашки"},
        {"games.ugolki", "Уголки"},
        {"games.shashki_m10", "Русские шашки, десять минут на партию"},
        {"games.ugolki_m10", "Уголки, минута на партию"},
        {"game.game_join", "Играть"},
        {"shashki.convention.layout_9", "9 шашек"},
        {"game.game_convention_players_fixed", "Игроков за столом"},
        {"game.game_convention_players_fixed2", "игрока"},
        {"game.game_convention_bet", "Ставка за игру"},
        {"game.game_convention_time", "Время на партию и на ход"},
        {"game.game_convention_private", "Закрытый стол с паролем для друзей"},
        {"game.game_convention_password", "Пароль стола"},
        {"game.game_convention_create", "Создать стол"},
        {"game.game_will_exit", "Выход из-за стола через"},
        {"shashki.convention.cvet", "Цвет шашек создателя стола"},
        {"shashki.convention.white", "Белые"},
        {"shashki.convention.black", "Чёрные"},
        {"shashki.convention.change_color", "Меняться цветом после партии"},
        {"shashki.convention.change_color_on", "Да"},
        {"shashki.convention.change_color_off", "Нет"},
        {"shashki.convention.layout", "Начальная расстановка"},
        {"shashki.convention.limitation", "Ограничение на выход из дома"},
        {"shashki.convention.limitation_on", "Да"},
        {"shashki.convention.limitation_off", "Нет"}};
    return texts;
}

struct ShashkiScreensOnDevice : BVConventionOnDevice {
    ShashkiScreensOnDevice() : BVConventionOnDevice(longTexts()) {}
};

TEST_P(ShashkiScreensOnDevice, BothCreatePagesFit)
{
    for (const char* handle : {"shashki", "ugolki"}) {
        // The handle is a char pointer, so it is wrapped in a string to compare the text and not
        // the address.
        if (std::string(handle) == "ugolki")
            createScreen<BVVUgolkiConvention>(BVVUgolkiConvention::convention(), handle);
        else
            createScreen<BVVShashkiConvention>(BVVShashkiConvention::convention(), handle);
        ASSERT_TRUE(screen) << handle;
        // The check returns an empty string when the page fits; otherwise its text appears in the
        // failure message.
        EXPECT_EQ(check(screen), "") << handle;
        close();
    }
    // Here one page class serves both handles, so the handle alone decides which groups are shown
    // and measured.
    for (const char* handle : {"shashki", "ugolki"}) {
        quickScreen<Game::Shashki::BVVShashkiQuickConvention>(
            Game::Shashki::BVVShashkiQuickConvention::registerTemplate(), handle, "m10");
        ASSERT_TRUE(screen) << handle;
        EXPECT_EQ(check(screen), "") << handle << " quick";
        close();
    }
}

// GoogleTest allows no hyphen in a parameter's test name, so names such as phone-portrait go
// through a name function.
INSTANTIATE_TEST_SUITE_P(Profiles, ShashkiScreensOnDevice,
                         ::testing::Values("phone-portrait", "phone-landscape", "tablet-portrait", "tablet-landscape"),
                         BV::Test::profileTestName);

} // namespace
} // namespace BV::Test

#ifdef BV_CHECKERS_VIEWS_WINDOW
#include "tests/window/BVWindowFixture.h"
#include "tests/support/BVDrawnCheck.h"

#include <filesystem>

namespace BV::Test {
namespace {

// A type of its own gives these tests their own suite, which can then run on fewer profiles than
// the geometry checks.
struct ShashkiScreenShots : ShashkiScreensOnDevice {};

// Drawn to be looked at; the pictures go to BV_SHOTS_DIR when it is set.
TEST_P(ShashkiScreenShots, CreateAndQuickPagesDrawn)
{
    // A machine without a display, or one where the window does not open, skips the test with the
    // reason instead of failing it.
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    const auto dir = shotsDir(tmp);
    Platform::BVWindow window(scene, profile);
    std::string error;
    if (!window.open("checkers", error))
        GTEST_SKIP() << "no window: " << error;
    // Takes the page through three steps, draws it and closes it, so the next page starts without
    // it. The checks on the drawn page come before the close because they read the open screen. A
    // file name looks like shashki-create-phone-portrait.png. The lambda returns nothing, as
    // ASSERT_TRUE requires.
    auto shoot = [&](const std::string& name) {
        probe.step(3);
        auto file = dir / (name + "-" + GetParam() + ".png");
        ASSERT_TRUE(window.draw(file, &error)) << error;
        EXPECT_GT(std::filesystem::file_size(file), 0u);
        EXPECT_TRUE(drawnOnScreen(scene, screen, name));
        EXPECT_GE(drawnTexts(scene, screen), 3u) << name << ": its title, options and buttons";
        close();
    };
    createScreen<BVVShashkiConvention>(BVVShashkiConvention::convention(), "shashki");
    shoot("shashki-create");
    createScreen<BVVUgolkiConvention>(BVVUgolkiConvention::convention(), "ugolki");
    shoot("ugolki-create");
    quickScreen<Game::Shashki::BVVShashkiQuickConvention>(Game::Shashki::BVVShashkiQuickConvention::registerTemplate(),
                                                          "shashki", "m10");
    shoot("shashki-quick");
}

INSTANTIATE_TEST_SUITE_P(Profiles, ShashkiScreenShots, ::testing::Values("phone-portrait", "tablet-landscape"),
                         BV::Test::profileTestName);

} // namespace
} // namespace BV::Test
#endif
