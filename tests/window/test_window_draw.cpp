// What the window draws: read back from its screenshots.

#include "tests/window/BVWindowFixture.h"

#include "core/BVRuntime.h"
#include "platform/files/BVResourceDir.h"
#include "platform/image/BVImageCodec.h"
#include "platform/image/BVTexture.h"
#include "platform/scene/BVCanvas.h"
#include "platform/scene/BVButtonLook.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVRichLabel.h"
#include "platform/scene/BVSvgRoot.h"
#include "platform/scene/BVFont.h"
#include "tests/support/BVTempDir.h"
#include "ui/style/BVVKit.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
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

    // A kit sprite record as the kit makes it, from the source tree's picture.
    Platform::BVSpritePtr kitSprite(const std::string& name)
    {
        auto s = Platform::BVSprite::named(name, 64.0f, 64.0f);
        s->textureName = "kit/" + name + ".svg";
        auto text = m_runtime.resources()->loadText(s->textureName);
        auto root = text ? Platform::BVSvgRoot::read(*text) : std::nullopt;
        if (root) {
            s->rect = {0.0f, 0.0f, root->width, root->height};
            std::copy(std::begin(root->border), std::end(root->border), std::begin(s->border));
        } else {
            s->missing = true;
        }
        return s;
    }

    int logged(const std::string& text)
    {
        auto& a = m_runtime.log().archive;
        return static_cast<int>(
            std::count_if(a.begin(), a.end(), [&](const std::string& e) { return e.find(text) != std::string::npos; }));
    }

    // The kit's pictures come through the client's resources folder: the source tree's.
    Common::BVRuntime m_runtime;
    Common::BVRuntime::Scope m_scope{m_runtime};
    bool m_resources = [this] {
        m_runtime.setResources(std::make_shared<Platform::BVResourceDir>(std::string(BV_SOURCE_DIR) + "/resources"));
        return true;
    }();
    BVTempDir m_dir;
};

TEST_F(WindowDraw, LabelPixelsLieInsideTheRectangleTheProbeReports)
{
    auto n = place("Title", 30.0f, 500.0f, 340.0f, 60.0f);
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

TEST_F(WindowDraw, LabelsAreDrawnAsTheirLayoutBrokeAndShrankThem)
{
    using Overflow = Platform::BVLabel::Overflow;
    struct Case {
        const char* text;
        Overflow overflow;
        float y; // the rectangle's lower edge
    };
    std::vector<std::pair<std::string, std::shared_ptr<Platform::BVLabel>>> labels;
    for (auto c : {Case{"Широкий стол для игры", Overflow::Wrap, 560.0f},
                   Case{"Игрок_с_очень_длинным_ником", Overflow::Shrink, 420.0f}}) {
        auto n = place(c.text, 40.0f, c.y, 240.0f, 120.0f);
        auto label = n->addComponent<Platform::BVLabel>(c.text);
        label->setFontSize(30.0f);
        label->setOverflow(c.overflow);
        label->setAlignment(Platform::BVLabel::Alignment::UpperLeft);
        label->setColor({1.0f, 1.0f, 1.0f, 1.0f});
        labels.emplace_back(c.text, label);
    }
    auto t = shot();
    for (const auto& [name, l] : labels) {
        const auto& layout = l->textLayout();
        auto b = boxOf(m_probe.read(name).rect);
        // The rows of each laid-out line hold text, and nothing is drawn below the last one.
        std::vector<int> perLine(layout.lines.size() + 1, 0);
        int right = b.x0;
        for (int y = b.y0; y < b.y1; ++y)
            for (int x = b.x0; x < b.x1; ++x)
                if ((t.pixel(x, y) | 0xFF000000u) != kBackground) {
                    size_t line = std::min(static_cast<size_t>((y - b.y0) / layout.lineHeights[0]), layout.lines.size());
                    ++perLine[line];
                    right = std::max(right, x + 1);
                }
        for (size_t i = 0; i < layout.lines.size(); ++i)
            EXPECT_GT(perLine[i], 50) << name << ": line " << i << " not drawn where laid out";
        EXPECT_EQ(perLine.back(), 0) << name << ": drawn below its lines";
        // As wide as measured, to a pixel or two of side bearing.
        EXPECT_NEAR(right - b.x0, layout.width, 4.0f) << name;
        EXPECT_TRUE(layout.fits) << name;
    }
    EXPECT_GE(labels[0].second->textLayout().lines.size(), 2u) << "wrapped";
    EXPECT_LT(labels[1].second->textLayout().fontSize, 30.0f) << "shrunk";
}

// The inked columns of a line as the font library renders it alone, at `px`: the last glyph
// of a drawn label must keep all of them.
int renderedInk(const std::string& text, int px)
{
    if (TTF_Init() != 0)
        return -1;
    int ink = -1;
    if (TTF_Font* f = TTF_OpenFont(Platform::BVFont::defaultPath().c_str(), px)) {
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255})) {
            int x0 = s->w, x1 = 0;
            SDL_LockSurface(s);
            for (int y = 0; y < s->h; ++y)
                for (int x = 0; x < s->w; ++x) {
                    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
                    if ((row[x] & s->format->Amask) >> s->format->Ashift > 40) {
                        x0 = std::min(x0, x);
                        x1 = std::max(x1, x + 1);
                    }
                }
            SDL_UnlockSurface(s);
            ink = x1 - x0;
            SDL_FreeSurface(s);
        }
        TTF_CloseFont(f);
    }
    TTF_Quit();
    return ink;
}

