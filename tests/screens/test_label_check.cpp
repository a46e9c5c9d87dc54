// The label checker on small scenes built by hand: each rule caught once with the label's path,
// the words it must let pass (a number in a table's row, a version, one "Error" title), and a
// clean screen that passes.

#include "tests/support/BVLabelCheck.h"
#include "tests/support/BVTestRuntime.h"

#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVScene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace BV::Platform;
using BV::Test::BVGeometryCheck;
using BV::Test::BVLabelCheck;
using Kind = BV::Test::BVLabelViolation::Kind;

namespace {

// 400×800 units on a device of scale 2, whose top 100 pixels are outside the safe area.
constexpr float kW = 400.0f, kH = 800.0f;
// The safe area ends at 750 units, so the 40-high title placed at y = 740 in the last case crosses
// its edge and is reported as Cut.
const BVGeometryCheck::Device kDevice{2.0f, BVRect{0.0f, 0.0f, 800.0f, 1500.0f}};
const BVColor kDark{0.08f, 0.10f, 0.14f, 1.0f};
const BVColor kBlue{0.10f, 0.25f, 0.55f, 1.0f};
const BVColor kText{0.95f, 0.95f, 0.97f, 1.0f};

// Places a node by its lower-left corner inside the parent; with both anchors on one point, the
// size delta is the full size.
BVNodePtr at(const BVNodePtr& parent, const std::string& name, float x, float y, float w, float h)
{
    auto n = parent->addChild(name);
    n->transform().setAnchors({0, 0}, {0, 0});
    n->transform().setPivot({0, 0});
    n->transform().setAnchoredPosition({x, y});
    n->transform().setSizeDelta({w, h});
    return n;
}

void image(const BVNodePtr& n, const char* sprite, BVColor tone)
{
    auto s = BVSprite::named(sprite);
    s->tone = tone;
    n->addComponent<BVImageGraphic>()->setSprite(s);
}

void label(const BVNodePtr& n, const std::string& text)
{
    auto l = n->addComponent<BVLabel>(text);
    l->setFontSize(16.0f);
    l->setColor(kText);
}

// A 160×60 button whose caption reads `text`.
BVNodePtr button(const BVNodePtr& parent, const std::string& name, float x, float y, const std::string& text)
{
    // The caption is a child named "Label", so findings about a button's text carry a path such as
    // Screen/Close/Label, not the button's own.
    auto b = at(parent, name, x, y, 160, 60);
    image(b, "button", kBlue);
    b->addComponent<BVButton>();
    label(at(b, "Label", 8, 8, 144, 44), text);
    return b;
}

// Compared in order with the checker's findings, so the expected lists follow the order in which
// it reports them.
struct Found {
    Kind kind;
    std::string path;
    bool operator==(const Found&) const = default;
};

// Lets GoogleTest print a rule's name and path when the lists differ.
std::ostream& operator<<(std::ostream& os, const Found& f)
{
    return os << BVLabelCheck::kindName(f.kind) << ' ' << f.path;
}

} // namespace

// Each scene holds a single fault, and the clean one gathers near misses that a rule made too
// strict would start to report.
TEST(LabelCheck, EachRuleIsCaughtWithTheLabelsPath)
{
    struct Case {
        const char* name;
        std::function<void(const BVNodePtr&)> build;
        std::vector<Found> want;
    };
    const Case cases[] = {
        {"a clean screen passes",
         [](const BVNodePtr& s) {
             label(at(s, "Title", 20, 600, 360, 40), "Report a problem");
             button(s, "Send", 20, 20, "Send");
             // A table's row: a button with its numbers beside its words.
             auto row = button(s, "Row", 20, 200, "Table 21");
             // A bare number passes here because the same button also has words, "Table 21". A
             // button whose only caption is "1" is reported as a Placeholder below.
             label(at(row, "Bet", 100, 8, 50, 44), "640");
             // Has dots, as a text key does, but must not be taken for one.
             label(at(s, "Version", 20, 100, 200, 30), "Version 1.0.0");
             // One "Error" on a screen is a fair title; the same word on two labels is reported
             // for both.
             label(at(s, "Error", 20, 140, 200, 30), "Error");
             // An empty text is not a fault in itself: this label passes, while an empty Title or
             // button caption is reported.
             label(at(s, "Timer", 20, 500, 200, 30), "");
         },
         {}},
        {"an empty title",
         [](const BVNodePtr& s) { label(at(s, "Title", 20, 600, 360, 40), ""); },
         {{Kind::Empty, "Screen/Title"}}},
        {"a button with no caption",
         [](const BVNodePtr& s) { button(s, "Ok", 20, 20, ""); },
         {{Kind::Empty, "Screen/Ok/Label"}}},
        {"a key instead of its text",
         [](const BVNodePtr& s) { button(s, "Close", 20, 20, "game.close"); },
         {{Kind::ShowsKey, "Screen/Close/Label"}}},
        {"a stand-in",
         [](const BVNodePtr& s) { label(at(s, "Tab", 20, 600, 360, 40), "titleTop"); },
         {{Kind::Placeholder, "Screen/Tab"}}},
        {"one word on several labels",
         [](const BVNodePtr& s) {
             // Both labels are expected, not just the second, since neither can be told to be the
             // rightful one.
             label(at(s, "Title", 20, 600, 360, 40), "Error");
             button(s, "Send", 20, 20, "Error");
         },
         {{Kind::Placeholder, "Screen/Title"}, {Kind::Placeholder, "Screen/Send/Label"}}},
        {"a bare number as a button's caption",
         [](const BVNodePtr& s) { button(s, "giftButton", 20, 20, "1"); },
         {{Kind::Placeholder, "Screen/giftButton/Label"}}},
        {"text past the safe area",
         [](const BVNodePtr& s) { label(at(s, "Title", 20, 740, 360, 40), "Game over"); },
         {{Kind::Cut, "Screen/Title"}}},
    };
    for (const auto& c : cases) {
        // Declared before the scene, so it is destroyed after it; each case starts with a fresh
        // runtime.
        BV::Test::BVTestRuntime rt;
        BVScene scene;
        scene.setSize(kW, kH);
        auto s = at(scene.root(), "Screen", 0, 0, kW, kH);
        image(s, "panel", kDark);
        c.build(s);
        // Run once the scene is complete, since the check reads the scene as the frame leaves it.
        scene.frame();
        std::vector<Found> got;
        for (const auto& v : BVLabelCheck(kDevice).check(scene.root()))
            got.push_back({v.kind, v.path});
        EXPECT_EQ(got, c.want) << c.name;
    }
}

TEST(LabelCheck, KeysAreToldFromVersionsAndWords)
{
    // The samples are lower-case words joined by dots, with underscores allowed inside a word.
    for (const char* key : {"game.game_close", "profile.tab_profile", "pref.game.vote_open_or_close_open"})
        EXPECT_TRUE(BVLabelCheck::looksLikeKey(key)) << key;
    // Each has a dot or words but breaks the shape of a key: digits after the dot, nothing after
    // it, or a space. "e.g. this" would pass for a key up to its space.
    for (const char* words : {"v.1.0", "1.5", "Wait...", "e.g. this", "Game over", "v."})
        EXPECT_FALSE(BVLabelCheck::looksLikeKey(words)) << words;
}
