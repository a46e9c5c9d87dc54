// The Triplets bonus inside a script machine, its steps answered by the test: the rules popup
// with the wins at the machine's bet, the board the script sends scrambled, taps that make and
// break selections, the scrolling field, the timer's warning and end, the result and the hand
// back to the machine.
#include "tests/game/slots/bonus/BVSlotBonusFixture.h"

#include "game/slots/kit/BVMSlotUtil.h"
#include "game/slots/bonus/triplets/BVMCachedColors.h"
#include "game/slots/bonus/triplets/BVWTriplets.h"
#include "platform/engine/BVAnimator.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVNode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace BV::Test::SlotBonus {
namespace {

using Game::Slots::BVMSlotUtil;
using Game::Slots::Triplets::BVMCachedColors;
using Game::Slots::Triplets::BVVTripletsCell;
using Game::Slots::Triplets::BVVTripletsField;
using Game::Slots::Triplets::BVWTriplets;

// The board has 8 × 18 = 144 cells. Colours run from 1 to 10, and 0 marks an emptied cell, which
// is why the scrambling below works modulo kColors + 1 = 11 and not modulo 10.
constexpr int32_t kWidth = 8, kHeight = 18, kColors = 10;

// A board with colour (x + 2y) % 10 + 1 at column x, row y, but for the cells `set` names.
std::vector<std::vector<int32_t>> board(const std::vector<std::tuple<int32_t, int32_t, int32_t>>& set = {})
{
    // The outer index is the row, so a cell is read as rows[y][x], while the tuples in `set` are
    // given as x, y, colour. Column 3, row 4 gets (3 + 8) % 10 + 1 = 2.
    std::vector<std::vector<int32_t>> rows(kHeight, std::vector<int32_t>(kWidth));
    for (int32_t y = 0; y < kHeight; ++y)
        for (int32_t x = 0; x < kWidth; ++x)
            rows[static_cast<size_t>(y)][static_cast<size_t>(x)] = (x + 2 * y) % kColors + 1;
    // Runs after the fill so that the named cells win. The pattern around them still holds the
    // same colours elsewhere, so a test that counts on a triplet has to tap the cells it named.
    for (auto [x, y, c] : set)
        rows[static_cast<size_t>(y)][static_cast<size_t>(x)] = c;
    return rows;
}

// The board text as the script sends it for the fixture's user 77 and log id 5200000001.
std::string scrambled(const std::vector<std::vector<int32_t>>& rows)
{
    // getCryptKey() takes no log id or user, so both have to be in these shared fields before the
    // call. They keep their values after the function returns, which a test of the client's own
    // key setting has to undo.
    BVMCachedColors::m_logId() = "5200000001";
    BVMCachedColors::m_userId() = 77;
    const auto key = BVMCachedColors::getCryptKey(kWidth * kHeight);
    std::string text;
    // Counts cells across the whole board and is not reset at a new row, because the key has one
    // digit for each cell in row order.
    size_t i = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
        if (r > 0)
            text += ';';
        for (size_t c = 0; c < rows[r].size(); ++c, ++i) {
            const int32_t d = key[i] - '0';
            const int32_t turn = static_cast<int32_t>(i % 3);
            // Adds the key digit modulo 11, then hides the result further by adding 0, 11 or 22 in
            // turn, with a minus sign on the middle one. Colour 7 with digit 6 at cell 4 gives 13
            // % 11 = 2, then 2 + 11 = 13, written "-13". The way back is the absolute value modulo
            // 11, less the digit: 2 - 6 + 11 = 7.
            const int32_t n = (rows[r][c] + d) % (kColors + 1) + turn * (kColors + 1);
            text += (c > 0 ? "," : "") + std::to_string(turn % 2 ? -n : n);
        }
    }
    return text;
}

// Opens a machine for each test and keeps its Triplets window in t and the machine's bet in `bet`,
// from which the expected wins are worked out. The helpers drive the window the way the script and
// the player would: announce, press Start, answer with a board, tap, and let time pass.
struct SlotTripletsWindow : SlotBonusFixture {
    std::shared_ptr<BVWTriplets> t;
    int64_t bet = 0;

