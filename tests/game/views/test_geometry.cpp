// The table view and every in-game modal laid out on each device profile the editions use, with
// long Cyrillic nicknames and full tables: what a person meets passes the geometry checks.
#include "tests/game/views/BVGameViewFixture.h"

#include "tests/support/BVClientScale.h"
#include "tests/support/BVGeometryCheck.h"
#include "tests/support/BVModalEdges.h"
#include "tests/support/BVTableShots.h"
#include "tests/support/BVTempDir.h"

#include "game/views/BVVGameMessage.h"
#include "game/views/BVVGameResult.h"

#include "game/framework/BVMGameResult.h"
#include "game/framework/BVMGameRoundResult.h"

#include "platform/device/BVPlatform.h"
#include "ui/style/BVVStyle.h"

#include <gtest/gtest.h>

namespace BV::Test {
namespace {

using namespace Game;

// Ends in a space because seats() appends the seat number directly to the nickname.
const std::string kLongName = "Очень длинное имя игрока ";

// The base fixture is built first, so its view exists before the platform of this profile is
// installed. The members then initialise in declaration order: the platform needs tmp and profile,
// install needs the platform, and scale needs the profile.
struct GameGeometry : BVGameViewFixture, ::testing::WithParamInterface<const char*> {
    BVTempDir tmp;
    // The result of byName is dereferenced unchecked, so the names in the suite's Values list must
    // be ones it knows.
    Platform::BVDeviceProfile profile = *Platform::BVDeviceProfile::byName(GetParam());
    std::shared_ptr<Platform::BVPlatform> platform =
        Platform::BVPlatform::makeForTests(tmp / "data", tmp.makeDir("res"), profile);
    Platform::BVPlatform::Install install{platform};
    float scale = clientScale(profile);

