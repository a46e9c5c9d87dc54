// My seat's win-probability lines switched on and filled, on each device profile: the geometry
// checks pass and the table's pieces keep their places on the felt; drawn in a window to be
// looked at (pictures to BV_SHOTS_DIR when it is set).
#include "tests/game/views/BVGameViewFixture.h"
#include "tests/support/BVCardTableViews.h"
#include "tests/support/BVOnDevice.h"
#include "tests/support/BVTableShots.h"
#include "tests/support/BVTableSpots.h"

#include "games/poker/BVAPoker.h"
#include "games/poker/BVMPoker.h"
#include "games/poker/BVMPokerConvention.h"
#include "games/poker/BVPokerCalculator.h"
#include "games/poker/views/BVVPoker.h"
#include "games/poker/views/BVVPokerPlace.h"

#include "game/cards/views/BVVCardSet.h"
#include "game/cards/views/BVVCardSpriteStorage.h"
#include "platform/files/BVResourceDir.h"

#ifdef BV_POKER_WINPROB_WINDOW
#include "tests/support/BVDrawnCheck.h"
#include "tests/window/BVWindowFixture.h"
#endif

#include <gtest/gtest.h>

#include <filesystem>

#ifdef BV_DEV_TOOLS

namespace BV::Test {
namespace {

using namespace Game::Poker;
using namespace Game::Poker::Place;

struct PokerWinProbGeometry : BVOnDevice<BVGameViewFixture>, ::testing::WithParamInterface<const char*> {
    std::shared_ptr<BVMPoker> poker = std::make_shared<BVMPoker>();
    std::shared_ptr<BVVPoker> table;
    std::shared_ptr<BVAPoker> show = std::make_shared<BVAPoker>();
    Platform::BVNodePtr storage;

    PokerWinProbGeometry() : BVOnDevice(GetParam(), true)
    {
        runtime.setResources(std::make_shared<Platform::BVResourceDir>(std::string(BV_SOURCE_DIR) + "/resources"));
        storage = Game::Cards::Card::BVVCardSpriteStorage::standard();
        Game::Cards::Card::BVVCardSet::install();
        poker->m_convention = std::make_shared<Convention::BVMPokerConvention>("pokers_texas");
        seatTable<BVMPokerPlaceMy, BVMPokerPlaceOther>(*this, *poker, {.seats = 6, .longNicks = true});
        table = mountTable<BVVPoker>(*this, poker);
        show->m_model = poker;
        show->m_view = table;
    }
    ~PokerWinProbGeometry() override
    {
        show->m_model = nullptr;
        show->m_view = nullptr;
        leaveTable(*this, *poker);
    }
    // A hand on the turn with the display on and an answer in.
    void dealt()
    {
        poker->m_state = BVPokerStateShop;
        poker->m_round = 3;
        poker->m_bank = 187000;
        poker->m_tableCards = "1,14,27,40";
        poker->tableCardsToField(poker->m_tableCards);
        for (auto& p : poker->m_places) {
            auto* s = dynamic_cast<BVMPokerPlaceBase*>(p.get());
            s->m_placeState = BVPokerPlaceStateGame;
            s->m_gameBalance = 123456789;
            s->m_bet = 5500;
            s->m_button = s->id() == 2;
            s->m_cards = s->isMy() ? "12,25" : "0,0";
        }
        enterAs(Game::BVAGame::playerType, 1);
        for (auto& p : poker->m_places)
            if (auto* v = dynamic_cast<BVMPokerPlaceBase*>(p.get())->placePoker()) {
                v->getCardsFromDeck();
                v->call(5500);
            }
        run(1500);
        auto& in = scene.input();
        in.keyDown(Platform::BVKey::RightControl);
        in.keyDown(Platform::BVKey::LeftShift);
        in.keyDown('p');
        probe.step();
        in.keyUp('p');
        in.keyUp(Platform::BVKey::RightControl);
        in.keyUp(Platform::BVKey::LeftShift);
        probe.step();
        Common::BVObjectPtr answer = BVPokerCalculator::reply(R"({"prob":38.25,"players":6,"time":0.75})", nullptr);
        show->eventSend(BVAPoker::eventProbabilityChange, answer);
        probe.step(2);
    }
    BVVPokerPlaceMy* me() const { return dynamic_cast<BVVPokerPlaceMy*>(poker->seatMy()->placePoker()); }
};

TEST_P(PokerWinProbGeometry, TheFilledLinesPassTheChecks)
{
    dealt();
    ASSERT_TRUE(me() && me()->m_prob);
    EXPECT_EQ(me()->m_prob->text(), "38.25%");
    EXPECT_EQ(me()->m_probPlayers->text(), "6 players");
    EXPECT_EQ(check(gamePlace), "");
    EXPECT_EQ(spotsOffTheFelt(gamePlace), "");
}

INSTANTIATE_TEST_SUITE_P(Profiles, PokerWinProbGeometry,
                         ::testing::Values("phone-portrait", "phone-landscape", "tablet-portrait", "tablet-landscape"),
                         profileTestName);

#ifdef BV_POKER_WINPROB_WINDOW
struct PokerWinProbShots : PokerWinProbGeometry {};

TEST_P(PokerWinProbShots, TheFilledLines)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    const auto dir = shotsDir(tmp);
    Platform::BVWindow window(scene, profile);
    std::string error;
    if (!window.open("poker", error))
        GTEST_SKIP() << "no window: " << error;
    dealt();
    probe.step(3);
    auto file = dir / (std::string("poker-winprob-") + GetParam() + ".png");
    ASSERT_TRUE(window.draw(file, &error)) << error;
    EXPECT_GT(std::filesystem::file_size(file), 0u);
    // The three lines over my seat, each drawn on the screen with its words.
    ASSERT_TRUE(me() && me()->m_prob && me()->m_probTime && me()->m_probPlayers);
    const std::pair<std::shared_ptr<Platform::BVLabel>, const char*> lines[] = {
        {me()->m_prob, "38.25%"}, {me()->m_probTime, "0.75 sec"}, {me()->m_probPlayers, "6 players"}};
    for (const auto& [label, text] : lines) {
        EXPECT_TRUE(drawnOnScreen(scene, label->node(), text));
        EXPECT_TRUE(drawnText(scene, label->node(), text));
    }
}

INSTANTIATE_TEST_SUITE_P(Profiles, PokerWinProbShots,
                         ::testing::Values("phone-portrait", "phone-landscape", "tablet-portrait", "tablet-landscape"),
                         profileTestName);
#endif

} // namespace
} // namespace BV::Test

#endif
