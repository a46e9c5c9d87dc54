// The chess create-table screen: the clock texts (minutes without a leading zero at the start,
// two digits once chosen), the two choices kept on one preset, the colour and exchange groups
// writing the options, a stored file (written without filters) read as none; the quick-play
// screen's presets and what the options pressed on it resolve; and the geometry of both on
// each device profile. In a window (under xvfb-run) they are also drawn, to be looked at.

#include "tests/games/durak/ui/BVConventionOnDevice.h"
#include "tests/support/BVGeometryCheck.h"
#include "tests/support/BVPressOptions.h"
#include "tests/support/BVTableShots.h"

#include "game/conventions/BVVConventionChoice.h"
#include "games/chess/BVMShahmatiConvention.h"
#include "games/chess/views/BVVShahmatiConvention.h"
#include "games/chess/views/BVVShahmatiQuickConvention.h"
#include "ui/view/BVVSelectable.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace BV::Test {
namespace {

using Game::Shahmati::Convention::BVMShahmatiConvention;
using Game::Shahmati::Convention::BVVShahmatiConvention;

struct ShahmatiScreen : BVConventionFixture {
    // The key "shahmati" is the one the stored-file test saves under, so a file stored before this
    // call is there for the screen to find.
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
    EXPECT_EQ(s->m_timeTurnShahmati->text(), "0:03");
    EXPECT_EQ(s->m_timeGameDropdownShahmati->value(), 0);
    EXPECT_EQ(s->m_timeGameDropdownShahmati->options(), (std::vector<std::string>{"3m +3s", "10m +5s", "30m +5s"}));

    // One step moves from preset 0 to preset 1, "10m +5s": 10 * 60 = 600 seconds for the game and
    // 5 for the turn.
    s->m_timeGameDropdownShahmati->stepOn();
    EXPECT_EQ(s->shahmati()->m_timeGame, 600);
    EXPECT_EQ(s->shahmati()->m_timeTurn, 5);
    EXPECT_EQ(s->m_timeGameShahmati->text(), "10:00");
    EXPECT_EQ(s->m_timeTurnShahmati->text(), "00:05");
    EXPECT_EQ(s->m_timeTurnDropdownShahmati->value(), 1) << "both choices show one preset";
    // The turn list steps from 1 to 2 because the game list's step moved it along. Had it stayed
    // at 0, this step would land on preset 1 and the clock would still read 10:00.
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
    // This group has its own values: "1" turns the exchange on and "2" is the choice at the start,
    // while the saved text writes the same option as swapsides 0 or 1.
    EXPECT_EQ(s->m_changeColorSelectable->selectedValue(), "2");
    // The option is selected first and the handler called by hand after it, since the handler
    // takes the value from the group. In the other order the model would get the old choice.
    s->m_vyborCvetaSelectable->setSelected("2");
    s->onVyborCvetaChange(true);
    s->m_changeColorSelectable->setSelected("1");
    s->onChangeColorChange(true);
    auto& m = *s->shahmati();
    EXPECT_EQ(m.m_color, 2);
    EXPECT_TRUE(m.m_colorChange);
    const auto text = m.saveConvention(false)->toString();
    EXPECT_NE(text.find(R"(color="2" swapsides="1")"), std::string::npos) << text;
}

TEST_F(ShahmatiScreen, AStoredFileWithoutTimeFilterStartsFromTheDefaults)
{
    // A separate model plays the earlier session. It has to store its file before open(), because
    // the screen takes its starting values while it is created.
    BVMShahmatiConvention stored("shahmati");
    stored.useDefault();
    stored.m_timeGame = 1800;
    stored.m_timeTurn = 5;
    stored.m_color = 2;
    ASSERT_TRUE(stored.storeConvention(stored.saveConvention(false)));
    auto s = open();
    ASSERT_TRUE(s && s->shahmati());
    EXPECT_EQ(s->shahmati()->m_timeGame, 180);
    // The stored colour 2 is dropped along with the clock, so the file is ignored as a whole and
    // not only for its missing time filter.
    EXPECT_EQ(s->shahmati()->m_color, 1);
    EXPECT_EQ(s->m_vyborCvetaSelectable->selectedValue(), "1");
}


using Game::Shahmati::BVVShahmatiQuickConvention;

// `model` is a plain pointer into the convention that `s` holds, so it is good only while `s`
// keeps that screen. It is null when the screen was not made or its convention has another type,
// which is why the tests assert both.
struct ShahmatiQuick : BVConventionFixture {
    std::shared_ptr<BVVShahmatiQuickConvention> s;
    BVMShahmatiConvention* model = nullptr;

