#pragma once
// The desktop window's inside, shared by its own files only: the SDL window and renderer, the
// caches of text, pictures and kit drawings, the frame's damage against the last one, and the
// drawing of the scene's items. Main thread only.

#include "platform/window/BVWindow.h"

#include "platform/image/BVTexture.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVEffects.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVLineRenderer.h"
#include "platform/scene/BVRichLabel.h"
#include "platform/scene3d/BV3DView.h"
#include "platform/window/BVPointerRouter.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace BV::Platform {

namespace WindowParts {

// The most a drawn line may overhang its box by blank columns before it is squeezed rather than clipped.
constexpr float kSideBearingPx = 2.0f;
const SDL_Color kBackground{24, 24, 28, 255};

inline SDL_Color toSdl(const BVColor& c, float alpha)
{
    auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(alpha)};
}

// A quad in window pixels: an origin and two edge vectors (along x, and downwards).
struct Frame {
    SDL_FPoint origin{0, 0};
    SDL_FPoint ex{0, 0};
    SDL_FPoint ey{0, 0};
    SDL_FPoint at(float fx, float fy) const
    {
        return {origin.x + ex.x * fx + ey.x * fy, origin.y + ex.y * fx + ey.y * fy};
    }
    float width() const { return std::hypot(ex.x, ex.y); }
    float height() const { return std::hypot(ey.x, ey.y); }
};

} // namespace WindowParts

struct BVWindow::Impl {
    BVScene& scene;
    BVDeviceProfile profile;
    BVPointerRouter router;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool videoUp = false;
    bool ttfUp = false;
    std::filesystem::path fontPath;
    std::map<int, TTF_Font*> fonts;
    struct Text {
        SDL_Texture* texture = nullptr;
        int w = 0;
        int h = 0;
        int ink = 0; // columns up to the last one with any ink
        int64_t used = 0;
    };
    std::unordered_map<std::string, Text> texts;
    struct Picture {
        std::weak_ptr<const BVTexture> source;
        SDL_Texture* texture = nullptr;
    };
    std::unordered_map<const BVTexture*, Picture> pictures;
    // The kit's SVG pictures: parsed once by file, drawn once by pixel size.
    struct Svg {
        RsvgHandle* handle = nullptr; // null: no such file, or it does not draw
    };
    std::unordered_map<std::string, Svg> svgs;
    struct Drawn {
        SDL_Texture* texture = nullptr;
        int64_t used = 0;
        // Where the picture (its middle, inside the border) is one opaque colour, that part is
        // drawn as a fill: far cheaper than a blended blit in software.
        bool solid = false;
        bool solidMiddle = false;
        uint32_t colour = 0; // 0xAARRGGBB of the solid part
    };
    std::unordered_map<std::string, Drawn> drawn; // textureName, pixel width and height
    std::map<int, SDL_Texture*> shapes;           // rounded shapes by corner radius in pixels
    std::set<std::string> missingLogged;
    int64_t frame = 0;
    float sx = 1.0f; // window pixels per UI unit
    float sy = 1.0f;
    bool paused = false;

    // The scene's picture is kept between frames in `canvas`; a frame redraws only the box
    // around what changed since the last one (each item's look and place, by its signature),
    // so a quiet screen costs a copy, not a redraw. Without a canvas every frame draws whole.
    struct Mark {
        const BVGraphic* graphic = nullptr;
        uint64_t sig = 0;
        SDL_Rect bounds{0, 0, 0, 0};
        // The largest part the item covers with opaque pixels, as it was last drawn: what lies
        // wholly under it need not be drawn while it stays as it is.
        SDL_Rect opaque{0, 0, 0, 0};
    };
    std::vector<Mark> marks; // the last frame's items in draw order
    std::vector<bool> changed;    // this frame's items that differ from the last frame's there
    std::vector<std::pair<size_t, SDL_Rect>> left; // where the last frame's changed or gone items stood
    // Pictures drawn at a size other than their own, by texture, part and size; kept while used.
    struct Scaled {
        SDL_Texture* texture = nullptr;
        int64_t used = 0;
    };
    std::map<std::tuple<SDL_Texture*, float, float, float, float, int, int>, Scaled> scaled;
    SDL_Texture* canvas = nullptr;
    int canvasW = 0;
    int canvasH = 0;
    bool canvasFailed = false;
    float canvasSx = 0.0f;
    float canvasSy = 0.0f;
    SDL_Rect damage{0, 0, 0, 0}; // where this frame draws; empty: nothing
    SDL_Rect itemMask{0, 0, 0, 0};    // the item being drawn: its mask in pixels (or the window)
    SDL_Rect itemOpaque{0, 0, 0, 0};  // and the largest opaque fill it made so far

