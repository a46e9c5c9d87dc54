// The game and round result tables filled with the widest rows a game gives them (long nicks,
// five-figure winnings, four-figure ratings, the longest result words), on each device and in
// the window shapes of a desktop: every cell's text stays inside its cell at a readable size,
// and no cell runs into its neighbour or past the panel.
#include "tests/game/views/BVGameViewFixture.h"

#include "tests/support/BVClientScale.h"
#include "tests/support/BVGeometryCheck.h"
#include "tests/support/BVShippedTexts.h"
#include "tests/support/BVTableShots.h"
#include "tests/support/BVTempDir.h"
#include "tests/support/BVWindowProfile.h"
#ifdef BV_GAME_VIEWS_WINDOW
#include "tests/window/BVWindowFixture.h"
#endif

#include "game/views/BVVGameResult.h"

#include "game/framework/BVMGameResult.h"
#include "game/framework/BVMGameRoundResult.h"

#include "platform/device/BVPlatform.h"
#include "ui/style/BVVStyle.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace BV::Test {
namespace {

using namespace Game;

using Shape = DesktopShape;

std::string shapeName(const ::testing::TestParamInfo<Shape>& info) { return desktopShapeName(info.param); }

std::string rect(const Platform::BVRect& r)
{
    char b[96];
    std::snprintf(b, sizeof b, "%.1f,%.1f %.1fx%.1f", r.x, r.y, r.width, r.height);
    return b;
}

struct ResultFit : BVGameViewFixture, ::testing::WithParamInterface<Shape> {
    BVTempDir tmp;
    Platform::BVDeviceProfile profile = profileOf(GetParam());
    std::shared_ptr<Platform::BVPlatform> platform = Platform::BVPlatform::makeForTests(
        tmp / "data", std::filesystem::path(BV_SOURCE_DIR) / "resources", profile);
    Platform::BVPlatform::Install install{platform};
    float scale = clientScale(profile);

    ResultFit()
    {
        runtime.setLocalize(shippedEnglishLocalize());
        scene.setSize(static_cast<float>(profile.widthPx) / scale, static_cast<float>(profile.heightPx) / scale);
        rebuildView();
        seats(5, 5, "Очень длинное имя игрока ");
        modelHost->user = gameHost->user = 101;
        enterAs(BVAGame::playerType, 2);
    }

    // What a person would find wrong with the open modal's table: the geometry checks, then each
    // shown text below the smallest text size in device pixels, outside the panel, or cut short
    // where it is not a nick (a number or a result's word must read whole).
    std::string problems()
    {
        probe.step(2);
        BVGeometryCheck checker(BVGeometryCheck::Device{scale, profile.safeArea});
        checker.setBackdrop(Views::Style::background);
        std::string out = BVGeometryCheck::describe(checker.check(modalPlace));
        for (const auto& l : modalPlace->componentsInChildren<Platform::BVLabel>(false)) {
            auto n = l->node();
            if (!n || !n->activeInHierarchy() || l->text().empty())
                continue;
            const float px = l->textLayout().fontSize * n->lossyScale().y * scale;
            if (px < Views::Style::textMin - 0.05f)
                out += "small " + n->path() + ": " + std::to_string(px) + " px\n";
            const std::string& t = l->text();
            if (n->name() != "Nick" && t.size() >= 3 && t.compare(t.size() - 3, 3, "\xE2\x80\xA6") == 0)
                out += "cut " + n->path() + ": \"" + t + "\"\n";
            for (auto p = n->parent(); p; p = p->parent())
                if (p->name() == "Panel") {
                    const auto r = n->worldRect(), q = p->worldRect();
                    if (r.x < q.x - 0.5f || r.x + r.width > q.x + q.width + 0.5f)
                        out += "outside " + n->path() + ": " + rect(r) + " in " + rect(q) + "\n";
                    break;
                }
        }
        return out;
    }

