// The domino table's snake on its grid: the first bone, bones beside a double, turns at the
// edge, doubles across their arm, ghosts, re-centring of long chains, 113 entries, and the
// placement test's answers.
#include "tests/game/cards/hands/BVHandsFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace BV::Test {
namespace {

using Bone::BVVBoneField;

struct SnakeTest : BVHandsFixture {
    // Bones 50 x 100 in a 1000 x 600 field: 40 columns, 24 rows; origin (-475, 250).
    std::shared_ptr<BVVBoneField> snake(const std::vector<std::string>& bones, BVVector2 size = {1000, 600},
                                        BVVector2 bone = {50, 100})
    {
        rect("Field", {0, 0}, size, bone);
        auto model = Bone::BVMBoneField::field();
        for (auto& b : bones)
            model->pieceAdd(b.empty() ? Bone::BVMBone::gap() : Bone::BVMBone::bone(b));
        auto f = BVVBoneField::field(model, tableNode, "Field");
        settle();
        return f;
    }
    static float angle(const std::shared_ptr<Bone::BVVBone>& v)
    {
        return std::fmod(v->node()->transform().rotation() + 360.0f, 360.0f);
    }
};

TEST_F(SnakeTest, TheFirstBoneStandsInTheMiddle)
{
    struct Case {
        const char* bone;
        float angle;
    };
    // A double stands with its top-left cell at (19, 10); any other lies from (18, 11); both
    // come to the field's centre with this template.
    for (auto c : {Case{"66", 0}, Case{"36", 90}}) {
        auto f = snake({c.bone});
        auto v = f->livePieces().at(0);
        EXPECT_EQ(v->x(), 0.0f) << c.bone;
        EXPECT_EQ(v->y(), 0.0f) << c.bone;
        EXPECT_EQ(angle(v), c.angle) << c.bone;
        f->cleanImmediate();
        tableNode->find("Field")->destroy();
        settle();
    }
}

TEST_F(SnakeTest, BonesBesideADoubleLieOnItsMiddleRowsAndDoublesCrossTheirArm)
{
    // Entry 3 is arm 2 (right), entry 1 arm 0 (left); entry 5 is arm 0's second bone.
    auto f = snake({"66", "62", "", "63", "", "22"});
    auto v = f->livePieces();
    ASSERT_EQ(v.size(), 4u);
    // Right of the double: cells 21..24, the point of (22, 10).
    EXPECT_EQ(v[2]->x(), 75.0f);
    EXPECT_EQ(v[2]->y(), 0.0f);
    EXPECT_EQ(angle(v[2]), 90.0f);
    // Left of it: cells 15..18, the point of (16, 10), angle -90.
    EXPECT_EQ(v[1]->x(), -75.0f);
    EXPECT_EQ(v[1]->y(), 0.0f);
    EXPECT_EQ(angle(v[1]), 270.0f);
    // The double 2-2 stands across the left arm: columns 13..14 from row 10, upright.
    EXPECT_EQ(v[3]->x(), -150.0f);
    EXPECT_EQ(v[3]->y(), 0.0f);
    EXPECT_EQ(angle(v[3]), 0.0f);
}

TEST_F(SnakeTest, AnArmAtTheEdgeTurnsClockwise)
{
    // A narrow field: 16 columns. Arm 2 goes right from the first bone and must turn down.
    std::vector<std::string> bones{"12"};
    const char* right[] = {"23", "34", "45", "56"};
    for (const char* b : right) {
        bones.insert(bones.end(), {"", "", b, ""});
    }
    auto f = snake(bones, {400, 600});
    auto v = f->livePieces();
    ASSERT_EQ(v.size(), 5u);
    // The first bone lies at (6, 11): arm 2 starts at column 8; one bone fits (columns 8..11),
    // then the arm turns down beside it.
    EXPECT_EQ(angle(v[1]), 90.0f);
    EXPECT_EQ(angle(v[2]), 0.0f);
    EXPECT_LT(v[2]->y(), v[1]->y());
    EXPECT_EQ(angle(v[3]), 0.0f);
    EXPECT_LT(v[3]->y(), v[2]->y());
}

TEST_F(SnakeTest, AGhostMovesAtOnceFlippedWhenItsHalvesDoNotMatch)
{
    rect("Field", {0, 0}, {1000, 600}, {50, 100});
    auto model = Bone::BVMBoneField::field();
    model->pieceAdd(Bone::BVMBone::bone("36"));
    model->pieceAdd(Bone::BVMBone::gap());
    model->pieceAdd(Bone::BVMBone::gap());
    auto ghost = Bone::BVMBone::bone("25");
    model->pieceAdd(ghost);
    auto f = BVVBoneField::field(model, tableNode, "Field");
    settle();
    auto views = f->livePieces();
    ASSERT_EQ(views.size(), 2u);
    views[1]->setTemplated(true);
    views[1]->moveTo(400, 400);
    f->placeBones({views[0], nullptr, nullptr, views[1]});
    // Laid at once (no frame ran) and turned half round: 2 is not 6.
    EXPECT_EQ(views[1]->x(), 100.0f);
    EXPECT_EQ(angle(views[1]), 270.0f);
    EXPECT_EQ(f->m_availBones.size(), 1u);
}

TEST_F(SnakeTest, LongChainsStartOffCentreAndAllOf113EntriesAreLaid)
{
    // Two arms of 28 bones each (entries of arms 1 and 3 empty): 1 + 4 x 28 = 113 entries.
    std::vector<std::string> bones{"01"};
    for (int32_t row = 0; row < 28; ++row)
        bones.insert(bones.end(), {std::to_string(row % 6 + 1) + std::to_string((row + 2) % 7), "",
                                   std::to_string((row + 3) % 7) + std::to_string(row % 6), ""});
    ASSERT_EQ(bones.size(), 113u);
    auto f = snake(bones, {1750, 1000}, {50, 100});
    auto v = f->livePieces();
    ASSERT_EQ(v.size(), 57u);
    // Entry n-4 = 109 (arm 0) and entry 10 (arm 1, empty): rule 1 fails; n-3 = 110 is empty;
    // n-2 = 111 (arm 2) and 12 (arm 3, empty) fail; n-1 = 112 empty: no re-centring here.
    auto first = v[0];
    EXPECT_EQ(first->x(), static_cast<float>((-1750) / 2 + 25 + ((70 / 2 - 2) * 50) / 2 + 25));
    // Every bone inside the field, none on another's centre.
    std::set<std::pair<int, int>> centres;
    for (auto& b : v) {
        EXPECT_LE(std::fabs(b->x()), 875.0f);
        EXPECT_LE(std::fabs(b->y()), 500.0f);
        EXPECT_TRUE(centres.insert({static_cast<int>(b->x()), static_cast<int>(b->y())}).second)
            << b->x() << "," << b->y();
    }
}

TEST_F(SnakeTest, FiftyThreeEntriesWithTheSecondRuleReCentreThreeCellsLeftAndDown)
{
    // Entries n-3 = 50 (arm 1) and 15 (arm 2) present: the start moves 3 columns left and
    // 3 rows down; 52 entries never re-centre.
    for (size_t n : {53u, 52u}) {
        std::vector<std::string> bones(n);
        bones[0] = "55";
        bones[15] = "53";
        bones[n - 3] = "54";
        auto f = snake(bones, {1000, 600});
        auto v = f->livePieces().at(0);
        // A double at (19, 10) stands at (0, 0); moved: (16, 13).
        const float x = n >= 53 ? -75.0f : 0.0f, y = n >= 53 ? -75.0f : 0.0f;
        EXPECT_EQ(v->x(), x) << n;
        EXPECT_EQ(v->y(), y) << n;
        f->cleanImmediate();
        tableNode->find("Field")->destroy();
        settle();
    }
}

TEST_F(SnakeTest, ThePlacementTestAnswersAsAValueAndCountsCellsOutsideAsTaken)
{
    BVVBoneField::Grid grid;
    struct Case {
        int32_t dir;
        bool isDouble;
        int32_t x, y;
        bool turn;
        bool ok;
        int32_t curX, curY;
    };
    for (auto c : std::initializer_list<Case>{
             {BVVBoneField::DIR_LEFT, false, 20, 10, false, true, -2, -2},
             {BVVBoneField::DIR_LEFT, false, 4, 10, false, false, -2, -2},  // x - 5 < 0
             {BVVBoneField::DIR_RIGHT, false, 63, 10, false, true, -2, -2}, // x + 7 = 70
             {BVVBoneField::DIR_RIGHT, false, 64, 10, false, false, -2, -2},
             {BVVBoneField::DIR_UP, true, 20, 4, false, true, -2, -2},      // y - 4 >= 0
             {BVVBoneField::DIR_UP, false, 20, 10, true, true, 22, 12},     // an L-turn
             {BVVBoneField::DIR_DOWN, false, 20, 10, true, true, 22, 8},
             {BVVBoneField::DIR_LEFT, false, 20, 10, true, true, 22, 12},
         }) {
        auto m = BVVBoneField::canMove(c.dir, c.isDouble, grid, 70, 70, c.x, c.y, c.turn);
        EXPECT_EQ(m.ok, c.ok) << c.dir << " at " << c.x << "," << c.y;
        EXPECT_EQ(m.curX, c.curX) << c.dir;
        EXPECT_EQ(m.curY, c.curY) << c.dir;
    }
    // Outside the grid is taken: a test reaching column 70 or -1 fails instead of reading past it.
    EXPECT_TRUE(grid.occupied(70, 5));
    EXPECT_TRUE(grid.occupied(-1, 5));
    EXPECT_TRUE(grid.occupied(5, 70));
    grid.mark(70, 5);
    grid.mark(-3, -3);
    EXPECT_FALSE(grid.occupied(69, 5));
    // A field wider than 70 columns lays on a grid of 70: 4000 wide with 50-wide bones would
    // be 160 columns; the first bone stands at column 70 / 2 - 1.
    auto f = snake({"44"}, {4000, 600});
    EXPECT_EQ(f->livePieces().at(0)->x(), static_cast<float>((-4000) / 2 + 25 + (34 * 50) / 2));
}

} // namespace
} // namespace BV::Test
