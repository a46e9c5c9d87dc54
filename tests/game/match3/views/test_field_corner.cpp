// The end of a game on both fields, and what the corner field does besides: it follows every
// board the engine lays, plays the super game's double result and total clear, and shades the
// board at the end instead of letting it fall away.

#include "tests/game/match3/views/BVMatch3FieldFixture.h"

#include "game/match3/views/BVVMatch3CellButton.h"

#include "platform/engine/BVAnimator.h"
#include "platform/scene/BVCanvas.h"

namespace BV::Test::Match3Field {
namespace {

using Comb = BVMMatch3Combination;

bool shaded(FieldClient& f)
{
    auto n = f.field->m_shadow->node();
    return n->activeSelf();
}

// The bounds are fixed at 7 × 7, the default size of background(); a full board counts 49.
size_t liveCells(FieldClient& f)
{
    size_t n = 0;
    for (int32_t y = 0; y < 7; ++y)
        for (int32_t x = 0; x < 7; ++x)
            n += f.cell(x, y) ? 1 : 0;
    return n;
}

// Plays the one move of a one-move game: a triplet in the top row.
void lastMove(FieldClient& f)
{
    // Place (2, 0) holds a 3 and (2, 1) a 4; swapping them completes 4, 4, 4 in the top row. With
    // steps at 1, this move also ends the game.
    f.lay(background(7, 7, {{0, 0, 4}, {1, 0, 4}, {2, 1, 4}}), std::vector<int32_t>{2, 3, 1, 3}, 1);
    f.field->swapCells(2, 0, 2, 1);
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_TRUE(f.runUntil(BVEM::eAnimTurnEnd, 5000));
}

TEST(Match3Field, AtTheGamesEndThePlainFieldLetsTheGemsFallAndTheCornerFieldShadesThem)
{
    {
        FieldClient f;
        lastMove(f);
        EXPECT_TRUE(MState::isNoGame());
        const int64_t end = f.now();
        f.frames(75);
        EXPECT_EQ(liveCells(f), 49u) << "still there 0.75 s after the end";
        // With the 75 frames before, 1.35 s have passed, just beyond the 0.8 s wait plus the 0.5 s
        // fall.
        f.frames(60);
        EXPECT_EQ(liveCells(f), 0u) << "gone 0.5 s after the fall began, 0.8 s after the end";
        EXPECT_EQ(f.host.sounds.back(), "fallAll");
        EXPECT_FALSE(shaded(f));
        (void)end;
    }
    {
        FieldClient f("phone-portrait", true);
        lastMove(f);
        // 0.25 s is still short of the shade's 0.3 s; the ten frames that follow bring it to 0.35
        // s.
        f.frames(25);
        EXPECT_FALSE(shaded(f));
        f.frames(10);
        EXPECT_TRUE(shaded(f)) << "0.3 s after the end";
        f.frames(60);
        // At 0.95 s the plain field would already be falling, so the full 49 tells the two endings
        // apart.
        EXPECT_EQ(liveCells(f), 49u) << "the board stays, shaded";
        EXPECT_NEAR(f.field->m_shadow->node()->component<Platform::BVCanvasGroup>()->alpha(), 1.0f, 0.01f);
        f.listener->eventSend(BVEM::eStartEnd);
        EXPECT_FALSE(shaded(f)) << "the next round's start lifts it";
    }
}

TEST(Match3Field, ASlideAwayNeverRunsAnOldMovesEndAgain)
{
    // A refused swap's end action would count a swap half and set the round back to Wait.
    FieldClient f;
    f.lay(background());
    // Colours 1 and 2 change places here without making three in a row either way, so the move is
    // refused and the gems return.
    f.field->swapCells(3, 3, 4, 3);
    f.frames(40);
    ASSERT_TRUE(MState::isWait());
    ASSERT_EQ(f.field->nbSwaps(), 2);
    // Set by hand, so that a leftover end action putting the round back to Wait would show.
    MState::nogameSet();
    f.field->fallDownAll();
    // 0.3 s is in the middle of the slide; the second 30 frames take it past its 0.5 s, when the
    // cells are gone.
    f.frames(30);
    EXPECT_EQ(f.field->nbSwaps(), 2);
    EXPECT_TRUE(MState::isNoGame());
    f.frames(30);
    EXPECT_EQ(liveCells(f), 0u);
}

TEST(Match3Field, TheCornerFieldShowsEveryBoardTheEngineLaysAndNoneWithoutItsGrid)
{
    FieldClient f("phone-portrait", true);
    // Before initField: nothing to show it on.
    f.model.initBaseParam(7, 7, 4, 5);
    // The model is called directly because lay() would run initField, and the point here is a
    // board that arrives before it.
    f.model.initParam(1.0f, 5, 0, std::nullopt, std::vector<int32_t>{1, 2}, std::nullopt);
    f.model.initBoard(background());
    f.frames(1);
    EXPECT_FALSE(f.field->getCell(0, 0));

    f.lay(background());
    EXPECT_EQ(f.screenBoard(), f.model.board().toString());
    // Holding the pointer keeps the replaced cell alive, so it can be compared with its successor
    // and asked whether it is gone.
    auto old = f.cell(3, 3);
    auto other = background(7, 7, {{3, 3, 705}, {0, 0, 904}, {6, 6, 203}});
    f.model.initBoard(other);
    f.frames(2);
    EXPECT_EQ(f.screenBoard(), f.model.board().toString());
    EXPECT_NE(f.cell(3, 3), old);
    EXPECT_TRUE(old->isGone());
    EXPECT_TRUE(f.cellsAtPlaces());

    // clear() also ends the following: the board laid next must not appear.
    f.field->clear();
    f.model.initBoard(background());
    f.frames(1);
    EXPECT_FALSE(f.field->getCell(0, 0)) << "after clear";
}

TEST(Match3Field, TheCornerFieldLaysCellsByAnchorsAndAgainWhenTheScreenChanges)
{
    FieldClient f("phone-portrait", true);
    auto* corner = dynamic_cast<BVVMatch3FieldCorner*>(f.field.get());
    ASSERT_TRUE(corner);
    EXPECT_EQ(f.field->cellWidth(), 131.0f) << "the fallback before initField";
    EXPECT_EQ(f.field->cellHeight(), 131.0f);
    f.lay(background(7, 7, {{0, 0, 4}, {1, 0, 4}, {2, 1, 4}}), std::vector<int32_t>{2, 3, 1, 3});
    // The board takes the largest square of its area (1080 wide): a seventh of it a cell.
    EXPECT_NEAR(f.field->cellWidth(), 1080.0f / 7.0f, 0.01f);
    EXPECT_NEAR(f.field->cellHeight(), 1080.0f / 7.0f, 0.01f);
    // The template cell's anchors are those of place (0, 0). Others are shifted by a seventh of
    // the container per column to the right and per row downwards, so (3, 2) lies 3/7 right and
    // 2/7 down.
    const auto tmpl = f.field->m_cell->node()->transform();
    auto anchorsOf = [&](int32_t x, int32_t y) { return f.cell(x, y)->node()->transform().anchorMin(); };
    EXPECT_NEAR(anchorsOf(3, 2).x, tmpl.anchorMin().x + 3.0f / 7.0f, 1e-5f);
    EXPECT_NEAR(anchorsOf(3, 2).y, tmpl.anchorMin().y - 2.0f / 7.0f, 1e-5f);
    EXPECT_TRUE(f.cellsAtPlaces());

    // A move leaves its gems on their old anchors, moved; a new screen size lays them out again.
    f.field->swapCells(2, 0, 2, 1);
    ASSERT_TRUE(f.runUntil(BVEM::eAnimTurnEnd, 5000));
    EXPECT_TRUE(f.cellsAtPlaces());
    // This gem came down from (2, 0) in the swap. Its anchors still belong to row 0, so its
    // position carries the one row it moved.
    EXPECT_NE(f.cell(2, 1)->node()->transform().anchoredPosition().y, 0.0f) << "moved, on its old anchors";
    // The area is the full width and the middle half of the height, here 800 × 800, so a cell
    // becomes 800 / 7, about 114.3.
    f.scene.setSize(800.0f, 1600.0f);
    f.frames(2);
    EXPECT_NEAR(f.field->cellWidth(), 800.0f / 7.0f, 0.01f) << "the pitch follows the new size";
    for (int32_t y = 0; y < 7; ++y)
        for (int32_t x = 0; x < 7; ++x) {
            EXPECT_NEAR(anchorsOf(x, y).x, tmpl.anchorMin().x + static_cast<float>(x) / 7.0f, 1e-5f) << x << "," << y;
            EXPECT_NEAR(anchorsOf(x, y).y, tmpl.anchorMin().y - static_cast<float>(y) / 7.0f, 1e-5f) << x << "," << y;
            // A zero offset shows that the move's displacement was folded into new anchors and not
            // added on top of them.
            EXPECT_EQ(f.cell(x, y)->node()->transform().anchoredPosition().x, 0.0f) << x << "," << y;
            EXPECT_EQ(f.cell(x, y)->node()->transform().anchoredPosition().y, 0.0f) << x << "," << y;
        }
    EXPECT_TRUE(f.cellsAtPlaces());
    // Later moves go by the new pitch.
    f.listener->noted.clear();
    f.field->swapCells(3, 3, 4, 3);
    f.frames(40);
    EXPECT_TRUE(f.cellsAtPlaces());

    f.field->clear();
    EXPECT_EQ(f.field->cellWidth(), 131.0f) << "the fallback after clear";

    // Another step between columns: cell (3, 0) moved right by 0.3 of the container.
    FieldClient g("phone-portrait", true);
    auto* other = dynamic_cast<BVVMatch3FieldCorner*>(g.field.get());
    // It must be set before lay(), whose initField places the cells by it: three columns at 0.1
    // make 0.3.
    other->m_cellBetweenX = 0.1f;
    g.lay(background());
    const auto t = g.field->m_cell->node()->transform();
    EXPECT_NEAR(g.cell(3, 0)->node()->transform().anchorMin().x, t.anchorMin().x + 0.3f, 1e-5f);
    // Both anchors shift by the same amount, so the step between columns changes and the cell's
    // width does not.
    EXPECT_NEAR(g.cell(3, 0)->node()->transform().anchorMax().x, t.anchorMax().x + 0.3f, 1e-5f);
}

TEST(Match3Field, TheDoubleResultPulsesThenPlaysItsCombinationsAndSlidesWithoutRefills)
{
    FieldClient f("phone-portrait", true);
    auto start = background(7, 7, {{1, 3, 301}, {4, 3, 904}, {5, 5, 103}});
    f.lay(start, std::vector<int32_t>{1, 2}, 1);
    // The stage is announced by hand, so the state of a running move has to be set by hand too.
    MState::swapSet();
    Comb line(7, Comb::HOR_LINE, false, true);
    line.rowSet(3, 7);
    // The centre (5, 5) comes first, then its eight neighbours.
    auto bomb = combOf(8, Comb::BOMB, {{5, 5}, {4, 4}, {5, 4}, {6, 4}, {4, 5}, {6, 5}, {4, 6}, {5, 6}, {6, 6}}, 7, true);
    // The cleared board loses row 3 except the 904 at (4, 3), which the line spares, and the nine
    // places of the blast.
    Grid empt = start;
    for (int32_t x = 0; x < 7; ++x)
        if (x != 4)
            empt[3][static_cast<size_t>(x)] = 0;
    for (auto [x, y] : std::vector<std::pair<int32_t, int32_t>>{{5, 5}, {4, 4}, {5, 4}, {6, 4}, {4, 5}, {6, 5}, {4, 6}, {5, 6}, {6, 6}})
        empt[static_cast<size_t>(y)][static_cast<size_t>(x)] = 0;
    // The last two boards are the same, so the stage brings no new gems. Its number 2 and the
    // combinations' 7 and 8 return as the suffixes of the end events.
    BVMMatch3CascadeResult result(2, {line, bomb}, boardOf(start), boardOf(empt), boardOf(empt));
    const int64_t t0 = f.now();
    f.announce(BVEM::eModelDoubleResult, result);
    // The turn's end is sent at once and has to wait behind the double result.
    f.announce(BVEM::eModelTurnEnd, 0);
    f.frames(1);
    EXPECT_TRUE(f.listener->first(BVEM::eAnimDoubleResultStart));
    // With the frame before, 0.25 s of the pulse have run. Place (1, 3) holds 301, a special gem,
    // and (2, 3) a plain 3.
    f.frames(24);
    EXPECT_GT(f.cell(1, 3)->node()->transform().localScale().x, 1.4f) << "a special gem pulses";
    EXPECT_NEAR(f.cell(2, 3)->node()->transform().localScale().x, 1.0f, 0.01f) << "a plain one does not";
    ASSERT_TRUE(f.runUntil(BVEM::eAnimTurnEnd, 10000));
    auto combs = f.listener->all(BVEM::eAnimCombStart);
    ASSERT_EQ(combs.size(), 2u);
    // 2.2 s, then the cascade's 200 ms; the line, then the blast after the line's end.
    EXPECT_NEAR(static_cast<double>(combs[0]->ms - t0), 2400.0, 40.0);
    auto lineEnd = f.listener->first(std::string(BVEM::eAnimLineEnd) + "_7");
    ASSERT_TRUE(lineEnd);
    EXPECT_NEAR(static_cast<double>(combs[1]->ms - lineEnd->ms), 0.0, 20.0);
    auto fallEnd = f.listener->first(std::string(BVEM::eAnimCascadeFallEnd) + "_2");
    ASSERT_TRUE(fallEnd);
    EXPECT_LE(fallEnd->ms, f.listener->first(BVEM::eAnimTurnEnd)->ms);
    f.frames(40);
    // The blast emptied rows 4 to 6 of column 4, so the gem from (4, 3) drops three rows to the
    // bottom; its code 904 gives feature 4.
    ASSERT_TRUE(f.cell(4, 6)) << "the lightning the double line passed over slid down and stays";
    EXPECT_EQ(f.cell(4, 6)->feature(), 4);
    // The line takes 6 and the blast 9, which leaves 34. Every column loses at least one gem, so
    // with no refills the whole top row must be empty.
    EXPECT_EQ(liveCells(f), 49u - 6u - 9u) << "no refills";
    for (int32_t x = 0; x < 7; ++x)
        EXPECT_FALSE(f.cell(x, 0)) << "the top row is empty: " << x;
    EXPECT_TRUE(f.cellsAtPlaces());
    EXPECT_EQ(f.host.sounds.front(), "fall");
}

TEST(Match3Field, TheTotalClearHoldsTheQueueFor2800Ms)
{
    FieldClient f("phone-portrait", true);
    f.lay(background(), std::vector<int32_t>{1, 2}, 3);
    MState::swapSet();
    const int64_t t0 = f.now();
    f.announce(BVEM::eModelTotalClear, 2000);
    // Sent straight after the clear, the turn's end plays only once the clear lets go of the
    // queue, so the gap between the two events is the length of the hold.
    f.announce(BVEM::eModelTurnEnd, 0);
    ASSERT_TRUE(f.runUntil(BVEM::eAnimTurnEnd, 5000));
    auto clear = f.listener->first(BVEM::eAnimTotalClear);
    ASSERT_TRUE(clear);
    // The number was sent as an integer and is stored as a floating-point value.
    EXPECT_EQ(*std::dynamic_pointer_cast<BVMatch3Value>(clear->data)->number, 2000.0);
    EXPECT_NEAR(static_cast<double>(f.listener->first(BVEM::eAnimTurnEnd)->ms - clear->ms), 2800.0, 30.0);
    // Two frames at most: the clear starts at once and the wait comes after its event, not before.
    EXPECT_LE(clear->ms - t0, 20);
}

} // namespace
} // namespace BV::Test::Match3Field

