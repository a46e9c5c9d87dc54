// The machines' small widgets: the button's grey, the progress marks and their blink, the
// cross-fading image and the flying score.
#include "tests/game/slots/kit/BVSlotKitFixture.h"

#include "game/slots/kit/BVSlotWidgets.h"

#include "platform/scene/BVSprite.h"

namespace BV::Test::SlotKit {
namespace {

using Game::Slots::BVGameButton;
using Game::Slots::BVVSlotDiscreteProgress;
using Game::Slots::BVVSlotImage;
using Game::Slots::BVVSlotScore;

// Each call makes a new object, so a test may tell pictures apart by pointer, as the marks do, or
// by name, as the cross-fade does.
Platform::BVSpritePtr sprite(const std::string& name)
{
    auto s = std::make_shared<Platform::BVSprite>();
    s->name = name;
    return s;
}

TEST(SlotWidgets, AButtonGreysOnlyWhenToldToAndEnablingAlwaysWhitens)
{
    struct Case {
        bool tint;
        // With the tint the button paints its own 0.6 grey; without it the image must keep the 0.3
        // it was given.
        float greyWhenDisabled;
    };
    for (auto c : std::initializer_list<Case>{{true, 0.6f}, {false, 0.3f}}) {
        SlotKitClient f;
        auto n = f.node("Spin");
        n->addComponent<Platform::BVButton>();
        auto image = n->addComponent<Platform::BVImageGraphic>();
        // A starting colour that is neither white nor the disabled grey shows whether the button
        // touched the image at all.
        image->setColor({0.3f, 0.3f, 0.3f, 1.0f});
        auto pulse = f.node("Pulse", n);
        pulse->addComponent<Game::Slots::BVAnimColor>();
        auto button = n->addComponent<BVGameButton>();
        f.frames(1);
        button->setTint(c.tint);
        button->enable(false);
        EXPECT_FLOAT_EQ(image->color().r, c.greyWhenDisabled) << c.tint;
        EXPECT_FALSE(button->isEnable());
        EXPECT_FALSE(pulse->activeSelf()) << "the pulse stops with the button";
        button->onPointerEnter({});
        button->onPointerExit({});
        EXPECT_FALSE(pulse->activeSelf()) << "a disabled button answers no hover";
        EXPECT_FALSE(button->isPointerEnter());
        // Shrinking is switched on here so that the unchanged scale below can only come from the
        // button being disabled.
        button->m_isClickScale = true;
        button->onPointerDown({});
        EXPECT_FLOAT_EQ(n->transform().localScale().x, 1.0f) << "a disabled button does not shrink";
        button->enable(true);
        button->onPointerEnter({});
        EXPECT_FALSE(pulse->activeSelf()) << "hovered: the pulse gives way to the highlight";
        EXPECT_TRUE(button->isPointerEnter());
        button->onPointerDown({});
        EXPECT_FLOAT_EQ(n->transform().localScale().x, 0.95f);
        // The button is disabled while it is still pressed and shrunk to 0.95. The release must
        // still restore the scale, or the button would stay small.
        button->enable(false);
        button->onPointerUp({});
        EXPECT_FLOAT_EQ(n->transform().localScale().x, 1.0f) << "up restores it even disabled";
        button->enable(true);
        // Whitening does not depend on the tint: the untinted button goes from its own 0.3 to 1.0
        // as well.
        EXPECT_FLOAT_EQ(image->color().r, 1.0f) << c.tint;
        EXPECT_TRUE(button->isEnable());
        EXPECT_TRUE(pulse->activeSelf());
    }
}

// The step for one frame is a percentage of the distance between the two colours. With 5 per cent
// of 0.4 to 1.0 it is 0.03; 80 is held to 50 and gives 0.3; 25 per cent of 0.25 to 1.0 in red is
// 0.1875, so the first value down from 1 is 0.8125. At either end the direction turns.
TEST(SlotWidgets, TheColourPulseRunsBetweenItsColoursAFrameAStep)
{
    struct Case {
        const char* name;
        int32_t procent;
        Platform::BVColor c1, c2;
        // Alpha (or red) after each of the first frames.
        std::vector<float> want;
        bool onRed;
    };
    for (const auto& c : std::vector<Case>{
             // Starting at the first colour, it turns round on the first frame.
             {"the defaults", 5, {1, 1, 1, 0.4f}, {1, 1, 1, 1}, {0.4f, 0.43f, 0.46f}, false},
             {"above 50 per cent counts as 50", 80, {1, 1, 1, 0.4f}, {1, 1, 1, 1}, {0.4f, 0.7f, 1.0f, 0.7f}, false},
             // A red step above 0 starts at the second colour, going down.
             {"on red", 25, {0.25f, 0, 0, 1}, {1, 0, 0, 1}, {0.8125f, 0.625f, 0.4375f, 0.25f, 0.4375f}, true},
         }) {
        SlotKitClient f;
        auto n = f.node("Glow");
        auto image = n->addComponent<Platform::BVImageGraphic>();
        auto pulse = n->addComponent<Game::Slots::BVAnimColor>();
        // The settings are written after the component was added, so the initialisation has to
        // follow them to work out its steps from these values.
        pulse->m_procent = c.procent;
        pulse->m_color1 = c.c1;
        pulse->m_color2 = c.c2;
        pulse->initAnimcolor(); // as it wakes with the template's settings
        f.frames(1);
        // One frame has already run before the loop, so the value at index i is the colour after i
        // + 1 frames.
        for (size_t i = 0; i < c.want.size(); ++i) {
            const float got = c.onRed ? image->color().r : image->color().a;
            EXPECT_NEAR(got, c.want[i], 1e-4f) << c.name << " frame " << i;
            f.frames(1);
        }
    }
}

// A shadow on a separate child is switched together with the toggle. One that sits on the label's
// own node is part of the text's look, so the toggle does not take it into m_shadow and it stays
// on in both positions.
TEST(SlotWidgets, AToggleLeavesItsLabelsOwnShadowAlone)
{
    struct Case {
        bool shadowOnLabel;
        bool wantShadowOnAfterOff;
    };
    for (auto c : std::initializer_list<Case>{{false, false}, {true, true}}) {
        SlotKitClient f;
        auto n = f.node("Lines");
        auto toggle = n->addComponent<Platform::BVToggle>();
        auto label = f.node("Label", n);
        label->addComponent<Platform::BVLabel>();
        // Without a shadow of its own the label gets a sibling node to carry it, which is the one
        // the toggle is expected to pick up.
        auto shadowNode = c.shadowOnLabel ? label : f.node("Shadow", n);
        auto shadow = shadowNode->addComponent<Platform::BVShadow>();
        shadow->setEnabled(true);
        auto slotToggle = n->addComponent<Game::Slots::BVGameToggle>();
        f.frames(1);
        slotToggle->setIsOn(false);
        EXPECT_EQ(shadow->isEnabled(), c.wantShadowOnAfterOff) << c.shadowOnLabel;
        slotToggle->setIsOn(true);
        EXPECT_TRUE(shadow->isEnabled()) << c.shadowOnLabel;
        EXPECT_EQ(slotToggle->m_shadow == nullptr, c.shadowOnLabel);
    }
}

// A progress row with four marks. The sprites and elements are in place before create runs, and
// create leaves all four marks hidden.
struct Marks : SlotKitClient {
    std::shared_ptr<BVVSlotDiscreteProgress> progress = node("Progress")->addComponent<BVVSlotDiscreteProgress>();
    Platform::BVSpritePtr done = sprite("done"), empty = sprite("empty");
    Marks()
    {
        progress->m_spriteDone = done;
        progress->m_spriteEmpty = empty;
        for (int i = 0; i < 4; ++i)
            progress->m_elements.push_back(
                node("Mark" + std::to_string(i), progress->node())->addComponent<Platform::BVImageGraphic>());
        progress->create();
    }
    // "d" done, "e" empty, "-" hidden, for each mark.
    std::string look() const
    {
        std::string out;
        // The done picture is recognised by pointer; a visible mark with anything else, even no
        // sprite, reads as "e".
        for (auto& m : progress->m_elements)
            out += !m->node()->activeSelf() ? '-' : m->sprite() == done ? 'd' : 'e';
        return out;
    }
};

// The number of visible marks is the count held to the four that exist, and the done ones are held
// between zero and the visible ones. So 5 of 3 shows three done marks and one hidden, and -1 of 9
// shows four empty ones.
TEST(SlotWidgets, ProgressMarksShowWhatFitsAndBlinkOnlyTheNewlyDone)
{
    struct Case {
        int32_t done, count;
        std::string want;
    };
    Marks f;
    EXPECT_EQ(f.look(), "----") << "created empty";
    for (const auto& c : std::initializer_list<Case>{
             {1, 3, "dee-"}, {5, 3, "ddd-"}, {2, 4, "ddee"}, {0, 0, "----"}, {-1, 9, "eeee"}}) {
        f.progress->setProgress(c.done, c.count, false);
        EXPECT_EQ(f.look(), c.want) << c.done << "/" << c.count;
    }

    f.progress->setProgress(1, 4, false);
    // The rise from 1 to 3 makes two marks new. The first was done before and stays done while the
    // second and third blink.
    f.progress->setProgress(3, 4, true);
    EXPECT_EQ(f.progress->m_plus, 2);
    EXPECT_EQ(f.look(), "deee") << "the new marks start their blink empty";
    // Six blinks in 1.8 s make 0.3 s for one, and by 0.18 s the new marks have changed from empty
    // to done.
    f.frames(9); // 0.18 s
    EXPECT_EQ(f.look(), "ddde");
    f.frames(90); // past the 1.8 s of six blinks
    EXPECT_EQ(f.look(), "ddde");
    // Going from 3 to 2 would be a change of -1; m_plus stops at zero, so the marks are simply
    // set.
    f.progress->setProgress(2, 4, true);
    EXPECT_EQ(f.progress->m_plus, 0);
    EXPECT_EQ(f.look(), "ddee") << "a lower count blinks nothing";
}

// A fade holds a temporary copy beside the image under the same parent, and the image reports its
// old sprite until the fade is over.
TEST(SlotWidgets, ACrossFadeKeepsOneCopyAndEndsOnTheNewPicture)
{
    SlotKitClient f;
    auto holder = f.node("Holder");
    auto image = f.node("Symbol", holder)->addComponent<BVVSlotImage>();
    image->setSprite(sprite("cherry"));
    f.frames(1);
    image->gotoSprite(sprite("bell"), 0.2f);
    f.frames(3);
    // The second fade begins 0.06 s into the first, which needs 0.2 s. The first copy has to go at
    // once, or the holder would have three children here.
    image->gotoSprite(sprite("seven"), 0.2f);
    f.frames(1);
    EXPECT_EQ(holder->children().size(), 2u) << "the unfinished copy went";
    EXPECT_EQ(image->spriteName(), "cherry");
    // With the frame before, this makes 0.26 s, enough to finish the 0.2 s fade.
    f.frames(12);
    EXPECT_FALSE(image->m_isGoto);
    EXPECT_EQ(image->spriteName(), "seven");
    // The copy is looked for one frame after the fade has ended, when it must have left its
    // parent.
    f.frames(1);
    EXPECT_EQ(holder->children().size(), 1u);
}

// The rise is read from the text child, while the score's own node has the starting place it must
// return to after the flight.
TEST(SlotWidgets, AScoreRisesToHalfItsHeightAtMidFlightAndHidesAtItsStart)
{
    SlotKitClient f;
    auto target = f.node("Target")->addComponent<Views::BVVObject>();
    target->node()->transform().setAnchoredPosition({300.0f, 0.0f});
    auto score = f.node("Score")->addComponent<BVVSlotScore>();
    score->node()->transform().setAnchoredPosition({10.0f, 20.0f});
    auto text = f.node("Text", score->node());
    score->m_text = text->addComponent<Platform::BVLabel>();
    score->m_flyTo = target;
    f.frames(1);
    score->create();
    // The text is set before the flight, and the score remains hidden until fly shows it.
    score->setText("+500", false);
    EXPECT_FALSE(score->node()->activeSelf());
    score->fly(1.0f, 0.0f);
    EXPECT_TRUE(score->node()->activeSelf());
    f.frames(25); // half a second
    EXPECT_NEAR(text->transform().anchoredPosition().y, 200.0f, 10.0f);
    // 55 frames are 1.1 s, just past the one-second flight, so both nodes must be back where they
    // began and ready for another flight.
    f.frames(30);
    EXPECT_FALSE(score->node()->activeSelf());
    EXPECT_FLOAT_EQ(score->node()->transform().anchoredPosition().x, 10.0f);
    EXPECT_FLOAT_EQ(text->transform().anchoredPosition().y, 0.0f);
}

} // namespace
} // namespace BV::Test::SlotKit
