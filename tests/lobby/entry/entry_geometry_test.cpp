// The entry templates laid out in a screen of each device profile's size, their labels filled
// with long Cyrillic texts: every pressable part is large enough, lies across the screen's
// width and covers no other, no two texts overlap, and each text fits, wraps or shrinks.

#include "lobby/entry/BVEntryTemplates.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVScene.h"
#include "platform/scene/BVSceneProbe.h"
#include "platform/scene/BVTemplate.h"
#include "ui/style/BVVStyle.h"

#include "tests/support/BVTestRuntime.h"

#include <gtest/gtest.h>

#include <sstream>

namespace BV::Test {
namespace {

using Platform::BVLabel;
using Platform::BVNode;
using Platform::BVNodePtr;
using Platform::BVRect;

// The list is kept by hand: a new template is measured once its name is added here.
const char* const kScreens[] = {
    "BVSEnter",         "BVSLogon",        "BVSLogonLast",      "BVSLogonQuick",    "BVSLogonGooglePlay",
    "BVSLogonGameCenter", "BVSLogonSocial", "BVSLogonSocialVK",  "BVSRegister",      "BVSRemind",
    "BVSError",         "BVSFatal",        "BVSBan",            "BVSEmergency",     "BVSUpdate",
    "BVSNotAvailable",  "BVSBalance",      "BVSHello",          "BVSDownloading",   "BVSRotate",
    "BVSHelp",          "BVSRules",        "BVSHelpTopic",      "BVSBugReport",
};

// The UI sizes of the safe areas less a bar: pixels over each profile's whole-number scale.
struct Screen {
    const char* name;
    float width, height;
};
// Heights are less the bar's 56, so the first profile is 1080 by 2158. The tests below pick
// profiles by index, so the order matters.
const Screen kProfiles[] = {
    {"phone-portrait", 1080.0f, 2214.0f - 56.0f},
    {"phone-landscape", 1107.0f, 540.0f - 56.0f},
    {"tablet-portrait", 800.0f, 1280.0f - 56.0f},
    {"tablet-landscape", 853.0f, 533.0f - 56.0f},
};

// An inactive node is left out with its whole subtree, so hidden parts are not measured. Parents
// come before their children.
void walk(const BVNodePtr& n, std::vector<BVNodePtr>& out)
{
    if (!n->activeSelf())
        return;
    out.push_back(n);
    for (auto& c : n->children())
        walk(c, out);
}

bool interactive(const BVNode& n)
{
    // The cast accepts whatever derives from BVSelectable, so a new kind of control is covered
    // without a change here.
    for (auto& c : n.components())
        if (std::dynamic_pointer_cast<Platform::BVSelectable>(c))
            return true;
    return false;
}

// Climbs from the parent upwards, so a node does not count as inside itself.
bool inside(const BVNode& n, const BVNode& of)
{
    for (auto p = n.parent(); p; p = p->parent())
        if (p.get() == &of)
            return true;
    return false;
}

// Overlap by more than a rounding's worth.
bool overlap(const BVRect& a, const BVRect& b)
{
    // Rectangles overlap when they share more than half a unit on both axes. With a spanning 0 to
    // 100, a neighbour starting at 99.6 passes, since 100.1 is not below 100, while one starting
    // at 99 overlaps across.
    const float e = 0.5f;
    return a.x + e < b.x + b.width && b.x + e < a.x + a.width && a.y + e < b.y + b.height && b.y + e < a.y + a.height;
}

std::string show(const BVRect& r)
{
    std::ostringstream o;
    o << "(" << r.x << "," << r.y << " " << r.width << "x" << r.height << ")";
    return o.str();
}

// The content places the desktop window gives a screen under its bar: a phone held upright
// (425 x 922 less the notch's band and the bar) and a tablet held sideways (1152 x 720 less the
// bar), and a short upright phone.
const Screen kWindowShapes[] = {
    {"phone-portrait window", 425.0f, 817.0f},
    {"tablet-landscape window", 1152.0f, 664.0f},
    {"short upright phone", 360.0f, 560.0f},
    {"upright window on a short desktop", 286.0f, 560.0f},
};

// Takes a half-open range so both tables run through the same checks. A missing template ends this
// function at once, and the screens after it are not measured.
void checkScreens(const Screen* begin, const Screen* end)
{
    auto& lib = Platform::BVTemplateLibrary::current();
    const std::string longText = "Используйте этот способ входа во все наши приложения на всех ваших устройствах";
    for (const Screen* at = begin; at != end; ++at) {
        const Screen& profile = *at;
        for (const char* name : kScreens) {
            SCOPED_TRACE(std::string(name) + " on " + profile.name);
            auto t = lib.get(name);
            ASSERT_TRUE(t);
            // A new scene for each pair of screen and profile, so no layout or scroll position
            // carries over.
            Platform::BVScene scene;
            scene.setSize(profile.width, profile.height);
            auto screen = t->build();
            scene.root()->addChild(screen);
            std::vector<BVNodePtr> nodes;
            // This first walk finds the labels the templates leave empty. Wrapping ones get the
            // long text twice, others a short one, and labels that already have a text keep it.
            walk(screen, nodes);
            for (auto& n : nodes)
                if (auto l = n->component<BVLabel>(); l && !n->component<Platform::BVLabel>()->text().size())
                    l->setText(l->overflow() == BVLabel::Overflow::Wrap ? longText + ". " + longText : "Вход Иванов");
            // The filled texts can change sizes, so frames run before anything is measured.
            for (int32_t i = 0; i < 3; ++i)
                scene.frame();
            // Collected again because a frame can switch nodes on or off, as a field does with its
            // hint and typed text.
            nodes.clear();
            walk(screen, nodes);
            const BVRect whole = screen->worldRect();
            std::vector<BVNodePtr> pressable, texts;
            for (auto& n : nodes) {
                if (interactive(*n))
                    pressable.push_back(n);
                if (auto l = n->component<BVLabel>(); l && !l->text().empty())
                    texts.push_back(n);
            }
            for (auto& n : pressable) {
                BVRect r = n->worldRect();
                EXPECT_GE(r.width, Views::Style::touchMin) << n->path() << " " << show(r);
                EXPECT_GE(r.height, Views::Style::touchMin) << n->path() << " " << show(r);
                // Only the width is held to the screen. A column may be taller than the screen and
                // scroll, so a part below the bottom edge is allowed here.
                EXPECT_TRUE(r.x >= whole.x && r.x + r.width <= whole.x + whole.width) << n->path() << " " << show(r);
                // A part that contains another overlaps it by design, so nested pairs are left
                // out.
                for (auto& o : pressable)
                    if (o != n && !inside(*o, *n) && !inside(*n, *o)) {
                        EXPECT_FALSE(overlap(r, o->worldRect())) << n->path() << " covers " << o->path();
                    }
            }
            for (size_t i = 0; i < texts.size(); ++i) {
                auto& n = texts[i];
                auto l = n->component<BVLabel>();
                BVRect r = n->worldRect();
                // The fixed measure: half the size a letter, 1.2 times it a line.
                float lines = 1.0f, widest = 0.0f, letters = 0.0f;
                // Counts characters, not bytes: UTF-8 continuation bytes have 10 as their top bits
                // and are skipped. "Вход" is 8 bytes and counts as 4.
                for (unsigned char c : l->text())
                    letters += (c & 0xC0) != 0x80;
                // For example, 20 letters at size 30 measure 300. Wrapped in a width of 140 they
                // take 3 lines, which need a height of 3 * 30 * 1.2 = 108.
                widest = letters * l->fontSize() * 0.5f;
                if (l->overflow() == BVLabel::Overflow::Wrap)
                    lines = std::ceil(widest / r.width);
                else if (l->overflow() == BVLabel::Overflow::Shrink) {
                    // A shrinking label has to fit on one line at its smallest size, and its
                    // height is then judged at that size too.
                    EXPECT_LE(letters * l->minFontSize() * 0.5f, r.width) << n->path() << " " << show(r);
                }
                float size = l->overflow() == BVLabel::Overflow::Shrink ? l->minFontSize() : l->fontSize();
                EXPECT_GE(r.height + 0.5f, lines * size * 1.2f) << n->path() << " " << show(r);
                // Starts after i, since overlap is symmetric and one look at each pair is enough.
                for (size_t j = i + 1; j < texts.size(); ++j) {
                    EXPECT_FALSE(overlap(r, texts[j]->worldRect()))
                        << n->path() << " " << show(r) << " over " << texts[j]->path() << " "
                        << show(texts[j]->worldRect());
                }
            }
        }
    }
}

TEST(EntryGeometry, EveryScreenIsLegibleAndPressableOnEachProfile)
{
    BVTestRuntime rt;
    Lobby::BVEntryTemplates::registerAll();
    checkScreens(std::begin(kProfiles), std::end(kProfiles));
}

// The help topics above their page on an upright window: the topics' buttons under the page's
// title and text, the last two of six, before the columns were laid as one.
TEST(EntryGeometry, EveryScreenIsLegibleAndPressableInTheWindowsShapes)
{
    BVTestRuntime rt;
    Lobby::BVEntryTemplates::registerAll();
    checkScreens(std::begin(kWindowShapes), std::end(kWindowShapes));
}

TEST(EntryGeometry, AColumnTallerThanALandscapePhoneScrollsToItsLastButton)
{
    // Declared first and so destroyed last, after the scene and the probe that are used under it.
    BVTestRuntime rt;
    Lobby::BVEntryTemplates::registerAll();
    Platform::BVScene scene;
    Platform::BVSceneProbe probe(scene);
    scene.setSize(kProfiles[1].width, kProfiles[1].height);
    // The screen is built straight from its template and put under the root, with no navigator or
    // bar. The profile's height already leaves the bar out.
    auto screen = Platform::BVTemplateLibrary::current().get("BVSEnter")->build();
    scene.root()->addChild(screen);
    probe.step(2);
    auto last = scene.find("BVSEnter/InfoButton");
    ASSERT_TRUE(last);
    const BVRect whole = screen->worldRect();
    // The y axis points up: a rectangle's y is its bottom edge, so a smaller y than the screen's
    // lies below it. Without this check the drag might prove nothing, as a column that fits would
    // pass too.
    ASSERT_LT(last->worldRect().y, whole.y) << "below the bottom before the drag";
    // The drag is far longer than the 484 units of the screen's height, so the column has to stop
    // at its own limit for the button to end inside.
    ASSERT_TRUE(probe.drag("BVSEnter/LoginButton", 0.0f, 2000.0f));
    probe.step();
    BVRect r = last->worldRect();
    EXPECT_GE(r.y, whole.y) << show(r);
    EXPECT_LE(r.y + r.height, whole.y + whole.height) << show(r);
    // Dragged back far past the top, the first part comes back to the top, no further.
    auto first = scene.find("BVSEnter/LogonLastButton");
    ASSERT_TRUE(probe.drag("BVSEnter/LoginButton", 0.0f, -4000.0f));
    probe.step();
    // The top edge of the first part rests one section gap below the top of the screen, however
    // far the drag went beyond that.
    EXPECT_FLOAT_EQ(first->worldRect().y + first->worldRect().height, whole.y + whole.height - Views::Style::section);
}

TEST(EntryGeometry, AFieldShowsWhatIsTypedInPlaceOfItsHint)
{
    BVTestRuntime rt;
    Lobby::BVEntryTemplates::registerAll();
    Platform::BVScene scene;
    Platform::BVSceneProbe probe(scene);
    scene.setSize(kProfiles[0].width, kProfiles[0].height);
    auto screen = Platform::BVTemplateLibrary::current().get("BVSLogon")->build();
    scene.root()->addChild(screen);
    probe.step();
    auto hint = scene.find("BVSLogon/passwordPlaceHolder");
    auto typed = scene.find("BVSLogon/password/Typed");
    ASSERT_TRUE(hint && typed);
    // Set by the test so that the field masks its text; the last comparison after typing depends
    // on it.
    screen->find("password")->component<Platform::BVInputField>()->password = true;
    EXPECT_TRUE(hint->activeSelf());
    EXPECT_FALSE(typed->activeSelf());
    // The hint's path is not under the field's, so nothing in the tree ties their places together
    // and the rectangles are compared.
    const BVRect field = scene.find("BVSLogon/password")->worldRect(), over = hint->worldRect();
    EXPECT_TRUE(over.x >= field.x && over.y >= field.y && over.x + over.width <= field.x + field.width &&
                over.y + over.height <= field.y + field.height)
        << show(over) << " on " << show(field);
    ASSERT_TRUE(probe.type("BVSLogon/password", "пароль"));
    probe.step();
    EXPECT_FALSE(hint->activeSelf());
    EXPECT_TRUE(typed->activeSelf());
    // The label must match what the field says it shows, and the next check makes sure that this
    // is not the typed word itself.
    EXPECT_EQ(typed->component<BVLabel>()->text(), scene.find("BVSLogon/password")->component<Platform::BVInputField>()->shownText());
    EXPECT_NE(typed->component<BVLabel>()->text(), "пароль");
    // Emptying the field from code must bring the hint back just as typing hides it. The swap is
    // looked at after a frame.
    screen->find("password")->component<Platform::BVInputField>()->setText("");
    probe.step();
    EXPECT_TRUE(hint->activeSelf());
    EXPECT_FALSE(typed->activeSelf());
}

TEST(EntryGeometry, ASwitchsKnobSitsAtTheEndItsValueSays)
{
    BVTestRuntime rt;
    Lobby::BVEntryTemplates::registerAll();
    Platform::BVScene scene;
    Platform::BVSceneProbe probe(scene);
    scene.setSize(kProfiles[2].width, kProfiles[2].height);
    auto screen = Platform::BVTemplateLibrary::current().get("BVSLogonQuick")->build();
    scene.root()->addChild(screen);
    probe.step();
    const std::string slider = "BVSLogonQuick/AgreeToggle/Slider";
    auto knob = scene.find(slider + "/KnobTrack/Knob"), track = scene.find(slider + "/KnobTrack");
    ASSERT_TRUE(knob && track);
    // Centres are compared, so the test does not depend on the knob's size or its exact distance
    // from the track's end.
    auto centre = [](const BVRect& r) { return r.x + r.width / 2.0f; };
    // Checked before any press, so it also shows that the switch starts off.
    EXPECT_LT(centre(knob->worldRect()), centre(track->worldRect())) << "off: at the left";
    ASSERT_TRUE(probe.press(slider));
    probe.step();
    EXPECT_GT(centre(knob->worldRect()), centre(track->worldRect())) << "on: at the right";
    // The two track pictures must change over together with the knob, so that position and picture
    // do not disagree.
    EXPECT_TRUE(scene.find(slider + "/TrackOn")->activeSelf());
    EXPECT_FALSE(scene.find(slider + "/TrackOff")->activeSelf());
}

} // namespace
} // namespace BV::Test