TEST_F(WindowDraw, AWordInARoomyBoxKeepsItsLastGlyphWhole)
{
    // Words the renderer draws a pixel or two wider than the label measures them (kerning pairs
    // such as "Ye", the pixel size rounded): in a box with room to spare nothing of them is cut.
    using A = Platform::BVLabel::Alignment;
    struct Case {
        const char* text;
        float size;
        A alignment;
    };
    int index = 0;
    for (auto c : {Case{"Yes", 14.0f, A::MiddleCenter}, Case{"Yes", 13.0f, A::MiddleCenter},
                   Case{"Yes", 18.0f, A::MiddleLeft}, Case{"Yes", 22.0f, A::MiddleRight},
                   Case{"2027-01-31", 14.0f, A::MiddleLeft}, Case{"Tower", 14.0f, A::MiddleCenter},
                   Case{"AVAYA", 17.0f, A::MiddleCenter}, Case{"2027-01-31", 6.5f, A::MiddleLeft}}) {
        const std::string name = "Word" + std::to_string(index++);
        auto n = place(name, 40.0f, 600.0f, 200.0f, 40.0f);
        auto label = n->addComponent<Platform::BVLabel>(c.text);
        label->setFontSize(c.size);
        label->setAlignment(c.alignment);
        label->setColor({1.0f, 1.0f, 1.0f, 1.0f});
        auto t = shot();
        const int expected = renderedInk(c.text, static_cast<int>(std::lround(c.size)));
        ASSERT_GT(expected, 0) << c.text;
        auto b = boxOf(m_probe.read(name).rect);
        int x0 = b.x1, x1 = b.x0, outside = 0;
        for (int y = b.y0 - 2; y < b.y1 + 2; ++y)
            for (int x = b.x0 - 4; x < b.x1 + 4; ++x) {
                const uint32_t p = t.pixel(x, y);
                if ((p | 0xFF000000u) == kBackground)
                    continue;
                outside += b.contains(x, y) ? 0 : 1;
                // Inked as the font library inks it (a faint edge of a filtered copy is not).
                if (((p >> 8) & 0xFFu) > 60) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x + 1);
                }
            }
        EXPECT_GE(x1 - x0, expected) << "\"" << c.text << "\" at " << c.size << ": its last glyph is cut ("
                                     << label->textLayout().width << " measured)";
        EXPECT_EQ(outside, 0) << c.text;
        n->destroy();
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