    void open(const std::string& key)
    {
        s = quickScreen<BVVShahmatiQuickConvention>(BVVShahmatiQuickConvention::registerTemplate(), "shahmati", key);
        model = s ? dynamic_cast<BVMShahmatiConvention*>(s->m_model.get()) : nullptr;
    }
    // Presses options until the group holds just `values`. The table of cases relies on this: it
    // runs on one screen, and a choice left over from the case before would change the result.
    void choose(const std::shared_ptr<Views::BVVSelectableMultiGroup>& g, const std::vector<std::string>& values)
    {
        pressOptions(probe, g, values);
    }
};

TEST_F(ShahmatiQuick, TheEntrysPresetsAreOnAndResolved)
{
    open("mm10");
    ASSERT_TRUE(s && model);
    // A clock value is the game's seconds, a plus sign and the turn's seconds, so "600+5" resolves
    // to 600 and 5 in the model.
    EXPECT_EQ(s->m_timeSelectable->selectedValues(), std::vector<std::string>{"600+5"});
    EXPECT_EQ(s->m_colorSelectable->selectedValues(), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(s->m_swapSelectable->selectedValues(), (std::vector<std::string>{"0", "1"}));
    EXPECT_EQ(model->m_timeGame, 600);
    EXPECT_EQ(model->m_timeTurn, 5);
    EXPECT_EQ(model->m_color, 1) << "both colours: the smaller";
    EXPECT_TRUE(model->m_colorChange) << "both exchange choices: the preference";
    EXPECT_FALSE(s->m_preferColor);
    EXPECT_TRUE(s->m_preferSwap);
    EXPECT_TRUE(s->m_preferQuick);
}

TEST_F(ShahmatiQuick, PressedOptionsResolveTheTablesClockColourAndExchange)
{
    open("m3");
    ASSERT_TRUE(s && model);
    struct Case {
        std::vector<std::string> times, colours, swaps;
        int32_t game, turn, color;
        bool change;
    };
    // With the quick preference on, the shorter clock wins: "180+3" with "1800+5" gives 180 and 3.
    // A single pressed colour comes out in these cases as the other one, "1" as 2 and "2" as 1,
    // while both pressed give 1. With both exchange choices on, the preference decides, and it is
    // on here.
    for (const auto& c : std::vector<Case>{
             {{"180+3", "1800+5"}, {"1"}, {"1"}, 180, 3, 2, true}, // the values in text order
             {{"600+5"}, {"1", "2"}, {"0"}, 600, 5, 1, false},
             {{"180+3", "1800+5", "600+5"}, {"2"}, {"0", "1"}, 180, 3, 1, true},
             {{"1800+5"}, {"1"}, {"1"}, 1800, 5, 2, true},
         }) {
        choose(s->m_timeSelectable, c.times);
        choose(s->m_colorSelectable, c.colours);
        choose(s->m_swapSelectable, c.swaps);
        EXPECT_EQ(model->m_timeGame, c.game) << c.times.size();
        EXPECT_EQ(model->m_timeTurn, c.turn) << c.times.size();
        EXPECT_EQ(model->m_color, c.color) << c.colours.size();
        EXPECT_EQ(model->m_colorChange, c.change) << c.swaps.size();
        // Sorted in a copy, so the model's own list keeps its order. The order is that of text,
        // not of numbers: "180+3" comes before "1800+5" because the plus sign sorts before the
        // digit 0, and "1800+5" before "600+5" because 1 sorts before 6. The lists in the cases
        // must be written in this order.
        auto times = *model->filter("times");
        std::sort(times.begin(), times.end());
        EXPECT_EQ(times, c.times);
    }
    // Without the quick preference two clocks give the largest parts.
    s->m_preferQuick = false;
    // The flag is a plain field, so it takes effect with the presses that follow it. The two parts
    // are then taken separately: the larger of 180 and 600 is 600, the larger of 3 and 5 is 5.
    choose(s->m_timeSelectable, {"180+3", "600+5"});
    EXPECT_EQ(model->m_timeGame, 600);
    EXPECT_EQ(model->m_timeTurn, 5);
}

TEST_F(ShahmatiQuick, JoiningStoresTheChosenFilters)
{
    open("m30");
    ASSERT_TRUE(s && model);
    choose(s->m_colorSelectable, {"2"});
    s->onCreateTouch();
    probe.step();
    // Read back through a fresh model under the same entry key, so the values can only come from
    // what joining stored and not from the screen's own model.
    BVMShahmatiConvention stored("shahmati");
    stored.loadQuick("m30");
    ASSERT_TRUE(stored.filter("color"));
    EXPECT_EQ(*stored.filter("color"), std::vector<std::string>{"2"});
    // No time was pressed in this test: the entry's own preset is stored together with the colour
    // that was chosen.
    EXPECT_EQ(*stored.filter("times"), std::vector<std::string>{"1800+5"});
}

const BVConventionOnDevice::Texts& longTexts()
{
    // Static, so the table is built once and the reference passed to the fixture's constructor
    // stays good for the whole run.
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
    // The returned screen is not kept: the page is also left in the fixture's `screen`, which is
    // what gets asserted and measured.
    createScreen<BVVShahmatiConvention>(BVVShahmatiConvention::convention(), "shahmati");
    ASSERT_TRUE(screen);
    EXPECT_EQ(check(screen), "");
}

TEST_P(ShahmatiScreenOnDevice, TheQuickPageFits)
{
    quickScreen<BVVShahmatiQuickConvention>(BVVShahmatiQuickConvention::registerTemplate(), "shahmati", "m10");
    ASSERT_TRUE(screen);
    EXPECT_EQ(check(screen), "");
}

// Both page tests run once on each profile, eight runs in all, with the profile's name in the
// test's name.
INSTANTIATE_TEST_SUITE_P(Profiles, ShahmatiScreenOnDevice,
                         ::testing::Values("phone-portrait", "phone-landscape", "tablet-portrait", "tablet-landscape"),
                         BV::Test::profileTestName);

} // namespace
} // namespace BV::Test

