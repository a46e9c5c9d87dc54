// The backgammon settings screens through the probe: the long game's create screen, whose mars
// doubles the chip count and asks a balance of twice the bet; the short game's create screen
// read from a stored file; the long game's quick screen with its own bet handling (mars given
// up for a balance short of the doubled stake when tables without mars are accepted too); the
// short game's quick screen resolving its groups by the entry's preferences; and the geometry
// of all four on each device profile. In a window (under xvfb-run) they are also drawn.

#include "tests/games/durak/ui/BVConventionOnDevice.h"
#include "tests/support/BVGeometryCheck.h"
#include "tests/support/BVPressOptions.h"
#include "tests/support/BVTableShots.h"

#include "game/conventions/BVVConventionChoice.h"
#include "games/backgammon/BVMNardiConvention.h"
#include "games/backgammon/views/BVVNardiConvention.h"
#include "games/backgammon/views/BVVNardiQuickConvention.h"
#include "ui/view/BVVSelectable.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace BV::Test {
namespace {

using namespace Game::Nardi::Convention;

// Opens the settings screens one at a time, presses their options through the probe and compares
// the convention model and the create button with what those presses should give. The usual path
// is to set `host->money`, open a screen, press toggles with `pick` or `choose`, then read the
// model behind the screen. The fixture's `screen` is shared state, so `close()` comes before the
// next screen is opened within a test. Quick screens of the long game first have an entry stored
// under a key and are then opened by that key. The later fixtures run the same four screens over
// device profiles, checking geometry and, in a window build, drawing them.
struct NardiScreens : BVConventionFixture {
    void choose(const std::shared_ptr<Views::BVVSelectableMultiGroup>& g, const std::vector<std::string>& values)
    {
        pressOptions(probe, g, values);
    }
    void pick(const std::shared_ptr<Views::BVVSelectableGroup>& g, const std::string& value)
    {
        // A failed ASSERT leaves this helper and not the calling test, so the caller runs on and
        // its own expectations may fail after it.
        ASSERT_TRUE(g);
        auto option = g->getSelectable(value);
        ASSERT_TRUE(option) << value;
        ASSERT_TRUE(probe.press(option->m_toggle->node())) << value;
        probe.step();
        ASSERT_EQ(g->selectedValue(), value);
    }
    // A missing button reads as disabled, so a null pointer gives false and no crash.
    bool createEnabled(const std::shared_ptr<Platform::BVButton>& b) const { return b && b->interactable(); }
    void close()
    {
        // With no screen open this just steps the probe, so calling it twice in a row does no
        // harm.
        if (screen)
            screen->destroy();
        screen = nullptr;
        probe.step();
    }
};

// The bet choice at the entry of 500 (50,000 in the bets' unit).
int32_t betAt500(const BVMNardiConvention& m)
{
    auto at = std::find(m.m_betsList.begin(), m.m_betsList.end(), 50000);
    // -1 stands for a bets list without 50,000. Callers must check it before stepping a picker
    // towards the index.
    return at == m.m_betsList.end() ? -1 : static_cast<int32_t>(at - m.m_betsList.begin());
}

TEST_F(NardiScreens, LongCreateScreenWithMarsDoublesTheChipsAndTheStakeItNeeds)
{
    auto s = createScreen<BVVNardidConvention>(BVVNardidConvention::convention(), "nardid");
    ASSERT_TRUE(s && s->nardi());
    auto& m = *s->nardi();
    ASSERT_TRUE(s->m_betDropdown && s->m_changeMarsSelectable);
    const int32_t at = betAt500(m);
    // Without this check an index of -1 would keep the loop below turning, because it stops only
    // when the picker's value equals `at`.
    ASSERT_GE(at, 0);
    // The picker steps to 500: the bet and the chip price are 50,000.
    while (s->m_betDropdown->value() != at)
        s->m_betDropdown->stepOn();
    EXPECT_EQ(s->m_betDropdown->m_text->text(), "500");
    EXPECT_EQ(m.m_bet, 50000);
    EXPECT_EQ(m.m_chipPrice, 50000);

    struct Case {
        const char* mars;
        int64_t balance;
        bool enabled;
        int32_t chips;
    };
    // With mars on ("1") two chips of 50,000 need 100,000, so 99,999 falls one short and 100,000
    // is just enough. With mars off ("2") one chip needs 50,000, so the edge lies between 49,999
    // and 50,000.
    for (const auto& c : std::initializer_list<Case>{{"1", 99999, false, 2},
                                                    {"1", 100000, true, 2},
                                                    {"2", 50000, true, 1},
                                                    {"2", 49999, false, 1}}) {
        // The balance is changed before the presses, so the choice that follows is made with the
        // new amount in place.
        host->money = c.balance;
        // The opposite value goes first, so the wanted one is a real change even when the row
        // before left it selected. Rows one and two both end on "1": the second presses "2", then
        // "1" again under the new balance.
        pick(s->m_changeMarsSelectable, c.mars == std::string("1") ? "2" : "1");
        pick(s->m_changeMarsSelectable, c.mars);
        EXPECT_EQ(m.m_mars, c.mars == std::string("1"));
        EXPECT_EQ(m.m_chipCount, c.chips);
        // Mars doubles the stake through the chip count alone: 2 chips of 50,000, with the bet
        // itself still 50,000.
        EXPECT_EQ(m.m_bet, 50000) << "the shown bet applied again";
        EXPECT_EQ(createEnabled(s->m_createButton), c.enabled) << c.mars << " " << c.balance;
    }
}

TEST_F(NardiScreens, LongCreateScreenWritesColourAndExchange)
{
    auto s = createScreen<BVVNardidConvention>(BVVNardidConvention::convention(), "nardid");
    ASSERT_TRUE(s && s->nardi());
    EXPECT_EQ(s->m_vyborCvetaSelectable->selectedValue(), "1");
    pick(s->m_vyborCvetaSelectable, "2");
    // The option values are texts that map to different model types: colour "2" becomes the number
    // 2, and "1" for the exchange becomes true.
    pick(s->m_changeColorSelectable, "1");
    EXPECT_EQ(s->nardi()->m_color, 2);
    EXPECT_TRUE(s->nardi()->m_colorChange);
}

TEST_F(NardiScreens, ShortCreateScreenStartsFromTheStoredFile)
{
    // The defaults are read before anything is stored here. They give the later values a baseline:
    // one win by default against five from the file.
    auto fresh = createScreen<BVVNardikConvention>(BVVNardikConvention::convention(), "nardik");
    ASSERT_TRUE(fresh && fresh->nardi());
    EXPECT_EQ(fresh->m_changeTypeSelectable->selectedValue(), "2") << "the defaults: the type on";
    EXPECT_EQ(fresh->m_maxscoreSelectable->selectedValue(), "1");
    close();
    // The file is written from a separate model while no screen is open, so the screen opened next
    // can get these values only by loading them. The win count of 5 differs from the default "1"
    // seen above.
    BVMNardiConvention stored("nardik");
    stored.useDefault();
    stored.m_type = true;
    stored.m_winsNumber = 5;
    stored.m_dave = true;
    stored.m_color = 2;
    ASSERT_TRUE(stored.storeConvention(stored.saveConvention(false)));
    auto s = createScreen<BVVNardikConvention>(BVVNardikConvention::convention(), "nardik");
    ASSERT_TRUE(s && s->nardi());
    EXPECT_EQ(s->m_changeTypeSelectable->selectedValue(), "2");
    EXPECT_EQ(s->m_maxscoreSelectable->selectedValue(), "5");
    EXPECT_EQ(s->m_changeDaveSelectable->selectedValue(), "1");
    EXPECT_EQ(s->m_vyborCvetaSelectable->selectedValue(), "2");

    // The two switches number their options in opposite ways. For the type "2" is true and "1"
    // false, while for `m_dave` "1" is true and "2" false, so these presses turn both off.
    pick(s->m_changeTypeSelectable, "1");
    pick(s->m_maxscoreSelectable, "7");
    pick(s->m_changeDaveSelectable, "2");
    auto& m = *s->nardi();
    EXPECT_FALSE(m.m_type);
    EXPECT_EQ(m.m_winsNumber, 7);
    EXPECT_FALSE(m.m_dave);
    // The short game's stake is the bet once.
    const int32_t at = betAt500(m);
    ASSERT_GE(at, 0);
    // Exactly one bet of 50,000. The long game with mars would need 100,000 for the same bet, so
    // an enabled button here shows that nothing is doubled.
    host->money = 50000;
    while (s->m_betDropdown->value() != at)
        s->m_betDropdown->stepOn();
    EXPECT_TRUE(createEnabled(s->m_createButton));
}

// Stores a quick entry with a known bet and opens the screen on it. `model` is a borrowed pointer
// into the model that `s` keeps alive. `close()` resets neither of them, so after it both still
// refer to the closed screen until the next `open()` replaces them.
struct NardidQuick : NardiScreens {
    std::shared_ptr<BVVNardidQuickConvention> s;
    BVMNardiConvention* model = nullptr;
    void open(const std::string& key, int32_t bet)
    {
        BVMNardiConvention q("nardid");
        q.useDefault(key);
        // Bet, chip price and maximum start equal, so the range holds a single bet and a test
        // knows exactly where its steps begin.
        q.m_bet = q.m_chipPrice = bet;
        q.m_betMax = bet;
        // The entry must be stored under the same key the screen is opened with below, or the
        // screen would not start from this bet. The flag is true for a quick entry, where the
        // create screen's file above is saved with false.
        ASSERT_TRUE(q.storeQuick(q.saveConvention(true), key));
        s = quickScreen<BVVNardidQuickConvention>(BVVNardidQuickConvention::registerTemplate(), "nardid", key);
        // The cast gives null for a model of another type, which is why tests assert `s && model`
        // after opening.
        model = s ? dynamic_cast<BVMNardiConvention*>(s->m_model.get()) : nullptr;
    }
};

TEST_F(NardidQuick, ABalanceShortOfTheDoubledStakeGivesUpMarsWhenPlainTablesAreAccepted)
{
    struct Case {
        std::vector<std::string> mars;
        int64_t balance;
        bool wantMars;
        int32_t chips;
        bool join;
    };
    // The bet is 10,000, so mars needs 20,000. With 15,000 and both kinds accepted, mars is
    // dropped and one chip is enough; with mars alone accepted it stays at two chips and joining
    // is barred. At 25,000 both kinds are affordable and the entry's preference picks mars. With
    // plain tables alone, 10,000 covers the single chip.
    for (const auto& c : std::vector<Case>{{{"1", "0"}, 15000, false, 1, true},
                                          {{"1"}, 15000, true, 2, false},
                                          {{"1"}, 20000, true, 2, true},
                                          {{"1", "0"}, 25000, true, 2, true},
                                          {{"0"}, 10000, false, 1, true}}) {
        host->money = c.balance;
        // Each row stores the entry again and opens a new screen, so the options ticked by the row
        // before do not carry over.
        open("mars", 10000);
        ASSERT_TRUE(s && model);
        EXPECT_TRUE(s->m_preferMars);
        EXPECT_TRUE(s->m_preferQuick);
        choose(s->m_marsSelectable, c.mars);
        EXPECT_EQ(model->m_mars, c.wantMars) << c.mars.size() << " " << c.balance;
        EXPECT_EQ(model->m_chipCount, c.chips) << c.balance;
        EXPECT_EQ(s->m_createButton->interactable(), c.join) << c.balance;
        // The label shows the whole stake and not the bet for one chip: 2 chips give the label of
        // 20,000, 1 chip that of 10,000.
        EXPECT_EQ(s->m_bet->text(), Game::BVVGameConvention::betLabel(c.chips * 10000));
        ASSERT_TRUE(model->filter("mars"));
        // The filter keeps what the player ticked, even when mars is given up: in the first row
        // `m_mars` is false, yet the filter still holds both "0" and "1". Both lists are sorted
        // because their order does not matter here.
        auto stored = *model->filter("mars");
        auto want = c.mars;
        std::sort(stored.begin(), stored.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(stored, want);
        close();
    }
}

TEST_F(NardidQuick, TheBetSteppersWrapBetweenTheBetAndTheMaximum)
{
    // A balance far above the bets in play keeps a shortage of money out of this test.
    host->money = 100000000;
    open("nomars", 10000);
    ASSERT_TRUE(s && model);
    EXPECT_FALSE(model->m_mars);
    // Up twice from 10,000, then down: below the first entry the bet wraps to the maximum.
    s->onBetMaxChangeNardi();
    s->onBetMaxChangeNardi();
    // The maximum is read back instead of written as a number, so the test does not depend on
    // which bets follow 10,000 in the list.
    const int32_t max = model->m_betMax;
    EXPECT_GT(max, 10000);
    s->onBetChangeNardi();
    EXPECT_EQ(model->m_bet, max);
    EXPECT_EQ(model->m_chipPrice, max) << "the chip price is the bet";
    EXPECT_EQ(s->m_betMax->text(), Game::BVVGameConvention::betLabel(max));
}

TEST_F(NardiScreens, ShortQuickScreenResolvesItsGroupsByTheEntrysPreferences)
{
    auto s = quickScreen<BVVNardikQuickConvention>(BVVNardikQuickConvention::registerTemplate(), "nardik", "dave");
    ASSERT_TRUE(s && s->nardi());
    EXPECT_TRUE(s->m_preferQuick && s->m_preferDave && s->m_preferLong);
    EXPECT_FALSE(s->m_preferType);
    auto& m = *s->nardi();
    struct Case {
        std::vector<std::string> times, dave, maxscore, type;
        int32_t game, turn;
        bool wantDave;
        int32_t wins;
        bool wantType;
    };
    // When several options are ticked the preferences decide: quick takes 60+20 over 180+50,
    // `m_preferDave` takes "1", `m_preferLong` takes 7 wins, and without `m_preferType` the type
    // stays false. A single ticked option wins against any preference, as in the second row, where
    // 180+50, "0" and "2" are all taken. The time text is the game's time, then the turn's.
    for (const auto& c : std::vector<Case>{
             {{"60+20", "180+50"}, {"1", "0"}, {"1", "7"}, {"1"}, 60, 20, true, 7, false},
             {{"180+50"}, {"0"}, {"3"}, {"2"}, 180, 50, false, 3, true},
             {{"60+20"}, {"1"}, {"1", "3", "5", "7"}, {"1", "2"}, 60, 20, true, 7, false},
         }) {
        choose(s->m_timeSelectable, c.times);
        choose(s->m_daveSelectable, c.dave);
        choose(s->m_maxscoreSelectable, c.maxscore);
        choose(s->m_typeSelectable, c.type);
        EXPECT_EQ(m.m_timeGame, c.game);
        EXPECT_EQ(m.m_timeTurn, c.turn);
        EXPECT_EQ(m.m_dave, c.wantDave);
        EXPECT_EQ(m.m_winsNumber, c.wins);
        EXPECT_EQ(m.m_type, c.wantType);
    }
    close();
    struct Prefs {
        const char* key;
        bool quick, dave, longer, type;
    };
    // These keys show that the preferences are independent of each other: "qtype" adds the type to
    // quick, while "slow" sets none of the four.
    for (const auto& p : std::initializer_list<Prefs>{{"nodave", true, false, false, false},
                                                     {"qtype", true, false, false, true},
                                                     {"slow", false, false, false, false}}) {
        auto q = quickScreen<BVVNardikQuickConvention>(BVVNardikQuickConvention::registerTemplate(), "nardik", p.key);
        ASSERT_TRUE(q);
        EXPECT_EQ(q->m_preferQuick, p.quick) << p.key;
        EXPECT_EQ(q->m_preferDave, p.dave) << p.key;
        EXPECT_EQ(q->m_preferLong, p.longer) << p.key;
        EXPECT_EQ(q->m_preferType, p.type) << p.key;
        close();
    }
}

const BVConventionOnDevice::Texts& longTexts()
{
    // A static local is built on first use and lives to the end of the run, so the reference stays
    // valid after the call, including while a fixture's base is being constructed.
    static const BVConventionOnDevice::Texts texts{
        {"games.nardid", "Длинные нарды"},
        {"games.nardik", "Короткие нарды"},
        {"game.game_convention_players_fixed", "Игроков за столом"},
        {"game.game_convention_bet", "Ставка за игру"},
        {"game.game_convention_time", "Время на партию и на ход"},
        {"game.game_convention_private", "Закрытый стол с паролем для друзей"},
        {"game.game_convention_create", "Создать стол"},
        {"game.game_will_exit", "Выход из-за стола через"},
        {"nardi.nardi_convention_cvet", "Цвет шашек создателя стола"},
        {"nardi.nardi_convention_color_white", "Белые"},
        {"nardi.nardi_convention_color_black", "Чёрные"},
        {"nardi.nardi_convention_change_color", "Меняться цветом после партии"},
        {"nardi.nardi_convention_mars", "Марс считается за две партии"},
        {"nardi.nardi_convention_dave", "Удвоение ставки кубом"},
        {"nardi.nardi_convention_type", "Тип игры"},
        {"nardi.nardi_convention_maxscore", "Игр до победы"},
        {"nardi.nardi_convention_maxscore_5", "5 игр"},
        {"nardi.nardi_convention_time", "Время"}};
    return texts;
}

struct NardiScreensOnDevice : BVConventionOnDevice {
    NardiScreensOnDevice() : BVConventionOnDevice(longTexts()) {}
    // Each of the four screens in turn, `seen` called with its name once it stands.
    template <class Seen>
    void eachScreen(Seen&& seen)
    {
        // The returned pointer is dropped because the callbacks look at the fixture's `screen`. A
        // failed ASSERT inside a callback leaves that callback alone, so the remaining screens are
        // still visited.
        createScreen<BVVNardidConvention>(BVVNardidConvention::convention(), "nardid");
        seen("nardid-create");
        close();
        createScreen<BVVNardikConvention>(BVVNardikConvention::convention(), "nardik");
        seen("nardik-create");
        close();
        quickScreen<BVVNardidQuickConvention>(BVVNardidQuickConvention::registerTemplate(), "nardid", "mars");
        seen("nardid-quick");
        close();
        quickScreen<BVVNardikQuickConvention>(BVVNardikQuickConvention::registerTemplate(), "nardik", "dave");
        seen("nardik-quick");
        close();
    }
};

TEST_P(NardiScreensOnDevice, EveryScreenFits)
{
    eachScreen([this](const std::string& name) {
        ASSERT_TRUE(screen) << name;
        // An empty text means that no geometry problem was found; otherwise the text itself
        // appears in the failure.
        EXPECT_EQ(check(screen), "") << name;
    });
}

// Each profile becomes a test of its own that walks through four screens, sixteen layouts in
// total.
INSTANTIATE_TEST_SUITE_P(Profiles, NardiScreensOnDevice,
                         ::testing::Values("phone-portrait", "phone-landscape", "tablet-portrait", "tablet-landscape"),
                         BV::Test::profileTestName);

} // namespace
} // namespace BV::Test

