// Money as chips: the split into denominations and the columns' places, the short amounts, a
// flight as a copy; the theme colours' shades; the table cards' row; the raise slider; the
// winner lights.
#include "tests/games/poker/views/BVPokerViewsFixture.h"

#include "games/poker/BVMPokerColor.h"
#include "games/poker/views/BVVAnimPlaceWin.h"
#include "games/poker/views/BVVPokerCardField.h"
#include "games/poker/views/BVVPokerRoll.h"
#include "game/cards/views/BVVCard.h"
#include "game/cards/views/BVVCardSet.h"
#include "game/cards/views/BVVCardSpriteStorage.h"
#include "platform/files/BVResourceDir.h"
#include "platform/image/BVTexture.h"
#include "ui/media/frame/BVVFrameViews.h"
#include "tests/support/BVTestRuntime.h"

#include <gtest/gtest.h>

#include <cmath>

namespace BV::Test {
namespace {

using namespace Game::Poker;

// Checks money drawn as chips, and the table pieces around it, by building real views and reading
// back their positions, texts and flags. Chips mounts the poker table at a given chip price, from
// which a stack takes its five denominations; make() builds a stack for a sum and columns() reads
// how many chips each denomination took. The later tests use the same mounted table for its card
// field, raise slider, tips and winner lights. Setters and events are followed by probe.step() or
// run() where the view needs frames or clock time to catch up.
struct Chips : PokerViews {
    explicit Chips(int32_t price = 100) : PokerViews(price) {}
    // With multi set the stack stands as one column per denomination, as in the pot; without it
    // the chips form a single pile, as for a seat's bet. The step lets the new views settle before
    // a test reads them.
    std::shared_ptr<BVVPokerChipStack> make(int64_t sum, bool multi)
    {
        auto s = BVVPokerChipStack::stack(sum, poker, multi, nullptr, nullptr);
        probe.step();
        return s;
    }
    // One count per denomination, cheapest at index 0, so {2, 1, 3, 1, 1} at price 100 reads as 2
    // x 1, 1 x 5, 3 x 10, 1 x 50 and 1 x 100.
    static std::vector<int64_t> columns(const BVVPokerChipStack& s) { return {s.m_column.begin(), s.m_column.end()}; }
};

TEST_F(Chips, OneHundredEightySevenUnitsSplitIntoFiveCentredColumns)
{
    auto pot = make(187, true);
    ASSERT_TRUE(pot);
    // The split is greedy from the dearest: 187 less 100 leaves 87, less 50 leaves 37, less three
    // 10s leaves 7, less a 5 leaves 2. The counts add up to the eight chips checked next.
    EXPECT_EQ(columns(*pot), (std::vector<int64_t>{2, 1, 3, 1, 1}));
    ASSERT_EQ(pot->m_chipObjects.size(), 8u);
    // Cheapest first: the 1-unit column rightmost at x = 2w, the 100 column leftmost at -2w.
    const float w = 36.0f;
    struct Want {
        size_t chip;
        float x, y;
        int32_t color;
    };
    // Chip indices run through the columns from the cheapest, bottom to top: 0 and 1 are the 1s, 2
    // the 5, 3 to 5 the 10s, 6 the 50, 7 the 100. A chip stands 9 above the one under it, so the
    // third 10 is at y = 18.
    for (auto k : {Want{0, 2 * w, 0, 0}, Want{1, 2 * w, 9, 0}, Want{2, w, 0, 1}, Want{3, 0, 0, 2}, Want{5, 0, 18, 2},
                   Want{6, -w, 0, 3}, Want{7, -2 * w, 0, 4}}) {
        auto& c = *pot->m_chipObjects[k.chip];
        EXPECT_FLOAT_EQ(c.node()->transform().anchoredPosition().x, k.x) << k.chip;
        EXPECT_FLOAT_EQ(c.node()->transform().anchoredPosition().y, k.y) << k.chip;
        EXPECT_EQ(c.m_color, k.color) << k.chip;
    }
    // In a pot the top chip of a column carries that column's own amount: two 1s read "2".
    EXPECT_EQ(pot->m_chipObjects[1]->m_text->text(), "2");
    EXPECT_EQ(pot->m_chipObjects[7]->m_text->text(), "100");

    auto bet = make(187, false);
    std::vector<int32_t> order;
    for (auto& c : bet->m_chipObjects)
        order.push_back(c->m_color);
    // A single pile goes the other way, dearest at the bottom. Its last chip carries the whole sum
    // and stands seven chips up, at 7 x 9 = 63.
    EXPECT_EQ(order, (std::vector<int32_t>{4, 3, 2, 2, 2, 1, 0, 0}));
    EXPECT_EQ(bet->m_chipObjects.back()->m_text->text(), "187");
    EXPECT_FLOAT_EQ(bet->m_chipObjects.back()->node()->transform().anchoredPosition().y, 63.0f);
}

// A chip whose value is not shown shows no plate for it either: no empty dark label stands on
// a seat's bet or on the chips under a pot column's top.
TEST_F(Chips, AHiddenValueLeavesNoEmptyPlate)
{
    for (bool multi : {true, false}) {
        auto s = make(187, multi);
        ASSERT_TRUE(s);
        for (auto& c : s->m_chipObjects) {
            // The text's parent node is its plate. The two nodes' own active flags are compared,
            // so a hidden text under a visible plate fails, and so does a shown text under a
            // hidden one.
            auto words = c->m_text ? c->m_text->node() : nullptr;
            ASSERT_TRUE(words && words->parent());
            EXPECT_EQ(words->parent()->activeSelf(), words->activeSelf()) << (multi ? "pot" : "seat");
        }
    }
}

TEST_F(Chips, TheSameAmountRedrawsNothingAndNothingHidesTheStack)
{
    auto s = make(187, true);
    // m_made must stay as it is when the same sum is set again; a rebuild of the chips would show
    // as a changed value.
    const auto made = s->m_made;
    s->chipSum(187);
    EXPECT_EQ(s->m_made, made);
    s->chipSum(0);
    EXPECT_FALSE(s->node()->activeSelf());
    EXPECT_TRUE(s->m_chipObjects.empty());
}

// Amounts below 10,000 are written in full, then cut down to whole thousands or millions, never
// rounded up: 999,999 gives "999K". M is the largest suffix, so five billion becomes "5000M", and
// zero gives an empty text.
TEST(PokerChipCount, ShortAmounts)
{
    BVVPokerChipStack s;
    struct Case {
        int64_t in;
        const char* want;
    };
    for (auto [in, want] : std::initializer_list<Case>{{0, ""}, {9999, "9999"}, {10000, "10K"}, {12345, "12K"},
                                                        {999999, "999K"}, {1000000, "1M"}, {2500000, "2M"},
                                                        {5000000000LL, "5000M"}})
        EXPECT_EQ(s.countView(in), want) << in;
}

// The test framework builds a fixture through its default constructor, so another chip price needs
// a type of its own.
struct ChipsAt200 : Chips {
    ChipsAt200() : Chips(200) {}
};

TEST_F(ChipsAt200, AnOddRestShowsNoChipButTheLabelKeepsIt)
{
    auto s = make(187, false);
    // Prices 2, 10, 20, 100, 200: 100 + 4 x 20 + 5 + 2 ... 187 = 100 + 4*20 + 0*10 + 3*2 + 1 left.
    EXPECT_EQ(columns(*s), (std::vector<int64_t>{3, 0, 4, 1, 0}));
    // The label comes from the sum, not from the chips: those add up to 186, yet it must read 187.
    EXPECT_EQ(s->m_chipObjects.back()->m_text->text(), "187");
}

struct ChipsAt50 : Chips {
    ChipsAt50() : Chips(50) {}
};

TEST_F(ChipsAt50, ADenominationPricedAtNothingTakesNoChips)
{
    // Prices 0, 2, 5, 25, 50: the 1-chip is free and skipped, 7 = 5 + 2.
    auto s = make(7, false);
    // The cheapest price, 50 / 100, is zero in whole numbers. Dividing the rest by it would fail,
    // so that column must stay at 0.
    EXPECT_EQ(columns(*s), (std::vector<int64_t>{0, 1, 1, 0, 0}));
}

TEST_F(Chips, SplitsInIntegersAboveSinglePrecision)
{
    // 16,777,217 units do not fit a float: a float split loses the last unit.
    auto s = make(16777217 + 100 * 1000, true);
    // The amount is 16,877,217: 168,772 hundreds, and a rest of 17 = 10 + 5 + 2 x 1. Rounded to a
    // float it becomes 16,877,216, which would leave one 1-unit chip here instead of two.
    EXPECT_EQ(s->m_column[0], 2);
    EXPECT_EQ(s->m_column[4], 168772);
    // m_column keeps the full count, while the chips built are held to kColumnMax per column.
    // Without that cap this sum would create over 168,000 nodes.
    EXPECT_LE(static_cast<int64_t>(s->m_chipObjects.size()), 5 * BVVPokerChipStack::kColumnMax);
}

TEST_F(Chips, AFlightAsACopyLeavesTheSourceHiddenAndEmpty)
{
    auto s = make(60, false);
    auto target = table->node()->find("Chips");
    s->fly(target, {10.0f, 20.0f}, 0.0f, 0.5f, true, false);
    EXPECT_FALSE(s->node()->activeSelf());
    EXPECT_EQ(s->m_sum, 0);
    EXPECT_TRUE(s->m_chipObjects.empty());
    // Counted after fly(), so the copy is already among the target's children. The 800 ms then
    // cover the 0.5 s flight and the 0.1 s the copy stays.
    const auto before = target->childCount();
    run(800);
    EXPECT_LT(target->childCount(), before) << "the copy goes 0.1 s after it lands";
    EXPECT_TRUE(s->node()) << "the source stays";
}

// ---- Theme colours

TEST(PokerColors, ShadesOfTheFallbackAndOfAGrey)
{
    BVTestRuntime rt;
    const auto c = BVMPokerColor::themeColor();
    EXPECT_FLOAT_EQ(c.r, 0.008f);
    EXPECT_FLOAT_EQ(c.g, 0.346f);
    EXPECT_FLOAT_EQ(c.b, 0.9f);
    const auto hsv = BVMPokerColor::RGBToHSV(c);
    // The HSV result travels in a colour's fields: r is the hue in degrees, g the saturation, b
    // the value. Here blue is the largest channel, so the hue is 60 x (4 + (0.008 - 0.346) /
    // 0.892), about 217.3.
    EXPECT_NEAR(hsv.r, 217.3f, 0.1f);
    const auto sated = BVMPokerColor::RGBToHSV(BVMPokerColor::themeColorSated());
    EXPECT_NEAR(sated.g, 1.0f, 1e-5f);
    EXPECT_NEAR(sated.b, 0.85f, 1e-5f);
    const auto light = BVMPokerColor::light({0.5f, 0.5f, 0.5f, 1.0f});
    EXPECT_NEAR(light.r, 0.9f, 1e-5f);
    EXPECT_FLOAT_EQ(light.r, light.g);
    EXPECT_FLOAT_EQ(light.g, light.b);
    // Transparent black stands for "no colour" and must come through the shading unchanged; the
    // winner lights do not move while their colour is that.
    EXPECT_TRUE(BVMPokerColor::isTransparentBlack(BVMPokerColor::sated({0.0f, 0.0f, 0.0f, 0.0f})));
}

TEST_F(Chips, AThemeChangeReadsTheNewPictureAndIsToldOnce)
{
    // No picture yet, then one without pixels: the fallback colour either way.
    EXPECT_FLOAT_EQ(BVMPokerColor::themeColor().b, 0.9f);
    auto& host = Views::BVVFrameHost::current();
    auto sprite = std::make_shared<Platform::BVSprite>();
    host.themeColorSprite = [&sprite] { return sprite; };
    int32_t told = 0;
    auto listener = std::make_shared<Common::BVObject>("Listener");
    listener->eventSign(BVMPokerColor::eventAfterThemeChange,
                        Common::BVAction::fn([&told](const Common::BVEventPtr&) { ++told; }));
    listener->eventSend(BVMPokerColor::eventApplicationThemeChange);
    probe.step(2);
    EXPECT_EQ(told, 1);
    EXPECT_FLOAT_EQ(BVMPokerColor::themeColor().b, 0.9f) << "a picture without pixels";
    // A red picture: the next change reads its first pixel.
    auto texture = std::make_shared<Platform::BVTexture>(2, 2, 0xFFFF0000u);
    sprite->texture = texture;
    listener->eventSend(BVMPokerColor::eventApplicationThemeChange);
    probe.step(2);
    EXPECT_EQ(told, 2);
    const auto c = BVMPokerColor::themeColor();
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    EXPECT_FLOAT_EQ(c.g, 0.0f);
    // The lambda refers to the local sprite, so it has to come off the host before this body ends.
    host.themeColorSprite = nullptr;
}

// ---- Table cards

TEST_F(Chips, FiveTableCardsOverlapInOneRow)
{
    runtime.setResources(std::make_shared<Platform::BVResourceDir>(std::string(BV_SOURCE_DIR) + "/resources"));
    auto sprites = Game::Cards::Card::BVVCardSpriteStorage::standard();
    Game::Cards::Card::BVVCardSet::install();
    enterAs(Game::BVAGame::playerType, 1);
    probe.step(2);
    ASSERT_TRUE(table->m_field);
    struct Case {
        float field;
        float step;
    };
    // Cards 80 wide step by 64 when there is room: 80 + 4 x 64 = 336 fits into 400. In 280 they
    // close up to (280 - 80) / 4 = 50, so the row just fills the field.
    for (auto [width, step] : {Case{400.0f, 64.0f}, Case{280.0f, 50.0f}}) {
        auto area = table->m_gameLayer->find("Field");
        area->transform().setSizeDelta({width, 120.0f});
        area->find("card")->transform().setSizeDelta({80.0f, 112.0f});
        poker->m_field->clean();
        probe.step();
        poker->tableCardsToField("1,2,3,4,5");
        table->m_field->m_immediate = true;
        table->m_field->restore();
        probe.step(3);
        std::vector<float> xs;
        for (auto& c : table->m_field->livePieces())
            xs.push_back(c->node()->transform().anchoredPosition().x);
        // Fatal on a mismatch, because the loop below reads five entries.
        ASSERT_EQ(xs.size(), 5u) << width;
        for (size_t i = 0; i < 5; ++i)
            EXPECT_FLOAT_EQ(xs[i], (static_cast<float>(i) - 2.0f) * step) << width;
    }
    // The best five lit and over their neighbours, the others dark.
    auto best = poker->m_field->cardsFind("2,4");
    table->m_field->cardsPropertyHighlighted(best, true, true);
    auto views = table->m_field->livePieces();
    EXPECT_TRUE(views[1]->highlighted());
    EXPECT_FALSE(views[0]->highlighted());
    // Card 4 would normally lie under card 5 to its right; lit, it must be drawn after it.
    EXPECT_GT(views[3]->node()->siblingIndex(), views[4]->node()->siblingIndex());
}

// ---- Slider

TEST_F(Chips, TheSliderSnapsOntoItsGrid)
{
    auto& roll = *table->m_roll;
    table->m_roll->node()->setActive(true);
    probe.step();
    // The grid starts at the lower bound: 200, 300 and on to 1000. 1050 is off it, so the highest
    // amount reached is 1000.
    roll.adjust(200, 1050, 100);
    roll.onMax();
    EXPECT_EQ(roll.position(), 1000);
    EXPECT_FALSE(roll.m_inc->interactable());
    struct Case {
        int32_t begin, end, want;
    };
    // The middle is also put on the grid: 300 to 1000 has its middle at 650, three and a half
    // steps up, which goes to 700.
    for (auto [b, e, want] : {Case{200, 1000, 600}, Case{300, 1000, 700}}) {
        roll.adjust(b, e, 100);
        roll.onMiddle();
        EXPECT_EQ(roll.position(), want) << b;
    }
    roll.adjust(0, 1000, 2);
    roll.m_slider->setValue(250.5f);
    EXPECT_EQ(roll.position(), 250);
    roll.m_slider->setValue(251.5f);
    EXPECT_EQ(roll.position(), 252);
    roll.adjust(100, 500, 0);
    roll.onInc();
    EXPECT_EQ(roll.position(), 100) << "a step of 0 stays at the lower bound";
    // One step spans the whole range, so no grid point lies between the ends and the middle key is
    // hidden.
    roll.adjust(100, 500, 400);
    EXPECT_FALSE(roll.m_middle->node()->activeSelf());
}

// A key that would not move the amount (the lowest to the lowest, the highest to the highest,
// the middle where it stands) is drawn disabled, and live again once the amount moves away.
TEST_F(Chips, TheSlidersKeysThatWouldNotMoveTheAmountAreDrawnDisabled)
{
    auto& roll = *table->m_roll;
    table->m_roll->node()->setActive(true);
    probe.step();
    struct Case {
        const char* what;
        std::function<void()> press;
        bool min, middle, max;
    };
    // The order matters: each press starts from where the one before left the amount, 200, 1000,
    // 600, 200, then 300.
    const Case cases[] = {
        {"offered", [] {}, false, true, true},
        {"at the highest", [&] { roll.onMax(); }, true, true, false},
        {"in the middle", [&] { roll.onMiddle(); }, true, false, true},
        {"at the lowest", [&] { roll.onMin(); }, false, true, true},
        {"one up", [&] { roll.onInc(); }, true, true, true},
    };
    roll.adjust(200, 1050, 100);
    for (auto& c : cases) {
        c.press();
        EXPECT_EQ(roll.m_min->interactable(), c.min) << c.what;
        EXPECT_EQ(roll.m_middle->interactable(), c.middle) << c.what;
        EXPECT_EQ(roll.m_max->interactable(), c.max) << c.what;
    }
    // The highest off the grid: the last grid point is the highest reached.
    roll.onMax();
    EXPECT_EQ(roll.position(), 1000);
    EXPECT_FALSE(roll.m_max->interactable());
    // A range of one amount: nothing to choose.
    roll.adjust(300, 300, 100);
    EXPECT_FALSE(roll.m_min->interactable() || roll.m_max->interactable());
}

TEST_F(Chips, TheTipFadesOverOnePointTwoSecondsAfterItsTime)
{
    auto n = Platform::BVNode::make("Tip");
    table->node()->find("Tips")->addChild(n);
    auto tip = n->addComponent<BVVPokerTip>();
    probe.step();
    tip->tipShow("Raise", 3.0f);
    run(2900);
    EXPECT_TRUE(n->activeSelf());
    // 4.4 s have now passed, beyond the 3 s shown and the 1.2 s fade, which end at 4.2 s.
    run(1500);
    EXPECT_FALSE(n->activeSelf());
}

// ---- Winner lights

TEST_F(Chips, TwoRunsChaseRoundTheRing)
{
    auto n = Platform::BVNode::make("Ring");
    table->node()->addChild(n);
    auto ring = n->addComponent<BVVAnimPlaceWin>();
    for (int32_t i = 0; i < 24; ++i) {
        auto back = n->addChild("Back" + std::to_string(i));
        ring->m_ballsBack.push_back(back->addComponent<Platform::BVImageGraphic>());
        auto f = back->addChild("Light");
        ring->m_ballsFlash.push_back(f->addComponent<Platform::BVImageGraphic>());
    }
    probe.step(1, 1);
    auto on = [&] {
        std::vector<int32_t> out;
        auto lit = ring->lit();
        for (size_t i = 0; i < lit.size(); ++i)
            if (lit[i])
                out.push_back(static_cast<int32_t>(i));
        return out;
    };
    // Two runs of six lights start half the ring apart, at 0 and 12 of 24.
    EXPECT_EQ(on(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 12, 13, 14, 15, 16, 17}));
    ring->step(0.5f);
    EXPECT_EQ(on(), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 13, 14, 15, 16, 17, 18})) << "one step however long";
    // Clearing the colour must hold the lights where they are: the step below leaves the same
    // twelve lit.
    ring->m_themeColorSated = {0.0f, 0.0f, 0.0f, 0.0f};
    ring->step(0.5f);
    EXPECT_EQ(on(), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 13, 14, 15, 16, 17, 18})) << "still without a theme colour";
}

} // namespace
} // namespace BV::Test