    void SetUp() override
    {
        SlotBonusFixture::SetUp();
        open();
        t = n->componentInChildren<BVWTriplets>(true);
        ASSERT_TRUE(t);
        // Fixes the field's frame time at the 20 ms of a tick, so the scroll can be checked in
        // exact distances: at 110 units a second a frame moves it 2.2 units.
        t->m_field->m_frameSeconds = [] { return 0.02f; };
        bet = w->m_modelSlot->betCurrent();
        // The fixture's listener has to be told of this event before anything happens. The result
        // tests count it to tell a refused confirmation from a sent one.
        listener->hear(BVES::eShowTextInfo);
    }
    // Announces id 21, the one this window opens for. Being declared here, it hides the fixture's
    // announce that takes an id, so another id has to be sent with send().
    void announce() { send(BVES::eBonusStart, Game::Slots::slotBox<int32_t>(21)); }
    // Announced, started and the board of `rows` landed.
    void play(const std::vector<std::vector<int32_t>>& rows = board())
    {
        announce();
        t->m_btnStart->press();
        // A failed ASSERT leaves this helper but not the test that called it, so the test would
        // run on without a board.
        ASSERT_EQ(posted.size(), 1u);
        answer(0, "<data><info board=\"" + scrambled(rows) + "\"/></data>");
        tick(1);
    }
    std::shared_ptr<BVVTripletsCell> cell(int32_t x, int32_t y) const { return t->m_field->cellAt(x, y); }
    int32_t param(int32_t x, int32_t y, const char* name) const { return cell(x, y)->m_animator->getInteger(name); }
    // Ticks until the timer shows `seconds`.
    void untilSecond(int32_t seconds)
    {
        // The limit of 5000 ticks is 100 s, five times the length of a game. If the timer stands
        // still the loop gives up, and the caller's check of the timer text or the requests fails
        // instead of the test hanging.
        for (int i = 0; i < 5000 && t->m_time < seconds; ++i)
            tick(1);
    }
    size_t played(const std::string& sound) const
    {
        // Counts over everything played since the machine opened, so an expected 1 also says that
        // the sound did not come a second time.
        return static_cast<size_t>(std::count(w->m_soundsPlayed.begin(), w->m_soundsPlayed.end(), sound));
    }
};

TEST_F(SlotTripletsWindow, TheRulesShowEachColoursWinAtTheBetAndStartAsksTheScript)
{
    ASSERT_GT(bet, 0);
    announce();
    ASSERT_TRUE(t->isShow());
    EXPECT_TRUE(t->m_popup->activeSelf());
    EXPECT_TRUE(t->m_bgBonus->activeSelf());
    EXPECT_FALSE(t->m_txtInfo->text().empty()) << "the rules text has its words";
    EXPECT_EQ(t->m_txtScores->text(), "0");
    EXPECT_EQ(t->m_txtTimer->text(), "0/20");
    // Multiples of the bet in the order of the colours, colour k at index k - 1. With a bet of
    // 100, colour 5 shows 150, and the triplet test reckons its win with the same 1.5.
    const double factors[] = {10, 6, 4, 2, 1.5, 1, 0.5, 0.5, 0.5, 0.5};
    ASSERT_EQ(t->m_txtWins.size(), 10u);
    for (size_t k = 0; k < 10; ++k)
        EXPECT_EQ(t->m_txtWins[k]->text(), BVMSlotUtil::points(factors[k] * static_cast<double>(bet), false)) << k;
    EXPECT_TRUE(posted.empty()) << "nothing asked before Start";

    t->m_btnStart->press();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].names(), "user_id,act,bonus_id,step,key,handle,log_id");
    EXPECT_EQ(posted[0].attr("act"), "bonus");
    EXPECT_EQ(posted[0].attr("bonus_id"), "21");
    EXPECT_EQ(posted[0].attr("step"), "start");
    EXPECT_EQ(posted[0].attr("user_id"), "77");
    EXPECT_EQ(posted[0].attr("log_id"), "5200000001");
    EXPECT_FALSE(t->m_popup->activeSelf());

    // Another machine's bonus start opens nothing.
    t->hide();
    // The window was hidden just before, so isShow() could become true here only through this
    // event, which carries the id of another bonus.
    send(BVES::eBonusStart, Game::Slots::slotBox<int32_t>(23));
    EXPECT_FALSE(t->isShow());
}

