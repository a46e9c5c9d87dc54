// Every create-table and quick-play screen of Thousand, Joker, Debertz, the domino games,
// Devatka and Yahtzee laid out on each device profile the editions use, with long Cyrillic
// texts: what a person meets passes the geometry checks. In a window (under xvfb-run) each
// screen is also drawn, to be looked at; the pictures go to BV_SHOTS_DIR when it is set.
#include "tests/game/conventions/BVConventionPages.h"

#include "tests/games/durak/ui/BVConventionOnDevice.h"
#include "tests/support/BVGeometryCheck.h"
#ifdef BV_CONVENTIONS_WINDOW
#include "tests/window/BVWindowFixture.h"
#include "tests/support/BVDrawnCheck.h"
#include "tests/support/BVTableShots.h"
#endif

#include "games/debertz/views/BVVDebertzConvention.h"
#include "games/debertz/views/BVVDebertzQuickConvention.h"
#include "games/devatka/views/BVVDevatkaConvention.h"
#include "games/devatka/views/BVVDevatkaQuickConvention.h"
#include "games/domino/views/BVVDominoConvention.h"
#include "games/domino/views/BVVDominoQuickConvention.h"
#include "games/joker/views/BVVJokerConvention.h"
#include "games/joker/views/BVVJokerQuickConvention.h"
#include "games/thousand/views/BVVTysachaConvention.h"
#include "games/thousand/views/BVVTysachaQuickConvention.h"
#include "games/yahtzee/views/BVVYahtzeeQuickConvention.h"

#include "ui/style/BVVStyle.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>

