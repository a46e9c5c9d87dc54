// The blackjack create-table and quick-play screens through their templates: the stake as a
// chip price, the betting and round times, hidden bets, Create only while the balance covers
// the stake; laid out on each device profile with long Cyrillic texts.
#include "tests/game/conventions/BVConventionPages.h"
#include "tests/games/durak/ui/BVConventionOnDevice.h"
#include "tests/support/BVGeometryCheck.h"
#include "tests/support/BVTableShots.h"

#include "game/conventions/BVVConventionChoice.h"
#include "games/blackjack/BVMBlackjackConvention.h"
#include "games/blackjack/views/BVVBlackjackConvention.h"
#include "ui/view/BVVSelectable.h"

#include <gtest/gtest.h>

namespace BV::Test {
namespace {

using Game::Blackjack::BVVBlackjackConvention;
using Game::Blackjack::BVVBlackjackQuickConvention;
using Game::Blackjack::Convention::BVMBlackjackConvention;

// The tests open the blackjack create and quick-play screens by game name, drive the create view
// by calling its change handlers with list indexes, and read the results back from the convention
// model, the Create button and the saved record. A second fixture lays the same screens out once
// per device profile with long texts, and a third draws the create screen to a picture when the
// window tests are built. The open screen is kept in the fixture's screen pointer, so each test
// closes one before it opens the next or ends.
struct BlackjackScreens : BVConventionFixture {
    // Does no destroy when nothing is open, and clears the pointer before the step, so a second
    // call is harmless.
    void close()
    {
        if (screen)
            screen->destroy();
        screen = nullptr;
        probe.step();
    }
};

TEST_F(BlackjackScreens, TheStakeIsTwoChipsAndCreateNeedsIt)
{
    // Money is in hundredths: 40000 is 400.00. It is set before the screen opens, so the first
    // state of Create already depends on it.
    host->money = 40000;
    auto s = std::dynamic_pointer_cast<BVVBlackjackConvention>(createOf<BVVBlackjackConvention>()(*this, "blackjack_sixdeck"));
    ASSERT_TRUE(s && s->m_model && s->m_betDropdown && s->m_timeBetDropdown && s->m_timeGameDropdown);
    auto& m = as<BVMBlackjackConvention>(*s->m_model);
    // Without saved options: 30 s to bet and 30 s a round, both pickers at the first speed.
    EXPECT_EQ(m.m_timeBet, 30);
    EXPECT_EQ(m.m_timeGame, 30);
    EXPECT_EQ(s->m_timeBetDropdown->value(), 0);
    EXPECT_EQ(s->m_timeGameDropdown->value(), 0);
    EXPECT_EQ(s->m_timeBetDropdown->options().size(), 4u);
    // The default stake of two 10.00 chips shows the chip's price.
    EXPECT_EQ(s->m_betDropdown->options(), (std::vector<std::string>{"10", "50", "250", "1000", "5000"}));
    EXPECT_EQ(s->m_betDropdown->value(), 0);
    // The list shows the price of one chip while the model holds the whole stake: 2 chips of 1000
    // make 2000, well within 40000.
    EXPECT_EQ(m.m_bet, 2000);
    EXPECT_TRUE(s->m_createButton->interactable());

    struct Case {
        int32_t pick;
        int32_t chipPrice, bet;
        bool create;
    };
    // Two chips each time: 2 x 25000 = 50000 is over the balance of 40000, 2 x 5000 = 10000 is
    // under it, 2 x 500000 = 1000000 is over again. The affordable pick sits in the middle, so
    // Create has to come back on as well as go off.
    for (const auto& k : std::vector<Case>{{2, 25000, 50000, false}, {1, 5000, 10000, true}, {4, 500000, 1000000, false}}) {
        s->m_betDropdown->setValue(k.pick);
        s->onBetChange(k.pick);
        s->onBetChangeBlackjack(k.pick);
        EXPECT_EQ(m.m_chipPrice, k.chipPrice) << k.pick;
        EXPECT_EQ(m.m_chipCount, 2) << k.pick;
        EXPECT_EQ(m.m_bet, k.bet) << k.pick;
        EXPECT_EQ(s->m_createButton->interactable(), k.create) << k.pick;
    }
    // The edge case: the balance equals the stake, 2 x 25000 = 50000, and that is enough. The
    // handler runs again because the button is judged on a pick, and it also leaves the model at
    // the chip price that the saved record is checked for below.
    host->money = 50000;
    s->onBetChangeBlackjack(2);
    EXPECT_TRUE(s->m_createButton->interactable());

    // Picks count from zero over 30, 60, 90 and 120 seconds, so 2 gives 90 and 3 gives 120.
    s->onTimeBetChange(2);
    s->onTimeGameChange(3);
    s->m_hideBetSelectable->setSelected("1");
    s->onHideBetChange(true);
    EXPECT_EQ(m.m_timeBet, 90);
    EXPECT_EQ(m.m_timeGame, 120);
    EXPECT_EQ(m.m_hideBet, 1);
    // A pick outside the lists changes nothing.
    s->onTimeBetChange(7);
    s->onTimeGameChange(-1);
    // The values held before the bad picks differ from the default of 30, so a handler that fell
    // back to the first speed would be caught here too.
    EXPECT_EQ(m.m_timeBet, 90);
    EXPECT_EQ(m.m_timeGame, 120);
    // The record must carry what the handlers left in the model. Attributes are compared as text,
    // and a missing one reads as an empty string, which fails the comparison.
    auto saved = m.saveConvention(false);
    EXPECT_EQ(saved->attrStr("chpr").value_or(""), "25000");
    EXPECT_EQ(saved->attrStr("bet").value_or(""), "50000");
    EXPECT_EQ(saved->attrStr("timebet").value_or(""), "90");
    EXPECT_EQ(saved->attrStr("roundtime").value_or(""), "120");
    EXPECT_EQ(saved->attrStr("hidebet").value_or(""), "1");
    close();
}

// Built on the first call and kept for the rest of the run, so the reference handed to each
// fixture stays valid.
const BVConventionOnDevice::Texts& longTexts()
{
    static const BVConventionOnDevice::Texts texts{
        {"games.blackjack_sixdeck", "Блэкджек на шесть колод"},
        {"blackjack.convention.bet", "Цена фишки"},
        {"blackjack.convention.time_bet", "Время на ставки"},
        {"blackjack.convention.time_round", "Время на раунд"},
        {"blackjack.convention.hidebet", "Ставки других игроков"},
        {"blackjack.convention.hidebet_0", "Показывать"},
        {"blackjack.convention.hidebet_1", "Скрывать"},
        {"blackjack.convention.game_speed_1", "30 секунд"},
        {"blackjack.convention.game_speed_2", "1 минута"},
        {"blackjack.convention.game_speed_3", "1,5 минуты"},
        {"blackjack.convention.game_speed_4", "2 минуты"},
        {"game.game_join", "Играть"},
        {"game.game_convention_create", "Создать стол"},
        {"game.game_convention_private", "Закрытый стол с паролем для друзей"},
        {"game.game_convention_password", "Пароль стола"}};
    return texts;
}

struct BlackjackScreensOnDevice : BVConventionOnDevice {
    BlackjackScreensOnDevice() : BVConventionOnDevice(longTexts()) {}
};

// Where a label's text breaks inside a word: each such line as its text, none when every
// line ends at a space or the text's end.
std::string wordsBroken(const Platform::BVLabel& label)
{
    const std::string& text = label.text();
    std::string out;
    // A line's end is the byte just past its last character. With "open table", a line ending at 4
    // meets the space and is fine; one ending at 2 meets "e" and yields "[op]". Looking at single
    // bytes works for Cyrillic too, as no byte of a longer UTF-8 character equals a space or a
    // newline.
    for (const auto& line : label.textLayout().lines)
        if (line.end < text.size() && text[line.end] != ' ' && text[line.end] != '\n')
            out += "[" + text.substr(line.begin, line.end - line.begin) + "]";
    return out;
}

TEST_P(BlackjackScreensOnDevice, TheCreateAndQuickScreensFit)
{
    auto created = std::dynamic_pointer_cast<BVVBlackjackConvention>(
        createOf<BVVBlackjackConvention>()(*this, "blackjack_sixdeck"));
    ASSERT_TRUE(screen);
    // An empty string from check means it found nothing to report; otherwise its text appears in
    // the failure.
    EXPECT_EQ(check(screen), "") << "create";
    // The hide-bet options keep their words whole (long words of the language included).
    ASSERT_TRUE(created && created->m_hideBetSelectable);
    ASSERT_EQ(created->m_hideBetSelectable->m_toggles.size(), 2u);
    for (const auto& option : created->m_hideBetSelectable->m_toggles) {
        ASSERT_TRUE(option->m_text);
        // An empty label would pass the word check below without showing anything.
        EXPECT_FALSE(option->m_text->text().empty());
        EXPECT_EQ(wordsBroken(*option->m_text), "") << option->m_text->text();
        // Whole words are not enough: text wrapped neatly at spaces can still be too large for its
        // label.
        EXPECT_TRUE(option->m_text->textLayout().fits) << option->m_text->text();
    }
    close();
    quickOf<BVVBlackjackQuickConvention>()(*this, "blackjack_sixdeck", "");
    ASSERT_TRUE(screen);
    EXPECT_EQ(check(screen), "") << "quick";
    close();
}

// The profile names hold dashes, which gtest does not accept in test names, hence the naming
// function.
INSTANTIATE_TEST_SUITE_P(Profiles, BlackjackScreensOnDevice,
                         ::testing::Values("phone-portrait", "phone-landscape", "tablet-portrait", "tablet-landscape"),
                         BV::Test::profileTestName);

} // namespace
} // namespace BV::Test