#ifdef BV_CHESS_VIEWS_WINDOW
#include "tests/window/BVWindowFixture.h"
#include "tests/support/BVDrawnCheck.h"

#include <filesystem>

namespace BV::Test {
namespace {

// Takes over the device set-up and the long texts, but as a suite of its own, so the pictures can
// be limited to two profiles without repeating the geometry tests.
struct ShahmatiScreenShots : ShahmatiScreenOnDevice {};

// Drawn to be looked at; the pictures go to BV_SHOTS_DIR when it is set.
TEST_P(ShahmatiScreenShots, CreatePageDrawn)
{
    // A machine without a display skips the test instead of failing it, and so does a window that
    // cannot be opened. The geometry tests above need neither.
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    const auto dir = shotsDir(tmp);
    Platform::BVWindow window(scene, profile);
    std::string error;
    if (!window.open("chess", error))
        GTEST_SKIP() << "no window: " << error;
    createScreen<BVVShahmatiConvention>(BVVShahmatiConvention::convention(), "shahmati");
    // The new page gets a few steps before it is drawn, and the quick page below gets the same.
    probe.step(3);
    auto file = dir / (std::string("shahmati-create-") + GetParam() + ".png");
    ASSERT_TRUE(window.draw(file, &error)) << error;
    EXPECT_GT(std::filesystem::file_size(file), 0u);
    EXPECT_TRUE(drawnOnScreen(scene, screen, "the create page"));
    EXPECT_GE(drawnTexts(scene, screen), 3u) << "the create page" << ": its title, options and buttons";
    // The create page is closed before the quick page is made. From then on `screen` is the quick
    // page, so the checks that follow look at that one alone.
    close();
    quickScreen<BVVShahmatiQuickConvention>(BVVShahmatiQuickConvention::registerTemplate(), "shahmati", "m10");
    probe.step(3);
    file = dir / (std::string("shahmati-quick-") + GetParam() + ".png");
    ASSERT_TRUE(window.draw(file, &error)) << error;
    EXPECT_TRUE(drawnOnScreen(scene, screen, "the quick page"));
    EXPECT_GE(drawnTexts(scene, screen), 3u) << "the quick page" << ": its title, options and buttons";
}

INSTANTIATE_TEST_SUITE_P(Profiles, ShahmatiScreenShots, ::testing::Values("phone-portrait", "tablet-landscape"),
                         BV::Test::profileTestName);

} // namespace
} // namespace BV::Test
#endif
