// The bone views: halves from the sprite storage, the lock, frozen pictures, ghosts, the
// stock's looks and the seven property families.
#include "BVCardViewsFixture.h"

#include "game/cards/BVMBone.h"
#include "game/cards/BVMBoneDeck.h"
#include "game/cards/BVMBoneSet.h"

#include <gtest/gtest.h>

namespace BV::Test {
namespace {

using Bones = BVCardViewsFixture;

// The wire text holds the two pip counts, upper half first: "36" is three above six. Model and
// view are linked in both directions, as for cards.
std::shared_ptr<Bone::BVVBone> boneView(BVCardViewsFixture& f, const char* wire)
{
    auto model = Bone::BVMBone::bone(wire);
    auto v = Bone::BVVBone::bone(Bone::BVVBoneSpriteStorage::current()->templateOf("bone"), f.table, model);
    model->setView(v);
    return v;
}

std::string half(const std::shared_ptr<Bone::BVVBone>& v, const char* part)
{
    auto img = Game::Cards::partImage(v->node(), part);
    return img ? img->spriteName() : std::string();
}

bool boneShown(const std::shared_ptr<Bone::BVVBone>& v, const char* part)
{
    return Game::Cards::partShown(v->node(), part);
}

// The upper half is named by the first digit with a zero after it, the lower by the second with a
// zero before it: "36" gives domino_3_0 and domino_0_6. For "00" both halves share one picture.
TEST_F(Bones, HalvesAreNamedByTheirPips)
{
    struct Case {
        const char* wire;
        const char* up;
        const char* down;
    };
    for (const Case& c : std::initializer_list<Case>{
             {"36", "domino_3_0", "domino_0_6"}, {"00", "domino_0_0", "domino_0_0"}, {"66", "domino_6_0", "domino_0_6"}}) {
        auto v = boneView(*this, c.wire);
        // Disclosed means face down in these views: false turns the halves up and hides Art, the
        // back. The other tests rely on the same sense.
        v->setDisclosed(false);
        EXPECT_EQ(half(v, "BoneUp"), c.up) << c.wire;
        EXPECT_EQ(half(v, "BoneDown"), c.down) << c.wire;
        EXPECT_TRUE(boneShown(v, "BoneUp") && !boneShown(v, "Art")) << c.wire;
        EXPECT_FALSE(Game::Cards::partImage(v->node(), "BoneUp")->sprite()->missing) << c.wire;
    }
}

TEST_F(Bones, ALockedBoneKeepsItsLockWhenTurnedDown)
{
    auto v = boneView(*this, "25");
    // The flag is written straight into the model; the mark is read after setDisclosed has redrawn
    // the bone. The lock must then show on both sides, over the halves and over the back.
    v->model()->m_lock = true;
    v->setDisclosed(false);
    EXPECT_TRUE(boneShown(v, "Lock"));
    v->setDisclosed(true);
    EXPECT_TRUE(boneShown(v, "Art"));
    EXPECT_FALSE(boneShown(v, "BoneUp"));
    EXPECT_TRUE(boneShown(v, "Lock"));
}

TEST_F(Bones, AFrozenBoneKeepsItsPicture)
{
    auto v = boneView(*this, "14");
    // Freezing holds the picture but not the state: after the next call disclosed() is false while
    // the back still shows, so the two may differ on a frozen bone.
    v->freezed = true;
    v->setDisclosed(false);
    EXPECT_FALSE(v->disclosed());
    EXPECT_TRUE(boneShown(v, "Art"));
}

TEST_F(Bones, ATemplatedBoneIsTheWhiteGhostAndStaysOne)
{
    auto v = boneView(*this, "14");
    v->setTemplated(true);
    EXPECT_TRUE(boneShown(v, "PlaceWhite"));
    EXPECT_FALSE(boneShown(v, "MainView") || boneShown(v, "BoneUp") || boneShown(v, "Art"));
    // Turning the flag off does not bring the bone back: once a ghost, the view stays one.
    v->setTemplated(false);
    EXPECT_TRUE(boneShown(v, "PlaceWhite"));
    // Without a template the factory returns null instead of an empty view.
    EXPECT_FALSE(Bone::BVVBone::bone(nullptr, table));
}

TEST_F(Bones, TheStockLookFollowsTheBonesLeft)
{
    auto model = Bone::BVMBoneDeck::deck();
    auto view = Bone::BVVBoneDeck::deck(model, table, "Deck");
    ASSERT_TRUE(view);
    struct Case {
        int32_t n;
        const char* state;
    };
    // The counts sit on both sides of the thresholds: 11 and more is the full look, 10 down to 6
    // is widow5, 5 and 4 share widow4, and from 3 down each count has its own look until the stock
    // is empty.
    for (const Case& c : std::initializer_list<Case>{{28, "widow"}, {11, "widow"}, {10, "widow5"}, {6, "widow5"},
                                                      {5, "widow4"}, {4, "widow4"}, {3, "widow3"}, {2, "widow2"},
                                                      {1, "widow1"}, {0, "empty"}}) {
        std::vector<std::shared_ptr<Bone::BVMBone>> bones;
        // The look depends on how many bones there are, so the same wire serves for all of them.
        for (int32_t i = 0; i < c.n; ++i)
            bones.push_back(Bone::BVMBone::bone("0"));
        model->fillFromArray(bones);
        EXPECT_EQ(view->state(), c.state) << c.n;
        // One model and view go through all the counts, so a picture left on from the round before
        // would make this two. An empty stock must show none of the six.
        int pictures = 0;
        for (const char* p : {"Widow", "Widow1", "Widow2", "Widow3", "Widow4", "Widow5"})
            pictures += Game::Cards::partShown(view->node(), p) ? 1 : 0;
        EXPECT_EQ(pictures, c.n == 0 ? 0 : 1) << c.n;
    }
}

TEST_F(Bones, ADrawnBoneGetsAFaceDownViewAtTheStock)
{
    auto model = Bone::BVMBoneDeck::deck();
    auto view = Bone::BVVBoneDeck::deck(model, table, "Deck");
    model->fillFromArray({Bone::BVMBone::bone("12"), Bone::BVMBone::bone("34")});
    // Taken by reference: after the move it holds the number the scheduled event was given, so the
    // event's name can be rebuilt from it.
    auto& ctr = Game::Cards::BVVPieceCounters<Bone::BVVBoneViewKind>::current().deck;
    auto bone = model->bones().back();
    // A second stock without a view serves as the target, so the new bone view can come only from
    // the drawing stock.
    std::shared_ptr<Bone::BVMBoneCollection> elsewhere = Bone::BVMBoneDeck::deck();
    bone->move(model, elsewhere, 0.2f);
    // The view exists as soon as move returns, although the draw has a delay of 0.2 s; the delay
    // holds back the stock's look alone.
    ASSERT_TRUE(bone->view());
    EXPECT_TRUE(bone->view()->disclosed());
    EXPECT_TRUE(view->eventIsSchedule("drawBoneDeck_" + std::to_string(ctr)));
    // The look follows when the delay has passed, as the bone leaves.
    EXPECT_EQ(view->state(), "widow2");
    // 200 ms is the whole 0.2 s delay, so the event runs in this frame and the look drops from two
    // bones to one.
    frames(1, 200);
    EXPECT_EQ(view->state(), "widow1");
}

// A bone collection view that lists what it is given.
class Row : public Bone::BVVBoneCollection {
public:
    // Keeps the views in call order and ignores the position. A view of another type would be
    // stored as null by the cast, so tests must pass real BVVBone views.
    void placeBone(const std::shared_ptr<Bone::IBVVBone>& b, int32_t) override
    {
        m_pieces.push_back(std::dynamic_pointer_cast<Bone::BVVBone>(b));
    }
};

TEST_F(Bones, AGreenHighlightWithModifySplitsTheHand)
{
    auto n = table->addChild("row");
    auto row = n->addComponent<Row>();
    row->setOwner(table);
    std::vector<std::shared_ptr<Bone::BVVBone>> bones;
    for (const char* w : {"01", "02", "03", "04", "05", "06", "11"}) {
        auto v = boneView(*this, w);
        // Blue is lit on all seven first, so the later green has something to displace on the
        // chosen bones.
        v->setHighlightedBlue(true);
        row->placeBone(v, -1);
        bones.push_back(v);
    }
    auto set = Bone::BVMBoneSet::set();
    set->boneAdd(bones[2]->model());
    set->boneAdd(bones[5]->model());
    // The last argument is modify: the two bones in the set get green, and the other five get the
    // opposite value, not merely no change.
    row->bonesPropertyHighlightedGreen(set, true, true);
    for (size_t i = 0; i < bones.size(); ++i) {
        const bool chosen = i == 2 || i == 5;
        EXPECT_EQ(bones[i]->highlightedGreen(), chosen) << i;
        EXPECT_EQ(boneShown(bones[i], "ShineGreen"), chosen) << i;
        if (chosen) {
            EXPECT_FALSE(boneShown(bones[i], "ShineBlue")) << i;
        }
    }
    // A delayed blue glow of the whole view comes at the next bus update.
    row->bonesPropertyHighlightedBlue(false, 0.0f);
    // A reference again, read after the call above, so it holds the number that call took. A zero
    // delay still schedules an event instead of changing the bones inside the call.
    auto& ctr = Game::Cards::BVVPieceCounters<Bone::BVVBoneViewKind>::current().collection;
    EXPECT_TRUE(row->eventIsSchedule("vcollectionHighlightedBlue_" + std::to_string(ctr)));
    frames(1, 1);
    for (auto& v : bones)
        EXPECT_FALSE(v->highlightedBlue());
    // The row lets go of its pieces and each view loses its model. The local list still owns the
    // views, which is why they can be asked afterwards.
    row->cleanImmediate();
    EXPECT_TRUE(row->bones().empty());
    for (auto& v : bones)
        EXPECT_FALSE(v->model());
}

} // namespace
} // namespace BV::Test
