// The geometry checker on small scenes built by hand: each rule caught once, hidden things
// passed by, and a clean screen that passes.

#include "tests/support/BVGeometryCheck.h"
#include "tests/support/BVTestRuntime.h"

#include "platform/scene/BVCanvas.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVScene.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace BV::Platform;
using BV::Test::BVGeometryCheck;
using Kind = BV::Test::BVGeometryViolation::Kind;

namespace {

// 400×800 units on a device of scale 2, whose top 100 pixels are outside the safe area.
constexpr float kW = 400.0f, kH = 800.0f;
// In units the safe area ends at y = 750 (1500 / 2). A 60-high button at y = 740 reaches 800, so
// it counts as outside even though its lower edge is within.
const BVGeometryCheck::Device kDevice{2.0f, BVRect{0.0f, 0.0f, 800.0f, 1500.0f}};

// The contrast cases depend on these values: kText reads at about 16:1 on kDark and about 9:1 on
// kBlue, so default text adds no LowContrast finding to scenes about other rules.
const BVColor kDark{0.08f, 0.10f, 0.14f, 1.0f};
const BVColor kBlue{0.10f, 0.25f, 0.55f, 1.0f};
const BVColor kText{0.95f, 0.95f, 0.97f, 1.0f};

// The tone carries the colour, and its alpha the transparency, that the contrast cases vary; the
// default is opaque white.
BVSpritePtr sprite(const std::string& name, BVColor tone = {1, 1, 1, 1})
{
    auto s = BVSprite::named(name);
    s->tone = tone;
    return s;
}

// A node at (x, y) of its parent's lower-left corner, w×h units.
BVNodePtr at(const BVNodePtr& parent, const std::string& name, float x, float y, float w, float h)
{
    auto n = parent->addChild(name);
    // Both anchors on one point keep the parent's size out of the sum, so the size delta below is
    // the whole size. Offsets add up through parents: a caption at (10, 10) in a button at (20,
    // 20) stands at (30, 30) of the screen.
    n->transform().setAnchors({0, 0}, {0, 0});
    n->transform().setPivot({0, 0});
    n->transform().setAnchoredPosition({x, y});
    n->transform().setSizeDelta({w, h});
    return n;
}

// Returns the graphic so that a case can set its alpha too, which is separate from the alpha in
// the sprite's tone.
std::shared_ptr<BVImageGraphic> image(const BVNodePtr& n, BVSpritePtr s)
{
    auto i = n->addComponent<BVImageGraphic>();
    i->setSprite(std::move(s));
    return i;
}

std::shared_ptr<BVLabel> label(const BVNodePtr& n, const std::string& text, BVColor c = kText, float size = 20.0f)
{
    auto l = n->addComponent<BVLabel>(text);
    l->setFontSize(size);
    l->setColor(c);
    return l;
}

// A screen's backdrop filling the root, and a 120×60 button with its caption.
BVNodePtr screen(BVScene& scene)
{
    // Expected paths begin with this node's name; the scene's root does not appear in them.
    auto s = at(scene.root(), "Screen", 0, 0, kW, kH);
    image(s, sprite("panel", kDark));
    return s;
}
// The caption is inset by 10 on each side, so a 20×20 button leaves it 0×0 and "OK" cannot fit. A
// case with such a button must either expect TextDoesNotFit as well or turn the caption off.
BVNodePtr button(const BVNodePtr& parent, const std::string& name, float x, float y, float w = 120, float h = 60)
{
    auto b = at(parent, name, x, y, w, h);
    image(b, sprite("button", kBlue));
    b->addComponent<BVButton>();
    label(at(b, "Caption", 10, 10, w - 20, h - 20), "OK");
    return b;
}

// Holds what a case compares, the rule and the node's path; measured details of a violation stay
// out of the comparison.
struct Found {
    Kind kind;
    std::string path;
    bool operator==(const Found&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Found;
// without it a failed comparison would print raw bytes.
std::ostream& operator<<(std::ostream& os, const Found& f)
{
    return os << BVGeometryCheck::kindName(f.kind) << ' ' << f.path;
}

} // namespace

// The whole list is compared, so a case fails on a missing finding, an extra one or a different
// order. A new scene therefore has to be faultless in everything but the rule it shows.
TEST(GeometryCheck, EachRuleIsCaughtWithTheNodesPath)
{
    struct Case {
        const char* name;
        std::function<void(const BVNodePtr&)> build;
        std::vector<Found> want;
    };
    const Case cases[] = {
        {"a clean screen passes",
         [](const BVNodePtr& s) {
             button(s, "Logon", 20, 20);
             button(s, "Cancel", 200, 20);
             label(at(s, "Title", 20, 600, 360, 40), "Очень длинное имя");
             // A toggle on a cell's button takes its own corner.
             auto cell = button(s, "Cell", 20, 200, 360, 120);
             // The mark takes 60×60 of the cell's 360×120, a twelfth, which leaves the cell enough
             // to be pressed. The field in a later case takes all 120×60 of its button, and that
             // button is reported.
             at(cell, "Mark", 280, 30, 60, 60)->addComponent<BVToggle>();
         },
         {}},
        {"a button too small",
         [](const BVNodePtr& s) { button(s, "Close", 20, 20, 20, 20); },
         {{Kind::TooSmall, "Screen/Close"}, {Kind::TextDoesNotFit, "Screen/Close/Caption"}}},
        {"a button outside the safe area",
         [](const BVNodePtr& s) { button(s, "Back", 20, 740); },
         {{Kind::OutsideSafeArea, "Screen/Back"}}},
        {"two buttons on one spot: the lower one is covered",
         [](const BVNodePtr& s) {
             // First spans x 20–140 and Second 60–180, so the later sibling lies over two thirds
             // of First, its centre at x = 80 included. Second itself is not reported.
             auto a = button(s, "First", 20, 20);
             auto b = button(s, "Second", 60, 20);
             // The captions would lie at x 30–130 and 70–170, across each other; turning them off
             // keeps the label rules out of this case.
             a->find("Caption")->setActive(false);
             b->find("Caption")->setActive(false);
         },
         {{Kind::Covered, "Screen/First"}}},
        {"a field that hides the whole of its button",
         [](const BVNodePtr& s) { at(button(s, "Row", 20, 20), "Field", 0, 0, 120, 60)->addComponent<BVInputField>(); },
         {{Kind::Covered, "Screen/Row"}}},
        {"a label too long for its rectangle",
         [](const BVNodePtr& s) { label(at(s, "Name", 20, 400, 100, 30), "Очень длинное имя игрока"); },
         {{Kind::TextDoesNotFit, "Screen/Name"}}},
        {"two labels on one spot",
         [](const BVNodePtr& s) {
             // The rectangles share 60×20 units (x 60–120, y 410–430). The pair gives one finding,
             // under the path of the earlier label.
             label(at(s, "Bet", 20, 400, 100, 30), "100");
             label(at(s, "Bet2", 60, 410, 100, 30), "200");
         },
         {{Kind::LabelsOverlap, "Screen/Bet"}}},
        {"an image without a sprite, white text on it",
         [](const BVNodePtr& s) {
             auto box = at(s, "Box", 20, 400, 200, 100);
             // Added without setSprite, the image counts as a light surface: kText on white is
             // only about 1.1:1. If the checker looked through it to kDark, the text would pass.
             box->addComponent<BVImageGraphic>();
             label(at(box, "Text", 10, 10, 180, 40), "Hello");
         },
         {{Kind::LowContrast, "Screen/Box/Text"}, {Kind::ImageWithoutSprite, "Screen/Box"}}},
        {"grey text on a grey panel",
         [](const BVNodePtr& s) {
             // Grey 0.6 on grey 0.45 is about 1.7:1.
             auto p = at(s, "Panel", 20, 400, 200, 100);
             image(p, sprite("panel", {0.45f, 0.45f, 0.45f, 1}));
             label(at(p, "Hint", 10, 10, 180, 40), "hint", {0.6f, 0.6f, 0.6f, 1});
         },
         {{Kind::LowContrast, "Screen/Panel/Hint"}}},
        {"a half transparent light panel brings dark text up to the backdrop's level",
         [](const BVNodePtr& s) {
             // Mixing white half and half with kDark gives roughly (0.54, 0.55, 0.57), where 0.3
             // grey reads at about 2.5:1. Taken as opaque white, the veil would give about 8.5:1
             // and the fault would be missed.
             auto p = at(s, "Veil", 20, 400, 200, 100);
             image(p, sprite("veil", {1, 1, 1, 0.5f}));
             label(at(p, "Dark", 10, 10, 180, 40), "dark", {0.3f, 0.3f, 0.3f, 1});
             auto q = at(s, "Veil2", 20, 200, 200, 100);
             // Here the tone is opaque and the graphic's own alpha makes the veil faint. The
             // surface stays dark and light text passes; ignoring setAlpha would report it.
             image(q, sprite("veil", {1, 1, 1, 1}))->setAlpha(0.1f);
             label(at(q, "Light", 10, 10, 180, 40), "light");
         },
         {{Kind::LowContrast, "Screen/Veil/Dark"}}},
        {"a wait's scrim hides the screen beneath it; what stands on it is judged",
         [](const BVNodePtr& s) {
             label(at(s, "Bet", 20, 400, 100, 30), "100");
             // Added after Bet, so it is drawn over it. Its caption shares 90×25 units with Bet,
             // yet no LabelsOverlap is expected, because the scrim counts as hiding what is
             // beneath even at alpha 0.6.
             auto wait = at(s, "Wait", 0, 0, kW, kH);
             image(wait, sprite("scrim", {0, 0, 0, 1}))->setAlpha(0.6f);
             label(at(wait, "Caption", 30, 405, 100, 30), "Wait");
             button(wait, "Tiny", 20, 100, 20, 20)->find("Caption")->setActive(false);
         },
         {{Kind::TooSmall, "Screen/Wait/Tiny"}}},
        {"hidden things are not checked",
         [](const BVNodePtr& s) {
             // Every 10×10 button here would be too small if it were seen. Each of the first three
             // is hidden another way: inactive, a group alpha of zero, culled graphics.
             button(s, "Inactive", 0, 0, 10, 10)->setActive(false);
             auto faded = button(s, "Faded", 0, 0, 10, 10);
             faded->addComponent<BVCanvasGroup>()->setAlpha(0.0f);
             auto culled = button(s, "Culled", 0, 0, 10, 10);
             // Culling is set on each graphic, so the button's image and its caption's label both
             // need it.
             culled->component<BVImageGraphic>()->setCulled(true);
             culled->find("Caption")->component<BVLabel>()->setCulled(true);
             // A list's viewport: one row scrolled out of it, one half in at the lower edge.
             auto view = at(s, "List", 20, 300, 360, 200);
             view->addComponent<BVRectMask>();
             // The viewport is 200 high, so a row at y = 300 is wholly above it. Half spans -30 to
             // 30: only its upper 30 units show, and being cut by the mask is no finding.
             button(view, "Gone", 0, 300, 10, 10);
             button(view, "Half", 20, -30);
         },
         {}},
    };
    // Made before any scene and kept through all the cases, while each case gets a scene of its
    // own.
    BV::Test::BVTestRuntime rt;
    for (const auto& c : cases) {
        BVScene scene;
        scene.setSize(kW, kH);
        c.build(screen(scene));
        // The frame must come after the build and before the check, so that the checker meets a
        // scene that has been through its update.
        scene.frame();
        std::vector<Found> got;
        auto violations = BVGeometryCheck(kDevice).check(scene);
        for (const auto& v : violations)
            got.push_back({v.kind, v.path});
        EXPECT_EQ(got, c.want) << c.name << "\n" << BVGeometryCheck::describe(violations);
    }
}

TEST(GeometryCheck, ASubtreeIsCheckedAlone)
{
    BV::Test::BVTestRuntime rt;
    BVScene scene;
    scene.setSize(kW, kH);
    auto s = screen(scene);
    button(s, "Small", 20, 20, 20, 20)->find("Caption")->setActive(false);
    auto panel = at(s, "Panel", 0, 300, 400, 200);
    button(panel, "Fine", 20, 20);
    scene.frame();
    // Small is a fault, but it is Panel's sibling, so a check that starts at Panel must not see
    // it.
    EXPECT_TRUE(BVGeometryCheck(kDevice).check(panel).empty());
    auto all = BVGeometryCheck(kDevice).check(scene);
    ASSERT_EQ(all.size(), 1u) << BVGeometryCheck::describe(all);
    // Sizes are told in device pixels: 20 units at scale 2 make 40.
    EXPECT_EQ(BVGeometryCheck::describe(all), "too-small Screen/Small: 40x40 px\n");
}

TEST(GeometryCheck, ContrastIsTheRelativeLuminanceRatio)
{
    struct Case {
        BVColor a, b;
        float want;
    };
    // The ratio is (lighter + 0.05) / (darker + 0.05): black and white give 1.05 / 0.05 = 21, and
    // red, with luminance 0.2126, gives 1.05 / 0.2626 = 4.0. The darker colour comes first in
    // these rows, so the function has to order the two itself.
    for (auto [a, b, want] : std::initializer_list<Case>{{{0, 0, 0, 1}, {1, 1, 1, 1}, 21.0f},
                                                         {{1, 1, 1, 1}, {1, 1, 1, 1}, 1.0f},
                                                         // #777777 on white is the usual near-miss.
                                                         {{0x77 / 255.0f, 0x77 / 255.0f, 0x77 / 255.0f, 1}, {1, 1, 1, 1}, 4.48f},
                                                         {{1, 0, 0, 1}, {1, 1, 1, 1}, 4.0f}})
        EXPECT_NEAR(BVGeometryCheck::contrast(a, b), want, 0.01f);
}