    // The open modal drawn in a window as NAME-SHAPE.png (nothing where no window can be had).
    void shoot(const std::string& name)
    {
#ifdef BV_GAME_VIEWS_WINDOW
        if (!haveDisplay())
            return;
        Platform::BVWindow window(scene, profile);
        std::string error;
        if (!window.open(name, error))
            return;
        const auto file = shotsDir(tmp) / (name + "-" + desktopShapeName(GetParam()) + ".png");
        EXPECT_TRUE(window.draw(file, &error)) << error;
#else
        (void)name;
#endif
    }
};

TEST_P(ResultFit, TheGameResultsWidestRowsFitTheirCells)
{
    // Five-figure winnings either way, four-figure ratings moving by four figures, the longest
    // result words, and an intermediate standing's.
    struct Case {
        const char* name;
        bool intermediate;
    };
    for (auto c : std::initializer_list<Case>{{"final", false}, {"intermediate", true}}) {
        auto result = std::make_shared<BVMGameResult>();
        const char* words[][2] = {
            {"lose", "leave"}, {"lose", "time_expired"}, {"win", ""}, {"none", ""}, {"lose", "surrender_offer"}};
        for (size_t i = 0; i < model->m_places.size(); ++i) {
            const int32_t cash = i % 2 ? -1234567 : 1234567;
            const double before = i % 2 ? 9999.99 : 1234.56;
            const double after = i % 2 ? 1234.56 : 9999.99;
            result->add(model->m_places[i]->m_user->m_user, cash - static_cast<int32_t>(i), after, before,
                        words[i][0], words[i][1]);
            // A long game's points, below zero too.
            result->setPoints(model->m_places[i]->m_user->m_user->id(), i % 2 ? -12345 : 12345);
        }
        result->m_isIntermediate = c.intermediate;
        view->modalGameEnd(result);
        run(300);
        ASSERT_GT(mgr->modalCount(), 0) << c.name;
        EXPECT_EQ(problems(), "") << c.name;
        shoot(std::string("results-") + c.name);
        view->modalHideAll();
        mgr->modalHideAll();
        probe.step();
    }
}

TEST_P(ResultFit, TheRoundResultsWidestRowsFitTheirCells)
{
    adapter->gameRun = true;
    auto round = std::make_shared<BVMGameRoundResult>();
    // The longest words a round gives a seat together: a win of the round and of the game, the
    // longest round's word with the game's lead.
    const char* labels[][2] = {{"tysacha.game.round_vyigral", "tysacha.game.game_vyigral"},
                               {"tysacha.game.round_zalez", "tysacha.game.game_vyigryvaet"},
                               {"tysacha.game.round_peresdal", "tysacha.game.game_vyigryvaet"},
                               {"tysacha.game.round_raspisal", ""},
                               {"tysacha.game.round_sletel", "tysacha.game.game_vyigryvaet"}};
    for (size_t i = 0; i < model->m_places.size(); ++i)
        round->add(model->m_places[i]->m_user->m_user, i % 2 ? -12345 : 12345, labels[i][0],
                   i % 2 ? -99999 : 99999, labels[i][1]);
    view->modalRoundEnd(round);
    run(300);
    ASSERT_GT(mgr->modalCount(), 0);
    EXPECT_EQ(problems(), "");
    shoot("round-results");
}

// Where each shown label of the open modal stands, a line each.
std::string labelRects(const Platform::BVNodePtr& top)
{
    std::string out;
    for (const auto& l : top->componentsInChildren<Platform::BVLabel>(false))
        if (auto n = l->node(); n && n->activeInHierarchy())
            out += n->path() + " " + rect(n->worldRect()) + " \"" + l->text() + "\"\n";
    return out;
}

// A window dragged wider than the table and back: the rows go back to one line as they stand
// when the table opens wide, and to two lines again as they stood.
TEST_P(ResultFit, TheTableFollowsTheWindowToWideAndBack)
{
    auto result = std::make_shared<BVMGameResult>();
    for (size_t i = 0; i < model->m_places.size(); ++i)
        result->add(model->m_places[i]->m_user->m_user, 1234567, 1510.25, 1500.0, "lose", "leave");
    auto open = [&] {
        view->modalHideAll();
        mgr->modalHideAll();
        probe.step();
        view->modalGameEnd(result);
        run(300);
        probe.step(2);
        return labelRects(modalPlace);
    };
    auto resize = [&](int32_t w, int32_t h) {
        platform->screen()->resize(w, h);
        scene.setSize(static_cast<float>(w) / scale, static_cast<float>(h) / scale);
        run(100);
        probe.step(2);
        return labelRects(modalPlace);
    };
    const auto narrow = open();
    const int32_t w = profile.widthPx, h = profile.heightPx;
    const auto widened = resize(1000, 1200);
    EXPECT_EQ(widened, open()) << "wide";
    resize(w, h);
    EXPECT_EQ(open(), narrow) << "opened narrow again";
    resize(1000, 1200);
    EXPECT_EQ(resize(w, h), narrow) << "narrow again";
}

INSTANTIATE_TEST_SUITE_P(Shapes, ResultFit,
                         ::testing::Values(Shape{"phone-portrait"}, Shape{"phone-landscape"},
                                           Shape{"tablet-portrait"}, Shape{"tablet-landscape"},
                                           Shape{"phone-portrait", 1280.0f, 1024.0f},
                                           Shape{"tablet-portrait", 1280.0f, 1024.0f},
                                           Shape{"phone-landscape", 1280.0f, 1024.0f},
                                           // Windows 620 and 580 high: 286 and 264 wide upright.
                                           Shape{"phone-portrait", 1280.0f, 689.0f},
                                           Shape{"tablet-portrait", 1280.0f, 689.0f},
                                           Shape{"phone-landscape", 1280.0f, 689.0f},
                                           Shape{"phone-portrait", 1280.0f, 644.0f},
                                           Shape{"tablet-portrait", 1280.0f, 644.0f}),
                         shapeName);

} // namespace
} // namespace BV::Test
