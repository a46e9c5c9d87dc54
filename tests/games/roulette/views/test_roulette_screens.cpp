// The roulette's settings screens through the probe: the create screen's stake picker sets one
// chip as the whole stake and Create waits for a balance that covers it, the game type and the
// hidden bets follow their groups, the betting time its picker; the quick-play screen opens on
// a room's entry; and both fit every device profile with long texts.
#include "tests/games/durak/ui/BVConventionOnDevice.h"
#include "tests/support/BVGeometryCheck.h"
#include "tests/support/BVTableShots.h"

#include "game/conventions/BVVConventionChoice.h"
#include "games/roulette/BVMRouletteConvention.h"
#include "games/roulette/views/BVVRouletteConvention.h"
#include "ui/view/BVVSelectable.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace BV::Test {
namespace {

using namespace Game::Roulette;
using Convention::BVMRouletteConvention;

// Works the controls as a player would: pick presses an option's toggle through the probe instead
// of writing the value. A failed ASSERT inside pick leaves only pick, so the calling test still
// runs its own checks afterwards.
struct RouletteScreens : BVConventionFixture {
    void pick(const std::shared_ptr<Views::BVVSelectableGroup>& g, const std::string& value)
    {
        ASSERT_TRUE(g);
        auto option = g->getSelectable(value);
        ASSERT_TRUE(option) << value;
        ASSERT_TRUE(probe.press(option->m_toggle->node())) << value;
        // The press is given one step to take effect before the group's value is read.
        probe.step();
        ASSERT_EQ(g->selectedValue(), value);
    }
};

// The steps build on each other on one screen: the saved convention near the end is read while the
// one-player type picked just before it is still set.
TEST_F(RouletteScreens, TheStakeIsOneChipAndCreateWaitsForTheBalance)
{
    auto s = createScreen<BVVRouletteConvention>(BVVRouletteConvention::registerTemplate(), "roulette_europe");
    ASSERT_TRUE(s && s->m_betDropdown && s->m_timeBetDropdown);
    auto m = std::dynamic_pointer_cast<BVMRouletteConvention>(s->m_model);
    ASSERT_TRUE(m);
    // The last entry shows 2500 and makes the chip price and the stake 250,000.
    while (s->m_betDropdown->value() != static_cast<int32_t>(m->m_betsList.size()) - 1)
        s->m_betDropdown->stepOn();
    // The picker's text is a hundredth of the amount in the model: 2500 stands for 250000. With
    // one chip, price and stake must be equal.
    EXPECT_EQ(s->m_betDropdown->m_text->text(), "2500");
    EXPECT_EQ(m->m_chipPrice, 250000);
    EXPECT_EQ(m->m_bet, 250000);
    EXPECT_EQ(m->m_chipCount, 1);
    // One below the stake and exactly the stake: 249999 keeps Create disabled, 250000 enables it,
    // so an equal balance is enough.
    for (auto [balance, enabled] : {std::pair<int64_t, bool>{249999, false}, {250000, true}}) {
        host->money = balance;
        // The balance changes behind the screen's back, so the picker's handler is run again with
        // the same last index before the button is read.
        s->onBetChangeRoulette(static_cast<int32_t>(m->m_betsList.size()) - 1);
        EXPECT_EQ(s->m_createButton->interactable(), enabled) << balance;
    }
    // The betting time's picker: its second entry is a minute.
    s->m_timeBetDropdown->stepOn();
    EXPECT_EQ(m->m_timeBet, 60);
    pick(s->m_hideBetSelectable, "1");
    EXPECT_EQ(m->m_hideBet, 1);
    pick(s->m_gameTypeSelectable, "1");
    EXPECT_EQ(m->m_onePlay, 1);
    // One player still saves four places.
    auto saved = m->saveConvention(false);
    // A missing attribute becomes an empty string here, so it shows up as a failed comparison.
    EXPECT_EQ(saved->attrStr("places").value_or(""), "4");
    EXPECT_EQ(saved->attrStr("oneplay").value_or(""), "1");
    // Going back to "0" proves that the choice is not a one-way switch.
    pick(s->m_gameTypeSelectable, "0");
    EXPECT_EQ(m->m_onePlay, 0);
}

TEST_F(RouletteScreens, ALoadedOnePlayerTableOpensOnItsGameType)
{
    // The fields are written straight into the model after the screen exists, so nothing has told
    // the controls about them; the onStart called by hand has to carry them over.
    auto s = createScreen<BVVRouletteConvention>(BVVRouletteConvention::registerTemplate(), "roulette_europe");
    auto m = std::dynamic_pointer_cast<BVMRouletteConvention>(s->m_model);
    ASSERT_TRUE(m);
    m->m_onePlay = 1;
    m->m_hideBet = 1;
    m->m_timeBet = 90;
    static_cast<Views::BVVObject&>(*s).onStart();
    EXPECT_EQ(s->m_gameTypeSelectable->selectedValue(), "1");
    EXPECT_EQ(s->m_hideBetSelectable->selectedValue(), "1");
    // Entries count from zero: 60 seconds is entry 1, so 90 seconds is entry 2.
    EXPECT_EQ(s->m_timeBetDropdown->value(), 2);
}

const std::map<std::string, std::string>& longTexts()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for each fixture that uses it.
    static const std::map<std::string, std::string> texts{
        {"roulette.convention.game_type", "Тип игры за столом"},
        {"roulette.convention.game_type_0", "Много игроков"},
        {"roulette.convention.game_type_1", "Один игрок"},
        {"roulette.convention.time_bet", "Время на ставки"},
        {"roulette.convention.hidebet", "Ставки других игроков"},
        {"roulette.convention.hidebet_0", "Видны"},
        {"roulette.convention.hidebet_1", "Скрыты"},
        {"roulette.convention.bet", "Ставка"},
        {"roulette.convention.game_speed_1", "30 секунд"},
        {"roulette.convention.game_speed_4", "2 минуты"},
        {"game.game_convention_create", "Создать стол"},
        {"game.game_will_exit", "Выход из-за стола через"}};
    return texts;
}

