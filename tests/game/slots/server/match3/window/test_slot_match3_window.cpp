// The machines' match-3 window over the shared field: a bonus opens on the server's offer, a
// swap by two presses goes out as the turn and the answer plays it to its end; a refused swap
// plays back and opens input when both cells are home; the last turn shows the popup and the
// window closes with the result; the layout passes the geometry checks on every profile.

#include "tests/game/slots/server/match3/window/BVSlotMatch3WindowFixture.h"

#include "tests/support/BVGeometryCheck.h"
#include "ui/style/BVVStyle.h"

#include <algorithm>
#include <cmath>

namespace BV::Test::SlotMatch3Window {
namespace {

// Plays the window as a player would: an offer opens it, presses on the gem nodes choose and swap,
// a server answer is fed in, and frames run until the awaited event or state appears. The model's
// engine is the reference for the board, and the field's cells are compared with it. A turn needs
// both the swap's animation and the answer before it goes on, so the order of press, answer and
// wait matters. Further tests check the layout on the device profiles and draw the window to image
// files. The helper here yields null when the field, the cell or its node does not exist.
Platform::BVNodePtr gem(WindowClient& c, int32_t x, int32_t y)
{
    auto cell = c.window->m_field ? c.window->m_field->getCell(x, y) : nullptr;
    auto n = cell ? cell->node() : nullptr;
    return n ? n->find("gem") : nullptr;
}

// Each cell stands at its place (x × the pitch, −y × the pitch) in the cells' container.
bool cellsAtPlaces(WindowClient& c)
{
    auto& f = *c.window->m_field;
    for (int32_t y = 0; y < 7; ++y)
        for (int32_t x = 0; x < 7; ++x) {
            // The cell's own idea of its position is checked as well as its place on screen, since
            // after a fall the two could disagree.
            auto cell = f.getCell(x, y);
            if (!cell || cell->posX() != x || cell->posY() != y)
                return false;
            auto p = Game::Match3::BVVMatch3Cell::localOf(cell->node());
            // Rows go downwards while y grows upwards: a cell in row 2 stands at -2 x the cell
            // height, so adding the row's offset has to give about 0. Half a unit is allowed for
            // rounding.
            if (std::fabs(p.x - static_cast<float>(x) * f.cellWidth()) > 0.5f ||
                std::fabs(p.y + static_cast<float>(y) * f.cellHeight()) > 0.5f)
                return false;
        }
    return true;
}

TEST(SlotMatch3Window, AnOfferOpensTheBoardTheServerGave)
{
    WindowClient c;
    EXPECT_FALSE(c.window->isShow());
    c.open(19, infoOf(3));
    ASSERT_TRUE(c.window->isShow());
    EXPECT_TRUE(MState::isWait());
    auto& engine = c.model->engine();
    // Stops here if the field was not built, because the loops below go through it without asking
    // again.
    ASSERT_TRUE(c.window->m_field && c.window->m_field->getCell(0, 0));
    for (int32_t y = 0; y < 7; ++y)
        for (int32_t x = 0; x < 7; ++x) {
            auto cell = c.window->m_field->getCell(x, y);
            ASSERT_TRUE(cell) << x << "," << y;
            EXPECT_EQ(cell->color(), engine.get(x, y).color()) << x << "," << y;
        }
    EXPECT_EQ(c.text(c.window->m_txtPoints), "You have 3 moves.");
    EXPECT_EQ(c.text(c.window->m_txtStep), "3 moves");
    EXPECT_EQ(c.text(c.window->m_title), "Match three bonus");
    // The pay table at the offer's point value of 10.
    std::vector<std::string> pays;
    for (const auto& l : c.window->m_payTable->m_combs)
        pays.push_back(l->text());
    EXPECT_EQ(pays, (std::vector<std::string>{"10", "20", "40", "50", "100", "100", "200", "20"}));
}

TEST(SlotMatch3Window, ASwapByTwoPressesGoesToTheServerAndItsAnswerPlaysTheTurn)
{
    WindowClient c;
    c.open(19, infoOf(3));
    // Taken from the engine's board, so the test does not depend on where a valid swap lies.
    auto move = Slot::Match3::BVMMatch3Moves::possibleMoves(c.model->engine(), false);
    ASSERT_TRUE(move);
    ASSERT_TRUE(c.probe.press(gem(c, move->fx, move->fy)));
    c.frames(1);
    EXPECT_TRUE(c.turn(0).empty()) << "one press chooses, it does not swap";
    ASSERT_TRUE(c.probe.press(gem(c, move->sx, move->sy)));
    c.frames(1);
    const std::string first = std::to_string(move->fx) + "," + std::to_string(move->fy);
    const std::string second = std::to_string(move->sx) + "," + std::to_string(move->sy);
    // The cell pressed first has to go out as "first", each written as column,row.
    EXPECT_NE(c.turn(0).find("action=\"swap\" first=\"" + first + "\" second=\"" + second + "\""), std::string::npos)
        << c.turn(0);
    EXPECT_TRUE(MState::isSwap());
    EXPECT_TRUE(c.model->engine().isAwaitingServer());

    // Input stays shut while the swap waits for the answer.
    ASSERT_TRUE(c.until([&] { return c.listener->count(BVEM::eSwapEnd) == 1; }));
    // The swap's animation is over; the additional frames show that the turn does not go on by
    // itself without the answer.
    c.frames(30);
    EXPECT_TRUE(MState::isSwap());
    EXPECT_EQ(c.listener->count(BVEM::eAnimTurnEnd), 0u);

    // The last two numbers are the score and the moves left; the 2 comes back below as the
    // engine's step and in the text "2 moves".
    c.answer(19, 9, 3, 2);
    ASSERT_TRUE(c.until([&] { return c.listener->count(BVEM::eAnimTurnEnd) == 1; }));
    EXPECT_TRUE(MState::isWait());
    EXPECT_EQ(c.model->engine().step(), 2);
    // At least one: the refill may bring further combinations, whose number is not the point here.
    EXPECT_GE(c.listener->count(BVEM::eAnimCombStart), 1u);
    c.frames(2);
    EXPECT_EQ(c.text(c.window->m_txtStep), "2 moves");
    EXPECT_TRUE(cellsAtPlaces(c));
    // The board on screen is the engine's after the refill.
    for (int32_t y = 0; y < 7; ++y)
        for (int32_t x = 0; x < 7; ++x) {
            auto cell = c.window->m_field->getCell(x, y);
            ASSERT_TRUE(cell) << x << "," << y;
            EXPECT_EQ(cell->color(), c.model->engine().get(x, y).color()) << x << "," << y;
        }
}

TEST(SlotMatch3Window, ARefusedSwapPlaysBackAndOpensInputOnceBothCellsAreHome)
{
    WindowClient c;
    c.open(19, infoOf(3));
    // (1,0) and (2,0) hold 2 and 4: swapped they make no run.
    ASSERT_TRUE(c.probe.press(gem(c, 1, 0)));
    ASSERT_TRUE(c.probe.press(gem(c, 2, 0)));
    // Taken right after the second press, before a frame passes, so the whole way out and back is
    // measured.
    const int64_t at = c.clock->now();
    c.frames(1);
    EXPECT_TRUE(MState::isSwap());
    ASSERT_TRUE(c.until([] { return MState::isWait(); }, 2000));
    const int64_t open = c.clock->now() - at;
    // A lower bound as well: input opening at once would let a press reach cells that are still
    // moving.
    EXPECT_GE(open, 260);
    EXPECT_LE(open, 340);
    // A refused swap is settled within the client: no turn goes out and none of the 3 moves is
    // spent.
    EXPECT_TRUE(c.turn(0).empty());
    EXPECT_EQ(c.model->engine().step(), 3);
    EXPECT_EQ(c.window->m_field->getCell(1, 0)->color(), 2);
    EXPECT_EQ(c.window->m_field->getCell(2, 0)->color(), 4);
}

// One way for a game to end. The id picks the game, 19 the bonus and 20 the gamble; doublewin is
// the gamble's target, 0 for the bonus. The score counts in points, so 3 at the point value 10 is
// the 30 in the texts. The result is the name of the event that reports the end.
struct LastTurn {
    const char* name;
    int32_t id;
    int64_t doublewin;
    int64_t score;
    const char* line1;
    const char* line2;
    const char* result;
};

class SlotMatch3LastTurn : public ::testing::TestWithParam<LastTurn> {};

TEST_P(SlotMatch3LastTurn, ThePopupComesAfterTheLastTurnAndTheWindowClosesWithTheResult)
{
    const LastTurn& k = GetParam();
    WindowClient c;
    // One move left, so the first swap is already the last turn.
    c.open(k.id, infoOf(1, k.doublewin));
    auto move = Slot::Match3::BVMMatch3Moves::possibleMoves(c.model->engine(), false);
    ASSERT_TRUE(move);
    c.probe.press(gem(c, move->fx, move->fy));
    c.probe.press(gem(c, move->sx, move->sy));
    c.frames(1);
    ASSERT_FALSE(c.turn(0).empty());
    // With 0 moves left the answer leads to the popup instead of back to open input.
    c.answer(k.id, 9, k.score, 0);
    ASSERT_TRUE(c.until([&] { return c.listener->count(BVEM::eAnimTurnEnd) == 1; }));
    // Both waits below are measured from the recorded end of the turn.
    const int64_t end = c.listener->last(BVEM::eAnimTurnEnd)->ms;
    EXPECT_FALSE(c.window->m_popup->isShow());
    ASSERT_TRUE(c.until([&] { return c.window->m_popup->isShow(); }, 4000));
    // The popup keeps a distance from the turn's end, which is why it must not be visible directly
    // after it.
    EXPECT_NEAR(static_cast<double>(c.clock->now() - end), 2100.0, 30.0);
    EXPECT_EQ(c.window->m_popup->m_txt1->text(), k.line1);
    EXPECT_EQ(c.window->m_popup->m_txt2->text(), k.line2);
    EXPECT_EQ(c.text(c.window->m_txtPoints), "");

    ASSERT_TRUE(c.until([&] { return c.listener->count(k.result) == 1; }, 6000));
    // 5600 after the turn's end, which is about 3500 after the popup appeared.
    EXPECT_NEAR(static_cast<double>(c.listener->last(k.result)->ms - end), 5600.0, 30.0);
    c.frames(1);
    EXPECT_FALSE(c.window->isShow());
    // The field object outlives the game, but its cells are gone, so getCell gives null.
    EXPECT_FALSE(c.window->m_field->getCell(0, 0)) << "no grid after the result";
}

// All three win 3 x 10 = 30, so the target alone decides the gamble: 30 stays below 1000 and the
// game is over, while 30 passes 20 and is paid.
INSTANTIATE_TEST_SUITE_P(
    Games, SlotMatch3LastTurn,
    ::testing::Values(LastTurn{"Bonus", 19, 0, 3, "Your winnings are", "30", Game::Slots::BVES::eMatch3BonusResult},
                      LastTurn{"GambleBelowItsTarget", 20, 1000, 3, "", "GAME OVER",
                               Game::Slots::BVES::eMatch3GambleResult},
                      LastTurn{"GambleOverItsTarget", 20, 20, 3, "Gamble winnings are", "30",
                               Game::Slots::BVES::eMatch3GambleResult}),
    [](const ::testing::TestParamInfo<LastTurn>& i) { return std::string(i.param.name); });

// ---- Geometry on every profile

struct SlotMatch3WindowGeometry : ::testing::TestWithParam<const char*> {
    // Gives the findings as text, empty when there are none, so a failed comparison with "" prints
    // what does not fit. The checker works with the profile's own scale and safe area.
    std::string check(WindowClient& c)
    {
        c.frames(2);
        BVGeometryCheck::Device d{c.device.scale, c.device.profile.safeArea};
        BVGeometryCheck checker(d);
        checker.setBackdrop(Views::Style::background);
        return BVGeometryCheck::describe(checker.check(c.scene));
    }
};

TEST_P(SlotMatch3WindowGeometry, TheBoardAndThePopupFitTheDevice)
{
    WindowClient c(GetParam());
    c.open(19, infoOf(3));
    EXPECT_EQ(check(c), "");
    auto board = c.window->node()->find("SafeArea/Content/Play/Board/match3_field");
    ASSERT_TRUE(board);
    const auto r = c.window->node()->find("SafeArea/Content/Play/Board")->worldRect();
    // The shorter side is measured, so a board squeezed in one direction fails too.
    EXPECT_GT(std::min(r.width, r.height), 250.0f);
    // Opened directly, without playing a game to its end, and checked again with the board still
    // behind it.
    c.window->m_popup->winShow();
    EXPECT_EQ(check(c), "") << "popup";
}

INSTANTIATE_TEST_SUITE_P(Profiles, SlotMatch3WindowGeometry, ::testing::ValuesIn(kEveryProfile), profileTestName);

} // namespace
} // namespace BV::Test::SlotMatch3Window

