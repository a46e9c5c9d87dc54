// The Yahtzee create-table screen: the "double" group starts on the stored or default rule
// (option 0 yes, option 1 no), a press writes the rule that the create button hands on, its
// texts come from the localized keys; laid out on each device profile the editions use with
// long Cyrillic texts it passes the geometry checks, and in a window (under xvfb-run) it is
// drawn, to be looked at (the pictures go to BV_SHOTS_DIR when it is set).
#include "tests/games/durak/ui/BVConventionOnDevice.h"
#include "tests/support/BVTableShots.h"
#ifdef BV_YAHTZEE_VIEWS_WINDOW
#include "tests/window/BVWindowFixture.h"
#include "tests/support/BVDrawnCheck.h"
#endif

#include "games/yahtzee/BVMYahtzeeConvention.h"
#include "games/yahtzee/views/BVVYahtzeeConvention.h"

#include "core/BVData.h"
#include "ui/view/BVVSelectable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace BV::Test {
namespace {

using Game::Yahtzee::BVVYahtzeeConvention;
using Game::Yahtzee::Convention::BVMYahtzeeConvention;

// The group's path under the screen; the tests append /Option0 or /Option1 to press one of its
// choices.
constexpr const char* kDouble = "SafeArea/Viewport/Content/Double";

struct YahtzeeConventionScreen : BVConventionFixture {
    std::shared_ptr<BVVYahtzeeConvention> open()
    {
        return createScreen<BVVYahtzeeConvention>(BVVYahtzeeConvention::registerTemplate(), "yahtzee");
    }
    // Writes the options under the same "yahtzee" name that open() uses. The defaults are filled
    // in first, so the rule is the only value the caller decides. A failed ASSERT leaves only this
    // function, and the calling test goes on.
    void store(bool on)
    {
        BVMYahtzeeConvention stored("yahtzee");
        stored.useDefault();
        stored.m_double = on;
        ASSERT_TRUE(stored.storeConvention(stored.saveConvention(false)));
    }
    // The `double` attribute the create button hands on, "-" when none is handed on.
    std::string created()
    {
        // Cleared before the press, so a convention left by an earlier press cannot be taken for
        // this one's. The dash also stands for a press that failed and for a missing attribute.
        convAdapter->applied = nullptr;
        if (!press("SafeArea/Bottom/Inner/CreateButton") || !convAdapter->applied)
            return "-";
        return convAdapter->applied->attrStr("double").value_or("-");
    }
};

TEST_F(YahtzeeConventionScreen, TheGroupStartsOnTheRuleAndAPressWritesIt)
{
    struct Case {
        const char* what;
        std::optional<bool> stored; // none: no options file, the defaults
        int32_t selected;           // the option selected on start
    };
    // The order matters: the defaults row has to run before store() has written any options.
    const Case cases[]{{"defaults", std::nullopt, 0}, {"stored on", true, 0}, {"stored off", false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.stored)
            store(*c.stored);
        auto s = open();
        ASSERT_TRUE(s && s->m_double);
        auto model = std::dynamic_pointer_cast<BVMYahtzeeConvention>(s->m_model);
        ASSERT_TRUE(model);
        // Option 0 means yes, so the model's flag is true exactly when the selected index is 0.
        EXPECT_EQ(model->m_double, c.selected == 0);
        EXPECT_EQ(s->m_double->selectedIndex(), c.selected);

        // In the "stored off" row this option is already selected, so the press also shows that
        // pressing the current choice again keeps it. Going back to Option0 then proves that both
        // values reach the model and the created convention.
        ASSERT_TRUE(press(std::string(kDouble) + "/Option1"));
        EXPECT_FALSE(model->m_double);
        EXPECT_EQ(created(), "0");
        ASSERT_TRUE(press(std::string(kDouble) + "/Option0"));
        EXPECT_TRUE(model->m_double);
        EXPECT_EQ(created(), "1");
        // The next row opens a screen of its own, so this one is destroyed and the scene stepped
        // once before that.
        screen->destroy();
        screen = nullptr;
        probe.step();
    }
}

TEST_F(YahtzeeConventionScreen, TheSeatChoicesAreTwoAndThree)
{
    auto s = open();
    ASSERT_TRUE(s && s->m_placeCountSelectable);
    ASSERT_EQ(s->m_placeCountSelectable->getSelectableCount(), 2);
    EXPECT_EQ(s->m_placeCountSelectable->getSelectable(0)->m_value, "2");
    EXPECT_EQ(s->m_placeCountSelectable->getSelectable(1)->m_value, "3");
    // The options count from zero, so Option1 is the second choice, whose value "3" must arrive in
    // the model as the number 3.
    ASSERT_TRUE(press("SafeArea/Viewport/Content/Places/Option1"));
    EXPECT_EQ(s->m_model->m_placeCount, 3);
}

// The texts of the shipped English file's keys; a missing key leaves the text empty.
TEST_F(YahtzeeConventionScreen, TextsComeFromTheLocalizedKeys)
{
    // The key for "no" is left out of the map, so the second option exercises the missing text.
    const std::map<std::string, std::string> texts{{"yahtzee.convention.double", "Double score"},
                                                   {"yahtzee.convention.double_yes", "Yes"}};
    // Installed before the screen is opened, so its texts are looked up here. A key that is not in
    // the map gives the caller's fallback, or an empty text when there is none.
    runtime.setLocalize([&texts](const std::string& key, const std::optional<std::string>& fallback) {
        auto it = texts.find(key);
        return it != texts.end() ? it->second : fallback.value_or("");
    });
    auto s = open();
    ASSERT_TRUE(s && s->m_doubleTitle && s->m_double);
    EXPECT_EQ(s->m_doubleTitle->text(), "Double score");
    // The dash makes an absent text fail here, whereas the next check takes an absent text and an
    // empty one alike.
    EXPECT_EQ(s->m_double->getSelectable(0)->text().value_or("-"), "Yes");
    EXPECT_EQ(s->m_double->getSelectable(1)->text().value_or(""), "");
}

const BVConventionOnDevice::Texts& longTexts()
{
    // Built on the first call and kept until the program ends, so the reference handed to the
    // fixture's constructor stays valid.
    static const BVConventionOnDevice::Texts texts{
        {"games.yahtzee", "Покер на костях"},
        {"game.game_convention_players", "Количество игроков"},
        {"game.game_convention_bet", "Ставка за игру"},
        {"game.game_convention_time", "Время на партию и на ход"},
        {"game.game_convention_private", "Закрытый стол с паролем для друзей"},
        {"game.game_convention_password", "Пароль стола"},
        {"game.game_convention_create", "Создать стол"},
        {"game.game_will_exit", "Выход из-за стола через"},
        {"yahtzee.convention.double", "Удвоение очков за комбинацию с первого броска"},
        {"yahtzee.convention.double_yes", "Да"},
        {"yahtzee.convention.double_no", "Нет"}};
    return texts;
}

struct YahtzeeConventionOnDevice : BVConventionOnDevice {
    YahtzeeConventionOnDevice() : BVConventionOnDevice(longTexts()) {}
    void open() { createScreen<BVVYahtzeeConvention>(BVVYahtzeeConvention::registerTemplate(), "yahtzee"); }
};

TEST_P(YahtzeeConventionOnDevice, TheCreatePageFits)
{
    open();
    ASSERT_TRUE(screen);
    // The check returns a description of what it found, so an empty string is a pass and a failure
    // prints the problems themselves.
    EXPECT_EQ(check(screen), "");
}

// Each profile becomes a test of its own. The names contain dashes, which GoogleTest does not
// allow in test names, so profileTestName supplies the suffix.
INSTANTIATE_TEST_SUITE_P(Profiles, YahtzeeConventionOnDevice,
                         ::testing::Values("phone-portrait", "phone-landscape", "tablet-portrait", "tablet-landscape"),
                         profileTestName);

#ifdef BV_YAHTZEE_VIEWS_WINDOW
// A suite of its own, so the drawn pages can run on a different list of profiles while using the
// same texts and open().
struct ConventionYahtzeeShots : YahtzeeConventionOnDevice {};

TEST_P(ConventionYahtzeeShots, TheCreatePageDrawn)
{
    // A machine without a display skips the test and does not fail it; the same goes for a window
    // that cannot be opened.
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    Platform::BVWindow window(scene, profile);
    std::string error;
    if (!window.open("yahtzee create page", error))
        GTEST_SKIP() << "no window: " << error;
    open();
    probe.step(3);
    // The profile is part of the file name, so the pictures of the different profiles do not
    // overwrite each other.
    auto file = shotsDir(tmp) / (std::string("yahtzee-create-") + GetParam() + ".png");
    ASSERT_TRUE(window.draw(file, &error)) << error;
    EXPECT_GT(std::filesystem::file_size(file), 0u);
    // A file that is not empty could still show a blank page, so the screen and at least three
    // texts must be found drawn as well.
    EXPECT_TRUE(drawnOnScreen(scene, screen, "the create page"));
    EXPECT_GE(drawnTexts(scene, screen), 3u) << "the create page" << ": its title, options and buttons";
}

INSTANTIATE_TEST_SUITE_P(Profiles, ConventionYahtzeeShots, ::testing::Values("phone-portrait", "tablet-landscape"),
                         profileTestName);
#endif

} // namespace
} // namespace BV::Test