TEST_F(WindowDraw, MissingPictureIsARoundedStyledShapeLoggedOnceAndMasksClip)
{
    // The viewport masks a picture twice its height; nothing shows outside the viewport.
    auto view = place("View", 50.0f, 300.0f, 300.0f, 100.0f);
    view->addComponent<Platform::BVRectMask>();
    auto big = place("Big", 0.0f, -50.0f, 300.0f, 200.0f, view);
    big->addComponent<Platform::BVImageGraphic>()->setSprite(Platform::BVSprite::named("not_loaded_yet"));
    // Beside it, the same missing picture tinted, and a kit record flagged missing.
    auto red = place("Red", 50.0f, 100.0f, 120.0f, 80.0f);
    auto redImage = red->addComponent<Platform::BVImageGraphic>();
    redImage->setSprite(Platform::BVSprite::named("not_loaded_yet"));
    redImage->setColor({0.8f, 0.1f, 0.1f, 1.0f});
    auto flagged = Platform::BVSprite::named("no_such_kit_sprite", 40.0f, 40.0f);
    flagged->textureName = "kit/no_such_kit_sprite.svg";
    flagged->missing = true;
    auto kit = place("Kit", 230.0f, 100.0f, 120.0f, 80.0f);
    kit->addComponent<Platform::BVImageGraphic>()->setSprite(flagged);
    shot();
    auto t = shot();
    auto viewBox = boxOf(m_probe.read("View").rect);
    auto in = count(t, viewBox, viewBox).first;
    // Outside the masked picture only the two shapes beside it are drawn.
    auto redBox = boxOf(m_probe.read("Red").rect), kitBox = boxOf(m_probe.read("Kit").rect);
    int beside = 0;
    for (int y = 0; y < t.height; ++y)
        for (int x = 0; x < t.width; ++x)
            if ((t.pixel(x, y) | 0xFF000000u) != kBackground && !viewBox.contains(x, y) && !redBox.contains(x, y) &&
                !kitBox.contains(x, y))
                ++beside;
    EXPECT_EQ(in, (viewBox.x1 - viewBox.x0) * (viewBox.y1 - viewBox.y0)) << "the shape fills the viewport";
    EXPECT_EQ(beside, 0) << "the mask does not clip";
    auto rgb = [&](int x, int y) { return t.pixel(x, y) & 0xFFFFFFu; };
    auto near = [](uint32_t a, uint32_t b) {
        for (int shift : {0, 8, 16})
            if (std::abs(static_cast<int>((a >> shift) & 0xFFu) - static_cast<int>((b >> shift) & 0xFFu)) > 2)
                return false;
        return true;
    };
    struct Case {
        const char* name;
        Box box;
        uint32_t fill; // a white tint gives the dark surface colour, never white
    };
    for (const auto& c : {Case{"white tint", viewBox, 0x323F50u}, Case{"red tint", redBox, 0xCC1A1Au},
                          Case{"kit record", kitBox, 0x323F50u}}) {
        int cx = (c.box.x0 + c.box.x1) / 2, cy = (c.box.y0 + c.box.y1) / 2;
        EXPECT_TRUE(near(rgb(cx, cy), c.fill)) << c.name << std::hex << " " << rgb(cx, cy);
        EXPECT_TRUE(near(rgb(c.box.x0 + 12, c.box.y0 + 1), c.fill)) << c.name << ": the edge past the corner";
        EXPECT_TRUE(near(rgb(c.box.x0 + 1, c.box.y0 + 40), c.fill)) << c.name << ": the side";
    }
    // Rounded corners: the very corner is not drawn, where a plain box would be.
    for (Box b : {redBox, kitBox}) {
        EXPECT_EQ(t.pixel(b.x0, b.y0) | 0xFF000000u, kBackground);
        EXPECT_EQ(t.pixel(b.x1 - 1, b.y1 - 1) | 0xFF000000u, kBackground);
    }
    EXPECT_EQ(logged("no picture for sprite \"not_loaded_yet\""), 1) << "logged once, over two frames and two images";
    EXPECT_EQ(logged("no picture for sprite \"no_such_kit_sprite\""), 1);
}