TEST_F(SlotTripletsWindow, TheScrambledBoardLandsCellByCellAndTheFieldScrolls)
{
    const auto rows = board();
    // The key the client reads with is its own, set from the machine on the answer.
    BVMCachedColors::m_logId() = "other";
    announce();
    t->m_btnStart->press();
    const std::string text = scrambled(rows);
    // scrambled() has just written the right log id and user into the shared fields. They are
    // spoiled again before the answer, or the client could read the board with these leftovers and
    // the test would pass without the client setting its own.
    BVMCachedColors::m_logId() = "other";
    BVMCachedColors::m_userId() = 1;
    const float y0 = t->m_field->m_y0;
    answer(0, "<data><info board=\"" + text + "\"/></data>");
    ASSERT_TRUE(t->m_field->m_isGame);
    for (int32_t y = 0; y < kHeight; ++y)
        for (int32_t x = 0; x < kWidth; ++x) {
            ASSERT_TRUE(cell(x, y)) << x << "," << y;
            EXPECT_EQ(cell(x, y)->color(), rows[static_cast<size_t>(y)][static_cast<size_t>(x)]) << x << "," << y;
            EXPECT_EQ(cell(x, y)->posX(), x);
            EXPECT_EQ(cell(x, y)->posY(), y);
            EXPECT_EQ(param(x, y, "color"), cell(x, y)->color());
        }
    EXPECT_FALSE(t->m_field->cellAt(kWidth, 0));
    EXPECT_EQ(cell(3, 4)->toString(), "cell x:3 y:4 color:" + std::to_string(rows[4][3]));
    // The cells stand one column and one row apart: column 1 right of column 0, row 1 below row 0.
    tick(1);
    // Compares world rectangles of neighbouring cells: their distance has to equal a cell's own
    // width or height, so they touch without a gap. The row distance is taken as an absolute
    // value, so the check does not depend on which way y grows.
    const auto r00 = cell(0, 0)->node()->worldRect(), r10 = cell(1, 0)->node()->worldRect(),
               r01 = cell(0, 1)->node()->worldRect();
    EXPECT_NEAR(r10.x - r00.x, r00.width, 0.5f);
    EXPECT_NEAR(std::abs(r00.y - r01.y), r00.height, 0.5f);
    EXPECT_NEAR(r00.width, r00.height, 0.5f);

    // 1700 board units above the rest position at the start, 110 units a second down after.
    const float unit = t->m_field->m_unit;
    ASSERT_GT(unit, 0.0f);
    const float start = t->m_field->fieldY();
    // The tick before the rectangles were read has already moved the field by 110 × 0.02 = 2.2
    // units, so it stands 1697.8 units above its rest position and not the full 1700.
    EXPECT_NEAR(start, y0 + 1700.0f * unit - 110.0f * unit * 0.02f, 0.01f) << "one frame ran";
    // Fifty ticks are one second, so the field has to be 110 units lower than at `start`.
    tick(50);
    EXPECT_NEAR(t->m_field->fieldY(), start - 110.0f * unit, 0.05f);
}

TEST_F(SlotTripletsWindow, TapsSelectOneColourAndThreeOfItMakeATriplet)
{
    // Colour 3 at (0,0); colour 5 at (7,0), (1,3) and (4,3).
    play(board({{0, 0, 3}, {7, 0, 5}, {1, 3, 5}, {4, 3, 5}, {2, 0, 9}}));
    cell(0, 0)->click();
    EXPECT_TRUE(cell(0, 0)->m_cell->isSelect());
    // A cell's colour moves between two animator values: while it is selected "select" holds the 3
    // and "color" is 0, and deselecting swaps them back.
    EXPECT_EQ(param(0, 0, "select"), 3);
    EXPECT_EQ(param(0, 0, "color"), 0);
    EXPECT_TRUE(cell(0, 0)->isCursorShown());

    cell(7, 0)->m_button->press();
    EXPECT_FALSE(cell(0, 0)->m_cell->isSelect()) << "another colour deselects the first";
    EXPECT_EQ(param(0, 0, "select"), 0);
    EXPECT_EQ(param(0, 0, "color"), 3);
    EXPECT_FALSE(cell(0, 0)->isCursorShown());
    EXPECT_TRUE(cell(7, 0)->m_cell->isSelect());
    EXPECT_EQ(t->m_txtScores->text(), "0");

    // With (7,0) still selected, these two taps complete three of colour 5. The cells are not
    // neighbours, so what counts is the colour and not the place.
    cell(1, 3)->click();
    cell(4, 3)->click();
    const double win5 = 1.5 * static_cast<double>(bet);
    EXPECT_DOUBLE_EQ(t->m_game->score(), win5);
    EXPECT_EQ(t->m_txtScores->text(), BVMSlotUtil::points(win5, false));
    EXPECT_EQ(played("combination_5"), 1u);
    // The moves are kept in the order of the taps, as x:y pairs joined by commas. The script gets
    // this same form at the end of the game.
    EXPECT_EQ(t->m_game->stepsToString(), "7:0,1:3,4:3");
    for (auto [x, y] : {std::pair{7, 0}, {1, 3}, {4, 3}}) {
        // The model's cell is emptied at once, while the animator gets the old colour in
        // "disappear" to play its going, and the button is switched off.
        EXPECT_EQ(cell(x, y)->color(), 0) << x << "," << y;
        EXPECT_EQ(param(x, y, "disappear"), 5);
        EXPECT_EQ(param(x, y, "select"), 0);
        EXPECT_FALSE(cell(x, y)->m_button->interactable());
    }
    EXPECT_TRUE(cell(4, 3)->isCursorShown()) << "the mark stays a moment";
    tick(40);
    EXPECT_FALSE(cell(4, 3)->isCursorShown()) << "0.65 s later";

    // An emptied cell takes no tap: nothing selected, nothing counted.
    cell(1, 3)->click();
    EXPECT_FALSE(cell(1, 3)->m_cell->isSelect());
    EXPECT_EQ(param(1, 3, "select"), 0);
    EXPECT_DOUBLE_EQ(t->m_game->score(), win5);
}

