// The billiards settings screens through the probe: the snooker create screen's time picker that
// also picks the cue's strength range and shows it, its safety and side-swap rows; the pool
// create screen whose time changes the range only in the settings; the quick screens starting
// from the entry's defaults and resolving their groups by the preferences; and the geometry of
// all four on each device profile. In a window (under xvfb-run) they are also drawn.

#include "tests/games/durak/ui/BVConventionOnDevice.h"
#include "tests/support/BVGeometryCheck.h"
#include "tests/support/BVTableShots.h"

#include "game/conventions/BVVConventionChoice.h"
#include "games/billiards/BVMBilliardsConvention.h"
#include "games/billiards/views/BVVBilliardsConvention.h"
#include "games/billiards/views/BVVBilliardsQuickConvention.h"
#include "tests/support/BVPressOptions.h"
#include "ui/view/BVVSelectable.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace BV::Test {
namespace {

using namespace Game::Billiards;

// Drives the four billiards settings screens by pressing their options and stepping their time
// picker, then reads the outcome from the screen's model, its labels and the saved record. The
// first fixture holds the helpers for these behaviour tests. The second opens the same four
// screens one after another on a device profile and hands each to a callback, which either checks
// its geometry or, in the window build, draws it to a picture. Every screen is closed before the
// next one opens, because the fixture tracks a single current screen.
struct BilliardsScreens : BVConventionFixture {
    // Presses the option's own toggle, as a player would, instead of setting the value on the
    // group, so the path from press to model is exercised. The ASSERT macros return from the
    // function they stand in, which is why the helpers return void; a failure here ends the
    // helper, not the calling test.
    void pick(const std::shared_ptr<Views::BVVSelectableGroup>& g, const std::string& value)
    {
        ASSERT_TRUE(g);
        auto option = g->getSelectable(value);
        ASSERT_TRUE(option) << value;
        ASSERT_TRUE(probe.press(option->m_toggle->node())) << value;
        probe.step();
        ASSERT_EQ(g->selectedValue(), value);
    }
    // Steps the time picker on until it stands at position p.
    template <class S>
    void timeTo(S& s, int32_t p)
    {
        ASSERT_TRUE(s.m_timeGameDropdown);
        // The direction is chosen anew at each step and six steps are the limit, so a picker that
        // does not move fails the check below instead of looping for ever. If the picker already
        // stands at p, no step is made and nothing that depends on a change of time is triggered.
        for (int i = 0; i < 6 && s.m_timeGameDropdown->value() != p; ++i) {
            if (s.m_timeGameDropdown->value() < p)
                s.m_timeGameDropdown->stepOn();
            else
                s.m_timeGameDropdown->stepBack();
        }
        ASSERT_EQ(s.m_timeGameDropdown->value(), p);
    }
    void close()
    {
        if (screen)
            screen->destroy();
        screen = nullptr;
        probe.step();
    }
};

TEST_F(BilliardsScreens, SnookerTimePicksTheStrengthRange)
{
    auto s = createScreen<BVVSnookerConvention>(BVVSnookerConvention::convention(), "snooker");
    ASSERT_TRUE(s && s->billiards());
    // A reference to the screen's live model, so each check below sees what the last press or step
    // left there.
    auto& m = *s->billiards();
    ASSERT_TRUE(s->m_strength);
    // The defaults: 3 minutes, 50 s a shot, the full range.
    EXPECT_EQ(s->m_strength->text(), "6 - 100");
    // One stop of the time picker: its position, the seconds for a turn and for the game, the
    // range as the model keeps it and the same range as the label shows it.
    struct Case {
        int32_t at;
        int32_t turn, game;
        const char* custom;
        const char* shown;
    };
    // The last case goes back to the first position to show that the range narrows again after it
    // has widened. It also leaves "6,65" in the model, which the saved record is checked for at
    // the end.
    const Case cases[] = {
        {0, 20, 20, "6,65", "6 - 65"},
        {1, 20, 60, "6,100", "6 - 100"},
        {2, 50, 180, "6,100", "6 - 100"},
        {0, 20, 20, "6,65", "6 - 65"},
    };
    for (const auto& c : cases) {
        timeTo(*s, c.at);
        EXPECT_EQ(m.m_timeTurn, c.turn) << c.at;
        EXPECT_EQ(m.m_timeGame, c.game) << c.at;
        EXPECT_EQ(m.m_custom, c.custom) << c.at;
        EXPECT_EQ(s->m_strength->text(), c.shown) << c.at;
    }
    // Side swapping is on by default; both rows switch their fields.
    EXPECT_EQ(s->m_swapSidesSelectable->selectedValue(), "1");
    // In these rows option "1" means yes and "2" means no, while the saved record uses "1" and
    // "0": picking "2" here clears the field and is saved as swapsides "0".
    pick(s->m_swapSidesSelectable, "2");
    EXPECT_FALSE(m.m_swapSides);
    EXPECT_EQ(s->m_safetySelectable->selectedValue(), "2");
    // Safety starts at no, so yes is picked first; picking "2" straight away would change nothing
    // and prove nothing.
    pick(s->m_safetySelectable, "1");
    EXPECT_EQ(m.m_safety, 1);
    pick(s->m_safetySelectable, "2");
    EXPECT_EQ(m.m_safety, 0);
    auto saved = m.saveConvention(false);
    EXPECT_EQ(saved->attrStr("swapsides"), "0");
    EXPECT_EQ(saved->attrStr("custom"), "6,65");
    close();
}

TEST_F(BilliardsScreens, PoolTimeChangesTheRangeOnlyInTheSettings)
{
    auto s = createScreen<BVVPool8Convention>(BVVPool8Convention::convention(), "pool_8");
    ASSERT_TRUE(s && s->billiards());
    auto& m = *s->billiards();
    EXPECT_EQ(m.m_custom, "6,100");
    // Three different ranges, set before the picker moves, so that the one chosen tells which
    // position was used: position 0 must give the first entry, "6,40".
    m.m_customList = {"6,40", "6,70", "6,100"};
    timeTo(*s, 0);
    EXPECT_EQ(m.m_timeGame, 20);
    EXPECT_EQ(m.m_custom, "6,40");
    close();
}

// Takes its argument by value, so sorting never reorders the model's own filter; it is used where
// the order of the chosen values does not matter.
std::vector<std::string> sorted(std::vector<std::string> v)
{
    std::sort(v.begin(), v.end());
    return v;
}

TEST_F(BilliardsScreens, SnookerQuickScreenStartsFromTheEntrysDefaults)
{
    auto s = quickScreen<BVVSnookerQuickConvention>(BVVSnookerQuickConvention::registerTemplate(), "snooker", "s60");
    ASSERT_TRUE(s && s->billiards());
    auto& m = *s->billiards();
    EXPECT_TRUE(s->m_preferSwap && s->m_preferQuick);
    EXPECT_FALSE(s->m_preferSafety);
    // The filters are dereferenced below, so a missing one has to stop the test here.
    ASSERT_TRUE(m.filter("times") && m.filter("swapsides") && m.filter("safety"));
    // A time value is the game's seconds, then the turn's: "60+20" becomes m_timeGame 60 and
    // m_timeTurn 20.
    EXPECT_EQ(*m.filter("times"), std::vector<std::string>{"60+20"});
    EXPECT_EQ(sorted(*m.filter("swapsides")), (std::vector<std::string>{"0", "1"}));
    EXPECT_EQ(*m.filter("safety"), std::vector<std::string>{"0"});
    EXPECT_EQ(m.m_timeTurn, 20);
    EXPECT_EQ(m.m_timeGame, 60);
    EXPECT_TRUE(m.m_swapSides); // both values: the preference
    EXPECT_EQ(m.m_safety, 0);
    // The strength range stays the one the settings hold.
    EXPECT_EQ(m.m_custom, "6,100");

    // The options to choose in each row, and the single value that each group of choices must
    // resolve to in the model.
    struct Case {
        std::vector<std::string> safety, swap, times;
        int32_t wantSafety;
        bool wantSwap;
        int32_t game, turn;
    };
    const Case cases[] = {
        {{"0", "1"}, {"1"}, {"20+20", "180+50"}, 0, true, 20, 20}, // both safety values: the smallest
        {{"1"}, {"0"}, {"180+50"}, 1, false, 180, 50},
    };
    // Both cases run on the same screen, so the second also shows that earlier choices are
    // dropped: safety goes from both values to "1" alone. A group with one value gives that value
    // whatever the preference, so swap {"0"} turns m_swapSides off although m_preferSwap started
    // on.
    for (const auto& c : cases) {
        pressOptions(probe, s->m_safetySelectable, c.safety);
        pressOptions(probe, s->m_swapSelectable, c.swap);
        pressOptions(probe, s->m_timeSelectable, c.times);
        EXPECT_EQ(m.m_safety, c.wantSafety);
        EXPECT_EQ(m.m_swapSides, c.wantSwap);
        EXPECT_EQ(m.m_timeGame, c.game);
        EXPECT_EQ(m.m_timeTurn, c.turn);
        EXPECT_EQ(sorted(*m.filter("safety")), sorted(c.safety));
    }
    close();
}

TEST_F(BilliardsScreens, PoolQuickScreenHasNoSafetyRow)
{
    auto s = quickScreen<BVVPool8QuickConvention>(BVVPool8QuickConvention::registerTemplate(), "pool_8", "s180");
    ASSERT_TRUE(s && s->billiards());
    auto& m = *s->billiards();
    // The entry "s180" stands for the time "180+50", just as "s60" gives 60 and 20 on the snooker
    // screen.
    EXPECT_EQ(m.m_timeGame, 180);
    EXPECT_EQ(m.m_timeTurn, 50);
    pressOptions(probe, s->m_swapSelectable, {"0"});
    EXPECT_FALSE(m.m_swapSides);
    close();
}

// Full Russian labels for the keys the screens show, so that the geometry is measured with long
// words in place. The static is built on the first call and lives to the end of the program, so
// the reference handed to the fixture's base stays valid.
const BVConventionOnDevice::Texts& longTexts()
{
    static const BVConventionOnDevice::Texts texts{
        {"games.snooker", "Снукер"},
        {"games.pool_8", "Пул, восьмёрка"},
        {"game.game_convention_players_fixed", "Игроков за столом"},
        {"game.game_convention_bet", "Ставка за игру"},
        {"game.game_convention_time", "Время на партию и на ход"},
        {"game.game_convention_private", "Закрытый стол с паролем для друзей"},
        {"game.game_convention_create", "Создать стол"},
        {"game.game_will_exit", "Выход из-за стола через"},
        {"billiards.convention.swapsides", "Меняться сторонами после партии"},
        {"billiards.convention.safety", "Правило защитного удара"},
        {"billiards.convention.strength", "Сила удара кием"},
        {"billiards.convention.yes", "Да"},
        {"nardi.nardi_convention_time", "Время"},
        {"time.sec", "сек."},
        {"time.min", "мин."},
        {"billiards.convention.no", "Нет"}};
    return texts;
}

struct BilliardsScreensOnDevice : BVConventionOnDevice {
    BilliardsScreensOnDevice() : BVConventionOnDevice(longTexts()) {}
    template <class Seen>
    void eachScreen(Seen&& seen)
    {
        // The returned screen is not kept, because the callback reads the fixture's current
        // screen. An ASSERT that fails inside the callback leaves only the callback, so the screen
        // is still closed and the remaining ones are still shown.
        createScreen<BVVSnookerConvention>(BVVSnookerConvention::convention(), "snooker");
        seen("snooker-create");
        close();
        createScreen<BVVPool8Convention>(BVVPool8Convention::convention(), "pool_8");
        seen("pool8-create");
        close();
        quickScreen<BVVSnookerQuickConvention>(BVVSnookerQuickConvention::registerTemplate(), "snooker", "s60");
        seen("snooker-quick");
        close();
        quickScreen<BVVPool8QuickConvention>(BVVPool8QuickConvention::registerTemplate(), "pool_8", "s180");
        seen("pool8-quick");
        close();
    }
};

TEST_P(BilliardsScreensOnDevice, EveryScreenFits)
{
    eachScreen([this](const std::string& name) {
        ASSERT_TRUE(screen) << name;
        // An empty string means that nothing is out of place; otherwise the text of the problems
        // appears in the failure along with the screen's name.
        EXPECT_EQ(check(screen), "") << name;
    });
}

INSTANTIATE_TEST_SUITE_P(Profiles, BilliardsScreensOnDevice,
                         ::testing::Values("phone-portrait", "phone-landscape", "tablet-portrait", "tablet-landscape"),
                         BV::Test::profileTestName);

} // namespace
} // namespace BV::Test