TEST_F(WindowDraw, KitSpritesAreNineSlicedKeepingTheirCornersAndTinted)
{
    // The kit's button: 40 x 40 with 10-unit corners, a 12-unit border and a 2-unit lip at
    // its foot (#E3E3E3), drawn 300 x 60 in red.
    auto n = place("Button", 50.0f, 600.0f, 300.0f, 60.0f);
    auto image = n->addComponent<Platform::BVImageGraphic>();
    image->setSprite(kitSprite("button"));
    image->setType(Platform::BVImageGraphic::Type::Sliced);
    image->setColor({1.0f, 0.0f, 0.0f, 1.0f});
    auto t = shot();
    auto b = boxOf(m_probe.read("Button").rect);
    auto rgb = [&](int x, int y) { return t.pixel(x, y) & 0xFFFFFFu; };
    auto background = [&](int x, int y) { return (t.pixel(x, y) | 0xFF000000u) == kBackground; };
    int mx = (b.x0 + b.x1) / 2;
    EXPECT_EQ(rgb(mx, (b.y0 + b.y1) / 2), 0xFF0000u) << "the middle, tinted";
    // The corners keep their 10 pixels: stretched 7.5 times across, they would reach x0 + 75.
    for (auto [x, y] : {std::pair{b.x0 + 1, b.y0 + 1}, std::pair{b.x1 - 2, b.y0 + 1}, std::pair{b.x0 + 1, b.y1 - 2},
                        std::pair{b.x1 - 2, b.y1 - 2}})
        EXPECT_TRUE(background(x, y)) << x << "," << y;
    EXPECT_EQ(rgb(b.x0 + 11, b.y0 + 1), 0xFF0000u) << "the top edge just past the corner";
    EXPECT_EQ(rgb(b.x1 - 12, b.y0 + 1), 0xFF0000u);
    EXPECT_EQ(rgb(b.x0, (b.y0 + b.y1) / 2), 0xFF0000u) << "the left side";
    // The lip stays 2 pixels high at the foot, in the tint.
    EXPECT_NEAR(static_cast<int>(rgb(mx, b.y1 - 1) >> 16), 0xE3, 3);
    EXPECT_EQ(rgb(mx, b.y1 - 1) & 0xFFFFu, 0u);
    EXPECT_EQ(rgb(mx, b.y1 - 4), 0xFF0000u);
    int out = count(t, b, boxOf(m_probe.read("Button").rect, 1)).second;
    EXPECT_EQ(out, 0) << "drawn outside its rectangle";
    EXPECT_EQ(logged("no picture"), 0);
}

