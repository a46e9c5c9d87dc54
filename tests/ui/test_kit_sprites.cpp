// The kit's sprite records: read from the pictures in resources/kit without drawing them.

#include "ui/style/BVVKit.h"

#include "core/BVRuntime.h"
#include "platform/files/BVResourceDir.h"
#include "platform/scene/BVScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace BV::Test {
namespace {

namespace Kit = Views::Kit;
namespace Sprite = Views::Style::Sprite;

// Members are built in this order and destroyed in reverse: the scope makes the runtime current
// before the scene exists, and the scene is gone before the scope and the runtime are.
struct KitSprites : ::testing::Test {
    Common::BVRuntime runtime;
    Common::BVRuntime::Scope scope{runtime};
    Platform::BVScene scene;

    KitSprites()
    {
        // The path starts from the source folder given by the build, so the pictures are found
        // whatever the working directory. A runtime without resources yields missing records, as
        // the last test shows.
        runtime.setResources(std::make_shared<Platform::BVResourceDir>(std::string(BV_SOURCE_DIR) + "/resources"));
    }
    // Counts entries instead of just finding one, so a test can tell a message logged once from
    // one logged at every read.
    int logged(const std::string& text)
    {
        auto& a = runtime.log().archive;
        return static_cast<int>(
            std::count_if(a.begin(), a.end(), [&](const std::string& e) { return e.find(text) != std::string::npos; }));
    }
};

TEST_F(KitSprites, EveryNameOfTheStyleHasAPictureWithItsSizeBorderAndTone)
{
    struct Case {
        const char* name;
        bool stretches; // nine-sliced: it must have a border
    };
    const Case cases[] = {
        {Sprite::plain, true},         {Sprite::button, true},        {Sprite::buttonPressed, true},
        {Sprite::buttonDisabled, true}, {Sprite::buttonSecondary, true}, {Sprite::panel, true},
        {Sprite::cell, true},          {Sprite::cellSelected, true},  {Sprite::field, true},
        {Sprite::badge, true},         {Sprite::toggleTrack, true},   {Sprite::toggleKnob, false},
        {Sprite::progressTrack, true}, {Sprite::progressFill, true},  {Sprite::bar, true},
        {Sprite::scrim, true},         {Sprite::felt, true},          {Sprite::seat, false},
        {Sprite::seatTaken, false},    {Sprite::cardBack, false},     {Sprite::iconBack, false},
        {Sprite::iconClose, false},    {Sprite::iconInfo, false},     {Sprite::iconLock, false},
        {Sprite::iconUser, false},     {Sprite::iconCoins, false},    {Sprite::iconSettings, false},
        {Sprite::iconChat, false},     {Sprite::avatar, false},
        {"icon_sound", false},         {"icon_sound_off", false},
    };
    for (const auto& c : cases) {
        auto s = Kit::sprite(c.name);
        // Stops the test on a null record, since the lines below dereference it. A name without a
        // picture still gives a record, with its missing flag set.
        ASSERT_TRUE(s) << c.name;
        EXPECT_FALSE(s->missing) << c.name;
        EXPECT_EQ(s->name, c.name);
        // The texture name follows from the sprite name alone: "icon_sound" must give
        // "kit/icon_sound.svg".
        EXPECT_EQ(s->textureName, std::string("kit/") + c.name + ".svg");
        EXPECT_GT(s->rect.width, 0.0f) << c.name;
        EXPECT_GT(s->rect.height, 0.0f) << c.name;
        // One side with a border is enough to make the sum positive. The comparison works both
        // ways: a piece marked as not stretching must have no border at all.
        float border = s->border[0] + s->border[1] + s->border[2] + s->border[3];
        EXPECT_EQ(border > 0.0f, c.stretches) << c.name;
        // A stretchable piece keeps a middle to stretch.
        EXPECT_LT(s->border[0] + s->border[2], s->rect.width + 0.001f) << c.name;
        EXPECT_LT(s->border[1] + s->border[3], s->rect.height + 0.001f) << c.name;
        // Compares the pointers, so a second read has to return the record already held and not an
        // equal copy.
        EXPECT_EQ(Kit::sprite(c.name), s) << "read again: " << c.name;
    }
    // The values of the files themselves.
    auto button = Kit::sprite(Sprite::button);
    EXPECT_FLOAT_EQ(button->rect.width, 40.0f);
    EXPECT_FLOAT_EQ(button->border[0], 12.0f);
    auto back = Kit::sprite(Sprite::cardBack);
    // 0xA8 is 168, and 168 / 255 is about 0.659. The tolerance of 0.002 is roughly half of one
    // step in an 8-bit channel, so a neighbouring value would fail.
    EXPECT_NEAR(back->tone.b, 0xA8 / 255.0f, 0.002f);
    EXPECT_LT(back->tone.r, 0.5f);
    EXPECT_EQ(logged("missing"), 0);
}

TEST_F(KitSprites, AMissingNameIsAFlaggedRecordLoggedOnceAndItsImageNeverWhite)
{
    auto a = Kit::sprite("no_such_sprite");
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->missing);
    EXPECT_EQ(a->name, "no_such_sprite");
    EXPECT_EQ(Kit::sprite("no_such_sprite"), a);
    // The name was read twice above, but the second read returned the kept record and logged
    // nothing more.
    EXPECT_EQ(logged("kit sprite \"no_such_sprite\" missing"), 1);
    // A name that is not a file name of the kit folder is not looked up.
    EXPECT_TRUE(Kit::sprite("../xml/navigator")->missing);
    EXPECT_EQ(logged("not a kit name"), 1);
    // Its image is a plain shape in a style colour, whatever the (white) tint asked.
    auto n = scene.root()->addChild("Box");
    auto image = Kit::image(n, "no_such_sprite");
    // White would add up to 3.0, so a sum under 1.5 rules out an image left at the default white
    // tint.
    EXPECT_LT(image->color().r + image->color().g + image->color().b, 1.5f);
    auto tinted = Kit::image(scene.root()->addChild("Red"), "no_such_sprite", {0.8f, 0.1f, 0.1f, 1.0f});
    // A tint that is not white is respected even when the picture is missing.
    EXPECT_FLOAT_EQ(tinted->color().r, 0.8f);
}