#ifdef BV_BLACKJACK_VIEWS_WINDOW
#include "tests/window/BVWindowFixture.h"
#include "tests/support/BVDrawnCheck.h"

#include <filesystem>

namespace BV::Test {
namespace {

// A type of its own gives the drawn test its own list of profiles and keeps the layout test from
// running again under it.
struct BlackjackScreenShots : BlackjackScreensOnDevice {};

// Drawn to be looked at; the pictures go to BV_SHOTS_DIR when it is set.
TEST_P(BlackjackScreenShots, TheCreateScreenDrawn)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    const auto dir = shotsDir(tmp);
    Platform::BVWindow window(scene, profile);
    std::string error;
    // A window that cannot open skips the test, while a failed draw further down fails it.
    if (!window.open("blackjack", error))
        GTEST_SKIP() << "no window: " << error;
    createOf<BVVBlackjackConvention>()(*this, "blackjack_sixdeck");
    ASSERT_TRUE(screen);
    probe.step(3);
    // The profile is part of the name, so the runs do not overwrite each other's picture.
    auto file = dir / (std::string("blackjack_create-") + GetParam() + ".png");
    ASSERT_TRUE(window.draw(file, &error)) << error;
    EXPECT_GT(std::filesystem::file_size(file), 0u);
    EXPECT_TRUE(drawnOnScreen(scene, screen, "the create screen"));
    EXPECT_GE(drawnTexts(scene, screen), 3u) << "the create screen" << ": its title, options and buttons";
    close();
}

INSTANTIATE_TEST_SUITE_P(Profiles, BlackjackScreenShots, ::testing::Values("phone-portrait", "tablet-landscape"),
                         BV::Test::profileTestName);

} // namespace
} // namespace BV::Test
#endif
