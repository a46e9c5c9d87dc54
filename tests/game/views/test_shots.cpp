// The table drawn in a window, to be looked at: a seated Durak table of four with my seat (seat
// 3) at the bottom, then with the game result over it. The pictures go to BV_SHOTS_DIR when it
// is set.
#ifdef BV_GAME_VIEWS_WINDOW

#include "tests/game/views/BVGameViewFixture.h"
#include "tests/support/BVTempDir.h"
#include "tests/window/BVWindowFixture.h"

#include "game/framework/BVMGameResult.h"
#include "platform/device/BVPlatform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <filesystem>

namespace BV::Test {
namespace {

using namespace Game;

// Each test runs once per device profile named by the parameter. The members initialise in
// declaration order and lean on it: the platform takes its data directory from tmp and its screen
// from profile, install puts that platform in place, and scale reads the profile's kind.
struct TableShots : BVGameViewFixture, ::testing::WithParamInterface<const char*> {
    BVTempDir tmp;
    // The result is dereferenced unchecked, so each name in the suite's value list must be one
    // that byName knows.
    Platform::BVDeviceProfile profile = *Platform::BVDeviceProfile::byName(GetParam());
    std::shared_ptr<Platform::BVPlatform> platform = Platform::BVPlatform::makeForTests(
        tmp / "data", std::filesystem::path(BV_SOURCE_DIR) / "resources", profile);
    Platform::BVPlatform::Install install{platform};
    // Pixels per scene unit: a tablet side of 2000 pixels becomes 1000 units, while a phone keeps
    // one unit per pixel.
    float scale = profile.kind == Platform::BVDeviceKind::Tablet ? 2.0f : 1.0f;

    TableShots()
    {
        // A few of the texts, so that the picture reads as a person sees it.
        runtime.setLocalize([](const std::string& key, const std::optional<std::string>& fallback) {
            static const std::map<std::string, std::string> texts{
                {"games.durak2_podkidnoy", "Дурак подкидной"}, {"game.game_results_title", "Итоги игры"},
                {"game.game_results_player", "Игрок"},         {"game.game_results_win", "Выигрыш"},
                {"game.game_results_rating", "Рейтинг"},        {"game.game_result_win", "Победа"},
                {"game.game_close", "Закрыть"},                 {"game.game_watch", "Смотреть"},
                {"game.game_close_button", "Закрыть"}};
            auto it = texts.find(key);
            // A key outside the map gives the caller's fallback, or an empty text when there is
            // none.
            return it != texts.end() ? it->second : fallback.value_or("");
        });
        scene.setSize(static_cast<float>(profile.widthPx) / scale, static_cast<float>(profile.heightPx) / scale);
        // Comes after the texts and the scene size are set, so that the view is built with both.
        rebuildView();
    }
};

TEST_P(TableShots, ASeatedTableOfFourWithMySeatAtTheBottom)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    seats(4, 4, "Игрок ");
    for (auto& s : model->m_places) {
        s->m_place->m_turnTime = 30;
        s->m_place->m_gameTime = 300;
    }
    model->m_places[3]->m_state = BVMGamePlaceStateActive;
    model->m_places[3]->m_light = BVMGamePlaceLightGreen;
    modelHost->user = gameHost->user = 102;
    enterAs(BVAGame::playerType, 3);
    probe.step(3);
    Platform::BVWindow window(scene, profile);
    std::string error;
    if (!window.open("table of four", error))
        GTEST_SKIP() << "no window: " << error;
    const char* env = std::getenv("BV_SHOTS_DIR");
    // An empty BV_SHOTS_DIR counts as unset, and the pictures then go under the fixture's
    // temporary directory.
    std::filesystem::path dir = env && *env ? std::filesystem::path(env) : tmp.makeDir("shots");
    std::filesystem::create_directories(dir);
    // The profile is part of the name, as in table4-phone-portrait.png, so the two runs don't
    // overwrite each other in a shared directory.
    auto file = dir / (std::string("table4-") + GetParam() + ".png");
    ASSERT_TRUE(window.draw(file, &error)) << error;
    EXPECT_GT(std::filesystem::file_size(file), 0u);
    // My seat is the lowest of the four.
    auto mine = view->place(3)->node()->worldRect();
    // World y grows upwards, so the lowest seat has the smallest y; an equal height fails too.
    for (int32_t pid : {1, 2, 4})
        EXPECT_LT(mine.y, view->place(pid)->node()->worldRect().y) << "seat " << pid;
    auto result = std::make_shared<BVMGameResult>();
    // The figures come from the id so that the rows differ: id 2 gives 2000, 1502.0 and 1500.0.
    for (auto& s : model->m_places)
        result->add(s->m_user->m_user, 1000 * s->id(), 1500.0 + s->id(), 1500.0, "win", "");
    view->gameEnd(result);
    // The result gets time to come up before the second picture is drawn.
    run(300);
    auto withResult = dir / (std::string("table4-result-") + GetParam() + ".png");
    ASSERT_TRUE(window.draw(withResult, &error)) << error;
}

INSTANTIATE_TEST_SUITE_P(Profiles, TableShots, ::testing::Values("phone-portrait", "tablet-landscape"),
                         [](const auto& info) {
                             // Google Test takes no hyphen in a test name, so "tablet-landscape"
                             // becomes "tablet_landscape".
                             std::string n = info.param;
                             for (auto& c : n)
                                 if (c == '-')
                                     c = '_';
                             return n;
                         });

} // namespace
} // namespace BV::Test

#endif