#ifdef BV_SLOT_MATCH3_WINDOW
#include "tests/game/slots/server/match3/window/BVSlotMatch3WindowShot.h"
#include "tests/window/BVWindowFixture.h"

namespace BV::Test::SlotMatch3Window {
namespace {

// The window drawn on each profile after a turn, and with the popup, to be looked at
// (BV_SHOTS_DIR when set).
struct SlotMatch3WindowShots : ::testing::TestWithParam<const char*> {};

TEST_P(SlotMatch3WindowShots, ATurnAndThePopup)
{
    // Skipped rather than failed, so a machine without a screen can still run the other tests.
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    WindowClient c(GetParam());
    // The boosters are set before the game opens, so they are in the model when the window is
    // first drawn.
    c.model->engine().boosterCountSet(1, 2);
    c.model->engine().boosterCountSet(3, 1);
    c.open(19, infoOf(3));
    Match3WindowShot shot(c);
    if (!shot.open("slot match3 window"))
        GTEST_SKIP() << "no window: " << shot.error;
    ASSERT_TRUE(Match3WindowShot::swapFirst(c));
    ASSERT_TRUE(c.until([&] { return c.listener->count(BVEM::eAnimTurnEnd) == 1; }));
    c.frames(5);
    const auto dir = shotsDir(c.device.tmp);
    // The turn has to be drawn first: the popup stays open once shown and would cover the board.
    for (const char* name : {"turn", "popup"}) {
        if (std::string(name) == "popup")
            c.window->m_popup->winShow();
        c.frames(2);
        // The profile is part of the name, so the profiles' images do not overwrite each other.
        ASSERT_TRUE(shot.draw(dir / (std::string("slot-match3-") + name + "-" + GetParam() + ".png"))) << shot.error;
    }
}

INSTANTIATE_TEST_SUITE_P(Profiles, SlotMatch3WindowShots, ::testing::ValuesIn(kEveryProfile), profileTestName);

} // namespace
} // namespace BV::Test::SlotMatch3Window
#endif