    GameGeometry()
    {
        // Turns device pixels into scene units: 1080 pixels at a scale of 2 would give a width of
        // 540. The view is then rebuilt, because the base constructor laid it out at its default
        // size.
        scene.setSize(static_cast<float>(profile.widthPx) / scale, static_cast<float>(profile.heightPx) / scale);
        rebuildView();
    }
    // Returns the findings of both checks as one text, empty when neither has any, so a failed
    // comparison prints the problems themselves. The two frames let the layout settle first.
    std::string check(const Platform::BVNodePtr& at)
    {
        probe.step(2);
        BVGeometryCheck::Device d{scale, profile.safeArea};
        BVGeometryCheck checker(d);
        checker.setBackdrop(Views::Style::background);
        return BVGeometryCheck::describe(checker.check(at)) + seatsOffTheFelt(at);
    }
};

TEST_P(GameGeometry, TablesOfEverySizeFromBothSides)
{
    struct Case {
        int32_t seats, taken, joinType, mine;
    };
    for (auto c : std::initializer_list<Case>{{2, 2, BVAGame::playerType, 1},
                                              {3, 3, BVAGame::playerType, 2},
                                              {4, 4, BVAGame::playerType, 3},
                                              {5, 5, BVAGame::playerType, 1},
                                              {6, 6, BVAGame::playerType, 4},
                                              {4, 2, BVAGame::watcherType, 0},
                                              {6, 3, BVAGame::watcherType, 0}}) {
        model->m_places.clear();
        seats(c.seats, c.taken, kLongName);
        for (auto& s : model->m_places)
            if (s->m_place) {
                s->m_place->m_turnTime = 30;
                s->m_place->m_gameTime = 300;
            }
        // Seat 3 gives user 102, matching the ids seats() hands out. A watcher has seat 0 and
        // becomes user 1, who sits nowhere since seated ids start at 100.
        modelHost->user = gameHost->user = c.mine ? 99 + c.mine : 1;
        enterAs(c.joinType, c.mine);
        view->spectateCheck();
        EXPECT_EQ(check(gamePlace), "") << c.seats << " seats, join type " << c.joinType;
        // The next case enters a new view, with nothing left over from this table's seats.
        rebuildView();
    }
}

// My seat stands on the felt at every seat count (the team table of four lays out as four), and
// the check sees it run over the felt's bottom edge when the felt stops above it.
TEST_P(GameGeometry, MySeatStandsOnTheFelt)
{
    for (int32_t n : BVVGameTemplates::seatCounts()) {
        // seats(n, n) would take 22 literally and make twenty-two places.
        if (n == 22)
            continue;
        model->m_places.clear();
        seats(n, n, kLongName);
        modelHost->user = gameHost->user = 100;
        enterAs(BVAGame::playerType, 1);
        probe.step(2);
        EXPECT_EQ(seatsOffTheFelt(gamePlace), "") << n << " seats";
        auto felt = view->node()->find("SafeArea/Table");
        ASSERT_TRUE(felt) << n;
        // Lifts the felt's bottom edge and keeps its left one, so my seat now hangs over it. The
        // check has to report that, which shows that the empty result above was not empty for lack
        // of looking.
        felt->transform().setOffsetMin({felt->transform().offsetMin().x, 150.0f});
        probe.step(2);
        const auto off = seatsOffTheFelt(gamePlace);
        EXPECT_NE(off.find("Place0: bottom"), std::string::npos) << n << " seats: " << off;
        rebuildView();
    }
}

TEST_P(GameGeometry, EveryInGameModal)
{
    seats(6, 6, kLongName);
    enterAs(BVAGame::playerType, 1);
    view->m_canPerformActions = true;
    auto result = std::make_shared<BVMGameResult>();
    auto round = std::make_shared<BVMGameRoundResult>();
    for (auto& s : model->m_places) {
        // Reads the user of each seat without a null check, which holds because all six seats were
        // taken above.
        result->add(s->m_user->m_user, 123456, 1510.25, 1500.0, "win", "");
        round->add(s->m_user->m_user, 12, "game.round_win", 120, "game.game_win");
    }
    struct Open {
        const char* name;
        std::function<void()> open;
    };
    // The openers capture by reference, so they are valid only inside this test. Those for the
    // rounds switch gameRun on themselves.
    const std::vector<Open> opens{
        {"menu", [&] { view->modalGameMenu(); }},
        {"message",
         [&] {
             view->modalGameMessage("Сервер временно недоступен. Пожалуйста, повторите попытку через несколько минут.",
                                    kLongName, 0);
         }},
        {"begin", [&] { view->modalGameBegin(); }},
        {"result", [&] { view->modalGameEnd(result); }},
        {"round result",
         [&] {
             adapter->gameRun = true;
             view->modalRoundEnd(round);
         }},
        {"round",
         [&] {
             adapter->gameRun = true;
             view->modalRoundBegin();
         }},
        {"surrender", [&] { view->modalVotingSurrender(); }},
        {"draw", [&] { view->modalVotingDraw(); }},
        {"draw accept", [&] { view->modalVotingDrawAccept(); }},
        {"exit", [&] { view->modalVotingExit(); }},
        {"chat panel", [&] { mgr->modalShow(view->gameChatModalTemplate, nullptr, false); }},
    };
    for (const auto& o : opens) {
        // Undoes what a round opener set, so each modal starts from a game that is not running.
        adapter->gameRun = false;
        o.open();
        // Fifteen frames of 20 ms give the modal time to finish appearing before it is measured.
        run(300);
        // Without this, a modal that failed to open would leave an empty place and could pass the
        // geometry check.
        EXPECT_GT(mgr->modalCount(), 0) << o.name;
        EXPECT_EQ(check(modalPlace), "") << o.name;
        view->modalHideAll();
        // The chat panel was opened through the manager and not the view, so the manager is told
        // to hide everything too.
        mgr->modalHideAll();
        probe.step();
    }
}

// Four profiles and three tests make twelve runs, each with its own fixture.
INSTANTIATE_TEST_SUITE_P(Profiles, GameGeometry,
                         ::testing::Values("phone-portrait", "phone-landscape", "tablet-portrait", "tablet-landscape"),
                         BV::Test::profileTestName);

} // namespace
} // namespace BV::Test