TEST_F(SlotTripletsWindow, TheTimerWarnsAtSeventeenAndSendsTheMovesAtTwenty)
{
    play(board({{0, 0, 1}, {1, 1, 1}, {2, 2, 1}}));
    for (auto [x, y] : {std::pair{0, 0}, {1, 1}, {2, 2}})
        cell(x, y)->click();
    // Steps to the seconds around the warning to pin it down: no sound at 16, one at 17, and still
    // one long after the end.
    untilSecond(16);
    EXPECT_EQ(t->m_txtTimer->text(), "16/20");
    EXPECT_EQ(played("bonus_timeout"), 0u);
    untilSecond(17);
    EXPECT_EQ(t->m_txtTimer->text(), "17/20");
    EXPECT_EQ(played("bonus_timeout"), 1u);
    untilSecond(19);
    EXPECT_EQ(posted.size(), 1u) << "nothing before the end";
    EXPECT_TRUE(t->m_field->m_isGame);
    untilSecond(20);
    EXPECT_EQ(t->m_txtTimer->text(), "20/20");
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[1].names(), "user_id,act,bonus_id,step,moves,key,handle,log_id");
    EXPECT_EQ(posted[1].attr("step"), "end");
    EXPECT_EQ(posted[1].attr("moves"), "0:0,1:1,2:2");
    EXPECT_FALSE(t->m_field->m_isGame);
    // The end takes the cells away and puts the field back at its rest position, so a later game
    // starts from a clean field.
    EXPECT_TRUE(t->m_field->m_cells.empty());
    EXPECT_FLOAT_EQ(t->m_field->fieldY(), t->m_field->m_y0);
    tick(200);
    EXPECT_EQ(posted.size(), 2u) << "the timer stopped";
    EXPECT_EQ(played("bonus_timeout"), 1u);
}

// One row of the result table. The score may have a fraction, but the two wins are whole units,
// and `confirmed` says whether the machine's state lets the finished game be confirmed.
struct EndCase {
    const char* name;
    double score;
    const char* actions;
    int64_t bonusWin; // the machine's bonus win, whole units
    int64_t endWin;   // whole units
    bool confirmed;
};

struct SlotTripletsEndTable : SlotTripletsWindow, ::testing::WithParamInterface<EndCase> {};

