// The kit's buttons, toggles and toggle groups, colour and alpha pulses and the cross-fading
// image, in the casino form and the match-3 form.

#include "tests/game/casino/BVKitFixture.h"

#include "game/casino/BVAnimColor.h"
#include "game/casino/BVGameButton.h"
#include "game/casino/BVGameToggle.h"
#include "game/casino/BVVCasinoImage.h"

#include <cmath>
#include <functional>

namespace BV::Test {
namespace {

using Game::Casino::BVAnimColor;
using Game::Casino::BVBacklight;
using Game::Casino::BVGameButton;
using Game::Casino::BVGameToggle;
using Game::Casino::BVGameToggleGroup;
using Game::Casino::BVKitVariant;
using Game::Casino::BVVCasinoImage;
using Platform::BVColor;
using Platform::BVPointerEvent;

// Checks the kit's controls from outside: pointer handlers and enable calls are made directly,
// then the colours, enabled flags and active nodes of the engine components are read back. The two
// rigs assemble a button or a toggle on the client's scene, and the table cases build a fresh
// client and rig, so no look carries over from one case to the next. Pulses and cross-fades are
// followed frame by frame at 20 ms, which makes the expected values plain sums of steps. Colours
// are compared within this tolerance because such sums are not exact in floating point.
constexpr float kEps = 1e-4f;

bool near(const BVColor& a, const BVColor& b)
{
    // Alpha counts like the other channels, so a right tint with a wrong transparency fails.
    return std::fabs(a.r - b.r) < kEps && std::fabs(a.g - b.g) < kEps && std::fabs(a.b - b.b) < kEps &&
           std::fabs(a.a - b.a) < kEps;
}

std::string text(const BVColor& c)
{
    // Six decimals are printed, finer than the tolerance, so a failed comparison shows which
    // channel was off.
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
           std::to_string(c.a) + ")";
}

// A button as a template makes it: image, engine button, hover outline, a pulse below.
struct ButtonRig {
    std::shared_ptr<Platform::BVImageGraphic> image;
    std::shared_ptr<Platform::BVButton> btn;
    std::shared_ptr<Platform::BVOutline> outline;
    Platform::BVNodePtr pulse;
    std::shared_ptr<BVGameButton> button;

