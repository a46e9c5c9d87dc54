// What the window draws: read back from its screenshots.

#include "tests/window/BVWindowFixture.h"

#include "platform/image/BVImageCodec.h"
#include "platform/image/BVTexture.h"
#include "platform/scene/BVCanvas.h"
#include "platform/scene/BVGraphics.h"
#include "tests/support/BVTempDir.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <set>

namespace BV::Test {
namespace {

using Platform::BVRect;
using Platform::BVTexture;

constexpr uint32_t kBackground = 0xFF18181Cu;

class WindowDraw : public WindowFixture {
protected:
    // The frame as the window drew it, top row first (y = 0 at the top of the window).
    BVTexture shot()
    {
        m_scene.frame();
        auto file = m_dir / "frame.png";
        std::string error;
        EXPECT_TRUE(m_window->draw(file, &error)) << error;
        std::ifstream in(file, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto t = Platform::BVImageCodec::decode(bytes);
        EXPECT_TRUE(t) << "the screenshot does not decode";
        if (!t)
            return {};
        // Our textures are bottom row first; flip so that y counts down as window pixels do.
        BVTexture top(t->width, t->height);
        for (int32_t y = 0; y < t->height; ++y)
            for (int32_t x = 0; x < t->width; ++x)
                top.setPixel(x, y, t->pixel(x, t->height - 1 - y));
        return top;
    }

    // The pixels of a probe rectangle, in window pixels (x0, y0 top-left; x1, y1 exclusive).
    struct Box {
        int x0, y0, x1, y1;
        bool contains(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
    };
    Box boxOf(const BVRect& r, int grow = 0)
    {
        auto a = m_window->toPixels({r.x, r.y + r.height});
        auto b = m_window->toPixels({r.x + r.width, r.y});
        return {static_cast<int>(std::floor(a.x)) - grow, static_cast<int>(std::floor(a.y)) - grow,
                static_cast<int>(std::ceil(b.x)) + grow, static_cast<int>(std::ceil(b.y)) + grow};
    }

    // Pixels inside `inside` that are not the background, and pixels outside `outside` that are not.
    std::pair<int, int> count(const BVTexture& t, Box inside, Box outside)
    {
        int in = 0, out = 0;
        for (int y = 0; y < t.height; ++y)
            for (int x = 0; x < t.width; ++x) {
                bool drawn = (t.pixel(x, y) | 0xFF000000u) != kBackground;
                if (drawn && inside.contains(x, y))
                    ++in;
                if (drawn && !outside.contains(x, y))
                    ++out;
            }
        return {in, out};
    }

    BVTempDir m_dir;
};

TEST_F(WindowDraw, LabelPixelsLieInsideTheRectangleTheProbeReports)
{
    auto n = place("Title", 60.0f, 500.0f, 280.0f, 60.0f);
    auto label = n->addComponent<Platform::BVLabel>("HELLO WORLD");
    label->setFontSize(40.0f);
    label->setColor({1.0f, 1.0f, 1.0f, 1.0f});
    auto t = shot();
    ASSERT_EQ(t.width, 400);
    ASSERT_EQ(t.height, 800);
    auto rect = m_probe.read("Title").rect;
    auto [in, out] = count(t, boxOf(rect), boxOf(rect, 1));
    EXPECT_GT(in, 400) << "the label's text is not drawn";
    EXPECT_EQ(out, 0) << "label pixels outside its rectangle";
    // The label's colour: some pixel inside is pure white text.
    bool white = false;
    auto b = boxOf(rect);
    for (int y = b.y0; y < b.y1 && !white; ++y)
        for (int x = b.x0; x < b.x1 && !white; ++x)
            white = (t.pixel(x, y) & 0xFFFFFFu) == 0xFFFFFFu;
    EXPECT_TRUE(white);
}

TEST_F(WindowDraw, LabelsSitInTheirRectangleByTheirAlignment)
{
    using A = Platform::BVLabel::Alignment;
    // Where the drawn pixels' box lies in the rectangle: its gaps to the left, right, top, bottom.
    struct Case {
        A alignment;
        bool left, right, top, bottom; // true: the text touches (within 4 px) that side
    };
    auto n = place("Line", 40.0f, 300.0f, 320.0f, 200.0f);
    auto label = n->addComponent<Platform::BVLabel>("Mid");
    label->setFontSize(40.0f);
    for (auto c : std::initializer_list<Case>{{A::UpperLeft, true, false, true, false},
                                              {A::MiddleCenter, false, false, false, false},
                                              {A::LowerRight, false, true, false, true}}) {
        label->setAlignment(c.alignment);
        auto t = shot();
        auto b = boxOf(m_probe.read("Line").rect);
        int x0 = b.x1, x1 = b.x0, y0 = b.y1, y1 = b.y0;
        for (int y = b.y0; y < b.y1; ++y)
            for (int x = b.x0; x < b.x1; ++x)
                if ((t.pixel(x, y) | 0xFF000000u) != kBackground) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x + 1);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y + 1);
                }
        int alignment = static_cast<int>(c.alignment);
        ASSERT_LT(x0, x1) << "nothing drawn, alignment " << alignment;
        EXPECT_EQ(x0 - b.x0 <= 4, c.left) << alignment;
        EXPECT_EQ(b.x1 - x1 <= 4, c.right) << alignment;
        EXPECT_EQ(y0 - b.y0 <= 12, c.top) << alignment; // the line's own space above the capitals
        EXPECT_EQ(b.y1 - y1 <= 16, c.bottom) << alignment; // and below the baseline
        if (c.alignment == A::MiddleCenter) {
            EXPECT_NEAR((x0 + x1) / 2.0, (b.x0 + b.x1) / 2.0, 4.0);
            EXPECT_NEAR((y0 + y1) / 2.0, (b.y0 + b.y1) / 2.0, 8.0);
        }
    }
}

TEST_F(WindowDraw, SpriteTexturesKeepTheirTopRowOnTop)
{
    // 2 x 2: the bottom row blue, the top row red (stored bottom row first).
    auto tex = std::make_shared<BVTexture>(2, 2);
    tex->setPixel(0, 0, 0xFF0000FFu);
    tex->setPixel(1, 0, 0xFF0000FFu);
    tex->setPixel(0, 1, 0xFFFF0000u);
    tex->setPixel(1, 1, 0xFFFF0000u);
    auto sprite = Platform::BVSprite::named("flag", 2.0f, 2.0f);
    sprite->texture = tex;
    sprite->textureName = "flag";
    auto n = place("Flag", 100.0f, 100.0f, 200.0f, 200.0f);
    n->addComponent<Platform::BVImageGraphic>()->setSprite(sprite);
    auto t = shot();
    auto b = boxOf(m_probe.read("Flag").rect);
    auto rgb = [&](int x, int y) { return t.pixel(x, y) & 0xFFFFFFu; };
    EXPECT_EQ(rgb(b.x0 + 100, b.y0 + 20), 0xFF0000u) << "top of the picture";
    EXPECT_EQ(rgb(b.x0 + 100, b.y1 - 20), 0x0000FFu) << "bottom of the picture";
}

TEST_F(WindowDraw, MissingPictureIsAFlatPatchAndMasksClip)
{
    // The viewport masks a picture twice its height; nothing shows outside the viewport.
    auto view = place("View", 50.0f, 300.0f, 300.0f, 100.0f);
    view->addComponent<Platform::BVRectMask>();
    auto big = place("Big", 0.0f, -50.0f, 300.0f, 200.0f, view);
    big->addComponent<Platform::BVImageGraphic>()->setSprite(Platform::BVSprite::named("not_loaded_yet"));
    auto t = shot();
    auto viewBox = boxOf(m_probe.read("View").rect);
    auto [in, out] = count(t, viewBox, boxOf(m_probe.read("View").rect, 1));
    EXPECT_EQ(in, (viewBox.x1 - viewBox.x0) * (viewBox.y1 - viewBox.y0)) << "the patch fills the viewport";
    EXPECT_EQ(out, 0) << "the mask does not clip";
    // Not a plain fill: the name is written on the patch.
    std::set<uint32_t> colours;
    for (int y = viewBox.y0; y < viewBox.y1; ++y)
        for (int x = viewBox.x0; x < viewBox.x1; ++x)
            colours.insert(t.pixel(x, y) & 0xFFFFFFu);
    EXPECT_GT(colours.size(), 2u);
}

TEST_F(WindowDraw, CanvasGroupAlphaFadesWhatIsBelow)
{
    auto group = place("Group", 0.0f, 0.0f, 400.0f, 800.0f);
    group->addComponent<Platform::BVCanvasGroup>()->setAlpha(0.0f);
    auto n = place("Hidden", 100.0f, 100.0f, 100.0f, 100.0f, group);
    n->addComponent<Platform::BVImageGraphic>();
    auto t = shot();
    auto [in, out] = count(t, boxOf(m_probe.read("Group/Hidden").rect), Box{0, 0, 0, 0});
    EXPECT_EQ(out, 0) << "a fully faded group still draws";
}

} // namespace
} // namespace BV::Test
