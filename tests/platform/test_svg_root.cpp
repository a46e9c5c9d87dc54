// The kit pictures' root element, read without drawing.

#include "platform/scene/BVSvgRoot.h"

#include <gtest/gtest.h>

#include <string>

namespace BV::Test {
namespace {

using Platform::BVSvgRoot;

TEST(SvgRoot, ReadsSizeBorderAndTone)
{
    struct Case {
        const char* text;
        float width, height;
        float border[4];
        bool hasBorder;
        unsigned tone; // 0xRRGGBB
    };
    const Case cases[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="52" data-border="12 10 14 8" data-tone="#2F5FA8"/>)",
         40, 52, {12, 10, 14, 8}, true, 0x2F5FA8},
        // An XML declaration, units in px, commas and spaces in the border, content after the root.
        {"<?xml version=\"1.0\"?>\n<svg width='24.5px' height=' 12px ' data-border='6, 6, 6,6'><rect/></svg>", 24.5f, 12,
         {6, 6, 6, 6}, true, 0xFFFFFF},
        // No border and no tone: none, and white (what a white shape shows).
        {R"(<svg width="16" height="16"></svg>)", 16, 16, {0, 0, 0, 0}, false, 0xFFFFFF},
        // Only the root is read: what comes after it may be anything.
        {R"(<svg width="8" height="8" data-tone="#000000"><g><not closed)", 8, 8, {0, 0, 0, 0}, false, 0x000000},
    };
    for (const auto& c : cases) {
        std::string error;
        auto r = BVSvgRoot::read(c.text, &error);
        ASSERT_TRUE(r) << c.text << ": " << error;
        EXPECT_FLOAT_EQ(r->width, c.width) << c.text;
        EXPECT_FLOAT_EQ(r->height, c.height) << c.text;
        for (int i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(r->border[i], c.border[i]) << c.text << " border " << i;
        EXPECT_EQ(r->hasBorder, c.hasBorder) << c.text;
        auto byte = [](float v) { return static_cast<unsigned>(v * 255.0f + 0.5f); };
        EXPECT_EQ((byte(r->tone.r) << 16) | (byte(r->tone.g) << 8) | byte(r->tone.b), c.tone) << c.text;
    }
}

TEST(SvgRoot, RefusesWhatDoesNotRead)
{
    struct Case {
        const char* text;
        const char* reason; // a part of the error
    };
    const Case cases[] = {
        {"", "not XML"},
        {"not xml at all", "not XML"},
        {"<svg width=\"10\" height=\"10\"", "not XML"},
        {"<html width=\"10\" height=\"10\"/>", "not <svg>"},
        {"<svg height=\"10\"/>", "no width"},
        {"<svg width=\"0\" height=\"10\"/>", "no width"},
        {"<svg width=\"-4\" height=\"10\"/>", "width"},
        {"<svg width=\"50%\" height=\"10\"/>", "width"},
        {"<svg width=\"2em\" height=\"10\"/>", "width"},
        {"<svg width=\"10\" height=\"10\" data-border=\"1 2 3\"/>", "data-border"},
        {"<svg width=\"10\" height=\"10\" data-border=\"1 2 3 4 5\"/>", "data-border"},
        {"<svg width=\"10\" height=\"10\" data-border=\"a b c d\"/>", "data-border"},
        {"<svg width=\"10\" height=\"10\" data-border=\"6 0 6 0\"/>", "wider than"},
        {"<svg width=\"10\" height=\"10\" data-tone=\"red\"/>", "data-tone"},
        {"<svg width=\"10\" height=\"10\" data-tone=\"#12345\"/>", "data-tone"},
        {"<svg width=\"10\" height=\"10\" data-tone=\"#12345G\"/>", "data-tone"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(BVSvgRoot::read(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << ": " << error;
    }
}

} // namespace
} // namespace BV::Test
