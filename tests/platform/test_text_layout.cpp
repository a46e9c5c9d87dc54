// Labels laid out with the real font: wrapping, shrinking to fit and plain lines, measured
// as FreeType measures the window's font file.

#include "platform/scene/BVFont.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVScene.h"

#include "core/BVRuntime.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>
#include <vector>

namespace BV::Test {
namespace {

using Platform::BVFont;
using Platform::BVLabel;
using Overflow = Platform::BVLabel::Overflow;

class TextLayout : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!BVFont::standard()->hasFace())
            GTEST_SKIP() << "no font file: install fonts-dejavu-core";
        m_scene.setSize(800.0f, 600.0f);
    }

    std::shared_ptr<BVLabel> label(const std::string& text, float w, float h, float size, Overflow overflow,
                                   float minSize = 12.0f)
    {
        auto n = m_scene.root()->addChild("L" + std::to_string(++m_count));
        n->transform().setSizeDelta({w, h});
        auto l = n->addComponent<BVLabel>(text);
        l->setFontSize(size);
        l->setOverflow(overflow);
        l->setMinFontSize(minSize);
        return l;
    }

    static std::vector<std::string> lines(const BVLabel& l)
    {
        std::vector<std::string> out;
        for (const auto& line : l.textLayout().lines)
            out.push_back(l.text().substr(line.begin, line.end - line.begin));
        return out;
    }

    Common::BVRuntime m_runtime;
    Common::BVRuntime::Scope m_scope{m_runtime};
    Platform::BVScene m_scene;
    int m_count = 0;
};

// FreeType's own sum of unhinted advances (no kerning) of a UTF-8 text, at `size`.
float freeTypeWidth(const std::string& utf8, float size)
{
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
    float w = 0.0f;
    if (FT_Init_FreeType(&lib) != 0)
        return 0.0f;
    if (FT_New_Face(lib, BVFont::defaultPath().c_str(), 0, &face) == 0) {
        FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(size * 64.0f), 72, 72);
        for (size_t i = 0; i < utf8.size();) {
            char32_t cp = BVFont::next(utf8, i);
            if (FT_Load_Char(face, cp, FT_LOAD_NO_HINTING) == 0)
                w += static_cast<float>(face->glyph->linearHoriAdvance) / 65536.0f;
        }
        FT_Done_Face(face);
    }
    FT_Done_FreeType(lib);
    return w;
}

TEST_F(TextLayout, WrapsAtSpacesAndInsideWordsWiderThanTheLine)
{
    struct Case {
        std::string text;
        float width;
        std::vector<std::string> lines;
    };
    auto& font = *BVFont::standard();
    float size = 20.0f;
    float two = font.advance("Table seven", size); // the first two words, with their space
    const Case cases[] = {
        {"Table seven of twelve", two + 1.0f, {"Table seven", "of twelve"}},
        {"Table seven of twelve", two - 1.0f, {"Table", "seven of", "twelve"}},
        // The spaces at a break belong to no line; a '\n' still breaks.
        {"Table   seven\nof twelve", font.advance("twelve", size) + 2.0f, {"Table", "seven", "of", "twelve"}},
        // A word wider than the line breaks where the line ends.
        {"Ааааааааааааааааааа", font.advance("Аааааа", size) + 0.5f, {"Аааааа", "аааааа", "аааааа", "а"}},
        {"Everything fits on one line", 1000.0f, {"Everything fits on one line"}},
    };
    for (const auto& c : cases) {
        auto l = label(c.text, c.width, 400.0f, size, Overflow::Wrap);
        EXPECT_EQ(lines(*l), c.lines) << c.text << " in " << c.width;
        const auto& layout = l->textLayout();
        EXPECT_FLOAT_EQ(layout.fontSize, size);
        EXPECT_LE(layout.width, c.width + 0.01f) << c.text;
        EXPECT_TRUE(layout.fits) << c.text;
        EXPECT_FLOAT_EQ(layout.height, font.lineHeight(size) * static_cast<float>(c.lines.size()));
        for (const auto& line : layout.lines)
            EXPECT_NEAR(line.width, font.advance(std::string_view(c.text).substr(line.begin, line.end - line.begin), size),
                        0.001f);
    }
}

