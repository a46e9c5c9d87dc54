// The hand layouts as the toolkit computes them: the card line (steps, caps, suit gaps, rows,
// centre offset, frozen cards), the card and bone fans (angles and radius), the bone line
// (centred rows), the delayed layout's event, and the column hand.
#include "tests/game/cards/hands/BVHandsFixture.h"

#include "core/BVEventManager.h"
#include "ui/media/frame/BVVFrameViews.h"

#include <gtest/gtest.h>

#include <cmath>

namespace BV::Test {
namespace {

// Lays hands of known cards or bones into rectangles and seats of fixed size and compares the
// resulting places, angles and drawing order with numbers worked out by hand. A test builds the
// hand, marks it immediate, displays it, settles the scene and only then reads the live pieces.
// Tests that loop over line or column cases destroy the hand and its rectangle after each round,
// because the next round looks its rectangle up by the same name.
struct HandLayoutTest : BVHandsFixture {
    BVNodePtr seat;
    HandLayoutTest()
    {
        seat = tableNode->addChild("Seat");
        seat->transform().setSizeDelta({120, 120});
    }
    // A line hand of `ids` in a 700-wide rectangle with 100 x 140 cards, laid at once.
    std::shared_ptr<Card::BVVCardHandLine> line(const std::vector<int32_t>& ids, const BVVLayoutOptions& options = {},
                                                float width = 700.0f)
    {
        // With the default width the free width is 700 - 100 = 600, so card centres can run from
        // -300 to 300.
        rect("HandRect", {0, -200}, {width, 200}, {100, 140});
        auto h = Card::BVVCardHandLine::hand(cardHand(ids), tableNode, seat, "HandRect", options);
        h->m_immediate = true;
        h->displayCards(0.0f);
        settle();
        return h;
    }
    // The order is that of the hand, not sorted by x, so a hand laid right to left gives falling
    // numbers.
    static std::vector<float> xs(const std::shared_ptr<Card::BVVCardHandLine>& h)
    {
        std::vector<float> out;
        for (auto& v : h->livePieces())
            out.push_back(v->x());
        return out;
    }
};

// Card ids: 1-13 spades, 14-26 clubs, 27-39 diamonds, 40-52 hearts.
TEST_F(HandLayoutTest, LineStepsAreTheFreeWidthSharedCappedAndSpreadBySuits)
{
    struct Case {
        const char* name;
        std::vector<int32_t> ids;
        BVVLayoutOptions options;
        std::vector<float> x;
    };
    // Six cards share 600 over 5 gaps, a step of 120; a cap of 55% of the 100-wide card makes it
    // 55. Three cards would get 300 each, but the default cap holds the step at 146: 300, 154, 8.
    // In the suits case 7 steps of 85 make 595, so the last card ends at 295 rather than 300. The
    // centre offset counts from the rectangle's left edge: -350 + 200 = -150, while -350 + 20 =
    // -330 is held at -300.
    for (auto& c : std::vector<Case>{
             {"default", {1, 2, 3, 4, 5, 6}, {}, {-300, -180, -60, 60, 180, 300}},
             {"cap 55%", {1, 2, 3, 4, 5, 6}, {{"m_maxOffset", 55}}, {-300, -245, -190, -135, -80, -25}},
             // 6 cards in three suits: gaps 6 + 3 - 2 = 7, step 600 / 7 = 85; a step more at each change.
             {"suits", {1, 2, 14, 15, 27, 28}, {{"m_groupSuits", 1}}, {-300, -215, -45, 40, 210, 295}},
             {"single", {5}, {}, {-300}},
             {"single at offset", {5}, {{"m_centerOffset", 200}}, {-150}},
             {"offset never left of the edge", {5}, {{"m_centerOffset", 20}}, {-300}},
             {"right to left", {1, 2, 3}, {{"m_nextCardInRowPosition", 1}}, {300, 154, 8}},
         }) {
        auto h = line(c.ids, c.options);
        EXPECT_EQ(xs(h), c.x) << c.name;
        for (auto& v : h->livePieces())
            EXPECT_EQ(v->y(), 0.0f) << c.name;
        // The hand, its node and the rectangle all go, and the scene settles, before the next case
        // adds another "HandRect"; a leftover one could be found in its place.
        h->destroy();
        h->node()->destroy();
        tableNode->find("HandRect")->destroy();
        settle();
    }
}

TEST_F(HandLayoutTest, NineteenCardsMakeASecondRowDrawnBelowTheFirst)
{
    std::vector<int32_t> ids;
    for (int32_t i = 1; i <= 19; ++i)
        ids.push_back(i);
    auto h = line(ids);
    auto cards = h->livePieces();
    ASSERT_EQ(cards.size(), 19u);
    // A row holds 18 cards, so index 18 starts again at the left end. Its drop of 51 agrees with a
    // third of the card's height plus 5, 140 / 3 + 5 = 51.67, cut to a whole number.
    EXPECT_EQ(cards[18]->x(), -300.0f);
    EXPECT_EQ(cards[18]->y(), -51.0f);
    EXPECT_EQ(cards[17]->y(), 0.0f);
    // The first row ends above the later one.
    EXPECT_GT(cards[0]->node()->siblingIndex(), cards[18]->node()->siblingIndex());
    // Every card is shown upright at the template's size.
    auto s = Game::Cards::worldSize(cards[3]->node());
    EXPECT_NEAR(s.x, 100.0f, 0.5f);
    EXPECT_NEAR(s.y, 140.0f, 0.5f);
}

// A reconnect's deal puts cards into the model that came from no view: the hand's next layout
// gives each a view of its own instead of leaving a hole where the card should show.
TEST_F(HandLayoutTest, ACardThatCameFromNoViewGetsOneAtTheNextLayout)
{
    auto h = line({1, 2, 3});
    auto model = std::dynamic_pointer_cast<Card::BVMCardHand>(h->m_model);
    ASSERT_TRUE(model);
    // The card goes into the model only; no view is made for it here.
    Card::BVMCard::card(4)->move(model);
    // Slot 3 is the new fourth card's, and the null view says that there is nothing to fly in from
    // elsewhere.
    h->placeCard(nullptr, 3);
    h->displayCards(0.0f);
    settle();
    ASSERT_EQ(h->livePieces().size(), 4u);
    // Four cards would share 600 / 3 = 200, so the step is again held at 146 and the last card
    // lands on -300 + 3 x 146 = 138.
    EXPECT_EQ(xs(h), (std::vector<float>{-300, -154, -8, 138}));
    EXPECT_TRUE(model->pieces().back()->view());
}

TEST_F(HandLayoutTest, AFrozenCardKeepsItsPlaceAndItsSlot)
{
    auto h = line({1, 2, 3});
    auto cards = h->livePieces();
    cards[1]->freezed = true;
    cards[1]->moveTo(5, 5);
    h->displayCards(0.0f);
    settle();
    // The third card stays at -300 + 2 x 146 = -8. Had the frozen card lost its slot, the third
    // would have closed up to -154.
    EXPECT_EQ(xs(h), (std::vector<float>{-300, 5, -8}));
}

TEST_F(HandLayoutTest, FanAnglesFollowTheSeatAndTheCountOnASmallCircle)
{
    struct Case {
        const char* align;
        int32_t n;
        bool phone;
        std::vector<float> angles;
    };
    // Angles fall from the first card to the last, by 15 degrees for five cards and by 10 for ten.
    // The single card at the "MY" seat still gets a tilt, 46.
    for (auto& c : std::vector<Case>{{"UC", 5, true, {220, 205, 190, 175, 160}},
                                     {"DC", 10, true, {45, 35, 25, 15, 5, -5, -15, -25, -35, -45}},
                                     {"MY", 1, false, {46}}}) {
        Views::BVVDevice d;
        d.type = c.phone ? Views::BVVDevice::Type::Phone : Views::BVVDevice::Type::Pad;
        // The device kind is set before the hand is built and laid, as the radius expected below
        // differs between the phone and pad cases.
        Views::BVVDevice::setCurrent(d);
        auto s = tableNode->addChild(std::string("Seat") + c.align);
        s->transform().setSizeDelta({120, 120});
        s->addChild("card")->transform().setSizeDelta({50, 70});
        s->addComponent<Game::BVVGamePlace>()->m_align = c.align;
        std::vector<int32_t> ids;
        for (int32_t i = 1; i <= c.n; ++i)
            ids.push_back(i);
        auto h = Card::BVVCardHandFan::handFan(cardHand(ids), tableNode, s);
        h->m_immediate = true;
        h->displayCards(0.0f);
        settle();
        auto cards = h->livePieces();
        ASSERT_EQ(cards.size(), c.angles.size()) << c.align;
        const float R = c.phone ? 40.0f : 20.0f;
        for (size_t i = 0; i < cards.size(); ++i) {
            // Expected angles may be negative or wrap, so the difference is taken modulo a full
            // turn. For the last "DC" card the scene holds 315 where -45 is expected: 315 + 45 +
            // 720 = 1080, which leaves 0.
            const float a = cards[i]->node()->transform().rotation();
            // The scene keeps angles in [0, 360).
            EXPECT_NEAR(std::fmod(a - c.angles[i] + 720.0f, 360.0f), 0.0f, 1e-3f) << c.align << " card " << i;
            // Uses the angle the card really has, which ties its place to its own rotation. Zero
            // points straight up and angles grow anticlockwise, hence the minus on the sine: at
            // 220 degrees and radius 40 the card sits near (25.7, -30.6).
            const double rad = a * 3.14159265358979323846 / 180.0;
            EXPECT_NEAR(cards[i]->x(), -std::sin(rad) * R, 1e-3) << c.align;
            EXPECT_NEAR(cards[i]->y(), std::cos(rad) * R, 1e-3) << c.align;
        }
    }
}

TEST_F(HandLayoutTest, BoneLinesAreCentredOnTheHand)
{
    struct Case {
        int32_t n;
        BVVLayoutOptions options;
        // The row of 20 takes only secondRowY from here; its x values are written out in the
        // branch below, so a change to that case has to be made there too.
        float first, step, secondRowY;
    };
    // Seven bones would share 550 / 6 = 91, but the step is capped at 75, 150% of the 50-wide
    // bone. Six steps span 450, so the row starts at -225. A cap of 100% gives steps of 50, a span
    // of 300 and a start at -150.
    for (auto& c : std::vector<Case>{{7, {}, -225, 75, 0},
                                     {7, {{"m_maxOffset", 100}}, -150, 50, 0},
                                     // 18 and 2: the second row 100 / 3 + 5 lower, centred on its span.
                                     {20, {}, -272, 32, -38}}) {
        rect("BoneRect", {0, -200}, {600, 200}, {50, 100});
        auto model = Bone::BVMBoneHand::hand();
        // The two digits count in sevens, "00", "10" up to "60", then "01", so i = 19 gives "52"
        // and no string repeats below 49.
        for (int32_t i = 0; i < c.n; ++i)
            model->pieceAdd(Bone::BVMBone::bone(std::to_string(i % 7) + std::to_string((i / 7) % 7)));
        auto h = Bone::BVVBoneHandLine::hand(model, tableNode, seat, "BoneRect", c.options);
        h->m_immediate = true;
        h->displayBones(0.0f);
        settle();
        auto bones = h->livePieces();
        ASSERT_EQ(static_cast<int32_t>(bones.size()), c.n);
        if (c.n == 20) {
            // 600 - 50 = 550 over 17 gaps: 32, capped at 75: 32; the row spans 544.
            EXPECT_EQ(bones[0]->x(), -272.0f);
            EXPECT_EQ(bones[17]->x(), 272.0f);
            // The short row keeps the first row's step of 32 instead of widening to the cap of 75:
            // two bones span 32 and stand 16 either side of the centre.
            EXPECT_EQ(bones[18]->x(), -16.0f);
            EXPECT_EQ(bones[19]->x(), 16.0f);
            EXPECT_EQ(bones[18]->y(), c.secondRowY);
        } else {
            for (int32_t i = 0; i < c.n; ++i)
                EXPECT_EQ(bones[i]->x(), c.first + c.step * i) << i;
        }
        h->destroy();
        h->node()->destroy();
        tableNode->find("BoneRect")->destroy();
        settle();
    }
}

TEST_F(HandLayoutTest, BoneFansSpreadNarrowerThanCardFans)
{
    auto s = tableNode->addChild("SeatDC");
    s->addChild("card")->transform().setSizeDelta({40, 80});
    s->addComponent<Game::BVVGamePlace>()->m_align = "DC";
    auto model = Bone::BVMBoneHand::hand();
    for (const char* b : {"01", "02", "03", "04", "05", "06"})
        model->pieceAdd(Bone::BVMBone::bone(b));
    auto h = Bone::BVVBoneHandFan::handFan(model, tableNode, s);
    h->m_immediate = true;
    h->displayBones(0.0f);
    settle();
    auto bones = h->livePieces();
    ASSERT_EQ(bones.size(), 6u);
    // 180 / (6 x 2.2) = 13.64 degrees; the first bone 3 steps above the base.
    const double spread = 180.0 / (6 * 2.2);
    // -5 + 3 x 13.64 = 35.91. Unlike the line steps, the spread is not cut to a whole number.
    EXPECT_NEAR(bones[0]->node()->transform().rotation(), -5.0 + spread * 3, 1e-3);
    // Both angles are above zero, about 22.3 and 8.6, so a plain difference works without wrapping
    // at 360.
    EXPECT_NEAR(bones[1]->node()->transform().rotation() - bones[2]->node()->transform().rotation(), spread, 1e-3);
}

TEST_F(HandLayoutTest, ADelayedLayoutRunsOnceThroughItsOwnEvent)
{
    auto h = line({1, 2, 3});
    auto cards = h->livePieces();
    // Moves the cards off their places first, so that the layout's effect, and its absence before
    // the delay is over, can be seen.
    for (auto& c : cards)
        c->moveTo(0, 300);
    // Both displays are asked for before either has run, so two events are pending together.
    h->displayCards(0.5f);
    h->displayCards(0.5f);
    // Ten frames fall short of the half second and the cards must not have moved; the thirty that
    // follow take it past the delay.
    frames(10);
    EXPECT_EQ(cards[0]->x(), 0.0f);
    frames(30);
    EXPECT_EQ(xs(h), (std::vector<float>{-300, -154, -8}));
    // Both schedules went, each with its own name, and each unsubscribed itself.
    EXPECT_FALSE(h->eventIsSign("placeCardsHand_1"));
    EXPECT_FALSE(h->eventIsSign("placeCardsHand_2"));
}

TEST_F(HandLayoutTest, ColumnsStackUpwardsAndGoOnHalfACardRight)
{
    // The rectangle is centred on the table and the hand's places are relative to the middle, so
    // the lowest card of a 600-high area sits at (140 - 600) / 2 = -230.
    rect("ColRect", {0, 0}, {300, 600}, {100, 140});
    std::vector<int32_t> ids;
    for (int32_t i = 1; i <= 14; ++i)
        ids.push_back(i);
    auto h = Card::BVVCardHandColumn::hand(cardHand(ids), tableNode, seat, "ColRect");
    h->m_immediate = true;
    h->displayCards(0.0f);
    settle();
    auto cards = h->livePieces();
    ASSERT_EQ(cards.size(), 14u);
    // g = 600 - 140 = 460; step 460 / 12 = 38; base (-460) / 2 = -230.
    for (int32_t i = 0; i < 13; ++i) {
        EXPECT_EQ(cards[i]->x(), 0.0f);
        EXPECT_EQ(cards[i]->y(), -230.0f + 38.0f * i) << i;
        EXPECT_TRUE(cards[i]->inverted);
    }
    // A column holds 13 cards. The fourteenth begins the next at the same base height, shifted by
    // half the card's width, 100 / 2 = 50.
    EXPECT_EQ(cards[13]->x(), 50.0f);
    EXPECT_EQ(cards[13]->y(), -230.0f);
    // The second column is drawn above the first, later cards over earlier ones.
    EXPECT_GT(cards[13]->node()->siblingIndex(), cards[12]->node()->siblingIndex());
    EXPECT_GT(cards[12]->node()->siblingIndex(), cards[0]->node()->siblingIndex());
}

TEST_F(HandLayoutTest, ColumnStepsKeepBetweenTheirBoundsAndSpreadBySuits)
{
    // With height 1000 three cards would share 860 / 2 = 430 and are held at 96; with height 150
    // thirteen share 10 / 12, less than one, and are raised to 3. The options are percentages of
    // the card's long side: a cap of 50 gives 70, a floor of 10 gives 14. The floor wins over the
    // height, so such a column runs past the area's top.
    struct Case {
        float height;
        std::vector<int32_t> ids;
        BVVLayoutOptions options;
        std::vector<float> y;
    };
    // Ids from 1 to n with n up to 13 are all spades, so these cases have no suit change in them.
    auto run = [](int32_t n) {
        std::vector<int32_t> ids;
        for (int32_t i = 1; i <= n; ++i)
            ids.push_back(i);
        return ids;
    };
    // Long 140: the largest step 2 x 140 / 3 + 3 = 96, the smallest 3; the base (140 - height) / 2.
    for (auto& c : std::vector<Case>{
             {1000, run(3), {}, {-430, -334, -238}},
             {150, run(13), {}, {-5, -2, 1, 4, 7, 10, 13, 16, 19, 22, 25, 28, 31}},
             {1000, run(3), {{"m_maxOffset", 50}}, {-430, -360, -290}},
             {150, run(13), {{"m_minOffset", 10}}, {-5, 9, 23, 37, 51, 65, 79, 93, 107, 121, 135, 149, 163}},
             {600, run(1), {}, {-230}},
             // 6 cards in three suits: gaps 6 + 3 - 2 = 7, step 460 / 7 = 65; a step more at each change.
             {600, {1, 2, 14, 15, 27, 28}, {{"m_groupSuits", 1}}, {-230, -165, -35, 30, 160, 225}},
             // One suit: no gap, the steps of a plain column (460 / 3 = 153, capped at 96).
             {600, {1, 2, 3, 4}, {{"m_groupSuits", 1}}, {-230, -134, -38, 58}},
         }) {
        rect("ColRect", {0, 0}, {300, c.height}, {100, 140});
        auto h = Card::BVVCardHandColumn::hand(cardHand(c.ids), tableNode, seat, "ColRect", c.options);
        h->m_immediate = true;
        h->displayCards(0.0f);
        settle();
        std::vector<float> y;
        for (auto& v : h->livePieces())
            y.push_back(v->y());
        // Compared exactly, without a tolerance: the steps and bases expected here are whole
        // numbers.
        EXPECT_EQ(y, c.y) << c.height << " " << c.ids.size();
        h->destroy();
        h->node()->destroy();
        tableNode->find("ColRect")->destroy();
        settle();
    }
}

TEST_F(HandLayoutTest, AColumnLimitBelowOneLaysOneColumn)
{
    rect("ColRect", {0, 0}, {300, 600}, {100, 140});
    auto h = Card::BVVCardHandColumn::hand(cardHand({1, 2, 3}), tableNode, seat, "ColRect",
                                           {{"m_maxCardInColumn", 0}});
    h->m_immediate = true;
    h->displayCards(0.0f);
    settle();
    // A second column would start at x = 50, so 0 for each card shows that a limit of 0 neither
    // divides the hand into more columns nor stops the layout.
    for (auto& v : h->livePieces())
        EXPECT_EQ(v->x(), 0.0f);
}

} // namespace
} // namespace BV::Test

