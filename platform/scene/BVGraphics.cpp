/*
 * Keeps the state of graphics and lays out label text on demand. Label setters only drop the
 * cached layout and mark the graphic dirty; the next textLayout() call rebuilds it, and the
 * preferred width and height read that same result. A rebuild splits the text into byte ranges, by
 * paragraph or by greedy wrapping, may then reduce the font size, and finally places each
 * character with the measures of BVFont. Image graphics hold a sprite, a fill amount and a small
 * list of material parameters looked up by name.
 */
#include "platform/scene/BVGraphics.h"

#include "platform/scene/BVCanvas.h"
#include "platform/scene/BVFont.h"
#include "platform/scene/BVNode.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace BV::Platform {

void BVGraphic::setCulled(bool culled)
{
    if (m_culled == culled)
        return;
    // Stored before the signal fires, so a handler that reads culled() sees the new state.
    m_culled = culled;
    onCullStateChanged(culled);
}

float BVGraphic::effectiveAlpha() const
{
    float a = m_color.a;
    // Starts at the graphic's own node, so a group there counts too: colour alpha 0.8 under groups
    // of 0.5 and 0.5 gives 0.2. Without a node the colour's alpha is returned alone.
    for (auto n = node(); n; n = n->parent())
        if (auto g = n->component<BVCanvasGroup>())
            a *= g->alpha();
    return a;
}

void BVLabel::setText(std::string text)
{
    // Setting the same text again keeps the cached layout and leaves the dirty count as it was.
    if (text == m_text)
        return;
    m_text = std::move(text);
    m_layoutValid = false;
    setAllDirty();
}

void BVLabel::setFontSize(float size)
{
    m_fontSize = size;
    m_layoutValid = false;
    setAllDirty();
}

void BVLabel::setOverflow(Overflow o)
{
    m_overflow = o;
    m_layoutValid = false;
    setAllDirty();
}

void BVLabel::setMinFontSize(float size)
{
    m_minFontSize = size;
    m_layoutValid = false;
    setAllDirty();
}

namespace {

constexpr float kShrinkStep = 0.5f;
constexpr float kFitSlack = 0.01f; // float error in "fits"

struct Run {
    size_t begin, end;
};

// Paragraphs at '\n'.
std::vector<Run> paragraphs(std::string_view text)
{
    std::vector<Run> out;
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        // There is one run more than there are '\n', so empty text still gives one empty line and
        // "a\n" gives {0,1} and {2,2}.
        out.push_back({start, nl == std::string_view::npos ? text.size() : nl});
        if (nl == std::string_view::npos)
            return out;
        start = nl + 1;
    }
}

// Greedy breaking of one paragraph to `width`: at spaces, and inside a word that alone is wider.
void wrap(const BVFont& font, std::string_view text, Run para, float size, float width, std::vector<Run>& out)
{
    size_t lineBegin = para.begin;
    size_t i = para.begin;
    float x = 0.0f;          // width of the line so far
    size_t lastSpace = std::string_view::npos;
    char32_t previous = 0;
    while (i < para.end) {
        size_t at = i;
        char32_t cp = BVFont::next(text, i);
        if (i > para.end)
            i = para.end;
        float step = font.advance(cp, size) + (previous ? font.kerning(previous, cp, size) : 0.0f);
        // A space never starts a break, even past the width; it only marks where one may happen.
        // At 5 units a character and width 25, "ab cd ef" overflows at 'e' (35), breaks at the
        // space at byte 5 and gives "ab cd" and "ef".
        if (cp == ' ') {
            // Requiring at > lineBegin puts at least one character on a line, so the loop advances
            // even when the width is smaller than a single character.
            lastSpace = at;
        } else if (x + step > width + kFitSlack && at > lineBegin) {
            // A space at the very start of the line is no break point, as it would produce an
            // empty line; the word is cut instead.
            if (lastSpace != std::string_view::npos && lastSpace > lineBegin) {
                // Break at the last space; the spaces at the break belong to no line.
                size_t end = lastSpace;
                while (end > lineBegin && text[end - 1] == ' ')
                    --end;
                out.push_back({lineBegin, end});
                lineBegin = lastSpace + 1;
                while (lineBegin < para.end && text[lineBegin] == ' ')
                    ++lineBegin;
            } else {
                out.push_back({lineBegin, at}); // a word wider than the line
                lineBegin = at;
            }
            lastSpace = std::string_view::npos;
            // Go back to the new line's start and measure again: the part of the word already
            // passed now belongs to this line, and its first character has no kerning partner.
            i = lineBegin;
            x = 0.0f;
            previous = 0;
            continue;
        }
        x += step;
        previous = cp;
    }
    size_t end = para.end;
    while (end > lineBegin && text[end - 1] == ' ')
        --end;
    // Pushed even when empty, so a blank paragraph keeps its line and its height.
    out.push_back({lineBegin, end});
}

} // namespace