TEST_F(TextLayout, ShrinksInHalfStepsToFitDownToTheMinimum)
{
    auto& font = *BVFont::standard();
    const std::string nick = "Длинный_никнейм_игрока";
    float at20 = font.advance(nick, 20.0f);
    struct Case {
        float width, height, size, minSize;
        float expected; // the size it settles on
        bool fits;
    };
    const Case cases[] = {
        {at20 + 1.0f, 40.0f, 20.0f, 12.0f, 20.0f, true},        // fits as it is
        {at20 * 0.8f + 0.01f, 40.0f, 20.0f, 12.0f, 16.0f, true},     // 16 is the largest half step that fits
        {at20 * 0.79f, 40.0f, 20.0f, 12.0f, 15.5f, true},
        {at20, font.lineHeight(14.2f), 20.0f, 12.0f, 14.0f, true}, // the height too
        {at20 * 0.3f, 40.0f, 20.0f, 12.0f, 12.0f, false},       // never below the minimum
        {at20 * 0.3f, 40.0f, 10.0f, 12.0f, 10.0f, false},       // nor grown to it
    };
    for (const auto& c : cases) {
        auto l = label(nick, c.width, c.height, c.size, Overflow::Shrink, c.minSize);
        const auto& layout = l->textLayout();
        EXPECT_FLOAT_EQ(layout.fontSize, c.expected) << c.width << " x " << c.height;
        EXPECT_EQ(layout.fits, c.fits) << c.width << " x " << c.height;
        ASSERT_EQ(layout.lines.size(), 1u);
        EXPECT_NEAR(layout.width, font.advance(nick, c.expected), 0.001f);
    }
}

TEST_F(TextLayout, OverflowKeepsOneLineANewlineAndRelaysOutWhenTheRectangleChanges)
{
    auto l = label("Bank\nБанк", 10.0f, 10.0f, 17.0f, Overflow::Overflow);
    EXPECT_EQ(lines(*l), (std::vector<std::string>{"Bank", "Банк"}));
    EXPECT_FLOAT_EQ(l->textLayout().fontSize, 17.0f);
    EXPECT_FALSE(l->textLayout().fits);
    EXPECT_EQ(l->textLayout().characters.size(), 8u);
    // The same label set to wrap, then given room: its layout follows the rectangle.
    l->node()->transform().setSizeDelta({80.0f, 100.0f});
    l->setOverflow(Overflow::Wrap);
    l->setText("Bank balance");
    EXPECT_EQ(lines(*l), (std::vector<std::string>{"Bank", "balance"}));
    l->node()->transform().setSizeDelta({400.0f, 100.0f});
    EXPECT_EQ(lines(*l), (std::vector<std::string>{"Bank balance"}));
    EXPECT_TRUE(l->textLayout().fits);
}

TEST_F(TextLayout, CyrillicMeasuresAsFreeTypeDoes)
{
    struct Case {
        std::string text;
    };
    const Case cases[] = {{"Широкий Щит"}, {"Журнал ошибок"}, {"ЖЖЖЖ"}, {"Mixed Смесь 123"}};
    float size = 24.0f;
    for (const auto& c : cases) {
        auto l = label(c.text, 2000.0f, 100.0f, size, Overflow::Overflow);
        float width = l->textLayout().width;
        float freeType = freeTypeWidth(c.text, size);
        // Kerning may move it a little; nothing else.
        EXPECT_NEAR(width, freeType, freeType * 0.02f) << c.text;
        EXPECT_NEAR(BVFont::standard()->advance(c.text, size), width, 0.001f);
    }
    // Wide letters are wider than a fixed pitch of half the size would guess.
    auto wide = label("ЖЖЖЖ", 2000.0f, 100.0f, size, Overflow::Overflow);
    EXPECT_GT(wide->textLayout().width, 4.0f * size * 0.5f * 1.3f);
}

TEST(FontFallback, WithoutAFileItMeasuresAFixedPitch)
{
    BVFont none{std::filesystem::path()};
    EXPECT_FALSE(none.hasFace());
    EXPECT_FLOAT_EQ(none.advance("Привет", 20.0f), 60.0f);
    EXPECT_FLOAT_EQ(none.lineHeight(20.0f), 24.0f);
    BVFont broken{std::filesystem::path("/nonexistent/font.ttf")};
    EXPECT_FALSE(broken.hasFace());
}

} // namespace
} // namespace BV::Test