namespace BV::Test {
namespace {

TEST_F(HandLayoutTest, AFanTakesItsCardSizeFromTheTablesTemplateNamedLikeTheSeat)
{
    auto s = tableNode->addChild("Place2");
    // The seat's own card is 50 x 70 and the template's 30 x 42. The proportions are the same but
    // the sizes differ, so the final size tells which of the two was used.
    s->addChild("card")->transform().setSizeDelta({50, 70});
    s->addComponent<Game::BVVGamePlace>()->m_align = "UR";
    auto layout = tableNode->addChild("Layout");
    // The marker is matched by having the seat's name, "Place2", and by carrying the template
    // component; it sits under another parent than the seat.
    auto marker = layout->addChild("Place2");
    marker->addComponent<Views::BVVTemplate>();
    marker->addChild("card")->transform().setSizeDelta({30, 42});
    auto h = Card::BVVCardHandFan::handFan(cardHand({1, 2}), tableNode, s);
    h->m_immediate = true;
    h->displayCards(0.0f);
    settle();
    for (auto& c : h->livePieces()) {
        auto size = Game::Cards::sizeOf(c->node());
        auto scale = c->node()->transform().localScale();
        // sizeOf leaves the node's scale out, so the shown size is the product of the two.
        EXPECT_NEAR(size.x * scale.x, 30.0f, 1e-3f);
        EXPECT_NEAR(size.y * scale.y, 42.0f, 1e-3f);
    }
}

} // namespace
} // namespace BV::Test