#ifdef BV_NARDI_SCREENS_WINDOW
#include "tests/window/BVWindowFixture.h"
#include "tests/support/BVDrawnCheck.h"

#include <filesystem>

namespace BV::Test {
namespace {

// A separate type gives the drawing test its own list of profiles, two instead of four. The
// geometry test belongs to the base suite and is not repeated here.
struct NardiScreenShots : NardiScreensOnDevice {};

// Drawn to be looked at; the pictures go to BV_SHOTS_DIR when it is set.
TEST_P(NardiScreenShots, EveryScreenDrawn)
{
    // A machine without a display skips the test and does not fail it; the same holds below when
    // the window cannot be opened.
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    const auto dir = shotsDir(tmp);
    Platform::BVWindow window(scene, profile);
    std::string error;
    if (!window.open("backgammon", error))
        GTEST_SKIP() << "no window: " << error;
    eachScreen([&](const std::string& name) {
        // The probe advances three steps before the picture is taken, so the drawing does not
        // catch the screen in the state it was created in.
        probe.step(3);
        // Screen and profile both go into the name, as in "nardid-create-phone-portrait.png", so
        // the eight pictures do not overwrite each other.
        auto file = dir / (name + "-" + GetParam() + ".png");
        ASSERT_TRUE(window.draw(file, &error)) << error;
        EXPECT_GT(std::filesystem::file_size(file), 0u);
        EXPECT_TRUE(drawnOnScreen(scene, screen, name));
        EXPECT_GE(drawnTexts(scene, screen), 3u) << name << ": its title, options and buttons";
    });
}

INSTANTIATE_TEST_SUITE_P(Profiles, NardiScreenShots, ::testing::Values("phone-portrait", "tablet-landscape"),
                         BV::Test::profileTestName);

} // namespace
} // namespace BV::Test
#endif