    ButtonRig(BVKitClient& k, BVKitVariant variant)
    {
        auto n = k.node("Spin");
        image = n->addComponent<Platform::BVImageGraphic>();
        // Deliberately not white: a button that kept its colour can then be told from one that was
        // reset to white.
        image->setColor({0.9f, 0.8f, 0.7f, 1.0f});
        btn = n->addComponent<Platform::BVButton>();
        outline = n->addComponent<Platform::BVOutline>();
        pulse = k.node("Pulse", n);
        pulse->addComponent<Platform::BVImageGraphic>();
        pulse->addComponent<BVAnimColor>();
        // The template's values are set before the engine wakes the component.
        n->setActive(false);
        button = n->addComponent<BVGameButton>(variant);
        button->m_highlight = outline;
        // Switches on the shrinking under a press, which the press test depends on.
        button->m_isClickScale = true;
        n->setActive(true);
    }
};

TEST(CasinoKitButton, EnableTintsHidesAndTakesTheHoverAsItsFormSays)
{
    struct Want {
        BVColor colour;
        // The last two are separate switches: componentOn is the engine button's own enabled flag,
        // interactable is what isEnable reports. The match-3 form turns off only the second.
        bool pulse, highlight, hover, componentOn, interactable;
    };
    struct Case {
        const char* name;
        BVKitVariant variant;
        std::function<void(ButtonRig&)> script;
        Want want;
    };
    const BVColor own{0.9f, 0.8f, 0.7f, 1.0f}, white{1, 1, 1, 1};
    const BVPointerEvent p{};
    const std::vector<Case> cases{
        {"casino: off with tint greys at 0.5 and switches the component off", BVKitVariant::Casino,
         [](ButtonRig& r) { r.button->enable(false, true); }, {{0.5f, 0.5f, 0.5f, 1.0f}, false, false, false, false, false}},
        {"casino: off without tint keeps the colour, still hides pulse and outline", BVKitVariant::Casino,
         [&](ButtonRig& r) {
             // Entering first shows the outline and sets the hover, so the case proves that
             // disabling clears both and does not merely find them unset.
             r.button->onPointerEnter(p);
             r.button->enable(false, false);
         },
         {own, false, false, false, false, false}},
        {"casino: a disabled button ignores the pointer for pulse and outline", BVKitVariant::Casino,
         [&](ButtonRig& r) {
             r.button->enable(false, true);
             r.button->onPointerEnter(p);
             r.button->onPointerExit(p);
             r.button->onPointerEnter(p);
         },
         {{0.5f, 0.5f, 0.5f, 1.0f}, false, false, false, false, false}},
        {"casino: hover on an enabled button hides the pulse and shows the outline", BVKitVariant::Casino,
         [&](ButtonRig& r) {
             // Enabling with tint paints the image white even though the button was enabled
             // already, hence white here and the own colour in the next case, which never calls
             // enable.
             r.button->enable(true, true);
             r.button->onPointerEnter(p);
         },
         {white, false, true, true, true, true}},
        {"casino: leaving shows the pulse again and hides the outline", BVKitVariant::Casino,
         [&](ButtonRig& r) {
             r.button->onPointerEnter(p);
             r.button->onPointerExit(p);
         },
         {own, true, false, false, true, true}},
        {"match-3: off with tint greys at 0.6 and keeps the component on", BVKitVariant::Match3,
         [](ButtonRig& r) { r.button->enable(false, true); }, {{0.6f, 0.6f, 0.6f, 1.0f}, false, false, false, true, false}},
        {"match-3: a disabled button's pulse shows again when the pointer leaves", BVKitVariant::Match3,
         [&](ButtonRig& r) {
             r.button->enable(false, false);
             r.button->onPointerEnter(p);
             r.button->onPointerExit(p);
         },
         {own, true, false, false, true, false}},
        {"match-3: entering a disabled button hides its pulse, no outline", BVKitVariant::Match3,
         [&](ButtonRig& r) {
             r.button->enable(false, false);
             // The exit brings the disabled button's pulse back. Without it the pulse would still
             // be hidden from the disabling, and the enter would have nothing to prove.
             r.button->onPointerExit(p);
             r.button->onPointerEnter(p);
         },
         {own, false, false, false, true, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the rig, so the scene and the runtime are still there when the rig lets
        // go of its components.
        BVKitClient k;
        ButtonRig r(k, c.variant);
        c.script(r);
        EXPECT_TRUE(near(r.image->color(), c.want.colour)) << text(r.image->color());
        EXPECT_EQ(r.pulse->activeSelf(), c.want.pulse);
        EXPECT_EQ(r.outline->isEnabled(), c.want.highlight);
        EXPECT_EQ(r.button->isPointerEnter(), c.want.hover);
        EXPECT_EQ(r.btn->isEnabled(), c.want.componentOn);
        EXPECT_EQ(r.button->isEnable(), c.want.interactable);
    }
}

TEST(CasinoKitButton, APressShrinksOnlyAnEnabledButtonAndAReleaseAlwaysRestores)
{
    BVKitClient k;
    ButtonRig r(k, BVKitVariant::Casino);
    auto n = r.button->node();
    const BVPointerEvent p{};
    r.button->onPointerDown(p);
    EXPECT_EQ(n->transform().localScale(), (Platform::BVVector2{0.95f, 0.95f}));
    // Disabled while held down at 0.95: the release still has to bring the scale back to 1, or the
    // button would stay small. The next press, on the disabled button, changes nothing.
    r.button->enable(false, true);
    r.button->onPointerUp(p);
    EXPECT_EQ(n->transform().localScale(), (Platform::BVVector2{1.0f, 1.0f}));
    r.button->onPointerDown(p);
    EXPECT_EQ(n->transform().localScale(), (Platform::BVVector2{1.0f, 1.0f}));
}

// A toggle as a template makes it, each part optional.
struct ToggleRig {
    std::shared_ptr<Platform::BVToggle> engine;
    std::shared_ptr<Platform::BVOutline> outline;
    std::shared_ptr<Platform::BVShadow> shadow;
    std::shared_ptr<Platform::BVImageGraphic> back, check;
    std::shared_ptr<Platform::BVLabel> label;
    Platform::BVNodePtr pulse;
    std::shared_ptr<BVGameToggle> toggle;

    ToggleRig(BVKitClient& k, BVKitVariant variant, bool on, bool parts = true, bool withLabel = true)
    {
        auto n = k.node("Coin");
        engine = n->addComponent<Platform::BVToggle>();
        // Set before the toggle component exists, so the component meets this state when it wakes
        // instead of being told of a change.
        engine->setIsOnWithoutNotify(on);
        if (parts) {
            outline = n->addComponent<Platform::BVOutline>();
            // The alpha of 0.5 is none of the values the looks expect, so 0.2, 0.7 or 1.0 read
            // later must have been written by the toggle.
            outline->effectColor = {0.2f, 0.4f, 0.6f, 0.5f};
            shadow = n->addComponent<Platform::BVShadow>();
            auto b = k.node("Background", n);
            back = b->addComponent<Platform::BVImageGraphic>();
            // The checkmark hangs below the background, not directly below the toggle.
            check = k.node("Checkmark", b)->addComponent<Platform::BVImageGraphic>();
            pulse = k.node("Pulse", n);
            pulse->addComponent<Platform::BVImageGraphic>();
            pulse->addComponent<BVAnimColor>();
        }
        if (withLabel) {
            label = k.node("Label", n)->addComponent<Platform::BVLabel>("x2");
            label->setColor({0.9f, 0.8f, 0.7f, 0.5f});
        }
        // Added last because nothing hands it its parts: outline, shadow, images, label and pulse
        // have to be in place for it to find.
        toggle = n->addComponent<BVGameToggle>(variant);
    }
    // Outline alpha (-1: hidden), shadow, pulse.
    std::tuple<float, bool, bool> look() const
    {
        // Reads outline, shadow and pulse without a check, so it may be called only on a rig built
        // with its parts. The -1 lies outside the range of alpha and cannot be mistaken for a
        // faint outline.
        float a = outline->isEnabled() ? outline->effectColor.a : -1.0f;
        return {a, shadow->isEnabled(), pulse->activeSelf()};
    }
};

TEST(CasinoKitToggle, LooksFollowTheStateAndThePointer)
{
    struct Case {
        const char* name;
        bool on;
        std::function<void(ToggleRig&, BVKitClient&)> script;
        // In the order look returns them. An outline at 0.2 is still enabled, which differs from
        // -1: switching off leaves a faint outline, while a toggle woken off has none.
        std::tuple<float, bool, bool> want;
    };
    const BVPointerEvent p{};
    const std::vector<Case> cases{
        {"woken on", true, [](ToggleRig&, BVKitClient&) {}, {0.7f, true, true}},
        {"woken off", false, [](ToggleRig&, BVKitClient&) {}, {-1.0f, false, false}},
        {"switched on", false, [](ToggleRig& r, BVKitClient&) { r.engine->setIsOn(true); }, {1.0f, true, true}},
        {"switched off", true, [](ToggleRig& r, BVKitClient&) { r.engine->setIsOn(false); }, {0.2f, false, false}},
        {"pointer over an on toggle", true, [&](ToggleRig& r, BVKitClient&) { r.toggle->onPointerEnter(p); },
         {1.0f, true, false}},
        {"the pulse comes back 0.5 s of game time after the pointer came over", true,
         [&](ToggleRig& r, BVKitClient& k) {
             r.toggle->onPointerEnter(p);
             // 25 frames of 20 ms make exactly 0.5 s; the next case stops at 24 frames, 0.48 s,
             // and must still find the pulse hidden.
             k.frames(25);
         },
         {1.0f, true, true}},
        {"not yet just before", true,
         [&](ToggleRig& r, BVKitClient& k) {
             r.toggle->onPointerEnter(p);
             k.frames(24);
         },
         {1.0f, true, false}},
        {"switched off meanwhile: the late pulse stays away", true,
         [&](ToggleRig& r, BVKitClient& k) {
             r.toggle->onPointerEnter(p);
             k.frames(5);
             // Without the notification the toggle does not take its switched-off look, so outline
             // and shadow stay as the hover left them. Only the late pulse consults the state, and
             // 35 frames in all are well past its 25.
             r.engine->setIsOnWithoutNotify(false);
             k.frames(30);
         },
         {1.0f, true, false}},
        {"pointer over an off toggle", false, [&](ToggleRig& r, BVKitClient&) { r.toggle->onPointerEnter(p); },
         {0.2f, false, false}},
        {"pointer leaving goes back to the resting look", true,
         [&](ToggleRig& r, BVKitClient&) {
             r.toggle->onPointerEnter(p);
             r.toggle->onPointerExit(p);
         },
         {0.7f, true, true}},
        {"a disabled toggle ignores the pointer", false,
         [&](ToggleRig& r, BVKitClient&) {
             // Hovering an off toggle would raise the outline to 0.2. The -1 expected here shows
             // that the pointer was ignored.
             r.toggle->enable(false);
             r.toggle->onPointerEnter(p);
         },
         {-1.0f, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BVKitClient k;
        k.frames(1);
        ToggleRig r(k, BVKitVariant::Casino, c.on);
        c.script(r, k);
        auto [alpha, shadow, pulse] = r.look();
        EXPECT_NEAR(alpha, std::get<0>(c.want), kEps);
        EXPECT_EQ(shadow, std::get<1>(c.want));
        EXPECT_EQ(pulse, std::get<2>(c.want));
        // The outline keeps its colour; only its alpha shows the state.
        EXPECT_TRUE(near({r.outline->effectColor.r, r.outline->effectColor.g, r.outline->effectColor.b, 1.0f},
                         {0.2f, 0.4f, 0.6f, 1.0f}));
    }
}

TEST(CasinoKitToggle, EnableGreysByFormAndRestoresTheLabel)
{
    struct Case {
        const char* name;
        BVKitVariant variant;
        bool withLabel;
        BVColor back, check, label; // disabled
    };
    const BVColor labelOwn{0.9f, 0.8f, 0.7f, 0.5f};
    // The casino form leaves the label alone. The match-3 form takes 0.3 off each colour channel
    // and makes the label opaque: (0.9, 0.8, 0.7, 0.5) becomes (0.6, 0.5, 0.4, 1).
    const std::vector<Case> cases{
        {"casino", BVKitVariant::Casino, true, {0.6f, 0.6f, 0.6f, 1}, {0.6f, 0.6f, 0.6f, 1}, labelOwn},
        {"match-3", BVKitVariant::Match3, true, {0.65f, 0.65f, 0.65f, 1}, {0.7f, 0.7f, 0.7f, 1}, {0.6f, 0.5f, 0.4f, 1}},
        {"match-3 without a label", BVKitVariant::Match3, false, {0.65f, 0.65f, 0.65f, 1}, {0.7f, 0.7f, 0.7f, 1}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BVKitClient k;
        ToggleRig r(k, c.variant, true, true, c.withLabel);
        r.toggle->enable(false);
        EXPECT_FALSE(r.toggle->isEnable());
        EXPECT_FALSE(r.engine->interactable());
        EXPECT_TRUE(near(r.back->color(), c.back)) << text(r.back->color());
        EXPECT_TRUE(near(r.check->color(), c.check)) << text(r.check->color());
        if (c.withLabel) {
            EXPECT_TRUE(near(r.label->color(), c.label)) << text(r.label->color());
        }
        // The images go back to plain white, but the label must return to its own colour,
        // including the alpha of 0.5 that the match-3 form had raised to 1.
        r.toggle->enable(true);
        EXPECT_TRUE(near(r.back->color(), {1, 1, 1, 1}));
        EXPECT_TRUE(near(r.check->color(), {1, 1, 1, 1}));
        if (c.withLabel) {
            EXPECT_TRUE(near(r.label->color(), labelOwn)) << text(r.label->color());
        }
    }
}

TEST(CasinoKitToggle, AToggleWithoutItsPartsWorksWithWhatItHas)
{
    BVKitClient k;
    // Only the engine toggle exists here. Each call below takes a path that touches a part in a
    // full toggle and must get by without it.
    ToggleRig r(k, BVKitVariant::Match3, false, false, false);
    const BVPointerEvent p{};
    r.toggle->enable(false);
    r.toggle->enable(true);
    r.toggle->onPointerEnter(p);
    r.toggle->setIsOn(true);
    r.toggle->onPointerExit(p);
    // Outlasts the 25 frames after which a hovered toggle brings its pulse back, so late work also
    // meets the missing node.
    k.frames(30);
    EXPECT_TRUE(r.toggle->isOn());
    EXPECT_EQ(r.toggle->text(), "");
    r.toggle->setText("ignored");
    EXPECT_EQ(r.toggle->text(), "");
}

TEST(CasinoKitToggle, TextReadsAndWritesTheFirstLabel)
{
    BVKitClient k;
    ToggleRig r(k, BVKitVariant::Casino, false);
    EXPECT_EQ(r.toggle->text(), "x2");
    // Checked on the engine label itself, so the text has to reach the screen and not just a copy
    // in the toggle.
    r.toggle->setText("x5");
    EXPECT_EQ(r.label->text(), "x5");
}

TEST(CasinoKitToggleGroup, SelectSwitchesEveryOtherMemberOff)
{
    BVKitClient k;
    std::vector<std::shared_ptr<Platform::BVToggle>> t;
    for (int i = 0; i < 3; ++i) {
        t.push_back(k.node("Coin" + std::to_string(i))->addComponent<Platform::BVToggle>());
        // Everything starts on, which a group would not normally allow, so that each member found
        // off afterwards was switched off by the selection.
        t.back()->setIsOnWithoutNotify(true);
    }
    auto outsider = k.node("Outsider")->addComponent<Platform::BVToggle>();
    outsider->setIsOnWithoutNotify(true);
    auto group = k.node("Coins")->addComponent<BVGameToggleGroup>();
    group->m_toggles = {t[0], t[1], t[2]};
    group->selectToggle(t[1]);
    // The group holds the current toggle weakly and does not keep it alive.
    EXPECT_EQ(group->m_current.lock(), t[1]);
    EXPECT_FALSE(t[0]->isOn());
    EXPECT_TRUE(t[1]->isOn());
    EXPECT_FALSE(t[2]->isOn());
    // Two members are put back on so that the second selection has something to switch off, the
    // previously selected toggle among them.
    t[1]->setIsOnWithoutNotify(true);
    t[2]->setIsOnWithoutNotify(true);
    // A toggle outside the list spares no member: all three go off, the previously chosen one too.
    group->selectToggle(outsider);
    for (auto& m : t) {
        EXPECT_FALSE(m->isOn());
    }
    EXPECT_TRUE(outsider->isOn()) << "the given toggle itself is not touched";
}

TEST(CasinoKitPulse, ColourPulsesStepPerFrameBetweenTheColours)
{
    struct Case {
        const char* name;
        BVColor c1, c2;
        int32_t procent;
        // The image's red and alpha after each frame.
        std::vector<std::pair<float, float>> want;
    };
    // At 50 per cent a step is half the way between the colours. From alpha 0.4 to 1 that is 0.3 a
    // frame: 0.7, 1.0, then back through 0.7 to 0.4. In the second case red begins at 1, so the
    // first step down gives 0.5.
    const std::vector<Case> cases{
        {"80 % acts as 50: two frames each way", {1, 1, 1, 0.4f}, {1, 1, 1, 1}, 80,
         {{1, 0.7f}, {1, 1.0f}, {1, 0.7f}, {1, 0.4f}, {1, 0.7f}}},
        {"a rising red starts at the second colour and falls first", {0, 0, 0, 1}, {1, 1, 1, 1}, 50,
         {{0.5f, 1}, {0, 1}, {0.5f, 1}, {1, 1}, {0.5f, 1}}},
        {"no step in red nor alpha: the image keeps its colour", {0.2f, 0.5f, 0.2f, 1}, {0.2f, 0.9f, 0.2f, 1}, 10,
         {{0.2f, 1}, {0.2f, 1}, {0.2f, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BVKitClient k;
        auto n = k.node("Glow");
        auto image = n->addComponent<Platform::BVImageGraphic>();
        // The colours and the percentage must be in place before the component wakes, since waking
        // picks the starting colour and direction.
        n->setActive(false);
        n->addComponent<BVAnimColor>();
        auto added = n->component<BVAnimColor>();
        added->m_color1 = c.c1;
        added->m_color2 = c.c2;
        added->m_procent = c.procent;
        n->setActive(true);
        // Read after the waking, so it is the pulse's starting colour and not the one the image
        // was created with.
        const BVColor start = image->color();
        for (size_t i = 0; i < c.want.size(); ++i) {
            k.frames(1);
            EXPECT_NEAR(image->color().r, c.want[i].first, kEps) << "frame " << i + 1;
            EXPECT_NEAR(image->color().a, c.want[i].second, kEps) << "frame " << i + 1;
        }
        // Picks out the third case by its percentage. Its two colours differ in green alone, which
        // the table of red and alpha cannot show, so the whole colour is compared with the start.
        if (c.procent == 10) {
            EXPECT_TRUE(near(image->color(), start));
        }
    }
}

TEST(CasinoKitPulse, DefaultColourPulseMoves0_03AlphaAFrameAndTurnsAtTheEnds)
{
    BVKitClient k;
    auto n = k.node("Glow");
    auto image = n->addComponent<Platform::BVImageGraphic>();
    n->addComponent<BVAnimColor>();
    EXPECT_NEAR(image->color().a, 0.4f, kEps);
    k.frames(1);
    EXPECT_NEAR(image->color().a, 0.43f, kEps);
    int32_t top = 1;
    // Exact equality ends the loop only because the pulse assigns the end colour itself instead of
    // stopping near it. The bound of 40 keeps a pulse that never arrives from looping forever.
    while (image->color().a != 1.0f && top < 40) {
        k.frames(1);
        ++top;
    }
    // The end takes the second colour exactly, about 20 frames up; then the fall begins.
    EXPECT_NEAR(top, 20, 1);
    // From 0.4 to 1 at 0.03 a frame is 0.6 / 0.03 = 20 steps, give or take one for rounding. The
    // first frame after the top already falls, to 1 - 0.03 = 0.97.
    k.frames(1);
    EXPECT_NEAR(image->color().a, 0.97f, kEps);
}

TEST(CasinoKitPulse, BacklightFadesOutThenSwingsUpToJustAbove0_75)
{
    BVKitClient k;
    auto n = k.node("Backlight");
    auto image = n->addComponent<Platform::BVImageGraphic>();
    n->addComponent<BVBacklight>();
    k.frames(1);
    EXPECT_FLOAT_EQ(image->color().a, 1.0f);
    float low = 1.0f, high = 0.0f;
    int32_t firstZero = 0;
    // Starts at 2 because one frame has already run, so firstZero is a frame number counted from
    // the beginning. 120 frames leave room for the fade and for swings after it.
    for (int32_t f = 2; f <= 120; ++f) {
        k.frames(1);
        float a = image->color().a;
        if (a == 0.0f && !firstZero)
            firstZero = f;
        low = std::min(low, a);
        // The peak is taken only after the first zero; the opaque start would otherwise make it 1.
        if (firstZero)
            high = std::max(high, a);
    }
    EXPECT_EQ(low, 0.0f);
    EXPECT_NEAR(firstZero, 27, 1) << "about 25 frames from opaque to clear";
    // Lies just past 0.75, as 19 steps of 0.04 would give: the light turns after crossing the
    // mark, not on it.
    EXPECT_NEAR(high, 0.76f, 0.01f);
    // Enabled again, it starts opaque.
    n->component<BVBacklight>()->setEnabled(false);
    n->component<BVBacklight>()->setEnabled(true);
    k.frames(1);
    EXPECT_FLOAT_EQ(image->color().a, 1.0f);
}

TEST(CasinoKitImage, ASecondCrossFadeRestartsTowardsTheNewSprite)
{
    BVKitClient k;
    auto parent = k.node("Table");
    // The chip gets a parent of its own because the fading clone appears beside it, as a child of
    // the same node.
    auto chipNode = k.node("Chip", parent);
    auto image = chipNode->addComponent<BVVCasinoImage>();
    image->setSprite(Platform::BVSprite::named("chip_a"));
    k.frames(1);
    image->gotoSprite(Platform::BVSprite::named("chip_b"), 0.2f);
    const std::string first = image->m_cloneName;
    ASSERT_EQ(first.rfind("Chip_", 0), 0u);
    // Skips the five characters of "Chip_". The rest has to start with a number, or stoll throws
    // and the test fails.
    int64_t n = std::stoll(first.substr(5));
    EXPECT_GE(n, 1);
    EXPECT_LE(n, 99999999);
    auto clone = parent->find(first);
    ASSERT_TRUE(clone);
    EXPECT_FLOAT_EQ(clone->component<Platform::BVImageGraphic>()->color().a, 0.0f);
    k.frames(5);
    // 0.2 s is ten frames, so five frames in the clone is about half visible; 0.3 leaves slack for
    // the frame in which the fade begins.
    EXPECT_GT(clone->component<Platform::BVImageGraphic>()->color().a, 0.3f);
    image->gotoSprite(Platform::BVSprite::named("chip_c"), 0.2f);
    k.frames(1);
    // The interrupted clone may be gone already or only marked for removal; both are accepted
    // here.
    EXPECT_TRUE(clone->isDestroyed() || clone->isDestroyPending());
    auto second = parent->find(image->m_cloneName);
    ASSERT_TRUE(second);
    EXPECT_NE(second, clone);
    EXPECT_LT(second->component<Platform::BVImageGraphic>()->color().a, 0.2f) << "the fade starts anew";
    // The image keeps its old sprite until a fade completes, so the interrupted chip_b never gets
    // onto it.
    EXPECT_EQ(image->spriteName(), "chip_a");
    // With the frame above this makes twelve, past the ten that the second fade lasts.
    k.frames(11);
    EXPECT_FALSE(image->m_isGoto);
    EXPECT_EQ(image->spriteName(), "chip_c");
    // One more frame lets the finished clone leave the parent, after which the chip is its only
    // child.
    k.frames(1);
    EXPECT_EQ(parent->childCount(), 1) << "no clone is left";
}

} // namespace
} // namespace BV::Test