TEST_F(WindowDraw, AKitButtonThatTakesNoPressIsDrawnWithItsDisabledPicture)
{
    // The kit's disabled picture is a flat #8C8C8C: tinted red, its middle is #8C0000.
    auto group = place("Group", 0.0f, 0.0f, 400.0f, 800.0f);
    auto n = place("Button", 50.0f, 600.0f, 300.0f, 60.0f, group);
    auto button = Views::Kit::button(n, Views::Kit::ButtonKind::Primary);
    n->component<Platform::BVImageGraphic>()->setColor({1.0f, 0.0f, 0.0f, 1.0f});
    auto middle = [&] {
        auto t = shot();
        auto b = boxOf(m_probe.read("Group/Button").rect);
        return t.pixel((b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2) & 0xFFFFFFu;
    };
    auto near8C = [](uint32_t rgb) { return std::abs(static_cast<int>(rgb >> 16) - 0x8C) <= 2 && (rgb & 0xFFFFu) == 0; };
    EXPECT_EQ(middle(), 0xFF0000u) << "pressable";
    button->setInteractable(false);
    EXPECT_TRUE(near8C(middle())) << std::hex << middle();
    button->setInteractable(true);
    EXPECT_EQ(middle(), 0xFF0000u) << "pressable again";
    // Off through a group above it, or with the button itself switched off.
    group->addComponent<Platform::BVCanvasGroup>()->interactable = false;
    EXPECT_TRUE(near8C(middle())) << std::hex << middle();
    group->component<Platform::BVCanvasGroup>()->interactable = true;
    button->setEnabled(false);
    EXPECT_TRUE(near8C(middle())) << std::hex << middle();
    button->setEnabled(true);
    EXPECT_EQ(middle(), 0xFF0000u);
    // The image keeps its own sprite: only the drawing swaps.
    EXPECT_EQ(n->component<Platform::BVImageGraphic>()->spriteName(), "button");
}

TEST_F(WindowDraw, EveryKitPictureDrawsInsideItsCell)
{
    // Every picture of resources/kit, white, one to a 44 x 44 cell on an 8-column grid, 120 to a
    // sheet (what the 400 x 800 canvas holds).
    constexpr size_t kColumns = 8, kPerSheet = kColumns * 15;
    constexpr float kCell = 44.0f, kStep = 49.0f;
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(BV_SOURCE_DIR) / "resources/kit"))
        if (e.path().extension() == ".svg")
            names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    ASSERT_GE(names.size(), 29u);
    // Marks laid over a face (a bone's pips, a card's outline) cover little of their cell by
    // design; the blank half has no pips at all; a match-3 sweep is a thin streak across its cell.
    auto isOverlay = [](const std::string& name) {
        return name.rfind("bone_half_", 0) == 0 || name == "card_frame" || name.rfind("match3_sweep_", 0) == 0;
    };
    for (size_t first = 0; first < names.size(); first += kPerSheet) {
        const size_t last = std::min(names.size(), first + kPerSheet);
        auto sheet = place("Sheet" + std::to_string(first), 0.0f, 0.0f, 400.0f, 800.0f);
        for (size_t i = first; i < last; ++i) {
            auto s = kitSprite(names[i]);
            ASSERT_FALSE(s->missing) << names[i];
            const size_t at = i - first;
            auto n = place(names[i], 8.0f + static_cast<float>(at % kColumns) * kStep,
                           720.0f - static_cast<float>(at / kColumns) * kStep, kCell, kCell, sheet);
            auto image = n->addComponent<Platform::BVImageGraphic>();
            image->setSprite(s);
            if (s->border[0] + s->border[1] + s->border[2] + s->border[3] > 0.0f)
                image->setType(Platform::BVImageGraphic::Type::Sliced);
            image->setPreserveAspect(true);
        }
        auto t = shot();
        if (const char* keep = std::getenv("BV_KIT_SHEET"))
            std::filesystem::copy_file(m_dir / "frame.png", std::string(keep) + (first ? "-" + std::to_string(first) : ""),
                                       std::filesystem::copy_options::overwrite_existing);
        for (size_t i = first; i < last; ++i) {
            if (isOverlay(names[i]))
                continue;
            auto cell = boxOf(m_probe.read(sheet->name() + "/" + names[i]).rect);
            int drawn = 0;
            for (int y = cell.y0; y < cell.y1; ++y)
                for (int x = cell.x0; x < cell.x1; ++x)
                    drawn += (t.pixel(x, y) | 0xFF000000u) != kBackground ? 1 : 0;
            EXPECT_GT(drawn, static_cast<int>(kCell * kCell) / 10) << names[i] << " is (nearly) not drawn";
        }
        sheet->setActive(false);
    }
    EXPECT_EQ(logged("no picture"), 0);
    EXPECT_EQ(logged("does not read"), 0);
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

