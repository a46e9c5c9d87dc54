// The domino table view in a scene: the stock and line views over the model, the stock panel
// at a table of four, the drop targets of a dragged bone, swipes, and the own seat's coloured
// buttons following the lock of "domino_osel".
#include "tests/games/domino/views/BVDominoViewsFixture.h"

#include "games/domino/views/BVVDomino.h"
#include "game/cards/hands/BVVBoneField.h"
#include "game/cards/hands/BVVBoneHand.h"
#include "game/cards/views/BVVBoneDeck.h"
#include "games/domino/BVDominoLine.h"
#include "games/domino/BVMDomino.h"
#include "games/domino/BVMDominoConvention.h"
#include "games/domino/BVVDominoLocks.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace BV::Test {
namespace {

using namespace Game::Domino;
namespace Bone = Game::Cards::Bone;

TEST_F(DominoViews, EnteringBuildsTheStockAndTheLineOverTheModel)
{
    make("domino_classical", 2);
    enterAs(Game::BVAGame::playerType, 1);
    ASSERT_TRUE(table->m_stock);
    ASSERT_TRUE(table->m_field);
    EXPECT_EQ(dom->m_field->view(), std::static_pointer_cast<Bone::IBVVBoneCollection>(
                                        std::static_pointer_cast<Bone::BVVBoneCollection>(table->m_field)));
    // Two seats keep the stock panel.
    EXPECT_TRUE(panelShown());
    view->leaveAsPlayer();
    EXPECT_FALSE(table->m_field);
    EXPECT_FALSE(dom->m_field->view());
}

// At a table of four: the panel is shown at the round's begin and, 2 s later, hidden when the
// stock is empty.
void panelAfterTheDeal(DominoViews& f, int32_t stock, bool shownAfter)
{
    f.make("domino_kozel", 4);
    f.enterAs(Game::BVAGame::playerType, 1);
    EXPECT_FALSE(f.panelShown());
    f.dom->m_stock->fill(stock);
    f.view->roundBegin(true);
    EXPECT_TRUE(f.panelShown());
    f.run(1800);
    EXPECT_TRUE(f.panelShown());
    f.run(400);
    EXPECT_EQ(f.panelShown(), shownAfter);
}

TEST_F(DominoViews, AtFourSeatsAnEmptyStockHidesThePanelTwoSecondsAfterTheDeal)
{
    panelAfterTheDeal(*this, 0, false);
}

TEST_F(DominoViews, AtFourSeatsAStockWithBonesKeepsThePanel)
{
    panelAfterTheDeal(*this, 3, true);
}

TEST_F(DominoViews, ADraggedBoneThatFitsTwoEndsGetsTwoTargetsUntilTheGestureEnds)
{
    make("domino_classical", 2);
    enterAs(Game::BVAGame::playerType, 1);
    line({{"13", 1}, {"15", 1}});
    auto b = Bone::BVMBone::bone("35");
    b->move(nullptr, my()->m_hand);
    auto d = Bone::BVMBone::bone("33");
    d->move(nullptr, my()->m_hand);
    EXPECT_TRUE(table->setAvailablePlaces(d->id()));
    EXPECT_TRUE(table->m_field->m_availBones.empty());
    EXPECT_FALSE(table->setAvailablePlaces(b->id()));
    ASSERT_EQ(table->m_field->m_availBones.size(), 2u);
    std::vector<int32_t> slots;
    for (const auto& t : table->m_field->m_availBones) {
        slots.push_back(Game::Cards::BVVPieceTouch::indexOf(t->node()));
        EXPECT_EQ(t->model()->id(), b->id());
        EXPECT_TRUE(t->templated());
    }
    std::sort(slots.begin(), slots.end());
    EXPECT_EQ(slots, (std::vector<int32_t>{1, 3}));
    table->restoreField();
    EXPECT_TRUE(table->m_field->m_availBones.empty());
    // The line's model is untouched by the targets.
    EXPECT_EQ(dom->lineText(), "24,26,1,1,1");
}

TEST_F(DominoViews, EverySeatsHandGetsItsViewAndMyHandDrawsTheOffer)
{
    make("domino_classical", 2);
    enterAs(Game::BVAGame::playerType, 1);
    view->roundBegin(true);
    probe.step();
    ASSERT_TRUE(my()->m_hand->view());
    auto other = dynamic_cast<Place::BVMDominoPlaceBase*>(dom->placeAt(1).get());
    ASSERT_TRUE(other && other->m_hand->view());
    EXPECT_TRUE(std::dynamic_pointer_cast<Bone::BVVBoneHandActive>(
        std::dynamic_pointer_cast<Bone::BVVBoneCollection>(my()->m_hand->view())));
    EXPECT_TRUE(std::dynamic_pointer_cast<Bone::BVVBoneHandFan>(
        std::dynamic_pointer_cast<Bone::BVVBoneCollection>(other->m_hand->view())));
    EXPECT_FALSE(my()->m_handDomino.expired());
    // Drawn anew while an offer stands, the hand shows the offered bone touchable.
    view->leaveAsPlayer();
    auto b = Bone::BVMBone::bone("34");
    b->move(nullptr, my()->m_hand);
    auto c = Bone::BVMBone::bone("05");
    c->move(nullptr, my()->m_hand);
    b->m_possibleMoves = 1 << 1;
    enterAs(Game::BVAGame::playerType, 1);
    EXPECT_TRUE(my()->isActive(b));
    EXPECT_FALSE(my()->isActive(c));
    view->leaveAsPlayer();
    EXPECT_FALSE(my()->m_hand->view());
}

// Bones dealt from the stock into my hand are drawn at a bone's size.
TEST_F(DominoViews, BonesDealtIntoMyHandAreDrawnAtABonesSize)
{
    make("domino_classical", 2);
    enterAs(Game::BVAGame::playerType, 1);
    view->roundBegin(true);
    probe.step();
    dom->m_stock->fill(14);
    dom->m_stock->bonesUseCount(3)->move(dom->m_stock, my()->m_hand);
    run(1500);
    auto hand = std::dynamic_pointer_cast<Bone::BVVBoneCollection>(my()->m_hand->view());
    ASSERT_TRUE(hand);
    ASSERT_EQ(hand->livePieces().size(), 3u);
    for (const auto& b : hand->livePieces()) {
        const auto r = b->node()->worldRect();
        EXPECT_GT(r.width, 0.0f);
        EXPECT_GT(r.height, 0.0f);
    }
}

// Bones that no view drew (they come from a hand without a view, as another player's may) are
// drawn on the line all the same, each at its slot, at a bone's size.
TEST_F(DominoViews, BonesThatNoViewDrewAreDrawnAtTheirSlotsOnTheLine)
{
    make("domino_classical", 2);
    enterAs(Game::BVAGame::playerType, 1);
    line({{"34", 1}, {"45", 2}, {"13", 1}, {"56", 2}});
    run(1500);
    ASSERT_EQ(dom->lineText(), "45,42,1,56,1,1,1,67,1");
    const auto& views = table->m_field->pieces();
    for (int32_t i = 0; i < dom->m_field->boneCount(); ++i) {
        const auto b = dom->m_field->boneAt(i);
        if (b->isGap() || b->id() <= 10)
            continue;
        auto v = std::dynamic_pointer_cast<Bone::BVVBone>(b->view());
        ASSERT_TRUE(v) << "entry " << i;
        ASSERT_LT(static_cast<size_t>(i), views.size());
        EXPECT_EQ(views[static_cast<size_t>(i)].lock(), v) << "entry " << i;
        EXPECT_EQ(v->node()->parent(), table->m_field->node()) << "entry " << i;
        EXPECT_FALSE(v->disclosed()) << "entry " << i;
        const auto r = v->node()->worldRect();
        EXPECT_GT(r.width, 0.0f) << "entry " << i;
        EXPECT_GT(r.height, 0.0f) << "entry " << i;
    }
}

// A bone dropped on a target plays it; every seat's hand keeps its view.
TEST_F(DominoViews, ADropKeepsEveryHandDrawn)
{
    make("domino_classical", 2);
    enterAs(Game::BVAGame::playerType, 1);
    view->roundBegin(true);
    probe.step();
    line({{"13", 1}, {"15", 1}});
    auto b = Bone::BVMBone::bone("35");
    b->move(nullptr, my()->m_hand);
    auto other = dynamic_cast<Place::BVMDominoPlaceBase*>(dom->placeAt(1).get());
    ASSERT_TRUE(other);
    auto hidden = Bone::BVMBone::bone("0");
    hidden->move(nullptr, other->m_hand);
    ASSERT_FALSE(table->setAvailablePlaces(b->id()));
    auto bone = std::dynamic_pointer_cast<Bone::BVVBone>(b->view());
    ASSERT_TRUE(bone);
    EXPECT_TRUE(table->onDrag(static_cast<Views::BVVObject*>(bone.get()), 1, nullptr));
    EXPECT_TRUE(table->m_field->m_availBones.empty());
    EXPECT_TRUE(my()->m_hand->view());
    EXPECT_TRUE(other->m_hand->view());
    EXPECT_TRUE(b->view());
    EXPECT_TRUE(hidden->view());
}

// A double laid in a turn that never went out, taken back: its view flies to my hand and loses
// the mark of the last move; the line keeps every other bone's view at its slot.
TEST_F(DominoViews, ADoubleTakenBackLeavesTheLineForMyHand)
{
    make("domino_osel", 2);
    enterAs(Game::BVAGame::playerType, 1);
    view->roundBegin(true);
    probe.step();
    line({{"66", 1}, {"61", 1}, {"62", 3}});
    auto d = Bone::BVMBone::bone("22");
    d->move(nullptr, my()->m_hand);
    dom->turnWithBone(d, Game::Domino::Line::slotOfEnd(3), false, true);
    dom->highlightLaid({d});
    run(1500);
    ASSERT_EQ(dom->lineText(), "77,72,73,1,1,1,33,1,1");
    auto v = std::dynamic_pointer_cast<Bone::BVVBone>(d->view());
    ASSERT_TRUE(v);
    ASSERT_EQ(v->node()->parent(), table->m_field->node());
    ASSERT_TRUE(v->highlightedBlue());

    dom->takeBack({d}, my()->m_hand);
    run(1500);
    EXPECT_EQ(dom->lineText(), "77,72,73,1,1");
    EXPECT_FALSE(d->m_lock);
    EXPECT_EQ(d->view(), v);
    EXPECT_FALSE(v->highlightedBlue());
    auto hand = std::dynamic_pointer_cast<Bone::BVVBoneCollection>(my()->m_hand->view());
    ASSERT_TRUE(hand);
    const auto inHand = hand->livePieces();
    EXPECT_NE(std::find(inHand.begin(), inHand.end(), v), inHand.end());
    EXPECT_NE(v->node()->parent(), table->m_field->node());
    EXPECT_GT(v->node()->worldRect().width, 0.0f);
    const auto& views = table->m_field->pieces();
    for (size_t i = 0; i < views.size(); ++i)
        EXPECT_NE(views[i].lock(), v) << "entry " << i;
    for (int32_t i : {0, 1, 2}) {
        auto b = std::dynamic_pointer_cast<Bone::BVVBone>(dom->m_field->boneAt(i)->view());
        ASSERT_TRUE(b) << "entry " << i;
        ASSERT_LT(static_cast<size_t>(i), views.size());
        EXPECT_EQ(views[static_cast<size_t>(i)].lock(), b) << "entry " << i;
    }
    // Another bone may take the freed place at once.
    auto e = Bone::BVMBone::bone("23");
    e->move(nullptr, my()->m_hand);
    dom->turnWithBone(e, Game::Domino::Line::slotOfEnd(3), false, false);
    run(1500);
    EXPECT_EQ(dom->lineText(), "77,72,73,1,1,1,34,1,1");
    auto ev = std::dynamic_pointer_cast<Bone::BVVBone>(e->view());
    ASSERT_TRUE(ev);
    EXPECT_EQ(ev->node()->parent(), table->m_field->node());
}

TEST_F(DominoViews, OnlyDownAndUpSwipesPlay)
{
    make("domino_classical", 2);
    enterAs(Game::BVAGame::playerType, 1);
    EXPECT_FALSE(table->onSwipe(static_cast<Views::BVVObject*>(nullptr), 3));
    EXPECT_FALSE(table->onSwipe(static_cast<Views::BVVObject*>(nullptr), 4));
}

TEST_F(DominoViews, TheOwnSeatsButtonsFollowTheLock)
{
    make("domino_osel", 2);
    enterAs(Game::BVAGame::playerType, 1);
    ASSERT_TRUE(table->m_locks);
    EXPECT_FALSE(table->m_locks->m_yellow);
    dom->locksOffer();
    EXPECT_TRUE(table->m_locks->m_yellow);
    table->onButtonYellowTouch(nullptr);
    EXPECT_TRUE(my()->m_lock);
    EXPECT_TRUE(table->m_locks->m_red);
    EXPECT_FALSE(table->m_locks->m_yellow);
    // Without a blink the red button switches it off again.
    table->onButtonRedTouch(nullptr);
    EXPECT_FALSE(my()->m_lock);
    EXPECT_TRUE(table->m_locks->m_yellow);
}

} // namespace
} // namespace BV::Test