    Impl(BVScene& s, BVDeviceProfile p) : scene(s), profile(std::move(p)), router(s) {}

    ~Impl();

    void updateScale();

    int outputHeight() const;

    SDL_FPoint toPixels(BVVector2 p) const;

    BVVector2 toScene(float px, float py) const;

    TTF_Font* font(int px);

    // The columns of a rendered line up to its last inked one (the rest is the last glyph's
    // side bearing).
    static int inkWidth(SDL_Surface& s);

    // A line of text in its colour: drawn in it rather than tinted, since the software
    // renderer's tinted blits are several times slower than plain ones.
    const Text* text(const std::string& line, int px, SDL_Color colour);

    SDL_Texture* picture(const std::shared_ptr<const BVTexture>& tex);

    // The part (fx0..fx1, fy0..fy1 of the frame, fy downwards) with the texture part (u, v).
    void quad(const WindowParts::Frame& f, float fx0, float fy0, float fx1, float fy1, SDL_Color c,
              SDL_Texture* tex = nullptr, float u0 = 0, float v0 = 0, float u1 = 1, float v1 = 1);

    // A source texture goes: the copies scaled from it go with it (a new texture may come at
    // its address).
    void forget(SDL_Texture* t);

    // The texture part (u, v) drawn at w x h pixels, as the triangles of the whole picture
    // would draw it.
    SDL_Texture* scaledCopy(SDL_Texture* tex, float u0, float v0, float u1, float v1, int w, int h);

    // The enabled shadow and outline effects on the item's node.
    static std::vector<const BVGraphicEffect*> effectsOf(const BVScene::DrawItem& item);

    // Under an image or a label: a copy in the effect's colour, moved by its distance (a
    // shadow), or one at each diagonal of that distance (an outline).
    void drawEffects(const BVScene::DrawItem& item);

    // The camera's picture as flat triangles, far ones first, over the view's background.
    void draw3D(const BVScene::DrawItem& item, const BV3DView& view);

    // A line as one band per segment, with a round joint at each inner point so that turns
    // show no notch.
    void drawLine(const BVScene::DrawItem& item, const BVLineRenderer& line);

    WindowParts::Frame frameOf(const BVScene::DrawItem& item) const;

    // The label's lines as its layout made them, at the size it settled on, placed in the frame
    // by `ax`, `ay` (0 left or top, 0.5 centre, 1 right or bottom).
    void drawText(const WindowParts::Frame& f, const std::string& textValue, const BVTextLayout& layout, float unitX,
                  float unitY, SDL_Color c, float ax, float ay);

    void drawLabel(const BVScene::DrawItem& item, const BVLabel& label);

    // A rich label's pictures from its meshes as they stand. The sheets have no pixels of
    // their own: a glyph with a picture of the kit shows that picture, any other a tinted square
    // whose tint follows its texture rectangle.
    void drawPictures(const BVScene::DrawItem& item, const BVRichLabel& label);

    // The kit picture of the sheet's glyph whose rectangle starts at (u, v) of the sheet, or
    // null. Each sheet's glyphs are indexed once, by their rectangles' corners in pixels.
    struct SheetPictures {
        std::weak_ptr<const BVSpriteAsset> sheet;
        std::map<std::pair<int, int>, std::string> pictures;
    };
    std::unordered_map<const BVSpriteAsset*, SheetPictures> sheetPictures;
    std::unordered_map<std::string, BVSprite> pictureSprites;
    const BVSprite* glyphPicture(const std::shared_ptr<const BVSpriteAsset>& sheet, float u, float v);

    void dropPictures();

    // The parsed SVG of a kit picture, read through the client's resources folder.
    RsvgHandle* svg(const std::string& textureName);

    // Cairo's premultiplied pixels, straight, into a new texture.
    SDL_Texture* textureOf(cairo_surface_t* surface, int w, int h);

    // One opaque colour over the pixels x0..x1, y0..y1 (exclusive) of a cairo surface, or 0.
    static uint32_t solidPart(cairo_surface_t* surface, int x0, int y0, int x1, int y1);

