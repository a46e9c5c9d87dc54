// The machines' match-3 window on the corner field: the pitch falls back to 131 until a board
// stands, is measured on the laid-out board (700 wide at a seventh a step: 100) and moves the
// swapped cells by it; each board remakes one probe of each kind; the server's offer and answers
// fill and play it as on the plain field, and at the end its board falls away as the plain
// field's does; the machine's configuration names the kind; the layout passes the geometry
// checks on every profile.

#include "tests/game/slots/server/match3/window/BVSlotMatch3WindowFixture.h"

#include "tests/support/BVGeometryCheck.h"
#include "core/BVCommon.h"
#include "game/match3/views/BVVMatch3FieldCorner.h"
#include "ui/style/BVVStyle.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace BV::Test::SlotMatch3Window {
namespace {

using Game::Match3::BVVMatch3Cell;
using Game::Match3::BVVMatch3FieldCorner;
using Kind = BVWMatch3::FieldKind;

// The shared client with the corner field chosen at build time, plus checks that return an empty
// string on success or name the first cell that is wrong.
struct CornerClient : WindowClient {
    explicit CornerClient(const char* profile = "phone-portrait") : WindowClient(profile, Kind::Corner) {}
    // Valid only while the window holds a corner field: the cast is dereferenced unchecked, so do
    // not call this after the plain field has been made in its place. The window keeps the
    // ownership.
    BVVMatch3FieldCorner& corner() { return *std::dynamic_pointer_cast<BVVMatch3FieldCorner>(window->m_field); }
    // Null where the board has no cell, so callers that allow holes must test it.
    Platform::BVNodePtr cellNode(int32_t x, int32_t y)
    {
        auto cell = window->m_field->getCell(x, y);
        return cell ? cell->node() : nullptr;
    }
    // The part of a cell that takes the press.
    Platform::BVNodePtr gem(int32_t x, int32_t y)
    {
        auto n = cellNode(x, y);
        return n ? n->find("gem") : nullptr;
    }
    // Each cell stands at (x, −y) measured pitches from the template; `holes`: a place may be empty.
    std::string misplaced(bool holes = false)
    {
        auto& f = corner();
        // The template stands at the place of cell (0, 0), so all distances are taken from it.
        const auto origin = BVVMatch3Cell::localOf(f.m_cell->node());
        for (int32_t y = 0; y < 7; ++y)
            for (int32_t x = 0; x < 7; ++x) {
                auto n = cellNode(x, y);
                const std::string at = std::to_string(x) + "," + std::to_string(y);
                if (!n && holes)
                    continue;
                if (!n)
                    return "no cell at " + at;
                const auto p = BVVMatch3Cell::localOf(n);
                // Rows go down while the scene's y goes up, hence the plus sign for y. With a
                // pitch of 100, cell (2, 3) belongs 200 to the right of the template and 300 below
                // it. Half a unit is allowed for rounding.
                if (std::fabs(p.x - origin.x - static_cast<float>(x) * f.cellWidth()) > 0.5f ||
                    std::fabs(p.y - origin.y + static_cast<float>(y) * f.cellHeight()) > 0.5f)
                    return "cell " + at + " off its place";
            }
        return "";
    }
    // A board just laid: each cell on the template's anchors shifted by its place, no offset.
    std::string unanchored()
    {
        // Needs a full board, since each node is used without a null test.
        auto& f = corner();
        const auto& t = f.m_cell->node()->transform();
        for (int32_t y = 0; y < 7; ++y)
            for (int32_t x = 0; x < 7; ++x) {
                const auto& a = cellNode(x, y)->transform();
                // The steps are shares of the parent, not units: at a seventh a step, cell (2, 3)
                // has its anchors moved by 2/7 and -3/7.
                const float dx = static_cast<float>(x) * f.m_cellBetweenX, dy = -static_cast<float>(y) * f.m_cellBetweenY;
                // Both anchors must shift alike or the cell would change its size. The offset must
                // be exactly 0: a cell that was moved by its offset can stand in the right place
                // and still fail here, which the resize test uses.
                if (std::fabs(a.anchorMin().x - t.anchorMin().x - dx) > 1e-4f ||
                    std::fabs(a.anchorMax().x - t.anchorMax().x - dx) > 1e-4f ||
                    std::fabs(a.anchorMin().y - t.anchorMin().y - dy) > 1e-4f ||
                    std::fabs(a.anchorMax().y - t.anchorMax().y - dy) > 1e-4f || a.anchoredPosition().x != 0.0f ||
                    a.anchoredPosition().y != 0.0f)
                    return "cell " + std::to_string(x) + "," + std::to_string(y) + " off its anchors";
            }
        return "";
    }
    size_t probes(const char* name)
    {
        auto parent = corner().m_cell->node()->parent();
        size_t n = 0;
        // A replaced probe can remain among the children until its destruction is carried out, so
        // nodes already marked for it are not counted.
        for (const auto& c : parent->children())
            n += c->name() == name && !c->isDestroyPending() && !c->isDestroyed();
        return n;
    }
};

TEST(SlotMatch3Corner, ThePitchIsTheFallbackOf131UntilABoardStandsAndAfterTheGameCloses)
{
    CornerClient c;
    ASSERT_TRUE(std::dynamic_pointer_cast<BVVMatch3FieldCorner>(c.window->m_field));
    // Compared exactly, because before a board stands this is a constant and not a measurement.
    EXPECT_EQ(c.window->m_field->cellWidth(), 131.0f);
    EXPECT_EQ(c.window->m_field->cellHeight(), 131.0f);
    c.open(19, infoOf(3));
    EXPECT_NE(c.window->m_field->cellWidth(), 131.0f) << "measured on the board";
    // The measured size depends on the device profile, so the test only asks for a plausible one;
    // a layout that collapsed would give a pitch near 0.
    EXPECT_GT(c.window->m_field->cellWidth(), 20.0f);
    // Clearing must drop the measurement as well, or the next game would start with the pitch of a
    // board that is gone.
    c.window->m_field->clear();
    EXPECT_EQ(c.window->m_field->cellWidth(), 131.0f);
    EXPECT_EQ(c.window->m_field->cellHeight(), 131.0f);
}

TEST(SlotMatch3Corner, ABoard700WideAtASeventhAStepHasAPitchOf100AndASwapMovesEachCellBy100)
{
    CornerClient c;
    // The field on a square of 700: the board takes it whole, a seventh of it a step.
    auto field = c.window->node()->find("SafeArea/Content/Play/Board/match3_field");
    ASSERT_TRUE(field);
    // With both anchors on one point the size delta is the size itself, so the field is 700 x 700
    // on any screen. This has to happen before open(), which lays the board and measures it.
    field->transform().setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    field->transform().setSizeDelta({700.0f, 700.0f});
    c.open(19, infoOf(3));
    // The pitch follows as 700 * 1/7 = 100.
    EXPECT_FLOAT_EQ(c.corner().m_cellBetweenX, 1.0f / 7.0f);
    EXPECT_NEAR(c.window->m_field->cellWidth(), 100.0f, 0.01f);
    EXPECT_NEAR(c.window->m_field->cellHeight(), 100.0f, 0.01f);
    EXPECT_EQ(c.unanchored(), "");
    EXPECT_EQ(c.misplaced(), "");

    // (0,3) and (1,3) swapped make a run: each cell goes 100 to the other's place.
    auto a = c.cellNode(0, 3), b = c.cellNode(1, 3);
    // The nodes are held in a and b and the places noted before the presses, because after the
    // swap a lookup at (0, 3) may return the other cell. With the 1 moved to (0, 3), column 0
    // reads 1, 1, 1, 1 from row 1 to row 4, so the swap is a valid move.
    const auto pa = BVVMatch3Cell::localOf(a), pb = BVVMatch3Cell::localOf(b);
    ASSERT_TRUE(c.probe.press(c.gem(0, 3)));
    ASSERT_TRUE(c.probe.press(c.gem(1, 3)));
    // No answer is given in this test, so the cells are measured where the swap left them, before
    // a combination is played.
    ASSERT_TRUE(c.until([&] { return c.listener->count(BVEM::eSwapEnd) == 1; }));
    EXPECT_NE(c.turn(0).find("first=\"0,3\" second=\"1,3\""), std::string::npos) << c.turn(0);
    // The first cell goes right by one pitch and the second left by one; neither changes its row.
    EXPECT_NEAR(BVVMatch3Cell::localOf(a).x - pa.x, 100.0f, 0.5f);
    EXPECT_NEAR(BVVMatch3Cell::localOf(b).x - pb.x, -100.0f, 0.5f);
    EXPECT_NEAR(BVVMatch3Cell::localOf(a).y, pa.y, 0.5f);
    EXPECT_NEAR(BVVMatch3Cell::localOf(b).y, pb.y, 0.5f);
}

TEST(SlotMatch3Corner, EachBoardRemakesOneProbeOfEachKindHidden)
{
    CornerClient c;
    // The probes belong to a board, so none exist before the first game.
    EXPECT_EQ(c.probes("cell_next_x"), 0u);
    // Three games in one window, each laying the board twice: probes that were added instead of
    // replaced would pile up in the counts.
    for (int32_t game = 1; game <= 3; ++game) {
        c.open(19, infoOf(3));
        c.window->m_field->initField(); // and once more on the same board
        c.frames(1);
        EXPECT_EQ(c.probes("cell_next_x"), 1u) << "game " << game;
        EXPECT_EQ(c.probes("cell_next_y"), 1u) << "game " << game;
        // The probes serve measuring only and must not be seen on the board.
        EXPECT_FALSE(c.corner().m_cellNextX->activeSelf());
        EXPECT_FALSE(c.corner().m_cellNextY->activeSelf());
        EXPECT_EQ(c.unanchored(), "") << "game " << game;
    }
}

TEST(SlotMatch3Corner, TheServersOfferFillsTheBoardAndItsAnswerPlaysTheSwapByTwoPresses)
{
    CornerClient c;
    c.open(19, infoOf(3));
    auto& engine = c.model->engine();
    // The field draws its own cells, so each is compared with the engine's: a mismatch would show
    // the player a board other than the one being played.
    for (int32_t y = 0; y < 7; ++y)
        for (int32_t x = 0; x < 7; ++x) {
            auto cell = c.window->m_field->getCell(x, y);
            ASSERT_TRUE(cell) << x << "," << y;
            EXPECT_EQ(cell->color(), engine.get(x, y).color()) << x << "," << y;
        }
    EXPECT_EQ(c.unanchored(), "");
    EXPECT_EQ(c.misplaced(), "");
    EXPECT_EQ(c.text(c.window->m_txtPoints), "You have 3 moves.");

    // The move is taken from the engine instead of being written down, so the test does not depend
    // on where the board has one.
    auto move = Slot::Match3::BVMMatch3Moves::possibleMoves(engine, false);
    ASSERT_TRUE(move);
    ASSERT_TRUE(c.probe.press(c.gem(move->fx, move->fy)));
    ASSERT_TRUE(c.probe.press(c.gem(move->sx, move->sy)));
    c.frames(1);
    ASSERT_FALSE(c.turn(0).empty());
    // The turn has gone out and its answer is awaited, so input stays closed until the turn's
    // animation ends.
    EXPECT_TRUE(MState::isSwap());
    c.answer(19, 9, 3, 2);
    ASSERT_TRUE(c.until([&] { return c.listener->count(BVEM::eAnimTurnEnd) == 1; }));
    EXPECT_TRUE(MState::isWait());
    // At least one, since the colours that fall in may form further combinations.
    EXPECT_GE(c.listener->count(BVEM::eAnimCombStart), 1u);
    c.frames(2);
    EXPECT_EQ(c.text(c.window->m_txtStep), "2 moves");
    EXPECT_EQ(c.misplaced(), "");
    // After removal and refill the two sides must still agree, cell by cell.
    for (int32_t y = 0; y < 7; ++y)
        for (int32_t x = 0; x < 7; ++x)
            EXPECT_EQ(c.window->m_field->getCell(x, y)->color(), engine.get(x, y).color()) << x << "," << y;
}

TEST(SlotMatch3Corner, AScreenOfAnotherSizeAnchorsTheMovedCellsAgainAtTheNewPitch)
{
    CornerClient c;
    c.open(19, infoOf(3));
    // Starts the swap on the field directly; this test is about the places, not the presses.
    c.window->m_field->swapCells(0, 3, 1, 3);
    c.frames(1);
    c.answer(19, 9, 3, 2);
    ASSERT_TRUE(c.until([&] { return c.listener->count(BVEM::eAnimTurnEnd) == 1; }));
    // Checks the starting point of the test: without cells standing by their offset, the resize
    // would have nothing to put right.
    ASSERT_NE(c.unanchored(), "") << "the turn's cells stand on their old anchors, offset";
    const float before = c.window->m_field->cellWidth();
    // A smaller scene makes the board smaller, and offsets measured at the old pitch would then
    // put the moved cells in the wrong place.
    c.scene.setSize(c.scene.rootRect().width * 0.8f, c.scene.rootRect().height * 0.8f);
    c.frames(3);
    const float after = c.window->m_field->cellWidth();
    // A margin of 1 keeps a rounding difference from passing as a new pitch.
    EXPECT_LT(after, before - 1.0f);
    EXPECT_EQ(c.unanchored(), "");
    EXPECT_EQ(c.misplaced(), "");
    // The next move goes by the new pitch.
    auto move = Slot::Match3::BVMMatch3Moves::possibleMoves(c.model->engine(), false);
    ASSERT_TRUE(move);
    c.window->m_field->swapCells(move->fx, move->fy, move->sx, move->sy);
    c.frames(1);
    // The answer goes on from the one before: the score rises from 3 to 6 and the steps fall from
    // 2 to 1.
    c.answer(19, 9, 6, 1);
    ASSERT_TRUE(c.until([&] { return c.listener->count(BVEM::eAnimTurnEnd) == 2; }));
    EXPECT_EQ(c.misplaced(), "");
}

TEST(SlotMatch3Corner, AfterTheLastTurnTheBoardFallsAwayUnshadedAndTheWindowClosesWithTheResult)
{
    CornerClient c;
    // A single step, so the first answer, with step 0, ends the game.
    c.open(19, infoOf(1));
    auto move = Slot::Match3::BVMMatch3Moves::possibleMoves(c.model->engine(), false);
    ASSERT_TRUE(move);
    c.window->m_field->swapCells(move->fx, move->fy, move->sx, move->sy);
    c.frames(1);
    c.answer(19, 9, 3, 0);
    ASSERT_TRUE(c.until([&] { return c.listener->count(BVEM::eAnimTurnEnd) == 1; }));
    // The times below are counted from the end of the turn.
    const int64_t end = c.clock->now();
    const float ch = c.window->m_field->cellHeight();
    // The nodes are collected while the board still stands, and holding them lets the test ask
    // about them after they have left the scene. The row goes with each, as the distance expected
    // depends on it.
    std::vector<std::pair<Platform::BVNodePtr, int32_t>> cells;
    for (int32_t y = 0; y < 7; ++y)
        for (int32_t x = 0; x < 7; ++x)
            cells.emplace_back(c.cellNode(x, y), y);
    // The field may have no shade at all, in which case nothing can be recorded as shown.
    auto shade = c.corner().m_shadow ? c.corner().m_shadow->node() : nullptr;
    bool shaded = false;
    // The plain field's end: 0.8 s on, every cell slides a board's height down and goes.
    ASSERT_TRUE(c.until([&] {
        // Sampled on every frame, so a shade shown only briefly between the start and the end of
        // the fall is noticed as well.
        shaded = shaded || (shade && shade->activeSelf());
        return c.clock->now() >= end + 1150;
    }));
    for (const auto& [n, y] : cells) {
        ASSERT_TRUE(n);
        // Each cell must be at least four pitches below its own row: one from row 2 has to be
        // lower than 6 pitches down.
        EXPECT_LT(BVVMatch3Cell::localOf(n).y, -(static_cast<float>(y) + 4.0f) * ch) << n->name() << " fell";
    }
    ASSERT_TRUE(c.until([&] {
        return std::all_of(cells.begin(), cells.end(), [](const auto& k) { return k.first->isDestroyed(); });
    }, 1000));
    EXPECT_FALSE(shaded) << "the tables' shade is not the machines' end";
    // The end runs in a fixed order: the cells are gone, the popup shows, then the result is sent
    // and the window closes.
    ASSERT_TRUE(c.until([&] { return c.window->m_popup->isShow(); }, 4000));
    ASSERT_TRUE(c.until([&] { return c.listener->count(Game::Slots::BVES::eMatch3BonusResult) == 1; }, 6000));
    c.frames(1);
    EXPECT_FALSE(c.window->isShow());
    // The closed window keeps no cells that could turn up in the next game.
    EXPECT_FALSE(c.window->m_field->getCell(0, 0));
}

TEST(SlotMatch3Corner, TheStepsTurnedIntoBombsPlayOnTheMeasuredPitchAndTheirEndIsLoggedAsTheCornerFields)
{
    // A chest in the bottom row's first column; the answer delivers it with two steps to convert.
    const char* chestBoard = "3,2,4,6,1,1,5;1,3,5,1,5,2,1;1,4,4,1,2,1,5;4,1,5,2,6,6,5;1,5,5,4,1,2,1;5,2,3,4,2,5,1;"
                             "705,3,5,6,2,1,5";
    CornerClient c;
    // The board differs from the fixture's only in its last row, where 705 puts a chest of colour
    // 7 at (0, 6).
    c.open(19, infoOf(3, 0, chestBoard));
    ASSERT_TRUE(c.model->engine().get(0, 6).isFeatureChest());
    // The same swap as in the pitch test: it removes the 1s in rows 1 to 4 of column 0, above the
    // chest.
    c.window->m_field->swapCells(0, 3, 1, 3);
    c.frames(1);
    ASSERT_FALSE(c.turn(0).empty());
    // Written out by hand because answer() has no place for the chest's score or for the steps to
    // convert.
    c.listener->eventSend(Game::Slots::BVES::eBonusTurnMake,
                          Common::BVData::bvDataFromString("<bonus id=\"19\"><turn index_color=\"9\" score=\"3\" "
                                                           "step=\"0\" chest_score=\"50\" instead_steps=\"2\"/></bonus>"));
    const std::string line = "BVVMatch3FieldCorner::animInsteadStepsEnd";
    // Converting two steps and playing their bombs takes longer than a usual turn, hence the
    // higher limit.
    ASSERT_TRUE(c.until([&] { return c.listener->count(BVEM::eAnimTurnEnd) == 1; }, 30000));
    const std::string log = Common::BVCommon::logHistory();
    EXPECT_NE(log.find(line), std::string::npos);
    // The plain field's line cannot be found inside the corner field's: there the word Field is
    // followed by Corner, not by the colons. The two searches are therefore independent.
    EXPECT_EQ(log.find("BVVMatch3Field::animInsteadStepsEnd"), std::string::npos);
    // The blasts of the bombs leave their holes unfilled; the board falls away after.
    EXPECT_EQ(c.misplaced(true), "");
}

TEST(SlotMatch3Corner, TheMachinesConfigurationNamesTheFieldsKind)
{
    CornerClient c;
    struct Case {
        const char* config;
        Kind kind;
    } cases[] = {
        {"<model><games/></model>", Kind::Plain},
        {"<model><match3/></model>", Kind::Plain},
        {"<model><match3 field=\"plain\"/></model>", Kind::Plain},
        {"<model><match3 field=\"corner\"/></model>", Kind::Corner},
        {"<model><match3 field=\"round\"/></model>", Kind::Plain}, // logged, the plain field stands
    };
    // Only the exact word corner selects the corner field; a missing section, a missing attribute
    // or an unknown word all give the plain one.
    for (const auto& k : cases)
        EXPECT_EQ(c.window->fieldKindOf(Common::BVData::bvDataFromString(k.config)), k.kind) << k.config;
    // A machine without any configuration gets the plain field too.
    EXPECT_EQ(c.window->fieldKindOf(nullptr), Kind::Plain);

    // The server machine as it ships lays its board by anchors, as it lays its reels.
    std::ifstream in(std::string(BV_SOURCE_DIR) + "/resources/xml/slots/slots_kingocean_model.xml");
    std::stringstream text;
    text << in.rdbuf();
    // Ties the test to the shipped file: changing the field's kind there makes this line fail.
    EXPECT_EQ(c.window->fieldKindOf(Common::BVData::bvDataFromString(text.str())), Kind::Corner);

    // Made again in its place: one field on the board, plain, played through the interface.
    c.window->fieldMake(Kind::Plain);
    c.frames(1);
    EXPECT_EQ(c.window->fieldKind(), Kind::Plain);
    EXPECT_FALSE(std::dynamic_pointer_cast<BVVMatch3FieldCorner>(c.window->m_field));
    auto board = c.window->node()->find("SafeArea/Content/Play/Board");
    // Counts the fields under the board, leaving out destroyed ones, because a change of kind must
    // replace the old field and not add a second beside it.
    size_t fields = 0;
    for (const auto& n : board->children())
        fields += n->component<Game::Match3::BVVMatch3Field>() != nullptr && !n->isDestroyed();
    EXPECT_EQ(fields, 1u);
    c.open(19, infoOf(3));
    // The plain field keeps 131 even with a board up, where the corner field would have measured
    // its own pitch.
    EXPECT_EQ(c.window->m_field->cellWidth(), 131.0f);
    // The last cell of the last row shows that the new field was filled to its end.
    EXPECT_TRUE(c.window->m_field->getCell(6, 6));
}

// ---- Geometry on every profile

struct SlotMatch3CornerGeometry : ::testing::TestWithParam<const char*> {};

TEST_P(SlotMatch3CornerGeometry, TheBoardItsCellsAndThePopupFitTheDevice)
{
    CornerClient c(GetParam());
    c.open(19, infoOf(3));
    // Gives the layout two frames to settle and returns the checker's findings as text, empty when
    // there are none. It runs once for the board and once more with the popup over it.
    const auto check = [&] {
        c.frames(2);
        // The checker needs the device's scale and safe area, which differ between the profiles.
        BVGeometryCheck::Device d{c.device.scale, c.device.profile.safeArea};
        BVGeometryCheck checker(d);
        checker.setBackdrop(Views::Style::background);
        return BVGeometryCheck::describe(checker.check(c.scene));
    };
    EXPECT_EQ(check(), "");
    const auto r = c.window->node()->find("SafeArea/Content/Play/Board")->worldRect();
    // The shorter side counts, since the board is square and can be no larger than that.
    EXPECT_GT(std::min(r.width, r.height), 250.0f);
    // Every cell inside the board's area, a seventh of the board's square a side.
    const auto board = c.window->node()->find("SafeArea/Content/Play/Board/match3_field/board")->worldRect();
    for (int32_t y = 0; y < 7; ++y)
        for (int32_t x = 0; x < 7; ++x) {
            const auto cell = c.cellNode(x, y)->worldRect();
            // World rectangles are compared, so errors in the anchors, the offsets and the sizes
            // all show here, whichever part of the layout they come from.
            EXPECT_GE(cell.x, board.x - 0.5f) << x << "," << y;
            EXPECT_GE(cell.y, board.y - 0.5f) << x << "," << y;
            EXPECT_LE(cell.x + cell.width, board.x + board.width + 0.5f) << x << "," << y;
            EXPECT_LE(cell.y + cell.height, board.y + board.height + 0.5f) << x << "," << y;
            // Seven cells of a seventh each fill the board without gaps or overlaps.
            EXPECT_NEAR(cell.width, board.width / 7.0f, 0.5f) << x << "," << y;
        }
    EXPECT_EQ(c.misplaced(), "");
    // Shown directly instead of by playing to the end, since only its fit on the device is of
    // interest.
    c.window->m_popup->winShow();
    EXPECT_EQ(check(), "") << "popup";
}

// One test per profile, with the profile in its name, so a failure tells which device it belongs
// to.
INSTANTIATE_TEST_SUITE_P(Profiles, SlotMatch3CornerGeometry, ::testing::ValuesIn(kEveryProfile), profileTestName);

} // namespace
} // namespace BV::Test::SlotMatch3Window

