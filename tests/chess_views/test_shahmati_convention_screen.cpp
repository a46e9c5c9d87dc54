// The chess create-table screen: the clock texts (minutes without a leading zero at the start,
// two digits once chosen), the two choices kept on one preset, the colour and exchange groups
// writing the options, a stored file (written without filters) read as none, and the geometry
// on each device profile. In a window (under xvfb-run) it is also drawn, to be looked at.

#include "tests/durak_ui/BVConventionOnDevice.h"
#include "tests/support/BVGeometryCheck.h"
#include "tests/support/BVTableShots.h"

#include "game/conventions/BVVConventionChoice.h"
#include "games/chess/BVMShahmatiConvention.h"
#include "games/chess/views/BVVShahmatiConvention.h"
#include "ui/view/BVVSelectable.h"

#include <gtest/gtest.h>

namespace BV::Test {
namespace {

using Game::Shahmati::Convention::BVMShahmatiConvention;
using Game::Shahmati::Convention::BVVShahmatiConvention;

// The screen reads the stored convention while it is being created, so a test that wants a stored
// file has to write it before calling open().
struct ShahmatiScreen : BVConventionFixture {
    std::shared_ptr<BVVShahmatiConvention> open()
    {
        return createScreen<BVVShahmatiConvention>(BVVShahmatiConvention::convention(), "shahmati");
    }
};

TEST_F(ShahmatiScreen, TheClockReadsMinutesThenTwoDigitsOnceChosen)
{
    auto s = open();
    ASSERT_TRUE(s && s->shahmati());
    ASSERT_TRUE(s->m_timeGameShahmati && s->m_timeGameDropdownShahmati && s->m_timeTurnDropdownShahmati);
    // No stored file: the defaults take the first preset.
    EXPECT_EQ(s->m_timeGameShahmati->text(), "3:00");
    // At the start the minutes carry no leading zero: 3 seconds read "0:03" here, while 5 seconds
    // read "00:05" once a preset has been chosen below.
    EXPECT_EQ(s->m_timeTurnShahmati->text(), "0:03");
    EXPECT_EQ(s->m_timeGameDropdownShahmati->value(), 0);
    // The index in this list is the preset both dropdowns share: 0 is 180 s with 3 s a turn, 1 is
    // 600 s with 5 s, 2 is 1800 s with 5 s.
    EXPECT_EQ(s->m_timeGameDropdownShahmati->options(), (std::vector<std::string>{"3m +3s", "10m +5s", "30m +5s"}));

    // Stepping on from index 0 lands on "10m +5s", which the model holds in seconds: 10 * 60 = 600
    // and 5.
    s->m_timeGameDropdownShahmati->stepOn();
    EXPECT_EQ(s->shahmati()->m_timeGame, 600);
    EXPECT_EQ(s->shahmati()->m_timeTurn, 5);
    EXPECT_EQ(s->m_timeGameShahmati->text(), "10:00");
    EXPECT_EQ(s->m_timeTurnShahmati->text(), "00:05");
    EXPECT_EQ(s->m_timeTurnDropdownShahmati->value(), 1) << "both choices show one preset";
    // This step starts from the other dropdown. It reaches 30:00 because the first step had
    // already moved this one to index 1; had it stayed at 0, the text would read 10:00.
    s->m_timeTurnDropdownShahmati->stepOn();
    EXPECT_EQ(s->m_timeGameShahmati->text(), "30:00");
    EXPECT_EQ(s->m_timeGameDropdownShahmati->value(), 2);
}

TEST_F(ShahmatiScreen, GroupsWriteTheOptions)
{
    auto s = open();
    ASSERT_TRUE(s && s->shahmati());
    ASSERT_TRUE(s->m_vyborCvetaSelectable && s->m_changeColorSelectable);
    EXPECT_EQ(s->m_vyborCvetaSelectable->selectedValue(), "1");
    EXPECT_EQ(s->m_changeColorSelectable->selectedValue(), "2");
    // Both groups are moved off their defaults, "1" for the colour and "2" for the exchange, so an
    // option that was not written would show up in the checks below.
    s->m_vyborCvetaSelectable->setSelected("2");
    // The handler is called by hand after the selection is set; it takes the value from the group,
    // so the order of these two lines matters.
    s->onVyborCvetaChange(true);
    s->m_changeColorSelectable->setSelected("1");
    s->onChangeColorChange(true);
    auto& m = *s->shahmati();
    EXPECT_EQ(m.m_color, 2);
    EXPECT_TRUE(m.m_colorChange);
    // The exchange flag is saved as a number, so true becomes swapsides="1", next to the colour as
    // chosen.
    const auto text = m.saveConvention(false)->toString();
    EXPECT_NE(text.find(R"(color="2" swapsides="1")"), std::string::npos) << text;
}

TEST_F(ShahmatiScreen, AStoredFileWithoutTimeFilterStartsFromTheDefaults)
{
    // The values differ from the defaults (1800 against 180 s, colour 2 against 1), so a screen
    // that did take the file would fail the checks.
    BVMShahmatiConvention stored("shahmati");
    stored.useDefault();
    stored.m_timeGame = 1800;
    stored.m_timeTurn = 5;
    stored.m_color = 2;
    ASSERT_TRUE(stored.storeConvention(stored.saveConvention(false)));
    auto s = open();
    ASSERT_TRUE(s && s->shahmati());
    // 180 s is the first preset, the same start as with no file at all.
    EXPECT_EQ(s->shahmati()->m_timeGame, 180);
    EXPECT_EQ(s->shahmati()->m_color, 1);
    EXPECT_EQ(s->m_vyborCvetaSelectable->selectedValue(), "1");
}

const BVConventionOnDevice::Texts& longTexts()
{
    // Built once and kept until the program ends, so the reference handed to the fixture stays
    // valid for every profile.
    static const BVConventionOnDevice::Texts texts{
        {"games.shahmati", "Шахматы"},
        {"game.game_convention_players_fixed", "Игроков за столом"},
        {"game.game_convention_players_fixed2", "игрока"},
        {"game.game_convention_bet", "Ставка за игру"},
        {"game.game_convention_time", "Время на партию и на ход"},
        {"game.game_convention_private", "Закрытый стол с паролем для друзей"},
        {"game.game_convention_password", "Пароль стола"},
        {"game.game_convention_create", "Создать стол"},
        {"game.game_will_exit", "Выход из-за стола через"},
        {"shahmati.convention.cvet", "Цвет фигур создателя стола"},
        {"shahmati.convention.white", "Белые"},
        {"shahmati.convention.black", "Чёрные"},
        {"shahmati.convention.change_color", "Меняться цветом после партии"},
        {"shahmati.convention.change_color_on", "Да"},
        {"shahmati.convention.change_color_off", "Нет"}};
    return texts;
}

struct ShahmatiScreenOnDevice : BVConventionOnDevice {
    ShahmatiScreenOnDevice() : BVConventionOnDevice(longTexts()) {}
};

TEST_P(ShahmatiScreenOnDevice, TheCreatePageFits)
{
    createScreen<BVVShahmatiConvention>(BVVShahmatiConvention::convention(), "shahmati");
    ASSERT_TRUE(screen);
    // The check answers with a text, and comparing the text itself puts its findings into the
    // failure message.
    EXPECT_EQ(check(screen), "");
}

// Test names may not contain hyphens, so the profile names go through a name function before they
// become test names.
INSTANTIATE_TEST_SUITE_P(Profiles, ShahmatiScreenOnDevice,
                         ::testing::Values("phone-portrait", "phone-landscape", "tablet-portrait", "tablet-landscape"),
                         BV::Test::profileTestName);

} // namespace
} // namespace BV::Test

