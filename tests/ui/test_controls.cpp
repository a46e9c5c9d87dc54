/*
 * Checks the button variants, the switch and the selectable groups by driving them as a user
 * would. Each test builds its nodes in a fixture on top of BVUiFixture, sends pointer events and
 * frames through the shared probe, then reads counters or the control's own state. Time moves just
 * as far as the probe is told, so the limits for long presses and double taps can be tested to the
 * millisecond. Controls are wired by hand here, so the order matters: parts are assigned first,
 * then the control is bound or its nodes activated, and input comes last.
 */
#include "tests/ui/BVUiFixture.h"

#include "ui/view/BVVButtons.h"
#include "ui/view/BVVSelectable.h"

#include <string>
#include <vector>

using namespace BV::Views;
using BV::Platform::BVImageGraphic;
using BV::Platform::BVSlider;
using BV::Platform::BVSprite;
using BV::Platform::BVToggle;
using BV::Platform::BVToggleGroup;

namespace {

// The listeners raise these counters through a captured this. Each test gets a fresh fixture, so
// they start at zero, and a test with several cases has to reset them itself.
struct Controls : BV::Test::BVUiFixture {
    int clicks = 0, longs = 0, doubles = 0;
};

} // namespace

TEST_F(Controls, LongPressFiresWhileHeldAndReplacesTheClick)
{
    auto b = node("Long")->addComponent<BVVButtonLongShort>();
    b->onClick.add([this] { ++clicks; });
    b->onLongPress().add([this] { ++longs; });
    probe.step(1, 0);

    struct Case {
        int64_t heldMs;
        int wantClicks;
        int wantLongs;
    };
    // The two rows stand on either side of one second. Held for 999 ms the release gives one click
    // and no long press; held for 1001 ms the long press fires and the release must not add a
    // click.
    for (auto c : {Case{999, 1, 0}, Case{1001, 0, 1}}) {
        clicks = longs = 0;
        probe.pointerDown("Long");
        probe.step(1, c.heldMs); // the frame at the release time
        probe.pointerUp("Long", true);
        // Two more frames run before the counts are read, so a click that arrived late after the
        // long press would still be caught.
        probe.step(2, 16);
        EXPECT_EQ(clicks, c.wantClicks) << c.heldMs;
        EXPECT_EQ(longs, c.wantLongs) << c.heldMs;
    }
}

TEST_F(Controls, DoubleTapWithinTheLimit)
{
    auto b = node("Double")->addComponent<BVVButtonDoubleClick>();
    b->onClick.add([this] { ++clicks; });
    b->onDoubleClick().add([this] { ++doubles; });
    probe.step(1, 0);

    struct Case {
        int64_t gapMs;
        int wantDoubles;
        int wantClicks;
    };
    // The limit of 250 ms is exclusive: a second press after 249 ms makes one double click and no
    // click, while one after exactly 250 ms makes no double click. In that case the two presses
    // together still give one click, not two.
    for (auto c : {Case{249, 1, 0}, Case{250, 0, 1}}) {
        clicks = doubles = 0;
        probe.pointerDown("Double");
        probe.advance(c.gapMs);
        probe.pointerDown("Double");
        // 30 frames of 16 ms are 480 ms, well past the 250 ms window. A waiting single click has
        // fired by then, and a completed double click has had time to show that it leaves none
        // behind.
        probe.step(30, 16);
        EXPECT_EQ(doubles, c.wantDoubles) << c.gapMs;
        EXPECT_EQ(clicks, c.wantClicks) << c.gapMs;
    }
    // A single tap fires its click once its window has passed.
    clicks = 0;
    probe.pointerDown("Double");
    // 100 ms is still inside the window, so the click is held back. The next step brings the total
    // to 300 ms, past the limit, and lets it out.
    probe.step(1, 100);
    EXPECT_EQ(clicks, 0);
    probe.step(1, 200);
    EXPECT_EQ(clicks, 1);
}

namespace {

// Builds a complete switch from loose nodes. The slider is 100 wide, which puts its middle at 50
// and makes the drag distances in the tests easy to read as fractions.
struct SwitchFixture : Controls {
    std::shared_ptr<BVVSwitch> sw;
    std::vector<bool> changes;
    std::shared_ptr<BVImageGraphic> lightOn, lightOff, disableBG, frame;
    BV::Platform::BVSpritePtr on = BVSprite::named("handle_on"), off = BVSprite::named("handle_off");