struct RouletteScreensOnDevice : BVConventionOnDevice {
    RouletteScreensOnDevice() : BVConventionOnDevice(longTexts()) {}
};

// Runs once per profile. The first screen is closed before the second opens, and a misfit on the
// first is only recorded, so the second is still measured.
TEST_P(RouletteScreensOnDevice, BothScreensFit)
{
    createScreen<BVVRouletteConvention>(BVVRouletteConvention::registerTemplate(), "roulette_europe");
    ASSERT_TRUE(screen);
    // The check answers with text; an empty one means that it found nothing to report.
    EXPECT_EQ(check(screen), "") << "create";
    close();
    quickScreen<BVVRouletteQuickConvention>(BVVRouletteQuickConvention::registerTemplate(), "roulette_europe",
                                            "roulette");
    ASSERT_TRUE(screen);
    EXPECT_EQ(check(screen), "") << "quick";
}

INSTANTIATE_TEST_SUITE_P(Profiles, RouletteScreensOnDevice,
                         ::testing::Values("phone-portrait", "phone-landscape", "tablet-portrait", "tablet-landscape"),
                         BV::Test::profileTestName);

} // namespace
} // namespace BV::Test

#ifdef BV_ROULETTE_VIEWS_WINDOW
#include "tests/support/BVShippedTexts.h"
#include "tests/window/BVWindowFixture.h"

#include <filesystem>

namespace BV::Test {
namespace {

const BVConventionOnDevice::Texts& noTexts()
{
    static const BVConventionOnDevice::Texts none;
    return none;
}

// Drawn with the shipped English texts, to be looked at; the pictures go to BV_SHOTS_DIR when it
// is set.
struct RouletteScreenShots : BVConventionOnDevice {
    // The base gets an empty map, and the real texts are set in the body, once the base and its
    // runtime are constructed.
    RouletteScreenShots() : BVConventionOnDevice(noTexts()) { runtime.setLocalize(shippedEnglishLocalize()); }
};

TEST_P(RouletteScreenShots, BothScreensDrawn)
{
    std::unique_ptr<Platform::BVWindow> window;
    // Without a window the test returns early and counts as passed, with no picture drawn.
    openShotWindow(window, scene, profile, "roulette");
    if (!window)
        return;
    const auto dir = shotsDir(tmp);
    createScreen<BVVRouletteConvention>(BVVRouletteConvention::registerTemplate(), "roulette_europe");
    ASSERT_TRUE(screen);
    probe.step(3);
    // The profile is part of the name, as in roulette-create-phone-portrait.png, so the profiles
    // don't overwrite each other's pictures.
    ASSERT_TRUE(drawnTo(*window, dir / (std::string("roulette-create-") + GetParam() + ".png")));
    close();
    quickScreen<BVVRouletteQuickConvention>(BVVRouletteQuickConvention::registerTemplate(), "roulette_europe",
                                            "roulette");
    ASSERT_TRUE(screen);
    probe.step(3);
    ASSERT_TRUE(drawnTo(*window, dir / (std::string("roulette-quick-") + GetParam() + ".png")));
    // Closes the screen while the local window still exists.
    close();
}

INSTANTIATE_TEST_SUITE_P(Profiles, RouletteScreenShots, ::testing::Values("phone-portrait", "tablet-landscape"),
                         BV::Test::profileTestName);

} // namespace
} // namespace BV::Test
#endif