// A rich label's glyph with a kit picture shows the picture: a smile is its face, not a square.
TEST_F(WindowDraw, AGlyphWithAKitPictureDrawsThePicture)
{
    auto sheet = std::make_shared<Platform::BVSpriteAsset>();
    sheet->name = "faces";
    sheet->textureWidth = 128.0f;
    sheet->textureHeight = 64.0f;
    for (int i = 0; i < 2; ++i) {
        Platform::BVSpriteGlyph g;
        g.name = "faces_" + std::to_string(i);
        g.rect = {64.0f * static_cast<float>(i), 0.0f, 64.0f, 64.0f};
        g.bearingY = 1.0f;
        if (i == 1)
            g.picture = "kit/smile_0.svg";
        sheet->sprites.push_back(g);
    }
    auto n = place("Line", 40.0f, 400.0f, 320.0f, 120.0f);
    auto label = n->addComponent<Platform::BVRichLabel>();
    label->setFontSize(100.0f);
    label->setSpriteAsset(sheet);
    label->setRichText("<sprite name=\"faces_1\">");
    auto t = shot();
    ASSERT_EQ(label->pictureCount(), 1);
    // The smile's face is its kit yellow (#F7C531) about its middle.
    int yellow = 0;
    auto b = boxOf(m_probe.read("Line").rect);
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x) {
            const uint32_t p = t.pixel(x, y) & 0xFFFFFFu;
            yellow += std::abs(static_cast<int>(p >> 16) - 0xF7) < 8 && std::abs(static_cast<int>((p >> 8) & 0xFF) - 0xC5) < 8 &&
                      std::abs(static_cast<int>(p & 0xFF) - 0x31) < 8;
        }
    EXPECT_GT(yellow, 1500) << "the glyph's picture is not drawn";
}