    SwitchFixture()
    {
        auto root = node("Switch", nullptr, 100, 40);
        auto slider = node("Slider", root, 100, 40)->addComponent<BVSlider>();
        sw = root->addComponent<BVVSwitch>();
        sw->m_slider = slider;
        sw->m_handle = node("Handle", root)->addComponent<BVImageGraphic>();
        lightOn = sw->m_lightOn = node("LightOn", root)->addComponent<BVImageGraphic>();
        lightOff = sw->m_lightOff = node("LightOff", root)->addComponent<BVImageGraphic>();
        disableBG = sw->m_disableBG = node("DisableBG", root)->addComponent<BVImageGraphic>();
        frame = sw->m_highlightFrame = node("Frame", root)->addComponent<BVImageGraphic>();
        sw->m_handleOn = on;
        sw->m_handleOff = off;
        // Every part is assigned before bind() is called; a new part belongs above this line too.
        sw->bind();
        // The listener is in place before the first setBoolValue, so anything that call raises
        // lands in the list. Tests that count changes clear it first.
        sw->onBoolValueChanged.add([this](bool v) { changes.push_back(v); });
        sw->setBoolValue(false);
        probe.step(1, 0);
    }
    bool shown(const std::shared_ptr<BVImageGraphic>& g) { return g->node()->activeSelf(); }
};

} // namespace

TEST_F(SwitchFixture, ADragPastTheMiddleDecides)
{
    struct Case {
        float dx;
        bool want;
        float slider;
    };
    // The rows run in order on one switch, each starting where the last one ended. From off, 60 of
    // 100 passes the middle and turns it on; from on, -60 turns it off again; from off, 40 falls
    // short and the slider springs back to 0. The slider must end at exactly 0 or 1, not where the
    // pointer left it.
    for (auto c : {Case{60.0f, true, 1.0f}, Case{-60.0f, false, 0.0f}, Case{40.0f, false, 0.0f}}) {
        changes.clear();
        // The number of events depends on the value before the drag: the first two rows change it
        // and expect one event, the third leaves it off and expects none.
        bool before = sw->boolValue();
        probe.drag("Switch/Slider", c.dx, 0.0f, 4);
        EXPECT_EQ(sw->boolValue(), c.want) << c.dx;
        EXPECT_FLOAT_EQ(sw->value(), c.slider) << c.dx;
        EXPECT_EQ(changes.size(), before != c.want ? 1u : 0u) << c.dx;
        EXPECT_FALSE(shown(frame));
    }
}

TEST_F(SwitchFixture, TapsFlipAndLooksFollow)
{
    // The fixture leaves the switch off, so a press without any drag has to turn it on.
    probe.press("Switch/Slider");
    EXPECT_TRUE(sw->boolValue());
    EXPECT_EQ(sw->m_handle->sprite(), on);
    EXPECT_TRUE(shown(lightOn));
    EXPECT_FALSE(shown(lightOff));

    changes.clear();
    sw->setBoolValue(true); // the same value: no event, looks refreshed anyway
    EXPECT_TRUE(changes.empty());

    // Disabling changes the look but not the value: both lights go dark although the switch is
    // still on, and the press below must not flip it.
    sw->setInteractable(false);
    EXPECT_TRUE(shown(disableBG));
    EXPECT_FALSE(shown(lightOn));
    EXPECT_FALSE(shown(lightOff));
    probe.press("Switch/Slider");
    EXPECT_TRUE(sw->boolValue());
}

// ---- Selectable groups

namespace {

struct Groups : BV::Test::BVUiFixture {
    // Makes one option: a node with a toggle and the selection that refers to it. The toggle joins
    // its group last, once the node has a parent.
    std::shared_ptr<BVVSelection> option(const std::shared_ptr<BV::Platform::BVNode>& parent, const std::string& name,
                                         int32_t index, std::string value,
                                         const std::shared_ptr<BVToggleGroup>& group, bool on = false)
    {
        auto n = BV::Platform::BVNode::make(name);
        auto t = n->addComponent<BVToggle>();
        auto s = n->addComponent<BVVSelection>();
        s->m_index = index;
        s->m_value = std::move(value);
        s->m_toggle = t;
        // The starting state is set silently and before the listener exists, so check() does not
        // run for it.
        t->setIsOnWithoutNotify(on);
        // The listener is stored in the toggle, which the selection itself refers to. A shared_ptr
        // captured here could let the two keep each other alive; the weak one simply does nothing
        // once the selection is gone.
        std::weak_ptr<BVVSelection> weak = s;
        t->onValueChanged.add([weak](bool) {
            if (auto sel = weak.lock())
                sel->check();
        });
        // Options stay inactive until the test has filled the group's lists, and are then
        // activated together.
        n->setActive(false);
        parent->addChild(n);
        t->setGroup(group);
        return s;
    }
};

} // namespace

