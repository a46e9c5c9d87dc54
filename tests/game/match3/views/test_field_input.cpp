// The player's input on the field: drags that swap or put the gem back, taps that select, and
// requests the round does not take.

#include "tests/game/match3/views/BVMatch3FieldFixture.h"

#include "game/match3/views/BVVMatch3CellButton.h"

#include <cmath>
#include <functional>

namespace BV::Test::Match3Field {
namespace {

using Platform::BVPointerEvent;

std::shared_ptr<BVVMatch3CellButton> buttonOf(FieldClient& f, int32_t x, int32_t y)
{
    auto c = f.cell(x, y);
    auto gem = c ? c->node()->find("gem") : nullptr;
    return gem ? gem->component<BVVMatch3CellButton>() : nullptr;
}

BVPointerEvent at(float x, float y)
{
    BVPointerEvent e;
    e.position = {x, y};
    e.pressPosition = {x, y};
    e.dragging = true;
    return e;
}

Platform::BVVector2 placeOf(FieldClient& f, int32_t x, int32_t y)
{
    return f.cell(x, y)->node()->transform().anchoredPosition();
}

bool atPlace(FieldClient& f, int32_t x, int32_t y)
{
    auto p = placeOf(f, x, y);
    return std::fabs(p.x - 131.0f * static_cast<float>(x)) < 0.5f && std::fabs(p.y + 131.0f * static_cast<float>(y)) < 0.5f;
}

TEST(Match3Field, DragsSwapPastTheirThresholdsAndPutTheGemBackOtherwise)
{
    enum class End { None, EndDrag, Drop };
    struct Case {
        const char* name;
        int32_t x, y;
        float dx, dy; // the pointer's way, screen units (y up)
        End end;
        std::optional<std::pair<int32_t, int32_t>> target; // the swap asked for, if any
        std::vector<Place> cells = {};
        // Where along the way the drag begins: the window begins it once the pointer is past its
        // threshold, the press staying where the gesture started.
        float begun = 0.0f;
    };
    const std::vector<Case> cases{
        {"50 keeps following the pointer", 3, 3, 50, 0, End::None, std::nullopt},
        {"51 asks for the swap at once", 3, 3, 51, 0, End::None, std::pair{4, 3}},
        {"released after 5 goes back", 3, 3, 5, 0, End::EndDrag, std::nullopt},
        {"released after 8 swaps", 3, 3, 8, 0, End::EndDrag, std::pair{4, 3}},
        {"dropped after 10 goes back", 3, 3, 0, -10, End::Drop, std::nullopt},
        {"dropped after 11 swaps", 3, 3, 0, -11, End::Drop, std::pair{3, 4}},
        {"up is the row above", 3, 3, 0, 20, End::EndDrag, std::pair{3, 2}},
        {"a diagonal goes vertical", 3, 3, -20, 20, End::EndDrag, std::pair{3, 2}},
        {"left of the left column goes back", 0, 3, -60, 0, End::None, std::nullopt},
        {"below the bottom row goes back", 3, 6, 0, -60, End::None, std::nullopt},
        {"a frozen gem never moves", 3, 3, 60, 0, End::None, std::nullopt, {{3, 3, 106}}},
        {"towards a frozen gem goes back", 3, 3, 60, 0, End::None, std::nullopt, {{4, 3, 206}}},
        // A small field's cell is less than the threshold and the release's least way together.
        {"a cell's width begun past the threshold swaps", 3, 3, 19, 0, End::EndDrag, std::pair{4, 3}, {}, 12.5f},
        {"begun past the threshold the gem follows from the press", 3, 3, 50, 0, End::None, std::nullopt, {}, 12.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FieldClient f;
        f.lay(background(7, 7, c.cells));
        auto b = buttonOf(f, c.x, c.y);
        ASSERT_TRUE(b);
        auto start = placeOf(f, c.x, c.y);
        const float scale = f.cell(c.x, c.y)->node()->parent()->lossyScale().x;
        auto begin = at(100 + c.begun * (c.dx < 0 ? -1.0f : c.dx > 0 ? 1.0f : 0.0f),
                        100 + c.begun * (c.dy < 0 ? -1.0f : c.dy > 0 ? 1.0f : 0.0f));
        begin.pressPosition = {100, 100};
        b->onPointerDown(at(100, 100));
        b->onBeginDrag(begin);
        b->onDrag(at(100 + c.dx, 100 + c.dy));
        if (c.end == End::EndDrag)
            b->onEndDrag(at(100 + c.dx, 100 + c.dy));
        else if (c.end == End::Drop)
            b->onDrop(at(100 + c.dx, 100 + c.dy));
        auto cell = f.cell(c.x, c.y);
        if (c.target) {
            EXPECT_TRUE(MState::isSwap());
            EXPECT_EQ(cell->posNextX(), c.target->first);
            EXPECT_EQ(cell->posNextY(), c.target->second);
            EXPECT_FALSE(BVVMatch3CellButton::cellDrag()) << "the gesture's later events are ignored";
            // Not a move the engine takes: both gems go there and back, and the round waits again.
            f.frames(40);
            EXPECT_TRUE(MState::isWait());
            EXPECT_TRUE(f.cellsAtPlaces());
        } else {
            EXPECT_TRUE(MState::isWait());
            auto p = placeOf(f, c.x, c.y);
            if (c.end == End::None && c.dx == 50) {
                EXPECT_NEAR(p.x, start.x + 50.0f / scale, 0.5f) << "the gem follows the pointer";
            } else {
                EXPECT_NEAR(p.x, start.x, 0.5f);
                EXPECT_NEAR(p.y, start.y, 0.5f);
            }
        }
    }
}

TEST(Match3Field, ASecondDragPutsTheFirstGemBackAndNothingMovesOutsideWait)
{
    FieldClient f;
    f.lay(background());
    auto a = buttonOf(f, 1, 1);
    auto b = buttonOf(f, 5, 5);
    a->onBeginDrag(at(10, 10));
    a->onDrag(at(30, 10));
    EXPECT_FALSE(atPlace(f, 1, 1));
    b->onBeginDrag(at(200, 200));
    EXPECT_TRUE(atPlace(f, 1, 1)) << "the first gem is back in its place";
    // The first gesture is over: its later events move nothing.
    a->onDrag(at(90, 10));
    EXPECT_TRUE(atPlace(f, 1, 1));
    EXPECT_TRUE(MState::isWait());

    for (auto set : {&MState::swapSet, &MState::nogameSet, &MState::chestSet, &MState::insteadStepsSet}) {
        set();
        auto c = buttonOf(f, 2, 2);
        c->onBeginDrag(at(10, 10));
        c->onDrag(at(90, 10));
        c->onEndDrag(at(90, 10));
        EXPECT_TRUE(atPlace(f, 2, 2));
        f.field->click(2, 2);
        EXPECT_FALSE(f.cell(2, 2)->m_cursor->node()->activeSelf());
        f.field->swapCells(2, 2, 3, 2);
        EXPECT_EQ(MState::state(), set == &MState::swapSet ? MState::Swap
                                   : set == &MState::nogameSet ? MState::Nogame
                                   : set == &MState::chestSet  ? MState::Chest
                                                               : MState::InsteadSteps);
    }
}

TEST(Match3Field, TapsSelectDeselectAndMoveTheSelection)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int32_t, int32_t>> taps;
        std::optional<std::pair<int32_t, int32_t>> selected; // the one cell with the cursor
        bool moved;
        std::vector<Place> cells = {};
        // Where along the way the drag begins: the window begins it once the pointer is past its
        // threshold, the press staying where the gesture started.
        float begun = 0.0f;
    };
    const std::vector<Case> cases{
        {"a tap selects", {{2, 2}}, std::pair{2, 2}, false},
        {"a second tap on it deselects", {{2, 2}, {2, 2}}, std::nullopt, false},
        {"a tap on a far gem moves the selection", {{2, 2}, {5, 4}}, std::pair{5, 4}, false},
        {"a tap on a neighbour plays the move", {{2, 2}, {3, 2}}, std::nullopt, true},
        {"a frozen gem is not selected", {{2, 2}}, std::nullopt, false, {{2, 2, 106}}},
        {"nor taken as the second gem", {{3, 2}, {2, 2}}, std::pair{3, 2}, false, {{2, 2, 106}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FieldClient f;
        f.lay(background(7, 7, c.cells));
        for (auto [x, y] : c.taps)
            ASSERT_TRUE(f.probe.press(f.gemPath(x, y)));
        EXPECT_EQ(MState::isSwap(), c.moved);
        for (int32_t y = 0; y < 7; ++y)
            for (int32_t x = 0; x < 7; ++x) {
                bool want = c.selected && c.selected->first == x && c.selected->second == y;
                EXPECT_EQ(f.cell(x, y)->m_cursor->node()->activeSelf(), want) << x << "," << y;
            }
    }
}

TEST(Match3Field, RequestsOutsideTheBoardAndMovesWithoutMoneyEndBackInWait)
{
    for (auto [fx, fy, sx, sy] : std::initializer_list<std::array<int32_t, 4>>{
             {0, 0, 0, -1}, {6, 0, 7, 0}, {-1, 3, 0, 3}, {3, 6, 3, 7}}) {
        FieldClient f;
        f.lay(background());
        f.field->swapCells(fx, fy, sx, sy);
        EXPECT_TRUE(MState::isWait()) << fx << fy << sx << sy;
        EXPECT_EQ(f.field->nbSwaps(), 0);
    }

    // A swap the engine would take, in the one-step game without the money for the bet.
    FieldClient f;
    f.ctl.oneStep = true;
    f.ctl.moneyLess = true;
    f.lay(background(7, 7, {{0, 0, 4}, {1, 0, 4}, {2, 1, 4}}));
    const auto before = f.model.board().toString();
    const int64_t asked = f.now();
    f.field->swapCells(2, 0, 2, 1);
    EXPECT_TRUE(MState::isSwap());
    ASSERT_TRUE(f.runUntil(BVEM::eMoneyLessBet, 1000));
    // There and back: twice the swap's 0.14 s.
    EXPECT_NEAR(static_cast<double>(f.listener->first(BVEM::eMoneyLessBet)->ms - asked), 280.0, 30.0);
    EXPECT_TRUE(MState::isWait());
    EXPECT_EQ(f.model.board().toString(), before);
    EXPECT_EQ(f.screenBoard(), before);
    EXPECT_TRUE(f.cellsAtPlaces());
    EXPECT_EQ(f.host.sounds, (std::vector<std::string>{"unswap"}));
    EXPECT_FALSE(f.listener->first(BVEM::eModelSwap));
}

TEST(Match3Field, BoostersChangeTheTappedGemOrRemoveItWithoutASwap)
{
    struct Case {
        int32_t booster;
        int32_t feature; // the tapped gem's after the tap; -1: removed by a move
    };
    for (auto c : {Case{1, -1}, Case{2, 1}, Case{3, 3}, Case{4, 4}}) {
        SCOPED_TRACE("booster " + std::to_string(c.booster));
        FieldClient f;
        f.lay(background(7, 7, {{0, 6, 705}}));
        f.model.boosterCountSet(c.booster, 1);
        f.host.booster = c.booster;
        f.field->click(0, 6);
        EXPECT_TRUE(f.host.used.empty()) << "a chest takes no booster";
        f.field->click(3, 3);
        EXPECT_EQ(f.host.used, std::vector<int32_t>{c.booster});
        if (c.feature < 0) {
            ASSERT_TRUE(f.runUntil(BVEM::eAnimTurnEnd, 5000));
            EXPECT_FALSE(f.listener->first(BVEM::eSwapEnd)) << "no swap step";
            EXPECT_EQ(f.screenBoard(), f.model.board().toString());
        } else {
            EXPECT_EQ(f.cell(3, 3)->feature(), c.feature);
            EXPECT_EQ(static_cast<int32_t>(f.model.get(3, 3).feature()), c.feature);
            EXPECT_TRUE(MState::isWait());
        }
    }

    // The cell-delete booster with none left: the engine takes no move, the round still waits.
    FieldClient f;
    f.lay(background());
    f.host.booster = 1;
    f.field->click(3, 3);
    EXPECT_TRUE(MState::isWait());
    EXPECT_FALSE(f.listener->first(BVEM::eModelSwap));
}

} // namespace
} // namespace BV::Test::Match3Field