#ifdef BV_SLOT_MATCH3_WINDOW
#include "tests/game/slots/server/match3/window/BVSlotMatch3WindowShot.h"
#include "tests/window/BVWindowFixture.h"

namespace BV::Test::SlotMatch3Window {
namespace {

// The corner field drawn on each profile after a turn, to be looked at (BV_SHOTS_DIR when set).
struct SlotMatch3CornerShots : ::testing::TestWithParam<const char*> {};

TEST_P(SlotMatch3CornerShots, ATurn)
{
    // The skip comes before the client is built, so a machine without a display spends no time on
    // it.
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    CornerClient c(GetParam());
    c.open(19, infoOf(3));
    Match3WindowShot shot(c);
    // A window that cannot be opened says nothing about the field, so the test is skipped with the
    // reason and does not fail.
    if (!shot.open("slot match3 corner window"))
        GTEST_SKIP() << "no window: " << shot.error;
    // The answer inside is for bonus 19, so the game above must be opened with that id.
    ASSERT_TRUE(Match3WindowShot::swapFirst(c));
    // Mid-turn, with a combination's points floating over the board.
    ASSERT_TRUE(c.until([&] { return c.listener->count(BVEM::eAnimCombStart) >= 1; }));
    // 22 frames are 220 ms into the combination, when its points are in view.
    c.frames(22);
    const auto dir = shotsDir(c.device.tmp);
    ASSERT_TRUE(shot.draw(dir / (std::string("slot-match3-corner-turn-") + GetParam() + ".png"))) << shot.error;
    ASSERT_TRUE(c.until([&] { return c.listener->count(BVEM::eAnimTurnEnd) == 1; }));
    // Another 50 ms let the board come to rest before the second picture.
    c.frames(5);
    ASSERT_TRUE(shot.draw(dir / (std::string("slot-match3-corner-rest-") + GetParam() + ".png"))) << shot.error;
}

// Each profile writes its own two files, one during the turn and one at rest, so the pictures of
// different devices do not overwrite each other.
INSTANTIATE_TEST_SUITE_P(Profiles, SlotMatch3CornerShots, ::testing::ValuesIn(kEveryProfile), profileTestName);

} // namespace
} // namespace BV::Test::SlotMatch3Window
#endif