#ifdef BV_CHESS_VIEWS_WINDOW
#include "tests/window/BVWindowFixture.h"

#include <filesystem>

namespace BV::Test {
namespace {

// A type of its own gives the drawn tests their own suite, so they can run on fewer profiles than
// the geometry check.
struct ShahmatiScreenShots : ShahmatiScreenOnDevice {};

// Drawn to be looked at; the pictures go to BV_SHOTS_DIR when it is set.
TEST_P(ShahmatiScreenShots, CreatePageDrawn)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    const auto dir = shotsDir(tmp);
    // The window takes the fixture's scene and profile, so the page created afterwards in that
    // scene is what gets drawn.
    Platform::BVWindow window(scene, profile);
    std::string error;
    if (!window.open("chess", error))
        GTEST_SKIP() << "no window: " << error;
    createScreen<BVVShahmatiConvention>(BVVShahmatiConvention::convention(), "shahmati");
    probe.step(3);
    // The profile is part of the name, as in "shahmati-create-phone-portrait.png", so one run does
    // not overwrite another's picture.
    auto file = dir / (std::string("shahmati-create-") + GetParam() + ".png");
    ASSERT_TRUE(window.draw(file, &error)) << error;
    // The look of the page is left to the eye; the test itself asks just for a file that is not
    // empty.
    EXPECT_GT(std::filesystem::file_size(file), 0u);
}

INSTANTIATE_TEST_SUITE_P(Profiles, ShahmatiScreenShots, ::testing::Values("phone-portrait", "tablet-landscape"),
                         BV::Test::profileTestName);

} // namespace
} // namespace BV::Test
#endif