    // A kit picture drawn at `pw` x `ph` pixels in the tint (its colour, not its alpha): like
    // text, tinted once rather than at every blit; kept while it is used.
    const Drawn* svgTexture(const BVSprite& sprite, int pw, int ph, SDL_Color tint);

    // A white rounded square of corner radius `r` pixels, for nine-slicing into any shape.
    SDL_Texture* shape(int r);

    // Nine parts of `tex`: the frame's part inside xs/ys (fractions of the frame, y down), the
    // texture's inside us/vs (fractions of the texture, v down).
    // `middle`: the middle part's fill colour instead of the texture's (alpha 0: the texture).
    void nine(const WindowParts::Frame& f, const float (&xs)[4], const float (&ys)[4], const float (&us)[4],
              const float (&vs)[4], SDL_Color tint, SDL_Texture* tex, SDL_Color middle = {0, 0, 0, 0},
              bool solidEdges = false);

    // The tint times an opaque picture colour (0xAARRGGBB).
    static SDL_Color times(SDL_Color tint, uint32_t argb);

    // A sprite without a picture: a plain rounded shape in the item's tint (a white tint
    // becomes a dark surface, so that no white text is lost on it); logged once a name.
    void drawShape(const BVScene::DrawItem& item, const WindowParts::Frame& f, const BVSprite& sprite, float unit);

    // A kit sprite (no pixels of its own, an SVG file in the resources): drawn at the
    // window's scale (a power of two above it where the image is drawn larger), nine-sliced
    // by its border, tinted by the image's colour.
    bool drawKit(const BVScene::DrawItem& item, const BVImageGraphic& image, const BVSprite& sprite,
                 const WindowParts::Frame& f, float unitX, float unitY);

    void drawImage(const BVScene::DrawItem& item, const BVImageGraphic& image);

    void drawSafeArea();

    // The item's mask in pixels (the window where it has none).
    SDL_Rect maskOf(const BVScene::DrawItem& item, int w, int h) const;

    // The item's mask (itemMask), within this frame's damage.
    void clip();

    // ---- What changed since the last frame

    static void mix(uint64_t& h, uint64_t v) { h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2); }
    static void mix(uint64_t& h, float v);
    static void mix(uint64_t& h, const void* p) { mix(h, static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p))); }

    // Everything that decides how the item looks on screen.
    static uint64_t signature(const BVScene::DrawItem& item);

    // The window pixels the item may touch: its quad, with the lines a label lets run past
    // it, and a pixel for rounding. A rich label's pictures are placed by its meshes: the
    // whole window.
    SDL_Rect boundsOf(const BVScene::DrawItem& item, int w, int h) const;

    static void grow(SDL_Rect& box, const SDL_Rect& r);

    // This frame's damage from the items as they stand against the last frame's marks. An
    // item is the same as the last frame's only at the same place in the draw order (one that
    // moves in the order may now cover or be covered by another).
    void findDamage(const std::vector<BVScene::DrawItem>& items, int w, int h, bool whole);

    // The largest opaque part of an item drawn as the last frame drew it, with nothing changed
    // above it there: its pixels are the last frame's, so the frame need not draw them again.
    // Empty where there is none (or the frame is drawn whole).
    SDL_Rect keptCover() const;

    // The damage less the kept part: at most four rectangles around it.
    std::vector<SDL_Rect> damageParts() const;

    // The canvas at the window's size (a new one is drawn whole); false where the renderer
    // has none to give.
    bool useCanvas(int w, int h, bool& whole);

    // The items that lie wholly under an opaque part of an item above them that stays as the
    // last frame drew it (its pixels are there, or it is drawn again over them). The largest
    // few such parts are enough: a screen's panels, cards and bars.
    std::vector<bool> covered(const std::vector<BVScene::DrawItem>& items) const;

    // The scene into the canvas where it changed (or whole onto the window without one).
    void drawScene();

    void evict();

    // The shown, interactable input fields in the order of the tree.
    std::vector<BVNodePtr> fields() const;

    // Tab: the focus goes to the next field (Shift: the one before), ending the edit it leaves.
    void focusNextField(bool back);

    // An input field shows what was typed (masked for a password) where its template gives it
    // no label of its own; the focused one has a caret.
    void drawFields();

    // The paused state: the last frame dimmed, with "Paused" in the middle.
    void drawPaused();

    BVInputField* focusedField() const;
};

} // namespace BV::Platform