TEST_P(SlotTripletsEndTable, TheResultShowsAndTheMachineGetsItsWinBack)
{
    const auto& c = GetParam();
    play();
    // The actions the machine holds decide how the result is handled: with "finish" the game is
    // confirmed, with "start" a text message goes out instead. Either way the window shows its
    // result and ends.
    w->m_modelSlot->actionsFromServerSet(c.actions);
    // Writes the score straight into the game in place of taps. It has to be there before second
    // 20, when the game closes.
    t->m_game->m_score = c.score;
    untilSecond(20);
    ASSERT_EQ(posted.size(), 2u);
    const size_t finishesBefore = finishes();
    answer(1, "");
    tick(1);
    EXPECT_EQ(finishes() - finishesBefore, c.confirmed ? 1u : 0u);
    EXPECT_EQ(listener->count(BVES::eShowTextInfo), c.confirmed ? 0u : 1u);
    EXPECT_EQ(w->m_modelSlot->bonusWin(), c.bonusWin);
    EXPECT_TRUE(t->m_popup->activeSelf());
    EXPECT_FALSE(t->m_btnStart->node()->activeSelf());
    // The text is made from the score itself, while the machine's win is cut to whole units: 12.5
    // goes to points() as it is, but bonusWin() is 12.
    EXPECT_EQ(t->m_txtInfo->text(), "\n FEATURE WIN \n" + BVMSlotUtil::points(c.score, false) + " \n points");
    EXPECT_EQ(played("bonus_win"), 1u) << "even for nothing won";
    // With the tick after the answer this makes 2.82 s, still inside the 3 s of the result; the
    // next 20 reach 3.22 s.
    tick(140);
    EXPECT_EQ(count(BVES::eBonusEnd), 0u) << "3 s of result first";
    tick(20);
    ASSERT_EQ(count(BVES::eBonusEnd), 1u);
    auto end = lastEnd();
    ASSERT_TRUE(end);
    EXPECT_EQ(end->id(), 21);
    EXPECT_EQ(end->win(), c.endWin);
    EXPECT_FALSE(t->isShow());
    EXPECT_FALSE(t->m_bgBonus->activeSelf());
    EXPECT_EQ(t->m_txtScores->text(), "");
    EXPECT_EQ(t->m_txtTimer->text(), "0/20");
}

INSTANTIATE_TEST_SUITE_P(Cases, SlotTripletsEndTable,
                         ::testing::Values(EndCase{"NothingWon", 0.0, "finish", 0, 0, true},
                                           EndCase{"AHalfIsCutOff", 12.5, "finish", 12, 12, true},
                                           EndCase{"AWrongStateStillEnds", 300.0, "start", 300, 300, false}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(SlotTripletsWindow, AGameWithoutTripletsSendsEmptyMoves)
{
    play();
    cell(0, 0)->click();
    untilSecond(20);
    ASSERT_EQ(posted.size(), 2u);
    // One tapped cell is a selection and not a move, so the list is empty, but the attribute is
    // still part of the request.
    EXPECT_TRUE(posted[1].body->node("user")->isAttr("moves"));
    EXPECT_EQ(posted[1].attr("moves"), "");
}

TEST_F(SlotTripletsWindow, AStartAnswerWithoutABoardStillPlaysToItsEnd)
{
    announce();
    t->m_btnStart->press();
    answer(0, ""); // the request failed
    ASSERT_TRUE(t->m_field->m_isGame);
    for (int32_t y = 0; y < kHeight; ++y)
        for (int32_t x = 0; x < kWidth; ++x)
            ASSERT_EQ(cell(x, y)->color(), 0);
    // With no board in the answer the cells hold colour 0 and behave like emptied ones, so a tap
    // selects nothing. The timer runs all the same and carries the game to its end request.
    cell(0, 0)->click();
    EXPECT_FALSE(cell(0, 0)->m_cell->isSelect());
    untilSecond(20);
    ASSERT_EQ(posted.size(), 2u);
    answer(1, "");
    tick(160);
    EXPECT_EQ(count(BVES::eBonusEnd), 1u);
}

TEST_F(SlotTripletsWindow, AReplyAfterTheMachineLeftReachesNothing)
{
    announce();
    t->m_btnStart->press();
    // Keeps its own copy of the reply's callback, so that it can be called after the machine has
    // closed, as a slow answer would.
    auto done = posted[0].done;
    close();
    // Read after close(), so that events or sounds of the closing itself are not taken for effects
    // of the late reply.
    const size_t heard = listener->heard.size(), sounds = w->m_soundsPlayed.size();
    done(Common::BVData::bvDataFromString("<data><info board=\"" + scrambled(board()) + "\"/></data>"));
    tick(60);
    // Answered in time, this board would start the game, its timer and sounds, and its end
    // would go out; none of that happens for a machine that has left.
    EXPECT_FALSE(t->m_field && t->m_field->m_isGame) << "the board started a game";
    EXPECT_EQ(posted.size(), 1u) << "a request went out";
    EXPECT_EQ(listener->heard.size(), heard) << "an event went out: " << listener->heard.back();
    EXPECT_EQ(w->m_soundsPlayed.size(), sounds) << "a sound played";
}

} // namespace
} // namespace BV::Test::SlotBonus