const BVTextLayout& BVLabel::textLayout() const
{
    float boxW = 0.0f, boxH = 0.0f;
    if (auto n = node()) {
        BVRect r = n->localRect();
        boxW = r.width;
        boxH = r.height;
    }
    // The setters know nothing of the node's rectangle, so its size is compared on each call. The
    // returned reference is to the cache, which a later rebuild overwrites.
    if (m_layoutValid && boxW == m_layoutBox[0] && boxH == m_layoutBox[1])
        return m_layout;
    m_layoutBox[0] = boxW;
    m_layoutBox[1] = boxH;
    m_layoutValid = true;
    m_layout = {};
    auto fontPtr = BVFont::standard();
    const BVFont& font = *fontPtr;
    std::string_view text(m_text);
    // Both sides must be positive; otherwise wrapping and shrinking are skipped and each paragraph
    // stays one line.
    bool boxed = boxW > 0.0f && boxH > 0.0f;
    float size = m_fontSize;
    std::vector<Run> lines;
    if (m_overflow == Overflow::Wrap && boxed) {
        for (Run p : paragraphs(text))
            wrap(font, text, p, size, boxW, lines);
    } else {
        lines = paragraphs(text);
        // A size already at or below the minimum is left alone, not raised to it.
        if (m_overflow == Overflow::Shrink && boxed && size > m_minFontSize) {
            // Unhinted advances scale with the size, so the largest size that fits is one division.
            float widest = 0.0f;
            for (Run l : lines)
                widest = std::max(widest, font.advance(text.substr(l.begin, l.end - l.begin), size));
            float tall = font.lineHeight(size) * static_cast<float>(lines.size());
            float k = 1.0f;
            if (widest > boxW)
                k = std::min(k, boxW / widest);
            if (tall > boxH)
                k = std::min(k, boxH / tall);
            if (k < 1.0f) {
                // Rounds down to a whole step: size 24 with a widest line of 130 in a box 100 wide
                // gives k = 0.769, 18.46 and then 18, where the line measures 97.5.
                float fitted = std::floor(size * k / kShrinkStep) * kShrinkStep;
                // The step below may still be a hair too wide from float error: check it.
                while (fitted > m_minFontSize) {
                    float w = 0.0f;
                    for (Run l : lines)
                        w = std::max(w, font.advance(text.substr(l.begin, l.end - l.begin), fitted));
                    if (w <= boxW + kFitSlack && font.lineHeight(fitted) * static_cast<float>(lines.size()) <= boxH + kFitSlack)
                        break;
                    fitted -= kShrinkStep;
                }
                // At the minimum the text may still be too large; fits then reports false.
                size = std::max(fitted, m_minFontSize);
            }
        }
    }
    m_layout.fontSize = size;
    float lh = font.lineHeight(size);
    float y = 0.0f;
    for (Run l : lines) {
        float x = 0.0f;
        char32_t previous = 0;
        for (size_t i = l.begin; i < l.end;) {
            char32_t cp = BVFont::next(text, i);
            if (previous)
                x += font.kerning(previous, cp, size);
            // Recorded after the kerning, so cursorX is where the glyph really starts. Skipped
            // break spaces and '\n' get no entry, so indexes here can differ from code point
            // positions in the text.
            m_layout.characters.push_back({x, y});
            x += font.advance(cp, size);
            previous = cp;
        }
        m_layout.lines.push_back({l.begin, l.end, x});
        m_layout.lineHeights.push_back(lh);
        m_layout.width = std::max(m_layout.width, x);
        y -= lh;
    }
    m_layout.height = lh * static_cast<float>(lines.size());
    m_layout.fits = !boxed || (m_layout.width <= boxW + kFitSlack && m_layout.height <= boxH + kFitSlack);
    return m_layout;
}

void BVImageGraphic::setSprite(BVSpritePtr sprite)
{
    if (sprite == m_sprite)
        return;
    m_sprite = std::move(sprite);
    setAllDirty();
}

void BVImageGraphic::setFillAmount(float amount)
{
    m_fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

void BVImageGraphic::setParam(const std::string& name, float a, float b, float c, float d)
{
    for (auto& p : m_material)
        if (p.name == name) {
            // Only the numbers change; a texture set under the same name is kept, and
            // setTextureParam keeps the numbers in turn.
            p.v[0] = a, p.v[1] = b, p.v[2] = c, p.v[3] = d;
            return;
        }
    Param p;
    p.name = name;
    p.v[0] = a, p.v[1] = b, p.v[2] = c, p.v[3] = d;
    m_material.push_back(std::move(p));
}

void BVImageGraphic::setTextureParam(const std::string& name, const std::string& texture)
{
    for (auto& p : m_material)
        if (p.name == name) {
            p.texture = texture;
            return;
        }
    Param p;
    p.name = name;
    p.texture = texture;
    m_material.push_back(std::move(p));
}

// The pointer goes into the vector, so adding another parameter may invalidate it; null means no
// parameter has that name.
const BVImageGraphic::Param* BVImageGraphic::param(const std::string& name) const
{
    for (auto& p : m_material)
        if (p.name == name)
            return &p;
    return nullptr;
}

} // namespace BV::Platform