// The window keeps its picture between frames and redraws only where something changed: after
// each kind of change the kept picture must be, to the pixel, the one a new window draws whole.
TEST_F(WindowDraw, AFrameRedrawnWhereItChangedIsTheFrameDrawnWhole)
{
    auto texture = std::make_shared<BVTexture>(16, 16, 0xFF3080C0u);
    auto sprite = Platform::BVSprite::named("tile", 16.0f, 16.0f);
    sprite->texture = texture;
    auto back = place("Back", 20.0f, 20.0f, 360.0f, 760.0f);
    back->addComponent<Platform::BVImageGraphic>()->setSprite(kitSprite("panel"));
    auto title = place("Title", 40.0f, 700.0f, 320.0f, 50.0f);
    auto titleLabel = title->addComponent<Platform::BVLabel>("A LONG TITLE LINE");
    titleLabel->setFontSize(30.0f);
    auto list = place("List", 40.0f, 100.0f, 320.0f, 500.0f);
    list->addComponent<Platform::BVRectMask>();
    std::vector<Platform::BVNodePtr> rows;
    for (int i = 0; i < 8; ++i) {
        auto row = place("Row" + std::to_string(i), 0.0f, 440.0f - 70.0f * static_cast<float>(i), 320.0f, 60.0f, list);
        row->addComponent<Platform::BVImageGraphic>()->setSprite(sprite);
        auto label = place("Label", 10.0f, 10.0f, 200.0f, 40.0f, row)->addComponent<Platform::BVLabel>("Row " + std::to_string(i));
        label->setFontSize(24.0f);
        label->setColor({0.0f, 0.0f, 0.0f, 1.0f});
        rows.push_back(row);
    }
    auto badge = place("Badge", 300.0f, 650.0f, 60.0f, 60.0f);
    badge->addComponent<Platform::BVImageGraphic>()->setColor({0.9f, 0.2f, 0.2f, 1.0f});

    struct Step {
        const char* what;
        std::function<void()> change;
    };
    const std::vector<Step> steps{
        {"nothing", [] {}},
        {"a shorter text", [&] { titleLabel->setText("SHORT"); }},
        {"a moved node", [&] { badge->transform().setAnchoredPosition({60.0f, 620.0f}); }},
        {"a new colour", [&] { badge->component<Platform::BVImageGraphic>()->setColor({0.2f, 0.9f, 0.2f, 0.5f}); }},
        {"a hidden row", [&] { rows[2]->setActive(false); }},
        {"a row moved to the top of the order", [&] {
             rows[5]->transform().setAnchoredPosition({30.0f, 300.0f});
             rows[5]->setSiblingIndex(7);
         }},
        {"a scrolled list", [&] {
             for (auto& r : rows) {
                 auto at = r->transform().anchoredPosition();
                 r->transform().setAnchoredPosition({at.x, at.y + 45.0f});
             }
         }},
        {"a node added first in the tree", [&] {
             auto n = place("Early", 100.0f, 300.0f, 150.0f, 150.0f);
             n->setSiblingIndex(0);
             n->addComponent<Platform::BVImageGraphic>()->setColor({1.0f, 1.0f, 0.0f, 1.0f});
         }},
        {"a turned row over the list's edge", [&] {
             rows[6]->transform().setRotation(12.0f);
             rows[6]->transform().setAnchoredPosition({20.0f, 470.0f});
         }},
        {"an opaque card over rows", [&] {
             auto card = place("Card", 30.0f, 150.0f, 340.0f, 260.0f);
             card->addComponent<Platform::BVImageGraphic>()->setColor({0.3f, 0.3f, 0.8f, 1.0f});
         }},
        {"rows scrolled under the still card", [&] {
             for (auto& r : rows) {
                 auto at = r->transform().anchoredPosition();
                 r->transform().setAnchoredPosition({at.x, at.y - 5.0f});
             }
         }},
        {"a label put on the card", [&] {
             auto on = place("OnCard", 20.0f, 100.0f, 200.0f, 40.0f, m_scene.find("Card"));
             on->addComponent<Platform::BVLabel>("ON THE CARD")->setFontSize(24.0f);
         }},
        {"the card's label changed while rows scroll under it", [&] {
             m_scene.find("Card/OnCard")->component<Platform::BVLabel>()->setText("CHANGED");
             for (auto& r : rows) {
                 auto at = r->transform().anchoredPosition();
                 r->transform().setAnchoredPosition({at.x, at.y + 5.0f});
             }
         }},
        {"rows changed under the card", [&] {
             for (auto& r : rows)
                 r->component<Platform::BVImageGraphic>()->setColor({0.8f, 0.8f, 0.8f, 1.0f});
         }},
        {"the card moved off the rows", [&] { m_scene.find("Card")->transform().setAnchoredPosition({30.0f, 560.0f}); }},
        {"a removed badge", [&] { badge->setActive(false); }},
    };
    for (const auto& step : steps) {
        step.change();
        auto kept = shot();
        m_window.reset();
        m_window = std::make_unique<Platform::BVWindow>(m_scene, m_profile);
        std::string error;
        ASSERT_TRUE(m_window->open("window test", error)) << error;
        auto whole = shot();
        ASSERT_EQ(kept.width, whole.width);
        ASSERT_EQ(kept.height, whole.height);
        int differ = 0, x0 = whole.width, y0 = whole.height, x1 = -1, y1 = -1;
        for (int y = 0; y < whole.height; ++y)
            for (int x = 0; x < whole.width; ++x)
                if (kept.pixel(x, y) != whole.pixel(x, y)) {
                    ++differ;
                    x0 = std::min(x0, x);
                    y0 = std::min(y0, y);
                    x1 = std::max(x1, x);
                    y1 = std::max(y1, y);
                }
        EXPECT_EQ(differ, 0) << "after " << step.what << ": pixels (" << x0 << ", " << y0 << ") to (" << x1 << ", " << y1
                             << ") differ";
    }
}

} // namespace
} // namespace BV::Test
