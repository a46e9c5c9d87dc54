// The line of play as pure arithmetic (wire texts, ends and slots, turning, reconnect arms, offer
// lists) and as the model lays it: rows of four, arms filled before a new row opens, the cross
// rebuild, the first double of "domino_osel". No network here: the model stands alone.
#include "tests/support/BVTestRuntime.h"

#include "game/framework/BVGameCentralizedBase.h"
#include "game/framework/BVMGame.h"
#include "game/framework/BVMGameContext.h"
#include "game/framework/BVMGamePlace.h"
#include "game/framework/IBVVGame.h"
#include "game/framework/IBVVGamePlace.h"
#include "game/cards/BVMBoneField.h"
#include "games/domino/BVDominoLine.h"
#include "games/domino/BVMDomino.h"
#include "games/domino/BVMDominoConvention.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace BV::Test::Domino {
namespace {

using namespace BV::Game::Domino;
namespace Bone = BV::Game::Cards::Bone;

TEST(DominoLine, BoneTextsAreTwoPipDigitsBothWays)
{
    struct Case {
        const char* text;
        std::optional<int32_t> id;
    };
    const Case cases[] = {
        {"05", 16}, {"34", 45}, {"00", 11}, {"66", 77}, {"60", 71},
        // One character is no bone text here, nor a digit past six, nor anything else.
        {"0", std::nullopt}, {"5", std::nullopt}, {"07", std::nullopt}, {"70", std::nullopt},
        {"345", std::nullopt}, {"", std::nullopt}, {"a1", std::nullopt}, {"-1", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Line::boneId(c.text), c.id) << c.text;
        if (c.id) {
            EXPECT_EQ(Line::boneText(*c.id), c.text);
        }
    }
}

TEST(DominoLine, EndsSlotsIndexesAndTurning)
{
    // End k lies on slot 1, 3, 2, 4 and back.
    const int32_t slots[] = {1, 3, 2, 4};
    for (int32_t k = 1; k <= 4; ++k) {
        EXPECT_EQ(Line::slotOfEnd(k), slots[k - 1]);
        EXPECT_EQ(Line::endOfSlot(Line::slotOfEnd(k)), k);
    }
    struct Index {
        int32_t row, slot, index;
    };
    for (const auto& c : std::vector<Index>{{1, 1, 1}, {1, 4, 4}, {2, 1, 5}, {2, 3, 7}, {3, 4, 12}}) {
        EXPECT_EQ(Line::indexOf(c.row, c.slot), c.index);
        EXPECT_EQ(Line::rowOfIndex(c.index), c.row);
        EXPECT_EQ(Line::slotOfIndex(c.index), c.slot);
    }
    // Turning swaps the halves: (id % 10) * 10 + id / 10.
    EXPECT_EQ(Line::turned(*Line::boneId("34")), *Line::boneId("43"));
    EXPECT_EQ(Line::turned(*Line::boneId("05")), *Line::boneId("50"));
    EXPECT_EQ(Line::turned(*Line::boneId("22")), *Line::boneId("22"));
    EXPECT_TRUE(Line::isDouble(*Line::boneId("00")));
    EXPECT_FALSE(Line::isDouble(*Line::boneId("01")));
}

TEST(DominoLine, PipSumCountsRealBonesOnly)
{
    EXPECT_EQ(Line::pipSum({*Line::boneId("34"), *Line::boneId("05"), *Line::boneId("66")}), 3 + 4 + 5 + 12);
    EXPECT_EQ(Line::pipSum({*Line::boneId("00")}), 0);
    // Face-down bones and placeholders weigh nothing.
    EXPECT_EQ(Line::pipSum({0, 1, *Line::boneId("12")}), 3);
    EXPECT_EQ(Line::pipSum({}), 0);
}

TEST(DominoLine, ReconnectArmsPairTheItemsAfterTheFirst)
{
    struct Case {
        const char* die;
        std::optional<std::vector<std::string>> bones;
    };
    const Case cases[] = {
        {"x,3,5,5,1", std::vector<std::string>{"35", "51"}},
        {"9", std::vector<std::string>{}},
        {"", std::vector<std::string>{}},
        {"0,6,6", std::vector<std::string>{"66"}},
        // An even count, an item that is no pip, or two digits in one item: no arm.
        {"x,3,5,5", std::nullopt},
        {"x,3,7", std::nullopt},
        {"x,34,5", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto arm = Line::armOf(c.die);
        ASSERT_EQ(arm.has_value(), c.bones.has_value()) << c.die;
        if (!arm)
            continue;
        std::vector<std::string> got;
        for (int32_t id : *arm)
            got.push_back(Line::boneText(id));
        EXPECT_EQ(got, *c.bones) << c.die;
    }
}

TEST(DominoLine, OfferListsAreReadAfterTheLastSemicolon)
{
    using V = std::vector<std::string>;
    EXPECT_EQ(Line::offerList("..;34,35"), (V{"34", "35"}));
    EXPECT_EQ(Line::offerList("1;2;05"), (V{"05"}));
    EXPECT_EQ(Line::offerList("34"), (V{"34"}));
    EXPECT_EQ(Line::offerList("34;"), V{});
    EXPECT_EQ(Line::offerList(""), V{});
}

TEST(DominoLine, CrossIsReadInBothForms)
{
    struct Case {
        const char* text;
        std::optional<int32_t> pips;
    };
    for (const auto& c : std::vector<Case>{{"0", 0}, {"00", 0}, {"33", 33}, {"5", 5}, {"05", 5}, {"7", std::nullopt},
                                           {"007", std::nullopt}, {"", std::nullopt}, {"x", std::nullopt}})
        EXPECT_EQ(Line::crossPips(c.text), c.pips) << c.text;
}

// ---- The model lays bones

// A model for a table's game with a hand to lay from.
struct Laying {
    std::shared_ptr<BVMDomino> model = std::make_shared<BVMDomino>();
    std::shared_ptr<Bone::BVMBoneHand> hand = Bone::BVMBoneHand::hand();

    void make(const char* handle)
    {
        model->m_convention = std::make_shared<Convention::BVMDominoConvention>(handle);
        EXPECT_TRUE(model->create());
    }
    // Lays a bone from the hand at a wire end.
    void lay(const char* text, int32_t end, bool cross = false, bool lck = false)
    {
        auto b = Bone::BVMBone::bone(text);
        b->move(nullptr, hand);
        model->turnWithBone(b, Line::slotOfEnd(end), cross, lck);
    }
    // The line as wire texts, "_" for a placeholder.
    std::string line() const
    {
        std::string s;
        for (const auto& b : model->m_field->bones())
            s += (s.empty() ? "" : ",") + (b->isGap() ? std::string("_") : Line::boneText(b->id()));
        return s;
    }
};

struct RuntimeHolder {
    BVTestRuntime rt;
};

// The runtime is built before the model and outlives it.
struct LineModel : ::testing::Test, RuntimeHolder, Laying {};

TEST_F(LineModel, ArmsGrowOutwardWithTheFirstHalfTowardTheCentre)
{
    make("domino_classical");
    struct Step {
        const char* bone;
        int32_t end;
        const char* line;
    };
    const Step steps[] = {
        {"34", 1, "34"},
        // The centre shows 4 to end 2: 4-5 lies as it is.
        {"45", 2, "34,_,_,45,_"},
        // The centre shows 3 to end 1: 1-3 is turned.
        {"13", 1, "34,31,_,45,_"},
        // End 2's slot of the last row is taken: a new row.
        {"56", 2, "34,31,_,45,_,_,_,56,_"},
        // End 1's slot of row 2 is a placeholder: filled, no row 3.
        {"11", 1, "34,31,_,45,_,11,_,56,_"},
        {"16", 1, "34,31,_,45,_,11,_,56,_,16,_,_,_"},
    };
    for (const auto& s : steps) {
        lay(s.bone, s.end);
        EXPECT_EQ(line(), s.line) << s.bone;
    }
    EXPECT_FALSE(model->m_cross);
    EXPECT_EQ(model->armLength(1), 3);
    EXPECT_EQ(model->armLength(3), 2);
    EXPECT_EQ(model->armLength(2), 0);
}

TEST_F(LineModel, TheFirstDoubleIsACrossOnlyAtOsel)
{
    struct Case {
        const char* handle;
        bool cross;
    };
    for (const auto& c : std::vector<Case>{{"domino_classical", false}, {"domino_kozel", false}, {"domino_osel", true}}) {
        Laying m;
        m.make(c.handle);
        m.lay("66", 1);
        EXPECT_EQ(m.model->m_cross, c.cross) << c.handle;
        EXPECT_EQ(m.model->m_field->boneAt(0)->m_cross, c.cross) << c.handle;
    }
    // At osel the four ends take four arms, each facing the double's six.
    make("domino_osel");
    lay("66", 1);
    lay("65", 3);
    lay("46", 4);
    lay("62", 1);
    lay("36", 2);
    EXPECT_EQ(line(), "66,62,65,63,64");
}

TEST_F(LineModel, ACrossRebuildsTheLineAsOneArmOfTheDouble)
{
    struct Case {
        const char* doubleBone;
        int32_t end;
        const char* line;
    };
    const Case cases[] = {
        // Laid on end 1 (slot 1): the old line goes to slot 3, arm 1 turned, centre and arm 2 as they lay.
        {"11", 1, "11,_,_,13,_,_,_,34,_,_,_,45,_"},
        // Laid on end 2 (slot 3): the old line goes to slot 1, arm 2 and the centre turned.
        {"55", 2, "55,54,_,_,_,43,_,_,_,31,_,_,_"},
    };
    for (const auto& c : cases) {
        Laying m;
        m.make("domino_osel");
        m.lay("34", 1);
        m.lay("45", 2);
        m.lay("13", 1);
        m.lay(c.doubleBone, c.end, true);
        EXPECT_EQ(m.line(), c.line) << c.doubleBone;
        EXPECT_TRUE(m.model->m_cross);
        EXPECT_TRUE(m.model->m_field->boneAt(0)->m_cross);
        // Every arm bone shows its first half to the bone nearer the centre.
        int32_t toward = m.model->m_field->boneAt(0)->value2();
        for (int32_t i = 1; i < m.model->m_field->boneCount(); ++i) {
            const auto b = m.model->m_field->boneAt(i);
            if (b->isGap())
                continue;
            EXPECT_EQ(b->value1(), toward) << c.doubleBone << " at " << i;
            toward = b->value2();
        }
    }
}

TEST_F(LineModel, ALockedBoneMarksItsArm)
{
    make("domino_osel");
    lay("66", 1);
    lay("63", 3, false, true);
    EXPECT_TRUE(model->m_field->boneAt(2)->m_lock);
    EXPECT_FALSE(model->m_field->boneAt(0)->m_lock);
}

TEST_F(LineModel, DropTargetsOnlyForABoneThatFitsTwoOpenEnds)
{
    struct Case {
        const char* handle;
        std::vector<std::pair<const char*, int32_t>> line;
        bool lockLast;
        const char* bone;
        std::vector<int32_t> slots;
    };
    const Case cases[] = {
        // Ends 3 and 5: the bone 3-5 gets a target on each.
        {"domino_classical", {{"13", 1}, {"15", 1}}, false, "35", {1, 3}},
        // Ends 3 and 3: none, the tap decides.
        {"domino_classical", {{"13", 1}, {"13", 2}}, false, "35", {}},
        // A double never gets targets; one bone on the line neither.
        {"domino_classical", {{"13", 1}, {"15", 1}}, false, "33", {}},
        {"domino_classical", {{"35", 1}}, false, "35", {}},
        // A locked end is closed.
        {"domino_osel", {{"13", 1}, {"15", 1}}, true, "35", {}},
        // Four arms round an osel cross: every end showing either half.
        {"domino_osel", {{"55", 1}, {"53", 3}}, false, "35", {1, 2, 3, 4}},
    };
    for (const auto& c : cases) {
        Laying m;
        m.make(c.handle);
        for (size_t i = 0; i < c.line.size(); ++i)
            m.lay(c.line[i].first, c.line[i].second, false, c.lockLast && i + 1 == c.line.size());
        auto b = Bone::BVMBone::bone(c.bone);
        EXPECT_EQ(m.model->dropSlots(b), c.slots) << c.handle << " " << c.bone;
    }
}

} // namespace
} // namespace BV::Test::Domino
