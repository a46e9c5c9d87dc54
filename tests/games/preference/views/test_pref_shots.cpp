// The Preference table's windows drawn in a window, to be looked at: the bid grid, the votes and
// the score sheet over the table, on a phone held upright and a tablet on its side, each read
// back: every text of the window shows where the window puts it. The pictures
// go to BV_SHOTS_DIR when it is set.
#ifdef BV_PREF_VIEWS_WINDOW

#include "tests/games/preference/views/BVPrefViewFixture.h"
#include "tests/support/BVShippedTexts.h"
#include "tests/support/BVShotPixels.h"
#include "tests/support/BVTableShots.h"
#include "tests/window/BVWindowFixture.h"

#include <cstdlib>
#include <map>
#include <optional>

namespace BV::Test {
namespace {

struct PrefShots : PrefTableFixture, ::testing::WithParamInterface<const char*> {
    PrefShots()
        : PrefTableFixture(*Platform::BVDeviceProfile::byName(GetParam()),
                           std::filesystem::path(BV_SOURCE_DIR) / "resources")
    {
        // A few of the texts in Russian, the shipped English ones for the rest, so that the
        // picture reads as a person sees it.
        runtime.setLocalize([](const std::string& key, const std::optional<std::string>& fallback) {
            static const std::map<std::string, std::string> texts{
                {"pref.game.vote_whist_or_pass_title", "Вист или пас"},
                {"pref.game.vote_whist_or_pass_message2", "Вистуете или пасуете?"},
                {"pref.game.vote_whist_or_pass_whist", "Вист"},
                {"pref.game.vote_whist_or_pass_pass", "Пас"},
                {"pref.game.vote_whist_or_pass_half_whist", "Полвиста"},
                {"pref.game.vote_misere_select_title", "Мизер"},
                {"pref.game.vote_misere_select_message", "Ловите мизер?"},
                {"pref.game.vote_misere_select_lovly", "Ловлю"},
                {"pref.game.vote_misere_select_pass", "Пас"},
                {"pref.game.vote_open_or_close_title", "Открытая игра?"},
                {"pref.game.vote_open_or_close_message", "Играть открыто или в тёмную?"},
                {"pref.game.vote_open_or_close_open", "Открыто"},
                {"pref.game.vote_open_or_close_close", "В тёмную"},
                {"pref.game.pulya_close", "Закрыть"},
                {"pref.game.vote_self_game_title", "Заявка"},
                {"pref.game.vote_self_game_message", "##NICK## берёт ##TRICKS## взяток. Согласны?"},
                {"pref.game.vote_self_game_yes", "Да"},
                {"pref.game.vote_self_game_no", "Нет"},
                {"pref.game.wait_self_game_title", "Заявка"},
                {"pref.game.wait_self_game_message", "Ждём ответа соперников"},
                {"pref.game.wait_self_game_ok", "Хорошо"}};
            static const auto shipped = shippedEnglishLocalize();
            auto it = texts.find(key);
            return it != texts.end() ? it->second : shipped(key, fallback);
        });
    }
};

TEST_P(PrefShots, EveryWindowOverTheTable)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    enter();
    Platform::BVWindow window(scene, profile);
    std::string error;
    if (!window.open("preference", error))
        GTEST_SKIP() << "no window: " << error;
    const auto dir = shotsDir(tmp);
    my()->m_pulya = 12;
    my()->m_mountain = 4;
    everyWindow([&](const char* name) {
        std::string file = std::string("pref-") + name + "-" + GetParam() + ".png";
        for (auto& c : file)
            if (c == ' ' || c == ',')
                c = '_';
        ASSERT_TRUE(window.draw(dir / file, &error)) << name << ": " << error;
        auto shot = BVShotPixels::read(dir / file, window);
        ASSERT_TRUE(shot) << name;
        EXPECT_GT(shot->colours(), 16u) << name << ": a blank picture";
        // Every text of the window drawn where the window put it.
        size_t texts = 0;
        modalPlace->visit(false, [&](const Platform::BVNode& n) {
            auto l = n.component<Platform::BVLabel>();
            if (!n.activeInHierarchy() || !l || l->text().empty())
                return true;
            ++texts;
            EXPECT_GT(shot->detailShare(n.worldRect()), 0.002f) << name << ": \"" << l->text() << "\" of " << n.path()
                                                              << " is not drawn there";
            return true;
        });
        EXPECT_GT(texts, 1u) << name;
    });
}

INSTANTIATE_TEST_SUITE_P(Profiles, PrefShots, ::testing::Values("phone-portrait", "tablet-landscape"),
                         profileTestName);

} // namespace
} // namespace BV::Test

#endif
