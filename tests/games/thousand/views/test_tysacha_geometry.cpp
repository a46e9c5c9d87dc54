// The Thousand dialogs laid out on each device profile the editions use: what a person meets
// passes the geometry checks; at the dealt table my cards are large enough to read and press.
#include "tests/game/views/BVGameViewFixture.h"
#include "tests/games/thousand/views/BVTysachaTableFixture.h"

#include "tests/support/BVHandCards.h"

#include "tests/support/BVOnDevice.h"
#include "tests/support/BVTableSpots.h"
#include "tests/support/BVTableShots.h"

#include "games/thousand/views/BVVTysacha.h"
#include "games/thousand/views/BVVTysachaModals.h"
#include "games/thousand/BVMTysacha.h"

#include "platform/device/BVPlatform.h"
#include "ui/style/BVVStyle.h"

#include <gtest/gtest.h>

namespace BV::Test {
namespace {

using namespace Game::Tysacha;

// Mounts the Thousand table on one device profile per test parameter, with all three seats taken
// but no cards dealt. The constructor builds the seats by hand, so each test only has to set the
// stage or the way of joining before it measures.
struct TysachaGeometry : BVOnDevice<BVGameViewFixture>, ::testing::WithParamInterface<const char*> {
    std::shared_ptr<BVMTysacha> tys = std::make_shared<BVMTysacha>();
    std::shared_ptr<BVVTysacha> table;

    TysachaGeometry() : BVOnDevice(GetParam(), false)
    {
        tys->m_adapterHelper = controller.get();
        tys->create();
        auto place = std::make_shared<Models::BVMPlace>(1);
        auto user = std::make_shared<Models::BVMUser>(100);
        place->m_user = user;
        place->m_turnTime = 20;
        place->m_gameTime = 300;
        auto seat = std::make_shared<Place::BVMTysachaPlaceMy>(1, place, user);
        seat->m_game = tys.get();
        seat->create();
        // With the write-off allowed, the bet-change dialog is opened for a seat that has this
        // right.
        seat->m_mayRaspisat = true;
        tys->m_places.push_back(seat);
        // The other two seats get users 101 and 102, since mine is 100, and long names, so the
        // layout is checked with wide text.
        for (int32_t i = 2; i <= 3; ++i) {
            auto p = std::make_shared<Models::BVMPlace>(i);
            auto u = std::make_shared<Models::BVMUser>(99 + i);
            u->setNick("Очень длинное имя игрока " + std::to_string(i));
            p->m_user = u;
            p->m_turnTime = 20;
            p->m_gameTime = 300;
            auto other = std::make_shared<Place::BVMTysachaPlace>(i, p, u);
            other->m_game = tys.get();
            auto gu = std::make_shared<Game::BVMGameUser>(u->id());
            gu->setUser(u);
            other->setUser(gu);
            other->create();
            tys->m_places.push_back(other);
        }
        // The base fixture's own view gives way to the Thousand table. Pointing view at the new
        // one matters later: EveryDialog closes its dialogs through view.
        view->destroy();
        auto n = BVVTysacha::registerTemplate()->build();
        gamePlace->addChild(n);
        table = n->component<BVVTysacha>();
        view = table;
        table->setAdapterHelper(controller.get());
        table->setModel(tys);
        tys->setView(table);
        probe.step();
    }
    // The model holds a bare pointer to the controller, so it is cleared before the members and
    // the base fixture are torn down.
    ~TysachaGeometry() override { tys->m_adapterHelper = nullptr; }
};

TEST_P(TysachaGeometry, EveryDialog)
{
    auto* my = tys->seatMy();
    ASSERT_TRUE(my);
    struct Open {
        const char* name;
        int32_t stage;
        std::function<void()> open;
    };
    // The lambdas capture by reference, so the list must not outlive this test body.
    const std::vector<Open> opens{
        {"bid", BVMTysacha::stageTorg, [&] { table->showBetMake(my, 100, 300, 10); }},
        {"bet change", BVMTysacha::stageStavka, [&] { table->showBetChange(my, 120, 300, 10); }},
        {"pass", BVMTysacha::stageTorg, [&] { table->showPass(my); }},
        {"redeal", BVMTysacha::stagePrikup, [&] { table->showRedeal(my); }},
    };
    for (const auto& o : opens) {
        // The stage is set first, so each dialog opens in the phase of the round it is paired with
        // here.
        tys->m_stage = o.stage;
        o.open();
        run(300);
        // Without this count an empty modalPlace could pass the geometry check though no dialog
        // had opened. A failure here still lets the remaining dialogs run.
        EXPECT_GT(mgr->modalCount(), 0) << o.name;
        EXPECT_EQ(check(modalPlace), "") << o.name;
        // A dialog left open would satisfy the next count and be measured along with the next one.
        view->modalHideAll();
        mgr->modalHideAll();
        probe.step();
    }
}

TEST_P(TysachaGeometry, TheTableFromBothSides)
{
    adapter->gameRun = adapter->roundRun = true;
    tys->m_stage = BVMTysacha::stageKon;
    // The player enters at place 1, the watcher at 0, which is no seat's number.
    for (auto joinType : {Game::BVAGame::playerType, Game::BVAGame::watcherType}) {
        enterAs(joinType, joinType == Game::BVAGame::playerType ? 1 : 0);
        // The marks are set again after each entry, on all three seats; seatAt counts from 0 while
        // seat numbers start at 1.
        for (int32_t i = 0; i < 3; ++i) {
            auto* s = tys->seatAt(i);
            s->m_roundBochka = 2;
            s->setGamePalka(3);
        }
        EXPECT_EQ(check(gamePlace), "") << joinType;
        EXPECT_EQ(spotsOffTheFelt(gamePlace), "") << joinType;
    }
}

INSTANTIATE_TEST_SUITE_P(Profiles, TysachaGeometry,
                         ::testing::Values("phone-portrait", "phone-landscape", "tablet-portrait", "tablet-landscape"),
                         BV::Test::profileTestName);

// The game is played at three seats only.
struct TysachaDealt : BVOnDevice<BVTysachaTableFixture>, ::testing::WithParamInterface<const char*> {
    TysachaDealt() : BVOnDevice(GetParam(), true) {}
};

TEST_P(TysachaDealt, TheTableAndMyCards)
{
    dealt();
    // The size check below dereferences this view, so a failed cast has to end the test here.
    auto hand = std::dynamic_pointer_cast<Game::Cards::Card::BVVCardCollection>(my()->m_hand->view());
    ASSERT_TRUE(hand) << "my cards are on screen";
    EXPECT_EQ(check(gamePlace), "");
    EXPECT_EQ(spotsOffTheFelt(gamePlace), "");
    EXPECT_EQ(handCardsTooSmall(cardNodes(*hand), scale), "");
}

INSTANTIATE_TEST_SUITE_P(Profiles, TysachaDealt,
                         ::testing::Values("phone-portrait", "phone-landscape", "tablet-portrait", "tablet-landscape"),
                         BV::Test::profileTestName);

} // namespace
} // namespace BV::Test