TEST_F(KitSprites, EachButtonKindIsTintedInItsOwnStyleColour)
{
    struct Case {
        Kit::ButtonKind kind;
        Platform::BVColor tint;
    };
    // All four kinds share one sprite and differ just in the tint. Flat uses alpha 0, so its image
    // is there but not seen.
    for (auto [kind, tint] : std::initializer_list<Case>{{Kit::ButtonKind::Primary, Views::Style::primary},
                                                         {Kit::ButtonKind::Secondary, Views::Style::secondary},
                                                         {Kit::ButtonKind::Danger, Views::Style::danger},
                                                         {Kit::ButtonKind::Flat, {0.0f, 0.0f, 0.0f, 0.0f}}}) {
        auto n = scene.root()->addChild("Button");
        Kit::button(n, kind);
        auto image = n->component<Platform::BVImageGraphic>();
        ASSERT_TRUE(image);
        EXPECT_EQ(image->color(), tint) << static_cast<int32_t>(kind);
        EXPECT_EQ(image->sprite(), Kit::sprite(Sprite::button)) << static_cast<int32_t>(kind);
    }
}

TEST_F(KitSprites, EachClientReadsItsOwnFolder)
{
    auto mine = Kit::sprite(Sprite::panel);
    EXPECT_FALSE(mine->missing);
    // Another client, with no resources folder: its records are its own.
    Common::BVRuntime other;
    {
        // While this scope lives, Kit::sprite works for the other runtime. Leaving the block makes
        // the fixture's runtime current again, and the same pointer as before shows that its
        // record was neither replaced nor shared.
        Common::BVRuntime::Scope otherScope(other);
        auto theirs = Kit::sprite(Sprite::panel);
        EXPECT_TRUE(theirs->missing);
        EXPECT_NE(theirs, mine);
    }
    EXPECT_EQ(Kit::sprite(Sprite::panel), mine);
}

} // namespace
} // namespace BV::Test