#ifdef BV_BILLIARDS_SCREENS_WINDOW
#include "tests/window/BVWindowFixture.h"

#include <filesystem>

namespace BV::Test {
namespace {

// A type of its own gives the drawing test its own list of profiles, and EveryScreenFits is not
// run again for it, since parameterised tests belong to the fixture they are written for.
struct BilliardsScreenShots : BilliardsScreensOnDevice {};

// Drawn to be looked at; the pictures go to BV_SHOTS_DIR when it is set.
TEST_P(BilliardsScreenShots, EveryScreenDrawn)
{
    std::unique_ptr<Platform::BVWindow> window;
    openShotWindow(window, scene, profile, "billiards");
    // Without a window there is nothing to draw on, so the test ends here and no screen is opened.
    if (!window)
        return;
    const auto dir = shotsDir(tmp);
    eachScreen([&](const std::string& name) {
        probe.step(3);
        // The file name joins screen and profile, as in snooker-create-phone-portrait.png, so the
        // runs for different profiles do not overwrite each other's pictures.
        ASSERT_TRUE(drawnTo(*window, dir / (name + "-" + GetParam() + ".png")));
    });
}

INSTANTIATE_TEST_SUITE_P(Profiles, BilliardsScreenShots, ::testing::Values("phone-portrait", "tablet-landscape"),
                         BV::Test::profileTestName);

} // namespace
} // namespace BV::Test
#endif