namespace BV::Test {
namespace {

using namespace Game;

// Opens the listed pages one at a time on a device profile, asks for the geometry verdict as text
// and, when BV_CONVENTIONS_WINDOW is defined, also draws them to files. screens() pairs a short
// name with an opener; the openers drop the page they get back, and the tests pick it up from the
// fixture's screen member. The texts go to the device fixture at construction, before a page
// opens. Both tests walk the same table as open, look, close, so a row added there is covered by
// the two of them.
struct Screen {
    const char* name;
    // Takes the fixture as an argument because the table is built once and serves many test
    // instances, each with its own fixture.
    std::function<void(BVConventionFixture&)> open;
};

// Adapts a create page to the table's signature. createOf is called inside the lambda, so the
// template is registered when the page opens and not while the table is being filled. The handle
// is kept as a bare pointer, which is enough as long as callers pass string literals.
template <class S>
std::function<void(BVConventionFixture&)> create(const char* handle)
{
    return [handle](BVConventionFixture& f) { createOf<S>()(f, handle); };
}
// The quick-play counterpart, with the entry key as a second captured literal.
template <class S>
std::function<void(BVConventionFixture&)> quick(const char* handle, const char* key)
{
    return [handle, key](BVConventionFixture& f) { quickOf<S>()(f, handle, key); };
}

// Names have to stay distinct: the drawn pictures are named after them, and a repeated name would
// overwrite the earlier file.
const std::vector<Screen>& screens()
{
    static const std::vector<Screen> all{
        {"thousand-create", create<Tysacha::BVVTysachaConvention>("thousand")},
        {"thousand-quick", quick<Tysacha::BVVTysachaQuickConvention>("thousand", "shtraf")},
        {"joker-create", create<Joker::BVVJokerConvention>("joker")},
        {"joker-quick", quick<Joker::BVVJokerQuickConvention>("joker", "classic")},
        {"debertz-create", create<Debertz::BVVDebertzConvention>("debertz")},
        {"debertz-quick", quick<Debertz::BVVDebertzQuickConvention>("debertz", "moscow")},
        {"domino-create", create<Domino::BVVDominoConvention>("domino_classical")},
        {"domino-quick", quick<Domino::BVVDominoQuickConvention>("domino_classical", "p3")},
        {"domino-osel-quick", quick<Domino::BVVDominoQuickConvention>("domino_osel", "p2")},
        {"devatka-create", [](BVConventionFixture& f) {
             // The template comes from convention() here, while create() would call
             // registerTemplate(), so this row spells its opening out.
             f.createScreen<Devatka::Convention::BVVDevatkaConvention>(
                 Devatka::Convention::BVVDevatkaConvention::convention(), "devatka");
         }},
        {"devatka-quick", quick<Devatka::BVVDevatkaQuickConvention>("devatka", "d52")},
        {"yahtzee-quick", quick<Yahtzee::BVVYahtzeeQuickConvention>("yahtzee", "p2")},
    };
    return all;
}

// Long Cyrillic texts where the screens show words.
const BVConventionOnDevice::Texts& longTexts()
{
    // Quick-play titles are keyed as games.handle_key: thousand with shtraf reads
    // games.thousand_shtraf, domino_osel with p2 reads games.domino_osel_p2. A new quick row in
    // screens() needs its entry here to be measured with a long title.
    static const BVConventionOnDevice::Texts texts{
        {"games.thousand", "Тысяча"},
        {"games.thousand_shtraf", "Тысяча со штрафом за роспись"},
        {"games.joker", "Джокер"},
        {"games.joker_classic", "Джокер классический на четверых"},
        {"games.debertz", "Деберц"},
        {"games.debertz_moscow", "Деберц по-московски"},
        {"games.domino_classical", "Домино классическое"},
        {"games.domino_classical_p3", "Домино классическое на троих"},
        {"games.domino_osel_p2", "Домино «Осёл» вдвоём"},
        {"games.devatka", "Девятка"},
        {"games.devatka_d52", "Девятка с колодой в 52 карты"},
        {"games.yahtzee_p2", "Покер на костях вдвоём"},
        {"game.game_convention_players", "Количество игроков"},
        {"game.game_convention_players_fixed", "Игроков за столом"},
        {"game.game_convention_players_fixed2", "игрока"},
        {"game.game_convention_bet", "Ставка за игру"},
        {"game.game_convention_time", "Время на партию и на ход"},
        {"game.game_convention_private", "Закрытый стол с паролем для друзей"},
        {"game.game_convention_password", "Пароль стола"},
        {"game.game_convention_create", "Создать стол"},
        {"game.game_will_exit", "Выход из-за стола через"},
        {"game.game_join", "Играть"},
        {"nardi.nardi_convention_time", "Время на партию"},
        {"tysacha.convention.tusovy_title", "Тузовый марьяж"},
        {"tysacha.convention.raspisat_title", "Можно расписать кон"},
        {"tysacha.convention.shtraf_title", "Штраф за роспись"},
        {"tysacha.convention.peresdacha_title", "Пересдача при слабых картах"},
        {"tysacha.convention.prikup_title", "Открытый прикуп на сотне"},
        {"tysacha.convention.zolotoy_title", "Золотой кон"},
        {"tysacha.convention.bochka_title", "Торговля на бочке"},
        {"tysacha.convention.minus_title", "Торговля в минусе"},
        {"tysacha.convention.samosval_title", "Три пятёрки обнуляют счёт"},
        {"tysacha.convention.tusovy_yes", "Да"},
        {"tysacha.convention.tusovy_no", "Нет"},
        {"joker.convention.gametype", "Вид игры"},
        {"joker.convention.gametype_full", "Полная"},
        {"joker.convention.gametype_mini", "Мини"},
        {"debertz.convention.kharkov", "Харьковские правила"},
        {"debertz.convention.upto", "Игра до очков"},
        {"debertz.convention.responsibility", "Ответственность за козырь"},
        {"domino.convention.maxscore", "Игра до очков"},
        {"domino.convention.dobor", "Добор из базара"},
        {"domino.convention.dobor_on", "Есть"},
        {"domino.convention.dobor_off", "Нет"},
        {"devatka.convention.deck", "Колода карт"},
        {"yahtzee.convention.double", "Удвоение за первый бросок"},
        {"yahtzee.convention.double_yes", "Да"},
        {"yahtzee.convention.double_no", "Нет"}};
    return texts;
}

// gtest creates a fixture through its default constructor, while the base wants the texts as an
// argument; this type bridges the two.
struct PagesOnDevice : BVConventionOnDevice {
    PagesOnDevice() : BVConventionOnDevice(longTexts()) {}
};

TEST_P(PagesOnDevice, EveryConventionPageFits)
{
    for (const auto& s : screens()) {
        s.open(*this);
        // A page that did not open ends the test for this profile, as the check would have nothing
        // to look at. A geometry complaint is only recorded, and the loop goes on to the next
        // page.
        ASSERT_TRUE(screen) << s.name;
        // The check returns its complaints as text, so an empty string is a pass and a failure
        // prints what is wrong.
        EXPECT_EQ(check(screen), "") << s.name;
        close();
    }
}

// Four profiles over twelve rows make 48 laid-out pages. gtest allows no dash in a test name, so
// the profile strings cannot serve as names unchanged.
INSTANTIATE_TEST_SUITE_P(Profiles, PagesOnDevice,
                         ::testing::Values("phone-portrait", "phone-landscape", "tablet-portrait", "tablet-landscape"),
                         BV::Test::profileTestName);

#ifdef BV_CONVENTIONS_WINDOW
// A separate suite, so that drawing can run on fewer profiles than the geometry test.
struct PageShots : PagesOnDevice {};

TEST_P(PageShots, EveryConventionPageDrawn)
{
    // Asked before a window is attempted. A missing display or a window that fails to open skips
    // the test instead of failing it.
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    const auto dir = shotsDir(tmp);
    // One window serves all the pages of a profile; it shows the fixture's scene, whose content
    // changes as pages open and close.
    Platform::BVWindow window(scene, profile);
    std::string error;
    if (!window.open("conventions", error))
        GTEST_SKIP() << "no window: " << error;
    for (const auto& s : screens()) {
        s.open(*this);
        // The picture is taken after three steps, not of the page as it stands right after
        // opening.
        probe.step(3);
        auto file = dir / (std::string(s.name) + "-" + GetParam() + ".png");
        // This has to stop the test on failure, because file_size below throws when the file does
        // not exist.
        ASSERT_TRUE(window.draw(file, &error)) << error;
        EXPECT_GT(std::filesystem::file_size(file), 0u);
        EXPECT_TRUE(drawnOnScreen(scene, screen, s.name));
        EXPECT_GE(drawnTexts(scene, screen), 3u) << s.name << ": its title, options and buttons";
        close();
    }
}

// Two profiles over twelve rows give 24 pictures, such as thousand-create-phone-portrait.png.
INSTANTIATE_TEST_SUITE_P(Profiles, PageShots, ::testing::Values("phone-portrait", "tablet-landscape"),
                         profileTestName);
#endif

} // namespace
} // namespace BV::Test