TEST_F(Groups, RadioGroupFindsOptionsByValueAndKeepsOneOn)
{
    auto root = node("Radio");
    auto g = root->addComponent<BVVSelectableGroup>();
    // The indices 0, 3 and 5 differ from the list positions 0, 1 and 2 on purpose for the checks:
    // selecting B must report 3, its m_index, and not 1.
    auto a = option(root, "A", 0, "two", g, true);
    auto b = option(root, "B", 3, "", g);
    auto c = option(root, "C", 5, "two", g);
    g->m_toggles = {a, b, c};
    for (auto& s : g->m_toggles)
        s->node()->setActive(true);

    EXPECT_EQ(g->getSelectable("3"), b);   // an empty value is the index
    EXPECT_EQ(g->getSelectable("two"), a); // the first of a value wins
    EXPECT_EQ(g->selectedValue(), "two");
    g->setSelected("3");
    EXPECT_EQ(g->selectedIndex(), 3);
    EXPECT_FALSE(a->m_toggle->isOn());
    probe.press("Radio/B"); // the last one on stays on
    EXPECT_TRUE(b->m_toggle->isOn());
    EXPECT_EQ(g->selected(), b);
}

TEST_F(Groups, MultiGroupKeepsItsLastOptionOn)
{
    auto root = node("Multi");
    auto mg = root->addComponent<BVVSelectableMultiGroup>();
    std::vector<std::shared_ptr<BVVSelection>> opts;
    for (auto [name, value] : {std::pair{"A", "a"}, std::pair{"B", "b"}, std::pair{"C", "c"}}) {
        auto own = node(std::string("Group") + name, root)->addComponent<BVToggleGroup>();
        // Each option has a toggle group of its own that may be switched off, so the toggles do
        // not exclude each other. Keeping the last one on is left to the multi group.
        own->allowSwitchOff = true;
        auto s = option(root, name, static_cast<int32_t>(opts.size()), value, own);
        s->m_group = mg;
        opts.push_back(s);
    }
    mg->m_toggles = opts;
    for (auto& s : opts)
        s->node()->setActive(true);

    probe.press("Multi/B");
    probe.press("Multi/A");
    // Values come in the order they were selected, not in the order of the list: B was pressed
    // before A.
    EXPECT_EQ(mg->selectedValues(), (std::vector<std::string>{"b", "a"}));
    // The vector form replaces the selection, so b drops out.
    mg->setSelected(std::vector<std::string>{"a", "c"});
    EXPECT_EQ(mg->selectedValues(), (std::vector<std::string>{"a", "c"}));
    probe.press("Multi/C");
    EXPECT_EQ(mg->selectedValues(), (std::vector<std::string>{"a"}));
    probe.press("Multi/A");
    EXPECT_EQ(mg->selectedValues(), (std::vector<std::string>{"a"}));
    EXPECT_TRUE(opts[0]->m_toggle->isOn());

    // The string form is split at commas. From a alone, b and c are added after it, and the name
    // that matches no option is ignored.
    mg->setSelected(std::string("b,c,missing"));
    EXPECT_EQ(mg->selectedValues(), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(Groups, PagesFollowTheSelectedOption)
{
    auto root = node("Tabs");
    auto g = root->addComponent<BVVSelectableGroup>();
    auto a = option(root, "A", 0, "", g, true);
    auto b = option(root, "B", 1, "", g);
    g->m_toggles = {a, b};
    auto pages = node("Pages");
    for (int i = 0; i < 2; ++i) {
        auto p = node("Page" + std::to_string(i), pages);
        p->addComponent<BV::Platform::BVRectMask>();
        g->m_pages.push_back(p);
    }
    for (auto& s : g->m_toggles)
        s->node()->setActive(true);
    g->setSelected(1);
    g->onPageSelect(true);
    // The selected page has its mask disabled and the other page has it enabled. With index 1
    // selected, that means page 0 is masked and page 1 is not, and the order of the pages stays as
    // it was.
    EXPECT_TRUE(g->m_pages[0]->component<BV::Platform::BVRectMask>()->isEnabled());
    EXPECT_FALSE(g->m_pages[1]->component<BV::Platform::BVRectMask>()->isEnabled());
    EXPECT_EQ(g->m_pages[0]->siblingIndex(), 0);
}

TEST_F(Controls, DoubleClickButtonKeepsTheReleaseClick)
{
    auto b = node("Tap")->addComponent<BVVButtonDoubleClick>();
    // With this flag the click comes at the release instead of waiting for the window to expire,
    // so the expiry must not click a second time.
    b->clickOnPointerUp = true;
    b->onClick.add([this] { ++clicks; });
    probe.step(1, 0);
    probe.press("Tap"); // the release over the button clicks, as on any button
    EXPECT_EQ(clicks, 1);
    probe.step(30, 16); // and the expired window adds none
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(b->m_readyForDoubleTap);
}