namespace BV::Test::Match3Field {
namespace {

TEST(Match3Field, TheChestRisesAboveTheShadeAndKeepsItsAnimationThroughTheBonus)
{
    FieldClient f;
    f.lay(background(7, 7, {{3, 6, 705}}));
    auto chest = f.cell(3, 6);
    ASSERT_EQ(chest->animator()->currentState(), "chest");
    MState::chestSet();
    f.frames(20);
    // No frame runs between the two readings, so the times must be exactly equal; a restart would
    // set the second back.
    const float played = chest->animator()->stateTime();
    chest->normal();
    EXPECT_EQ(chest->animator()->stateTime(), played) << "the chest does not start its animation again";

    f.listener->eventSend(BVEM::eAnimChestTitle);
    EXPECT_TRUE(f.field->m_shadow->node()->activeSelf());
    f.listener->eventSend(BVEM::eAnimChestScore);
    auto shade = f.field->m_shadow->node();
    auto parent = shade->parent();
    // Sibling order decides what is drawn on top, and it can be compared only under one parent,
    // which the next check confirms.
    EXPECT_GT(chest->node()->siblingIndex(), shade->siblingIndex()) << "drawn above the shade";
    EXPECT_EQ(chest->node()->parent(), parent);
    EXPECT_EQ(chest->animator()->currentState(), "chest_open");
    f.frames(90);
    EXPECT_NEAR(chest->node()->transform().localScale().x, 1.4f, 0.05f);
    // Row 6 at the plain field's pitch of 131 lies at −786; a rise of 43 puts the chest at −743.
    EXPECT_NEAR(chest->node()->transform().anchoredPosition().y, -6.0f * 131.0f + 43.0f, 1.0f) << "a third of a cell up";
    f.frames(20);
    // The chest goes by itself, 1.1 s after the score event and before the end event, which only
    // lifts the shade.
    EXPECT_TRUE(chest->isGone());
    f.listener->eventSend(BVEM::eAnimChestEnd);
    EXPECT_FALSE(shade->activeSelf());
}

TEST(Match3Field, ADraggedGemThatGoesEndsTheDrag)
{
    FieldClient f;
    f.lay(background());
    auto gem = f.cell(2, 2)->node()->find("gem")->component<BVVMatch3CellButton>();
    Platform::BVPointerEvent e;
    e.position = {10, 10};
    gem->onBeginDrag(e);
    ASSERT_TRUE(BVVMatch3CellButton::cellDrag());
    // The cell is destroyed, not the button, and the drag must not go on pointing at a gem that
    // has gone.
    f.cell(2, 2)->destroy();
    EXPECT_FALSE(BVVMatch3CellButton::cellDrag());
    // Each client has its own drag.
    f.cell(3, 3)->node()->find("gem")->component<BVVMatch3CellButton>()->onBeginDrag(e);
    {
        // The second client's runtime is current inside this block, so cellDrag() answers for it;
        // when the block ends, the first client's drag at column 3 is found again.
        FieldClient other;
        other.lay(background());
        EXPECT_FALSE(BVVMatch3CellButton::cellDrag());
    }
    ASSERT_TRUE(BVVMatch3CellButton::cellDrag());
    EXPECT_EQ(BVVMatch3CellButton::cellDrag()->posX(), 3);
}

} // namespace
} // namespace BV::Test::Match3Field
